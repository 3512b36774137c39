// test-labels: integration gui
// test-timeout: 240
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
// test-env: VISTREL_OWN_DISPLAY=1
#include "MockReaderProgram.h"
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "discord/DiscordRichPresence.h"
#include "emulation/RetroCore.h"
#include "input/ActionHotkeySettings.h"
#include "input/ControlsSettings.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/app/VistrelApp.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/ModalAnswerer.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/TestCoreLog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int WaitMs = 30000;

QString logPath;

QStringList coreLog()
{
    QFile file(logPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList coreLogFrom(qsizetype mark, const QString& prefix)
{
    return coreLog().mid(mark).filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(prefix)));
}

QList<int> portZeroA(qsizetype mark)
{
    return TestCoreLog::portZeroA(coreLogFrom(mark, QStringLiteral("run ")));
}

bool waitForRuns(qsizetype mark, int runs)
{
    return QTest::qWaitFor([&] { return coreLogFrom(mark, QStringLiteral("run ")).size() >= runs; }, WaitMs);
}

// The key events the window system sends while a key is held past its repeat delay: marked release and press pairs.
void holdPastRepeatDelay(QWidget* window, int key)
{
    for (int repeat = 0; repeat < 20; ++repeat) {
        QWidget* target = window->focusWidget();
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(target, &release);
        QCoreApplication::sendEvent(target, &press);
        QTest::qWait(30);
    }
}

} // namespace

// The whole program with the simulated SN reader and the test core: keys from the window system reach the hotkeys
// and the game's ports, read by the core frame by frame.
class TestPlayKeys : public QObject
{
    Q_OBJECT

public:
    explicit TestPlayKeys(VistrelApp* app) : app(app) {}

private slots:
    void keysStartAndPlayTheGame();

private:
    void pressOnWindow(int key) { QTest::keyPress(app->getWindow()->windowHandle(), Qt::Key(key)); }
    void releaseOnWindow(int key) { QTest::keyRelease(app->getWindow()->windowHandle(), Qt::Key(key)); }

    VistrelApp* app = nullptr;
};

