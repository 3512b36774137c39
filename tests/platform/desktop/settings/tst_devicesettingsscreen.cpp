// test-labels: gui integration
// test-timeout: 300
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/settings/DeviceEffectConfigurator.h"
#include "platform/desktop/settings/DeviceSettingsScreen.h"
#include "platform/desktop/settings/SettingsWindow.h"
#include "platform/desktop/settings/SettingsWindowButtonGroup.h"
#include "platform/desktop/settings/SettingsWindowScreenStack.h"
#include "platform/desktop/settings/SettingsWindowSelectorButton.h"
#include "platform/desktop/widgets/stylesheetutil.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/MarkingTranslator.h"
#include "support/ReaderEmulator.h"
#include "support/UmockdevTestbed.h"
#include "update/UpdateManager.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// Upper bound for the waits on the reader; a wait ends early once its condition holds.
constexpr int WaitMs = 30000;
// Command numbers as the emulator records them. Saving Static sends the reset command, saving Dark
// sends the LED write, and the tests check that the other one stays away.
constexpr int FactoryReset = 32;
constexpr int SettingsWriteLed = 8;

} // namespace

// The reader LED screen of the real settings window, over the serial bench and the reader emulator.
class TestDeviceSettingsScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void pageShowsFourEffectsWithStaticChecked();
    void saveAtOnceSendsStatic();
    void darkSendsZeroLedBlocks_data();
    void darkSendsZeroLedBlocks();
    void unavailableEffectsChangeNothing();
    void saveWaitsForReaderOperations();
    void lostReaderHidesAndLanguageRetitles();

private:
    void start(ReaderEmulator::Dialect dialect);
    void openScreen();
    DeviceSettingsScreen* screen() const { return window->getSettingsWindow()->getDeviceScreen(); }
    DeviceEffectTypeButton* effect(int index) const { return screen()->getConfigurator()->getButtons().at(index); }
    QPushButton* saveButton() const { return screen()->getButtonGroup()->getSaveButton(); }
    QList<ReaderEmulator::HostPacket> packetsOf(int command) const;

    // The bed provides the emulated serial device, and the emulator works on a descriptor from it,
    // so the bed has to outlive the emulator.
    std::unique_ptr<UmockdevTestbed> bed;
    std::unique_ptr<ReaderEmulator> reader;
    QString tty;
    GameHost host;
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    QPointer<Window> window;
};

void TestDeviceSettingsScreen::initTestCase()
{
    // Without the preloaded library the program would not see the emulated device, so the run
    // stops here with a message that names the cause.
    QVERIFY2(UmockdevTestbed::isPreloadActive(), "the umockdev preload is missing");
    QVERIFY(stylesheetutil::loadStylesheet(qApp));
    // Both targets point at the local machine, so these connectivity checks do not depend on an
    // outside network.
    SettingsStore::instance()->setValue(SettingsKeys::CONNECTIVITY_TARGETS,
                                        QStringLiteral("achievements=http://127.0.0.1:9/ discord=http://127.0.0.1:9/"));
    // The guided tour's modal callouts would stop the cartridge insertion of these tests.
    SettingsStore::instance()->setValue(SettingsKeys::APP_TOUR_COMPLETED, true);
}

// Starts the emulator before the device manager, so that the reader already answers when the
// search finds it.
void TestDeviceSettingsScreen::start(ReaderEmulator::Dialect dialect)
{
    bed = std::make_unique<UmockdevTestbed>();
    QVERIFY(bed->isValid());
    reader = std::make_unique<ReaderEmulator>(dialect);
    // The streaming reader is given firmware 9.6; the legacy one keeps the emulator's preset.
    if (dialect == ReaderEmulator::Dialect::Streaming) {
        ReaderEmulator::FirmwareVersions firmware;
        firmware.readerMajor = 9;
        firmware.readerMinor = 6;
        reader->setFirmware(firmware);
    }
    RomGenerator::GameBoyOptions options;
    // In the Game Boy cartridge header, type 0x03 is an MBC1 cartridge with RAM and battery, and
    // RAM code 0x02 means 8 KiB. The save below has the same size, 8192 bytes.
    options.cartridgeType = 0x03;
    options.ramSizeCode = 0x02;
    ReaderEmulator::CartridgeImage cartridge;
    cartridge.image = RomGenerator::makeGameBoy(options);
    cartridge.save = QByteArray(8192, '\x5A');
    reader->setCartridge(cartridge);
    tty = bed->addReader({0x16D0, 0x123D, QStringLiteral("CVLED0001")});
    QVERIFY(!tty.isEmpty());
    QVERIFY(reader->start(bed->masterFd(tty)));

    updates = std::make_unique<UpdateManager>();
    manager = std::make_unique<DeviceManager>(updates.get());
    window = new Window(&host, manager.get(), nullptr, nullptr);
    window->show();
    manager->startTimer();
    // The condition holds when the cartridge is connected and no operation is running. The null
    // checks cover the time before a reader and its cartridge are found.
    QVERIFY(QTest::qWaitFor(
        [this] {
            DeviceBase* active = manager->getActiveDevice();
            return active && active->getCartridge() && active->getCartridge()->isConnected &&
                   !manager->getDeviceController()->isOperationInProgress();
        },
        WaitMs));
    QVERIFY(reader->waitUntilIdle(WaitMs));
    // Forgets the packets exchanged while the reader was connected, so the counts in a test cover
    // just what the test causes.
    reader->clearRecords();
}

