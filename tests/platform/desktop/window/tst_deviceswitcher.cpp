// test-labels: gui integration
// test-timeout: 300
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}
#include "device/DeviceBase.h"
#include "device/DeviceManager.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/LabelIcon.h"
#include "platform/desktop/window/DeviceSwitcher.h"
#include "platform/desktop/window/DeviceSwitcherActiceDevice.h"
#include "platform/desktop/window/DeviceSwitcherDropdown.h"
#include "platform/desktop/window/DeviceSwitcherDropdownItem.h"
#include "platform/desktop/window/DeviceSwitcherDropdownStoreItem.h"
#include "platform/desktop/window/Navbar.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ReaderEmulator.h"
#include "support/UmockdevTestbed.h"
#include "support/UrlRecorder.h"
#include "update/UpdateManager.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTest>

#include <iostream>
#include <memory>
#include <unistd.h>

namespace {

// Drives the main window's reader list against readers that exist only on an emulated device bed,
// each answered by a ReaderEmulator behind its tty. The same binary plays two parts: main either
// runs the tests or, with --other-instance, becomes a second process that holds a reader until its
// standard input closes. Both processes get the same VISTREL_SHARED_MEMORY_NAME, so a reader held
// by one has to be missing from the other's list of free ones. For each test, init makes a new
// bed, the test plugs readers and calls openWindow, and cleanup takes everything down in the
// opposite order.
constexpr int FindTimeoutMs = 20000;
constexpr quint16 ReaderProductId = 0x134D;

// Owns the emulator, so the reader's answering side is destroyed together with this value. Tests
// keep it in a local to their end, even one whose tty is never read again.
struct PluggedReader
{
    QString tty;
    std::unique_ptr<ReaderEmulator> emulator;
};

// Adds the device before anything else, because the emulator is started on the master side of the
// tty that addReader names. Firmware and cartridge are set before the start, so that the first
// query already finds them.
PluggedReader plug(UmockdevTestbed& bed, const QString& serial)
{
    PluggedReader reader;
    reader.tty = bed.addReader({0x16D0, ReaderProductId, serial});
    reader.emulator = std::make_unique<ReaderEmulator>(ReaderEmulator::Dialect::Streaming);
    ReaderEmulator::FirmwareVersions firmware;
    firmware.readerMajor = 9;
    firmware.readerMinor = 6;
    reader.emulator->setFirmware(firmware);
    ReaderEmulator::CartridgeImage cartridge;
    cartridge.platform = ReaderEmulator::Platform::Nintendo64;
    cartridge.image = RomGenerator::generate(RomGenerator::Kind::Nintendo64);
    reader.emulator->setCartridge(cartridge);
    // An empty tty means there is nothing to serve: the emulator stays unstarted, and the failure
    // shows later when the caller's wait for a device runs out.
    if (!reader.tty.isEmpty())
        reader.emulator->start(bed.masterFd(reader.tty));
    return reader;
}

// Another running instance as far as readers go: this binary with --other-instance, holding the first free reader
// until its input closes.
int runOtherInstance(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    UpdateManager updates;
    auto* manager = new DeviceManager(&updates);
    QObject::connect(manager, &DeviceManager::onActiveDeviceChanged, manager, [](DeviceBase*, DeviceBase* device) {
        // A null device means that no reader is active and prints nothing. The endl also flushes:
        // stdout is a pipe to the parent test, which waits for this line and could time out on
        // text left in a buffer.
        if (device)
            std::cout << "active " << device->getPortName().toStdString() << std::endl;
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app, &input] {
        char buffer[64];
        // read gives 0 once the parent closes its write channel and -1 on an error, and both end
        // the process; bytes that do arrive are dropped. The notifier is switched off first,
        // because a descriptor at end of file stays readable and would fire again.
        if (::read(STDIN_FILENO, buffer, sizeof(buffer)) <= 0) {
            input.setEnabled(false);
            app.quit();
        }
    });
    manager->startTimer();
    const int status = app.exec();
    // The manager goes while the application object and updates, which it was given a pointer to,
    // still exist.
    delete manager;
    return status;
}

// Collects the rows that are neither hidden themselves nor inside a hidden direct parent, from top
// to bottom. findChildren follows the object tree and not the screen, hence the sort; y is
// relative to the parent, so the order holds for rows that share one.
QList<DeviceSwitcherDropdownItem*> shownRows(DeviceSwitcherDropdown* dropdown)
{
    QList<DeviceSwitcherDropdownItem*> rows;
    for (auto* row : dropdown->findChildren<DeviceSwitcherDropdownItem*>()) {
        if (!row->isHidden() && row->parentWidget() && !row->parentWidget()->isHidden())
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    return rows;
}

// Returns the first child of type T that is not itself hidden, or null if there is none. A child
// counts even when a parent further up is hidden.
template <typename T> T* shown(QWidget* parent)
{
    for (T* child : parent->findChildren<T*>()) {
        if (!child->isHidden())
            return child;
    }
    return nullptr;
}

} // namespace

class TestDeviceSwitcher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listsFreeReadersAndSwitches();
    void noFreeReaderInvitesToTheShop();

private:
    void openWindow();
    // Fetched anew on each call. Like dropdown and inWindow, it needs openWindow to have run, as
    // window is null before that.
    DeviceSwitcher* switcher() const { return window->getNavbar()->getDeviceSwitcher(); }
    DeviceSwitcherDropdown* dropdown() const { return switcher()->getDropdown(); }
    // Brings widgets with different parents into one coordinate system. mapTo requires window to
    // be an ancestor of the widget.
    QRect inWindow(QWidget* widget) const { return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()); }

    QString registryBase;
    std::unique_ptr<UmockdevTestbed> bed;
    GameHost host;
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    // Deleted by hand in cleanup. The QPointer turns null with the window, so a later delete does
    // nothing.
    QPointer<Window> window;
};

