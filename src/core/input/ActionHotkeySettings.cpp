/*
 * Maps keyboard keys and controller buttons to game actions for each input device, keeps the map
 * in the settings store and turns presses into signals. The constructor loads the defaults and
 * lays the stored values over them; each setter changes mBindings and writes the changed binding
 * back at once. Public methods take mMutex, while helpers such as bindingOf, actionForKey and
 * saveBinding expect the caller to hold it. A press is looked up under the lock, but triggerAction
 * emits after it is released and decides by the running flag which actions apply.
 */
#include "input/ActionHotkeySettings.h"

#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QMutexLocker>
#include <QUrl>

namespace {

const QString keyboardDevice = QStringLiteral("Keyboard");

// Bounds the loops that cast an index to an Action, so the bindable actions have to be numbered 0
// to 5 without gaps. A new action needs a higher count, a default key and a case in triggerAction.
constexpr int actionCount = 6;

bool isBindable(ActionHotkeySettings::Action action)
{
    return action < actionCount;
}

// The same number selects the prefix of the stored keys, so renumbering the actions would attach
// hotkeys already stored to different ones.
ActionHotkeySettings::Action actionAt(int index)
{
    return static_cast<ActionHotkeySettings::Action>(index);
}

} // namespace

ActionHotkeySettings* ActionHotkeySettings::instance()
{
    static ActionHotkeySettings settings;
    return &settings;
}

ActionHotkeySettings::ActionHotkeySettings()
{
    load();
}

// Besides filling the initial bindings, this is the fallback of bindingOf and actionForKey for a
// device without a key of its own. 0 means no key.
int ActionHotkeySettings::getDefaultKey(Action action)
{
    switch (action) {
    case Play:
        return Qt::Key_Space;
    case PauseResume:
        return Qt::Key_P;
    case Restart:
        return Qt::Key_R;
    case FastForward:
        return Qt::Key_Tab;
    case Rewind:
        return Qt::Key_Minus;
    case Fullscreen:
        return Qt::Key_F11;
    case None:
        break;
    }
    return 0;
}

void ActionHotkeySettings::load()
{
    const QStringList keys = SettingsStore::instance()->allKeys();
    QMutexLocker locker(&mMutex);
    mBindings.clear();
    // Comes before the stored keys are parsed, so that a stored value replaces the default and an
    // action with nothing stored keeps it.
    initDefaults();
    for (const QString& key : keys) {
        if (key.startsWith(SettingsKeys::ACTION_HOTKEYS_PREFIX))
            parseKey(key);
    }
}

void ActionHotkeySettings::initDefaults()
{
    for (int index = 0; index < actionCount; ++index) {
        HotkeyBinding binding;
        binding.keyboardKey = getDefaultKey(actionAt(index));
        mBindings[actionAt(index)].insert(keyboardDevice, binding);
    }
}

// Splits a stored name into action, device and field. With the prefix removed, "Pad_1_controller"
// gives device "Pad_1" and field "controller": the last underscore separates them, because a
// device identifier may contain underscores itself.
void ActionHotkeySettings::parseKey(const QString& key)
{
    for (int index = 0; index < actionCount; ++index) {
        const QString prefix = SettingsKeys::actionHotkeyPrefix(index);
        if (!key.startsWith(prefix))
            continue;
        const QString rest = key.mid(prefix.size());
        const qsizetype separator = rest.lastIndexOf(QLatin1Char('_'));
        // At least one character has to stand before the underscore, so a name with an empty
        // device is not accepted.
        if (separator >= 1) {
            // The key builders percent-encode the identifier; reading it back undoes that.
            const QString device = QUrl::fromPercentEncoding(rest.left(separator).toUtf8());
            applyKey(actionAt(index), device, rest.mid(separator + 1), key);
            return;
        }
    }
}

