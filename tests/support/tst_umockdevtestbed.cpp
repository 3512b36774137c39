// test-labels: integration
// test-timeout: 120
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}
#include "romgen/RomGenerator.h"
#include "support/ReaderEmulator.h"
#include "support/UmockdevTestbed.h"

#include <QSerialPortInfo>
#include <QtTest>

#include <libserialport.h>

#include <cerrno>
#include <memory>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// libserialport exactly as the program drives it: look up, open read/write, 115200 8N1 without flow control,
// blocking calls with time-outs.
class SerialHost
{
public:
    // Only the name is converted here, to the 8-bit string the C library takes; no port exists
    // until open() succeeds.
    explicit SerialHost(const QString& device) : m_name(device.toLocal8Bit()) {}
    ~SerialHost() { close(); }

    // Returns false with the library's message kept in error(). A successful lookup allocates the
    // port, which this object then owns until close(). The line settings come after sp_open
    // because libserialport applies them to an open port.
    bool open()
    {
        if (sp_get_port_by_name(m_name.constData(), &m_port) != SP_OK) {
            m_error = QString::fromLocal8Bit(sp_last_error_message());
            return false;
        }
        // The lookup has already allocated the port, so a failed open must free it. Resetting
        // m_port keeps the destructor's close() from closing and freeing it again.
        if (sp_open(m_port, SP_MODE_READ_WRITE) != SP_OK) {
            m_error = QString::fromLocal8Bit(sp_last_error_message());
            sp_free_port(m_port);
            m_port = nullptr;
            return false;
        }
        sp_set_baudrate(m_port, 115200);
        sp_set_bits(m_port, 8);
        sp_set_parity(m_port, SP_PARITY_NONE);
        sp_set_stopbits(m_port, 1);
        sp_set_flowcontrol(m_port, SP_FLOWCONTROL_NONE);
        return true;
    }

    // Does nothing without a port and clears the pointer afterwards, so an explicit close followed
    // by the destructor is harmless.
    void close()
    {
        if (!m_port)
            return;
        sp_close(m_port);
        sp_free_port(m_port);
        m_port = nullptr;
    }

    sp_port* port() const { return m_port; }
    QString error() const { return m_error; }

    // True only if the whole packet was accepted. A time-out gives a short count and an error a
    // negative one, and neither equals data.size().
    bool write(const QByteArray& data, unsigned timeoutMs = 2000)
    {
        return sp_blocking_write(m_port, data.constData(), size_t(data.size()), timeoutMs) == data.size();
    }

    // Waits for the full size or the time-out and returns what arrived. An error's negative count
    // becomes an empty array, so callers have to check the size and cannot tell an error from
    // silence.
    QByteArray read(qsizetype size, unsigned timeoutMs = 2000)
    {
        QByteArray buffer(size, '\0');
        const int n = sp_blocking_read(m_port, buffer.data(), size_t(size), timeoutMs);
        buffer.truncate(std::max(n, 0));
        return buffer;
    }

private:
    QByteArray m_name;
    sp_port* m_port = nullptr;
    QString m_error;
};

// Checks the size and the first five bytes of a 512-byte unit: C0 DE, the done flag, the command
// and its complement. For command 4 with done set that is C0 DE 01 04 FB. The quint8 cast is
// needed because ~ works on a promoted int. The other 507 bytes are not looked at.
bool isFraming(const QByteArray& unit, bool done, quint8 command)
{
    return unit.size() == 512 &&
           unit.left(5) == QByteArray::fromHex("C0DE") + char(done ? 1 : 0) + char(command) + char(quint8(~command));
}

ReaderEmulator::CartridgeImage gbCartridge()
{
    ReaderEmulator::CartridgeImage cartridge;
    cartridge.platform = ReaderEmulator::Platform::GameBoy;
    cartridge.image = RomGenerator::generate(RomGenerator::Kind::GameBoy);
    cartridge.save = QByteArray(8192, char(0x6B));
    return cartridge;
}

} // namespace

// The tests put an emulator on the master descriptor of a testbed reader and talk to it through
// the device path. Locals are declared bed, emulator, host, so they are destroyed in the opposite
// order and the host closes its port first.
class TstUmockdevTestbed : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void portListingShowsReaderIdsAndSerial();
    void addingAndRemovingReadersIsVisible();
    void legacySignatureAndGamePacketsThroughLibserialport();
    void streamingSignatureExchangeThroughLibserialport();
    void reopenedPortStartsClean();
    void unpluggedReaderFailsHostIo();
    void pulledReaderPortClosesAfterItsBedIsGone();
};

