// test-labels: gui
// test-timeout: 600
#include "device/Archive.h"
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "device/DeviceMocked.h"
#include "device/Encryptor.h"
#include "emulation/RetroCore.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/pages/AnimatedCell.h"
#include "platform/desktop/pages/DataFlowWidget.h"
#include "platform/desktop/pages/ManagePage.h"
#include "platform/desktop/pages/ManagePageOperation.h"
#include "platform/desktop/pages/ProgressGridWidget.h"
#include "romgen/RomGenerator.h"
#include "services/NotificationService.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "update/UpdateManager.h"

#include "core/device/FullDisk.h"
#include "core/device/OpensslCommandLine.h"
#include "platform/desktop/pages/ModalAnswerer.h"
#include "platform/desktop/pages/SimulatedReaderPlug.h"
#include "support/ThreadDrain.h"
#include "support/ThreadHold.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// A save written by another reader, as this reader's key deciphers it: the cipher has no check of its key, so it
// either fails (the usual case) or gives noise whose padding happens to look valid. Empty when none was found.
QByteArray otherReadersBlob(const QByteArray& save, const QString& serial, bool deciphersIntoNoise)
{
    // A wrong-key decryption logs an error on failure, and the loop below makes up to 4096 tries,
    // so all Qt messages are dropped while it runs. The handler is process-wide, so nothing may
    // return between here and the line that puts the previous one back.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QByteArray found;
    // Each pass enciphers the same save again and relies on the output differing from pass to
    // pass. At about one noise result in 256, 4096 tries miss with a chance of roughly one in ten
    // million; callers still check for an empty result.
    for (int i = 0; i < 4096 && found.isEmpty(); ++i) {
        const QByteArray blob = Encryptor::instance()->encrypt(save, QStringLiteral("ANOTHER_SERIAL"));
        // With the flag false, an empty decryption is wanted: true != false accepts the blob. With
        // it true, a non-empty one is wanted: false != true accepts it. The other two combinations
        // go round again.
        if (Encryptor::instance()->decrypt(blob, serial).isEmpty() != deciphersIntoNoise)
            found = blob;
    }
    qInstallMessageHandler(previous);
    return found;
}

// An upper bound for the polling waits, not a fixed pause: they return as soon as their condition
// holds.
constexpr int WaitMs = 30000;
const QString passphrase = QStringLiteral("transfer page bench passphrase");

// A file that can't be opened and an empty file both give an empty array, so callers compare with
// non-empty contents to tell success from failure.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Byte i is seed + 7 * i, cut to eight bits: seed 'a' (97) gives 97, 104, 111 and so on. Saves
// with different seeds differ at every position, so a mix-up of two saves shows at once, as does a
// shifted one.
QByteArray patternedSave(int size, char seed)
{
    QByteArray save(size, '\0');
    for (int i = 0; i < size; ++i)
        save[i] = char(seed + i * 7);
    return save;
}

// The state is read from the cells' dynamic property. A grid that has not been shown yet has no
// cells and gives 0 for every state, so counts mean something only after the first show.
int cellsInState(const ProgressGridWidget* grid, const QString& state)
{
    int count = 0;
    for (const AnimatedCell* cell : grid->cells())
        count += cell->property("state").toString() == state ? 1 : 0;
    return count;
}

// Without toasts this gives a default Notification, so a missing toast fails the comparison of its
// title instead of reading past the end of an empty list.
Notification lastToast()
{
    const QList<Notification> toasts = NotificationService::instance()->getToasts();
    return toasts.isEmpty() ? Notification{} : toasts.last();
}

} // namespace

// Lets the enum be a column type in addColumn and QFETCH. The declaration has to stand at global
// scope, ahead of the first use of the type in a test table.
Q_DECLARE_METATYPE(RomGenerator::Kind)

class TestManagePage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around every test function, and around each row of a
    // table-driven one, so no row sees the pages, reader or files of the row before.
    void init();
    void cleanup();

    // A slot ending in _data only fills the table; Qt Test finds it by name and runs the slot
    // without the suffix once per row. Renaming one of the pair without the other breaks the link.
    void backupSaveWritesTheSaveFile_data();
    void backupSaveWritesTheSaveFile();
    void backupGameWritesTheGameFile();
    void proposedNameIsTheTitleMadeSafe_data();
    void proposedNameIsTheTitleMadeSafe();
    void regionLockedSaveRoundTripsAndRefusesOtherReaders();
    void stoppedGameBackupKeepsTheExistingFile();
    void readerPulledDuringBackupKeepsTheExistingFile();
    void unwritableResultGivesTheFailureToast();
    void oversizedUploadAsksAndCancelLaunchesNothing();
    void unreadableUploadAlertsAndLaunchesNothing();
    void busyReaderRefusesTheLaunch();
    void removedCartridgeClosesTheDialog();
    void gridAndDataFlowFollowAGameBackup();

    void gridFillsInOrder_data();
    void gridFillsInOrder();
    void gridZeroProgressCleansUp();
    void gridIgnoresProgressWhileHidden();
    void gridCellsAreBuiltAtTheFirstShow();
    void writeGameCheckpointsStartAndStopTheWave();
    void dataFlowShowsAtMostThreeFullLines();
    void dataFlowIgnoresOtherCommands();
    void gridAndDataFlowStandStillDuringPlay();
    void workerGoesWithItsPage();
    void languageChangeDuringBackupShowsStop();
    void uploadsReportWithoutShowInFolder_data();
    void uploadsReportWithoutShowInFolder();
    void resultFileOnAFullDiskIsAFailure_data();
    void resultFileOnAFullDiskIsAFailure();
    void emptyUploadIsRefusedWithNothingWritten_data();
    void emptyUploadIsRefusedWithNothingWritten();
    void shortSaveUploadIsRefusedBeforeAnyWrite_data();
    void shortSaveUploadIsRefusedBeforeAnyWrite();
    void saveUploadKeepsTheReplacedSaveInTheVault();

private:
    // A simulated reader with a generated cartridge (and its save beside it) as the active reader.
    bool plug(RomGenerator::Kind kind, const QByteArray& save, bool regionLock = false,
              const QByteArray& rom = QByteArray());
    // The page is a child of the window, which deletes it in cleanup. A test may delete it
    // earlier, since a destroyed child takes itself off its parent.
    ManagePage* showPage(DeviceProperties::Command command);
    // START with the file dialog answered by `path` (an empty path rejects it); records the dialog's proposal.
    void startWithFile(ManagePage* page, const QString& path);
    // Call this before the click that opens the box: the click does not return until the box has
    // been answered. The string that text points to must live until then.
    void pressMessageBoxButton(QMessageBox::StandardButton button, QString* text = nullptr);
    // The save the simulated cartridge holds now, read through the controller.
    QByteArray cartridgeSave();

    // The members are declared in the order they depend on each other, so destruction in reverse
    // order is also right for a test that ends without a reset.
    std::unique_ptr<QTemporaryDir> folder;
    GameHost host;
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<ModalAnswerer> answers;
    // A plain pointer into what plug set up, not owned here. It is null until plug succeeds and
    // again after cleanup.
    DeviceBase* reader = nullptr;
    // These two hold what the latest file dialog offered before it was answered. Each
    // startWithFile overwrites them, so compare them before starting again.
    QString proposedFile;
    QStringList proposedFilters;
};

