/*
 * Asks whether to go on with a cartridge whose integrity could not be confirmed; Yes is the
 * default.
 */
#include "platform/desktop/widgets/IntegrityAlertBox.h"

IntegrityAlertBox::IntegrityAlertBox(QWidget* parent) : TranlatableMessageBox(parent)
{
    // The texts hold no tags, so AutoText shows them as plain text and keeps their line breaks.
    setUpFixedBox(QStringLiteral("integrityCheckDialog"), Qt::AutoText, QMessageBox::Yes | QMessageBox::Cancel,
                  QMessageBox::Yes, QMessageBox::Warning);
}

void IntegrityAlertBox::retranslate()
{
    setText(tr("Integrity check failed!"));
    setInformativeText(
        tr("We were unable to confirm the integrity of this cartridge, would you still like to proceed? The game might "
           "not play or save properly.\n\nYou can try cleaning then re-inserting the cartridge into the device.\n"));
}
