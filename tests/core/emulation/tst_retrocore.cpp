// test-labels: integration
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "emulation/AudioDevice.h"
#include "emulation/CoreLibrary.h"
#include "emulation/IRetroInput.h"
#include "emulation/MicroTimer.h"
#include "emulation/RAController.h"
#include "emulation/RetroCore.h"
#include "emulation/RetroCoreCallbacks.h"
#include "emulation/RewindManager.h"
#include "emulation/SavestateManager.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ConnectionWarnings.h"
#include "support/ThreadHold.h"
#include "support/emulation/FakeEmulatorView.h"
#include "update/UpdateManager.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Everything the tests observe across threads goes through one locked log.
class EventLog
{
public:
    // Called from the GUI thread and the retro thread alike, so the list is touched only under the
    // mutex.
    void add(const QString& entry)
    {
        QMutexLocker lock(&mMutex);
        mEntries.append(entry);
    }
    // Returns a copy taken under the lock. Callers can search or compare it while other threads go
    // on adding entries.
    QStringList entries() const
    {
        QMutexLocker lock(&mMutex);
        return mEntries;
    }
    void clear()
    {
        QMutexLocker lock(&mMutex);
        mEntries.clear();
    }

private:
    // Mutable because entries() is const and still has to lock.
    mutable QMutex mMutex;
    QStringList mEntries;
};

// A Qt message handler is a plain function without a context argument, so it finds its log through
// this pointer. While it is null, messages are only passed on.
EventLog* messageLog = nullptr;
QtMessageHandler previousHandler = nullptr;

// Runs on whichever thread logs the message and puts that thread's object name in front, for
// example "GUI|RetroCore::setup called". The tests read from this prefix where a piece of work
// ran, so threads need their names set before they log.
void logMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (messageLog)
        messageLog->add(QStringLiteral("%1|%2").arg(QThread::currentThread()->objectName(), message));
    // Passed on after recording, so the handler installed before this one still sees the message.
    previousHandler(type, context, message);
}

class RecordingInput : public IRetroInput
{
public:
    void initialize() override { record(QStringLiteral("initialize")); }
    void connectToRetroCore(RetroCoreCallbacks* callbacks) override
    {
        // A null argument gets a text of its own, so the setup test cannot pass when the callbacks
        // are missing.
        record(callbacks ? QStringLiteral("connectToRetroCore") : QStringLiteral("connectToRetroCore null"));
    }
    void setActiveDevice(DeviceBase* device) override
    {
        record(QStringLiteral("setActiveDevice %1").arg(device != nullptr));
    }
    int32_t getInputState(unsigned, unsigned, unsigned, unsigned) override { return 0; }
    uint16_t getButtonMask(unsigned) override { return 0; }
    bool isInputDeviceTypeSupported(VidPidPairs::Pid, const QString& identifier, unsigned device) override
    {
        // An identifier missing from the map yields 0, so it matches no device type but 0. The
        // product id is ignored.
        return supported.value(identifier) == device;
    }

    // Not locked, unlike the log: a test fills it before it hands work to the retro thread through
    // runOn().
    QMap<QString, unsigned> supported;

    EventLog log;

private:
    void record(const QString& call) { log.add(call + QLatin1Char('@') + QThread::currentThread()->objectName()); }
};

// Runs a function on the object's thread and waits: everything queued there before has run by then.
template <typename Function> void runOn(QObject* object, Function function)
{
    // The caller sleeps until the function has returned, so lambdas may capture locals by
    // reference and the results can be read right afterwards. The object must live on another
    // thread: a blocking queued call to the caller's own thread deadlocks.
    QMetaObject::invokeMethod(object, function, Qt::BlockingQueuedConnection);
}

} // namespace

class TstRetroCore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function but not before initTestCase(), which
    // therefore makes the same call itself.
    void init() { failOnConnectionWarnings(); }
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs the slots in the order declared here, and these build on each other through the
    // RetroCore singleton. Setup comes first, the savestate and input device tests use the test
    // core loaded before them, and the test that ends the retro thread has to stay last.
    void setupPutsHostOnRetroThread();
    void secondSetupOnlyLogs();
    void viewReadyStartsFramesInOrder();
    void pauseAndResumeFromGuiThreadWhileFramesRun();
    void pauseAndResumeActOnRetroThreadAsLastAsked();
    void viewShutdownStopsTimerBeforeHost();
    void peripheralCallsFromRetroThreadRunOnControllerThread();
    void initWhileViewRunsOnlySetsPending();
    void deletedChosenCoreFallsBackToBuiltIn();
    void chosenCoreIsLoadedWithCallbacksInOrder();
    void configureReportsCoreInformation();
    void queuedSavestateCommandsReachTheSlots();
    void inputDeviceChoosesPortDevices_data();
    void inputDeviceChoosesPortDevices();
    void releasedCoreIsNeverCalledAgain();
    void snReaderCoreInitialisesOnDeclaredDefaults();
    void n64ReaderWithoutChosenCoreReleasesCore();
    void pulledReaderIsForgottenBeforeItGoes();
    void stoppingBusyRetroThreadGivesUpAfterTimeout();