// Each field is stored under its own name, so one binding is put together over several calls in
// whatever order the store lists them. The first call for a device creates its entry, and an
// unknown suffix changes nothing. The fallback values, 0 for a key and -1 for a button, are those
// saveBinding treats as unset.
void ActionHotkeySettings::applyKey(Action action, const QString& deviceIdentifier, const QString& suffix,
                                    const QString& key)
{
    SettingsStore* store = SettingsStore::instance();
    if (suffix == QLatin1String("keyboard"))
        mBindings[action][deviceIdentifier].keyboardKey = store->getInt(key, 0);
    else if (suffix == QLatin1String("controller"))
        mBindings[action][deviceIdentifier].sdlButton = store->getInt(key, -1);
    else if (suffix == QLatin1String("controllertype"))
        mBindings[action][deviceIdentifier].keyType = store->getInt(key, -1);
    else if (suffix == QLatin1String("takenfrom"))
        mBindings[action][deviceIdentifier].takenFrom = store->getString(key, QString());
}

// Makes the store match the binding in memory: a field that is set is written and an unset one is
// removed, so no old value returns at the next load. The caller holds mMutex.
void ActionHotkeySettings::saveBinding(Action action, const QString& deviceIdentifier)
{
    if (deviceIdentifier.isEmpty() || !isBindable(action))
        return;
    const HotkeyBinding binding = mBindings.value(action).value(deviceIdentifier);
    SettingsStore* store = SettingsStore::instance();
    const QString keyboardKey = SettingsKeys::actionHotkeyKeyboardKey(action, deviceIdentifier);
    const QString controllerKey = SettingsKeys::actionHotkeyControllerKey(action, deviceIdentifier);
    const QString controllerTypeKey = SettingsKeys::actionHotkeyControllerTypeKey(action, deviceIdentifier);
    const QString takenFromKey = SettingsKeys::actionHotkeyTakenFromKey(action, deviceIdentifier);
    if (binding.keyboardKey > 0)
        store->setValue(keyboardKey, binding.keyboardKey);
    else
        store->remove(keyboardKey);
    // Button and type are stored or removed together, since a lookup matches only when both agree.
    if (binding.sdlButton >= 0) {
        store->setValue(controllerKey, binding.sdlButton);
        store->setValue(controllerTypeKey, binding.keyType);
    } else {
        store->remove(controllerKey);
        store->remove(controllerTypeKey);
    }
    if (!binding.takenFrom.isEmpty())
        store->setValue(takenFromKey, binding.takenFrom);
    else
        store->remove(takenFromKey);
    store->sync();
}

void ActionHotkeySettings::saveAll()
{
    for (auto action = mBindings.cbegin(); action != mBindings.cend(); ++action) {
        for (auto device = action.value().cbegin(); device != action.value().cend(); ++device)
            saveBinding(action.key(), device.key());
    }
    SettingsStore::instance()->sync();
}

void ActionHotkeySettings::save()
{
    QMutexLocker locker(&mMutex);
    saveAll();
}

// An entry that exists is returned as it is, even with keyboard key 0; only a device without an
// entry gets the default key. The caller holds mMutex.
HotkeyBinding ActionHotkeySettings::bindingOf(Action action, const QString& deviceIdentifier) const
{
    if (deviceIdentifier.isEmpty())
        return HotkeyBinding();
    const auto devices = mBindings.constFind(action);
    if (devices != mBindings.cend()) {
        const auto binding = devices.value().constFind(deviceIdentifier);
        if (binding != devices.value().cend())
            return binding.value();
    }
    HotkeyBinding binding;
    binding.keyboardKey = getDefaultKey(action);
    return binding;
}

HotkeyBinding ActionHotkeySettings::getBinding(Action action, const QString& deviceIdentifier) const
{
    QMutexLocker locker(&mMutex);
    return bindingOf(action, deviceIdentifier);
}

int ActionHotkeySettings::getKeyboardKey(Action action, const QString& deviceIdentifier) const
{
    return getBinding(action, deviceIdentifier).keyboardKey;
}

ActionHotkeySettings::Action ActionHotkeySettings::actionForKey(int key, const QString& deviceIdentifier) const
{
    if (key == 0 || deviceIdentifier.isEmpty())
        return None;
    for (auto action = mBindings.cbegin(); action != mBindings.cend(); ++action) {
        const int bound = action.value().value(deviceIdentifier).keyboardKey;
        // A binding without a positive key answers to its action's default. If Restart holds 0 on
        // a device, R still finds Restart there.
        if ((bound > 0 ? bound : getDefaultKey(action.key())) == key)
            return action.key();
    }
    return None;
}

ActionHotkeySettings::Action ActionHotkeySettings::getActionForKey(int key, const QString& deviceIdentifier) const
{
    QMutexLocker locker(&mMutex);
    return actionForKey(key, deviceIdentifier);
}

