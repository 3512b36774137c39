#pragma once

#include "input/InputDevice.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

// The open game controllers, kept in step with SDL on the polling thread. Empty until controllers are read.
class InputDeviceManager : public QObject
{
    Q_OBJECT

public:
    explicit InputDeviceManager(QObject* parent = nullptr);

    void scanForInputDevices() {}
    std::shared_ptr<InputDevice> getDevice(SDL_JoystickID id) const;
    QList<std::shared_ptr<InputDevice>> getInputDevices() const { return {}; }

signals:
    void inputDeviceConnected(SDL_JoystickID id, QString name);
    void inputDeviceDisconnected(SDL_JoystickID id, QString name);
    void inputDeviceError(SDL_JoystickID id, QString error);
};
