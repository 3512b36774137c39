// test-labels: gui integration
// test-timeout: 300
// test-env: VISTREL_OWN_DISPLAY=1
#include "discord/DiscordRichPresence.h"
#include "emulation/RAController.h"
#include "emulation/RetroCore.h"
#include "platform/common/Emulator.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/integrations/IntegrationsAccordionWidget.h"
#include "platform/desktop/integrations/IntegrationsLoginWindow.h"
#include "platform/desktop/integrations/IntegrationsOptionWidget.h"
#include "platform/desktop/integrations/IntegrationsUserStatus.h"
#include "platform/desktop/pages/ModalAnswerer.h"
#include "platform/desktop/settings/IntegrationsSettingsScreen.h"
#include "platform/desktop/settings/SettingsWindow.h"
#include "platform/desktop/settings/SettingsWindowButtonGroup.h"
#include "platform/desktop/settings/SettingsWindowScreenStack.h"
#include "platform/desktop/settings/SettingsWindowSelectorButton.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/ClickableLabel.h"
#include "platform/desktop/widgets/GenericAlertBox.h"
#include "platform/desktop/widgets/stylesheetutil.h"
#include "platform/desktop/window/MainWindowRig.h"
#include "platform/desktop/window/Navbar.h"
#include "platform/desktop/window/NavbarLogoDropdown.h"
#include "platform/desktop/window/NavbarLogoDropdownButton.h"
#include "platform/desktop/window/NavbarMenu.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/FakeAchievementsService.h"
#include "support/FakeDiscordService.h"
#include "support/LoopbackHttpServer.h"
#include "support/MarkingTranslator.h"
#include "support/ScriptedBrowser.h"
#include "support/UrlRecorder.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QSignalSpy>
#include <QSvgWidget>
#include <QTest>
#include <QTextDocument>
#include <QThread>
#include <QTranslator>

#include <atomic>
#include <memory>

namespace {

// Limit in milliseconds for steps that wait on a login or its alert; the plain QTRY macros give up
// after five seconds.
constexpr int WaitMs = 30000;
const QString applicationId = QStringLiteral("123456789012345678");
// Distinctive text, so that a substring search through fields, settings and log lines can only
// match this password.
const QString password = QStringLiteral("Zq7-unique-secret");
const QString userName = QStringLiteral("tester");
const QString token = QStringLiteral("tk-tester");

// The order matters: tests pair this list by index with expected values. Index 4, the progress
// indicator, is the one stored as false at the start.
const QStringList optionKeys{SettingsKeys::HARDCORE_MODE,
                             SettingsKeys::ENCORE_MODE,
                             SettingsKeys::SHOW_LEADERBOARDS_NOTIFICATIONS,
                             SettingsKeys::SHOW_LEADERBOARDS_TRACKER,
                             SettingsKeys::SHOW_PROGRESS_INDICATOR,
                             SettingsKeys::SHOW_CHALLENGE_INDICATORS};

// Guards logLines, since messages can be logged from the controller's thread as well as from the
// test's.
QMutex logLock;
QStringList logLines;
QtMessageHandler previousHandler = nullptr;

// Keeps a copy of each message and passes it on to the handler that was installed before. The lock
// covers only the append, so forwarding does not hold up other threads that are logging.
void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        QMutexLocker lock(&logLock);
        logLines.append(message);
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

// Encodes a plain 40 by 40 picture in memory, for handing to the controller's login signal as if
// it had been downloaded. QImage::save needs the buffer to be open for writing.
QByteArray png(const QColor& colour)
{
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Drops the markup and decodes entities, so that tests compare the words a user reads and not the
// tags around them.
QString plainText(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// Counts the queued calls that reach an object on its own thread.
class QueuedCallCounter : public QObject
{
public:
    // Raised on the watched object's thread and read from the test's thread, hence atomic.
    std::atomic<int> calls{0};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A queued slot or invokeMethod call arrives as a MetaCall event. It is counted and then
        // handed to the base filter, which lets it through, so the watched object still handles
        // it.
        if (event->type() == QEvent::MetaCall)
            calls.fetch_add(1);
        return QObject::eventFilter(watched, event);
    }
};

// Copies of an alert's texts, kept so that tests can check them after the box has closed.
struct AlertSeen
{
    QString title;
    QString message;
    QString accessibleName;
};

} // namespace

// The integrations screen of the real settings window, opened from the main window's logo menu. The real achievements
// controller talks to the fake achievements service on loopback; Discord links through its fake service and a
// scripted browser.
class TestIntegrationsScreen : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order they are declared, and all of them share one window,
    // one settings store and one controller. Several rely on what an earlier one left behind, so
    // moving a test can break others.
    void initTestCase();
    // Runs after every test function, and for data-driven ones after every row.
    void cleanup();
    void cleanupTestCase();

