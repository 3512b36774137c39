/*
 * Declares a message box adding a constructor and its own retranslate to TranlatableMessageBox.
 */
#pragma once

#include "platform/desktop/window/TranlatableMessageBox.h"

class LinuxDevicePermissionBox : public TranlatableMessageBox
{
    Q_OBJECT

public:
    explicit LinuxDevicePermissionBox(QWidget* parent = nullptr);

    void retranslate() override;
};
