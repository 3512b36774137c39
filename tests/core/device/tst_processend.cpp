// test-labels: integration
// test-timeout: 180
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}
#include "device/CartridgeSaveWrites.h"
#include "device/DeviceHardware.h"
#include "device/processend.h"
#include "romgen/RomGenerator.h"
#include "services/LogMessageHandler.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"
#include "support/ProgramRun.h"
#include "support/ReaderEmulator.h"
#include "support/UmockdevTestbed.h"

#include <QCoreApplication>
#include <QDir>
#include <QSerialPortInfo>
#include <QSettings>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* readerVariable = "VISTREL_EXIT_DURING_WRITE_READER";
constexpr int exitStatus = 3;
constexpr int earlierWrites = 20;
// A window width no run stores by itself: only the end's write-back of the settings can put it on disk.
constexpr int windowWidthAtExit = 1111;

QByteArray newSave()
{
    QByteArray save(8192, '\0');
    for (int i = 0; i < save.size(); ++i)
        save[i] = char((i * 13 + (i >> 8)) & 0xFF);
    return save;
}

// The child's run log, and the end registered as the program registers it.
void logAndRegisterTheEnd()
{
    util::setApplicationIdentity();
    const QString crashes = QDir(Paths::getAppDataPath()).filePath(QStringLiteral("crashes"));
    Paths::makePrivateFolder(crashes);
    installLogMessageHandler(crashes, false);
    processend::endAtExit();
}

// A small program over the device library: it opens the reader and writes the save on its main thread, while another
// thread calls exit() once the test, which watches the blocks arrive, says so on standard input. The process ends
// only through its exit handlers.
int writeSaveUntilExit(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    logAndRegisterTheEnd();

    const QString tty = QString::fromLocal8Bit(qgetenv(readerVariable));
    QSerialPortInfo port(tty);
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (info.systemLocation() == tty)
            port = info;
    }
    DeviceHardware reader(port, false);
    reader.openPort();
    if (!QTest::qWaitFor([&reader] { return reader.getCartridge() != nullptr; }, 30000)) {
        ProgramRun::report(QStringLiteral("no cartridge"));
        return 2;
    }
    reader.stopTimer();
    QCoreApplication::processEvents();
    reader.stopTimer();

    // Autosave writes the save at every change the game makes: a run holds many writes before the one the exit meets.
    for (int write = 0; write < earlierWrites; ++write) {
        if (!reader.writeSave(QByteArray(8192, char('a' + write)), 8192).ok) {
            ProgramRun::report(QStringLiteral("earlier write failed"));
            return 2;
        }
    }
    SettingsStore::instance()->setValue(SettingsKeys::WINDOW_WIDTH, windowWidthAtExit);
    // The test slows the reader down, then says "go" and, once the write is under way, "exit".
    ProgramRun::report(QStringLiteral("ready"));
    char go = 0;
    if (::read(STDIN_FILENO, &go, 1) != 1)
        return 2;
    std::thread([] {
        char byte = 0;
        if (::read(STDIN_FILENO, &byte, 1) == 1)
            std::exit(exitStatus);
    }).detach();
    reader.writeSave(newSave(), 8192);
    // The exit's own end, on the other thread, ends the process.
    for (;;)
        ::pause();
}

const char* cornerVariable = "VISTREL_PROCESSEND_CORNER";
const char* markerVariable = "VISTREL_PROCESSEND_MARKER";

void writeMarker()
{
    if (FILE* marker = std::fopen(qgetenv(markerVariable).constData(), "w"))
        std::fclose(marker);
}

QtMessageHandler runLogHandler = nullptr;

// Something the end's steps call ends the process again: a library that calls exit() from inside a log line the
// steps write.
void exitInsideTheSteps(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    runLogHandler(type, context, message);
    if (message.contains(QLatin1String("Waiting for the save write")))
        std::exit(9);
}