// Runs once, before any manager exists in this process. The process id in the name, as in
// VistrelTestSwitcher_4242, keeps two runs at the same time from sharing one registry.
void TestDeviceSwitcher::initTestCase()
{
    registryBase = QStringLiteral("VistrelTestSwitcher_%1").arg(QCoreApplication::applicationPid());
    qputenv("VISTREL_SHARED_MEMORY_NAME", registryBase.toUtf8());
}

void TestDeviceSwitcher::init()
{
    // A failed check in init makes Qt Test skip the test function, so a wrong setup is reported
    // here with its value instead of as a row of time-outs.
    QVERIFY2(
        UmockdevTestbed::isPreloadActive(),
        qPrintable(
            QStringLiteral("the umockdev preload is not active (LD_PRELOAD=%1)").arg(UmockdevTestbed::preloadValue())));
    bed = std::make_unique<UmockdevTestbed>();
}

// Works back from the user to the used: the window has a pointer to the manager, the manager one
// to updates, and the readers live on the bed. It also runs after a test that failed early, when
// some of these are still null, which delete and reset accept.
void TestDeviceSwitcher::cleanup()
{
    delete window;
    manager.reset();
    updates.reset();
    bed.reset();
}

void TestDeviceSwitcher::openWindow()
{
    updates = std::make_unique<UpdateManager>();
    manager = std::make_unique<DeviceManager>(updates.get());
    // The guided tour's modal callouts would stop every cartridge insertion of these tests.
    SettingsStore::instance()->setValue(SettingsKeys::APP_TOUR_COMPLETED, true);
    window = new Window(&host, manager.get(), nullptr, nullptr);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Started only now, so that the window already exists when the first reader is found.
    manager->startTimer();
}

