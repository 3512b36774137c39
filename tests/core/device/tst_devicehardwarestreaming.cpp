// test-labels: integration
// test-timeout: 240
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}
#include "StreamingReaderRig.h"

#include "device/DeviceHardwareStreaming.h"
#include "device/DrainGuard.h"
#include "device/SerialCommandPacket.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <libserialport.h>
#include <sys/file.h>

using Rig = StreamingReaderRig;

namespace {

// Builds one framing unit: the bytes C0 DE, then kind, command and complement, with the rest left
// zero. The complement is passed in and not computed, so a caller can build a damaged unit as
// easily as a good one. For command 2 the matching value is 0xFD, since 0x02 and 0xFD together
// cover all eight bits.
QByteArray framing(quint8 kind, quint8 command, quint8 complement)
{
    QByteArray unit(DeviceHardwareStreaming::UnitSize, '\0');
    unit[0] = char(0xC0);
    unit[1] = char(0xDE);
    unit[2] = char(kind);
    unit[3] = char(command);
    unit[4] = char(complement);
    return unit;
}

} // namespace

// Qt Test runs each private slot as a test of its own. The first three check how packets and
// replies are built and parsed, using byte arrays and no reader. The others each create their own
// Rig with an emulated reader behind it, so no cartridge, delay or injected fault carries over
// from one test to the next. Several finish with a probe and a look at protocolViolations(),
// because bytes left over from one transaction would surface in the following one.
class TestDeviceHardwareStreaming : public QObject
{
    Q_OBJECT

private slots:
    // The 64 bytes divide into an 8-byte marker, its 8-byte bitwise complement and 48 zeros. The
    // first marker byte, 'C' or 0x43, is therefore answered by 0xBC at offset 8. The outer quint8
    // cast is needed because ~ promotes its operand to int and would give a negative number. The
    // last comparison ties the driver's packet to the one the emulator builds.
    void abortPacketCarriesMarkerAndComplement()
    {
        const QByteArray packet = DeviceHardwareStreaming::abortPacket();
        QCOMPARE(packet.size(), 64);
        QCOMPARE(packet.left(8), QByteArray("CVNABORT"));
        for (int i = 0; i < 8; ++i)
            QCOMPARE(quint8(packet.at(8 + i)), quint8(~quint8(packet.at(i))));
        QCOMPARE(packet.mid(16), QByteArray(48, '\0'));
        QCOMPARE(packet, ReaderEmulator::streamAbortPacket());
    }

    // Supplies the rows for framingPacketsAreRecognised(); the column names and types must match
    // its QFETCH lines. Every row is judged as a packet for ReadSave, which is command 2.
    void framingPacketsAreRecognised_data()
    {
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<bool>("done");
        QTest::newRow("ready") << framing(0, 2, 0xFD) << true << false;
        QTest::newRow("done") << framing(1, 2, 0xFD) << false << true;
        QTest::newRow("wrong complement") << framing(0, 2, 0xFC) << false << false;
        // The complement is right for command 3 (0x03 and 0xFC), so this row is refused for naming
        // another command and not for being damaged.
        QTest::newRow("other command") << framing(0, 3, 0xFC) << false << false;
        // The five bytes hold everything that is checked: marker, kind, command and complement.
        // Cutting one more removes the complement, and the next row must then be refused.
        QTest::newRow("five bytes are enough") << framing(0, 2, 0xFD).left(5) << true << false;
        QTest::newRow("four bytes are not") << framing(0, 2, 0xFD).left(4) << false << false;
        QTest::newRow("kind 2") << framing(2, 2, 0xFD) << false << false;
        QTest::newRow("emulator ready") << ReaderEmulator::framingPacket(false, 2) << true << false;
        QTest::newRow("emulator done") << ReaderEmulator::framingPacket(true, 2) << false << true;
    }

    // Puts both predicates to every unit, so a READY must also be turned down as a DONE and the
    // reverse. Kind 0 means ready, kind 1 means done, and kind 2 is neither.
    void framingPacketsAreRecognised()
    {
        QFETCH(QByteArray, unit);
        QFETCH(bool, ready);
        QFETCH(bool, done);
        QCOMPARE(DeviceHardwareStreaming::isReadyPacket(unit, DeviceProperties::ReadSave), ready);
        QCOMPARE(DeviceHardwareStreaming::isDonePacket(unit, DeviceProperties::ReadSave), done);
    }

