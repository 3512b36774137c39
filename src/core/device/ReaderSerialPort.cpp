/*
 * Holds one reader's serial port and moves exact byte counts over it. open() finds, opens and
 * locks the port before it sets the line, and close() undoes this in reverse. read() and write()
 * first ask isUsable(). read() takes whatever the driver has and keeps the surplus in m_received,
 * which later reads drain first and which flushInput() and close() empty. A failure is reported
 * through the owner's signals as well as by the return value, except for a short read the caller
 * allowed.
 */
#include "device/ReaderSerialPort.h"

#include "device/DeviceBase.h"
#include "device/SerialPortLock.h"

#include <QDebug>
#include <QElapsedTimer>

#include <libserialport.h>

#include <algorithm>
#include <cerrno>

ReaderSerialPort::ReaderSerialPort(DeviceBase* owner, const QString& location, const char* readErrorText)
    : m_owner(owner), m_location(location), m_readErrorText(readErrorText)
{
}

// close() does not touch m_owner, so this may run while the owner itself is being destroyed.
ReaderSerialPort::~ReaderSerialPort()
{
    close();
}

QString ReaderSerialPort::lastError()
{
    // libserialport wants its message handed back, so the text is copied into a QString first.
    char* message = sp_last_error_message();
    const QString text = QString::fromLocal8Bit(message ? message : "");
    sp_free_error_message(message);
    return text;
}

bool ReaderSerialPort::isUsable() const
{
    return m_port && m_owner->isPortOpen();
}

bool ReaderSerialPort::open()
{
    // A second call on an open port changes nothing and emits nothing.
    if (m_port)
        return true;
    // A location longer than 259 bytes is cut, and the name still ends in a zero byte.
    qstrncpy(m_name, m_location.toLocal8Bit().constData(), sizeof(m_name));

    if (sp_get_port_by_name(m_name, &m_port) != SP_OK) {
        m_port = nullptr;
        qCritical() << "sp_get_port_by_name() failed!";
        emit m_owner->onDeviceError(lastError(), m_location);
        return false;
    }
    if (sp_open(m_port, SP_MODE_READ_WRITE) != SP_OK) {
        // Code and text are taken before freePort(), since further calls could replace the error
        // they describe.
        const int errorCode = sp_last_error_code();
        const QString message = lastError();
        freePort();
        qCritical() << "sp_open failed!";
        // A permission failure sends both signals, this one first.
        if (errorCode == EACCES || errorCode == EPERM)
            emit m_owner->onDevicePermissionDenied(m_location);
        emit m_owner->onDeviceError(message, m_location);
        return false;
    }
    // Never released on this path: TIOCNXCL would clear the exclusive mode the holder set on the tty.
    if (!SerialPortLock::acquire(m_port, m_location)) {
        sp_close(m_port);
        freePort();
        qCritical() << "sp_open failed!";
        emit m_owner->onDeviceError(DeviceBase::tr("The reader's port is in use by another program"), m_location);
        return false;
    }
    // Tells close() that the lock is this object's own to release.
    m_locked = true;

    qDebug() << "Open port succeeded";
    // The settings belong to the tty, not to this handle, so they are changed only once the lock
    // is held. Another holder's line stays as it was.
    sp_set_baudrate(m_port, BaudRate);
    sp_set_bits(m_port, 8);
    sp_set_parity(m_port, SP_PARITY_NONE);
    sp_set_stopbits(m_port, 1);
    sp_set_flowcontrol(m_port, SP_FLOWCONTROL_NONE);
    return true;
}

void ReaderSerialPort::close()
{
    if (!m_port)
        return;
    // The lock is released through the port's descriptor, so this must come before sp_close().
    if (m_locked)
        SerialPortLock::release(m_port);
    m_locked = false;
    // Bytes left from this session must not answer the first read after a reopening.
    m_received.clear();
    sp_close(m_port);
    freePort();
}