private:
    // Returns null when the ROM file cannot be written, so callers check the manager before asking
    // it for a reader.
    std::unique_ptr<DeviceManager> mockManager(const QString& type, RomGenerator::Kind kind);
    void activate(DeviceBase* device);
    QStringList testCoreLog() const;

    QTemporaryDir mDir;
    // Declared before the managers, which are built with its pointer. Members are destroyed in
    // reverse order, so it outlives them.
    std::unique_ptr<UpdateManager> mUpdates;
    std::unique_ptr<DeviceManager> mManager;
    // Keeps the managers made inside single tests alive until the test object goes, so that their
    // readers do not vanish at the end of the function that activated them.
    std::vector<std::unique_ptr<DeviceManager>> mOtherManagers;
    std::unique_ptr<FakeEmulatorView> mView;
    RecordingInput mInput;
    EventLog mLog;
};

void TstRetroCore::initTestCase()
{
    failOnConnectionWarnings();
    // The expected log entries beginning with "GUI|" or ending in "@GUI" depend on this name.
    QThread::currentThread()->setObjectName(QStringLiteral("GUI"));
    QVERIFY(mDir.isValid());
    const QString romPath = mDir.filePath(QStringLiteral("Host.gb"));
    QFile rom(romPath);
    QVERIFY(rom.open(QIODevice::WriteOnly));
    rom.write(RomGenerator::generate(RomGenerator::Kind::GameBoy));
    // Closed before the mock manager is given the path, so the whole ROM is on disk by then.
    rom.close();

    mUpdates = std::make_unique<UpdateManager>();
    mManager = std::make_unique<DeviceManager>(mUpdates.get());
    mManager->setMockMode(true, QStringLiteral("gb-tessik"), romPath);
    QSet<QString> names;
    mManager->searchMockedDevices(names);
    QVERIFY(mManager->getActiveDevice());
    mView = std::make_unique<FakeEmulatorView>();

    // Set before the handler is installed, and in cleanupTestCase() cleared only after the old
    // handler is back, so the handler has its log for as long as it is in place.
    messageLog = &mLog;
    previousHandler = qInstallMessageHandler(logMessages);
}

void TstRetroCore::cleanupTestCase()
{
    // After a full run the last test has already ended the thread and this returns true at once.
    // When a single test is run, this is the call that stops it.
    QVERIFY(RetroCore::instance()->stopRetroThread());
    qInstallMessageHandler(previousHandler);
    messageLog = nullptr;
}

void TstRetroCore::setupPutsHostOnRetroThread()
{
    RetroCore* core = RetroCore::instance();
    // The input goes in before setup(), because setup() is what initialises it, connects it and
    // gives it the active reader.
    core->setInput(&mInput);
    core->setup(mManager.get(), mView.get());

    QThread* retroThread = core->thread();
    QCOMPARE(retroThread->objectName(), QStringLiteral("RetroThread"));
    QVERIFY(retroThread->isRunning());
    QVERIFY(retroThread != QThread::currentThread());
    // An object's thread decides where its queued slots run. The parts checked here have to share
    // the retro thread, so that calls posted to them run one after another instead of side by
    // side.
    QCOMPARE(core->getCallbacks()->thread(), retroThread);
    QCOMPARE(core->getRAController()->thread(), retroThread);
    QVERIFY(core->getFrameTimer());
    QCOMPARE(core->getFrameTimer()->thread(), retroThread);
    QCOMPARE(RewindManager::instance()->thread(), retroThread);
    QCOMPARE(SavestateManager::instance()->thread(), retroThread);
    // Threaded audio has a thread of its own, so the check applies only without it.
    if (!AudioDevice::isThreadedAudio())
        QCOMPARE(AudioDevice::instance()->thread(), retroThread);
    // The "RetroThread|" prefix shows that the timer was built on that thread, not built elsewhere
    // and moved. The rest is how Qt prints a QThread: its address in hex and its name.
    QVERIFY(mLog.entries().contains(
        QStringLiteral("RetroThread|MicroTimer created in thread: QThread(0x%1, name = \"RetroThread\")")
            .arg(quintptr(retroThread), 0, 16)));
    // The whole list is compared, so an extra call, another order or another thread fails as well.
    QCOMPARE(mInput.log.entries(),
             (QStringList{QStringLiteral("initialize@GUI"), QStringLiteral("connectToRetroCore@GUI"),
                          QStringLiteral("setActiveDevice 1@GUI")}));
}