    // Sizes travel as powers of two: exponent 15 gives 32768 and 31 gives 0x80000000, the largest
    // that fits 32 bits. Exponent 0 stands for no size and gives 0, not 1. From 32 upwards the
    // result is 0 as well, since shifting a 32-bit value that far is undefined in C++.
    void signatureSizesAreBounded()
    {
        QCOMPARE(DeviceHardwareStreaming::sizeFromExponent(0), 0u);
        QCOMPARE(DeviceHardwareStreaming::sizeFromExponent(15), 32768u);
        QCOMPARE(DeviceHardwareStreaming::sizeFromExponent(31), 0x80000000u);
        QCOMPARE(DeviceHardwareStreaming::sizeFromExponent(32), 0u);
        QCOMPARE(DeviceHardwareStreaming::sizeFromExponent(255), 0u);

        QByteArray reply(512, '\0');
        reply[1] = 2;
        reply[2] = char(0x61);
        reply[3] = 1;
        // An exponent of 200 is out of range, so romSize is expected to be 0 while the rest of the
        // reply stays usable. The 11 in the next byte gives a saveSize of 2048.
        reply[5] = char(200);
        reply[6] = 11;
        for (int i = 0; i < 7; ++i)
            reply[13 + i] = char(0x40 + i);
        const auto signature = DeviceHardwareStreaming::signatureFromReply(reply);
        QVERIFY(signature.has_value());
        QCOMPARE(signature->systemFamily, uint8_t(2));
        QCOMPARE(signature->cartridgeType, uint8_t(0x61));
        QVERIFY(signature->hasNintendoLogo);
        QVERIFY(!signature->headerFlag);
        QCOMPARE(signature->romSize, 0u);
        QCOMPARE(signature->saveSize, 2048u);
        QCOMPARE(signature->lookupBytes[6], uint8_t(0x46));
        QCOMPARE(signature->flashSize, 0u);
        // Twenty bytes still contain every field set above, the last lookup byte being at offset
        // 19, yet the reply is refused. The length check asks for more than those fields need.
        QVERIFY(!DeviceHardwareStreaming::signatureFromReply(reply.left(20)).has_value());

        // The detection reply has its own layout: type, size exponent, candidates, then the
        // data-changing flag. Exponent 22 gives 4194304 bytes, or 4 MiB. A reply of two bytes must
        // yield size 0.
        QByteArray detection(512, '\0');
        detection[0] = char(0x21);
        detection[1] = 22;
        detection[2] = 3;
        detection[3] = 1;
        const FlashcartDetectionResult result = DeviceHardwareStreaming::flashcartResultFromReply(detection);
        QCOMPARE(result.type, uint8_t(0x21));
        QCOMPARE(result.size, 4u * 1024 * 1024);
        QCOMPARE(result.candidates, uint8_t(3));
        QVERIFY(result.dataChanging);
        QCOMPARE(DeviceHardwareStreaming::flashcartResultFromReply(QByteArray(2, 'x')).size, 0u);
    }

    // Creates the reader by hand instead of through rig.open(), because the spies have to be
    // connected before openPort() emits. The counts are read without spinning the event loop, so
    // both signals must already have been emitted when openPort() returns.
    void openingProbesAndStoresReaderProperties()
    {
        Rig rig;
        ReaderEmulator::FirmwareVersions firmware;
        firmware.readerMajor = 9;
        firmware.readerMinor = 6;
        firmware.readerPatch = 2;
        firmware.coreMajor = 2;
        firmware.coreMinor = 1;
        firmware.corePatch = 0;
        firmware.boardRevision = 0;
        QVERIFY2(rig.start(Rig::cartridgeOf(RomGenerator::Kind::GameBoyBatteryRam, 8192), firmware),
                 qPrintable(rig.problem));
        rig.reader = std::make_unique<DeviceHardwareStreaming>(rig.portInfo(), false);
        QSignalSpy ready(rig.reader.get(), &DeviceBase::onReady);
        QSignalSpy established(rig.reader.get(), &DeviceBase::onConnectionEstablished);
        rig.reader->openPort();
        rig.reader->stopTimer();
        QVERIFY(rig.reader->isPortOpen());
        QVERIFY(rig.reader->isStreaming());
        QCOMPARE(ready.count(), 1);
        QCOMPARE(established.count(), 1);
        // The extra parentheses keep the commas inside the braces from being taken as macro
        // argument separators. The leading element is 0 for the reader version and 1 for the core
        // version.
        QCOMPARE(rig.reader->getDeviceFirmwareVersion(), (VersionProperties::Version{0, 9, 6, 2}));
        QCOMPARE(rig.reader->getCoreFirmwareVersion(), (VersionProperties::Version{1, 2, 1, 0}));
        QCOMPARE(rig.reader->getBoardRevision(), uint8_t(0));
        QVERIFY(rig.reader->isRtcSupported());
        QVERIFY(rig.reader->isCameraCapable());
        QCOMPARE(rig.reader->getProductId(), VidPidPairs::SnTessik);
        QVERIFY(rig.reader->getCartridge());
        QCOMPARE(rig.reader->getCartridge()->saveSize, 8192u);
        QVERIFY(rig.emulator->protocolViolations().isEmpty());
    }

