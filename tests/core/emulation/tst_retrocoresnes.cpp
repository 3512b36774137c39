// test-labels: integration
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "device/DeviceBase.h"
#include "device/DeviceManager.h"
#include "emulation/AudioDevice.h"
#include "emulation/RetroCore.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/emulation/FakeEmulatorView.h"
#include "update/UpdateManager.h"

#include "RetroCoreRig.h"
#include "support/ConnectionWarnings.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace RetroCoreRig;

// The SN reader's core: never deinitialised after a game, and bsnes-mercury playing a generated LoROM.
class TstRetroCoreSnes : public QObject
{
    Q_OBJECT

private slots:
    void init() { failOnConnectionWarnings(); }
    void initTestCase();
    void cleanupTestCase();
    void snReaderDeinitAfterGameSkipsCoreDeinit();
    // Last: the SN reader's core is never deinitialised, so bsnes stays loaded to the end.
    void bsnesConfiguresLoRomGame();

private:
    QStringList testCoreLog() const { return readLines(mDir.filePath(QStringLiteral("testcore.log"))); }
    void settleView() { RetroCoreRig::settleView(mView.get()); }
    bool loadGame() { return loadCartridgeIntoCore(); }

    // Declared first so that it is destroyed last: the manager and the view are gone before the
    // directory is removed. The manager is built on a raw pointer to the update manager and so
    // stands after it.
    QTemporaryDir mDir;
    std::unique_ptr<UpdateManager> mUpdates;
    std::unique_ptr<DeviceManager> mManager;
    std::unique_ptr<FakeEmulatorView> mView;
    EventLog mLog;
};

void TstRetroCoreSnes::initTestCase()
{
    // Qt Test calls init() only before the test functions, so the setup has to ask for this
    // itself.
    failOnConnectionWarnings();
    QThread::currentThread()->setObjectName(QStringLiteral("GUI"));
    QVERIFY(mDir.isValid());
    mUpdates = std::make_unique<UpdateManager>();
    mManager =
        mockManager(mUpdates.get(), QDir(mDir.path()), QStringLiteral("sn-tessik"), RomGenerator::Kind::SnesLoRom);
    QVERIFY(mManager);
    QVERIFY(readCartridge(mManager.get()));
    mView = std::make_unique<FakeEmulatorView>();
    SettingsStore::instance()->setValue(SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::SnTessik),
                                        8);
    captureMessages(&mLog);
    RetroCore::instance()->setup(mManager.get(), mView.get());
    activate(mManager->getActiveDevice());
}

void TstRetroCoreSnes::cleanupTestCase()
{
    stopHost();
}

void TstRetroCoreSnes::snReaderDeinitAfterGameSkipsCoreDeinit()
{
    RetroCore* core = RetroCore::instance();
    chooseTestCore(VidPidPairs::SnTessik, mDir.filePath(QStringLiteral("testcore.log")));
    settleView();
    runOn(core, [core] { core->init(); });
    // Counted after the core's init, so that the slice taken below holds only what the load and
    // the deinit logged.
    const int before = testCoreLog().size();
    QVERIFY(loadGame());
    runOn(core, [core] { core->deinit(); });
    const QStringList after = testCoreLog().mid(before);
    // The unload line also proves that the slice is not empty; without it, the missing deinit line
    // below would prove nothing.
    QVERIFY(after.contains(QStringLiteral("retro_unload_game")));
    QVERIFY(!after.contains(QStringLiteral("retro_deinit")));
}

void TstRetroCoreSnes::bsnesConfiguresLoRomGame()
{
    RetroCore* core = RetroCore::instance();
    // Drops the core stored for this reader, so that init() does not load the test core chosen by
    // the test above again.
    SettingsStore::instance()->remove(SettingsKeys::activeEmulationCoreKey(VidPidPairs::SnTessik));
    settleView();
    runOn(core, [core] { core->init(); });
    QVERIFY(core->isCoreLoaded());
    // Attached before the load, since the load is what makes the core announce its configuration.
    QSignalSpy configured(core, &RetroCore::onConfigured);
    QVERIFY(loadGame());
    QTRY_COMPARE(configured.size(), 1);
    const auto av = configured.first().at(1).value<retro_system_av_info>();
    // Tight enough to catch a rounded rate: 60.1 would be off by about 0.0012, and a sample rate
    // of 32040 by 0.5.
    QVERIFY(qAbs(av.timing.fps - 60.098812) < 1e-6);
    QVERIFY(qAbs(av.timing.sample_rate - 32040.5) < 1e-3);
    runOn(core, [core] { core->deinit(); });
}

QTEST_GUILESS_MAIN(TstRetroCoreSnes)
#include "tst_retrocoresnes.moc"
