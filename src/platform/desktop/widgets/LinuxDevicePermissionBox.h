/*
 * An error box with a Close button and a link to help.
 */
#pragma once

#include "platform/desktop/widgets/TranlatableMessageBox.h"

class LinuxDevicePermissionBox : public TranlatableMessageBox
{
    Q_OBJECT

public:
    explicit LinuxDevicePermissionBox(QWidget* parent = nullptr);

    void retranslate() override;
};
