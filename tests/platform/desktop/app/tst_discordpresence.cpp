// test-labels: integration gui
// test-timeout: 180
#include "device/DeviceBase.h"
#include "device/DeviceManager.h"
#include "discord/DiscordRichPresence.h"
#include "emulation/RetroCore.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/app/VistrelApp.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "services/EnvironmentReport.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/FakeDiscordDesktopClient.h"
#include "support/FakeDiscordService.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScriptedBrowser.h"

#include "MockReaderProgram.h"

#include <QDesktopServices>
#include <QDir>
#include <QJsonDocument>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

// Runs the whole program in the test's own process, with a loopback HTTP server, a fake desktop
// client and a scripted browser in place of the real Discord and the user. main() builds the
// application and hands it to the test object, initTestCase() points the stored settings at the
// fakes, and the one test logs in, plays, logs out and then searches the log for secrets. Log
// lines are collected from initTestCase() on, so earlier messages are not part of that search.
constexpr int WaitMs = 30000;
const QString applicationId = QStringLiteral("123456789012345678");

// Guards logLines, since Qt calls the message handler on whichever thread logs.
QMutex logLock;
QStringList logLines;
// The handler that was installed before captureLog; null means there is nothing to pass messages
// on to.
QtMessageHandler testHandler = nullptr;

// Records the message, then passes it on. The inner block releases the lock first, so other
// threads can log while the earlier handler is still writing.
void captureLog(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        QMutexLocker lock(&logLock);
        logLines.append(message);
    }
    if (testHandler)
        testHandler(type, context, message);
}

} // namespace

// The whole program with the simulated reader: the account is linked through the browser the desktop opens, and the
// game started from the launcher becomes the account's activity on the desktop client.
class TestDiscordPresence : public QObject
{
    Q_OBJECT

public:
    explicit TestDiscordPresence(VistrelApp* app) : app(app) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void linkedAccountShowsTheGameBeingPlayed();

private:
    // Borrowed from main(), which creates it before the test object.
    VistrelApp* app = nullptr;
    LoopbackHttpServer server;
    // Built on the server, and only once that has started, hence the pointer. Being declared after
    // the server, it is also destroyed before it.
    std::unique_ptr<FakeDiscordService> service;
    FakeDiscordDesktopClient desktop;
    ScriptedBrowser browser;
};

void TestDiscordPresence::initTestCase()
{
    testHandler = qInstallMessageHandler(captureLog);
    QVERIFY(server.start());
    service = std::make_unique<FakeDiscordService>(server, applicationId);
    SettingsStore* store = SettingsStore::instance();
    store->setValue(SettingsKeys::DISCORD_APPLICATION_ID, applicationId);
    store->setValue(SettingsKeys::DISCORD_AUTHORIZE_URL, server.url(FakeDiscordService::AuthorizePath).toString());
    store->setValue(SettingsKeys::DISCORD_TOKEN_URL, server.url(FakeDiscordService::TokenPath).toString());
    store->setValue(SettingsKeys::DISCORD_API_URL, server.url(FakeDiscordService::ApiPath).toString());
    store->setValue(SettingsKeys::DISCORD_CDN_URL, server.url(FakeDiscordService::CdnPath).toString());
    QVERIFY(desktop.listen());
    // From here QDesktopServices::openUrl() calls the browser's open slot for http addresses
    // instead of starting a real browser.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
}

void TestDiscordPresence::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    // The exchange clears testHandler before the old handler is back in place; a message arriving
    // in between is recorded but not passed on.
    qInstallMessageHandler(std::exchange(testHandler, nullptr));
}

