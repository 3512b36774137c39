#pragma once

#include <SDL.h>

#include <QList>
#include <QString>

// SDL2 opens joysticks and gamepads by device index, while the input subsystem names them by instance id: these
// helpers find the index whose instance id matches, so the rest of the subsystem speaks only of ids.
namespace sdlutil {

// The instance ids of the joysticks SDL lists now.
QList<SDL_JoystickID> getJoysticks();
// Null with SDL's error set when no listed joystick has the id.
SDL_Joystick* openJoystick(SDL_JoystickID id);
// Null with SDL's error set when the joystick has no gamepad mapping.
SDL_GameController* openGamepad(SDL_JoystickID id);
// Whether the joystick is open as a gamepad here; SDL2 has no test by id of whether a mapping exists.
bool isGamepad(SDL_JoystickID id);
// Whether SDL now has a gamepad mapping for the listed joystick.
bool hasGamepadMapping(SDL_JoystickID id);
QString guidToString(SDL_JoystickGUID guid);

} // namespace sdlutil
