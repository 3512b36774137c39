// test-labels: gui integration
// test-timeout: 300
#include "MockReaderProgram.h"
#include "discord/DiscordRichPresence.h"
#include "emulation/RetroCore.h"
#include "platform/desktop/app/QMain.h"
#include "platform/desktop/app/VistrelApp.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "support/FakeDiscordDesktopClient.h"
#include "support/FakeDiscordService.h"
#include "support/FloodingDiscordClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/ProgramRun.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace {

const char* scenarioVariable = "VISTREL_DISCORD_FLOOD_SCENARIO";
const QString applicationId = QStringLiteral("123456789012345678");
const QByteArray refreshToken = "stored-refresh";
// The IPC framing's opcode of the frame that ends the connection.
constexpr quint32 closeOpcode = 2;

// Inside the real program: START is pressed once the core is loaded, so that the game becomes the account's activity.
void driveProgram()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        auto* app = qobject_cast<VistrelApp*>(QCoreApplication::instance());
        Window* window = app ? app->getWindow() : nullptr;
        if (!window || window->getRouter()->currentIndex() != int(ViewRouter::GameLauncher) ||
            !RetroCore::instance()->isCoreLoaded())
            return;
        timer->stop();
        window->getRouter()->getCartDetailsWidget()->getStartControllerWidget()->getStartButton()->click();
        ProgramRun::report(QStringLiteral("game started"));
    });
    timer->start(100);
}

// The settings of an account linked in an earlier run, the Discord service the loopback server's fake.
QVariantMap linkedAccountSettings(const LoopbackHttpServer& server)
{
    QVariantMap settings = MockReaderProgram::settledSettings();
    settings.insert(SettingsKeys::DISCORD_APPLICATION_ID, applicationId);
    settings.insert(SettingsKeys::DISCORD_AUTHORIZE_URL, server.url(FakeDiscordService::AuthorizePath).toString());
    settings.insert(SettingsKeys::DISCORD_TOKEN_URL, server.url(FakeDiscordService::TokenPath).toString());
    settings.insert(SettingsKeys::DISCORD_API_URL, server.url(FakeDiscordService::ApiPath).toString());
    settings.insert(SettingsKeys::DISCORD_CDN_URL, server.url(FakeDiscordService::CdnPath).toString());
    settings.insert(SettingsKeys::CONNECTIVITY_TARGETS,
                    QStringLiteral("discord=") + server.url(FakeDiscordService::ApiPath).toString());
    // An account linked in an earlier run, as the program stores it after a login.
    settings.insert(SettingsKeys::DISCORD_REFRESH_TOKEN, DiscordRichPresence::scrambleToken(refreshToken));
    settings.insert(SettingsKeys::DISCORD_TOKEN_EXPIRES, QDateTime::currentSecsSinceEpoch() + 3600);
    return settings;
}

} // namespace

// The whole program with a linked Discord account, playing a game. A desktop client that sends pings and never
// reads is dropped before its pongs pile up, and SIGTERM still ends the program at once; with a desktop client that
// answers, the game shown as the account's activity is cleared when SIGTERM ends the program.
class TestDiscordFloodApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void desktopClientThatDoesNotReadIsDropped();
    void presenceIsClearedWhenTheProgramEnds();

private:
    // The program with a linked account, playing a generated game, driven by the scenario.
    void startLinkedGame(const QString& scenario);

    ProgramRun m_run{QStringLiteral("VistrelTestDiscordFlood")};
    LoopbackHttpServer m_server;
};

void TestDiscordFloodApp::initTestCase()
{
    QVERIFY(m_run.isValid());
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
    QVERIFY(m_server.start());
    m_run.process().setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

void TestDiscordFloodApp::cleanup()
{
    m_run.stop();
}

void TestDiscordFloodApp::startLinkedGame(const QString& scenario)
{
    m_run.seedSettings(linkedAccountSettings(m_server));
    const QString romPath = m_run.path(QStringLiteral("roms/demo.gb"));
    QVERIFY(m_run.writeFile(romPath, RomGenerator::generate(RomGenerator::Kind::GameBoy)));
    QVERIFY(m_run.start(QCoreApplication::applicationFilePath(), MockReaderProgram::arguments(romPath),
                        {{QString::fromLatin1(scenarioVariable), scenario}}));
    QVERIFY2(m_run.waitForLine(QStringLiteral("game started"), 90000),
             qPrintable(m_run.output() + m_run.runLog().right(4000)));
}

void TestDiscordFloodApp::desktopClientThatDoesNotReadIsDropped()
{
    // The child shares this test's XDG_RUNTIME_DIR, where it looks for the desktop client.
    FloodingDiscordClient desktop;
    QVERIFY(desktop.listen());

    FakeDiscordService service(m_server, applicationId);
    service.acceptedRefreshToken = QString::fromLatin1(refreshToken);
    startLinkedGame(QStringLiteral("flood"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_run.waitForLog(QStringLiteral("does not read what it is sent"), 60000),
             qPrintable(QStringLiteral("%1 bytes of pings sent\n").arg(desktop.sent()) + m_run.runLog().right(4000)));
    QVERIFY2(desktop.sent() < desktop.limit(), qPrintable(QString::number(desktop.sent())));
    QVERIFY(desktop.connection());
    QTRY_COMPARE_WITH_TIMEOUT(desktop.connection()->state(), QLocalSocket::UnconnectedState, 10000);
    QVERIFY2(m_run.endsNormallyOn(SIGTERM), "the program did not end normally within 5 s of SIGTERM");
}

void TestDiscordFloodApp::presenceIsClearedWhenTheProgramEnds()
{
    FakeDiscordDesktopClient desktop;
    QVERIFY(desktop.listen());

    FakeDiscordService service(m_server, applicationId);
    service.acceptedRefreshToken = QString::fromLatin1(refreshToken);
    startLinkedGame(QStringLiteral("presence"));
    if (QTest::currentTestFailed())
        return;
    const auto showsTheGame = [&desktop] {
        const QList<QJsonObject> activities = desktop.activities();
        return !activities.isEmpty() && activities.last().contains(QStringLiteral("activity"));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(showsTheGame(), qPrintable(m_run.runLog().right(4000)), 60000);
    const qint64 pid = m_run.process().processId();
    QVERIFY2(m_run.endsNormallyOn(SIGTERM), qPrintable(m_run.endDescription()));

    // What the program sent before it ended is still to be read from the socket.
    QTRY_VERIFY_WITH_TIMEOUT(!desktop.frames.isEmpty() && desktop.frames.last().opcode == closeOpcode, 10000);
    const QJsonObject last = desktop.activities().last();
    QVERIFY2(!last.contains(QStringLiteral("activity")), qPrintable(QJsonDocument(last).toJson()));
    QCOMPARE(last.value(QStringLiteral("pid")).toInteger(), pid);
}

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty(scenarioVariable)) {
        qAddPreRoutine(driveProgram);
        return qMain(argc, argv);
    }
    QCoreApplication app(argc, argv);
    TestDiscordFloodApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_discordfloodapp.moc"
