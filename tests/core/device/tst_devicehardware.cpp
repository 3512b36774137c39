// test-labels: integration
// test-timeout: 300
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}
#include "device/DeviceHardware.h"
#include "device/GBCameraController.h"
#include "device/SerialCommandPacket.h"
#include "romgen/RomGenerator.h"
#include "services/Paths.h"
#include "support/ReaderEmulator.h"
#include "support/ThreadDrain.h"
#include "support/UmockdevTestbed.h"

#include "FullDisk.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Opens protected parts of DeviceHardware to the tests: the cartridge for writing, the camera
// controller, the signal connections and the frame timer. None of the reader's behaviour is
// overridden.
class TestableReader : public DeviceHardware
{
public:
    using DeviceHardware::DeviceHardware;
    Cartridge::Ptr cart() const { return cartridge(); }
    void attachCameraController()
    {
        if (!m_cameraController)
            m_cameraController = new GBCameraController(this);
    }
    // receivers() is protected in QObject. The count reveals whether a second openPort() connected
    // the error signal twice.
    int deviceErrorReceivers() const { return receivers(SIGNAL(onDeviceError(QString, QString))); }
    bool isCameraPolling() const { return m_peripheralTimer->isActive(); }
};

// Counts in subfolders too, and gives 0 for a folder that does not exist, so a test may ask before
// anything was stored.
int countFiles(const QString& folder)
{
    int count = 0;
    QDirIterator it(Paths::getAppDataPath() + QLatin1Char('/') + folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

QByteArray patternBytes(int size, int seed)
{
    QByteArray bytes(size, '\0');
    // Without the i >> 8 term the pattern would repeat every 256 bytes, since 7 * 256 is a
    // multiple of 256, and swapped or repeated blocks would go unnoticed. With seed 11, byte 0 is
    // 11 and byte 256 is (1792 + 11 + 1) & 0xFF = 12.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed + (i >> 8)) & 0xFF);
    return bytes;
}

// Upper case, because romHashMD5 holds its digest in that form and the strings are compared as
// they are.
QString upperMd5(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex().toUpper());
}

// Commands the host sent, with their save-size field, from the emulator's record.
QList<ReaderEmulator::HostPacket> commandPackets(const ReaderEmulator& emulator, int command)
{
    QList<ReaderEmulator::HostPacket> result;
    for (const auto& packet : emulator.hostPackets()) {
        // Go packets carry the command they belong to as well, so the kind has to be tested or
        // they would be counted as commands.
        if (packet.kind == ReaderEmulator::PacketKind::Command && packet.command == command)
            result << packet;
    }
    return result;
}

// Both preloads in the order the testbed needs: the pty shim first, then umockdev.
bool preloadActive()
{
    const QStringList entries = qEnvironmentVariable("LD_PRELOAD").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const qsizetype shim = entries.indexOf(UmockdevTestbed::ptyShimPath());
    // Stays -1 when no umockdev entry is found, and the final comparison rejects that because -1
    // cannot be greater than a shim index of 0 or more. With the shim at 0 and umockdev at 1 the
    // check passes; the other way round it fails.
    qsizetype umockdev = -1;
    for (qsizetype i = 0; i < entries.size() && umockdev < 0; ++i) {
        if (entries.at(i).contains(QLatin1String("libumockdev-preload")))
            umockdev = i;
    }
    return shim >= 0 && umockdev > shim && !qEnvironmentVariableIsEmpty("UMOCKDEV_DIR");
}

} // namespace

// One testbed and one tty, made in initTestCase(), serve the whole class, while emulator and
// reader are made anew in a test, mostly through connectReader(). Commands go from DeviceHardware
// through the tty to the emulator, which answers in the legacy dialect from the image and save it
// was given and records the packets it receives. The tests then compare the returned
// DataIntegrity, the signals caught by spies, and the emulator's records or stored bytes.
class TestDeviceHardware : public QObject
{
    Q_OBJECT

private:
    // Declared first and so destroyed last, after the reader and the emulator that use its tty.
    std::unique_ptr<UmockdevTestbed> m_bed;
    QString m_tty;
    std::unique_ptr<ReaderEmulator> m_emulator;
    std::unique_ptr<TestableReader> m_reader;
    // Image and save as gameBoyCartridge() last generated them, kept as the expected result of
    // reads. Another call to it replaces both.
    QByteArray m_image;
    QByteArray m_save;

