/*
 * Runs the loop that feeds controller input to the event processor and keeps the device list
 * current. Each pass of run() pumps SDL, serves a requested rescan, drains the event queue and,
 * when due, polls stick axes, whose changes go through the same processEvent() as real events.
 * Other threads reach the loop through two atomic flags, one to stop it and one to rescan, each
 * followed by wake() so that an idle sleep ends early. Rumble and mapping loads are slots that run
 * outside the loop.
 */
#include "input/InputWorker.h"

#include "input/ControlsSettings.h"
#include "input/InputController.h"
#include "input/InputDeviceManager.h"
#include "input/InputEventProcessor.h"
#include "services/CrashReporter.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFile>

#include <algorithm>

namespace {

constexpr qint64 AxisPollIntervalMs = 15;
constexpr int PolledAxes = 4;
constexpr uint16_t RumbleDurationMs = 150;
// How soon a controller plugged in while none is open is found (SDL notices it only when pumped).
constexpr int IdleCheckMs = 250;

} // namespace

// The manager has to be created before the processor, which receives it; the declaration order in
// the class ensures this. Both are children of the worker and are deleted with it.
InputWorker::InputWorker(InputController* controller, QObject* parent)
    : QThread(parent), mController(controller), mDeviceManager(new InputDeviceManager(this)),
      mEventProcessor(new InputEventProcessor(mDeviceManager, this))
{
    mEventProcessor->setController(controller);
    // The connections are of the automatic kind, so a signal emitted on the polling thread is
    // queued to the thread that owns this object.
    connect(mDeviceManager, &InputDeviceManager::inputDeviceConnected, this, &InputWorker::handleInputDeviceConnected);
    connect(mDeviceManager, &InputDeviceManager::inputDeviceDisconnected, this,
            &InputWorker::handleInputDeviceDisconnected);
    connect(mDeviceManager, &InputDeviceManager::inputDeviceError, this, &InputWorker::onDeviceError);
}

InputWorker::~InputWorker()
{
    // The flag starts out true, so this branch also runs for a worker that was never started;
    // wait() then returns at once. For a running one, clearing the flag is what ends the loop,
    // since quit() acts only on a Qt event loop.
    if (mRunning) {
        setRunning(false);
        quit();
        wait();
    }
}

void InputWorker::setUIInputBlocked(int blocked)
{
    mEventProcessor->setUIInputBlocked(blocked);
}

void InputWorker::setInputState(InputState* inputState)
{
    mEventProcessor->setInputState(inputState);
}

void InputWorker::setController(InputController* controller)
{
    mController = controller;
    mEventProcessor->setController(controller);
}

void InputWorker::setRunning(bool running)
{
    // The flag changes before the wake, so a thread roused from its idle sleep already sees the
    // new value.
    mRunning = running;
    wake();
}

void InputWorker::wake()
{
    const QMutexLocker locker(&mWakeLock);
    // The request is remembered under the lock, so a wake that comes while the thread is busy is
    // not lost: the next waitForWake() returns without sleeping.
    mWakeRequested = true;
    mWakeCondition.wakeAll();
}

void InputWorker::waitForWake(int timeoutMs)
{
    QMutexLocker locker(&mWakeLock);
    if (!mWakeRequested)
        mWakeCondition.wait(&mWakeLock, QDeadlineTimer(timeoutMs));
    // Several requests made before this point merge into one pass. A timeout also ends here, so
    // the caller cannot tell the two apart and simply runs its loop again.
    mWakeRequested = false;
}

int InputWorker::wakeOnEvent(void* worker, SDL_Event* event)
{
    // Only an arrival: every poll pushes a sentinel event of SDL's own, which must not keep the thread awake.
    if (event->type == SDL_JOYDEVICEADDED || event->type == SDL_CONTROLLERDEVICEADDED)
        static_cast<InputWorker*>(worker)->wake();
    // SDL ignores what an event watch returns, so the event stays in the queue for the loop to
    // read.
    return 0;
}

