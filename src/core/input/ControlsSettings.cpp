/*
 * Combines fixed tables of game controls and controller inputs with the user's stored bindings.
 * The constructor copies the tables into members. From then on a lookup narrows the controls to
 * those the reader type has, builds the settings key for port, device and control, and takes the
 * stored code or else the default. For the keyboard these codes are Qt keys; for other devices the
 * defaults are positions in the list of controller key names. Bindings and the active and
 * preferred devices are read from the settings store on each call, so an answer can change between
 * two calls.
 */
#include "input/ControlsSettings.h"

#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <algorithm>

namespace {

// These names are compared with stored device identifiers, where a pad's GUID can stand instead,
// so changing a text leaves earlier stored choices unmatched.
const QString keyboardDevice = QStringLiteral("Keyboard");
const QString mouseDevice = QStringLiteral("Mouse");
const QString lightgunDevice = QStringLiteral("Lightgun");

// The libretro device numbers of the published interface, which this library does not include.
constexpr int retroDeviceJoypad = 1;
constexpr int retroDeviceMouse = 2;
constexpr int retroDeviceLightgun = 4;

// Codes from here up pack an axis and a direction as 10000 + axis * 100 + direction, far above the
// table positions 0 to 30.
constexpr int firstAxisCode = 10000;

// One row per game control. Both keys are defaults only; a stored binding replaces them in
// getRetroKeyForButton().
struct GameControl
{
    const char* name;
    int keyboardKey;
    int retroId;
    // A position in controllerKeyNames: 29 for Z is "axis trigger left".
    int controllerKey;
};

// Some rows share a libretro id and a default controller key: C-Up with X, C-Left with Y, C-Down
// with Select. getButtonNames() never leaves both of such a pair in one result, which keeps the
// reverse lookup by code unambiguous for the defaults. A new row needs the same care.
const GameControl gameControls[] = {
    {"A", Qt::Key_X, 8, 0},
    {"B", Qt::Key_Z, 0, 1},
    {"X", Qt::Key_C, 9, 2},
    {"Y", Qt::Key_V, 1, 3},
    {"L", Qt::Key_Q, 10, 9},
    {"R", Qt::Key_E, 11, 10},
    {"Z", Qt::Key_F, 12, 29},
    {"Start", Qt::Key_Return, 3, 6},
    {"Select", Qt::Key_Backspace, 2, 4},
    {"Dpad-Up", Qt::Key_Up, 4, 11},
    {"Dpad-Left", Qt::Key_Left, 6, 13},
    {"Dpad-Down", Qt::Key_Down, 5, 12},
    {"Dpad-Right", Qt::Key_Right, 7, 14},
    {"C-Up", Qt::Key_I, 9, 2},
    {"C-Left", Qt::Key_J, 1, 3},
    {"C-Down", Qt::Key_K, 2, 4},
    {"C-Right", Qt::Key_L, 13, 30},
    {"Analog-Up", Qt::Key_W, 16, 24},
    {"Analog-Left", Qt::Key_A, 17, 22},
    {"Analog-Down", Qt::Key_S, 18, 23},
    {"Analog-Right", Qt::Key_D, 19, 21},
};

// The position of a name is its code, so the order matters: inserting a name in the middle would
// shift the default keys above and the meaning of codes already stored. The first 21 entries are
// buttons, the rest are axis directions and triggers.
const char* const controllerKeyNames[] = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "left stick",
    "right stick",
    "left shoulder",
    "right shoulder",
    "dp up",
    "dp down",
    "dp left",
    "dp right",
    "misc1",
    "paddle1",
    "paddle2",
    "paddle3",
    "paddle4",
    "touchpad",
    "axis left x+",
    "axis left x-",
    "axis left y+",
    "axis left y-",
    "axis right x+",
    "axis right x-",
    "axis right y+",
    "axis right y-",
    "axis trigger left",
    "axis trigger right",
};

// The d-pad is named without its "Dpad-" prefix here, so a lookup of a d-pad control finds no flag.
const char* const flaggedNames[] = {"A", "B", "X", "Y", "Start", "Select"};
const char* const unflaggedNames[] = {"L",       "R",         "Z",           "Up",          "Left",
                                      "Down",    "Right",     "C-Up",        "C-Left",      "C-Down",
                                      "C-Right", "Analog-Up", "Analog-Left", "Analog-Down", "Analog-Right"};

// Removed for every reader type but N64Tessik.
const QStringList sixtyFourOnlyControls{
    QStringLiteral("C-Up"),        QStringLiteral("C-Left"),      QStringLiteral("C-Down"),
    QStringLiteral("C-Right"),     QStringLiteral("Z"),           QStringLiteral("Analog-Up"),
    QStringLiteral("Analog-Down"), QStringLiteral("Analog-Left"), QStringLiteral("Analog-Right"),
};

} // namespace

ControlsSettings* ControlsSettings::instance()
{
    // Built by the first caller; the language makes other threads that arrive meanwhile wait until
    // the constructor is done.
    static ControlsSettings settings;
    return &settings;
}