    // First: the host's "RetroThread" serves only the first main window of the process.
    void screenSitsAtItsButtonsPosition();
    void startupLoginShowsWithoutTheScreenOpened();
    // Needs the stored false from initTestCase, so it must come before
    // restoreDefaultsWritesBooleansOnce, which overwrites it with true.
    void storedFalseShowsDisabledAndSaveWritesBooleans();
    void restoreDefaultsWritesBooleansOnce();
    void promptRaisesTheOneLoginWindow();
    void loginThroughTheWindowReachesTheController();
    void refusedLoginShowsAlertAndPromptReturns();
    void signUpOpensTheServicesPage();
    void formatPoints_data();
    void formatPoints();
    void discordLinksAndShowsUserWithoutSecondLine();
    void discordFailureShowsItsAlert_data();
    void discordFailureShowsItsAlert();
    void languageChangeRetitlesScreenPanelsAndRows();
    void firstStartShowsDefaults();

private:
    // These accessors look the objects up on each call and do not check rig.window, so they may be
    // used only while the main window is open.
    SettingsWindow* settings() const { return rig.window->getSettingsWindow(); }
    IntegrationsSettingsScreen* screen() const { return settings()->getIntegrationsScreen(); }
    IntegrationsAccordionWidget* achievements() const { return screen()->getRetroAchievementsPanel(); }
    IntegrationsAccordionWidget* discord() const { return screen()->getDiscordPanel(); }
    RAController* controller() const { return RetroCore::instance()->getRAController(); }
    void openScreen();
    AlertSeen answerNextAlert();
    void logIn(const QString& secret = password);
    bool credentialsStored() const;

    MainWindowRig rig;
    LoopbackHttpServer server;
    // Held by pointer because it is built on the server once that has started. Being declared
    // after the server, it is also destroyed before it.
    std::unique_ptr<FakeDiscordService> service;
    FakeAchievementsService achievementsService;
    ScriptedBrowser browser;
    UrlRecorder recorder;
    ModalAnswerer answerer;
    // Shared with the alert callback, which holds its own reference. The object is reset in place
    // and not replaced, so tests and callback keep looking at the same one.
    std::shared_ptr<AlertSeen> lastAlert = std::make_shared<AlertSeen>();
};

// The order is the point here: log capture first, then the two fakes, then the settings that carry
// their addresses, then the URL handlers, and the main window last, so that it starts with all of
// these in place.
void TestIntegrationsScreen::initTestCase()
{
    previousHandler = qInstallMessageHandler(recordMessage);
    QVERIFY(stylesheetutil::loadStylesheet(qApp));
    QVERIFY(server.start());
    service = std::make_unique<FakeDiscordService>(server, applicationId);
    QVERIFY(achievementsService.start());
    // The scores 120 and 35 reappear in the texts that the login tests expect, so a change here
    // must be made there too.
    FakeAchievementsService::User user;
    user.name = userName;
    user.password = password;
    user.token = token;
    user.displayName = userName;
    user.score = 120;
    user.softcoreScore = 35;
    achievementsService.addUser(user);
    achievementsService.setImage(QStringLiteral("/UserPic/%1.png").arg(userName),
                                 FakeAchievementsService::makePng(40, 40, 0xff0000ff));
    SettingsStore* store = SettingsStore::instance();
    // Every request of the controller goes to the fake: none may reach the real service. The site's pages only open
    // in the browser, so its address stays the real one.
    const QString base = achievementsService.baseUrl().toString();
    for (const QString& key : {SettingsKeys::ACHIEVEMENTS_API_URL, SettingsKeys::ACHIEVEMENTS_IMAGE_URL,
                               SettingsKeys::ACHIEVEMENTS_MEDIA_URL})
        store->setValue(key, base);
    // A token from an earlier run; the service stays unreachable for the start-up login until a test says otherwise.
    store->setGroupValue(SettingsKeys::RA_CREDENTIALS, SettingsKeys::RA_CREDENTIALS_USERNAME, userName);
    store->setGroupValue(SettingsKeys::RA_CREDENTIALS, SettingsKeys::RA_CREDENTIALS_TOKEN, token);
    // The value is a list of name=address pairs separated by spaces.
    // startupLoginShowsWithoutTheScreenOpened later replaces the achievements entry and keeps the
    // discord one as it is here.
    store->setValue(SettingsKeys::CONNECTIVITY_TARGETS,
                    QStringLiteral("achievements=http://127.0.0.1:9/ discord=http://127.0.0.1:9/"));
    // The same id was given to the fake service above. The four addresses that follow share one
    // loopback server and differ only in their path.
    store->setValue(SettingsKeys::DISCORD_APPLICATION_ID, applicationId);
    store->setValue(SettingsKeys::DISCORD_AUTHORIZE_URL, server.url(FakeDiscordService::AuthorizePath).toString());
    store->setValue(SettingsKeys::DISCORD_TOKEN_URL, server.url(FakeDiscordService::TokenPath).toString());
    store->setValue(SettingsKeys::DISCORD_API_URL, server.url(FakeDiscordService::ApiPath).toString());
    store->setValue(SettingsKeys::DISCORD_CDN_URL, server.url(FakeDiscordService::CdnPath).toString());
    // A stored false, which the screen must show as "Disabled" (storedFalseShowsDisabledAndSaveWritesBooleans).
    store->setValue(SettingsKeys::SHOW_PROGRESS_INDICATOR, false);
    // Handlers are chosen by URL scheme, and "open" names the slot to call. The loopback authorize
    // page is http and goes to the scripted browser; the sign-up page is https and is only
    // recorded. Neither reaches a desktop browser.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    QVERIFY(rig.open());
    QVERIFY(controller());
    // The controller lives on its own thread. That is why tests wait for its signals with QTRY
    // macros and use blocking queued calls to run code beside it.
    QCOMPARE(controller()->thread()->objectName(), QStringLiteral("RetroThread"));
}

