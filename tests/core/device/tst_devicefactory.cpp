// test-labels: integration
// test-cost: 30
// test-timeout: 240
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}
#include "device/DeviceFactory.h"
#include "device/DeviceHardware.h"
#include "device/DeviceHardwareStreaming.h"
#include "device/SerialCommandPacket.h"
#include "romgen/RomGenerator.h"
#include "support/ReaderEmulator.h"
#include "support/UmockdevTestbed.h"

#include <QSerialPortInfo>
#include <QTest>

#include <atomic>
#include <libserialport.h>
#include <memory>
#include <sys/file.h>
#include <utility>

namespace {

// Matching on the full device path returns the enumerated entry, which carries the vendor id,
// product id and serial number given to the testbed. If nothing matches, the info is built from
// the path alone.
QSerialPortInfo portInfoFor(const QString& tty)
{
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : ports) {
        if (info.systemLocation() == tty)
            return info;
    }
    return QSerialPortInfo(tty);
}

// The probe logs this for every attempt that got no answer; on a loaded machine an attempt can go unanswered, and
// then the probe asks again. Counting them tells how many signature commands the probes sent.
std::atomic<int> silentAttempts{0};
// The handler that was active before countSilentAttempts; initTestCase() fills it and
// cleanupTestCase() puts it back.
QtMessageHandler testHandler = nullptr;

void countSilentAttempts(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Counting does not swallow the message: it is passed on in every case, because QTest's own
    // handler must still see it or the ignoreMessage() expectations below would not be met.
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("Failed to read response from device")))
        ++silentAttempts;
    testHandler(type, context, message);
}

ReaderEmulator::CartridgeImage gameBoyCartridge()
{
    ReaderEmulator::CartridgeImage cart;
    cart.platform = ReaderEmulator::Platform::GameBoy;
    cart.image = RomGenerator::generate(RomGenerator::Kind::GameBoy);
    return cart;
}

} // namespace

// The tests that use the testbed follow one path: bench() makes a fresh one, addReader() puts a
// tty on it, a ReaderEmulator plays the firmware on the master end, and DeviceFactory opens the
// tty from the other side. The emulator has to be set up and started before the factory is called,
// since the probe asks straight away. Being a local, it is gone before cleanup() releases the
// testbed whose descriptor it uses.
class TestDeviceFactory : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<UmockdevTestbed> m_bed;

    // The testbed is ours and must start: a missing preload or testbed fails the test.
    bool bench()
    {
        if (!UmockdevTestbed::isPreloadActive())
            return false;
        m_bed = std::make_unique<UmockdevTestbed>();
        return m_bed->isValid();
    }

