#pragma once

#include "input/InputEvent.h"

// Receives controller button events on the GUI thread while registered with InputState.
class InputEventListener
{
public:
    virtual ~InputEventListener() = default;

    virtual void onInputEvent(InputEvent event) = 0;
};
