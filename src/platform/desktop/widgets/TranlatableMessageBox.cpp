/*
 * Gives a message box its name, texts, buttons and icon in one call, then asks the derived class
 * for its texts again whenever the application's language changes.
 */
#include "platform/desktop/widgets/TranlatableMessageBox.h"

#include "platform/desktop/widgets/uiutil.h"

#include <QEvent>

TranlatableMessageBox::TranlatableMessageBox(QWidget* parent) : CustomMessageBox(parent)
{
}

void TranlatableMessageBox::changeEvent(QEvent* event)
{
    // The language change ends here and is not passed on to QMessageBox; all other changes are.
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QMessageBox::changeEvent(event);
}

void TranlatableMessageBox::setUpFixedBox(const QString& name, Qt::TextFormat format,
                                          QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton, QMessageBox::Icon icon)
{
    uiutil::setAccessibleName(this, this, name);
    if (format == Qt::RichText) {
        setTextFormat(Qt::RichText);
    }
    retranslate();
    setStandardButtons(buttons);
    setDefaultButton(defaultButton);
    setIconType(this, icon);
}