void TestDiscordPresence::linkedAccountShowsTheGameBeingPlayed()
{
    // main() selects the offscreen platform when DISPLAY is empty, which ends up in this skip.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
    Window* window = app->getWindow();
    ViewRouter* router = window->getRouter();
    Emulator* emulator = window->getEmulator();
    DiscordRichPresence* presence = window->getDiscordRichPresence();
    QVERIFY(DiscordRichPresence::isAvailable());

    // The spy exists before the call, so a signal emitted during login() itself is counted too.
    QSignalSpy succeeded(presence, &DiscordRichPresence::onLoginSucceeded);
    presence->login();
    QTRY_COMPARE_WITH_TIMEOUT(succeeded.size(), 1, WaitMs);
    QCOMPARE(succeeded.first().at(1).toString(), FakeDiscordService::Username);
    // The whole login may open just one page.
    QCOMPARE(browser.opened.size(), 1);
    QCOMPARE(QUrlQuery(browser.opened.first()).queryItemValue(QStringLiteral("client_id")), applicationId);

    QTRY_COMPARE_WITH_TIMEOUT(router->currentIndex(), int(ViewRouter::GameLauncher), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(RetroCore::instance()->isCoreLoaded(), WaitMs);
    QSignalSpy ready(emulator, &Emulator::onReady);
    router->getCartDetailsWidget()->getStartControllerWidget()->getStartButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, WaitMs);

    DeviceBase* reader = app->getDeviceManager()->getActiveDevice();
    QVERIFY(reader && reader->getCartridge());
    QTRY_VERIFY_WITH_TIMEOUT(!desktop.activities().isEmpty(), WaitMs);
    // A missing activity turns into an empty object here, and the comparisons below then fail.
    const QJsonObject activity = desktop.activities().last().value(QStringLiteral("activity")).toObject();
    // Type 0 is Discord's "playing". The default of -1 keeps a missing type from passing as 0.
    QCOMPARE(activity.value(QStringLiteral("type")).toInt(-1), 0);
    QCOMPARE(activity.value(QStringLiteral("state")).toString(), QStringLiteral("on ") + reader->getProductName());
    // The name stands in literal quotation marks: a cartridge named DEMO gives "DEMO", quotes
    // included.
    QCOMPARE(activity.value(QStringLiteral("details")).toString(),
             QStringLiteral("\"%1\"").arg(reader->getCartridge()->name));
    QCOMPARE(presence->getActivityState(), QStringLiteral("on ") + reader->getProductName());

    QSignalSpy loggedOut(presence, &DiscordRichPresence::onLoggedOut);
    presence->logout();
    // Compared without waiting: logout() has to emit the signal before it returns.
    QCOMPARE(loggedOut.size(), 1);
    QVERIFY(!SettingsStore::instance()->contains(SettingsKeys::DISCORD_REFRESH_TOKEN));

    // Neither the run log nor the crash report's copy of the settings holds a code, token or verifier.
    const QStringList secrets = service->issued + service->verifiers;
    // Without a minimum, empty lists would let the loop below pass without checking anything.
    QVERIFY(secrets.size() >= 4);
    const QString report =
        QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(EnvironmentReport::settingsContext())).toJson());
    // Held to the end of the function, so other threads that log wait until then. Nothing below
    // may log through Qt on this thread: captureLog takes the same non-recursive lock and would
    // block forever.
    QMutexLocker lock(&logLock);
    // The line break between messages keeps a secret from being matched across the end of one and
    // the start of the next.
    const QString log = logLines.join(QLatin1Char('\n'));
    for (const QString& secret : secrets) {
        QVERIFY2(!log.contains(secret), qPrintable(secret));
        QVERIFY2(!report.contains(secret), qPrintable(secret));
    }
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Holds the game file's folder and removes it when destroyed, so it has to outlive the
    // program's use of it.
    QTemporaryDir dir;
    VistrelApp* app = MockReaderProgram::start(argv[0], QDir(dir.path()).filePath(QStringLiteral("game.gb")));
    if (!app)
        return 1;
    TestDiscordPresence test(app);
    MockReaderProgram::runAndLeave(&test, argv[0]);
}
#include "tst_discordpresence.moc"
