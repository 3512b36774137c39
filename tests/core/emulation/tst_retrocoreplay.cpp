// test-labels: integration
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "emulation/AudioDevice.h"
#include "emulation/MicroTimer.h"
#include "emulation/RetroCore.h"
#include "emulation/RetroCoreCallbacks.h"
#include "emulation/RewindManager.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/emulation/FakeEmulatorView.h"
#include "update/UpdateManager.h"

#include "RetroCoreRig.h"
#include "support/ConnectionWarnings.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace RetroCoreRig;

namespace {

// In frames per second; one frame lasts 1e9 / 59.727501 = about 16742706 ns. The tests also hold
// literals worked out from it, 16742 us and a doubled rate of 119.455, which must change together
// with it.
constexpr double Fps = 59.727501;

} // namespace

// One frame step by step and the play controls around it, with the test core at the GB core's frame rate behind the
// simulated reader. Frames run from the host's own frame timer unless a test steps them itself.
class TstRetroCorePlay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void frameTimeFollowsThePace();
    void audioBufferStatusIsPassedEachFrame();
    void playControlsSetTimerAndThrottle();
    void unusableSpeedIsRefused_data();
    void unusableSpeedIsRefused();
    void cheatsReplaceEarlierOnesInListOrder();
    void unloadedGameRunsNoFrameUntilViewIsReady();
    void vaultBackupCadenceFollowsThePace_data();
    void vaultBackupCadenceFollowsThePace();
    void cameraFrameReachesCoreAfterEachRun();

private:
    QStringList testCoreLog() const { return readLines(mDir.filePath(QStringLiteral("testcore.log"))); }
    // The core's log once no frame is half done: everything queued on "RetroThread" before has run.
    QStringList settledLog() const
    {
        runOn(RetroCore::instance(), [] {});
        return testCoreLog();
    }
    // Settles the core's thread first, then keeps the lines from index mark on that start with
    // prefix. The prefix goes into the regular expression unescaped, so characters with a meaning
    // there would act as a pattern.
    QStringList linesAfter(int mark, const QString& prefix) const
    {
        return settledLog().mid(mark).filter(QRegularExpression(QStringLiteral("^") + prefix));
    }
    // Polls the log for up to 10 seconds without settling the core's thread, and matches the text
    // anywhere in a line. A true result only says that enough lines exist; the tests read them
    // afterwards through linesAfter() or settledLog().
    bool waitForLines(int mark, const QString& prefix, int count) const
    {
        return QTest::qWaitFor([&] { return testCoreLog().mid(mark).filter(prefix).size() >= count; }, 10000);
    }
    double timerInterval() const;
    bool timerActive() const;
    void loadGame();
    void play();

    // Holds the test core's log and the mock devices' files. Members are destroyed in reverse
    // order, so the directory outlives the manager, and mManager goes before the mUpdates it was
    // built with.
    QTemporaryDir mDir;
    std::unique_ptr<UpdateManager> mUpdates;
    std::unique_ptr<DeviceManager> mManager;
    std::unique_ptr<FakeEmulatorView> mView;
    EventLog mLog;
};

void TstRetroCorePlay::initTestCase()
{
    failOnConnectionWarnings();
    QThread::currentThread()->setObjectName(QStringLiteral("GUI"));
    QVERIFY(mDir.isValid());
    mUpdates = std::make_unique<UpdateManager>();
    mManager = mockManager(mUpdates.get(), QDir(mDir.path()), QStringLiteral("gb-tessik"),
                           RomGenerator::Kind::GameBoyBatteryRam, patternedSave(8192, 1));
    QVERIFY(mManager);
    // The cartridge is read before the core exists, so loadGame() can later hand its data over as
    // often as a test needs a fresh game.
    QVERIFY(readCartridge(mManager.get()));
    mView = std::make_unique<FakeEmulatorView>();
    SettingsStore::instance()->setValue(SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::GbTessik),
                                        3);
    chooseTestCore(VidPidPairs::GbTessik, mDir.filePath(QStringLiteral("testcore.log")));
    // Six decimals reproduce the constant exactly, 59.727501. The option is set before init()
    // loads the core, so the first game already runs at this rate.
    setTestCoreOption(QStringLiteral("testcore_fps"), QString::number(Fps, 'f', 6));
    captureMessages(&mLog);
    RetroCore* core = RetroCore::instance();
    core->setup(mManager.get(), mView.get());
    activate(mManager->getActiveDevice());
    runOn(core, [core] { core->init(); });
    QVERIFY(core->isCoreLoaded());
    // One game serves the whole test case. A test that unloads it or changes the cartridge has to
    // load a game again for the tests that follow.
    loadGame();
}