// Qt Test runs this before each test function and skips that function if it fails. The dynamic
// loader reads LD_PRELOAD at process start, so it cannot be turned on from here.
void TstUmockdevTestbed::init()
{
    QVERIFY2(
        UmockdevTestbed::isPreloadActive(),
        qPrintable(
            QStringLiteral("the umockdev preload is not active (LD_PRELOAD=%1)").arg(UmockdevTestbed::preloadValue())));
}

void TstUmockdevTestbed::portListingShowsReaderIdsAndSerial()
{
    UmockdevTestbed bed;
    QVERIFY(bed.isValid());
    // With no tty in the testbed Qt falls back to scanning the real /dev and may list ports without USB ids.
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        QVERIFY2(!info.hasVendorIdentifier(), qPrintable(info.systemLocation()));
    const QString tty = bed.addReader(
        {0x16D0, 0x123E, QStringLiteral("CVSN00042"), QStringLiteral("Corvane"), QStringLiteral("SN Tessik")});
    QCOMPARE(tty, QStringLiteral("/dev/ttyACM0"));
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    // Exactly one entry: once the testbed has a tty, nothing from the real /dev may be mixed in.
    QCOMPARE(ports.size(), 1);
    const QSerialPortInfo& info = ports.first();
    QCOMPARE(info.systemLocation(), tty);
    QCOMPARE(info.portName(), QStringLiteral("ttyACM0"));
    QVERIFY(info.hasVendorIdentifier());
    QVERIFY(info.hasProductIdentifier());
    QCOMPARE(info.vendorIdentifier(), quint16(0x16D0));
    QCOMPARE(info.productIdentifier(), quint16(0x123E));
    QCOMPARE(info.serialNumber(), QStringLiteral("CVSN00042"));
    QCOMPARE(info.manufacturer(), QStringLiteral("Corvane"));
    QCOMPARE(info.description(), QStringLiteral("SN Tessik"));
}

void TstUmockdevTestbed::addingAndRemovingReadersIsVisible()
{
    UmockdevTestbed bed;
    const QString first = bed.addReader({0x16D0, 0x123D, QStringLiteral("CVGB0001")});
    const QString second = bed.addReader({0x1D50, 0x6018, QStringLiteral("CVGB0002")});
    QCOMPARE(first, QStringLiteral("/dev/ttyACM0"));
    QCOMPARE(second, QStringLiteral("/dev/ttyACM1"));
    QVERIFY(bed.masterFd(first) >= 0);
    QVERIFY(bed.masterFd(second) >= 0);

    QStringList serials;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        serials.append(info.serialNumber());
    // Sorted so that the comparison does not depend on the order in which ports are listed.
    serials.sort();
    QCOMPARE(serials, (QStringList{QStringLiteral("CVGB0001"), QStringLiteral("CVGB0002")}));

    QVERIFY(bed.removeReader(first));
    // A second removal of the same path reports false, and masterFd() below gives -1 for it.
    QVERIFY(!bed.removeReader(first));
    QCOMPARE(bed.devicePaths(), QStringList{second});
    QCOMPARE(bed.masterFd(first), -1);
    const QList<QSerialPortInfo> remaining = QSerialPortInfo::availablePorts();
    QCOMPARE(remaining.size(), 1);
    QCOMPARE(remaining.first().systemLocation(), second);
    QCOMPARE(remaining.first().productIdentifier(), quint16(0x6018));
    sp_port* gone = nullptr;
    // If the lookup unexpectedly succeeds, the comma expression frees the port and yields false,
    // so the check fails without leaking it.
    QVERIFY(sp_get_port_by_name("/dev/ttyACM0", &gone) != SP_OK || (sp_free_port(gone), false));

    const QString third = bed.addReader({0x16D0, 0x134D, QStringLiteral("CVN640003")});
    // Numbers are not reused: ttyACM0 is free again by now, yet the third reader becomes ttyACM2.
    QCOMPARE(third, QStringLiteral("/dev/ttyACM2"));
    QCOMPARE(QSerialPortInfo::availablePorts().size(), 2);
    QVERIFY(bed.removeReader(second));
    QVERIFY(bed.removeReader(third));
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        QVERIFY2(!info.hasVendorIdentifier(), qPrintable(info.systemLocation()));
}

