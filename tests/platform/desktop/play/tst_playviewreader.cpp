// test-labels: integration gui
// test-timeout: 240
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}
#include "device/DeviceBase.h"
#include "device/DeviceManager.h"
#include "emulation/RetroCore.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/app/VistrelApp.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/play/EmulatorContainer.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ReaderEmulator.h"
#include "support/UmockdevTestbed.h"

#include "../app/MockReaderProgram.h"
#include "support/ConnectionWarnings.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <unistd.h>

namespace {

constexpr int WaitMs = 60000;

} // namespace

// A reader on the serial bench, its cartridge played from the launcher, pulled out during play.
class TestPlayViewReader : public QObject
{
    Q_OBJECT

public:
    TestPlayViewReader(VistrelApp* app, UmockdevTestbed* bed, ReaderEmulator* reader, const QString& tty)
        : app(app), bed(bed), reader(reader), tty(tty)
    {
    }

private slots:
    void init() { failOnConnectionWarnings(); }
    void pulledReaderLeavesThePlayView()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
        QVERIFY2(UmockdevTestbed::isPreloadActive(), "the umockdev preload is not active");
        QVERIFY(!tty.isEmpty());
        QPointer<Window> window = app->getWindow();
        ViewRouter* router = window->getRouter();
        Emulator* emulator = window->getEmulator();
        QTRY_COMPARE_WITH_TIMEOUT(router->currentIndex(), int(ViewRouter::GameLauncher), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(RetroCore::instance()->isCoreLoaded(), WaitMs);

        QSignalSpy ready(emulator, &Emulator::onReady);
        router->getCartDetailsWidget()->getStartControllerWidget()->getStartButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, WaitMs);
        QCOMPARE(router->currentIndex(), int(ViewRouter::EmulatorView));
        QSignalSpy frames(RetroCore::instance(), &RetroCore::onFrame);
        QTRY_VERIFY_WITH_TIMEOUT(frames.size() > 30, WaitMs);

        QSignalSpy shutdown(emulator, &Emulator::onShutdown);
        reader->stop();
        QVERIFY(bed->removeReader(tty));
        QTRY_COMPARE_WITH_TIMEOUT(router->currentIndex(), int(ViewRouter::CartSearch), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!emulator->isRunning(), WaitMs);
        QCOMPARE(shutdown.size(), 1);
        QVERIFY(window);
        // With no reader left the program hides its window behind the reader search.
        QVERIFY(router->getEmulatorContainer()->isHidden() || !window->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!app->getDeviceManager()->getActiveDevice(), WaitMs);
    }

private:
    VistrelApp* app = nullptr;
    UmockdevTestbed* bed = nullptr;
    ReaderEmulator* reader = nullptr;
    QString tty;
};

int main(int argc, char** argv)
{
    UmockdevTestbed::ensurePreloaded(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VISTREL_SHARED_MEMORY_NAME",
            QByteArray("VistrelTestPlayViewReader_") + QByteArray::number(qint64(getpid())));

    // The bench exists before the program, so its first scan finds the reader.
    auto bed = std::make_unique<UmockdevTestbed>();
    const QString tty = bed->addReader({0x16D0, 0x123D, QStringLiteral("CVPLAY0001")});
    ReaderEmulator reader(ReaderEmulator::Dialect::Legacy);
    ReaderEmulator::CartridgeImage cartridge;
    cartridge.platform = ReaderEmulator::Platform::GameBoy;
    cartridge.image = RomGenerator::generate(RomGenerator::Kind::GameBoy);
    reader.setCartridge(cartridge);
    if (!tty.isEmpty() && !reader.start(bed->masterFd(tty)))
        return 1;

    MockReaderProgram::settleEnvironment();
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Past the terms window and the tour, which are tested on their own (tst_startupwindows, tst_apptour).
    char* arguments[] = {argv[0], const_cast<char*>("--skip-tos"), const_cast<char*>("--skip-app-tour"), nullptr};
    int count = 3;
    auto* app = new VistrelApp(count, arguments);
    if (!app->processCLI())
        return 1;
    TestPlayViewReader test(app, bed.get(), &reader, tty);
    MockReaderProgram::runAndLeave(&test, argv[0]);
}
#include "tst_playviewreader.moc"
