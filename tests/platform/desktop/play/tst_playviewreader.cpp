// test-labels: integration gui
// test-timeout: 240
// test-link: vistrel_fakeusb
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}:${VISTREL_FAKEUSB_PATH}
// test-env: ASAN_OPTIONS=verify_asan_link_order=0
#include "DfuTestBench.h"
#include "device/DeviceBase.h"
#include "device/DeviceManager.h"
#include "emulation/RetroCore.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/app/VistrelApp.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/play/EmulatorContainer.h"
#include "platform/desktop/widgets/GenericAlertBox.h"
#include "platform/desktop/window/FirmwareUpdateWindow.h"
#include "platform/desktop/window/SearchWindow.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/NotificationService.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ReaderEmulator.h"
#include "support/ThreadDrain.h"
#include "support/UmockdevTestbed.h"

#include "../app/MockReaderProgram.h"
#include "support/ConnectionWarnings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDirIterator>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <unistd.h>
#include <utility>

namespace {

constexpr int WaitMs = 60000;

} // namespace

// A reader on the serial bench, its cartridge played from the launcher, pulled out during play.
class TestPlayViewReader : public QObject
{
    Q_OBJECT

public:
    TestPlayViewReader(VistrelApp* app, UmockdevTestbed* bed) : app(app), bed(bed) {}

private:
    // Plugs a legacy GB reader holding the image and save.
    void plug(const QString& serial, RomGenerator::Kind kind, const QByteArray& save = {}, int saveBlockDelayMs = 0)
    {
        tty = bed->addReader({0x16D0, 0x123D, serial});
        QVERIFY(!tty.isEmpty());
        reader = std::make_unique<ReaderEmulator>(ReaderEmulator::Dialect::Legacy);
        ReaderEmulator::CartridgeImage cartridge;
        cartridge.platform = ReaderEmulator::Platform::GameBoy;
        cartridge.image = RomGenerator::generate(kind);
        cartridge.save = save;
        reader->setCartridge(cartridge);
        reader->setSaveBlockDelay(saveBlockDelayMs);
        QVERIFY(reader->start(bed->masterFd(tty)));
    }

    // Plugs the reader as plug() does, then plays its cartridge from the launcher.
    void plugAndPlay(const QString& serial, RomGenerator::Kind kind, const QByteArray& save = {},
                     int saveBlockDelayMs = 0)
    {
        plug(serial, kind, save, saveBlockDelayMs);
        if (QTest::currentTestFailed())
            return;
        ViewRouter* router = app->getWindow()->getRouter();
        Emulator* emulator = app->getWindow()->getEmulator();
        QTRY_COMPARE_WITH_TIMEOUT(router->currentIndex(), int(ViewRouter::GameLauncher), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(RetroCore::instance()->isCoreLoaded(), WaitMs);
        QSignalSpy ready(emulator, &Emulator::onReady);
        router->getCartDetailsWidget()->getStartControllerWidget()->getStartButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, WaitMs);
        QCOMPARE(router->currentIndex(), int(ViewRouter::EmulatorView));
    }