void InputWorker::run()
{
    // A joystick attached by another thread (SDL's virtual ones) queues its event at once: wake for it.
    SDL_AddEventWatch(&InputWorker::wakeOnEvent, this);
    // Picks up controllers that were attached before the thread started.
    mDeviceManager->scanForInputDevices();
    qint64 lastAxisPoll = 0;
    SDL_Event event;
    while (mRunning) {
        SDL_PumpEvents();
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // Reading and clearing are one atomic step: a request made during the scan stays set and
        // is served on the next pass.
        if (mRescanRequested.exchange(false)) {
            mDeviceManager->scanForInputDevices();
        }
        while (SDL_PollEvent(&event) == 1) {
            switch (event.type) {
            // In SDL2 an added event carries a device index and a removed one an instance id.
            // Rescanning the whole list avoids handling the two separately.
            case SDL_JOYDEVICEADDED:
            case SDL_JOYDEVICEREMOVED:
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMAPPED:
                mDeviceManager->scanForInputDevices();
                break;
            default:
                mEventProcessor->processEvent(event);
                break;
            }
        }
        // The last poll time starts at 0, so the first pass polls at once. After that at least 16
        // ms lie between polls, however often the loop turns.
        if (now - lastAxisPoll > AxisPollIntervalMs) {
            pollCurrentAxisStates();
            lastAxisPoll = now;
        }
        // While a joystick is listed, a 1 ms pause keeps input delay low without spinning. With
        // none listed, the thread sleeps up to 250 ms or until woken.
        if (SDL_NumJoysticks() > 0)
            QThread::msleep(1);
        else
            waitForWake(IdleCheckMs);
    }
    // SDL matches the callback together with its user pointer, so both must equal those given when
    // the watch was added. A watch left behind would keep calling into this object.
    SDL_DelEventWatch(&InputWorker::wakeOnEvent, this);
    // SDL keeps its state of a thread it did not create (the error text) until that thread lets it go.
    SDL_TLSCleanup();
}

void InputWorker::pollCurrentAxisStates()
{
    if (!mEventProcessor) {
        return;
    }
    // The copied list holds shared pointers, so the devices stay alive for the whole loop.
    const QList<std::shared_ptr<InputDevice>> devices = mDeviceManager->getInputDevices();
    for (const std::shared_ptr<InputDevice>& device : devices) {
        if (!device->isActive()) {
            continue;
        }
        const SDL_JoystickID id = device->getId();
        SDL_Joystick* joystick = SDL_JoystickFromInstanceID(id);
        if (!joystick || !SDL_JoystickGetAttached(joystick)) {
            // Forgetting the cached values makes a later poll under this id report its axes
            // afresh.
            mAxisCache.remove(id);
            continue;
        }
        const int axes = SDL_JoystickNumAxes(joystick);
        if (axes < 0) {
            mAxisCache.remove(id);
            continue;
        }
        if (!SDL_JoystickGetAttached(joystick)) {
            mAxisCache.remove(id);
            return;
        }
        // The first access creates an empty cache, so a newly seen joystick reports each polled
        // axis once, even at rest.
        QHash<int, int16_t>& cache = mAxisCache[id];
        // A stick with 2 axes is read on 0 and 1; one with 6 axes only on 0 to 3.
        for (int axis = 0; axis < std::min(axes, PolledAxes); ++axis) {
            const int16_t value = SDL_JoystickGetAxis(joystick, axis);
            const auto cached = cache.constFind(axis);
            if (cached != cache.cend() && cached.value() == value) {
                continue;
            }
            cache.insert(axis, value);
            // Clearing the reused event first leaves no field from the previous axis; the
            // timestamp stays 0.
            mPolledAxisEvent = SDL_Event{};
            mPolledAxisEvent.type = SDL_JOYAXISMOTION;
            mPolledAxisEvent.jaxis.which = id;
            mPolledAxisEvent.jaxis.axis = static_cast<Uint8>(axis);
            mPolledAxisEvent.jaxis.value = value;
            mEventProcessor->processEvent(mPolledAxisEvent);
            device->markActivity();
        }
        device->setActive(false);
    }
}

void InputWorker::handleInputDeviceConnected(SDL_JoystickID id, QString name)
{
    CrashReporter::addInfoBreadcrumb(QStringLiteral("input"), QStringLiteral("Controller connected"),
                                     {{QStringLiteral("id"), QString::number(id)}, {QStringLiteral("name"), name}});
    emit onControllerConnected(id);
    emit onControllersListChanged(mDeviceManager->getInputDevices());
}

