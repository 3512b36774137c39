// test-labels: integration gui
// test-timeout: 240
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
// test-env: VISTREL_OWN_DISPLAY=1
#include "MockReaderProgram.h"
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "device/DeviceMocked.h"
#include "emulation/RetroCore.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/app/VistrelApp.h"
#include "platform/desktop/settings/ControlsWidget.h"
#include "platform/desktop/settings/HotkeyBindingWidget.h"
#include "platform/desktop/settings/InputBindingsScreen.h"
#include "platform/desktop/settings/SettingsWindow.h"
#include "platform/desktop/settings/SettingsWindowButtonGroup.h"
#include "platform/desktop/settings/SettingsWindowSelectorButton.h"
#include "platform/desktop/widgets/ClickableLabel.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/TestCoreLog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int WaitMs = 30000;

QString logPath;
QString otherRomPath;

QStringList coreLogFrom(qsizetype mark, const QString& prefix)
{
    QFile file(logPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(mark);
    return lines.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(prefix)));
}

qsizetype coreLogSize()
{
    return coreLogFrom(0, QString()).size();
}

// Everything queued to "RetroThread" before this has been carried out when it returns.
void drainRetroThread()
{
    QMetaObject::invokeMethod(
        RetroCore::instance(), [] {}, Qt::BlockingQueuedConnection);
}

void leftClick(QWidget* widget)
{
    const QPointF centre = QRectF(widget->rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

ClickableLabel* bindingLabel(ControlsWidget* controls, const QString& name)
{
    const QList<ClickableLabel*> all = controls->findChild<QScrollArea*>()->widget()->findChildren<ClickableLabel*>();
    for (ClickableLabel* candidate : all) {
        if (candidate->objectName() == name && !controls->getHotkeyBindingWidget()->isAncestorOf(candidate))
            return candidate;
    }
    return nullptr;
}

} // namespace

// The whole program with the simulated SN reader and the test core: the input device chosen in the controls screen
// reaches the core's ports when the game starts.
class TestPlayInputDevice : public QObject
{
    Q_OBJECT

public:
    explicit TestPlayInputDevice(VistrelApp* app) : app(app) {}

private slots:
    void saveRebindsTheGamesKeys();
    void startAppliesTheScreensInputDeviceOnce();

private:
    VistrelApp* app = nullptr;
};

// A rebound in the controls screen and saved; the game's keyboard map is checked in the game the next test starts.
void TestPlayInputDevice::saveRebindsTheGamesKeys()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
    Window* window = app->getWindow();
    QTRY_COMPARE_WITH_TIMEOUT(window->getRouter()->currentIndex(), int(ViewRouter::GameLauncher), WaitMs);
    SettingsWindow* settings = window->getSettingsWindow();
    QTRY_VERIFY_WITH_TIMEOUT(settings->getInputBindingsScreen(), WaitMs);
    settings->show();
    QVERIFY(QTest::qWaitForWindowExposed(settings));
    for (SettingsWindowSelectorButton* candidate : settings->getSelectorButtons()) {
        if (candidate->accessibleName() == QLatin1String("SettingsWindowSelectorButton::settingsTabController"))
            candidate->click();
    }
    InputBindingsScreen* screen = settings->getInputBindingsScreen();
    QTRY_VERIFY(screen->isVisible());
    ControlsWidget* controls = screen->getControlsWidget();
    QCOMPARE(controls->currentInputDevice(), QStringLiteral("Keyboard"));
    ClickableLabel* a = bindingLabel(controls, QStringLiteral("A"));
    QVERIFY(a);
    leftClick(a);
    QCOMPARE(a->text(), QStringLiteral("..."));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : settings, Qt::Key_K);
    QCOMPARE(a->text(), QStringLiteral("K"));
    screen->getButtonGroup()->getSaveButton()->click();
    QTRY_VERIFY(!settings->isVisible());
}

