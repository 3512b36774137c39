// test-labels: gui integration
// test-timeout: 420
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}
// test-env: VISTREL_EXITTHREAD=${VISTREL_EXITTHREAD_PATH}
// test-env: VISTREL_EXITCORE=${VISTREL_EXITCORE_PATH}
// test-env: VISTREL_PLAYSAVEDRIVER=${VISTREL_PLAYSAVEDRIVER_PATH}
// test-link: vistrel_playsavedriver
// test-depends: vistrel vistrel_exitcore
#include "MockReaderProgram.h"
#include "PlaySaveDriver.h"
#include "device/DeviceSharedMemory.h"
#include "platform/desktop/app/QMain.h"
#include "platform/desktop/app/VistrelApp.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "support/OwnXServer.h"
#include "support/ProgramRun.h"
#include "support/ReaderEmulator.h"
#include "support/UmockdevTestbed.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>

namespace {

const char* silentReaderVariable = "VISTREL_PLAYSAVE_SILENT_READER";
// The program as `make run` starts it.
const QString programPath = QStringLiteral(VISTREL_BINARY_DIR "/src/vistrel");
using playsavedriver::driveVariable;
using playsavedriver::rewriteVariable;
using playsavedriver::rewrittenSave;
using playsavedriver::savePattern;
using playsavedriver::uploadVariable;

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// How a cartridge's save stands against the old and the new save, block by block, for a failure message.
QString describeCartridgeSave(const QByteArray& save, const QByteArray& oldSave, const QByteArray& newSave)
{
    constexpr int Block = 64;
    int fromNew = 0;
    while (fromNew * Block < save.size() && save.mid(fromNew * Block, Block) == newSave.mid(fromNew * Block, Block))
        ++fromNew;
    const bool restOld = save.mid(fromNew * Block) == oldSave.mid(fromNew * Block);
    return QStringLiteral("the cartridge's save (%1 bytes) holds the first %2 of %3 blocks of the new save%4")
        .arg(save.size())
        .arg(fromNew)
        .arg(newSave.size() / Block)
        .arg(restOld ? QStringLiteral(", then the old save") : QString());
}

// The program on the reader bench: a GB reader on umockdev, served by the reader emulator, holding the battery image
// and its save, that takes a save write's command and then answers nothing.
int playOnSilentReader(int argc, char** argv)
{
    // The testbed sets its variables before the program's threads read the environment.
    UmockdevTestbed bed;
    const QString tty = bed.isValid() ? bed.addReader({0x16D0, 0x123D, QStringLiteral("CVSAVE0001")}) : QString();
    if (tty.isEmpty())
        return 4;
    ReaderEmulator reader(ReaderEmulator::Dialect::Legacy);
    ReaderEmulator::FirmwareVersions firmware;
    firmware.readerMajor = 9;
    firmware.readerMinor = 4;
    reader.setFirmware(firmware);
    ReaderEmulator::CartridgeImage cartridge;
    cartridge.platform = ReaderEmulator::Platform::GameBoy;
    cartridge.image = RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam);
    cartridge.save = savePattern(41);
    reader.setCartridge(cartridge);
    reader.dropReply(ReaderEmulator::WriteSave, 1000);
    if (!reader.start(bed.masterFd(tty)))
        return 4;
    playsavedriver::setReaderLostReport([&reader] {
        return QStringLiteral("reader lost after %1 save writes").arg(reader.countCommands(ReaderEmulator::WriteSave));
    });
    const int status = qMain(argc, argv);
    playsavedriver::setReaderLostReport({});
    reader.stop();
    return status;
}

} // namespace

// The whole program with the simulated reader and the built-in GB core playing the battery image, whose program
// changes its save at every start: where the game's save is after play, a quit signal and a second run.
class TestPlaySave : public QObject
{
    Q_OBJECT

    ProgramRun m_run{QStringLiteral("VistrelTestPlaySave")};
    std::unique_ptr<UmockdevTestbed> m_bed;
    std::unique_ptr<ReaderEmulator> m_reader;

    QString romPath() const { return m_run.path(QStringLiteral("roms/battery.gb")); }
    QString savePath() const { return m_run.path(QStringLiteral("roms/battery.sav")); }
    QString coreSavePath() const { return m_run.path(QStringLiteral("core.bin")); }

