// test-labels: integration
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

#include <libserialport.h>
#include <memory>
#include <sys/file.h>

namespace {

QSerialPortInfo portInfoFor(const QString& tty)
{
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : ports) {
        if (info.systemLocation() == tty)
            return info;
    }
    return QSerialPortInfo(tty);
}

ReaderEmulator::CartridgeImage gameBoyCartridge()
{
    ReaderEmulator::CartridgeImage cart;
    cart.platform = ReaderEmulator::Platform::GameBoy;
    cart.image = RomGenerator::generate(RomGenerator::Kind::GameBoy);
    return cart;
}

} // namespace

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
    void cleanup() { m_bed.reset(); }

    void streamingOnlyProductsNeedNoProbe_data()
    {
        QTest::addColumn<int>("productId");
        QTest::newRow("SN reader") << 0x123E;
        QTest::newRow("64 reader") << 0x134D;
    }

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
        QVERIFY(emulator.waitUntilInputRead(10000));
        QCOMPARE(emulator.bytesReceived(), 0);
        QVERIFY(!device->isPortOpen());
        emulator.stop();
    }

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
        QTest::newRow("200.0.0") << 200 << 0 << 0 << true;
    }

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
        QVERIFY(streaming ? dynamic_cast<DeviceHardwareStreaming*>(device.get()) != nullptr
                          : dynamic_cast<DeviceHardware*>(device.get()) != nullptr);
        // One signature transaction per probe, taken whole (READY, signature, DONE) and the port left closed.
        QCOMPARE(emulator.countCommands(ReaderEmulator::ReadSignature), 2);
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
        firmware.readerMajor = 12;
        emulator.setFirmware(firmware);
        emulator.setCartridge(gameBoyCartridge());
        QVERIFY(emulator.start(m_bed->masterFd(tty)));
        // The legacy reply starts with the acknowledgement, whose bytes stand where the version would be.
        std::unique_ptr<DeviceBase> device(DeviceFactory::create(portInfoFor(tty), false));
        QVERIFY(!device->isStreaming());
        QCOMPARE(emulator.countCommands(ReaderEmulator::ReadSignature), 1);
        emulator.stop();
    }

    void shortOrMissingRepliesGiveTheLegacyDialect_data()
    {
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<bool>("dropReply");
        QTest::addColumn<int>("expectedMajor");
        QTest::newRow("no reply") << QByteArray() << true << 0;
        QByteArray version29(29, '\0');
        version29[26] = 11;
        QTest::newRow("29 bytes are enough") << version29 << false << 11;
        QTest::newRow("4 bytes C0 DE 00 04") << QByteArray("\xC0\xDE\x00\x04", 4) << false << 0;
    }

    void shortOrMissingRepliesGiveTheLegacyDialect()
    {
        QFETCH(QByteArray, signature);
        QFETCH(bool, dropReply);
        QFETCH(int, expectedMajor);
        QVERIFY2(bench(), "the umockdev preload or testbed did not start");
        const QString tty = m_bed->addReader({0x16D0, 0x123D, QStringLiteral("CVFACT0004")});
        ReaderEmulator emulator(ReaderEmulator::Dialect::Legacy);
        emulator.setCartridge(gameBoyCartridge());
        // The legacy acknowledgement is the start of what the probe reads first.
        emulator.setLegacyAcknowledgement(signature.isEmpty() ? QByteArray(64, '\0') : signature);
        if (dropReply)
            emulator.dropReply(ReaderEmulator::ReadSignature);
        QVERIFY(emulator.start(m_bed->masterFd(tty)));
        const VersionProperties::Version version = DeviceFactory::probeVersion(portInfoFor(tty));
        QCOMPARE(version.major, expectedMajor);
        emulator.stop();
    }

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
        QCOMPARE(flock(fd, LOCK_EX | LOCK_NB), 0);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to open port:")));
        std::unique_ptr<DeviceBase> device(DeviceFactory::create(portInfoFor(tty), false));
        QVERIFY(!device->isStreaming());
        QVERIFY(emulator.waitUntilInputRead(10000));
        QCOMPARE(emulator.bytesReceived(), 0);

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
