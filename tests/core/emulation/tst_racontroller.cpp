// test-labels: integration
// test-cost: 15
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "achievements/RANetworkHandler.h"
#include "device/DeviceManager.h"
#include "emulation/RAController.h"
#include "emulation/RetroCore.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/FakeAchievementsService.h"
#include "support/ThreadDrain.h"
#include "support/emulation/FakeEmulatorView.h"
#include "update/UpdateManager.h"

#include "RetroCoreRig.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace RetroCoreRig;

namespace {

// Records a signal's arguments on the test's own thread. The controller signals from the emulation thread and the
// network thread, and a QSignalSpy appends on the thread that emits, beside the test reading it and the other thread
// appending.
class ThreadSpy : public QList<QList<QVariant>>
{
public:
    // The receiver lives on the thread that builds the spy, and the queued connection runs the
    // lambda there. So the list changes only while the test's event loop runs, and needs no lock.
    // Each emission becomes one entry, with the signal's arguments in their order, so at(0) of an
    // entry is the first argument.
    template <typename Signal> ThreadSpy(RAController* sender, Signal signal)
    {
        QObject::connect(
            sender, signal, &mReceiver,
            [this](auto... arguments) { append(QList<QVariant>{QVariant::fromValue(arguments)...}); },
            Qt::QueuedConnection);
    }

    // Whether another emission arrives within `timeout` milliseconds.
    bool wait(int timeout)
    {
        // Counts from the moment of the call, so an emission recorded earlier does not satisfy it.
        // That is why callers write wait() || count() == 1: the signal may already have been
        // delivered while another step, such as startGame(), ran the event loop.
        const qsizetype before = size();
        return QTest::qWaitFor([&] { return size() > before; }, timeout);
    }

private:
    // Destroyed before the list it feeds, since members go before the base class. Emissions still
    // queued to it are dropped then and cannot reach a list that is gone.
    QObject mReceiver;
};

} // namespace

// The achievements controller in the host: the test core (its run counter mapped at 0xC000) behind a simulated Game
// Boy reader, the fake achievements service on loopback, the real client layer and network thread.
class TstRAController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void savedTokenLoginStartsOnRetroThread_data();
    void savedTokenLoginStartsOnRetroThread();
    void gameLoadAnnouncesTheSummary_data();
    void gameLoadAnnouncesTheSummary();
    void playRaisesAnnouncementsAsSettingsSay_data();
    void playRaisesAnnouncementsAsSettingsSay();
    void unlockDuringAnnouncementReachesTheRecordAfterIt();
    void loggedOutLeavesTheClientAlone();
    void failedGameLoadSignalsNothing();
    void memoryIsReadOnlyOnRetroThread();
    void resetRebuildsTheRegionTable();
    void unloadDuringPendingLoadCompletesNothing();
    void logoutDuringPlayStopsEvaluation();
    // Last: the host's stop ends the client and its network thread.
    void stoppingTheHostJoinsTheNetworkThread();

private:
    RAController* controller() const { return RetroCore::instance()->getRAController(); }
    void addGame(bool onlyFirst = false);
    void login();
    void startGame();
    void stopGame();
    void setBool(const QString& key, bool value) { SettingsStore::instance()->setValue(key, value); }

    QTemporaryDir mDir;
    // Known only after the cartridge has been read. It is the key under which the service finds
    // the game, and is given to it in lower case.
    QString mHash;
    std::unique_ptr<FakeAchievementsService> mService;
    std::unique_ptr<UpdateManager> mUpdates;
    std::unique_ptr<DeviceManager> mManager;
    std::unique_ptr<FakeEmulatorView> mView;
    EventLog mLog;
    // Each picture is made from a different pixel value, so comparing the bytes tells which of
    // them the controller handed on.
    const QByteArray mIcon = FakeAchievementsService::makePng(4, 4, 0x11223344);
    const QByteArray mBadge = FakeAchievementsService::makePng(4, 4, 0x55667788);
    const QByteArray mLockedBadge = FakeAchievementsService::makePng(4, 4, 0x99aabbcc);
    const QByteArray mPicture = FakeAchievementsService::makePng(2, 2, 0xddeeff00);
};

namespace {

const QString userName = QStringLiteral("Tester");
const QString token = QStringLiteral("tk-52");
// An upper bound in milliseconds for slow machines. A wait ends as soon as its condition holds.
constexpr int WaitMs = 20000;

// Builds an achievement worth 10 points. The badge name follows from the id: 1001 gives B1001, the
// name under which init() serves the open and the locked badge.
FakeAchievementsService::Achievement achievement(uint32_t id, const QString& title, const QString& memAddr)
{
    FakeAchievementsService::Achievement a;
    a.id = id;
    a.title = title;
    a.description = title + QStringLiteral(" described");
    a.points = 10;
    a.badgeName = QStringLiteral("B%1").arg(id);
    a.memAddr = memAddr;
    return a;
}

} // namespace

