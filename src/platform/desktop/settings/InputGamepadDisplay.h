#pragma once

#include "platform/desktop/settings/InputDisplayBase.h"

// A reader's gamepad; one element table serves every reader, as an element the illustration lacks draws nothing.
class InputGamepadDisplay : public InputDisplayBase
{
    Q_OBJECT

public:
    InputGamepadDisplay(const QString& prefix, QWidget* parent = nullptr);

protected:
    void initialize() override;
    void setupElements() override;
};