// A small program that has registered the end, then meets one of its corners. It ends only through exit().
int meetCorner(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    logAndRegisterTheEnd();
    const QByteArray corner = qgetenv(cornerVariable);
    const QString vault = QStringLiteral("/vault/of/the/game");

    if (corner == "own write") {
        // A library called on the reader's thread in the middle of its save write ends the process.
        std::thread([vault] {
            CartridgeSaveWrites::Scope write(vault);
            std::exit(5);
        }).join();
    } else if (corner == "inside the steps") {
        runLogHandler = qInstallMessageHandler(exitInsideTheSteps);
        // A write that never ends: the end waits for it until the exit from inside its steps ends the process.
        std::thread([vault] {
            CartridgeSaveWrites::Scope write(vault);
            for (;;)
                ::pause();
        }).detach();
        while (!CartridgeSaveWrites::instance()->isRunning())
            std::this_thread::yield();
        std::exit(3);
    } else if (corner == "fork") {
        // What only the parent's end may write, and a handler of the parent's.
        SettingsStore::instance()->setValue(SettingsKeys::WINDOW_WIDTH, windowWidthAtExit);
        std::atexit(writeMarker);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            // Fully buffered on a pipe: only a flush writes it.
            std::fputs("scenario: the child's own output", stdout);
            std::exit(4);
        }
        // The child's end, or 30 s: a child that hangs in its parent's handlers is killed, not left behind.
        int status = 0;
        const int childEnd = int(::syscall(SYS_pidfd_open, child, 0));
        pollfd ended{childEnd, POLLIN, 0};
        if (childEnd < 0 || ::poll(&ended, 1, 30000) != 1 || ::waitpid(child, &status, 0) != child) {
            ::kill(child, SIGKILL);
            ProgramRun::report(QStringLiteral("the child did not end"));
        } else {
            std::fputs("\n", stdout);
            ProgramRun::report(QStringLiteral("child ended with %1").arg(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
        }
        ProgramRun::report(
            QStringLiteral("parent's handler %1")
                .arg(QFile::exists(QString::fromLocal8Bit(qgetenv(markerVariable))) ? "ran" : "not run"));
        // The parent leaves without its own end: only the child could have written the settings back.
        std::fflush(nullptr);
        ::_exit(0);
    }
    return 2;
}

} // namespace

class TestProcessEnd : public QObject
{
    Q_OBJECT

private slots:
    // An exit() from any thread (a core, a library) while a save write runs must wait for the write, as every end
    // does, and then end with exit's status and the settings written back.
    void exitDuringSaveWriteWaitsForItAndEndsWithItsStatus()
    {
        QVERIFY2(UmockdevTestbed::isPreloadActive(),
                 qPrintable(QStringLiteral("the umockdev preload is not active (LD_PRELOAD=%1)")
                                .arg(UmockdevTestbed::preloadValue())));
        UmockdevTestbed bed;
        QVERIFY(bed.isValid());
        const QString tty = bed.addReader({0x16D0, 0x123D, QStringLiteral("CVEXIT0001")});
        QVERIFY(!tty.isEmpty());
        ReaderEmulator emulator(ReaderEmulator::Dialect::Legacy);
        ReaderEmulator::CartridgeImage cartridge;
        cartridge.platform = ReaderEmulator::Platform::GameBoy;
        cartridge.image = RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam);
        cartridge.save = QByteArray(8192, 'o');
        emulator.setCartridge(cartridge);
        QVERIFY(emulator.start(bed.masterFd(tty)));

        ProgramRun run(QStringLiteral("processend"));
        QVERIFY(run.isValid());
        const QProcessEnvironment bench = bed.processEnvironment();
        QMap<QString, QString> environment{{QString::fromLatin1(readerVariable), tty}};
        for (const QString& name : {QStringLiteral("LD_PRELOAD"), QStringLiteral("UMOCKDEV_DIR")})
            environment.insert(name, bench.value(name));
        // The child ends by exit() from a thread of its own while its main thread is still in the write: a leak
        // check at that moment reports what that thread holds. That an exit() end checks leaks is tst_leakcheckend's.
        const QString sanitizerOptions = qEnvironmentVariable("ASAN_OPTIONS");
        if (!sanitizerOptions.isEmpty())
            environment.insert(QStringLiteral("ASAN_OPTIONS"), sanitizerOptions + QStringLiteral(":detect_leaks=0"));
        QVERIFY(run.start(QCoreApplication::applicationFilePath(), {}, environment));
        QVERIFY2(run.waitForLine(QStringLiteral("ready"), 60000), qPrintable(run.output()));
        // Slow enough that the exit comes while most blocks are still to go.
        emulator.setSaveBlockDelay(15);
        run.process().write("g");

