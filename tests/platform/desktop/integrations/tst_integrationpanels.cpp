// test-labels: gui
#include "achievements/RANetworkHandler.h"
#include "platform/desktop/integrations/IntegrationsAccordionWidget.h"
#include "platform/desktop/integrations/IntegrationsOptionWidget.h"
#include "platform/desktop/integrations/IntegrationsUserStatus.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/ClickableLabel.h"
#include "platform/desktop/widgets/stylesheetutil.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSvgWidget>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// The first string of a pair is the value that currentValue() reports; the second stays null here.
// The order matters: optionRowWithoutSelectionReportsDefault expects "OFF" at combo box index 1.
const QList<QPair<QString, QString>> onOff{{QStringLiteral("ON"), QString()}, {QStringLiteral("OFF"), QString()}};

// Encodes a plain-coloured image in memory, so the tests have real, decodable bytes without a
// file. The default of 80 by 80 is larger than the 60 by 60 picture label.
QByteArray png(const QColor& colour, QSize size = QSize(80, 80))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes straight into bytes and borrows it, so bytes is declared first and
    // outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Loads the markup into a text document and reads its text back, so a prompt can be compared by
// its wording, apart from its link tags.
QString plainText(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// Counts the layout items that hold the login row. indexOf() would stop at the first match, so a
// row inserted twice would go unnoticed; this count would give 2.
int loginRowsIn(const IntegrationsAccordionWidget& panel)
{
    int rows = 0;
    QVBoxLayout* layout = panel.getContentLayout();
    for (int index = 0; index < layout->count(); ++index)
        rows += layout->itemAt(index)->widget() == panel.getLoginRow() ? 1 : 0;
    return rows;
}

} // namespace

// The panels of the integrations screen on their own: the screen drives them only through these calls.
class TestIntegrationPanels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void panelStartsExpandedWithLoginLink();
    void dropDownButtonCollapsesAndExpands();
    void loggedOutTwiceKeepsOneLoginRow();
    void optionRowsShowOnlyWhenLoggedIn();
    void promptAndLogoutIconReport();
    void pictureIsCircular();
    // Qt Test pairs this slot by name with the one below and runs that once for each row added
    // here.
    void pictureOnlyFromBoundedImageBytes_data();
    void pictureOnlyFromBoundedImageBytes();
    void secondLineHidesWhenEmpty();
    void serviceTextsShowAsPlainText();
    void optionRowWithoutSelectionReportsDefault();
};

void TestIntegrationPanels::initTestCase()
{
    // Loaded before any panel is built. If this check fails, Qt Test runs none of the test
    // functions.
    QVERIFY(stylesheetutil::loadStylesheet(qApp));
}

void TestIntegrationPanels::panelStartsExpandedWithLoginLink()
{
    IntegrationsAccordionWidget panel(QStringLiteral(":/illustrations/retroachievements.svg"),
                                      QStringLiteral("RetroAchievements"));
    panel.show();
    // isVisible() is true for a child only when its ancestors are shown too, so the panel has to
    // be on screen before the visibility checks.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    QVERIFY(!panel.isCollapsed());
    QVERIFY(!panel.isLoggedIn());
    QVERIFY(panel.getContentWidget()->isVisible());
    QLabel* loginLabel = panel.getLoginLabel();
    QCOMPARE(loginLabel->accessibleName(), QStringLiteral("IntegrationsAccordionWidget::loginLabel"));
    QCOMPARE(plainText(loginLabel->text()), QStringLiteral("Log in with your RetroAchievements account."));
    // The link target "login" is the same string that promptAndLogoutIconReport passes to
    // linkActivated.
    QVERIFY(loginLabel->text().contains(QStringLiteral("<a href='login'")));
    QVERIFY(loginLabel->isVisible());
    QVERIFY(panel.getLoginIcon()->isVisible());
    QVERIFY(!panel.getLoadingAnimation()->isVisible());
    QVERIFY(!panel.getUserStatus()->isVisible());
    QCOMPARE(panel.getTitleLabel()->text(), QStringLiteral("RetroAchievements"));
    QVERIFY(!panel.findChild<QLabel*>(QStringLiteral("integrationIcon"))->pixmap().isNull());
}

