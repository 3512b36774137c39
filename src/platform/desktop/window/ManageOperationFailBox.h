/*
 * A TranlatableMessageBox subclass with its own constructor and its own retranslate override.
 */
#pragma once

#include "platform/desktop/window/TranlatableMessageBox.h"

class ManageOperationFailBox : public TranlatableMessageBox
{
    Q_OBJECT

public:
    explicit ManageOperationFailBox(QWidget* parent = nullptr);

    void retranslate() override;
};
