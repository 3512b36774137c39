// test-labels: gui integration
// test-cost: 49
// test-timeout: 600
// test-link: vistrel_fakeusb
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}:${VISTREL_FAKEUSB_PATH}
// test-env: ASAN_OPTIONS=verify_asan_link_order=0
#include "DfuTestBench.h"
#include "MockReaderProgram.h"
#include "platform/desktop/app/VistrelApp.h"
#include "platform/desktop/window/FirmwareUpdateWindow.h"
#include "platform/desktop/window/SearchWindow.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/NotificationService.h"
#include "services/SettingsKeys.h"
#include "support/LoopbackHttpServer.h"
#include "support/ProgramRun.h"
#include "support/ReaderEmulator.h"
#include "support/UmockdevTestbed.h"
#include "update/DFUDevice.h"
#include "update/DFUDeviceManager.h"
#include "update/DeviceUpdateManager.h"

#include "../../../core/update/UpdateTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QMessageBox>
#include <QSet>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <csignal>
#include <functional>
#include <memory>
#include <utility>

// The whole program on the reader bench: an emulated GB reader on umockdev, the fake USB bus for its DFU modes and the
// update manifest with enciphered images on a loopback server. Each scenario runs the program as a child process (the
// test program itself driving VistrelApp and playing the reader's hardware), which reports what it saw; the test
// serves the manifest and images and reads the report.
namespace {

// Drives firmware updates from the offer to the last window shown, including refused images,
// failed writes, readers that never return and quits in the middle of a wait. startProgram() fills
// the loopback server with a manifest and images for the scenario and starts this executable
// again; main() then hands over to runScenario(). There ReaderHardware moves the reader between
// its serial and DFU forms as the program commands, and each signal of interest becomes a report
// line. The test waits for the expected lines and then ends the child with SIGTERM. Both processes
// derive their behaviour from the same scenario name, so a new scenario usually needs both sides.
const char* scenarioVariable = "VISTREL_UPDATE_QUEUE_SCENARIO";
const QString Serial = QStringLiteral("CVGB0048");
// The second reader of the two-reader scenario, of another board revision: the images are enciphered per reader.
const QString SecondSerial = QStringLiteral("CVGB0050");
// Must differ from the first reader's revision, as the image paths end in the revision:
// "/fw/gb-core.bin2" for the first reader, "/fw/gb-core.bin3" for this one.
constexpr int SecondRevision = 3;
const QString CoreImagePath = QStringLiteral("/fw/gb-core.bin");
const QString AppImagePath = QStringLiteral("/fw/gb-app.bin");
// The bound for each single line waited for, not for a whole scenario.
constexpr int WaitMs = 120000;
// The sanitizer build takes several times longer to end: how long a quit takes is logged, not bounded.
constexpr int QuitBoundMs = 60000;

// The hardware's part in the child, as the reader would play it: on a reboot command the serial reader leaves and its
// DFU device comes up; after the run the DFU device leaves and the serial reader comes back with the new firmware.
class ReaderHardware : public QObject
{
public:
    // The reader leaves on the reboot command but comes back as a serial reader, so the DFU device
    // the queue waits for does not appear.
    bool ignoresReboot = false;
    // When false, the DFU device still leaves after the run, but no serial reader follows it.
    bool returnsAfterRun = true;
    // A run that wrote nothing leaves the reader in DFU mode: no reset ever reached it.
    bool untouchedStaysInDfuMode = false;
    // Further fields for the fake USB device, used only when the core firmware's DFU mode was
    // asked for.
    QString coreDfuExtra;

    ReaderHardware(UmockdevTestbed& bed, VistrelApp* app, const QString& serial = Serial, int revision = 2)
        : m_bed(bed), m_app(app), m_serial(serial), m_revision(revision)
    {
    }
    ~ReaderHardware() override
    {
        // The emulator works on the reader's master descriptor, so it is stopped before the reader
        // is removed. In DFU mode the port name is empty and there is no serial reader to remove.
        if (m_emulator)
            m_emulator->stop();
        if (!m_tty.isEmpty())
            m_bed.removeReader(m_tty);
    }

