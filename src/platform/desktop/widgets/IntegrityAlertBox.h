/*
 * A warning with Yes and Cancel about a failed integrity check.
 */
#pragma once

#include "platform/desktop/widgets/TranlatableMessageBox.h"

class IntegrityAlertBox : public TranlatableMessageBox
{
    Q_OBJECT

public:
    explicit IntegrityAlertBox(QWidget* parent = nullptr);

    void retranslate() override;
};
