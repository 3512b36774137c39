// test-labels: integration
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "emulation/AudioDevice.h"
#include "emulation/CoreLibrary.h"
#include "emulation/LoadFailReason.h"
#include "emulation/MicroTimer.h"
#include "emulation/RAController.h"
#include "emulation/RetroCore.h"
#include "emulation/RetroCoreCallbacks.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/emulation/FakeEmulatorView.h"
#include "update/UpdateManager.h"

#include "RetroCoreRig.h"
#include "support/ConnectionWarnings.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace RetroCoreRig;

// The cartridge's game and save reaching the core, and the reasons a load fails, with the real cores and the test
// core behind simulated readers.
class TstRetroCoreGame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init()
    {
        failOnConnectionWarnings();
        settleView();
    }
    void loadFailuresReportTheirReason_data();
    void loadFailuresReportTheirReason();
    void integrityNotAcceptedReleasesTheGame();
    void cheatsAfterFailedLoadReachNoCore();
    void framesReachViewThroughTheHost();
    void platformCodesMapToSupportedBits_data();
    void platformCodesMapToSupportedBits();
    void secondLoadReleasesTheWaitingGame();
    void releasedTestCoreEndsWithDeinit();
    // Last: a core released after it played a game leaves what it allocated in it; the last one stays loaded.
    void mgbaPlaysBatteryGameWithItsSave();

private:
    // Hides the free function of the same name inside the class, which is why the call needs its
    // namespace.
    void settleView() { RetroCoreRig::settleView(mView.get()); }
    // Reads the file again on each call. Most checks note the size before an action and then look
    // at the tail from there, so that lines of earlier tests do not count.
    QStringList testCoreLog() const { return readLines(mDir.filePath(QStringLiteral("testcore.log"))); }
    // Loads the test core afresh (it reads most options in retro_init) for the reader.
    void loadTestCore(VidPidPairs::Pid reader);
    // Callers activate the reader they mean first and load a core for it.
    bool loadGame() { return loadCartridgeIntoCore(); }

    // Holds the core's log and the generated ROM files. Declared first and so destroyed last,
    // after the managers whose simulated readers were set up in it.
    QTemporaryDir mDir;
    QByteArray mSave;
    // Handed to the managers as a raw pointer, so it is declared before mManager to outlive it.
    std::unique_ptr<UpdateManager> mUpdates;
    std::unique_ptr<DeviceManager> mManager;
    std::unique_ptr<FakeEmulatorView> mView;
    // Filled through the address given to captureMessages. Entries are matched as thread name, bar
    // and message, as in "RetroThread|ROM failed to load."; tests clear it before the step they
    // look at.
    EventLog mLog;
};

void TstRetroCoreGame::initTestCase()
{
    failOnConnectionWarnings();
    QThread::currentThread()->setObjectName(QStringLiteral("GUI"));
    QVERIFY(mDir.isValid());
    // 8192 bytes, the size that the battery game test expects both cartridge and core to report,
    // and the content it compares with the core's memory.
    mSave = patternedSave(8192, 11);
    mUpdates = std::make_unique<UpdateManager>();
    mManager = mockManager(mUpdates.get(), QDir(mDir.path()), QStringLiteral("gb-tessik"),
                           RomGenerator::Kind::GameBoyBatteryRam, mSave);
    QVERIFY(mManager);
    // Read before the host listens: the game is loaded when a test asks for it.
    QVERIFY(readCartridge(mManager.get()));
    mView = std::make_unique<FakeEmulatorView>();
    // The values are sums of platform bits, as listed in platformCodesMapToSupportedBits_data: 3
    // is GB with GBC, 8 is SNES.
    SettingsStore::instance()->setValue(SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::GbTessik),
                                        3);
    SettingsStore::instance()->setValue(SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::SnTessik),
                                        8);
    // Capturing starts before setup, so what the host logs while starting is kept as well.
    captureMessages(&mLog);
    RetroCore::instance()->setup(mManager.get(), mView.get());
}

void TstRetroCoreGame::cleanupTestCase()
{
    // The host was given raw pointers to the manager and the view and is a single instance that
    // outlives this object, so it is stopped while both still exist.
    stopHost();
}

void TstRetroCoreGame::loadTestCore(VidPidPairs::Pid reader)
{
    // The choice has to be stored before init() below, which is what loads the chosen core.
    chooseTestCore(reader, mDir.filePath(QStringLiteral("testcore.log")));
    settleView();
    RetroCore* core = RetroCore::instance();
    // Runs on the core's own thread. Callers test isCoreLoaded() straight afterwards, so they
    // depend on runOn returning only when init() is done.
    runOn(core, [core] { core->init(); });
}

