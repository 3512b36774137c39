// test-labels: gui
#include "platform/desktop/widgets/ScrollAreaWidget.h"
#include "platform/desktop/widgets/ShadowOpacityEffect.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// Runs widget helpers and a shadow effect on real widgets and reads back names, positions,
// visibility, signals and pixels. The two naming classes let a flag pick the constructor that asks
// for the name, so a test can see which class name the helper finds at that moment. Functions
// ending in _data supply rows, and Qt Test runs the test of the same name once per row. Both test
// objects share one QApplication, run one after the other from main, and feed one exit status.
class NamingBase : public QWidget
{
    Q_OBJECT

public:
    // While this constructor runs, the object is still a NamingBase, so a virtual call such as
    // metaObject() resolves to the base class. With nameInBase true, the label of a NamingDerived
    // therefore ends up as NamingBase::title.
    explicit NamingBase(bool nameInBase)
    {
        label = new QLabel(this);
        if (nameInBase) {
            uiutil::setObjectAndAccessibleName(this, label, QStringLiteral("title"));
        }
    }
    QLabel* label = nullptr;
};

class NamingDerived : public NamingBase
{
    Q_OBJECT

public:
    explicit NamingDerived(bool nameInBase) : NamingBase(nameInBase)
    {
        // By now virtual calls resolve to NamingDerived, so naming here gives
        // NamingDerived::title. The inverted flag keeps the label from being named twice, which
        // would overwrite the base result.
        if (!nameInBase) {
            uiutil::setObjectAndAccessibleName(this, label, QStringLiteral("title"));
        }
    }
};

class TestUiUtil : public QObject
{
    Q_OBJECT

private slots:
    void accessibleNameTakesTheRunTimeClass_data()
    {
        QTest::addColumn<bool>("nameInBase");
        QTest::addColumn<QString>("expected");
        QTest::newRow("derived constructor") << false << QStringLiteral("NamingDerived::title");
        QTest::newRow("base constructor") << true << QStringLiteral("NamingBase::title");
    }
    void accessibleNameTakesTheRunTimeClass()
    {
        QFETCH(bool, nameInBase);
        QFETCH(QString, expected);
        NamingDerived widget(nameInBase);
        QCOMPARE(widget.label->objectName(), QStringLiteral("title"));
        QCOMPARE(widget.label->accessibleName(), expected);

        // The label has no parent, so the class part can come only from the first argument. Unlike
        // setObjectAndAccessibleName, this call must leave the object name empty.
        QLabel other;
        uiutil::setAccessibleName(&widget, &other, QStringLiteral("plain"));
        QCOMPARE(other.accessibleName(), QStringLiteral("NamingDerived::plain"));
        QVERIFY(other.objectName().isEmpty());
    }

    void centerInRectPlacesByOwnSize_data()
    {
        QTest::addColumn<QSize>("widgetSize");
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QSize>("rectSize");
        QTest::addColumn<QPoint>("expected");
        // Position is the top left plus half the size difference: 10 + (300 - 100) / 2 = 110 and
        // 20 + (150 - 50) / 2 = 70.
        QTest::newRow("even") << QSize(100, 50) << QPoint(10, 20) << QSize(300, 150) << QPoint(110, 70);
        QTest::newRow("odd halves truncate") << QSize(101, 51) << QPoint(0, 0) << QSize(300, 150) << QPoint(99, 49);
        QTest::newRow("wider than the rect") << QSize(400, 50) << QPoint(0, 0) << QSize(300, 150) << QPoint(-50, 50);
        // (300 - 401) / 2 is -50 in C++ integer division, while rounding down would give -51, so
        // this row pins how the half is computed.
        QTest::newRow("negative odd truncates toward zero")
            << QSize(401, 50) << QPoint(0, 0) << QSize(300, 150) << QPoint(-50, 50);
    }
    void centerInRectPlacesByOwnSize()
    {
        QFETCH(QSize, widgetSize);
        QFETCH(QPoint, topLeft);
        QFETCH(QSize, rectSize);
        QFETCH(QPoint, expected);
        QWidget widget;
        widget.resize(widgetSize);
        uiutil::centerInRect(&widget, topLeft, rectSize);
        QCOMPARE(widget.pos(), expected);
    }