ControlsSettings::ControlsSettings()
{
    for (const GameControl& control : gameControls) {
        const QString name = QString::fromLatin1(control.name);
        mGameControlNames.append(name);
        mDefaultKeyboardKeys.insert(name, control.keyboardKey);
        mDefaultControllerKeys.insert(name, control.controllerKey);
        mRetroIds.insert(name, control.retroId);
    }
    // Both maps are filled from one counter, so name to code and code to name stay exact inverses.
    int code = 0;
    for (const char* name : controllerKeyNames) {
        mControllerKeyNames.insert(code, QString::fromLatin1(name));
        mControllerKeyCodes.insert(QString::fromLatin1(name), code);
        ++code;
    }
    for (const char* name : flaggedNames)
        mButtonFlags.insert(QString::fromLatin1(name), 1);
    for (const char* name : unflaggedNames)
        mButtonFlags.insert(QString::fromLatin1(name), 0);
    mPortCounts = {
        {VidPidPairs::GbTessik, 1},
        {VidPidPairs::LegacyGbTessik, 1},
        {VidPidPairs::SnTessik, 2},
        {VidPidPairs::N64Tessik, 2},
    };
    mJoypadDeviceTypes = {{keyboardDevice, retroDeviceJoypad}};
    mPointerDeviceTypes = {
        {keyboardDevice, retroDeviceJoypad},
        {mouseDevice, retroDeviceMouse},
        {lightgunDevice, retroDeviceLightgun},
    };
}

// A type without an entry has 0 ports, so loops over its ports do nothing and
// findPortOfInputDevice() answers -1.
int ControlsSettings::getPortCount(VidPidPairs::Pid type) const
{
    return mPortCounts.value(type, 0);
}

// Maps each control the reader type has to its bound code, not to its libretro id. All controls
// are resolved first and the foreign ones then removed: SnTessik keeps X, Y and Select, N64Tessik
// drops these three but keeps the C, Z and analog controls, and the other types lose both groups.
QMap<QString, int> ControlsSettings::getButtonNames(VidPidPairs::Pid type, int port,
                                                    const QString& deviceIdentifier) const
{
    QMap<QString, int> names;
    for (const QString& name : mGameControlNames)
        names.insert(name, getRetroKeyForButton(type, port, deviceIdentifier, name));
    if (type != VidPidPairs::SnTessik) {
        names.remove(QStringLiteral("X"));
        names.remove(QStringLiteral("Y"));
    }
    if (type == VidPidPairs::N64Tessik) {
        names.remove(QStringLiteral("Select"));
    } else {
        for (const QString& name : sixtyFourOnlyControls)
            names.remove(name);
    }
    return names;
}

// Returns the code bound to the control: the stored one if there is one, else the default for the
// kind of device. With nothing stored, "Start" gives Qt::Key_Return for the keyboard and 6 for a
// pad. A control without a default gives 0.
int ControlsSettings::getRetroKeyForButton(VidPidPairs::Pid type, int port, const QString& deviceIdentifier,
                                           const QString& buttonName) const
{
    const QString key = getButtonSettingsKey(type, port, deviceIdentifier, buttonName);
    SettingsStore* store = SettingsStore::instance();
    // Presence is tested apart from the value because 0 is a valid code, that of "a"; a stored 0
    // must not fall through to the default.
    if (store->contains(key))
        return store->getInt(key, 0);
    if (deviceIdentifier == keyboardDevice)
        return mDefaultKeyboardKeys.value(buttonName, 0);
    return mDefaultControllerKeys.value(buttonName, 0);
}

// Reverse lookup over the bindings of one port and device. The map is sorted by control name, so
// if A and B are both bound to the same code, "A" is returned. An empty string means that no
// control uses the code.
QString ControlsSettings::getButtonNameForRetroKey(VidPidPairs::Pid type, int port, const QString& deviceIdentifier,
                                                   const QString& controllerKeyName) const
{
    const int code = mControllerKeyCodes.value(controllerKeyName, 0);
    const QMap<QString, int> names = getButtonNames(type, port, deviceIdentifier);
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.value() == code)
            return it.key();
    }
    return QString();
}

// Translates a pad button into the keyboard key of the same game control on the same port. With
// default bindings on SnTessik, 6 is named "start", which is bound to "Start", whose keyboard key
// is Qt::Key_Return. The result is 0 if no control is bound.
int ControlsSettings::getRetroKeyForControllerButton(VidPidPairs::Pid type, int controllerKey,
                                                     const QString& deviceIdentifier, int port) const
{
    // A code without a name would be looked up as code 0 and borrow the keyboard key of whatever is bound to "a".
    const auto name = mControllerKeyNames.constFind(controllerKey);
    if (name == mControllerKeyNames.cend())
        return 0;
    const QString buttonName = getButtonNameForRetroKey(type, port, deviceIdentifier, name.value());
    if (buttonName.isEmpty())
        return 0;
    return getRetroKeyForButton(type, port, keyboardDevice, buttonName);
}

