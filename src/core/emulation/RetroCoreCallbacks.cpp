/*
 * Answers what a loaded libretro core asks of its host: environment commands, video frames, audio
 * samples, input state, rumble and OpenGL lookups. The core gets plain C function pointers without
 * a context argument, so the static core... functions that need an object find it through one
 * shared atomic pointer. From there a call becomes a signal, a call to the emulator or input
 * layer, or a value written into the core's own struct. An instance has to exist before the
 * callbacks are installed, and pointers into the core have to be forgotten before its library goes
 * away.
 */
#include "emulation/RetroCoreCallbacks.h"

#include "emulation/AudioDevice.h"
#include "emulation/IEmulator.h"
#include "emulation/IRetroInput.h"
#include "emulation/RetroCoreFunctions.h"
#include "emulation/RetroMemoryMap.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QHash>
#include <QOpenGLContext>

#include <algorithm>

// The constructor stores with release and the static callbacks load with acquire, so a callback
// that sees the pointer also sees the finished object. One instance is reachable at a time: the
// one constructed last.
std::atomic<RetroCoreCallbacks*> RetroCoreCallbacks::sCurrentInstance{nullptr};
// Handed to cores that ask for the target refresh rate, 60 until something sets it. Atomic, so it
// can be set on one thread while a core asks on another.
std::atomic<double> RetroCoreCallbacks::sTargetRefreshRate{60.0};

namespace {

// Answered in sendCommand from mFastForwarding. It has no entry in the name table, so a core may
// poll it without filling the log.
constexpr unsigned FastForwardingCommand = 0x10031;
constexpr unsigned ClearAllThreadWaitsCommand = 0x800003;
// As a joypad id this asks for all buttons of a port in one call instead of a single button;
// queryInputState then returns a bit mask.
constexpr unsigned JoypadMaskId = 256;
// What analogAxis reports for a plain button press. Its negation, -32767, also fits int16_t.
constexpr int16_t FullDeflection = 32767;
// Controller ports and types a core may announce; more is taken as garbage.
constexpr unsigned MaxControllerPorts = 16;
// Bounds the loop in findControllerSubclass, whose count comes from the core.
constexpr unsigned MaxControllerTypes = 64;

// Serves the log only. A command missing here still works in sendCommand, it just leaves no trace
// by name.
const QHash<unsigned, const char*>& environmentCommandNames()
{
    // Built at the first call and constant afterwards; C++ makes that first initialisation safe
    // when two threads arrive together.
    static const QHash<unsigned, const char*> names{
        {RETRO_ENVIRONMENT_GET_OVERSCAN, "RETRO_ENVIRONMENT_GET_OVERSCAN"},
        {RETRO_ENVIRONMENT_GET_CAN_DUPE, "RETRO_ENVIRONMENT_GET_CAN_DUPE"},
        {RETRO_ENVIRONMENT_SHUTDOWN, "RETRO_ENVIRONMENT_SHUTDOWN"},
        {RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY, "RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY"},
        {RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, "RETRO_ENVIRONMENT_SET_PIXEL_FORMAT"},
        {RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS, "RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS"},
        {RETRO_ENVIRONMENT_SET_HW_RENDER, "RETRO_ENVIRONMENT_SET_HW_RENDER"},
        {RETRO_ENVIRONMENT_GET_VARIABLE, "RETRO_ENVIRONMENT_GET_VARIABLE"},
        {RETRO_ENVIRONMENT_SET_VARIABLES, "RETRO_ENVIRONMENT_SET_VARIABLES"},
        {RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, "RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME"},
        {RETRO_ENVIRONMENT_SET_FRAME_TIME_CALLBACK, "RETRO_ENVIRONMENT_SET_FRAME_TIME_CALLBACK"},
        {RETRO_ENVIRONMENT_GET_RUMBLE_INTERFACE, "RETRO_ENVIRONMENT_GET_RUMBLE_INTERFACE"},
        {RETRO_ENVIRONMENT_GET_LOG_INTERFACE, "RETRO_ENVIRONMENT_GET_LOG_INTERFACE"},
        {RETRO_ENVIRONMENT_GET_PERF_INTERFACE, "RETRO_ENVIRONMENT_GET_PERF_INTERFACE"},
        {RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY, "RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY"},
        {RETRO_ENVIRONMENT_SET_SUBSYSTEM_INFO, "RETRO_ENVIRONMENT_SET_SUBSYSTEM_INFO"},
        {RETRO_ENVIRONMENT_SET_CONTROLLER_INFO, "RETRO_ENVIRONMENT_SET_CONTROLLER_INFO"},
        {RETRO_ENVIRONMENT_GET_LANGUAGE, "RETRO_ENVIRONMENT_GET_LANGUAGE"},
        {RETRO_ENVIRONMENT_SET_CORE_OPTIONS, "RETRO_ENVIRONMENT_SET_CORE_OPTIONS"},
        {RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION, "RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION"},
        {RETRO_ENVIRONMENT_SET_CORE_OPTIONS_INTL, "RETRO_ENVIRONMENT_SET_CORE_OPTIONS_INTL"},
        {RETRO_ENVIRONMENT_SET_CORE_OPTIONS_DISPLAY, "RETRO_ENVIRONMENT_SET_CORE_OPTIONS_DISPLAY"},
        {RETRO_ENVIRONMENT_SET_AUDIO_BUFFER_STATUS_CALLBACK, "RETRO_ENVIRONMENT_SET_AUDIO_BUFFER_STATUS_CALLBACK"},
        {RETRO_ENVIRONMENT_SET_MINIMUM_AUDIO_LATENCY, "RETRO_ENVIRONMENT_SET_MINIMUM_AUDIO_LATENCY"},
        {RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2, "RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2"},
        {RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2_INTL, "RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2_INTL"},
        {RETRO_ENVIRONMENT_SET_CORE_OPTIONS_UPDATE_DISPLAY_CALLBACK,
         "RETRO_ENVIRONMENT_SET_CORE_OPTIONS_UPDATE_DISPLAY_CALLBACK"},
        {RETRO_ENVIRONMENT_GET_JIT_CAPABLE, "RETRO_ENVIRONMENT_GET_JIT_CAPABLE"},
        {RETRO_ENVIRONMENT_GET_SENSOR_INTERFACE, "RETRO_ENVIRONMENT_GET_SENSOR_INTERFACE"},
        {RETRO_ENVIRONMENT_GET_CAMERA_INTERFACE, "RETRO_ENVIRONMENT_GET_CAMERA_INTERFACE"},
        {RETRO_ENVIRONMENT_SET_MEMORY_MAPS, "RETRO_ENVIRONMENT_SET_MEMORY_MAPS"},
        {RETRO_ENVIRONMENT_SET_SUPPORT_ACHIEVEMENTS, "RETRO_ENVIRONMENT_SET_SUPPORT_ACHIEVEMENTS"},
        {RETRO_ENVIRONMENT_SET_HW_RENDER_CONTEXT_NEGOTIATION_INTERFACE,
         "RETRO_ENVIRONMENT_SET_HW_RENDER_CONTEXT_NEGOTIATION_INTERFACE"},
        {RETRO_ENVIRONMENT_GET_AUDIO_VIDEO_ENABLE, "RETRO_ENVIRONMENT_GET_AUDIO_VIDEO_ENABLE"},
        {RETRO_ENVIRONMENT_GET_TARGET_REFRESH_RATE, "RETRO_ENVIRONMENT_GET_TARGET_REFRESH_RATE"},
        {RETRO_ENVIRONMENT_GET_INPUT_BITMASKS, "RETRO_ENVIRONMENT_GET_INPUT_BITMASKS"},
        {RETRO_ENVIRONMENT_GET_THROTTLE_STATE, "RETRO_ENVIRONMENT_GET_THROTTLE_STATE"},
        {RETRO_ENVIRONMENT_SET_SAVE_UPDATED_CALLBACK, "RETRO_ENVIRONMENT_SET_SAVE_UPDATED_CALLBACK"},
        {ClearAllThreadWaitsCommand, "RETRO_ENVIRONMENT_GET_CLEAR_ALL_THREAD_WAITS_CB"},
    };
    return names;
}
// Commands a core sends every frame are left out, and unknown ones are logged where they are refused.
void logCommand(unsigned cmd)
{
    // value() gives a null pointer for a command that is not in the table, which is what keeps
    // such commands silent.
    if (const char* name = environmentCommandNames().value(cmd))
        qDebug().noquote() << QString::asprintf("%s(%u)", name, cmd);
}

} // namespace

