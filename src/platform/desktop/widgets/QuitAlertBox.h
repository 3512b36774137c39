/*
 * A warning with Ok and Cancel shown to confirm quitting.
 */
#pragma once

#include "platform/desktop/widgets/TranlatableMessageBox.h"

class QuitAlertBox : public TranlatableMessageBox
{
    Q_OBJECT

public:
    explicit QuitAlertBox(QWidget* parent = nullptr);

    void retranslate() override;
};
