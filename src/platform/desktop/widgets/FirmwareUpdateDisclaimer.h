/*
 * A warning with Ok and Cancel that sets its texts in retranslate.
 */
#pragma once

#include "platform/desktop/widgets/TranlatableMessageBox.h"

class FirmwareUpdateDisclaimer : public TranlatableMessageBox
{
    Q_OBJECT

public:
    explicit FirmwareUpdateDisclaimer(QWidget* parent = nullptr);

    void retranslate() override;
};
