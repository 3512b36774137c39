#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class DeviceBase;
struct sp_port;

// The serial port of one reader, the same for both dialects: opened exclusively at the readers' line settings,
// blocking transfers of exact sizes, and every failure reported through the owning reader's signals.
class ReaderSerialPort
{
public:
    static constexpr int BaudRate = 115200;
    static constexpr int ReadAheadSize = 16 * 1024;

    // readErrorText starts the log line of a failed blocking read; the dialects word it differently.
    ReaderSerialPort(DeviceBase* owner, const QString& location, const char* readErrorText = "Serial read error:");
    ~ReaderSerialPort();
    ReaderSerialPort(const ReaderSerialPort&) = delete;
    ReaderSerialPort& operator=(const ReaderSerialPort&) = delete;

    // False after onDevicePermissionDenied (where it applies) and onDeviceError were emitted.
    bool open();
    void close();
    bool isOpen() const { return m_port != nullptr; }

    // Exactly size bytes, or empty; a short read is a device error unless skipSizeCheck, a failed one always is.
    // Bytes that came with those asked for are kept for the next read, so a stream of small units costs no system
    // call per unit.
    QByteArray read(uint32_t size, uint32_t timeout, bool skipSizeCheck);
    // True when every byte went out.
    bool write(const QByteArray& data, uint32_t timeout);
    // Drops what the reader sent and nobody read yet, here and in the driver.
    void flushInput();

private:
    static QString lastError();
    // The owner's open flag, not only the handle: a closing reader stops transferring before the handle goes.
    bool isUsable() const;
    void freePort();

    DeviceBase* m_owner;
    QString m_location;
    const char* m_readErrorText;
    char m_name[260] = {};
    sp_port* m_port = nullptr;
    bool m_locked = false;
    QByteArray m_received;
};
