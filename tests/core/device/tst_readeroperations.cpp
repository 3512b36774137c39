// test-labels: integration
// test-timeout: 120
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}
#include "device/CartridgeSaveWrites.h"
#include "device/DeviceHardware.h"
#include "device/DeviceHardwareStreaming.h"
#include "device/DeviceMocked.h"
#include "romgen/RomGenerator.h"
#include "services/Paths.h"
#include "support/ProgramRun.h"
#include "support/ReaderEmulator.h"
#include "support/UmockdevTestbed.h"

#include "StreamingReaderRig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSerialPortInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// Set in a child of this test to the row of saveWriteAfterTheEndHasWaitedIsRefused it runs.
const char* const refusedWriteRowVariable = "VISTREL_REFUSED_SAVE_WRITE_ROW";

enum class ReaderKind
{
    Legacy,
    Streaming,
    Simulated,
};

} // namespace

Q_DECLARE_METATYPE(ReaderKind)

// Behaviour that the three readers share, one row per reader kind: the legacy and the streaming dialect on the
// umockdev bench with the reader emulator, and the simulated reader.
class TestReaderOperations : public QObject
{
    Q_OBJECT

    using Kind = ReaderKind;

    std::unique_ptr<UmockdevTestbed> m_bed;
    std::unique_ptr<ReaderEmulator> m_emulator;
    std::unique_ptr<DeviceBase> m_reader;
    QTemporaryDir m_dir;

    QSerialPortInfo portInfo(const QString& tty) const
    {
        const auto ports = QSerialPortInfo::availablePorts();
        for (const QSerialPortInfo& info : ports) {
            if (info.systemLocation() == tty)
                return info;
        }
        return QSerialPortInfo(tty);
    }

    // A serial reader of the kind on the umockdev bench, served by the reader emulator with the cartridge; its probe
    // timer is stopped so the test decides what goes on the wire. False when the bench did not come up.
    bool openSerialReader(Kind kind, quint16 productId, const ReaderEmulator::CartridgeImage& cart)
    {
        if (!UmockdevTestbed::isPreloadActive())
            return false;
        const bool streaming = kind == Kind::Streaming;
        m_bed = std::make_unique<UmockdevTestbed>();
        if (!m_bed->isValid())
            return false;
        const QString tty = m_bed->addReader({0x16D0, productId, QStringLiteral("CVOPS00001")});
        m_emulator = std::make_unique<ReaderEmulator>(streaming ? ReaderEmulator::Dialect::Streaming
                                                                : ReaderEmulator::Dialect::Legacy);
        m_emulator->setCartridge(cart);
        if (!m_emulator->start(m_bed->masterFd(tty)))
            return false;
        if (streaming)
            m_reader = std::make_unique<DeviceHardwareStreaming>(portInfo(tty), false);
        else
            m_reader = std::make_unique<DeviceHardware>(portInfo(tty), false);
        m_reader->openPort();
        if (!m_reader->isPortOpen() || !m_reader->getCartridge())
            return false;
        m_reader->stopTimer();
        // The streaming reader asks for the flash-cartridge data right after the first probe.
        if (streaming &&
            !QTest::qWaitFor([this] { return m_emulator->countCommands(ReaderEmulator::DetectFlashcart) >= 1; }, 10000))
            return false;
        QCoreApplication::processEvents();
        m_reader->stopTimer();
        return m_emulator->waitUntilIdle(10000);
    }

    static ReaderEmulator::CartridgeImage cartridgeOf(RomGenerator::Kind rom, const QByteArray& save)
    {
        ReaderEmulator::CartridgeImage cart = StreamingReaderRig::cartridgeOf(rom);
        cart.save = save;
        return cart;
    }

    // A reader of the kind whose cartridge has gone: the serial readers lose it to a device error, the simulated
    // one never finds its ROM file. False with a skip when the bench cannot run here.
    bool readerWithoutCartridge(Kind kind)
    {
        if (kind == Kind::Simulated) {
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Failed to open ROM file:.*nocart.gb"));
            m_reader = std::make_unique<DeviceMocked>(QStringLiteral("gb-tessik"),
                                                      m_dir.filePath(QStringLiteral("nocart.gb")), false);
            m_reader->openPort();
            return true;
        }
        const quint16 productId = kind == Kind::Streaming ? 0x123E : 0x123D;
        if (!openSerialReader(kind, productId,
                              cartridgeOf(RomGenerator::Kind::GameBoyBatteryRam, QByteArray(8192, 's'))))
            return false;
        m_reader->handleError(QStringLiteral("cartridge pulled"));
        return true;
    }