// Bindings are kept per port, so the device must be active on one before its keys can count as
// bound.
bool ControlsSettings::isControllerKeyBound(VidPidPairs::Pid type, const QString& controllerKeyName,
                                            const QString& deviceIdentifier) const
{
    const int port = findPortOfInputDevice(type, deviceIdentifier);
    if (port < 0)
        return false;
    return !getButtonNameForRetroKey(type, port, deviceIdentifier, controllerKeyName).isEmpty();
}

// Gives a display name for a plain or a packed code. For 10201 the remainder is 201, so the axis
// is 2 and the direction 1, giving "axis right x+"; 10100 gives "axis left y-". Below 10000 the
// table decides, and a code it lacks, such as 31, is shown as its number.
QString ControlsSettings::getAxisName(int code) const
{
    if (code >= firstAxisCode) {
        const int n = code - firstAxisCode;
        const int axis = n / 100;
        const QString sign = n % 100 != 0 ? QStringLiteral("+") : QStringLiteral("-");
        switch (axis) {
        case 0:
            return QStringLiteral("axis left x%1").arg(sign);
        case 1:
            return QStringLiteral("axis left y%1").arg(sign);
        case 2:
            return QStringLiteral("axis right x%1").arg(sign);
        case 3:
            return QStringLiteral("axis right y%1").arg(sign);
        // The direction is left out for triggers, so the text equals the trigger's name in
        // controllerKeyNames.
        case 4:
            return QStringLiteral("axis trigger left");
        case 5:
            return QStringLiteral("axis trigger right");
        default:
            return QStringLiteral("axis %1%2").arg(axis).arg(sign);
        }
    }
    const auto name = mControllerKeyNames.constFind(code);
    if (name != mControllerKeyNames.cend())
        return name.value();
    return QString::number(code);
}

// A port with no stored choice counts as using the keyboard, on two-port types for both ports
// alike.
QString ControlsSettings::getActiveInputDevice(VidPidPairs::Pid type, int port) const
{
    return SettingsStore::instance()->getString(getSettingsKey(type, port), keyboardDevice);
}

// Returns the lowest port on which the device is active, or -1 if there is none.
int ControlsSettings::findPortOfInputDevice(VidPidPairs::Pid type, const QString& deviceIdentifier) const
{
    const int ports = getPortCount(type);
    for (int port = 0; port < ports; ++port) {
        const QString active = getActiveInputDevice(type, port);
        // A port set to the light gun also answers for the keyboard, so keyboard keys still reach
        // a port while the gun is its active device.
        if (active == deviceIdentifier || (active == lightgunDevice && deviceIdentifier == keyboardDevice))
            return port;
    }
    return -1;
}

QList<ControlsSettings::InputDeviceType> ControlsSettings::getInputDeviceTypes(VidPidPairs::Pid type) const
{
    switch (type) {
    case VidPidPairs::GbTessik:
    case VidPidPairs::LegacyGbTessik:
    case VidPidPairs::N64Tessik:
        return mJoypadDeviceTypes;
    // SnTessik lands here, as does any type not named above.
    default:
        return mPointerDeviceTypes;
    }
}

// Name and number must match in the same entry: for SnTessik "Mouse" with 2 is accepted, "Mouse"
// with 1 is not.
bool ControlsSettings::isInputDeviceTypeSupported(VidPidPairs::Pid type, const QString& name, int retroDevice) const
{
    const QList<InputDeviceType> types = getInputDeviceTypes(type);
    return std::any_of(types.cbegin(), types.cend(), [&](const InputDeviceType& deviceType) {
        return deviceType.name == name && deviceType.retroDevice == retroDevice;
    });
}

bool ControlsSettings::isPointerDevice(const QString& identifier)
{
    return identifier == mouseDevice || identifier == lightgunDevice;
}

bool ControlsSettings::isBuiltInInputDevice(const QString& identifier)
{
    return identifier == keyboardDevice || isPointerDevice(identifier);
}

// An empty string means that no preference is stored.
QString ControlsSettings::getPreferredInputDevice(VidPidPairs::Pid type, int port) const
{
    return SettingsStore::instance()->getString(SettingsKeys::preferredInputDeviceKey(type, port), QString());
}

void ControlsSettings::setPreferredInputDevice(VidPidPairs::Pid type, int port, const QString& identifier)
{
    const QString key = SettingsKeys::preferredInputDeviceKey(type, port);
    // Clearing removes the entry instead of storing an empty text, so no preference has one form
    // in the store.
    if (identifier.isEmpty())
        SettingsStore::instance()->remove(key);
    else
        SettingsStore::instance()->setValue(key, identifier);
}

QString ControlsSettings::getSettingsKey(VidPidPairs::Pid type, int port) const
{
    return SettingsKeys::activeInputDeviceKey(type, port);
}

// getRetroKeyForButton() reads under this key, so whatever stores a binding has to build its key
// from the same four values.
QString ControlsSettings::getButtonSettingsKey(VidPidPairs::Pid type, int port, const QString& deviceIdentifier,
                                               const QString& buttonName) const
{
    return SettingsKeys::controllerMappingKey(type, port, deviceIdentifier, buttonName);
}
