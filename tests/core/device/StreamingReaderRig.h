/*
 * Puts DeviceHardwareStreaming at one end of a simulated serial port and the reader emulator at
 * the other, so tests can drive it without a real device. start() creates the testbed, registers a
 * USB device to get its tty, and lets the emulator serve the master end. open() then builds the
 * reader on that same tty, so it needs a start() that returned true. The cartridge made by
 * cartridgeOf() reaches the emulator through start(), and teardown runs from the reader back to
 * the testbed.
 */
#pragma once

#include "device/DeviceHardwareStreaming.h"
#include "romgen/RomGenerator.h"
#include "support/ReaderEmulator.h"
#include "support/UmockdevTestbed.h"

#include <QSerialPortInfo>
#include <QTest>

#include <memory>

// One streaming reader on the test bench: an umockdev USB device whose ttyACM pty is served by the reader emulator,
// and the program's DeviceHardwareStreaming on the real libserialport path.
struct StreamingReaderRig
{
    std::unique_ptr<UmockdevTestbed> bed;
    std::unique_ptr<ReaderEmulator> emulator;
    std::unique_ptr<DeviceHardwareStreaming> reader;
    QString tty;

    // With saveSize left at 0 the cartridge gets an empty save. A test can rebuild the expected
    // save by calling patterned() with the same size and seed.
    static ReaderEmulator::CartridgeImage cartridgeOf(RomGenerator::Kind kind, int saveSize = 0, quint32 seed = 7)
    {
        ReaderEmulator::CartridgeImage cart;
        // The generator and the emulator each have their own platform enum, so the values are
        // matched by name instead of cast.
        switch (RomGenerator::platformOf(kind)) {
        case RomGenerator::Platform::GameBoy:
            cart.platform = ReaderEmulator::Platform::GameBoy;
            break;
        case RomGenerator::Platform::GameBoyAdvance:
            cart.platform = ReaderEmulator::Platform::GameBoyAdvance;
            break;
        case RomGenerator::Platform::Snes:
            cart.platform = ReaderEmulator::Platform::SuperNintendo;
            break;
        case RomGenerator::Platform::Nintendo64:
            cart.platform = ReaderEmulator::Platform::Nintendo64;
            break;
        }
        cart.image = RomGenerator::generate(kind);
        cart.save = patterned(saveSize, seed);
        return cart;
    }

    static QByteArray patterned(int size, quint32 seed)
    {
        QByteArray bytes(size, '\0');
        // Unsigned arithmetic wraps at 32 bits, so a seed gives the same bytes on every run. Seed
        // 0 starts at 1; the first step gives 1015568748, whose top byte is 60. The top byte is
        // used because the low bits of such a generator repeat after short periods.
        quint32 x = seed * 2654435761u + 1;
        for (int i = 0; i < size; ++i) {
            x = x * 1664525u + 1013904223u;
            bytes[i] = char(x >> 24);
        }
        return bytes;
    }

    // Builds the bench and starts the emulator. Every part is ours and must start: false, with the reason in problem,
    // fails the test.
    bool start(const ReaderEmulator::CartridgeImage& cart, ReaderEmulator::FirmwareVersions firmware = {},
               quint16 productId = 0x123E)
    {
        // A preload takes effect only when the process starts, so a missing one can't be repaired
        // here.
        if (!UmockdevTestbed::isPreloadActive())
            return failed(QStringLiteral("the umockdev preload is not active (LD_PRELOAD=%1)")
                              .arg(UmockdevTestbed::preloadValue()));
        bed = std::make_unique<UmockdevTestbed>();
        if (!bed->isValid())
            return failed(QStringLiteral("the umockdev testbed could not be created"));
        tty = bed->addReader({0x16D0, productId, QStringLiteral("CVSTREAM01")});
        if (tty.isEmpty())
            return failed(QStringLiteral("the testbed refused the reader"));
        emulator = std::make_unique<ReaderEmulator>(ReaderEmulator::Dialect::Streaming);
        // Firmware and cartridge are set before the emulator starts, so they are in place for the
        // first command.
        emulator->setFirmware(firmware);
        emulator->setCartridge(cart);
        if (!emulator->start(bed->masterFd(tty)))
            return failed(QStringLiteral("the reader emulator did not start on %1").arg(tty));
        return true;
    }

    QString problem;

    QSerialPortInfo portInfo() const
    {
        const auto ports = QSerialPortInfo::availablePorts();
        for (const QSerialPortInfo& info : ports) {
            if (info.systemLocation() == tty)
                return info;
        }
        return QSerialPortInfo(tty);
    }

    // Opens the reader and lets the deferred flash-cartridge detection run; stops the probe timer so the test
    // decides what goes on the wire.
    bool open()
    {
        reader = std::make_unique<DeviceHardwareStreaming>(portInfo(), false);
        reader->openPort();
        if (!reader->isPortOpen())
            return false;
        // Stopped before the event loop runs below, so the timer can't fire during the wait.
        reader->stopTimer();
        if (emulator->cartridge().present) {
            // qWaitFor() keeps processing events, which the deferred detection needs in order to
            // run in this thread.
            if (!QTest::qWaitFor([this] { return emulator->countCommands(ReaderEmulator::DetectFlashcart) >= 1; },
                                 10000))
                return false;
        }
        // Handlers run here may start the timer again, hence the second stop before waiting for
        // the line to go quiet.
        QCoreApplication::processEvents();
        reader->stopTimer();
        return emulator->waitUntilIdle(10000);
    }

    bool failed(const QString& reason)
    {
        problem = reason;
        return false;
    }

    ~StreamingReaderRig()
    {
        // The reader goes first, while its peer still exists; the emulator stops before the
        // testbed that gave it its descriptor is destroyed.
        reader.reset();
        if (emulator)
            emulator->stop();
        emulator.reset();
        bed.reset();
    }
};