void ReaderSerialPort::freePort()
{
    sp_free_port(m_port);
    // A null handle is what isOpen() and open() go by, so a freed port can be opened again.
    m_port = nullptr;
}

QByteArray ReaderSerialPort::read(uint32_t size, uint32_t timeout, bool skipSizeCheck)
{
    if (!isUsable()) {
        qWarning() << "Serial port unavailable; skipping read operation.";
        emit m_owner->onDeviceError(DeviceBase::tr("Device disconnected"), m_location);
        return {};
    }
    // An empty result therefore means either nothing asked for or a failure.
    if (size == 0)
        return {};
    const qsizetype wanted = static_cast<qsizetype>(size);
    // If 10 bytes arrive for a read of 4, the other 6 stay here, and a following read of 6 returns
    // without touching the port.
    if (m_received.size() < wanted) {
        QElapsedTimer clock;
        clock.start();
        QByteArray chunk(std::max<qsizetype>(wanted, ReadAheadSize), Qt::Uninitialized);
        while (m_received.size() < wanted) {
            // A time-out of 0 waits without limit, as libserialport's own blocking calls do.
            const qint64 left = timeout == 0 ? 0 : qint64(timeout) - clock.elapsed();
            // The time-out covers the whole request: after 30 of 100 ms, the next call may wait
            // 70. At zero the loop must stop, because libserialport takes a time-out of 0 as no
            // limit.
            if (timeout != 0 && left <= 0)
                break;
            // Takes what is there (at least one byte) without waiting for the whole request: the rest of a burst
            // stays in this buffer for the next read.
            const int result = sp_blocking_read_next(m_port, chunk.data(), size_t(chunk.size()), unsigned(left));
            // A read the system refuses is a dead port, whatever short read the caller would accept: the operation
            // ends there rather than go on to its next call.
            if (result < 0) {
                const QString message = lastError();
                m_received.clear();
                qCritical() << m_readErrorText << result;
                emit m_owner->onDeviceError(message, m_location);
                return {};
            }
            // Zero bytes means that the wait ran out.
            if (result == 0)
                break;
            m_received.append(chunk.constData(), result);
        }
    }
    if (m_received.size() < wanted) {
        const qsizetype got = m_received.size();
        // A partial reply is thrown away, so that the next read does not start in the middle of
        // it.
        m_received.clear();
        if (skipSizeCheck)
            return {};
        qCritical() << "Read incorrect amount of bytes: " << got;
        emit m_owner->onDeviceError(lastError(), m_location);
        return {};
    }
    QByteArray data = m_received.left(wanted);
    m_received.remove(0, wanted);
    return data;
}

bool ReaderSerialPort::write(const QByteArray& data, uint32_t timeout)
{
    if (!isUsable()) {
        qWarning() << "Serial port unavailable; skipping write operation.";
        emit m_owner->onDeviceError(DeviceBase::tr("Device disconnected"), m_location);
        return false;
    }
    // Nothing to send counts as success.
    if (data.isEmpty())
        return true;
    const int result = sp_blocking_write(m_port, data.constData(), static_cast<size_t>(data.size()), timeout);
    if (result < 0) {
        qCritical() << "Error in write:" << result;
        emit m_owner->onDeviceError(lastError(), m_location);
        return false;
    }
    // The time-out ran out with part of the data sent. The rest is not retried here.
    if (result < data.size()) {
        qCritical() << "Written incorrect amount of bytes: " << result;
        qCritical() << "sp_output_waiting: " << sp_output_waiting(m_port);
        qCritical() << "Expected" << data.size() << "to be written.";
        emit m_owner->onDeviceError(lastError(), m_location);
        return false;
    }
    return true;
}

void ReaderSerialPort::flushInput()
{
    // Both places are emptied: bytes already taken from the driver would otherwise survive the
    // flush.
    m_received.clear();
    if (m_port)
        sp_flush(m_port, SP_BUF_INPUT);
}