// The fault names what the test breaks before loading, the reason is what the failure signal and
// the view must carry, and the lines are beginnings of log entries expected in that order.
void TstRetroCoreGame::loadFailuresReportTheirReason_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QStringList>("lines");
    const QString romFailed = QStringLiteral("RetroThread|Failed to load cartridge ROM data");
    // A chosen core that does not play the system is named as the reason, not the cartridge.
    QTest::newRow("platform outside the core's")
        << QStringLiteral("mask") << int(LoadFailReason::PlatformNotSupported)
        << QStringList{QStringLiteral("RetroThread|Core does not support current ROM.")};
    QTest::newRow("no supported-platform setting for a chosen core")
        << QStringLiteral("unset") << int(LoadFailReason::PlatformNotSupported)
        << QStringList{QStringLiteral("RetroThread|Core does not support current ROM.")};
    QTest::newRow("ROM path of 300 bytes")
        << QStringLiteral("path") << int(LoadFailReason::RomLoadFailed)
        << QStringList{QStringLiteral("RetroThread|ROM path does not fit the core's game description:"), romFailed};
    QTest::newRow("no temporary file") << QStringLiteral("notemp") << int(LoadFailReason::RomLoadFailed)
                                       << QStringList{QStringLiteral("RetroThread|No temporary ROM file for the core."),
                                                      romFailed};
    QTest::newRow("core refuses the game") << QStringLiteral("refuse") << int(LoadFailReason::RomLoadFailed)
                                           << QStringList{QStringLiteral("RetroThread|ROM failed to load."), romFailed};
    QTest::newRow("null save memory with a size")
        << QStringLiteral("nullsave") << int(LoadFailReason::SaveLoadFailed)
        << QStringList{QStringLiteral("RetroThread|Failed to get save RAM buffer from core"),
                       QStringLiteral("RetroThread|Failed to load cartridge save data")};
}

