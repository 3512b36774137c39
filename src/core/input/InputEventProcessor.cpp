/*
 * Filters SDL events and emits inputEvent for those that matter. processEvent passes button and
 * axis events to handleButton or handleAxis, which check the device, apply the UI block, look up
 * the pad's port and bindings and translate the input to a key for that port. Axis handling also
 * remembers the last value per device and axis, so that a direction can be released later. Press
 * history and axis values need no lock because they stay on the polling thread; the setters reach
 * it through atomics.
 */
#include "input/InputEventProcessor.h"

#include "input/ActionHotkeySettings.h"
#include "input/ControlsSettings.h"
#include "input/InputController.h"
#include "input/InputDeviceManager.h"
#include "input/sdlutil.h"

#include <QDateTime>
#include <QDebug>

#include <cstdlib>

namespace {

// Controller key codes name buttons 0 to 20 and the directions of axes 0 to 5; a plain joystick's further buttons
// and axes would alias them, so they are not read.
constexpr int ButtonLimit = 21;
constexpr int AxisLimit = 6;
constexpr qint64 BlockedRepeatMs = 200;

} // namespace

InputEventProcessor::InputEventProcessor(InputDeviceManager* deviceManager, QObject* parent)
    : QObject(parent), mDeviceManager(deviceManager)
{
}

// Only the value 1 switches this class to its blocked rules. The history is dropped then, so the
// first press under the block passes even if another was accepted a moment before.
void InputEventProcessor::setUIInputBlocked(int blocked)
{
    mUIInputBlocked = blocked;
    if (blocked == 1) {
        mForgetLastPresses = true;
    }
}

// Axis 2 pushed to a negative value gives 21 + 4 + 1 = 26. A trigger has one key whatever the
// sign.
int InputEventProcessor::controllerKeyForAxis(int axis, int16_t value)
{
    if (axis >= 0 && axis <= 3) {
        return 21 + 2 * axis + (value < 0 ? 1 : 0);
    }
    if (axis == 4) {
        return 29;
    }
    if (axis == 5) {
        return 30;
    }
    return 0;
}

// Zero counts as negative here but as positive in controllerKeyForAxis, so callers must pass a
// value with a real direction. Axis 1 gives 10101 when positive and 10100 when negative.
int InputEventProcessor::axisCode(int axis, int16_t value)
{
    return 10000 + 100 * axis + (value > 0 ? 1 : 0);
}

void InputEventProcessor::processEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_CONTROLLERAXISMOTION:
        handleAxis(event.caxis.which, event.caxis.axis, event.caxis.value, true);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        handleButton(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_JOYAXISMOTION:
        // SDL reports an opened gamepad's input as joystick events too; without this test such
        // input would be handled twice.
        if (!sdlutil::isGamepad(event.jaxis.which)) {
            handleAxis(event.jaxis.which, event.jaxis.axis, event.jaxis.value, false);
        }
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (!sdlutil::isGamepad(event.jbutton.which)) {
            handleButton(event.jbutton.which, event.jbutton.button, event.type == SDL_JOYBUTTONDOWN);
        }
        break;
    default:
        break;
    }
}

bool InputEventProcessor::validateDeviceEvent(SDL_JoystickID id)
{
    if (!mDeviceManager->getDevice(id)) {
        qWarning() << "Input device" << id << "not found in device manager - event for unknown input device";
        return false;
    }
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(id);
    if (!joystick) {
        qDebug() << "No SDL joystick handle found for input device ID" << id << "- may be transitioning";
        return false;
    }
    if (!SDL_JoystickGetAttached(joystick)) {
        qDebug() << "SDL validation failed for" << id << "- joystick not connected, cleaning up";
        emit mDeviceManager->inputDeviceError(id, QStringLiteral("Input device disconnected during event processing"));
        return false;
    }
    return true;
}

bool InputEventProcessor::acceptDeviceEvent(SDL_JoystickID id, bool release)
{
    // Only the attached test is waived for a release. If the device or the SDL handle is missing,
    // validateDeviceEvent refuses the event and logs which.
    if (release && mDeviceManager->getDevice(id) && SDL_JoystickFromInstanceID(id)) {
        return true;
    }
    return validateDeviceEvent(id);
}

