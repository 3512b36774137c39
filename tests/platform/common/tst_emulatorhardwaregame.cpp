// test-labels: integration gui
// test-timeout: 180
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "device/DeviceBase.h"
#include "device/DeviceManager.h"
#include "emulation/RetroCore.h"
#include "platform/common/Emulator.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/emulation/FakeEmulatorView.h"
#include "update/UpdateManager.h"

#include "../../core/emulation/RetroCoreRig.h"
#include "GameViewRig.h"
#include "GlWidgetTestMain.h"
#include "support/ConnectionWarnings.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace RetroCoreRig;

namespace {

// Follows one known colour from a core that renders with OpenGL to the screen. initTestCase puts
// the colour in the environment, builds the manager, its mocked reader and the view, and loads the
// core. The test then starts the game, waits until frames are logged, and compares the colour
// twice: in the game texture and in the grabbed widget. A mismatch in the first points at the
// core's drawing or the lent framebuffer, one in the second alone at the view's own drawing.
constexpr int WaitMs = 20000;
const QColor coreColour(0x33, 0x66, 0xCC);

// Each channel may be off by two, which absorbs rounding on the way: a core red of 0x33 is 51, so
// 49 to 53 pass and 48 fails. Alpha is not compared.
bool near(QRgb pixel, const QColor& colour)
{
    return std::abs(qRed(pixel) - colour.red()) <= 2 && std::abs(qGreen(pixel) - colour.green()) <= 2 &&
           std::abs(qBlue(pixel) - colour.blue()) <= 2;
}

QString text(QRgb pixel)
{
    return QColor(pixel).name();
}

} // namespace

// A hardware-rendered game: the test core draws with OpenGL on "RetroThread" into the framebuffer the game view lends
// it, and the picture the view shows is the core's.
class TstEmulatorHardwareGame : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Declared in order of dependence. Members are destroyed in reverse, so the view goes before
    // the manager it points to, and the manager before the update manager.
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<Emulator> view;

private slots:
    void init() { failOnConnectionWarnings(); }
    void initTestCase()
    {
        failOnConnectionWarnings();
        QThread::currentThread()->setObjectName(QStringLiteral("GUI"));
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
        QVERIFY(dir.isValid());
        // name() gives "#3366cc" and mid(1) drops the hash, so the variable holds 3366cc. It is
        // set before loadCore runs.
        qputenv("VISTREL_TESTCORE_GL", coreColour.name().mid(1).toLatin1());
        updates = std::make_unique<UpdateManager>();
        manager =
            mockManager(updates.get(), QDir(dir.path()), QStringLiteral("n64-tessik"), RomGenerator::Kind::Nintendo64);
        QVERIFY(manager);
        SettingsStore::instance()->setValue(
            SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::N64Tessik), 16);
        chooseTestCore(VidPidPairs::N64Tessik, dir.filePath(QStringLiteral("testcore.log")));
        view = std::make_unique<Emulator>(manager.get());
        QVERIFY(GameViewRig::start(view.get(), manager.get(), QSize(256, 128)));
        // The mocked reader was set up before the view existed, so the change is announced again
        // by hand, with no previous device.
        emit manager->onActiveDeviceChanged(nullptr, manager->getActiveDevice());
        QVERIFY(GameViewRig::loadCore(manager->getActiveDevice()));
    }

    void cleanupTestCase() { GameViewRig::stop(view.get()); }

    void coreColourReachesTheGameTextureAndTheScreen()
    {
        QVERIFY(GameViewRig::play(view.get(), manager->getActiveDevice(), WaitMs));
        const QString log = dir.filePath(QStringLiteral("testcore.log"));
        QTRY_VERIFY_WITH_TIMEOUT(readLines(log).filter(QStringLiteral("run ")).size() >= 10, WaitMs);
        QVERIFY(readLines(log).contains(QStringLiteral("env SET_HW_RENDER 1")));
        QVERIFY(readLines(log).contains(QStringLiteral("gl_context_reset 1")));

        // The game texture, read through a framebuffer of the view's own context.
        view->makeCurrent();
        QOpenGLExtraFunctions* gl = view->context()->extraFunctions();
        GLuint readBack = 0;
        // OpenGL ES has no call that reads a texture directly, so the texture is attached to a
        // temporary framebuffer and read from there.
        gl->glGenFramebuffers(1, &readBack);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, readBack);
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, view->getGameTexture(), 0);
        QCOMPARE(gl->glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        uchar pixel[4] = {};
        gl->glReadPixels(8, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        // QOpenGLWidget draws into a framebuffer object of its own, not into number 0, so that one
        // is bound again.
        gl->glBindFramebuffer(GL_FRAMEBUFFER, view->defaultFramebufferObject());
        gl->glDeleteFramebuffers(1, &readBack);
        const QRgb texel = qRgb(pixel[0], pixel[1], pixel[2]);
        QVERIFY2(near(texel, coreColour), qPrintable(text(texel)));

        // What the view shows in the middle of its picture.
        const QImage shot = view->grabFramebuffer();
        const ViewportInfo viewport = view->getViewportInfo();
        QVERIFY(viewport.width > 0 && viewport.height > 0);
        // The centre is taken from the size of the grabbed image, not of the widget, so a device
        // pixel ratio other than 1 does not shift it.
        const QRgb shown = shot.pixel(shot.width() / 2, shot.height() / 2);
        QVERIFY2(near(shown, coreColour), qPrintable(text(shown)));
    }
};

VISTREL_WIDGET_GL_TEST_MAIN(TstEmulatorHardwareGame)
#include "tst_emulatorhardwaregame.moc"
