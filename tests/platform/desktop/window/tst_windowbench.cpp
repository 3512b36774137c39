// test-labels: gui integration
// test-timeout: 300
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/widgets/GenericAlertBox.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ReaderEmulator.h"
#include "support/ThreadDrain.h"
#include "support/UmockdevTestbed.h"
#include "update/UpdateManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Longest time in milliseconds that one wait may take. The waits poll, so they end as soon as
// their condition holds.
constexpr int WaitMs = 30000;

// Goes through all widgets instead of asking for the active modal one, so two alerts open at once
// count as two. The accessible name keeps other message boxes out of the count.
QList<QMessageBox*> visibleAlerts()
{
    QList<QMessageBox*> found;
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible() && box->accessibleName() == QLatin1String("GenericAlertBox::genericAlertDialog"))
            found.append(box);
    }
    return found;
}

} // namespace

// The main window over the serial bench: a reader emulator behind an umockdev pty raises the reader's alerts.
class TestWindowBench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void unstableSaveReadShowsOneAlertWithTip();

private:
    std::unique_ptr<UmockdevTestbed> bed;
    std::unique_ptr<ReaderEmulator> reader;
    GameHost host;
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    QPointer<Window> window;
};

void TestWindowBench::initTestCase()
{
    QVERIFY2(UmockdevTestbed::isPreloadActive(), "the umockdev preload is missing");
    // The automatic logins' probes go to a closed local port instead of the services.
    SettingsStore::instance()->setValue(SettingsKeys::CONNECTIVITY_TARGETS,
                                        QStringLiteral("achievements=http://127.0.0.1:9/ discord=http://127.0.0.1:9/"));
    bed = std::make_unique<UmockdevTestbed>();
    QVERIFY(bed->isValid());
    reader = std::make_unique<ReaderEmulator>(ReaderEmulator::Dialect::Streaming);
    ReaderEmulator::FirmwareVersions firmware;
    firmware.readerMajor = 9;
    firmware.readerMinor = 6;
    reader->setFirmware(firmware);
    RomGenerator::GameBoyOptions options;
    options.cartridgeType = 0x03;
    options.ramSizeCode = 0x02;
    ReaderEmulator::CartridgeImage cartridge;
    cartridge.image = RomGenerator::makeGameBoy(options);
    cartridge.save = QByteArray(8192, '\x5A');
    reader->setCartridge(cartridge);
    const QString tty = bed->addReader({0x16D0, 0x123D, QStringLiteral("CVBENCH0002")});
    QVERIFY(!tty.isEmpty());
    // The emulator answers on the pty's master end before the manager exists, so the manager does
    // not meet a silent port.
    QVERIFY(reader->start(bed->masterFd(tty)));

    updates = std::make_unique<UpdateManager>();
    manager = std::make_unique<DeviceManager>(updates.get());
    // The guided tour's modal callouts would stop the cartridge insertion of these tests.
    SettingsStore::instance()->setValue(SettingsKeys::APP_TOUR_COMPLETED, true);
    // The window gets plain pointers to the host and the manager, so both must outlive it.
    window = new Window(&host, manager.get(), nullptr, nullptr);
    manager->startTimer();
    // Waits past the connection until the controller is idle, so that the test's first save read
    // does not run into an operation begun on insertion.
    QVERIFY(QTest::qWaitFor(
        [this] {
            DeviceBase* active = manager->getActiveDevice();
            return active && active->getCartridge() && active->getCartridge()->isConnected &&
                   !manager->getDeviceController()->isOperationInProgress();
        },
        WaitMs));
}

void TestWindowBench::cleanupTestCase()
{
    // Teardown runs against the order of construction: the window points to the manager, which was
    // given the update manager, and the emulator uses a descriptor from the testbed.
    delete window;
    manager.reset();
    updates.reset();
    // Cleanup also runs after a failed initTestCase, which may have returned before the reader was
    // made.
    if (reader)
        reader->stop();
    reader.reset();
    bed.reset();
}

void TestWindowBench::unstableSaveReadShowsOneAlertWithTip()
{
    DeviceController* controller = manager->getDeviceController();
    QSignalSpy alerts(controller, &DeviceController::onOperationAlert);
    QStringList titles;
    QStringList texts;
    // Stays -1 until the timer's handler has counted the boxes, so a handler that never got that
    // far cannot look like a count of zero.
    int openDuringSecond = -1;
    // Runs inside the alert's own loop: a second unstable read fails while the first alert is open.
    QTimer poll;
    poll.setInterval(10);
    // A failing check in here returns from the lambda only. The count then keeps its -1, and the
    // wait for 1 at the end of the test fails.
    connect(&poll, &QTimer::timeout, this, [&] {
        const QList<QMessageBox*> open = visibleAlerts();
        if (open.isEmpty())
            return;
        // One pass only: a later tick that found an alert would append a second title and break
        // the comparison with the one-item list.
        poll.stop();
        // The texts are copied while the box is open, since it may be gone once it is closed.
        titles.append(open.at(0)->text());
        texts.append(open.at(0)->informativeText());
        QTRY_VERIFY_WITH_TIMEOUT(!controller->isOperationInProgress(), WaitMs);
        reader->injectUnstableMarker(ReaderEmulator::ReadSave, 100);
        controller->readSave();
        // The spy hears the first alert only once the window's slot, still showing it, returns.
        QTRY_COMPARE_WITH_TIMEOUT(alerts.size(), 1, WaitMs);
        // Delivers what is still queued, so a second box waiting in the event queue would be open
        // before the count.
        QVERIFY(ThreadDrain::postedEvents());
        openDuringSecond = visibleAlerts().size();
        open.at(0)->button(QMessageBox::Ok)->click();
    });
    poll.start();
    reader->injectUnstableMarker(ReaderEmulator::ReadSave, 1000);
    controller->readSave();
    QTRY_COMPARE_WITH_TIMEOUT(openDuringSecond, 1, WaitMs);
    // Both reads raised the signal: the second read's was recorded while the box was open, the
    // first read's after the click, which makes 2 signals for 1 box.
    QCOMPARE(alerts.size(), 2);
    QCOMPARE(titles, QStringList{QStringLiteral("Cartridge Connection Unstable!")});
    const QString tip = GenericAlertBox::extraMessageTexts().value(ErrorMessages::CleanCartridgePins);
    // Every text ends with an empty string, so an empty tip would let the next check pass without
    // proving anything.
    QVERIFY(tip.contains(QLatin1String("<a href=")));
    QVERIFY2(texts.at(0).endsWith(tip), qPrintable(texts.at(0)));
    // The dropped alert does not come back once the first is closed.
    QVERIFY(ThreadDrain::postedEvents());
    QCOMPARE(visibleAlerts().size(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!controller->isOperationInProgress(), WaitMs);
}

// Written out because QTEST_MAIN leaves no room for a call ahead of QApplication. LD_PRELOAD takes
// effect only when a process starts, so it is dealt with first.
int main(int argc, char* argv[])
{
    UmockdevTestbed::ensurePreloaded(argc, argv);
    QApplication app(argc, argv);
    TestWindowBench test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowbench.moc"