// Hides the settings window so that the next test starts with it closed, which
// startupLoginShowsWithoutTheScreenOpened checks. The null test covers the case where the main
// window was not opened.
void TestIntegrationsScreen::cleanup()
{
    if (rig.window)
        settings()->hide();
}

void TestIntegrationsScreen::cleanupTestCase()
{
    // The window goes first, while the URL handlers and the log capture still work. The handlers
    // are then unregistered because they point at members of this object.
    rig.close();
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // The exchange empties previousHandler before the old handler is put back, so a message that
    // arrives in between is recorded but not forwarded.
    qInstallMessageHandler(std::exchange(previousHandler, nullptr));
}

// Takes the user's route: logo button, settings entry, then the integrations tab. It returns with
// the screen current and visible, which the tests need before they click anything on it.
void TestIntegrationsScreen::openScreen()
{
    NavbarLogoDropdown* dropdown = rig.window->getNavbar()->getLogoDropdown();
    QTest::mouseClick(rig.window->getNavbar()->getMenu()->getLogoButton(), Qt::LeftButton);
    QTest::mouseClick(dropdown->entry(QStringLiteral("settingsDropdownButton"))->button(), Qt::LeftButton);
    QTRY_VERIFY(settings()->isVisible());
    // Waits until the window system has really shown the window, so that the mouse events sent
    // next have a window to land in.
    QVERIFY(QTest::qWaitForWindowExposed(settings()));
    // The logo menu stays open under the settings window until a press elsewhere closes it, taking that press.
    if (dropdown->isVisible())
        QTest::mouseClick(settings(), Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(!dropdown->isVisible());
    // The tab button is found by its accessible name, so this helper does not depend on the order
    // of the tabs.
    SettingsWindowSelectorButton* button = nullptr;
    for (SettingsWindowSelectorButton* candidate : settings()->getSelectorButtons()) {
        if (candidate->accessibleName() == QLatin1String("SettingsWindowSelectorButton::settingsTabIntegrations"))
            button = candidate;
    }
    QVERIFY(button);
    QVERIFY(button->isVisible());
    button->click();
    QCOMPARE(settings()->getScreenStack()->currentWidget(), screen());
    QVERIFY(screen()->isVisible());
}

// Arms the answerer for the next alert box and returns without waiting. Call it before the action
// that raises the alert; the texts arrive later in lastAlert. The reset leaves the title empty, so
// a test can wait for a non-empty title as the sign that the box was shown.
AlertSeen TestIntegrationsScreen::answerNextAlert()
{
    *lastAlert = AlertSeen();
    std::shared_ptr<AlertSeen> seen = lastAlert;
    // The texts are copied before OK is clicked, since the click ends the box. Title and message
    // go through plainText because they may hold markup.
    answerer.answer<GenericAlertBox>([seen](GenericAlertBox* box) {
        seen->title = plainText(box->text());
        seen->message = plainText(box->informativeText());
        seen->accessibleName = box->accessibleName();
        box->button(QMessageBox::Ok)->click();
    });
    return AlertSeen();
}

void TestIntegrationsScreen::screenSitsAtItsButtonsPosition()
{
    openScreen();
    // The stack position must equal the enum value.
    QCOMPARE(settings()->getScreenStack()->indexOf(screen()), int(SettingsWindow::IntegrationsScreenIndex));
    QCOMPARE(screen()->getTitleLabel()->text(), QStringLiteral("Integrations"));
    QCOMPARE(screen()->getTitleLabel()->accessibleName(), QStringLiteral("IntegrationsSettingsScreen::title"));
    QCOMPARE(achievements()->getTitleLabel()->text(), QStringLiteral("RetroAchievements"));
    QCOMPARE(discord()->getTitleLabel()->text(), QStringLiteral("Discord"));
    // isHidden tells whether a widget itself was hidden, whatever its parents do. It suits buttons
    // that a screen either offers or leaves out, as with the rebind button below.
    QVERIFY(!screen()->getButtonGroup()->getSaveButton()->isHidden());
    QVERIFY(!screen()->getButtonGroup()->getRestoreButton()->isHidden());
    QVERIFY(screen()->getButtonGroup()->getRebindButton()->isHidden());
    // Both prompts show because the start-up login could not reach the service, so neither panel
    // has a user yet.
    QVERIFY(achievements()->getLoginLabel()->isVisible());
    QVERIFY(discord()->getLoginLabel()->isVisible());
}

// Lets the stored token log in while the settings window stays closed, then feeds the panel a
// second login and logs out. The logout at the end matters: later tests start from a panel without
// a user and a store without credentials.
void TestIntegrationsScreen::startupLoginShowsWithoutTheScreenOpened()
{
    QVERIFY(!settings()->isVisible());
    QVERIFY(!achievements()->isLoggedIn());
    // The window's start-up login, now with the service reachable, logs in by the stored token.
    SettingsStore::instance()->setValue(
        SettingsKeys::CONNECTIVITY_TARGETS,
        QStringLiteral("achievements=%1 discord=http://127.0.0.1:9/").arg(achievementsService.baseUrl().toString()));
    // Forgets earlier requests, so that the count below covers only this login.
    achievementsService.clearCalls();
    rig.window->attemptAutoLogin();
    QTRY_VERIFY_WITH_TIMEOUT(achievements()->isLoggedIn(), WaitMs);
    QVERIFY(!settings()->isVisible());
    QCOMPARE(achievements()->getUserStatus()->getUsernameLabel()->text(), userName);
    QCOMPARE(achievements()->getUserStatus()->getDescriptionLabel()->text(),
             QStringLiteral("120 pts (hardcore) | 35 pts (softcore)"));
    // The request may be made under either name, so both lists are joined and the total must be
    // exactly one.
    QList<FakeAchievementsService::Call> logins = achievementsService.calls(QStringLiteral("login2"));
    logins += achievementsService.calls(QStringLiteral("login"));
    QCOMPARE(logins.size(), 1);
    // The login must carry the stored token as "t" and no password field "p".
    QCOMPARE(logins.constFirst().params.value(QStringLiteral("t")), token);
    QVERIFY(!logins.constFirst().params.contains(QStringLiteral("p")));

    // As the controller reports a login from its own thread.
    QMetaObject::invokeMethod(
        controller(), [this] { emit controller()->onLoginSucceeded(png(Qt::green), QStringLiteral("tester"), 5, 0); },
        Qt::BlockingQueuedConnection);
    QTRY_COMPARE(achievements()->getUserStatus()->getDescriptionLabel()->text(), QStringLiteral("5 pts (hardcore)"));
    QVERIFY(achievements()->isLoggedIn());
    QCOMPARE(achievements()->getUserStatus()->getUsernameLabel()->text(), QStringLiteral("tester"));

    QSignalSpy loggedOut(controller(), &RAController::onLoggedOut);
    emit screen()->onRALogout();
    QTRY_COMPARE(loggedOut.size(), 1);
    QTRY_VERIFY(!achievements()->isLoggedIn());
    QVERIFY(!credentialsStored());
}

// True if either the name or the token is still stored, so a negated check proves that both are
// gone. A missing key reads as an empty string.
bool TestIntegrationsScreen::credentialsStored() const
{
    SettingsStore* store = SettingsStore::instance();
    return !store->getGroupString(SettingsKeys::RA_CREDENTIALS, SettingsKeys::RA_CREDENTIALS_USERNAME, QString())
                .isEmpty() ||
           !store->getGroupString(SettingsKeys::RA_CREDENTIALS, SettingsKeys::RA_CREDENTIALS_TOKEN, QString())
                .isEmpty();
}

void TestIntegrationsScreen::storedFalseShowsDisabledAndSaveWritesBooleans()
{
    openScreen();
    const QList<IntegrationsOptionWidget*> rows = achievements()->getOptionWidgets();
    QCOMPARE(rows.size(), 6);
    QStringList shown;
    for (IntegrationsOptionWidget* row : rows)
        shown << row->getComboBox()->currentText();
    // The fifth entry is the stored false. With nothing stored it would read "Enabled", as
    // firstStartShowsDefaults shows.
    QCOMPARE(shown, QStringList({"Disabled", "Disabled", "Enabled", "Enabled", "Disabled", "Enabled"}));

    // An event filter has to live on the same thread as the object it watches, so the counter is
    // moved to the controller's thread. It has no parent, because an object with a parent cannot
    // be moved.
    auto* counter = new QueuedCallCounter();
    counter->moveToThread(controller()->thread());
    // The counter is the context object, so the filter is installed on the controller's thread,
    // and blocking makes sure it is in place before the save. This call is queued to the counter
    // and not to the controller, so it is not counted itself.
    QMetaObject::invokeMethod(
        counter, [this, counter] { controller()->installEventFilter(counter); }, Qt::BlockingQueuedConnection);
    QSignalSpy saved(screen(), &IntegrationsSettingsScreen::onSave);
    QSignalSpy settingsChanged(rig.window->getEmulator(), &Emulator::onSettingsChanged);
    SettingsStore* store = SettingsStore::instance();
    // A text in place of a boolean, as a hand-edited file may hold: the save writes the boolean.
    store->setValue(SettingsKeys::HARDCORE_MODE, QStringLiteral("OFF"));

    QTest::mouseClick(screen()->getButtonGroup()->getSaveButton(), Qt::LeftButton);
    // The save runs within the click, so both signals are checked without waiting.
    QCOMPARE(saved.size(), 1);
    QCOMPARE(settingsChanged.size(), 1);
    QVERIFY(!settings()->isVisible());
    // "OFF" as a text would read as true: every key holds a boolean.
    for (int index = 0; index < optionKeys.size(); ++index) {
        const QVariant stored = store->getValue(optionKeys.at(index), QVariant());
        QCOMPARE(stored.typeId(), int(QMetaType::Bool));
        // The condition is true for indexes 2, 3 and 5 and false for 0, 1 and 4, matching the
        // texts shown above. It serves as default and as expectation; the type check before it has
        // already shown that a value is stored.
        QCOMPARE(store->getBool(optionKeys.at(index), index != 4 && index > 1), index != 4 && index > 1);
    }
    QCOMPARE(store->getBool(SettingsKeys::HARDCORE_MODE, true), false);
    // The controller rereads its modes on its own thread.
    QTRY_COMPARE(counter->calls.load(), 1);
    // The filter is taken off on the controller's thread, and finished there, before the counter
    // is handed to deleteLater, which also deletes it on that thread.
    QMetaObject::invokeMethod(
        counter, [this, counter] { controller()->removeEventFilter(counter); }, Qt::BlockingQueuedConnection);
    counter->deleteLater();
}

void TestIntegrationsScreen::restoreDefaultsWritesBooleansOnce()
{
    openScreen();
    // Sets each row to the opposite of its default: a default of "ON" becomes "OFF" and the
    // reverse. Every row then has something to restore, and one that is skipped shows up below.
    for (IntegrationsOptionWidget* row : achievements()->getOptionWidgets())
        row->setCurrentValue(row->getDefaultValue() == QLatin1String("ON") ? QStringLiteral("OFF")
                                                                           : QStringLiteral("ON"));
    QSignalSpy saved(screen(), &IntegrationsSettingsScreen::onSave);
    QTest::mouseClick(screen()->getButtonGroup()->getRestoreButton(), Qt::LeftButton);
    // Restoring all six rows must still announce a single save.
    QCOMPARE(saved.size(), 1);
    QVERIFY(!settings()->isVisible());
    // Defaults in the order of optionKeys.
    const QList<bool> expected{false, false, true, true, true, true};
    SettingsStore* store = SettingsStore::instance();
    for (int index = 0; index < optionKeys.size(); ++index) {
        const QVariant stored = store->getValue(optionKeys.at(index), QVariant());
        QCOMPARE(stored.typeId(), int(QMetaType::Bool));
        QCOMPARE(stored.toBool(), expected.at(index));
    }
    QStringList shown;
    for (IntegrationsOptionWidget* row : achievements()->getOptionWidgets())
        shown << row->getComboBox()->currentText();
    QCOMPARE(shown, QStringList({"Disabled", "Disabled", "Enabled", "Enabled", "Enabled", "Enabled"}));
}

void TestIntegrationsScreen::promptRaisesTheOneLoginWindow()
{
    openScreen();
    QTest::mouseClick(achievements()->getLoginIcon(), Qt::LeftButton);
    // A guarded pointer, so the test can later see the window being destroyed.
    QPointer<IntegrationsLoginWindow> first = screen()->getLoginWindow();
    QVERIFY(first);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QTest::keyClicks(first->getUsernameInput(), QStringLiteral("half typed"));

    // The second way to the window is the link in the prompt's text. The half-typed name must
    // survive, which shows that the existing window was raised and not rebuilt.
    emit achievements()->getLoginLabel()->linkActivated(QStringLiteral("login"));
    QCOMPARE(screen()->getLoginWindow(), first.data());
    QCOMPARE(screen()->findChildren<IntegrationsLoginWindow*>().size(), 1);
    QCOMPARE(first->getUsernameInput()->text(), QStringLiteral("half typed"));

    QVERIFY(first->close());
    // The screen lets go of the window as soon as it closes, while the object itself is destroyed
    // a little later, so only the next check waits.
    QVERIFY(!screen()->getLoginWindow());
    QTRY_VERIFY(!first);
    QTest::mouseClick(achievements()->getLoginIcon(), Qt::LeftButton);
    IntegrationsLoginWindow* second = screen()->getLoginWindow();
    QVERIFY(second);
    QVERIFY(QTest::qWaitForWindowExposed(second));
    QVERIFY(second->getUsernameInput()->text().isEmpty());
    QCOMPARE(screen()->findChildren<IntegrationsLoginWindow*>().size(), 1);
    QVERIFY(second->close());
    QVERIFY(achievements()->getLoginLabel()->isVisible());
}

// Types the credentials into the login window and submits with Return. The integrations screen
// must be open with its login icon on show. It returns once the window is destroyed, which does
// not mean that the login has been answered; callers wait for that themselves.
void TestIntegrationsScreen::logIn(const QString& secret)
{
    QTest::mouseClick(achievements()->getLoginIcon(), Qt::LeftButton);
    QPointer<IntegrationsLoginWindow> window = screen()->getLoginWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::keyClicks(window->getUsernameInput(), userName);
    QTest::keyClicks(window->getPasswordInput(), secret);
    QTest::keyClick(window->getPasswordInput(), Qt::Key_Return);
    QTRY_VERIFY(!window);
}

void TestIntegrationsScreen::loginThroughTheWindowReachesTheController()
{
    {
        // Earlier lines are dropped so that the search at the end covers the log from this login
        // on.
        QMutexLocker lock(&logLock);
        logLines.clear();
    }
    openScreen();
    QVERIFY(!credentialsStored());
    QSignalSpy started(controller(), &RAController::onLoginStarted);
    QSignalSpy succeeded(controller(), &RAController::onLoginSucceeded);
    QSignalSpy requested(screen(), &IntegrationsSettingsScreen::onRALogin);
    // The panel as the request leaves for the controller: the service may answer before the window is gone.
    bool loading = false;
    bool promptHidden = false;
    // The slot runs inside the emit, so it sees the panel at the very moment of the request. It
    // writes to local variables by reference and must be disconnected once logIn returns.
    const QMetaObject::Connection seen =
        connect(screen(), &IntegrationsSettingsScreen::onRALogin, this, [this, &loading, &promptHidden] {
            loading = achievements()->getLoadingAnimation()->isVisible();
            promptHidden =
                !achievements()->getLoginLabel()->isVisible() && !achievements()->getLoginIcon()->isVisible();
        });
    logIn();
    disconnect(seen);
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.first().at(0).toString(), userName);
    QCOMPARE(requested.first().at(1).toString(), password);
    requested.clear();
    QVERIFY(loading);
    QVERIFY(promptHidden);
    QTRY_COMPARE(started.size(), 1);

    QTRY_COMPARE_WITH_TIMEOUT(succeeded.size(), 1, WaitMs);
    QTRY_VERIFY(achievements()->isLoggedIn());
    IntegrationsUserStatus* status = achievements()->getUserStatus();
    QVERIFY(status->isVisible());
    QVERIFY(!achievements()->getLoadingAnimation()->isVisible());
    QCOMPARE(status->getUsernameLabel()->text(), QStringLiteral("tester"));
    QCOMPARE(status->getDescriptionLabel()->text(), QStringLiteral("120 pts (hardcore) | 35 pts (softcore)"));
    // Texts alone cannot show that the picture arrived. The panel last held the green picture from
    // the start-up test, so a stale icon would fail here.
    QCOMPARE(QColor(status->getUserIcon()->pixmap().toImage().pixel(30, 30)), QColor(Qt::red));
    QVERIFY(credentialsStored());
    QCOMPARE(SettingsStore::instance()->getGroupString(SettingsKeys::RA_CREDENTIALS, SettingsKeys::RA_CREDENTIALS_TOKEN,
                                                       QString()),
             token);
    // The option rows are visible only while a user is logged in; the end of this test checks that
    // they hide again after the logout.
    for (IntegrationsOptionWidget* row : achievements()->getOptionWidgets())
        QVERIFY(row->isVisible());

    // A points update changes the line under the name without a new login: hardcore goes from 120
    // to 130 and softcore stays at 35.
    emit controller()->onPointsUpdated(130, 35);
    QTRY_COMPARE(status->getDescriptionLabel()->text(), QStringLiteral("130 pts (hardcore) | 35 pts (softcore)"));

    // The password went to the controller and nowhere else: no field, setting or log line holds it.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            QVERIFY(!edit->text().contains(password));
    }
    SettingsStore* store = SettingsStore::instance();
    for (const QString& key : store->allKeys())
        QVERIFY2(!store->getValue(key, QVariant()).toString().contains(password), qPrintable(key));
    // Settings can wait in memory before they are written, so they are flushed before the file is
    // read. The temporary QSettings serves only to find that file's path.
    store->sync();
    QFile file(QSettings(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                         QCoreApplication::applicationName())
                   .fileName());
    if (file.open(QIODevice::ReadOnly))
        QVERIFY(!file.readAll().contains(password.toUtf8()));
    {
        QMutexLocker lock(&logLock);
        for (const QString& line : qAsConst(logLines))
            QVERIFY2(!line.contains(password), qPrintable(line));
    }

    QSignalSpy loggedOut(controller(), &RAController::onLoggedOut);
    QTest::mouseClick(status->getLogoutIcon(), Qt::LeftButton);
    // The logout is handled on the controller's thread, so the signal, and the panel's change
    // after it, have to be waited for.
    QTRY_COMPARE(loggedOut.size(), 1);
    QTRY_VERIFY(!achievements()->isLoggedIn());
    QVERIFY(achievements()->getLoginLabel()->isVisible());
    QVERIFY(!status->isVisible());
    QVERIFY(!credentialsStored());
    for (IntegrationsOptionWidget* row : achievements()->getOptionWidgets())
        QVERIFY(!row->isVisible());
}