private slots:
    void initTestCase()
    {
        // A legacy reader's reply never fills the probe's read, so every legacy probe lasts one whole time-out.
        DeviceFactory::setProbeTimeout(1000);
        testHandler = qInstallMessageHandler(countSilentAttempts);
    }
    void cleanupTestCase() { qInstallMessageHandler(std::exchange(testHandler, nullptr)); }
    // QTest calls init() before each data row too, so the command sums below start from zero for
    // every row.
    void init() { silentAttempts = 0; }
    void cleanup() { m_bed.reset(); }

    void streamingOnlyProductsNeedNoProbe_data()
    {
        QTest::addColumn<int>("productId");
        QTest::newRow("SN reader") << 0x123E;
        QTest::newRow("64 reader") << 0x134D;
    }

    // The product id alone must settle the dialect. The emulator speaks Legacy on purpose: a probe
    // would show up in bytesReceived(), and its reply would point to the wrong class.
    void streamingOnlyProductsNeedNoProbe()
    {
        QFETCH(int, productId);
        QVERIFY2(bench(), "the umockdev preload or testbed did not start");
        const QString tty = m_bed->addReader({0x16D0, quint16(productId), QStringLiteral("CVFACT0001")});
        QVERIFY(!tty.isEmpty());
        // A reader that would answer as legacy firmware: no exchange may happen at all.
        ReaderEmulator emulator(ReaderEmulator::Dialect::Legacy);
        emulator.setCartridge(gameBoyCartridge());
        QVERIFY(emulator.start(m_bed->masterFd(tty)));

        std::unique_ptr<DeviceBase> device(DeviceFactory::create(portInfoFor(tty), false));
        QVERIFY(device);
        QVERIFY(device->isStreaming());
        QVERIFY(dynamic_cast<DeviceHardwareStreaming*>(device.get()));
        QCOMPARE(int(device->getProductId()), productId);
        // Waits until the emulator has taken whatever lies in the terminal; comparing earlier
        // could find zero while written bytes were still on their way.
        QVERIFY(emulator.waitUntilInputRead(10000));
        QCOMPARE(emulator.bytesReceived(), 0);
        QVERIFY(!device->isPortOpen());
        emulator.stop();
    }

    // The rows stand on both sides of the switch to streaming, between 9.5.0 and 9.5.1. Versions
    // compare by major, then minor, then patch: 9.4.255 stays legacy in spite of its large patch,
    // and 10.0.0 is streaming although its minor is below 5.
    void gbReaderDialectFollowsProbedFirmware_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("patch");
        QTest::addColumn<bool>("streaming");
        QTest::newRow("9.5.0") << 9 << 5 << 0 << false;
        QTest::newRow("9.5.1") << 9 << 5 << 1 << true;
        QTest::newRow("9.6.0") << 9 << 6 << 0 << true;
        QTest::newRow("10.0.0") << 10 << 0 << 0 << true;
        QTest::newRow("9.4.255") << 9 << 4 << 255 << false;
        // 200 does not fit a signed byte; read as one it would become -56, fall below 9 and give
        // the legacy dialect.
        QTest::newRow("200.0.0") << 200 << 0 << 0 << true;
    }

    // The emulator answers in the Streaming dialect for all rows, even those that expect
    // DeviceHardware, so the result hangs on the version numbers and not on the form of the reply.
    void gbReaderDialectFollowsProbedFirmware()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, patch);
        QFETCH(bool, streaming);
        QVERIFY2(bench(), "the umockdev preload or testbed did not start");
        const QString tty = m_bed->addReader({0x16D0, 0x123D, QStringLiteral("CVFACT0002")});
        ReaderEmulator emulator(ReaderEmulator::Dialect::Streaming);
        ReaderEmulator::FirmwareVersions firmware;
        firmware.readerMajor = major;
        firmware.readerMinor = minor;
        firmware.readerPatch = patch;
        emulator.setFirmware(firmware);
        emulator.setCartridge(gameBoyCartridge());
        QVERIFY(emulator.start(m_bed->masterFd(tty)));

        const VersionProperties::Version version = DeviceFactory::probeVersion(portInfoFor(tty));
        QCOMPARE(version, (VersionProperties::Version{VersionProperties::ReaderFirmware, major, minor, patch}));
        QCOMPARE(version.kind, int(VersionProperties::ReaderFirmware));

        std::unique_ptr<DeviceBase> device(DeviceFactory::create(portInfoFor(tty), false));
        QVERIFY(device);
        QCOMPARE(device->isStreaming(), streaming);
        // isStreaming() is what the object says of itself; the cast checks the class that was
        // really built.
        QVERIFY(streaming ? dynamic_cast<DeviceHardwareStreaming*>(device.get()) != nullptr
                          : dynamic_cast<DeviceHardware*>(device.get()) != nullptr);
        // One signature transaction per probe, taken whole (READY, signature, DONE) and the port left closed.
        QVERIFY(emulator.waitUntilInputRead(10000));
        // probeVersion() and create() probe once each, which makes two commands. If one attempt
        // timed out, silentAttempts is 1 and the probe asked again, so 3 are expected.
        QCOMPARE(emulator.countCommands(ReaderEmulator::ReadSignature), 2 + silentAttempts);
        QVERIFY(emulator.protocolViolations().isEmpty());
        const QList<ReaderEmulator::HostPacket> packets = emulator.hostPackets();
        QCOMPARE(packets.first().bytes, ReaderEmulator::commandPacket(ReaderEmulator::ReadSignature));
        emulator.stop();
    }

    void legacyReaderGetsTheLegacyDialect()
    {
        QVERIFY2(bench(), "the umockdev preload or testbed did not start");
        const QString tty = m_bed->addReader({0x16D0, 0x123D, QStringLiteral("CVFACT0003")});
        ReaderEmulator emulator(ReaderEmulator::Dialect::Legacy);
        ReaderEmulator::FirmwareVersions firmware;
        // By the version rule, major 12 would mean streaming. The legacy result therefore shows
        // that the factory did not take this number from a reply that is laid out differently.
        firmware.readerMajor = 12;
        emulator.setFirmware(firmware);
        emulator.setCartridge(gameBoyCartridge());
        QVERIFY(emulator.start(m_bed->masterFd(tty)));
        // The legacy reply starts with the acknowledgement, whose bytes stand where the version would be.
        std::unique_ptr<DeviceBase> device(DeviceFactory::create(portInfoFor(tty), false));
        QVERIFY(device);
        QVERIFY(!device->isStreaming());
        QVERIFY(emulator.waitUntilInputRead(10000));
        QCOMPARE(emulator.countCommands(ReaderEmulator::ReadSignature), 1 + silentAttempts);
        emulator.stop();
    }

    void dialectIsDecidedOnlyOnAnAnswer_data()
    {
        QTest::addColumn<bool>("streaming");
        QTest::addColumn<int>("silentTransactions");
        QTest::addColumn<bool>("answered");
        // Leaves exactly one attempt to be answered: if ProbeAttempts were 3, two replies would be
        // dropped and the third would get through.
        const int lastChance = DeviceFactory::ProbeAttempts - 1;
        QTest::newRow("streaming reader answering the last attempt") << true << lastChance << true;
        QTest::newRow("legacy reader answering the last attempt") << false << lastChance << true;
        QTest::newRow("streaming reader never answering") << true << DeviceFactory::ProbeAttempts << false;
        QTest::newRow("legacy reader never answering") << false << DeviceFactory::ProbeAttempts << false;
    }

    // A time-out is no answer: the reader is asked again, and one that never answers is not used with a guessed
    // dialect (a streaming reader driven in the legacy one).
    void dialectIsDecidedOnlyOnAnAnswer()
    {
        QFETCH(bool, streaming);
        QFETCH(int, silentTransactions);
        QFETCH(bool, answered);
        QVERIFY2(bench(), "the umockdev preload or testbed did not start");
        const QString tty = m_bed->addReader({0x16D0, 0x123D, QStringLiteral("CVFACT0006")});
        ReaderEmulator emulator(streaming ? ReaderEmulator::Dialect::Streaming : ReaderEmulator::Dialect::Legacy);
        ReaderEmulator::FirmwareVersions firmware;
        // Major and patch keep their defaults, 9 and 0, so this gives 9.6.0 or 9.5.0, one on each
        // side of the switch.
        firmware.readerMinor = streaming ? 6 : 5;
        emulator.setFirmware(firmware);
        emulator.setCartridge(gameBoyCartridge());
        emulator.dropReply(ReaderEmulator::ReadSignature, silentTransactions);
        QVERIFY(emulator.start(m_bed->masterFd(tty)));

        // QTest fails a test whose expected message does not arrive, so this also demands the
        // warning. It has to be registered before create() runs.
        if (!answered)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("did not answer")));
        std::unique_ptr<DeviceBase> device(DeviceFactory::create(portInfoFor(tty), false));
        QVERIFY(emulator.waitUntilInputRead(10000));
        QCOMPARE(bool(device), answered);
        if (answered) {
            QCOMPARE(device->isStreaming(), streaming);
            QCOMPARE(emulator.countCommands(ReaderEmulator::ReadSignature), 1 + silentAttempts);
        } else {
            // No attempt was answered here, so the one extra command of the other branch is absent
            // and the count must stop at the limit.
            QCOMPARE(emulator.countCommands(ReaderEmulator::ReadSignature), DeviceFactory::ProbeAttempts);
        }
        // At least, not exactly: a loaded machine can lose a further reply that the emulator did
        // send.
        QVERIFY(silentAttempts >= silentTransactions);
        QVERIFY(emulator.protocolViolations().isEmpty());
        emulator.stop();
    }

    void silentReaderGivesNoVersion()
    {
        QVERIFY2(bench(), "the umockdev preload or testbed did not start");
        const QString tty = m_bed->addReader({0x16D0, 0x123D, QStringLiteral("CVFACT0007")});
        ReaderEmulator emulator(ReaderEmulator::Dialect::Streaming);
        emulator.setCartridge(gameBoyCartridge());
        emulator.dropReply(ReaderEmulator::ReadSignature, DeviceFactory::ProbeAttempts);
        QVERIFY(emulator.start(m_bed->masterFd(tty)));
        // Starts at the opposite value, so the comparison below proves that probeVersion() wrote
        // to it. Version 0.0.0 alone would not tell silence from a port that could not be opened.
        DeviceFactory::ProbeOutcome outcome = DeviceFactory::ProbeOutcome::Answered;
        QCOMPARE(DeviceFactory::probeVersion(portInfoFor(tty), &outcome),
                 (VersionProperties::Version{VersionProperties::ReaderFirmware, 0, 0, 0}));
        QCOMPARE(outcome, DeviceFactory::ProbeOutcome::NoAnswer);
        emulator.stop();
    }

    void shortRepliesGiveTheLegacyDialect_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("expectedMajor");
        QByteArray version29(29, '\0');
        // The major number is expected at offset 26, which a reply of 29 bytes, offsets 0 to 28,
        // still contains.
        version29[26] = 11;
        QTest::newRow("29 bytes are enough") << version29 << 11;
        // The explicit length is needed because the third byte is zero: without it the array would
        // end after C0 DE. Offset 26 does not exist in this reply, so the major is expected to be
        // 0 although the reader did answer.
        QTest::newRow("4 bytes C0 DE 00 04") << QByteArray("\xC0\xDE\x00\x04", 4) << 0;
    }

    void shortRepliesGiveTheLegacyDialect()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, expectedMajor);
        QVERIFY2(bench(), "the umockdev preload or testbed did not start");
        const QString tty = m_bed->addReader({0x16D0, 0x123D, QStringLiteral("CVFACT0004")});
        ReaderEmulator emulator(ReaderEmulator::Dialect::Legacy);
        emulator.setCartridge(gameBoyCartridge());
        // Sent again to every attempt a loaded machine may make.
        for (int i = 0; i < DeviceFactory::ProbeAttempts; ++i)
            emulator.replyWith(ReaderEmulator::ReadSignature, reply);
        QVERIFY(emulator.start(m_bed->masterFd(tty)));
        DeviceFactory::ProbeOutcome outcome = DeviceFactory::ProbeOutcome::NoAnswer;
        const VersionProperties::Version version = DeviceFactory::probeVersion(portInfoFor(tty), &outcome);
        QCOMPARE(outcome, DeviceFactory::ProbeOutcome::Answered);
        QCOMPARE(version.major, expectedMajor);
        emulator.stop();
    }

    // When the port cannot be opened, create() still returns a device, in the legacy dialect. A
    // reader that was opened but stayed silent gives null instead.
    void portHeldByAnotherProcessIsNotWrittenTo()
    {
        QVERIFY2(bench(), "the umockdev preload or testbed did not start");
        const QString tty = m_bed->addReader({0x16D0, 0x123D, QStringLiteral("CVFACT0005")});
        ReaderEmulator emulator(ReaderEmulator::Dialect::Streaming);
        ReaderEmulator::FirmwareVersions firmware;
        firmware.readerMinor = 7;
        emulator.setFirmware(firmware);
        emulator.setCartridge(gameBoyCartridge());
        QVERIFY(emulator.start(m_bed->masterFd(tty)));

        // The reader of another instance holds the port the way every reader object takes it.
        sp_port* holder = nullptr;
        QCOMPARE(sp_get_port_by_name(tty.toLocal8Bit().constData(), &holder), SP_OK);
        QCOMPARE(sp_open(holder, SP_MODE_READ_WRITE), SP_OK);
        int fd = -1;
        QCOMPARE(sp_get_port_handle(holder, &fd), SP_OK);
        // flock belongs to the open file description and not to the process, so a second open of
        // the tty in this same process is refused just as one from another process would be.
        QCOMPARE(flock(fd, LOCK_EX | LOCK_NB), 0);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to open port:")));
        std::unique_ptr<DeviceBase> device(DeviceFactory::create(portInfoFor(tty), false));
        QVERIFY(!device->isStreaming());
        QVERIFY(emulator.waitUntilInputRead(10000));
        QCOMPARE(emulator.bytesReceived(), 0);

        // Closing the descriptor drops the lock. The next probe then reads 9.7.0 on the same port,
        // which shows that the lock was what stood in the way.
        sp_close(holder);
        sp_free_port(holder);
        QCOMPARE(DeviceFactory::probeVersion(portInfoFor(tty)),
                 (VersionProperties::Version{VersionProperties::ReaderFirmware, 9, 7, 0}));
        emulator.stop();
    }

    void missingPortGivesTheDefaultVersion()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to (get|open) port")));
        const VersionProperties::Version version =
            DeviceFactory::probeVersion(QSerialPortInfo(QStringLiteral("/dev/ttyNOSUCHPORT9")));
        QCOMPARE(version, (VersionProperties::Version{VersionProperties::ReaderFirmware, 0, 0, 0}));
    }
};

VISTREL_UMOCKDEV_GUILESS_MAIN(TestDeviceFactory)
#include "tst_devicefactory.moc"