void TestDeviceSwitcher::listsFreeReadersAndSwitches()
{
    // Plugged alone, and the wait below ends only when the other process reports it active. That
    // settles which reader is held before the next three appear.
    PluggedReader held = plug(*bed, QStringLiteral("CVN640001"));
    QProcessEnvironment environment = bed->processEnvironment();
    // With the bed's environment the child sees the same emulated devices, and with the same
    // registry name the two processes can tell which readers are taken.
    environment.insert(QStringLiteral("VISTREL_SHARED_MEMORY_NAME"), registryBase);
    QProcess other;
    other.setProgram(QCoreApplication::applicationFilePath());
    other.setArguments({QStringLiteral("--other-instance")});
    other.setProcessEnvironment(environment);
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.start();
    const QByteArray heldLine = "active " + held.tty.toUtf8();
    QByteArray said;
    // The line may arrive in pieces, so each poll appends to said before searching it; said also
    // serves as the failure text.
    QTRY_VERIFY2_WITH_TIMEOUT((said += other.readAllStandardOutput()).contains(heldLine), said.constData(),
                              FindTimeoutMs);

    PluggedReader first = plug(*bed, QStringLiteral("CVN640002"));
    PluggedReader second = plug(*bed, QStringLiteral("CVN640003"));
    PluggedReader third = plug(*bed, QStringLiteral("CVN640004"));
    openWindow();
    // The device list counts the held reader too: one held, one active and two free make 4. The
    // dropdown's own list further down leaves out the first two.
    QTRY_COMPARE_WITH_TIMEOUT(manager->getDeviceList().size(), 4, FindTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(manager->getActiveDevice(), FindTimeoutMs);
    QCOMPARE(manager->getActiveDevice()->getPortName(), first.tty);
    QTRY_COMPARE_WITH_TIMEOUT(dropdown()->getReaders().keys(), QStringList({second.tty, third.tty}), FindTimeoutMs);
    QCOMPARE(switcher()->getActiveDeviceWidget()->getDeviceName(), QStringLiteral("64 Tessik"));

    QTest::mouseClick(switcher()->getActiveDeviceWidget(), Qt::LeftButton);
    QVERIFY(dropdown()->isVisible());
    // The open list is a child of the window and not of the switcher, which is why its place is
    // compared in window coordinates.
    QCOMPARE(dropdown()->parentWidget(), window.data());
    const QList<DeviceSwitcherDropdownItem*> rows = shownRows(dropdown());
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0)->property("port").toString(), second.tty);
    QCOMPARE(rows.at(1)->property("port").toString(), third.tty);
    for (DeviceSwitcherDropdownItem* row : rows) {
        QCOMPARE(row->getStatusLabel()->label()->text(), QStringLiteral("Standby"));
        QCOMPARE(row->getIconPath(), QStringLiteral(":/icons/warning-dot.svg"));
    }
    QCOMPARE(rows.at(0)->findChild<QLabel*>(QStringLiteral("serialLabel"))->text(), QStringLiteral("#CVN640003"));
    QCOMPARE(rows.at(1)->findChild<QLabel*>(QStringLiteral("deviceLabel"))->text(), QStringLiteral("64 Tessik"));

    // The right edges line up and a gap of 10 pixels separates the two. QRect::bottom is the last
    // row inside, so a switcher at y 20 with a height of 40 has bottom 59, and the list has to
    // start at 59 + 1 + 10 = 70.
    const auto checkPlacement = [this] {
        const QRect box = inWindow(switcher()->getActiveDeviceWidget());
        QCOMPARE(dropdown()->geometry().right(), box.right());
        QCOMPARE(dropdown()->y(), inWindow(switcher()).bottom() + 1 + 10);
    };
    checkPlacement();
    // Resized with the list open, so a position worked out only on opening would be caught.
    window->resize(1300, 720);
    QTRY_COMPARE(window->width(), 1300);
    checkPlacement();

    QStringList order;
    // Both are taken before the click, because the handlers below compare against the state from
    // before the switch.
    DeviceBase* before = manager->getActiveDevice();
    DeviceBase* chosen = manager->getDeviceList().value(second.tty);
    connect(switcher(), &DeviceSwitcher::onDeviceSwitching, this, [&] { order.append(QStringLiteral("switching")); });
    connect(switcher(), &DeviceSwitcher::onActiveDeviceChanged, this,
            [&](DeviceBase* oldDevice, DeviceBase* newDevice) {
                order.append(QStringLiteral("changed"));
                QCOMPARE(oldDevice, before);
                QCOMPARE(newDevice, chosen);
            });
    QVERIFY(dropdown()->isVisible());
    // The resize must not have rebuilt the rows, or the click below would go to a widget that is
    // gone.
    QCOMPARE(shownRows(dropdown()), rows);
    QTest::mouseClick(rows.at(0), Qt::LeftButton);
    // Checked without a wait: the whole switch has to happen inside the click, with the
    // announcement ahead of the change.
    QCOMPARE(order, QStringList({QStringLiteral("switching"), QStringLiteral("changed")}));
    QCOMPARE(manager->getActiveDevice(), chosen);
    QVERIFY(!dropdown()->isVisible());
    QCOMPARE(dropdown()->getReaders().keys(), QStringList({first.tty, third.tty}));
    QTRY_VERIFY_WITH_TIMEOUT(window->windowTitle().contains(QLatin1String("CVN640003")), FindTimeoutMs);

    // The end of input makes the other instance leave its event loop, and exit code 0 tells a
    // normal end from a crash.
    other.closeWriteChannel();
    QVERIFY(other.waitForFinished(FindTimeoutMs));
    QCOMPARE(other.exitCode(), 0);
}