void TstUmockdevTestbed::legacySignatureAndGamePacketsThroughLibserialport()
{
    UmockdevTestbed bed;
    // An empty description selects the bed's defaults, which the checks below pin down as
    // 16D0:123D with serial CVTEST0001.
    const QString tty = bed.addReader({});
    ReaderEmulator reader(ReaderEmulator::Dialect::Legacy);
    const ReaderEmulator::CartridgeImage cartridge = gbCartridge();
    reader.setCartridge(cartridge);
    QVERIFY(reader.start(bed.masterFd(tty)));

    SerialHost host(tty);
    QVERIFY2(host.open(), qPrintable(host.error()));
    int vid = 0;
    int pid = 0;
    QCOMPARE(sp_get_port_usb_vid_pid(host.port(), &vid, &pid), SP_OK);
    QCOMPARE(vid, 0x16D0);
    QCOMPARE(pid, 0x123D);
    QCOMPARE(QString::fromLocal8Bit(sp_get_port_usb_serial(host.port())), QStringLiteral("CVTEST0001"));

    QVERIFY(host.write(ReaderEmulator::commandPacket(ReaderEmulator::ReadSignature)));
    // The legacy reply is a 64-byte packet followed by the 256-byte signature. The first must be
    // read off, or the signature would start 64 bytes too early.
    QCOMPARE(host.read(64).size(), 64);
    const QByteArray signature = host.read(256);
    QCOMPARE(signature, reader.currentSignature());
    // Bytes 26 to 28 hold the firmware's major, minor and patch numbers, here the emulator's
    // default 9.5.0.
    QCOMPARE(signature.mid(26, 3), QByteArray::fromHex("090500"));

    QVERIFY(host.write(ReaderEmulator::commandPacket(ReaderEmulator::ReadGame, 0, quint32(cartridge.image.size()), 0)));
    QCOMPARE(host.read(64).size(), 64);
    QByteArray game;
    for (int packet = 0; packet < cartridge.image.size() / 256; ++packet) {
        // The host has to ask for each run of 64 packets, or 16384 bytes, and read a 64-byte
        // answer before the data goes on. A 32768-byte image makes 128 packets, with requests
        // before packets 0 and 64, hence the two Go packets expected below.
        if (packet % 64 == 0) {
            QVERIFY(host.write(QByteArray(64, '\0')));
            QCOMPARE(host.read(64).size(), 64);
        }
        const QByteArray data = host.read(256);
        QCOMPARE(data.size(), 256);
        game += data;
    }
    QCOMPARE(game, cartridge.image);
    QCOMPARE(reader.countPackets(ReaderEmulator::PacketKind::Go), 2);
    QVERIFY2(reader.protocolViolations().isEmpty(), qPrintable(reader.protocolViolations().join('\n')));
}

void TstUmockdevTestbed::streamingSignatureExchangeThroughLibserialport()
{
    UmockdevTestbed bed;
    const QString tty = bed.addReader({0x16D0, 0x134D, QStringLiteral("CVN640001")});
    ReaderEmulator reader(ReaderEmulator::Dialect::Streaming);
    ReaderEmulator::CartridgeImage cartridge;
    cartridge.platform = ReaderEmulator::Platform::Nintendo64;
    cartridge.image = RomGenerator::generate(RomGenerator::Kind::Nintendo64);
    reader.setCartridge(cartridge);
    ReaderEmulator::FirmwareVersions firmware;
    firmware.readerMajor = 10;
    firmware.readerMinor = 1;
    firmware.readerPatch = 2;
    reader.setFirmware(firmware);
    reader.usbFullSpeedPacing();
    QVERIFY(reader.start(bed.masterFd(tty)));

    SerialHost host(tty);
    QVERIFY2(host.open(), qPrintable(host.error()));
    // A streaming reply is three 512-byte units: framing with done clear, the signature, framing
    // with done set. The second round would go out of step if the first left a unit unread.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(host.write(ReaderEmulator::commandPacket(ReaderEmulator::ReadSignature)));
        QVERIFY(isFraming(host.read(512, 5000), false, ReaderEmulator::ReadSignature));
        const QByteArray signature = host.read(512);
        QCOMPARE(signature, reader.currentSignature());
        QCOMPARE(quint8(signature.at(2)), 0x60);
        // Major 10, minor 1 and patch 2 from the firmware set above, one byte each, so 10 appears
        // as 0a.
        QCOMPARE(signature.mid(26, 3), QByteArray::fromHex("0a0102"));
        // The long time-out costs nothing on success, because the read returns as soon as all 512
        // bytes are there.
        QVERIFY(isFraming(host.read(512, 30000), true, ReaderEmulator::ReadSignature));
    }
    QCOMPARE(reader.countCommands(ReaderEmulator::ReadSignature), 2);
    // Nothing is left over for the next transaction.
    QVERIFY(host.read(1, 200).isEmpty());
}

