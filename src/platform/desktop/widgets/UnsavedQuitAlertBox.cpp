/*
 * Asks on quitting whether to save, discard or cancel, with Save as the default button; the texts
 * come from retranslate(), which setUpFixedBox() calls once during construction.
 */
#include "platform/desktop/widgets/UnsavedQuitAlertBox.h"

UnsavedQuitAlertBox::UnsavedQuitAlertBox(QWidget* parent) : TranlatableMessageBox(parent)
{
    setUpFixedBox(QStringLiteral("unsavedQuitDialog"), Qt::AutoText,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save,
                  QMessageBox::Warning);
}

void UnsavedQuitAlertBox::retranslate()
{
    setText(tr("You are about to quit."));
    setInformativeText(tr("Do you want to overwrite the current save to your cartridge?\n"));
}