    static QString vaultPath() { return QDir(Paths::getAppDataPath()).filePath(QStringLiteral("vault")); }

    // A simulated reader holding a battery-backed GB cartridge whose save file holds the save.
    void openSimulatedBatteryReader(const QByteArray& save)
    {
        QFile rom(m_dir.filePath(QStringLiteral("Battery.gb")));
        QVERIFY(rom.open(QIODevice::WriteOnly));
        QVERIFY(rom.write(RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam)) > 0);
        rom.close();
        QFile file(m_dir.filePath(QStringLiteral("Battery.sav")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(save), save.size());
        file.close();
        m_reader = std::make_unique<DeviceMocked>(QStringLiteral("gb-tessik"), rom.fileName(), false);
        m_reader->openPort();
        QTRY_VERIFY_WITH_TIMEOUT(m_reader->getCartridge(), 20000);
        m_reader->stopTimer();
    }

    // A serial reader of the kind holding a battery-backed GB cartridge with the save.
    void openBatteryReader(Kind kind, const QByteArray& save)
    {
        QVERIFY2(UmockdevTestbed::isPreloadActive(),
                 qPrintable(QStringLiteral("the umockdev preload is not active (LD_PRELOAD=%1)")
                                .arg(UmockdevTestbed::preloadValue())));
        QVERIFY2(openSerialReader(kind, kind == Kind::Streaming ? 0x123E : 0x123D,
                                  cartridgeOf(RomGenerator::Kind::GameBoyBatteryRam, save)),
                 "the reader bench did not come up");
    }

    // Leaves the host's descriptor of the reader's port writable only: from its next read the kernel refuses every
    // read (EBADF) while what the host writes still reaches the reader. A hang-up would not do: a pty's slave reads
    // end of file after one, which libserialport waits out as a time-out. False when the descriptor was not found.
    bool failHostReads() const
    {
        char slave[128];
        const QString tty = m_bed->devicePaths().value(0);
        if (ptsname_r(m_bed->masterFd(tty), slave, sizeof slave) != 0)
            return false;
        const QByteArray slavePath(slave);
        const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System);
        for (const QString& fd : fds) {
            if (QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + fd).toLocal8Bit() != slavePath)
                continue;
            const int writeOnly = ::open(slave, O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (writeOnly < 0)
                return false;
            const bool replaced = ::dup3(writeOnly, fd.toInt(), O_CLOEXEC) >= 0;
            ::close(writeOnly);
            return replaced;
        }
        return false;
    }