void TstRetroCorePlay::cleanupTestCase()
{
    stopHost();
}

// Brings the shared core back to normal speed and paused before each test function and each data
// row, whatever the one before left behind.
void TstRetroCorePlay::init()
{
    failOnConnectionWarnings();
    // A stored speed takes the place of the argument of setSpeedMultiplier(). Without this, the
    // 2.0 or NaN written by one test would decide the pace in the next.
    SettingsStore::instance()->remove(SettingsKeys::TESSIK_PLAYBACK_SPEED);
    RetroCore* core = RetroCore::instance();
    runOn(core, [core] { core->setSpeedMultiplier(false, 1); });
    core->pause();
    // An empty call that waits its turn: when it returns, whatever was queued on the core's thread
    // before it has been handled.
    runOn(core, [] {});
}

void TstRetroCorePlay::loadGame()
{
    // A failing QVERIFY leaves only this helper. The calling test is marked as failed but carries
    // on with its next line.
    QVERIFY(loadCartridgeIntoCore());
}

// Frames need both steps: resume() lets the frame timer run, and the view's onReady lets its ticks
// run the core. After an unload the second is needed again, while after a mere pause resume()
// alone is enough.
void TstRetroCorePlay::play()
{
    RetroCore* core = RetroCore::instance();
    core->resume();
    emit mView->onReady();
    runOn(core, [] {});
}

// In milliseconds. The empty call on the core's thread comes first, so that a change still queued
// there has been made; then the value is read on the timer's own thread. The other way round, the
// old interval could be returned.
double TstRetroCorePlay::timerInterval() const
{
    MicroTimer* timer = RetroCore::instance()->getFrameTimer();
    double interval = 0;
    runOn(RetroCore::instance(), [] {});
    runOn(timer, [&] { interval = timer->interval(); });
    return interval;
}

// Settles the core's thread before asking the timer, for the same reason as timerInterval().
bool TstRetroCorePlay::timerActive() const
{
    MicroTimer* timer = RetroCore::instance()->getFrameTimer();
    bool active = false;
    runOn(RetroCore::instance(), [] {});
    runOn(timer, [&] { active = timer->isActive(); });
    return active;
}

void TstRetroCorePlay::frameTimeFollowsThePace()
{
    RetroCore* core = RetroCore::instance();
    // 1e9 / 59.727501 ns is 16742.7 us, passed truncated; the core's reference is 16667.
    int mark = settledLog().size();
    // init() left the core paused, so no frame can slip in between taking the mark and this call,
    // and the first line after the mark belongs to the first frame.
    play();
    // Four lines give the one reference value and at least three frames at the real pace to
    // compare with it.
    QVERIFY(waitForLines(mark, QStringLiteral("frame_time"), 4));
    QStringList times = linesAfter(mark, QStringLiteral("frame_time"));
    QCOMPARE(times.first(), QStringLiteral("frame_time 16667"));
    for (const QString& line : times.mid(1))
        QCOMPARE(line, QStringLiteral("frame_time 16742"));

    // The first frame after a pause passes the reference again.
    core->pause();
    // Taken after the pause has settled, so the last frame of the earlier run lies before the mark
    // and times.first() is the first frame after the resume.
    mark = settledLog().size();
    core->resume();
    QVERIFY(waitForLines(mark, QStringLiteral("frame_time"), 3));
    times = linesAfter(mark, QStringLiteral("frame_time"));
    QCOMPARE(times.first(), QStringLiteral("frame_time 16667"));
    QCOMPARE(times.at(1), QStringLiteral("frame_time 16742"));

    // During a speed change every frame passes the reference.
    runOn(core, [core] { core->setSpeedMultiplier(true, 2); });
    // The mark follows the speed change, since frames run before it still passed 16742 and would
    // fail the loop below.
    mark = settledLog().size();
    QVERIFY(waitForLines(mark, QStringLiteral("frame_time"), 3));
    times = linesAfter(mark, QStringLiteral("frame_time"));
    for (const QString& line : times)
        QCOMPARE(line, QStringLiteral("frame_time 16667"));
}

