// test-labels: integration
// test-timeout: 240
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}
#include "StreamingReaderRig.h"

#include "device/Archive.h"
#include "device/GBCameraController.h"
#include "support/ThreadDrain.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using Rig = StreamingReaderRig;

namespace {

// Picks the calls whose first argument is the wanted status and returns their second argument as
// numbers, in the order they were emitted. The list is empty if that status was not reported, so a
// test that takes last() needs at least one report first.
QList<int> statusesOf(const QSignalSpy& spy, int status)
{
    QList<int> values;
    for (const QList<QVariant>& call : spy) {
        if (call.at(0).value<DeviceOperationStatus>() == status)
            values << call.at(1).toInt();
    }
    return values;
}

// Filters the emulator's packet record down to the data blocks of one command, leaving out packets
// of other kinds. The order of arrival is kept, so last() is the final block the host sent up to
// this call.
QList<ReaderEmulator::HostPacket> blocksOf(const ReaderEmulator& emulator, int command)
{
    QList<ReaderEmulator::HostPacket> blocks;
    for (const ReaderEmulator::HostPacket& packet : emulator.hostPackets()) {
        if (packet.kind == ReaderEmulator::PacketKind::DataBlock && packet.command == command)
            blocks << packet;
    }
    return blocks;
}

} // namespace

// Runs a reader object against an emulated device: a Rig starts the emulator with a chosen
// cartridge, open() brings the reader up, and the tests call operations on rig.reader directly.
// They then compare three views of the same operation: the returned DataIntegrity, the signals
// caught by the spies, and the packets or memory recorded by the emulator. The Rig is local to a
// test, so no reader state passes from one to the next. start() has to succeed before open(), and
// the spies are made after open() so that signals from opening are not counted.
class TestDeviceHardwareStreamingOperations : public QObject
{
    Q_OBJECT

private slots:
    // The spies keep signal arguments as QVariant, so the types are registered under their names
    // before the first spy is made. The second name carries its scope, as a name lookup compares
    // the full text.
    void initTestCase()
    {
        qRegisterMetaType<DeviceOperationStatus>("DeviceOperationStatus");
        qRegisterMetaType<ErrorMessages::ExtraMessage>("ErrorMessages::ExtraMessage");
    }

    // Uses one set of spies over a game read and a save read, so the counts at the end are sums
    // over both operations.
    void gameAndSaveReadMatchByteForByte()
    {
        Rig rig;
        QVERIFY2(rig.start(Rig::cartridgeOf(RomGenerator::Kind::GameBoyBatteryRam, 8192)), qPrintable(rig.problem));
        QVERIFY(rig.open());
        QSignalSpy start(rig.reader.get(), &DeviceBase::onOperationStart);
        QSignalSpy end(rig.reader.get(), &DeviceBase::onOperationEnd);
        QSignalSpy fail(rig.reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy progress(rig.reader.get(), &DeviceBase::onOperationProgress);

        const DataIntegrity game = rig.reader->readGame();
        QVERIFY(game.ok);
        QCOMPARE(game.data, rig.emulator->cartridge().image);
        const Cartridge::ConstPtr cart = rig.reader->getCartridge();
        QVERIFY(cart);
        QVERIFY(cart->isIntegrityVerified);
        QCOMPARE(cart->romSize, uint32_t(game.data.size()));
        // A verified game goes to the archive.
        QVERIFY(!cart->archivedRomPath.isEmpty());
        // 64 units: progress at units 0, 25, 50 and the last.
        QCOMPARE(progress.count(), 4);
        QCOMPARE(progress.last().at(1).toFloat(), 100.0f);
        // The third argument of the last report holds 64 bytes from the start of the last unit:
        // unit 63 begins at 63 * 512 = 32256 in the 32768-byte image.
        QCOMPARE(progress.last().at(2).toByteArray(), game.data.mid(63 * 512, 64));

        // The reader's timer is stopped first, so that work it would start does not mix with the
        // next direct call.
        rig.reader->stopTimer();
        const DataIntegrity save = rig.reader->readSave();
        QVERIFY(save.ok);
        QCOMPARE(save.data, rig.emulator->cartridge().save);
        QCOMPARE(rig.reader->getCartridge()->saveData, save.data);

        // One start and one end for the game read plus one of each for the save read.
        QCOMPARE(start.count(), 2);
        QCOMPARE(end.count(), 2);
        QCOMPARE(fail.count(), 0);
        // Checked last, because the record covers all the traffic up to this point.
        QVERIFY(rig.emulator->protocolViolations().isEmpty());
    }

    void readGameDoesNotMatchALowerCaseExpectedDigest()
    {
        Rig rig;
        QVERIFY2(rig.start(Rig::cartridgeOf(RomGenerator::Kind::GameBoy)), qPrintable(rig.problem));
        QVERIFY(rig.open());
        // The digests are stored and compared in upper case; a lower-case one is not the same digest.
        const auto cart = std::const_pointer_cast<Cartridge>(rig.reader->getCartridge());
        QVERIFY(cart);
        // The cast pointer refers to the reader's own cartridge object and not to a copy, so the
        // digest is changed in place. toLower() settles the letter case whatever md5() returns.
        cart->romHashMD5 = RomGenerator::md5(rig.emulator->cartridge().image).toLower();
        QSignalSpy alerts(rig.reader.get(), &DeviceBase::onOperationAlert);

        const DataIntegrity game = rig.reader->readGame();
        // A digest mismatch is not a failed read: the result stays ok with the full data, and the
        // mismatch shows in the alert, the unset verified flag and the empty archive path.
        QVERIFY(game.ok);
        QCOMPARE(game.data, rig.emulator->cartridge().image);
        QVERIFY(!cart->isIntegrityVerified);
        QVERIFY(cart->archivedRomPath.isEmpty());
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.at(0).at(0).toString(), QStringLiteral("Game Data Integrity Check Failed!"));
    }

