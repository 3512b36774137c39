/*
 * Tells the user that another instance is already running. The box only shows the message; closing
 * this instance is not done here.
 */
#include "platform/desktop/widgets/MultipleInstancesBox.h"

MultipleInstancesBox::MultipleInstancesBox(QWidget* parent) : TranlatableMessageBox(parent)
{
    setUpFixedBox(QStringLiteral("multipleInstancesDialog"), Qt::RichText, QMessageBox::Close, QMessageBox::Close,
                  QMessageBox::Critical);
}

void MultipleInstancesBox::retranslate()
{
    setText(tr("Multiple instances detected!"));
    setInformativeText(
        tr("It looks like there is another instance of the software running on this computer. Closing this instance."));
}
