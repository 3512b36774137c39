/* Preloaded into a program under test, it calls exit() from a thread of its own, as a core or a library may: once the
 * file VISTREL_EXIT_THREAD_TRIGGER names exists, with the status VISTREL_EXIT_THREAD_STATUS gives (7 without one). */
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static void* exit_once_triggered(void* trigger)
{
    const struct timespec pause = {0, 2 * 1000 * 1000};
    const char* status_text = getenv("VISTREL_EXIT_THREAD_STATUS");
    const int status = status_text && *status_text ? atoi(status_text) : 7;
    while (access((const char*)trigger, F_OK) != 0)
        nanosleep(&pause, NULL);
    fprintf(stderr, "exitthread: exit(%d) from a thread of its own\n", status);
    exit(status);
}

__attribute__((constructor)) static void start_exit_thread(void)
{
    const char* trigger = getenv("VISTREL_EXIT_THREAD_TRIGGER");
    pthread_t thread;
    char* copy;
    if (!trigger || !*trigger)
        return;
    copy = strdup(trigger);
    if (!copy || pthread_create(&thread, NULL, exit_once_triggered, copy) != 0) {
        fprintf(stderr, "exitthread: the thread could not be started\n");
        abort();
    }
    pthread_detach(thread);
}