RetroCoreCallbacks::RetroCoreCallbacks(QObject* parent) : QObject(parent)
{
    mMemoryMap = new RetroMemoryMap(this);
    // Comes last, because from here on the static callbacks may enter this object and mMemoryMap
    // has to be there already.
    sCurrentInstance.store(this, std::memory_order_release);
}

RetroCoreCallbacks::~RetroCoreCallbacks()
{
    // The struct lies in the core's memory. The library must therefore still be loaded here, or
    // forgetCorePointers must have run and left the pointer null; otherwise these writes hit
    // memory that is gone.
    if (mHardwareRender) {
        mHardwareRender->get_current_framebuffer = nullptr;
        mHardwareRender->get_proc_address = nullptr;
    }
    // Clears the shared pointer only when it still names this object, so destroying an older
    // instance does not cut off a newer one. The exchange overwrites its first argument on
    // failure, hence the local copy of this.
    RetroCoreCallbacks* self = this;
    sCurrentInstance.compare_exchange_strong(self, nullptr, std::memory_order_release);
}

retro_memory_map RetroCoreCallbacks::getMemoryMap() const
{
    return mMemoryMap->getMemoryMap();
}

// Drops what was taken from the loaded core: its functions, its structs and its option defaults.
// Has to run before the library is unloaded, since the pointers lead into it. The option copies in
// the three keepOptions slots stay, because they are the host's own memory and queued slots may
// still read them.
void RetroCoreCallbacks::forgetCorePointers()
{
    mAudioBufferStatusCallback = nullptr;
    mFrameTimeCallback = nullptr;
    mFrameTimeReference = 0;
    // Also makes the destructor skip its writes into the core's struct.
    mHardwareRender = nullptr;
    mCameraInterface = nullptr;
    mCameraFrameCallback = nullptr;
    mControllerInfo = nullptr;
    mMemoryMap->clear();
    // Without this, getVariable could answer the next core with a default that the previous one
    // declared under the same key.
    mOptionDefaults.clear();
    mFrames.clear();
}

