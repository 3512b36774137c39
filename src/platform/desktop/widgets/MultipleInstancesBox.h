/*
 * An error box with a single Close button for a second running instance.
 */
#pragma once

#include "platform/desktop/widgets/TranlatableMessageBox.h"

class MultipleInstancesBox : public TranlatableMessageBox
{
    Q_OBJECT

public:
    explicit MultipleInstancesBox(QWidget* parent = nullptr);

    void retranslate() override;
};