void TstRetroCorePlay::audioBufferStatusIsPassedEachFrame()
{
    const int mark = settledLog().size();
    play();
    QVERIFY(waitForLines(mark, QStringLiteral("run "), 5));
    // Pausing and then settling ends the log on a whole frame. Otherwise a report whose run is
    // still to come would make the two counts differ.
    RetroCore::instance()->pause();
    const QStringList lines = settledLog().mid(mark);
    const QStringList runs = lines.filter(QRegularExpression(QStringLiteral("^run ")));
    // Only reports with a first value of 1, a number, and a final 0 or 1 match. A report of
    // another form drops out of the list and shows up as a difference in the counts.
    const QStringList statuses = lines.filter(QRegularExpression(QStringLiteral("^audio_buffer_status 1 \\d+ [01]$")));
    QVERIFY(runs.size() >= 5);
    QCOMPARE(statuses.size(), runs.size());
    // Each report comes before the frame it belongs to.
    QVERIFY(lines.indexOf(statuses.first()) < lines.indexOf(runs.first()));
}

void TstRetroCorePlay::playControlsSetTimerAndThrottle()
{
    RetroCore* core = RetroCore::instance();
    RetroCoreCallbacks* callbacks = core->getCallbacks();
    // Milliseconds per frame, the unit of the frame timer: about 16.7427. QCOMPARE allows doubles
    // a tiny relative difference, so the order of the divisions does not matter.
    const double normal = 1e9 / Fps / 1e6;
    QSignalSpy started(core, &RetroCore::onStart);

    core->pause();
    QVERIFY(core->isPaused());
    QVERIFY(callbacks->isPaused());
    QVERIFY(!timerActive());

    core->resume();
    QVERIFY(!core->isPaused());
    QVERIFY(timerActive());
    QCOMPARE(timerInterval(), normal);

    // Double speed from the argument, the throttle answers fast forward at twice the rate.
    runOn(core, [core] { core->setSpeedMultiplier(true, 2); });
    // Twice the rate is half the interval, about 8.371 ms.
    QCOMPARE(timerInterval(), normal / 2);
    // Each throttle check below takes a new mark once its change is done, so first() is an answer
    // given in the new state and not one left from before.
    int mark = settledLog().size();
    QVERIFY(waitForLines(mark, QStringLiteral("env GET_THROTTLE_STATE"), 1));
    QVERIFY(linesAfter(mark, QStringLiteral("env GET_THROTTLE_STATE"))
                .first()
                .startsWith(QStringLiteral("env GET_THROTTLE_STATE 1 mode=2 rate=119.455")));
    QCOMPARE(linesAfter(mark, QStringLiteral("env FAST_FORWARDING")).first(),
             QStringLiteral("env FAST_FORWARDING 1 value=1"));

    // A pause during a speed change: the resume restarts the normal pace, and the core is no longer told it runs
    // fast.
    core->pause();
    core->resume();
    QCOMPARE(timerInterval(), normal);
    mark = settledLog().size();
    QVERIFY(waitForLines(mark, QStringLiteral("env GET_THROTTLE_STATE"), 1));
    QVERIFY(linesAfter(mark, QStringLiteral("env GET_THROTTLE_STATE"))
                .first()
                .startsWith(QStringLiteral("env GET_THROTTLE_STATE 1 mode=0")));
    QCOMPARE(linesAfter(mark, QStringLiteral("env FAST_FORWARDING")).first(),
             QStringLiteral("env FAST_FORWARDING 1 value=0"));

    // The speed setting, when present, is the factor.
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_PLAYBACK_SPEED, 2.0);
    // The setting and the argument differ so that the result tells them apart: a factor of 2 gives
    // about 8.371 ms, while the argument 5 would give about 3.349 ms.
    runOn(core, [core] { core->setSpeedMultiplier(true, 5); });
    QCOMPARE(timerInterval(), normal / 2);

    // Rewinding on during a speed change: the speed change ended, the throttle rewinds.
    started.clear();
    // The frames played so far have left states to go back to, so this request is accepted, unlike
    // the one after resetRewindManager() further down.
    runOn(core, [core] { core->toggleRewind(true); });
    QCOMPARE(timerInterval(), normal);
    QVERIFY(!started.isEmpty());
    // onStart carries the frame time in nanoseconds, about 16742706, where the timer's interval is
    // in milliseconds.
    QCOMPARE(started.last().at(0).toDouble(), 1e9 / Fps);
    mark = settledLog().size();
    QVERIFY(waitForLines(mark, QStringLiteral("env GET_THROTTLE_STATE"), 1));
    QVERIFY(linesAfter(mark, QStringLiteral("env GET_THROTTLE_STATE"))
                .first()
                .startsWith(QStringLiteral("env GET_THROTTLE_STATE 1 mode=4")));
    runOn(core, [core] { core->toggleRewind(false); });
    mark = settledLog().size();
    QVERIFY(waitForLines(mark, QStringLiteral("env GET_THROTTLE_STATE"), 1));
    QVERIFY(linesAfter(mark, QStringLiteral("env GET_THROTTLE_STATE"))
                .first()
                .startsWith(QStringLiteral("env GET_THROTTLE_STATE 1 mode=0")));
    QVERIFY(mLog.entries().contains(QStringLiteral("RetroThread|Toggle rewind: true")));

    // Rewinding asked for with no states to go back to: the buffer refuses, and the core is not told it rewinds.
    runOn(core, [core] {
        core->resetRewindManager();
        core->toggleRewind(true);
    });
    QVERIFY(!RewindManager::instance()->isRewinding());
    mark = settledLog().size();
    QVERIFY(waitForLines(mark, QStringLiteral("env GET_THROTTLE_STATE"), 1));
    QVERIFY(linesAfter(mark, QStringLiteral("env GET_THROTTLE_STATE"))
                .first()
                .startsWith(QStringLiteral("env GET_THROTTLE_STATE 1 mode=0")));
    runOn(core, [core] { core->toggleRewind(false); });

    // Restart: a soft reset of the game, announced.
    QSignalSpy reset(core, &RetroCore::onReset);
    mark = settledLog().size();
    // The spy and the log look at both ends: the host announces one reset, and the core itself
    // receives retro_reset.
    runOn(core, [core] { core->restart(); });
    QCOMPARE(reset.count(), 1);
    QVERIFY(settledLog().mid(mark).contains(QStringLiteral("retro_reset")));
}

