// test-labels: gui integration
// test-timeout: 180
#include "platform/desktop/app/DisplayLossWatcher.h"
#include "support/OwnXServer.h"
#include "support/ProgramRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMap>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

const char* const childVariable = "VISTREL_DISPLAY_LOSS_CHILD";
constexpr int endStatus = 42;

// Stands for the run log, the next link in the chain: every message that reaches it is printed.
void printMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    ProgramRun::report(QStringLiteral("logged ") + message);
}

// The child: an application on the test's X server with the watcher in place, whose end reports and leaves with a
// status of its own; its warnings come before the display goes.
int runChild(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(printMessage);
    DisplayLossWatcher::install([] {
        // The end's own lines, as the program's end writes them: the run log must get them as any other line.
        qInfo("A line of the end");
        qWarning("A warning of the end");
        ProgramRun::report(QStringLiteral("default category's warnings %1")
                               .arg(QLoggingCategory::defaultCategory()->isWarningEnabled() ? "on" : "off"));
        ProgramRun::report(QStringLiteral("ended"));
        std::_Exit(endStatus);
    });
    qWarning("A warning of the program's own");
    // Made after the watcher: the rules still reach a category that comes later.
    static const QLoggingCategory later("vistrel.later");
    qCWarning(later, "A warning of a later category");
    QTimer::singleShot(0, &app, [] { ProgramRun::report(QStringLiteral("running")); });
    return app.exec();
}

} // namespace

// Qt's X11 platform warns of a broken connection with a plain qWarning and then calls exit(1); the watcher must see
// that warning whatever logging rules the user set, while the rules still decide what reaches the run log.
class TestDisplayLossWatcher : public QObject
{
    Q_OBJECT

private:
    ProgramRun m_run{QStringLiteral("VistrelTestDisplayLoss")};

    // Runs the child under the given logging rules on an X server of its own, ends that server and waits for the
    // child's end.
    void runUntilTheDisplayIsLost(const QString& environmentRules, const QByteArray& rulesFile)
    {
        OwnXServer display;
        QVERIFY2(display.start(), "Xvfb did not start");
        if (!rulesFile.isEmpty())
            QVERIFY(m_run.writeFile(QDir(m_run.configPath()).filePath(QStringLiteral("QtProject/qtlogging.ini")),
                                    rulesFile));
        QMap<QString, QString> environment{{QString::fromLatin1(childVariable), QStringLiteral("1")},
                                           {QStringLiteral("DISPLAY"), display.name()},
                                           {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                                           {QStringLiteral("QT_LOGGING_RULES"), ProgramRun::Unset}};
        if (!environmentRules.isEmpty())
            environment.insert(QStringLiteral("QT_LOGGING_RULES"), environmentRules);
        QVERIFY(m_run.start(QCoreApplication::applicationFilePath(), {}, environment));
        QVERIFY2(m_run.waitForLine(QStringLiteral("running"), 60000), qPrintable(m_run.output()));

        QVERIFY(display.terminate());
        QVERIFY2(m_run.process().waitForFinished(30000), "the child did not end");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_run.isValid());
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs Xvfb (scripts/run-tests.sh provides it)");
    }

    void init() { m_run.clear(); }
    void cleanup() { m_run.stop(); }

    void lostDisplayEndsWhateverTheRules_data()
    {
        QTest::addColumn<QString>("environmentRules");
        QTest::addColumn<QByteArray>("rulesFile");
        QTest::addColumn<bool>("warningsShown");
        QTest::addColumn<bool>("categoryWarningShown");
        QTest::newRow("no rules") << QString() << QByteArray() << true << true;
        QTest::newRow("every warning off in the environment")
            << QStringLiteral("*.warning=false") << QByteArray() << false << false;
        QTest::newRow("plain warnings off in the environment")
            << QStringLiteral("default.warning=false") << QByteArray() << false << true;
        QTest::newRow("every warning off in the user's rules file")
            << QString() << QByteArray("[Rules]\n*.warning=false\n") << false << false;
        QTest::newRow("every warning off but a category's in the environment")
            << QStringLiteral("*.warning=false;vistrel.*.warning=true") << QByteArray() << false << true;
    }

    void lostDisplayEndsWhateverTheRules()
    {
        QFETCH(QString, environmentRules);
        QFETCH(QByteArray, rulesFile);
        QFETCH(bool, warningsShown);
        QFETCH(bool, categoryWarningShown);
        runUntilTheDisplayIsLost(environmentRules, rulesFile);
        if (QTest::currentTestFailed())
            return;
        const QString output = m_run.output();
        QCOMPARE(m_run.process().exitStatus(), QProcess::NormalExit);
        QVERIFY2(m_run.process().exitCode() == endStatus, qPrintable(m_run.endDescription() + '\n' + output));
        QVERIFY(output.contains(QLatin1String("scenario: ended")));
        QCOMPARE(output.contains(QLatin1String("logged A warning of the program's own")), warningsShown);
        QCOMPARE(output.contains(QLatin1String("logged A warning of a later category")), categoryWarningShown);
        QCOMPARE(output.contains(QLatin1String("logged The X11 connection broke")), warningsShown);
    }

    void endSpeaksThroughTheHandlersUnderTheRules_data()
    {
        QTest::addColumn<QString>("environmentRules");
        QTest::addColumn<QByteArray>("rulesFile");
        QTest::addColumn<bool>("warningsShown");
        QTest::newRow("no rules") << QString() << QByteArray() << true;
        QTest::newRow("every warning off in the environment")
            << QStringLiteral("*.warning=false") << QByteArray() << false;
        QTest::newRow("plain warnings off in the environment")
            << QStringLiteral("default.warning=false") << QByteArray() << false;
        QTest::newRow("every warning off in the user's rules file")
            << QString() << QByteArray("[Rules]\n*.warning=false\n") << false;
        QTest::newRow("plain warnings off in the user's rules file")
            << QString() << QByteArray("[Rules]\ndefault.warning=false\n") << false;
    }

    // The end's own messages reach the handlers as every other message does, the rules deciding which: none goes to
    // standard error past them, and the default category answers what the rules say once the end runs.
    void endSpeaksThroughTheHandlersUnderTheRules()
    {
        QFETCH(QString, environmentRules);
        QFETCH(QByteArray, rulesFile);
        QFETCH(bool, warningsShown);
        runUntilTheDisplayIsLost(environmentRules, rulesFile);
        if (QTest::currentTestFailed())
            return;
        const QString output = m_run.output();
        const QString errors = QString::fromLocal8Bit(m_run.process().readAllStandardError());
        QVERIFY2(m_run.process().exitStatus() == QProcess::NormalExit && m_run.process().exitCode() == endStatus,
                 qPrintable(m_run.endDescription() + '\n' + output + errors));
        QVERIFY2(output.contains(QLatin1String("logged A line of the end")), qPrintable(output + errors));
        QCOMPARE(output.contains(QLatin1String("logged A warning of the end")), warningsShown);
        QVERIFY2(!errors.contains(QLatin1String("of the end")), qPrintable(errors));
        QVERIFY2(output.contains(QStringLiteral("scenario: default category's warnings %1")
                                     .arg(warningsShown ? QLatin1String("on") : QLatin1String("off"))),
                 qPrintable(output));
    }
};

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty(childVariable))
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestDisplayLossWatcher test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_displaylosswatcher.moc"