    // Follows one cartridge through insertion, an unchanged probe, removal and reinsertion,
    // counting detections at each step. The count must go 1, 1, 1, 2, which shows that detection
    // follows a changed signature with a cartridge present and not every probe.
    void changedSignatureWithCartridgeIsFollowedByFlashcartDetection()
    {
        Rig rig;
        ReaderEmulator::CartridgeImage cart = Rig::cartridgeOf(RomGenerator::Kind::GameBoy);
        cart.flashcart = true;
        cart.flashSize = 8u * 1024 * 1024;
        cart.hasLogo = 0;
        QVERIFY2(rig.start(cart), qPrintable(rig.problem));
        QVERIFY(rig.open());
        const QList<int> sequence = rig.emulator->commandSequence();
        QVERIFY(sequence.size() >= 2);
        QCOMPARE(sequence.at(0), int(ReaderEmulator::ReadSignature));
        QCOMPARE(sequence.at(1), int(ReaderEmulator::DetectFlashcart));
        QCOMPARE(rig.emulator->countCommands(ReaderEmulator::DetectFlashcart), 1);
        // The detection answer may reach the cartridge object after open() has returned, so this
        // keeps the event loop running until it does or the wait times out.
        QTRY_VERIFY(rig.reader->getCartridge() && rig.reader->getCartridge()->isFlashcart);
        QCOMPARE(rig.reader->getCartridge()->flashSize, 8u * 1024 * 1024);
        // Without the logo only the flash-cartridge answer makes the cartridge usable.
        QVERIFY(rig.reader->getCartridge()->isConnected);

        // The same signature again changes nothing and asks nothing more.
        const Cartridge::ConstPtr before = rig.reader->getCartridge();
        QVERIFY(rig.reader->probeCartridge());
        // Gives a queued detection the chance to run before the count is checked; without it an
        // unwanted one could go unnoticed.
        QCoreApplication::processEvents();
        // Compares the ConstPtr itself, so rebuilding an equal cartridge would fail here too.
        QCOMPARE(rig.reader->getCartridge(), before);
        QCOMPARE(rig.emulator->countCommands(ReaderEmulator::DetectFlashcart), 1);

        // Taking the cartridge out drops it without a detection; putting one back detects again.
        rig.emulator->removeCartridge();
        // The probe returns true even with the slot empty: the result reports that the exchange
        // worked, while getCartridge() tells whether a cartridge is there.
        QVERIFY(rig.reader->probeCartridge());
        QVERIFY(!rig.reader->getCartridge());
        QCoreApplication::processEvents();
        QCOMPARE(rig.emulator->countCommands(ReaderEmulator::DetectFlashcart), 1);
        rig.emulator->setCartridge(cart);
        QVERIFY(rig.reader->probeCartridge());
        QVERIFY(rig.reader->getCartridge());
        QTRY_COMPARE(rig.emulator->countCommands(ReaderEmulator::DetectFlashcart), 2);
        QVERIFY(rig.emulator->protocolViolations().isEmpty());
    }