void TestIntegrationsScreen::refusedLoginShowsAlertAndPromptReturns()
{
    openScreen();
    QSignalSpy started(controller(), &RAController::onLoginStarted);
    QSignalSpy failed(controller(), &RAController::onLoginFailed);
    // The answerer must be armed before the login is sent, because the refusal raises a modal box.
    answerNextAlert();
    logIn(QStringLiteral("not the password"));
    QTRY_COMPARE(started.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!lastAlert->title.isEmpty(), WaitMs);
    QCOMPARE(failed.size(), 1);
    // The service's own words stay out of the box.
    QVERIFY(!failed.first().at(0).toString().isEmpty());
    QVERIFY(!lastAlert->message.contains(failed.first().at(0).toString()));
    QCOMPARE(lastAlert->accessibleName, QStringLiteral("GenericAlertBox::genericAlertDialog"));
    QCOMPARE(lastAlert->title, QStringLiteral("Authentication Failed"));
    QCOMPARE(lastAlert->message,
             QStringLiteral("Invalid username or password. Please check your credentials and try again."));
    // After the alert the panel is back at its prompt, with neither a user nor a running
    // animation, so another attempt can be made.
    QTRY_VERIFY(achievements()->getLoginLabel()->isVisible());
    QVERIFY(!achievements()->isLoggedIn());
    QVERIFY(!achievements()->getLoadingAnimation()->isVisible());
    QVERIFY(!credentialsStored());
}

