// test-labels: gui
#include "platform/desktop/pages/ScoreWidget.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTest>

#include <limits>

// Checks how a numeric score becomes a row of star pictures with a verdict as tooltip, and how a
// wrapping label reports its height. The score test reads the stars back from the widget's layout,
// turns each into a letter by comparing pixels with the known icons, and compares the resulting
// string with the data row. The label test is independent and compares size hints at two widths.
class TestScoreWidget : public QObject
{
    Q_OBJECT

private slots:
    void starsAndVerdict_data()
    {
        QTest::addColumn<double>("rating");
        QTest::addColumn<QString>("stars");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("3.8") << 3.8 << "FFFFE"
                             << "Great, would replay more than once.";
        QTest::newRow("4.25") << 4.25 << "FFFFH"
                              << "Awesome, definitely a must-play!";
        // This row and the next meet from both sides: 2.1 and 1.9 both lie nearest to 2.0 in
        // half-star steps, so both give two full stars. In the same way 3.8 gives 4, and 4.25,
        // halfway between two steps, goes up to 4.5.
        QTest::newRow("2.1") << 2.1 << "FFEEE"
                             << "Not our no. 1 favorite.";
        QTest::newRow("1.9") << 1.9 << "FFEEE"
                             << "Not our no. 1 favorite.";
        QTest::newRow("0") << 0.0 << "EEEEE"
                           << "";
        QTest::newRow("5") << 5.0 << "FFFFF"
                           << "Perfect, highly recommended!";
        QTest::newRow("3.5") << 3.5 << "FFFHE"
                             << "Best enjoyed in a full playthrough.";
        QTest::newRow("above five is bounded") << 7.3 << "FFFFF"
                                               << "Perfect, highly recommended!";
        QTest::newRow("negative is bounded") << -2.0 << "EEEEE"
                                             << "";
        // NaN compares false with everything, so a plain bounds check would let it through; it has
        // to end up like a zero score.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "EEEEE"
                                      << "";
    }
    void starsAndVerdict()
    {
        QFETCH(double, rating);
        QFETCH(QString, stars);
        QFETCH(QString, toolTip);
        ScoreWidget score;
        // A first score is set so that the second one has to replace its stars. If they were added
        // instead, ten letters would be read back.
        score.setScore(4.0);
        score.setScore(rating);
        QString drawn;
        for (int i = 0; i < score.layout()->count(); ++i) {
            auto* star = qobject_cast<QSvgWidget*>(score.layout()->itemAt(i)->widget());
            QVERIFY(star);
            QCOMPARE(star->size(), QSize(18, 18));
            drawn += starLetter(star);
        }
        QCOMPARE(drawn, stars);
        QCOMPARE(score.toolTip(), toolTip);
        score.clear();
        QCOMPARE(score.layout()->count(), 0);
    }

    void narrowerLabelIsTaller()
    {
        AutoWrappingLabel label(QStringLiteral("A long description of a game that has to wrap over several lines "
                                               "when the page gets narrow."));
        QVERIFY(label.wordWrap());
        // The label does not announce height-for-width to layouts, so the size hint itself has to
        // carry the height that fits the current width.
        QVERIFY(!label.hasHeightForWidth());
        label.resize(600, 20);
        const QSize wide = label.sizeHint();
        QCOMPARE(wide.width(), 600);
        label.resize(150, 20);
        const QSize narrow = label.sizeHint();
        QCOMPARE(narrow.width(), 150);
        QVERIFY(narrow.height() > wide.height());
        QCOMPARE(narrow.height(), label.heightForWidth(150));
    }

private:
    // Stars are told apart by their pictures: each known icon rendered at the star's size.
    static QChar starLetter(QSvgWidget* star)
    {
        const auto render = [star](QSvgRenderer* renderer) {
            // Size, format and transparent background are the same for both pictures, because the
            // comparison below is pixel for pixel.
            QImage image(star->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer->render(&painter);
            return image;
        };
        const QImage shown = render(star->renderer());
        for (const auto& [letter, path] : {std::pair{QChar('F'), ":/icons/review-star-full.svg"},
                                           std::pair{QChar('H'), ":/icons/review-star-half.svg"},
                                           std::pair{QChar('E'), ":/icons/review-star-empty.svg"}}) {
            QSvgRenderer reference(QString::fromLatin1(path));
            // The reference has to be scaled the way the star is, or an icon that is not square
            // would not match.
            reference.setAspectRatioMode(Qt::KeepAspectRatio);
            if (render(&reference) == shown) {
                return letter;
            }
        }
        // No data row contains this letter, so an unknown picture fails the string comparison and
        // shows at which position it stood.
        return QLatin1Char('?');
    }
};

QTEST_MAIN(TestScoreWidget)
#include "tst_scorewidget.moc"
