/* LD_PRELOAD shim for serial tests on umockdev ptys; it must come before libumockdev-preload in LD_PRELOAD.
 *
 * umockdev answers every ioctl on an emulated /dev node with ENOTTY, while the node is really a pty slave, and a
 * pty has no modem lines, so libserialport's open (TIOCMGET) fails either way. For a descriptor that the kernel
 * accepts as a terminal, this shim sends the terminal ioctls straight to the kernel and fakes the four modem-line
 * requests; every other descriptor goes on to the next ioctl in the chain (umockdev's USB emulation included).
 * A pulled reader's slave is hung up: the kernel fails every request on it with EIO, as on an unplugged port, and
 * umockdev, whose node is gone by then, would never answer one. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <stdarg.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

typedef int (*ioctl_fn)(int, unsigned long, ...);

#define SHIM_MAX_FDS 1024

static pthread_mutex_t shim_lock = PTHREAD_MUTEX_INITIALIZER;
static int shim_modem_bits[SHIM_MAX_FDS];

static ioctl_fn next_ioctl(void)
{
    static ioctl_fn next;
    if (!next)
        next = (ioctl_fn)dlsym(RTLD_NEXT, "ioctl");
    return next;
}

static int kernel_ioctl(int fd, unsigned long request, void* arg)
{
    return (int)syscall(SYS_ioctl, fd, request, arg);
}

enum { NotATty, Tty, HungUpTty };

static int kernel_tty_state(int fd)
{
    struct termios t;
    int saved = errno;
    int state = NotATty;
    if (kernel_ioctl(fd, TCGETS, &t) == 0)
        state = Tty;
    else if (errno == EIO)
        state = HungUpTty;
    errno = saved;
    return state;
}

static int is_modem_request(unsigned long request)
{
    return request == TIOCMGET || request == TIOCMSET || request == TIOCMBIS || request == TIOCMBIC;
}

static int fake_modem_request(int fd, unsigned long request, int* bits)
{
    if (!bits) {
        errno = EFAULT;
        return -1;
    }
    /* A real CDC ACM port reports carrier and DSR once it is open. */
    const int present = TIOCM_CAR | TIOCM_DSR | TIOCM_CTS;
    pthread_mutex_lock(&shim_lock);
    int* state = (fd >= 0 && fd < SHIM_MAX_FDS) ? &shim_modem_bits[fd] : NULL;
    int current = state ? *state : 0;
    switch (request) {
    case TIOCMGET:
        *bits = current | present;
        break;
    case TIOCMSET:
        current = *bits;
        break;
    case TIOCMBIS:
        current |= *bits;
        break;
    case TIOCMBIC:
        current &= ~*bits;
        break;
    }
    if (state)
        *state = current & (TIOCM_DTR | TIOCM_RTS);
    pthread_mutex_unlock(&shim_lock);
    return 0;
}

int ioctl(int fd, unsigned long request, ...)
{
    va_list ap;
    va_start(ap, request);
    void* arg = va_arg(ap, void*);
    va_end(ap);

    const int tty = kernel_tty_state(fd);
    if (tty == HungUpTty)
        return kernel_ioctl(fd, request, arg);
    if (tty == Tty) {
        if (is_modem_request(request)) {
            int result = kernel_ioctl(fd, request, arg);
            if (result == 0)
                return 0;
            return fake_modem_request(fd, request, (int*)arg);
        }
        return kernel_ioctl(fd, request, arg);
    }

    ioctl_fn next = next_ioctl();
    if (!next) {
        return kernel_ioctl(fd, request, arg);
    }
    return next(fd, request, arg);
}
