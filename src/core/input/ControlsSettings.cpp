#include "input/ControlsSettings.h"

ControlsSettings* ControlsSettings::instance()
{
    static ControlsSettings settings;
    return &settings;
}

int ControlsSettings::getPortCount(VidPidPairs::Pid) const
{
    return 0;
}

QMap<QString, int> ControlsSettings::getButtonNames(VidPidPairs::Pid, int, QString) const
{
    return {};
}

int ControlsSettings::getRetroKeyForButton(VidPidPairs::Pid, int, QString, QString) const
{
    return 0;
}

QString ControlsSettings::getButtonNameForRetroKey(VidPidPairs::Pid, int, QString, QString) const
{
    return QString();
}

int ControlsSettings::getRetroKeyForControllerButton(VidPidPairs::Pid, int, QString, int) const
{
    return 0;
}

bool ControlsSettings::isControllerKeyBound(VidPidPairs::Pid, QString, QString) const
{
    return false;
}

QString ControlsSettings::getAxisName(int code) const
{
    return QString::number(code);
}

QString ControlsSettings::getActiveInputDevice(VidPidPairs::Pid, int) const
{
    return QStringLiteral("Keyboard");
}

int ControlsSettings::findPortOfInputDevice(VidPidPairs::Pid, QString) const
{
    return -1;
}

QList<ControlsSettings::InputDeviceType> ControlsSettings::getInputDeviceTypes(VidPidPairs::Pid) const
{
    return {};
}

bool ControlsSettings::isInputDeviceTypeSupported(VidPidPairs::Pid, QString, int) const
{
    return false;
}

bool ControlsSettings::isPointerDevice(const QString& identifier)
{
    return identifier == QLatin1String("Mouse") || identifier == QLatin1String("Lightgun");
}

bool ControlsSettings::isBuiltInInputDevice(const QString& identifier)
{
    return identifier == QLatin1String("Keyboard") || isPointerDevice(identifier);
}

QString ControlsSettings::getPreferredInputDevice(VidPidPairs::Pid, int) const
{
    return QString();
}

void ControlsSettings::setPreferredInputDevice(VidPidPairs::Pid, int, QString)
{
}

QString ControlsSettings::getSettingsKey(VidPidPairs::Pid, int) const
{
    return QString();
}

QString ControlsSettings::getButtonSettingsKey(VidPidPairs::Pid, int, QString, QString) const
{
    return QString();
}