    void stopSendsAbortAndDrainsToDone()
    {
        Rig rig;
        ReaderEmulator::CartridgeImage cart = Rig::cartridgeOf(RomGenerator::Kind::GameBoy);
        cart.image = Rig::patterned(512 * 1024, 3);
        cart.hasLogo = 1;
        QVERIFY2(rig.start(cart), qPrintable(rig.problem));
        QVERIFY(rig.open());
        // Slows the stream so that the 512 KiB read is still under way when the timer fires after
        // 300 ms. Without the delay the read could finish first and there would be nothing to
        // stop.
        rig.emulator->setUnitDelay(3);

        QSignalSpy fail(rig.reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy end(rig.reader.get(), &DeviceBase::onOperationEnd);
        QSignalSpy alert(rig.reader.get(), &DeviceBase::onOperationAlert);
        // Has to be set before the read: from here on, a warning that mentions drainUntilDone
        // fails the test, so a drain that complains cannot pass unnoticed.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("drainUntilDone")));
        // The call arrives through the event loop, while readGame() below does not return until
        // the read is over. The stop can therefore take effect only if readGame() processes events
        // as it streams.
        QTimer::singleShot(300, rig.reader.get(), &DeviceBase::stopReadGame);
        const DataIntegrity result = rig.reader->readGame();
        QVERIFY(!result.ok);
        // A stopped read reports one failure and one end, and raises no alert.
        QCOMPARE(fail.count(), 1);
        QCOMPARE(end.count(), 1);
        QCOMPARE(alert.count(), 0);
        QCOMPARE(rig.emulator->countPackets(ReaderEmulator::PacketKind::StreamAbort), 1);

        // The drain took everything up to the DONE: the next transaction starts clean.
        rig.reader->stopTimer();
        rig.emulator->setUnitDelay(0);
        QVERIFY(rig.reader->probeCartridge());
        QVERIFY(rig.reader->getCartridge());
        QVERIFY(rig.emulator->protocolViolations().isEmpty());
    }

    void invalidReadyLeavesInputFlushed()
    {
        Rig rig;
        QVERIFY2(rig.start(Rig::cartridgeOf(RomGenerator::Kind::GameBoyBatteryRam, 8192)), qPrintable(rig.problem));
        QVERIFY(rig.open());
        // Damages the READY for ReadSave. The logged bytes c0 de 00 02 fc carry FC where command
        // 02 needs FD, so marker, kind and command are right and the complement alone gives it
        // away.
        rig.emulator->corruptReady(ReaderEmulator::ReadSave);

        QSignalSpy fail(rig.reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy end(rig.reader.get(), &DeviceBase::onOperationEnd);
        // ignoreMessage() also fails the test when the message does not appear, so this line
        // checks the warning as well as silencing it. The pattern is anchored at the start only,
        // leaving the bytes after the fifth open.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Invalid ready packet for command 0x02 "
                                                                             "received: c0 de 00 02 fc")));
        const DataIntegrity first = rig.reader->readSave();
        QVERIFY(!first.ok);
        QCOMPARE(fail.count(), 1);
        QCOMPARE(end.count(), 1);

