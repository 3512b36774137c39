// test-labels: integration gui
// test-timeout: 180
// test-env: VISTREL_OWN_DISPLAY=1
#include "emulation/MicroTimer.h"
#include "emulation/RetroCore.h"
#include "emulation/RewindManager.h"
#include "input/ActionHotkeySettings.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/app/VistrelApp.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/play/EmulatorContainer.h"
#include "platform/desktop/play/EmulatorControls.h"
#include "platform/desktop/play/TogglableChangingButton.h"
#include "platform/desktop/play/VolumeController.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ThreadDrain.h"

#include "../app/MockReaderProgram.h"
#include "support/ConnectionWarnings.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

// The bar in the whole program: the simulated reader holds a generated GB image, START plays it with mGBA.
class TestEmulatorControlsPlay : public QObject
{
    Q_OBJECT

public:
    explicit TestEmulatorControlsPlay(VistrelApp* app) : app(app) {}

private slots:
    // Qt Test calls init() before each test function and data row but not before initTestCase(),
    // which therefore makes the same call itself.
    void init() { failOnConnectionWarnings(); }
    void initTestCase();
    // The slots run in declaration order against one running program, so settings, button states
    // and the playing game carry over from one to the next. This one comes first so that it sees
    // the volume before anything has moved it.
    void volumeStartsAtTheDefault();
    void playButtonStopsAndResumesFrames();
    void fastForwardWhilePausedPlays();
    void secondResetWithinCooldownIsIgnored();
    void rewindHistoryIsKeptOnlyWhileItsOptionIsOn();
    void hotkeysFollowTheirOptions_data();
    void hotkeysFollowTheirOptions();
    void muteStoresZeroAndUnmuteRestores();

private:
    // As the general screen's row stores the user's choice and its save tells the play view; the row and its save are
    // tested with that screen.
    void setOption(const QString& key, const QString& value)
    {
        SettingsStore::instance()->setValue(key, value);
        emit app->getWindow()->getEmulator()->onSettingsChanged();
    }
    // The fallback of -1 keeps an absent setting apart from the 0 that muting stores.
    static int storedVolume() { return SettingsStore::instance()->getInt(SettingsKeys::AUDIO_DEVICE_VOLUME, -1); }
    // Everything the GUI thread asked of the host has run, and what the host answered has arrived.
    static bool drainHost()
    {
        // The order matters: the host thread's work may post signals back to this thread, so its
        // queue is emptied first and this thread's posted events are delivered after it. If the
        // first step fails the second is not tried.
        return ThreadDrain::thread(RetroCore::instance()->thread()) && ThreadDrain::postedEvents();
    }
    bool framesStopped();

    // Waits for the cool-down to end allow this plus 5000 ms, so 5300 ms in all.
    static constexpr int resetCooldownMs = 300;

    VistrelApp* app = nullptr;
    // Stays null until initTestCase() finds the bar inside the emulator container; the program
    // owns it.
    EmulatorControls* controls = nullptr;
    // Counted on the GUI thread through a queued connection, so a plain int is enough. The value
    // is up to date only once posted events have been delivered, which is what drainHost() is for.
    int frames = 0;
    int resets = 0;
};

void TestEmulatorControlsPlay::initTestCase()
{
    failOnConnectionWarnings();
    // A skip inside initTestCase() skips every test function too. This is the path taken when
    // main() has chosen the offscreen platform.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
    // Nothing was stored before the program started, so what is stored now is the bar's own.
    QCOMPARE(storedVolume(), EmulatorControls::DefaultVolume);

    Window* window = app->getWindow();
    ViewRouter* router = window->getRouter();
    Emulator* emulator = window->getEmulator();
    controls = router->getEmulatorContainer()->findChild<EmulatorControls*>();
    QVERIFY(controls);
    // Two clicks in a row still fall within a short cool-down; the rows after a reset then wait less.
    controls->setResetCooldown(resetCooldownMs);
    // START is clicked only after both the launcher page is up and the core is loaded, since the
    // two can become ready at different times.
    QTRY_COMPARE_WITH_TIMEOUT(router->currentIndex(), int(ViewRouter::GameLauncher), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(RetroCore::instance()->isCoreLoaded(), 30000);

    RetroCore* core = RetroCore::instance();
    // With this object as context and a queued connection, the lambda runs on the GUI thread
    // although the host emits from its own.
    connect(
        core, &RetroCore::onFrame, this, [this] { ++frames; }, Qt::QueuedConnection);
    connect(
        core, &RetroCore::onReset, this, [this] { ++resets; }, Qt::QueuedConnection);
    // The spy exists before the click, so a ready signal sent at once is still counted.
    QSignalSpy ready(emulator, &Emulator::onReady);
    router->getCartDetailsWidget()->getStartControllerWidget()->getStartButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 30000);
    QCOMPARE(router->currentIndex(), int(ViewRouter::EmulatorView));
    // More than ten frames show that the game keeps running, not just that a first picture was
    // drawn.
    QTRY_VERIFY_WITH_TIMEOUT(frames > 10, 10000);
    QVERIFY(controls->playButton->isChecked());
}