void TstRetroCore::secondSetupOnlyLogs()
{
    RetroCore* core = RetroCore::instance();
    RetroCoreCallbacks* callbacks = core->getCallbacks();
    MicroTimer* timer = core->getFrameTimer();
    // Cleared so that the exact comparison below sees the messages of the second setup() alone.
    mLog.clear();
    core->setup(mManager.get(), mView.get());
    QCOMPARE(mLog.entries(), (QStringList{QStringLiteral("GUI|RetroCore::setup called"),
                                          QStringLiteral("GUI|RetroCore already initialized")}));
    // The same pointers as before: the second call has replaced neither the callbacks nor the
    // timer.
    QCOMPARE(core->getCallbacks(), callbacks);
    QCOMPARE(core->getFrameTimer(), timer);
    // Still the three entries from the first setup, so the input was not initialised or connected
    // again.
    QCOMPARE(mInput.log.entries().size(), 3);
}

void TstRetroCore::viewReadyStartsFramesInOrder()
{
    RetroCore* core = RetroCore::instance();
    MicroTimer* timer = core->getFrameTimer();
    EventLog order;
    // A direct connection runs the lambda on the emitting thread at the moment of the signal, so
    // the log keeps the true order of start, tick and frame. A queued one would show only when the
    // GUI thread got round to it.
    QMetaObject::Connection started = connect(
        core, &RetroCore::onStart, this, [&order](double ns) { order.add(QStringLiteral("start %1").arg(ns)); },
        Qt::DirectConnection);
    QMetaObject::Connection ticked = connect(
        timer, &MicroTimer::timeout, this, [&order] { order.add(QStringLiteral("tick")); }, Qt::DirectConnection);
    QMetaObject::Connection framed = connect(
        core, &RetroCore::onFrame, this, [&order] { order.add(QStringLiteral("frame")); }, Qt::DirectConnection);
    mLog.clear();

    emit mView->onReady();
    // A tick comes at the earliest one period after the start, which itself is queued behind the four slots.
    QTRY_VERIFY(order.entries().count(QStringLiteral("tick")) >= 2);
    runOn(core, [] {});
    // The lambdas refer to the local log, so they are disconnected before it is read and goes out
    // of scope.
    disconnect(started);
    disconnect(ticked);
    disconnect(framed);

    const QStringList seen = order.entries();
    // The start carries the frame period in nanoseconds: 1e9 / 60 is about 16,666,667. Both sides
    // go through the same arg() formatting, so rounding cannot make them differ.
    QCOMPARE(seen.first(), QStringLiteral("start %1").arg(1e9 / 60.0));
    QCOMPARE(seen.at(1), QStringLiteral("tick"));
    // No game is loaded: the ticks run no frame.
    QVERIFY(!seen.contains(QStringLiteral("frame")));
    QVERIFY(mLog.entries().contains(
        QStringLiteral("RetroThread|RetroAchievements not supported or not logged in, skipping game load.")));
    QVERIFY(core->isStarted());
    double interval = 0;
    bool active = false;
    // Read on the timer's own thread, behind whatever is already queued for it.
    runOn(timer, [&] {
        interval = timer->interval();
        active = timer->isActive();
    });
    QVERIFY(active);
    // The same period as in the start signal, here in milliseconds: 1000 / 60 is about 16.67.
    QCOMPARE(interval, 1000.0 / 60.0);
    // Calls to the view are queued to the GUI thread. They are delivered first, since an "update"
    // still waiting in the queue would otherwise go unnoticed.
    QCoreApplication::processEvents();
    QVERIFY(!mView->calls().contains(QStringLiteral("update")));
    QVERIFY(mView->allQueuedCallsOnOwnThread());
}

