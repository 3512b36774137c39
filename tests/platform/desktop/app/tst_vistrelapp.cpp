// test-labels: gui integration
// test-timeout: 600
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "device/DeviceSharedMemory.h"
#include "device/DeviceTestRunner.h"
#include "platform/desktop/app/QMain.h"
#include "platform/desktop/app/VistrelApp.h"
#include "platform/desktop/window/FirmwareUpdateWindow.h"
#include "platform/desktop/window/SearchWindow.h"
#include "platform/desktop/window/TermsOfServiceWindow.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/NotificationService.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/LoopbackHttpServer.h"
#include "support/ProgramRun.h"
#include "support/ThreadDrain.h"
#include "update/DFUDeviceManager.h"
#include "update/DeviceUpdateManager.h"
#include "update/UpdateManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QMutex>
#include <QPalette>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QStyle>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <csignal>
#include <sys/stat.h>

namespace {

// Checks the desktop program from outside, through child processes. Many tests start this built
// binary; scenario runs and runs with a device wait start the test executable again, and main
// picks its role from the environment. A child's results come back as exit status, run log,
// "scenario: " lines on standard output, the settings file and the shared registry segment.
// Prepare the child's environment before starting it, and read its settings and output once it has
// ended.
const QString programPath = QStringLiteral(VISTREL_BINARY_DIR "/src/vistrel");
// Optional: the test that takes a screenshot first checks that this tool exists and that a display
// is set, and otherwise goes on without it.
const QString screenshotToolPath = QStringLiteral(VISTREL_BINARY_DIR "/tools/vistrel_screenshot");
// Names the role the test executable plays as a child: main knows "order", "nested-shutdown",
// "close-terms" and "early-term". With another value or none, main goes on to look at the device
// wait and then runs the tests.
const char* scenarioVariable = "VISTREL_APP_SCENARIO";
// Set, the test program runs as the program itself with this wait for a reader in its device tests.
const char* deviceWaitVariable = "VISTREL_APP_DEVICE_WAIT_MS";

// A grab counts as showing something when it holds more than a handful of colours.
bool showsSomething(const QImage& image)
{
    // A failed grab or an unreadable picture file gives a null image, which has no pixels to
    // sample and counts as blank.
    if (image.isNull()) {
        return false;
    }
    // Samples every second pixel in both directions, a quarter of the image, and stops at the
    // fifth distinct colour. A window filled with one colour gives a set of 1 and the answer
    // false; text with smoothed edges soon passes 4.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            colours.insert(image.pixel(x, y));
            if (colours.size() > 4) {
                return true;
            }
        }
    }
    return false;
}

// Any type other than Show reads as hidden, so the caller has to let through Show and Hide alone.
// The object name is what the expected lists are written with, as in "searchWindow shown".
QString windowEvent(QObject* watched, QEvent::Type type)
{
    return watched->objectName() + (type == QEvent::Show ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
}

// One recorder is installed on several windows, so their events land in a single list in the order
// they happened. That is what lets the order test see which window goes before or after another.
class ShowHideRecorder : public QObject
{
public:
    QStringList events;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            events.append(windowEvent(watched, event->type()));
        }
        // False passes the event on to the window; true would swallow the very show or hide being
        // recorded.
        return false;
    }
};

// Log lines can come from the worker or a pool thread as well as the GUI thread, so the list is
// touched only under the lock beside it.
QStringList capturedMessages;
QMutex capturedMessagesLock;

// Keeps the bare text and drops type and context. Lines are appended in the order they arrive,
// which is what makes an index in the list usable as a position in time.
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker locker(&capturedMessagesLock);
    capturedMessages.append(message);
}

// Gives the position of the first message containing the text, or -1 when there is none. Callers
// compare two positions to tell which message came earlier.
qsizetype firstMessageIndex(const QString& text)
{
    QMutexLocker locker(&capturedMessagesLock);
    for (qsizetype i = 0; i < capturedMessages.size(); ++i) {
        if (capturedMessages.at(i).contains(text)) {
            return i;
        }
    }
    return -1;
}

