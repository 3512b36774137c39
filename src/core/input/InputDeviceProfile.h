/*
 * Holds one controller's settings as a copyable value. Loading builds it from the settings store
 * and the setters change only this copy, so nothing persists until saveInputDeviceProfile is
 * called.
 */
#pragma once

#include <QMap>
#include <QString>

// The settings of one controller model, stored under its GUID so that they apply again whenever it connects.
class InputDeviceProfile
{
public:
    InputDeviceProfile(const QString& guid, const QString& name);

    static bool hasProfile(const QString& guid);
    static InputDeviceProfile loadInputDeviceProfile(const QString& guid);
    void saveInputDeviceProfile() const;

    QString getGuid() const { return m_guid; }
    QString getName() const { return m_name; }
    float getSensitivity() const { return m_sensitivity; }
    float getDeadzone() const { return m_deadzone; }
    int getDeadzoneMode() const { return m_deadzoneMode; }
    int getAnalogMode() const { return m_analogMode; }
    QMap<int, int> getButtonMap() const { return m_buttonMap; }
    QMap<int, int> getAxisMap() const { return m_axisMap; }

    void setName(const QString& name) { m_name = name; }
    void setSensitivity(float sensitivity);
    void setDeadzone(float deadzone);
    // Both modes are plain integers here. InputDeviceManager casts them to the InputDevice enums
    // when it applies the profile, so the numbers must match those enums.
    void setDeadzoneMode(int mode) { m_deadzoneMode = mode; }
    void setAnalogMode(int mode) { m_analogMode = mode; }
    void setButtonMap(const QMap<int, int>& map) { m_buttonMap = map; }
    void setAxisMap(const QMap<int, int>& map) { m_axisMap = map; }

private:
    QString m_guid;
    QString m_name;
    float m_sensitivity = 1.0f;
    float m_deadzone = 0.15f;
    // 1 is InputDevice::Radial, and the 3 below is InputDevice::BothSticks.
    int m_deadzoneMode = 1;
    int m_analogMode = 3;
    QMap<int, int> m_buttonMap;
    QMap<int, int> m_axisMap;
};