void TestManagePage::init()
{
    // The settings store and the notification service are singletons that outlive a test, so both
    // are emptied here. The passphrase has to be set after the clear, which would wipe it.
    SettingsStore::instance()->clear();
    SettingsStore::instance()->setValue(SettingsKeys::ARCHIVE_PASSPHRASE, passphrase);
    NotificationService::instance()->dismissAllToasts();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    updates = std::make_unique<UpdateManager>();
    // The manager gets a raw pointer to the update manager, which therefore has to be made first
    // and destroyed last of the two.
    manager = std::make_unique<DeviceManager>(updates.get());
    window = std::make_unique<QWidget>();
    window->resize(1200, 700);
    answers = std::make_unique<ModalAnswerer>();
    proposedFile.clear();
    proposedFilters.clear();
}

// The order matters: pending dialog answers go first, then the window with its pages, which hold a
// pointer to the manager, then the manager, then the update manager it points to. The folder goes
// last, when the objects that use its files are gone.
void TestManagePage::cleanup()
{
    answers.reset();
    window.reset();
    manager.reset();
    updates.reset();
    folder.reset();
    reader = nullptr;
}

bool TestManagePage::plug(RomGenerator::Kind kind, const QByteArray& save, bool regionLock, const QByteArray& rom)
{
    // The cartridge files go into the test's temporary folder, so they disappear with it in
    // cleanup. A null result becomes false, which the callers turn into a test failure with
    // QVERIFY.
    reader = SimulatedReaderPlug::plug(*manager, folder->path(), kind, save, regionLock, rom);
    return reader != nullptr;
}

ManagePage* TestManagePage::showPage(DeviceProperties::Command command)
{
    auto* page = new ManagePage(&host, nullptr, manager.get(), command, window.get());
    page->resize(1200, 700);
    // A child widget becomes visible only when its window is shown too, so both are shown. This
    // matters beyond looks: the grid builds its cells at the first show, and both the grid and the
    // data flow ignore progress while hidden.
    window->show();
    page->show();
    return page;
}

void TestManagePage::startWithFile(ManagePage* page, const QString& path)
{
    // The answer has to be queued before the click, because the dialog is modal and the click
    // returns only after it has closed. The callback reads the dialog's selection while it still
    // is the page's proposal rather than the path given here.
    answers->chooseFile(path, [this](QFileDialog* dialog) {
        proposedFile = dialog->selectedFiles().value(0);
        proposedFilters = dialog->nameFilters();
    });
    page->getPageActionButton()->click();
}

void TestManagePage::pressMessageBoxButton(QMessageBox::StandardButton button, QString* text)
{
    // The text is copied before the button is clicked, since the click closes the box. The pointer
    // is captured by value, so a null one just skips the copy.
    answers->answer<QMessageBox>([button, text](QMessageBox* box) {
        if (text)
            *text = box->text();
        box->button(button)->click();
    });
}

// QVERIFY can't be used in a function that returns a value, so trouble comes back as a short text.
// It can't equal an 8192-byte save, so the caller's QCOMPARE fails and prints the reason.
QByteArray TestManagePage::cartridgeSave()
{
    DeviceController* controller = manager->getDeviceController();
    // Posted events are handled first, so that an operation still on its way to the controller
    // gets the chance to show as in progress before the check.
    if (!ThreadDrain::postedEvents() || controller->isOperationInProgress())
        return "reader busy";
    // The save is read afresh rather than taken from the cartridge object as it stands, so the
    // result reflects what the simulated cartridge holds and not what an earlier read left there.
    controller->readSave();
    if (!QTest::qWaitFor([controller] { return !controller->isOperationInProgress(); }, WaitMs))
        return "read did not end";
    return reader->getCartridge()->saveData;
}

void TestManagePage::backupSaveWritesTheSaveFile_data()
{
    QTest::addColumn<RomGenerator::Kind>("kind");
    QTest::addColumn<QString>("clockOption");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("firstFilter");
    // The number of bytes expected in the file after the save itself. With the clock option on, an
    // 8192-byte save gives a file of 8192 + 48 = 8240 bytes.
    QTest::addColumn<int>("clockBytes");
    QTest::newRow("gb") << RomGenerator::Kind::GameBoyBatteryRam << QString() << QStringLiteral("Save Counter.sav")
                        << QStringLiteral("Game Boy Save File (*.sav)") << 0;
    QTest::newRow("gb clock on") << RomGenerator::Kind::GameBoyClock << QStringLiteral("ON")
                                 << QStringLiteral("Clock Tower.sav") << QStringLiteral("Game Boy Save File (*.sav)")
                                 << 48;
    // An empty option leaves the setting unset, which is a case of its own next to an explicit
    // OFF: a new profile must give a file without clock bytes.
    QTest::newRow("gb clock fresh profile")
        << RomGenerator::Kind::GameBoyClock << QString() << QStringLiteral("Clock Tower.sav")
        << QStringLiteral("Game Boy Save File (*.sav)") << 0;
    QTest::newRow("gb clock off") << RomGenerator::Kind::GameBoyClock << QStringLiteral("OFF")
                                  << QStringLiteral("Clock Tower.sav") << QStringLiteral("Game Boy Save File (*.sav)")
                                  << 0;
    QTest::newRow("gba") << RomGenerator::Kind::GameBoyAdvance << QString() << QStringLiteral("Advance Demo.sav")
                         << QStringLiteral("SAV File (*.sav)") << 0;
    // The one row with another extension: the proposed name and the first filter must both follow
    // the console, .srm here instead of .sav.
    QTest::newRow("snes") << RomGenerator::Kind::SnesLoRom << QString() << QStringLiteral("Vistrel LoROM Demo.srm")
                          << QStringLiteral("Super Nintendo Save File (*.srm)") << 0;
}

