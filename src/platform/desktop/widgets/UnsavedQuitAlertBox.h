/*
 * A warning box that supplies its own texts for the quit question.
 */
#pragma once

#include "platform/desktop/widgets/TranlatableMessageBox.h"

class UnsavedQuitAlertBox : public TranlatableMessageBox
{
    Q_OBJECT

public:
    explicit UnsavedQuitAlertBox(QWidget* parent = nullptr);

    void retranslate() override;
};