    QSerialPortInfo portInfo() const
    {
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
            if (info.systemLocation() == m_tty)
                return info;
        }
        return {};
    }

    ReaderEmulator::CartridgeImage gameBoyCartridge(uint8_t headerType = 0x10)
    {
        RomGenerator::GameBoyOptions options;
        options.cartridgeType = headerType;
        // These two size codes give the 32768 bytes of ROM and the 8192 bytes of save that the
        // reader later reports; the save pattern below has to have the same length.
        options.romSizeCode = 0x00;
        options.ramSizeCode = 0x02;
        m_image = RomGenerator::makeGameBoy(options);
        m_save = patternBytes(8192, 11);
        ReaderEmulator::CartridgeImage cartridge;
        cartridge.platform = ReaderEmulator::Platform::GameBoy;
        cartridge.image = m_image;
        cartridge.save = m_save;
        return cartridge;
    }

    // Starts the emulator with the cartridge and opens a reader on the testbed's tty.
    bool connectReader(const ReaderEmulator::CartridgeImage& cartridge,
                       const ReaderEmulator::FirmwareVersions& firmware = {})
    {
        m_emulator = std::make_unique<ReaderEmulator>(ReaderEmulator::Dialect::Legacy);
        m_emulator->setFirmware(firmware);
        m_emulator->setCartridge(cartridge);
        // The emulator must be answering before openPort(), which asks for the signature at once.
        if (!m_emulator->start(m_bed->masterFd(m_tty)))
            return false;
        const QSerialPortInfo info = portInfo();
        if (info.isNull())
            return false;
        m_reader = std::make_unique<TestableReader>(info, false);
        m_reader->openPort();
        // An open port alone is not enough, because the tests go on to dereference cart().
        return m_reader->isPortOpen() && m_reader->cart() != nullptr;
    }