void TestManagePage::backupSaveWritesTheSaveFile()
{
    QFETCH(RomGenerator::Kind, kind);
    QFETCH(QString, clockOption);
    QFETCH(QString, fileName);
    QFETCH(QString, firstFilter);
    QFETCH(int, clockBytes);
    if (!clockOption.isEmpty())
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_RTC_IN_SAVE_FILE, clockOption);
    const QByteArray save = patternedSave(8192, 'a');
    QVERIFY(plug(kind, save));
    // The remembered folder and the folder chosen below are different on purpose. The proposal
    // must point into the first, and the setting must hold the second afterwards; with one folder
    // for both, neither check would prove anything.
    const QString lastFolder = folder->filePath(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(lastFolder));
    SettingsStore::instance()->setValue(SettingsKeys::MANAGE_PAGE_OPERATION_LAST_USED_PATH, lastFolder);
    ManagePage* page = showPage(DeviceProperties::ReadSave);
    // The spy must exist before the start, or a quick toast would be missed and the wait below
    // would run into its timeout.
    QSignalSpy toasts(NotificationService::instance(), &NotificationService::toastAdded);

    const QString target = folder->filePath(QStringLiteral("chosen/") + fileName);
    QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
    startWithFile(page, target);
    // The proposal is built from the remembered folder and the cartridge title. For the first row
    // it ends in backups/Save Counter.sav although the file is then stored under chosen.
    QCOMPARE(proposedFile, lastFolder + QLatin1Char('/') + fileName);
    QCOMPARE(proposedFilters.value(0), firstFilter);
    QTRY_COMPARE_WITH_TIMEOUT(toasts.count(), 1, WaitMs);

    const QByteArray written = readAll(target);
    // The size is checked first, so that the comparison of the first 8192 bytes can't hide missing
    // or surplus bytes. The clock bytes, when present, come after the save and leave it unchanged.
    QCOMPARE(written.size(), save.size() + clockBytes);
    QCOMPARE(written.left(save.size()), save);
    const Notification toast = lastToast();
    QCOMPARE(toast.title, QStringLiteral("Save Backup Complete"));
    QCOMPARE(toast.message, QStringLiteral("File was created: ") + fileName);
    QCOMPARE(toast.durationMs, 3000);
    QCOMPARE(toast.actions.size(), 1);
    QCOMPARE(toast.actions.first().label, QStringLiteral("Show in Folder"));
    // The choice made in the dialog becomes the folder proposed next time, and it is stored as a
    // folder, without the file name.
    QCOMPARE(SettingsStore::instance()->getString(SettingsKeys::MANAGE_PAGE_OPERATION_LAST_USED_PATH, QString()),
             QFileInfo(target).absolutePath());
    // After the toast the page must be ready for another run: label, enabled state and launch flag
    // all go back together.
    QCOMPARE(page->getPageActionButton()->text(), QStringLiteral("START"));
    QVERIFY(page->getPageActionButton()->isEnabled());
    QVERIFY(!page->isLaunched());
}

void TestManagePage::backupGameWritesTheGameFile()
{
    QVERIFY(plug(RomGenerator::Kind::GameBoyAdvance, QByteArray()));
    ManagePage* page = showPage(DeviceProperties::ReadGame);
    QSignalSpy toasts(NotificationService::instance(), &NotificationService::toastAdded);
    const QString target = folder->filePath(QStringLiteral("Advance Demo.gba"));
    startWithFile(page, target);
    QCOMPARE(QFileInfo(proposedFile).fileName(), QStringLiteral("Advance Demo.gba"));
    QCOMPARE(proposedFilters,
             (QStringList{QStringLiteral("Game Boy Advance File (*.gba)"), QStringLiteral("All Files (*)")}));
    // Checked straight after the click, before any wait. A game backup can be stopped, so its
    // button turns into STOP for as long as it runs.
    QCOMPARE(page->getPageActionButton()->text(), QStringLiteral("STOP"));
    QTRY_COMPARE_WITH_TIMEOUT(toasts.count(), 1, WaitMs);
    // The generator gives the same image each time for a kind, so the whole file can be compared
    // with a newly generated one.
    QCOMPARE(readAll(target), RomGenerator::generate(RomGenerator::Kind::GameBoyAdvance));
    QCOMPARE(lastToast().title, QStringLiteral("Backup Complete"));
    QCOMPARE(lastToast().message, QStringLiteral("File was created: Advance Demo.gba"));
}

void TestManagePage::proposedNameIsTheTitleMadeSafe_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("Save Counter") << QStringLiteral("Save Counter");
    QTest::newRow("separators") << QStringLiteral("A/B\\C:D") << QStringLiteral("ABCD");
    // The null character is appended as a QChar, because one inside the literal would not be
    // visible as a case of its own. The + binds tighter than <<, so this still fills a single
    // column.
    QTest::newRow("control") << QStringLiteral("A\nB\tC") + QChar(0) << QStringLiteral("ABC");
    QTest::newRow("leading dots") << QStringLiteral("..hidden") << QStringLiteral("hidden");
    // Taking out the slash leaves four dots, and dropping leading dots leaves nothing, so the
    // fallback name is used, as it is for an empty title.
    QTest::newRow("parent") << QStringLiteral("../..") << QStringLiteral("game");
    QTest::newRow("empty") << QString() << QStringLiteral("game");
}

void TestManagePage::proposedNameIsTheTitleMadeSafe()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(ManagePageOperation::safeFileName(title), name);
}

void TestManagePage::regionLockedSaveRoundTripsAndRefusesOtherReaders()
{
    const QByteArray save = patternedSave(8192, 'r');
    QVERIFY(plug(RomGenerator::Kind::GameBoyBatteryRam, save, true));
    QVERIFY(reader->isRegionLocked());
    ManagePage* backup = showPage(DeviceProperties::ReadSave);
    QSignalSpy toasts(NotificationService::instance(), &NotificationService::toastAdded);
    const QString target = folder->filePath(QStringLiteral("Save Counter.cvae"));
    startWithFile(backup, target);
    QCOMPARE(proposedFilters.value(0), QStringLiteral("Corvane Encrypted files (*.cvae)"));
    QTRY_COMPARE_WITH_TIMEOUT(toasts.count(), 1, WaitMs);
    const QByteArray blob = readAll(target);
    // Sixteen bytes stand before the ciphertext, and the rest is a whole number of 16-byte blocks.
    // The check also makes sure that there is something after the first sixteen bytes.
    QVERIFY(blob.size() > 16 && (blob.size() - 16) % 16 == 0);
    QVERIFY2(opensslcli::available(), "the openssl command line (package openssl) is missing");
    // The openssl command line deciphers the file independently of the Encryptor class. A fault
    // that encrypt and decrypt share would still pass a round trip, but not this.
    QCOMPARE(opensslcli::decrypt(blob, passphrase, reader->getSerialNumber()), save);
    backup->hide();

    // Back to the cartridge: the same reader deciphers its own file; the plain save reaches the cartridge.
    DeviceController* controller = manager->getDeviceController();
    ManagePage* upload = showPage(DeviceProperties::WriteSave);
    // Made after the backup has ended, so the count starts at zero and the first end it sees is
    // that of the upload.
    QSignalSpy writes(controller, &DeviceController::onOperationEnd);
    startWithFile(upload, target);
    QTRY_COMPARE_WITH_TIMEOUT(writes.count(), 1, WaitMs);
    QCOMPARE(lastToast().title, QStringLiteral("Save Restored"));
    QCOMPARE(reader->getCartridge()->saveData, save);

    // Another reader's file is refused instead of being written as ciphertext, and so is one that this reader's key
    // deciphers into noise, as it does about one time in 256.
    QSignalSpy starts(controller, &DeviceController::onOperationStart);
    const QByteArray other = patternedSave(8192, 'o');
    for (const bool noise : {false, true}) {
        const QString otherPath = folder->filePath(noise ? QStringLiteral("noise.cvae") : QStringLiteral("other.cvae"));
        // The two kinds need different defences: the first fails to decipher, while the second
        // deciphers without an error and can be told only by what comes out.
        const QByteArray blob = otherReadersBlob(other, reader->getSerialNumber(), noise);
        QVERIFY(!blob.isEmpty());
        QVERIFY(SimulatedReaderPlug::write(otherPath, blob));
        QString alert;
        pressMessageBoxButton(QMessageBox::Ok, &alert);
        if (!noise)
            QTest::ignoreMessage(QtCriticalMsg, "Decryption failed: EVP_Decrypt error");
        startWithFile(upload, otherPath);
        // The box must have appeared with some text; the path in the message tells which of the
        // two files failed.
        QVERIFY2(!alert.isEmpty(), qPrintable(otherPath));
        QCOMPARE(starts.count(), 0);
        QCOMPARE(upload->getPageActionButton()->text(), QStringLiteral("START"));
        QVERIFY(upload->getPageActionButton()->isEnabled());
    }
    // The save is read from the cartridge again, so the check covers the cartridge itself and not
    // just the absence of a start signal.
    controller->readSave();
    QTRY_VERIFY_WITH_TIMEOUT(!controller->isOperationInProgress(), WaitMs);
    QCOMPARE(reader->getCartridge()->saveData, save);
}