void TestIntegrationPanels::dropDownButtonCollapsesAndExpands()
{
    IntegrationsAccordionWidget panel(QStringLiteral(":/illustrations/discord.svg"), QStringLiteral("Discord"));
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // QIcon has no equality operator, so the cache key stands in for the icon. It is taken before
    // the first click to have the expanded state's key to compare with.
    const qint64 expandedIcon = panel.getDropDownButton()->icon().cacheKey();

    QTest::mouseClick(panel.getDropDownButton(), Qt::LeftButton);
    QVERIFY(panel.isCollapsed());
    QVERIFY(!panel.getContentWidget()->isVisible());
    QVERIFY(panel.getDropDownButton()->icon().cacheKey() != expandedIcon);

    // The second click must undo the first completely: the content and the login prompt inside it
    // become visible again.
    QTest::mouseClick(panel.getDropDownButton(), Qt::LeftButton);
    QVERIFY(!panel.isCollapsed());
    QVERIFY(panel.getContentWidget()->isVisible());
    QVERIFY(panel.getLoginLabel()->isVisible());
}

void TestIntegrationPanels::loggedOutTwiceKeepsOneLoginRow()
{
    IntegrationsAccordionWidget panel(QStringLiteral(":/illustrations/discord.svg"), QStringLiteral("Discord"));
    // A new panel is already logged out, so this call repeats the current state and must not
    // insert a second row.
    panel.setLoggedIn(false);
    QCOMPARE(loginRowsIn(panel), 1);
    // The order in the content layout is fixed: decoration at index 0, login row right after it at
    // index 1.
    QCOMPARE(panel.getContentLayout()->indexOf(panel.getDecoration()), 0);
    QCOMPARE(panel.getContentLayout()->indexOf(panel.getLoginRow()), 1);

    panel.setLoggedIn(true);
    // Logging in takes the row out of the layout; it is not merely hidden, or the count would
    // still be 1.
    QCOMPARE(loginRowsIn(panel), 0);
    panel.setLoggedIn(false);
    // The second call in a row finds the login row already back. The count must stay 1 and the
    // index must stay 1.
    panel.setLoggedIn(false);
    QCOMPARE(loginRowsIn(panel), 1);
    QCOMPARE(panel.getContentLayout()->indexOf(panel.getLoginRow()), 1);
}

void TestIntegrationPanels::optionRowsShowOnlyWhenLoggedIn()
{
    IntegrationsAccordionWidget panel(QStringLiteral(":/illustrations/retroachievements.svg"),
                                      QStringLiteral("RetroAchievements"));
    // An option consists of its choices, its key and its default value. With nothing else
    // selected, the first row reports "OFF" and the second "ON".
    panel.setOptions({{onOff, QStringLiteral("integrations:a"), QStringLiteral("OFF")},
                      {onOff, QStringLiteral("integrations:b"), QStringLiteral("ON")}});
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The same pointers are checked again after login and logout, so the test relies on
    // setLoggedIn() showing and hiding these widgets and not rebuilding them.
    const QList<IntegrationsOptionWidget*> rows = panel.getOptionWidgets();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0)->getKey(), QStringLiteral("integrations:a"));
    QCOMPARE(rows.at(0)->currentValue(), QStringLiteral("OFF"));
    QCOMPARE(rows.at(1)->currentValue(), QStringLiteral("ON"));
    for (IntegrationsOptionWidget* row : rows)
        QVERIFY(!row->isVisible());

    panel.setLoggedIn(true);
    for (IntegrationsOptionWidget* row : rows)
        QVERIFY(row->isVisible());
    QVERIFY(panel.getUserStatus()->isVisible());
    QVERIFY(!panel.getLoginRow()->isVisible());

    // Logging out must reverse each effect of the login: option rows and user status go, the
    // prompt returns.
    panel.setLoggedIn(false);
    for (IntegrationsOptionWidget* row : rows)
        QVERIFY(!row->isVisible());
    QVERIFY(!panel.getUserStatus()->isVisible());
    QVERIFY(panel.getLoginLabel()->isVisible());
}