void TstUmockdevTestbed::reopenedPortStartsClean()
{
    UmockdevTestbed bed;
    const QString tty = bed.addReader({});
    ReaderEmulator reader(ReaderEmulator::Dialect::Streaming);
    reader.setCartridge(gbCartridge());
    QVERIFY(reader.start(bed.masterFd(tty)));

    {
        SerialHost host(tty);
        QVERIFY2(host.open(), qPrintable(host.error()));
        QVERIFY(host.write(ReaderEmulator::commandPacket(ReaderEmulator::ReadSignature)));
        QVERIFY(isFraming(host.read(512), false, ReaderEmulator::ReadSignature));
        // Closed with the signature and DONE unread, as the version probe can leave a reader.
        QVERIFY(reader.waitUntilIdle(5000));
    }
    // The emulator notices the close in its own time, so the count is polled instead of compared
    // once.
    QTRY_COMPARE(reader.hangups(), 1);

    SerialHost host(tty);
    QVERIFY2(host.open(), qPrintable(host.error()));
    QVERIFY(host.write(ReaderEmulator::commandPacket(ReaderEmulator::ReadSignature)));
    // Stale bytes from the first session would show up here: the old signature would be read in
    // place of the opening framing.
    QVERIFY(isFraming(host.read(512), false, ReaderEmulator::ReadSignature));
    QCOMPARE(host.read(512), reader.currentSignature());
    QVERIFY(isFraming(host.read(512), true, ReaderEmulator::ReadSignature));
}

void TstUmockdevTestbed::unpluggedReaderFailsHostIo()
{
    UmockdevTestbed bed;
    const QString tty = bed.addReader({});
    ReaderEmulator reader(ReaderEmulator::Dialect::Legacy);
    reader.setCartridge(gbCartridge());
    QVERIFY(reader.start(bed.masterFd(tty)));
    SerialHost host(tty);
    QVERIFY2(host.open(), qPrintable(host.error()));
    QVERIFY(host.write(ReaderEmulator::commandPacket(ReaderEmulator::ReadSignature)));
    // Takes the whole reply, 64 plus 256 bytes, so that the read after the unplug cannot be
    // satisfied by leftovers.
    QCOMPARE(host.read(64 + 256).size(), 64 + 256);

    // The emulator works on the bed's master descriptor, so it is stopped before the reader is
    // removed.
    reader.stop();
    QVERIFY(bed.removeReader(tty));
    QByteArray buffer(256, '\0');
    const int written = sp_blocking_write(host.port(), ReaderEmulator::commandPacket(4).constData(), 64, 500);
    const int received = sp_blocking_read(host.port(), buffer.data(), 256, 500);
    qDebug() << "after unplug: write" << written << "read" << received;
    QVERIFY(received <= 0);
    // A failing write is demanded only as root, since hanging up the pty needs that; otherwise its
    // result is just logged. The read must deliver nothing in either case.
    if (::geteuid() == 0)
        QVERIFY2(written < 0, "the write to an unplugged reader succeeded");
}

// The program closes a pulled reader's port whenever its thread gets to it, which may be after the bed is gone: the
// terminal requests of the close must fail at once, as on an unplugged port, not wait for a bed that never answers.
void TstUmockdevTestbed::pulledReaderPortClosesAfterItsBedIsGone()
{
    if (::geteuid() != 0)
        QSKIP("the bench's pull hangs up the pty, which needs root");
    // Held by pointer so that the bed can be destroyed while the host still has its port open.
    auto bed = std::make_unique<UmockdevTestbed>();
    const QString tty = bed->addReader({});
    ReaderEmulator reader(ReaderEmulator::Dialect::Legacy);
    reader.setCartridge(gbCartridge());
    QVERIFY(reader.start(bed->masterFd(tty)));
    SerialHost host(tty);
    QVERIFY2(host.open(), qPrintable(host.error()));
    // The raw descriptor is fetched while the port is open, so the test can issue a terminal
    // request itself and see its errno.
    int fd = -1;
    QCOMPARE(sp_get_port_handle(host.port(), &fd), SP_OK);

    reader.stop();
    QVERIFY(bed->removeReader(tty));
    bed.reset();
    // Cleared so that the EIO checked below can only come from this request; it is what Linux
    // returns for requests on a hung-up terminal.
    errno = 0;
    QCOMPARE(::ioctl(fd, TIOCNXCL), -1);
    QCOMPARE(errno, EIO);
    host.close();
}

VISTREL_UMOCKDEV_GUILESS_MAIN(TstUmockdevTestbed)
#include "tst_umockdevtestbed.moc"