// Builds the application object in this process, reports what it made and wired, then takes it down and reports the
// order in which its objects went.
int runOrderScenario(int argc, char** argv)
{
    // Installed ahead of the constructor, as the start-up and reset messages looked up below are
    // logged while the application object is being built.
    qInstallMessageHandler(captureMessage);
    // On the heap, so that its end comes at a chosen point and the lists filled during its
    // destruction can still be reported afterwards.
    auto* app = new VistrelApp(argc, argv);

    ProgramRun::report(QStringLiteral("gui-thread %1").arg(QThread::currentThread()->objectName()));
    ProgramRun::report(QStringLiteral("identity %1 %2 %3")
                           .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion(),
                                QCoreApplication::organizationName()));
    ProgramRun::report(QStringLiteral("locale %1").arg(QLocale().name()));
    SettingsStore* settings = SettingsStore::instance();
    ProgramRun::report(QStringLiteral("seeded-key %1").arg(settings->contains(QStringLiteral("test/seeded"))));
    const qsizetype environment = firstMessageIndex(QStringLiteral("SDL:"));
    const qsizetype resetting = firstMessageIndex(QStringLiteral("Resetting all application settings"));
    const qsizetype reset = firstMessageIndex(QStringLiteral("All application settings have been reset to defaults"));
    // A chain of comparisons that also catches missing messages: positions 3, 7 and 9 give "ok",
    // while 3, -1 and 9 fail at 3 < -1. Only the first position needs its own test against zero.
    ProgramRun::report(QStringLiteral("log-order %1")
                           .arg(environment >= 0 && environment < resetting && resetting < reset ? "ok" : "wrong"));

    // With the terms accepted and no reader scanned yet, no start-up window is needed, so none is built.
    QStringList builtWindows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Looks at the class and not at visibility, so a window that was built but kept hidden is
        // found too. It runs before the window getters are called below and so sees what start-up
        // alone made.
        if (qobject_cast<SearchWindow*>(widget) || qobject_cast<TermsOfServiceWindow*>(widget) ||
            qobject_cast<FirmwareUpdateWindow*>(widget))
            builtWindows.append(QString::fromLatin1(widget->metaObject()->className()));
    }
    ProgramRun::report(QStringLiteral("startup-windows-built %1")
                           .arg(builtWindows.isEmpty() ? QStringLiteral("none") : builtWindows.join(QLatin1Char(' '))));

    QThread* worker = app->getWorkerThread();
    // Four flags, all expected to be 1: the thread runs, both update managers live in it, and it
    // has no object name.
    ProgramRun::report(QStringLiteral("worker %1 %2 %3 %4")
                           .arg(worker->isRunning())
                           .arg(app->getUpdateManager()->thread() == worker)
                           .arg(app->getDeviceUpdateManager()->thread() == worker)
                           .arg(worker->objectName().isEmpty()));
    ProgramRun::report(QStringLiteral("dfu-parent %1").arg(app->getDFUDeviceManager()->parent() == app));
    ProgramRun::report(QStringLiteral("dfu-timer %1").arg(app->getDFUDeviceManager()->isTimerActive()));
    // The combined sheet replaces the tooltip rule; the style under the sheet shows once the sheet is cleared.
    ProgramRun::report(QStringLiteral("stylesheet %1").arg(app->styleSheet().section(QLatin1Char('\n'), 0, 0)));
    app->setStyleSheet(QString());
    ProgramRun::report(QStringLiteral("style %1").arg(app->style()->name()));
    const QPalette palette = QApplication::palette();
    // The order of the colours is the order the test expects them in: window #2d2d2d, base
    // #121212, highlight #2a82da, disabled text #7f7f7f, highlighted text #000000.
    ProgramRun::report(QStringLiteral("palette %1 %2 %3 %4 %5")
                           .arg(palette.color(QPalette::Window).name(), palette.color(QPalette::Base).name(),
                                palette.color(QPalette::Highlight).name(),
                                palette.color(QPalette::Disabled, QPalette::Text).name(),
                                palette.color(QPalette::HighlightedText).name()));

    // The reader scan started with onReady would report its own misses: stop it and start from hidden windows.
    DeviceManager* deviceManager = app->getDeviceManager();
    DFUDeviceManager* dfuDeviceManager = app->getDFUDeviceManager();
    // The timer stops before the pool is drained; the other way round, a tick could start another
    // scan after the drain and its signals would mix with the ones emitted below.
    deviceManager->stopTimer();
    ProgramRun::report(QStringLiteral("scan-drained %1").arg(ThreadDrain::pool(QThreadPool::globalInstance())));
    Window* window = app->getWindow();
    // Both windows are hidden before the recorder is attached, so these hides are not recorded. A
    // visible window would also get no Show event from a later show, and the list would miss its
    // entry.
    app->getSearchWindow()->hide();
    window->hide();

    ShowHideRecorder recorder;
    // The casts give the list one element type; the windows are of three different classes and the
    // compiler could not deduce a common one.
    for (QObject* watched : {static_cast<QObject*>(app->getSearchWindow()), static_cast<QObject*>(window),
                             static_cast<QObject*>(app->getFirmwareUpdateWindow())}) {
        watched->installEventFilter(&recorder);
    }
    // The signals are emitted by hand, with a null device, in place of a real scan. A missing
    // reader shows the search window; a connected one hides it again and shows the main window.
    emit deviceManager->onMissing();
    emit deviceManager->onConnected(nullptr);
    // A screen grab means something only on a real X11 screen. On other platforms the line says
    // "skipped", and the test asks for "shows" only when a display is set.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && QTest::qWaitForWindowExposed(window)) {
        // Exposed is not yet painted: the grab is repeated until it shows something or the wait ends.
        const bool shows = QTest::qWaitFor(
            [window] { return showsSomething(window->screen()->grabWindow(window->winId()).toImage()); }, 5000);
        ProgramRun::report(QStringLiteral("main-window-grab %1").arg(shows ? "shows" : "blank"));
    } else {
        ProgramRun::report(QStringLiteral("main-window-grab skipped"));
    }
    // A device in DFU mode brings up the firmware window and hides the main one. Once that device
    // is missing and the reader scan finds nothing either, the list ends with the firmware window
    // hidden and the search window shown.
    emit dfuDeviceManager->onConnected(nullptr);
    emit dfuDeviceManager->onMissing();
    emit deviceManager->onMissing();
    ProgramRun::report(QStringLiteral("windows %1").arg(recorder.events.join(QStringLiteral(", "))));

    // The search window was hidden while the update ran; the end of the queue chooses the window again.
    app->getSearchWindow()->hide();
    // Drops the earlier events and the hide just made, so that the second list holds only what the
    // end of the queue causes.
    recorder.events.clear();
    // False stands for a failed update and true for a good one, which gives the failure toast
    // first and the success toast second. The search window is shown by the first signal and is
    // already visible at the second, so it appears once in the list.
    emit app->getDeviceUpdateManager()->onUpdateQueueEmpty(false);
    emit app->getDeviceUpdateManager()->onUpdateQueueEmpty(true);
    ProgramRun::report(QStringLiteral("windows-after-queue %1").arg(recorder.events.join(QStringLiteral(", "))));
    QStringList toasts;
    for (const Notification& toast : NotificationService::instance()->getToasts()) {
        toasts.append(toast.title);
    }
    ProgramRun::report(QStringLiteral("toasts %1").arg(toasts.join(QStringLiteral(", "))));
    // This build has no firmware key material: the failure says so instead of asking to try again.
    const QList<Notification> shownToasts = NotificationService::instance()->getToasts();
    ProgramRun::report(
        QStringLiteral("toast-unavailable %1")
            .arg(!shownToasts.isEmpty() &&
                 shownToasts.first().message ==
                     QCoreApplication::translate("VistrelApp", "Firmware updates are not available in this build.")));

    // The alert has to name the folder that could not be written, so a path with a space in it is
    // sent and looked for unchanged in the message.
    emit deviceManager->getDeviceController()->onSaveBackupFailed(QStringLiteral("/data/vault/Bench Game"));
    // Lets work posted to the event loop by the signal's handlers run before the notification list
    // is read.
    QCoreApplication::processEvents();
    const QList<Notification> notifications = NotificationService::instance()->getNotifications();
    const bool backupAlert = !notifications.isEmpty() && !notifications.first().title.isEmpty() &&
                             notifications.first().message.contains(QLatin1String("/data/vault/Bench Game"));
    ProgramRun::report(QStringLiteral("save-backup-alert %1").arg(backupAlert));
    // The copies during play fail again at every tick while the disk stays full; a copy that succeeds ends the notice.
    const auto backupToasts = [] {
        // Translated in the same context as the application's own text. The scenario runs in
        // French, where a count by the English title would stay at 0.
        const QString title = QCoreApplication::translate("VistrelApp", "Save Backup Failed");
        int count = 0;
        for (const Notification& toast : NotificationService::instance()->getToasts())
            count += toast.title == title ? 1 : 0;
        return count;
    };
    // Three counts are taken, expected as 1, 1, 2. The failure above left one toast; two more
    // failures add none while the notice stands; a successful copy ends the notice, so the next
    // failure posts a second toast.
    QStringList backupToastCounts{QString::number(backupToasts())};
    emit deviceManager->getDeviceController()->onSaveBackupFailed(QStringLiteral("/data/vault/Bench Game"));
    emit deviceManager->getDeviceController()->onSaveBackupFailed(QStringLiteral("/data/vault/Bench Game"));
    backupToastCounts.append(QString::number(backupToasts()));
    emit deviceManager->getDeviceController()->onSaveBackedUp();
    emit deviceManager->getDeviceController()->onSaveBackupFailed(QStringLiteral("/data/vault/Bench Game"));
    backupToastCounts.append(QString::number(backupToasts()));
    ProgramRun::report(QStringLiteral("save-backup-toasts %1").arg(backupToastCounts.join(QStringLiteral(", "))));

    QStringList offers;
    // The lambda writes to a local list by reference. That holds because the connection ends with
    // the application object, which is deleted inside this function while the list still exists.
    QObject::connect(app, &VistrelApp::onRequestApplicationUpdate, app,
                     [&offers](UpdateMetadata::Application entry) { offers.append(entry.version.toString()); });
    // The running version is 1.9.0, so the equal 1.9.0 and the older 1.8.9 bring no offer, while
    // 1.10.0 and 2.0.0 do. The entry 1.10.0 also shows that the parts are compared as numbers: as
    // text, "1.10.0" would sort below "1.9.0".
    for (const VersionProperties::Version& version :
         {VersionProperties::Version{VersionProperties::Application, 1, 9, 0},
          VersionProperties::Version{VersionProperties::Application, 1, 10, 0},
          VersionProperties::Version{VersionProperties::Application, 1, 8, 9},
          VersionProperties::Version{VersionProperties::Application, 2, 0, 0}}) {
        UpdateManager::Manifest manifest;
        manifest.application.version = version;
        app->getUpdateManager()->setManifest(manifest);
    }
    // Offers can be waiting as queued signal deliveries; handling events here brings them to the
    // lambda before the list is read.
    QCoreApplication::processEvents();
    ProgramRun::report(QStringLiteral("application-offers %1").arg(offers.join(QStringLiteral(", "))));

    // A manifest fetched from the update service reaches the window as an offer, this platform's release only.
    {
        LoopbackHttpServer service;
        const bool serving = service.start();
        // The first entry is for another platform and has a much higher version, so a choice that
        // ignored the platform would offer 9.9.9 and not the expected 1.10.0.
        service.setResponse(QStringLiteral("/v1/manifest"),
                            LoopbackHttpServer::Response::json(
                                "{\"desktop\":{\"vistrel\":[{\"platform\":\"windows\",\"version\":\"9.9.9\","
                                "\"url\":\"https://vistrel.example/windows\"},{\"platform\":\"linux\","
                                "\"version\":\"1.10.0\",\"url\":\"https://vistrel.example/linux\"}]}}"));
        // Has to be stored before the check is started, as this is what points the update manager
        // at the local server instead of the public service.
        SettingsStore::instance()->setValue(SettingsKeys::UPDATE_MANIFEST_URL, service.baseUrl().toString());
        const QString title = QCoreApplication::translate("Window", "App Update Available");
        // Counts by title and is compared before and after the fetch, because the offers made
        // above may already have posted notifications with the same title.
        const auto postedOffers = [&title] {
            int count = 0;
            for (const Notification& notification : NotificationService::instance()->getNotifications())
                count += notification.title == title ? 1 : 0;
            return count;
        };
        const int postedBefore = postedOffers();
        offers.clear();
        // Queued, so the check runs in the worker thread the update manager belongs to, while this
        // thread goes on handling events in the wait below.
        QMetaObject::invokeMethod(app->getUpdateManager(), &UpdateManager::runUpdateCheck, Qt::QueuedConnection);
        // The list was emptied above, so an entry can only come from this fetch. A wait that runs
        // out is not reported here; it shows as an empty version in the line that follows.
        QTest::qWaitFor([&offers] { return !offers.isEmpty(); }, 20000);
        QCoreApplication::processEvents();
        ProgramRun::report(QStringLiteral("fetched-application-offer %1 %2 posted %3")
                               .arg(serving)
                               .arg(offers.join(QStringLiteral(", ")))
                               .arg(postedOffers() > postedBefore));
    }

    QStringList destroyed;
    // The names are added from more than one thread, since objects living in the worker can go
    // there while the others go in the GUI thread.
    QMutex destroyedLock;
    const auto record = [&destroyed, &destroyedLock](const QString& name) {
        QMutexLocker locker(&destroyedLock);
        destroyed.append(name);
    };
    // The finished signal is emitted by the ending thread, but the QThread object lives in the GUI
    // thread. A default connection would queue the call, and the entry would come too late to
    // stand first in the list.
    QObject::connect(
        worker, &QThread::finished, worker, [record] { record(QStringLiteral("worker stopped")); },
        Qt::DirectConnection);
    // The names are paired with the objects now, because by the time destroyed is emitted the
    // derived part of an object is gone and can no longer tell what it was. The order of this list
    // has no bearing on the order reported.
    const QList<QPair<QObject*, QString>> watched{
        {app->getUpdateManager(), QStringLiteral("updateManager")},
        {app->getDeviceUpdateManager(), QStringLiteral("deviceUpdateManager")},
        {app->getFirmwareUpdateWindow(), QStringLiteral("firmwareUpdateWindow")},
        {deviceManager, QStringLiteral("deviceManager")},
        {dfuDeviceManager, QStringLiteral("dfuDeviceManager")}};
    for (const auto& [object, name] : watched) {
        // Without a context object the lambda runs at once in the emitting thread, so the list
        // shows the true order of destruction. The name is captured by an explicit copy, since a
        // structured binding cannot be captured directly before C++20.
        QObject::connect(object, &QObject::destroyed, [record, name = name] { record(name); });
    }
    // The pointer turns null if the window is deleted, so it can be asked after the application
    // object has gone. The test expects the window to outlive it.
    QPointer<SearchWindow> searchWindow = app->getSearchWindow();
    delete app;
    ProgramRun::report(QStringLiteral("destroyed %1").arg(destroyed.join(QStringLiteral(", "))));
    ProgramRun::report(QStringLiteral("search-window-kept %1").arg(!searchWindow.isNull()));
    qInstallMessageHandler(nullptr);
    return 0;
}