void TestIntegrationPanels::promptAndLogoutIconReport()
{
    IntegrationsAccordionWidget panel(QStringLiteral(":/illustrations/discord.svg"), QStringLiteral("Discord"));
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy login(&panel, &IntegrationsAccordionWidget::onLoginClicked);
    QSignalSpy logout(&panel, &IntegrationsAccordionWidget::onLogoutClicked);

    QTest::mouseClick(panel.getLoginIcon(), Qt::LeftButton);
    QCOMPARE(login.size(), 1);
    // Emitting the label's signal stands for a click on the link without needing the position of
    // the anchor in the wrapped text. It raises the count from 1 to 2.
    emit panel.getLoginLabel()->linkActivated(QStringLiteral("login"));
    QCOMPARE(login.size(), 2);
    // Hiding the prompt and showing the animation are separate calls, and a login in progress
    // needs both.
    panel.hideLoginPrompt();
    panel.showLoadingAnimation();
    QVERIFY(!panel.getLoginLabel()->isVisible());
    QVERIFY(!panel.getLoginIcon()->isVisible());
    QVERIFY(panel.getLoadingAnimation()->isVisible());

    panel.hideLoadingAnimation();
    panel.setLoggedIn(true);
    QTest::mouseClick(panel.getUserStatus()->getLogoutIcon(), Qt::LeftButton);
    QCOMPARE(logout.size(), 1);
    // Still 2 from the icon and the link: the click on the logout icon must not be reported as a
    // login as well.
    QCOMPARE(login.size(), 2);
}

void TestIntegrationPanels::pictureIsCircular()
{
    IntegrationsAccordionWidget panel(QStringLiteral(":/illustrations/discord.svg"), QStringLiteral("Discord"));
    panel.setLoggedIn(true);
    // The source is deliberately not square: 120 by 80 has to end up as a 60 by 60 circle.
    panel.setUserInfo(png(Qt::red, QSize(120, 80)), QStringLiteral("tester"), QString());
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    QLabel* icon = panel.getUserStatus()->getUserIcon();
    QCOMPARE(icon->size(), QSize(60, 60));
    const QImage picture = icon->pixmap().toImage();
    QCOMPARE(picture.size(), QSize(60, 60));
    // A circle of radius 30 leaves the corners empty: the middle of pixel (0, 0) lies about 41.7
    // from the centre at (30, 30), so its alpha must be 0.
    for (const QPoint corner : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 59), QPoint(59, 59)})
        QCOMPARE(qAlpha(picture.pixel(corner)), 0);
    // QColor built from a QRgb drops the alpha, so this compares the colour alone.
    QCOMPARE(QColor(picture.pixel(30, 30)), QColor(Qt::red));

    // Drawn: the corners show what is behind the label, the middle the picture.
    const QImage grab = icon->grab().toImage();
    // The grab can be larger than 60 by 60 on a scaled display, so the middle is worked out from
    // its own size.
    QCOMPARE(QColor(grab.pixel(grab.width() / 2, grab.height() / 2)), QColor(Qt::red));
    QVERIFY(QColor(grab.pixel(1, 1)) != QColor(Qt::red));
    QCOMPARE(panel.getUserStatus()->getUsernameLabel()->text(), QStringLiteral("tester"));
}