// The core is loaded in working order first and the fault, unless it is a core option, is put in
// place after that, so the failure belongs to loading the game and not to loading the core.
void TstRetroCoreGame::loadFailuresReportTheirReason()
{
    QFETCH(QString, fault);
    QFETCH(int, reason);
    QFETCH(QStringList, lines);
    RetroCore* core = RetroCore::instance();
    activate(mManager->getActiveDevice());
    const QString supportedKey = SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::GbTessik);
    const QByteArray tmp = qgetenv("TMPDIR");
    // Made while TMPDIR still has its usual value. It removes the deep folder built below when the
    // test returns.
    QTemporaryDir longParent;
    QVERIFY(longParent.isValid());
    // Both options are written for each row, before the core is loaded, because the core reads
    // most of its options at initialisation.
    setTestCoreOption(QStringLiteral("testcore_save"),
                      fault == QLatin1String("nullsave") ? QStringLiteral("null") : QStringLiteral("normal"));
    setTestCoreOption(QStringLiteral("testcore_load"),
                      fault == QLatin1String("refuse") ? QStringLiteral("refuse") : QStringLiteral("accept"));
    loadTestCore(VidPidPairs::GbTessik);
    QVERIFY(core->isCoreLoaded());
    // 4 is the GBA bit alone, so a GB game falls outside it.
    if (fault == QLatin1String("mask"))
        SettingsStore::instance()->setValue(supportedKey, 4);
    // A missing setting must count as no platform supported, not as no restriction.
    if (fault == QLatin1String("unset"))
        SettingsStore::instance()->remove(supportedKey);
    if (fault == QLatin1String("path")) {
        // The temporary file's own name is a dozen bytes: the folder makes up the rest of about 300.
        QString folder = longParent.path();
        // Adds parts of at most 100 characters, since file systems limit a single name. From a
        // parent of 20 bytes: 20 + 1 + 100 = 121, then 222, then 288 - 222 - 1 = 65 more letters
        // give exactly 288.
        while (folder.toUtf8().size() < 288)
            folder += QLatin1Char('/') + QString(std::min<qsizetype>(100, 288 - folder.size() - 1), QLatin1Char('d'));
        QVERIFY(QDir().mkpath(folder));
        qputenv("TMPDIR", folder.toUtf8());
    }
    if (fault == QLatin1String("notemp")) {
        // A regular file as the temporary folder: no file can be made under it, not even by root.
        QFile blocker(mDir.filePath(QStringLiteral("not-a-folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        qputenv("TMPDIR", blocker.fileName().toUtf8());
    }

    // The counts are compared without waiting, so the signals must have been emitted by the time
    // loadGame() returns.
    QSignalSpy failed(core, &RetroCore::onCartridgeDataFailed);
    QSignalSpy loaded(core, &RetroCore::onCartridgeDataLoaded);
    mLog.clear();
    const int logBefore = testCoreLog().size();
    const bool ok = loadGame();
    // Everything is put back before the outcome is checked: a failing QVERIFY returns at once and
    // would leave the changed folder, mask and options to the next row.
    qputenv("TMPDIR", tmp);
    // A null value means that the variable was not set at all. Writing it back has just created an
    // empty one, which has to go.
    if (tmp.isNull())
        qunsetenv("TMPDIR");
    SettingsStore::instance()->setValue(supportedKey, 3);
    setTestCoreOption(QStringLiteral("testcore_load"), QStringLiteral("accept"));
    setTestCoreOption(QStringLiteral("testcore_save"), QStringLiteral("normal"));

    QVERIFY(!ok);
    QCOMPARE(loaded.size(), 0);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(0).toInt(), reason);
    const QStringList seen = mLog.entries();
    qsizetype at = -1;
    // Each search starts after the previous match, so order counts but other entries may stand
    // between. With A at 1 and B at 3, B is looked for from 2; a B that came before A would not be
    // found. Beginnings are compared because some messages go on with details such as a path.
    for (const QString& line : lines) {
        qsizetype next = at + 1;
        while (next < seen.size() && !seen.at(next).startsWith(line))
            ++next;
        QVERIFY2(next < seen.size(), qPrintable(line));
        at = next;
    }
    // The view gets its calls through its event loop, so this has to wait, unlike the signal
    // counts above.
    QTRY_VERIFY(mView->calls().contains(QStringLiteral("showLoadFailMessage %1").arg(reason)));
    // Shows that the test core was running before the load, so that calls missing from the log
    // below mean something.
    QVERIFY(testCoreLog().mid(0, logBefore).contains(QStringLiteral("retro_init")));
    const QStringList coreCalls = testCoreLog().mid(logBefore);
    // A path too long for the game description must be stopped by the host before the core is
    // asked to load.
    if (fault == QLatin1String("path"))
        QVERIFY(coreCalls.filter(QStringLiteral("retro_load_game")).isEmpty());
    // The save is handled after the core has accepted the game, so the host must release it again.
    // "_game" matches both the load and the unload entry.
    if (reason == LoadFailReason::SaveLoadFailed)
        QCOMPARE(coreCalls.filter(QStringLiteral("_game")).last(), QStringLiteral("retro_unload_game"));
    // Nothing was left loaded: frames would not run the core.
    const int runsBefore = testCoreLog().filter(QStringLiteral("run ")).size();
    runOn(core, [core] { core->frame(); });
    QCOMPARE(testCoreLog().filter(QStringLiteral("run ")).size(), runsBefore);
}

void TstRetroCoreGame::cheatsAfterFailedLoadReachNoCore()
{
    // The cheat screen resets and applies its codes when emulation stops, also after a refused game: cores crash on
    // cheat calls without a game.
    RetroCore* core = RetroCore::instance();
    activate(mManager->getActiveDevice());
    loadTestCore(VidPidPairs::GbTessik);
    QVERIFY(core->isCoreLoaded());
    const QString supportedKey = SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::GbTessik);
    // With the GBA bit alone the GB game is refused, which leaves a loaded core without a game.
    SettingsStore::instance()->setValue(supportedKey, 4);
    const bool ok = loadGame();
    SettingsStore::instance()->setValue(supportedKey, 3);
    QVERIFY(!ok);
    // The mark is kept for both halves of the test. Nothing may be logged after it in the first,
    // so the list compared at the end comes from the second alone.
    const int logBefore = testCoreLog().size();
    runOn(core, [core] {
        core->resetCheats();
        core->applyCheats({QStringLiteral("010203")});
    });
    QCOMPARE(testCoreLog().mid(logBefore).filter(QStringLiteral("retro_cheat")), QStringList());

    // With the game loaded the codes reach the core.
    QVERIFY(loadGame());
    runOn(core, [core] { core->applyCheats({QStringLiteral("010203")}); });
    // One applyCheats() call gives both lines: it clears the old codes before setting the new. The
    // second line holds the index 0, the enabled flag 1 and the code.
    QCOMPARE(testCoreLog().mid(logBefore).filter(QStringLiteral("retro_cheat")),
             (QStringList{QStringLiteral("retro_cheat_reset"), QStringLiteral("retro_cheat_set 0 1 010203")}));
    runOn(core, [core] { core->unloadGame(); });
}