void TestDeviceSwitcher::noFreeReaderInvitesToTheShop()
{
    PluggedReader only = plug(*bed, QStringLiteral("CVN640009"));
    openWindow();
    QTRY_VERIFY_WITH_TIMEOUT(manager->getActiveDevice(), FindTimeoutMs);
    // The label pointer may still be null just after the reader turned active, so it is waited for
    // before the list is opened.
    QTRY_VERIFY_WITH_TIMEOUT(dropdown()->getEmptyListLabel(), FindTimeoutMs);
    QTest::mouseClick(switcher()->getActiveDeviceWidget()->getDropdownButton(), Qt::LeftButton);
    QVERIFY(dropdown()->isVisible());
    QVERIFY(shownRows(dropdown()).isEmpty());
    AutoWrappingLabel* sentence = dropdown()->getEmptyListLabel();
    QVERIFY(sentence->isVisible());
    QVERIFY(sentence->text().contains(QLatin1String("shop.corvane.com")));
    // Several children may carry this name, so the one that is visible is looked for instead of
    // the first match.
    QWidget* decoration = nullptr;
    for (QWidget* child : dropdown()->findChildren<QWidget*>(QStringLiteral("decoration"))) {
        if (child->isVisible())
            decoration = child;
    }
    QVERIFY(decoration);
    DeviceSwitcherDropdownStoreItem* store = shown<DeviceSwitcherDropdownStoreItem>(dropdown());
    QVERIFY(store);
    QCOMPARE(store->getLabel()->label()->text(), QStringLiteral("View more"));

    UrlRecorder recorder;
    // The recorder takes https links for this one click, so no browser opens. It is a local, so it
    // is unregistered before it goes out of scope.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    QTest::mouseClick(store, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(recorder.opened.size(), 1);
    QCOMPARE(recorder.opened.at(0).scheme(), QStringLiteral("https"));
    QTRY_VERIFY(!dropdown()->isVisible());
}

int main(int argc, char* argv[])
{
    // Comes first because the child needs neither the widgets nor the test object; its environment
    // was prepared by the parent.
    if (argc >= 2 && qstrcmp(argv[1], "--other-instance") == 0)
        return runOtherInstance(argc, argv);
    // LD_PRELOAD takes effect when a process starts, so this has to come before the application is
    // built up. init still checks the outcome.
    UmockdevTestbed::ensurePreloaded(argc, argv);
    QApplication app(argc, argv);
    TestDeviceSwitcher test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_deviceswitcher.moc"