// Builds the application object in this process and shuts it down; while the shutdown takes the reader manager down, a
// second end asks for a shutdown, as a lost display's end does from the loop the reader manager's stop runs.
int runNestedShutdownScenario(int argc, char** argv)
{
    qInstallMessageHandler(captureMessage);
    auto* app = new VistrelApp(argc, argv);
    int nested = 0;
    // This runs in the middle of the first shutdown, when the reader manager is being destroyed,
    // and calls shutdown again from there. A count of 1 means the manager was destroyed once and
    // the nested call came back.
    QObject::connect(app->getDeviceManager(), &QObject::destroyed, [app, &nested] {
        ++nested;
        app->shutdown();
    });
    // Called directly and not left to the destructor, so that the application object still exists
    // afterwards and can be asked for its reader manager.
    app->shutdown();
    ProgramRun::report(QStringLiteral("nested-shutdowns %1").arg(nested));
    ProgramRun::report(QStringLiteral("not-begun-again %1")
                           .arg(firstMessageIndex(QStringLiteral("A shutdown is already under way")) >= 0));
    ProgramRun::report(QStringLiteral("reader-manager-gone %1").arg(app->getDeviceManager() == nullptr));
    // Deleting after a finished shutdown is part of the check: the objects already taken down must
    // not be taken down again, and the test asks for a normal exit with status 0.
    delete app;
    qInstallMessageHandler(nullptr);
    return 0;
}

