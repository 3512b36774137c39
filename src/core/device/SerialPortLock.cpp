#include "device/SerialPortLock.h"

#include <QDebug>

#include <libserialport.h>

#include <cerrno>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>

bool SerialPortLock::acquire(sp_port* port, const QString& portName, int* errorCode)
{
    int fd = -1;
    if (!port || sp_get_port_handle(port, &fd) != SP_OK || fd < 0) {
        if (errorCode)
            *errorCode = EBADF;
        return false;
    }
    // TIOCEXCL fails harmlessly where the node is not a real tty (the test bench) and never stops root, so the
    // advisory lock is what two openers of this program agree on.
    if (ioctl(fd, TIOCEXCL) != 0)
        qDebug() << "TIOCEXCL not available on" << portName << "errno" << errno;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errorCode)
            *errorCode = errno;
        qCritical() << "Port is locked by another process:" << portName;
        return false;
    }
    return true;
}

void SerialPortLock::release(sp_port* port)
{
    int fd = -1;
    if (!port || sp_get_port_handle(port, &fd) != SP_OK || fd < 0)
        return;
    ioctl(fd, TIOCNXCL);
    flock(fd, LOCK_UN);
}
