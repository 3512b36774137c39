// test-labels: gui integration
// test-timeout: 300
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
// test-link: PkgConfig::LIBZIP
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "emulation/RetroCore.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/settings/CoreCardWidget.h"
#include "platform/desktop/settings/CoreDownloader.h"
#include "platform/desktop/settings/CoreInfo.h"
#include "platform/desktop/settings/CoreSelectorScreen.h"
#include "platform/desktop/settings/SettingsWindow.h"
#include "platform/desktop/settings/SettingsWindowButtonGroup.h"
#include "platform/desktop/settings/SettingsWindowScreenStack.h"
#include "platform/desktop/settings/SettingsWindowSelectorButton.h"
#include "platform/desktop/widgets/stylesheetutil.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/LoopbackHttpServer.h"
#include "support/ThreadDrain.h"
#include "update/UpdateManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include <zip.h>

namespace {

// Upper bound for the wait in startReader. The wait ends as soon as its condition holds, so the
// full 15 seconds pass only when no cartridge is reported.
constexpr int ReaderTimeoutMs = 15000;

// Returns empty bytes when the file cannot be opened, so a missing file and an empty one look the
// same. A caller that compares two results has to know that one of them is not empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds a zip archive with one entry in a temporary folder and returns its bytes. The folder goes
// when the function returns, so the archive is read back before that.
QByteArray zipOf(const QString& name, const QByteArray& data)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("a.zip")));
    zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    // The 0 at the end leaves ownership of the bytes with the caller. libzip reads them when the
    // archive is closed, so data has to stay alive until zip_close below.
    zip_source_t* source = zip_source_buffer(archive, data.constData(), data.size(), 0);
    zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    zip_close(archive);
    return readFile(QString::fromLocal8Bit(path));
}

} // namespace

// The core selector inside the settings window of the real main window, with the simulated GB reader.
class TestCoreSelectorWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // First: the main window's end stops "RetroThread" for the rest of the process.
    void coreSelectorIsBuiltForActiveReaderAndSaveTellsHost();
    void coreLoadFailureOpensCoreSelectorDialog();

private:
    void startReader();
    SettingsWindow* settings() const { return window->getSettingsWindow(); }
    SettingsWindowSelectorButton* button(int index) const { return settings()->getSelectorButtons().at(index); }

    LoopbackHttpServer server;
    GameHost host;
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<QTemporaryDir> folder;
    QPointer<Window> window;
};

void TestCoreSelectorWindow::initTestCase()
{
    // Keeps file dialogs as Qt's own widgets, because coreLoadFailureOpensCoreSelectorDialog finds
    // the dialog among the application's widgets and rejects it there.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(stylesheetutil::loadStylesheet(qApp));
    QVERIFY(server.start());
    SettingsStore::instance()->setValue(CoreInfo::DownloadBaseKey, server.baseUrl().toString() + QStringLiteral("/"));
}

