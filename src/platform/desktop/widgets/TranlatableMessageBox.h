#pragma once

#include "platform/desktop/widgets/CustomMessageBox.h"

// A box whose texts come from retranslate(), which runs again on every language change and so replaces any text a
// caller set after construction.
class TranlatableMessageBox : public CustomMessageBox
{
    Q_OBJECT

public:
    explicit TranlatableMessageBox(QWidget* parent = nullptr);

    virtual void retranslate() = 0;

protected:
    void changeEvent(QEvent* event) override;

    // The construction steps every fixed box shares, in their order; call from the derived constructor so that the
    // accessible name and retranslate() are the derived class's.
    void setUpFixedBox(const QString& name, Qt::TextFormat format, QMessageBox::StandardButtons buttons,
                       QMessageBox::StandardButton defaultButton, QMessageBox::Icon icon);
};