// Builds the host once for all tests, in an order that matters. The service has to listen before
// its address can go into the settings, the cartridge has to be read before its hash is known, and
// settings, test core and message capture have to be in place before the core is initialised on
// its own thread.
void TstRAController::initTestCase()
{
    // Captured messages begin with the name of the thread that logged them, so this thread gets a
    // name as well.
    QThread::currentThread()->setObjectName(QStringLiteral("GUI"));
    QVERIFY(mDir.isValid());
    mService = std::make_unique<FakeAchievementsService>();
    QVERIFY(mService->start());
    const QString base = mService->baseUrl().toString();
    // All four addresses lead to the fake service, so API calls and pictures both stay on
    // loopback.
    for (const QString& key : {SettingsKeys::ACHIEVEMENTS_API_URL, SettingsKeys::ACHIEVEMENTS_IMAGE_URL,
                               SettingsKeys::ACHIEVEMENTS_MEDIA_URL, SettingsKeys::ACHIEVEMENTS_SITE_URL})
        SettingsStore::instance()->setValue(key, base);
    SettingsStore::instance()->setGroupValue(SettingsKeys::RA_CREDENTIALS, SettingsKeys::RA_CREDENTIALS_USERNAME,
                                             userName);
    SettingsStore::instance()->setGroupValue(SettingsKeys::RA_CREDENTIALS, SettingsKeys::RA_CREDENTIALS_TOKEN, token);

    mUpdates = std::make_unique<UpdateManager>();
    mManager = mockManager(mUpdates.get(), QDir(mDir.path()), QStringLiteral("gb-tessik"),
                           RomGenerator::Kind::GameBoyBatteryRam, patternedSave(8192, 3));
    QVERIFY(mManager);
    // Reading fills in the cartridge, with the hash taken from it in the next step.
    QVERIFY(readCartridge(mManager.get()));
    mHash = mManager->getActiveDevice()->getCartridge()->romHashMD5;
    QVERIFY(!mHash.isEmpty());
    mView = std::make_unique<FakeEmulatorView>();
    SettingsStore::instance()->setValue(SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::GbTessik),
                                        3);
    // The core writes its log to this file. Two tests count its lines to tell that the game has
    // kept running.
    chooseTestCore(VidPidPairs::GbTessik, mDir.filePath(QStringLiteral("testcore.log")));
    // Makes the run counter visible in the game's memory, where the conditions set up in addGame()
    // look for it.
    setTestCoreOption(QStringLiteral("testcore_ram_counter"), QStringLiteral("ON"));
    captureMessages(&mLog);
    RetroCore* core = RetroCore::instance();
    core->setup(mManager.get(), mView.get());
    core->setRetroAchievementsSupported(true);
    activate(mManager->getActiveDevice());
    // Initialised on the core's own thread and not on this one, as the other calls into the core
    // made through runOn().
    runOn(core, [core] { core->init(); });
}

// The last test stops the host itself, so the host is stopped here only if that test did not get
// so far.
void TstRAController::cleanupTestCase()
{
    if (RetroCore::instance()->isRetroThreadRunning())
        stopHost();
}

// Puts the service and the settings back before each row. Tests register other games under the
// same hash, break or delay answers and switch settings off, and none of that may reach the next
// one. The login is not undone: login() copes with either state.
void TstRAController::init()
{
    FakeAchievementsService::User user;
    user.name = userName;
    user.password = QStringLiteral("pw");
    user.token = token;
    user.displayName = QStringLiteral("Test Player");
    user.score = 100;
    user.softcoreScore = 7;
    mService->addUser(user);
    mService->clearFaults();
    // Tests compare exact numbers of calls, so counting starts at zero each time.
    mService->clearCalls();
    addGame();
    mService->setImage(QStringLiteral("/Images/000052.png"), mIcon);
    for (uint32_t id : {1001u, 1002u, 1003u}) {
        mService->setImage(QStringLiteral("/Badge/B%1.png").arg(id), mBadge);
        mService->setImage(QStringLiteral("/Badge/B%1_lock.png").arg(id), mLockedBadge);
    }
    mService->setImage(QStringLiteral("/UserPic/%1.png").arg(userName), mPicture);
    // Removed and not set to a value, so a test that leaves them alone sees the defaults.
    for (const QString& key : {SettingsKeys::HARDCORE_MODE, SettingsKeys::SHOW_LEADERBOARDS_NOTIFICATIONS,
                               SettingsKeys::SHOW_PROGRESS_INDICATOR, SettingsKeys::SHOW_CHALLENGE_INDICATORS})
        SettingsStore::instance()->remove(key);
    mLog.clear();
}