void TestManagePage::stoppedGameBackupKeepsTheExistingFile()
{
    // A 1 MiB image together with the packet delay below keeps the backup running long enough for
    // the stop to arrive in the middle of it.
    QVERIFY(plug(RomGenerator::Kind::GameBoyAdvance, QByteArray(), false, QByteArray(1024 * 1024, '\x5A')));
    auto* simulated = qobject_cast<DeviceMocked*>(reader);
    QVERIFY(simulated);
    simulated->setPacketDelayMs(20);
    const QString target = folder->filePath(QStringLiteral("keep.gba"));
    QVERIFY(SimulatedReaderPlug::write(target, "earlier backup"));
    ManagePage* page = showPage(DeviceProperties::ReadGame);
    DeviceController* controller = manager->getDeviceController();
    QSignalSpy progress(controller, &DeviceController::onOperationProgress);
    QSignalSpy toasts(NotificationService::instance(), &NotificationService::toastAdded);
    startWithFile(page, target);
    // Waiting for the first progress report makes sure the transfer is under way. A stop before
    // that would test a backup that had not begun.
    QTRY_VERIFY_WITH_TIMEOUT(progress.count() >= 1, WaitMs);

    // The same button now means STOP. Its label must go back to START within the click, while the
    // failure toast comes later, once the operation has wound up.
    page->getPageActionButton()->click();
    QCOMPARE(page->getPageActionButton()->text(), QStringLiteral("START"));
    QVERIFY(!page->getPageActionButton()->isChecked());
    QTRY_COMPARE_WITH_TIMEOUT(toasts.count(), 1, WaitMs);
    QCOMPARE(lastToast().title, QStringLiteral("Backup Failed"));
    // A stopped backup must leave the earlier file byte for byte as it was, so a partial result
    // may not be written over it at any point.
    QCOMPARE(readAll(target), QByteArray("earlier backup"));
}

void TestManagePage::readerPulledDuringBackupKeepsTheExistingFile()
{
    QVERIFY(plug(RomGenerator::Kind::GameBoyAdvance, QByteArray(), false, QByteArray(1024 * 1024, '\x5A')));
    qobject_cast<DeviceMocked*>(reader)->setPacketDelayMs(20);
    const QString target = folder->filePath(QStringLiteral("keep.gba"));
    QVERIFY(SimulatedReaderPlug::write(target, "earlier backup"));
    ManagePage* page = showPage(DeviceProperties::ReadGame);
    DeviceController* controller = manager->getDeviceController();
    QSignalSpy progress(controller, &DeviceController::onOperationProgress);
    QSignalSpy ends(controller, &DeviceController::onOperationEnd);
    QSignalSpy toasts(NotificationService::instance(), &NotificationService::toastAdded);
    startWithFile(page, target);
    QTRY_VERIFY_WITH_TIMEOUT(progress.count() >= 1, WaitMs);

    // The reader goes away without a click on STOP, so here the page has to learn of the end from
    // the controller and the manager.
    manager->setMockMode(false);
    manager->closeConnections();
    QTRY_VERIFY_WITH_TIMEOUT(ends.count() >= 1, WaitMs);
    // One round of posted events lets a second toast, if one were queued, arrive before the count.
    // Losing the reader and ending the operation must give one report, not two.
    QVERIFY(ThreadDrain::postedEvents());
    QCOMPARE(readAll(target), QByteArray("earlier backup"));
    QCOMPARE(toasts.count(), 1);
    QCOMPARE(lastToast().title, QStringLiteral("Backup Failed"));
    QCOMPARE(page->getPageActionButton()->text(), QStringLiteral("START"));
    QVERIFY(page->getPageActionButton()->isEnabled());
}

void TestManagePage::unwritableResultGivesTheFailureToast()
{
    QVERIFY(plug(RomGenerator::Kind::GameBoyBatteryRam, patternedSave(8192, 's')));
    ManagePage* page = showPage(DeviceProperties::ReadSave);
    QSignalSpy toasts(NotificationService::instance(), &NotificationService::toastAdded);
    // A folder where the file should go: no file can be made there, whoever runs the test.
    const QString target = folder->filePath(QStringLiteral("taken.sav"));
    QVERIFY(QDir().mkpath(target));
    // Reading the save succeeds here; it is storing the result that fails, and the title must
    // still report the backup as a whole as failed.
    startWithFile(page, target);
    QTRY_COMPARE_WITH_TIMEOUT(toasts.count(), 1, WaitMs);
    QCOMPARE(lastToast().title, QStringLiteral("Save Backup Failed"));
    QVERIFY(QFileInfo(target).isDir());
}

void TestManagePage::oversizedUploadAsksAndCancelLaunchesNothing()
{
    QVERIFY(plug(RomGenerator::Kind::GameBoyBatteryRam, patternedSave(8192, 's')));
    // Pins the size that the test relies on: the 8193-byte file below is then too large by a
    // single byte, which is the smallest excess the page has to notice.
    QCOMPARE(reader->getCartridge()->saveSize, 8192u);
    ManagePage* page = showPage(DeviceProperties::WriteSave);
    DeviceController* controller = manager->getDeviceController();
    QSignalSpy starts(controller, &DeviceController::onOperationStart);
    const QString upload = folder->filePath(QStringLiteral("big.sav"));
    QVERIFY(SimulatedReaderPlug::write(upload, patternedSave(8193, 'b')));
    QString question;
    pressMessageBoxButton(QMessageBox::Cancel, &question);
    startWithFile(page, upload);
    QCOMPARE(question, QStringLiteral("Warning, the file selected is too large!"));
    // No wait is needed: the click has returned, so the question has been answered and the page
    // has made its decision.
    QCOMPARE(starts.count(), 0);
    QCOMPARE(page->getPageActionButton()->text(), QStringLiteral("START"));
    QVERIFY(page->getPageActionButton()->isEnabled());

    // The same file again, this time accepted: being too large calls for a question and is not a
    // refusal. The count of one start below covers both attempts, so it also shows that the
    // cancelled one launched nothing later.
    pressMessageBoxButton(QMessageBox::Ok);
    QSignalSpy ends(controller, &DeviceController::onOperationEnd);
    startWithFile(page, upload);
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, WaitMs);
    QCOMPARE(starts.count(), 1);
}