ActionHotkeySettings::Action ActionHotkeySettings::getActionForKeyboardKey(int key) const
{
    return getActionForKey(key, keyboardDevice);
}

// Unlike keys, buttons have no default: a device without an entry for an action cannot match. The
// type has to agree as well, so equal button numbers of different types stay distinct.
ActionHotkeySettings::Action ActionHotkeySettings::actionForControllerButton(int sdlButton, int keyType,
                                                                             const QString& deviceIdentifier) const
{
    if (sdlButton < 0 || deviceIdentifier.isEmpty())
        return None;
    for (auto action = mBindings.cbegin(); action != mBindings.cend(); ++action) {
        const auto binding = action.value().constFind(deviceIdentifier);
        if (binding != action.value().cend() && binding->sdlButton == sdlButton && binding->keyType == keyType)
            return action.key();
    }
    return None;
}

ActionHotkeySettings::Action ActionHotkeySettings::getActionForControllerButton(int sdlButton, int keyType,
                                                                                const QString& deviceIdentifier) const
{
    QMutexLocker locker(&mMutex);
    return actionForControllerButton(sdlButton, keyType, deviceIdentifier);
}

// Yields a button only when the binding has one and takenFrom names the game control it came from.
// It has to be called before the binding is overwritten, because both are read from it.
ActionHotkeySettings::ReleasedButton ActionHotkeySettings::releasedButtonOf(const HotkeyBinding& binding,
                                                                            const QString& deviceIdentifier)
{
    ReleasedButton released;
    if (binding.sdlButton >= 0 && !binding.takenFrom.isEmpty())
        released = {binding.sdlButton, binding.keyType, deviceIdentifier, binding.takenFrom};
    return released;
}

void ActionHotkeySettings::announceRelease(const ReleasedButton& released)
{
    if (released.sdlButton >= 0)
        emit controllerButtonReleased(released.sdlButton, released.keyType, released.deviceIdentifier,
                                      released.gameControlName);
}

void ActionHotkeySettings::setKeyboardKey(Action action, const QString& deviceIdentifier, int key)
{
    if (deviceIdentifier.isEmpty() || !isBindable(action))
        return;
    ReleasedButton released;
    {
        QMutexLocker locker(&mMutex);
        // A key belongs to one action per device, so the two swap. With Play on Space and Restart
        // on R, binding Restart to Space moves Play to R. Key 0 finds no other action and swaps
        // nothing.
        const Action other = actionForKey(key, deviceIdentifier);
        if (other != None && other != action) {
            // The other action takes the key this one answers to now, its default included: a 0 would leave the
            // other action on its default, which may be the very key being bound.
            const int current = bindingOf(action, deviceIdentifier).keyboardKey;
            mBindings[other][deviceIdentifier].keyboardKey = current > 0 ? current : getDefaultKey(action);
            saveBinding(other, deviceIdentifier);
        }
        HotkeyBinding& binding = mBindings[action][deviceIdentifier];
        released = releasedButtonOf(binding, deviceIdentifier);
        // Starts from an empty binding, so a controller button and its takenFrom do not survive
        // beside the new key.
        binding = HotkeyBinding();
        binding.keyboardKey = key;
        saveBinding(action, deviceIdentifier);
    }
    // Emitted after the lock is released, so that a directly connected slot can call back into
    // this class without blocking on mMutex.
    announceRelease(released);
}

void ActionHotkeySettings::setControllerButton(Action action, const QString& deviceIdentifier, int sdlButton,
                                               int keyType)
{
    if (deviceIdentifier.isEmpty() || !isBindable(action))
        return;
    ReleasedButton released;
    {
        QMutexLocker locker(&mMutex);
        const Action other = actionForControllerButton(sdlButton, keyType, deviceIdentifier);
        if (other != None && other != action) {
            // Taken before this action's binding is overwritten, because the other action receives
            // its button in exchange: with A on button 1 and B on button 2, giving B button 1
            // leaves A with 2. If this action had no button, the other one ends up without one
            // too.
            const HotkeyBinding current = mBindings.value(action).value(deviceIdentifier);
            HotkeyBinding& otherBinding = mBindings[other][deviceIdentifier];
            otherBinding.sdlButton = current.sdlButton;
            otherBinding.keyType = current.keyType;
            saveBinding(other, deviceIdentifier);
        }
        HotkeyBinding& binding = mBindings[action][deviceIdentifier];
        released = releasedButtonOf(binding, deviceIdentifier);
        binding.sdlButton = sdlButton;
        binding.keyType = keyType;
        binding.keyboardKey = 0;
        binding.takenFrom.clear();
        saveBinding(action, deviceIdentifier);
    }
    announceRelease(released);
}