void TestPlayKeys::keysStartAndPlayTheGame()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
    Window* window = app->getWindow();
    ViewRouter* router = window->getRouter();
    Emulator* emulator = window->getEmulator();
    QTRY_COMPARE_WITH_TIMEOUT(router->currentIndex(), int(ViewRouter::GameLauncher), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(RetroCore::instance()->isCoreLoaded(), WaitMs);

    // Space with the launcher page focused: the page leaves the key alone and the window hands it to the hotkeys.
    CartDetailsWidget* launcher = router->getCartDetailsWidget();
    launcher->setFocus(Qt::OtherFocusReason);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_COMPARE(QApplication::focusWidget(), launcher);
    QSignalSpy ready(emulator, &Emulator::onReady);
    pressOnWindow(Qt::Key_Space);
    releaseOnWindow(Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, WaitMs);
    QCOMPARE(router->currentIndex(), int(ViewRouter::EmulatorView));
    QTRY_COMPARE(window->focusWidget(), emulator);

    DeviceBase* reader = app->getDeviceManager()->getActiveDevice();
    QVERIFY(reader && reader->getCartridge());
    DiscordRichPresence* presence = window->getDiscordRichPresence();
    QCOMPARE(presence->getActivityState(), QStringLiteral("on ") + reader->getProductName());
    QCOMPARE(presence->getActivityDetails(), QStringLiteral("\"%1\"").arg(reader->getCartridge()->name));

    // X held, through the window system's repeats: A on port 0 in every frame until the key goes up.
    QVERIFY(waitForRuns(0, 3));
    pressOnWindow(Qt::Key_X);
    QVERIFY(QTest::qWaitFor([] { return portZeroA(0).contains(1); }, WaitMs));
    const qsizetype held = coreLog().size();
    holdPastRepeatDelay(window, Qt::Key_X);
    QVERIFY(waitForRuns(held, 10));
    const QList<int> whileHeld = portZeroA(held);
    QVERIFY2(!whileHeld.contains(0) && !whileHeld.contains(-1), qPrintable(coreLog().mid(held).join('\n')));
    releaseOnWindow(Qt::Key_X);
    QVERIFY(QTest::qWaitFor([held] { return portZeroA(held).contains(0); }, WaitMs));
    const qsizetype released = coreLog().size();
    QVERIFY(waitForRuns(released, 10));
    const QList<int> afterRelease = portZeroA(released);
    QVERIFY2(!afterRelease.contains(1) && !afterRelease.contains(-1), qPrintable(coreLog().mid(released).join('\n')));

    // Tab, the fast-forward hotkey, turns the core's throttle to fast forward and back.
    qsizetype mark = coreLog().size();
    pressOnWindow(Qt::Key_Tab);
    releaseOnWindow(Qt::Key_Tab);
    QVERIFY(QTest::qWaitFor(
        [mark] { return !coreLogFrom(mark, QStringLiteral("env GET_THROTTLE_STATE 1 mode=2 ")).isEmpty(); }, WaitMs));
    mark = coreLog().size();
    pressOnWindow(Qt::Key_Tab);
    releaseOnWindow(Qt::Key_Tab);
    QVERIFY(QTest::qWaitFor(
        [mark] { return !coreLogFrom(mark, QStringLiteral("env GET_THROTTLE_STATE 1 mode=0 ")).isEmpty(); }, WaitMs));

    // P held past the repeat delay pauses once; pressed again, the game goes on.
    QSignalSpy pauseResume(ActionHotkeySettings::instance(), &ActionHotkeySettings::pauseResumeAction);
    pressOnWindow(Qt::Key_P);
    holdPastRepeatDelay(window, Qt::Key_P);
    releaseOnWindow(Qt::Key_P);
    QCOMPARE(pauseResume.size(), 1);
    QVERIFY(RetroCore::instance()->isPaused());
    pressOnWindow(Qt::Key_P);
    releaseOnWindow(Qt::Key_P);
    QCOMPARE(pauseResume.size(), 2);
    QVERIFY(!RetroCore::instance()->isPaused());

    // Port 0 on the mouse and port 1 on the light gun, saved as the controls screen saves them: the keys play port 1.
    ControlsSettings* controls = ControlsSettings::instance();
    SettingsStore* store = SettingsStore::instance();
    store->setValue(controls->getSettingsKey(VidPidPairs::SnTessik, 0), QStringLiteral("Mouse"));
    store->setValue(controls->getSettingsKey(VidPidPairs::SnTessik, 1), QStringLiteral("Lightgun"));
    emulator->initKeyboardInputMap();
    mark = coreLog().size();
    pressOnWindow(Qt::Key_X);
    QVERIFY(QTest::qWaitFor([mark] { return !coreLogFrom(mark, QStringLiteral("port1 input mask=256 a=1")).isEmpty(); },
                            WaitMs));
    const qsizetype onPortOne = coreLog().size();
    QVERIFY(waitForRuns(onPortOne, 5));
    releaseOnWindow(Qt::Key_X);
    QVERIFY2(!portZeroA(mark).contains(1), qPrintable(coreLog().mid(mark).join('\n')));

    // The game ends through the quit question; the activity goes with it.
    QTRY_VERIFY_WITH_TIMEOUT(!app->getDeviceManager()->getDeviceController()->isOperationInProgress(), WaitMs);
    QSignalSpy shutdown(emulator, &Emulator::onShutdown);
    ModalAnswerer answers;
    answers.answer<QMessageBox>([](QMessageBox* box) {
        QAbstractButton* button = box->button(QMessageBox::Discard);
        (button ? button : box->button(QMessageBox::Ok))->click();
    });
    pressOnWindow(Qt::Key_Escape);
    releaseOnWindow(Qt::Key_Escape);
    QTRY_COMPARE_WITH_TIMEOUT(shutdown.size(), 1, WaitMs);
    QCOMPARE(presence->getActivityState(), QString());
    QCOMPARE(presence->getActivityDetails(), QString());
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    logPath = QDir(dir.path()).filePath(QStringLiteral("testcore.log"));
    VistrelApp* app =
        MockReaderProgram::startWithTestCore(argv[0], QDir(dir.path()).filePath(QStringLiteral("game.sfc")), logPath);
    if (!app)
        return 1;
    TestPlayKeys test(app);
    // Qt Test reads only its own arguments; the program's were taken by the application object.
    const int status = QTest::qExec(&test, 1, argv);
    // The program's own ending is what the application test covers; this harness leaves without taking it down.
    std::fflush(nullptr);
    std::_Exit(status);
}
#include "tst_playkeys.moc"
