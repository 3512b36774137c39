// test-labels: gui
// test-env: MESA_GL_VERSION_OVERRIDE=2.1
// test-env: MESA_GLSL_VERSION_OVERRIDE=120
#include "platform/desktop/window/GradientBackground.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>

// A driver without OpenGL 3.3 cannot compile the shader (Mesa keeps GLSL 4.50 under a version override alone, so
// the GLSL version is lowered too): the background says so and stays black.
class TestGradientBackgroundGl21 : public QObject
{
    Q_OBJECT

private slots:
    void failedShaderLeavesTheBackgroundBlack()
    {
        GradientBackground background;
        background.resize(40, 30);
        background.setGradients({{0.5f, 0.5f, 1.0f, QColor(255, 0, 0)}});
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^GradientBackground: Failed to compile vertex shader:")));
        const QImage image = background.grabFramebuffer();
        QVERIFY(!background.isShaderReady());
        QCOMPARE(image.pixelColor(20, 15), QColor(0, 0, 0));
        QCOMPARE(background.grabFramebuffer(), image);
    }
};

QTEST_MAIN(TestGradientBackgroundGl21)
#include "tst_gradientbackground_gl21.moc"