// Runs the whole program through qMain and acts as the user on the terms window: reports it, then closes it.
void closeTermsWhenShown()
{
    // Called as a pre-routine while the application object is being constructed, before any window
    // exists. Hence a timer, owned by the application, that starts to fire once an event loop
    // runs.
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* terms = qobject_cast<TermsOfServiceWindow*>(widget);
            if (!terms || !terms->isVisible()) {
                continue;
            }
            // Stopped before the waits below. They run the event loop, and a timer still active
            // would enter this function a second time for the same window.
            timer->stop();
            ProgramRun::report(
                QStringLiteral("terms shown modal %1").arg(terms->windowModality() == Qt::ApplicationModal));
            if (QGuiApplication::platformName() == QLatin1String("xcb") && QTest::qWaitForWindowExposed(terms)) {
                const bool shows = QTest::qWaitFor(
                    [terms] { return showsSomething(terms->screen()->grabWindow(terms->winId()).toImage()); }, 5000);
                ProgramRun::report(QStringLiteral("terms-grab %1").arg(shows ? "shows" : "blank"));
            }
            // Closing stands for declining the terms. The return right after it matters, as the
            // loop goes over a list of widgets that the close may have made out of date.
            terms->close();
            return;
        }
    });
    timer->start(50);
}

// Runs while the application object is being made, after SDL has started and before any event loop runs.
void terminateDuringStartUp()
{
    ::raise(SIGTERM);
}

} // namespace

// The usual course of a test is to seed the settings, prepare the environment, start the child,
// wait for a log line or its end, and then check status, log, stored settings and the registry
// segment. The tests share one run folder and one child process object, which init() empties and
// cleanup() stops, so a test needs nothing from the one before it.
class TestVistrelApp : public QObject
{
    Q_OBJECT

private:
    // Runs that find the reader wait for it until it comes, however busy the machine.
    static constexpr int ReaderWaitMs = 60000;

    // One object for the whole class. The settings file, log, ROM, output files and the name of
    // the shared memory all come from it, which keeps the children of one run together.
    ProgramRun m_run{QStringLiteral("VistrelTestApp")};

    QString dataPath() const { return m_run.dataPath(); }
    QString romPath() const { return m_run.path(QStringLiteral("roms/demo.gb")); }
    // Has the base name of the ROM and lies beside it. No option passes this file: the simulated
    // cartridge gets its save from here, and the rows that remove or enlarge it change what a read
    // returns.
    QString savePath() const { return m_run.path(QStringLiteral("roms/demo.sav")); }
    QString outputPath(const QString& name) const { return m_run.path(name); }
    QString segmentFile() const
    {
        // On Linux a POSIX shared memory segment appears as a file in this folder, so a plain
        // existence check tells whether the last instance removed the registry.
        return QStringLiteral("/dev/shm/") + DeviceSharedMemory::segmentName(m_run.sharedMemoryName());
    }
    QStringList simulatedReaderArguments() const
    {
        return {QStringLiteral("--verbose"),
                QStringLiteral("--skip-app-tour"),
                QStringLiteral("--mock-mode"),
                QStringLiteral("--device"),
                QStringLiteral("gb-tessik"),
                QStringLiteral("--rom-path"),
                romPath()};
    }

    // The values are taken by copy and extended, so the fixed entries win over what a caller
    // passes under the same keys. Without acceptance both terms keys are simply left out.
    void seedSettings(bool termsAccepted, QVariantMap values = {})
    {
        // Nothing in a test run talks to the maker's service.
        values.insert(SettingsKeys::ANNOUNCEMENTS_URL, QStringLiteral("http://127.0.0.1:9/"));
        if (termsAccepted) {
            values.insert(SettingsKeys::LEGAL_TOS_ACCEPTED, true);
            // The acceptance is stored together with the version it was given for. It is asked
            // from the window class, so new terms do not make these tests stop at the terms
            // window.
            values.insert(SettingsKeys::LEGAL_TOS_VERSION, TermsOfServiceWindow::currentTermsVersion());
        }
        m_run.seedSettings(values);
    }

    QVariant storedValue(const QString& key) const
    {
        // Opened anew for each question so that it reads what the child wrote to the file. A
        // missing key gives an invalid QVariant, which the reset test relies on.
        QSettings settings(m_run.settingsFile(), QSettings::IniFormat);
        return settings.value(key);
    }

    void prepare(QProcess& process, const QString& scenario = QString())
    {
        // Both variables are set or unset for every prepared child. A value left over from an
        // earlier preparation or inherited from outside would make the test executable take
        // another role.
        QMap<QString, QString> changes{
            {QString::fromLatin1(scenarioVariable), scenario.isEmpty() ? ProgramRun::Unset : scenario},
            {QString::fromLatin1(deviceWaitVariable), ProgramRun::Unset}};
        // Without a display the child has to use the offscreen platform to start at all; the grabs
        // of real windows are then left out.
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            changes.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        process.setProcessEnvironment(m_run.environment(changes));
        // Kept apart so that the scenario lines on standard output are not mixed with what the
        // child writes to standard error.
        process.setProcessChannelMode(QProcess::SeparateChannels);
    }

    QString runLogText() const { return m_run.runLog(); }

