/*
 * Declares the object through which the program controls the polling thread and asks what a
 * controller key means. Calls that pass on to the worker, such as rumble or blocking input, have
 * an effect only between start() and stop(); setting the reader type and mapping keys work at any
 * time. The worker's connect and disconnect signals arrive at the handle slots, which send them on
 * to listeners.
 */
#pragma once

#include "input/InputDevice.h"
#include "services/VidPidPairs.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class InputState;
class InputWorker;

// The GUI-thread front of the controller machinery: owns the polling thread, keeps the active reader type (read by
// the polling thread under the mutex) and maps controller keys to libretro ids.
class InputController : public QObject
{
    Q_OBJECT

public:
    explicit InputController(QObject* parent = nullptr);
    ~InputController() override;

    // Null before start() and after stop(). stop() deletes the worker, so the pointer must not be
    // kept beyond it.
    InputWorker* getWorker() const { return mWorker; }
    std::shared_ptr<InputDevice> getInputDevice(SDL_JoystickID id) const;
    QList<std::shared_ptr<InputDevice>> getInputDevices() const;
    void configureInputDevice(SDL_JoystickID id, float sensitivity, float deadzone, InputDevice::AnalogMode analogMode,
                              InputDevice::DeadzoneMode deadzoneMode);
    void setUIInputBlocked(int blocked);
    void setInputState(InputState* inputState);
    void setController(InputController* controller);
    void setActiveDeviceType(VidPidPairs::Pid type);
    VidPidPairs::Pid getActiveDeviceType() const;
    int findPortOfInputDevice(QString deviceIdentifier);
    int mapToRetroKey(int sdlKey, int keyType, QString deviceIdentifier);

signals:
    void onControllersPolled(QList<std::shared_ptr<InputDevice>> devices);
    void onControllerConnected(SDL_JoystickID id, QString name);
    void onControllerDisconnected(SDL_JoystickID id, QString name);
    void onControllerConfigured(SDL_JoystickID id, bool success);
    void onControllerAutoReconnected(int playerIndex, QString deviceGuid);
    void onReady();

public slots:
    void start();
    void stop();
    void processRumble(uint port, uint16_t effect, uint strength);
    void handleInputDeviceConnected(SDL_JoystickID id);
    void handleInputDeviceDisconnected(SDL_JoystickID id);

private:
    static int fallbackRetroKey(int sdlKey, int keyType);

    InputWorker* mWorker = nullptr;
    // Guards mActiveDeviceType alone; mutable so that the const getter can lock it.
    mutable QMutex mMutex;
    // The zero value stands for no reader type; mapToRetroKey() then uses the fixed table.
    VidPidPairs::Pid mActiveDeviceType = VidPidPairs::Pid{};
};