void TstRetroCoreGame::integrityNotAcceptedReleasesTheGame()
{
    // A game whose bytes no longer match the database's checksum (its header, and so its signature, unchanged).
    std::unique_ptr<DeviceManager> gb =
        mockManager(mUpdates.get(), QDir(mDir.path()), QStringLiteral("gb-tessik"), RomGenerator::Kind::GameBoy);
    QVERIFY(gb);
    // The file is named after the reader and the kind of ROM, so changing it leaves the battery
    // game of mManager as it was.
    QFile rom(QDir(mDir.path()).filePath(QStringLiteral("gb-tessik-%1.gb").arg(int(RomGenerator::Kind::GameBoy))));
    QVERIFY(rom.open(QIODevice::ReadWrite));
    // A Game Boy header ends at 0x14F, so the last byte changes the sum over the ROM and nothing
    // in the header.
    QVERIFY(rom.seek(rom.size() - 1));
    QVERIFY(rom.write("\x5A", 1) == 1);
    // Closing writes out the buffered byte; the reader would otherwise see the old file.
    rom.close();
    DeviceBase* reader = gb->getActiveDevice();
    QVERIFY(readCartridge(gb.get()));
    QVERIFY(!reader->getCartridge()->isIntegrityVerified);

    RetroCore* core = RetroCore::instance();
    activate(reader);
    loadTestCore(VidPidPairs::GbTessik);
    QSignalSpy failed(core, &RetroCore::onCartridgeDataFailed);
    mLog.clear();
    const int before = testCoreLog().size();
    QVERIFY(!loadGame());
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(0).toInt(), int(LoadFailReason::RomIntegrityFailed));
    const QStringList coreCalls = testCoreLog().mid(before).filter(QStringLiteral("_game"));
    // The integrity verdict takes effect after the core has taken the game, so exactly one load
    // and one unload are expected, in that order.
    QCOMPARE(coreCalls.size(), 2);
    QVERIFY(coreCalls.first().startsWith(QStringLiteral("retro_load_game ")));
    QCOMPARE(coreCalls.last(), QStringLiteral("retro_unload_game"));
    QVERIFY(mLog.entries().contains(QStringLiteral("RetroThread|ROM integrity check failed")));
    // The rejected game has its own message and must not also be reported as a general ROM or save
    // failure.
    QVERIFY(mLog.entries().filter(QStringLiteral("Failed to load cartridge")).isEmpty());
    QTRY_VERIFY(mView->calls().contains(QStringLiteral("showLoadFailMessage 17")));

    // The user chose to continue: the reader accepts the game, and the view asks for the load again.
    reader->setOperationFlag(DeviceBase::AcceptMismatch, true);
    // The flag takes effect when the cartridge is read, so it must be read again before
    // isIntegrityVerified can change.
    QVERIFY(readCartridge(gb.get()));
    QVERIFY(reader->getCartridge()->isIntegrityVerified);
    QSignalSpy loaded(core, &RetroCore::onCartridgeDataLoaded);
    QVERIFY(loadGame());
    QCOMPARE(loaded.size(), 1);
    // Still the one failure from the first attempt: the second load added none.
    QCOMPARE(failed.size(), 1);
    runOn(core, [core] { core->unloadGame(); });
    // The second manager and its reader are destroyed on return, so the host is given the reader
    // of mManager again.
    activate(mManager->getActiveDevice());
}