void TstRetroCorePlay::unusableSpeedIsRefused_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<int>("argument");
    // Rows with a setting pass the usable argument 2, so the refusal can come only from the
    // setting; a host that fell back to the argument would speed up and fail.
    QTest::newRow("setting 0") << QVariant(0.0) << 2;
    QTest::newRow("setting -1") << QVariant(-1.0) << 2;
    QTest::newRow("setting NaN") << QVariant(std::numeric_limits<double>::quiet_NaN()) << 2;
    QTest::newRow("setting +inf") << QVariant(std::numeric_limits<double>::infinity()) << 2;
    // An invalid QVariant means that no setting is stored, which leaves the argument as the factor
    // under test.
    QTest::newRow("argument 0") << QVariant() << 0;
    QTest::newRow("argument -1") << QVariant() << -1;
}

void TstRetroCorePlay::unusableSpeedIsRefused()
{
    QFETCH(QVariant, setting);
    QFETCH(int, argument);
    RetroCore* core = RetroCore::instance();
    core->resume();
    // Read after the resume, with the game at its normal pace; the refused call must leave exactly
    // this interval.
    const double before = timerInterval();
    if (setting.isValid())
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_PLAYBACK_SPEED, setting);
    QSignalSpy started(core, &RetroCore::onStart);
    mLog.clear();
    runOn(core, [core, argument] { core->setSpeedMultiplier(true, argument); });
    // A refusal must leave play as it was: no new start is announced, the interval stays, and the
    // callbacks are not left paused as they would be by a change given up halfway.
    QCOMPARE(started.count(), 0);
    QCOMPARE(timerInterval(), before);
    QVERIFY(!core->getCallbacks()->isPaused());
    QCOMPARE(mLog.entries().filter(QStringLiteral("RetroThread|Refusing playback speed")).size(), 1);
    const int mark = settledLog().size();
    QVERIFY(waitForLines(mark, QStringLiteral("env FAST_FORWARDING"), 1));
    // The core, too, must not believe it runs fast after the refusal.
    QCOMPARE(linesAfter(mark, QStringLiteral("env FAST_FORWARDING")).first(),
             QStringLiteral("env FAST_FORWARDING 1 value=0"));
}