void TestDeviceSettingsScreen::cleanup()
{
    // The window and the manager go first, since they use the serial device. Then the emulator
    // stops, and the bed with its descriptor goes last.
    delete window;
    manager.reset();
    updates.reset();
    // start() can fail before the emulator exists, and cleanup still runs then.
    if (reader)
        reader->stop();
    reader.reset();
    bed.reset();
}

void TestDeviceSettingsScreen::openScreen()
{
    SettingsWindow* settings = window->getSettingsWindow();
    settings->show();
    QVERIFY(QTest::qWaitForWindowExposed(settings));
    // The tab is found by its accessible name, so its position does not matter. If no tab matches,
    // the comparison after the loop fails.
    for (SettingsWindowSelectorButton* button : settings->getSelectorButtons()) {
        if (button->accessibleName() == QStringLiteral("SettingsWindowSelectorButton::settingsTabDevice"))
            button->click();
    }
    QCOMPARE(settings->getScreenStack()->currentWidget(), screen());
}

// Returns the recorded packets with this command in the order of the record, or an empty list.
// Callers wait for the command first, because first() needs at least one element.
QList<ReaderEmulator::HostPacket> TestDeviceSettingsScreen::packetsOf(int command) const
{
    QList<ReaderEmulator::HostPacket> found;
    for (const ReaderEmulator::HostPacket& packet : reader->hostPackets()) {
        if (packet.command == command)
            found.append(packet);
    }
    return found;
}

void TestDeviceSettingsScreen::pageShowsFourEffectsWithStaticChecked()
{
    start(ReaderEmulator::Dialect::Streaming);
    openScreen();
    auto* title = screen()->findChild<QLabel*>(QStringLiteral("title"));
    QCOMPARE(title->accessibleName(), QStringLiteral("DeviceSettingsScreen::title"));
    QCOMPARE(title->text(), QStringLiteral("LED Effects"));
    QVERIFY(saveButton()->isVisible());
    QVERIFY(!screen()->getButtonGroup()->getRestoreButton()->isVisible());
    const QStringList names{"Static", "Dark", "Pulse", "Strobe"};
    const QList<bool> available{true, true, false, false};
    for (int index = 0; index < 4; ++index) {
        QCOMPARE(effect(index)->text(), names.at(index));
        // The stylesheet fixes the 50 px content width; padding and border come around it.
        QCOMPARE(effect(index)->minimumWidth(), effect(index)->maximumWidth());
        QCOMPARE(effect(index)->contentsRect().width() >= 50, true);
        // The property isEnabled is separate from the widget's own enabled state. Pulse and Strobe
        // have it false but remain enabled widgets, so they still receive clicks, which
        // unavailableEffectsChangeNothing relies on.
        QCOMPARE(effect(index)->property("isEnabled").toBool(), available.at(index));
        QVERIFY(effect(index)->isEnabled());
        QCOMPARE(effect(index)->isChecked(), index == 0);
    }
    QCOMPARE(screen()->getConfigurator()->activeEffect(), QStringLiteral("Static"));
}

void TestDeviceSettingsScreen::saveAtOnceSendsStatic()
{
    start(ReaderEmulator::Dialect::Streaming);
    openScreen();
    QSignalSpy saved(screen(), &DeviceSettingsScreen::onSave);
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    // Emitted when the request is queued, before the reader has read a byte of it.
    QCOMPARE(saved.size(), 1);
    QVERIFY(!window->getSettingsWindow()->isVisible());
    QVERIFY(reader->waitForCommand(FactoryReset, 1, WaitMs));
    QVERIFY(reader->waitUntilIdle(WaitMs));
    const QList<ReaderEmulator::HostPacket> packets = packetsOf(FactoryReset);
    QCOMPARE(packets.size(), 1);
    QCOMPARE(packets.first().bytes, ReaderEmulator::commandPacket(FactoryReset));
    QCOMPARE(reader->protocolViolations(), QStringList());
    QCOMPARE(reader->countCommands(SettingsWriteLed), 0);
}

void TestDeviceSettingsScreen::darkSendsZeroLedBlocks_data()
{
    QTest::addColumn<int>("dialect");
    QTest::newRow("streaming") << int(ReaderEmulator::Dialect::Streaming);
    QTest::newRow("legacy") << int(ReaderEmulator::Dialect::Legacy);
}

