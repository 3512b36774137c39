// Moves a 32 MiB GBA image and a 128 KiB save through each serial dialect, from the reader emulator on the umockdev
// bench's pty, once paced like a USB full-speed link and once unpaced. Reports wall seconds, the reader thread's CPU
// seconds per MiB and, beside each paced row, the protocol's floor and the ratio to it.
//
// The floor is what the protocol cannot go below on the paced link: every byte of the exchange at 1.2 MB/s, in both
// directions (full speed USB is a half-duplex bus), plus one turnaround for every reply the host must wait for before
// it may send again. Legacy game read: the command and every "go" packet wait for their acknowledgement, the 64
// packets of a run follow it. Legacy save write: the command and every 64-byte block wait for theirs. Streaming:
// the command waits for READY, the data flow without turnarounds, and a write waits once more for DONE.
//
// Run: scripts/dev-build.sh bench_serial_dialects && scripts/test-env.sh build/bench/bench_serial_dialects
// The program re-executes itself under the preload (pty shim first, then libumockdev-preload); by hand:
//   LD_PRELOAD=build/tests/support/ptyshim/libvistrel_ptyshim.so:libumockdev-preload.so.0 build/bench/...
// Options: --quick (4 MiB image), --only=legacy|streaming, --paced (skip the unpaced rows).
#include "device/DeviceBase.h"
#include "device/DeviceHardware.h"
#include "device/DeviceHardwareStreaming.h"
#include "device/SerialCommandPacket.h"
#include "romgen/RomGenerator.h"
#include "support/ReaderEmulator.h"
#include "support/UmockdevTestbed.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSerialPortInfo>
#include <QTemporaryDir>

#include <libserialport.h>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

constexpr double LinkBytesPerSecond = 1.2e6;
constexpr double TurnaroundSeconds = 0.001;

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

QByteArray gbaImage(int size)
{
    QByteArray image = RomGenerator::makeGameBoyAdvance("VISTRELBENCH", "VBEN");
    image.reserve(size);
    quint32 x = 12345;
    while (image.size() < size) {
        x = x * 1664525u + 1013904223u;
        image.append(char(x >> 24));
    }
    image.truncate(size);
    return image;
}

QByteArray saveBytes(int size, quint32 seed)
{
    QByteArray save(size, '\0');
    quint32 x = seed;
    for (int i = 0; i < size; ++i) {
        x = x * 22695477u + 1;
        save[i] = char(x >> 16);
    }
    return save;
}

struct Measure
{
    double seconds = 0;
    double cpu = 0;
    bool ok = false;
};

template <typename F> Measure measure(F&& operation)
{
    QElapsedTimer clock;
    const double cpu0 = threadCpuSeconds();
    clock.start();
    Measure m;
    m.ok = operation();
    m.seconds = double(clock.nsecsElapsed()) / 1e9;
    m.cpu = threadCpuSeconds() - cpu0;
    return m;
}

double linkSeconds(qint64 bytes)
{
    return double(bytes) / LinkBytesPerSecond;
}

constexpr qint64 CommandBytes = SerialCommandPacket::Size;

double legacyReadFloor(qint64 imageSize)
{
    const qint64 packets = imageSize / DeviceHardware::PacketSize;
    const qint64 gos = (packets + DeviceHardware::PacketsPerGo - 1) / DeviceHardware::PacketsPerGo;
    const qint64 exchanges = 1 + gos;
    const qint64 bytes =
        exchanges * (CommandBytes + DeviceHardware::AcknowledgementSize) + packets * DeviceHardware::PacketSize;
    return linkSeconds(bytes) + double(exchanges) * TurnaroundSeconds;
}

double legacyWriteFloor(qint64 saveSize)
{
    const qint64 exchanges = 1 + (saveSize + DeviceHardware::BlockSize - 1) / DeviceHardware::BlockSize;
    const qint64 bytes = CommandBytes + saveSize + exchanges * DeviceHardware::AcknowledgementSize;
    return linkSeconds(bytes) + double(exchanges) * TurnaroundSeconds;
}

double streamingFloor(qint64 dataSize, bool write)
{
    const qint64 framing = CommandBytes + 2 * DeviceHardwareStreaming::UnitSize;
    return linkSeconds(dataSize + framing) + (write ? 2 : 1) * TurnaroundSeconds;
}

void report(const char* dialect, const char* pacing, const char* operation, const Measure& m, qint64 bytes,
            double floor)
{
    const double mib = double(bytes) / (1024.0 * 1024.0);
    std::printf("%-9s  %-8s  %-10s  %-4s  %9.3f s  cpu %7.4f s/MiB", dialect, pacing, operation, m.ok ? "ok" : "FAIL",
                m.seconds, m.cpu / mib);
    if (floor > 0)
        std::printf("  floor %8.3f s  ratio %6.3f", floor, m.seconds / floor);
    std::printf("\n");
    std::fflush(stdout);
}