    QStringList scenarioLines(QProcess& process)
    {
        // Reading takes the output away from the process, so a second call would find nothing;
        // tests call this once and keep the list. The prefix has 10 characters: "scenario: locale
        // fr_FR" becomes "locale fr_FR".
        QStringList lines;
        for (const QString& line : QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("scenario: "))) {
                lines.append(line.mid(10));
            }
        }
        return lines;
    }

    // With a device wait, the program is this test program with that wait set, as the product has no option for it.
    // Children run as the run's own process, which prints a child's sanitizer report or death whole.
    int runToEnd(const QStringList& arguments, QString* log = nullptr, int deviceWaitMs = 0)
    {
        QProcess& process = m_run.process();
        prepare(process);
        startProgram(process, arguments, deviceWaitMs);
        // A child still running after two minutes is killed and gives -1, and one that crashed
        // gives -2 below. A real exit code is never negative, so neither can pass for an expected
        // 0 or 1. After a timeout the caller's log text stays as it was.
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        if (log) {
            *log = runLogText();
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }

    void startProgram(QProcess& process, const QStringList& arguments, int deviceWaitMs)
    {
        // Zero or less means the product binary with its own wait. Any positive wait goes to the
        // test executable, where main sets the timeout and then runs the same qMain.
        if (deviceWaitMs <= 0) {
            process.start(programPath, arguments);
            return;
        }
        // Extends the environment that prepare() gave the process, so prepare() has to come first:
        // called later, it would unset the wait again.
        QProcessEnvironment environment = process.processEnvironment();
        environment.insert(QString::fromLatin1(deviceWaitVariable), QString::number(deviceWaitMs));
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(), arguments);
    }

    // Changes the simulated cartridge or the files around it from what init() made.
    bool prepareFixture(const QString& fixture)
    {
        // A short write counts as a failure too, so a full disk shows up as a fixture that could
        // not be made and not as a puzzling result of the program.
        const auto write = [](const QString& path, const QByteArray& data) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
        };
        if (fixture == QLatin1String("no save")) {
            return QFile::remove(savePath());
        }
        if (fixture == QLatin1String("save too large")) {
            // 4 * 1024 * 1024 + 1 is 4194305 bytes, one more than 4 MiB. The row using it expects
            // the cartridge to return no data.
            return write(savePath(), QByteArray(4 * 1024 * 1024 + 1, 's'));
        }
        if (fixture == QLatin1String("vault blocked")) {
            // A file where the game's vault folder belongs: no folder can be made there, whoever runs the test.
            const QString folder = QDir(dataPath()).filePath(QStringLiteral("vault/Save Counter (World)"));
            // The parent folder is made first, and then a plain file takes the place of the game's
            // own folder.
            return QDir().mkpath(QFileInfo(folder).path()) && write(folder, "not a folder");
        }
        if (fixture == QLatin1String("unknown game")) {
            RomGenerator::GameBoyOptions options;
            options.title = "UNLISTED";
            return write(romPath(), RomGenerator::makeGameBoy(options));
        }
        if (fixture == QLatin1String("changed game")) {
            QByteArray rom = RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam);
            // XOR with a mask that is not zero always gives a different byte, for example 0x00
            // becomes 0x5A. Only the last byte changes, so the header stays as it was and the game
            // is still found, but its checksum no longer fits.
            rom[rom.size() - 1] = char(rom.at(rom.size() - 1) ^ 0x5A);
            return write(romPath(), rom);
        }
        if (fixture == QLatin1String("fifo")) {
            // Opening a FIFO for reading can block until someone writes to it, so the program has
            // to refuse it by its file type. The row checks for that message.
            return ::mkfifo(QFile::encodeName(outputPath(QStringLiteral("pipe.sav"))).constData(), 0600) == 0;
        }
        if (fixture == QLatin1String("big file")) {
            // One byte more than the 8192 the simulated cartridge holds, the smallest size that
            // must be refused.
            return write(outputPath(QStringLiteral("big.sav")), QByteArray(8193, 'b'));
        }
        // An empty name means no change and succeeds. Any other name reaching this point is
        // unknown and gives false, so a misspelt fixture in a data row fails the test.
        return fixture.isEmpty();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_run.isValid());
        // Checked once up front, so that a missing build shows as its path and not as a failed
        // start in test after test.
        QVERIFY2(QFile::exists(programPath), qPrintable(programPath));
    }

    void init()
    {
        // Clearing comes before the files are written, as it empties the run folder they go into.
        m_run.clear();
        QVERIFY(m_run.writeFile(romPath(), RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam)));
        QByteArray save(8192, '\0');
        for (int i = 0; i < save.size(); ++i) {
            // Gives 3, 10, 17 and so on, wrapping at 256: byte 37 is 262 & 0xFF = 6. As 7 is odd,
            // each block of 256 bytes holds every value once, so data shifted within a block or
            // left at zero does not compare equal.
            save[i] = static_cast<char>((i * 7 + 3) & 0xFF);
        }
        QVERIFY(m_run.writeFile(savePath(), save));
    }

    // Qt Test calls this after a failed check as well, so a child left running by an early return
    // does not live on into the next test.
    void cleanup() { m_run.stop(); }

    void simulatedReaderStartsAndTermEndsCleanly()
    {
        seedSettings(true);
        QProcess& process = m_run.process();
        prepare(process);
        process.start(programPath, {QStringLiteral("--verbose"), QStringLiteral("--skip-app-tour"),
                                    QStringLiteral("--mock-mode"), QStringLiteral("--device"),
                                    QStringLiteral("gb-tessik"), QStringLiteral("--rom-path"), romPath()});
        QVERIFY(process.waitForStarted(30000));
        // The log is written as the program goes, so these waits follow it from the connected
        // reader to the main window and the cartridge. The whole log is read only after the last
        // of them.
        QVERIFY2(m_run.waitForLog(QStringLiteral("Device connected \"GB Tessik\"")), qPrintable(runLogText()));
        QVERIFY(m_run.waitForLog(QStringLiteral("Showing the main window")));
        QVERIFY(m_run.waitForLog(QStringLiteral("Cartridge signature has changed")));
        const QString log = runLogText();
        for (const char* line : {"Vistrel \"1.9.0\"", "OS:", "Qt:", "SDL:", "Mock mode enabled: \"gb-tessik\""}) {
            QVERIFY2(log.contains(QLatin1String(line)), line);
        }
        QVERIFY(!log.contains(QLatin1String("Terms of service")));

        // The simulated reader is the active one: busy in the registry the instances share.
        {
            // The test joins the same registry under the child's names. The block ends that use
            // before the child is stopped; otherwise the test itself would be the last user and
            // the segment could outlast the child.
            DeviceSharedMemory registry(m_run.sharedMemoryName(), m_run.sharedMemoryName() + QStringLiteral("_user"));
            QTRY_VERIFY_WITH_TIMEOUT(registry.getBusyPorts().value(DeviceManager::MockedPortName, false), 30000);
        }
        QVERIFY(QFile::exists(segmentFile()));

        if (qEnvironmentVariableIsSet("DISPLAY") && QFile::exists(screenshotToolPath)) {
            const QString shotPath = outputPath(QStringLiteral("screen.png"));
            // The tool runs again on each try, because the window may be on the screen before it
            // is painted.
            QTRY_VERIFY_WITH_TIMEOUT(
                QProcess::execute(screenshotToolPath, {shotPath}) == 0 && showsSomething(QImage(shotPath)), 30000);
        }

        ::kill(pid_t(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(60000));
        // The signal has to be handled and turned into an ordinary exit with status 0. A process
        // killed by it would show as a crash exit here.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QVERIFY2(!QFile::exists(segmentFile()), "the last instance leaves no registry behind");
    }

    void closingTheTermsWindowEndsWithStatusOne()
    {
        seedSettings(false);
        QProcess& process = m_run.process();
        // The child is this test executable running qMain, with closeTermsWhenShown() playing the
        // user. Its findings arrive as scenario lines.
        prepare(process, QStringLiteral("close-terms"));
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--verbose")});
        QVERIFY(process.waitForFinished(120000));
        const QStringList lines = scenarioLines(process);
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(lines.contains(QStringLiteral("terms shown modal 1")), qPrintable(lines.join('\n')));
        if (qEnvironmentVariableIsSet("DISPLAY")) {
            QVERIFY2(lines.contains(QStringLiteral("terms-grab shows")), qPrintable(lines.join('\n')));
        }
        const QString log = runLogText();
        QVERIFY(log.contains(QLatin1String("Terms of service declined")));
        // No reader scan ever ran, and the normal shutdown left nothing in the shared registry.
        QVERIFY(!log.contains(QLatin1String("Device connected")));
        QVERIFY(!QFile::exists(segmentFile()));
        // Declining must not be stored as acceptance; a missing key also reads as false here.
        QVERIFY(!storedValue(SettingsKeys::LEGAL_TOS_ACCEPTED).toBool());
    }

    void termOnTheTermsWindowEndsWithStatusZero()
    {
        seedSettings(false);
        QProcess& process = m_run.process();
        prepare(process);
        process.start(programPath, {QStringLiteral("--verbose")});
        QVERIFY(process.waitForStarted(30000));
        // This log line tells that the style sheet is loaded and not yet that the terms window is
        // up, so half a second more is given before the signal is sent.
        QVERIFY(m_run.waitForLog(QStringLiteral("Loaded combined stylesheet from:")));
        QTest::qWait(500);
        ::kill(pid_t(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        // Ending by a signal is not a refusal: the status is 0, where closing the window gives 1,
        // and the log must not speak of declined terms.
        QVERIFY(!runLogText().contains(QLatin1String("Terms of service declined")));
        QVERIFY(!QFile::exists(segmentFile()));
    }

    void termBeforeAnyEventLoopEndsTheProgram_data()
    {
        QTest::addColumn<bool>("termsAccepted");
        QTest::newRow("terms still to be accepted") << false;
        QTest::newRow("terms accepted") << true;
    }

    void termBeforeAnyEventLoopEndsTheProgram()
    {
        QFETCH(bool, termsAccepted);
        seedSettings(termsAccepted);
        QProcess& process = m_run.process();
        prepare(process, QStringLiteral("early-term"));
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--verbose")});
        // The signal comes before an event loop could see it, and a program that lost it would run
        // on. The result is kept and the child killed first, so that the check after it can say
        // plainly what happened.
        const bool finished = process.waitForFinished(60000);
        if (!finished) {
            process.kill();
            process.waitForFinished();
        }
        QVERIFY2(finished, "the program went on after SIGTERM");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        const QString log = runLogText();
        QVERIFY(!log.contains(QLatin1String("Terms of service")));
        QVERIFY(!log.contains(QLatin1String("Showing the main window")));
        // The start was cut short, so the stored answer must be what was seeded in either row:
        // nothing accepted in one, acceptance kept in the other.
        QCOMPARE(storedValue(SettingsKeys::LEGAL_TOS_ACCEPTED).toBool(), termsAccepted);
        QVERIFY(!QFile::exists(segmentFile()));
    }

    void resetSettingsRemovesSeededKeys()
    {
        // The terms are skipped by option in this run because the reset removes the stored
        // acceptance along with the seeded key.
        seedSettings(true, {{QStringLiteral("test/seeded"), 42}});
        QString log;
        QProcess& process = m_run.process();
        prepare(process);
        process.start(programPath,
                      {QStringLiteral("--verbose"), QStringLiteral("--reset-settings"), QStringLiteral("--skip-tos")});
        QVERIFY(process.waitForStarted(30000));
        QVERIFY(m_run.waitForLog(QStringLiteral("All application settings have been reset to defaults")));
        ::kill(pid_t(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        log = runLogText();
        QVERIFY(log.contains(QLatin1String("[debug]")));
        QVERIFY(log.contains(QLatin1String("Resetting all application settings")));
        // Read after the child has ended, so the file has its final content. An invalid value
        // means the key is gone, not merely changed.
        QVERIFY(!storedValue(QStringLiteral("test/seeded")).isValid());
    }

    void resetSettingsThatCannotBeWrittenFails()
    {
        // A folder where the settings file belongs: nothing can be written there, not even as root.
        QVERIFY(QDir().mkpath(m_run.settingsFile()));
        QString log;
        // The failed reset must end the start with status 1 before the main window; going on with
        // the old settings would hide from the user that nothing was reset.
        QCOMPARE(
            runToEnd({QStringLiteral("--verbose"), QStringLiteral("--reset-settings"), QStringLiteral("--skip-tos")},
                     &log),
            1);
        QVERIFY2(log.contains(QLatin1String("Failed to reset application settings")), qPrintable(log.right(3000)));
        QVERIFY(!log.contains(QLatin1String("All application settings have been reset to defaults")));
        QVERIFY(!log.contains(QLatin1String("Showing the main window")));
        QVERIFY(!QFile::exists(segmentFile()));
    }

    // In each row, output names a file in the run folder and expected says what it must hold:
    // "rom" or "sav" for a copy of that source, "kept" for its earlier content. DATA/ and ROOT/ in
    // a log line and ROM_SAVE in the arguments are replaced at run time, and fixture names a
    // change made by prepareFixture().
    void deviceTestRunner_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<QString>("fixture");
        QTest::newRow("read game") << QStringList{"--read-game", "--test-file-path", "game.gb"} << 0 << "game.gb"
                                   << "rom"
                                   << "Game data read successfully"
                                   << "";
        QTest::newRow("read save twice") << QStringList{"--read-save", "--test-file-path", "save.sav", "--iterations",
                                                        "2"}
                                         << 0 << "save.sav"
                                         << "sav"
                                         << "Reading Save data iteration: 2"
                                         << "";
        QTest::newRow("write save") << QStringList{"--write-save", "--test-file-path", "ROM_SAVE"} << 0 << ""
                                    << ""
                                    << "Save data written successfully"
                                    << "";
        QTest::newRow("random save") << QStringList{"--binary-save-test", "--binary-data-size", "8"} << 0 << ""
                                     << ""
                                     << "Random Save data written successfully"
                                     << "";
        QTest::newRow("write save without file") << QStringList{"--write-save"} << 1 << ""
                                                 << ""
                                                 << "Missing required option: test-file-path"
                                                 << "";
        QTest::newRow("zero iterations") << QStringList{"--read-save", "--iterations", "0"} << 1 << ""
                                         << ""
                                         << "Invalid value for iterations: 0"
                                         << "";
        QTest::newRow("iterations not a number") << QStringList{"--read-save", "--iterations", "two"} << 1 << ""
                                                 << ""
                                                 << "Invalid value for iterations: two"
                                                 << "";
        QTest::newRow("negative delay") << QStringList{"--read-save", "--delay", "-5"} << 1 << ""
                                        << ""
                                        << "Invalid value for delay: -5"
                                        << "";
        // The size counts units of 1024 bytes, as the rows with 8 and 16 show against a save of
        // 8192 bytes. 4097 is therefore one unit above 4 MiB.
        QTest::newRow("random size beyond a save")
            << QStringList{"--binary-save-test", "--binary-data-size", "4097"} << 1 << ""
            << ""
            << "Invalid value for binary-data-size: 4097"
            << "";
        // 2097152 * 1024 is 2147483648, one more than a signed 32-bit integer can hold. The value
        // has to be refused before it is multiplied out in that type.
        QTest::newRow("random size overflowing")
            << QStringList{"--binary-game-test", "--binary-data-size", "2097152"} << 1 << ""
            << ""
            << "Invalid value for binary-data-size: 2097152"
            << "";
        QTest::newRow("read save without a save file")
            << QStringList{"--read-save", "--test-file-path", "kept.sav"} << 1 << "kept.sav"
            << "kept"
            << "Failed to Read Save data: the cartridge returned no data"
            << "no save";
        QTest::newRow("read save of a save file too large")
            << QStringList{"--read-save", "--test-file-path", "kept.sav"} << 1 << "kept.sav"
            << "kept"
            << "Failed to Read Save data: the cartridge returned no data"
            << "save too large";
        // The read itself could work here, but it has to fail with status 1 when its backup cannot
        // be stored.
        QTest::newRow("read save with the vault blocked")
            << QStringList{"--read-save"} << 1 << ""
            << ""
            << "Failed to back up Save data in the vault folder: DATA/vault/Save Counter (World)"
            << "vault blocked";
        QTest::newRow("conflicting test options")
            << QStringList{"--read-save", "--write-save", "--test-file-path", "ROM_SAVE"} << 1 << ""
            << ""
            << "Conflicting device test options: --read-save, --write-save (give only one)"
            << "";
        QTest::newRow("read game unknown to the database")
            << QStringList{"--read-game"} << 1 << ""
            << ""
            << "Failed to Read Game data: the game is not in the game database"
            << "unknown game";
        QTest::newRow("read game whose checksum differs")
            << QStringList{"--read-game"} << 1 << ""
            << ""
            << "differs from the game database's C0EAAF000F7685DCD8040FA6E90098EF"
            << "changed game";
        QTest::newRow("write save from a FIFO")
            << QStringList{"--write-save", "--test-file-path", "pipe.sav"} << 1 << ""
            << ""
            << "Failed to read data from file: ROOT/pipe.sav (not a regular file)"
            << "fifo";
        QTest::newRow("write save from a missing file")
            << QStringList{"--write-save", "--test-file-path", "missing.sav"} << 1 << ""
            << ""
            << "Failed to read data from file: ROOT/missing.sav (no such file)"
            << "";
        // This path ends in neither of the suffixes that are moved into the run folder, so it
        // reaches the program unchanged. The device never runs out of data, which is why its type
        // has to be checked and not its length.
        QTest::newRow("write save from a device")
            << QStringList{"--write-save", "--test-file-path", "/dev/zero"} << 1 << ""
            << ""
            << "Failed to read data from file: /dev/zero (not a regular file)"
            << "";
        QTest::newRow("write save larger than the cartridge's save")
            << QStringList{"--write-save", "--test-file-path", "big.sav"} << 1 << ""
            << ""
            << "Failed to read data from file: ROOT/big.sav (8193 bytes, more than the 8192 allowed)"
            << "big file";
        // 16 * 1024 is 16384 bytes, twice what the cartridge holds. The number is valid in itself
        // and can be refused only once the cartridge's size is known.
        QTest::newRow("random save beyond the cartridge's save")
            << QStringList{"--binary-save-test", "--binary-data-size", "16"} << 1 << ""
            << ""
            << "Invalid value for binary-data-size: 16 (the cartridge holds 8192 bytes)"
            << "";
        QTest::newRow("random save of the cartridge's size by default") << QStringList{"--binary-save-test"} << 0 << ""
                                                                        << ""
                                                                        << "Random Save data written successfully"
                                                                        << "";
    }

    void deviceTestRunner()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(QString, expected);
        QFETCH(QString, logLine);
        QFETCH(QString, fixture);
        seedSettings(true);
        // The run folder is not known when the rows are written, so the real paths are filled in
        // here. Lines without these marks stay as they are.
        logLine.replace(QLatin1String("DATA/"), dataPath() + QLatin1Char('/'));
        logLine.replace(QLatin1String("ROOT/"), m_run.root() + QLatin1Char('/'));
        QVERIFY(prepareFixture(fixture));
        // The file gets content before the run so that a failed read can be shown to leave it
        // alone. It is closed at the end of this block, which writes the content out before the
        // child starts.
        if (expected == QLatin1String("kept")) {
            QFile previous(outputPath(output));
            QVERIFY(previous.open(QIODevice::WriteOnly));
            previous.write("previous content");
        }
        // Changes the fetched copy of the arguments: ROM_SAVE becomes the cartridge's own save,
        // and names ending in .gb or .sav become paths in the run folder.
        for (QString& argument : arguments) {
            if (argument == QLatin1String("ROM_SAVE")) {
                argument = savePath();
            } else if (argument.endsWith(QLatin1String(".gb")) || argument.endsWith(QLatin1String(".sav"))) {
                argument = outputPath(argument);
            }
        }
        QString log;
        // The row's arguments come last, so a row with its own --delay overrides the zero given
        // here, as Qt's command line parser takes the last value. The zero delay keeps repeated
        // reads from slowing the test down.
        const int exitCode = runToEnd(
            QStringList{"--verbose", "--mock-mode", "--device", "gb-tessik", "--rom-path", romPath(), "--delay", "0"} +
                arguments,
            &log, ReaderWaitMs);
        // Checked before the status, as the end of the log explains a failure better than a wrong
        // number does.
        QVERIFY2(log.contains(logLine), qPrintable(log.right(3000)));
        QCOMPARE(exitCode, status);
        if (expected == QLatin1String("kept")) {
            QFile produced(outputPath(output));
            QVERIFY(produced.open(QIODevice::ReadOnly));
            QCOMPARE(produced.readAll(), QByteArray("previous content"));
        } else if (!output.isEmpty()) {
            QFile produced(outputPath(output));
            QVERIFY(produced.open(QIODevice::ReadOnly));
            // The output must equal its source byte for byte. For the save read twice this also
            // shows that the second pass replaced the first and did not add to it.
            QFile original(expected == QLatin1String("rom") ? romPath() : savePath());
            QVERIFY(original.open(QIODevice::ReadOnly));
            QCOMPARE(produced.readAll(), original.readAll());
        }
        // The shortened texts match both the Game and the Save messages, so a run that failed must
        // not have claimed success for either.
        if (status != 0) {
            QVERIFY(!log.contains(QLatin1String("data read successfully")));
            QVERIFY(!log.contains(QLatin1String("data written successfully")));
        }
        QVERIFY(!QFile::exists(segmentFile()));
    }

    void deviceTestEndedByTermExitsWithStatusOne()
    {
        seedSettings(true);
        QProcess& process = m_run.process();
        prepare(process);
        // After the first read the test would wait a minute before the next, so the signal sent
        // once that read is logged arrives in the middle of the test.
        startProgram(process,
                     simulatedReaderArguments() + QStringList{"--read-save", "--iterations", "3", "--delay", "60000"},
                     ReaderWaitMs);
        QVERIFY(process.waitForStarted(30000));
        QVERIFY2(m_run.waitForLog(QStringLiteral("Save data read successfully")), qPrintable(runLogText()));
        ::kill(pid_t(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // An interrupted test must not pass for a finished one: it exits in the ordinary way, but
        // with status 1, unlike the program without a device test.
        QCOMPARE(process.exitCode(), 1);
        QVERIFY(runLogText().contains(QLatin1String("Device test interrupted")));
        QVERIFY(!QFile::exists(segmentFile()));
    }

    void readerHeldByAnotherInstanceIsReportedAsSuch()
    {
        seedSettings(true);
        // A process of its own, because runToEnd() uses the one in m_run for the second instance.
        // Both get the same run environment and so meet in the same registry.
        QProcess holder;
        prepare(holder);
        holder.start(programPath, simulatedReaderArguments());
        QVERIFY(holder.waitForStarted(30000));
        {
            DeviceSharedMemory registry(m_run.sharedMemoryName(), m_run.sharedMemoryName() + QStringLiteral("_user"));
            // The second instance may start only once the port is marked busy; started earlier, it
            // could get the reader itself.
            QTRY_VERIFY_WITH_TIMEOUT(registry.getBusyPorts().value(DeviceManager::MockedPortName, false), 60000);
        }
        QString log;
        // The status is kept and compared only after the holder has been stopped, so a wrong value
        // does not leave the test with the holder still running. The shorter wait will do, as the
        // reader is not expected to become free.
        const int status = runToEnd(simulatedReaderArguments() + QStringList{"--read-save"}, &log, 10000);
        ::kill(pid_t(holder.processId()), SIGTERM);
        QVERIFY(holder.waitForFinished(60000));
        QCOMPARE(status, 1);
        QVERIFY2(log.contains(QLatin1String("Device in use by another running instance: NO_PATH_MOCKED")),
                 qPrintable(log.right(3000)));
        QVERIFY(!log.contains(QLatin1String("Timeout waiting for device connection")));
        QVERIFY(!log.contains(QLatin1String("Reading Save data iteration")));
    }

    void readGameWithoutReaderTimesOut()
    {
        seedSettings(true);
        QString log;
        // There is no mock mode here, so no reader is simulated, and a wait of 500 ms is enough to
        // see the timeout.
        QCOMPARE(runToEnd({QStringLiteral("--verbose"), QStringLiteral("--read-game")}, &log, 500), 1);
        const qsizetype waiting = log.indexOf(QLatin1String("Waiting for device to be connected..."));
        const qsizetype timeout = log.indexOf(QLatin1String("Timeout waiting for device connection"));
        QVERIFY(waiting >= 0);
        // With the first position known to be at least 0, this also proves that the second message
        // exists, since a missing one gives -1.
        QVERIFY(timeout > waiting);
        QVERIFY(!log.contains(QLatin1String("Reading Game data iteration")));
    }

    void applicationObjectBuildsWiresAndTearsDownInOrder()
    {
        seedSettings(true, {{QStringLiteral("test/seeded"), 1}, {SettingsKeys::TESSIK_LANGUAGE, QStringLiteral("2")}});
        QProcess& process = m_run.process();
        prepare(process, QStringLiteral("order"));
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--verbose"), QStringLiteral("--reset-settings"), QStringLiteral("--skip-tos")});
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitCode(), 0);
        const QStringList lines = scenarioLines(process);
        // A failed QVERIFY2 returns only from the lambda, not from the test. The later lines are
        // therefore still checked, and one run reports everything that differs.
        const auto expect = [&lines](const QString& line) {
            QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral("\n---\n") + lines.join('\n')));
        };
        expect(QStringLiteral("gui-thread GUIThread"));
        expect(QStringLiteral("identity Vistrel 1.9.0 Corvane"));
        // The translation was installed from the stored language before the reset emptied the store.
        expect(QStringLiteral("locale fr_FR"));
        expect(QStringLiteral("seeded-key 0"));
        expect(QStringLiteral("log-order ok"));
        expect(QStringLiteral("startup-windows-built none"));
        expect(QStringLiteral("worker 1 1 1 1"));
        expect(QStringLiteral("dfu-parent 1"));
        expect(QStringLiteral("dfu-timer 1"));
        expect(QStringLiteral("stylesheet /* Combined QSS file - Generated automatically */"));
        expect(QStringLiteral("style fusion"));
        expect(QStringLiteral("scan-drained 1"));
        expect(QStringLiteral("palette #2d2d2d #121212 #2a82da #7f7f7f #000000"));
        // The order within each change matters too: the firmware window is shown before the main
        // one is hidden, while the search window is hidden before the main one is shown.
        expect(QStringLiteral("windows searchWindow shown, searchWindow hidden, main shown, "
                              "firmwareUpdateWindow shown, main hidden, firmwareUpdateWindow hidden, "
                              "searchWindow shown"));
        if (qEnvironmentVariableIsSet("DISPLAY")) {
            expect(QStringLiteral("main-window-grab shows"));
        }
        // The seeded language is French, which has a catalogue.
        expect(QStringLiteral("toasts Échec de la mise à jour du micrologiciel, Micrologiciel mis à jour"));
        expect(QStringLiteral("windows-after-queue searchWindow shown"));
        expect(QStringLiteral("toast-unavailable 1"));
        expect(QStringLiteral("save-backup-alert 1"));
        expect(QStringLiteral("save-backup-toasts 1, 1, 2"));
        expect(QStringLiteral("application-offers 1.10.0, 2.0.0"));
        expect(QStringLiteral("fetched-application-offer 1 1.10.0 posted 1"));
        // The worker has to stop before the two managers living in it go, and the device managers
        // go last, after the firmware window.
        expect(QStringLiteral("destroyed worker stopped, updateManager, deviceUpdateManager, firmwareUpdateWindow, "
                              "deviceManager, dfuDeviceManager"));
        expect(QStringLiteral("search-window-kept 1"));
    }

    // An end that comes while the shutdown runs (a lost display, seen in a loop of the reader manager's stop) asks for
    // the shutdown again: the one under way is not begun again, and nothing it is taking down is taken down twice.
    void shutdownUnderWayIsNotBegunAgain()
    {
        seedSettings(true);
        QProcess& process = m_run.process();
        prepare(process, QStringLiteral("nested-shutdown"));
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--skip-tos")});
        QVERIFY(process.waitForFinished(120000));
        // Both conditions are in one check so that a crash prints how the child ended and what it
        // wrote to standard error.
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                 qPrintable(m_run.endDescription() + '\n' + QString::fromLocal8Bit(process.readAllStandardError())));
        const QStringList lines = scenarioLines(process);
        for (const QString& line : {QStringLiteral("nested-shutdowns 1"), QStringLiteral("not-begun-again 1"),
                                    QStringLiteral("reader-manager-gone 1")})
            QVERIFY2(lines.contains(line), qPrintable(lines.join('\n')));
    }
};

