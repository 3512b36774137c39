// test-labels: gui
#include "platform/desktop/integrations/IntegrationsLoginWindow.h"
#include "platform/desktop/widgets/stylesheetutil.h"
#include "support/UrlRecorder.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString picture = QStringLiteral(":/illustrations/corvane-x-ra.svg");
// Default address of open(); as an https address it also serves as the accepted case in the
// sign-up test.
const QString signUp = QStringLiteral("https://accounts.example.org/createaccount.php");

// Returns what stands between the double quotes of the first href in the label's text, or a null
// string if there is none, so a missing link shows up as a failed comparison.
QString linkOf(const QLabel* label)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("href=\"([^\"]*)\"")).match(label->text());
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

// The login window on its own, over a shown parent as the integrations screen opens it.
class TestIntegrationsLoginWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init() before and cleanup() after each test function, and for data-driven ones
    // around each data row, so no window or recorded address carries over.
    void init();
    void cleanup();
    void cleanupTestCase();

    void opensEmptyAndCentredOnParent();
    void blankFieldsDoNothing_data();
    void blankFieldsDoNothing();
    void confirmHidesAndHandsOverUntrimmedTexts_data();
    void confirmHidesAndHandsOverUntrimmedTexts();
    void titleBarCloseReportsHideWithoutLogin();
    void signUpOpensOnlySafeAddresses_data();
    void signUpOpensOnlySafeAddresses();

private:
    // Returns null if the window does not get exposed, so callers check the result before using
    // it.
    IntegrationsLoginWindow* open(const QString& address = signUp);

    // Owns the windows that open() creates, through Qt's parent and child relation.
    std::unique_ptr<QWidget> parent;
    UrlRecorder recorder;
};

void TestIntegrationsLoginWindow::initTestCase()
{
    QVERIFY(stylesheetutil::loadStylesheet(qApp));
    // Sends openUrl() calls for this scheme to the recorder's "open" slot, which Qt invokes by
    // name, so no browser starts. Plain http is covered too, otherwise a wrongly opened address
    // would not be recorded.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
}

void TestIntegrationsLoginWindow::cleanupTestCase()
{
    // The handlers point at the recorder, a member of this object, so they are removed before it
    // is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

void TestIntegrationsLoginWindow::init()
{
    recorder.opened.clear();
    parent = std::make_unique<QWidget>();
    // The width of 900 and height of 600 are used again in the centring sum of
    // opensEmptyAndCentredOnParent; change them together.
    parent->setGeometry(100, 80, 900, 600);
    parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(parent.get()));
}

void TestIntegrationsLoginWindow::cleanup()
{
    // Deletes the login window along with its parent.
    parent.reset();
}

IntegrationsLoginWindow* TestIntegrationsLoginWindow::open(const QString& address)
{
    auto* window = new IntegrationsLoginWindow(picture, address, QStringLiteral("RetroAchievements"), parent.get());
    window->show();
    // QVERIFY expands to a plain return and does not fit a function with a result, so a failure is
    // passed on as null.
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void TestIntegrationsLoginWindow::opensEmptyAndCentredOnParent()
{
    IntegrationsLoginWindow* window = open();
    QVERIFY(window);
    QCOMPARE(window->size(), QSize(320, 395));
    // Minimum and maximum equal to the size mean that the user cannot resize the window.
    QCOMPARE(window->minimumSize(), QSize(320, 395));
    QCOMPARE(window->maximumSize(), QSize(320, 395));
    QCOMPARE(window->windowModality(), Qt::WindowModal);
    QVERIFY(window->isWindow());
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window->windowTitle(), QStringLiteral("Login to RetroAchievements"));
    QCOMPARE(window->getPasswordInput()->echoMode(), QLineEdit::Password);
    QCOMPARE(window->getUsernameInput()->accessibleName(), QStringLiteral("IntegrationsLoginWindow::usernameInput"));
    // The offset from the parent's top left corner is (290, 102): half of 580 and half of 205,
    // rounded down.
    const QPoint expected = parent->mapToGlobal(QPoint(0, 0)) + QPoint((900 - 320) / 2, (600 - 395) / 2);
    // The window system may place the window a little later, so the check is repeated until it
    // holds or times out. Two pixels of deviation in total are accepted.
    QTRY_VERIFY2((window->pos() - expected).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(window->pos().x()).arg(window->pos().y())));
    // Asks the window for its own focus child, which does not depend on the window being the
    // active one.
    QCOMPARE(window->focusWidget(), window->getUsernameInput());
    QVERIFY(window->getUsernameInput()->text().isEmpty());

    // Shown again: both fields start empty and the focus is back in the user name.
    QTest::keyClicks(window->getUsernameInput(), QStringLiteral("someone"));
    // The focus is left in the password field before hiding, so the last check proves that showing
    // the window moves it back.
    window->getPasswordInput()->setFocus();
    QTest::keyClicks(window->getPasswordInput(), QStringLiteral("secret"));
    window->hide();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->getUsernameInput()->text().isEmpty());
    QVERIFY(window->getPasswordInput()->text().isEmpty());
    QCOMPARE(window->focusWidget(), window->getUsernameInput());
}

