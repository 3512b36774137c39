// test-labels: unit
// test-timeout: 180
// test-env: VISTREL_ASAN_OPTIONS=handle_segv=0:handle_abort=0:handle_sigfpe=0
#include "services/CrashReportApi.h"
#include "services/CrashReportScope.h"
#include "services/CrashReportUploader.h"
#include "services/CrashReporter.h"
#include "services/CrashSignalHandler.h"
#include "services/EnvironmentReport.h"
#include "services/LogMessageHandler.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/LoopbackHttpServer.h"
#include "support/ThreadDrain.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace {

const char* const childScenarioVariable = "VISTREL_CRASH_CHILD";

QString crashesPath()
{
    return QDir(Paths::getAppDataPath()).filePath(QStringLiteral("crashes"));
}

QString bigAttachmentPath()
{
    return QDir(crashesPath()).filePath(QStringLiteral("big_attachment.bin"));
}

// The faults these children make on purpose must reach the program's own handler, so the sanitizers do not look at
// them (the sanitize run also leaves the signals to the program: see the test-env line).
__attribute__((no_sanitize("address", "undefined"))) void writeThroughNull()
{
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

__attribute__((no_sanitize("undefined"))) void divideByZero()
{
    volatile int zero = 0;
    volatile int result = 1 / zero;
    (void)result;
}

// Two threads fault together while the report carries an attachment large enough that copying it takes a while: the
// second fault must not end the process before the first has finished the report.
int crashTwoThreadsAtOnce()
{
    QFile big(bigAttachmentPath());
    if (!big.open(QIODevice::WriteOnly)) {
        return 3;
    }
    const QByteArray block(1024 * 1024, 'a');
    for (int i = 0; i < 48; ++i) {
        big.write(block);
    }
    big.close();

    sentry_options_t* options = sentry_options_new();
    sentry_options_set_database_path(options, CrashReporter::databasePath().toUtf8().constData());
    sentry_options_add_attachment(options, bigAttachmentPath().toUtf8().constData());
    if (sentry_init(options) != 0) {
        return 4;
    }
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    auto fault = [&ready, &go] {
        ++ready;
        while (!go.load()) {
        }
        writeThroughNull();
    };
    std::thread first(fault);
    std::thread second(fault);
    while (ready.load() < 2) {
    }
    go.store(true);
    first.join();
    second.join();
    return 0;
}

int runChild(int argc, char** argv)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    const QByteArray scenario = qgetenv(childScenarioVariable);
    qSetMessagePattern(QString::fromLatin1(logMessagePattern));
    QDir().mkpath(crashesPath());
    installLogMessageHandler(crashesPath(), hasVerboseArgument(argc, argv));
    if (scenario == "initfail") {
        QFile blocker(CrashReporter::databasePath());
        if (!blocker.open(QIODevice::WriteOnly)) {
            return 3;
        }
    }
    if (scenario == "concurrent") {
        return crashTwoThreadsAtOnce();
    }
    CrashReporter::initialize();
    if (scenario == "initfail") {
        CrashReporter::setTag(QStringLiteral("still"), QStringLiteral("callable"));
        CrashReporter::shutdown();
        return 0;
    }
    for (int i = 1; i <= 20; ++i) {
        qInfo("line %d before the crash", i);
    }
    CrashReporter::setTag(QStringLiteral("platform"), QStringLiteral("gb"));
    CrashReporter::setContext(QStringLiteral("device"), {{QStringLiteral("serial"), QStringLiteral("CV0001")}});
    CrashReporter::setUser(QStringLiteral("CV0001"), QStringLiteral("{{auto}}"));
    CrashReporter::addInfoBreadcrumb(QStringLiteral("cartridge"), QStringLiteral("Cartridge detected"));
    if (scenario == "segv") {
        writeThroughNull();
    } else if (scenario == "abort") {
        std::abort();
    } else if (scenario == "fpe") {
        divideByZero();
        std::raise(SIGFPE);
    }
    return 0;
}

