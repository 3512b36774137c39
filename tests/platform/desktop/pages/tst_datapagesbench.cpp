// test-labels: gui integration
// test-timeout: 600
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}
#include "camerasave/CameraSaveGenerator.h"
#include "device/Archive.h"
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "platform/common/GameHost.h"
#include "platform/common/MessageLog.h"
#include "platform/desktop/pages/AnimatedCell.h"
#include "platform/desktop/pages/DraggablePhotoLabel.h"
#include "platform/desktop/pages/ManagePage.h"
#include "platform/desktop/pages/ModalAnswerer.h"
#include "platform/desktop/pages/PhotosPage.h"
#include "platform/desktop/pages/ProgressGridWidget.h"
#include "platform/desktop/window/Navbar.h"
#include "platform/desktop/window/NavbarMenu.h"
#include "platform/desktop/window/NavbarSubmenu.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/NotificationService.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ReaderEmulator.h"
#include "support/ThreadDrain.h"
#include "support/UmockdevTestbed.h"
#include "update/UpdateManager.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace {

// An upper bound in milliseconds for one wait. The waits below return as soon as their condition
// holds, so a generous value only costs time in a run that fails.
constexpr int WaitMs = 30000;

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// non-empty expected bytes fails in both cases.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly truncates whatever was there, and a short write counts as failure. The
// file is closed when the function returns, so a caller can read it back straight away.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A cell without a "state" property yields an empty string and is counted for no named state.
int cellsInState(const ProgressGridWidget* grid, const QString& state)
{
    int count = 0;
    for (const AnimatedCell* cell : grid->cells())
        count += cell->property("state").toString() == state ? 1 : 0;
    return count;
}

// Byte i is (i * 31 + seed) modulo 256, so seed 3 starts 3, 34, 65. As 31 is odd, all 256 values
// come up before the pattern repeats. Two seeds that differ modulo 256 differ at every position,
// so even a single byte from the wrong array shows in a comparison.
QByteArray patterned(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed) & 0xFF);
    return bytes;
}

} // namespace

// The transfer pages and the gallery against the program's real serial path: a reader emulator behind an umockdev
// pty, where bytes really cross the line, paced, broken or cut off.
class TestDataPagesBench : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pacedGameBackupMovesGridAndDataFlow();
    void unstableMarkerKeepsTheExistingFile();
    void readerPulledMidReadKeepsTheExistingFile();
    void failedDeleteKeepsThePhotos();
    void cutOffSaveUploadIsToldWithItsVaultCopy_data();
    void cutOffSaveUploadIsToldWithItsVaultCopy();

private:
    bool plug(const ReaderEmulator::CartridgeImage& cartridge);
    void startWithFile(ManagePage* page, const QString& path);

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<UmockdevTestbed> bed;
    std::unique_ptr<ReaderEmulator> emulator;
    // A plain member, so one host serves all tests of the run; init() and cleanup() rebuild only
    // what is held by pointer.
    GameHost host;
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<QWidget> window;
    // Set only by the upload test, which needs the full main window; the other tests put a page
    // into the bare widget above. The QPointer is null when no window was made or when it is
    // already gone, so the delete in cleanup() does nothing then.
    QPointer<Window> mainWindow;
    std::unique_ptr<ModalAnswerer> answers;
    // What addReader() returned for the plugged reader. It is needed again to get the pty's master
    // end and to pull the reader.
    QString tty;
};

