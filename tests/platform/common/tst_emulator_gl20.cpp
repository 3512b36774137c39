// test-labels: gui
// test-env: MESA_GL_VERSION_OVERRIDE=2.0
#include "platform/common/Emulator.h"

#include "GlWidgetTestMain.h"
#include "MessageLog.h"
#include "support/ConnectionWarnings.h"

#include <QSignalSpy>

// Shows a real game view on a driver that the test environment holds to OpenGL 2.0 and checks that
// the view turns it down: one signal, one logged message, and plain values where a working context
// would supply its own. The same view is then given a game, to show that the refusal is not
// repeated.
class TstEmulatorGl20 : public QObject
{
    Q_OBJECT

private slots:
    void init() { failOnConnectionWarnings(); }
    void olderDriverIsRefusedOnce()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
        MessageLog log;
        Emulator view(nullptr);
        // Connected before the view is shown, because the context is created on showing and a
        // signal sent then would be missed.
        QSignalSpy incompatible(&view, &Emulator::onIncompatibleDriver);
        view.resize(200, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Grabbing renders the widget at once, so a refusal repeated on every paint would push the
        // counts below past one.
        view.grabFramebuffer();
        QCOMPARE(incompatible.size(), 1);
        QCOMPARE(log.count(QStringLiteral("Incompatible OpenGL version:")), 1);
        QCOMPARE(log.count(QStringLiteral("- OpenGL 2.1+ or OpenGL ES 2.0+")), 1);
        QCOMPARE(view.getCapabilities().majorVersion, 2);
        QCOMPARE(view.getCapabilities().minorVersion, 0);
        QVERIFY(!view.getSharedContext());
        QCOMPARE(int(view.getShaderComplexity()), int(ShaderComplexity::Medium));
        QCOMPARE(view.getMaxTextureSizeLimit(), 4096);
        // A game that arrives all the same starts without a picture rather than calling unresolved functions.
        QSignalSpy ready(&view, &Emulator::onReady);
        view.configureEmulator(retro_system_info{}, retro_system_av_info{});
        QCOMPARE(ready.size(), 1);
        QCOMPARE(incompatible.size(), 1);
    }
};

VISTREL_WIDGET_GL_TEST_MAIN(TstEmulatorGl20)
#include "tst_emulator_gl20.moc"
