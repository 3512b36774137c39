#pragma once

#include "input/InputDevice.h"

#include <QList>
#include <QString>
#include <QThread>

#include <cstdint>
#include <memory>

class InputController;
class InputDeviceManager;
class InputState;

// The controller polling thread. Not started here yet: it owns its device manager and polls nothing.
class InputWorker : public QThread
{
    Q_OBJECT

public:
    explicit InputWorker(InputController* controller, QObject* parent = nullptr);
    ~InputWorker() override;

    InputDeviceManager* getDeviceManager() const { return mDeviceManager; }
    void setUIInputBlocked(int) {}
    void setInputState(InputState*) {}
    void setController(InputController* controller) { mController = controller; }

signals:
    void onControllerConnected(SDL_JoystickID deviceId);
    void onControllerDisconnected(SDL_JoystickID deviceId);
    void onDeviceError(SDL_JoystickID deviceId, QString error);
    void onControllersListChanged(QList<std::shared_ptr<InputDevice>> devices);

public slots:
    void processRumble(uint port, uint16_t effect, uint strength);
    void loadBindings() {}
    void handleInputDeviceConnected(SDL_JoystickID id, QString name);
    void handleInputDeviceDisconnected(SDL_JoystickID id, QString name);

protected:
    void run() override {}

private:
    InputController* mController = nullptr;
    InputDeviceManager* mDeviceManager = nullptr;
};
