// test-labels: unit
// test-env: QT_QPA_PLATFORM=offscreen
#include "platform/desktop/pages/ColorExtractor.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>

namespace {

struct Band
{
    int width;
    QColor color;
};

// Vertical bands from left to right on a 100 x 100 image.
QImage bands(const QList<Band>& list)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    int x = 0;
    for (const Band& band : list) {
        painter.fillRect(x, 0, band.width, 100, band.color);
        x += band.width;
    }
    painter.end();
    return image;
}

QColor darkenedTimes(QColor color, int steps)
{
    for (int i = 0; i < steps; ++i)
        color = color.darker(105);
    return color;
}

} // namespace

class TestColorExtractor : public QObject
{
    Q_OBJECT

private slots:
    void dominantColour_data();
    void dominantColour();
    void nullPixmapGivesBlack();
    void conversionsRoundTrip_data();
    void conversionsRoundTrip();
    void contrastWithWhite();
    void chromaExponentFollowsPercentile_data();
    void chromaExponentFollowsPercentile();
};

void TestColorExtractor::dominantColour_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<double>("left");
    QTest::addColumn<QColor>("expected");

    const QColor blue(40, 90, 160);
    const QColor grey(128, 128, 128);
    QTest::newRow("legible blue unchanged") << bands({{100, blue}}) << 0.0 << blue;
    QTest::newRow("pure red too bright") << bands({{100, QColor(255, 0, 0)}}) << 0.0 << QColor(Qt::black);
    QTest::newRow("all grey") << bands({{100, grey}}) << 0.0 << QColor(Qt::black);
    // Its contrast with white stays below 4.5 after the three steps allowed.
    QTest::newRow("orange darkened three times")
        << bands({{100, QColor(200, 120, 40)}}) << 0.0 << darkenedTimes(QColor(200, 120, 40), 3);
    QTest::newRow("left fifth ignored") << bands({{20, blue}, {80, grey}}) << 0.2 << QColor(Qt::black);
    QTest::newRow("left fifth counted without boundary") << bands({{20, blue}, {80, grey}}) << 0.0 << blue;
    // Hue 357.5 and hue 2.7 (L*a*b*) lie in the last and the first hue class: apart, each loses to the blue; counted
    // together across 0 degrees they win, and the strongest of their pixels is returned.
    QTest::newRow("reds either side of hue zero")
        << bands({{30, QColor(121, 22, 68)}, {32, QColor(121, 20, 61)}, {38, blue}}) << 0.0 << QColor(121, 22, 68);
}

void TestColorExtractor::dominantColour()
{
    QFETCH(QImage, image);
    QFETCH(double, left);
    QFETCH(QColor, expected);
    CropBoundaries boundaries;
    boundaries.left = left;
    const QColor result = ColorExtractor().extractDominantColor(QPixmap::fromImage(image), boundaries);
    QCOMPARE(result.name(), expected.name());
    QCOMPARE(result.alpha(), 255);
}

void TestColorExtractor::nullPixmapGivesBlack()
{
    QTest::ignoreMessage(QtWarningMsg, "ColorExtractor: Null pixmap provided");
    QCOMPARE(ColorExtractor().extractDominantColor(QPixmap()), QColor(Qt::black));
}

void TestColorExtractor::conversionsRoundTrip_data()
{
    QTest::addColumn<QColor>("color");
    QTest::newRow("blue") << QColor(40, 90, 160);
    QTest::newRow("orange") << QColor(200, 120, 40);
    QTest::newRow("dark red") << QColor(121, 22, 68);
    QTest::newRow("white") << QColor(255, 255, 255);
    QTest::newRow("black") << QColor(0, 0, 0);
}

void TestColorExtractor::conversionsRoundTrip()
{
    QFETCH(QColor, color);
    const ColorExtractor::Lab lab = ColorExtractor::rgbToLab(color.red(), color.green(), color.blue());
    QCOMPARE(ColorExtractor::labToRgb(lab).name(), color.name());
}

void TestColorExtractor::contrastWithWhite()
{
    QVERIFY(qAbs(ColorExtractor::contrastWithWhite(QColor(40, 90, 160)) - 6.86) < 0.01);
    QVERIFY(qAbs(ColorExtractor::contrastWithWhite(QColor(200, 120, 40)) - 3.40) < 0.01);
    QCOMPARE(ColorExtractor::contrastWithWhite(QColor(255, 255, 255)), 1.0);
}

void TestColorExtractor::chromaExponentFollowsPercentile_data()
{
    QTest::addColumn<QList<double>>("chromas");
    QTest::addColumn<double>("exponent");
    QTest::newRow("none") << QList<double>{} << 1.5;
    QTest::newRow("dull") << QList<double>{6.0, 7.0, 8.0} << 1.5;
    QTest::newRow("colourful") << QList<double>{40.0, 50.0} << 1.2;
    // The 75th percentile of 10, 20, 30 is 25: a little over half-way from 8 to 40.
    QTest::newRow("between") << QList<double>{10.0, 20.0, 30.0} << 1.5 - 0.3 * (17.0 / 32.0);
}

void TestColorExtractor::chromaExponentFollowsPercentile()
{
    QFETCH(QList<double>, chromas);
    QFETCH(double, exponent);
    const std::vector<double> values(chromas.begin(), chromas.end());
    QVERIFY(qAbs(ColorExtractor().chromaExponent(values) - exponent) < 1e-9);
}

QTEST_MAIN(TestColorExtractor)
#include "tst_colorextractor.moc"
