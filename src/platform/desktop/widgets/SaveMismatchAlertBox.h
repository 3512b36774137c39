/*
 * A warning with Yes and Cancel about two differing save sizes.
 */
#pragma once

#include "platform/desktop/widgets/TranlatableMessageBox.h"

class SaveMismatchAlertBox : public TranlatableMessageBox
{
    Q_OBJECT

public:
    explicit SaveMismatchAlertBox(QWidget* parent = nullptr);

    void retranslate() override;
};