void TstRetroCorePlay::cheatsReplaceEarlierOnesInListOrder()
{
    RetroCore* core = RetroCore::instance();
    int mark = settledLog().size();
    runOn(core, [core] {
        // The log shows each code with its position in the list, 0 to 2, and a 1. The third code
        // has letters outside ASCII, which must come through to the core and its log unchanged.
        core->applyCheats({QStringLiteral("01FF04A0"), QStringLiteral("010004A0"), QStringLiteral("GG-ÄÖ")});
    });
    // The whole list is compared, so the reset has to come before the first code and no other
    // cheat call may appear.
    QCOMPARE(
        settledLog().mid(mark).filter(QStringLiteral("cheat")),
        (QStringList{QStringLiteral("retro_cheat_reset"), QStringLiteral("retro_cheat_set 0 1 01FF04A0"),
                     QStringLiteral("retro_cheat_set 1 1 010004A0"), QStringLiteral("retro_cheat_set 2 1 GG-ÄÖ")}));
    mark = settledLog().size();
    runOn(core, [core] { core->resetCheats(); });
    QCOMPARE(settledLog().mid(mark).filter(QStringLiteral("cheat")), QStringList{QStringLiteral("retro_cheat_reset")});
}

void TstRetroCorePlay::unloadedGameRunsNoFrameUntilViewIsReady()
{
    RetroCore* core = RetroCore::instance();
    play();
    // Gives the game a fast-forward to lose; the last checks of this test show that the next game
    // starts without it.
    runOn(core, [core] { core->setSpeedMultiplier(true, 2); });
    QSignalSpy stopped(core, &RetroCore::onStop);
    mLog.clear();
    // The second call finds no game. It must add neither a second onStop nor a second unload, only
    // the log entry counted below.
    runOn(core, [core] {
        core->unloadGame();
        core->unloadGame();
    });
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(mLog.entries().filter(QStringLiteral("RetroThread|Already unloaded, ignoring call")).size(), 1);
    QVERIFY(settledLog().contains(QStringLiteral("retro_unload_game")));

    // The timer keeps ticking into frames that do nothing, with or without a game, until the view is ready.
    MicroTimer* timer = core->getFrameTimer();
    QVERIFY(timerActive());
    loadGame();
    // Counting ticks shows that the timer was really running. Without it, a stopped timer would
    // give the same empty list of run lines.
    QSignalSpy ticks(timer, &MicroTimer::timeout);
    const int mark = settledLog().size();
    QTRY_VERIFY(ticks.count() >= 3);
    QVERIFY(linesAfter(mark, QStringLiteral("run ")).isEmpty());

    emit mView->onReady();
    // Uses the mark from before onReady, so first() below is the very first answer the new game
    // got.
    QVERIFY(waitForLines(mark, QStringLiteral("run "), 2));
    // The fast-forward of the game before is not carried into this one.
    QCOMPARE(timerInterval(), 1e9 / Fps / 1e6);
    QCOMPARE(linesAfter(mark, QStringLiteral("env FAST_FORWARDING")).first(),
             QStringLiteral("env FAST_FORWARDING 1 value=0"));
}

void TstRetroCorePlay::vaultBackupCadenceFollowsThePace_data()
{
    QTest::addColumn<double>("pace");
    QTest::addColumn<int>("frames");
    // Whole microseconds are added up here as well: 16742 x 18 = 301356 passes 300000 at the 18th
    // tick, hence 180. At double speed a frame takes 8371 us, 35 ticks give only 292985, and the
    // 36th is needed, hence 360.
    QTest::newRow("59.7275 fps") << Fps << 180;
    QTest::newRow("double speed") << 2 * Fps << 360;
    // 16666 us x 18 ticks falls just short of 300000: the check comes at the 19th tick.
    QTest::newRow("60 fps") << 60.0 << 190;
}

