// test-labels: integration
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "device/DeviceManager.h"
#include "emulation/RAController.h"
#include "emulation/RetroCore.h"
#include "emulation/RetroCoreCallbacks.h"
#include "platform/common/GameHost.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/FakeAchievementsService.h"
#include "support/ThreadDrain.h"
#include "support/emulation/FakeEmulatorView.h"
#include "update/UpdateManager.h"

#include "../../core/emulation/RetroCoreRig.h"
#include "support/ConnectionWarnings.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

using namespace RetroCoreRig;

Q_DECLARE_METATYPE(std::function<void(RetroCore*)>)

namespace {

const QString UserName = QStringLiteral("Tester");
const QString Password = QStringLiteral("pw");
constexpr int WaitMs = 20000;

// Records the thread a signal reached its receivers on.
class ThreadRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QThread*> threads;

public slots:
    void record() { threads.append(QThread::currentThread()); }
};

} // namespace

// The interface's door to the host, against the real host: the test core behind a simulated Game Boy reader and the
// fake achievements service on loopback. What the door adds to the host's own signals and slots.
class TestGameHost : public QObject
{
    Q_OBJECT

private slots:
    void init() { failOnConnectionWarnings(); }
    void initTestCase();
    void cleanupTestCase();

    void signalFromTheHostThreadArrivesOnTheGuiThread_data();
    void signalFromTheHostThreadArrivesOnTheGuiThread();
    void coreNotLoadedIsTheHostsOwnSignalOnce();
    // It sets the host up for the rest of the process.
    void settingsSavedReachesTheCoreAndTheAchievementsClient();
    void playRequestResumesWhenMadeAndALaterPauseHolds_data();
    void playRequestResumesWhenMadeAndALaterPauseHolds();

private:
    QTemporaryDir dir;
    FakeAchievementsService service;
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<FakeEmulatorView> view;
    GameHost host;
};

void TestGameHost::initTestCase()
{
    failOnConnectionWarnings();
    QVERIFY(dir.isValid());
    QVERIFY(service.start());
    // The service's addresses are settings: pointed at the loopback service.
    for (const QString& key : {SettingsKeys::ACHIEVEMENTS_API_URL, SettingsKeys::ACHIEVEMENTS_IMAGE_URL,
                               SettingsKeys::ACHIEVEMENTS_MEDIA_URL, SettingsKeys::ACHIEVEMENTS_SITE_URL})
        SettingsStore::instance()->setValue(key, service.baseUrl().toString());
    FakeAchievementsService::User user;
    user.name = UserName;
    user.password = Password;
    user.token = QStringLiteral("tk-7");
    service.addUser(user);
}

void TestGameHost::cleanupTestCase()
{
    if (RetroCore::instance()->isRetroThreadRunning())
        stopHost();
}

void TestGameHost::signalFromTheHostThreadArrivesOnTheGuiThread_data()
{
    QTest::addColumn<QByteArray>("hostSignal");
    QTest::addColumn<std::function<void(RetroCore*)>>("emitOnCore");
    QTest::addColumn<QVariantList>("arguments");

    QTest::newRow("start") << QByteArray(SIGNAL(onStart(double)))
                           << std::function<void(RetroCore*)>([](RetroCore* core) { emit core->onStart(16.7); })
                           << QVariantList{16.7};
    QTest::newRow("stop") << QByteArray(SIGNAL(onStop()))
                          << std::function<void(RetroCore*)>([](RetroCore* core) { emit core->onStop(); })
                          << QVariantList{};
    QTest::newRow("suspend") << QByteArray(SIGNAL(onSuspend()))
                             << std::function<void(RetroCore*)>([](RetroCore* core) { emit core->onSuspend(); })
                             << QVariantList{};
    QTest::newRow("reset") << QByteArray(SIGNAL(onReset()))
                           << std::function<void(RetroCore*)>([](RetroCore* core) { emit core->onReset(); })
                           << QVariantList{};
    QTest::newRow("frame") << QByteArray(SIGNAL(onFrame()))
                           << std::function<void(RetroCore*)>([](RetroCore* core) { emit core->onFrame(); })
                           << QVariantList{};
    QTest::newRow("core fallback") << QByteArray(SIGNAL(onCoreFallback(QString)))
                                   << std::function<void(RetroCore*)>(
                                          [](RetroCore* core) { emit core->onCoreFallback(QStringLiteral("why")); })
                                   << QVariantList{QStringLiteral("why")};
    QTest::newRow("cartridge data failed")
        << QByteArray(SIGNAL(onCartridgeDataFailed(int)))
        << std::function<void(RetroCore*)>([](RetroCore* core) { emit core->onCartridgeDataFailed(3); })
        << QVariantList{3};
}

