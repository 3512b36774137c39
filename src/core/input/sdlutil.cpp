/*
 * Turns instance ids into the device indexes that SDL2's opening and mapping calls expect. The
 * index is searched afresh on each call, because indexes shift as joysticks come and go while an
 * instance id stays with its joystick.
 */
#include "input/sdlutil.h"

namespace sdlutil {

namespace {

int findDeviceIndex(SDL_JoystickID id)
{
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == id) {
            return index;
        }
    }
    return -1;
}

} // namespace

QList<SDL_JoystickID> getJoysticks()
{
    QList<SDL_JoystickID> ids;
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        // SDL answers -1 for an index that is no longer valid, as when a joystick leaves during
        // the loop.
        if (id >= 0) {
            ids.append(id);
        }
    }
    return ids;
}

SDL_Joystick* openJoystick(SDL_JoystickID id)
{
    const int index = findDeviceIndex(id);
    if (index < 0) {
        SDL_SetError("Joystick %d is not listed", static_cast<int>(id));
        return nullptr;
    }
    return SDL_JoystickOpen(index);
}

SDL_GameController* openGamepad(SDL_JoystickID id)
{
    const int index = findDeviceIndex(id);
    if (index < 0) {
        SDL_SetError("Joystick %d is not listed", static_cast<int>(id));
        return nullptr;
    }
    // Checked before opening so that the error names the missing mapping.
    if (!SDL_IsGameController(index)) {
        SDL_SetError("Joystick %d has no gamepad mapping", static_cast<int>(id));
        return nullptr;
    }
    return SDL_GameControllerOpen(index);
}

bool isGamepad(SDL_JoystickID id)
{
    return SDL_GameControllerFromInstanceID(id) != nullptr;
}

bool hasGamepadMapping(SDL_JoystickID id)
{
    const int index = findDeviceIndex(id);
    // The index test comes first, so SDL is not asked about index -1.
    return index >= 0 && SDL_IsGameController(index);
}

QString guidToString(SDL_JoystickGUID guid)
{
    // A GUID of 16 bytes prints as 32 hex digits, plus the terminating null.
    char text[33] = {};
    SDL_JoystickGetGUIDString(guid, text, sizeof(text));
    return QString::fromLatin1(text);
}

} // namespace sdlutil