void TstRetroCoreGame::framesReachViewThroughTheHost()
{
    RetroCore* core = RetroCore::instance();
    activate(mManager->getActiveDevice());
    loadTestCore(VidPidPairs::GbTessik);
    QVERIFY(loadGame());
    settleView();
    emit mView->onReady();
    // The core overwrites its buffer right after each call: what the view shows is the host's copy.
    QTRY_VERIFY(mView->calls().count(QStringLiteral("videoRefresh 64x32")) >= 3);
    // Paused first, so that the frame taken next is a finished one to compare.
    core->pause();
    const QByteArray frame = mView->lastFrame();
    // 64 pixels of 2 bytes and 16 bytes of padding make 144 bytes a row, and 32 rows make 4608.
    // The padding is compared too, so the host has to copy whole rows.
    const int pitch = 64 * 2 + 16;
    QCOMPARE(frame.size(), 32 * pitch);
    // The pattern starts from a different value as frames go by, so the start is taken from the
    // frame itself. Each byte is then start + x + 3 * y, cut to 8 bits: start 250, x 10 and y 2
    // give 266, stored as 10.
    const auto first = static_cast<uint8_t>(frame.at(0));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < pitch; ++x)
            QCOMPARE(static_cast<uint8_t>(frame.at(y * pitch + x)), static_cast<uint8_t>(first + x + 3 * y));
    }
    QVERIFY(mView->allQueuedCallsOnOwnThread());
    emit mView->onShutdown();
    runOn(core, [core] { core->unloadGame(); });
}

// GB and GBC share one code and so give two bits, 1 + 2 = 3. The other known codes give one bit
// each, and an unknown code gives none.
void TstRetroCoreGame::platformCodesMapToSupportedBits_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<unsigned>("bits");
    QTest::newRow("GB and GBC") << 0x20 << 3u;
    QTest::newRow("GBA") << 0x30 << 4u;
    QTest::newRow("SNES") << 0x50 << 8u;
    QTest::newRow("N64") << 0x60 << 16u;
    QTest::newRow("unknown") << 0xE0 << 0u;
}

void TstRetroCoreGame::platformCodesMapToSupportedBits()
{
    QFETCH(int, code);
    QFETCH(unsigned, bits);
    QCOMPARE(RetroCore::platformMask(code), bits);
    QCOMPARE(RetroCore::isPlatformSupported(code, 0x1F), bits != 0);
    // 0x1F holds the five known bits. Taking out those of the platform must refuse it: for GBA,
    // 0x1F without 4 is 0x1B. For the unknown code nothing is taken out, and it is still refused.
    QCOMPARE(RetroCore::isPlatformSupported(code, 0x1F & ~bits), false);
}

void TstRetroCoreGame::secondLoadReleasesTheWaitingGame()
{
    RetroCore* core = RetroCore::instance();
    activate(mManager->getActiveDevice());
    loadTestCore(VidPidPairs::GbTessik);
    const int before = testCoreLog().size();
    // Loaded, the view not yet ready: neither started nor running frames.
    QVERIFY(loadGame());
    runOn(core, [core] { core->unloadGame(); });
    QVERIFY(loadGame());
    // The game is loaded but not started. The next load must release it all the same, so being
    // started cannot be the condition for unloading.
    QVERIFY(!core->isStarted());
    QVERIFY(loadGame());
    const QStringList calls =
        testCoreLog().mid(before).filter(QRegularExpression(QStringLiteral("^retro_(un)?load_game")));
    // Three loads, the explicit unload after the first, and the one the host makes before the
    // third: load, unload, load, unload, load. Unloads therefore sit at the odd positions 1 and 3.
    QCOMPARE(calls.size(), 5);
    for (int i = 0; i < calls.size(); ++i)
        QCOMPARE(calls.at(i).startsWith(QStringLiteral("retro_unload_game")), i % 2 == 1);
    runOn(core, [core] { core->unloadGame(); });
}

void TstRetroCoreGame::releasedTestCoreEndsWithDeinit()
{
    RetroCore* core = RetroCore::instance();
    activate(mManager->getActiveDevice());
    loadTestCore(VidPidPairs::GbTessik);
    QVERIFY(loadGame());
    settleView();
    // Without a chosen core, init() falls back to mGBA, as the log entry below confirms, and must
    // release the test core with its game still loaded.
    SettingsStore::instance()->remove(SettingsKeys::activeEmulationCoreKey(VidPidPairs::GbTessik));
    runOn(core, [core] { core->init(); });
    QVERIFY(mLog.entries().contains(
        QStringLiteral("RetroThread|Loading core \"%1\"").arg(CoreLibrary().get(QStringLiteral("mgba")))));
    // Taken after the switch of cores, so its last line is the last thing the test core was asked
    // to do.
    const QStringList released = testCoreLog();
    QCOMPARE(released.last(), QStringLiteral("retro_deinit"));
    QVERIFY(released.contains(QStringLiteral("retro_unload_game")));
    // Nothing of the released core runs again, frames included.
    runOn(core, [core] {
        core->emulatorReady();
        core->frame();
    });
    // Comparing the whole log catches a call of whatever kind, not just a frame.
    QCOMPARE(testCoreLog(), released);
}