void TestEmulatorControlsPlay::volumeStartsAtTheDefault()
{
    QCOMPARE(controls->volumeController->getSlider()->value(), EmulatorControls::DefaultVolume);
    QVERIFY(!controls->volumeController->getMuteButton()->isChecked());
}

// Frames come from the host's frame timer, which the pause stops on the host's thread: once the host has run what it
// was asked, a stopped timer and no frame since show that none can come.
bool TestEmulatorControlsPlay::framesStopped()
{
    // A host that cannot be drained proves nothing, so it counts as not stopped.
    if (!drainHost())
        return false;
    // Read after the first drain, so frames that were already on their way are included here and
    // not taken for new ones.
    const int before = frames;
    // Evaluated left to right: the timer must be idle, then a second drain delivers any frame sent
    // meanwhile, and only then are the two counts compared.
    return !RetroCore::instance()->getFrameTimer()->isActive() && drainHost() && frames == before;
}

void TestEmulatorControlsPlay::playButtonStopsAndResumesFrames()
{
    RetroCore* core = RetroCore::instance();
    controls->playButton->click();
    QVERIFY(!controls->playButton->isChecked());
    // Read without draining the host, so the click itself must have set the paused state.
    // framesStopped() then checks that the host has followed.
    QVERIFY(core->isPaused());
    QVERIFY(framesStopped());

    const int paused = frames;
    controls->playButton->click();
    QVERIFY(controls->playButton->isChecked());
    QVERIFY(!core->isPaused());
    QTRY_VERIFY_WITH_TIMEOUT(frames > paused + 10, 10000);
}

