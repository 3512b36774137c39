#pragma once

#include "emulation/LibretroExtensions.h"

#include <QLibrary>
#include <QMap>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <utility>

// The entry points of the loaded core, resolved by name, and the one way the host calls them. Used on "RetroThread"
// only. A missing entry point is logged and its call answers a value-initialised result.
//
// The calls that do the core's work (run, serialise, unserialise, load, reset, cheats, init, deinit) are stamped with
// their entry point and start time in one atomic, so that another thread can tell a call that never returns. Once
// abandoned, no entry point is called any more: a core stuck in one call is asked nothing else.
class RetroCoreFunctions : public QObject
{
    Q_OBJECT

public:
    enum Function
    {
        Init,
        Deinit,
        CoreRun,
        HardwareReset,
        LoadGame,
        ResetCheat,
        SetCheat,
        GetMemoryData,
        GetMemorySize,
        LoadExternalSave,
        GetSystemAudioVideoInfo,
        GetSystemInfo,
        SetControllerPortDevice,
        GetApiVersion,
        UnloadGame,
        SetEnvironment,
        SetVideoRefresh,
        SetInputPoll,
        SetInputState,
        SetAudioSample,
        SetAudioSampleBatch,
        GetSerializeSize,
        Serialize,
        Unserialize,
    };
    Q_ENUM(Function)

    // The published prototype of each entry point: every call goes through it, whatever widths the caller uses, and
    // its arguments and result are converted at the call.
    template <Function F> struct Prototype;

    explicit RetroCoreFunctions(QObject* parent = nullptr);
    ~RetroCoreFunctions() override;

    void resolveFunctions(QLibrary& library);
    // Before the library goes away: no entry point of it may be called afterwards.
    void forgetFunctions() { mFunctions.clear(); }
    QFunctionPointer resolveFunction(QLibrary& library, const char* name);
    bool isResolved(Function function) const { return mFunctions.value(function) != nullptr; }

    struct RunningCall
    {
        Function function = Init;
        // Milliseconds of the steady clock the stamps use; 0 when no stamped call runs.
        qint64 startedMs = 0;
    };

    // Any thread.
    RunningCall runningCall() const;
    static qint64 stampClockMs();
    static QString entryPointName(Function function);
    // Any thread; from then on every call answers its default without reaching the core.
    void abandon() { mAbandoned.store(true, std::memory_order_release); }
    bool isAbandoned() const { return mAbandoned.load(std::memory_order_acquire); }

    template <Function Func, typename ReturnType, typename... Args> ReturnType callFunction(Args&&... args)
    {
        using Entry = typename Prototype<Func>::type;
        using EntryResult = std::invoke_result_t<Entry, Args...>;
        static_assert(std::is_void_v<ReturnType> || !std::is_void_v<EntryResult>, "the entry point answers nothing");
        if (isAbandoned())
            return ReturnType();
        const QFunctionPointer pointer = entryOrWarn(Func);
        if (!pointer)
            return ReturnType();
        const auto entry = reinterpret_cast<Entry>(pointer);
        const CallStamp stamp(*this, Func);
        if constexpr (std::is_void_v<ReturnType>)
            entry(std::forward<Args>(args)...);
        else
            return static_cast<ReturnType>(entry(std::forward<Args>(args)...));
    }

    template <Function Func, typename Callback> void setCallback(Callback callback)
    {
        static_assert(Func >= SetEnvironment && Func <= SetAudioSampleBatch, "not a callback setter");
        using Entry = typename Prototype<Func>::type;
        if (isAbandoned())
            return;
        if (const QFunctionPointer pointer = entryOrWarn(Func))
            reinterpret_cast<Entry>(pointer)(callback);
    }

private:
    // Stamps a watched call for its whole length; calls into the core never nest, so one stamp is enough.
    class CallStamp
    {
    public:
        CallStamp(RetroCoreFunctions& functions, Function function);
        ~CallStamp();
        CallStamp(const CallStamp&) = delete;
        CallStamp& operator=(const CallStamp&) = delete;

    private:
        RetroCoreFunctions& mOwner;
        bool mWatched;
    };

    static const QMap<QString, Function>& functionNames();
    QFunctionPointer entryOrWarn(Function function) const;

    QMap<Function, QFunctionPointer> mFunctions;
    // The function in the top byte, the start time below it; 0 when no watched call runs.
    std::atomic<quint64> mRunningCall{0};
    std::atomic<bool> mAbandoned{false};
};

#define VISTREL_RETRO_PROTOTYPE(function, signature)                                                                   \
    template <> struct RetroCoreFunctions::Prototype<RetroCoreFunctions::function>                                     \
    {                                                                                                                  \
        using type = signature;                                                                                        \
    };

VISTREL_RETRO_PROTOTYPE(Init, decltype(&retro_init))
VISTREL_RETRO_PROTOTYPE(Deinit, decltype(&retro_deinit))
VISTREL_RETRO_PROTOTYPE(CoreRun, decltype(&retro_run))
VISTREL_RETRO_PROTOTYPE(HardwareReset, decltype(&retro_reset))
VISTREL_RETRO_PROTOTYPE(LoadGame, decltype(&retro_load_game))
VISTREL_RETRO_PROTOTYPE(ResetCheat, decltype(&retro_cheat_reset))
VISTREL_RETRO_PROTOTYPE(SetCheat, decltype(&retro_cheat_set))
VISTREL_RETRO_PROTOTYPE(GetMemoryData, decltype(&retro_get_memory_data))
VISTREL_RETRO_PROTOTYPE(GetMemorySize, decltype(&retro_get_memory_size))
VISTREL_RETRO_PROTOTYPE(LoadExternalSave, retro_load_external_save_t)
VISTREL_RETRO_PROTOTYPE(GetSystemAudioVideoInfo, decltype(&retro_get_system_av_info))
VISTREL_RETRO_PROTOTYPE(GetSystemInfo, decltype(&retro_get_system_info))
VISTREL_RETRO_PROTOTYPE(SetControllerPortDevice, decltype(&retro_set_controller_port_device))
VISTREL_RETRO_PROTOTYPE(GetApiVersion, decltype(&retro_api_version))
VISTREL_RETRO_PROTOTYPE(UnloadGame, decltype(&retro_unload_game))
VISTREL_RETRO_PROTOTYPE(SetEnvironment, decltype(&retro_set_environment))
VISTREL_RETRO_PROTOTYPE(SetVideoRefresh, decltype(&retro_set_video_refresh))
VISTREL_RETRO_PROTOTYPE(SetInputPoll, decltype(&retro_set_input_poll))
VISTREL_RETRO_PROTOTYPE(SetInputState, decltype(&retro_set_input_state))
VISTREL_RETRO_PROTOTYPE(SetAudioSample, decltype(&retro_set_audio_sample))
VISTREL_RETRO_PROTOTYPE(SetAudioSampleBatch, decltype(&retro_set_audio_sample_batch))
VISTREL_RETRO_PROTOTYPE(GetSerializeSize, decltype(&retro_serialize_size))
VISTREL_RETRO_PROTOTYPE(Serialize, decltype(&retro_serialize))
VISTREL_RETRO_PROTOTYPE(Unserialize, decltype(&retro_unserialize))

#undef VISTREL_RETRO_PROTOTYPE