    // Brings the reader up in its serial form with the versions it holds now, so that after a good
    // run it reports the new firmware.
    void plug()
    {
        m_tty = m_bed.addReader({quint16(0x16D0), quint16(0x123D), m_serial});
        // A new emulator for each plug also starts with fresh command counts, which rebooted()
        // relies on to tell which reboot was asked for.
        m_emulator = std::make_unique<ReaderEmulator>(ReaderEmulator::Dialect::Streaming);
        ReaderEmulator::FirmwareVersions versions;
        versions.coreMajor = m_core[0];
        versions.coreMinor = m_core[1];
        versions.corePatch = m_core[2];
        versions.readerMajor = m_reader[0];
        versions.readerMinor = m_reader[1];
        versions.readerPatch = m_reader[2];
        versions.boardRevision = quint8(m_revision);
        m_emulator->setFirmware(versions);
        ReaderEmulator::CartridgeImage cartridge;
        cartridge.platform = ReaderEmulator::Platform::GameBoy;
        cartridge.image = RomGenerator::generate(RomGenerator::Kind::GameBoy);
        m_emulator->setCartridge(cartridge);
        // Queued, because rebooted() stops the emulator and must not do so from inside the
        // emulator's own handler.
        m_emulator->setRebootHandler([this](int command) {
            QMetaObject::invokeMethod(
                this, [this, command] { rebooted(command); }, Qt::QueuedConnection);
        });
        // Started last, so that the program's first question already finds the firmware, the
        // cartridge and the reboot handler in place.
        m_emulator->start(m_bed.masterFd(m_tty));
    }

    // Follows the end of a DFU run. The reader stays in DFU mode if it is set to and received
    // nothing, stays away if it is not to return, and otherwise plugs in again, with new versions
    // only after a good run.
    void runEnded(bool success)
    {
        ProgramRun::report(QStringLiteral("run %1, progress %2")
                               .arg(success ? QStringLiteral("ok") : QStringLiteral("failed"),
                                    m_app->getFirmwareUpdateWindow()->getProgress() > 0 ? QStringLiteral("shown")
                                                                                        : QStringLiteral("none")));
        // Has to be asked before the device is removed, while its number still stands for it. A
        // reader that did receive bytes goes on to leave DFU mode, even in a refusal scenario.
        if (untouchedStaysInDfuMode && DfuTestBench::received(m_dfuDevice).isEmpty()) {
            ProgramRun::report(QStringLiteral("nothing written, reader stays in DFU mode"));
            return;
        }
        fakeusb_remove(m_dfuDevice);
        // -1 is what inDfuMode() takes as not in DFU mode, and with two readers that decides whose
        // run has ended.
        m_dfuDevice = -1;
        if (!returnsAfterRun) {
            // The quit test sends its SIGTERM on this line.
            ProgramRun::report(QStringLiteral("awaiting return"));
            return;
        }
        if (success) {
            // The new versions are those of the manifest: a core run takes 1.0.0 to 1.2.0, a
            // reader firmware run takes 9.6.0 to 10.0.1. If they fell short of it, the reader
            // would still look outdated after a good run.
            if (m_command == ReaderEmulator::RebootSysDfu) {
                m_core[1] = 2;
            } else {
                m_reader[0] = 10;
                m_reader[1] = 0;
                m_reader[2] = 1;
            }
        }
        plug();
    }