// Qt Test calls this before every test function and every data row, so each one gets its own
// folder, testbed, emulator and manager. The emulator is only configured here; it starts in
// plug(), once there is a pty to serve.
void TestDataPagesBench::init()
{
    // umockdev stands in for the hardware by intercepting the process's device access through
    // LD_PRELOAD, so without the preload the testbed's reader would not be seen.
    QVERIFY2(UmockdevTestbed::isPreloadActive(), "the umockdev preload is missing");
    // The settings and the notifications are singletons that outlive a test. Several tests expect
    // exactly one toast or entry, so leftovers from an earlier row would spoil their counts.
    SettingsStore::instance()->clear();
    NotificationService::instance()->dismissAllToasts();
    NotificationService::instance()->clearNotifications();
    folder = std::make_unique<QTemporaryDir>();
    bed = std::make_unique<UmockdevTestbed>();
    QVERIFY(bed->isValid());
    emulator = std::make_unique<ReaderEmulator>(ReaderEmulator::Dialect::Streaming);
    ReaderEmulator::FirmwareVersions firmware;
    firmware.readerMajor = 9;
    firmware.readerMinor = 6;
    emulator->setFirmware(firmware);
    updates = std::make_unique<UpdateManager>();
    manager = std::make_unique<DeviceManager>(updates.get());
    window = std::make_unique<QWidget>();
    window->resize(1200, 700);
    answers = std::make_unique<ModalAnswerer>();
}

// Takes things down in reverse order of dependence. The windows and pages were given the manager,
// and the manager was given the update manager, so each goes before what it points to. The
// emulator works on a descriptor that belongs to the testbed, so it stops before the testbed is
// destroyed.
void TestDataPagesBench::cleanup()
{
    answers.reset();
    delete mainWindow;
    window.reset();
    manager.reset();
    updates.reset();
    // init() can stop at a failed check before the emulator has been made.
    if (emulator)
        emulator->stop();
    emulator.reset();
    bed.reset();
    folder.reset();
}

// Puts the cartridge in, adds the reader and waits until the manager has it as active device with
// a connected cartridge. Returns false if the reader cannot be added, the emulator does not start
// or the wait runs out. Faults and pacing are set by the tests after this call, so that detection
// itself runs undisturbed.
bool TestDataPagesBench::plug(const ReaderEmulator::CartridgeImage& cartridge)
{
    emulator->setCartridge(cartridge);
    tty = bed->addReader({0x16D0, 0x123D, QStringLiteral("CVBENCH0001")});
    if (tty.isEmpty() || !emulator->start(bed->masterFd(tty)))
        return false;
    // The spy has to exist before the timer starts, or an early device change would be missed and
    // the wait would run to its limit.
    QSignalSpy changed(manager.get(), &DeviceManager::onActiveDeviceChanged);
    manager->startTimer();
    return QTest::qWaitFor(
        [this, &changed] {
            // The active device and its cartridge can both still be null while detection runs.
            // Waiting for the controller to be idle as well keeps a test's own operation from
            // colliding with one that detection started.
            DeviceBase* reader = manager->getActiveDevice();
            return !changed.isEmpty() && reader && reader->getCartridge() && reader->getCartridge()->isConnected &&
                   !manager->getDeviceController()->isOperationInProgress();
        },
        WaitMs);
}

// The answer is registered before the click, because a modal dialog opened by the click would keep
// click() from returning until it is closed.
void TestDataPagesBench::startWithFile(ManagePage* page, const QString& path)
{
    answers->chooseFile(path);
    page->getPageActionButton()->click();
}

