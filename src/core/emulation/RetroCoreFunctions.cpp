#include "emulation/RetroCoreFunctions.h"

#include <QDebug>
#include <QMetaEnum>

RetroCoreFunctions::RetroCoreFunctions(QObject* parent) : QObject(parent)
{
    mFunctionNames = {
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
}

RetroCoreFunctions::~RetroCoreFunctions() = default;

void RetroCoreFunctions::resolveFunctions(QLibrary& library)
{
    mFunctions.clear();
    for (auto it = mFunctionNames.cbegin(); it != mFunctionNames.cend(); ++it)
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
    const QFunctionPointer pointer = mFunctions.value(function);
    if (!pointer)
        qWarning() << "Function" << QString::fromLatin1(QMetaEnum::fromType<Function>().valueToKey(function))
                   << "is not resolved or invalid.";
    return pointer;
}