        // The save units behind the damaged READY never reach the next transaction.
        rig.reader->stopTimer();
        const DataIntegrity second = rig.reader->readSave();
        QVERIFY(second.ok);
        // Comparing the full contents matters: a stale unit from the first attempt would shift the
        // data or be mistaken for the new READY.
        QCOMPARE(second.data, rig.emulator->cartridge().save);
        QVERIFY(rig.reader->probeCartridge());
        QVERIFY(rig.emulator->protocolViolations().isEmpty());
    }

    void missingDoneEndsTheOperationThroughTheDeviceError()
    {
        Rig rig;
        QVERIFY2(rig.start(Rig::cartridgeOf(RomGenerator::Kind::GameBoyBatteryRam, 8192)), qPrintable(rig.problem));
        QVERIFY(rig.open());
        rig.emulator->omitDone(ReaderEmulator::ReadSave);
        // The DONE never comes: the time-out is what is tested, not its length (30 s in the product).
        rig.reader->setDoneTimeout(1000);

        QSignalSpy start(rig.reader.get(), &DeviceBase::onOperationStart);
        QSignalSpy fail(rig.reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy end(rig.reader.get(), &DeviceBase::onOperationEnd);
        QSignalSpy deviceError(rig.reader.get(), &DeviceBase::onDeviceError);
        // Given as a plain string, the message must match in full. It says the data may still be
        // valid, yet the operation has to end as failed.
        QTest::ignoreMessage(QtWarningMsg, "Failed to receive done packet for ReadSave (data may still be valid)");
        const DataIntegrity result = rig.reader->readSave();
        // The DONE wait is a size-checked read: its time-out is a device error, which drops the cartridge, so the
        // read ends failed (once) instead of succeeding on a reader that stopped answering.
        QVERIFY(!result.ok);
        QCOMPARE(start.count(), 1);
        QCOMPARE(fail.count(), 1);
        QCOMPARE(end.count(), 1);
        QVERIFY(deviceError.count() >= 1);
        QVERIFY(rig.reader->isCancelRequested());
        QVERIFY(!rig.reader->getCartridge());

        // The next probe builds the cartridge again.
        rig.reader->clearCancel();
        QVERIFY(rig.reader->probeCartridge());
        QVERIFY(rig.reader->getCartridge());
    }

    // Sends commands by hand to leave the stream in two known states: save data and DONE still
    // pending, then everything consumed. The guard acts in its destructor, so the inner braces
    // decide when draining happens, and the probe after each block shows whether the stream is
    // back in step.
    void drainGuardDrainsOnlyWhileArmed()
    {
        Rig rig;
        QVERIFY2(rig.start(Rig::cartridgeOf(RomGenerator::Kind::GameBoyBatteryRam, 8192)), qPrintable(rig.problem));
        QVERIFY(rig.open());
        QVERIFY(rig.reader->sendCommand(DeviceProperties::ReadSave, CartridgeProperties::Chip::None, 0, 8192));
        QVERIFY(rig.reader->waitForReady(DeviceProperties::ReadSave, 5000));
        {
            // Only the READY has been taken so far, leaving 8192 bytes of save data and the DONE
            // to come. The guard is armed from construction and drains them when the block closes.
            DrainGuard guard(rig.reader.get(), DeviceProperties::ReadSave);
            QVERIFY(guard.isArmed());
        }
        QVERIFY(rig.reader->probeCartridge());

        QVERIFY(rig.reader->sendCommand(DeviceProperties::ReadRTC, CartridgeProperties::Chip::None, 0, 0));
        QVERIFY(rig.reader->waitForReady(DeviceProperties::ReadRTC, 5000));
        QCOMPARE(rig.reader->read(512).size(), 512);
        QVERIFY(rig.reader->waitForDone(DeviceProperties::ReadRTC, 5000));
        {
            DrainGuard guard(rig.reader.get(), DeviceProperties::ReadRTC);
            // The 512-byte unit and its DONE have already been read. A guard still armed would
            // wait for a second DONE that is not coming.
            guard.disarm();
        }
        QVERIFY(rig.reader->probeCartridge());
        QVERIFY(rig.emulator->protocolViolations().isEmpty());
    }

    void portHeldByAnotherOpenerFailsToOpen()
    {
        Rig rig;
        QVERIFY2(rig.start(Rig::cartridgeOf(RomGenerator::Kind::GameBoy)), qPrintable(rig.problem));
        sp_port* holder = nullptr;
        QCOMPARE(sp_get_port_by_name(rig.tty.toLocal8Bit().constData(), &holder), SP_OK);
        QCOMPARE(sp_open(holder, SP_MODE_READ_WRITE), SP_OK);
        int fd = -1;
        QCOMPARE(sp_get_port_handle(holder, &fd), SP_OK);
        // flock() locks belong to the open file description, so this one conflicts with a second
        // open of the same tty even within one process. LOCK_NB makes the call return at once
        // instead of blocking.
        QCOMPARE(flock(fd, LOCK_EX | LOCK_NB), 0);

        rig.reader = std::make_unique<DeviceHardwareStreaming>(rig.portInfo(), false);
        QSignalSpy deviceError(rig.reader.get(), &DeviceBase::onDeviceError);
        QSignalSpy ready(rig.reader.get(), &DeviceBase::onReady);
        rig.reader->openPort();
        QVERIFY(!rig.reader->isPortOpen());
        QCOMPARE(deviceError.count(), 1);
        QCOMPARE(deviceError.at(0).at(1).toString(), rig.tty);
        QCOMPARE(ready.count(), 0);
        // While the port is held, not a single byte may reach the reader.
        QCOMPARE(rig.emulator->bytesReceived(), 0);

        // Closing the handle gives up the lock, and sp_free_port() then releases the structure
        // that sp_get_port_by_name() allocated. The same reader object must be able to open the
        // port after its earlier failure.
        sp_close(holder);
        sp_free_port(holder);
        rig.reader->openPort();
        QVERIFY(rig.reader->isPortOpen());
        rig.reader->stopTimer();
        QVERIFY(rig.reader->getCartridge());
    }
};

VISTREL_UMOCKDEV_GUILESS_MAIN(TestDeviceHardwareStreaming)
#include "tst_devicehardwarestreaming.moc"