    // Counts the ignored reboot commands too.
    int reboots() const { return m_reboots; }
    bool inDfuMode() const { return m_dfuDevice >= 0; }
    // Empty while the reader is in DFU mode.
    QString portName() const { return m_tty; }
    // Takes effect at the next plug(), so it is called before the first one.
    void setFirmware(int coreMinor) { m_core[1] = coreMinor; }
    // Called once the DFU device is up; not called for an ignored reboot.
    std::function<void()> onReboot;

private:
    // Turns the serial reader into its DFU device: the emulator stops, the port goes, and only
    // then does the USB device appear, so that the reader is not present in both forms at once.
    void rebooted(int reported)
    {
        int command = reported;
        // The emulator's counts go before the value handed over, which is used only when neither
        // command was counted. If both were counted, the core firmware's DFU mode wins.
        if (m_emulator->countCommands(ReaderEmulator::RebootSysDfu) > 0)
            command = ReaderEmulator::RebootSysDfu;
        else if (m_emulator->countCommands(ReaderEmulator::RebootAppDfu) > 0)
            command = ReaderEmulator::RebootAppDfu;
        ++m_reboots;
        m_emulator->stop();
        m_bed.removeReader(m_tty);
        m_tty.clear();
        // Plugged in again before the report, so the test's SIGTERM meets a queue still waiting
        // for a DFU device while a serial reader is present.
        if (ignoresReboot) {
            plug();
            ProgramRun::report(QStringLiteral("awaiting reboot"));
            return;
        }
        // Kept for runEnded(), which needs to know which of the two firmwares was written.
        m_command = command;
        QString spec =
            QStringLiteral("vid=16D0;pid=%1;serial=%2;alt0=Firmware;transfer=1024;vanish_on_reset=1")
                .arg(command == ReaderEmulator::RebootSysDfu ? QStringLiteral("123B") : QStringLiteral("123C"),
                     m_serial);
        // Appended last: "errWRITE" ends the text with ";err_write_after=2", and
        // "no-manifest-entry" ends it with a second pid field, "pid=123C", after the 123B already
        // there.
        if (command == ReaderEmulator::RebootSysDfu && !coreDfuExtra.isEmpty())
            spec += u';' + coreDfuExtra;
        m_dfuDevice = fakeusb_add(spec.toUtf8().constData());
        if (onReboot)
            onReboot();
    }