void TstRetroCore::pauseAndResumeFromGuiThreadWhileFramesRun()
{
    RetroCore* core = RetroCore::instance();
    MicroTimer* timer = core->getFrameTimer();
    // Starts as true, the opposite of what the first check wants, so that check depends on a real
    // reading. That reading leaves it false for the second check.
    bool active = true;
    // The retro thread keeps ticking during these rounds. The flags are checked straight after
    // each call without waiting, because they must change on the caller's side and not when the
    // retro thread gets to the work.
    for (int round = 0; round < 20; ++round) {
        core->pause();
        QVERIFY(core->isPaused());
        QVERIFY(core->getCallbacks()->isPaused());
        core->resume();
        QVERIFY(!core->isPaused());
    }
    core->pause();
    // One round trip is enough after a pause. A resume needs two, as its timer start is posted in
    // a second step.
    runOn(timer, [&] { active = timer->isActive(); });
    QVERIFY(!active);

    core->resume();
    // The resume posts its start; the timer's start is posted behind it in turn.
    runOn(core, [] {});
    runOn(timer, [&] { active = timer->isActive(); });
    QVERIFY(active);
}

void TstRetroCore::pauseAndResumeActOnRetroThreadAsLastAsked()
{
    RetroCore* core = RetroCore::instance();
    MicroTimer* timer = core->getFrameTimer();
    EventLog acted;
    const auto note = [&acted](const QString& what) {
        acted.add(QStringLiteral("%1|%2").arg(QThread::currentThread()->objectName(), what));
    };
    // Context object for the two connections. It is declared after the log and the lambda they
    // use, so it is destroyed first and cuts the connections, even when a failed check returns
    // early.
    QObject watch;
    connect(
        core, &RetroCore::onPause, &watch, [&note] { note(QStringLiteral("pause")); }, Qt::DirectConnection);
    connect(
        core, &RetroCore::onResume, &watch, [&note] { note(QStringLiteral("resume")); }, Qt::DirectConnection);
    bool active = false;

    // While "RetroThread" is held, the flags answer at once and the work waits; the later call wins.
    ThreadHold hold;
    QVERIFY(hold.hold(core->thread()));
    core->pause();
    QVERIFY(core->isPaused());
    core->resume();
    QVERIFY(!core->isPaused());
    // Nothing may have acted yet: the retro thread is held, so an entry here would mean the work
    // ran on the calling thread.
    QVERIFY(acted.entries().isEmpty());
    hold.release();
    runOn(core, [] {});
    runOn(timer, [&] { active = timer->isActive(); });
    // Exactly one entry: the pause that was overtaken must not even emit its signal, or listeners
    // would see a short stop that nobody wants any more.
    QCOMPARE(acted.entries(), QStringList{QStringLiteral("RetroThread|resume")});
    QVERIFY(active);

    acted.clear();
    QVERIFY(hold.hold(core->thread()));
    // The opposite order. The core is already running, so the resume is the overtaken call and
    // only the pause may be acted on.
    core->resume();
    core->pause();
    QVERIFY(core->isPaused());
    QVERIFY(core->getCallbacks()->isPaused());
    hold.release();
    runOn(timer, [&] { active = timer->isActive(); });
    QCOMPARE(acted.entries(), QStringList{QStringLiteral("RetroThread|pause")});
    QVERIFY(!active);

    // Leaves the timer running, because the next test needs a running timer to see shutdown stop
    // it.
    core->resume();
    runOn(core, [] {});
}

void TstRetroCore::viewShutdownStopsTimerBeforeHost()
{
    RetroCore* core = RetroCore::instance();
    MicroTimer* timer = core->getFrameTimer();
    EventLog order;
    // Connected directly, so the timer is read at the very moment of the suspend signal. "suspend
    // running" would mean the host was suspended while ticks could still arrive.
    QMetaObject::Connection suspended = connect(
        core, &RetroCore::onSuspend, this,
        [&order, timer] {
            order.add(timer->isActive() ? QStringLiteral("suspend running") : QStringLiteral("suspend stopped"));
        },
        Qt::DirectConnection);
    emit mView->onShutdown();
    runOn(core, [] {});
    disconnect(suspended);
    QCOMPARE(order.entries(), QStringList{QStringLiteral("suspend stopped")});
    // Shutdown also drops the save callback and puts the savestate slot back to 0. The savestate
    // test counts on that 0 when it steps to slot 1.
    QVERIFY(!core->getCallbacks()->isSaveUpdateCallbackRegistered());
    QCOMPARE(SavestateManager::instance()->getCurrentSlot(), 0);
}