void TestDataPagesBench::pacedGameBackupMovesGridAndDataFlow()
{
    RomGenerator::GameBoyOptions options;
    options.title = "BENCH BIG";
    // In the Game Boy header the ROM size is 32 KiB shifted left by this code, so 5 gives 32 KiB *
    // 32 = 1 MiB, which the size check below confirms.
    options.romSizeCode = 0x05;
    ReaderEmulator::CartridgeImage cartridge;
    cartridge.image = RomGenerator::makeGameBoy(options);
    QCOMPARE(cartridge.image.size(), 1024 * 1024);
    QVERIFY(plug(cartridge));
    emulator->setPacing(300 * 1000, 1000);

    // The parent widget owns the page, so resetting the window in cleanup() deletes it too.
    auto* page = new ManagePage(&host, nullptr, manager.get(), DeviceProperties::ReadGame, window.get());
    page->resize(1200, 700);
    window->show();
    ProgressGridWidget* grid = page->getProgressGrid();
    auto* flow = page->findChild<QLabel*>(QStringLiteral("dataFlow"));
    // Taken before the transfer starts, so that the end of the test can check that the label went
    // back to this text.
    const QString idle = flow->text();
    DeviceController* controller = manager->getDeviceController();
    QList<float> seen;
    // Holds the first mismatch only. A QVERIFY inside the lambda would merely return from the
    // lambda and let the test run on, so the finding is kept here and checked after the transfer.
    QString mismatch;
    // Connected after the page was built. Qt calls the slots of a signal in the order they were
    // connected, so a direct connection made by the page's constructor has already updated the
    // grid and label when this check looks at them.
    connect(controller, &DeviceController::onOperationProgress, this,
            [&](DeviceProperties::Command command, float progress, QByteArray) {
                if (command != DeviceProperties::ReadGame)
                    return;
                seen.append(progress);
                // The share of the 256 cells is rounded up and capped: 10% is 25.6 and gives 26
                // cells, 50% gives 128, and any progress above zero fills at least one.
                const int expected = std::min(256, int(std::ceil(256.0f * progress / 100.0f)));
                const int complete = cellsInState(grid, QStringLiteral("complete"));
                const QStringList lines = flow->text().split(QLatin1Char('\n'));
                if (mismatch.isEmpty() && complete != expected)
                    mismatch = QStringLiteral("%1%: %2 complete cells").arg(progress).arg(complete);
                // The label may show at most three lines, and the first must begin with "0x".
                if (mismatch.isEmpty() && (lines.size() > 3 || !lines.first().startsWith(QStringLiteral("0x"))))
                    mismatch = QStringLiteral("data flow: ") + flow->text();
            });
    QSignalSpy toasts(NotificationService::instance(), &NotificationService::toastAdded);
    const QString target = folder->filePath(QStringLiteral("big.gb"));
    startWithFile(page, target);
    QTRY_COMPARE_WITH_TIMEOUT(toasts.count(), 1, 120000);
    QCOMPARE(toasts.first().at(0).value<Notification>().title, QStringLiteral("Backup Complete"));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // Without a minimum number of reports, a transfer that never reported progress would pass both
    // the mismatch check and the loop below.
    QVERIFY2(seen.size() > 10, qPrintable(QString::number(seen.size())));
    for (qsizetype i = 1; i < seen.size(); ++i)
        QVERIFY(seen.at(i) >= seen.at(i - 1));
    QCOMPARE(readAll(target), cartridge.image);
    QCOMPARE(flow->text(), idle);
    // The grid may take up to five seconds to empty after the toast, while the label must already
    // be back to its idle text.
    QTRY_COMPARE_WITH_TIMEOUT(cellsInState(grid, QStringLiteral("empty")), 256, 5000);
}

void TestDataPagesBench::unstableMarkerKeepsTheExistingFile()
{
    RomGenerator::GameBoyOptions options;
    // In the Game Boy header, type 0x03 is an MBC1 cartridge with RAM and battery, and RAM size
    // code 0x02 means 8 KiB, matching the 8192 bytes of save below.
    options.cartridgeType = 0x03;
    options.ramSizeCode = 0x02;
    ReaderEmulator::CartridgeImage cartridge;
    cartridge.image = RomGenerator::makeGameBoy(options);
    cartridge.save = patterned(8192, 3);
    QVERIFY(plug(cartridge));
    // Injected after plug(), and for the save read only, so the cartridge is detected normally and
    // the fault strikes the backup.
    emulator->injectUnstableMarker(ReaderEmulator::ReadSave, 1000);

    auto* page = new ManagePage(&host, nullptr, manager.get(), DeviceProperties::ReadSave, window.get());
    window->show();
    const QString target = folder->filePath(QStringLiteral("kept.sav"));
    // The target already holds an older backup. Seeds 99 and 3 differ at every byte, so a
    // truncated or partly overwritten file cannot pass for the old one.
    const QByteArray earlier = patterned(8192, 99);
    QVERIFY(writeFile(target, earlier));
    QSignalSpy toasts(NotificationService::instance(), &NotificationService::toastAdded);
    startWithFile(page, target);
    QTRY_COMPARE_WITH_TIMEOUT(toasts.count(), 1, WaitMs);
    QCOMPARE(toasts.first().at(0).value<Notification>().title, QStringLiteral("Save Backup Failed"));
    QCOMPARE(readAll(target), earlier);
    // After the failure the page must be ready for another attempt, with its button back at START
    // and enabled.
    QCOMPARE(page->getPageActionButton()->text(), QStringLiteral("START"));
    QVERIFY(page->getPageActionButton()->isEnabled());
}

