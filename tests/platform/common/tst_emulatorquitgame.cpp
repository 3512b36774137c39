// test-labels: integration gui
// test-timeout: 180
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "emulation/RetroCore.h"
#include "platform/common/Emulator.h"
#include "romgen/RomGenerator.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ReaderEmulator.h"
#include "support/UmockdevTestbed.h"
#include "support/emulation/FakeEmulatorView.h"
#include "update/UpdateManager.h"

#include "../../core/emulation/RetroCoreRig.h"
#include "GlWidgetTestMain.h"
#include "ScriptedDialogs.h"
#include "support/ConnectionWarnings.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace RetroCoreRig;

namespace {

constexpr int WaitMs = 20000;

QList<QByteArray> vaultContents()
{
    QList<QByteArray> contents;
    QDirIterator it(QDir(Paths::getAppDataPath()).filePath(QStringLiteral("vault")), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            contents.append(file.readAll());
    }
    return contents;
}

QByteArray newestVaultCopy()
{
    QFileInfoList copies;
    QDirIterator it(QDir(Paths::getAppDataPath()).filePath(QStringLiteral("vault")), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        copies.append(it.fileInfo());
    }
    if (copies.isEmpty())
        return {};
    const auto newest = std::max_element(copies.cbegin(), copies.cend(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() != b.lastModified() ? a.lastModified() < b.lastModified() : a.fileName() < b.fileName();
    });
    QFile file(newest->filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Leaving a game with the real host, the test core and a GB reader on the umockdev bench served by the reader
// emulator: what the quit question leads to on the cartridge and in the vault.
class TstEmulatorQuitGame : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<UmockdevTestbed> bed;
    QString tty;
    std::unique_ptr<ReaderEmulator> reader;
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<Emulator> view;
    ScriptedDialogs* dialogs = nullptr;
    QStringList events;
    QByteArray cartridgeSave;

    // Starts the game as the play page does and waits until the core has run a few frames.
    void play()
    {
        QVERIFY(!view->isRunning());
        // A write the last case left running ends before the game's data is read again.
        QTRY_VERIFY_WITH_TIMEOUT(!manager->getDeviceController()->isOperationInProgress(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(manager->getActiveDevice() && manager->getActiveDevice()->getCartridge(), WaitMs);
        const qsizetype runs =
            readLines(dir.filePath(QStringLiteral("testcore.log"))).filter(QStringLiteral("run ")).size();
        view->initialize();
        QTRY_VERIFY_WITH_TIMEOUT(view->isRunning(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(
            readLines(dir.filePath(QStringLiteral("testcore.log"))).filter(QStringLiteral("run ")).size() >= runs + 3,
            WaitMs);
    }

    // Changes the save in the core's memory, as a game does, without telling the host.
    QByteArray changeCoreSave(char value)
    {
        RetroCore* core = RetroCore::instance();
        runOn(core, [core, value] {
            const QPair<qulonglong, void*> memory = core->getMemoryData(RETRO_MEMORY_SAVE_RAM);
            if (memory.second)
                static_cast<char*>(memory.second)[100] = value;
        });
        return coreMemory(RETRO_MEMORY_SAVE_RAM);
    }

private slots:
    void initTestCase()
    {
        failOnConnectionWarnings();
        QThread::currentThread()->setObjectName(QStringLiteral("GUI"));
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
        QVERIFY(dir.isValid());
        QVERIFY2(UmockdevTestbed::isPreloadActive(), "the umockdev preload is not active");
        bed = std::make_unique<UmockdevTestbed>();
        QVERIFY(bed->isValid());
        tty = bed->addReader({0x16D0, 0x123D, QStringLiteral("CVQUIT0001")});
        QVERIFY(!tty.isEmpty());
        reader = std::make_unique<ReaderEmulator>(ReaderEmulator::Dialect::Legacy);
        ReaderEmulator::FirmwareVersions firmware;
        firmware.readerMajor = 9;
        firmware.readerMinor = 4;
        reader->setFirmware(firmware);
        ReaderEmulator::CartridgeImage cartridge;
        cartridge.platform = ReaderEmulator::Platform::GameBoy;
        cartridge.image = RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam);
        cartridgeSave = patternedSave(8192, 5);
        cartridge.save = cartridgeSave;
        reader->setCartridge(cartridge);
        QVERIFY(reader->start(bed->masterFd(tty)));

        SettingsStore* settings = SettingsStore::instance();
        settings->setValue(SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::GbTessik), 3);
        settings->setValue(SettingsKeys::TESSIK_AUTOSAVE, SettingsKeys::OFF);
        chooseTestCore(VidPidPairs::GbTessik, dir.filePath(QStringLiteral("testcore.log")));

        updates = std::make_unique<UpdateManager>();
        manager = std::make_unique<DeviceManager>(updates.get());
        view = std::make_unique<Emulator>(manager.get());
        auto handler = std::make_shared<ScriptedDialogs>(&events);
        dialogs = handler.get();
        view->setDialogs(handler);
        view->resize(320, 240);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        RetroCore* core = RetroCore::instance();
        core->setup(manager.get(), view.get());
        // As the main window does: the core of every reader that becomes active is loaded.
        connect(
            manager.get(), &DeviceManager::onActiveDeviceChanged, core, [core] { core->init(); }, Qt::QueuedConnection);
        manager->startTimer();
        QTRY_VERIFY_WITH_TIMEOUT(manager->getActiveDevice() && manager->getActiveDevice()->getCartridge(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(core->isCoreLoaded(), WaitMs);
        // The flag is up before the core's own initialisation has run, and its warnings must not cross into the next
        // function: Qt Test changes its fail-on-warning patterns between functions without a lock.
        runOn(core, [] {});

        connect(manager->getDeviceController(), &DeviceController::onOperationEnd, this,
                [this](DeviceProperties::Command command) { events.append(QStringLiteral("end %1").arg(command)); });
        connect(manager->getDeviceController(), &DeviceController::onOperationFail, this,
                [this](DeviceProperties::Command command) { events.append(QStringLiteral("fail %1").arg(command)); });
        connect(view.get(), &Emulator::onShutdown, this, [this] { events.append(QStringLiteral("shutdown")); });
        connect(view.get(), &Emulator::onSaveWriteFailed, this,
                [this] { events.append(QStringLiteral("not written")); });
    }

    void cleanupTestCase()
    {
        if (!manager)
            return;
        // The game goes before the reader, so that nothing the host holds of it outlives it.
        RetroCore* core = RetroCore::instance();
        core->pause();
        runOn(core, [core] { core->unloadGame(); });
        const QPointer<DeviceBase> last = manager->getActiveDevice();
        reader->stop();
        bed->removeReader(tty);
        QTRY_VERIFY_WITH_TIMEOUT(!manager->getActiveDevice(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(last.isNull(), WaitMs);
        manager->stopTimer();
        // The host has taken the reader's departure before its thread ends.
        runOn(core, [] {});
        stopHost();
    }

    void init()
    {
        failOnConnectionWarnings();
        events.clear();
    }

    void saveAndQuitStopsOnlyOnceTheCartridgeHoldsTheSave()
    {
        play();
        const QByteArray coreSave = changeCoreSave(char(0xA5));
        QVERIFY(coreSave.left(8192) != cartridgeSave);
        dialogs->answer = IEmulatorDialogs::SaveAndQuit;
        events.clear();
        view->requestShutdown();
        QTRY_VERIFY_WITH_TIMEOUT(events.contains(QStringLiteral("shutdown")), WaitMs);
        const QStringList expected{"unsaved", QStringLiteral("end %1").arg(int(DeviceProperties::WriteSave)),
                                   "shutdown"};
        QCOMPARE(events.mid(events.indexOf(QStringLiteral("unsaved"))), expected);
        QCOMPARE(reader->save().left(8192), coreSave.left(8192));
        cartridgeSave = reader->save().left(8192);
    }

    // A save write that has begun is never cut, and a slow cartridge's can outlast any bound set on it: the view
    // waits for the write's own end, keeps the window painting meanwhile, and tells the write as it ended.
    void saveAndQuitDuringAWriteSlowerThanTheWaitTellsItsEnd()
    {
        play();
        const QByteArray coreSave = changeCoreSave(char(0x3C));
        QVERIFY(!vaultContents().contains(coreSave));
        // A bound of seconds instead of the program's minute, so that a write of seconds outlasts it: the save's 128
        // blocks take about three times as long together.
        constexpr int boundMs = 2000;
        view->setSaveWriteTimeout(boundMs);
        reader->setSaveBlockDelay(3 * boundMs / (8192 / 64));
        const auto restore = qScopeGuard([this] {
            reader->setSaveBlockDelay(0);
            view->setSaveWriteTimeout(Emulator::SaveWriteTimeoutMs);
        });
        // Whether the vault held the save while the write ran; known only if this thread ran events meanwhile.
        int vaultHeldItDuringTheWrite = -1;
        QObject watch;
        connect(manager->getDeviceController(), &DeviceController::onOperationProgress, &watch,
                [&](DeviceProperties::Command command, float progress) {
                    if (command == DeviceProperties::WriteSave && progress > 50 && vaultHeldItDuringTheWrite < 0)
                        vaultHeldItDuringTheWrite = vaultContents().contains(coreSave) ? 1 : 0;
                });
        dialogs->answer = IEmulatorDialogs::SaveAndQuit;
        events.clear();
        QElapsedTimer clock;
        clock.start();
        view->requestShutdown();
        QTRY_VERIFY_WITH_TIMEOUT(events.contains(QStringLiteral("shutdown")), WaitMs + 4 * boundMs);
        const QStringList expected{"unsaved", QStringLiteral("end %1").arg(int(DeviceProperties::WriteSave)),
                                   "shutdown"};
        QCOMPARE(events.mid(events.indexOf(QStringLiteral("unsaved"))), expected);
        QVERIFY2(clock.elapsed() > boundMs, "the write was not slower than the wait");
        QCOMPARE(vaultHeldItDuringTheWrite, 1);
        QVERIFY(view->isSaveKeptInVault());
        QCOMPARE(reader->save().left(8192), coreSave.left(8192));
        cartridgeSave = reader->save().left(8192);
    }

    void saveAndQuitWhoseWriteFailsKeepsTheSaveInTheVault()
    {
        play();
        const QByteArray coreSave = changeCoreSave(char(0x7C));
        QVERIFY(!vaultContents().contains(coreSave.left(8192)));
        // The written save reads back different: the write fails with an alert the user may leave open.
        reader->corruptByte(ReaderEmulator::ReadSave, 5);
        // What the vault holds when the reader gives up the write, before anything else can run.
        QByteArray newestAtFailure;
        QObject watch;
        connect(manager->getDeviceController(), &DeviceController::onOperationFail, &watch,
                [&newestAtFailure](DeviceProperties::Command command) {
                    if (command == DeviceProperties::WriteSave)
                        newestAtFailure = newestVaultCopy();
                });
        dialogs->answer = IEmulatorDialogs::SaveAndQuit;
        events.clear();
        view->requestShutdown();
        QTRY_VERIFY_WITH_TIMEOUT(events.contains(QStringLiteral("not written")), WaitMs);
        QVERIFY2(events.contains(QStringLiteral("fail %1").arg(int(DeviceProperties::WriteSave))),
                 qPrintable(events.join(", ")));
        QCOMPARE(newestAtFailure, coreSave.left(8192));
        QVERIFY(view->isSaveKeptInVault());
        QVERIFY(reader->waitUntilIdle(WaitMs));
        reader->clearFaults();
        QCOMPARE(newestVaultCopy(), coreSave.left(8192));
        cartridgeSave = reader->save().left(8192);
    }

    void autosaveWritesTheChangedSaveOfACoreThatDoesNotAnnounceIt()
    {
        SettingsStore* settings = SettingsStore::instance();
        settings->setValue(SettingsKeys::TESSIK_AUTOSAVE, SettingsKeys::ON);
        setTestCoreOption(QStringLiteral("testcore_announce_saves"), QStringLiteral("OFF"));
        const auto restore = qScopeGuard([settings] {
            settings->setValue(SettingsKeys::TESSIK_AUTOSAVE, SettingsKeys::OFF);
            setTestCoreOption(QStringLiteral("testcore_announce_saves"), QStringLiteral("ON"));
        });
        RetroCore* core = RetroCore::instance();
        runOn(core, [core] { core->init(); });
        QVERIFY(core->isCoreLoaded());
        QVERIFY(readLines(dir.filePath(QStringLiteral("testcore.log")))
                    .contains(QStringLiteral("env SET_SAVE_UPDATED_CALLBACK skipped")));
        play();
        const QByteArray coreSave = changeCoreSave(char(0x5E));
        QVERIFY(coreSave.left(8192) != cartridgeSave);
        // The host's periodic comparison of the save memory finds the change and writes it.
        QTRY_COMPARE_WITH_TIMEOUT(reader->save().left(8192), coreSave.left(8192), WaitMs);
        QVERIFY(reader->waitUntilIdle(WaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(!manager->getDeviceController()->isOperationInProgress(), WaitMs);
        runOn(core, [] {});
        cartridgeSave = reader->save().left(8192);
        // The cartridge holds the save: leaving asks only whether to quit.
        dialogs->answer = IEmulatorDialogs::Quit;
        events.clear();
        view->requestShutdown();
        QTRY_VERIFY_WITH_TIMEOUT(events.contains(QStringLiteral("shutdown")), WaitMs);
        QVERIFY2(events.contains(QStringLiteral("quit")), qPrintable(events.join(", ")));
        QVERIFY(!events.contains(QStringLiteral("unsaved")));
        runOn(core, [core] { core->init(); });
    }

    void coreShutdownRequestAsksWhetherToQuit()
    {
        setTestCoreOption(QStringLiteral("testcore_shutdown"), QStringLiteral("ON"));
        RetroCore* core = RetroCore::instance();
        runOn(core, [core] { core->init(); });
        QVERIFY(core->isCoreLoaded());
        dialogs->answer = IEmulatorDialogs::Quit;
        view->initialize();
        QTRY_VERIFY_WITH_TIMEOUT(events.contains(QStringLiteral("shutdown")), WaitMs);
        // Requests the core made before the game stopped have all been answered by now.
        runOn(core, [] {});
        QCoreApplication::processEvents();
        runOn(core, [] {});
        QCoreApplication::processEvents();
        QCOMPARE(events.filter(QRegularExpression(QStringLiteral("^(quit|unsaved)$"))).size(), 1);
        QVERIFY(!view->isRunning());
        setTestCoreOption(QStringLiteral("testcore_shutdown"), QStringLiteral("OFF"));
    }

    // Last: the reader is given up.
    void saveAndQuitWithASilentReaderNamesTheVaultCopy()
    {
        RetroCore* core = RetroCore::instance();
        runOn(core, [core] { core->init(); });
        QVERIFY(core->isCoreLoaded());
        play();
        const QByteArray coreSave = changeCoreSave(char(0x6B));
        QVERIFY(!vaultContents().contains(coreSave));
        // The reader takes the write's command and then answers nothing. No scan brings it back while the case runs.
        reader->dropReply(ReaderEmulator::WriteSave);
        manager->stopTimer();
        dialogs->answer = IEmulatorDialogs::SaveAndQuit;
        events.clear();
        view->requestShutdown();
        QTRY_VERIFY_WITH_TIMEOUT(events.contains(QStringLiteral("not written")), WaitMs);
        QVERIFY(vaultContents().contains(coreSave));
        QVERIFY(view->isSaveKeptInVault());
        // A change the game made after the write went out: the main window ends the game on the reader's loss.
        const QByteArray laterSave = changeCoreSave(char(0x6C));
        QVERIFY(!vaultContents().contains(laterSave));
        runOn(core, [core] { core->deinit(); });
        QVERIFY(vaultContents().contains(laterSave));
    }
};

VISTREL_WIDGET_GL_TEST_MAIN(TstEmulatorQuitGame)
#include "tst_emulatorquitgame.moc"
