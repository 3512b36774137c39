/* A libretro core that loads the real core named by VISTREL_BENCH_REAL_CORE, forwards every call to it and writes
 * CLOCK_MONOTONIC stamps to the file named by VISTREL_BENCH_CORE_LOG, one "event,nanoseconds,value" line each:
 * run_in, run_out (audio frames of that run), video (frame width), serialize_in/out and unserialize_in/out (size),
 * init_in, init_out, and main_thread_cpu: the CPU time in nanoseconds the process's main thread had used when the core
 * was initialised (the start-up work of the front end's GUI thread before its core). */
#define _GNU_SOURCE
#include <libretro.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

/* Stands between a libretro front end and another core in the same process. Each exported function
   finds its namesake in the real core by name, and the first such lookup loads that core and opens
   the log. Timed calls are written out with stamps around the forwarded call, while plain ones
   come from the FORWARD macros. Picture and sound travel the other way: the front end's callbacks
   are kept here and the real core gets proxies that stamp or count, then pass the data on. With no
   real core loaded, calls do nothing or return zero or false. */
static void* real;
/* Stays -1 when no log is named or it cannot be opened; stamp() then writes nothing and forwarding
   goes on as usual. */
static int logFd = -1;
static pthread_once_t once = PTHREAD_ONCE_INIT;
/* Set to zero as retro_run starts and raised by both audio proxies, so frames delivered between
   runs are dropped from the count. */
static size_t audioFrames;
static retro_video_refresh_t videoCallback;
static retro_audio_sample_t sampleCallback;
static retro_audio_sample_batch_t batchCallback;

static long long now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

/* Runs once per process, through pthread_once in entry(). A failed load is therefore not tried
   again. */
