#pragma once

#include "input/InputDevice.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>

// The open game controllers, kept in step with SDL by the polling thread. Devices are shared with the lists handed
// out, so a device that a rescan removes stays valid until the last list holding it is gone. Signals are emitted
// under the lock: their receivers live on other threads and run queued.
class InputDeviceManager : public QObject
{
    Q_OBJECT

public:
    explicit InputDeviceManager(QObject* parent = nullptr);
    ~InputDeviceManager() override;

    void scanForInputDevices();
    std::shared_ptr<InputDevice> getDevice(SDL_JoystickID id) const;
    QList<std::shared_ptr<InputDevice>> getInputDevices() const;

signals:
    void inputDeviceConnected(SDL_JoystickID id, QString name);
    void inputDeviceDisconnected(SDL_JoystickID id, QString name);
    void inputDeviceError(SDL_JoystickID id, QString error);

private:
    static std::shared_ptr<InputDevice> createInputDevice(SDL_JoystickID id);
    void removeInputDevice(SDL_JoystickID id);

    mutable QMutex mMutex;
    QHash<SDL_JoystickID, std::shared_ptr<InputDevice>> mDevices;
};