void TestPlayInputDevice::startAppliesTheScreensInputDeviceOnce()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
    Window* window = app->getWindow();
    ViewRouter* router = window->getRouter();
    Emulator* emulator = window->getEmulator();
    DeviceManager* devices = app->getDeviceManager();
    QTRY_COMPARE_WITH_TIMEOUT(router->currentIndex(), int(ViewRouter::GameLauncher), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(RetroCore::instance()->isCoreLoaded(), WaitMs);
    DeviceBase* reader = devices->getActiveDevice();
    QVERIFY(reader);
    QCOMPARE(reader->getProductId(), VidPidPairs::SnTessik);

    // A GB reader beside the SN one, kept on the readers' thread as the manager keeps its own. The switches go through
    // the slot the device switcher drives: each reader opens, announces itself and gets a controls screen of its own,
    // and the screen before it goes with its connections. The SN screen in between is given "Mouse": only the screen
    // of the reader in use at START counts.
    SettingsWindow* settings = window->getSettingsWindow();
    QVERIFY(settings);
    auto* other = new DeviceMocked(QStringLiteral("gb-tessik"), otherRomPath, false);
    other->moveToThread(reader->thread());
    const QList<DeviceBase*> switches{other, reader, other, reader};
    for (qsizetype step = 0; step < switches.size(); ++step) {
        DeviceBase* next = switches.at(step);
        const QPointer<InputBindingsScreen> before = settings->getInputBindingsScreen();
        devices->setActiveDevice(devices->getActiveDevice(), next);
        QTRY_VERIFY_WITH_TIMEOUT(
            settings->getInputBindingsScreen() && settings->getInputBindingsScreen()->getDevice() == next, WaitMs);
        QVERIFY(!before);
        QCOMPARE(devices->getActiveDevice(), next);
        drainRetroThread();
        QTRY_VERIFY_WITH_TIMEOUT(RetroCore::instance()->isCoreLoaded(), WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(router->currentIndex(), int(ViewRouter::GameLauncher), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!devices->getDeviceController()->isOperationInProgress(), WaitMs);
        if (step == 1) {
            auto* between = settings->getInputBindingsScreen()->getControlsWidget()->findChild<QComboBox*>(
                QStringLiteral("inputsComboBox"));
            QVERIFY(between);
            QTRY_VERIFY_WITH_TIMEOUT(between->findData(QStringLiteral("Mouse")) >= 0, WaitMs);
            const int mouse = between->findData(QStringLiteral("Mouse"));
            between->setCurrentIndex(mouse);
            emit between->activated(mouse);
            QCOMPARE(settings->getInputBindingsScreen()->getControlsWidget()->currentInputDevice(),
                     QStringLiteral("Mouse"));
        }
    }
    drainRetroThread();
    QTRY_VERIFY_WITH_TIMEOUT(RetroCore::instance()->isCoreLoaded(), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(router->currentIndex(), int(ViewRouter::GameLauncher), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(devices->getActiveDevice() && devices->getActiveDevice()->getCartridge(), WaitMs);

    InputBindingsScreen* screen = settings->getInputBindingsScreen();
    QCOMPARE(screen->getDevice(), reader);
    auto* inputs = screen->getControlsWidget()->findChild<QComboBox*>(QStringLiteral("inputsComboBox"));
    QVERIFY(inputs);
    QTRY_VERIFY_WITH_TIMEOUT(inputs->findData(QStringLiteral("Lightgun")) >= 0, WaitMs);
    const int lightgun = inputs->findData(QStringLiteral("Lightgun"));
    inputs->setCurrentIndex(lightgun);
    emit inputs->activated(lightgun);
    QCOMPARE(screen->getControlsWidget()->currentInputDevice(), QStringLiteral("Lightgun"));

    drainRetroThread();
    const qsizetype mark = coreLogSize();
    QSignalSpy ready(emulator, &Emulator::onReady);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window, WaitMs));
    QTest::keyClick(window->windowHandle(), Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, WaitMs);
    QVERIFY2(QTest::qWaitFor([mark] { return coreLogFrom(mark, QStringLiteral("run ")).size() >= 3; }, WaitMs),
             qPrintable(coreLogFrom(mark, QString()).join(QLatin1Char('\n'))));
    drainRetroThread();

    // One call, on "RetroThread" (the host refuses it anywhere else), for the SN reader with "Lightgun": port 0 a
    // joypad (not the mouse of the screen in between), port 1 the test core's light gun, the subclass it declares for
    // that port (for a GB reader or another device port 1 would be a joypad).
    const QStringList calls = coreLogFrom(mark, QStringLiteral("retro_set_controller_port_device "));
    QCOMPARE(calls, QStringList({QStringLiteral("retro_set_controller_port_device 0 1"),
                                 QStringLiteral("retro_set_controller_port_device 1 772")}));

    // The key saved for A in the controls screen plays A on port 0.
    QTRY_COMPARE(window->focusWidget(), emulator);
    const qsizetype pressed = coreLogSize();
    QTest::keyPress(window->windowHandle(), Qt::Key_K);
    const bool played = QTest::qWaitFor(
        [pressed] { return TestCoreLog::portZeroA(coreLogFrom(pressed, QStringLiteral("run "))).contains(1); }, WaitMs);
    QTest::keyRelease(window->windowHandle(), Qt::Key_K);
    QVERIFY2(played, qPrintable(coreLogFrom(pressed, QString()).join(QLatin1Char('\n'))));
}

int main(int argc, char** argv)
{
    Q_UNUSED(argc);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    logPath = QDir(dir.path()).filePath(QStringLiteral("testcore.log"));
    otherRomPath = QDir(dir.path()).filePath(QStringLiteral("other.gb"));
    QFile otherRom(otherRomPath);
    if (!otherRom.open(QIODevice::WriteOnly) ||
        otherRom.write(RomGenerator::generate(RomGenerator::Kind::GameBoy)) <= 0)
        return 1;
    otherRom.close();
    VistrelApp* app =
        MockReaderProgram::startWithTestCore(argv[0], QDir(dir.path()).filePath(QStringLiteral("game.sfc")), logPath);
    if (!app)
        return 1;
    TestPlayInputDevice test(app);
    MockReaderProgram::runAndLeave(&test, argv[0]);
}
#include "tst_playinputdevice.moc"