QJsonObject scopeJson()
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(CrashReportScope::instance().toJson(), &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "scope is not JSON:" << error.errorString();
    }
    return document.object();
}

QStringList reportFiles()
{
    const QDir dir(CrashSignalHandler::reportsPath(CrashReporter::databasePath()));
    QStringList files;
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        files.append(dir.filePath(name));
    }
    return files;
}

void removeReports()
{
    QDir(CrashReporter::databasePath()).removeRecursively();
}

} // namespace

class TestCrashReporter : public QObject
{
    Q_OBJECT

private:
    QProcess::ExitStatus runChild(const QString& scenario, QByteArray* standardError = nullptr,
                                  const QStringList& arguments = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childScenarioVariable), scenario);
        process.setProcessEnvironment(environment);
        // Crashes here are on purpose: no core files.
        process.setChildProcessModifier([] {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
        });
        process.start(QCoreApplication::applicationFilePath(), arguments);
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
        }
        if (standardError) {
            *standardError = process.readAllStandardError();
        }
        return process.exitStatus();
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    }

    void init() { CrashReportScope::instance().clear(); }

    void breadcrumbCarriesDataOnlyWhenGiven()
    {
        CrashReporter::addInfoBreadcrumb(QStringLiteral("device"), QStringLiteral("Device connected"));
        CrashReporter::addErrorBreadcrumb(QStringLiteral("device.io"), QStringLiteral("Read failed"),
                                          {{QStringLiteral("address"), 4096}, {QStringLiteral("port"), "ttyACM0"}});
        const QJsonArray breadcrumbs = scopeJson().value(QStringLiteral("breadcrumbs")).toArray();
        QCOMPARE(breadcrumbs.size(), 2);
        const QJsonObject first = breadcrumbs.at(0).toObject();
        QCOMPARE(first.value(QStringLiteral("type")).toString(), QStringLiteral("info"));
        QCOMPARE(first.value(QStringLiteral("category")).toString(), QStringLiteral("device"));
        QCOMPARE(first.value(QStringLiteral("message")).toString(), QStringLiteral("Device connected"));
        QVERIFY(!first.contains(QStringLiteral("data")));
        const QJsonObject second = breadcrumbs.at(1).toObject();
        QCOMPARE(second.value(QStringLiteral("type")).toString(), QStringLiteral("error"));
        const QJsonObject data = second.value(QStringLiteral("data")).toObject();
        QCOMPARE(data.size(), 2);
        QCOMPARE(data.value(QStringLiteral("address")).toString(), QStringLiteral("4096"));
        QCOMPARE(data.value(QStringLiteral("port")).toString(), QStringLiteral("ttyACM0"));
    }

    void breadcrumbLevelText_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        QTest::newRow("debug") << 0 << QStringLiteral("debug");
        QTest::newRow("info") << 1 << QStringLiteral("info");
        QTest::newRow("warning") << 2 << QStringLiteral("warning");
        QTest::newRow("error") << 3 << QStringLiteral("error");
        QTest::newRow("out of range") << 7 << QStringLiteral("info");
    }

    void breadcrumbLevelText()
    {
        QFETCH(int, level);
        QFETCH(QString, text);
        CrashReporter::addBreadcrumb(static_cast<CrashReporter::Level>(level), QStringLiteral("window"),
                                     QStringLiteral("message"));
        const QJsonArray breadcrumbs = scopeJson().value(QStringLiteral("breadcrumbs")).toArray();
        QCOMPARE(breadcrumbs.last().toObject().value(QStringLiteral("type")).toString(), text);
    }

    void oldestBreadcrumbsGiveWay()
    {
        for (int i = 0; i < 150; ++i) {
            CrashReporter::addInfoBreadcrumb(QStringLiteral("core"), QString::number(i));
        }
        const QJsonArray breadcrumbs = scopeJson().value(QStringLiteral("breadcrumbs")).toArray();
        QCOMPARE(breadcrumbs.size(), int(CrashReportScope::maxBreadcrumbs));
        QCOMPARE(breadcrumbs.last().toObject().value(QStringLiteral("message")).toString(), QStringLiteral("149"));
    }

    void contextConvertsEachType()
    {
        CrashReporter::setContext(QStringLiteral("cartridge"),
                                  {{QStringLiteral("bool"), true},
                                   {QStringLiteral("int"), -5},
                                   {QStringLiteral("wide"), qint64(4294967297LL)},
                                   {QStringLiteral("double"), 2.5},
                                   {QStringLiteral("unsigned"), 7u},
                                   {QStringLiteral("date"), QDate(2026, 2, 22)},
                                   {QStringLiteral("text"), QStringLiteral("P\u00f6kemon \"Red\"\n")}});
        const QJsonObject context =
            scopeJson().value(QStringLiteral("contexts")).toObject().value(QStringLiteral("cartridge")).toObject();
        QCOMPARE(context.value(QStringLiteral("bool")).type(), QJsonValue::Bool);
        QCOMPARE(context.value(QStringLiteral("bool")).toBool(), true);
        QCOMPARE(context.value(QStringLiteral("int")).toInt(), -5);
        QCOMPARE(context.value(QStringLiteral("wide")).toInt(), 1);
        QCOMPARE(context.value(QStringLiteral("double")).toDouble(), 2.5);
        QCOMPARE(context.value(QStringLiteral("unsigned")).toString(), QStringLiteral("7"));
        QCOMPARE(context.value(QStringLiteral("date")).toString(), QStringLiteral("2026-02-22"));
        QCOMPARE(context.value(QStringLiteral("text")).toString(), QStringLiteral("P\u00f6kemon \"Red\"\n"));
    }

    void contextOfTheSameNameIsReplaced()
    {
        CrashReporter::setContext(QStringLiteral("device"), {{QStringLiteral("a"), 1}});
        CrashReporter::setContext(QStringLiteral("device"), {{QStringLiteral("b"), 2}});
        const QJsonObject device =
            scopeJson().value(QStringLiteral("contexts")).toObject().value(QStringLiteral("device")).toObject();
        QCOMPARE(device.keys(), QStringList{QStringLiteral("b")});
        CrashReporter::removeContext(QStringLiteral("device"));
        QVERIFY(!scopeJson().value(QStringLiteral("contexts")).toObject().contains(QStringLiteral("device")));
    }

    void tagsAndUserComeAndGo()
    {
        CrashReporter::setTag(QStringLiteral("device_model"), QStringLiteral("GB"));
        CrashReporter::setUser(QStringLiteral("CV0001"), QStringLiteral("{{auto}}"));
        QJsonObject scope = scopeJson();
        QCOMPARE(scope.value(QStringLiteral("tags")).toObject().value(QStringLiteral("device_model")).toString(),
                 QStringLiteral("GB"));
        const QJsonObject user = scope.value(QStringLiteral("user")).toObject();
        QCOMPARE(user.value(QStringLiteral("username")).toString(), QStringLiteral("CV0001"));
        QCOMPARE(user.value(QStringLiteral("ip_address")).toString(), QStringLiteral("{{auto}}"));

        CrashReporter::removeTag(QStringLiteral("device_model"));
        CrashReporter::removeUser();
        scope = scopeJson();
        QVERIFY(scope.value(QStringLiteral("tags")).toObject().isEmpty());
        QVERIFY(!scope.contains(QStringLiteral("user")));
    }

    void settingsContextLeavesSecretsOut()
    {
        SettingsStore* store = SettingsStore::instance();
        store->clear();
        store->setValue(QStringLiteral("vistrel_option:tessik_autosave"), QStringLiteral("ON"));
        store->setValue(QStringLiteral("vistrel_option:empty_value"), QString());
        store->setValue(QStringLiteral("retro_core_option:mgba_skip_bios"), QStringLiteral("OFF"));
        store->setValue(QStringLiteral("consolegb_palette"), QStringLiteral("green"));
        store->setValue(QStringLiteral("integrations:show_badges"), QStringLiteral("ON"));
        store->setValue(QStringLiteral("integrations:ra_TOKEN"), QStringLiteral("t0k3n"));
        store->setValue(QStringLiteral("integrations:discord_refresh"), QStringLiteral("r3fr3sh"));
        store->setValue(QStringLiteral("integrations:ra_Password"), QStringLiteral("hunter2"));
        store->setValue(QStringLiteral("integrations:client_Secret"), QStringLiteral("s3cr3t"));
        store->setValue(QStringLiteral("vistrel_option:proxy_credentials"), QStringLiteral("user:pass"));
        store->setValue(SettingsKeys::ARCHIVE_PASSPHRASE, QStringLiteral("archive words"));
        store->setValue(SettingsKeys::GAME_DATABASE_PASSPHRASE, QStringLiteral("database words"));
        store->setValue(QStringLiteral("legal/tosAccepted"), true);
        store->setValue(QStringLiteral("window/geometry"), QByteArray("geometry"));

        const QVariantMap context = EnvironmentReport::settingsContext();
        store->clear();
        store->sync();

        const QVariantMap expected{{QStringLiteral("tessik_autosave"), QStringLiteral("ON")},
                                   {QStringLiteral("mgba_skip_bios"), QStringLiteral("OFF")},
                                   {QStringLiteral("gb_palette"), QStringLiteral("green")},
                                   {QStringLiteral("show_badges"), QStringLiteral("ON")}};
        QCOMPARE(context, expected);
    }

    void settingsContextStripsCredentialsFromAddresses_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("reported");
        QTest::newRow("user and password") << QStringLiteral("https://user:hunter2@reports.example.org/upload")
                                           << QStringLiteral("https://reports.example.org/upload");
        QTest::newRow("token in the query") << QStringLiteral("https://api.example.org/news?key=s3cr3t&v=2")
                                            << QStringLiteral("https://api.example.org/news");
        QTest::newRow("both, with a port")
            << QStringLiteral("http://u:p@127.0.0.1:8080/a?t=1") << QStringLiteral("http://127.0.0.1:8080/a");
        QTest::newRow("plain address") << QStringLiteral("https://api.example.org/")
                                       << QStringLiteral("https://api.example.org/");
        QTest::newRow("not an address") << QStringLiteral("user:pass@host") << QStringLiteral("user:pass@host");
        QTest::newRow("address that does not parse") << QStringLiteral("https://us er:pa ss@host/") << QString();
    }

    void settingsContextStripsCredentialsFromAddresses()
    {
        QFETCH(QString, stored);
        QFETCH(QString, reported);
        SettingsStore* store = SettingsStore::instance();
        store->clear();
        store->setValue(SettingsKeys::CRASH_REPORT_UPLOAD_URL, stored);
        const QVariantMap context = EnvironmentReport::settingsContext();
        store->clear();
        store->sync();
        const QString member = SettingsKeys::CRASH_REPORT_UPLOAD_URL.mid(SettingsKeys::VISTREL_OPTION_PREFIX.size());
        QCOMPARE(context.value(member).toString(), reported);
        QCOMPARE(context.contains(member), !reported.isEmpty());
    }

    void sdlVersionText_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("3.2.10") << 3002010 << QStringLiteral("3.2.10");
        QTest::newRow("2.26.5") << 2026005 << QStringLiteral("2.26.5");
    }

    void sdlVersionText()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(EnvironmentReport::sdlVersionText(number), text);
    }

    void crashLeavesReportWithLogTail_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("signalName");
        QTest::newRow("segv") << QStringLiteral("segv") << QStringLiteral("SIGSEGV");
        QTest::newRow("abort") << QStringLiteral("abort") << QStringLiteral("SIGABRT");
        QTest::newRow("fpe") << QStringLiteral("fpe") << QStringLiteral("SIGFPE");
    }

    void crashLeavesReportWithLogTail()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, signalName);
        removeReports();

        QCOMPARE(runChild(scenario), QProcess::CrashExit);

        const QStringList reports = reportFiles();
        QCOMPARE(reports.size(), 1);
        QFile file(reports.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonParseError error;
        const QJsonObject report = QJsonDocument::fromJson(file.readAll(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(report.value(QStringLiteral("level")).toString(), QStringLiteral("fatal"));
        QCOMPARE(report.value(QStringLiteral("signal")).toObject().value(QStringLiteral("name")).toString(),
                 signalName);
        QCOMPARE(report.value(QStringLiteral("release")).toString(), QStringLiteral("Vistrel@1.9.0+2493228"));
        QCOMPARE(report.value(QStringLiteral("environment")).toString(), QStringLiteral("nightly"));
        QCOMPARE(report.value(QStringLiteral("tags")).toObject().value(QStringLiteral("platform")).toString(),
                 QStringLiteral("gb"));
        QCOMPARE(report.value(QStringLiteral("user")).toObject().value(QStringLiteral("username")).toString(),
                 QStringLiteral("CV0001"));
        const QJsonArray breadcrumbs = report.value(QStringLiteral("breadcrumbs")).toArray();
        QCOMPARE(breadcrumbs.size(), 1);
        QCOMPARE(breadcrumbs.at(0).toObject().value(QStringLiteral("message")).toString(),
                 QStringLiteral("Cartridge detected"));

        const QString tailCopy = reports.first().chopped(5) + QStringLiteral(".attachments/runtime_tail.txt");
        QFile tail(tailCopy);
        QVERIFY2(tail.open(QIODevice::ReadOnly), qPrintable(tailCopy));
        const QByteArray tailText = tail.readAll();
        QVERIFY(tailText.contains("line 20 before the crash"));
        QVERIFY(!QFile::exists(reports.first() + QStringLiteral(".partial")));
    }

    void concurrentCrashesLeaveOneWholeReport()
    {
        removeReports();
        QCOMPARE(runChild(QStringLiteral("concurrent")), QProcess::CrashExit);

        const QStringList reports = reportFiles();
        QCOMPARE(reports.size(), 1);
        QFile file(reports.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonParseError error;
        const QJsonObject report = QJsonDocument::fromJson(file.readAll(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(report.value(QStringLiteral("signal")).toObject().value(QStringLiteral("name")).toString(),
                 QStringLiteral("SIGSEGV"));
        const QFileInfo copy(reports.first().chopped(5) + QStringLiteral(".attachments/big_attachment.bin"));
        QCOMPARE(copy.size(), QFileInfo(bigAttachmentPath()).size());
        QFile::remove(bigAttachmentPath());
    }

    void failedInitialisationIsLoggedAndHarmless()
    {
        removeReports();
        QDir(crashesPath()).removeRecursively();
        QByteArray standardError;
        QCOMPARE(runChild(QStringLiteral("initfail"), &standardError, {QStringLiteral("--verbose")}),
                 QProcess::NormalExit);
        QFile::remove(CrashReporter::databasePath());
        QVERIFY(standardError.contains("Failed to initialize crashpad"));
        QVERIFY(!standardError.contains("Crashpad initialized succesfully"));
    }

    void nothingIsSentWithoutAnAddress()
    {
        LoopbackHttpServer server;
        QVERIFY(server.start());
        server.setResponse(QStringLiteral("/reports"), LoopbackHttpServer::Response::withStatus(200));
        removeReports();
        QCOMPARE(runChild(QStringLiteral("segv")), QProcess::CrashExit);
        QCOMPARE(reportFiles().size(), 1);

        SettingsStore::instance()->remove(SettingsKeys::CRASH_REPORT_UPLOAD_URL);
        CrashReporter::initialize();
        CrashReporter::uploadPendingReports(this);
        QVERIFY(ThreadDrain::postedEvents());
        CrashReporter::shutdown();
        QCOMPARE(server.requestCount(), 0);
        QCOMPARE(reportFiles().size(), 1);
        QVERIFY(findChildren<QObject*>().isEmpty());
    }

    void pendingReportsGoToTheConfiguredAddress()
    {
        LoopbackHttpServer server;
        QVERIFY(server.start());
        server.setResponse(QStringLiteral("/reports"), LoopbackHttpServer::Response::withStatus(200));
        removeReports();
        QCOMPARE(runChild(QStringLiteral("segv")), QProcess::CrashExit);
        QCOMPARE(reportFiles().size(), 1);

        SettingsStore::instance()->setValue(SettingsKeys::CRASH_REPORT_UPLOAD_URL,
                                            server.url(QStringLiteral("/reports")).toString());
        CrashReporter::initialize();
        CrashReporter::uploadPendingReports(this);
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(), 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(reportFiles().size(), 0, 30000);
        CrashReporter::shutdown();
        SettingsStore::instance()->remove(SettingsKeys::CRASH_REPORT_UPLOAD_URL);

        const LoopbackHttpServer::Request request = server.lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        QCOMPARE(body.value(QStringLiteral("signal")).toObject().value(QStringLiteral("name")).toString(),
                 QStringLiteral("SIGSEGV"));
        QVERIFY(body.value(QStringLiteral("attachments"))
                    .toObject()
                    .value(QStringLiteral("runtime_tail.txt"))
                    .toString()
                    .contains(QLatin1String("before the crash")));
    }

    void uploadAddressThePolicyRefusesKeepsTheReport_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("plain http to another machine") << QStringLiteral("http://192.0.2.1/reports");
        QTest::newRow("https with user information") << QStringLiteral("https://user:secret@192.0.2.1/reports");
    }

    void uploadAddressThePolicyRefusesKeepsTheReport()
    {
        QFETCH(QString, address);
        removeReports();
        QCOMPARE(runChild(QStringLiteral("segv")), QProcess::CrashExit);
        CrashReportUploader uploader(CrashReporter::databasePath(), QUrl(address));
        QSignalSpy finished(&uploader, &CrashReportUploader::onFinished);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("must be https")));
        uploader.start();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), 0);
        QCOMPARE(reportFiles().size(), 1);
    }

    void refusedReportStaysOnDisk()
    {
        LoopbackHttpServer server;
        QVERIFY(server.start());
        server.setResponse(QStringLiteral("/reports"), LoopbackHttpServer::Response::withStatus(500));
        removeReports();
        QCOMPARE(runChild(QStringLiteral("segv")), QProcess::CrashExit);

        SettingsStore::instance()->setValue(SettingsKeys::CRASH_REPORT_UPLOAD_URL,
                                            server.url(QStringLiteral("/reports")).toString());
        CrashReporter::initialize();
        CrashReporter::uploadPendingReports(this);
        // Earlier tests' uploaders are children too; this one is the newest.
        const QList<CrashReportUploader*> uploaders = findChildren<CrashReportUploader*>();
        QVERIFY(!uploaders.isEmpty());
        QSignalSpy finished(uploaders.constLast(), &CrashReportUploader::onFinished);
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(), 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        CrashReporter::shutdown();
        SettingsStore::instance()->remove(SettingsKeys::CRASH_REPORT_UPLOAD_URL);
        QCOMPARE(reportFiles().size(), 1);
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(childScenarioVariable)) {
        return runChild(argc, argv);
    }
    QCoreApplication app(argc, argv);
    TestCrashReporter test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashreporter.moc"
