// test-labels: gui integration
// test-timeout: 300
#include "emulation/RetroCore.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/app/QMain.h"
#include "platform/desktop/app/VistrelApp.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/window/TermsOfServiceWindow.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>

namespace {

const char* driveVariable = "VISTREL_PLAYSAVE_CORE_FILE";

void report(const QString& line)
{
    std::fprintf(stdout, "scenario: %s\n", qPrintable(line));
    std::fflush(stdout);
}

// Starts the game from the launcher as a user would, then copies the core's save memory into the file the test names
// whenever it changes, so that the test can compare the files the program keeps with the game's own save.
void driveGame()
{
    const QString coreFile = QString::fromLocal8Bit(qgetenv(driveVariable));
    auto* timer = new QTimer(QCoreApplication::instance());
    auto started = std::make_shared<bool>(false);
    auto last = std::make_shared<QByteArray>();
    auto taken = std::make_shared<QByteArray>();
    auto reading = std::make_shared<QAtomicInt>(0);
    auto reports = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto* app = qobject_cast<VistrelApp*>(QCoreApplication::instance());
        Window* window = app ? app->getWindow() : nullptr;
        if (!window)
            return;
        RetroCore* core = RetroCore::instance();
        if (!*started) {
            if (window->getRouter()->currentIndex() != int(ViewRouter::GameLauncher) || !core->isCoreLoaded())
                return;
            window->getRouter()->getCartDetailsWidget()->getStartControllerWidget()->getStartButton()->click();
            *started = true;
            return;
        }
        if (!window->getEmulator()->isRunning())
            return;
        if (reading->loadAcquire() == 2) {
            reading->storeRelease(0);
            if (!taken->isEmpty() && *taken != *last) {
                *last = *taken;
                QSaveFile file(coreFile);
                if (file.open(QIODevice::WriteOnly) && file.write(*last) == last->size() && file.commit())
                    report(QStringLiteral("core-save %1").arg(++*reports));
            }
        }
        if (reading->loadAcquire() != 0)
            return;
        reading->storeRelease(1);
        QMetaObject::invokeMethod(
            core,
            [core, taken, reading] {
                const QPair<qulonglong, void*> memory = core->getMemoryData(RETRO_MEMORY_SAVE_RAM);
                *taken = memory.second ? QByteArray(static_cast<const char*>(memory.second), qsizetype(memory.first))
                                       : QByteArray();
                reading->storeRelease(2);
            },
            Qt::QueuedConnection);
    });
    timer->start(50);
}