void InputWorker::handleInputDeviceDisconnected(SDL_JoystickID id, QString name)
{
    CrashReporter::addInfoBreadcrumb(QStringLiteral("input"), QStringLiteral("Controller disconnected"),
                                     {{QStringLiteral("id"), QString::number(id)}, {QStringLiteral("name"), name}});
    emit onControllerDisconnected(id);
    emit onControllersListChanged(mDeviceManager->getInputDevices());
}

void InputWorker::processRumble(uint port, uint16_t effect, uint strength)
{
    // The assignment is looked up by device type as well as port; without a controller a default
    // value stands in for the type.
    const VidPidPairs::Pid type = mController ? mController->getActiveDeviceType() : VidPidPairs::Pid{};
    const QString identifier = ControlsSettings::instance()->getActiveInputDevice(type, static_cast<int>(port));
    if (identifier.isEmpty()) {
        qWarning() << "No controller assigned to port" << port;
        return;
    }
    if (ControlsSettings::isBuiltInInputDevice(identifier)) {
        return;
    }
    const QList<std::shared_ptr<InputDevice>> devices = mDeviceManager->getInputDevices();
    // If several devices share the identifier, the first in the list gets the rumble.
    const auto found = std::find_if(devices.cbegin(), devices.cend(),
                                    [&identifier](const auto& device) { return device->getGuid() == identifier; });
    if (found == devices.cend()) {
        qWarning() << "Controller with GUID" << identifier << "not found for rumble on port" << port;
        return;
    }
    const std::shared_ptr<InputDevice>& device = *found;
    if (!device->isConnected()) {
        qWarning() << "Controller" << device->getName() << "is not valid for rumble";
        return;
    }
    // Clamping comes before the narrowing cast: a strength of 70000 becomes 65535, where the cast
    // alone would wrap it to 4464.
    const auto intensity = static_cast<uint16_t>(std::min<uint>(strength, 65535));
    // Effect 0 at strength 40000 gives high 40000 and low 0; any other effect value gives the
    // reverse.
    const uint16_t high = effect == 0 ? intensity : 0;
    const uint16_t low = effect == 0 ? 0 : intensity;
    if (!device->rumble(low, high, RumbleDurationMs)) {
        qWarning() << "Rumble failed for controller" << device->getName() << "on port" << port;
    }
}

void InputWorker::loadBindings()
{
    // The bundled database goes first because SDL lets a later mapping for the same GUID replace
    // an earlier one, so the saved mapping wins.
    loadBindingsFromDB();
    SettingsStore* store = SettingsStore::instance();
    if (store->contains(SettingsKeys::GAMEPAD_MAPPINGS)) {
        const QByteArray mapping = store->getString(SettingsKeys::GAMEPAD_MAPPINGS, QString()).toLocal8Bit();
        // SDL returns 1 for a new mapping and 0 for an updated one; only a negative result is a
        // failure.
        if (SDL_GameControllerAddMapping(mapping.constData()) < 0) {
            qWarning() << "Failed to add the saved gamepad mapping:" << SDL_GetError();
        }
    }
    mRescanRequested = true;
    wake();
}

void InputWorker::loadBindingsFromDB()
{
    QFile file(QStringLiteral(":/binary/gamecontrollerdb.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical() << "Failed to open gamecontrollerdb.txt";
        return;
    }
    const QByteArray data = file.readAll();
    if (data.isEmpty()) {
        qCritical() << "gamecontrollerdb.txt is empty or could not be read";
        return;
    }
    // The stream reads straight from this buffer without copying, so the data must outlive the
    // call that parses it.
    SDL_RWops* stream = SDL_RWFromConstMem(data.constData(), static_cast<int>(data.size()));
    if (!stream) {
        qCritical() << "SDL_IOFromConstMem failed to create IOStream object";
        return;
    }
    // The second argument makes SDL close the stream itself, on failure too, so it must not be
    // closed here.
    if (SDL_GameControllerAddMappingsFromRW(stream, 1) < 0) {
        qCritical() << "SDL_AddGamepadMappingsFromIO failed:" << SDL_GetError();
    }
}