// Also runs after a failed test, so the next one never starts with a game still loaded. Draining
// the posted events afterwards keeps late signals of this game out of the next test's spies. After
// the last test there is no host thread left to do this with.
void TstRAController::cleanup()
{
    if (RetroCore::instance()->isRetroThreadRunning()) {
        stopGame();
        QVERIFY(ThreadDrain::postedEvents());
    }
}

// Registers the game under the cartridge's hash, in place of what was there. The conditions read
// the byte at 0xC000, which is the run counter. The full game has three achievements and two
// leaderboards, and with onlyFirst a single condition can be met.
void TstRAController::addGame(bool onlyFirst)
{
    FakeAchievementsService::Game game;
    game.id = onlyFirst ? 53 : 52;
    game.title = QStringLiteral("Counter Game");
    game.imageName = QStringLiteral("000052");
    // The counter wraps every 256 frames, so each condition comes round again whenever the load completed.
    game.achievements = {achievement(1001, QStringLiteral("Sixty"), QStringLiteral("0xHc000=60"))};
    if (onlyFirst) {
        // Never met: the first unlock does not complete the game, whose completion would refresh the record.
        game.achievements.append(achievement(1004, QStringLiteral("Never"), QStringLiteral("0xHc001=1")));
    } else {
        // Measured: the achievement reports how far the counter has come towards 250, which the
        // test finds as a text ending in /250, and unlocks when it gets there.
        game.achievements.append(achievement(1002, QStringLiteral("Measured"), QStringLiteral("M:0xHc000=250")));
        // Two conditions joined by the underscore, the second marked as the trigger. From 100 on
        // only the trigger is open, so the challenge counts as active and its indicator shows; at
        // 250 the achievement unlocks and the indicator goes.
        game.achievements.append(
            achievement(1003, QStringLiteral("Challenge"), QStringLiteral("0xHc000>=100_T:0xHc000=250")));
        FakeAchievementsService::Leaderboard failing;
        failing.id = 71;
        failing.title = QStringLiteral("Cancelled");
        failing.description = QStringLiteral("Fails at 130");
        // Starts at 120 and is cancelled at 130, before the counter can reach the 140 that would
        // submit it. So each attempt fails.
        failing.mem = QStringLiteral("STA:0xHc000=120::CAN:0xHc000=130::SUB:0xHc000=140::VAL:0xHc000");
        FakeAchievementsService::Leaderboard passing;
        passing.id = 72;
        passing.title = QStringLiteral("Submitted");
        passing.description = QStringLiteral("Submits at 160");
        // Starts at 150 and submits at 160. The cancelling value 0 comes only after the counter
        // has wrapped, so it cannot end an attempt on the way.
        passing.mem = QStringLiteral("STA:0xHc000=150::CAN:0xHc000=0::SUB:0xHc000=160::VAL:0xHc000");
        game.leaderboards = {failing, passing};
    }
    mService->addGame(game, {mHash.toLower()});
}

// Makes sure the user is logged in. The controller keeps its login from test to test, so often
// nothing is left to do.
void TstRAController::login()
{
    RAController* ra = controller();
    if (ra->isLoggedIn())
        return;
    ThreadSpy succeeded(ra, &RAController::onLoginSucceeded);
    // The call is queued to the controller's own thread. The spy was connected before it, so even
    // a quick answer is recorded.
    QMetaObject::invokeMethod(
        ra, [ra] { ra->loginWithPassword(userName, QStringLiteral("pw")); }, Qt::QueuedConnection);
    QVERIFY(succeeded.wait(WaitMs) || succeeded.count() == 1);
    QVERIFY(ra->isLoggedIn());
}

// Takes the host from an inserted cartridge to a running game, in the order a real view would
// cause: load, let the view settle, report it ready, wait for the start. Spies for signals of the
// load have to exist before this is called.
void TstRAController::startGame()
{
    RetroCore* core = RetroCore::instance();
    QVERIFY(loadCartridgeIntoCore());
    settleView(mView.get());
    emit mView->onReady();
    QTRY_VERIFY(core->isStarted());
    // The player holds fast forward: the counter's conditions come round four times as often as the 4.3 s of a turn
    // at normal speed, and every frame is still evaluated.
    runOn(core, [core] { core->setSpeedMultiplier(true, 4); });
}

// The view is shut down first, then the game is unloaded on the core's thread, and last the view
// is given time to follow.
void TstRAController::stopGame()
{
    RetroCore* core = RetroCore::instance();
    emit mView->onShutdown();
    runOn(core, [core] { core->unloadGame(); });
    settleView(mView.get());
}

void TstRAController::savedTokenLoginStartsOnRetroThread_data()
{
    QTest::addColumn<bool>("picture");
    QTest::newRow("picture served") << true;
    QTest::newRow("picture missing") << false;
}