    // Only a reference, so the testbed must outlive the hardware; runScenario() declares it first
    // for that reason.
    UmockdevTestbed& m_bed;
    VistrelApp* m_app = nullptr;
    QString m_serial;
    int m_revision = 2;
    QString m_tty;
    std::unique_ptr<ReaderEmulator> m_emulator;
    // Both firmwares start out older than the manifest's, so a reader left as it is has two runs
    // due.
    int m_core[3] = {1, 0, 0};
    int m_reader[3] = {9, 6, 0};
    int m_command = 0;
    int m_dfuDevice = -1;
    int m_reboots = 0;
};

// The first reader's board revision: 0 says nothing of the board, though the manifest lists it.
int firstRevision(const QByteArray& scenario)
{
    // Asked by both processes: the child for what the reader reports, the test for the revision
    // its manifest entry carries. The two must agree.
    return scenario == "no-board-revision" ? 0 : 2;
}

// A window not built yet counts as hidden.
QString visibility(QWidget* widget)
{
    return widget && widget->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden");
}

// The child's whole life: it sets up the buses, builds the program, wires the reports, plugs the
// reader in and runs the event loop. It returns 4 if a fake bus is missing, 3 if the command line
// was not accepted, and otherwise the program's own status.
int runScenario(int argc, char** argv, const QByteArray& scenario)
{
    MockReaderProgram::settleEnvironment();
    // Qt keeps pointing at the arguments for as long as the application lives, so the texts and
    // the array are static. The count is taken before the closing null pointer is added.
    static QList<QByteArray> texts{"--verbose", "--skip-tos", "--skip-app-tour"};
    static std::vector<char*> arguments{argv[0]};
    for (QByteArray& text : texts)
        arguments.push_back(text.data());
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    Q_UNUSED(argc);

    // The testbed sets its variables before the program's threads read the environment.
    UmockdevTestbed bed;
    if (!bed.isValid() || !DfuTestBench::fakeLoaded())
        return 4;
    fakeusb_reset();
    // Qt takes this attribute into account only when it is set before the application object is
    // constructed.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto* app = new VistrelApp(count, arguments.data());
    if (!app->processCLI())
        return 3;
    DeviceUpdateManager* queue = app->getDeviceUpdateManager();
    // The other scenarios keep the program's own bounds: a quit ends the waits well before them.
    if (scenario == "no-return")
        queue->setReturnTimeout(3000);

    // The hardware is also the context object of the connections below, so resetting it after
    // exec() cuts them before the program is deleted.
    auto hardware = std::make_unique<ReaderHardware>(bed, app, Serial, firstRevision(scenario));
    hardware->ignoresReboot = scenario == "quit-reboot";
    hardware->returnsAfterRun = scenario != "no-return" && scenario != "quit-return";
    // The scenarios in which the image is refused before any byte reaches the reader.
    hardware->untouchedStaysInDfuMode = scenario == "wrong-digest" || scenario == "undecipherable" ||
                                        scenario == "no-manifest-entry" || scenario == "no-board-revision";
    if (scenario == "errWRITE")
        hardware->coreDfuExtra = QStringLiteral("err_write_after=2");
    // Asked for the core firmware's DFU mode, the reader comes up in the reader firmware's, which is not listed.
    if (scenario == "no-manifest-entry")
        hardware->coreDfuExtra = QStringLiteral("pid=123C");

    std::unique_ptr<ReaderHardware> second;
    if (scenario == "two-readers") {
        // The core is already at 1.2.0, the manifest's version, so only the reader firmware is due
        // and each reader needs a single reboot.
        hardware->setFirmware(2);
        // The second reader is plugged while the first is away, so that it becomes the active reader and is offered.
        hardware->onReboot = [&hardware, &second, &bed, app] {
            // The hook runs at each reboot of the first reader, but the second may be created only
            // once.
            if (second)
                return;
            second = std::make_unique<ReaderHardware>(bed, app, SecondSerial, SecondRevision);
            second->setFirmware(2);
            second->plug();
        };
    }
    DFUDeviceManager* dfu = app->getDFUDeviceManager();
    // The ended run is matched to the reader that is in DFU mode, the second asked first. This
    // holds as long as the two are not in DFU mode together.
    QObject::connect(dfu, &DFUDeviceManager::onUpdateEnded, hardware.get(),
                     [&hardware, &second](DFUDevice*, bool success) {
                         if (second && second->inDfuMode())
                             second->runEnded(success);
                         else
                             hardware->runEnded(success);
                     });
    QObject::connect(dfu, &DFUDeviceManager::onConnected, hardware.get(), [app] {
        ProgramRun::report(QStringLiteral("dfu reader: firmware window %1, main window %2")
                               .arg(visibility(app->getFirmwareUpdateWindow()), visibility(app->getWindow())));
    });
    // The type is reported as a bare number, 1 for the first run and 2 for the second in the row
    // that updates both firmwares.
    QObject::connect(queue, &DeviceUpdateManager::onUpdateStarted, hardware.get(),
                     [&hardware, &second](QString port, UpdateMetadata::DeviceUpdateType type) {
                         ProgramRun::report(QStringLiteral("started %1").arg(type));
                         // Matched by port name, which works only before the reboot: a reader in
                         // DFU mode has none. An unknown port is reported with an empty serial,
                         // which matches no expected line.
                         const QString serial = port == hardware->portName()           ? Serial
                                                : second && port == second->portName() ? SecondSerial
                                                                                       : QString();
                         ProgramRun::report(QStringLiteral("started for %1").arg(serial));
                     });
    QObject::connect(queue, &DeviceUpdateManager::onUpdateQueueEmpty, hardware.get(), [app, &hardware](bool success) {
        // The count is the first reader's alone, so the two-reader scenario reports 1 and not 2.
        ProgramRun::report(QStringLiteral("queue %1 after %2 reboots")
                               .arg(success ? QStringLiteral("good") : QStringLiteral("failed"))
                               .arg(hardware->reboots()));
        // After the program's own choice of windows, which the same signal reached first.
        QTimer::singleShot(0, hardware.get(), [app] {
            ProgramRun::report(QStringLiteral("after queue: main window %1, search window %2")
                                   .arg(visibility(app->getWindow()), visibility(app->getSearchWindow())));
        });
        // With no reader left, the search window follows at a scan that finds none.
        auto* look = new QTimer(hardware.get());
        QObject::connect(look, &QTimer::timeout, look, [app, look] {
            SearchWindow* search = app->getSearchWindow();
            if (!search || !search->isVisible())
                return;
            ProgramRun::report(QStringLiteral("search window shown after the queue, main window %1")
                                   .arg(visibility(app->getWindow())));
            look->deleteLater();
        });
        look->start(50);
        // A failure must reach the user in a window that is shown.
        auto* notice = new QTimer(hardware.get());
        QObject::connect(notice, &QTimer::timeout, notice, [notice] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (!box || !box->isVisible())
                    continue;
                QTextDocument text;
                // The box holds rich text; going through a document leaves the plain words, which
                // the expected line can spell out.
                text.setHtml(box->informativeText());
                ProgramRun::report(QStringLiteral("notice %1 | %2").arg(box->text(), text.toPlainText()));
                notice->deleteLater();
                return;
            }
        });
        notice->start(50);
        // A reader that failed its run may come back after the queue ended: the main window follows it then.
        auto* back = new QTimer(hardware.get());
        QObject::connect(back, &QTimer::timeout, back, [app, back] {
            SearchWindow* search = app->getSearchWindow();
            QWidget* window = app->getWindow();
            // The search window must be gone as well: both shown at once is not yet the end state.
            if (!window || !window->isVisible() || (search && search->isVisible()))
                return;
            ProgramRun::report(QStringLiteral("main window back after the queue"));
            back->deleteLater();
        });
        back->start(50);
    });
    QObject::connect(
        NotificationService::instance(), &NotificationService::toastAdded, hardware.get(), [](Notification toast) {
            // The duration belongs to the line, so a change of it fails the rows that name a
            // toast.
            ProgramRun::report(
                QStringLiteral("toast %1 | %2 | %3").arg(toast.title, toast.message).arg(toast.durationMs));
        });
    QSet<QString> accepted;
    QObject::connect(NotificationService::instance(), &NotificationService::notificationAdded, hardware.get(),
                     [&accepted](Notification notification) {
                         // Once per reader: the key names it.
                         const QString reader = notification.key.contains(SecondSerial) ? SecondSerial : Serial;
                         // A reader that comes back with its old firmware may be offered the
                         // update again; accepting that too would start a run the scenario does
                         // not expect.
                         if (accepted.contains(reader) ||
                             notification.title != QLatin1String("Device Update Available") ||
                             notification.actions.isEmpty())
                             return;
                         accepted.insert(reader);
                         ProgramRun::report(QStringLiteral("offer accepted"));
                         // The core firmware's disclaimer is modal: agreed to as soon as it shows.
                         auto* agree = new QTimer(qApp);
                         // The timer has to be running before the offer's callback is: a modal box
                         // holds the callback up in its own event loop, and the timer still fires
                         // there.
                         QObject::connect(agree, &QTimer::timeout, agree, [agree] {
                             if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                                 // A modal box without an Ok button is left alone and the timer
                                 // keeps looking.
                                 if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                                     ok->click();
                                     agree->deleteLater();
                                 }
                             }
                         });
                         agree->start(50);
                         // Copied out, because the notification is gone by the time the callback
                         // runs. Running it from the event loop lets the other receivers of this
                         // signal finish first.
                         const auto callback = notification.actions.at(0).callback;
                         QTimer::singleShot(0, qApp, callback);
                     });
    // Plugged in only after every connection is made, so that no signal of the first reader is
    // missed.
    hardware->plug();
    const int status = app->exec();
    // The readers go before the program, as they hold a plain pointer to it, and before the
    // testbed, whose ports they remove.
    hardware.reset();
    second.reset();
    // As the program's own run ends them: the start-up windows have no owner.
    for (const QPointer<QWidget>& window : app->builtStartupWindows())
        delete window.data();
    delete app;
    return status;
}