// Call this after setControllerButton, which clears takenFrom. It only adds to a binding that
// exists: an unknown action or device is ignored and no entry is created.
void ActionHotkeySettings::setTakenFrom(Action action, const QString& deviceIdentifier, const QString& gameControlName)
{
    if (deviceIdentifier.isEmpty())
        return;
    QMutexLocker locker(&mMutex);
    const auto devices = mBindings.find(action);
    if (devices == mBindings.end())
        return;
    const auto binding = devices->find(deviceIdentifier);
    if (binding == devices->end())
        return;
    binding->takenFrom = gameControlName;
    saveBinding(action, deviceIdentifier);
}

HotkeyBinding ActionHotkeySettings::clearControllerButton(Action action, const QString& deviceIdentifier)
{
    HotkeyBinding removed;
    {
        QMutexLocker locker(&mMutex);
        const auto devices = mBindings.find(action);
        if (deviceIdentifier.isEmpty() || devices == mBindings.end() || !devices->contains(deviceIdentifier))
            return HotkeyBinding();
        // Takes out the whole entry, its keyboard key included, and the caller gets it back.
        // saveBinding then finds nothing for the device and writes out a default-constructed
        // binding in its place.
        removed = devices->take(deviceIdentifier);
        saveBinding(action, deviceIdentifier);
    }
    announceRelease(releasedButtonOf(removed, deviceIdentifier));
    return removed;
}

void ActionHotkeySettings::resetToDefaults()
{
    SettingsStore* store = SettingsStore::instance();
    // Held from the sweep of the store to the final save, so that no setter can store a binding
    // between the two.
    QMutexLocker locker(&mMutex);
    // Every stored hotkey goes, not only the keyboard's: a controller binding left in the store would come back
    // at the next start.
    const QStringList keys = store->allKeys();
    for (const QString& key : keys) {
        if (key.startsWith(SettingsKeys::ACTION_HOTKEYS_PREFIX))
            store->remove(key);
    }
    mBindings.clear();
    initDefaults();
    saveAll();
}

void ActionHotkeySettings::handleKey(int key, bool pressed, const QString& deviceIdentifier)
{
    // The lookup releases mMutex before it returns, so the signals from triggerAction are not
    // emitted under the lock.
    const Action action = getActionForKey(key, deviceIdentifier);
    if (action != None)
        triggerAction(action, pressed);
}

void ActionHotkeySettings::handleKeyboardKey(int key, bool pressed)
{
    handleKey(key, pressed, keyboardDevice);
}

void ActionHotkeySettings::handleAction(Action action, bool pressed)
{
    if (action != None)
        triggerAction(action, pressed);
}

// Acts on the press only; a release does nothing. Play works only while no game runs and the other
// actions only while one does, so a key pressed in the wrong state has no effect.
void ActionHotkeySettings::triggerAction(Action action, bool pressed)
{
    if (!pressed)
        return;
    const bool running = isGameRunning();
    if (action == Play) {
        if (!running)
            emit playAction();
        return;
    }
    if (!running)
        return;
    switch (action) {
    case PauseResume:
        emit pauseResumeAction();
        break;
    case Restart:
        emit restartAction();
        break;
    case FastForward:
        emit fastForwardAction();
        break;
    case Rewind:
        emit rewindAction();
        break;
    case Fullscreen:
        emit fullscreenAction();
        break;
    case Play:
    case None:
        break;
    }
}

// The flag is atomic and needs no mMutex. The release store pairs with the acquire load in
// isGameRunning, so a thread that reads the new value also sees what was written before it.
void ActionHotkeySettings::setGameRunning(bool running)
{
    mGameRunning.store(running, std::memory_order_release);
}

bool ActionHotkeySettings::isGameRunning() const
{
    return mGameRunning.load(std::memory_order_acquire);
}