private slots:
    void cleanup()
    {
        m_reader.reset();
        if (m_emulator)
            m_emulator->stop();
        m_emulator.reset();
        m_bed.reset();
    }

    void saveWriteWithoutCartridgeEndsOnlyATopLevelWrite_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("nested");
        const std::pair<Kind, const char*> kinds[] = {
            {Kind::Legacy, "legacy"}, {Kind::Streaming, "streaming"}, {Kind::Simulated, "simulated"}};
        for (const auto& [kind, name] : kinds) {
            QTest::addRow("%s, top level", name) << kind << false;
            QTest::addRow("%s, nested", name) << kind << true;
        }
    }

    // The operation front announced the write before the queued call ran: a top-level write must end it, once, with
    // a failure; a composite's inner write leaves the end to the composite.
    void saveWriteWithoutCartridgeEndsOnlyATopLevelWrite()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, nested);
        QVERIFY2(UmockdevTestbed::isPreloadActive(),
                 qPrintable(QStringLiteral("the umockdev preload is not active (LD_PRELOAD=%1)")
                                .arg(UmockdevTestbed::preloadValue())));
        QVERIFY2(readerWithoutCartridge(kind), "the reader bench did not come up");
        QVERIFY(!m_reader->getCartridge());

        if (!nested)
            QTest::ignoreMessage(QtCriticalMsg, "Cannot perform cartridge operation: cartridge not initialized");
        m_reader->setOperationFlag(DeviceBase::Nested, nested);
        QSignalSpy start(m_reader.get(), &DeviceBase::onOperationStart);
        QSignalSpy fail(m_reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy end(m_reader.get(), &DeviceBase::onOperationEnd);
        QVERIFY(!m_reader->writeSave(QByteArray(8192, 'w'), 8192).ok);
        m_reader->setOperationFlag(DeviceBase::Nested, false);
        QCOMPARE(start.count(), 0);
        QCOMPARE(fail.count(), nested ? 0 : 1);
        QCOMPARE(end.count(), nested ? 0 : 1);
        if (!nested)
            QCOMPARE(fail.first().at(0).value<DeviceProperties::Command>(), DeviceProperties::WriteSave);
        if (m_emulator)
            QCOMPARE(m_emulator->countCommands(ReaderEmulator::WriteSave), 0);
    }

    void cartridgeDataIsAnnouncedForEveryPlatform_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("productId");
        QTest::addColumn<int>("rom");
        QTest::addColumn<bool>("clockRead");
        QTest::newRow("legacy, GB clock cartridge")
            << Kind::Legacy << 0x123D << int(RomGenerator::Kind::GameBoyClock) << true;
        QTest::newRow("streaming, GBA") << Kind::Streaming << 0x123D << int(RomGenerator::Kind::GameBoyAdvance) << true;
        QTest::newRow("legacy, SNES") << Kind::Legacy << 0x123E << int(RomGenerator::Kind::SnesLoRom) << false;
        QTest::newRow("streaming, SNES") << Kind::Streaming << 0x123E << int(RomGenerator::Kind::SnesHiRom) << false;
        QTest::newRow("streaming, N64") << Kind::Streaming << 0x134D << int(RomGenerator::Kind::Nintendo64) << false;
    }

    // A reader whose firmware reads clocks asks only cartridges that can carry one; the others start as well.
    void cartridgeDataIsAnnouncedForEveryPlatform()
    {
        QFETCH(Kind, kind);
        QFETCH(int, productId);
        QFETCH(int, rom);
        QFETCH(bool, clockRead);
        QVERIFY2(UmockdevTestbed::isPreloadActive(),
                 qPrintable(QStringLiteral("the umockdev preload is not active (LD_PRELOAD=%1)")
                                .arg(UmockdevTestbed::preloadValue())));
        const QByteArray save(8192, 'g');
        QVERIFY2(openSerialReader(kind, quint16(productId), cartridgeOf(RomGenerator::Kind(rom), save)),
                 "the reader bench did not come up");
        QVERIFY(m_reader->isRtcSupported());

        QSignalSpy ready(m_reader.get(), &DeviceBase::onCartridgeDataReady);
        QSignalSpy fails(m_reader.get(), &DeviceBase::onOperationFail);
        m_reader->readAllCartridgeData();
        QCOMPARE(fails.count(), 0);
        QCOMPARE(ready.count(), 1);
        QCOMPARE(m_emulator->countCommands(ReaderEmulator::ReadRTC), clockRead ? 1 : 0);
        QCOMPARE(m_reader->getCartridge()->romData, RomGenerator::generate(RomGenerator::Kind(rom)));
    }

    void saveWriteChangesTheCartridgeCopyOnlyWhenConfirmed_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("fault");
        for (const auto& [kind, name] : {std::pair{Kind::Legacy, "legacy"}, std::pair{Kind::Streaming, "streaming"}}) {
            QTest::addRow("%s, confirmed", name) << kind << QString();
            QTest::addRow("%s, read-back differs", name) << kind << QStringLiteral("read-back");
        }
        QTest::newRow("streaming, start refused") << Kind::Streaming << QStringLiteral("ready");
    }

    // The program's copy of the cartridge's save stands for what the cartridge holds: a write that the reader did
    // not confirm leaves it as it was.
    void saveWriteChangesTheCartridgeCopyOnlyWhenConfirmed()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, fault);
        const QByteArray before(8192, 'o');
        openBatteryReader(kind, before);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(m_reader->readSave().ok);
        QCOMPARE(m_reader->getCartridge()->saveData, before);

        if (fault == QLatin1String("read-back"))
            m_emulator->corruptByte(ReaderEmulator::ReadSave, 100);
        else if (fault == QLatin1String("ready"))
            m_emulator->corruptReady(ReaderEmulator::WriteSave);
        // The line names the folder that holds the save's copies, whole, as the vault copy's own line does.
        if (!fault.isEmpty()) {
            QTest::ignoreMessage(
                QtCriticalMsg,
                QRegularExpression(QStringLiteral("^The save write to the cartridge did not end written and verified; "
                                                  "the save's copies are in the vault: ") +
                                   QRegularExpression::escape(vaultPath() + QLatin1Char('/')) + QStringLiteral(".+$")));
        }
        const QByteArray written(8192, 'n');
        const DataIntegrity result = m_reader->writeSave(written, 8192);
        QCOMPARE(result.ok, fault.isEmpty());
        QVERIFY(m_reader->getCartridge());
        QCOMPARE(m_reader->getCartridge()->saveData, fault.isEmpty() ? written : before);
    }

    void saveWriteThatHasBegunEndsWhole_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("stop");
        // The streaming reader takes a batch of blocks at once, too fast for a cancel to land between them here.
        QTest::newRow("legacy, cancelled") << Kind::Legacy << QStringLiteral("cancel");
        QTest::newRow("legacy, queued step") << Kind::Legacy << QStringLiteral("queued");
        QTest::newRow("streaming, queued step") << Kind::Streaming << QStringLiteral("queued");
    }

    // A save write cut in the middle leaves the cartridge half new, half old. Neither a cancel (a quit, a reader
    // switch, a closed window) nor a step queued to the reader's thread (the next step of a quit) may run inside it.
    void saveWriteThatHasBegunEndsWhole()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, stop);
        const QByteArray before(8192, 'o');
        openBatteryReader(kind, before);
        if (QTest::currentTestFailed())
            return;
        // Slow enough that the cancel lands while blocks are still going out.
        m_emulator->setReplyDelay(4);
        m_emulator->setUnitDelay(4);

        const auto blocksTaken = [this] {
            int blocks = 0;
            for (const ReaderEmulator::HostPacket& packet : m_emulator->hostPackets())
                blocks +=
                    packet.kind == ReaderEmulator::PacketKind::DataBlock && packet.command == ReaderEmulator::WriteSave;
            return blocks;
        };
        int blocksWhenQueuedStepRan = -1;
        if (stop == QLatin1String("queued")) {
            QMetaObject::invokeMethod(
                m_reader.get(), [&] { blocksWhenQueuedStepRan = blocksTaken(); }, Qt::QueuedConnection);
        }
        std::atomic<bool> cancelled{false};
        std::thread canceller;
        if (stop == QLatin1String("cancel")) {
            canceller = std::thread([&] {
                m_emulator->waitForPackets(ReaderEmulator::PacketKind::DataBlock, 4, 20000, ReaderEmulator::WriteSave);
                m_reader->requestCancel();
                cancelled = blocksTaken() < 8192 / 64;
            });
        }
        const QByteArray written(8192, 'n');
        const DataIntegrity result = m_reader->writeSave(written, 8192);
        if (canceller.joinable())
            canceller.join();
        QCoreApplication::processEvents();

        QVERIFY(result.ok);
        QCOMPARE(m_emulator->save(), written);
        QCOMPARE(m_reader->getCartridge()->saveData, written);
        if (stop == QLatin1String("cancel"))
            QVERIFY2(cancelled, "the cancel came after the last block");
        else
            QCOMPARE(blocksWhenQueuedStepRan, blocksTaken());
        m_reader->clearCancel();
    }

    void saveWriteEndsAtAFailedReadWithoutSendingMore_data()
    {
        QTest::addColumn<Kind>("kind");
        // The legacy reader's read that fails is a block's acknowledgement, the streaming one's the end of the write.
        QTest::newRow("legacy") << Kind::Legacy;
        QTest::newRow("streaming") << Kind::Streaming;
    }

    // A read the port refuses ends the save write there as a port error, as a time-out does: nothing more goes to a
    // reader whose answers can no longer be read, and the write is not taken for written.
    void saveWriteEndsAtAFailedReadWithoutSendingMore()
    {
        QFETCH(Kind, kind);
        const QByteArray before(8192, 'o');
        openBatteryReader(kind, before);
        if (QTest::currentTestFailed())
            return;
        // Slow enough that the reads fail while the reader still takes the blocks.
        m_emulator->setSaveBlockDelay(20);
        m_emulator->clearRecords();

        std::atomic<bool> injected{false};
        std::thread injector([&] {
            m_emulator->waitForPackets(ReaderEmulator::PacketKind::DataBlock, 4, 20000);
            injected = failHostReads();
        });
        // What the host had sent when the port error was raised, all of it taken by the reader.
        int packetsAtError = -1;
        connect(m_reader.get(), &DeviceBase::onDeviceError, this, [&] {
            if (packetsAtError < 0 && m_emulator->waitUntilInputRead(10000))
                packetsAtError = int(m_emulator->hostPackets().size());
        });
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("read error")));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Received error")));
        const DataIntegrity result = m_reader->writeSave(QByteArray(8192, 'n'), 8192);
        injector.join();
        QVERIFY(injected);

        QVERIFY(!result.ok);
        QVERIFY2(packetsAtError > 0, "no port error was raised");
        QVERIFY(m_emulator->waitUntilInputRead(10000));
        QCOMPARE(int(m_emulator->hostPackets().size()), packetsAtError);
        QCOMPARE(m_emulator->commandSequence(), QList<int>{ReaderEmulator::WriteSave});
    }

    void gameWriteStoppedPartWaySaysHowFarItGot_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("duringErase");
        QTest::newRow("legacy, writing") << Kind::Legacy << false;
        QTest::newRow("legacy, erasing") << Kind::Legacy << true;
        QTest::newRow("streaming, writing") << Kind::Streaming << false;
        QTest::newRow("streaming, erasing") << Kind::Streaming << true;
    }

    // A quit stops a game write wherever it is, after the flash erase; the cartridge then holds neither game, and
    // only the run log can tell the user so: the line must give what the reader really took.
    void gameWriteStoppedPartWaySaysHowFarItGot()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, duringErase);
        ReaderEmulator::CartridgeImage cart = cartridgeOf(RomGenerator::Kind::GameBoyBatteryRam, QByteArray(8192, 's'));
        cart.flashcart = true;
        cart.flashSize = 1 << 20;
        QVERIFY2(openSerialReader(kind, kind == Kind::Streaming ? 0x123E : 0x123D, cart),
                 "the reader bench did not come up");
        const auto dialect = kind == Kind::Streaming ? ReaderEmulator::Dialect::Streaming
                                                     : ReaderEmulator::Dialect::Legacy;
        if (duringErase) {
            // Busy packets without the last one: the erase runs until the host gives up.
            QList<QByteArray> busy = ReaderEmulator::defaultEraseSequence(dialect, 3);
            busy.removeLast();
            m_emulator->setEraseSequence(busy, 20);
        }
        m_emulator->usbFullSpeedPacing();

        static QStringList warnings;
        static QtMessageHandler previous = nullptr;
        warnings.clear();
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type == QtWarningMsg)
                warnings.append(text);
            previous(type, context, text);
        });
        const auto restore = qScopeGuard([] { qInstallMessageHandler(previous); });

        QSignalSpy alerts(m_reader.get(), &DeviceBase::onOperationAlert);
        std::thread quit([&] {
            if (duringErase)
                m_emulator->waitForCommand(ReaderEmulator::WriteGame, 1, 20000);
            else
                m_emulator->waitForPackets(ReaderEmulator::PacketKind::DataBlock, 4, 20000, ReaderEmulator::WriteGame);
            m_reader->requestCancel();
        });
        const QByteArray image(1 << 20, 'h');
        const DataIntegrity result = m_reader->writeGame(image, image.size());
        quit.join();
        m_reader->clearCancel();
        QVERIFY(!result.ok);

        QVERIFY(m_emulator->waitUntilInputRead(10000));
        qint64 taken = 0;
        for (const ReaderEmulator::HostPacket& packet : m_emulator->hostPackets()) {
            if (packet.kind == ReaderEmulator::PacketKind::DataBlock && packet.command == ReaderEmulator::WriteGame)
                taken = std::max(taken, packet.offset + packet.bytes.size());
        }
        if (duringErase)
            QCOMPARE(taken, 0);
        else
            QVERIFY2(taken > 0 && taken < image.size(), qPrintable(QString::number(taken)));
        const QString said = QStringLiteral("The game write stopped after %1 of %2 bytes: the flash cartridge is partly "
                                            "written; write the image to it again")
                                 .arg(taken)
                                 .arg(image.size());
        QVERIFY2(warnings.contains(said), qPrintable(warnings.join(QLatin1Char('\n'))));
        // A stop is no failure: nobody is told to clean the cartridge's pins.
        QCOMPARE(alerts.count(), 0);
    }

    void saveWriteAfterTheEndHasWaitedIsRefused_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("withClock");
        const std::pair<Kind, const char*> kinds[] = {
            {Kind::Legacy, "legacy"}, {Kind::Streaming, "streaming"}, {Kind::Simulated, "simulated"}};
        for (const auto& [kind, name] : kinds) {
            QTest::addRow("%s, save", name) << kind << false;
            QTest::addRow("%s, save and clock", name) << kind << true;
        }
    }

    // The end waits for the writes that have begun and then cuts the process short: a write that began after that
    // wait (one the reader thread still held queued) would be cut half way. It is refused whole instead, ends the
    // operation that the operation front announced, and sends nothing.
    // Closing the write registry refuses every later write of the process, as at its end: each row runs in a child
    // process of its own, this test program run for that row alone.
    void saveWriteAfterTheEndHasWaitedIsRefused()
    {
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        if (qEnvironmentVariable(refusedWriteRowVariable) != row) {
            ProgramRun run(QStringLiteral("readeroperations"));
            QVERIFY(run.isValid());
            QVERIFY(run.start(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("saveWriteAfterTheEndHasWaitedIsRefused:") + row},
                              {{QString::fromLatin1(refusedWriteRowVariable), row},
                               {QStringLiteral("UMOCKDEV_DIR"), ProgramRun::Unset}}));
            QVERIFY2(run.process().waitForFinished(60000), qPrintable(run.endDescription()));
            const QString output = run.output() + QString::fromLocal8Bit(run.process().readAllStandardError());
            const bool passed =
                run.process().exitStatus() == QProcess::NormalExit && run.process().exitCode() == 0 &&
                output.contains(
                    QStringLiteral("PASS   : TestReaderOperations::saveWriteAfterTheEndHasWaitedIsRefused(%1)")
                        .arg(row));
            // Whole, as the child wrote it: a failure message would be cut short.
            if (!passed)
                std::fprintf(stderr, "The row's own run:\n%s\n", qPrintable(output));
            QVERIFY2(passed, qPrintable(run.endDescription()));
            return;
        }
        QFETCH(Kind, kind);
        QFETCH(bool, withClock);
        const QByteArray before(8192, 'o');
        if (kind == Kind::Simulated)
            openSimulatedBatteryReader(before);
        else
            openBatteryReader(kind, before);
        if (QTest::currentTestFailed())
            return;
        const int packetsBefore = m_emulator ? int(m_emulator->hostPackets().size()) : 0;
        const QByteArray copyBefore = m_reader->getCartridge()->saveData;

        CartridgeSaveWrites::instance()->closeAfterRunning();
        QTest::ignoreMessage(
            QtCriticalMsg,
            QRegularExpression(QStringLiteral("^A save write to the cartridge was refused: the process is ending.*"
                                              "the save's copies are in the vault: ") +
                               QRegularExpression::escape(vaultPath() + QLatin1Char('/')) + QStringLiteral(".+$")));
        QSignalSpy start(m_reader.get(), &DeviceBase::onOperationStart);
        QSignalSpy fail(m_reader.get(), &DeviceBase::onOperationFail);
        const QByteArray written(8192, 'n');
        const DataIntegrity result = withClock ? m_reader->writeSaveAndRTC(written, 8192, QByteArray(48, 'c'))
                                               : m_reader->writeSave(written, 8192);
        QVERIFY(!result.ok);
        QCOMPARE(start.count(), 0);
        QCOMPARE(fail.count(), 1);
        QCOMPARE(fail.first().at(0).value<DeviceProperties::Command>(), DeviceProperties::WriteSave);
        QCOMPARE(m_reader->getCartridge()->saveData, copyBefore);
        if (m_emulator) {
            QVERIFY(m_emulator->waitUntilInputRead(5000));
            QCOMPARE(int(m_emulator->hostPackets().size()), packetsBefore);
            QCOMPARE(m_emulator->save(), before);
        } else {
            QFile file(m_dir.filePath(QStringLiteral("Battery.sav")));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
        }
    }
};

QTEST_GUILESS_MAIN(TestReaderOperations)
#include "tst_readeroperations.moc"