void TestManagePage::unreadableUploadAlertsAndLaunchesNothing()
{
    QVERIFY(plug(RomGenerator::Kind::GameBoyBatteryRam, patternedSave(8192, 's')));
    ManagePage* page = showPage(DeviceProperties::WriteGame);
    QSignalSpy starts(manager->getDeviceController(), &DeviceController::onOperationStart);
    const QString pipe = folder->filePath(QStringLiteral("pipe.gb"));
    // Opening a pipe for reading blocks until a writer opens it, and there is none here. The page
    // must therefore turn it down without waiting on it, or the test hangs.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QString alert;
    pressMessageBoxButton(QMessageBox::Ok, &alert);
    startWithFile(page, pipe);
    QCOMPARE(alert, QStringLiteral("The file could not be read"));
    QCOMPARE(starts.count(), 0);
    QVERIFY(page->getPageActionButton()->isEnabled());
}

void TestManagePage::busyReaderRefusesTheLaunch()
{
    QVERIFY(plug(RomGenerator::Kind::GameBoyAdvance, QByteArray(), false, QByteArray(1024 * 1024, '\x5A')));
    qobject_cast<DeviceMocked*>(reader)->setPacketDelayMs(20);
    DeviceController* controller = manager->getDeviceController();
    QSignalSpy progress(controller, &DeviceController::onOperationProgress);
    QByteArray none;
    // Started directly on the controller, before the page exists, so the page finds the reader
    // occupied by an operation that is not its own.
    controller->launch(DeviceProperties::ReadGame, &none, 0);
    QTRY_VERIFY_WITH_TIMEOUT(progress.count() >= 1, WaitMs);

    ManagePage* page = showPage(DeviceProperties::ReadSave);
    QSignalSpy toasts(NotificationService::instance(), &NotificationService::toastAdded);
    const QString target = folder->filePath(QStringLiteral("busy.sav"));
    startWithFile(page, target);
    // Compared without waiting: the refusal must be reported by the time the click returns, while
    // the other operation is still running.
    QCOMPARE(toasts.count(), 1);
    QCOMPARE(lastToast().title, QStringLiteral("Reader Busy"));
    QCOMPARE(page->getPageActionButton()->text(), QStringLiteral("START"));
    QVERIFY(page->getPageActionButton()->isEnabled());
    QVERIFY(!page->isLaunched());

    // The other operation's end is not this page's to report.
    controller->stopReadGame();
    QTRY_VERIFY_WITH_TIMEOUT(!controller->isOperationInProgress(), WaitMs);
    // Gives signals of the ended operation time to reach the page. The toast count must still be
    // one and no file may exist, so the page took no part in it.
    QVERIFY(ThreadDrain::postedEvents());
    QCOMPARE(toasts.count(), 1);
    QVERIFY(!QFile::exists(target));
}

void TestManagePage::removedCartridgeClosesTheDialog()
{
    QVERIFY(plug(RomGenerator::Kind::GameBoyBatteryRam, patternedSave(8192, 's')));
    ManagePage* page = showPage(DeviceProperties::WriteSave);
    DeviceController* controller = manager->getDeviceController();
    QSignalSpy starts(controller, &DeviceController::onOperationStart);
    // Starts as false, so the test also fails if the dialog never opens and the callback never
    // runs.
    bool closedByRemoval = false;
    answers->answer<QFileDialog>([controller, &closedByRemoval](QFileDialog* dialog) {
        // The signal is raised while the dialog is open and the page is waiting for it. The dialog
        // must be closed by the time emit returns, as the next line looks at it at once.
        emit controller->onCartridgeDisconnected();
        closedByRemoval = !dialog->isVisible();
    });
    page->getPageActionButton()->click();
    QVERIFY(closedByRemoval);
    QCOMPARE(starts.count(), 0);
    QCOMPARE(page->getPageActionButton()->text(), QStringLiteral("START"));
    QVERIFY(page->getPageActionButton()->isEnabled());
}

void TestManagePage::gridAndDataFlowFollowAGameBackup()
{
    QVERIFY(plug(RomGenerator::Kind::GameBoyAdvance, QByteArray(), false, QByteArray(1024 * 1024, '\x5A')));
    // A shorter delay than in the tests that interrupt a backup, as this one has to run to its end
    // while still giving several progress reports.
    qobject_cast<DeviceMocked*>(reader)->setPacketDelayMs(2);
    ManagePage* page = showPage(DeviceProperties::ReadGame);
    ProgressGridWidget* grid = page->getProgressGrid();
    auto* flow = page->findChild<QLabel*>(QStringLiteral("dataFlow"));
    QVERIFY(flow);
    const QString idle = flow->text();
    DeviceController* controller = manager->getDeviceController();
    int checked = 0;
    QString mismatch;
    // The lambda looks at the widgets after they have handled the same report. That rests on the
    // page being made first, as slots run in the order they were connected; moving this above
    // showPage could make it see the previous state.
    connect(controller, &DeviceController::onOperationProgress, this,
            [&](DeviceProperties::Command command, float progress, QByteArray) {
                // Cells are rounded up and capped at 256: 10 percent is 25.6 and gives 26 complete
                // cells, and 100 percent gives 256.
                const int expected = std::min(256, int(std::ceil(256.0f * progress / 100.0f)));
                const int complete = cellsInState(grid, QStringLiteral("complete"));
                const QStringList lines = flow->text().split(QLatin1Char('\n'));
                // A QCOMPARE in here would only leave the lambda, so the first deviation is kept
                // as text and checked after the run. Later ones are not stored, as they often
                // follow from the first.
                if (complete != expected && mismatch.isEmpty())
                    mismatch = QStringLiteral("%1%: %2 complete cells").arg(progress).arg(complete);
                // The image consists of 0x5A bytes only, so any other start of the text means the
                // idle text or foreign data is being shown.
                if ((lines.size() > 3 || !flow->text().startsWith(QStringLiteral("0x5a"))) && mismatch.isEmpty())
                    mismatch = QStringLiteral("data flow: ") + flow->text();
                ++checked;
                Q_UNUSED(command);
            });
    QSignalSpy toasts(NotificationService::instance(), &NotificationService::toastAdded);
    startWithFile(page, folder->filePath(QStringLiteral("big.gba")));
    // Longer than the usual limit, because the whole 1 MiB passes through the delayed packets.
    QTRY_COMPARE_WITH_TIMEOUT(toasts.count(), 1, 60000);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // Without this, a run with no progress reports would leave mismatch empty and pass without
    // having compared anything.
    QVERIFY(checked > 3);
    QCOMPARE(flow->text(), idle);
    // The data flow is back to its idle text with the toast, but the cells take a while to empty,
    // so this check polls.
    QTRY_COMPARE_WITH_TIMEOUT(cellsInState(grid, QStringLiteral("empty")), 256, 5000);
}