// The saved name and token are enough to log in. A picture that cannot be fetched must not spoil
// the login: it succeeds all the same, with an empty picture.
void TstRAController::savedTokenLoginStartsOnRetroThread()
{
    QFETCH(bool, picture);
    if (!picture)
        mService->setStatus(QStringLiteral("image"), 404);
    RAController* ra = controller();
    QStringList startThreads;
    // A direct connection runs the lambda on the thread that emits, so it is that thread's name
    // that gets recorded. A queued one would always name the receiver's thread.
    QMetaObject::Connection counted = connect(
        ra, &RAController::onLoginStarted, ra,
        [&startThreads] { startThreads.append(QThread::currentThread()->objectName()); }, Qt::DirectConnection);
    ThreadSpy succeeded(ra, &RAController::onLoginSucceeded);
    QMetaObject::invokeMethod(ra, &RAController::loginWithSavedCredentials, Qt::QueuedConnection);
    QVERIFY(succeeded.wait(WaitMs) || succeeded.count() == 1);
    // The lambda refers to a local list, so the connection must not outlive this function.
    disconnect(counted);
    QCOMPARE(startThreads, QStringList{QStringLiteral("RetroThread")});
    QCOMPARE(succeeded.count(), 1);
    // The arguments in order: picture, display name, score and softcore score, as init() gave them
    // to the service.
    QCOMPARE(succeeded.first().at(0).toByteArray(), picture ? mPicture : QByteArray());
    QCOMPARE(succeeded.first().at(1).toString(), QStringLiteral("Test Player"));
    QCOMPARE(succeeded.first().at(2).toUInt(), 100u);
    QCOMPARE(succeeded.first().at(3).toUInt(), 7u);
    QVERIFY(ra->isLoggedIn());
}

void TstRAController::gameLoadAnnouncesTheSummary_data()
{
    QTest::addColumn<bool>("hardcore");
    QTest::newRow("softcore") << false;
    QTest::newRow("hardcore") << true;
}

// The summary is put together from the game's data: three achievements of 10 points each make 0 of
// 3 and 0 of 30. Hardcore mode adds a second line and has to be on in both the controller and the
// core.
void TstRAController::gameLoadAnnouncesTheSummary()
{
    QFETCH(bool, hardcore);
    // Stored before the game is loaded, so that the load already runs in the mode under test.
    setBool(SettingsKeys::HARDCORE_MODE, hardcore);
    login();
    RAController* ra = controller();
    ThreadSpy started(ra, &RAController::onGameLoadStarted);
    ThreadSpy completed(ra, &RAController::onGameLoadCompleted);
    startGame();
    QVERIFY(completed.wait(WaitMs) || completed.count() == 1);
    QCOMPARE(started.count(), 1);
    QCOMPARE(completed.first().at(0).toByteArray(), mIcon);
    QCOMPARE(completed.first().at(1).toString(), QStringLiteral("Counter Game"));
    QString text = QStringLiteral("You have earned 0 of 3 achievements and 0 of 30 points.");
    if (hardcore)
        text += QStringLiteral("\nHardcore mode is active - cheats, rewind, save states and slow motion are disabled.");
    QCOMPARE(completed.first().at(2).toString(), text);
    QCOMPARE(ra->isHardcoreEnabled(), hardcore);
    QCOMPARE(RetroCore::instance()->isHardcoreModeActive(), hardcore);
    // The service was asked for the game by its hash in lower case, the form in which addGame()
    // registered it.
    QCOMPARE(mService->calls(QStringLiteral("gameid")).constFirst().params.value(QStringLiteral("m")), mHash.toLower());
}

// Each row switches off one setting at most. The first stores nothing and so shows that an absent
// key counts as on.
void TstRAController::playRaisesAnnouncementsAsSettingsSay_data()
{
    QTest::addColumn<QString>("off");
    QTest::newRow("every key absent") << QString();
    QTest::newRow("leaderboard notifications off") << SettingsKeys::SHOW_LEADERBOARDS_NOTIFICATIONS;
    QTest::newRow("progress indicator off") << SettingsKeys::SHOW_PROGRESS_INDICATOR;
    QTest::newRow("challenge indicators off") << SettingsKeys::SHOW_CHALLENGE_INDICATORS;
}