// app empty: no reader firmware listed.
QString revisionEntry(const LoopbackHttpServer& server, int revision, const QByteArray& core, const QByteArray& app)
{
    // The digest is taken over the plain image, while the server sends the enciphered one, so it
    // can be checked only after deciphering.
    const auto sha = [](const QByteArray& data) {
        return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
    };
    // The comma is part of the optional piece: left empty, the entry is still valid JSON with the
    // core alone.
    const QString application =
        app.isEmpty() ? QString()
                      : QStringLiteral(",\"application\":{\"version\":\"10.0.1\",\"url\":\"%1\",\"sha256\":\"%2\"}")
                            .arg(server.url(AppImagePath + QString::number(revision)).toString(), sha(app));
    // Qt fills the lowest marker left at each step: address and digest first, then the revision
    // for %3, and the application last, so nothing is filled in after its text has been inserted.
    return QStringLiteral("{\"revision\":%3,\"core\":{\"version\":\"1.2.0\",\"url\":\"%1\",\"sha256\":\"%2\"}%4}")
        .arg(server.url(CoreImagePath + QString::number(revision)).toString(), sha(core))
        .arg(revision)
        .arg(application);
}

} // namespace

class TstUpdateQueueApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void queueRunsThroughTheProgram_data();
    void queueRunsThroughTheProgram();
    void quitDuringAWaitEndsNormally_data();
    void quitDuringAWaitEndsNormally();