void TestEmulatorControlsPlay::fastForwardWhilePausedPlays()
{
    // The option stays ON afterwards, which does not disturb the hotkey rows because each of them
    // stores its own value first.
    setOption(SettingsKeys::TESSIK_FAST_FORWARD_ENABLED, QStringLiteral("ON"));
    // The previous test left the game playing, so this click pauses it.
    controls->playButton->click();
    QVERIFY(framesStopped());
    const int paused = frames;
    // Fast-forward has to release the pause by itself: the play button becomes checked without
    // being clicked.
    controls->fastForwardButton->click();
    QVERIFY(controls->playButton->isChecked());
    QVERIFY(controls->fastForwardButton->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(frames > paused + 10, 10000);
    QVERIFY(!RetroCore::instance()->isPaused());
    // Switching fast-forward off goes back to normal play and not to the pause that came before
    // it.
    controls->fastForwardButton->click();
    QVERIFY(!controls->fastForwardButton->isChecked());
    QVERIFY(controls->playButton->isChecked());
}

void TestEmulatorControlsPlay::secondResetWithinCooldownIsIgnored()
{
    setOption(SettingsKeys::TESSIK_SOFT_RESET_ENABLED, QStringLiteral("ON"));
    // Delivers any reset still under way before the baseline is taken, so it cannot be counted as
    // one of the clicks below.
    QVERIFY(drainHost());
    const int before = resets;
    controls->resetButton->click();
    controls->resetButton->click();
    QVERIFY(drainHost());
    QCOMPARE(resets, before + 1);
    // The comma expression clicks, drains the host and then yields the count each time the macro
    // evaluates it. Clicks inside the cool-down add nothing, the first one after it gives before +
    // 2, and another evaluation right after that falls into the new cool-down and leaves the count
    // alone.
    QTRY_COMPARE_WITH_TIMEOUT((controls->resetButton->click(), drainHost(), resets), before + 2,
                              resetCooldownMs + 5000);
}

// With "Enable Rewind" off (a new profile's value) no rewind can be asked for, so the host must not serialise the core
// into a history at every frame.
void TestEmulatorControlsPlay::rewindHistoryIsKeptOnlyWhileItsOptionIsOn()
{
    RewindManager* rewind = RewindManager::instance();
    // This needs the option still off, so the test has to run before the hotkey rows, the last of
    // which leaves it ON.
    QVERIFY(!rewind->isEnabled());
    setOption(SettingsKeys::TESSIK_REWIND_ENABLED, QStringLiteral("ON"));
    // Read straight after the signal, so the option has to take effect within the emit.
    QVERIFY(rewind->isEnabled());
    setOption(SettingsKeys::TESSIK_REWIND_ENABLED, QStringLiteral("OFF"));
    QVERIFY(!rewind->isEnabled());
}

void TestEmulatorControlsPlay::hotkeysFollowTheirOptions_data()
{
    // Each action has a row with its option off and then one with it on. The key column names the
    // option that gates the action, and acts says whether the hotkey must have an effect.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("acts");
    const QString on = QStringLiteral("ON");
    const QString off = QStringLiteral("OFF");
    QTest::newRow("restart off") << int(ActionHotkeySettings::Restart) << SettingsKeys::TESSIK_SOFT_RESET_ENABLED << off
                                 << false;
    QTest::newRow("restart on") << int(ActionHotkeySettings::Restart) << SettingsKeys::TESSIK_SOFT_RESET_ENABLED << on
                                << true;
    QTest::newRow("fast-forward off") << int(ActionHotkeySettings::FastForward)
                                      << SettingsKeys::TESSIK_FAST_FORWARD_ENABLED << off << false;
    QTest::newRow("fast-forward on") << int(ActionHotkeySettings::FastForward)
                                     << SettingsKeys::TESSIK_FAST_FORWARD_ENABLED << on << true;
    QTest::newRow("rewind off") << int(ActionHotkeySettings::Rewind) << SettingsKeys::TESSIK_REWIND_ENABLED << off
                                << false;
    QTest::newRow("rewind on") << int(ActionHotkeySettings::Rewind) << SettingsKeys::TESSIK_REWIND_ENABLED << on
                               << true;
}

void TestEmulatorControlsPlay::hotkeysFollowTheirOptions()
{
    QFETCH(int, action);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, acts);
    setOption(key, value);
    // No speed button may stay checked from an earlier test, or the checks below would read that
    // state instead of this row's.
    controls->clearSpeedButtons();
    // Past the reset cool-down of the earlier rows.
    QTRY_VERIFY_WITH_TIMEOUT(controls->isResetAllowed(), resetCooldownMs + 5000);
    QVERIFY(drainHost());
    const int resetsBefore = resets;
    ActionHotkeySettings* hotkeys = ActionHotkeySettings::instance();
    switch (action) {
    case ActionHotkeySettings::Restart:
        emit hotkeys->restartAction();
        QVERIFY(drainHost());
        // With the option off the count must stay as it was; with it on it rises by exactly one.
        QCOMPARE(resets, resetsBefore + (acts ? 1 : 0));
        break;
    case ActionHotkeySettings::FastForward:
        emit hotkeys->fastForwardAction();
        // The button changes within the emit, so no drain is needed before it is read.
        QCOMPARE(controls->fastForwardButton->isChecked(), acts);
        break;
    case ActionHotkeySettings::Rewind:
        emit hotkeys->rewindAction();
        QCOMPARE(controls->rewindButton->isChecked(), acts);
        break;
    }
    controls->clearSpeedButtons();
    RetroCore* core = RetroCore::instance();
    // The core lives on the host's thread, so its speed and rewind state are put back there by a
    // queued call. The drain after it makes sure this has happened before the next row starts.
    QMetaObject::invokeMethod(
        core,
        [core] {
            core->setSpeedMultiplier(false, 0);
            core->toggleRewind(false);
        },
        Qt::QueuedConnection);
    QVERIFY(drainHost());
}

void TestEmulatorControlsPlay::muteStoresZeroAndUnmuteRestores()
{
    TogglableChangingButton* mute = controls->volumeController->getMuteButton();
    mute->click();
    QVERIFY(mute->isChecked());
    // Polled, because the stored value may follow the click a little later.
    QTRY_COMPARE(storedVolume(), 0);
    mute->click();
    QVERIFY(!mute->isChecked());
    // Nothing moved the slider in between, so the level restored is still the default.
    QTRY_COMPARE(storedVolume(), EmulatorControls::DefaultVolume);
}

int main(int argc, char** argv)
{
    // The platform has to be chosen before the application object exists, so this comes before
    // MockReaderProgram::start().
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Holds the generated image and deletes it when destroyed, so it is declared here to outlast
    // the program's start and the whole test.
    QTemporaryDir dir;
    const QString romPath = QDir(dir.path()).filePath(QStringLiteral("plain.gb"));
    VistrelApp* app = MockReaderProgram::start(argv[0], romPath);
    if (!app)
        return 1;
    TestEmulatorControlsPlay test(app);
    MockReaderProgram::runAndLeave(&test, argv[0]);
}
#include "tst_emulatorcontrols_play.moc"