// Plays through the counter's turns and compares the raised signals with the settings. A
// switched-off setting silences its own announcements and nothing else: the unlocks, the
// leaderboard trackers and the refreshed achievements are expected in each row.
void TstRAController::playRaisesAnnouncementsAsSettingsSay()
{
    QFETCH(QString, off);
    if (!off.isEmpty())
        setBool(off, false);
    login();
    RAController* ra = controller();
    ThreadSpy completed(ra, &RAController::onGameLoadCompleted);
    ThreadSpy notified(ra, &RAController::onAchievementTriggeredNotification);
    ThreadSpy triggered(ra, &RAController::onAchievementTriggered);
    ThreadSpy points(ra, &RAController::onPointsUpdated);
    ThreadSpy lbStarted(ra, &RAController::onLeaderboardStarted);
    ThreadSpy lbFailed(ra, &RAController::onLeaderboardFailed);
    ThreadSpy lbSubmitted(ra, &RAController::onLeaderboardSubmitted);
    ThreadSpy trackerShow(ra, &RAController::onLeaderboardTrackerShow);
    ThreadSpy trackerHide(ra, &RAController::onLeaderboardTrackerHide);
    ThreadSpy refreshed(ra, &RAController::onAchievementRefreshed);
    ThreadSpy progress(ra, &RAController::onAchievementProgressIndicatorShow);
    ThreadSpy challengeShow(ra, &RAController::onAchievementChallengeIndicatorShow);
    ThreadSpy challengeHide(ra, &RAController::onAchievementChallengeIndicatorHide);
    // Unlocks made while the load's announcement waits for the game's icon go to the record unannounced, and a slow
    // machine reaches the first condition within that wait: the game holds still from the load's start until the
    // announcement is out.
    QObject holder;
    // Direct, so the pause is asked for on the emitting thread, before the load goes on. A queued
    // call could let frames run in between. The holder ends the connection when the test function
    // returns.
    connect(
        ra, &RAController::onGameLoadStarted, &holder, [] { RetroCore::instance()->pause(); }, Qt::DirectConnection);
    startGame();
    QVERIFY(completed.wait(WaitMs) || completed.count() == 1);
    // Work already queued to the network thread is finished before frames run again.
    QVERIFY(ThreadDrain::thread(ra->networkHandler()->networkThread()));
    RetroCore* core = RetroCore::instance();
    core->resume();
    runOn(core, [core] { core->setSpeedMultiplier(true, 4); });
    // Within two turns of the counter every condition has come round after the load.
    QTRY_VERIFY_WITH_TIMEOUT(triggered.count() == 3, 3 * WaitMs);
    // One tracker goes when its attempt is cancelled at 130, the other when its attempt is
    // submitted at 160, so two hides mean that both leaderboards have run their course.
    QTRY_VERIFY_WITH_TIMEOUT(notified.count() == 3 && trackerHide.count() >= 2, WaitMs);
    // The awards go to the service after the unlocks, each on its own request, and their answers give the points.
    QTRY_COMPARE_WITH_TIMEOUT(mService->callCount(QStringLiteral("awardachievement")), 3, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(points.count(), 3, WaitMs);
    // Stops new frames and then empties the queues along the way the signals take: the host's
    // thread, the network thread and last the events posted to this one. After that the spies no
    // longer change and exact counts can be compared.
    RetroCore::instance()->pause();
    QVERIFY(ThreadDrain::thread(RetroCore::instance()->thread()));
    QVERIFY(ThreadDrain::thread(ra->networkHandler()->networkThread()));
    QVERIFY(ThreadDrain::postedEvents());

    QList<uint32_t> ids;
    for (const QList<QVariant>& args : std::as_const(triggered))
        ids.append(args.at(0).value<RAAchievementDetails>().id);
    // Which condition comes round first depends on where the counter stood when the game went on,
    // so the order is not checked.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, (QList<uint32_t>{1001, 1002, 1003}));
    // Checked again after the queues are empty: the wait above ended at three, and a fourth would
    // show only now.
    QCOMPARE(points.count(), 3);
    bool sixtySeen = false;
    for (const QList<QVariant>& args : std::as_const(notified)) {
        QCOMPARE(args.at(0).toByteArray(), mBadge);
        QCOMPARE(args.at(3).toString(), QStringLiteral("+10 points"));
        if (args.at(1).toString() == QStringLiteral("Sixty")) {
            sixtySeen = true;
            QCOMPARE(args.at(2).toString(), QStringLiteral("Sixty described"));
        }
    }
    QVERIFY(sixtySeen);
    const QList<FakeAchievementsService::Call> awards = mService->calls(QStringLiteral("awardachievement"));
    QCOMPARE(awards.size(), 3);
    // Hardcore mode is off by default, and each award must say so to the service.
    for (const FakeAchievementsService::Call& award : awards)
        QCOMPARE(award.params.value(QStringLiteral("h")), QStringLiteral("0"));

    const bool leaderboards = off != SettingsKeys::SHOW_LEADERBOARDS_NOTIFICATIONS;
    // Both leaderboards start within a turn, so at least two starts are expected. Later turns may
    // add more, which rules out an exact number.
    QCOMPARE(lbStarted.count() >= 2, leaderboards);
    QCOMPARE(lbFailed.count() >= 1, leaderboards);
    QCOMPARE(lbSubmitted.count() >= 1, leaderboards);
    if (leaderboards) {
        QCOMPARE(lbStarted.first().at(0).toByteArray(), mIcon);
        QCOMPARE(lbFailed.first().at(1).toString(), QStringLiteral("Leaderboard attempt failed: Cancelled"));
        QCOMPARE(lbFailed.first().at(2).toString(), QString());
        QCOMPARE(lbSubmitted.first().at(1).toString(), QStringLiteral("Leaderboard attempt submitted: Submitted"));
        QVERIFY(lbSubmitted.first().at(2).toString().startsWith(QStringLiteral("Submitted: ")));
        // The two leaderboards may start in either order, so the text is looked for among all the
        // starts and not in the first.
        bool startText = false;
        for (const QList<QVariant>& args : std::as_const(lbStarted))
            startText |= args.at(1).toString() == QStringLiteral("Leaderboard attempt started: Cancelled") &&
                         args.at(2).toString() == QStringLiteral("Fails at 130");
        QVERIFY(startText);
    } else {
        // Stricter than the comparisons above: there a single start would still pass as fewer than
        // two, here not one is allowed.
        QCOMPARE(lbStarted.count() + lbFailed.count() + lbSubmitted.count(), 0);
    }
    // The trackers do not depend on the notification setting, so they are expected in the row that
    // switches it off too.
    QVERIFY(trackerShow.count() >= 2);
    QVERIFY(trackerHide.count() >= 2);

    bool progressRefresh = false;
    bool challengeRefresh = false;
    // Refreshes arrive many times and for several achievements. It is enough that one carried the
    // measured progress of 1002 and one the active challenge of 1003.
    for (const QList<QVariant>& args : std::as_const(refreshed)) {
        const auto details = args.at(0).value<RAAchievementDetails>();
        progressRefresh |= details.id == 1002 && details.measuredProgress.endsWith(QStringLiteral("/250"));
        challengeRefresh |= details.id == 1003 && details.challengeActive;
    }
    QVERIFY(progressRefresh);
    QVERIFY(challengeRefresh);
    const bool progressShown = off != SettingsKeys::SHOW_PROGRESS_INDICATOR;
    QCOMPARE(progress.count() > 0, progressShown);
    // Progress belongs to an achievement that is still locked, so its indicator comes with the
    // locked badge.
    if (progressShown)
        QCOMPARE(progress.first().at(0).toByteArray(), mLockedBadge);
    const bool challengeShown = off != SettingsKeys::SHOW_CHALLENGE_INDICATORS;
    QCOMPARE(challengeShow.count() > 0, challengeShown);
    if (challengeShown)
        QCOMPARE(challengeShow.first().at(1).toByteArray(), mBadge);
    // Hiding is signalled even in the row where the indicator was never allowed to show.
    QVERIFY(challengeHide.count() > 0);
    RetroCore::instance()->resume();
}

// An unlock made before the load has been announced must not be announced itself, yet must not be
// lost: it appears in the game's record afterwards. The delayed icon holds the announcement back
// long enough for the unlock to fall into that gap.
void TstRAController::unlockDuringAnnouncementReachesTheRecordAfterIt()
{
    addGame(true);
    // The icon arrives several turns of the counter (1.1 s each at fast forward) after the load: the unlock at 60 comes
    // while it is awaited, even on a machine that runs the frames at a third of their rate.
    mService->setDelay(QStringLiteral("image"), 6000);
    login();
    RAController* ra = controller();
    ThreadSpy completed(ra, &RAController::onGameLoadCompleted);
    ThreadSpy triggered(ra, &RAController::onAchievementTriggered);
    ThreadSpy notified(ra, &RAController::onAchievementTriggeredNotification);
    ThreadSpy points(ra, &RAController::onPointsUpdated);
    startGame();
    // The award request proves that the unlock has happened and reached the service, without
    // relying on a signal that this test expects not to come.
    QTRY_COMPARE_WITH_TIMEOUT(mService->callCount(QStringLiteral("awardachievement")), 1, WaitMs);
    QVERIFY(completed.wait(2 * WaitMs) || completed.count() == 1);
    // The record's catch-up is queued to the host's thread by the call that announced the load, after the signal: the
    // first drain ends behind that call, the second behind the catch-up it queued.
    QVERIFY(ThreadDrain::thread(RetroCore::instance()->thread()));
    QVERIFY(ThreadDrain::thread(RetroCore::instance()->thread()));
    QVERIFY(ThreadDrain::postedEvents());
    QCOMPARE(triggered.count(), 0);
    QCOMPARE(notified.count(), 0);
    QCOMPARE(points.count(), 0);
    // Quiet, but not lost: the record knows the unlock.
    QVERIFY(ra->getCurrentGameProgress().findAchievement(1001).unlocked);
}

// Hardcore mode is asked for on purpose. Without a login it must not take effect, or the player
// would lose save states and rewind for nothing. The game itself runs as usual, with no request
// for its id and no unlock.
void TstRAController::loggedOutLeavesTheClientAlone()
{
    setBool(SettingsKeys::HARDCORE_MODE, true);
    RAController* ra = controller();
    ThreadSpy loggedOut(ra, &RAController::onLoggedOut);
    QMetaObject::invokeMethod(ra, &RAController::logout, Qt::QueuedConnection);
    QVERIFY(loggedOut.wait(WaitMs) || loggedOut.count() == 1);
    QVERIFY(!ra->isLoggedIn());
    ThreadSpy started(ra, &RAController::onGameLoadStarted);
    ThreadSpy triggered(ra, &RAController::onAchievementTriggered);
    startGame();
    // A full turn of the counter: every condition has been met once.
    const QStringList before = readLines(mDir.filePath(QStringLiteral("testcore.log")));
    // A turn of the counter is 256 frames, and 300 further lines in the core's log are taken as
    // more than that.
    QTRY_VERIFY_WITH_TIMEOUT(readLines(mDir.filePath(QStringLiteral("testcore.log"))).size() > before.size() + 300,
                             WaitMs);
    QVERIFY(ThreadDrain::thread(RetroCore::instance()->thread()));
    QVERIFY(ThreadDrain::postedEvents());
    QCOMPARE(started.count(), 0);
    QCOMPARE(triggered.count(), 0);
    QCOMPARE(mService->callCount(QStringLiteral("gameid")), 0);
    QVERIFY(!ra->isHardcoreEnabled());
    QVERIFY(!RetroCore::instance()->isHardcoreModeActive());
    // The message also shows where the load was skipped, since the part before the bar is the name
    // of the logging thread.
    QVERIFY(mLog.entries().contains(
        QStringLiteral("RetroThread|RetroAchievements not supported or not logged in, skipping game load.")));
}

// A hash the service does not know. The load begins and fails, and the failure is only logged: the
// completed signal stays away.
void TstRAController::failedGameLoadSignalsNothing()
{
    FakeAchievementsService::Game unknown;
    // The id 0 stands for no game, so the service answers the hash without naming one.
    unknown.id = 0;
    mService->addGame(unknown, {mHash.toLower()});
    login();
    RAController* ra = controller();
    ThreadSpy started(ra, &RAController::onGameLoadStarted);
    ThreadSpy completed(ra, &RAController::onGameLoadCompleted);
    startGame();
    // No signal tells of the failure, so the log is the only thing to wait for.
    QTRY_VERIFY_WITH_TIMEOUT(mLog.entries().contains(QStringLiteral("RetroThread|Game load failed.")), WaitMs);
    QVERIFY(ThreadDrain::postedEvents());
    QCOMPARE(started.count(), 1);
    QCOMPARE(completed.count(), 0);
}

// The callback hands out the core's memory only on the host's thread. A call from the test's
// thread gets 0 bytes even though the table is ready, and the same call made through runOn() gets
// its one byte.
void TstRAController::memoryIsReadOnlyOnRetroThread()
{
    login();
    RAController* ra = controller();
    ThreadSpy completed(ra, &RAController::onGameLoadCompleted);
    startGame();
    QVERIFY(completed.wait(WaitMs) || completed.count() == 1);
    QTRY_VERIFY(ra->isMemoryReady());
    RetroCore::instance()->pause();
    uint8_t byte = 0;
    QCOMPARE(RAController::readMemoryCallback(0xC000, &byte, 1, nullptr), 0u);
    uint32_t onRetro = 0;
    // The lambda writes into locals by reference, which works because runOn() comes back only
    // after it has run.
    runOn(ra, [&] { onRetro = RAController::readMemoryCallback(0xC000, &byte, 1, nullptr); });
    QCOMPARE(onRetro, 1u);

    // Unloading clears the table before the core lets its memory go, and a read then finds it clear.
    stopGame();
    QVERIFY(!ra->isMemoryReady());
    runOn(ra, [&] { onRetro = RAController::readMemoryCallback(0xC000, &byte, 1, nullptr); });
    QCOMPARE(onRetro, 0u);
    // Asked again after the read: a read that found the table clear must not have built it anew.
    QVERIFY(!ra->isMemoryReady());
}

// A reset may move the core's memory, so the table of regions has to be dropped at once and is
// built again when frames run.
void TstRAController::resetRebuildsTheRegionTable()
{
    login();
    RAController* ra = controller();
    ThreadSpy completed(ra, &RAController::onGameLoadCompleted);
    startGame();
    QVERIFY(completed.wait(WaitMs) || completed.count() == 1);
    QTRY_VERIFY(ra->isMemoryReady());
    RetroCore* core = RetroCore::instance();
    // Held still so that no frame can rebuild the table between the reset and the look at it.
    core->pause();
    // Begins as true, so the check passes only if the lambda has run and found the table cleared.
    bool readyAfterReset = true;
    runOn(core, [&] {
        // Emitted on the host's thread and read back within the same call, so clearing the table
        // has to happen during the signal and not later from a queue.
        emit core->onReset();
        readyAfterReset = ra->isMemoryReady();
    });
    QVERIFY(!readyAfterReset);
    core->resume();
    QTRY_VERIFY(ra->isMemoryReady());
}

// Unloads the game while the service still owes an answer. The abandoned load must end without a
// trace: no completion, no memory table and no entry in the log that calls it failed.
void TstRAController::unloadDuringPendingLoadCompletesNothing()
{
    // The service takes this request and never answers it, which keeps the load open for as long
    // as the test needs.
    mService->setSilent(QStringLiteral("patch"));
    login();
    RAController* ra = controller();
    ThreadSpy started(ra, &RAController::onGameLoadStarted);
    ThreadSpy completed(ra, &RAController::onGameLoadCompleted);
    startGame();
    // Unloading sooner could come before the request was sent, and the test would then say nothing
    // about a pending load.
    QTRY_COMPARE_WITH_TIMEOUT(mService->callCount(QStringLiteral("patch")), 1, WaitMs);
    stopGame();
    // First the network thread, which may still queue something to the host's thread, then that
    // thread, then the signals posted to this one.
    QVERIFY(ThreadDrain::thread(ra->networkHandler()->networkThread()));
    QVERIFY(ThreadDrain::thread(RetroCore::instance()->thread()));
    QVERIFY(ThreadDrain::postedEvents());
    QCOMPARE(started.count(), 1);
    QCOMPARE(completed.count(), 0);
    QVERIFY(!ra->isMemoryReady());
    QVERIFY(mLog.entries().filter(QStringLiteral("Game load failed.")).isEmpty());
}

// Logging out in the middle of a game drops the memory table and the game's record, while the game
// plays on. The game with one reachable condition is used, so an unlock can come only from the
// counter reaching 60.
void TstRAController::logoutDuringPlayStopsEvaluation()
{
    addGame(true);
    login();
    RAController* ra = controller();
    ThreadSpy completed(ra, &RAController::onGameLoadCompleted);
    ThreadSpy loggedOut(ra, &RAController::onLoggedOut);
    ThreadSpy triggered(ra, &RAController::onAchievementTriggered);
    startGame();
    QVERIFY(completed.wait(WaitMs) || completed.count() == 1);
    QTRY_VERIFY(ra->isMemoryReady());
    QMetaObject::invokeMethod(ra, &RAController::logout, Qt::QueuedConnection);
    QVERIFY(loggedOut.wait(WaitMs) || loggedOut.count() == 1);
    // Frames run until the queued logout is reached, and on a slow machine the counter may meet the condition
    // before it: only what comes after the logout counts.
    const qsizetype triggeredBeforeLogout = triggered.count();
    QVERIFY(!ra->isMemoryReady());
    // The record has been emptied, and 0 stands for no game.
    QCOMPARE(ra->getCurrentGameProgress().gameId, 0u);
    const QStringList before = readLines(mDir.filePath(QStringLiteral("testcore.log")));
    // More than one turn of the counter after the logout, so the condition at 60 has come round
    // again and would have been noticed.
    QTRY_VERIFY_WITH_TIMEOUT(readLines(mDir.filePath(QStringLiteral("testcore.log"))).size() > before.size() + 300,
                             WaitMs);
    QVERIFY(ThreadDrain::thread(RetroCore::instance()->thread()));
    QVERIFY(ThreadDrain::postedEvents());
    QCOMPARE(triggered.count(), triggeredBeforeLogout);
    QVERIFY(!ra->isMemoryReady());
}

// Stops the host with a request still unanswered, the case in which the network thread would have
// most reason to linger. Nothing that needs the host can run after this.
void TstRAController::stoppingTheHostJoinsTheNetworkThread()
{
    mService->setSilent(QStringLiteral("patch"));
    login();
    RAController* ra = controller();
    startGame();
    QTRY_COMPARE_WITH_TIMEOUT(mService->callCount(QStringLiteral("patch")), 1, WaitMs);
    // Turns null by itself when the thread object is deleted, which may happen during the stop. A
    // plain pointer could not be asked anything afterwards.
    QPointer<QThread> network = ra->networkHandler()->networkThread();
    QVERIFY(network->isRunning());
    QVERIFY(RetroCore::instance()->stopRetroThread());
    // Ended and gone with its handler, on "RetroThread" while its loop still ran.
    QVERIFY(network.isNull() || network->isFinished());
    QVERIFY(!ra->networkHandler());
    QVERIFY(!ra->isLoggedIn());
    // The capture writes into mLog, so it ends here, before the test object and its log are
    // destroyed.
    releaseMessages();
}

// Supplies a main() with a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TstRAController)
#include "tst_racontroller.moc"
