#pragma once

#include "device/ErrorMessages.h"
#include "platform/desktop/widgets/TranlatableMessageBox.h"

#include <QMap>

// A box with the caller's texts, buttons and icon. Title and message are shown as plain text (they carry reader alerts
// and network errors); only the fixed extra text is markup. The texts stay as given across language changes.
class GenericAlertBox : public TranlatableMessageBox
{
    Q_OBJECT

public:
    GenericAlertBox(const QString& title, const QString& message, ErrorMessages::ExtraMessage extra,
                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                    QMessageBox::Icon icon, QWidget* parent = nullptr);

    static const QMap<ErrorMessages::ExtraMessage, QString>& extraMessageTexts();

    void retranslate() override;
};
