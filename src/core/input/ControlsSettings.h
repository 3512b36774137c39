#pragma once

#include "services/VidPidPairs.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// The per-reader pad layouts, ports, input device types and stored bindings. The tables are not filled here yet:
// every reader answers no ports and the keyboard as its active input device.
class ControlsSettings : public QObject
{
    Q_OBJECT

public:
    struct InputDeviceType
    {
        QString name;
        int retroDevice = 0;
    };

    static ControlsSettings* instance();

    int getPortCount(VidPidPairs::Pid type) const;
    QMap<QString, int> getButtonNames(VidPidPairs::Pid type, int port, QString deviceIdentifier) const;
    int getRetroKeyForButton(VidPidPairs::Pid type, int port, QString deviceIdentifier, QString buttonName) const;
    QString getButtonNameForRetroKey(VidPidPairs::Pid type, int port, QString deviceIdentifier,
                                     QString controllerKeyName) const;
    int getRetroKeyForControllerButton(VidPidPairs::Pid type, int controllerKey, QString deviceIdentifier,
                                       int port) const;
    bool isControllerKeyBound(VidPidPairs::Pid type, QString controllerKeyName, QString deviceIdentifier) const;
    QString getAxisName(int code) const;
    QString getActiveInputDevice(VidPidPairs::Pid type, int port) const;
    int findPortOfInputDevice(VidPidPairs::Pid type, QString deviceIdentifier) const;
    QList<InputDeviceType> getInputDeviceTypes(VidPidPairs::Pid type) const;
    bool isInputDeviceTypeSupported(VidPidPairs::Pid type, QString name, int retroDevice) const;
    static bool isPointerDevice(const QString& identifier);
    static bool isBuiltInInputDevice(const QString& identifier);
    QString getPreferredInputDevice(VidPidPairs::Pid type, int port) const;
    void setPreferredInputDevice(VidPidPairs::Pid type, int port, QString identifier);
    QString getSettingsKey(VidPidPairs::Pid type, int port) const;
    QString getButtonSettingsKey(VidPidPairs::Pid type, int port, QString deviceIdentifier, QString buttonName) const;

private:
    ControlsSettings() = default;
};
