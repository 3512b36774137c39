/*
 * Reports that the cartridge could not be read properly. It shares its headline with
 * IntegrityAlertBox, but offers only Ok, so the user has no choice to go on.
 */
#include "platform/desktop/widgets/ManageOperationFailBox.h"

ManageOperationFailBox::ManageOperationFailBox(QWidget* parent) : TranlatableMessageBox(parent)
{
    setUpFixedBox(QStringLiteral("operationFailedDialog"), Qt::AutoText, QMessageBox::Ok, QMessageBox::Ok,
                  QMessageBox::Critical);
}

void ManageOperationFailBox::retranslate()
{
    setText(tr("Integrity check failed!"));
    setInformativeText(tr("Your Tessik device did not manage to read your cartridge properly. Please make sure that "
                          "the cartridge is clean and try again."));
}