private:
    bool startProgram(ProgramRun& run, const QString& scenario, bool keyMaterial = true);

    // One server for all rows; each startProgram() replaces the answers of the row before.
    LoopbackHttpServer m_server;
};

void TstUpdateQueueApp::initTestCase()
{
    // Both fakes come in through LD_PRELOAD, which the child gets from this process, so their
    // absence is found here and not as a silent child.
    QVERIFY2(UmockdevTestbed::isPreloadActive(), "the umockdev preload is not active (LD_PRELOAD)");
    if (!DfuTestBench::fakeLoaded())
        QFAIL("the fake USB bus is not preloaded (LD_PRELOAD)");
    QVERIFY(m_server.start());
}

// False when the run's folder or the start of the process failed; the server's answers are set
// before the child can ask for them.
bool TstUpdateQueueApp::startProgram(ProgramRun& run, const QString& scenario, bool keyMaterial)
{
    if (!run.isValid())
        return false;
    // The same secret and label encipher the images and go into the child's settings; if they
    // differed, every image would be refused as undecipherable.
    const QString secret =
        QString::fromLatin1(QCryptographicHash::hash("queue secret", QCryptographicHash::Sha256).toHex());
    const QString label = QStringLiteral("Qe48Lb");
    const QByteArray core = DfuTestBench::image(20000);
    // Cut at the front and marked at the end, so that it cannot be taken for the core image.
    const QByteArray app = DfuTestBench::image(16000).mid(7) + "app";
    // The manifest's digest of the core image is that of another image.
    const QByteArray listedCore = scenario == QLatin1String("wrong-digest") ? core + "x" : core;
    // With no application listed, a reader that comes up in the reader firmware's DFU mode finds
    // no entry.
    const QByteArray listedApp = scenario == QLatin1String("no-manifest-entry") ? QByteArray() : app;
    QStringList entries;
    // Each scenario lists both revisions, and each image is enciphered for the serial paired with
    // its revision, so one reader's image is of no use to the other.
    for (const auto& [revision, serial] :
         {std::pair{firstRevision(scenario.toLatin1()), Serial}, std::pair{SecondRevision, SecondSerial}}) {
        // The server answers with no bytes: nothing to decipher.
        const QByteArray coreBody = scenario == QLatin1String("undecipherable")
                                        ? QByteArray()
                                        : opensslcli::encipherImage(core, serial, secret, label);
        // The status stays 200 for an empty body too, so the download itself succeeds and the
        // refusal comes from the deciphering.
        m_server.setResponse(CoreImagePath + QString::number(revision),
                             LoopbackHttpServer::Response::withStatus(200, coreBody));
        m_server.setResponse(
            AppImagePath + QString::number(revision),
            LoopbackHttpServer::Response::withStatus(200, opensslcli::encipherImage(app, serial, secret, label)));
        entries.append(revisionEntry(m_server, revision, listedCore, listedApp));
    }
    // The setting below holds only the server's base address; the manifest is asked for under this
    // path.
    m_server.setResponse(QStringLiteral("/v1/manifest"),
                         LoopbackHttpServer::Response::json(
                             QStringLiteral("{\"hardware\":{\"gb-tessik\":[%1]}}").arg(entries.join(u',')).toUtf8()));
    QVariantMap settings = MockReaderProgram::settledSettings();
    settings.insert(SettingsKeys::UPDATE_MANIFEST_URL, m_server.baseUrl().toString());
    if (keyMaterial) {
        settings.insert(SettingsKeys::FIRMWARE_MASTER_SECRET, secret);
        settings.insert(SettingsKeys::FIRMWARE_LABEL_SECRET, label);
    }
    run.seedSettings(settings);
    // No arguments are passed, since runScenario() makes up its own list; the scenario travels in
    // the environment.
    return run.start(QCoreApplication::applicationFilePath(), {},
                     {{QString::fromLatin1(scenarioVariable), scenario},
                      {QStringLiteral("VISTREL_SHARED_MEMORY_NAME"), run.sharedMemoryName()}});
}

