// test-labels: unit
#include "platform/common/GLCapabilities.h"
#include "support/ConnectionWarnings.h"

#include <QTest>

// Feeds GL version texts and extension lists to GLCapabilities and checks the label, the support
// flags and the list of missing requirements that come out. The version is read first and stays in
// the object; the extension text is then weighed against it, so the two calls must keep that
// order. Only strings go in, so no GL context or window is needed.
class TstGLCapabilities : public QObject
{
    Q_OBJECT

private slots:
    void init() { failOnConnectionWarnings(); }
    void requirements_data()
    {
        // The first two columns are the input; the others are what must come out of it.
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("extensions");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("npot");
        QTest::addColumn<bool>("fbo");
        QTest::addColumn<QString>("missing");
        QTest::newRow("ES 3.0 with details") << "OpenGL ES 3.0 Mesa 22.3.6"
                                             << "" << true << "3.0 ES" << true << true << "";
        // The driver's own 1.4 in the brackets must not be taken for the version. On ES 2.0 both
        // features count as present even with no extension named.
        QTest::newRow("ES 2.0 without extensions") << "OpenGL ES 2.0 (driver 1.4)"
                                                   << "" << true << "2.0 ES" << true << true << "";
        // Non-power-of-two textures come with version 2.0 itself, framebuffers from the extension
        // here. The version is still short of 2.1, so that line alone is reported.
        QTest::newRow("desktop 2.0") << "2.0 Mesa 22.3.6"
                                     << "GL_ARB_framebuffer_object" << true << "2.0" << true << true
                                     << "- OpenGL 2.1+ or OpenGL ES 2.0+\n";
        // An unrelated extension must not count as framebuffer support.
        QTest::newRow("desktop 2.1 without fbo")
            << "2.1 Mesa"
            << "GL_EXT_texture_sRGB" << true << "2.1" << true << false << "- Framebuffer support\n";
        QTest::newRow("desktop 2.1 with fbo") << "2.1 Mesa"
                                              << "GL_ARB_framebuffer_object" << true << "2.1" << true << true << "";
        // Extensions can supply both features to an old version, but they do not make up for the
        // version itself.
        QTest::newRow("desktop 1.5 with extensions")
            << "1.5.0"
            << "GL_ARB_texture_non_power_of_two GL_ARB_framebuffer_object" << true << "1.5" << true << true
            << "- OpenGL 2.1+ or OpenGL ES 2.0+\n";
        // The missing lines come in a fixed order, and the lack of non-power-of-two textures is
        // not among them.
        QTest::newRow("desktop 1.4 bare")
            << "1.4"
            << "" << true << "1.4" << false << false << "- OpenGL 2.1+ or OpenGL ES 2.0+\n- Framebuffer support\n";
        QTest::newRow("core 4.5") << "4.5 (Core Profile) Mesa 22.3.6"
                                  << "" << true << "4.5" << true << true << "";
        // A text without a number fails to parse and leaves version 0.0, which supports nothing.
        QTest::newRow("no number") << "unknown driver"
                                   << "" << false << "0.0" << false << false
                                   << "- OpenGL 2.1+ or OpenGL ES 2.0+\n- Framebuffer support\n";
    }

    void requirements()
    {
        QFETCH(QString, version);
        QFETCH(QString, extensions);
        QFETCH(bool, parsed);
        QFETCH(QString, label);
        QFETCH(bool, npot);
        QFETCH(bool, fbo);
        QFETCH(QString, missing);
        GLCapabilities caps;
        QCOMPARE(caps.readVersionText(version), parsed);
        caps.deriveSupport(extensions);
        QCOMPARE(caps.versionLabel(), label);
        QCOMPARE(caps.npotSupported, npot);
        QCOMPARE(caps.fboSupported, fbo);
        QCOMPARE(caps.missingRequirements(), missing);
    }

    // One object is read three times, so each reading must replace the one before: after 3.3 and
    // ES 2.0 say no, 2.1 must still say yes, since there framebuffers depend on an extension.
    void extensionsAreReadOnlyWhenTheVersionLeavesADoubt()
    {
        GLCapabilities caps;
        caps.readVersionText(QStringLiteral("3.3"));
        QVERIFY(!caps.needsExtensionText());
        caps.readVersionText(QStringLiteral("OpenGL ES 2.0"));
        QVERIFY(!caps.needsExtensionText());
        caps.readVersionText(QStringLiteral("2.1"));
        QVERIFY(caps.needsExtensionText());
    }
};

QTEST_GUILESS_MAIN(TstGLCapabilities)
#include "tst_glcapabilities.moc"
