// test-labels: gui
#include "platform/desktop/window/GradientBackground.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace {

// Checks the gradient widget by grabbing its framebuffer and comparing pixels channel by channel,
// with a tolerance because dithering can shift a value: at the default of 1, a red of 33 passes
// for 32 and 34 does not. Alpha is ignored. The drawing tests take their widget from
// makeBackground, small and with the animation stopped, so the picture is repeatable until a test
// starts the animation itself. The last test draws nothing and looks only at mouse handling and
// size hints.
bool near(QRgb pixel, const QColor& expected, int tolerance = 1)
{
    return std::abs(qRed(pixel) - expected.red()) <= tolerance &&
           std::abs(qGreen(pixel) - expected.green()) <= tolerance &&
           std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

// Every pixel within the dither's reach of one colour.
bool isPlain(const QImage& image, const QColor& colour)
{
    // An image without pixels has nothing to fail and counts as plain, so the caller checks the
    // size first.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!near(image.pixel(x, y), colour))
                return false;
        }
    }
    return true;
}

} // namespace

class TestGradientBackground : public QObject
{
    Q_OBJECT

    std::unique_ptr<GradientBackground> makeBackground(QWidget* parent = nullptr)
    {
        auto background = std::make_unique<GradientBackground>(parent);
        background->resize(80, 60);
        // Stopped before the first frame is drawn, so the animation time is still 0 and positions
        // can be worked out by hand.
        background->stopAnimation();
        return background;
    }

private slots:
    void drawsTheBaseColourAndTheGradients_data()
    {
        const QColor base(32, 32, 32);
        const QColor red(255, 0, 0, 255);
        QTest::addColumn<QList<GradientBackground::RadialGradient>>("gradients");
        // The colour expected where the middle of the first gradient falls; plain tells whether
        // the whole image keeps the base colour.
        QTest::addColumn<QColor>("centre");
        QTest::addColumn<bool>("plain");
        QTest::newRow("no gradients") << QList<GradientBackground::RadialGradient>{} << base << true;
        QTest::newRow("transparent gradient")
            << QList<GradientBackground::RadialGradient>{{0.5f, 0.5f, 1.0f, QColor(255, 0, 0, 0)}} << base << true;
        QTest::newRow("opaque gradient") << QList<GradientBackground::RadialGradient>{{0.5f, 0.5f, 1.0f, red}}
                                         << QColor(255, 0, 0) << false;
        // Eight invisible gradients fill the places, then comes an opaque green one. If the ninth
        // were drawn, the image would no longer be plain.
        QList<GradientBackground::RadialGradient> nine(8, {0.5f, 0.5f, 1.0f, QColor(0, 0, 255, 0)});
        nine.append({0.5f, 0.5f, 2.0f, QColor(0, 255, 0, 255)});
        QTest::newRow("only the first eight count") << nine << base << true;
    }

    void drawsTheBaseColourAndTheGradients()
    {
        QFETCH(QList<GradientBackground::RadialGradient>, gradients);
        QFETCH(QColor, centre);
        QFETCH(bool, plain);
        auto background = makeBackground();
        background->setGradients(gradients);
        const QImage image = background->grabFramebuffer();
        // Asked only after the grab, because that is what initialises OpenGL and draws the first
        // frame.
        QVERIFY(background->isShaderReady());
        // Holds only at a device pixel ratio of 1, which the pixel coordinates below rely on as
        // well.
        QCOMPARE(image.size(), QSize(80, 60));
        QCOMPARE(isPlain(image, QColor(32, 32, 32)), plain);
        // At time 0 the first gradient has drifted up by a fifth of the height; the pixel's centre lies a little off
        // the gradient's, so its colour is mixed by about one percent.
        QVERIFY2(near(image.pixel(40, 18), centre, 3), qPrintable(QColor(image.pixel(40, 18)).name()));
    }

    void pausedBackgroundStandsStill()
    {
        auto background = makeBackground();
        background->setGradients({{0.3f, 0.4f, 0.6f, QColor(20, 180, 90)}, {0.8f, 0.9f, 0.4f, QColor(200, 40, 40)}});
        const QImage first = background->grabFramebuffer();
        QCOMPARE(background->grabFramebuffer(), first);
        QCOMPARE(background->animationTime(), 0.0f);

        background->startAnimation();
        QVERIFY(!background->isPaused());
        // No event loop runs in between: the frame drawn by the grab has to move the time on from
        // 0.
        const QImage moved = background->grabFramebuffer();
        QVERIFY(background->animationTime() > 0.0f);
        QVERIFY(moved != first);
    }

    void mousePressesPassThrough()
    {
        QWidget parent;
        parent.resize(100, 100);
        auto* button = new QPushButton(&parent);
        button->setGeometry(0, 0, 100, 100);
        auto* background = new GradientBackground(&parent);
        background->setGeometry(0, 0, 100, 100);
        // Lies on top of the button at the same size, so childAt would return it if it took mouse
        // events.
        background->raise();
        QCOMPARE(parent.childAt(50, 50), button);
        // Hints of zero keep the background from claiming room in a layout.
        QCOMPARE(background->sizeHint(), QSize(0, 0));
        QCOMPARE(background->minimumSizeHint(), QSize(0, 0));
    }
};

QTEST_MAIN(TestGradientBackground)
#include "tst_gradientbackground.moc"