// The server answers on this thread: the wait keeps its events flowing.
void TstUpdateQueueApp::queueRunsThroughTheProgram_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("keyMaterial");
    // The lines are waited for one after the other. The child reports more than a row lists, such
    // as the "started for" lines in the first row, and those are passed over.
    QTest::addColumn<QStringList>("lines");

    const QString main = QStringLiteral("dfu reader: firmware window shown, main window hidden");
    // Two runs for one reader: the core goes to 1.2.0, the reader returns and reboots again for
    // 10.0.1, which makes two reboots but a single toast.
    QTest::newRow("both firmwares") << QStringLiteral("both") << true
                                    << QStringList{QStringLiteral("offer accepted"),
                                                   QStringLiteral("started 1"),
                                                   main,
                                                   QStringLiteral("run ok, progress shown"),
                                                   QStringLiteral("started 2"),
                                                   QStringLiteral("queue good after 2 reboots"),
                                                   QStringLiteral("toast Firmware Updated | Your device firmware has "
                                                                  "been updated successfully. | 3000"),
                                                   QStringLiteral("after queue: main window shown, search window "
                                                                  "hidden")};
    // The progress line stops short here because a failed write may or may not have shown progress
    // before it; the test method treats this beginning separately.
    QTest::newRow("errWRITE") << QStringLiteral("errWRITE") << true
                              << QStringList{QStringLiteral("started 1"),
                                             main,
                                             QStringLiteral("run failed, progress"),
                                             QStringLiteral("queue failed after 1 reboots"),
                                             QStringLiteral("toast Firmware Update Failed | The firmware update could "
                                                            "not be completed. Please try again. | 3000"),
                                             QStringLiteral("main window back after the queue")};
    // "nokey" means nothing to the child; the row differs only in the settings seeded without
    // secrets. The queue refuses before any reboot, so the main window stays.
    QTest::newRow("no key material")
        << QStringLiteral("nokey") << false
        << QStringList{QStringLiteral("queue failed after 0 reboots"),
                       QStringLiteral("toast Firmware Update Failed | Firmware updates are not available in this "
                                      "build. | 3000"),
                       QStringLiteral("after queue: main window shown, search window hidden")};
    QTest::newRow("two readers") << QStringLiteral("two-readers") << true
                                 << QStringList{QStringLiteral("started for CVGB0048"),
                                                QStringLiteral("started for CVGB0050"),
                                                QStringLiteral("queue good after 1 reboots"),
                                                QStringLiteral("toast Firmware Updated | Your device firmware has "
                                                               "been updated successfully. | 3000")};
    QTest::newRow("no reader after the run")
        << QStringLiteral("no-return") << true
        << QStringList{QStringLiteral("awaiting return"), QStringLiteral("queue failed after 1 reboots"),
                       QStringLiteral("search window shown after the queue, main window hidden")};
    // Told at the refusal, with its reason: the reader, never written, stays in DFU mode and no return is awaited.
    struct Refusal
    {
        const char* row;
        const char* scenario;
        const char* reason;
    };
    // Each reason is the exact text the user must read, and it is expected twice: in the toast and
    // in the notice box.
    const Refusal refusals[] = {
        {"image with the wrong digest", "wrong-digest",
         "The firmware image did not match its digest, so the reader was not written."},
        {"image that cannot be deciphered", "undecipherable",
         "The firmware image could not be deciphered, so the reader was not written."},
        {"no manifest entry for the reader", "no-manifest-entry",
         "The update manifest has no firmware for this reader and its board revision, so the reader was not "
         "written."},
        {"no board revision", "no-board-revision",
         "The reader's board revision is not known, so the reader was not written."},
    };
    for (const Refusal& refusal : refusals) {
        const QString failed = QStringLiteral("Firmware Update Failed | ") + QString::fromLatin1(refusal.reason);
        // The run starts and the reader reboots before the refusal, hence one reboot but no
        // progress. With the reader left in DFU mode no serial reader remains, so the search
        // window follows.
        QTest::newRow(refusal.row) << QString::fromLatin1(refusal.scenario) << true
                                   << QStringList{QStringLiteral("started 1"),
                                                  main,
                                                  QStringLiteral("run failed, progress none"),
                                                  QStringLiteral("nothing written, reader stays in DFU mode"),
                                                  QStringLiteral("queue failed after 1 reboots"),
                                                  QStringLiteral("toast ") + failed + QStringLiteral(" | 3000"),
                                                  QStringLiteral("search window shown after the queue, main window "
                                                                 "hidden"),
                                                  QStringLiteral("notice ") + failed};
    }
}