void TestDeviceSettingsScreen::darkSendsZeroLedBlocks()
{
    QFETCH(int, dialect);
    start(ReaderEmulator::Dialect(dialect));
    openScreen();
    effect(1)->click();
    QVERIFY(effect(1)->isChecked());
    QVERIFY(!effect(0)->isChecked());
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    QVERIFY(reader->waitForCommand(SettingsWriteLed, 1, WaitMs));
    // Waiting for the command is not enough, as the LED data follows it. Six blocks of 32 bytes
    // are expected, 192 zero bytes in all.
    QTRY_COMPARE_WITH_TIMEOUT(reader->lastLedBlocks().size(), 6, WaitMs);
    QVERIFY(reader->waitUntilIdle(WaitMs));
    const QList<ReaderEmulator::HostPacket> packets = packetsOf(SettingsWriteLed);
    QCOMPARE(packets.first().kind, ReaderEmulator::PacketKind::Command);
    QCOMPARE(packets.first().bytes, ReaderEmulator::commandPacket(SettingsWriteLed));
    for (const QByteArray& block : reader->lastLedBlocks())
        QCOMPARE(block, QByteArray(32, '\0'));
    QCOMPARE(reader->protocolViolations(), QStringList());
    QCOMPARE(reader->countCommands(FactoryReset), 0);
}

void TestDeviceSettingsScreen::unavailableEffectsChangeNothing()
{
    start(ReaderEmulator::Dialect::Streaming);
    openScreen();
    // Starts from Dark rather than from the preset Static, so a click that fell back to the preset
    // would be noticed.
    effect(1)->click();
    for (int index : {2, 3}) {
        effect(index)->click();
        QCOMPARE(screen()->getConfigurator()->activeEffect(), QStringLiteral("Dark"));
        QVERIFY(effect(1)->isChecked());
        QVERIFY(!effect(0)->isChecked());
    }
    effect(0)->click();
    QVERIFY(effect(0)->isChecked());
    QVERIFY(!effect(1)->isChecked());
    // Static, chosen again after Dark, must lead to the reset command and no LED write.
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    QVERIFY(reader->waitForCommand(FactoryReset, 1, WaitMs));
    QVERIFY(reader->waitUntilIdle(WaitMs));
    QCOMPARE(reader->countCommands(SettingsWriteLed), 0);
}

void TestDeviceSettingsScreen::saveWaitsForReaderOperations()
{
    start(ReaderEmulator::Dialect::Streaming);
    openScreen();
    DeviceController* controller = manager->getDeviceController();
    // Slows the emulator so that reading the save lasts long enough to look at the buttons during
    // it.
    reader->setUnitDelay(20);
    QSignalSpy ended(controller, &DeviceController::onOperationEnd);
    controller->readSave();
    QTRY_VERIFY(controller->isOperationInProgress());
    QVERIFY(!saveButton()->isEnabled());
    // Built in the middle of an operation, this screen has missed its start and must take the
    // state from the controller.
    DeviceSettingsScreen during(manager.get());
    QVERIFY(!during.getButtonGroup()->getSaveButton()->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, WaitMs);
    QVERIFY(saveButton()->isEnabled());
    QVERIFY(during.getButtonGroup()->getSaveButton()->isEnabled());

    reader->setUnitDelay(0);
    // The unanswered read ends in a failure, and the Save button must come back on that path as
    // well.
    reader->dropReply(ReaderEmulator::ReadSave);
    QSignalSpy failed(controller, &DeviceController::onOperationFail);
    controller->readSave();
    // The button has to be seen disabled first. It was enabled before the read, so the check at
    // the end would otherwise prove nothing.
    QTRY_VERIFY(!saveButton()->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, WaitMs);
    QVERIFY(saveButton()->isEnabled());
}

void TestDeviceSettingsScreen::lostReaderHidesAndLanguageRetitles()
{
    start(ReaderEmulator::Dialect::Streaming);
    openScreen();
    effect(1)->click();
    MarkingTranslator marking({"DeviceSettingsScreen", "DeviceEffectConfigurator"});
    QVERIFY(QCoreApplication::installTranslator(&marking));
    auto* title = screen()->findChild<QLabel*>(QStringLiteral("title"));
    // Qt posts the language change to the windows, so the new texts appear only after events are
    // processed.
    QTRY_COMPARE(title->text(), QStringLiteral("~LED Effects~"));
    QVERIFY(screen()->findChild<QLabel*>(QStringLiteral("description"))->text().startsWith(QStringLiteral("~Choose")));
    const QStringList names{"Static", "Dark", "Pulse", "Strobe"};
    for (int index = 0; index < 4; ++index)
        QCOMPARE(effect(index)->text(), QStringLiteral("~%1~").arg(names.at(index)));
    // The selection survives the retitling, and activeEffect keeps giving the untranslated name.
    QCOMPARE(screen()->getConfigurator()->activeEffect(), QStringLiteral("Dark"));
    QVERIFY(QCoreApplication::removeTranslator(&marking));
    QTRY_COMPARE(title->text(), QStringLiteral("LED Effects"));

    QVERIFY(screen()->isVisible());
    reader->stop();
    QVERIFY(bed->removeReader(tty));
    // isHidden is true when the widget itself was hidden. Visibility alone would also be false if
    // just the window around it had gone.
    QTRY_VERIFY_WITH_TIMEOUT(!screen()->isVisible() && screen()->isHidden(), WaitMs);
}

QTEST_MAIN(TestDeviceSettingsScreen)
#include "tst_devicesettingsscreen.moc"