    void centerHelpersIgnoreMissingWidgets()
    {
        // No window is shown here, so there is no active window to centre on, and the position set
        // by move must survive. A null widget or reference must likewise leave it alone.
        QWidget widget;
        widget.move(7, 9);
        uiutil::centerOnActiveWindow(&widget);
        QCOMPARE(widget.pos(), QPoint(7, 9));
        uiutil::centerOnWidget(&widget, nullptr);
        uiutil::centerOnWidgetGlobal(&widget, nullptr);
        uiutil::centerOnWidget(nullptr, &widget);
        uiutil::centerOnScreen(nullptr);
        QCOMPARE(widget.pos(), QPoint(7, 9));
        QVERIFY(!uiutil::isOutsideAvailableGeometry(nullptr));
    }

    void centerOnWidgetUsesTheReferenceGeometry()
    {
        QWidget parent;
        parent.resize(600, 400);
        auto* reference = new QWidget(&parent);
        reference->setGeometry(100, 50, 200, 100);
        QWidget widget(&parent);
        widget.resize(50, 20);
        // The reference's place in the shared parent counts, not just its size: 100 + (200 - 50) /
        // 2 = 175 and 50 + (100 - 20) / 2 = 90.
        uiutil::centerOnWidget(&widget, reference);
        QCOMPARE(widget.pos(), QPoint(175, 90));
    }

    void centerOnScreenUsesTheAvailableGeometry()
    {
        QWidget widget;
        widget.resize(201, 101);
        uiutil::centerOnScreen(&widget);
        const QRect available = widget.screen()->availableGeometry();
        QCOMPARE(widget.pos(), QPoint(available.left() + (available.width() - 201) / 2,
                                      available.top() + (available.height() - 101) / 2));
    }

    void outsideAvailableGeometry_data()
    {
        QTest::addColumn<QMargins>("grow");
        QTest::addColumn<bool>("outside");
        // These margins are added to the available area. With none, the widget fills it to the
        // last pixel, which still counts as inside; one pixel more on a single side tips the
        // result, and each side has its own row.
        QTest::newRow("exactly filling") << QMargins() << false;
        QTest::newRow("one pixel left") << QMargins(1, 0, 0, 0) << true;
        QTest::newRow("one pixel up") << QMargins(0, 1, 0, 0) << true;
        QTest::newRow("one pixel right") << QMargins(0, 0, 1, 0) << true;
        QTest::newRow("one pixel down") << QMargins(0, 0, 0, 1) << true;
        QTest::newRow("inside") << QMargins(-10, -10, -10, -10) << false;
    }
    void outsideAvailableGeometry()
    {
        QFETCH(QMargins, grow);
        QFETCH(bool, outside);
        // A frameless, unshown widget's frame geometry is its geometry: the check sees exactly what we set.
        QWidget widget(nullptr, Qt::FramelessWindowHint);
        const QRect available = widget.screen()->availableGeometry();
        widget.setGeometry(available + grow);
        QCOMPARE(widget.frameGeometry(), available + grow);
        QCOMPARE(uiutil::isOutsideAvailableGeometry(&widget), outside);
    }

    void closeAllMessageBoxesClosesOnlyMessageBoxes()
    {
        QWidget window;
        window.show();
        auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("m"));
        // The box must outlive its own closing, since isVisible is asked afterwards and the test
        // deletes it by hand.
        box->setAttribute(Qt::WA_DeleteOnClose, false);
        box->show();
        QVERIFY(box->isVisible());
        uiutil::closeAllMessageBoxes();
        QVERIFY(!box->isVisible());
        QVERIFY(window.isVisible());
        delete box;
    }

    void dropShadowEffectTakesTheGivenValues()
    {
        QObject owner;
        QGraphicsDropShadowEffect* effect = uiutil::createDropShadowEffect(&owner, 5, 6, 50, QColor(0, 0, 0, 100));
        QCOMPARE(effect->parent(), &owner);
        QCOMPARE(effect->offset(), QPointF(5, 6));
        QCOMPARE(effect->blurRadius(), 50.0);
        QCOMPARE(effect->color(), QColor(0, 0, 0, 100));
    }

    void scrollAreaShowsOnlyAVerticalBarWhenNeeded_data()
    {
        QTest::addColumn<int>("contentHeight");
        QTest::addColumn<bool>("verticalBar");
        // With 10 pixel margins above and below, 50 makes 70 pixels, which fit the 300 pixel
        // window, and 1000 makes 1020, which do not. The content is 1000 wide in both rows, yet
        // the horizontal bar must stay hidden.
        QTest::newRow("short") << 50 << false;
        QTest::newRow("tall") << 1000 << true;
    }
    void scrollAreaShowsOnlyAVerticalBarWhenNeeded()
    {
        QFETCH(int, contentHeight);
        QFETCH(bool, verticalBar);
        ScrollAreaWidget area;
        QCOMPARE(area.contentWidget()->objectName(), QStringLiteral("scrollAreaWidget"));
        QCOMPARE(area.contentLayout()->contentsMargins(), QMargins(10, 10, 10, 10));
        auto* content = new QWidget();
        content->setFixedSize(1000, contentHeight);
        area.contentLayout()->addWidget(content);
        area.resize(300, 300);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QCOMPARE(area.scrollArea()->horizontalScrollBar()->isVisible(), false);
        QTRY_COMPARE(area.scrollArea()->verticalScrollBar()->isVisible(), verticalBar);
    }
};