void TestIntegrationsScreen::signUpOpensTheServicesPage()
{
    openScreen();
    // The recorder is shared by the whole run, so old addresses are dropped before the exact list
    // is compared.
    recorder.opened.clear();
    QTest::mouseClick(achievements()->getLoginIcon(), Qt::LeftButton);
    IntegrationsLoginWindow* window = screen()->getLoginWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Login to RetroAchievements"));
    const QString expected = QStringLiteral("https://retroachievements.org/createaccount.php");
    QVERIFY(window->getRegisterLabel()->text().contains(QStringLiteral("href=\"%1\"").arg(expected)));
    // Emitting the label's signal stands in for clicking the link, so the test need not know where
    // the link sits in the text. The address goes to the https handler, and the login window must
    // stay open behind it.
    emit window->getRegisterLabel()->linkActivated(expected);
    QCOMPARE(recorder.opened, QList<QUrl>{QUrl(expected)});
    QVERIFY(window->isVisible());
    QVERIFY(window->close());
}

// A zero half is left out unless both are zero: 120 and 0 give only the hardcore part, while 0 and
// 0 show both. The largest row is the top 32-bit unsigned value, which a signed conversion would
// turn negative, and its "1 pts" shows that there is no singular form.
void TestIntegrationsScreen::formatPoints_data()
{
    QTest::addColumn<uint>("score");
    QTest::addColumn<uint>("softcore");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0u << 0u << QStringLiteral("0 pts (hardcore) | 0 pts (softcore)");
    QTest::newRow("hardcore only") << 120u << 0u << QStringLiteral("120 pts (hardcore)");
    QTest::newRow("softcore only") << 0u << 35u << QStringLiteral("35 pts (softcore)");
    QTest::newRow("both") << 120u << 35u << QStringLiteral("120 pts (hardcore) | 35 pts (softcore)");
    QTest::newRow("largest") << 4294967295u << 1u << QStringLiteral("4294967295 pts (hardcore) | 1 pts (softcore)");
}