        // The blocks the reader has taken of the last save write.
        const auto blocksTaken = [&emulator] {
            int writes = 0;
            int blocks = 0;
            for (const ReaderEmulator::HostPacket& packet : emulator.hostPackets()) {
                if (packet.kind == ReaderEmulator::PacketKind::Command && packet.crcValid &&
                    packet.command == ReaderEmulator::WriteSave)
                    ++writes;
                else if (writes == earlierWrites + 1 && packet.kind == ReaderEmulator::PacketKind::DataBlock &&
                         packet.command == ReaderEmulator::WriteSave)
                    ++blocks;
            }
            return blocks;
        };
        QTRY_VERIFY_WITH_TIMEOUT(blocksTaken() >= 4, 30000);
        const int blocksBeforeExit = blocksTaken();
        run.process().write("x");
        QVERIFY(run.process().waitForBytesWritten(10000));
        QVERIFY2(blocksBeforeExit < 8192 / 64, "the write ended before the exit came");

        QVERIFY2(run.process().waitForFinished(120000), qPrintable(run.endDescription()));
        QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process().exitCode(), exitStatus);
        QCOMPARE(emulator.save(), newSave());
        const QSettings stored(run.settingsFile(), QSettings::IniFormat);
        QCOMPARE(stored.value(SettingsKeys::WINDOW_WIDTH).toInt(), windowWidthAtExit);
        const QString log = run.runLog();
        QVERIFY2(log.contains(QStringLiteral("Waiting for the save write to the cartridge to finish")),
                 qPrintable(log.right(3000)));
        QVERIFY2(log.contains(QStringLiteral("The save write to the cartridge ended written and verified")),
                 qPrintable(log.right(3000)));
    }

    void exitMeetsTheEndsCorners_data()
    {
        QTest::addColumn<QString>("corner");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("logged");
        QTest::newRow("on the thread of the save write")
            << QStringLiteral("own write") << 5 << QStringLiteral("The save write to the cartridge was cut");
        QTest::newRow("from inside the end's steps")
            << QStringLiteral("inside the steps") << 3 << QStringLiteral("Waiting for the save write");
    }

    // An exit() where the end cannot wait for what it usually waits for: the end goes on without it, and without the
    // steps it already began, and ends with the status of the end that began first.
    void exitMeetsTheEndsCorners()
    {
        QFETCH(QString, corner);
        QFETCH(int, status);
        QFETCH(QString, logged);
        ProgramRun run(QStringLiteral("processendcorner"));
        QVERIFY(run.isValid());
        QVERIFY(
            run.start(QCoreApplication::applicationFilePath(), {}, {{QString::fromLatin1(cornerVariable), corner}}));
        QVERIFY2(run.process().waitForFinished(30000), qPrintable(run.endDescription() + '\n' + run.runLog()));
        QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process().exitCode(), status);
        QVERIFY2(run.runLog().contains(logged), qPrintable(run.runLog()));
    }

    // A library forks and its child, which never runs another program, calls exit(): the child ends at once with its
    // output, and takes neither the parent's exit handlers nor the parent's end (its settings, its save write).
    void exitInAForkedChildEndsOnlyTheChild()
    {
        ProgramRun run(QStringLiteral("processendfork"));
        QVERIFY(run.isValid());
        QVERIFY(run.start(QCoreApplication::applicationFilePath(), {},
                          {{QString::fromLatin1(cornerVariable), QStringLiteral("fork")},
                           {QString::fromLatin1(markerVariable), run.path(QStringLiteral("marker"))}}));
        QVERIFY2(run.process().waitForFinished(60000), qPrintable(run.endDescription()));
        const QString output = run.output();
        QVERIFY2(output.contains(QLatin1String("scenario: the child's own output")), qPrintable(output));
        QVERIFY2(output.contains(QLatin1String("scenario: child ended with 4")), qPrintable(output));
        QVERIFY2(output.contains(QLatin1String("scenario: parent's handler not run")), qPrintable(output));
        const QSettings stored(run.settingsFile(), QSettings::IniFormat);
        QVERIFY(!stored.contains(SettingsKeys::WINDOW_WIDTH));
    }
};

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty(readerVariable))
        return writeSaveUntilExit(argc, argv);
    if (!qEnvironmentVariableIsEmpty(cornerVariable))
        return meetCorner(argc, argv);
    UmockdevTestbed::ensurePreloaded(argc, argv);
    QCoreApplication app(argc, argv);
    TestProcessEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_processend.moc"