void TstRetroCore::peripheralCallsFromRetroThreadRunOnControllerThread()
{
    DeviceController* controller = mManager->getDeviceController();
    DeviceBase* reader = mManager->getActiveDevice();
    QVERIFY(reader);

    // Hold the reader's thread so that the operation started below stays in progress.
    ThreadHold readerHold;
    QVERIFY(readerHold.hold(reader->thread()));
    // The read is started while its thread is held, so it cannot finish. That keeps the controller
    // in the "in progress" state in which it refuses other operations with a message.
    controller->readAllCartridgeData();
    QVERIFY(controller->isOperationInProgress());

    mLog.clear();
    // runOn() waits only until both calls have been made on the retro thread. The controller's
    // part runs later from the GUI event loop, which the QTRY below keeps turning. The refusals
    // serve as evidence: their "GUI|" prefix tells where the calls were carried out.
    runOn(RetroCore::instance(), [controller] {
        controller->stopPeripheral();
        controller->startPeripheral();
    });
    QTRY_COMPARE(mLog.entries().filter(QStringLiteral("Cannot execute")),
                 (QStringList{QStringLiteral("GUI|Cannot execute stopPeripheral: operation in progress"),
                              QStringLiteral("GUI|Cannot execute startPeripheral: operation in progress")}));
    readerHold.release();
    // Waits for the read to end, so that later tests do not start with an operation still in
    // progress.
    QTRY_VERIFY_WITH_TIMEOUT(!controller->isOperationInProgress(), 20000);
}

std::unique_ptr<DeviceManager> TstRetroCore::mockManager(const QString& type, RomGenerator::Kind kind)
{
    // Named after the reader type, for example "sn-tessik.rom", so each mocked reader has a file
    // of its own.
    const QString romPath = mDir.filePath(type + QStringLiteral(".rom"));
    QFile rom(romPath);
    if (!rom.open(QIODevice::WriteOnly))
        return nullptr;
    rom.write(RomGenerator::generate(kind));
    rom.close();
    auto manager = std::make_unique<DeviceManager>(mUpdates.get());
    manager->setMockMode(true, type, romPath);
    QSet<QString> names;
    manager->searchMockedDevices(names);
    return manager;
}

void TstRetroCore::activate(DeviceBase* device)
{
    RetroCore* core = RetroCore::instance();
    // Calls the core's handler on the retro thread and waits, so the reader is known to the core
    // when a following init() runs.
    runOn(core, [core, device] { core->handleActiveDeviceChange(nullptr, device); });
}

