/*
 * Warns that the emulator core and the cartridge disagree on the save size, and lets the user go
 * on or cancel.
 */
#include "platform/desktop/widgets/SaveMismatchAlertBox.h"

SaveMismatchAlertBox::SaveMismatchAlertBox(QWidget* parent) : TranlatableMessageBox(parent)
{
    // AutoText treats these texts as plain, since they hold no tags, and so keeps the blank lines.
    setUpFixedBox(QStringLiteral("saveMismatchDialog"), Qt::AutoText, QMessageBox::Yes | QMessageBox::Cancel,
                  QMessageBox::Yes, QMessageBox::Warning);
}

void SaveMismatchAlertBox::retranslate()
{
    setText(tr("Mismatched save size"));
    setInformativeText(tr("The emulator core is currently reporting a save size which is different than what we "
                          "detected on the cartridge.\n\nBackups of the original save on the cartridge is made to the "
                          "vault, however proceeding may create unusable saves.\n\nWould you like to proceed?\n"));
}