void TestIntegrationsScreen::formatPoints()
{
    QFETCH(uint, score);
    QFETCH(uint, softcore);
    QFETCH(QString, text);
    QCOMPARE(IntegrationsSettingsScreen::formatPoints(score, softcore), text);
}

void TestIntegrationsScreen::discordLinksAndShowsUserWithoutSecondLine()
{
    // Clears what earlier tests left in the fake and in the scripted browser, so that exactly one
    // page is counted below.
    service->reset();
    browser.opened.clear();
    openScreen();
    QSignalSpy succeeded(rig.window->getDiscordRichPresence(), &DiscordRichPresence::onLoginSucceeded);
    QTest::mouseClick(discord()->getLoginIcon(), Qt::LeftButton);
    // The panel switches to its loading state within the click, before any answer from the
    // service, so these two checks do not wait.
    QVERIFY(!discord()->getLoginLabel()->isVisible());
    QVERIFY(discord()->getLoadingAnimation()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(succeeded.size(), 1, WaitMs);
    QCOMPARE(browser.opened.size(), 1);

    QVERIFY(discord()->isLoggedIn());
    IntegrationsUserStatus* status = discord()->getUserStatus();
    QVERIFY(status->isVisible());
    QVERIFY(!discord()->getLoadingAnimation()->isVisible());
    QCOMPARE(status->getUsernameLabel()->text(), FakeDiscordService::Username);
    // Discord gives no points to show, so the second line must be hidden and not merely empty.
    QVERIFY(!status->getDescriptionLabel()->isVisible());

    QSignalSpy loggedOut(rig.window->getDiscordRichPresence(), &DiscordRichPresence::onLoggedOut);
    QTest::mouseClick(status->getLogoutIcon(), Qt::LeftButton);
    // Unlike the achievements logout, this one is complete when the click returns, so nothing is
    // waited for.
    QCOMPARE(loggedOut.size(), 1);
    QVERIFY(!discord()->isLoggedIn());
    QVERIFY(discord()->getLoginLabel()->isVisible());
    QVERIFY(!SettingsStore::instance()->contains(SettingsKeys::DISCORD_REFRESH_TOKEN));
}

// Two ways to fail with the same title but different messages: the service's answer is refused, or
// there is no application id to log in with.
void TestIntegrationsScreen::discordFailureShowsItsAlert_data()
{
    QTest::addColumn<bool>("withApplicationId");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused") << true << QStringLiteral("Failed to authenticate with Discord. Please try again.");
    QTest::newRow("no application id") << false << QStringLiteral("Discord is not available in this build of Vistrel.");
}

void TestIntegrationsScreen::discordFailureShowsItsAlert()
{
    QFETCH(bool, withApplicationId);
    QFETCH(QString, message);
    service->reset();
    // Makes the fake spoil the login for the first row. In the second row it is the missing
    // application id that decides which message appears.
    service->wrongState = true;
    SettingsStore* store = SettingsStore::instance();
    if (!withApplicationId)
        store->remove(SettingsKeys::DISCORD_APPLICATION_ID);
    QCOMPARE(DiscordRichPresence::isAvailable(), withApplicationId);
    openScreen();

    answerNextAlert();
    QTest::mouseClick(discord()->getLoginIcon(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!lastAlert->title.isEmpty(), WaitMs);
    QCOMPARE(lastAlert->accessibleName, QStringLiteral("GenericAlertBox::genericAlertDialog"));
    QCOMPARE(lastAlert->title, QStringLiteral("Authentication Failed"));
    QCOMPARE(lastAlert->message, message);
    QTRY_VERIFY(discord()->getLoginLabel()->isVisible());
    QVERIFY(!discord()->isLoggedIn());
    QVERIFY(!discord()->getLoadingAnimation()->isVisible());

    // The fake and the store are shared with the next row and with later tests, so both are put
    // back as they were.
    service->wrongState = false;
    store->setValue(SettingsKeys::DISCORD_APPLICATION_ID, applicationId);
}

void TestIntegrationsScreen::languageChangeRetitlesScreenPanelsAndRows()
{
    openScreen();
    // Marks the texts of the two named translation contexts with a tilde on each side. A text that
    // is not fetched again after the language change keeps its old form and fails.
    MarkingTranslator marking({"IntegrationsSettingsScreen", "IntegrationsAccordionWidget"});
    QVERIFY(QCoreApplication::installTranslator(&marking));
    // The change reaches the widgets through events, so the first check waits for it and the rest
    // follow directly.
    QTRY_COMPARE(screen()->getTitleLabel()->text(), QStringLiteral("~Integrations~"));
    QVERIFY(screen()->getDescriptionLabel()->text().startsWith(QStringLiteral("~Unlock a new dimension")));
    QCOMPARE(achievements()->getDescriptionLabel()->text(),
             QStringLiteral("~Link Vistrel to your RA account, and start earning achievements in your favorite "
                            "classic games.~"));
    QCOMPARE(discord()->getDescriptionLabel()->text(),
             QStringLiteral("~Link Vistrel to your Discord account, and share the exact game you’re playing with "
                            "your friends!~"));
    // The prompts contain a link, so the markup is removed before the words are compared.
    QCOMPARE(plainText(achievements()->getLoginLabel()->text()),
             QStringLiteral("~Log in with your RetroAchievements account.~"));
    QCOMPARE(plainText(discord()->getLoginLabel()->text()), QStringLiteral("~Log in with your Discord account.~"));
    for (IntegrationsOptionWidget* row : achievements()->getOptionWidgets()) {
        QVERIFY2(row->getTitleLabel()->text().startsWith(QLatin1Char('~')), qPrintable(row->getKey()));
        QVERIFY2(row->getDescriptionLabel()->text().startsWith(QLatin1Char('~')), qPrintable(row->getKey()));
        // Translating the entries again must keep their order, with enabled at 0 and disabled at
        // 1.
        QCOMPARE(row->getComboBox()->itemText(0), QStringLiteral("~Enabled~"));
        QCOMPARE(row->getComboBox()->itemText(1), QStringLiteral("~Disabled~"));
    }
    QCOMPARE(achievements()->getOptionWidgets().first()->getTitleLabel()->text(),
             QStringLiteral("~Hardcore Mode (needs emulator restart)~"));
    // Removing the translator is a language change too, so the original texts must come back.
    QVERIFY(QCoreApplication::removeTranslator(&marking));
    QTRY_COMPARE(screen()->getTitleLabel()->text(), QStringLiteral("Integrations"));
    QCOMPARE(achievements()->getOptionWidgets().first()->getComboBox()->itemText(0), QStringLiteral("Enabled"));
}

// With all six keys gone, a new settings window has only the defaults to show. It is built apart
// from the main window's own, whose rows were filled earlier. The fifth row now reads "Enabled",
// where the stored false gave "Disabled".
void TestIntegrationsScreen::firstStartShowsDefaults()
{
    SettingsStore* store = SettingsStore::instance();
    for (const QString& key : optionKeys)
        store->remove(key);
    SettingsWindow window(&rig.host, nullptr, nullptr);
    QStringList shown;
    for (IntegrationsOptionWidget* row :
         window.getIntegrationsScreen()->getRetroAchievementsPanel()->getOptionWidgets())
        shown << row->getComboBox()->currentText();
    QCOMPARE(shown, QStringList({"Disabled", "Disabled", "Enabled", "Enabled", "Enabled", "Enabled"}));
    // Showing defaults must not write them: the keys stay absent until something is saved.
    for (const QString& key : optionKeys)
        QVERIFY(!store->contains(key));
}

QTEST_MAIN(TestIntegrationsScreen)
#include "tst_integrationsscreen.moc"