// Reads the file anew on each call and gives an empty list when it cannot be opened. Empty parts
// are skipped, so the newline at the end adds no entry and size() is the number of logged calls.
QStringList TstRetroCore::testCoreLog() const
{
    QFile file(mDir.filePath(QStringLiteral("testcore.log")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TstRetroCore::initWhileViewRunsOnlySetsPending()
{
    RetroCore* core = RetroCore::instance();
    activate(mManager->getActiveDevice());
    // QSignalSpy connects directly. A signal emitted on the retro thread is therefore counted by
    // the time runOn() returns, without an event loop.
    QSignalSpy loaded(core, &RetroCore::onCoreLoaded);
    mView->setRunning(true);
    mLog.clear();
    runOn(core, [core] { core->init(); });
    // Reset before the checks, so a failed one cannot leave the view running for the tests that
    // follow.
    mView->setRunning(false);
    // The request is remembered, not dropped. The next test's init() is expected to clear this
    // flag.
    QVERIFY(core->isCoreLoadPending());
    QVERIFY(!core->isCoreLoaded());
    QCOMPARE(loaded.size(), 0);
    QVERIFY(mLog.entries().contains(QStringLiteral("RetroThread|Emulator is running, cannot load core.")));
}

void TstRetroCore::deletedChosenCoreFallsBackToBuiltIn()
{
    RetroCore* core = RetroCore::instance();
    // No file is ever created at this path, so the setting names a core that does not exist.
    const QString deleted = mDir.filePath(QStringLiteral("deleted_libretro.so"));
    SettingsStore::instance()->setValue(SettingsKeys::activeEmulationCoreKey(VidPidPairs::GbTessik), deleted);
    QSignalSpy loaded(core, &RetroCore::onCoreLoaded);
    mLog.clear();
    runOn(core, [core] { core->init(); });
    QVERIFY(!core->isCoreLoadPending());
    QVERIFY(core->isCoreLoaded());
    QCOMPARE(loaded.size(), 1);
    const QString mgba = CoreLibrary().get(QStringLiteral("mgba"));
    // The log has to name the bundled mGBA, since isCoreLoaded() alone would not tell which core
    // was taken.
    QVERIFY(mLog.entries().contains(QStringLiteral("RetroThread|Loading core \"%1\"").arg(mgba)));
}

void TstRetroCore::chosenCoreIsLoadedWithCallbacksInOrder()
{
    RetroCore* core = RetroCore::instance();
    // The core selector writes the legacy GB reader's choice under the GB reader's number.
    QCOMPARE(SettingsKeys::activeEmulationCoreKey(VidPidPairs::LegacyGbTessik),
             QStringLiteral("active_emulation_core_4669"));
    QCOMPARE(SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::LegacyGbTessik),
             QStringLiteral("active_emulation_core_supported_platforms_4669"));
    // The test core's path comes from the environment variable named at the top of the file. It is
    // stored under the GB reader's key, which fits the mocked reader that is active.
    SettingsStore::instance()->setValue(SettingsKeys::activeEmulationCoreKey(VidPidPairs::GbTessik),
                                        QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE")));
    // Tells the test core where to write its call log; it must be the path testCoreLog() opens. It
    // is set before init(), because the log is expected to begin with the very first call.
    SettingsStore::instance()->setValue(SettingsKeys::RETRO_CORE_OPTION_PREFIX + QStringLiteral("testcore_log"),
                                        mDir.filePath(QStringLiteral("testcore.log")));
    mLog.clear();
    runOn(core, [core] { core->init(); });
    QVERIFY(core->isCoreLoaded());
    // The core loaded by the test before has to go before the new one comes in.
    QVERIFY(mLog.entries().contains(QStringLiteral("RetroThread|Unloading current core...")));
    // Only the first seven calls are compared, and later ones are left open. retro_init comes last
    // because a core may already use its callbacks there, for instance to ask the environment for
    // its options.
    QCOMPARE(testCoreLog().mid(0, 7),
             (QStringList{QStringLiteral("retro_set_environment"), QStringLiteral("retro_set_video_refresh"),
                          QStringLiteral("retro_set_input_state"), QStringLiteral("retro_set_input_poll"),
                          QStringLiteral("retro_set_audio_sample"), QStringLiteral("retro_set_audio_sample_batch"),
                          QStringLiteral("retro_init")}));
}

void TstRetroCore::configureReportsCoreInformation()
{
    RetroCore* core = RetroCore::instance();
    QSignalSpy configured(core, &RetroCore::onConfigured);
    mLog.clear();
    runOn(core, [core] { core->configure(); });
    QCOMPARE(configured.size(), 1);
    // The struct is copied but its strings are not: library_name points into the core's memory, so
    // it is read while that core is still loaded.
    const auto system = configured.first().at(0).value<retro_system_info>();
    const auto av = configured.first().at(1).value<retro_system_av_info>();
    QCOMPARE(QByteArray(system.library_name), QByteArray("Vistrel test core"));
    QCOMPARE(av.timing.fps, 60.0);
    QCOMPARE(av.timing.sample_rate, 48000.0);
    const QStringList lines = mLog.entries();
    // The values fit together: 64x32 gives the aspect ratio 64 / 32 = 2. QVERIFY2 prints the line
    // that was not found.
    for (const QString& line : {QStringLiteral("RetroThread|Core loaded: Vistrel test core 1"),
                                QStringLiteral("RetroThread|Retro API version: 1"),
                                QStringLiteral("RetroThread|Accepted extensions: (gb|gbc)"),
                                QStringLiteral("RetroThread|Nominal video dimensions: 64x32"),
                                QStringLiteral("RetroThread|Aspect ratio: 2.000000"),
                                QStringLiteral("RetroThread|Target FPS: 60.000000, Sample Rate: 48000.000000")})
        QVERIFY2(lines.contains(line), qPrintable(line));
    // With its own thread the audio output takes the name there, after configure has returned.
    QTRY_COMPARE(AudioDevice::instance()->getCoreName(), QStringLiteral("Vistrel test core"));
    // The view is called through the GUI thread's queue, so the call may arrive only after
    // configure() has returned.
    QTRY_VERIFY(mView->calls().contains(QStringLiteral("configureEmulator")));
    // With the view marked as running, init() in the later tests would only note a pending load.
    mView->setRunning(false);
}

void TstRetroCore::queuedSavestateCommandsReachTheSlots()
{
    RetroCore* core = RetroCore::instance();
    SavestateManager* savestates = SavestateManager::instance();
    const Cartridge::ConstPtr cartridge = mManager->getActiveDevice()->getCartridge();
    QVERIFY(cartridge);
    QSignalSpy saved(savestates, &SavestateManager::onSaveStateSuccess);
    QSignalSpy loaded(savestates, &SavestateManager::onLoadStateSuccess);
    QSignalSpy deleted(savestates, &SavestateManager::onDeleteStateSuccess);
    // Calls posted from one thread to one object run in the order posted. The slot goes from 0 to
    // 1, the state is saved there, then slot 1 is loaded, so waiting for the load covers the save
    // too.
    QMetaObject::invokeMethod(core, &RetroCore::incrementSavestateSlot, Qt::QueuedConnection);
    QMetaObject::invokeMethod(core, &RetroCore::saveState, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        core, [core] { core->loadStateFromSlot(1); }, Qt::QueuedConnection);
    QTRY_COMPARE(loaded.size(), 1);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().at(0).toInt(), 1);
    const QString path = savestates->getStatePath(1);
    // The name holds the ROM's hash, the core's name and the slot, which keeps states of other
    // games and other cores apart.
    QVERIFY(path.endsWith(QStringLiteral("/savestates/%1.Vistrel test core.state1").arg(cartridge->romHashMD5)));
    QVERIFY(QFile::exists(path));
    // The play view reaches the delete by name.
    QVERIFY(QMetaObject::invokeMethod(core, "deleteStateFromSlot", Qt::QueuedConnection, Q_ARG(int, 1)));
    QTRY_COMPARE(deleted.size(), 1);
    QVERIFY(!QFile::exists(path));
    const QStringList lines = mLog.entries();
    for (const QString& line : {QStringLiteral("RetroThread|Saving state to current slot"),
                                QStringLiteral("RetroThread|Loading state from slot 1"),
                                QStringLiteral("RetroThread|Deleting state from slot 1")})
        QVERIFY2(lines.contains(line), qPrintable(line));
    // Back to slot 0 for later tests, set on the manager's own thread.
    runOn(core, [savestates] { savestates->setCurrentSlot(0); });
}

void TstRetroCore::inputDeviceChoosesPortDevices_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<bool>("pointer");
    // "Keyboard" is not in the map of supported devices, so both ports get the same default device
    // and the view needs no pointer. The mouse changes port 0 only and the light gun port 1 only.
    QTest::newRow("keyboard") << QStringLiteral("Keyboard")
                              << QStringList{QStringLiteral("retro_set_controller_port_device 0 1"),
                                             QStringLiteral("retro_set_controller_port_device 1 1")}
                              << false;
    QTest::newRow("mouse") << QStringLiteral("Mouse")
                           << QStringList{QStringLiteral("retro_set_controller_port_device 0 2"),
                                          QStringLiteral("retro_set_controller_port_device 1 1")}
                           << true;
    QTest::newRow("light gun") << QStringLiteral("Lightgun")
                               << QStringList{QStringLiteral("retro_set_controller_port_device 0 1"),
                                              QStringLiteral("retro_set_controller_port_device 1 772")}
                               << true;
}

void TstRetroCore::inputDeviceChoosesPortDevices()
{
    QFETCH(QString, identifier);
    QFETCH(QStringList, ports);
    QFETCH(bool, pointer);
    mInput.supported = {{QStringLiteral("Mouse"), RETRO_DEVICE_MOUSE},
                        {QStringLiteral("Lightgun"), RETRO_DEVICE_LIGHTGUN}};
    RetroCore* core = RetroCore::instance();
    // The core's log keeps growing from test to test. Its length before the call is the offset
    // from which only the new lines are compared, so exactly two port calls, port 0 first, must
    // follow.
    const int before = testCoreLog().size();
    runOn(core, [core, identifier] { core->setRetroInputDevice(VidPidPairs::SnTessik, identifier); });
    QCOMPARE(testCoreLog().mid(before), ports);
    QCOMPARE(mView->isMouseEnabled(), pointer);
}

void TstRetroCore::releasedCoreIsNeverCalledAgain()
{
    RetroCore* core = RetroCore::instance();
    RetroCoreCallbacks* callbacks = core->getCallbacks();
    // Makes sure the test core did register a callback; without one, finding none after the
    // release would prove nothing.
    QVERIFY(callbacks->frameTimeCallback());
    // With no chosen core stored, init() goes back to the built-in one and releases the test core.
    SettingsStore::instance()->remove(SettingsKeys::activeEmulationCoreKey(VidPidPairs::GbTessik));
    // Taken before init(), so the comparison at the end covers the release as well as the frame
    // after it.
    const QStringList before = testCoreLog();
    runOn(core, [core] { core->init(); });
    QVERIFY(core->isCoreLoaded());
    // Nothing of the released core is kept or called: mGBA registers no frame-time callback of its own.
    QVERIFY(!callbacks->frameTimeCallback());
    QVERIFY(!callbacks->audioBufferStatusCallback());
    QVERIFY(!callbacks->cameraInterface());
    // The frame-time callback belongs to running a frame. One left over from the released core
    // would be called here and jump into a library that is no longer in use.
    runOn(core, [core] { core->frame(); });
    QCOMPARE(testCoreLog(), before);
}

void TstRetroCore::snReaderCoreInitialisesOnDeclaredDefaults()
{
    // bsnes-mercury reads its options inside retro_init and crashes when the answer is null.
    std::unique_ptr<DeviceManager> sn = mockManager(QStringLiteral("sn-tessik"), RomGenerator::Kind::SnesLoRom);
    // The manager is checked first, because mockManager() returns null when the ROM could not be
    // written.
    QVERIFY(sn && sn->getActiveDevice());
    activate(sn->getActiveDevice());
    RetroCore* core = RetroCore::instance();
    mLog.clear();
    runOn(core, [core] { core->init(); });
    QVERIFY(core->isCoreLoaded());
    const QString bsnes = CoreLibrary().get(QStringLiteral("bsnes"));
    QVERIFY(mLog.entries().contains(QStringLiteral("RetroThread|Loading core \"%1\"").arg(bsnes)));
    // The core was told about this reader, so its manager is kept instead of being destroyed at
    // the end of the function.
    mOtherManagers.push_back(std::move(sn));
}

void TstRetroCore::n64ReaderWithoutChosenCoreReleasesCore()
{
    std::unique_ptr<DeviceManager> n64 = mockManager(QStringLiteral("n64-tessik"), RomGenerator::Kind::Nintendo64);
    QVERIFY(n64 && n64->getActiveDevice());
    activate(n64->getActiveDevice());
    RetroCore* core = RetroCore::instance();
    mLog.clear();
    runOn(core, [core] { core->init(); });
    // The core left by the previous test must be gone: with nothing chosen for this reader,
    // keeping the old core would run a game on the wrong system.
    QVERIFY(!core->isCoreLoaded());
    // No load was even tried, which sets this apart from a load that failed.
    QVERIFY(mLog.entries().filter(QStringLiteral("Loading core")).isEmpty());
    // The GB reader is made active again, because the last tests start from the main manager's
    // reader.
    activate(mManager->getActiveDevice());
    mOtherManagers.push_back(std::move(n64));
}

void TstRetroCore::pulledReaderIsForgottenBeforeItGoes()
{
    // The manager lets its last reader go without naming another; the reader is deleted on its own thread.
    RetroCore* core = RetroCore::instance();
    // QPointer turns null when the object is deleted, which is how the test learns that the reader
    // is really gone.
    QPointer<DeviceBase> reader = mManager->getActiveDevice();
    QVERIFY(reader);
    // The core has to know this reader first, or there would be nothing for it to forget.
    activate(reader);
    mManager->closeConnections();
    QTRY_VERIFY_WITH_TIMEOUT(reader.isNull(), 10000);
    mLog.clear();
    // A core still holding the old pointer would use a deleted reader here. The expected answer is
    // the plain message that no device is active.
    runOn(core, [core] { core->init(); });
    QVERIFY2(mLog.entries().contains(QStringLiteral("RetroThread|No active device.")),
             qPrintable(mLog.entries().join(QLatin1Char('\n'))));
}

void TstRetroCore::stoppingBusyRetroThreadGivesUpAfterTimeout()
{
    RetroCore* core = RetroCore::instance();
    QThread* retroThread = core->thread();
    ThreadHold hold;
    // A held thread cannot get to its event loop, so it cannot act on the request to stop.
    QVERIFY(hold.hold(retroThread));
    QElapsedTimer waited;
    waited.start();
    QVERIFY(!core->stopRetroThread(std::chrono::milliseconds(200)));
    // Far above the 200 ms asked for, to allow for slow machines, yet low enough to catch a stop
    // that waits without a limit.
    QVERIFY(waited.elapsed() < 5000);
    // Giving up means leaving the thread alone: it must still be running, not have been killed.
    QVERIFY(retroThread->isRunning());
    QVERIFY(mLog.entries().contains(QStringLiteral("GUI|RetroThread did not stop within 200 ms")));

    // Once the thread is free again it ends, and a later stop answers at once.
    hold.release();
    // No second stop is asked for, so the thread ends on the first request, which took effect once
    // the hold was gone.
    QVERIFY(retroThread->wait(20000));
    // A thread that has already ended counts as stopped. cleanupTestCase() relies on the same
    // answer.
    QVERIFY(core->stopRetroThread());
}

// Starts a QCoreApplication without GUI support, so the test needs no display; the emulator view
// is a fake.
QTEST_GUILESS_MAIN(TstRetroCore)
#include "tst_retrocore.moc"
