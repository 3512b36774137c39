#pragma once

#include <QString>

// One action's hotkey on one input device: a keyboard key, a controller input, and the game control whose controller
// button the hotkey took over.
struct HotkeyBinding
{
    int keyboardKey = 0;
    int sdlButton = -1;
    int keyType = -1;
    QString takenFrom;
};