void TstUpdateQueueApp::queueRunsThroughTheProgram()
{
    QFETCH(QString, scenario);
    QFETCH(bool, keyMaterial);
    QFETCH(QStringList, lines);

    ProgramRun run(QStringLiteral("UpdateQueueApp"));
    QVERIFY(startProgram(run, scenario, keyMaterial));
    for (const QString& line : lines) {
        // Only the beginning of the line is known, so it is looked for without the line break
        // added below. The retry loop keeps events running, and with them the server.
        if (line.startsWith(QLatin1String("run failed, progress"))) {
            QTRY_VERIFY2_WITH_TIMEOUT(run.output().contains(line), qPrintable(run.output()), WaitMs);
            continue;
        }
        // The added line break makes the end of the line count, so that "started 1" could not be
        // met by a longer number.
        QVERIFY2(run.waitForLine(line + u'\n', WaitMs), qPrintable(line + QStringLiteral("\n---\n") + run.output()));
    }
    QVERIFY2(
        run.endsNormallyOn(SIGTERM, QuitBoundMs),
        qPrintable(QStringLiteral("state %1, status %2\n").arg(run.process().state()).arg(run.process().exitCode()) +
                   QString::fromLocal8Bit(run.process().readAllStandardError().right(3000))));
}

void TstUpdateQueueApp::quitDuringAWaitEndsNormally_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("waiting");
    // The second column is the line the child reports once the queue has nothing left to do but
    // wait.
    QTest::newRow("for the DFU reader") << QStringLiteral("quit-reboot") << QStringLiteral("awaiting reboot");
    QTest::newRow("for the reader's return") << QStringLiteral("quit-return") << QStringLiteral("awaiting return");
}

void TstUpdateQueueApp::quitDuringAWaitEndsNormally()
{
    QFETCH(QString, scenario);
    QFETCH(QString, waiting);

    ProgramRun run(QStringLiteral("UpdateQueueApp"));
    QVERIFY(startProgram(run, scenario));
    // The signal must fall into the wait itself. Only "no-return" shortens the queue's bound, so
    // here the wait is still on when SIGTERM arrives.
    QVERIFY2(run.waitForLine(waiting + u'\n', WaitMs), qPrintable(run.output()));
    QElapsedTimer clock;
    clock.start();
    QVERIFY2(
        run.endsNormallyOn(SIGTERM, QuitBoundMs),
        qPrintable(QStringLiteral("state %1, status %2\n").arg(run.process().state()).arg(run.process().exitCode()) +
                   run.output()));
    qInfo() << "ended" << clock.elapsed() << "ms after SIGTERM";
}

int main(int argc, char** argv)
{
    const QByteArray scenario = qgetenv(scenarioVariable);
    // Has to come before the application object below: the child builds VistrelApp, and a process
    // can hold only one application object at a time.
    if (!scenario.isEmpty())
        return runScenario(argc, argv, scenario);
    // The test side shows no window; it needs the application object for the events of its server
    // and of the child process.
    QCoreApplication app(argc, argv);
    TstUpdateQueueApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_updatequeueapp.moc"