// The battery image's program counts its starts in byte 4 of a save that begins with "VSTL".
QByteArray savePattern(char starts)
{
    QByteArray save(8192, '\0');
    for (int i = 0; i < save.size(); ++i)
        save[i] = char((i * 13 + 5) & 0xFF);
    save.replace(0, 5, QByteArray("VSTL") + starts);
    return save;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The whole program with the simulated reader and the built-in GB core playing the battery image, whose program
// changes its save at every start: where the game's save is after play, a quit signal and a second run.
class TestPlaySave : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_output;

    QString configPath() const { return QDir(m_root.path()).filePath(QStringLiteral("config")); }
    QString dataPath() const { return QDir(m_root.path()).filePath(QStringLiteral("data/Corvane/Vistrel")); }
    QString romPath() const { return QDir(m_root.path()).filePath(QStringLiteral("roms/battery.gb")); }
    QString savePath() const { return QDir(m_root.path()).filePath(QStringLiteral("roms/battery.sav")); }
    QString coreSavePath() const { return QDir(m_root.path()).filePath(QStringLiteral("core.bin")); }

    void seedSettings(bool autosave)
    {
        const QString file = QDir(configPath()).filePath(QStringLiteral("Corvane/Vistrel.conf"));
        QDir().mkpath(QFileInfo(file).path());
        QSettings settings(file, QSettings::IniFormat);
        settings.clear();
        settings.setValue(SettingsKeys::ANNOUNCEMENTS_URL, QStringLiteral("http://127.0.0.1:9/"));
        settings.setValue(SettingsKeys::COVER_ART_URL, QStringLiteral("http://127.0.0.1:9"));
        settings.setValue(SettingsKeys::LEGAL_TOS_ACCEPTED, true);
        settings.setValue(SettingsKeys::LEGAL_TOS_VERSION, TermsOfServiceWindow::currentTermsVersion());
        settings.setValue(QStringLiteral("app_tour_option:completed"), true);
        settings.setValue(SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::GbTessik), 3);
        // Never stored is on: only "off" is written.
        if (!autosave)
            settings.setValue(SettingsKeys::TESSIK_AUTOSAVE, SettingsKeys::OFF);
        settings.sync();
    }

    void writeSaveFile(const QByteArray& save)
    {
        QFile file(savePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(save), save.size());
    }

    QByteArray newestVaultCopy() const
    {
        QFileInfoList copies;
        QDirIterator it(QDir(dataPath()).filePath(QStringLiteral("vault")), QDir::Files, QDirIterator::Subdirectories);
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

    QString runLogTail() const
    {
        const QDir crashes(QDir(dataPath()).filePath(QStringLiteral("crashes")));
        QString text;
        for (const QString& name : crashes.entryList({QStringLiteral("runtime_*.txt")}, QDir::Files, QDir::Name)) {
            if (name != QLatin1String("runtime_tail.txt"))
                text += QString::fromLocal8Bit(readAll(crashes.filePath(name)));
        }
        return text.right(4000);
    }

    void start(QProcess& process)
    {
        m_output.clear();
        QFile::remove(coreSavePath());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_root.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configPath());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(m_root.path()).filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("VISTREL_SHARED_MEMORY_NAME"),
                           QStringLiteral("VistrelTestPlaySave_%1").arg(QCoreApplication::applicationPid()));
        environment.insert(QString::fromLatin1(driveVariable), coreSavePath());
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--verbose"), QStringLiteral("--skip-tos"), QStringLiteral("--skip-app-tour"),
                       QStringLiteral("--mock-mode"), QStringLiteral("--device"), QStringLiteral("gb-tessik"),
                       QStringLiteral("--rom-path"), romPath()});
        QVERIFY(process.waitForStarted(30000));
    }

    // Until the core's save as last reported satisfies the condition.
    template <typename Condition> bool waitForCoreSave(QProcess& process, Condition condition, int timeoutMs)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < timeoutMs) {
            m_output += QString::fromLocal8Bit(process.readAllStandardOutput());
            if (m_output.contains(QStringLiteral("scenario: core-save")) && condition(readAll(coreSavePath())))
                return true;
            if (process.state() != QProcess::Running)
                return false;
            process.waitForReadyRead(50);
        }
        return false;
    }

    // The program ends with 0 within 5 s of the signal.
    void endBySignal(QProcess& process, int signalNumber)
    {
        QElapsedTimer ending;
        ending.start();
        ::kill(pid_t(process.processId()), signalNumber);
        QVERIFY2(process.waitForFinished(5000), "the program did not end within 5 s");
        QVERIFY(ending.elapsed() < 5000);
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
    }

    void init()
    {
        QDir(m_root.path()).removeRecursively();
        QVERIFY(QDir().mkpath(QFileInfo(romPath()).path()));
        QFile rom(romPath());
        QVERIFY(rom.open(QIODevice::WriteOnly));
        rom.write(RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam));
        rom.close();
    }

    void saveFileFollowsTheGameAcrossRuns()
    {
        seedSettings(true);
        writeSaveFile(savePattern(41));
        for (const char starts : {char(42), char(43)}) {
            QProcess process;
            start(process);
            const auto stop = qScopeGuard([&process] {
                process.kill();
                process.waitForFinished();
            });
            QVERIFY2(waitForCoreSave(
                         process, [starts](const QByteArray& save) { return save == savePattern(starts); }, 90000),
                     qPrintable(m_output + runLogTail()));
            // The host's periodic comparison writes the changed save through the reader into the file.
            QElapsedTimer elapsed;
            elapsed.start();
            while (readAll(savePath()) != savePattern(starts) && elapsed.elapsed() < 30000)
                QTest::qWait(100);
            QVERIFY2(readAll(savePath()) == savePattern(starts), qPrintable(runLogTail()));
            endBySignal(process, SIGTERM);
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
        writeSaveFile(savePattern(41));
        QProcess process;
        start(process);
        const auto stop = qScopeGuard([&process] {
            process.kill();
            process.waitForFinished();
        });
        // The signal comes as soon as the game has changed its save, before the periodic comparison.
        QVERIFY2(waitForCoreSave(
                     process, [](const QByteArray& save) { return save == savePattern(42); }, 90000),
                 qPrintable(m_output + runLogTail()));
        endBySignal(process, signalNumber);
        QVERIFY2(newestVaultCopy() == savePattern(42), qPrintable(runLogTail()));
        QVERIFY(readAll(savePath()) == (autosave ? savePattern(42) : savePattern(41)));
    }

    void gameWithoutSaveFileGetsOne()
    {
        seedSettings(true);
        QVERIFY(!QFile::exists(savePath()));
        QProcess process;
        start(process);
        const auto stop = qScopeGuard([&process] {
            process.kill();
            process.waitForFinished();
        });
        QVERIFY2(waitForCoreSave(
                     process, [](const QByteArray& save) { return save.startsWith("VSTL"); }, 90000),
                 qPrintable(m_output + runLogTail()));
        QElapsedTimer elapsed;
        elapsed.start();
        while (readAll(savePath()) != readAll(coreSavePath()) && elapsed.elapsed() < 30000)
            QTest::qWait(100);
        QVERIFY2(QFile::exists(savePath()), qPrintable(runLogTail()));
        QVERIFY(readAll(savePath()) == readAll(coreSavePath()));
        // The reader keeps its vault copy right after it replaced the file.
        QTRY_VERIFY_WITH_TIMEOUT(newestVaultCopy() == readAll(savePath()), 10000);
        endBySignal(process, SIGTERM);
        QVERIFY(readAll(savePath()) == readAll(coreSavePath()));
    }
};

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty(driveVariable)) {
        qAddPreRoutine(driveGame);
        return qMain(argc, argv);
    }
    QCoreApplication app(argc, argv);
    TestPlaySave test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_playsave.moc"
