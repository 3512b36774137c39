/*
 * Reads and writes per-controller settings through the SettingsStore singleton, with one group per
 * GUID below a common key. Plain values are entries of that group, while the button and axis maps
 * are subgroups with one entry per map key. Loading passes through the setters, so a stored
 * sensitivity or deadzone obeys the same limits as one set at run time.
 */
#include "input/InputDeviceProfile.h"

#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QDebug>
#include <QtGlobal>

namespace {

const QString ButtonMapGroup = QStringLiteral("ButtonMap");
const QString AxisMapGroup = QStringLiteral("AxisMap");

QString profileGroup(const QString& guid)
{
    return SettingsStore::joinKey(SettingsKeys::INPUT_DEVICE_PROFILES, guid);
}

// Keys that do not parse as integers are skipped; read as 0 they could overwrite a real entry 0.
QMap<int, int> loadMap(const QString& group)
{
    SettingsStore* store = SettingsStore::instance();
    QMap<int, int> map;
    for (const QString& key : store->getGroupChildKeys(group)) {
        bool numeric = false;
        const int entry = key.toInt(&numeric);
        if (numeric) {
            map.insert(entry, store->getGroupValue(group, key, 0).toInt());
        }
    }
    return map;
}

void saveMap(const QString& group, const QMap<int, int>& map)
{
    SettingsStore* store = SettingsStore::instance();
    // Without clearing the group first, entries since deleted from the map would stay in the store
    // and return on the next load.
    store->removeGroup(group);
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        store->setGroupValue(group, QString::number(it.key()), it.value());
    }
}

} // namespace

InputDeviceProfile::InputDeviceProfile(const QString& guid, const QString& name) : m_guid(guid), m_name(name)
{
}

// An empty GUID cannot name a group of its own, so it counts as having no profile.
bool InputDeviceProfile::hasProfile(const QString& guid)
{
    if (guid.isEmpty()) {
        return false;
    }
    return SettingsStore::instance()->getGroupChildGroups(SettingsKeys::INPUT_DEVICE_PROFILES).contains(guid);
}

// The fallbacks repeat the member initialisers in the header, so both places must change together.
// A GUID with nothing stored yields these defaults rather than an error.
InputDeviceProfile InputDeviceProfile::loadInputDeviceProfile(const QString& guid)
{
    SettingsStore* store = SettingsStore::instance();
    const QString group = profileGroup(guid);
    InputDeviceProfile profile(guid, store->getGroupString(group, QStringLiteral("name"), "Unknown Controller"));
    profile.setDeadzone(store->getGroupValue(group, QStringLiteral("deadzone"), 0.15f).toFloat());
    profile.setSensitivity(store->getGroupValue(group, QStringLiteral("sensitivity"), 1.0f).toFloat());
    profile.setAnalogMode(store->getGroupValue(group, QStringLiteral("analogMode"), 3).toInt());
    profile.setDeadzoneMode(store->getGroupValue(group, QStringLiteral("deadzoneMode"), 1).toInt());
    profile.setButtonMap(loadMap(SettingsStore::joinKey(group, ButtonMapGroup)));
    profile.setAxisMap(loadMap(SettingsStore::joinKey(group, AxisMapGroup)));
    return profile;
}

void InputDeviceProfile::saveInputDeviceProfile() const
{
    SettingsStore* store = SettingsStore::instance();
    const QString group = profileGroup(m_guid);
    store->setGroupValue(group, QStringLiteral("name"), m_name);
    store->setGroupValue(group, QStringLiteral("deadzone"), m_deadzone);
    store->setGroupValue(group, QStringLiteral("sensitivity"), m_sensitivity);
    store->setGroupValue(group, QStringLiteral("analogMode"), m_analogMode);
    store->setGroupValue(group, QStringLiteral("deadzoneMode"), m_deadzoneMode);
    saveMap(SettingsStore::joinKey(group, ButtonMapGroup), m_buttonMap);
    saveMap(SettingsStore::joinKey(group, AxisMapGroup), m_axisMap);
    qDebug() << "Saved profile for input device" << m_guid << m_name;
}

void InputDeviceProfile::setSensitivity(float sensitivity)
{
    m_sensitivity = qBound(0.1f, sensitivity, 3.0f);
}

// At 1.0 only full deflection would get past InputEventProcessor, so the ceiling leaves some
// travel usable: 0.99 becomes 0.95, and -0.2 becomes 0.
void InputDeviceProfile::setDeadzone(float deadzone)
{
    m_deadzone = qBound(0.0f, deadzone, 0.95f);
}
