// test-labels: integration gui
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "device/DeviceBase.h"
#include "device/DeviceManager.h"
#include "emulation/AudioDevice.h"
#include "emulation/RetroCore.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/emulation/FakeEmulatorView.h"
#include "update/UpdateManager.h"

#include "RetroCoreRig.h"
#include "support/ConnectionWarnings.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace RetroCoreRig;

// The host's own OpenGL context for the 64 reader's games: made current on "RetroThread" at the first frame, kept
// for a second of frames after the game is released, then destroyed.
class TstRetroCoreGl : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function but after initTestCase(), which is why
    // initTestCase() makes the same call for itself.
    void init() { failOnConnectionWarnings(); }
    void initTestCase();
    void cleanupTestCase();
    void contextLivesFromFirstFrameToUnload();

private:
    QStringList testCoreLog() const { return readLines(mDir.filePath(QStringLiteral("testcore.log"))); }

    QTemporaryDir mDir;
    std::unique_ptr<UpdateManager> mUpdates;
    std::unique_ptr<DeviceManager> mManager;
    std::unique_ptr<FakeEmulatorView> mView;
    EventLog mLog;
};

void TstRetroCoreGl::initTestCase()
{
    failOnConnectionWarnings();
    QThread::currentThread()->setObjectName(QStringLiteral("GUI"));
    QVERIFY(mDir.isValid());
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("OpenGL needs the X11 platform (a display); none here");
    // The probe is created but not made current. It only answers whether a context can be had at
    // all, and it is gone before the host creates its own.
    QOpenGLContext probe;
    if (!probe.create())
        QSKIP("No OpenGL implementation on this machine");

    mUpdates = std::make_unique<UpdateManager>();
    mManager =
        mockManager(mUpdates.get(), QDir(mDir.path()), QStringLiteral("n64-tessik"), RomGenerator::Kind::Nintendo64);
    QVERIFY(mManager);
    mView = std::make_unique<FakeEmulatorView>();
    SettingsStore::instance()->setValue(SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::N64Tessik),
                                        16);
    chooseTestCore(VidPidPairs::N64Tessik, mDir.filePath(QStringLiteral("testcore.log")));
    captureMessages(&mLog);
    RetroCore* core = RetroCore::instance();
    core->setup(mManager.get(), mView.get());
    activate(mManager->getActiveDevice());
    // The core is initialised on its own thread. runOn() returns once the call is done, so
    // isCoreLoaded() can be asked straight afterwards.
    runOn(core, [core] { core->init(); });
    QVERIFY(core->isCoreLoaded());
}

// Qt Test runs this even when initTestCase() skipped or failed, so stopHost() must also cope with
// a host that was never set up.
void TstRetroCoreGl::cleanupTestCase()
{
    stopHost();
}

void TstRetroCoreGl::contextLivesFromFirstFrameToUnload()
{
    RetroCore* core = RetroCore::instance();
    QSignalSpy loaded(core, &RetroCore::onCartridgeDataLoaded);
    QVERIFY(readCartridge(mManager.get()));
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 20000);

    QOpenGLContext* current = nullptr;
    bool onSurface = false;
    // The current context is a property of the calling thread, so it has to be read inside this
    // call; from the test's thread the answer would be a different one. One frame() is stepped by
    // hand after emulatorReady().
    runOn(core, [&] {
        core->emulatorReady();
        core->frame();
        current = QOpenGLContext::currentContext();
        onSurface = current && current->surface() && current->surface()->surfaceClass() == QSurface::Offscreen &&
                    current->isValid();
    });
    QVERIFY(current);
    QVERIFY(onSurface);
    QCOMPARE(current->thread(), core->thread());
    QVERIFY(mLog.entries().filter(QStringLiteral("Failed to")).filter(QStringLiteral("OpenGL")).isEmpty());

    // Releasing the game runs a second of frames first, with the context still current, then lets it go.
    const int before = testCoreLog().filter(QStringLiteral("run ")).size();
    // Starts out non-null, so the check below passes only if the call really stored a null context
    // after the unload.
    QOpenGLContext* after = current;
    runOn(core, [&] {
        core->unloadGame();
        after = QOpenGLContext::currentContext();
    });
    QVERIFY(!after);
    const QStringList lines = testCoreLog();
    // The bound proves that frames ran during the release without fixing their number: with 1 run
    // line before, at least 12 are needed now.
    QVERIFY(lines.filter(QStringLiteral("run ")).size() > before + 10);
    // Of the run and unload lines the last must be the unload, so no frame reaches the core after
    // its game is gone.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^(run |retro_unload_game)"))).last(),
             QStringLiteral("retro_unload_game"));
}

QTEST_MAIN(TstRetroCoreGl)
#include "tst_retrocoregl.moc"
