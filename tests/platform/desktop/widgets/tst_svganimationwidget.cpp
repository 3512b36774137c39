// test-labels: unit gui
#include "platform/desktop/widgets/SvgAnimationWidget.h"

#include <QSvgRenderer>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// The widget's timers and its renderer's.
bool animating(const SvgAnimationWidget& widget)
{
    const QList<QTimer*> timers = widget.findChildren<QTimer*>();
    return std::any_of(timers.cbegin(), timers.cend(), [](const QTimer* timer) { return timer->isActive(); });
}

} // namespace

// The loading spinner of the integrations screens and the search window lives in windows that stay built, hidden,
// for the whole session.
class TestSvgAnimationWidget : public QObject
{
    Q_OBJECT

private slots:
    void animatesOnlyWhileItCanBeSeen()
    {
        QWidget window;
        auto* spinner = new SvgAnimationWidget(QStringLiteral(":/animations/puff.svg"), &window);
        QVERIFY(spinner->renderer()->animated());
        QVERIFY(!animating(*spinner));

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(animating(*spinner));

        window.hide();
        QVERIFY(!animating(*spinner));
        window.show();
        QVERIFY(animating(*spinner));
        spinner->hide();
        QVERIFY(!animating(*spinner));
    }
};

QTEST_MAIN(TestSvgAnimationWidget)
#include "tst_svganimationwidget.moc"