void TestManagePage::gridFillsInOrder_data()
{
    QTest::addColumn<float>("progress");
    QTest::addColumn<int>("complete");
    QTest::addColumn<int>("active");
    // 256 * 50 / 100 is exactly 128, and the next cell in the fill order is the active one.
    QTest::newRow("half") << 50.0f << 128 << 1;
    // 256 * 0.3 / 100 is 0.768, rounded up to 1: the slightest progress already fills a cell.
    QTest::newRow("one cell") << 0.3f << 1 << 1;
    // 256 * 99.7 / 100 is about 255.2, rounded up to 256. No cell is left to be active, hence the
    // 0.
    QTest::newRow("almost all") << 99.7f << 256 << 0;
}

void TestManagePage::gridFillsInOrder()
{
    QFETCH(float, progress);
    QFETCH(int, complete);
    QFETCH(int, active);
    ManagePage* page = showPage(DeviceProperties::ReadSave);
    ProgressGridWidget* grid = page->getProgressGrid();
    // The grid is driven directly, without a reader, so the state after a single progress value
    // can be examined at rest.
    grid->startOperation(DeviceProperties::ReadSave);
    grid->setProgress(DeviceProperties::ReadSave, progress);
    QCOMPARE(cellsInState(grid, QStringLiteral("complete")), complete);
    QCOMPARE(cellsInState(grid, QStringLiteral("active")), active);
    // order() gives the index of the cell that is filled at each position, so cells are looked up
    // through it. Going through cells() by plain index would test the wrong ones.
    for (int position = 0; position < complete; ++position)
        QCOMPARE(grid->cells().at(grid->order().at(position))->property("state").toString(),
                 QStringLiteral("complete"));
    // The active cell is the one right after the last complete one in fill order: position 128 for
    // the half row, as positions start at 0.
    if (active)
        QCOMPARE(grid->cells().at(grid->order().at(complete))->property("state").toString(), QStringLiteral("active"));
    // The first cell of the grid can come anywhere in the fill order, so its colour is certain
    // only when all 256 cells are complete.
    if (complete == 256)
        QCOMPARE(grid->cells().first()->backgroundColor(), QColor(0x41, 0x69, 0xE1));
}

void TestManagePage::gridZeroProgressCleansUp()
{
    ManagePage* page = showPage(DeviceProperties::ReadGame);
    ProgressGridWidget* grid = page->getProgressGrid();
    grid->startOperation(DeviceProperties::ReadGame);
    // Zero progress during an operation ends it: the command is dropped at once, while the first
    // cell is still marked active and the cells empty only afterwards.
    grid->setProgress(DeviceProperties::ReadGame, 0.0f);
    QCOMPARE(grid->cells().at(grid->order().at(0))->property("state").toString(), QStringLiteral("active"));
    QCOMPARE(grid->currentCommand(), int(ProgressGridWidget::NoCommand));
    QTRY_COMPARE_WITH_TIMEOUT(cellsInState(grid, QStringLiteral("empty")), 256, 5000);
    // With no command held, the grid takes up the next one that reports progress, even without
    // startOperation and though it is not this page's own command.
    grid->setProgress(DeviceProperties::WriteSave, 10.0f);
    QCOMPARE(grid->currentCommand(), int(DeviceProperties::WriteSave));
}

void TestManagePage::gridIgnoresProgressWhileHidden()
{
    ManagePage* page = showPage(DeviceProperties::ReadGame);
    page->hide();
    ProgressGridWidget* grid = page->getProgressGrid();
    grid->setProgress(DeviceProperties::ReadGame, 60.0f);
    // The page was shown once before it was hidden, so the 256 cells exist and a full count of
    // empty ones shows that the progress was ignored.
    QCOMPARE(cellsInState(grid, QStringLiteral("empty")), 256);
    QCOMPARE(grid->filledCount(), 0);
}

void TestManagePage::gridCellsAreBuiltAtTheFirstShow()
{
    // Built by hand, as showPage would show the page at once and the state before the first show
    // could not be seen.
    auto* page = new ManagePage(&host, nullptr, manager.get(), DeviceProperties::ReadGame, window.get());
    ProgressGridWidget* grid = page->getProgressGrid();
    QVERIFY(grid->cells().isEmpty());
    QCOMPARE(grid->findChildren<AnimatedCell*>().size(), 0);
    page->resize(1200, 700);
    window->show();
    page->show();
    QCOMPARE(grid->cells().size(), ProgressGridWidget::CellCount);
    for (const AnimatedCell* cell : grid->cells())
        QVERIFY(cell->isVisible());
    QCOMPARE(cellsInState(grid, QStringLiteral("empty")), ProgressGridWidget::CellCount);
    // A second show must reuse the cells. The count is taken from the child objects, so a second
    // set would be found even if cells() listed only one.
    page->hide();
    page->show();
    QCOMPARE(grid->findChildren<AnimatedCell*>().size(), ProgressGridWidget::CellCount);
}

void TestManagePage::writeGameCheckpointsStartAndStopTheWave()
{
    ManagePage* page = showPage(DeviceProperties::WriteGame);
    ProgressGridWidget* grid = page->getProgressGrid();
    DeviceController* controller = manager->getDeviceController();
    // The signals are raised by hand in the order of a game write: start, then a checkpoint that
    // begins the wave and a second one that ends it. No reader is needed.
    emit controller->onOperationStart(DeviceProperties::WriteGame);
    emit controller->onOperationCheckpoint(DeviceProperties::WriteGame);
    QVERIFY(grid->isCycling());
    // The wave is animated, so the change of colour in the first cell is awaited rather than
    // expected at once.
    QTRY_VERIFY_WITH_TIMEOUT(grid->cells().first()->backgroundColor() != AnimatedCell::EmptyBackground, 3000);
    emit controller->onOperationCheckpoint(DeviceProperties::WriteGame);
    QVERIFY(!grid->isCycling());
    QTRY_COMPARE_WITH_TIMEOUT(cellsInState(grid, QStringLiteral("empty")), 256, 3000);
    // Another page's checkpoint does not start this page's wave.
    emit controller->onOperationCheckpoint(DeviceProperties::ReadGame);
    QVERIFY(!grid->isCycling());
}

void TestManagePage::dataFlowShowsAtMostThreeFullLines()
{
    ManagePage* page = showPage(DeviceProperties::ReadSave);
    DataFlowWidget* flow = page->getDataFlow();
    auto* label = flow->findChild<QLabel*>(QStringLiteral("dataFlow"));
    QVERIFY(label);
    // Room for eight entries of five characters, and two pixels to spare. The width has to be set
    // before the update, since it decides how many bytes fit on a line: three lines of eight show
    // 24 of the 100 bytes.
    label->setFixedWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("0x00 ")) * 8 + 2);
    flow->updateDataFlow(DeviceProperties::ReadSave, 10.0f, QByteArray(100, '\xAB'));
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    for (const QString& line : lines)
        QCOMPARE(line, QStringList(8, QStringLiteral("0xab")).join(QLatin1Char(' ')));
    // Empty data is not ignored: it replaces the earlier text with a bare prefix. The placeholder
    // returns only with clearDataFlow.
    flow->updateDataFlow(DeviceProperties::ReadSave, 10.0f, QByteArray());
    QCOMPARE(label->text(), QStringLiteral("0x"));
    flow->clearDataFlow();
    QCOMPARE(label->text(), flow->placeholderText());
}