    void pull()
    {
        reader->stop();
        QVERIFY(bed->removeReader(std::exchange(tty, QString())));
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
        QVERIFY2(UmockdevTestbed::isPreloadActive(), "the umockdev preload is not active");
        QVERIFY2(DfuTestBench::fakeLoaded(), "the fake USB bus is not preloaded");
    }
    void init()
    {
        failOnConnectionWarnings();
        // Every row starts with an empty list, as the list's "clear" leaves it: an entry is this row's own.
        NotificationService::instance()->clearNotifications();
    }
    void cleanup()
    {
        // A box a failed row left open is closed as its user would, so that it stands over no later row.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<GenericAlertBox*>(widget);
            if (box && box->isVisible() && box->button(QMessageBox::Ok))
                box->button(QMessageBox::Ok)->click();
        }
        if (reader)
            reader->stop();
        if (!tty.isEmpty())
            bed->removeReader(std::exchange(tty, QString()));
        reader.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!app->getDeviceManager()->getActiveDevice(), WaitMs);
    }

    void pulledReaderLeavesThePlayView()
    {
        plugAndPlay(QStringLiteral("CVPLAY0001"), RomGenerator::Kind::GameBoy);
        if (QTest::currentTestFailed())
            return;
        QPointer<Window> window = app->getWindow();
        ViewRouter* router = window->getRouter();
        Emulator* emulator = window->getEmulator();
        QSignalSpy frames(RetroCore::instance(), &RetroCore::onFrame);
        QTRY_VERIFY_WITH_TIMEOUT(frames.size() > 30, WaitMs);

        QSignalSpy shutdown(emulator, &Emulator::onShutdown);
        pull();
        QTRY_COMPARE_WITH_TIMEOUT(router->currentIndex(), int(ViewRouter::CartSearch), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!emulator->isRunning(), WaitMs);
        QCOMPARE(shutdown.size(), 1);
        QVERIFY(window);
        // With no reader left the program hides its window behind the reader search.
        QVERIFY(router->getEmulatorContainer()->isHidden() || !window->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!app->getDeviceManager()->getActiveDevice(), WaitMs);
    }

    void saveWriteCutByThePulledReaderIsToldOnTheSearchWindow_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<bool>("dfuReaderComesAndGoes");
        QTest::newRow("reader plugged back in") << QStringLiteral("CVPLAY0002") << false;
        QTest::newRow("reader plugged back in, then one in DFU mode comes and goes")
            << QStringLiteral("CVPLAY0003") << true;
    }

    // Pulled while the game's changed save is being written to the cartridge: the window that shows then, the reader
    // search, tells it in a box the user closes, and the notification list keeps it for the main window. Until the
    // user closes it, the box goes with every change of the window that shows.
    void saveWriteCutByThePulledReaderIsToldOnTheSearchWindow()
    {
        QFETCH(QString, serial);
        QFETCH(bool, dfuReaderComesAndGoes);
        // The battery image's program counts its starts in byte 4 of a save that begins with "VSTL".
        QByteArray save(8192, '\x5A');
        save.replace(0, 5, QByteArray("VSTL") + char(41));
        // A block every 100 ms: the write of the changed save runs for about 13 s of its 128 blocks.
        plugAndPlay(serial, RomGenerator::Kind::GameBoyBatteryRam, save, 100);
        if (QTest::currentTestFailed())
            return;
        const auto blocksTaken = [this] {
            const QList<ReaderEmulator::HostPacket> packets = reader->hostPackets();
            return std::count_if(packets.cbegin(), packets.cend(), [](const ReaderEmulator::HostPacket& packet) {
                return packet.kind == ReaderEmulator::PacketKind::DataBlock &&
                       packet.command == ReaderEmulator::WriteSave;
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(blocksTaken() >= 3, WaitMs);
        QVERIFY(blocksTaken() < 128);
        pull();

        QPointer<Window> window = app->getWindow();
        QTRY_VERIFY_WITH_TIMEOUT(app->getSearchWindow() && app->getSearchWindow()->isVisible(), WaitMs);
        SearchWindow* search = app->getSearchWindow();
        const auto shownAlert = [search]() -> GenericAlertBox* {
            for (GenericAlertBox* box : search->findChildren<GenericAlertBox*>()) {
                if (box->isVisible())
                    return box;
            }
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(shownAlert(), WaitMs);
        QPointer<GenericAlertBox> box = shownAlert();
        const auto where = [&box]() -> QByteArray {
            if (!box)
                return "the box is gone";
            QWidget* over = box->parentWidget();
            return QStringLiteral("the box is %1, over %2 (%3)")
                .arg(box->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                     over ? QString::fromLatin1(over->metaObject()->className()) : QStringLiteral("no window"),
                     over && over->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                .toUtf8();
        };
        QVERIFY(window && !window->isVisible());
        QVERIFY(search->isVisible());
        QVERIFY(box->isWindow() && box->parentWidget() == search);
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QVERIFY(box->text().contains(QLatin1String("Save Write Interrupted")));
        // The vault copy written just before the write is the newest file there, in the folder the box names.
        QFileInfo newest;
        QDirIterator files(QDir(Paths::getAppDataPath()).filePath(QStringLiteral("vault")), QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QFileInfo file(files.next());
            if (!newest.exists() || file.lastModified() > newest.lastModified())
                newest = file;
        }
        QVERIFY(newest.exists());
        QVERIFY2(box->informativeText().contains(QDir::toNativeSeparators(newest.absolutePath())),
                 qPrintable(box->informativeText()));

        // Plugged back in before OK: the main window takes the search window's place, and the box, still open, goes
        // over it.
        plug(serial, RomGenerator::Kind::GameBoyBatteryRam);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible() && !search->isVisible(), WaitMs);
        QTRY_VERIFY2_WITH_TIMEOUT(box && box->isVisible() && box->parentWidget() == window, where(), WaitMs);
        QCOMPARE(box->windowModality(), Qt::WindowModal);

        if (dfuReaderComesAndGoes) {
            // A reader in DFU mode: the firmware window takes the main window's place, the reader in use stays.
            const int dfuReader = fakeusb_add("vid=16D0;pid=123B;serial=CVPLAY0009;alt0=Firmware;transfer=1024");
            const auto firmwareWindow = []() -> FirmwareUpdateWindow* {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    if (auto* firmware = qobject_cast<FirmwareUpdateWindow*>(widget); firmware && firmware->isVisible())
                        return firmware;
                }
                return nullptr;
            };
            QTRY_VERIFY_WITH_TIMEOUT(firmwareWindow() && !window->isVisible(), WaitMs);
            QPointer<FirmwareUpdateWindow> firmware = firmwareWindow();
            QTRY_VERIFY2_WITH_TIMEOUT(box && box->isVisible() && box->parentWidget() == firmware, where(), WaitMs);

            // Gone again: the main window of the reader still in use comes back, and the box with it.
            fakeusb_remove(dfuReader);
            QTRY_VERIFY_WITH_TIMEOUT(!firmware->isVisible() && window->isVisible(), WaitMs);
            QTRY_VERIFY2_WITH_TIMEOUT(box && box->isVisible() && box->parentWidget() == window, where(), WaitMs);
        }

        QAbstractButton* ok = box->button(QMessageBox::Ok);
        QVERIFY(ok && ok->isVisible());
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(box.isNull(), WaitMs);
        QList<Notification> entries = NotificationService::instance()->getNotifications();
        entries.removeIf(
            [](const Notification& entry) { return entry.title != QLatin1String("Save Write Interrupted"); });
        QCOMPARE(entries.size(), 1);
        QVERIFY(std::any_of(entries.cbegin(), entries.cend(), [&newest](const Notification& entry) {
            return entry.message.contains(QDir::toNativeSeparators(newest.absolutePath()));
        }));

        // Once closed, no later change of windows opens it again.
        pull();
        QTRY_VERIFY_WITH_TIMEOUT(search->isVisible() && !window->isVisible(), WaitMs);
        QVERIFY(ThreadDrain::postedEvents());
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* other = qobject_cast<GenericAlertBox*>(widget);
            QVERIFY(!other || !other->isVisible() || !other->text().contains(QLatin1String("Save Write Interrupted")));
        }
    }

private:
    VistrelApp* app = nullptr;
    UmockdevTestbed* bed = nullptr;
    std::unique_ptr<ReaderEmulator> reader;
    QString tty;
};

int main(int argc, char** argv)
{
    UmockdevTestbed::ensurePreloaded(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VISTREL_SHARED_MEMORY_NAME",
            QByteArray("VistrelTestPlayViewReader_") + QByteArray::number(qint64(getpid())));

    // Built before the program's threads read the environment; each test plugs its own reader into it.
    auto bed = std::make_unique<UmockdevTestbed>();

    MockReaderProgram::settleEnvironment();
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Past the terms window and the tour, which are tested on their own (tst_startupwindows, tst_apptour).
    char* arguments[] = {argv[0], const_cast<char*>("--skip-tos"), const_cast<char*>("--skip-app-tour"), nullptr};
    int count = 3;
    auto* app = new VistrelApp(count, arguments);
    if (!app->processCLI())
        return 1;
    TestPlayViewReader test(app, bed.get());
    MockReaderProgram::runAndLeave(&test, argv[0]);
}
#include "tst_playviewreader.moc"