bool run(ReaderEmulator::Dialect dialect, bool paced, int imageSize, int saveSize)
{
    const bool streaming = dialect == ReaderEmulator::Dialect::Streaming;
    UmockdevTestbed bed;
    if (!bed.isValid())
        return false;
    const QString tty = bed.addReader({0x16D0, quint16(streaming ? 0x123E : 0x123D), QStringLiteral("CVBENCH001")});
    ReaderEmulator emulator(dialect);
    ReaderEmulator::CartridgeImage cart;
    cart.platform = ReaderEmulator::Platform::GameBoyAdvance;
    cart.image = gbaImage(imageSize);
    cart.save = saveBytes(saveSize, 1);
    cart.hasLogo = 1;
    emulator.setCartridge(cart);
    emulator.setRecordDataBlocks(false);
    if (!emulator.start(bed.masterFd(tty)))
        return false;

    QSerialPortInfo info(tty);
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        if (port.systemLocation() == tty)
            info = port;
    }
    std::unique_ptr<DeviceBase> reader;
    if (streaming)
        reader = std::make_unique<DeviceHardwareStreaming>(info, false);
    else
        reader = std::make_unique<DeviceHardware>(info, false);
    reader->openPort();
    reader->stopTimer();
    QCoreApplication::processEvents();
    reader->stopTimer();
    emulator.waitUntilIdle(10000);
    if (!reader->isPortOpen() || !reader->getCartridge()) {
        std::fprintf(stderr, "reader did not come up\n");
        return false;
    }
    if (paced)
        emulator.usbFullSpeedPacing();

    const char* name = streaming ? "streaming" : "legacy";
    const char* pacing = paced ? "usb-fs" : "unpaced";
    QByteArray game;
    const Measure read = measure([&] {
        const DataIntegrity result = reader->readGame();
        game = result.data;
        return result.ok && game == cart.image;
    });
    const double readFloor = paced ? (streaming ? streamingFloor(imageSize, false) : legacyReadFloor(imageSize)) : 0;
    report(name, pacing, "read game", read, imageSize, readFloor);

    reader->stopTimer();
    reader->setOperationFlag(DeviceBase::SaveWriteVerifyOff, true);
    const QByteArray next = saveBytes(saveSize, 2);
    const Measure write = measure([&] {
        if (!reader->writeSave(next, next.size()).ok)
            return false;
        return emulator.waitUntilIdle(10000) && emulator.save() == next;
    });
    const double writeFloor = paced ? (streaming ? streamingFloor(saveSize, true) : legacyWriteFloor(saveSize)) : 0;
    report(name, pacing, "write save", write, saveSize, writeFloor);

    reader->stopTimer();
    reader.reset();

    // The bench's own floor: the same game transfer read by bare libserialport calls of 64 KiB, so what the pacing
    // emulator itself loses is not counted against the reader code.
    if (streaming) {
        const Measure floor = measure([&] {
            sp_port* port = nullptr;
            if (sp_get_port_by_name(tty.toLocal8Bit().constData(), &port) != SP_OK)
                return false;
            const auto release = qScopeGuard([port] {
                sp_close(port);
                sp_free_port(port);
            });
            if (sp_open(port, SP_MODE_READ_WRITE) != SP_OK)
                return false;
            const QByteArray command = ReaderEmulator::commandPacket(ReaderEmulator::ReadGame, 0, quint32(imageSize));
            if (sp_blocking_write(port, command.constData(), size_t(command.size()), 2000) != command.size())
                return false;
            const qint64 total = imageSize + 2 * DeviceHardwareStreaming::UnitSize;
            QByteArray buffer(64 * 1024, Qt::Uninitialized);
            qint64 got = 0;
            while (got < total) {
                const int n =
                    sp_blocking_read(port, buffer.data(), size_t(std::min<qint64>(buffer.size(), total - got)), 2000);
                if (n <= 0)
                    return false;
                got += n;
            }
            return true;
        });
        report("raw-libsp", pacing, "read game", floor, imageSize, paced ? streamingFloor(imageSize, false) : 0);
        if (floor.ok)
            std::printf("streaming read game / raw-libsp read game (%s): %.4f\n", pacing, read.seconds / floor.seconds);
    }
    emulator.stop();
    return read.ok && write.ok;
}

} // namespace

int main(int argc, char* argv[])
{
    UmockdevTestbed::ensurePreloaded(argc, argv);
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("QT_LOGGING_RULES", qgetenv("VISTREL_BENCH_LOG").isEmpty() ? "*.debug=false;*.info=false" : "");
    QCoreApplication app(argc, argv);
    if (!UmockdevTestbed::isPreloadActive()) {
        std::fprintf(stderr, "needs the umockdev preload (pty shim first); see the comment at the top\n");
        return 2;
    }
    const QStringList args = app.arguments();
    const bool quick = args.contains(QStringLiteral("--quick"));
    const int imageSize = (quick ? 4 : 32) * 1024 * 1024;
    const int saveSize = 128 * 1024;
    QList<ReaderEmulator::Dialect> dialects{ReaderEmulator::Dialect::Legacy, ReaderEmulator::Dialect::Streaming};
    if (args.contains(QStringLiteral("--only=legacy")))
        dialects = {ReaderEmulator::Dialect::Legacy};
    if (args.contains(QStringLiteral("--only=streaming")))
        dialects = {ReaderEmulator::Dialect::Streaming};

    std::printf("image %d MiB, save %d KiB, link %.1f MB/s with %.0f ms turnaround\n", imageSize / (1024 * 1024),
                saveSize / 1024, LinkBytesPerSecond / 1e6, TurnaroundSeconds * 1000);
    const QList<bool> pacings = args.contains(QStringLiteral("--paced")) ? QList<bool>{true} : QList<bool>{true, false};
    bool ok = true;
    for (const bool paced : pacings) {
        for (const ReaderEmulator::Dialect dialect : dialects)
            ok = run(dialect, paced, imageSize, saveSize) && ok;
    }
    return ok ? 0 : 1;
}
