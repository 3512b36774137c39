#pragma once

#include "services/VidPidPairs.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// The emulated pad of every reader type: its game controls, ports and input device types, the default keys, the
// libretro ids and controller key names, and the settings keys of the user's bindings. The tables are filled once by
// the constructor and only read afterwards, from the GUI thread, the polling thread and "RetroThread" alike, so they
// take no lock; every lookup leaves them unchanged.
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

    const QStringList& getGameControlNames() const { return mGameControlNames; }
    const QHash<QString, int>& getRetroIds() const { return mRetroIds; }
    const QMap<int, QString>& getControllerKeyNames() const { return mControllerKeyNames; }
    const QHash<QString, int>& getControllerKeyCodes() const { return mControllerKeyCodes; }
    const QHash<QString, int>& getButtonFlags() const { return mButtonFlags; }

    int getPortCount(VidPidPairs::Pid type) const;
    QMap<QString, int> getButtonNames(VidPidPairs::Pid type, int port, const QString& deviceIdentifier) const;
    int getRetroKeyForButton(VidPidPairs::Pid type, int port, const QString& deviceIdentifier,
                             const QString& buttonName) const;
    QString getButtonNameForRetroKey(VidPidPairs::Pid type, int port, const QString& deviceIdentifier,
                                     const QString& controllerKeyName) const;
    int getRetroKeyForControllerButton(VidPidPairs::Pid type, int controllerKey, const QString& deviceIdentifier,
                                       int port) const;
    bool isControllerKeyBound(VidPidPairs::Pid type, const QString& controllerKeyName,
                              const QString& deviceIdentifier) const;
    QString getAxisName(int code) const;
    QString getActiveInputDevice(VidPidPairs::Pid type, int port) const;
    int findPortOfInputDevice(VidPidPairs::Pid type, const QString& deviceIdentifier) const;
    QList<InputDeviceType> getInputDeviceTypes(VidPidPairs::Pid type) const;
    bool isInputDeviceTypeSupported(VidPidPairs::Pid type, const QString& name, int retroDevice) const;
    static bool isPointerDevice(const QString& identifier);
    static bool isBuiltInInputDevice(const QString& identifier);
    QString getPreferredInputDevice(VidPidPairs::Pid type, int port) const;
    void setPreferredInputDevice(VidPidPairs::Pid type, int port, const QString& identifier);
    QString getSettingsKey(VidPidPairs::Pid type, int port) const;
    QString getButtonSettingsKey(VidPidPairs::Pid type, int port, const QString& deviceIdentifier,
                                 const QString& buttonName) const;

private:
    ControlsSettings();

    QStringList mGameControlNames;
    QHash<QString, int> mDefaultKeyboardKeys;
    QHash<QString, int> mDefaultControllerKeys;
    QHash<QString, int> mRetroIds;
    QMap<int, QString> mControllerKeyNames;
    QHash<QString, int> mControllerKeyCodes;
    QHash<QString, int> mButtonFlags;
    QMap<VidPidPairs::Pid, int> mPortCounts;
    QList<InputDeviceType> mJoypadDeviceTypes;
    QList<InputDeviceType> mPointerDeviceTypes;
};