// Finds the core's own variant of a base device and returns its full id, or 0 when there is none.
// The low byte of an id is the base type: for RETRO_DEVICE_JOYPAD (1), a listed id of 0x101 gives
// 0x101 & 0xff = 1, so 0x101 is returned. The first match wins, even when it is the plain base
// type.
unsigned RetroCoreCallbacks::findControllerSubclass(unsigned port, unsigned baseDeviceType) const
{
    if (!mControllerInfo)
        return 0;
    // The array carries no length; an entry with null types ends it. Every entry up to port is
    // checked in turn, because jumping straight to port could read past the end. With two ports
    // announced and port 3 asked for, the walk stops at entry 2. The limit is tested before the
    // entry is read, so port 16 and above give 0.
    for (unsigned entry = 0; entry <= port; ++entry) {
        if (entry >= MaxControllerPorts || !mControllerInfo[entry].types)
            return 0;
    }
    const retro_controller_info& info = mControllerInfo[port];
    // Types past the 64th are ignored, however many the core claims to have.
    const unsigned count = qMin(info.num_types, MaxControllerTypes);
    for (unsigned i = 0; i < count; ++i) {
        if ((info.types[i].id & RETRO_DEVICE_MASK) == baseDeviceType)
            return info.types[i].id;
    }
    return 0;
}

