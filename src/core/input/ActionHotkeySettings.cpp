#include "input/ActionHotkeySettings.h"

ActionHotkeySettings* ActionHotkeySettings::instance()
{
    static ActionHotkeySettings settings;
    return &settings;
}

void ActionHotkeySettings::handleKey(int key, bool pressed, const QString& deviceIdentifier)
{
    emit onKey(key, pressed, deviceIdentifier);
}
