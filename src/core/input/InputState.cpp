/*
 * Holds the current button and analog values of each port, fed by controllers and UI keys.
 * initialize starts an InputController and connects its worker's events, which arrive queued at
 * handleInputEvent; that runs hotkeys, stores the value through setInputState and informs
 * listeners. The getters read the table under mStateMutex, so another thread may poll it while
 * events are written. The listener list has no lock and belongs to this object's own thread.
 * Before initialize, connectToRetroCore and setActiveDevice have no effect.
 */
#include "input/InputState.h"

#include "device/DeviceBase.h"
#include "input/ActionHotkeySettings.h"
#include "input/ControlsSettings.h"
#include "input/InputController.h"
#include "input/InputEventListener.h"
#include "input/InputWorker.h"

#include <QDebug>
#include <QMetaMethod>
#include <QMutexLocker>

namespace {

constexpr unsigned defaultButtonCount = 16;
constexpr unsigned maskedIds = 16;
constexpr unsigned retroDeviceJoypad = 1;
constexpr unsigned retroDeviceAnalog = 5;
// Must equal InputEventProcessor::ButtonKey, which button events carry as their keyType.
constexpr int buttonKeyType = 0;

} // namespace

InputState* InputState::instance()
{
    static InputState state;
    return &state;
}

InputState::InputState()
{
    // The controller events cross threads queued; these names must be known to the meta-type system.
    qRegisterMetaType<SDL_JoystickID>("SDL_JoystickID");
    qRegisterMetaType<int16_t>("int16_t");
    qRegisterMetaType<InputEvent>("InputEvent");
    // Port 0 therefore reports 16 buttons before any input, while other ports report none until
    // setInputState first writes to them.
    mButtonStates[0].resize(defaultButtonCount);
    qDebug() << "InputState singleton created";
}

InputState::~InputState()
{
    shutdown();
}

void InputState::initialize()
{
    if (mInitialized) {
        qDebug() << "InputState already initialized";
        return;
    }
    qDebug() << "Initializing InputState";
    mInputController = new InputController(this);
    mInputController->setInputState(this);
    mInputController->setController(mInputController);
    mInputController->start();
    connectInputSignals();
    mInitialized = true;
    qDebug() << "InputState initialization completed successfully";
}

void InputState::connectInputSignals()
{
    if (!mInputController)
        return;
    connect(mInputController, &InputController::onControllerConnected, this, &InputState::handleControllerConnected,
            Qt::QueuedConnection);
    connect(mInputController, &InputController::onControllerDisconnected, this,
            &InputState::handleControllerDisconnected, Qt::QueuedConnection);
    // The event processor is found among the polling thread's objects by its signal, so this file depends on the
    // signal's arguments alone.
    if (InputWorker* worker = mInputController->getWorker()) {
        const QList<QObject*> children = worker->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly);
        for (QObject* child : children)
            receiveInputEventsFrom(child);
    }
}

// Looks on the source for a signal named inputEvent whose parameters match those of
// handleInputEvent in number and type, and connects it queued. The first match ends the search; an
// object without one gives false.
bool InputState::receiveInputEventsFrom(QObject* source)
{
    if (!source)
        return false;
    // The slot is looked up by text at run time, so this signature has to change together with
    // handleInputEvent's declaration. Otherwise the lookup fails and controller input stops
    // arriving, with no compile error.
    const QMetaObject* own = metaObject();
    const QMetaMethod slot = own->method(own->indexOfSlot(
        QMetaObject::normalizedSignature("handleInputEvent(SDL_JoystickID,int,int,uint,int,int16_t,QString,int)")));
    const QMetaObject* meta = source->metaObject();
    for (int index = 0; index < meta->methodCount(); ++index) {
        const QMetaMethod signal = meta->method(index);
        if (signal.methodType() != QMetaMethod::Signal || signal.name() != "inputEvent" ||
            signal.parameterCount() != slot.parameterCount())
            continue;
        bool sameTypes = true;
        for (int parameter = 0; parameter < slot.parameterCount(); ++parameter)
            sameTypes = sameTypes && signal.parameterMetaType(parameter) == slot.parameterMetaType(parameter);
        if (!sameTypes) {
            qWarning() << "InputState: the input events of" << meta->className() << "carry other types";
            continue;
        }
        // Compared by type rather than by spelling: connecting QMetaMethods would refuse "qint16" for "int16_t".
        return bool(QMetaObject::connect(source, signal.methodIndex(), this, slot.methodIndex(), Qt::QueuedConnection));
    }
    return false;
}