void TestDataPagesBench::readerPulledMidReadKeepsTheExistingFile()
{
    RomGenerator::GameBoyOptions options;
    options.cartridgeType = 0x03;
    // RAM size code 0x03 means 32 KiB, four times the save of the test above, which gives the
    // paced read more to do.
    options.ramSizeCode = 0x03;
    ReaderEmulator::CartridgeImage cartridge;
    cartridge.image = RomGenerator::makeGameBoy(options);
    cartridge.save = patterned(32768, 5);
    QVERIFY(plug(cartridge));
    // Slow enough that the read is still running when the reader goes.
    emulator->setPacing(4000, 1000);

    auto* page = new ManagePage(&host, nullptr, manager.get(), DeviceProperties::ReadSave, window.get());
    window->show();
    const QString target = folder->filePath(QStringLiteral("kept.sav"));
    const QByteArray earlier = patterned(32768, 77);
    QVERIFY(writeFile(target, earlier));
    DeviceController* controller = manager->getDeviceController();
    QSignalSpy progress(controller, &DeviceController::onOperationProgress);
    QSignalSpy ends(controller, &DeviceController::onOperationEnd);
    QSignalSpy lost(manager.get(), &DeviceManager::onLost);
    startWithFile(page, target);
    // The first progress report shows that the read is under way, so the pull below hits a running
    // transfer and not its start.
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty(), WaitMs);

    // The emulator stops first, because it serves the pty that removeReader() takes away.
    emulator->stop();
    QVERIFY(bed->removeReader(tty));
    // The loss of the device and the end of the operation are separate signals. Both are awaited,
    // in whichever order they come, before the file and the page are looked at.
    QTRY_VERIFY_WITH_TIMEOUT(!lost.isEmpty() && !ends.isEmpty(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!controller->isOperationInProgress(), WaitMs);
    QCOMPARE(readAll(target), earlier);
    QCOMPARE(page->getPageActionButton()->text(), QStringLiteral("START"));
    QVERIFY(page->getPageActionButton()->isEnabled());
    // The toasts are counted only after this, so that a second one raised by a still pending event
    // would be noticed. The lost reader and the failed backup together may show one toast.
    QVERIFY(ThreadDrain::postedEvents());
    const QList<Notification> toasts = NotificationService::instance()->getToasts();
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first().title, QStringLiteral("Save Backup Failed"));
}