bool InputEventProcessor::acceptBlockedPress(SDL_JoystickID id)
{
    if (mForgetLastPresses.exchange(false)) {
        mLastPresses.clear();
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const auto last = mLastPresses.constFind(id);
    // After a press accepted at 1000 ms, one at 1150 is refused and one at 1200 passes. A refused
    // press is not recorded, so it does not lengthen the wait.
    if (last != mLastPresses.cend() && now - last.value() < BlockedRepeatMs) {
        return false;
    }
    mLastPresses.insert(id, now);
    return true;
}

void InputEventProcessor::handleButton(SDL_JoystickID id, int button, bool pressed)
{
    if (!acceptDeviceEvent(id, !pressed) || button < 0 || button >= ButtonLimit) {
        return;
    }
    const bool blocked = mUIInputBlocked == 1;
    // Under the block a release goes no further, and an accepted press skips the binding test
    // below, so unbound buttons are emitted as well.
    if (blocked && (!pressed || !acceptBlockedPress(id))) {
        return;
    }
    const std::shared_ptr<InputDevice> device = mDeviceManager->getDevice(id);
    InputController* controller = mController;
    if (!device || !controller) {
        return;
    }
    device->markActivity();

    const QString guid = device->getGuid();
    ControlsSettings* controls = ControlsSettings::instance();
    const VidPidPairs::Pid type = controller->getActiveDeviceType();
    const int port = controller->findPortOfInputDevice(guid);
    const bool bound = controls->isControllerKeyBound(type, controls->getAxisName(button), guid);
    const bool hotkey = port >= 0 && ActionHotkeySettings::instance()->getActionForControllerButton(
                                         button, ButtonKey, guid) != ActionHotkeySettings::None;
    if (!blocked && !bound && !hotkey) {
        return;
    }
    const uint retroKey = static_cast<uint>(controller->mapToRetroKey(button, ButtonKey, guid));
    // A button that is only a hotkey reaches no game control, so it presses nothing on the port.
    const int playerIndex = blocked || bound ? port : -1;
    emit inputEvent(id, button, ButtonKey, retroKey, pressed ? 1 : 0, 0, guid, playerIndex);
}

void InputEventProcessor::handleAxis(SDL_JoystickID id, int axis, int16_t value, bool gamepadEvent)
{
    if (!acceptDeviceEvent(id, value == 0) || axis < 0 || axis >= AxisLimit) {
        return;
    }
    const std::shared_ptr<InputDevice> device = mDeviceManager->getDevice(id);
    InputController* controller = mController;
    if (!device || !controller) {
        return;
    }
    if (value == -32768) {
        value = -32767;
    }
    const bool trigger = gamepadEvent ? (axis == 4 || axis == 5) : axis > 3;
    const float deadzone = trigger ? 0.0f : device->getDeadzone();
    // With a deadzone of 0.15 the threshold is 4915.05: 4915 becomes 0, while 4916 passes
    // unchanged, without rescaling.
    if (32767.0f * deadzone > static_cast<float>(std::abs(value))) {
        value = 0;
    }
    const bool blocked = mUIInputBlocked == 1;
    if (blocked && (value == 0 || !acceptBlockedPress(id))) {
        return;
    }
    QHash<int, int16_t>& states = mAxisStates[id];
    const int16_t previous = states.value(axis, 0);
    if (value == 0 && previous == 0) {
        return;
    }

    const QString guid = device->getGuid();
    ControlsSettings* controls = ControlsSettings::instance();
    const VidPidPairs::Pid type = controller->getActiveDeviceType();
    const int port = controller->findPortOfInputDevice(guid);
    auto isBound = [&](int code) { return controls->isControllerKeyBound(type, controls->getAxisName(code), guid); };

    // A stick can cross the centre between two events without reporting 0, so the old direction is
    // released first. On axis 0, 20000 followed by -20000 emits code 10001 with digital 0, then
    // 10000 with digital 1, if both are bound and no block is active.
    if (value != 0 && previous != 0 && (value < 0) != (previous < 0)) {
        const int code = axisCode(axis, previous);
        const uint retroKey =
            static_cast<uint>(controller->mapToRetroKey(controllerKeyForAxis(axis, previous), AxisKey, guid));
        if (!blocked && isBound(code)) {
            emit inputEvent(id, code, AxisKey, retroKey, 0, 0, guid, port);
        }
    }

    states.insert(axis, value);

    // At the centre the value has no sign, so the previous one tells which direction to release.
    // Further movement the same way emits again, with digital 1 and the new analog value.
    const int16_t direction = value != 0 ? value : previous;
    const int code = axisCode(axis, direction);
    if (blocked || isBound(code)) {
        const uint retroKey =
            static_cast<uint>(controller->mapToRetroKey(controllerKeyForAxis(axis, direction), AxisKey, guid));
        emit inputEvent(id, code, AxisKey, retroKey, value != 0 ? 1 : 0, value, guid, port);
    }
}