// Handles one environment command on the thread the core calls from. cmd decides what data points
// to, and whether it is read, written or both. The result tells the core whether the command is
// supported, so many commands return true on null data and merely write nothing.
bool RetroCoreCallbacks::sendCommand(unsigned cmd, void* data)
{
    logCommand(cmd);
    switch (cmd) {
    case RETRO_ENVIRONMENT_GET_OVERSCAN:
        if (data)
            *static_cast<bool*>(data) = false;
        return true;
    // True allows the core to pass a null picture when a frame repeats the last one;
    // coreVideoRefresh passes that null on.
    case RETRO_ENVIRONMENT_GET_CAN_DUPE:
        if (data)
            *static_cast<bool*>(data) = true;
        return true;
    case RETRO_ENVIRONMENT_SHUTDOWN:
        qInfo() << "Core requested shutdown";
        emit onRequestShutdown();
        return true;
    case RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY:
        // The core receives a bare char pointer and may read it long after this call, so the bytes
        // live in a member; a local array would leave it dangling.
        mSystemDirectory = Paths::getAppDataPath().toUtf8();
        qDebug() << "Setting system directory to" << mSystemDirectory;
        if (data)
            *static_cast<const char**>(data) = mSystemDirectory.constData();
        return true;
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT: {
        if (!data)
            return false;
        // Only these three formats are passed on. False for anything else lets the core try
        // another format before it draws.
        const auto format = *static_cast<const retro_pixel_format*>(data);
        if (format != RETRO_PIXEL_FORMAT_0RGB1555 && format != RETRO_PIXEL_FORMAT_XRGB8888 &&
            format != RETRO_PIXEL_FORMAT_RGB565)
            return false;
        emit onSetPixelFormat(format);
        return true;
    }
    case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS:
        qDebug() << "setInputDescriptors";
        return true;
    case RETRO_ENVIRONMENT_SET_HW_RENDER:
        if (!data)
            return false;
        setHardwareRender(static_cast<retro_hw_render_callback*>(data));
        return true;
    case RETRO_ENVIRONMENT_GET_VARIABLE:
        // False means no answer: either there is no struct to fill, or the key has neither a saved
        // value nor a default.
        return data && getVariable(static_cast<retro_variable*>(data));
    case RETRO_ENVIRONMENT_SET_VARIABLES: {
        const auto* variables = static_cast<const retro_variable*>(data);
        // Runs before the null check, so collectVariableDefaults has to cope with a null list.
        CoreOptionsCopy::collectVariableDefaults(variables, mOptionDefaults);
        if (!variables)
            return true;
        // Shown like a version-1 registration, so that a core of the oldest kind gets its options on screen too.
        std::unique_ptr<CoreOptionsCopy> copy = CoreOptionsCopy::fromVariables(variables);
        // The signal has to go out before keepOptions, which queues the release of the older copy
        // behind it. The pointer stays good after the move, since moving the unique_ptr leaves the
        // object where it is.
        emit onRetroCoreSetCoreOptionsIntl(copy->intl());
        keepOptions(mCoreOptionsIntl, std::move(copy));
        return true;
    }
    case RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE:
        if (data)
            *static_cast<bool*>(data) = mVariablesUpdated;
        // The flag reports a change once: the core re-reads its options after a true, and the next
        // question gets false until something sets the flag again.
        mVariablesUpdated = false;
        return true;
    case RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME:
        return true;
    case RETRO_ENVIRONMENT_SET_FRAME_TIME_CALLBACK: {
        const auto* callback = static_cast<const retro_frame_time_callback*>(data);
        // Function and reference are copied out, so the core's struct is not needed later. The
        // reference is the ideal length of a frame in microseconds, for example 1000000 / 60 =
        // 16666. A null struct or null function removes an earlier registration.
        if (callback && callback->callback) {
            mFrameTimeCallback = callback->callback;
            mFrameTimeReference = callback->reference;
            qInfo() << "Core is registering frame time callback with reference time:" << mFrameTimeReference;
        } else {
            mFrameTimeCallback = nullptr;
            mFrameTimeReference = 0;
            qWarning() << "Core provided invalid frame time callback";
        }
        return true;
    }
    case RETRO_ENVIRONMENT_GET_RUMBLE_INTERFACE:
        if (data)
            static_cast<retro_rumble_interface*>(data)->set_rumble_state = &RetroCoreCallbacks::coreSetRumbleState;
        return true;
    case RETRO_ENVIRONMENT_GET_LOG_INTERFACE:
        if (data)
            static_cast<retro_log_callback*>(data)->log = &RetroCoreCallbacks::coreLog;
        return true;
    // False tells the core that the host offers no performance counters, so it has to manage
    // without them.
    case RETRO_ENVIRONMENT_GET_PERF_INTERFACE:
        return false;
    case RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY: {
        const QString path = QDir(Paths::getAppDataPath()).filePath(QStringLiteral("cache/data"));
        // The core may write there as soon as it has the path, so the directory is made first;
        // mkpath also succeeds when it already exists.
        QDir().mkpath(path);
        mSaveDirectory = path.toUtf8();
        qDebug() << "Setting save default directory to" << mSaveDirectory;
        if (data)
            *static_cast<const char**>(data) = mSaveDirectory.constData();
        return true;
    }
    case RETRO_ENVIRONMENT_SET_SUBSYSTEM_INFO:
        return true;
    case RETRO_ENVIRONMENT_SET_CONTROLLER_INFO:
        // Keeps the core's array itself, not a copy. findControllerSubclass reads it later, so it
        // must stay valid until forgetCorePointers; null data withdraws it.
        mControllerInfo = static_cast<const retro_controller_info*>(data);
        return true;
    case RETRO_ENVIRONMENT_GET_LANGUAGE:
        // The setting goes to the core unchanged, so it has to use libretro's language numbers.
        // Text that is not a number becomes 0, which is English.
        if (data)
            *static_cast<unsigned*>(data) =
                SettingsStore::instance()
                    ->getValue(SettingsKeys::TESSIK_LANGUAGE, SettingsKeys::DEFAULT_LANGUAGE)
                    .toString()
                    .toUInt();
        return true;
    case RETRO_ENVIRONMENT_SET_CORE_OPTIONS:
        CoreOptionsCopy::collectDefaults(static_cast<const retro_core_option_definition*>(data), mOptionDefaults);
        return true;
    // Answering 2 invites the core to register its options through the V2 commands, while the
    // older forms below and above are still taken.
    case RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION:
        qDebug() << "Setting API version to v2.";
        if (data)
            *static_cast<unsigned*>(data) = 2;
        return true;
    case RETRO_ENVIRONMENT_SET_CORE_OPTIONS_INTL: {
        qDebug() << "Setting core options v1.";
        if (!data)
            return true;
        const auto* options = static_cast<const retro_core_options_intl*>(data);
        CoreOptionsCopy::collectDefaults(options->us, mOptionDefaults);
        CoreOptionsCopy::collectDefaults(options->local, mOptionDefaults);
        std::unique_ptr<CoreOptionsCopy> copy = CoreOptionsCopy::fromIntl(*options);
        emit onRetroCoreSetCoreOptionsIntl(copy->intl());
        keepOptions(mCoreOptionsIntl, std::move(copy));
        return true;
    }
    case RETRO_ENVIRONMENT_SET_CORE_OPTIONS_DISPLAY:
        return true;
    case RETRO_ENVIRONMENT_SET_AUDIO_BUFFER_STATUS_CALLBACK: {
        const auto* callback = static_cast<const retro_audio_buffer_status_callback*>(data);
        if (callback && callback->callback) {
            qDebug() << "Core is registering audio buffer status callback";
            mAudioBufferStatusCallback = callback->callback;
        } else {
            qWarning() << "Core provided invalid audio buffer status callback";
            mAudioBufferStatusCallback = nullptr;
        }
        return true;
    }
    case RETRO_ENVIRONMENT_SET_MINIMUM_AUDIO_LATENCY:
        if (data)
            qInfo() << "Core" << AudioDevice::instance()->getCoreName()
                    << "requested audio latency:" << *static_cast<const unsigned*>(data) << "ms";
        return true;
    case RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2: {
        qDebug() << "Setting core options v2.";
        if (!data)
            return true;
        const auto* options = static_cast<const retro_core_options_v2*>(data);
        CoreOptionsCopy::collectDefaults(options->definitions, mOptionDefaults);
        std::unique_ptr<CoreOptionsCopy> copy = CoreOptionsCopy::fromV2(*options);
        // This signal has two uses: a plain V2 registration fills the second argument, the
        // translated one fills the first. The other is null, so a receiver has to test which one
        // it got.
        emit onRetroCoreSetCoreOptionsV2Intl(nullptr, copy->v2());
        keepOptions(mCoreOptionsV2, std::move(copy));
        return true;
    }
    case RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2_INTL: {
        qDebug() << "Setting core options v2.";
        if (!data)
            return true;
        const auto* options = static_cast<const retro_core_options_v2_intl*>(data);
        // Either language may be absent; definitions is read through the pointer, so each one
        // needs its own check.
        if (options->us)
            CoreOptionsCopy::collectDefaults(options->us->definitions, mOptionDefaults);
        if (options->local)
            CoreOptionsCopy::collectDefaults(options->local->definitions, mOptionDefaults);
        std::unique_ptr<CoreOptionsCopy> copy = CoreOptionsCopy::fromV2Intl(*options);
        emit onRetroCoreSetCoreOptionsV2Intl(copy->v2Intl(), nullptr);
        keepOptions(mCoreOptionsV2Intl, std::move(copy));
        return true;
    }
    case RETRO_ENVIRONMENT_SET_CORE_OPTIONS_UPDATE_DISPLAY_CALLBACK:
        return true;
    case RETRO_ENVIRONMENT_GET_JIT_CAPABLE:
        if (data)
            *static_cast<bool*>(data) = true;
        return true;
    case RETRO_ENVIRONMENT_GET_SENSOR_INTERFACE:
        if (data) {
            auto* sensor = static_cast<retro_sensor_interface*>(data);
            sensor->set_sensor_state = &RetroCoreCallbacks::coreSetSensorState;
            sensor->get_sensor_input = &RetroCoreCallbacks::coreGetSensorInput;
        }
        return true;
    case RETRO_ENVIRONMENT_GET_CAMERA_INTERFACE:
        if (data) {
            // The struct works both ways: the core has filled in its raw frame function, which is
            // taken out, and the host puts its start and stop functions in.
            mCameraInterface = static_cast<retro_camera_callback*>(data);
            mCameraFrameCallback = mCameraInterface->frame_raw_framebuffer;
            mCameraInterface->start = &RetroCoreCallbacks::coreCameraStart;
            mCameraInterface->stop = &RetroCoreCallbacks::coreCameraStop;
        }
        return true;
    case RETRO_ENVIRONMENT_SET_MEMORY_MAPS:
        mMemoryMap->setMemoryMap(static_cast<const retro_memory_map*>(data));
        return true;
    case RETRO_ENVIRONMENT_SET_SUPPORT_ACHIEVEMENTS:
        if (data)
            mAchievementsSupported = *static_cast<const bool*>(data);
        return true;
    case RETRO_ENVIRONMENT_SET_HW_RENDER_CONTEXT_NEGOTIATION_INTERFACE:
        return true;
    // A bit mask: bit 0 asks for video and bit 1 for audio, so 1 + 2 = 3 keeps both on.
    case RETRO_ENVIRONMENT_GET_AUDIO_VIDEO_ENABLE:
        if (data)
            *static_cast<int*>(data) = 3;
        return true;
    case FastForwardingCommand:
        if (data)
            *static_cast<bool*>(data) = mFastForwarding;
        return true;
    case RETRO_ENVIRONMENT_GET_TARGET_REFRESH_RATE:
        if (data)
            *static_cast<float*>(data) = static_cast<float>(sTargetRefreshRate.load());
        return true;
    // No data to write: the true result alone promises that the joypad mask id is understood,
    // which queryInputState keeps.
    case RETRO_ENVIRONMENT_GET_INPUT_BITMASKS:
        return true;
    case RETRO_ENVIRONMENT_GET_THROTTLE_STATE:
        if (data)
            writeThrottleState(static_cast<retro_throttle_state*>(data));
        return true;
    case RETRO_ENVIRONMENT_SET_SAVE_UPDATED_CALLBACK:
        qDebug() << "Setting the save update callback";
        // Despite the SET in its name, this command hands a host function to the core, so without
        // a place to write it there is nothing to register and the flag stays unset.
        if (!data)
            return false;
        *static_cast<retro_save_updated_t*>(data) = &RetroCoreCallbacks::coreSaveUpdated;
        mSaveUpdateCallbackRegistered = true;
        return true;
    case ClearAllThreadWaitsCommand:
        if (data)
            *static_cast<decltype(&RetroCoreCallbacks::coreClearAllThreadWaits)*>(data) =
                &RetroCoreCallbacks::coreClearAllThreadWaits;
        return true;
    default:
        qWarning("Unhandled environment #%d", static_cast<int>(cmd));
        return false;
    }
}

