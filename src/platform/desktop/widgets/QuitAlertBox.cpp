/*
 * Asks the user to confirm quitting; Ok is the default button, so Enter confirms.
 */
#include "platform/desktop/widgets/QuitAlertBox.h"

QuitAlertBox::QuitAlertBox(QWidget* parent) : TranlatableMessageBox(parent)
{
    setUpFixedBox(QStringLiteral("quitConfirmationDialog"), Qt::AutoText, QMessageBox::Ok | QMessageBox::Cancel,
                  QMessageBox::Ok, QMessageBox::Warning);
}

void QuitAlertBox::retranslate()
{
    setText(tr("You are about to quit."));
    setInformativeText(tr("Are you sure you want to exit?"));
}
