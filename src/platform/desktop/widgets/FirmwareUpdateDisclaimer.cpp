/*
 * Asks the user to agree before a firmware update, with Ok as the default button and Cancel as the
 * way out. The constructor sets the fixed parts; the wording is kept apart in retranslate, which
 * can run again.
 */
#include "platform/desktop/widgets/FirmwareUpdateDisclaimer.h"

FirmwareUpdateDisclaimer::FirmwareUpdateDisclaimer(QWidget* parent) : TranlatableMessageBox(parent)
{
    setUpFixedBox(QStringLiteral("firmwareUpdateDialog"), Qt::RichText, QMessageBox::Ok | QMessageBox::Cancel,
                  QMessageBox::Ok, QMessageBox::Warning);
}

void FirmwareUpdateDisclaimer::retranslate()
{
    setText(tr("Warning! Do not disconnect your device."));
    setInformativeText(
        tr("Please DO NOT disconnect or turn off your device during the update process. The LED will turn off during "
           "the update. Interruption will lead to your device becoming unusable and void warranty. By agreeing to this "
           "message box you confirm your understanding of these instructions."));
}
