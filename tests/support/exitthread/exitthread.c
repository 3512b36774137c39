/* Preloaded into a program under test, or linked into a core it loads, it calls exit() as a core or a library may: once
 * the file VISTREL_EXIT_THREAD_TRIGGER names exists, with the status VISTREL_EXIT_THREAD_STATUS gives (7 without one).
 * From a thread of its own, or with VISTREL_EXIT_THREAD_ON=main from the main thread, as a library's call queued to the
 * GLib main loop that the program's GUI thread runs. */
#include <dlfcn.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef int (*source_function)(void *);
typedef unsigned (*idle_add_function)(source_function, void *);

static int exit_on_main_thread(void *status)
{
    fprintf(stderr, "exitthread: exit(%d) on the main thread\n", (int)(intptr_t)status);
    exit((int)(intptr_t)status);
}

static void *exit_once_triggered(void *trigger)
{
    const struct timespec pause = {0, 2 * 1000 * 1000};
    const char *status_text = getenv("VISTREL_EXIT_THREAD_STATUS");
    const char *on = getenv("VISTREL_EXIT_THREAD_ON");
    const int status = status_text && *status_text ? atoi(status_text) : 7;
    while (access((const char *)trigger, F_OK) != 0)
        nanosleep(&pause, NULL);
    free(trigger);
    if (on && strcmp(on, "main") == 0) {
        idle_add_function idle_add = (idle_add_function)dlsym(RTLD_DEFAULT, "g_idle_add");
        if (!idle_add) {
            fprintf(stderr, "exitthread: no GLib main loop to queue the exit to\n");
            abort();
        }
        idle_add(exit_on_main_thread, (void *)(intptr_t)status);
        return NULL;
    }
    fprintf(stderr, "exitthread: exit(%d) from a thread of its own\n", status);
    exit(status);
}

__attribute__((constructor)) static void start_exit_thread(void)
{
    const char *trigger = getenv("VISTREL_EXIT_THREAD_TRIGGER");
    pthread_t thread;
    char *copy;
    if (!trigger || !*trigger)
        return;
    copy = strdup(trigger);
    if (!copy || pthread_create(&thread, NULL, exit_once_triggered, copy) != 0) {
        fprintf(stderr, "exitthread: the thread could not be started\n");
        abort();
    }
    pthread_detach(thread);
}