void TestDataPagesBench::failedDeleteKeepsThePhotos()
{
    ReaderEmulator::CartridgeImage cartridge;
    cartridge.image = RomGenerator::generate(RomGenerator::Kind::GameBoyCamera);
    cartridge.save = CameraSaveGenerator::saveWithPhotos({2, 7});
    QVERIFY(plug(cartridge));
    QVERIFY(manager->getActiveDevice()->getCartridge()->isCamera);

    auto* page = new PhotosPage(manager.get(), window.get());
    // This page has no router around it, so the test gives it an index and then passes the same
    // index to checkRouterChangeView(), which starts the first read.
    page->setPageIndex(7);
    window->show();
    DeviceController* controller = manager->getDeviceController();
    QSignalSpy ends(controller, &DeviceController::onOperationEnd);
    page->checkRouterChangeView(7);
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, WaitMs);
    // Lists the positions of the labels that hold a photo, worked out anew at each call. The
    // trailing underscore is needed because "slots" is a Qt macro.
    const auto filled = [page] {
        QList<int> slots_;
        for (int k = 0; k < page->getLabels().size(); ++k) {
            if (page->getLabels().at(k)->hasPhoto())
                slots_.append(k);
        }
        return slots_;
    };
    QCOMPARE(filled(), (QList<int>{2, 7}));

    // Set only after the gallery has been filled, so that the delete's write fails against photos
    // that are already on show.
    emulator->corruptReady(ReaderEmulator::WriteSave, 3);
    QSignalSpy fails(controller, &DeviceController::onOperationFail);
    // Created after the first read, so it counts only what the delete sets off: the write first,
    // then the read that follows the failure. That is why two starts are awaited below.
    QSignalSpy starts(controller, &DeviceController::onOperationStart);
    answers->answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    page->findChild<QPushButton*>(QStringLiteral("deleteButton"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!fails.isEmpty(), 60000);
    QCOMPARE(fails.first().at(0).value<DeviceProperties::Command>(), DeviceProperties::WriteSave);
    QCOMPARE(filled(), (QList<int>{2, 7}));
    // The save is read again after the failure; the photos are still there.
    QTRY_VERIFY_WITH_TIMEOUT(starts.count() >= 2 && !controller->isOperationInProgress(), WaitMs);
    QCOMPARE(starts.last().at(0).value<DeviceProperties::Command>(), DeviceProperties::ReadSave);
    QCOMPARE(filled(), (QList<int>{2, 7}));
    // The emulated cartridge must still hold its original bytes, not just the page its pictures.
    QCOMPARE(emulator->save(), cartridge.save);
}

// Qt Test pairs this with the test by the _data suffix and runs the test once for each row, with
// init() and cleanup() around each.
void TestDataPagesBench::cutOffSaveUploadIsToldWithItsVaultCopy_data()
{
    QTest::addColumn<bool>("pulled");
    QTest::newRow("reader silent") << false;
    QTest::newRow("reader pulled") << true;
}