private slots:
    void initTestCase()
    {
        // The testbed is made before the preload check, since preloadActive() also wants
        // UMOCKDEV_DIR, which umockdev sets when a testbed comes up.
        m_bed = std::make_unique<UmockdevTestbed>();
        QVERIFY2(preloadActive(), qPrintable(QStringLiteral("the umockdev preload is not active (LD_PRELOAD=%1)")
                                                 .arg(UmockdevTestbed::preloadValue())));
        QVERIFY(m_bed->isValid());
        m_tty = m_bed->addReader({0x16D0, 0x123D, QStringLiteral("CVTEST0001")});
        QVERIFY(!m_tty.isEmpty());
    }

    void init()
    {
        // Files left by an earlier test would spoil the countFiles() results, which expect 0 or 1.
        QDir(Paths::getAppDataPath() + QStringLiteral("/vault")).removeRecursively();
        QDir(Paths::getAppDataPath() + QStringLiteral("/archive")).removeRecursively();
    }

    void cleanup()
    {
        // The reader goes first, so that it closes its port while the emulator still serves the
        // other end. The emulator must then stop before the next test starts another one on the
        // same descriptor.
        m_reader.reset();
        if (m_emulator)
            m_emulator->stop();
        m_emulator.reset();
    }

    void openPortReadsSignatureAndReaderProperties()
    {
        QVERIFY(connectReader(gameBoyCartridge()));
        QCOMPARE(m_reader->getDeviceFirmwareVersion(), (VersionProperties::Version{0, 9, 5, 0}));
        QCOMPARE(m_reader->getBoardRevision(), uint8_t(1));
        QCOMPARE(m_reader->getSerialNumber(), QStringLiteral("CVTEST0001"));
        QVERIFY(m_reader->isRtcSupported());
        QVERIFY(m_reader->isCameraCapable());
        const auto cart = m_reader->getCartridge();
        QCOMPARE(cart->platformCode, 32);
        QCOMPARE(cart->romSize, 32768u);
        QCOMPARE(cart->saveSize, 8192u);
        QVERIFY(cart->isConnected);
        QCOMPARE(m_emulator->countCommands(ReaderEmulator::ReadSignature), 1);
        QVERIFY2(m_emulator->protocolViolations().isEmpty(), qPrintable(m_emulator->protocolViolations().join("; ")));
    }

    void readGameAndSaveMatchTheCartridgeByteForByte()
    {
        QVERIFY(connectReader(gameBoyCartridge()));
        // readGame() checks the data against this digest. It is set by hand, so the test does not
        // depend on the generated image being a title the database knows.
        m_reader->cart()->romHashMD5 = upperMd5(m_image);
        QSignalSpy alerts(m_reader.get(), &DeviceBase::onOperationAlert);
        QSignalSpy ends(m_reader.get(), &DeviceBase::onOperationEnd);

        const DataIntegrity game = m_reader->readGame();
        QVERIFY(game.ok);
        QCOMPARE(game.data, m_image);
        QVERIFY(m_reader->cart()->isIntegrityVerified);
        QCOMPARE(countFiles(QStringLiteral("archive")), 1);

        QList<qint64> goOffsets;
        for (const auto& packet : m_emulator->hostPackets()) {
            if (packet.kind == ReaderEmulator::PacketKind::Go)
                goOffsets << packet.offset;
        }
        // The 32768 bytes travel in 128 packets, and the host releases them 64 at a time: one Go
        // at packet 0 and one at packet 64. A third at 128 would be wrong, as nothing is left to
        // send.
        QCOMPARE(goOffsets, (QList<qint64>{0, 64}));

        const DataIntegrity save = m_reader->readSaveAndVerify();
        QVERIFY(save.ok);
        QCOMPARE(save.data, m_save);
        // Verification means reading the save twice and comparing the copies, hence two commands,
        // but one stored file and one end signal. The other end signal counted below belongs to
        // readGame().
        QCOMPARE(m_emulator->countCommands(ReaderEmulator::ReadSave), 2);
        QCOMPARE(countFiles(QStringLiteral("vault")), 1);
        QCOMPARE(alerts.size(), 0);
        QCOMPARE(ends.size(), 2);
        QVERIFY2(m_emulator->protocolViolations().isEmpty(), qPrintable(m_emulator->protocolViolations().join("; ")));
    }

    void readGameOfKnownTitlePassesIntegrityCheckWithTheDatabaseDigest()
    {
        ReaderEmulator::CartridgeImage cartridge;
        cartridge.platform = ReaderEmulator::Platform::GameBoy;
        cartridge.image = RomGenerator::generate(RomGenerator::Kind::GameBoy);
        QVERIFY(connectReader(cartridge));
        QCOMPARE(m_reader->cart()->name, QStringLiteral("Checker Demo"));
        // Here the digest is not set by hand: name and hash must come from the title lookup, and
        // the read must then verify against them.
        QCOMPARE(m_reader->cart()->romHashMD5, upperMd5(cartridge.image));
        QSignalSpy fails(m_reader.get(), &DeviceBase::onOperationFail);

        const DataIntegrity game = m_reader->readGame();
        QVERIFY(game.ok);
        QCOMPARE(game.data, cartridge.image);
        QVERIFY(m_reader->cart()->isIntegrityVerified);
        QCOMPARE(countFiles(QStringLiteral("archive")), 1);
        const QString archived = m_reader->cart()->archivedRomPath;
        QVERIFY(QFileInfo(archived).fileName().startsWith(m_reader->cart()->getArchiveName()));
        QVERIFY(QFileInfo::exists(archived));
        QCOMPARE(fails.size(), 0);
    }

    void stopReadGameSendsAbortAtGoBoundaryWithoutAlert()
    {
        QVERIFY(connectReader(gameBoyCartridge()));
        // Slows the packets down so that the queued stop is handled while the first 64 are still
        // on their way.
        m_emulator->setUnitDelay(2);
        QSignalSpy alerts(m_reader.get(), &DeviceBase::onOperationAlert);
        QSignalSpy fails(m_reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy ends(m_reader.get(), &DeviceBase::onOperationEnd);
        // Delivered by the read's own event processing, after it has cleared any earlier stop request.
        QMetaObject::invokeMethod(m_reader.get(), "stopReadGame", Qt::QueuedConnection);

        QVERIFY(!m_reader->readGame().ok);
        QCOMPARE(m_emulator->countPackets(ReaderEmulator::PacketKind::LegacyAbort), 1);
        // The stop takes effect at the next point where the host would send Go. The first Go
        // covers packets 0 to 63, so the abort stands at offset 64 in place of the second.
        QCOMPARE(m_emulator->countPackets(ReaderEmulator::PacketKind::Go), 1);
        for (const auto& packet : m_emulator->hostPackets()) {
            if (packet.kind == ReaderEmulator::PacketKind::LegacyAbort) {
                QCOMPARE(packet.offset, qint64(64));
                QCOMPARE(packet.bytes, QByteArray(64, char(0x55)));
            }
        }
        // A requested stop is reported as failed and ended, but raises no alert.
        QCOMPARE(alerts.size(), 0);
        QCOMPARE(fails.size(), 1);
        QCOMPARE(ends.size(), 1);
    }

    void unstableMarkerFailsGameReadAndArchivesNothing()
    {
        QVERIFY(connectReader(gameBoyCartridge()));
        m_reader->cart()->romHashMD5 = upperMd5(m_image);
        // Position 20000 lies in the second half of the 32768 bytes, so good data has already come
        // in when the marker turns up; even so, nothing may reach the archive.
        m_emulator->injectUnstableMarker(ReaderEmulator::ReadGame, 20000);
        QSignalSpy alerts(m_reader.get(), &DeviceBase::onOperationAlert);
        QSignalSpy fails(m_reader.get(), &DeviceBase::onOperationFail);

        QVERIFY(!m_reader->readGame().ok);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.at(0).at(0).toString(), QStringLiteral("Cartridge Connection Unstable!"));
        QCOMPARE(alerts.at(0).at(2).value<ErrorMessages::ExtraMessage>(), ErrorMessages::CleanCartridgePins);
        QCOMPARE(fails.size(), 1);
        QCOMPARE(countFiles(QStringLiteral("archive")), 0);
    }

    void verifiedSaveReadThatDiffersRaisesAlertAndStoresNothing()
    {
        QVERIFY(connectReader(gameBoyCartridge()));
        // The alert can arise only if the damage hits one of the two reads: two copies with the
        // same wrong byte would compare equal.
        m_emulator->corruptByte(ReaderEmulator::ReadSave, 300);
        QSignalSpy alerts(m_reader.get(), &DeviceBase::onOperationAlert);
        QSignalSpy fails(m_reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy ends(m_reader.get(), &DeviceBase::onOperationEnd);

        QVERIFY(!m_reader->readSaveAndVerify().ok);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.at(0).at(0).toString(), QStringLiteral("Save data integrity check failed!"));
        QCOMPARE(alerts.at(0).at(2).value<ErrorMessages::ExtraMessage>(), ErrorMessages::CleanCartridgePins);
        QCOMPARE(fails.size(), 1);
        QCOMPARE(ends.size(), 1);
        QCOMPARE(countFiles(QStringLiteral("vault")), 0);
    }

    void shortSaveReadFailsInsteadOfReturningPartOfTheSave()
    {
        QVERIFY(connectReader(gameBoyCartridge()));
        // The save is cut off after 10 units. The result must be both not ok and empty, so that a
        // caller cannot mistake the part that arrived for a save.
        m_emulator->stopAfterUnits(ReaderEmulator::ReadSave, 10);
        QSignalSpy fails(m_reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy ends(m_reader.get(), &DeviceBase::onOperationEnd);
        const DataIntegrity result = m_reader->readSave();
        QVERIFY(!result.ok);
        QVERIFY(result.data.isEmpty());
        QCOMPARE(fails.size(), 1);
        QCOMPARE(ends.size(), 1);
    }

    void saveWriteIsReadBackAndArchived()
    {
        QVERIFY(connectReader(gameBoyCartridge()));
        const QByteArray newSave = patternBytes(8192, 99);
        QSignalSpy ends(m_reader.get(), &DeviceBase::onOperationEnd);
        QSignalSpy fails(m_reader.get(), &DeviceBase::onOperationFail);

        const DataIntegrity result = m_reader->writeSave(newSave, 8192);
        QVERIFY(result.ok);
        QCOMPARE(m_emulator->save(), newSave);
        // mid(1) skips the signature command sent by openPort(), leaving the write and its
        // read-back.
        QCOMPARE(m_emulator->commandSequence().mid(1),
                 (QList<int>{ReaderEmulator::WriteSave, ReaderEmulator::ReadSave}));
        QCOMPARE(countFiles(QStringLiteral("vault")), 1);
        QCOMPARE(ends.size(), 1);
        QCOMPARE(fails.size(), 0);
    }

    void saveWriteWhoseReadBackDiffersFailsWithAlert()
    {
        QVERIFY(connectReader(gameBoyCartridge()));
        // Damages the read-back, not the write: the emulator may hold the right bytes, but the
        // reader cannot know that, so it has to fail and keep the save out of the vault.
        m_emulator->corruptByte(ReaderEmulator::ReadSave, 5);
        QSignalSpy alerts(m_reader.get(), &DeviceBase::onOperationAlert);
        QSignalSpy fails(m_reader.get(), &DeviceBase::onOperationFail);

        QVERIFY(!m_reader->writeSave(patternBytes(8192, 42), 8192).ok);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.at(0).at(0).toString(), QStringLiteral("Save Data Integrity Check Failed!"));
        QCOMPARE(fails.size(), 1);
        QCOMPARE(countFiles(QStringLiteral("vault")), 0);
    }

    void saveWriteWithVerificationOffSendsNoReadBack()
    {
        QVERIFY(connectReader(gameBoyCartridge()));
        m_reader->setOperationFlag(DeviceBase::SaveWriteVerifyOff, true);
        QVERIFY(m_reader->writeSave(patternBytes(8192, 5), 8192).ok);
        QCOMPARE(m_emulator->countCommands(ReaderEmulator::ReadSave), 0);
    }

    void saveWriteAnnouncesTheLengthItSends()
    {
        QVERIFY(connectReader(gameBoyCartridge()));
        m_reader->setOperationFlag(DeviceBase::SaveWriteVerifyOff, true);
        const QByteArray shortSave = patternBytes(100, 3);
        // The size argument is 0 while the data has 100 bytes. The command must carry 100 in its
        // save-size field at offset 6, so the length has to come from the data.
        QVERIFY(m_reader->writeSave(shortSave, 0).ok);
        const auto commands = commandPackets(*m_emulator, ReaderEmulator::WriteSave);
        QCOMPARE(commands.size(), 1);
        QCOMPARE(SerialCommandPacket::readLe32(commands.at(0).bytes, 6), 100u);
        QCOMPARE(m_emulator->save().left(100), shortSave);
    }

    void homebrewIsPaddedToWholePacketsAndVerified()
    {
        auto cartridge = gameBoyCartridge(0x00);
        cartridge.flashcart = true;
        cartridge.flashSize = 1 << 20;
        QVERIFY(connectReader(cartridge));
        QVERIFY(m_reader->cart()->isFlashcart);
        // 1000 bytes do not fill whole packets, so the writer adds 24 bytes of 0xFF to reach 1024.
        // The command announces the padded length at offset 2, and one ReadGame follows to check
        // the result.
        const QByteArray homebrew = patternBytes(1000, 77);
        QSignalSpy alerts(m_reader.get(), &DeviceBase::onOperationAlert);
        QSignalSpy checkpoints(m_reader.get(), &DeviceBase::onOperationCheckpoint);

        const DataIntegrity result = m_reader->writeGame(homebrew, homebrew.size());
        QVERIFY2(result.ok, qPrintable(m_emulator->protocolViolations().join("; ")));
        const QByteArray expected = homebrew + QByteArray(24, char(0xFF));
        QCOMPARE(m_emulator->image().left(1024), expected);
        const auto commands = commandPackets(*m_emulator, ReaderEmulator::WriteGame);
        QCOMPARE(commands.size(), 1);
        QCOMPARE(SerialCommandPacket::readLe32(commands.at(0).bytes, 2), 1024u);
        QCOMPARE(checkpoints.size(), 2);
        QCOMPARE(alerts.size(), 0);
        QCOMPARE(m_emulator->countCommands(ReaderEmulator::ReadGame), 1);
    }

    void emptyHomebrewFailsBeforeAnythingIsSent()
    {
        auto cartridge = gameBoyCartridge(0x00);
        cartridge.flashcart = true;
        QVERIFY(connectReader(cartridge));
        QSignalSpy alerts(m_reader.get(), &DeviceBase::onOperationAlert);
        // A write command could already change the flash contents, so empty input must be refused
        // before the command goes out.
        QVERIFY(!m_reader->writeGame(QByteArray(), 0).ok);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.at(0).at(0).toString(), QStringLiteral("Empty File Was Provided!"));
        QCOMPARE(m_emulator->countCommands(ReaderEmulator::WriteGame), 0);
    }

    void clockIsReadAndWrittenOnSupportingFirmware()
    {
        auto cartridge = gameBoyCartridge(0x10);
        QByteArray clock(40, '\0');
        clock[0] = 12;
        clock[4] = 34;
        clock[8] = 5;
        cartridge.rtc = clock;
        QVERIFY(connectReader(cartridge));

        const DataIntegrity read = m_reader->readRTC();
        QVERIFY(read.ok);
        // The emulator was given 40 bytes of clock data, but the reader returns a block of 48.
        // Written back, that block is filled up with 16 zeros to 64 bytes.
        QCOMPARE(read.data.size(), 48);
        QCOMPARE(read.data.left(12), clock.left(12));

        const QByteArray block = read.data;
        QVERIFY(m_reader->writeRTC(block).ok);
        QCOMPARE(m_emulator->lastClockWrite(), block + QByteArray(16, '\0'));
        QCOMPARE(m_emulator->countCommands(ReaderEmulator::ReadRTC), 1);
        QCOMPARE(m_emulator->countCommands(ReaderEmulator::WriteRTC), 1);
    }

    void clockCommandsAreNotSentOnOlderFirmware()
    {
        ReaderEmulator::FirmwareVersions firmware;
        // Firmware 9.4 lies below the 9.5.0 that reports clock support in the first test. Missing
        // support is not an error: both calls return ok, the read with no data, and nothing is
        // sent.
        firmware.readerMajor = 9;
        firmware.readerMinor = 4;
        QVERIFY(connectReader(gameBoyCartridge(0x10), firmware));
        QVERIFY(!m_reader->isRtcSupported());
        const DataIntegrity read = m_reader->readRTC();
        QVERIFY(read.ok);
        QVERIFY(read.data.isEmpty());
        QVERIFY(m_reader->writeRTC(QByteArray(48, '\0')).ok);
        QCOMPARE(m_emulator->countCommands(ReaderEmulator::ReadRTC), 0);
        QCOMPARE(m_emulator->countCommands(ReaderEmulator::WriteRTC), 0);
    }

    void cameraStartsCapturesAFrameAndStops()
    {
        QVERIFY(connectReader(gameBoyCartridge()));
        m_reader->attachCameraController();
        QVERIFY(m_reader->startPeripheral().ok);
        QVERIFY(m_emulator->isPeripheralRunning());
        m_reader->stopPeripheral();
        m_emulator->clearRecords();
        QVERIFY(m_reader->startPeripheral().ok);

        const QByteArray expectedBlock = DeviceHardware::buildCaptureBlock(m_reader->getCameraController());
        const DataIntegrity frame = m_reader->usePeripheral();
        QVERIFY(frame.ok);
        QCOMPARE(frame.data.size(), 3584);
        QCOMPARE(frame.data, ReaderEmulator::testCameraFrame());
        QCOMPARE(m_emulator->lastCaptureBlock(), expectedBlock);
        // The frame arrives as 3584 bytes and is kept unpacked at 16 times that size.
        QCOMPARE(m_reader->getCameraFrame().size(), 57344);

        QVERIFY(m_reader->stopPeripheral().ok);
        QVERIFY(!m_emulator->isPeripheralRunning());
    }

    // The camera's frame timer fires inside the read's event processing; its command must wait for the read's end
    // instead of landing between the read's packets.
    void cameraFramesWaitForARunningGameRead()
    {
        QVERIFY(connectReader(gameBoyCartridge()));
        m_reader->cart()->romHashMD5 = upperMd5(m_image);
        m_reader->attachCameraController();
        QVERIFY(m_reader->startPeripheral().ok);
        // Lets the event loop run until the timer has asked for a frame, so polling is known to be
        // under way before the read begins.
        QTRY_VERIFY(m_emulator->countCommands(ReaderEmulator::UsePeripheral) >= 1);
        QVERIFY(m_reader->isCameraPolling());
        // 128 packets at 2 ms or more each: several frame ticks fall inside the read.
        m_emulator->setUnitDelay(2);
        // From here on the record covers the read alone; a UsePeripheral found in it would have
        // been sent while the read was running.
        m_emulator->clearRecords();

        const DataIntegrity game = m_reader->readGame();
        QVERIFY(game.ok);
        QCOMPARE(game.data, m_image);
        QVERIFY(m_emulator->waitUntilIdle(5000));
        QCOMPARE(m_emulator->commandSequence(), QList<int>{ReaderEmulator::ReadGame});
        for (const auto& packet : m_emulator->hostPackets())
            QCOMPARE(packet.command, int(ReaderEmulator::ReadGame));
        QVERIFY2(m_emulator->protocolViolations().isEmpty(), qPrintable(m_emulator->protocolViolations().join("; ")));

        // Polling must resume by itself once the read is over, without another startPeripheral().
        m_emulator->setUnitDelay(0);
        QTRY_VERIFY(m_emulator->countCommands(ReaderEmulator::UsePeripheral) >= 1);
        QVERIFY(m_reader->stopPeripheral().ok);
        QVERIFY2(m_emulator->protocolViolations().isEmpty(), qPrintable(m_emulator->protocolViolations().join("; ")));
    }

    // Another thread reads the identity while the reader's own open and probes write it: it sees the values the
    // reader held before or after, and once the properties count as read, the firmware they came with.
    void identityReadsFromAnotherThreadDuringOpenAndProbe()
    {
        // connectReader() is not used, because the second thread has to be started before the port
        // opens.
        m_emulator = std::make_unique<ReaderEmulator>(ReaderEmulator::Dialect::Legacy);
        m_emulator->setCartridge(gameBoyCartridge());
        QVERIFY(m_emulator->start(m_bed->masterFd(m_tty)));
        const QSerialPortInfo info = portInfo();
        QVERIFY(!info.isNull());
        m_reader = std::make_unique<TestableReader>(info, false);
        // Set before the thread starts and not touched again, while ArchiveFirst is toggled below.
        // If changing one flag lost another, the thread would see this one missing.
        m_reader->setOperationFlag(DeviceBase::SaveWriteVerifyOff, true);
        const VersionProperties::Version unread{VersionProperties::ReaderFirmware, 0, 0, 0};
        const VersionProperties::Version probed{VersionProperties::ReaderFirmware, 9, 5, 0};

        std::atomic<bool> done{false};
        std::atomic<int> wrong{0};
        std::atomic<int> readsWithProperties{0};
        TestableReader* reader = m_reader.get();
        std::thread gui([&] {
            while (!done.load()) {
                // propertiesRead() is asked before the firmware. In the other order the thread
                // could fetch 0.0.0, then see the flag turn true, and count an error that is none.
                const bool propertiesRead = reader->propertiesRead();
                const VersionProperties::Version firmware = reader->getDeviceFirmwareVersion();
                if (reader->getSerialNumber() != QLatin1String("CVTEST0001"))
                    ++wrong;
                if (firmware != unread && firmware != probed)
                    ++wrong;
                if (propertiesRead) {
                    ++readsWithProperties;
                    if (firmware != probed || reader->getBoardRevision() != 1 || !reader->isRtcSupported())
                        ++wrong;
                }
                if (!reader->testOperationFlag(DeviceBase::SaveWriteVerifyOff))
                    ++wrong;
                // These results are dropped; the calls are there to overlap with the writes on the
                // other thread.
                reader->isPortOpen();
                reader->getSystemCode();
                reader->getCoreFirmwareVersion();
                reader->getProductName();
            }
        });
        reader->openPort();
        for (int i = 0; i < 50; ++i) {
            reader->probeCartridge();
            reader->setOperationFlag(DeviceBase::ArchiveFirst, i % 2 == 0);
        }
        // The thread is told to end after it has seen the properties as read, since otherwise the
        // checks in that branch might not have run at all.
        QTRY_VERIFY(readsWithProperties.load() > 0);
        done = true;
        gui.join();

        QCOMPARE(wrong.load(), 0);
        QVERIFY(reader->propertiesRead());
        QVERIFY(reader->getCartridge());
    }

    void closingThePortStopsTheCamera()
    {
        QVERIFY(connectReader(gameBoyCartridge()));
        m_reader->attachCameraController();
        QVERIFY(m_reader->startPeripheral().ok);
        QTRY_VERIFY(m_emulator->countCommands(ReaderEmulator::UsePeripheral) >= 1);
        m_reader->closePort();
        // The spy starts after the close, so what it could catch is an error from a frame tick or
        // an event left over from the camera.
        QSignalSpy deviceError(m_reader.get(), &DeviceBase::onDeviceError);
        QVERIFY(ThreadDrain::postedEvents());
        QVERIFY(m_emulator->waitUntilInputRead(10000));
        QCOMPARE(deviceError.count(), 0);
    }

    void maintenanceCommandsSendTheirPackets_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("command");
        QTest::newRow("led") << "disableLed" << int(ReaderEmulator::SettingsWriteLed);
        QTest::newRow("factory reset") << "factoryReset" << int(ReaderEmulator::FactoryReset);
        QTest::newRow("system dfu") << "rebootSysDfu" << int(ReaderEmulator::RebootSysDfu);
        QTest::newRow("app dfu") << "rebootAppDfu" << int(ReaderEmulator::RebootAppDfu);
    }

    void maintenanceCommandsSendTheirPackets()
    {
        QFETCH(QString, operation);
        QFETCH(int, command);
        QVERIFY(connectReader(gameBoyCartridge()));
        bool ok = false;
        // The operation is called by name, as the data row holds a string. A direct connection
        // runs it on this thread before invokeMethod() returns, so its return value is then in ok.
        QVERIFY(QMetaObject::invokeMethod(m_reader.get(), operation.toLatin1().constData(), Qt::DirectConnection,
                                          Q_RETURN_ARG(bool, ok)));
        QVERIFY(ok);
        const auto commands = commandPackets(*m_emulator, command);
        QCOMPARE(commands.size(), 1);
        QCOMPARE(commands.at(0).bytes, SerialCommandPacket::build(static_cast<DeviceProperties::Command>(command)));
        if (command == ReaderEmulator::SettingsWriteLed)
            QCOMPARE(m_emulator->lastLedBlocks(), QList<QByteArray>(6, QByteArray(32, '\0')));
    }

    // A reply the reader sent to an earlier opener of the port (the dialect probe, answered late on a busy machine)
    // waits there when the reader opens: it is not taken for the answer to this reader's commands.
    void staleReplyInThePortIsNotTakenForAnAnswer()
    {
        const ReaderEmulator::CartridgeImage cartridge = gameBoyCartridge();
        // 64 bytes followed by a whole legacy signature, written into the terminal before the
        // reader opens it. If these bytes were not thrown away, the later answers would be read
        // out of step.
        const QByteArray stale =
            QByteArray(64, '\0') + ReaderEmulator::buildSignature(ReaderEmulator::Dialect::Legacy, cartridge, {});
        QCOMPARE(::write(m_bed->masterFd(m_tty), stale.constData(), size_t(stale.size())), ssize_t(stale.size()));
        QVERIFY(connectReader(cartridge));
        const DataIntegrity save = m_reader->readSave();
        QVERIFY(save.ok);
        QCOMPARE(save.data, m_save);
        QVERIFY(m_emulator->protocolViolations().isEmpty());
    }

    void secondOpenOfAHeldPortFails()
    {
        QVERIFY(connectReader(gameBoyCartridge()));
        // A second object in the same process stands in for another program. Its refusal must not
        // disturb the first, which still reads its save at the end.
        TestableReader second(portInfo(), false);
        QSignalSpy errors(&second, &DeviceBase::onDeviceError);
        second.openPort();
        QVERIFY(!second.isPortOpen());
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(1).toString(), m_tty);
        QVERIFY(m_reader->readSave().ok);
    }

    void failedOpenFreesThePortAndReopenConnectsOnce()
    {
        QVERIFY(connectReader(gameBoyCartridge()));
        // Taken after a normal open, as the number that the failed open and the reopen together
        // have to leave unchanged.
        const int connected = m_reader->deviceErrorReceivers();
        m_reader->closePort();
        TestableReader holder(portInfo(), false);
        holder.openPort();
        QVERIFY(holder.isPortOpen());

        m_reader->openPort();
        QVERIFY(!m_reader->isPortOpen());
        holder.closePort();
        // Succeeds only if the failed open left nothing behind that still holds the port.
        m_reader->openPort();
        QVERIFY(m_reader->isPortOpen());
        QCOMPARE(m_reader->deviceErrorReceivers(), connected);
        QVERIFY(m_reader->getCartridge());
        // The failed open cancelled whatever was running; the operation front clears that at the next start.
        m_reader->clearCancel();
        QVERIFY(m_reader->readSave().ok);
    }

    void permissionErrorIsReportedDistinctly()
    {
        QVERIFY(connectReader(gameBoyCartridge()));
        m_reader->closePort();
        // Root opens a device node whatever its mode, and CI runs as root; a node on a mount without device access is
        // refused to everyone, with the same error.
        const QString node = QFileInfo(m_bed->rootDir() + m_tty).canonicalFilePath();
        QVERIFY(!node.isEmpty());
        // The lambda prints and returns its result, because QVERIFY leaves a function with a plain
        // return and does not fit one that returns bool.
        const fulldisk::Outcome outcome = fulldisk::runWithoutDeviceAccess(node, [&] {
            QSignalSpy denied(m_reader.get(), &DeviceBase::onDevicePermissionDenied);
            m_reader->openPort();
            if (m_reader->isPortOpen() || denied.size() != 1) {
                std::fprintf(stderr, "no device access: open %d, denied %d\n", int(m_reader->isPortOpen()),
                             int(denied.size()));
                return false;
            }
            return true;
        });
        if (outcome == fulldisk::Outcome::NoOwnMounts)
            QSKIP("this machine lets no process make a mount namespace of its own");
        QCOMPARE(outcome, fulldisk::Outcome::Passed);
        // Opening normally afterwards shows that the refusal came from the mount and that the
        // reader recovers from it.
        QSignalSpy denied(m_reader.get(), &DeviceBase::onDevicePermissionDenied);
        m_reader->openPort();
        QVERIFY(m_reader->isPortOpen());
        QCOMPARE(denied.size(), 0);
    }
};

VISTREL_UMOCKDEV_GUILESS_MAIN(TestDeviceHardware)
#include "tst_devicehardware.moc"