// Looks a key up in the saved settings first, then among the defaults the core declared. The text
// is kept in mVariableValues because the core gets a bare pointer to it; that pointer holds until
// the same key is answered again.
bool RetroCoreCallbacks::getVariable(retro_variable* variable)
{
    bool found = false;
    const QString key = QString::fromUtf8(CoreOptionsCopy::boundedText(variable->key));
    const QString settingsKey = SettingsKeys::RETRO_CORE_OPTION_PREFIX + key;
    SettingsStore* store = SettingsStore::instance();
    // A value the user never saved is the core's declared default: some cores read their options inside retro_init
    // and do not survive a missing answer.
    if (CoreOptionsCopy::isSafeOptionKey(key) && store->contains(settingsKey)) {
        mVariableValues.insert(key, store->getValue(settingsKey, QString()).toString().toUtf8());
        found = true;
    } else if (mOptionDefaults.contains(key)) {
        mVariableValues.insert(key, mOptionDefaults.value(key));
        found = true;
    }
    // Cleared first, so a core that ignores the false result finds null and not an old pointer.
    variable->value = nullptr;
    if (found && variable->key)
        variable->value = mVariableValues[key].constData();
    // Overrides both the saved setting and the default for every key containing this text, case
    // included. The literal lives as long as the program, so it needs no place in mVariableValues.
    if (variable->key && key.contains(QLatin1String("ThreadedRenderer"))) {
        variable->value = "True";
        found = true;
    }
    return found;
}

