/* Stamps CLOCK_MONOTONIC into the file named by VISTREL_BENCH_EXEC_LOG ("exec,nanoseconds,pid") and execs its
 * arguments in the same process: time zero of a run, with the pid the program will have. */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    if (argc < 2) {
        fprintf(stderr, "usage: %s PROGRAM [ARGUMENT ...]\n", argv[0]);
        return 2;
    }
    const char* path = getenv("VISTREL_BENCH_EXEC_LOG");
    if (path) {
        FILE* log = fopen(path, "a");
        if (log) {
            fprintf(log, "exec,%lld,%ld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec, (long)getpid());
            fclose(log);
        }
    }
    execvp(argv[1], argv + 1);
    perror("exec");
    return 127;
}
