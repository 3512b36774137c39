// test-labels: gui integration
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
// test-link: vistrel_testsupport_emulation
#include "device/DeviceManager.h"
#include "emulation/RetroCore.h"
#include "input/ActionHotkeySettings.h"
#include "platform/common/Emulator.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/settings/SettingsWindow.h"
#include "platform/desktop/window/ViewRouter.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/VidPidPairs.h"
#include "update/UpdateManager.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// START with a loaded core: the test core stands in for a console's core.
class TestCartDetailsWidgetStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void startInitialisesGameView();
    void playHotkeyStartsToo();
    void failedLoadReturnsToStart();

private:
    QTemporaryDir folder;
    GameHost host;
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<QWidget> body;
    std::unique_ptr<SettingsWindow> settings;
    Emulator* emulator = nullptr;
    CartDetailsWidget* page = nullptr;
};

void TestCartDetailsWidgetStart::initTestCase()
{
    const QString testCore = QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE"));
    QVERIFY2(QFile::exists(testCore), qPrintable(testCore));
    SettingsStore::instance()->setValue(SettingsKeys::activeEmulationCoreKey(VidPidPairs::GbTessik), testCore);
    // The user's own core file, which the core selector keeps.
    SettingsStore::instance()->setValue(
        SettingsKeys::ACTIVE_EMULATION_CORE_CUSTOM + QString::number(VidPidPairs::GbTessik), true);
    // Nothing listens there: the cover request fails at once and never leaves the machine.
    SettingsStore::instance()->setValue(SettingsKeys::COVER_ART_URL, QStringLiteral("http://127.0.0.1:9"));

    const QString romPath = folder.filePath(QStringLiteral("Start.gb"));
    QFile rom(romPath);
    QVERIFY(rom.open(QIODevice::WriteOnly));
    rom.write(RomGenerator::generate(RomGenerator::Kind::GameBoy));
    rom.close();

    updates = std::make_unique<UpdateManager>();
    manager = std::make_unique<DeviceManager>(updates.get());
    body = std::make_unique<QWidget>();
    emulator = new Emulator(manager.get(), body.get());
    settings = std::make_unique<SettingsWindow>(&host, manager.get(), emulator, body.get());
    auto* router = new ViewRouter(&host, manager.get(), emulator, settings.get(), body.get());
    page = router->getCartDetailsWidget();
    body->show();
    QVERIFY(QTest::qWaitForWindowExposed(body.get()));

    RetroCore* core = RetroCore::instance();
    core->setup(manager.get(), emulator);
    QSignalSpy active(manager.get(), &DeviceManager::onActiveDeviceChanged);
    manager->setMockMode(true, QStringLiteral("gb-tessik"), romPath);
    QSet<QString> names;
    manager->searchMockedDevices(names);
    QTRY_COMPARE_WITH_TIMEOUT(active.count(), 1, 15000);
    QMetaObject::invokeMethod(core, &RetroCore::init, Qt::BlockingQueuedConnection);
    QVERIFY(core->isCoreLoaded());
}

void TestCartDetailsWidgetStart::cleanupTestCase()
{
    QVERIFY(RetroCore::instance()->stopRetroThread());
    settings.reset();
    body.reset();
    manager.reset();
    updates.reset();
}

void TestCartDetailsWidgetStart::init()
{
    page->getStartControllerWidget()->getStartButton()->reset();
}

void TestCartDetailsWidgetStart::startInitialisesGameView()
{
    QSignalSpy initialised(emulator, &Emulator::onInitialize);
    QSignalSpy notLoaded(RetroCore::instance(), &RetroCore::onCoreNotLoaded);
    StartControllerButton* start = page->getStartControllerWidget()->getStartButton();
    start->click();
    QCOMPARE(initialised.count(), 1);
    QCOMPARE(notLoaded.count(), 0);
    QVERIFY(!start->isEnabled());
    QVERIFY(start->isChecked());
    QCOMPARE(start->text(), QStringLiteral("START"));
}

void TestCartDetailsWidgetStart::playHotkeyStartsToo()
{
    QSignalSpy initialised(emulator, &Emulator::onInitialize);
    emit ActionHotkeySettings::instance()->playAction();
    QCOMPARE(initialised.count(), 1);
}

void TestCartDetailsWidgetStart::failedLoadReturnsToStart()
{
    StartControllerButton* start = page->getStartControllerWidget()->getStartButton();
    start->click();
    QVERIFY(!start->isEnabled());
    // Emitted on the host's thread, as a failed game load is.
    RetroCore* core = RetroCore::instance();
    QMetaObject::invokeMethod(
        core, [core] { emit core->onCartridgeDataFailed(16); }, Qt::QueuedConnection);
    QTRY_VERIFY(start->isEnabled());
    QVERIFY(!start->isChecked());
    QCOMPARE(start->text(), QStringLiteral("START"));
}

QTEST_MAIN(TestCartDetailsWidgetStart)
#include "tst_cartdetailswidget_start.moc"
