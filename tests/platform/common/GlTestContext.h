/*
 * Gives a test program an OpenGL context without a window and ends the run early when none can be
 * had. The main macro picks the Qt platform and creates the application; VISTREL_REQUIRE_GL,
 * placed in initTestCase, then checks for the display, creates the context and compares its
 * version with the requested one. The context stays current on the test's thread, so tests can
 * call OpenGL directly.
 */
#pragma once

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QTest>

#include <memory>

// A real OpenGL context on an offscreen surface of the X display that scripts/run-tests.sh starts (Xvfb with
// Mesa). MESA_GL_VERSION_OVERRIDE, set per test, chooses the context version.
class GlTestContext
{
public:
    // Needs the application object to exist, as the platform is chosen when it is constructed.
    static bool displayAvailable() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

    // On false the members may be set but no context is current, so the caller has to stop.
    bool create()
    {
        surface = std::make_unique<QOffscreenSurface>();
        surface->create();
        context = std::make_unique<QOpenGLContext>();
        if (!surface->isValid() || !context->create())
            return false;
        return context->makeCurrent(surface.get());
    }

    // Version 3.3 gives 33. Call it after create(), which fills context.
    int versionNumber() const
    {
        const auto version = context->format().version();
        return version.first * 10 + version.second;
    }

    // The version MESA_GL_VERSION_OVERRIDE asks for as major * 10 + minor, 0 when it is unset.
    static int requestedVersion()
    {
        const QByteArray value = qgetenv("MESA_GL_VERSION_OVERRIDE");
        if (value.isEmpty())
            return 0;
        // One digit of the minor part is kept because the variable may carry a suffix: "4.5COMPAT"
        // gives 45, where toInt on "5COMPAT" would give 0. A plain "3" has no second part and
        // gives 30.
        const QList<QByteArray> parts = value.split('.');
        return parts.value(0).toInt() * 10 + parts.value(1).left(1).toInt();
    }

    // Members are destroyed in reverse order, so the context goes before the surface it is current
    // on.
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLContext> context;
};

// Without a display the GL tests skip in initTestCase; the offscreen platform only lets the program start.
#define VISTREL_GL_TEST_MAIN(TestClass)                                                                                \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        if (qEnvironmentVariableIsEmpty("DISPLAY"))                                                                    \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                   \
        QGuiApplication app(argc, argv);                                                                               \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// QSKIP, QVERIFY2 and QCOMPARE return from the function they stand in, so this has to be used
// directly in a test slot, not in a helper. With no version requested the comparison is left out.
#define VISTREL_REQUIRE_GL(glContext)                                                                                  \
    do {                                                                                                               \
        if (!GlTestContext::displayAvailable())                                                                        \
            QSKIP("No X display: OpenGL tests need the Xvfb display of scripts/run-tests.sh");                         \
        QVERIFY2((glContext).create(), "Could not make an OpenGL context current on the X display");                   \
        if (GlTestContext::requestedVersion() != 0)                                                                    \
            QCOMPARE((glContext).versionNumber(), GlTestContext::requestedVersion());                                  \
    } while (false)