void TestIntegrationPanels::pictureOnlyFromBoundedImageBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shown");
    const QByteArray picture = png(Qt::blue);
    QTest::newRow("png") << picture << true;
    // The padding fills the array up to exactly MaxImageBytes, the largest size still accepted.
    // PNG data marks its own end, so the trailing zero bytes do not stop it from decoding.
    QTest::newRow("at the bound") << picture + QByteArray(RANetworkHandler::MaxImageBytes - picture.size(), '\0')
                                  << true;
    // One byte more than the row before, with the same picture in front, so the size alone
    // decides.
    QTest::newRow("past the bound") << picture + QByteArray(RANetworkHandler::MaxImageBytes - picture.size() + 1, '\0')
                                    << false;
    QTest::newRow("not an image") << QByteArray("<html>not found</html>") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestIntegrationPanels::pictureOnlyFromBoundedImageBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);
    IntegrationsUserStatus status;
    status.setUserInfo(bytes, QStringLiteral("tester"), QStringLiteral("10 pts (hardcore)"));
    // The status widget is new for each data row, so a picture from an earlier row cannot make
    // this pass. The two texts below must be set even when the picture is refused.
    QCOMPARE(!status.getUserIcon()->pixmap().isNull(), shown);
    QCOMPARE(status.getUsernameLabel()->text(), QStringLiteral("tester"));
    QCOMPARE(status.getDescriptionLabel()->text(), QStringLiteral("10 pts (hardcore)"));
}

void TestIntegrationPanels::secondLineHidesWhenEmpty()
{
    IntegrationsAccordionWidget panel(QStringLiteral(":/illustrations/retroachievements.svg"),
                                      QStringLiteral("RetroAchievements"));
    panel.setLoggedIn(true);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QLabel* second = panel.getUserStatus()->getDescriptionLabel();

    // An empty second line hides its label. setUserDescription() then has to switch it both ways
    // on its own, without another setUserInfo().
    panel.setUserInfo(QByteArray(), QStringLiteral("tester"), QString());
    QVERIFY(!second->isVisible());
    panel.setUserDescription(QStringLiteral("35 pts (softcore)"));
    QVERIFY(second->isVisible());
    QCOMPARE(second->text(), QStringLiteral("35 pts (softcore)"));
    panel.setUserDescription(QString());
    QVERIFY(!second->isVisible());
}

void TestIntegrationPanels::serviceTextsShowAsPlainText()
{
    IntegrationsUserStatus status;
    // Both texts are valid rich text, which a label that detects its format by itself would render
    // instead of showing the characters.
    const QString name = QStringLiteral("<b>x</b>");
    const QString second = QStringLiteral("<img src=\":/icons/log-out.svg\">");
    status.setUserInfo(QByteArray(), name, second);
    status.show();
    QVERIFY(QTest::qWaitForWindowExposed(&status));

    for (QLabel* label : {status.getUsernameLabel(), status.getDescriptionLabel()}) {
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // As markup the tags would vanish and the label would be as wide as what they format.
        QVERIFY2(label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(label->text()),
                 qPrintable(label->text()));
    }
    QCOMPARE(status.getUsernameLabel()->text(), name);
}

void TestIntegrationPanels::optionRowWithoutSelectionReportsDefault()
{
    IntegrationsOptionWidget row(onOff, QStringLiteral("integrations:a"), QStringLiteral("ON"));
    QCOMPARE(row.getComboBox()->count(), 2);
    // The value is read from the item's data, not from its visible text.
    QCOMPARE(row.getComboBox()->itemData(1).toString(), QStringLiteral("OFF"));
    row.setCurrentValue(QStringLiteral("OFF"));
    QCOMPARE(row.currentValue(), QStringLiteral("OFF"));
    // A value that is not among the choices is ignored, so the earlier "OFF" stays selected.
    row.setCurrentValue(QStringLiteral("MAYBE"));
    QCOMPARE(row.currentValue(), QStringLiteral("OFF"));
    // Index -1 clears the combo box's selection, and currentValue() then falls back to the default
    // given to the constructor, "ON".
    row.getComboBox()->setCurrentIndex(-1);
    QCOMPARE(row.currentValue(), QStringLiteral("ON"));
    // Moves away from the default first, so that restoreDefault() has something to change.
    row.setCurrentValue(QStringLiteral("OFF"));
    row.restoreDefault();
    QCOMPARE(row.currentValue(), QStringLiteral("ON"));
}

// Expands to a main() with a QApplication, which widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestIntegrationPanels)
#include "tst_integrationpanels.moc"
