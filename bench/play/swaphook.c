/* LD_PRELOAD hook on glXSwapBuffers and eglSwapBuffers: writes "swap_in,nanoseconds,0" and "swap_out,nanoseconds,0"
 * (CLOCK_MONOTONIC) to the file named by VISTREL_BENCH_SWAP_LOG around the real call. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static FILE* logFile;
static pthread_once_t once = PTHREAD_ONCE_INIT;
static pthread_mutex_t logLock = PTHREAD_MUTEX_INITIALIZER;
static unsigned linesSinceFlush;
static void (*realGlx)(void*, unsigned long);
static unsigned (*realEgl)(void*, void*);

static long long now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

static void setUp(void)
{
    realGlx = (void (*)(void*, unsigned long))dlsym(RTLD_NEXT, "glXSwapBuffers");
    realEgl = (unsigned (*)(void*, void*))dlsym(RTLD_NEXT, "eglSwapBuffers");
    const char* path = getenv("VISTREL_BENCH_SWAP_LOG");
    if (path)
        logFile = fopen(path, "a");
}

static void stamp(const char* event)
{
    const long long t = now();
    if (!logFile)
        return;
    pthread_mutex_lock(&logLock);
    fprintf(logFile, "%s,%lld,0\n", event, t);
    if (++linesSinceFlush >= 120) {
        fflush(logFile);
        linesSinceFlush = 0;
    }
    pthread_mutex_unlock(&logLock);
}

__attribute__((destructor)) static void flushAtExit(void)
{
    if (logFile)
        fflush(logFile);
}

void glXSwapBuffers(void* display, unsigned long drawable)
{
    pthread_once(&once, setUp);
    stamp("swap_in");
    if (realGlx)
        realGlx(display, drawable);
    stamp("swap_out");
}

unsigned eglSwapBuffers(void* display, void* surface)
{
    pthread_once(&once, setUp);
    stamp("swap_in");
    const unsigned ok = realEgl ? realEgl(display, surface) : 0;
    stamp("swap_out");
    return ok;
}
