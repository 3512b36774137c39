// test-labels: integration
#include "device/DeviceBase.h"
#include "device/DeviceManager.h"
#include "emulation/AudioDevice.h"
#include "emulation/RetroCore.h"
#include "emulation/RewindManager.h"
#include "emulation/SavestateManager.h"
#include "romgen/RomGenerator.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ThreadDrain.h"
#include "support/emulation/FakeEmulatorView.h"
#include "update/UpdateManager.h"

#include "RetroCoreRig.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace RetroCoreRig;

// Savestates and rewind through the whole host: mGBA plays a generated battery game from a simulated reader, the
// frame timer runs, and the play view's commands arrive queued on "RetroThread".
class TstRetroCoreStates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void savestateCommandsWriteAndLoadSlots();
    void framesCaptureAndRewindStepsBack();
    void viewShutdownForgetsHistoryAndGame();

private:
    // Blocks until "RetroThread" has answered, so a call also waits for what was queued there
    // before it.
    int rewindEntries() const;

    QTemporaryDir mDir;
    std::unique_ptr<UpdateManager> mUpdates;
    std::unique_ptr<DeviceManager> mManager;
    std::unique_ptr<FakeEmulatorView> mView;
    EventLog mLog;
};

void TstRetroCoreStates::initTestCase()
{
    QThread::currentThread()->setObjectName(QStringLiteral("GUI"));
    QVERIFY(mDir.isValid());
    // Set before the host is set up: the tests wait for a history of 30 and then 60 entries, which
    // grows only while rewind is on.
    SettingsStore::instance()->setValue(SettingsKeys::REWIND_ENABLED, true);
    mUpdates = std::make_unique<UpdateManager>();
    mManager = mockManager(mUpdates.get(), QDir(mDir.path()), QStringLiteral("gb-tessik"),
                           RomGenerator::Kind::GameBoyBatteryRam, patternedSave(8192, 5));
    QVERIFY(mManager);
    mView = std::make_unique<FakeEmulatorView>();
    SettingsStore::instance()->setValue(SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::GbTessik),
                                        3);
    captureMessages(&mLog);
    RetroCore* core = RetroCore::instance();
    core->setup(mManager.get(), mView.get());
    activate(mManager->getActiveDevice());
    runOn(core, [core] { core->init(); });
    QVERIFY(core->isCoreLoaded());
    // No load is called here: with the core already initialised, reading the cartridge is enough
    // for the host to load the game, and this signal tells that it did. The spy has to exist
    // before the read starts.
    QSignalSpy configured(core, &RetroCore::onConfigured);
    QVERIFY(readCartridge(mManager.get()));
    QTRY_COMPARE_WITH_TIMEOUT(configured.size(), 1, 20000);
    // The view's ready signal sets the frames going. The wait for 30 entries shows that they run
    // and are being captured before a test relies on it.
    emit mView->onReady();
    QTRY_VERIFY_WITH_TIMEOUT(rewindEntries() >= 30, 10000);
}

void TstRetroCoreStates::cleanupTestCase()
{
    // The host works with raw pointers to the manager and the view, so its thread has to end
    // before the members are destroyed.
    QVERIFY(RetroCore::instance()->stopRetroThread());
    // An empty job returns only after the work queued before it on the audio thread is done.
    // Inline audio has no thread of its own to wait for, and "RetroThread" has already stopped.
    if (AudioDevice::isThreadedAudio())
        runOn(AudioDevice::instance(), [] {});
    // The message capture writes into mLog, so it is let go while that member still exists.
    releaseMessages();
}

int TstRetroCoreStates::rewindEntries() const
{
    int entries = 0;
    // The frames change the history on "RetroThread", so it is counted there. Capturing a local by
    // reference is sound only because runOn waits for the job to finish.
    runOn(RetroCore::instance(), [&entries] { entries = RewindManager::instance()->getEntryCount(); });
    return entries;
}