    void seedSettings(bool autosave)
    {
        QVariantMap settings = MockReaderProgram::serviceAddresses();
        // Never stored is on: only "off" is written, by the general screen's row, which is tested with that screen.
        if (!autosave)
            settings.insert(SettingsKeys::TESSIK_AUTOSAVE, SettingsKeys::OFF);
        m_run.seedSettings(settings);
    }

    QByteArray newestVaultCopy() const
    {
        QFileInfoList copies;
        QDirIterator it(QDir(m_run.dataPath()).filePath(QStringLiteral("vault")), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            copies.append(it.fileInfo());
        }
        if (copies.isEmpty())
            return {};
        const auto newest =
            std::max_element(copies.cbegin(), copies.cend(), [](const QFileInfo& a, const QFileInfo& b) {
                return a.lastModified() != b.lastModified() ? a.lastModified() < b.lastModified()
                                                            : a.fileName() < b.fileName();
            });
        return readAll(newest->filePath());
    }

    QString runLogTail() const { return m_run.runLog().right(4000); }

    // The program on the reader bench in this process: a legacy GB reader on umockdev, served by the reader emulator at
    // the pace of a USB full-speed link, holding the battery image and its save.
    // program: the executable to start, the test's own by default.
    void startOnReaderBench(int saveBlockDelayMs, QMap<QString, QString> environment, const QString& alsoPreload = {},
                            const QString& program = QCoreApplication::applicationFilePath())
    {
        QVERIFY2(UmockdevTestbed::isPreloadActive(), "the umockdev preload is not active (LD_PRELOAD)");
        m_bed = std::make_unique<UmockdevTestbed>();
        QVERIFY(m_bed->isValid());
        const QString tty = m_bed->addReader({0x16D0, 0x123D, QStringLiteral("CVSAVE0002")});
        QVERIFY(!tty.isEmpty());
        m_reader = std::make_unique<ReaderEmulator>(ReaderEmulator::Dialect::Legacy);
        ReaderEmulator::FirmwareVersions firmware;
        firmware.readerMajor = 9;
        firmware.readerMinor = 4;
        m_reader->setFirmware(firmware);
        ReaderEmulator::CartridgeImage cartridge;
        cartridge.platform = ReaderEmulator::Platform::GameBoy;
        cartridge.image = RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam);
        cartridge.save = savePattern(41);
        m_reader->setCartridge(cartridge);
        m_reader->setSaveBlockDelay(saveBlockDelayMs);
        m_reader->usbFullSpeedPacing();
        QVERIFY(m_reader->start(m_bed->masterFd(tty)));