void InputState::connectToRetroCore(QObject* callbacks)
{
    if (!mInitialized) {
        qWarning() << "InputState not initialized, cannot connect to RetroCore";
        return;
    }
    if (!callbacks) {
        qCritical() << "Failed to get RetroCore callbacks";
        return;
    }
    // The unique flag below keeps a second call with the same callbacks from doubling each rumble.
    mCallbacks = callbacks;
    // By name: the callbacks' class belongs to the host, which this library cannot include.
    connect(callbacks, SIGNAL(onRumble(uint, uint16_t, uint)), mInputController,
            SLOT(processRumble(uint, uint16_t, uint)), Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    qDebug() << "InputState connected directly to RetroCore";
}

void InputState::setActiveDevice(DeviceBase* device)
{
    if (!device || !mInputController)
        return;
    const VidPidPairs::Pid type = device->getProductId();
    mInputController->setActiveDeviceType(type);
    qDebug() << "InputState: Set active tessik type to" << type;
}

void InputState::shutdown()
{
    if (!mInitialized)
        return;
    qDebug() << "Shutting down InputState";
    mListeners.clear();
    // The controller is stopped before it is deleted, and the pointer is cleared so that the
    // methods that test it skip it afterwards.
    mInputController->stop();
    delete mInputController;
    mInputController = nullptr;
    mCallbacks = nullptr;
    mInitialized = false;
}

// Null and repeated registrations are ignored, so a listener is called once per event. The pointer
// is not owned: a listener must be removed before it is destroyed.
void InputState::addEventListener(InputEventListener* listener)
{
    if (!listener || mListeners.contains(listener))
        return;
    mListeners.append(listener);
}

void InputState::removeEventListener(InputEventListener* listener)
{
    if (mListeners.removeOne(listener))
        qDebug() << "Removed input event listener, remaining:" << mListeners.size();
}

void InputState::setUIInputBlocked(int32_t blocked)
{
    // The value is kept here as well as passed on, because events already queued when a block
    // starts still arrive and handleInputEvent drops them by this copy.
    mUIInputBlocked = blocked;
    if (mInputController)
        mInputController->setUIInputBlocked(blocked);
}

int32_t InputState::getInputState(unsigned port, unsigned device, unsigned, unsigned id) const
{
    QMutexLocker locker(&mStateMutex);
    const auto buttons = mButtonStates.find(port);
    if (buttons == mButtonStates.end() || id >= buttons->second.size())
        return 0;
    const InputButtonState& state = buttons->second[id];
    switch (device) {
    case retroDeviceJoypad:
        return state.digital;
    case retroDeviceAnalog:
        // The sign survives only in the low 16 bits: -32767 is returned as 32769, so the caller
        // must convert back to int16_t.
        return static_cast<uint16_t>(state.analog);
    default:
        return 0;
    }
}

uint16_t InputState::getButtonMask(unsigned port) const
{
    QMutexLocker locker(&mStateMutex);
    const auto mask = mButtonMasks.find(port);
    return mask == mButtonMasks.end() ? 0 : mask->second;
}

int InputState::getButtonCount(unsigned port) const
{
    QMutexLocker locker(&mStateMutex);
    const auto buttons = mButtonStates.find(port);
    return buttons == mButtonStates.end() ? 0 : int(buttons->second.size());
}

void InputState::setInputState(unsigned port, unsigned id, int32_t digital, int16_t analog)
{
    if (port >= MaxPorts) {
        qCritical() << "InputState::setInputState: Invalid port" << port << "(max:" << MaxPorts << ")";
        return;
    }
    // Checked before the vector grows, so that a stray id cannot force a huge allocation.
    if (id >= MaxInputIds) {
        qCritical() << "InputState::setInputState: Input ID exceeds reasonable limits:" << id << "(max:" << MaxInputIds
                    << ")";
        return;
    }
    QMutexLocker locker(&mStateMutex);
    std::vector<InputButtonState>& buttons = mButtonStates[port];
    if (buttons.empty())
        buttons.resize(defaultButtonCount);
    // An accepted id beyond the end extends the port's table, so id 20 would make it 21 entries
    // long. Ids from 16 up have no bit in the mask.
    if (id >= buttons.size())
        buttons.resize(id + 1);
    buttons[id] = {digital, analog};
    if (id < maskedIds) {
        uint16_t& mask = mButtonMasks[port];
        // Id 3 maps to the bit of value 8, which a non-zero digital value sets and 0 clears.
        const auto bit = static_cast<uint16_t>(1u << id);
        mask = digital != 0 ? (mask | bit) : (mask & ~bit);
    }
}

void InputState::handleUIKeyPress(uint index, uint retroKey, int axisValue)
{
    // A plain key press comes with axis value 0 and is stored as digital 1, analog 0. An axis
    // value of 500 is stored as both digital and analog.
    setInputState(index, retroKey, axisValue != 0 ? axisValue : 1, static_cast<int16_t>(axisValue));
}

void InputState::handleUIKeyPress(uint index, uint retroKey)
{
    handleUIKeyPress(index, retroKey, 0);
}

void InputState::handleUIKeyRelease(uint index, uint retroKey)
{
    setInputState(index, retroKey, 0, 0);
}

void InputState::handleInputEvent(SDL_JoystickID deviceId, int sdlKey, int keyType, uint retroKey, int digitalValue,
                                  int16_t analogValue, QString deviceIdentifier, int playerIndex)
{
    // Any non-zero value stops the event here, whereas InputEventProcessor changes its rules only
    // at 1.
    if (mUIInputBlocked != 0)
        return;
    // Hotkeys run first so that listeners can learn from the handled flag whether one matched. The
    // port state is updated in either case.
    const bool handled = processHotkeyEvent(sdlKey, keyType, deviceIdentifier, playerIndex, digitalValue > 0);
    if (playerIndex >= 0)
        setInputState(unsigned(playerIndex), retroKey, digitalValue, analogValue);
    // Listeners get buttons only; for an axis event the work ends with the state update.
    if (keyType == buttonKeyType) {
        InputEvent event;
        event.handled = handled;
        event.deviceId = deviceId;
        event.deviceIdentifier = deviceIdentifier;
        event.sdlKey = sdlKey;
        event.keyType = keyType;
        event.digitalValue = digitalValue;
        event.analogValue = analogValue;
        event.playerIndex = playerIndex;
        notifyListeners(event);
    }
}

// Tries the hotkey bound to the controller input itself, and only without one the hotkey reached
// through a keyboard key. Releases are forwarded like presses, so an action also learns when its
// button is let go.
bool InputState::processHotkeyEvent(int sdlKey, int keyType, const QString& deviceIdentifier, int playerIndex,
                                    bool pressed)
{
    ActionHotkeySettings* hotkeys = ActionHotkeySettings::instance();
    ActionHotkeySettings::Action action = hotkeys->getActionForControllerButton(sdlKey, keyType, deviceIdentifier);
    if (action != ActionHotkeySettings::None) {
        hotkeys->handleAction(action, pressed);
        return true;
    }
    if (keyType != buttonKeyType || playerIndex < 0 || !mInputController)
        return false;
    // A controller button also triggers the hotkey of the keyboard key that its game control has on the same port.
    const int key = ControlsSettings::instance()->getRetroKeyForControllerButton(
        mInputController->getActiveDeviceType(), sdlKey, deviceIdentifier, playerIndex);
    if (key <= 0)
        return false;
    action = hotkeys->getActionForKey(key, deviceIdentifier);
    if (action == ActionHotkeySettings::None)
        return false;
    hotkeys->handleAction(action, pressed);
    return true;
}

void InputState::notifyListeners(const InputEvent& event)
{
    // A listener may add or remove listeners, itself included, while it handles the event: walk a copy and skip
    // any that left meanwhile.
    const QList<InputEventListener*> listeners = mListeners;
    // A listener added during this loop is not in the copy and first hears the next event.
    for (InputEventListener* listener : listeners) {
        if (mListeners.contains(listener))
            listener->onInputEvent(event);
    }
}

void InputState::handleControllerConnected(SDL_JoystickID id, QString name)
{
    qInfo() << "Controller connected:" << id << name;
}

// Only logs; the port's stored buttons are not touched here.
void InputState::handleControllerDisconnected(SDL_JoystickID id, QString name)
{
    qInfo() << "Controller disconnected:" << id << name;
}
