#pragma once

#include <SDL.h>

#include <QMetaType>
#include <QString>

#include <cstdint>

// A controller input as the input listeners receive it: a button (keyType 0) or an axis direction (keyType 4).
struct InputEvent
{
    bool handled = false;
    SDL_JoystickID deviceId = 0;
    QString deviceIdentifier;
    int32_t sdlKey = 0;
    int32_t keyType = 0;
    int32_t digitalValue = 0;
    int16_t analogValue = 0;
    int32_t playerIndex = -1;
};

Q_DECLARE_METATYPE(InputEvent)
