/*
 * An error box with a single Ok button for a failed cartridge read.
 */
#pragma once

#include "platform/desktop/widgets/TranlatableMessageBox.h"

class ManageOperationFailBox : public TranlatableMessageBox
{
    Q_OBJECT

public:
    explicit ManageOperationFailBox(QWidget* parent = nullptr);

    void retranslate() override;
};
