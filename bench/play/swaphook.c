/* LD_PRELOAD hook on glXSwapBuffers and eglSwapBuffers: writes "swap_in,nanoseconds,0" and "swap_out,nanoseconds,0"
 * (CLOCK_MONOTONIC) to the file named by VISTREL_BENCH_SWAP_LOG around the real call. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

/* Stays -1 when the log variable is unset or the open fails; stamp then writes nothing while the
   real swap still runs. */
static int logFd = -1;
static pthread_once_t once = PTHREAD_ONCE_INIT;
static void (*realGlx)(void*, unsigned long);
static unsigned (*realEgl)(void*, void*);

static long long now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

/* Runs once per process, from whichever hook is entered first. RTLD_NEXT searches only the
   libraries after this one, so the lookup cannot return the hooks themselves and recurse. An API
   the program does not load leaves its pointer null. */
static void setUp(void)
{
    realGlx = (void (*)(void*, unsigned long))dlsym(RTLD_NEXT, "glXSwapBuffers");
    realEgl = (unsigned (*)(void*, void*))dlsym(RTLD_NEXT, "eglSwapBuffers");
    const char* path = getenv("VISTREL_BENCH_SWAP_LOG");
    if (path)
        logFd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

static void stamp(const char* event)
{
    /* Read before formatting and writing, so that work does not shift the recorded instant. */
    const long long t = now();
    if (logFd < 0)
        return;
    char line[64];
    const int length = snprintf(line, sizeof line, "%s,%lld,0\n", event, t);
    if (length > 0 && write(logFd, line, (size_t)length) < 0)
        return;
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
    /* With no real function the caller gets 0, which is EGL_FALSE, a failed swap. */
    const unsigned ok = realEgl ? realEgl(display, surface) : 0;
    stamp("swap_out");
    return ok;
}
