// test-labels: integration gui
// test-timeout: 180
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
// test-env: VISTREL_OWN_DISPLAY=1
#include "device/DeviceBase.h"
#include "device/DeviceManager.h"
#include "emulation/RetroCore.h"
#include "emulation/RetroCoreCallbacks.h"
#include "platform/common/Emulator.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ThreadDrain.h"
#include "update/UpdateManager.h"

#include "../../core/emulation/RetroCoreRig.h"
#include "GameViewRig.h"
#include "GlWidgetTestMain.h"
#include "support/ConnectionWarnings.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>

using namespace RetroCoreRig;

namespace {

constexpr int WaitMs = 20000;

} // namespace

// The host runs a GB game of the test core, whose picture changes on every frame, into the real game view.
class TstEmulatorGameRepaint : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<Emulator> view;
    std::atomic<int> frames{0};
    std::atomic<int> pictures{0};

private slots:
    void init() { failOnConnectionWarnings(); }
    void initTestCase()
    {
        failOnConnectionWarnings();
        QThread::currentThread()->setObjectName(QStringLiteral("GUI"));
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
        QVERIFY(dir.isValid());
        updates = std::make_unique<UpdateManager>();
        manager = mockManager(updates.get(), QDir(dir.path()), QStringLiteral("gb-tessik"),
                              RomGenerator::Kind::GameBoyBatteryRam);
        QVERIFY(manager);
        SettingsStore::instance()->setValue(
            SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::GbTessik), 3);
        chooseTestCore(VidPidPairs::GbTessik, dir.filePath(QStringLiteral("testcore.log")));
        view = std::make_unique<Emulator>(manager.get());
        QVERIFY(GameViewRig::start(view.get(), manager.get(), QSize(320, 288)));
        RetroCore* core = RetroCore::instance();
        connect(
            core, &RetroCore::onFrame, this, [this] { ++frames; }, Qt::DirectConnection);
        connect(
            core->getCallbacks(), &RetroCoreCallbacks::onRequestVideoRefresh, this,
            [this](const void* data) {
                if (data)
                    ++pictures;
            },
            Qt::DirectConnection);
        emit manager->onActiveDeviceChanged(nullptr, manager->getActiveDevice());
        QVERIFY(GameViewRig::loadCore(manager->getActiveDevice()));
    }

    void cleanupTestCase() { GameViewRig::stop(view.get()); }

    // Fast forward runs many frames per display refresh and hands the view one picture per refresh; the host's repaint
    // request after each frame must not composite the window for every frame.
    void fastForwardRepaintsOnlyThePicturesShown()
    {
        QVERIFY(GameViewRig::play(view.get(), manager->getActiveDevice(), WaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(frames >= 10, WaitMs);

        RetroCore* core = RetroCore::instance();
        // Counted from a still host: a picture emitted but not yet delivered, or delivered and waiting for its paint,
        // would be composited after the count began without being counted. Once the host is paused and both threads
        // are drained, at most the last delivered picture is still waiting for its paint.
        core->pause();
        QVERIFY(ThreadDrain::thread(core->thread()));
        QVERIFY(ThreadDrain::postedEvents());
        const int picturesBefore = pictures;
        const int framesBefore = frames;
        QSignalSpy swaps(view.get(), &QOpenGLWidget::frameSwapped);
        // The resume ends any speed change: fast forward is switched on after it.
        core->resume();
        runOn(core, [core] { core->setSpeedMultiplier(true, 20); });
        QTRY_VERIFY_WITH_TIMEOUT(frames - framesBefore >= 600, WaitMs);
        core->pause();
        QVERIFY(ThreadDrain::thread(core->thread()));
        QVERIFY(ThreadDrain::postedEvents());
        const int shown = pictures - picturesBefore;
        const int run = frames - framesBefore;
        QVERIFY2(shown < run, qPrintable(QStringLiteral("%1 pictures of %2 frames").arg(shown).arg(run)));
        // The last picture delivered before the count may have been waiting for its paint.
        QVERIFY2(
            swaps.count() <= shown + 1,
            qPrintable(QStringLiteral("%1 composites, %2 pictures, %3 frames").arg(swaps.count()).arg(shown).arg(run)));
        runOn(core, [core] { core->setSpeedMultiplier(false, 1); });
    }
};

VISTREL_WIDGET_GL_TEST_MAIN(TstEmulatorGameRepaint)
#include "tst_emulatorgamerepaint.moc"