        const QProcessEnvironment bench = m_bed->processEnvironment();
        for (const QString& name : {QStringLiteral("LD_PRELOAD"), QStringLiteral("UMOCKDEV_DIR")})
            environment.insert(name, bench.value(name));
        if (!alsoPreload.isEmpty())
            environment.insert(QStringLiteral("LD_PRELOAD"),
                               bench.value(QStringLiteral("LD_PRELOAD")) + ':' + alsoPreload);
        environment.insert(QString::fromLatin1(driveVariable), coreSavePath());
        QFile::remove(coreSavePath());
        QVERIFY(m_run.start(
            program, {QStringLiteral("--verbose"), QStringLiteral("--skip-tos"), QStringLiteral("--skip-app-tour")},
            environment));
    }

    // The blocks the reader has taken of the last save write begun.
    QList<QByteArray> blocksOfLastSaveWrite() const
    {
        int transaction = -1;
        QList<QByteArray> blocks;
        for (const ReaderEmulator::HostPacket& packet : m_reader->hostPackets()) {
            if (packet.kind == ReaderEmulator::PacketKind::Command && packet.crcValid &&
                packet.command == ReaderEmulator::WriteSave) {
                transaction = packet.transaction;
                blocks.clear();
            } else if (packet.kind == ReaderEmulator::PacketKind::DataBlock && packet.transaction == transaction) {
                blocks.append(packet.bytes);
            }
        }
        return blocks;
    }

    void start()
    {
        QFile::remove(coreSavePath());
        QVERIFY(m_run.start(QCoreApplication::applicationFilePath(), MockReaderProgram::arguments(romPath()),
                            {{QString::fromLatin1(driveVariable), coreSavePath()}}));
    }

    // Until the core's save as last reported satisfies the condition.
    template <typename Condition> bool waitForCoreSave(Condition condition, int timeoutMs)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < timeoutMs) {
            if (m_run.output().contains(QStringLiteral("scenario: core-save")) && condition(readAll(coreSavePath())))
                return true;
            if (m_run.process().state() != QProcess::Running)
                return false;
            m_run.process().waitForReadyRead(50);
        }
        return false;
    }

    // The program ends with 0 within 5 s of the signal.
    void endBySignal(int signalNumber)
    {
        QVERIFY2(m_run.endsNormallyOn(signalNumber), qPrintable(QStringLiteral("not ended normally within 5 s: ") +
                                                                m_run.endDescription() + '\n' + runLogTail()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_run.isValid());
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
    }

    void init()
    {
        m_run.clear();
        QVERIFY(m_run.writeFile(romPath(), RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam)));
    }

    void cleanup()
    {
        m_run.stop();
        m_reader.reset();
        m_bed.reset();
    }

    void saveFileFollowsTheGameAcrossRuns()
    {
        seedSettings(true);
        QVERIFY(m_run.writeFile(savePath(), savePattern(41)));
        for (const char starts : {char(42), char(43)}) {
            start();
            QVERIFY2(waitForCoreSave([starts](const QByteArray& save) { return save == savePattern(starts); }, 90000),
                     qPrintable(m_run.output() + runLogTail()));
            // The host's periodic comparison writes the changed save through the reader into the file.
            QElapsedTimer elapsed;
            elapsed.start();
            while (readAll(savePath()) != savePattern(starts) && elapsed.elapsed() < 30000)
                QTest::qWait(100);
            QVERIFY2(readAll(savePath()) == savePattern(starts), qPrintable(runLogTail()));
            endBySignal(SIGTERM);
            QVERIFY(readAll(savePath()) == savePattern(starts));
        }
    }

    void quitSignalDuringPlayKeepsTheSave_data()
    {
        QTest::addColumn<bool>("autosave");
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("autosave on, SIGTERM") << true << int(SIGTERM);
        QTest::newRow("autosave off, SIGHUP") << false << int(SIGHUP);
    }

    void quitSignalDuringPlayKeepsTheSave()
    {
        QFETCH(bool, autosave);
        QFETCH(int, signalNumber);
        seedSettings(autosave);
        QVERIFY(m_run.writeFile(savePath(), savePattern(41)));
        start();
        // The signal comes as soon as the game has changed its save, before the periodic comparison.
        QVERIFY2(waitForCoreSave([](const QByteArray& save) { return save == savePattern(42); }, 90000),
                 qPrintable(m_run.output() + runLogTail()));
        endBySignal(signalNumber);
        QVERIFY2(newestVaultCopy() == savePattern(42), qPrintable(runLogTail()));
        QVERIFY(readAll(savePath()) == (autosave ? savePattern(42) : savePattern(41)));
    }

    void silentReaderDuringAutosaveLeavesTheSaveInTheVault()
    {
        QVERIFY2(UmockdevTestbed::isPreloadActive(), "the umockdev preload is not active (LD_PRELOAD)");
        seedSettings(true);
        QFile::remove(coreSavePath());
        QVERIFY(
            m_run.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--verbose"), QStringLiteral("--skip-tos"), QStringLiteral("--skip-app-tour")},
                        {{QString::fromLatin1(driveVariable), coreSavePath()},
                         {QString::fromLatin1(silentReaderVariable), QStringLiteral("1")}}));
        QVERIFY2(waitForCoreSave([](const QByteArray& save) { return save == savePattern(42); }, 90000),
                 qPrintable(m_run.output() + runLogTail()));
        // The host's periodic comparison sends the changed save; the reader never answers the write, and the host
        // gives the reader up, which ends the game.
        QVERIFY2(m_run.waitForLine(QStringLiteral("reader lost after 1 save writes"), 90000),
                 qPrintable(m_run.output() + runLogTail()));
        endBySignal(SIGTERM);
        QVERIFY2(newestVaultCopy() == savePattern(42), qPrintable(runLogTail()));
    }

    void lostDisplayDuringPlayKeepsTheSave_data()
    {
        QTest::addColumn<bool>("audioServer");
        QTest::addColumn<QString>("loggingRules");
        QTest::newRow("with an audio server") << true << QString();
        QTest::newRow("without an audio server") << false << QString();
        // What a user may have in the environment to quiet Qt's warnings, the broken X connection's among them.
        QTest::newRow("all warnings off") << true << QStringLiteral("*.warning=false");
        QTest::newRow("default category's warnings off") << true << QStringLiteral("default.warning=false");
    }

    // The X server the program shows its window on ends during play (a closed or crashed session): the program ends
    // as a quit signal ends it, keeping the game's newest save, with status 1 and no crash report.
    void lostDisplayDuringPlayKeepsTheSave()
    {
        QFETCH(bool, audioServer);
        QFETCH(QString, loggingRules);
        if (audioServer && qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            QSKIP("No PulseAudio server (scripts/run-tests.sh starts one)");
        OwnXServer display;
        QVERIFY2(display.start(), "Xvfb did not start");

        seedSettings(true);
        QVERIFY(m_run.writeFile(savePath(), savePattern(41)));
        const QString temporary = m_run.path(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(temporary));
        QMap<QString, QString> environment{{QString::fromLatin1(driveVariable), coreSavePath()},
                                           {QStringLiteral("DISPLAY"), display.name()},
                                           {QStringLiteral("TMPDIR"), temporary}};
        if (!audioServer)
            environment.insert(QStringLiteral("PULSE_SERVER"),
                               QStringLiteral("unix:/nonexistent/vistrel/pulse/native"));
        if (!loggingRules.isEmpty())
            environment.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
        QFile::remove(coreSavePath());
        QVERIFY(
            m_run.start(QCoreApplication::applicationFilePath(), MockReaderProgram::arguments(romPath()), environment));
        // The display goes as soon as the game has changed its save, before the periodic comparison.
        QVERIFY2(waitForCoreSave([](const QByteArray& save) { return save == savePattern(42); }, 90000),
                 qPrintable(m_run.output() + runLogTail()));
        QVERIFY(display.terminate());

        QVERIFY2(m_run.process().waitForFinished(20000), qPrintable(runLogTail()));
        QCOMPARE(m_run.process().exitStatus(), QProcess::NormalExit);
        QVERIFY2(m_run.process().exitCode() == 1, qPrintable(m_run.endDescription() + '\n' + runLogTail()));
        QVERIFY2(newestVaultCopy() == savePattern(42) || readAll(savePath()) == savePattern(42),
                 qPrintable(runLogTail()));
        QVERIFY2(m_run.runLog().contains(QLatin1String("The display was lost")), qPrintable(runLogTail()));
        if (!loggingRules.isEmpty()) {
            // The broken connection's warning is a plain one, which both rules hide, as "*.warning=false" hides every
            // warning: only the program's watcher may see it, neither standard error nor the run log.
            const QString errors = QString::fromLocal8Bit(m_run.process().readAllStandardError());
            const bool everyWarningHidden = loggingRules.startsWith(QLatin1String("*."));
            for (const QString& output : {errors, m_run.runLog()}) {
                QVERIFY2(!output.contains(QLatin1String("The X11 connection broke")), qPrintable(output.right(4000)));
                if (everyWarningHidden)
                    QVERIFY2(!output.contains(QLatin1String("[warning]")), qPrintable(output.right(4000)));
            }
        }
        const QStringList left = QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
        QCOMPARE(QDir(QDir(m_run.dataPath()).filePath(QStringLiteral("sentry-db/reports")))
                     .entryList({QStringLiteral("*.json")}, QDir::Files),
                 QStringList());
    }

    void endLeavesTheCartridgeSaveWhole_data()
    {
        QTest::addColumn<int>("signalNumber"); // 0: the display is lost
        QTest::addColumn<int>("saveBlockDelayMs");
        QTest::addColumn<bool>("duringAutosaveWrite");
        QTest::addColumn<QString>("variable"); // NAME=value in the program's environment
        // 128 blocks at 20 ms: the autosave write runs for 2.5 s, and the end comes in the middle of it.
        QTest::newRow("SIGTERM during the autosave write") << int(SIGTERM) << 20 << true << QString();
        QTest::newRow("SIGINT during the autosave write") << int(SIGINT) << 20 << true << QString();
        QTest::newRow("SIGHUP during the autosave write") << int(SIGHUP) << 20 << true << QString();
        QTest::newRow("display lost during the autosave write") << 0 << 20 << true << QString();
        // The quit as soon as the game changed its save: the exit writes it, and at 23 ms a block writing and reading
        // it back takes longer than a second and a half.
        QTest::newRow("SIGTERM, slow exit write") << int(SIGTERM) << 23 << false << QString();
        QTest::newRow("SIGTERM, exit write under Qt's own event loop")
            << int(SIGTERM) << 0 << false << QStringLiteral("QT_NO_GLIB=1");
    }

    // The program ends (a quit signal, or its display gone) while the game's changed save is being written to the
    // cartridge, or has yet to be: the cartridge, whose memory takes each block as it comes, ends with the whole save
    // the host last began to write, never the first blocks of it over the rest of the old one.
    void endLeavesTheCartridgeSaveWhole()
    {
        QFETCH(int, signalNumber);
        QFETCH(int, saveBlockDelayMs);
        QFETCH(bool, duringAutosaveWrite);
        QFETCH(QString, variable);
        OwnXServer display;
        QMap<QString, QString> environment{{QString::fromLatin1(rewriteVariable), QStringLiteral("1")}};
        if (signalNumber == 0) {
            QVERIFY2(display.start(), "Xvfb did not start");
            environment.insert(QStringLiteral("DISPLAY"), display.name());
        }
        if (!variable.isEmpty())
            environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
        seedSettings(true);
        startOnReaderBench(saveBlockDelayMs, environment);
        if (QTest::currentTestFailed())
            return;

        const QByteArray newSave = rewrittenSave(42);
        QVERIFY2(waitForCoreSave([&newSave](const QByteArray& save) { return save == newSave; }, 90000),
                 qPrintable(m_run.output() + runLogTail()));
        if (duringAutosaveWrite) {
            const auto writing = [this, &newSave] {
                const QList<QByteArray> blocks = blocksOfLastSaveWrite();
                return blocks.size() >= 4 && blocks.constFirst() == newSave.left(64);
            };
            QTRY_VERIFY2_WITH_TIMEOUT(writing(), qPrintable(runLogTail()), 60000);
            QVERIFY2(blocksOfLastSaveWrite().size() < 128,
                     "the autosave write ended before the test could end the program");
        }
        qInfo("Ending with %d save writes begun, %d blocks of the last taken",
              m_reader->countCommands(ReaderEmulator::WriteSave), int(blocksOfLastSaveWrite().size()));

        if (signalNumber != 0) {
            QVERIFY2(m_run.endsNormallyOn(signalNumber, 30000),
                     qPrintable(m_run.endDescription() + '\n' + runLogTail()));
        } else {
            QVERIFY(display.terminate());
            QVERIFY2(m_run.process().waitForFinished(30000), qPrintable(runLogTail()));
            QVERIFY2(m_run.process().exitStatus() == QProcess::NormalExit && m_run.process().exitCode() == 1,
                     qPrintable(m_run.endDescription() + '\n' + runLogTail()));
        }
        QVERIFY(m_reader->waitUntilInputRead(10000));
        // A quit may come while the game's first change (its start counter) is still being written: that write is
        // waited for, and the newer save goes to the vault.
        const QList<QByteArray> lastWrite = blocksOfLastSaveWrite();
        QVERIFY2(!lastWrite.isEmpty(), "no save write reached the reader");
        const QByteArray written = lastWrite.constFirst() == newSave.left(64) ? newSave : savePattern(42);
        const QByteArray cartridgeSave = m_reader->save();
        QVERIFY2(cartridgeSave == written,
                 qPrintable(describeCartridgeSave(cartridgeSave, savePattern(41), written) + '\n' +
                            m_reader->protocolViolations().join(QLatin1Char('\n')) + '\n' + runLogTail()));
        QVERIFY2(!m_run.runLog().contains(QLatin1String("not kept")), qPrintable(runLogTail()));
        // The end confirms how the write it waited for, or its own, ended.
        if (signalNumber != 0) {
            const QString log = m_run.runLog();
            const bool waitedWriteEnded =
                log.contains(QLatin1String("The save write to the cartridge ended written and verified"));
            const bool exitWriteEnded =
                log.contains(QLatin1String("The game's save was written to the cartridge before the exit"));
            QVERIFY2(duringAutosaveWrite ? waitedWriteEnded : waitedWriteEnded || exitWriteEnded,
                     qPrintable(runLogTail()));
        }
        // The lost display's end says what it waits for, as every other end does.
        if (signalNumber == 0 && duringAutosaveWrite)
            QVERIFY2(m_run.runLog().contains(QLatin1String("Waiting for the save write")), qPrintable(runLogTail()));
    }

    void exitByALibraryOrACoreEndsWithItsStatus_data()
    {
        QTest::addColumn<QString>("during");
        QTest::addColumn<QString>("caller"); // "library", "core" or "main": whose exit(7), on which thread
        QTest::addColumn<bool>("audioServer");
        QTest::newRow("library's thread, play's save write")
            << QStringLiteral("play") << QStringLiteral("library") << true;
        // The sound's set-up is the last to register an exit handler before the game: without a server to start a
        // stream on, more of Qt is made after it.
        QTest::newRow("library's thread, play's save write, no sound server")
            << QStringLiteral("play") << QStringLiteral("library") << false;
        QTest::newRow("library's thread, an Upload Save")
            << QStringLiteral("upload") << QStringLiteral("library") << true;
        QTest::newRow("library's thread, no save write")
            << QStringLiteral("nothing") << QStringLiteral("library") << true;
        QTest::newRow("core's thread, play's save write") << QStringLiteral("play") << QStringLiteral("core") << true;
        QTest::newRow("main thread, play's save write") << QStringLiteral("play") << QStringLiteral("main") << true;
        QTest::newRow("main thread, play's save write, no sound server")
            << QStringLiteral("play") << QStringLiteral("main") << false;
    }

    // A library, a preloaded one or one the program loads, or the core calls exit(7) while the program that `make run`
    // starts runs with its window up: the program's own exit takes the end, on that thread, before exit's handlers and
    // the static destructors take down what the other threads use. It ends with that status once the save write under
    // way has written its last block, and without a crash.
    void exitByALibraryOrACoreEndsWithItsStatus()
    {
        QFETCH(QString, during);
        QFETCH(QString, caller);
        QFETCH(bool, audioServer);
        if (audioServer && qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            QSKIP("No PulseAudio server (scripts/run-tests.sh starts one)");
        QVERIFY2(QFile::exists(programPath), qPrintable(programPath + " is missing: build the vistrel target"));
        const QString exitThread = qEnvironmentVariable("VISTREL_EXITTHREAD");
        const QString exitCore = qEnvironmentVariable("VISTREL_EXITCORE");
        const QString driver = qEnvironmentVariable("VISTREL_PLAYSAVEDRIVER");
        for (const QString& built : {exitThread, exitCore, driver})
            QVERIFY2(QFile::exists(built), qPrintable(QStringLiteral("not built: ") + built));
        const QString trigger = m_run.path(QStringLiteral("exit-now"));
        QMap<QString, QString> environment{{QStringLiteral("VISTREL_EXIT_THREAD_TRIGGER"), trigger}};
        if (caller == QLatin1String("main"))
            environment.insert(QStringLiteral("VISTREL_EXIT_THREAD_ON"), QStringLiteral("main"));
        if (!audioServer)
            environment.insert(QStringLiteral("PULSE_SERVER"),
                               QStringLiteral("unix:/nonexistent/vistrel/pulse/native"));
        QByteArray newSave;
        if (during == QLatin1String("play")) {
            // The test core keeps the start counter as the cartridge had it.
            newSave = rewrittenSave(caller == QLatin1String("core") ? 41 : 42);
            environment.insert(QString::fromLatin1(rewriteVariable), QStringLiteral("1"));
        } else if (during == QLatin1String("upload")) {
            newSave = rewrittenSave(77);
            const QString uploadPath = m_run.path(QStringLiteral("upload/new.sav"));
            QVERIFY(m_run.writeFile(uploadPath, newSave));
            environment.insert(QString::fromLatin1(uploadVariable), uploadPath);
        } else {
            environment.insert(QString::fromLatin1(uploadVariable), QStringLiteral("none"));
        }
        if (caller == QLatin1String("core")) {
            // What the core selector stores when the user picks a core file of their own for the GB reader; and the
            // test core's own option (an instrument of the test) that leaves its save to the host's comparison, as
            // the GB core does, for the test's rewrite of its save memory.
            QVariantMap settings = MockReaderProgram::serviceAddressesWithOwnCore(exitCore);
            settings.insert(SettingsKeys::RETRO_CORE_OPTION_PREFIX + QStringLiteral("testcore_announce_saves"),
                            QStringLiteral("OFF"));
            m_run.seedSettings(settings);
        } else {
            seedSettings(true);
        }
        const QString preload = caller == QLatin1String("core") ? driver : driver + ':' + exitThread;
        startOnReaderBench(20, environment, preload, programPath);
        if (QTest::currentTestFailed())
            return;

        if (during == QLatin1String("play")) {
            QVERIFY2(waitForCoreSave([&newSave](const QByteArray& save) { return save == newSave; }, 90000),
                     qPrintable(m_run.output() + runLogTail()));
        }
        if (newSave.isEmpty()) {
            QVERIFY2(m_run.waitForLine(QStringLiteral("launcher shown"), 90000),
                     qPrintable(m_run.output() + runLogTail()));
        } else {
            // Early in the write: at 20 ms a block, a loaded machine still has seconds before its end.
            const auto writing = [this, &newSave] {
                const QList<QByteArray> blocks = blocksOfLastSaveWrite();
                return blocks.size() >= 2 && blocks.constFirst() == newSave.left(64);
            };
            QTRY_VERIFY2_WITH_TIMEOUT(writing(), qPrintable(m_run.output() + runLogTail()), 90000);
        }
        QVERIFY(m_run.writeFile(trigger, QByteArray()));
        const int blocksAtTrigger = int(blocksOfLastSaveWrite().size());

        QVERIFY2(m_run.process().waitForFinished(60000), qPrintable(runLogTail()));
        QVERIFY2(m_run.process().exitStatus() == QProcess::NormalExit && m_run.process().exitCode() == 7,
                 qPrintable(m_run.endDescription() + '\n' + runLogTail()));
        QCOMPARE(QDir(QDir(m_run.dataPath()).filePath(QStringLiteral("sentry-db/reports")))
                     .entryList({QStringLiteral("*.json")}, QDir::Files),
                 QStringList());
        const QString log = m_run.runLog();
        const QString errors = QString::fromLocal8Bit(m_run.process().readAllStandardError());
        // Only the program's own exit says so: the C library's reaches the end's steps through its handler.
        QVERIFY2(log.contains(QLatin1String("exit(7) was called on the thread")), qPrintable(runLogTail()));
        for (const QString& output : {log, errors})
            QVERIFY2(!output.contains(QLatin1String("Timers cannot be stopped from another thread")),
                     qPrintable(output.right(4000)));
        QVERIFY(m_reader->waitUntilInputRead(10000));
        if (newSave.isEmpty()) {
            QCOMPARE(m_reader->countCommands(ReaderEmulator::WriteSave), 0);
            QVERIFY2(!log.contains(QLatin1String("Waiting for the save write")), qPrintable(runLogTail()));
            return;
        }
        QVERIFY2(blocksAtTrigger < 128, "the save write ended before the exit came");
        QCOMPARE(blocksOfLastSaveWrite().size(), 128);
        QVERIFY2(m_reader->save() == newSave,
                 qPrintable(describeCartridgeSave(m_reader->save(), savePattern(41), newSave) + '\n' + runLogTail()));
        QVERIFY2(log.contains(QLatin1String("The save write to the cartridge ended written and verified")),
                 qPrintable(runLogTail()));
    }

    // A quit signal ends the program while play's save write runs, and a library calls exit(7) while the quit's end
    // waits for that write: the quit's end, which began first, finishes all of its steps with its own status, and
    // leaves no reader registry behind.
    void exitDuringAQuitsEndLeavesTheQuitToFinish()
    {
        const QString exitThread = qEnvironmentVariable("VISTREL_EXITTHREAD");
        const QString driver = qEnvironmentVariable("VISTREL_PLAYSAVEDRIVER");
        QVERIFY2(QFile::exists(programPath), qPrintable(programPath + " is missing: build the vistrel target"));
        const QString trigger = m_run.path(QStringLiteral("exit-now"));
        seedSettings(true);
        startOnReaderBench(20,
                           {{QStringLiteral("VISTREL_EXIT_THREAD_TRIGGER"), trigger},
                            {QString::fromLatin1(rewriteVariable), QStringLiteral("1")}},
                           driver + ':' + exitThread, programPath);
        if (QTest::currentTestFailed())
            return;
        const QByteArray newSave = rewrittenSave(42);
        QVERIFY2(waitForCoreSave([&newSave](const QByteArray& save) { return save == newSave; }, 90000),
                 qPrintable(m_run.output() + runLogTail()));
        const auto writing = [this, &newSave] {
            const QList<QByteArray> blocks = blocksOfLastSaveWrite();
            return blocks.size() >= 2 && blocks.constFirst() == newSave.left(64);
        };
        QTRY_VERIFY2_WITH_TIMEOUT(writing(), qPrintable(m_run.output() + runLogTail()), 90000);
        const QString segment = QStringLiteral("/dev/shm/") + DeviceSharedMemory::segmentName(m_run.sharedMemoryName());
        QVERIFY(QFile::exists(segment));

        QCOMPARE(::kill(pid_t(m_run.process().processId()), SIGTERM), 0);
        QVERIFY2(m_run.waitForLog(QStringLiteral("Waiting for the save write"), 30000), qPrintable(runLogTail()));
        QVERIFY(m_run.writeFile(trigger, QByteArray()));

        QVERIFY2(m_run.process().waitForFinished(60000), qPrintable(runLogTail()));
        QVERIFY2(m_run.process().exitStatus() == QProcess::NormalExit && m_run.process().exitCode() == 0,
                 qPrintable(m_run.endDescription() + '\n' + runLogTail()));
        QVERIFY2(m_run.runLog().contains(QLatin1String("while Vistrel was already ending")), qPrintable(runLogTail()));
        QVERIFY2(!QFile::exists(segment), "the quit's end left the reader registry behind");
        QVERIFY(m_reader->waitUntilInputRead(10000));
        QVERIFY2(m_reader->save() == newSave,
                 qPrintable(describeCartridgeSave(m_reader->save(), savePattern(41), newSave) + '\n' + runLogTail()));
    }

    void gameWithoutSaveFileGetsOne()
    {
        seedSettings(true);
        QVERIFY(!QFile::exists(savePath()));
        start();
        QVERIFY2(waitForCoreSave([](const QByteArray& save) { return save.startsWith("VSTL"); }, 90000),
                 qPrintable(m_run.output() + runLogTail()));
        QElapsedTimer elapsed;
        elapsed.start();
        while (readAll(savePath()) != readAll(coreSavePath()) && elapsed.elapsed() < 30000)
            QTest::qWait(100);
        QVERIFY2(QFile::exists(savePath()), qPrintable(runLogTail()));
        QVERIFY(readAll(savePath()) == readAll(coreSavePath()));
        // The reader keeps its vault copy right after it replaced the file.
        QTRY_VERIFY_WITH_TIMEOUT(newestVaultCopy() == readAll(savePath()), 10000);
        endBySignal(SIGTERM);
        QVERIFY(readAll(savePath()) == readAll(coreSavePath()));
    }
};

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty(silentReaderVariable))
        return playOnSilentReader(argc, argv);
    // The driver is already registered with the application object.
    if (!qEnvironmentVariableIsEmpty(driveVariable))
        return qMain(argc, argv);
    QCoreApplication app(argc, argv);
    TestPlaySave test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_playsave.moc"