class Swatch : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
};

class TestShadowOpacityEffect : public QObject
{
    Q_OBJECT

private slots:
    void opacityIsBoundedAndRepeatsAreSilent_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("stored");
        QTest::addColumn<int>("emitted");
        // A new effect starts at 1.0. This row stores 1.0 again yet expects a signal, while
        // passing 1.0 itself expects none: the repeat check goes by the value passed in, not by
        // the bounded one.
        QTest::newRow("above one") << 1.5 << 1.0 << 1;
        QTest::newRow("below zero") << -1.0 << 0.0 << 1;
        QTest::newRow("inside") << 0.4 << 0.4 << 1;
        QTest::newRow("same as current") << 1.0 << 1.0 << 0;
    }
    void opacityIsBoundedAndRepeatsAreSilent()
    {
        QFETCH(double, value);
        QFETCH(double, stored);
        QFETCH(int, emitted);
        ShadowOpacityEffect effect;
        QCOMPARE(effect.opacity(), 1.0);
        QSignalSpy changed(&effect, &ShadowOpacityEffect::opacityChanged);
        effect.setOpacity(value);
        QCOMPARE(effect.opacity(), stored);
        QCOMPARE(changed.count(), emitted);
        QCOMPARE(effect.property("opacity").toDouble(), stored);
    }

    void fadeOutFinishedOnlyWhenAFadeEndsAtZero()
    {
        ShadowOpacityEffect effect;
        QSignalSpy finished(&effect, &ShadowOpacityEffect::fadeOutFinished);
        effect.fadeOut();
        // The wait runs the event loop so the fade out gets under way before fadeIn cuts it short.
        // The interrupted fade must not report an end, and neither must the fade in that follows.
        QTest::qWait(50);
        effect.fadeIn();
        QVERIFY(effect.opacity() < 0.5);
        QTRY_COMPARE(effect.opacity(), 1.0);
        QCOMPARE(finished.count(), 0);

        effect.fadeOut();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(effect.opacity(), 0.0);
    }

    void drawsNothingBelowOnePercent_data()
    {
        QTest::addColumn<double>("opacity");
        QTest::addColumn<bool>("drawn");
        // The limit itself still counts as drawn. At 0.01 the red leaves green and blue at about
        // 252 instead of 255, enough for the pixel to differ from white.
        QTest::newRow("0.005") << 0.005 << false;
        QTest::newRow("0.01") << 0.01 << true;
        QTest::newRow("full") << 1.0 << true;
    }
    void drawsNothingBelowOnePercent()
    {
        QFETCH(double, opacity);
        QFETCH(bool, drawn);
        QWidget host;
        host.resize(200, 200);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, Qt::white);
        host.setPalette(palette);
        host.setAutoFillBackground(true);
        auto* swatch = new Swatch();
        swatch->setParent(&host);
        // The swatch covers 50 to 109 on both axes, so its centre is pixel (80, 80). Row 112 lies
        // three pixels below its last row, where only the shadow can darken the host.
        swatch->setGeometry(50, 50, 60, 60);
        auto* effect = new ShadowOpacityEffect();
        effect->setOpacity(opacity);
        swatch->setGraphicsEffect(effect);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QImage image = host.grab().toImage();
        const QColor centre = image.pixelColor(80, 80);
        QCOMPARE(centre != QColor(Qt::white), drawn);
        if (opacity == 1.0) {
            QCOMPARE(centre, QColor(Qt::red));
            // The shadow lies 5 px right and below: below the swatch it darkens the white.
            QVERIFY(image.pixelColor(80, 112).lightness() < 255);
        }
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int status = 0;
    TestUiUtil uiUtil;
    // qExec returns the number of failed tests. Combining with | keeps the status nonzero if
    // either object failed, but it is no sum: one failure in each gives 1 | 1 = 1.
    status |= QTest::qExec(&uiUtil, argc, argv);
    TestShadowOpacityEffect effect;
    status |= QTest::qExec(&effect, argc, argv);
    return status;
}

#include "tst_uiutil.moc"