void TestIntegrationsLoginWindow::blankFieldsDoNothing_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    // Spaces count as blank in either field. In each row the other field is filled in, so a single
    // blank field is enough to block the login.
    QTest::newRow("user name of spaces") << QStringLiteral("   ") << QStringLiteral("secret");
    QTest::newRow("no user name") << QString() << QStringLiteral("secret");
    QTest::newRow("password of spaces") << QStringLiteral("tester") << QStringLiteral("  ");
    QTest::newRow("no password") << QStringLiteral("tester") << QString();
}

void TestIntegrationsLoginWindow::blankFieldsDoNothing()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    IntegrationsLoginWindow* window = open();
    QVERIFY(window);
    QSignalSpy login(window, &IntegrationsLoginWindow::onLoginClicked);
    QSignalSpy hidden(window, &IntegrationsLoginWindow::onHide);
    QTest::keyClicks(window->getUsernameInput(), username);
    QTest::keyClicks(window->getPasswordInput(), password);

    // Both ways to confirm are tried on the same window. Neither may hide it or emit a signal.
    QTest::mouseClick(window->getLoginButton(), Qt::LeftButton);
    QTest::keyClick(window->getPasswordInput(), Qt::Key_Return);
    QVERIFY(window->isVisible());
    QCOMPARE(login.size(), 0);
    QCOMPARE(hidden.size(), 0);
}

void TestIntegrationsLoginWindow::confirmHidesAndHandsOverUntrimmedTexts_data()
{
    QTest::addColumn<bool>("byReturn");
    QTest::newRow("button") << false;
    QTest::newRow("Return in the password") << true;
}

void TestIntegrationsLoginWindow::confirmHidesAndHandsOverUntrimmedTexts()
{
    QFETCH(bool, byReturn);
    IntegrationsLoginWindow* window = open();
    QVERIFY(window);
    QSignalSpy login(window, &IntegrationsLoginWindow::onLoginClicked);
    QSignalSpy hidden(window, &IntegrationsLoginWindow::onHide);
    // The surrounding spaces must arrive unchanged: trimming may decide whether a field is blank
    // but must not alter what is handed over.
    QTest::keyClicks(window->getUsernameInput(), QStringLiteral(" tester "));
    QTest::keyClicks(window->getPasswordInput(), QStringLiteral("p4ss word"));

    if (byReturn)
        QTest::keyClick(window->getPasswordInput(), Qt::Key_Return);
    else
        QTest::mouseClick(window->getLoginButton(), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    // Confirming hides the window, so onHide is emitted here too, exactly once, and a receiver
    // cannot take it for a cancelled login on its own.
    QCOMPARE(hidden.size(), 1);
    QCOMPARE(login.size(), 1);
    QCOMPARE(login.first().at(0).toString(), QStringLiteral(" tester "));
    QCOMPARE(login.first().at(1).toString(), QStringLiteral("p4ss word"));
}

void TestIntegrationsLoginWindow::titleBarCloseReportsHideWithoutLogin()
{
    IntegrationsLoginWindow* window = open();
    QVERIFY(window);
    QSignalSpy login(window, &IntegrationsLoginWindow::onLoginClicked);
    QSignalSpy hidden(window, &IntegrationsLoginWindow::onHide);
    // Both fields are filled in, so a login would be possible; closing must still not report one.
    QTest::keyClicks(window->getUsernameInput(), QStringLiteral("tester"));
    QTest::keyClicks(window->getPasswordInput(), QStringLiteral("secret"));

    // What the title bar's close button asks of the window.
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    QCOMPARE(hidden.size(), 1);
    QCOMPARE(login.size(), 0);
}

void TestIntegrationsLoginWindow::signUpOpensOnlySafeAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << signUp << true;
    // Plain http is accepted for the loopback address, whereas the next row uses the same scheme
    // with another host and is refused.
    QTest::newRow("http to this machine") << QStringLiteral("http://127.0.0.1:8080/createaccount.php") << true;
    QTest::newRow("http elsewhere") << QStringLiteral("http://accounts.example.org/createaccount.php") << false;
}

void TestIntegrationsLoginWindow::signUpOpensOnlySafeAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    IntegrationsLoginWindow* window = open(address);
    QVERIFY(window);
    QLabel* label = window->getRegisterLabel();
    // The link carries the address even where it is not permitted; the decision is made when the
    // link is activated.
    QCOMPARE(linkOf(label), address);
    QVERIFY(label->text().startsWith(QStringLiteral("Don't have a RetroAchievements account?")));

    emit label->linkActivated(linkOf(label));
    QCOMPARE(recorder.opened.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(recorder.opened.first(), QUrl(address));
    // Opening the sign-up page, or refusing to, leaves the login window open.
    QVERIFY(window->isVisible());
}

QTEST_MAIN(TestIntegrationsLoginWindow)
#include "tst_integrationsloginwindow.moc"