void TestDataPagesBench::cutOffSaveUploadIsToldWithItsVaultCopy()
{
    QFETCH(bool, pulled);
    const QString told = QStringLiteral("The save was not written to the cartridge; its previous save is in the vault");
    // Notifications must equal the whole sentence, while the log check further down accepts any
    // line that contains it.
    const auto entriesTelling = [&told](const QList<Notification>& entries) {
        return std::count_if(entries.cbegin(), entries.cend(),
                             [&told](const Notification& entry) { return entry.message == told; });
    };
    MessageLog log;
    RomGenerator::GameBoyOptions options;
    options.cartridgeType = 0x03;
    options.ramSizeCode = 0x02;
    ReaderEmulator::CartridgeImage cartridge;
    cartridge.image = RomGenerator::makeGameBoy(options);
    // A save of each row's own, so that one row's vault copy cannot stand in for another's.
    cartridge.save = patterned(8192, pulled ? 31 : 21);
    // The guided tour's modal callouts would stop the cartridge insertion.
    SettingsStore::instance()->setValue(SettingsKeys::APP_TOUR_COMPLETED, true);
    // The automatic logins' probes go to a closed local port instead of the services.
    SettingsStore::instance()->setValue(SettingsKeys::CONNECTIVITY_TARGETS,
                                        QStringLiteral("achievements=http://127.0.0.1:9/ discord=http://127.0.0.1:9/"));
    // The window exists before the reader is plugged in, so it lives through the insertion as it
    // would in use. The settings above have to be in place before it is built.
    mainWindow = new Window(&host, manager.get(), nullptr, nullptr);
    mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
    QVERIFY(plug(cartridge));
    // Fetched now, because there may be no active device to ask once the reader is lost.
    const QString vault = manager->getActiveDevice()->getArchive()->getVaultPath();

    Navbar* navbar = mainWindow->getNavbar();
    QTest::mouseClick(navbar->getMenu()->getDataTab(), Qt::LeftButton);
    // The item is picked by position, so its accessible name is checked to catch a reordered
    // submenu.
    QPushButton* item = navbar->getSubmenu()->getItem(3);
    QCOMPARE(item->accessibleName(), QStringLiteral("NavbarSubmenu::navbarUploadSaveButton"));
    QTRY_VERIFY_WITH_TIMEOUT(item->isEnabled(), WaitMs);
    QTest::mouseClick(item, Qt::LeftButton);
    auto* page = qobject_cast<ManagePage*>(mainWindow->getRouter()->currentWidget());
    QVERIFY(page);
    QCOMPARE(mainWindow->getRouter()->currentIndex(), int(ViewRouter::UploadSave));

    // The reader takes the write's command and answers nothing more to it.
    emulator->dropReply(ReaderEmulator::WriteSave, 1000);
    QSignalSpy lost(manager.get(), &DeviceManager::onLost);
    const QString upload = folder->filePath(QStringLiteral("upload.sav"));
    // Seed 22 differs from both rows' saves (21 and 31) at every byte, so any uploaded byte that
    // reached the cartridge would show up in the comparison below.
    QVERIFY(writeFile(upload, patterned(8192, 22)));
    startWithFile(page, upload);
    // The cut must come after the write command has arrived, otherwise the pulled row would test a
    // write that never began.
    QTRY_COMPARE_WITH_TIMEOUT(emulator->countCommands(ReaderEmulator::WriteSave), 1, WaitMs);
    if (pulled) {
        emulator->stop();
        QVERIFY(bed->removeReader(tty));
    }
    // In the silent row nothing is unplugged, so the loss has to follow from the missing answers
    // alone, hence the longer limit.
    QTRY_VERIFY_WITH_TIMEOUT(!lost.isEmpty(), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(entriesTelling(NotificationService::instance()->getNotifications()), 1, WaitMs);
    const QStringList warnings = log.warnings();
    QVERIFY2(std::count_if(warnings.cbegin(), warnings.cend(),
                           [&told](const QString& line) { return line.contains(told); }) == 1,
             qPrintable(warnings.join(QLatin1Char('\n'))));
    QCOMPARE(emulator->save(), cartridge.save);
    // Reads every file below the vault folder and looks for the old save by content, so the test
    // does not depend on how the vault names or sorts its copies.
    QList<QByteArray> kept;
    for (QDirIterator it(vault, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        kept.append(readAll(it.next()));
    QVERIFY2(kept.contains(cartridge.save), qPrintable(QStringLiteral("%1 vault copies").arg(kept.size())));

    // Whoever plugs the reader in again still has the failure before them.
    if (pulled) {
        // The same ids and serial as in plug(), so the same reader comes back. The tty is stored
        // again because it need not be the earlier one.
        tty = bed->addReader({0x16D0, 0x123D, QStringLiteral("CVBENCH0001")});
        QVERIFY(!tty.isEmpty());
        QVERIFY(emulator->start(bed->masterFd(tty)));
    }
    // The silent row reaches this without any replugging, so there the manager has to find the
    // reader again by itself. Both pointers are checked because they can be null after the loss.
    QTRY_VERIFY_WITH_TIMEOUT(manager->getActiveDevice() && manager->getActiveDevice()->getCartridge() &&
                                 manager->getActiveDevice()->getCartridge()->isConnected,
                             WaitMs);
    QVERIFY(ThreadDrain::postedEvents());
    // This looks at the toasts on show, not at the history checked above: the reconnect must
    // neither remove the failure nor add another toast.
    QCOMPARE(entriesTelling(NotificationService::instance()->getToasts()), 1);
    QCOMPARE(NotificationService::instance()->getToasts().size(), 1);
    QCOMPARE(emulator->save(), cartridge.save);
}

int main(int argc, char* argv[])
{
    // Runs before QApplication, which removes the arguments it recognises from argv. This step is
    // why main() is written out instead of using QTEST_MAIN.
    UmockdevTestbed::ensurePreloaded(argc, argv);
    QApplication app(argc, argv);
    TestDataPagesBench test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datapagesbench.moc"