// The host emits these on "RetroThread"; a plain thread stands in for it here, before the host is set up, so that
// none of the host's own receivers acts on them.
void TestGameHost::signalFromTheHostThreadArrivesOnTheGuiThread()
{
    QFETCH(QByteArray, hostSignal);
    QFETCH(std::function<void(RetroCore*)>, emitOnCore);
    QFETCH(QVariantList, arguments);
    QVERIFY(!RetroCore::instance()->isRetroThreadRunning());

    QSignalSpy spy(&host, hostSignal.constData());
    ThreadRecorder recorder;
    QVERIFY(connect(&host, hostSignal.constData(), &recorder, SLOT(record()), Qt::DirectConnection));
    QThread emitter;
    emitter.start();
    QObject context;
    context.moveToThread(&emitter);
    QMetaObject::invokeMethod(
        &context, [emitOnCore] { emitOnCore(RetroCore::instance()); }, Qt::BlockingQueuedConnection);
    emitter.quit();
    QVERIFY(emitter.wait());

    QTRY_COMPARE(spy.count(), 1);
    QVERIFY(ThreadDrain::postedEvents());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first(), arguments);
    QCOMPARE(recorder.threads, QList<QThread*>{thread()});
}

// START without a core: the launcher asks the door, and the host's signal is what the settings window hears.
void TestGameHost::coreNotLoadedIsTheHostsOwnSignalOnce()
{
    QSignalSpy fromCore(RetroCore::instance(), &RetroCore::onCoreNotLoaded);
    QSignalSpy fromHost(&host, &GameHost::onCoreNotLoaded);
    host.reportCoreNotLoaded();
    QCOMPARE(fromCore.count(), 1);
    QCOMPARE(fromHost.count(), 1);
    QVERIFY(ThreadDrain::postedEvents());
    QCOMPARE(fromCore.count(), 1);
    QCOMPARE(fromHost.count(), 1);
}

void TestGameHost::settingsSavedReachesTheCoreAndTheAchievementsClient()
{
    updates = std::make_unique<UpdateManager>();
    manager = mockManager(updates.get(), QDir(dir.path()), QStringLiteral("gb-tessik"), RomGenerator::Kind::GameBoy);
    QVERIFY(manager);
    view = std::make_unique<FakeEmulatorView>();
    // The systems the core selector stores for the chosen core.
    SettingsStore::instance()->setValue(SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::GbTessik),
                                        3);
    chooseTestCore(VidPidPairs::GbTessik, dir.filePath(QStringLiteral("testcore.log")));
    host.setup(manager.get(), view.get());
    activate(manager->getActiveDevice());
    host.loadCore();
    QTRY_VERIFY_WITH_TIMEOUT(host.isCoreLoaded(), WaitMs);

    RAController* controller = host.getRAController();
    QVERIFY(controller);
    QSignalSpy loggedIn(controller, &RAController::onLoginSucceeded);
    host.loginAchievements(UserName, Password);
    QVERIFY(loggedIn.wait(WaitMs) || loggedIn.count() == 1);
    QVERIFY(!controller->isHardcoreEnabled());

    RetroCore* core = RetroCore::instance();
    const auto variablesUpdated = [core] {
        QList<bool> flags;
        runOn(core, [&flags] {
            for (int i = 0; i < 2; ++i) {
                bool flag = false;
                RetroCoreCallbacks::coreEnvironment(RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE, &flag);
                flags.append(flag);
            }
        });
        return flags;
    };
    // The core's start may have left the flag up.
    variablesUpdated();

    // As the integrations screen stores its option when the user saves it.
    SettingsStore::instance()->setValue(SettingsKeys::HARDCORE_MODE, true);
    host.settingsSaved();
    QCOMPARE(variablesUpdated(), (QList<bool>{true, false}));
    QVERIFY(controller->isHardcoreEnabled());

    SettingsStore::instance()->setValue(SettingsKeys::HARDCORE_MODE, false);
    host.settingsSaved();
    QCOMPARE(variablesUpdated(), (QList<bool>{true, false}));
    QVERIFY(!controller->isHardcoreEnabled());
}

void TestGameHost::playRequestResumesWhenMadeAndALaterPauseHolds_data()
{
    QTest::addColumn<bool>("rewind");
    QTest::newRow("fast forward") << false;
    QTest::newRow("rewind") << true;
}

// The player presses fast forward or rewind and at once opens the savestate list, which pauses: however late
// "RetroThread" gets to the press, the game stays paused. Pressed while paused, the button resumes the game.
void TestGameHost::playRequestResumesWhenMadeAndALaterPauseHolds()
{
    QFETCH(bool, rewind);
    RetroCore* core = RetroCore::instance();
    QVERIFY(core->isCoreLoaded());
    const auto press = [this, rewind](bool on) {
        if (rewind)
            host.toggleRewind(on);
        else
            host.setSpeedMultiplier(on, 2);
    };
    host.resume();

    // Held back, as behind a long frame on a busy machine: the press and the pause queue behind it.
    QSemaphore release;
    QMetaObject::invokeMethod(
        core, [&release] { release.acquire(); }, Qt::QueuedConnection);
    press(true);
    host.pause();
    release.release();
    QVERIFY(ThreadDrain::thread(core->thread()));
    QVERIFY(core->isPaused());
    QVERIFY(core->getCallbacks()->isPaused());
    press(false);

    QSignalSpy resumed(core, &RetroCore::onResume);
    press(true);
    QVERIFY(!core->isPaused());
    QVERIFY(ThreadDrain::thread(core->thread()));
    QVERIFY(!core->isPaused());
    QVERIFY(!core->getCallbacks()->isPaused());
    QCOMPARE(resumed.count(), 1);
    press(false);
    QVERIFY(ThreadDrain::thread(core->thread()));
}

QTEST_GUILESS_MAIN(TestGameHost)
#include "tst_gamehost.moc"
