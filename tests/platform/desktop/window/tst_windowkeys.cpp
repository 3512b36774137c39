// test-labels: gui
// test-env: VISTREL_OWN_DISPLAY=1
#include "device/DeviceManager.h"
#include "device/DeviceMocked.h"
#include "input/ActionHotkeySettings.h"
#include "platform/common/Emulator.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "update/UpdateManager.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// Keys that the focused page leaves alone reach the hotkeys through the main window, and only while no game runs.
class TestWindowKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void pageKeysReachHotkeysOnlyInTheActiveWindow();
    void duringPlayOnlyTheGameViewHandsKeysOn();

private:
    GameHost host;
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    QPointer<Window> window;
};

void TestWindowKeys::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("No X display: the window's activation needs the Xvfb display of scripts/run-tests.sh");
    // The automatic logins' probes go to a closed local port instead of the services.
    SettingsStore::instance()->setValue(SettingsKeys::CONNECTIVITY_TARGETS,
                                        QStringLiteral("achievements=http://127.0.0.1:9/ discord=http://127.0.0.1:9/"));
    updates = std::make_unique<UpdateManager>();
    manager = std::make_unique<DeviceManager>(updates.get());
    window = new Window(&host, manager.get(), nullptr, nullptr);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void TestWindowKeys::cleanupTestCase()
{
    delete window;
    manager.reset();
    updates.reset();
}

void TestWindowKeys::pageKeysReachHotkeysOnlyInTheActiveWindow()
{
    QWidget* page = window->getRouter()->currentWidget();
    page->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), page);
    QSignalSpy play(ActionHotkeySettings::instance(), &ActionHotkeySettings::playAction);
    // The key starts a game; with no core loaded that ends in the modal "Core Load Failed" box, closed here.
    QTimer closer;
    connect(&closer, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    closer.start(20);
    QTest::keyClick(page, Qt::Key_Space);
    closer.stop();
    QCOMPARE(play.size(), 1);

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTest::keyClick(page, Qt::Key_Space);
    QCOMPARE(play.size(), 1);
    other.close();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void TestWindowKeys::duringPlayOnlyTheGameViewHandsKeysOn()
{
    Emulator* emulator = window->getEmulator();
    // Without a reader the game view takes no hotkey.
    DeviceMocked reader(QStringLiteral("gb-tessik"), QString(), false);
    emulator->handleActiveDeviceChange(nullptr, &reader);
    retro_system_av_info av{};
    av.geometry = {160, 144, 160, 144, 10.0f / 9.0f};
    emulator->configureEmulator(retro_system_info{}, av);
    QVERIFY(emulator->isRunning());
    QVERIFY(ActionHotkeySettings::instance()->isGameRunning());
    QSignalSpy pause(ActionHotkeySettings::instance(), &ActionHotkeySettings::pauseResumeAction);
    // The play page around the view has the focus: the key passes the window by.
    QWidget* playPage = window->getRouter()->currentWidget();
    playPage->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(window->focusWidget(), playPage);
    QTest::keyClick(playPage, Qt::Key_P);
    QCOMPARE(pause.size(), 0);
    // The game view hands it on, once.
    QTest::keyClick(emulator, Qt::Key_P);
    QCOMPARE(pause.size(), 1);
    emulator->forceShutdown();
    QVERIFY(!ActionHotkeySettings::instance()->isGameRunning());
    emulator->handleActiveDeviceChange(&reader, nullptr);
}

QTEST_MAIN(TestWindowKeys)

#include "tst_windowkeys.moc"