void TstRetroCoreGame::mgbaPlaysBatteryGameWithItsSave()
{
    RetroCore* core = RetroCore::instance();
    activate(mManager->getActiveDevice());
    SettingsStore::instance()->remove(SettingsKeys::activeEmulationCoreKey(VidPidPairs::GbTessik));
    runOn(core, [core] { core->init(); });
    QVERIFY(core->isCoreLoaded());

    // Both spies must exist before the cartridge is read. The host is listening by now, so the
    // reading itself starts the load and loadGame() is not needed.
    QSignalSpy loaded(core, &RetroCore::onCartridgeDataLoaded);
    QSignalSpy configured(core, &RetroCore::onConfigured);
    mLog.clear();
    QVERIFY(readCartridge(mManager.get()));
    QTRY_COMPARE_WITH_TIMEOUT(configured.size(), 1, 20000);
    QCOMPARE(loaded.size(), 1);
    const auto system = configured.first().at(0).value<retro_system_info>();
    const auto av = configured.first().at(1).value<retro_system_av_info>();
    QCOMPARE(QByteArray(system.library_name), QByteArray("mGBA"));
    // mGBA reports its rate through a float.
    QVERIFY(qAbs(av.timing.fps - 59.727501) < 1e-6);
    // 32768 is a power of two, which a float and a double both hold exactly, so no tolerance is
    // needed.
    QCOMPARE(av.timing.sample_rate, 32768.0);
    const QStringList lines = mLog.entries();
    // The load announces itself, and configure runs from that announcement.
    const qsizetype succeeded = lines.indexOf(QStringLiteral("RetroThread|Succesfully loaded cartridge data."));
    // indexOf gives -1 for a missing entry, and the order check below would then pass for an
    // announcement that was not there.
    QVERIFY(succeeded >= 0);
    QVERIFY(lines.indexOf(QStringLiteral("RetroThread|Core loaded: mGBA 0.10.1")) > succeeded);
    QVERIFY(lines.contains(QStringLiteral("RetroThread|cart:saveSize reported 8192")));
    QVERIFY(lines.contains(QStringLiteral("RetroThread|core:saveSize expected 8192")));
    // Only the beginnings are fixed, since values such as the aspect ratio and the list of
    // extensions come from the core.
    for (const char* prefix : {"Core loaded: mGBA", "Retro API version: 1", "Accepted extensions: (",
                               "Nominal video dimensions: 160x144", "Aspect ratio:", "Target FPS: 59.727501"})
        QVERIFY2(!lines.filter(QStringLiteral("RetroThread|") + QLatin1String(prefix)).isEmpty(), prefix);
    QCOMPARE(coreMemory(RETRO_MEMORY_SAVE_RAM), mSave);
    // The achievements controller is shown the same memory through the host.
    RAController* achievements = core->getRAController();
    rc_libretro_core_memory_info_t info{};
    // Asked on the controller's own thread. The zeroed struct makes an answer that was not filled
    // in fail on its size.
    runOn(achievements, [&] { RAController::getMemoryInfo(RETRO_MEMORY_SAVE_RAM, &info); });
    QCOMPARE(info.size, size_t(mSave.size()));
    // Checked before the bytes are read through the pointer; a failing check leaves the test here.
    QVERIFY(info.data);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(info.data), qsizetype(info.size)), mSave);

    emit mView->onReady();
    QTRY_VERIFY_WITH_TIMEOUT(mView->calls().contains(QStringLiteral("videoRefresh 160x144")), 10000);
    MicroTimer* timer = core->getFrameTimer();
    double interval = 0;
    // The interval is read on the timer's own thread, and the comparison below relies on runOn
    // having finished.
    runOn(timer, [&] { interval = timer->interval(); });
    // A second in nanoseconds divided by the rate, then turned into milliseconds: at 59.7275
    // frames a second about 16.7427.
    QCOMPARE(interval, 1e9 / av.timing.fps / 1e6);
    QTRY_VERIFY(mView->calls().contains(QStringLiteral("update")));
    QVERIFY(mView->allQueuedCallsOnOwnThread());

    // The view shuts down before the game is unloaded; after both, the host must no longer count
    // as started.
    emit mView->onShutdown();
    runOn(core, [core] { core->unloadGame(); });
    QVERIFY(!core->isStarted());
    mView->setRunning(false);
}

QTEST_GUILESS_MAIN(TstRetroCoreGame)
#include "tst_retrocoregame.moc"