// Completes the struct the core passed in. The context type is set to an OpenGL core profile
// whatever the core had asked for, and all host fields are written before the emulator is shown
// the struct.
void RetroCoreCallbacks::setHardwareRender(retro_hw_render_callback* render)
{
    render->get_current_framebuffer = &RetroCoreCallbacks::coreGetCurrentFramebuffer;
    render->get_proc_address = &RetroCoreCallbacks::coreGetProcAddress;
    render->context_type = RETRO_HW_CONTEXT_OPENGL_CORE;
    qInfo() << "Core reports bottom_left_origin:" << (render->bottom_left_origin ? "true" : "false");
    if (mEmulator)
        mEmulator->storeHardwareRender(*render);
    // Kept so that the destructor can take the host functions out of the core's struct again.
    mHardwareRender = render;
}

// The order of the tests is the priority: pause beats rewind, and rewind beats a changed speed.
// With mFps at 60, a multiplier of 2.0 reports fast forward at 120 and 0.5 reports slow motion at
// 30. A multiplier of exactly 1.0 fails both speed tests and counts as normal play.
void RetroCoreCallbacks::writeThrottleState(retro_throttle_state* state) const
{
    if (mPaused) {
        *state = {RETRO_THROTTLE_FRAME_STEPPING, 0.0f};
    } else if (mRewinding) {
        *state = {RETRO_THROTTLE_REWINDING, 0.0f};
    } else if (mFastForwarding && mSpeedMultiplier > 1.0) {
        *state = {RETRO_THROTTLE_FAST_FORWARD, static_cast<float>(mSpeedMultiplier * mFps)};
    } else if (mFastForwarding && mSpeedMultiplier < 1.0) {
        *state = {RETRO_THROTTLE_SLOW_MOTION, static_cast<float>(mSpeedMultiplier * mFps)};
    } else {
        *state = {RETRO_THROTTLE_NONE, static_cast<float>(mFps)};
    }
}

// Puts a new options copy in its slot and lets the old one go later. When B replaces A, the GUI
// thread's queue holds signal A, signal B, release A, so A is freed only after both were
// delivered. Without an application object there is no such queue, and the old copy is freed on
// return.
void RetroCoreCallbacks::keepOptions(std::unique_ptr<CoreOptionsCopy>& slot, std::unique_ptr<CoreOptionsCopy> copy)
{
    // A shared_ptr, since the queued lambda can then own the copy and still be copyable.
    std::shared_ptr<CoreOptionsCopy> previous(std::move(slot));
    slot = std::move(copy);
    // The receivers (the settings screens) live on the GUI thread and read the copy when their queued slot runs;
    // this release is queued there behind the new signal, so a copy outlives the delivery of the next one.
    if (previous && QCoreApplication::instance())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [previous] {}, Qt::QueuedConnection);
}

// Joins the two halves of a stick axis into one signed value. A reading of 1 comes from a plain
// button and becomes full deflection: -32767 on the negative half, 32767 on the positive. Other
// values pass unchanged, so the negative half has to arrive with its sign already. The negative
// half wins when both are set. mInput must not be null; queryInputState checks it.
int16_t RetroCoreCallbacks::analogAxis(unsigned port, unsigned negativeId, unsigned positiveId)
{
    const auto negative = static_cast<int16_t>(mInput->getInputState(port, RETRO_DEVICE_ANALOG, 0, negativeId));
    const auto positive = static_cast<int16_t>(mInput->getInputState(port, RETRO_DEVICE_ANALOG, 0, positiveId));
    if (negative != 0)
        return negative == 1 ? -FullDeflection : negative;
    return positive == 1 ? FullDeflection : positive;
}

