/*
 * Looks up a core's exported functions by name and keeps the pointers in a map that the header's
 * call templates read. Resolving has to come first, since until then each lookup finds nothing and
 * is logged. Around the longer calls a scoped stamp publishes the function and its start time in
 * one atomic, which another thread can unpack to see what is running and compare with the same
 * clock.
 */
#include "emulation/RetroCoreFunctions.h"

#include <QDebug>
#include <QMetaEnum>

#include <chrono>

namespace {

// Function values run from 0 to 23, so they fit the top byte and leave the low 56 bits for the
// milliseconds.
constexpr int functionShift = 56;
constexpr quint64 startMask = (quint64(1) << functionShift) - 1;

// Entry points left to the default, such as the callback setters and size queries, run without a
// stamp and so never show up as the running call.
bool isWatched(RetroCoreFunctions::Function function)
{
    switch (function) {
    case RetroCoreFunctions::Init:
    case RetroCoreFunctions::Deinit:
    case RetroCoreFunctions::CoreRun:
    case RetroCoreFunctions::HardwareReset:
    case RetroCoreFunctions::LoadGame:
    case RetroCoreFunctions::ResetCheat:
    case RetroCoreFunctions::SetCheat:
    case RetroCoreFunctions::Serialize:
    case RetroCoreFunctions::Unserialize:
        return true;
    default:
        return false;
    }
}

} // namespace

// Each Function value appears here exactly once, which keeps the reverse lookup in entryPointName
// unambiguous. A new enumerator needs a row here, or it is never resolved.
const QMap<QString, RetroCoreFunctions::Function>& RetroCoreFunctions::functionNames()
{
    static const QMap<QString, Function> names = {
        {QStringLiteral("retro_init"), Init},
        {QStringLiteral("retro_deinit"), Deinit},
        {QStringLiteral("retro_run"), CoreRun},
        {QStringLiteral("retro_reset"), HardwareReset},
        {QStringLiteral("retro_load_game"), LoadGame},
        {QStringLiteral("retro_cheat_reset"), ResetCheat},
        {QStringLiteral("retro_cheat_set"), SetCheat},
        {QStringLiteral("retro_get_memory_data"), GetMemoryData},
        {QStringLiteral("retro_get_memory_size"), GetMemorySize},
        {QStringLiteral("retro_load_external_save"), LoadExternalSave},
        {QStringLiteral("retro_get_system_av_info"), GetSystemAudioVideoInfo},
        {QStringLiteral("retro_get_system_info"), GetSystemInfo},
        {QStringLiteral("retro_set_controller_port_device"), SetControllerPortDevice},
        {QStringLiteral("retro_api_version"), GetApiVersion},
        {QStringLiteral("retro_unload_game"), UnloadGame},
        {QStringLiteral("retro_set_environment"), SetEnvironment},
        {QStringLiteral("retro_set_video_refresh"), SetVideoRefresh},
        {QStringLiteral("retro_set_input_poll"), SetInputPoll},
        {QStringLiteral("retro_set_input_state"), SetInputState},
        {QStringLiteral("retro_set_audio_sample"), SetAudioSample},
        {QStringLiteral("retro_set_audio_sample_batch"), SetAudioSampleBatch},
        {QStringLiteral("retro_serialize_size"), GetSerializeSize},
        {QStringLiteral("retro_serialize"), Serialize},
        {QStringLiteral("retro_unserialize"), Unserialize},
    };
    return names;
}

RetroCoreFunctions::RetroCoreFunctions(QObject* parent) : QObject(parent)
{
}

RetroCoreFunctions::~RetroCoreFunctions() = default;

void RetroCoreFunctions::resolveFunctions(QLibrary& library)
{
    // Pointers from an earlier library must not survive into the new table.
    mFunctions.clear();
    const QMap<QString, Function>& names = functionNames();
    // A name the library lacks is still inserted, with a null pointer, so isResolved answers false
    // for it.
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        mFunctions.insert(it.value(), resolveFunction(library, it.key().toUtf8().constData()));
}

QFunctionPointer RetroCoreFunctions::resolveFunction(QLibrary& library, const char* name)
{
    const QFunctionPointer pointer = library.resolve(name);
    if (!pointer)
        qWarning() << "Method" << QString::fromUtf8(name) << "not found in" << library.fileName();
    return pointer;
}

QFunctionPointer RetroCoreFunctions::entryOrWarn(Function function) const
{
    // A key that is absent, as after forgetFunctions, gives null just like an export that was not
    // found.
    const QFunctionPointer pointer = mFunctions.value(function);
    if (!pointer)
        qWarning() << "Function" << QString::fromLatin1(QMetaEnum::fromType<Function>().valueToKey(function))
                   << "is not resolved or invalid.";
    return pointer;
}

qint64 RetroCoreFunctions::stampClockMs()
{
    // Never 0, which marks "no call running".
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
               .count() +
           1;
}

QString RetroCoreFunctions::entryPointName(Function function)
{
    return functionNames().key(function);
}

RetroCoreFunctions::RunningCall RetroCoreFunctions::runningCall() const
{
    // One load yields function and time as a matching pair; two separate atomics could mix two
    // calls.
    const quint64 packed = mRunningCall.load(std::memory_order_acquire);
    if (packed == 0)
        return {};
    return {static_cast<Function>(packed >> functionShift), static_cast<qint64>(packed & startMask)};
}

// CoreRun is 2, so a start of 5000 is stored as (2 << 56) | 5000, and runningCall shifts and masks
// it back to 2 and 5000. Init is 0, so only its nonzero time tells it from idle.
RetroCoreFunctions::CallStamp::CallStamp(RetroCoreFunctions& functions, Function function)
    : mOwner(functions), mWatched(isWatched(function))
{
    if (mWatched)
        mOwner.mRunningCall.store((quint64(function) << functionShift) | (quint64(stampClockMs()) & startMask),
                                  std::memory_order_release);
}

// Runs on every way out of callFunction, after the core's result has been obtained.
RetroCoreFunctions::CallStamp::~CallStamp()
{
    if (mWatched)
        mOwner.mRunningCall.store(0, std::memory_order_release);
}