void TestManagePage::dataFlowIgnoresOtherCommands()
{
    ManagePage* page = showPage(DeviceProperties::ReadSave);
    DataFlowWidget* flow = page->getDataFlow();
    auto* label = flow->findChild<QLabel*>(QStringLiteral("dataFlow"));
    const QString before = label->text();
    QVERIFY(before.startsWith(QStringLiteral("0x00 0x00")));
    // Two conditions are tested in turn: first another command on a visible page, then the page's
    // own command on a hidden one. Either must leave the text alone.
    flow->updateDataFlow(DeviceProperties::ReadGame, 10.0f, QByteArray(4, '\x01'));
    QCOMPARE(label->text(), before);
    page->hide();
    flow->updateDataFlow(DeviceProperties::ReadSave, 10.0f, QByteArray(4, '\x01'));
    QCOMPARE(label->text(), before);
}

void TestManagePage::gridAndDataFlowStandStillDuringPlay()
{
    ManagePage* page = showPage(DeviceProperties::WriteSave);
    ProgressGridWidget* grid = page->getProgressGrid();
    auto* flow = page->findChild<QLabel*>(QStringLiteral("dataFlow"));
    const QString idle = flow->text();
    DeviceController* controller = manager->getDeviceController();
    emit RetroCore::instance()->onStart(16.7);
    // The running game's own save writes reach the controller like any other operation.
    emit controller->onOperationStart(DeviceProperties::WriteSave);
    // The command matches the page and the page is visible, so the running game is the one reason
    // left for the widgets to stand still.
    emit controller->onOperationProgress(DeviceProperties::WriteSave, 50.0f, QByteArray(8, '\x11'));
    QCOMPARE(cellsInState(grid, QStringLiteral("empty")), 256);
    QCOMPARE(flow->text(), idle);

    emit RetroCore::instance()->onStop();
    // The same report as before, now after the game has stopped, fills 256 * 50 / 100 = 128 cells.
    // This shows that the earlier silence came from the game and not from the report.
    emit controller->onOperationProgress(DeviceProperties::WriteSave, 50.0f, QByteArray(8, '\x11'));
    QCOMPARE(cellsInState(grid, QStringLiteral("complete")), 128);
    QVERIFY(flow->text().startsWith(QStringLiteral("0x11 0x11")));
}

void TestManagePage::workerGoesWithItsPage()
{
    ManagePage* page = showPage(DeviceProperties::ReadGame);
    // A QPointer turns null when its object is destroyed, so it can be asked about the worker
    // after the page is gone.
    QPointer<ManagePageOperation> worker = page->getOperation();
    delete page;
    QVERIFY(worker.isNull());
    // Signals the worker or page might have listened to are raised after both are gone; a
    // connection that outlived them would run on freed memory here.
    emit manager->onActiveDeviceChanged(nullptr, nullptr);
    emit manager->getDeviceController()->onOperationEnd(DeviceProperties::ReadGame);
}

void TestManagePage::languageChangeDuringBackupShowsStop()
{
    QVERIFY(plug(RomGenerator::Kind::GameBoyBatteryRam, patternedSave(8192, 'l')));
    ManagePage* page = showPage(DeviceProperties::ReadSave);
    QSignalSpy toasts(NotificationService::instance(), &NotificationService::toastAdded);
    ThreadHold hold;
    // With the reader's thread held, the backup is launched but can't go on, so the page stays in
    // its running state for the checks below.
    QVERIFY(hold.hold(reader->thread()));
    startWithFile(page, folder->filePath(QStringLiteral("held.sav")));
    QPushButton* button = page->getPageActionButton();
    QVERIFY(page->isLaunched());
    // A save backup can't be stopped, so unlike a game backup its button is disabled while it
    // runs.
    QVERIFY(!button->isEnabled());
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers the event before it returns and does not take it over, so an event on the
    // stack will do. The page sets its texts again and must choose the label by whether it is
    // running.
    QApplication::sendEvent(page, &change);
    QCOMPARE(button->text(), QStringLiteral("STOP"));
    // The thread must be let go before the wait, or the backup could not end and no toast would
    // come.
    hold.release();
    QTRY_COMPARE_WITH_TIMEOUT(toasts.count(), 1, WaitMs);
    QCOMPARE(button->text(), QStringLiteral("START"));
}

void TestManagePage::uploadsReportWithoutShowInFolder_data()
{
    // The command travels through the table as an int and is cast back in the test, so only the
    // generator's kind needs a metatype declaration.
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::newRow("homebrew") << int(DeviceProperties::WriteGame) << QStringLiteral("homebrew.gb")
                              << QStringLiteral("Write Complete") << QStringLiteral("Game was written: homebrew.gb");
    QTest::newRow("save") << int(DeviceProperties::WriteSave) << QStringLiteral("restored.sav")
                          << QStringLiteral("Save Restored") << QStringLiteral("Save was written: restored.sav");
}

void TestManagePage::uploadsReportWithoutShowInFolder()
{
    QFETCH(int, command);
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QVERIFY(plug(RomGenerator::Kind::GameBoyBatteryRam, patternedSave(8192, 'u')));
    // Takes the simulated erase time out of the write, so the game row ends well within the wait.
    qobject_cast<DeviceMocked*>(reader)->setEraseDelayMs(0);
    const auto operation = static_cast<DeviceProperties::Command>(command);
    const QByteArray upload = operation == DeviceProperties::WriteGame
                                  ? RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam)
                                  : patternedSave(8192, 'n');
    const QString path = folder->filePath(fileName);
    QVERIFY(SimulatedReaderPlug::write(path, upload));
    ManagePage* page = showPage(operation);
    QSignalSpy toasts(NotificationService::instance(), &NotificationService::toastAdded);
    // A quit cuts a game write short: the run log must name the image the flash cartridge then partly holds.
    if (operation == DeviceProperties::WriteGame)
        QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("Writing the game image \"%1\" to the flash "
                                                                  "cartridge: %2 bytes")
                                                       .arg(path)
                                                       .arg(upload.size())));
    // The expected log line has to be registered before this click. It is registered for game
    // writes only, because Qt Test fails a test whose announced message never comes.
    startWithFile(page, path);
    QTRY_COMPARE_WITH_TIMEOUT(toasts.count(), 1, WaitMs);
    QCOMPARE(lastToast().title, title);
    QCOMPARE(lastToast().message, message);
    // An upload creates no file on the computer, so there is nothing to show in a folder and the
    // toast carries no action.
    QVERIFY(lastToast().actions.isEmpty());
    if (operation == DeviceProperties::WriteSave)
        QCOMPARE(reader->getCartridge()->saveData, upload);
}

