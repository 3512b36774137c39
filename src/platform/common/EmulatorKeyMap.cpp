/*
 * Turns the control settings into a flat list of key and libretro id pairs, and finds the ids for
 * a key in it. The settings are read while build runs, so a finished list keeps its bindings until
 * it is built again.
 */
#include "platform/common/EmulatorKeyMap.h"

#include "input/ControlsSettings.h"

#include <algorithm>

namespace {

const QString keyboardDevice = QStringLiteral("Keyboard");

} // namespace

int EmulatorKeyMap::keyboardPort(VidPidPairs::Pid type)
{
    return ControlsSettings::instance()->findPortOfInputDevice(type, keyboardDevice);
}

QList<EmulatorKeyMap::Entry> EmulatorKeyMap::build(VidPidPairs::Pid type, int port)
{
    ControlsSettings* controls = ControlsSettings::instance();
    QList<Entry> map;
    for (const QString& name : controls->getGameControlNames())
        map.append(
            {controls->getRetroKeyForButton(type, port, keyboardDevice, name), controls->getRetroIds().value(name, 0)});
    return map;
}

QList<int> EmulatorKeyMap::retroIdsForKey(const QList<Entry>& map, int entryCount, int key)
{
    QList<int> ids;
    // An entryCount above the list's size is cut to that size, so the loop can't index past the
    // end.
    const int count = std::min(entryCount, int(map.size()));
    for (int index = 0; index < count; ++index) {
        if (map[index].first == key)
            ids.append(map[index].second);
    }
    return ids;
}

QString EmulatorKeyMap::hotkeyDevice(VidPidPairs::Pid type)
{
    return ControlsSettings::instance()->getActiveInputDevice(type, 0);
}
