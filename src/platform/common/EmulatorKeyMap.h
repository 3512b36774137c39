#pragma once

#include "services/VidPidPairs.h"

#include <QList>
#include <QPair>
#include <QString>

// The game view's keyboard bindings for one reader: every game control's key paired with its libretro id. All 21
// controls are listed whatever the reader's pad holds, so a key of a control the pad lacks still sends its id.
class EmulatorKeyMap
{
public:
    // {Qt key, libretro id}
    using Entry = QPair<int, int>;

    // The first port of the reader driven by the keyboard (set to "Keyboard" or "Lightgun"), -1 when none is.
    static int keyboardPort(VidPidPairs::Pid type);
    static QList<Entry> build(VidPidPairs::Pid type, int port);
    // The ids the key presses among the first entryCount entries, in the order of the game controls.
    static QList<int> retroIdsForKey(const QList<Entry>& map, int entryCount, int key);
    // The device whose hotkeys the keyboard triggers: port 0's input device.
    static QString hotkeyDevice(VidPidPairs::Pid type);
};