int main(int argc, char** argv)
{
    // The role is decided before any application object is made, because a process may hold only
    // one and both the scenarios and qMain make their own.
    const QByteArray scenario = qgetenv(scenarioVariable);
    if (scenario == "order") {
        return runOrderScenario(argc, argv);
    }
    if (scenario == "nested-shutdown") {
        return runNestedShutdownScenario(argc, argv);
    }
    if (scenario == "close-terms") {
        // A pre-routine runs inside the constructor of the application object that qMain makes.
        // That lets the test act within the program's start without an entry point of its own.
        qAddPreRoutine(closeTermsWhenShown);
        return qMain(argc, argv);
    }
    if (scenario == "early-term") {
        // Here the routine raises SIGTERM in the process itself, so the signal arrives at the same
        // point of the start in each run and does not depend on timing.
        qAddPreRoutine(terminateDuringStartUp);
        return qMain(argc, argv);
    }
    if (qEnvironmentVariableIsSet(deviceWaitVariable)) {
        // The timeout has to be in place before qMain starts, as the wait for a reader happens in
        // there.
        DeviceTestRunner::setDeviceWaitTimeout(qEnvironmentVariableIntValue(deviceWaitVariable));
        return qMain(argc, argv);
    }
    // The test process itself opens no window, so the core application is enough and it runs
    // without a display. Windows exist only in the children.
    QCoreApplication app(argc, argv);
    TestVistrelApp test;
    // Gives the number of failed tests as the exit code, so 0 means that none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vistrelapp.moc"