    void unstableMarkerFailsTheRead_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<bool>("detected");
        // Byte 612 lies in the second 512-byte unit, which spans 512 to 1023, so the marker starts
        // well inside one unit.
        QTest::newRow("inside one save unit") << int(ReaderEmulator::ReadSave) << qint64(512 + 100) << true;
        // Byte 508 is four bytes before the boundary at 512, so the marker begins in one unit and
        // ends in the next. The expected outcome is that it passes unnoticed.
        QTest::newRow("across two save units") << int(ReaderEmulator::ReadSave) << qint64(512 - 4) << false;
        // Byte 20487 is seven bytes into unit 40 of the game's 64 units, so the marker is met in
        // the middle of the stream.
        QTest::newRow("inside one game unit") << int(ReaderEmulator::ReadGame) << qint64(40 * 512 + 7) << true;
    }

    void unstableMarkerFailsTheRead()
    {
        QFETCH(int, command);
        QFETCH(qint64, offset);
        QFETCH(bool, detected);
        Rig rig;
        QVERIFY2(rig.start(Rig::cartridgeOf(RomGenerator::Kind::GameBoyBatteryRam, 8192)), qPrintable(rig.problem));
        QVERIFY(rig.open());
        rig.emulator->injectUnstableMarker(command, offset);
        QSignalSpy alert(rig.reader.get(), &DeviceBase::onOperationAlert);
        QSignalSpy fail(rig.reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy end(rig.reader.get(), &DeviceBase::onOperationEnd);

        const DataIntegrity result =
            command == ReaderEmulator::ReadSave ? rig.reader->readSave() : rig.reader->readGame();
        QCOMPARE(result.ok, !detected);
        // The operation ends once in both cases; failure comes in addition to the end signal and
        // does not replace it.
        QCOMPARE(end.count(), 1);
        if (detected) {
            QCOMPARE(fail.count(), 1);
            QCOMPARE(alert.count(), 1);
            QCOMPARE(alert.at(0).at(0).toString(), QStringLiteral("Cartridge Connection Unstable!"));
            QCOMPARE(alert.at(0).at(2).value<ErrorMessages::ExtraMessage>(), ErrorMessages::CleanCartridgePins);
            // The abort packet may enter the emulator's record after the read has returned, so
            // this check is retried.
            QTRY_COMPARE(rig.emulator->countPackets(ReaderEmulator::PacketKind::StreamAbort), 1);
            QVERIFY(rig.reader->getCartridge()->archivedRomPath.isEmpty());
        } else {
            QCOMPARE(fail.count(), 0);
            // With the marker split over two units the read succeeds and the marker's bytes are
            // handed on as ordinary save data.
            QVERIFY(result.data.contains(ReaderEmulator::unstableMarker()));
        }
        rig.reader->stopTimer();
        // A probe right after the operation shows that an aborted stream leaves the connection
        // usable, with no stale data taken for the reply.
        QVERIFY(rig.reader->probeCartridge());
        QVERIFY(rig.emulator->protocolViolations().isEmpty());
    }

    void saveWriteIsSentReadBackAndKept()
    {
        Rig rig;
        QVERIFY2(rig.start(Rig::cartridgeOf(RomGenerator::Kind::GameBoyBatteryRam, 8192)), qPrintable(rig.problem));
        QVERIFY(rig.open());
        const QByteArray next = Rig::patterned(8192, 99);
        QSignalSpy end(rig.reader.get(), &DeviceBase::onOperationEnd);
        QSignalSpy fail(rig.reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy ui(rig.reader.get(), &DeviceBase::onOperationUpdateUI);

        const DataIntegrity result = rig.reader->writeSave(next, next.size());
        QVERIFY(result.ok);
        QCOMPARE(rig.emulator->save(), next);
        // The 8192 bytes go out in 64-byte blocks: 8192 / 64 = 128.
        QCOMPARE(blocksOf(*rig.emulator, ReaderEmulator::WriteSave).size(), 128);
        // Read back once to verify, nested: one end for the whole write.
        QCOMPARE(rig.emulator->countCommands(ReaderEmulator::ReadSave), 1);
        QCOMPARE(end.count(), 1);
        QCOMPARE(fail.count(), 0);
        // Blocks 0, 25, 50, ... and the last report progress.
        QCOMPARE(statusesOf(ui, DeviceOperationStatus::WritingSave).size(), 7);
        // With blocks numbered 0 to 127 the reports fall on 0, 25, 50, 75, 100, 125 and 127, which
        // makes seven.
        QCOMPARE(statusesOf(ui, DeviceOperationStatus::WritingSave).last(), 100);
        QVERIFY(rig.emulator->protocolViolations().isEmpty());

        // A shorter buffer than the save announces only what it sends.
        rig.reader->stopTimer();
        rig.reader->setOperationFlag(DeviceBase::SaveWriteVerifyOff, true);
        // 1000 is not a multiple of the 64-byte block: 15 full blocks take 960 bytes and 40 are
        // left over.
        const QByteArray part = Rig::patterned(1000, 5);
        // The size argument is 0 here, yet all 1000 bytes arrive, so the amount sent follows the
        // buffer.
        QVERIFY(rig.reader->writeSave(part, 0).ok);
        QCOMPARE(rig.emulator->save().left(1000), part);
        QVERIFY(rig.emulator->protocolViolations().isEmpty());
    }

    // An empty save counts as success with one end signal and no command. An empty game is treated
    // differently: writeGame refuses it.
    void emptySaveWriteSendsNothing()
    {
        Rig rig;
        QVERIFY2(rig.start(Rig::cartridgeOf(RomGenerator::Kind::GameBoyBatteryRam, 8192)), qPrintable(rig.problem));
        QVERIFY(rig.open());
        QSignalSpy end(rig.reader.get(), &DeviceBase::onOperationEnd);
        QVERIFY(rig.reader->writeSave({}, 0).ok);
        QCOMPARE(end.count(), 1);
        QCOMPARE(rig.emulator->countCommands(ReaderEmulator::WriteSave), 0);
    }

    void homebrewUploadReportsEraseProgressAndSendsLastPartialBlock()
    {
        Rig rig;
        ReaderEmulator::CartridgeImage cart = Rig::cartridgeOf(RomGenerator::Kind::GameBoy);
        cart.flashcart = true;
        cart.flashSize = 1024 * 1024;
        QVERIFY2(rig.start(cart), qPrintable(rig.problem));
        QVERIFY(rig.open());
        // The sequence is set before the upload starts. Its four steps are what later appear as
        // progress of 25, 50, 75 and 100.
        rig.emulator->setEraseSequence(ReaderEmulator::defaultEraseSequence(ReaderEmulator::Dialect::Streaming, 4), 5);
        // 64 * 50 + 36 = 3236 bytes, which gives 50 full blocks and a last one of 36 bytes.
        const QByteArray image = Rig::patterned(64 * 50 + 36, 11);
        QSignalSpy ui(rig.reader.get(), &DeviceBase::onOperationUpdateUI);
        QSignalSpy checkpoint(rig.reader.get(), &DeviceBase::onOperationCheckpoint);
        QSignalSpy start(rig.reader.get(), &DeviceBase::onOperationStart);
        QSignalSpy end(rig.reader.get(), &DeviceBase::onOperationEnd);
        QSignalSpy fail(rig.reader.get(), &DeviceBase::onOperationFail);

        const DataIntegrity result = rig.reader->writeGame(image, image.size());
        QVERIFY(result.ok);
        QCOMPARE(start.count(), 1);
        QCOMPARE(end.count(), 1);
        QCOMPARE(fail.count(), 0);
        QCOMPARE(checkpoint.count(), 2);
        QVERIFY(!statusesOf(ui, DeviceOperationStatus::PreparingWrite).isEmpty());
        QVERIFY(!statusesOf(ui, DeviceOperationStatus::EraseStarted).isEmpty());
        QCOMPARE(statusesOf(ui, DeviceOperationStatus::EraseProgress), (QList<int>{25, 50, 75, 100}));
        QCOMPARE(statusesOf(ui, DeviceOperationStatus::WritingGame).last(), 100);
        QCOMPARE(statusesOf(ui, DeviceOperationStatus::FinishingWrite).size(), 1);

        const QList<ReaderEmulator::HostPacket> blocks = blocksOf(*rig.emulator, ReaderEmulator::WriteGame);
        QCOMPARE(blocks.size(), 51);
        QCOMPARE(blocks.last().bytes.size(), 36);
        // The partial block starts where the 50 full ones end, at byte 3200, and is sent at its
        // true length without padding.
        QCOMPARE(blocks.last().offset, qint64(64 * 50));
        // The image is far shorter than the 1 MiB flash, so the comparison is limited to its own
        // length.
        QCOMPARE(rig.emulator->image().left(image.size()), image);
        // After an upload the reader's cartridge object describes the new game, with its size and
        // digest taken from the written image.
        QCOMPARE(rig.reader->getCartridge()->romSize, uint32_t(image.size()));
        QCOMPARE(rig.reader->getCartridge()->romHashMD5.toLower(), RomGenerator::md5(image).toLower());
        QVERIFY(rig.emulator->protocolViolations().isEmpty());
    }

    void homebrewUploadFailsWhenTheEraseFails()
    {
        Rig rig;
        QVERIFY2(rig.start(Rig::cartridgeOf(RomGenerator::Kind::GameBoy)), qPrintable(rig.problem));
        QVERIFY(rig.open());
        // The last flag of the default sequence makes the erase end in failure after its two
        // steps.
        rig.emulator->setEraseSequence(
            ReaderEmulator::defaultEraseSequence(ReaderEmulator::Dialect::Streaming, 2, true), 5);
        QSignalSpy alert(rig.reader.get(), &DeviceBase::onOperationAlert);
        QSignalSpy end(rig.reader.get(), &DeviceBase::onOperationEnd);
        // Set before the write, so that a warning naming drainUntilDone during the failed upload
        // fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("drainUntilDone")));
        const DataIntegrity result = rig.reader->writeGame(Rig::patterned(4096, 1), 4096);
        QVERIFY(!result.ok);
        QCOMPARE(end.count(), 1);
        QCOMPARE(alert.count(), 1);
        QCOMPARE(alert.at(0).at(0).toString(), QStringLiteral("Homebrew Cartridge Erase Failed!"));
        // Game blocks follow a completed erase, so a failed one must leave the block record empty.
        QCOMPARE(blocksOf(*rig.emulator, ReaderEmulator::WriteGame).size(), 0);
        rig.reader->stopTimer();
        QVERIFY(rig.reader->probeCartridge());
    }

    void emptyHomebrewIsRefusedWithoutCommand()
    {
        Rig rig;
        QVERIFY2(rig.start(Rig::cartridgeOf(RomGenerator::Kind::GameBoy)), qPrintable(rig.problem));
        QVERIFY(rig.open());
        QSignalSpy alert(rig.reader.get(), &DeviceBase::onOperationAlert);
        QSignalSpy end(rig.reader.get(), &DeviceBase::onOperationEnd);
        QVERIFY(!rig.reader->writeGame({}, 0).ok);
        QCOMPARE(end.count(), 1);
        QCOMPARE(alert.at(0).at(0).toString(), QStringLiteral("Empty File Was Provided!"));
        QCOMPARE(rig.emulator->countCommands(ReaderEmulator::WriteGame), 0);
    }

    void cameraCaptureReturnsOneDecodedFrame()
    {
        Rig rig;
        QVERIFY2(rig.start(Rig::cartridgeOf(RomGenerator::Kind::GameBoyCamera, 128 * 1024)), qPrintable(rig.problem));
        QVERIFY(rig.open());
        QVERIFY(rig.reader->getCartridge()->isCamera);
        QVERIFY(rig.reader->getCameraController());
        // No frame exists before the first capture, so the frame found later must come from that
        // capture.
        QVERIFY(rig.reader->getCameraFrame().isEmpty());

        const DataIntegrity frame = rig.reader->usePeripheral();
        QVERIFY(frame.ok);
        QCOMPARE(frame.data.size(), 3584);
        QCOMPARE(frame.data, ReaderEmulator::testCameraFrame());
        QVERIFY(!rig.reader->getCameraFrame().isEmpty());
        QCOMPARE(rig.emulator->countCommands(ReaderEmulator::UsePeripheral), 1);
        // The capture block: exposure first, the dithering matrix zero before the first exposure update.
        const QByteArray block = rig.emulator->lastCaptureBlock();
        QCOMPARE(block.size(), 58);
        const GBCameraController::CaptureParameters parameters =
            rig.reader->getCameraController()->getCaptureParameters();
        // Byte 2 of the block carries the controller's gain. Both sides are cast to quint8 so that
        // the sign of char cannot affect the comparison.
        QCOMPARE(quint8(block.at(2)), quint8(parameters.gain));

        // A missing unit fails the frame and leaves the controller's frame alone.
        const QByteArray before = rig.reader->getCameraFrame();
        rig.emulator->stopAfterUnits(ReaderEmulator::UsePeripheral, 3);
        QVERIFY(!rig.reader->usePeripheral().ok);
        QCOMPARE(rig.reader->getCameraFrame(), before);
    }

    void peripheralStartsTheFrameTimerAndStopRestoresTheProbe()
    {
        Rig rig;
        QVERIFY2(rig.start(Rig::cartridgeOf(RomGenerator::Kind::GameBoyCamera, 128 * 1024)), qPrintable(rig.problem));
        QVERIFY(rig.open());
        QVERIFY(rig.reader->startPeripheral().ok);
        QVERIFY(rig.emulator->isPeripheralRunning());
        // The retry loop runs the event loop, which lets the frame timer fire. Three captures show
        // that it repeats.
        QTRY_VERIFY(rig.emulator->countCommands(ReaderEmulator::UsePeripheral) >= 3);
        const int signatures = rig.emulator->countCommands(ReaderEmulator::ReadSignature);
        QVERIFY(rig.reader->stopPeripheral().ok);
        QVERIFY(!rig.emulator->isPeripheralRunning());
        const int frames = rig.emulator->countCommands(ReaderEmulator::UsePeripheral);
        // Waiting for a new signature read proves that probing has resumed, and it gives a stray
        // frame request time to show up before the frame count is compared.
        QTRY_VERIFY(rig.emulator->countCommands(ReaderEmulator::ReadSignature) > signatures);
        QCOMPARE(rig.emulator->countCommands(ReaderEmulator::UsePeripheral), frames);
        QVERIFY(rig.emulator->protocolViolations().isEmpty());
    }

    void closingThePortStopsTheCamera()
    {
        Rig rig;
        QVERIFY2(rig.start(Rig::cartridgeOf(RomGenerator::Kind::GameBoyCamera, 128 * 1024)), qPrintable(rig.problem));
        QVERIFY(rig.open());
        QVERIFY(rig.reader->startPeripheral().ok);
        QTRY_VERIFY(rig.emulator->countCommands(ReaderEmulator::UsePeripheral) >= 1);
        rig.reader->closePort();
        // The spy is made after the port is closed, so it catches errors from work left over by
        // the camera, which the two waits below allow to arrive.
        QSignalSpy deviceError(rig.reader.get(), &DeviceBase::onDeviceError);
        QVERIFY(ThreadDrain::postedEvents());
        QVERIFY(rig.emulator->waitUntilInputRead(10000));
        QCOMPARE(deviceError.count(), 0);
    }

    void clockIsReadAndWritten()
    {
        Rig rig;
        ReaderEmulator::CartridgeImage cart = Rig::cartridgeOf(RomGenerator::Kind::GameBoyClock, 32768);
        cart.rtc = Rig::patterned(40, 21);
        QVERIFY2(rig.start(cart), qPrintable(rig.problem));
        QVERIFY(rig.open());
        const DataIntegrity clock = rig.reader->readRTC();
        QVERIFY(clock.ok);
        // The returned record has a fixed size and begins with the bytes that came from the
        // cartridge; the remainder is not checked here.
        QCOMPARE(clock.data.size(), Cartridge::GbRtcSize);
        QCOMPARE(clock.data.left(Cartridge::GbRtcReaderSize), cart.rtc);

        const QByteArray written = Rig::patterned(8, 4);
        QVERIFY(rig.reader->writeRTC(written).ok);
        // The 8 clock bytes are filled up with 56 zeros to one 64-byte block.
        QCOMPARE(rig.emulator->lastClockWrite(), written + QByteArray(56, '\0'));
        QVERIFY(rig.emulator->protocolViolations().isEmpty());
    }

    void clockOnUnsupportedFirmwareSendsNothing()
    {
        Rig rig;
        ReaderEmulator::FirmwareVersions firmware;
        firmware.readerMinor = 4;
        QVERIFY2(rig.start(Rig::cartridgeOf(RomGenerator::Kind::GameBoyClock, 32768), firmware),
                 qPrintable(rig.problem));
        QVERIFY(rig.open());
        QVERIFY(!rig.reader->isRtcSupported());
        const DataIntegrity clock = rig.reader->readRTC();
        // Without clock support a read is ok but empty, so a caller has to look at the data or at
        // isRtcSupported(), not at ok alone.
        QVERIFY(clock.ok);
        QVERIFY(clock.data.isEmpty());
        // The clock data is not empty, so it is the firmware's lack of support that keeps the
        // command from being sent.
        QVERIFY(rig.reader->writeRTC(QByteArray(48, '\1')).ok);
        QCOMPARE(rig.emulator->countCommands(ReaderEmulator::ReadRTC), 0);
        QCOMPARE(rig.emulator->countCommands(ReaderEmulator::WriteRTC), 0);
    }

    void maintenanceCommandsSendTheirPackets()
    {
        Rig rig;
        QVERIFY2(rig.start(Rig::cartridgeOf(RomGenerator::Kind::GameBoy)), qPrintable(rig.problem));
        QVERIFY(rig.open());
        QVERIFY(rig.reader->disableLed());
        QCOMPARE(rig.emulator->lastLedBlocks(), QList<QByteArray>(6, QByteArray(32, '\0')));
        QVERIFY(rig.reader->factoryReset());
        QCOMPARE(rig.emulator->countCommands(ReaderEmulator::FactoryReset), 1);
        QVERIFY(rig.emulator->protocolViolations().isEmpty());
        // The reboot comes last because the emulated device leaves normal operation with it.
        QVERIFY(rig.reader->rebootAppDfu());
        QTRY_VERIFY(rig.emulator->hasRebooted());
        QCOMPARE(rig.emulator->commandSequence().last(), int(ReaderEmulator::RebootAppDfu));
    }
};

// The test class is declared in a .cpp file, so its moc output is included below, after the full
// class definition.
VISTREL_UMOCKDEV_GUILESS_MAIN(TestDeviceHardwareStreamingOperations)
#include "tst_devicehardwarestreaming_operations.moc"
