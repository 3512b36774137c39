// test-labels: gui
// test-link: Qt6::DBus
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/pages/ManagePage.h"
#include "romgen/RomGenerator.h"
#include "services/NotificationService.h"
#include "services/SettingsStore.h"
#include "support/UrlRecorder.h"
#include "update/UpdateManager.h"

#include "platform/desktop/pages/ModalAnswerer.h"
#include "platform/desktop/pages/SimulatedReaderPlug.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

// Makes a save backup through the manage page, runs the action attached to the resulting
// notification and checks what the desktop is asked to show. When a file manager service is
// registered on the bus, the written file's URL must reach its ShowItems; when none is, the file's
// folder must be opened as a URL instead. Both tests go through backUpSave, which stores the
// action in showInFolder, so it has to succeed before that member is called. The bus lives for the
// whole run, while the device objects and the URL recorder are rebuilt for each test.
constexpr int WaitMs = 30000;
const QString fileManagerService = QStringLiteral("org.freedesktop.FileManager1");

} // namespace

// The desktop's file manager as the session bus offers it, on a bus of the test's own.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    // One entry per call, so a test can check both how often it was called and with which URIs.
    QList<QStringList> shown;

public slots:
    // The slot's name and argument types are what bus callers address, so changing either breaks
    // the call.
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        Q_UNUSED(startupId);
        shown.append(uris);
    }
};

class TestShowInFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void fileManagerSelectsTheFile();
    void withoutFileManagerTheFolderOpens();

private:
    // A save backup through the page; returns the written file (empty on failure) and keeps the toast's action.
    QString backUpSave();

    QProcess bus;
    std::unique_ptr<QTemporaryDir> folder;
    GameHost host;
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<UrlRecorder> desktop;
    // Empty from init until backUpSave has found a notification with exactly one action.
    std::function<void()> showInFolder;
};

// The daemon stays in the foreground as a child process, so cleanupTestCase can end it, and it
// prints its address to standard output, where the first line is read.
void TestShowInFolder::initTestCase()
{
    // A private session bus, set before the program's first use of the session bus.
    bus.start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    QVERIFY2(bus.waitForStarted(WaitMs), "dbus-daemon (package dbus) did not start");
    QVERIFY(bus.waitForReadyRead(WaitMs));
    const QByteArray address = bus.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void TestShowInFolder::cleanupTestCase()
{
    bus.terminate();
    bus.waitForFinished(WaitMs);
}

void TestShowInFolder::init()
{
    SettingsStore::instance()->clear();
    folder = std::make_unique<QTemporaryDir>();
    updates = std::make_unique<UpdateManager>();
    manager = std::make_unique<DeviceManager>(updates.get());
    window = std::make_unique<QWidget>();
    desktop = std::make_unique<UrlRecorder>();
    // Local file URLs opened through QDesktopServices now reach the recorder instead of starting a
    // program.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), desktop.get(), "open");
    showInFolder = nullptr;
}

void TestShowInFolder::cleanup()
{
    // The handler is removed while the recorder still exists. The rest goes users first: the page
    // was given the manager, and the manager the update object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    window.reset();
    manager.reset();
    updates.reset();
    desktop.reset();
    folder.reset();
}

// Returns early without setting showInFolder if the device cannot be plugged in, if no
// notification arrives in time, or if the first one does not have exactly one action.
QString TestShowInFolder::backUpSave()
{
    if (!SimulatedReaderPlug::plug(*manager, folder->path(), RomGenerator::Kind::GameBoyBatteryRam,
                                   QByteArray(8192, 's')))
        return {};

    auto* page = new ManagePage(&host, nullptr, manager.get(), DeviceProperties::ReadSave, window.get());
    window->show();
    const QString target = folder->filePath(QStringLiteral("backups/Save Counter.sav"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The file choice and the spy are both set up before the click, so neither the question nor
    // the notification can come too early.
    ModalAnswerer answers;
    answers.chooseFile(target);
    QSignalSpy toasts(NotificationService::instance(), &NotificationService::toastAdded);
    page->getPageActionButton()->click();
    if (!QTest::qWaitFor([&toasts] { return !toasts.isEmpty(); }, WaitMs))
        return {};
    const Notification toast = toasts.first().at(0).value<Notification>();
    if (toast.actions.size() != 1)
        return {};
    // The callback is copied out because the spy and the notification end with this method.
    showInFolder = toast.actions.first().callback;
    return QFile::exists(target) ? target : QString();
}

void TestShowInFolder::fileManagerSelectsTheFile()
{
    // A second, named connection makes the fake a separate peer on the same bus, apart from the
    // program's own session connection.
    QDBusConnection fileManagerBus = QDBusConnection::connectToBus(
        QString::fromLocal8Bit(qgetenv("DBUS_SESSION_BUS_ADDRESS")), QStringLiteral("filemanager"));
    FakeFileManager fileManager;
    QVERIFY(fileManagerBus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                          QDBusConnection::ExportAllSlots));
    // The name is claimed after the object is registered, so whoever finds the service also finds
    // the object.
    QVERIFY(fileManagerBus.registerService(fileManagerService));
    // Runs on an early return from a failed check too. A service left behind would break the other
    // test, which needs the name to be free.
    const auto unregister = qScopeGuard([&fileManagerBus] {
        fileManagerBus.unregisterService(fileManagerService);
        fileManagerBus.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
        QDBusConnection::disconnectFromBus(QStringLiteral("filemanager"));
    });

    const QString written = backUpSave();
    QVERIFY(!written.isEmpty());
    showInFolder();
    // The call arrives through the event loop, so the result has to be waited for.
    QTRY_COMPARE_WITH_TIMEOUT(fileManager.shown.size(), 1, WaitMs);
    QCOMPARE(fileManager.shown.first(), QStringList{QUrl::fromLocalFile(written).toString()});
    QVERIFY(desktop->opened.isEmpty());
}

void TestShowInFolder::withoutFileManagerTheFolderOpens()
{
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(fileManagerService));
    const QString written = backUpSave();
    QVERIFY(!written.isEmpty());
    showInFolder();
    QTRY_COMPARE_WITH_TIMEOUT(desktop->opened.size(), 1, WaitMs);
    // The folder is opened, not the file: for backups/Save Counter.sav that is the backups folder.
    QCOMPARE(desktop->opened.first(), QUrl::fromLocalFile(QFileInfo(written).absolutePath()));
}

QTEST_MAIN(TestShowInFolder)
#include "tst_showinfolder.moc"