// Masking the device strips a subclass, so a controller set up as 0x101 is answered as joypad 1.
// Mouse, light gun and pointer are all fed from the one mMouse state, whatever the port; unknown
// devices and ids read as 0.
int16_t RetroCoreCallbacks::queryInputState(unsigned port, unsigned device, unsigned index, unsigned id)
{
    switch (device & RETRO_DEVICE_MASK) {
    case RETRO_DEVICE_JOYPAD:
        if (!mInput)
            return 0;
        // One bit for each button. The cast keeps the bit pattern, so with the highest bit set the
        // result is negative and the core has to read it as bits.
        if (id == JoypadMaskId)
            return static_cast<int16_t>(mInput->getButtonMask(port));
        return static_cast<int16_t>(mInput->getInputState(port, device, index, id));
    case RETRO_DEVICE_MOUSE:
        switch (id) {
        case RETRO_DEVICE_ID_MOUSE_X:
            return static_cast<int16_t>(mMouse.x);
        case RETRO_DEVICE_ID_MOUSE_Y:
            return static_cast<int16_t>(mMouse.y);
        case RETRO_DEVICE_ID_MOUSE_LEFT:
            return mMouse.leftButtonPressed ? 1 : 0;
        case RETRO_DEVICE_ID_MOUSE_RIGHT:
            return mMouse.rightButtonPressed ? 1 : 0;
        default:
            return 0;
        }
    case RETRO_DEVICE_LIGHTGUN:
        switch (id) {
        case RETRO_DEVICE_ID_LIGHTGUN_X:
            return static_cast<int16_t>(mMouse.x);
        case RETRO_DEVICE_ID_LIGHTGUN_Y:
            return static_cast<int16_t>(mMouse.y);
        case RETRO_DEVICE_ID_LIGHTGUN_TRIGGER:
            return mMouse.leftButtonPressed ? 1 : 0;
        // The right button alone shows as cursor. With left and right held together, trigger and
        // turbo are 1 and cursor is 0.
        case RETRO_DEVICE_ID_LIGHTGUN_CURSOR:
            return mMouse.rightButtonPressed && !mMouse.leftButtonPressed ? 1 : 0;
        case RETRO_DEVICE_ID_LIGHTGUN_TURBO:
            return mMouse.leftButtonPressed && mMouse.rightButtonPressed ? 1 : 0;
        case RETRO_DEVICE_ID_LIGHTGUN_PAUSE:
        case RETRO_DEVICE_ID_LIGHTGUN_START:
            return mMouse.middleButtonPressed ? 1 : 0;
        case RETRO_DEVICE_ID_LIGHTGUN_SCREEN_X:
            return static_cast<int16_t>(mMouse.absoluteX);
        case RETRO_DEVICE_ID_LIGHTGUN_SCREEN_Y:
            return static_cast<int16_t>(mMouse.absoluteY);
        default:
            return 0;
        }
    case RETRO_DEVICE_ANALOG:
        // Only the left stick is served; the right stick and analog buttons read as 0.
        if (!mInput || index != RETRO_DEVICE_INDEX_ANALOG_LEFT)
            return 0;
        // In libretro negative X is left and negative Y is up, so the input layer has to answer 17
        // and 19 for left and right, and 16 and 18 for up and down.
        if (id == RETRO_DEVICE_ID_ANALOG_X)
            return analogAxis(port, 17, 19);
        if (id == RETRO_DEVICE_ID_ANALOG_Y)
            return analogAxis(port, 16, 18);
        return 0;
    case RETRO_DEVICE_POINTER:
        switch (id) {
        case RETRO_DEVICE_ID_POINTER_X:
            return static_cast<int16_t>(mMouse.absoluteX);
        case RETRO_DEVICE_ID_POINTER_Y:
            return static_cast<int16_t>(mMouse.absoluteY);
        case RETRO_DEVICE_ID_POINTER_PRESSED:
            return mMouse.leftButtonPressed || mMouse.rightButtonPressed || mMouse.middleButtonPressed ? 1 : 0;
        // The number of touches stands in for the mouse buttons: left is 1, right 2, both 3 and
        // middle 4. Middle is tested first and wins over any other button held with it.
        case RETRO_DEVICE_ID_POINTER_COUNT:
            if (mMouse.middleButtonPressed)
                return 4;
            if (mMouse.leftButtonPressed && mMouse.rightButtonPressed)
                return 3;
            if (mMouse.rightButtonPressed)
                return 2;
            return mMouse.leftButtonPressed ? 1 : 0;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

// x and y replace the earlier values and do not add up, so a second move before the core reads
// hides the first.
void RetroCoreCallbacks::mouseMoveEvent(int x, int y, int absoluteX, int absoluteY)
{
    mMouse.x = x;
    mMouse.y = y;
    mMouse.absoluteX = absoluteX;
    mMouse.absoluteY = absoluteY;
}

// Takes the state of all three buttons at once, not just the one that changed.
void RetroCoreCallbacks::mousePressEvent(bool leftButtonPressed, bool rightButtonPressed, bool middleButtonPressed)
{
    mMouse.leftButtonPressed = leftButtonPressed;
    mMouse.rightButtonPressed = rightButtonPressed;
    mMouse.middleButtonPressed = middleButtonPressed;
}

// The arguments are the buttons still held afterwards: letting go of left while right stays down
// is false, true, false.
void RetroCoreCallbacks::mouseReleaseEvent(bool leftButtonPressed, bool rightButtonPressed, bool middleButtonPressed)
{
    mousePressEvent(leftButtonPressed, rightButtonPressed, middleButtonPressed);
}

// Clears the movement so that the core does not read the same step again in later frames. The
// absolute position and the buttons are left as they are.
void RetroCoreCallbacks::mouseEndEvent()
{
    mMouse.x = 0;
    mMouse.y = 0;
}

// The static function only returns true; the signal is what reaches the rest of the program.
void RetroCoreCallbacks::startCamera()
{
    coreCameraStart();
    emit onCameraStart();
}

void RetroCoreCallbacks::stopCamera()
{
    // The core asked for the interface once, at its start: it stays for the next game and goes with the library.
    coreCameraStop();
    emit onCameraStop();
}

// A core may send environment commands from inside its set-environment function, so
// sCurrentInstance has to be set before this call, or those commands are refused.
void RetroCoreCallbacks::installFrontEndCallbacks(RetroCoreFunctions& functions)
{
    functions.setCallback<RetroCoreFunctions::SetEnvironment>(&RetroCoreCallbacks::coreEnvironment);
    functions.setCallback<RetroCoreFunctions::SetVideoRefresh>(&RetroCoreCallbacks::coreVideoRefresh);
    functions.setCallback<RetroCoreFunctions::SetInputState>(&RetroCoreCallbacks::coreInputState);
    functions.setCallback<RetroCoreFunctions::SetInputPoll>(&RetroCoreCallbacks::coreInputPoll);
    functions.setCallback<RetroCoreFunctions::SetAudioSample>(&RetroCoreCallbacks::coreAudioSample);
    functions.setCallback<RetroCoreFunctions::SetAudioSampleBatch>(&RetroCoreCallbacks::coreAudioSampleBatch);
}

bool RetroCoreCallbacks::coreEnvironment(unsigned cmd, void* data)
{
    RetroCoreCallbacks* instance = sCurrentInstance.load(std::memory_order_acquire);
    return instance && instance->sendCommand(cmd, data);
}

void RetroCoreCallbacks::coreVideoRefresh(const void* data, unsigned width, unsigned height, size_t pitch)
{
    RetroCoreCallbacks* instance = sCurrentInstance.load(std::memory_order_acquire);
    if (!instance)
        return;
    // Null repeats the last picture, and the other value is a marker for a frame drawn on the
    // graphics card. Neither may be read as pixels, so both go out at once, before the skip test
    // and mFrames.
    if (!data || data == RETRO_HW_FRAME_BUFFER_VALID) {
        emit instance->onRequestVideoRefresh(data, width, height, static_cast<uint>(pitch));
        return;
    }
    if (instance->mVideoSkipped)
        return;
    bool accepted = false;
    // A software frame is announced only when offer returns true. data is the core's own buffer,
    // so a receiver that wants the pixels has to read them during the emit.
    if (instance->mFrames.offer(data, width, height, pitch, accepted))
        emit instance->onRequestVideoRefresh(data, width, height, static_cast<uint>(pitch));
}

// Left empty because there is nothing to collect: queryInputState reads the current state each
// time it is asked.
void RetroCoreCallbacks::coreInputPoll()
{
}

int16_t RetroCoreCallbacks::coreInputState(unsigned port, unsigned device, unsigned index, unsigned id)
{
    RetroCoreCallbacks* instance = sCurrentInstance.load(std::memory_order_acquire);
    return instance ? instance->queryInputState(port, device, index, id) : 0;
}

void RetroCoreCallbacks::coreAudioSample(int16_t left, int16_t right)
{
    if (!sCurrentInstance.load(std::memory_order_acquire))
        return;
    // write counts stereo frames, not single samples, so this left and right pair is 1.
    const int16_t frame[2] = {left, right};
    AudioDevice::instance()->write(frame, 1);
}

// Returns how many frames were taken. data alternates left and right, so 800 frames are 1600
// values.
size_t RetroCoreCallbacks::coreAudioSampleBatch(const int16_t* data, size_t frames)
{
    if (!sCurrentInstance.load(std::memory_order_acquire) || !data)
        return 0;
    return AudioDevice::instance()->write(data, frames);
}

// Drops every message. Cores still receive this function, so their calls have somewhere to go.
void RetroCoreCallbacks::coreLog(retro_log_level, const char*, ...)
{
}

bool RetroCoreCallbacks::coreSetRumbleState(unsigned port, retro_rumble_effect effect, uint16_t strength)
{
    RetroCoreCallbacks* instance = sCurrentInstance.load(std::memory_order_acquire);
    if (!instance)
        return false;
    // Read on each call, so a change of the setting takes effect at once. The core gets true even
    // with rumble switched off.
    const bool rumble =
        SettingsStore::instance()->isOn(SettingsKeys::TESSIK_RUMBLE, SettingsKeys::DEFAULT_TESSIK_RUMBLE);
    if (rumble && strength != 0)
        emit instance->onRumble(port, static_cast<uint16_t>(effect), strength);
    return true;
}

// Refuses to switch any sensor on; coreGetSensorInput accordingly answers 0 for every reading.
bool RetroCoreCallbacks::coreSetSensorState(unsigned, retro_sensor_action, unsigned)
{
    return false;
}

float RetroCoreCallbacks::coreGetSensorInput(unsigned, unsigned)
{
    return 0.0f;
}

bool RetroCoreCallbacks::coreCameraStart()
{
    return true;
}

void RetroCoreCallbacks::coreCameraStop()
{
}

// Returns 0, OpenGL's name for the default framebuffer, when there is no instance or emulator.
uintptr_t RetroCoreCallbacks::coreGetCurrentFramebuffer()
{
    RetroCoreCallbacks* instance = sCurrentInstance.load(std::memory_order_acquire);
    return instance && instance->mEmulator ? instance->mEmulator->getCurrentFramebuffer() : 0;
}

retro_proc_address_t RetroCoreCallbacks::coreGetProcAddress(const char* sym)
{
    RetroCoreCallbacks* instance = sCurrentInstance.load(std::memory_order_acquire);
    if (!instance || !instance->mEmulator) {
        qCritical() << "Could not get procedure address - no active instance or emulator";
        return nullptr;
    }
    // The shared context is preferred and the emulator's own lookup is the fallback. An emulator
    // is needed in both cases, because the test above comes first.
    if (instance->mSharedContext)
        return reinterpret_cast<retro_proc_address_t>(instance->mSharedContext->getProcAddress(sym));
    return instance->mEmulator->getProcAddress(sym);
}

// Runs on whichever thread the core reports from and does no saving itself; the work is left to
// the signal's receivers.
void RetroCoreCallbacks::coreSaveUpdated()
{
    if (RetroCoreCallbacks* instance = sCurrentInstance.load(std::memory_order_acquire))
        emit instance->onSaveUpdated();
}

bool RetroCoreCallbacks::coreClearAllThreadWaits(unsigned, void*)
{
    return true;
}