void TstRetroCoreStates::savestateCommandsWriteAndLoadSlots()
{
    RetroCore* core = RetroCore::instance();
    SavestateManager* savestates = SavestateManager::instance();
    QSignalSpy saved(savestates, &SavestateManager::onSaveStateSuccess);
    QSignalSpy loaded(savestates, &SavestateManager::onLoadStateSuccess);
    QSignalSpy flags(savestates, &SavestateManager::onSlotStatesChanged);
    QMetaObject::invokeMethod(
        core, [core] { core->saveStateToSlot(3); }, Qt::QueuedConnection);
    QTRY_COMPARE(saved.size(), 1);
    // The slot flags follow the success signal in the same call on "RetroThread".
    QVERIFY(ThreadDrain::thread(core->thread()));
    QCOMPARE(saved.first().at(0).toInt(), 3);
    QCOMPARE(flags.size(), 1);
    // indexOf gives the first set flag, so this also says that slots 0 to 2 are empty.
    QCOMPARE(flags.first().at(0).value<QList<bool>>().indexOf(true), 3);

    const QString md5 = mManager->getActiveDevice()->getCartridge()->romHashMD5;
    // Built here independently of the manager: game hash, core name and slot number together keep
    // the states of different games, cores and slots apart.
    const QString path = Paths::getSavestatesPath() + QStringLiteral("/%1.mGBA.state3").arg(md5);
    QCOMPARE(savestates->getStatePath(3), path);
    // QFileInfo reports a size of 0 for a missing file, so this checks both that the file exists
    // and that it was written whole.
    QCOMPARE(QFileInfo(path).size(), qint64(202816));

    // Depends on the save above: slot 3 has to hold a state for the load to succeed.
    QMetaObject::invokeMethod(
        core, [core] { core->loadStateFromSlot(3); }, Qt::QueuedConnection);
    QTRY_COMPARE(loaded.size(), 1);
    QCOMPARE(loaded.first().at(0).toInt(), 3);
    QVERIFY(mLog.entries().contains(QStringLiteral("RetroThread|Saving state to slot 3")));
}

void TstRetroCoreStates::framesCaptureAndRewindStepsBack()
{
    RetroCore* core = RetroCore::instance();
    RewindManager* rewind = RewindManager::instance();
    QSignalSpy started(rewind, &RewindManager::onStartRewind);
    QSignalSpy stepped(rewind, &RewindManager::onStateRewind);
    QSignalSpy stopped(rewind, &RewindManager::onStopRewind);
    // Gives the rewind more than enough history for the ten steps awaited below.
    QTRY_VERIFY_WITH_TIMEOUT(rewindEntries() >= 60, 10000);
    QMetaObject::invokeMethod(core, &RetroCore::startRewind, Qt::QueuedConnection);
    QTRY_COMPARE(started.size(), 1);
    QVERIFY(rewind->isRewinding());
    // Taken once the rewind has started, so frames captured between the wait above and the start
    // cannot blur the comparison: stepping back has to use entries up.
    const int during = rewindEntries();
    QTRY_VERIFY(stepped.size() >= 10);
    QVERIFY(rewindEntries() < during);

    QMetaObject::invokeMethod(core, &RetroCore::stopRewind, Qt::QueuedConnection);
    QTRY_COMPARE(stopped.size(), 1);
    // Read after the stop signal, so the growth awaited next can only come from frames captured
    // again in normal play.
    const int after = rewindEntries();
    QTRY_VERIFY(rewindEntries() > after);
    const QStringList lines = mLog.entries();
    QVERIFY(lines.contains(QStringLiteral("RetroThread|Starting rewind")));
    QVERIFY(lines.contains(QStringLiteral("RetroThread|Stopping rewind")));
}

// Has to stay the last test, since it ends the game that the others play.
void TstRetroCoreStates::viewShutdownForgetsHistoryAndGame()
{
    SavestateManager* savestates = SavestateManager::instance();
    QSignalSpy slotChanged(savestates, &SavestateManager::onSlotChanged);
    emit mView->onShutdown();
    // The shutdown is handled on "RetroThread". Once this signal is seen, the blocking count below
    // queues behind the rest of that handling, so the checks after it see the finished state.
    QTRY_COMPARE(slotChanged.size(), 1);
    QCOMPARE(rewindEntries(), 0);
    // Slot 3 was filled by the savestate test, so the empty path and the invalid time come from
    // the game being forgotten, not from a slot never used.
    QVERIFY(savestates->getStatePath(3).isEmpty());
    QVERIFY(!savestates->getSlotTimestamp(3).isValid());
}

QTEST_GUILESS_MAIN(TstRetroCoreStates)
#include "tst_retrocorestates.moc"