void TestManagePage::resultFileOnAFullDiskIsAFailure_data()
{
    QTest::addColumn<int>("limit");
    // The limit is in bytes and the save has 8192: the first row fails from the first byte, the
    // second after half of the save.
    QTest::newRow("nothing fits") << 0;
    QTest::newRow("half fits") << 4096;
}

void TestManagePage::resultFileOnAFullDiskIsAFailure()
{
    QFETCH(int, limit);
    QVERIFY(plug(RomGenerator::Kind::GameBoyBatteryRam, patternedSave(8192, 's')));
    ManagePage* page = showPage(DeviceProperties::ReadSave);
    QSignalSpy toasts(NotificationService::instance(), &NotificationService::toastAdded);
    const QString target = folder->filePath(QStringLiteral("full.sav"));
    // Written before the limit takes effect, as with a limit of 0 even this short text could not
    // be stored.
    QVERIFY(SimulatedReaderPlug::write(target, "earlier backup"));
    {
        // A save smaller than the file's buffer: the failure shows only when the buffer is written out.
        fulldisk::FileSizeLimit full{rlim_t(limit)};
        QVERIFY(full.isActive());
        startWithFile(page, target);
        // The wait belongs inside the block: the result is written after the click has returned,
        // and the limit holds only while its object lives.
        QTRY_COMPARE_WITH_TIMEOUT(toasts.count(), 1, WaitMs);
    }
    QCOMPARE(lastToast().title, QStringLiteral("Save Backup Failed"));
    QVERIFY2(lastToast().message.contains(QStringLiteral("\"full.sav\" could not be written")),
             qPrintable(lastToast().message));
    QVERIFY(lastToast().actions.isEmpty());
    QCOMPARE(readAll(target), QByteArray("earlier backup"));
    // Hidden files are listed too, so that a partial or temporary file beginning with the target's
    // name would be found. Just the untouched earlier backup may remain.
    QCOMPARE(QDir(folder->path()).entryList({QStringLiteral("full.sav*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("full.sav")});
}

void TestManagePage::emptyUploadIsRefusedWithNothingWritten_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("save") << int(DeviceProperties::WriteSave);
    QTest::newRow("homebrew") << int(DeviceProperties::WriteGame);
}

void TestManagePage::emptyUploadIsRefusedWithNothingWritten()
{
    QFETCH(int, command);
    const QByteArray save = patternedSave(8192, 'k');
    QVERIFY(plug(RomGenerator::Kind::GameBoyBatteryRam, save));
    ManagePage* page = showPage(static_cast<DeviceProperties::Command>(command));
    QSignalSpy starts(manager->getDeviceController(), &DeviceController::onOperationStart);
    QSignalSpy toasts(NotificationService::instance(), &NotificationService::toastAdded);
    const QString empty = folder->filePath(QStringLiteral("empty.sav"));
    QVERIFY(SimulatedReaderPlug::write(empty, QByteArray()));
    QString alert;
    pressMessageBoxButton(QMessageBox::Ok, &alert);
    startWithFile(page, empty);
    QCOMPARE(alert, QStringLiteral("The file is empty"));
    QCOMPARE(starts.count(), 0);
    // A refused file is reported in the message box alone, with no toast on top of it.
    QCOMPARE(toasts.count(), 0);
    QCOMPARE(page->getPageActionButton()->text(), QStringLiteral("START"));
    QVERIFY(page->getPageActionButton()->isEnabled());
    // This comes last because it runs a read of its own on the same controller; done earlier, it
    // could disturb the counts of starts and toasts above.
    QCOMPARE(cartridgeSave(), save);
}

void TestManagePage::shortSaveUploadIsRefusedBeforeAnyWrite_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("regionLock");
    QTest::newRow("half") << 4096 << false;
    // One byte below the 8192 of the cartridge, so the limit is tested right at its edge and not
    // just far from it.
    QTest::newRow("one byte short") << 8191 << false;
    // The file holds ciphertext, so its own length does not tell the size of the save; the 4096
    // bytes that come out of the deciphering are what must be found too small.
    QTest::newRow("enciphered half") << 4096 << true;
}

void TestManagePage::shortSaveUploadIsRefusedBeforeAnyWrite()
{
    QFETCH(int, size);
    QFETCH(bool, regionLock);
    const QByteArray save = patternedSave(8192, 'k');
    QVERIFY(plug(RomGenerator::Kind::GameBoyBatteryRam, save, regionLock));
    ManagePage* page = showPage(DeviceProperties::WriteSave);
    QSignalSpy starts(manager->getDeviceController(), &DeviceController::onOperationStart);
    const QByteArray plain = patternedSave(size, 'w');
    const QString path = folder->filePath(regionLock ? QStringLiteral("short.cvae") : QStringLiteral("short.sav"));
    // Enciphered with this reader's own serial number, so that deciphering succeeds and the size
    // is the only ground left for a refusal.
    QVERIFY(SimulatedReaderPlug::write(
        path, regionLock ? Encryptor::instance()->encrypt(plain, reader->getSerialNumber()) : plain));
    QString alert;
    pressMessageBoxButton(QMessageBox::Ok, &alert);
    startWithFile(page, path);
    QCOMPARE(alert, QStringLiteral("The save file is too small"));
    QCOMPARE(starts.count(), 0);
    QVERIFY(page->getPageActionButton()->isEnabled());
    QCOMPARE(cartridgeSave(), save);
}

void TestManagePage::saveUploadKeepsTheReplacedSaveInTheVault()
{
    const QByteArray save = patternedSave(8192, 'v');
    QVERIFY(plug(RomGenerator::Kind::GameBoyBatteryRam, save));
    qobject_cast<DeviceMocked*>(reader)->setEraseDelayMs(0);
    const QString vault = reader->getArchive()->getVaultPath();
    // Emptied beforehand, so that a copy found later can only come from this upload.
    // removeRecursively also succeeds when the folder does not exist.
    QVERIFY(QDir(vault).removeRecursively());
    ManagePage* page = showPage(DeviceProperties::WriteSave);
    QSignalSpy toasts(NotificationService::instance(), &NotificationService::toastAdded);
    const QByteArray upload = patternedSave(8192, 'n');
    const QString path = folder->filePath(QStringLiteral("wrong.sav"));
    QVERIFY(SimulatedReaderPlug::write(path, upload));
    startWithFile(page, path);
    QTRY_COMPARE_WITH_TIMEOUT(toasts.count(), 1, WaitMs);
    QCOMPARE(lastToast().title, QStringLiteral("Save Restored"));
    // The new save must have reached the cartridge, or finding the old one in the vault would say
    // nothing about a replacement.
    QCOMPARE(reader->getCartridge()->saveData, upload);

    QList<QByteArray> kept;
    // The search goes through all subfolders and collects contents rather than names, so the test
    // does not depend on how the vault arranges or names its files.
    for (QDirIterator it(vault, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        kept.append(readAll(it.next()));
    // One exact copy of the replaced save is enough, whatever else is kept. On failure the count
    // tells an empty vault from one that holds the wrong data.
    QVERIFY2(kept.contains(save), qPrintable(QStringLiteral("%1 vault copies").arg(kept.size())));
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestManagePage)
#include "tst_managepage.moc"