static void openReal(void)
{
    const char* path = getenv("VISTREL_BENCH_REAL_CORE");
    /* Both libraries export the same retro_ names, and RTLD_LOCAL keeps the real core's out of the
       global scope. RTLD_NOW binds its functions here, so that work does not fall inside a timed
       call. */
    real = path ? dlopen(path, RTLD_NOW | RTLD_LOCAL) : NULL;
    if (!real)
        fprintf(stderr, "proxy core: cannot load the real core \"%s\": %s\n", path ? path : "", dlerror());
    const char* logPath = getenv("VISTREL_BENCH_CORE_LOG");
    if (logPath)
        logFd = open(logPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

/* Gives null both when the real core is not loaded and when it lacks the function, so callers need
   one check. The timed functions call this before their first stamp, which leaves the lookup out
   of the measured span. */
static void* entry(const char* name)
{
    pthread_once(&once, openReal);
    return real ? dlsym(real, name) : NULL;
}

/* One write() a line on an O_APPEND descriptor: nothing is held back in a buffer, so a killed process loses no line
 * and no other writer can split one. */
static void stamp(const char* event, long long t, long long value)
{
    if (logFd < 0)
        return;
    /* The longest event names have 15 characters and a 64-bit number takes at most 20, so a line
       needs 15 + 20 + 20 + 3 = 58 bytes and the terminator. */
    char line[96];
    const int length = snprintf(line, sizeof line, "%s,%lld,%lld\n", event, t, value);
    if (length > 0 && write(logFd, line, (size_t)length) < 0)
        return;
}

/* The name serves both as the exported symbol and, through #name, as the string to look up. The
   fallback (ret)0 becomes false, 0 or a null pointer according to the return type. */
#define FORWARD(ret, name, params, args)                                                                               \
    RETRO_API ret name params                                                                                          \
    {                                                                                                                  \
        ret(*f) params = (ret(*) params)entry(#name);                                                                  \
        return f ? f args : (ret)0;                                                                                    \
    }
#define FORWARD_VOID(name, params, args)                                                                               \
    RETRO_API void name params                                                                                         \
    {                                                                                                                  \
        void(*f) params = (void(*) params)entry(#name);                                                                \
        if (f)                                                                                                         \
            f args;                                                                                                    \
    }

/* Stamped before the front end's callback runs, so the line marks when the core hands the frame
   over, not when it is shown. */
static void proxyVideo(const void* data, unsigned width, unsigned height, size_t pitch)
{
    stamp("video", now(), width);
    if (videoCallback)
        videoCallback(data, width, height, pitch);
}

/* One call carries one left and right pair, which is one frame, the same unit proxyBatch adds. */
static void proxySample(int16_t left, int16_t right)
{
    ++audioFrames;
    if (sampleCallback)
        sampleCallback(left, right);
}

/* Counts the frames offered, even if the front end accepts fewer. With no callback it reports them
   all as taken, so the core sees no refusal. */
static size_t proxyBatch(const int16_t* data, size_t frames)
{
    audioFrames += frames;
    return batchCallback ? batchCallback(data, frames) : frames;
}

/* The callback is stored before the real core gets the proxy, which may be called from then on. A
   null callback is passed on as null, not hidden behind the proxy. */
RETRO_API void retro_set_video_refresh(retro_video_refresh_t cb)
{
    void (*f)(retro_video_refresh_t) = (void (*)(retro_video_refresh_t))entry("retro_set_video_refresh");
    videoCallback = cb;
    if (f)
        f(cb ? proxyVideo : NULL);
}

RETRO_API void retro_set_audio_sample(retro_audio_sample_t cb)
{
    void (*f)(retro_audio_sample_t) = (void (*)(retro_audio_sample_t))entry("retro_set_audio_sample");
    sampleCallback = cb;
    if (f)
        f(cb ? proxySample : NULL);
}

RETRO_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t cb)
{
    void (*f)(retro_audio_sample_batch_t) = (void (*)(retro_audio_sample_batch_t))entry("retro_set_audio_sample_batch");
    batchCallback = cb;
    if (f)
        f(cb ? proxyBatch : NULL);
}

/* The span from run_in to run_out includes the front end's video and audio callbacks made during
   the run. Two batches of 300 and 248 frames give a run_out value of 548. */
RETRO_API void retro_run(void)
{
    void (*f)(void) = (void (*)(void))entry("retro_run");
    audioFrames = 0;
    stamp("run_in", now(), 0);
    if (f)
        f();
    stamp("run_out", now(), (long long)audioFrames);
}

RETRO_API bool retro_serialize(void* data, size_t size)
{
    bool (*f)(void*, size_t) = (bool (*)(void*, size_t))entry("retro_serialize");
    stamp("serialize_in", now(), (long long)size);
    const bool ok = f ? f(data, size) : false;
    /* A failed call logs -1 in place of the size, which tells it from a successful one of size 0. */
    stamp("serialize_out", now(), ok ? (long long)size : -1);
    return ok;
}

RETRO_API bool retro_unserialize(const void* data, size_t size)
{
    bool (*f)(const void*, size_t) = (bool (*)(const void*, size_t))entry("retro_unserialize");
    stamp("unserialize_in", now(), (long long)size);
    const bool ok = f ? f(data, size) : false;
    stamp("unserialize_out", now(), ok ? (long long)size : -1);
    return ok;
}

/* The main thread's time on a processor, from the scheduler's own count: the first field of its schedstat. */
static long long mainThreadCpu(void)
{
    char path[64];
    /* On Linux the main thread's id equals the process id, so this reads the main thread whichever
       thread calls retro_init. */
    snprintf(path, sizeof path, "/proc/self/task/%d/schedstat", (int)getpid());
    FILE* file = fopen(path, "re");
    long long ns = -1;
    if (file) {
        if (fscanf(file, "%lld", &ns) != 1)
            ns = -1;
        fclose(file);
    }
    return ns;
}

RETRO_API void retro_init(void)
{
    void (*f)(void) = (void (*)(void))entry("retro_init");
    /* Both lines share this time, taken before schedstat is read, so the span to init_out also
       holds that read and the two writes. */
    const long long t = now();
    stamp("main_thread_cpu", t, mainThreadCpu());
    stamp("init_in", t, 0);
    if (f)
        f();
    stamp("init_out", now(), 0);
}

RETRO_API bool retro_load_game(const struct retro_game_info* game)
{
    bool (*f)(const struct retro_game_info*) = (bool (*)(const struct retro_game_info*))entry("retro_load_game");
    stamp("load_game_in", now(), game ? (long long)game->size : 0);
    const bool ok = f ? f(game) : false;
    /* The value here is 1 or 0 for the result, not a size or -1 as in the state calls. */
    stamp("load_game_out", now(), ok);
    return ok;
}

/* Stamped before the real core shuts down. The library stays loaded and the log open, so a later
   retro_init uses them again. */
RETRO_API void retro_deinit(void)
{
    void (*f)(void) = (void (*)(void))entry("retro_deinit");
    stamp("deinit", now(), 0);
    if (f)
        f();
}

/* These calls leave no stamps. The environment and input callbacks reach the real core unwrapped,
   so time spent in them during a run shows only as part of that run. */
FORWARD_VOID(retro_set_environment, (retro_environment_t cb), (cb))
FORWARD_VOID(retro_set_input_poll, (retro_input_poll_t cb), (cb))
FORWARD_VOID(retro_set_input_state, (retro_input_state_t cb), (cb))
FORWARD(unsigned, retro_api_version, (void), ())
FORWARD_VOID(retro_get_system_info, (struct retro_system_info * info), (info))
FORWARD_VOID(retro_get_system_av_info, (struct retro_system_av_info * info), (info))
FORWARD_VOID(retro_set_controller_port_device, (unsigned port, unsigned device), (port, device))
FORWARD_VOID(retro_reset, (void), ())
FORWARD(size_t, retro_serialize_size, (void), ())
FORWARD_VOID(retro_cheat_reset, (void), ())
FORWARD_VOID(retro_cheat_set, (unsigned index, bool enabled, const char* code), (index, enabled, code))
FORWARD(bool, retro_load_game_special, (unsigned type, const struct retro_game_info* info, size_t num),
        (type, info, num))
FORWARD_VOID(retro_unload_game, (void), ())
FORWARD(unsigned, retro_get_region, (void), ())
FORWARD(void*, retro_get_memory_data, (unsigned id), (id))
FORWARD(size_t, retro_get_memory_size, (unsigned id), (id))