void TstRetroCorePlay::vaultBackupCadenceFollowsThePace()
{
    QFETCH(double, pace);
    QFETCH(int, frames);
    RetroCore* core = RetroCore::instance();
    // The core's save differs from the cartridge's from its first run on, so every check keeps a copy.
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_AUTOSAVE, SettingsKeys::OFF);
    setTestCoreOption(QStringLiteral("testcore_save_change"), QStringLiteral("1"));
    loadGame();
    // The value set while the game loads is the one that counts: the frame below still changes the
    // save although the option is OFF again by then. Later loads get OFF.
    setTestCoreOption(QStringLiteral("testcore_save_change"), QStringLiteral("OFF"));
    bool different = false;
    runOn(core, [core, &different] {
        core->emulatorReady();
        core->frame();
        different = core->isSaveDifferentFromCartridge();
    });
    QVERIFY(different);
    MicroTimer* timer = core->getFrameTimer();
    // Sets the pace on the timer itself, on the timer's thread and in milliseconds, without going
    // through setSpeedMultiplier(). For 60 fps that is 16.667 ms, or 16666 whole microseconds.
    runOn(timer, [timer, pace] { timer->setInterval(1000.0 / pace); });

    QList<int> checks;
    int index = 0;
    QMetaObject::Connection archived = connect(
        core, &RetroCore::onRequestArchiveSave, this, [&] { checks.append(index); }, Qt::DirectConnection);
    // The direct connection runs the slot inside vaultBackupTick(), so index is the call that
    // raised the check; a queued one would see a later value. Four periods, 720 calls for 180,
    // hold at least three checks wherever the count stood at the start.
    runOn(core, [&] {
        for (index = 0; index < 4 * frames; ++index)
            core->vaultBackupTick();
    });
    // The slot refers to local variables, so it must be gone before this function returns, and
    // before a QVERIFY can leave it early.
    disconnect(archived);
    SettingsStore::instance()->remove(SettingsKeys::TESSIK_AUTOSAVE);
    QVERIFY(checks.size() >= 3);
    // Only the distances between checks are compared. The position of the first one depends on how
    // far the count had got before the loop.
    for (int i = 1; i < checks.size(); ++i)
        QCOMPARE(checks.at(i) - checks.at(i - 1), frames);
}

void TstRetroCorePlay::cameraFrameReachesCoreAfterEachRun()
{
    std::unique_ptr<DeviceManager> camera =
        mockManager(mUpdates.get(), QDir(mDir.path()), QStringLiteral("gb-tessik"), RomGenerator::Kind::GameBoyCamera);
    QVERIFY(camera);
    QVERIFY(readCartridge(camera.get()));
    RetroCore* core = RetroCore::instance();
    // The core now works with the second manager's device, which lives only as long as this
    // function. The main device has to be made active again before the end.
    activate(camera->getActiveDevice());
    loadGame();
    const int mark = settledLog().size();
    runOn(core, [core] {
        core->emulatorReady();
        for (int i = 0; i < 3; ++i)
            core->frame();
    });
    const QStringList lines = settledLog().mid(mark).filter(QRegularExpression(QStringLiteral("^(run|camera_frame) ")));
    // Three frames stepped by hand give three runs and three pictures. The exact count also shows
    // that the paused timer added no frame of its own.
    QCOMPARE(lines.size(), 6);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(lines.at(2 * i).startsWith(QStringLiteral("run ")));
        // In libretro's camera callback the numbers after the buffer are width, height and pitch:
        // 128 pixels of 4 bytes make 512 bytes a row.
        QVERIFY2(lines.at(2 * i + 1).startsWith(QStringLiteral("camera_frame 128 112 512 ")),
                 qPrintable(lines.at(2 * i + 1)));
    }
    runOn(core, [core] { core->unloadGame(); });
    // Puts back the device and game that the rest of the test case shares, before the local
    // manager is destroyed.
    activate(mManager->getActiveDevice());
    loadGame();
}

QTEST_GUILESS_MAIN(TstRetroCorePlay)
#include "tst_retrocoreplay.moc"