void TestCoreSelectorWindow::init()
{
    folder = std::make_unique<QTemporaryDir>();
    updates = std::make_unique<UpdateManager>();
    // The device manager gets a plain pointer to the update manager, which is therefore created
    // first here and released after it in cleanup.
    manager = std::make_unique<DeviceManager>(updates.get());
    // The guided tour's modal callouts would stop the cartridge insertion of these tests.
    SettingsStore::instance()->setValue(SettingsKeys::APP_TOUR_COMPLETED, true);
    window = new Window(&host, manager.get(), nullptr, nullptr);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

// The reader is stopped while the window still exists, then the window goes before the managers it
// was given. The folder goes last, since the simulated reader was started from a ROM file in it.
void TestCoreSelectorWindow::cleanup()
{
    manager->setMockMode(false);
    manager->closeConnections();
    delete window;
    manager.reset();
    updates.reset();
    folder.reset();
}

void TestCoreSelectorWindow::startReader()
{
    const QString romPath = folder->filePath(QStringLiteral("Homebrew.gb"));
    QFile rom(romPath);
    QVERIFY(rom.open(QIODevice::WriteOnly));
    rom.write(RomGenerator::generate(RomGenerator::Kind::GameBoy));
    rom.close();
    // The spy is connected before the reader starts, so a cartridge reported at once is still
    // counted.
    QSignalSpy connected(manager->getDeviceController(), &DeviceController::onCartridgeConnected);
    manager->setMockMode(true, QStringLiteral("gb-tessik"), romPath);
    manager->startTimer();
    QTRY_VERIFY_WITH_TIMEOUT(connected.count() >= 1, ReaderTimeoutMs);
}

void TestCoreSelectorWindow::coreSelectorIsBuiltForActiveReaderAndSaveTellsHost()
{
    QVERIFY(!settings()->getCoreSelectorScreen());
    startReader();
    QTRY_VERIFY(settings()->getCoreSelectorScreen());
    CoreSelectorScreen* screen = settings()->getCoreSelectorScreen();
    QCOMPARE(settings()->getScreenStack()->indexOf(screen), SettingsWindow::CoreSelectorScreenIndex);
    // The fallback of -1 makes an absent key fail the comparison instead of passing for a stored
    // value.
    QCOMPARE(SettingsStore::instance()->getInt(QStringLiteral("active_emulation_core_supported_platforms_4669"), -1),
             7);
    // The built-in core's achievements support reaches the host without the screen ever being opened.
    RetroCore* core = RetroCore::instance();
    // The host takes up the selection on the core's thread, so the work queued there has to finish
    // before the flag is read.
    QVERIFY(ThreadDrain::thread(core->thread()));
    QVERIFY(core->isRetroAchievementsSupportedBySelection());

    settings()->show();
    QVERIFY(QTest::qWaitForWindowExposed(settings()));
    button(SettingsWindow::CoreSelectorScreenIndex)->click();
    QCOMPARE(settings()->getScreenStack()->currentWidget(), screen);
    QVERIFY2(core->isRetroThreadRunning(), "RetroThread is not running");
    // Selected without the download its Enable button starts; the download is gone through further down.
    screen->getCards().value(QStringLiteral("sameboy"))->setActive(true);
    screen->save();
    QVERIFY(!settings()->isVisible());
    QVERIFY(ThreadDrain::thread(core->thread()));
    QVERIFY(!core->isRetroAchievementsSupportedBySelection());
    screen->getCards().value(QStringLiteral("mgba"))->setActive(true);
    screen->save();
    QVERIFY(ThreadDrain::thread(core->thread()));
    QVERIFY(core->isRetroAchievementsSupportedBySelection());

    // Every change of the active reader builds a new selector in the same place.
    QPointer<CoreSelectorScreen> old(screen);
    DeviceBase* device = manager->getActiveDevice();
    QVERIFY(device);
    // The signal is raised by hand with the same device as old and new. No event loop runs before
    // the next check, so the old selector has to be gone when the signal returns. The pointer in
    // screen must not be used again until it is fetched anew below.
    emit manager->onActiveDeviceChanged(device, device);
    QVERIFY(!old);
    QVERIFY(settings()->getCoreSelectorScreen());
    QCOMPARE(settings()->getScreenStack()->indexOf(settings()->getCoreSelectorScreen()),
             SettingsWindow::CoreSelectorScreenIndex);

    // A downloaded core, saved, is what the host loads on its thread.
    const QByteArray testCore = readFile(QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE")));
    // Without this check, a missing test core and a missing download would both read as empty and
    // match further down.
    QVERIFY(!testCore.isEmpty());
    // The zip entry carries the file name the core is expected under after unpacking; the test
    // later compares that file with the bytes packed here.
    server.setResponse(QStringLiteral("/nightly/linux/x86_64/latest/gambatte_libretro.so.zip"),
                       LoopbackHttpServer::Response::withStatus(200, zipOf("gambatte_libretro.so", testCore)));
    const QString logPath = folder->filePath(QStringLiteral("testcore.log"));
    SettingsStore::instance()->setValue(SettingsKeys::RETRO_CORE_OPTION_PREFIX + QStringLiteral("testcore_log"),
                                        logPath);
    screen = settings()->getCoreSelectorScreen();
    CoreCardWidget* gambatte = screen->getCards().value(QStringLiteral("gambatte"));
    QSignalSpy finished(gambatte->getDownloader(), &CoreDownloader::onDownloadFinished);
    gambatte->getEnableButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
    const QString downloaded =
        QDir(Paths::getCustomCoresPath(VidPidPairs::GbTessik)).filePath(QStringLiteral("gambatte_libretro.so"));
    QCOMPARE(readFile(downloaded), testCore);
    QCOMPARE(screen->getActiveCore(), gambatte);
    screen->getButtonGroup()->getSaveButton()->click();
    QCOMPARE(SettingsStore::instance()->getString(QStringLiteral("active_emulation_core_4669"), QString()), downloaded);
    // The value at the start of the test was 7, so 3 shows that saving replaced the number along
    // with the path.
    QCOMPARE(SettingsStore::instance()->getInt(QStringLiteral("active_emulation_core_supported_platforms_4669"), -1),
             3);
    QVERIFY(ThreadDrain::thread(core->thread()));
    QVERIFY(core->isCoreLoaded());
    // The log line comes from the core itself. It shows that the library was initialised with the
    // log path stored above, not merely that a file was chosen.
    QVERIFY2(readFile(logPath).contains("retro_init"), readFile(logPath).constData());
}

void TestCoreSelectorWindow::coreLoadFailureOpensCoreSelectorDialog()
{
    startReader();
    QTRY_VERIFY(settings()->getCoreSelectorScreen());
    int alerts = 0;
    bool dialogSeen = false;
    // The signal below opens modal dialogs that run their own event loops, so the test body stands
    // still until they close. This timer fires inside those loops and answers them: it accepts the
    // message box, then rejects the file dialog that follows.
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            ++alerts;
            QCOMPARE(box->text(), QStringLiteral("Core Load Failed"));
            box->accept();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            dialogSeen = true;
            QVERIFY(settings()->isVisible());
            QCOMPARE(settings()->getScreenStack()->currentWidget(), settings()->getCoreSelectorScreen());
            dialog->reject();
        }
    });
    answer.start(20);
    emit RetroCore::instance()->onCoreNotLoaded();
    // No wait is needed here, because the dialogs were answered before the emit above returned.
    QVERIFY(dialogSeen);
    QCOMPARE(alerts, 1);
    settings()->close();
}

QTEST_MAIN(TestCoreSelectorWindow)
#include "tst_coreselectorwindow.moc"
