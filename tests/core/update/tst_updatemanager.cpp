// test-labels: unit
#include "UpdateTestSupport.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/LoopbackHttpServer.h"
#include "update/UpdateManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <QThread>
#include <optional>

#include <atomic>

namespace {

// Checks how UpdateManager fetches a JSON manifest, turns it into version records, merges later
// manifests into earlier ones and publishes the result. The network tests go through Fetcher,
// which runs the manager on its own thread, starts a check there and polls from the test thread
// until a ready signal or a logged failure shows how it ended. Other tests call setManifest,
// parseVersion or the setters directly, without a network. init points the manifest address at the
// loopback server and clears responses, requests and the log before each test, since failures are
// counted in the log text.
constexpr int WaitMs = 20000;
const QString failedCheck = QStringLiteral("Network error when checking for updates:");

UpdateMetadata::Device entry(int major, int minor, int patch)
{
    UpdateMetadata::Device device;
    device.setVersion(VersionProperties::CoreFirmware, major, minor, patch);
    return device;
}

// Only the patch number varies: manifest(1) holds application 1.9.1, core 2.1.1 and device 9.6.1,
// with one revision per table. Both tables are filled through entry(), so the device record is
// given the CoreFirmware kind too.
UpdateManager::Manifest manifest(int patch)
{
    UpdateManager::Manifest manifest;
    manifest.application.version = {VersionProperties::Application, 1, 9, patch};
    manifest.core[QStringLiteral("gb-tessik")][QStringLiteral("hw1")] = entry(2, 1, patch);
    manifest.device[QStringLiteral("gb-tessik")][QStringLiteral("hw1")] = entry(9, 6, patch);
    return manifest;
}

// 64 characters is the length of a SHA-256 digest in hexadecimal; the fill has to be a hexadecimal
// digit for the record to be accepted.
QString digest(char fill)
{
    return QString(64, QLatin1Char(fill));
}

// The defaults pass the checks on address and digest, so a test row can spoil one argument and
// know that the record was dropped for that reason.
QJsonObject firmware(const QString& version, const QString& url = QStringLiteral("https://firmware.example/fw.bin"),
                     const QString& sha256 = digest('a'))
{
    return QJsonObject{{QStringLiteral("version"), version},
                       {QStringLiteral("url"), url},
                       {QStringLiteral("sha256"), sha256},
                       {QStringLiteral("md5"), QStringLiteral("0123456789abcdef0123456789abcdef")},
                       {QStringLiteral("changelog"), QStringLiteral("Changes of ") + version}};
}

QJsonObject release(const QString& platform, const QString& version,
                    const QString& url = QStringLiteral("https://vistrel.example/download"))
{
    return QJsonObject{{QStringLiteral("platform"), platform},
                       {QStringLiteral("version"), version},
                       {QStringLiteral("url"), url},
                       {QStringLiteral("changelog"), QStringLiteral("Release ") + version}};
}

QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The manifest of a GB reader with both firmware kinds on revision 2, an SN reader with core firmware only, and a
// release for two platforms.
QJsonObject fullManifest()
{
    // Revision 2 is read back under the key "hw2", "core" fills the core table and "application"
    // the device table. The windows release has the higher version, 9.9.9, so picking it by
    // mistake would show.
    return QJsonObject{
        {QStringLiteral("hardware"),
         QJsonObject{{QStringLiteral("gb-tessik"),
                      QJsonArray{QJsonObject{{QStringLiteral("revision"), 2},
                                             {QStringLiteral("core"), firmware(QStringLiteral("1.2.0"))},
                                             {QStringLiteral("application"), firmware(QStringLiteral("10.0.1"))}}}},
                     {QStringLiteral("sn-tessik"),
                      QJsonArray{QJsonObject{{QStringLiteral("revision"), 1},
                                             {QStringLiteral("core"), firmware(QStringLiteral("2.0"))}}}}}},
        {QStringLiteral("desktop"),
         QJsonObject{
             {QStringLiteral("vistrel"), QJsonArray{release(QStringLiteral("windows"), QStringLiteral("9.9.9")),
                                                    release(QStringLiteral("linux"), QStringLiteral("1.10.0"))}}}}};
}

// An UpdateManager on a worker thread of its own, as the application runs it, fetching from the loopback server.
class Fetcher
{
public:
    explicit Fetcher(LogCapture& log) : m_log(log)
    {
        // Made without a parent, because Qt does not move an object that has one to another
        // thread.
        updates = new UpdateManager();
        // The direct connection runs the lambda in the thread that emits, so currentThread() names
        // the emitter. It is made before the thread starts, so no signal can be missed.
        QObject::connect(
            updates, &UpdateManager::onUpdateMetadataReady, updates,
            [this] {
                emittedOn = QThread::currentThread();
                fetchedWhenEmitted = updates->isMetadataFetched();
                // Raised last: check() polls this counter from the test thread, and once it sees
                // the new value the two fields above have already been written.
                ++ready;
            },
            Qt::DirectConnection);
        updates->moveToThread(&m_thread);
        m_thread.start();
    }
    // The order matters: quit() ends the event loop, wait() returns when the thread has finished,
    // and only then is updates deleted, so none of its slots can still be running. A QThread
    // destroyed while running would abort the program.
    ~Fetcher()
    {
        m_thread.quit();
        m_thread.wait();
        delete updates;
    }

    // Runs one check; true when it ended in a published manifest, false when it ended in a logged failure.
    bool check()
    {
        // Both counts are taken before the check is queued; otherwise a quick result could be
        // included in them and the loop would wait in vain.
        const int before = ready.load();
        const int failuresBefore = failures();
        QMetaObject::invokeMethod(updates, &UpdateManager::runUpdateCheck, Qt::QueuedConnection);
        QElapsedTimer timer;
        timer.start();
        // Ends on a new signal, a new failure line or after 20 seconds. A timeout also returns
        // false, so tests that expect a failure compare failures() as well.
        while (ready.load() == before && failures() == failuresBefore && timer.elapsed() < WaitMs)
            QTest::qWait(10);
        return ready.load() > before;
    }

    // Counts in the whole captured text, so the number starts again from 0 whenever the log is
    // cleared.
    int failures() const { return int(m_log.text().count(failedCheck)); }

    UpdateManager* updates = nullptr;
    // Written in the worker thread and read in the test thread, hence atomic like the two fields
    // below.
    std::atomic<int> ready{0};
    std::atomic<QThread*> emittedOn{nullptr};
    std::atomic<bool> fetchedWhenEmitted{false};

private:
    // Only referred to: the log has to outlive the Fetcher.
    LogCapture& m_log;
    QThread m_thread;
};

} // namespace

class TstUpdateManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void emptyUntilAManifestIsPublished();
    void fetchedManifestIsPublishedFromTheWorkerThread();
    void manifestIsFetchedParsedAndAnnounced();
    void parseVersion_data();
    void parseVersion();
    void laterManifestAddsAndReplacesRecords();
    void bodyThatIsNotJsonAnnouncesNothingNew();
    void hostileManifestKeepsEarlierRecords_data();
    void hostileManifestKeepsEarlierRecords();
    void addressOutsideThePolicyIsNotFetched_data();
    void addressOutsideThePolicyIsNotFetched();
    void readersSeeWholeManifests();
    void revisionAndSerialAreKeptPerDeviceType();

private:
    LoopbackHttpServer m_server;
    // Made once QTest has installed its own handler, which it then still receives.
    std::optional<LogCapture> m_log;
};

void TstUpdateManager::initTestCase()
{
    m_log.emplace();
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    QVERIFY(m_server.start());
}

void TstUpdateManager::init()
{
    SettingsStore::instance()->clear();
    // Only the base address is stored; the manager adds /v1/manifest itself, which is the path the
    // tests set responses for.
    SettingsStore::instance()->setValue(SettingsKeys::UPDATE_MANIFEST_URL, m_server.baseUrl().toString());
    m_server.clearResponses();
    m_server.clearRequests();
    // Fetcher::failures() and the searches for log lines look at the whole log, so lines of an
    // earlier test would be counted here.
    m_log->clear();
}

void TstUpdateManager::emptyUntilAManifestIsPublished()
{
    UpdateManager local;
    QSignalSpy ready(&local, &UpdateManager::onUpdateMetadataReady);
    QVERIFY(!local.isMetadataFetched());
    QVERIFY(local.getCoreMetadata().isEmpty());
    QVERIFY(local.getDeviceMetadata().isEmpty());

    // No manifest on the server: the check fails with its log line and publishes nothing.
    Fetcher fetcher(*m_log);
    QVERIFY(!fetcher.check());
    QCOMPARE(fetcher.failures(), 1);
    QVERIFY(m_log->contains(QStringLiteral("404")));
    QCOMPARE(fetcher.ready.load(), 0);
    QVERIFY(!fetcher.updates->isMetadataFetched());

    // setManifest emits before it returns: the spy counts 1 with no event loop run in between.
    local.setManifest(manifest(0));
    QCOMPARE(ready.count(), 1);
    QVERIFY(local.isMetadataFetched());
    // manifest(0) gives application 1.9.0; the first number of a Version is its kind, followed by
    // major, minor and patch.
    QCOMPARE(local.getApplicationMetadata().version, (VersionProperties::Version{2, 1, 9, 0}));
    QCOMPARE(local.getCoreMetadata().value(QStringLiteral("gb-tessik")).value(QStringLiteral("hw1")).versionText,
             QStringLiteral("2.1.0"));
    QCOMPARE(local.getDeviceMetadata().value(QStringLiteral("gb-tessik")).value(QStringLiteral("hw1")).version,
             (VersionProperties::Version{0, 9, 6, 0}));
}

void TstUpdateManager::fetchedManifestIsPublishedFromTheWorkerThread()
{
    m_server.setResponse(QStringLiteral("/v1/manifest"),
                         LoopbackHttpServer::Response::json(json(QJsonObject{
                             {QStringLiteral("hardware"),
                              QJsonObject{{QStringLiteral("gb-tessik"),
                                           QJsonArray{QJsonObject{
                                               {QStringLiteral("revision"), 1},
                                               {QStringLiteral("core"), firmware(QStringLiteral("2.1.4"))},
                                               {QStringLiteral("application"), firmware(QStringLiteral("9.6.4"))}}}}}},
                             {QStringLiteral("desktop"),
                              QJsonObject{{QStringLiteral("vistrel"),
                                           QJsonArray{release(QStringLiteral("linux"), QStringLiteral("1.9.4"))}}}}})));
    Fetcher fetcher(*m_log);
    QVERIFY(fetcher.check());
    QCOMPARE(fetcher.ready.load(), 1);
    // emittedOn is null until the signal came, so both halves are needed: a signal, and one from
    // another thread.
    QVERIFY(fetcher.emittedOn.load() && fetcher.emittedOn.load() != QThread::currentThread());
    // The records are stored before the signal goes out, so a receiver may read them at once.
    QVERIFY(fetcher.fetchedWhenEmitted.load());
    QCOMPARE(
        fetcher.updates->getCoreMetadata().value(QStringLiteral("gb-tessik")).value(QStringLiteral("hw1")).versionText,
        QStringLiteral("2.1.4"));
}

void TstUpdateManager::manifestIsFetchedParsedAndAnnounced()
{
    m_server.setResponse(QStringLiteral("/v1/manifest"), LoopbackHttpServer::Response::json(json(fullManifest())));
    Fetcher fetcher(*m_log);
    // These two times bracket the check. The request's t is in whole seconds, so both ends are
    // inclusive: a check that starts and ends within one second has before equal to after.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    QVERIFY(fetcher.check());
    const qint64 after = QDateTime::currentSecsSinceEpoch();

    QCOMPARE(m_server.requestCount(), 1);
    const LoopbackHttpServer::Request request = m_server.lastRequest();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path(), QStringLiteral("/v1/manifest"));
    const QRegularExpressionMatch query =
        QRegularExpression(QStringLiteral("^branch=master&t=(\\d+)$")).match(request.query());
    QVERIFY2(query.hasMatch(), qPrintable(request.query()));
    QVERIFY(query.captured(1).toLongLong() >= before && query.captured(1).toLongLong() <= after);

    // Two readers have core firmware and only gb-tessik has an application image, hence 2 and 1.
    QVERIFY(m_log->lines().contains(QStringLiteral("Update metadata parsed - 2 core entries, 1 device entries")));
    QVERIFY(fetcher.updates->isMetadataFetched());

    const UpdateMetadata::DeviceEntries core = fetcher.updates->getCoreMetadata();
    const UpdateMetadata::DeviceEntries device = fetcher.updates->getDeviceMetadata();
    QCOMPARE(core.keys(), (QStringList{QStringLiteral("gb-tessik"), QStringLiteral("sn-tessik")}));
    QCOMPARE(device.keys(), QStringList{QStringLiteral("gb-tessik")});
    const UpdateMetadata::Device gbCore = core.value(QStringLiteral("gb-tessik")).value(QStringLiteral("hw2"));
    QCOMPARE(gbCore.version, (VersionProperties::Version{VersionProperties::CoreFirmware, 1, 2, 0}));
    QCOMPARE(gbCore.version.kind, int(VersionProperties::CoreFirmware));
    QCOMPARE(gbCore.component, QStringLiteral("core"));
    QCOMPARE(gbCore.url, QStringLiteral("https://firmware.example/fw.bin"));
    QCOMPARE(gbCore.checksum, digest('a'));
    QCOMPARE(gbCore.md5, QStringLiteral("0123456789abcdef0123456789abcdef"));
    QCOMPARE(gbCore.changelog, QStringLiteral("Changes of 1.2.0"));
    // The manifest has neither a mandatory flag nor a minimum version, so these are defaults; the
    // minimum version still has to carry the application kind.
    QVERIFY(!gbCore.mandatory);
    QCOMPARE(gbCore.minimumAppVersion.kind, int(VersionProperties::Application));
    // The JSON member is called application, yet the record is reader firmware: component keeps
    // the JSON name and kind tells the two apart.
    const UpdateMetadata::Device gbDevice = device.value(QStringLiteral("gb-tessik")).value(QStringLiteral("hw2"));
    QCOMPARE(gbDevice.versionText, QStringLiteral("10.0.1"));
    QCOMPARE(gbDevice.version.kind, int(VersionProperties::ReaderFirmware));
    QCOMPARE(gbDevice.component, QStringLiteral("application"));
    // "2.0" keys as 2.0.0.
    QCOMPARE(core.value(QStringLiteral("sn-tessik")).value(QStringLiteral("hw1")).versionText, QStringLiteral("2.0.0"));

    // The linux release is expected, although the windows one is listed first and has the higher
    // version; the choice goes by platform.
    const UpdateMetadata::Application application = fetcher.updates->getApplicationMetadata();
    QCOMPARE(application.getVersionString(), QStringLiteral("1.10.0"));
    QCOMPARE(application.version.kind, int(VersionProperties::Application));
    QCOMPARE(application.url, QStringLiteral("https://vistrel.example/download"));
    QCOMPARE(application.changelog, QStringLiteral("Release 1.10.0"));
    QCOMPARE(application.component, QStringLiteral("application"));
    QVERIFY(application.checksum.isEmpty() && application.md5.isEmpty());
}

// Each of the first three parts is read on its own: a missing or unreadable part becomes 0 and
// leaves the others as they are, and parts after the third are ignored.
void TstUpdateManager::parseVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two parts") << "1.2"
                               << "1.2.0";
    QTest::newRow("empty") << ""
                           << "0.0.0";
    QTest::newRow("leading letter") << "v1.2.3"
                                    << "0.2.3";
    QTest::newRow("four parts") << "1.2.3.4"
                                << "1.2.3";
    // The parts are "2", "1" and "3-beta"; the last is not a number as a whole, so the patch is 0,
    // not 3.
    QTest::newRow("suffix") << "2.1.3-beta"
                            << "2.1.0";
    QTest::newRow("too large") << "99999999999.1.1"
                               << "0.1.1";
    // 65535 is the highest value a part may have: 65536 becomes 0 while the 65535 beside it is
    // kept.
    QTest::newRow("above 65535") << "65536.65535.1"
                                 << "0.65535.1";
    QTest::newRow("negative") << "-1.2.3"
                              << "0.2.3";
}

void TstUpdateManager::parseVersion()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const VersionProperties::Version version = UpdateManager::parseVersion(text, VersionProperties::CoreFirmware);
    QCOMPARE(version.toString(), expected);
    QCOMPARE(version.kind, int(VersionProperties::CoreFirmware));
}

// A later manifest is merged into the records already held: what it names is replaced, what it
// leaves out stays.
void TstUpdateManager::laterManifestAddsAndReplacesRecords()
{
    m_server.setResponse(QStringLiteral("/v1/manifest"), LoopbackHttpServer::Response::json(json(fullManifest())));
    Fetcher fetcher(*m_log);
    QVERIFY(fetcher.check());

    // The second manifest lacks "sn-tessik", raises the GB core, and lists "linux" twice.
    QJsonObject second{
        {QStringLiteral("hardware"),
         QJsonObject{{QStringLiteral("gb-tessik"),
                      QJsonArray{QJsonObject{{QStringLiteral("revision"), 2},
                                             {QStringLiteral("core"), firmware(QStringLiteral("1.3.0"))}},
                                 QJsonObject{{QStringLiteral("revision"), 2},
                                             {QStringLiteral("core"), firmware(QStringLiteral("1.4.0"))}}}}}},
        {QStringLiteral("desktop"),
         QJsonObject{
             {QStringLiteral("vistrel"), QJsonArray{release(QStringLiteral("linux"), QStringLiteral("1.11.0")),
                                                    release(QStringLiteral("linux"), QStringLiteral("7.0.0"))}}}}};
    m_server.setResponse(QStringLiteral("/v1/manifest"), LoopbackHttpServer::Response::json(json(second)));
    QVERIFY(fetcher.check());
    const UpdateMetadata::DeviceEntries core = fetcher.updates->getCoreMetadata();
    QCOMPARE(core.value(QStringLiteral("sn-tessik")).value(QStringLiteral("hw1")).versionText, QStringLiteral("2.0.0"));
    // Of two elements with the same revision the later one wins.
    QCOMPARE(core.value(QStringLiteral("gb-tessik")).value(QStringLiteral("hw2")).versionText, QStringLiteral("1.4.0"));
    // The second manifest has this reader but no application firmware for it, so 10.0.1 stays:
    // merging works per table and not per reader.
    QCOMPARE(fetcher.updates->getDeviceMetadata()
                 .value(QStringLiteral("gb-tessik"))
                 .value(QStringLiteral("hw2"))
                 .versionText,
             QStringLiteral("10.0.1"));
    // For releases the first match wins, the opposite of the firmware rule above: 1.11.0 is taken
    // and the later 7.0.0 is passed over.
    QCOMPARE(fetcher.updates->getApplicationMetadata().versionText, QStringLiteral("1.11.0"));
}

// A body that cannot be parsed still ends as a successful check: the signal comes once and
// isMetadataFetched() turns true, with both tables empty. isMetadataFetched() therefore says that
// a check was completed, not that any record exists.
void TstUpdateManager::bodyThatIsNotJsonAnnouncesNothingNew()
{
    m_server.setResponse(QStringLiteral("/v1/manifest"), LoopbackHttpServer::Response::withStatus(200, "<html>"));
    Fetcher fetcher(*m_log);
    QVERIFY(fetcher.check());
    QCOMPARE(fetcher.ready.load(), 1);
    QVERIFY(fetcher.updates->isMetadataFetched());
    QVERIFY(m_log->lines().contains(QStringLiteral("Update metadata parsed - 0 core entries, 0 device entries")));
    QVERIFY(fetcher.updates->getCoreMetadata().isEmpty());
    QCOMPARE(fetcher.updates->getApplicationMetadata().versionText, QString());
}

void TstUpdateManager::hostileManifestKeepsEarlierRecords_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("silent");
    // True when the check still ends in a signal with the bad part dropped, false when the whole
    // transfer is given up and logged as a network error.
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<QString>("logged");

    // Uses a reader that fullManifest() does not have, so a record that slips through can only
    // come from the row's element.
    const auto n64 = [](const QJsonObject& element) {
        return json(QJsonObject{
            {QStringLiteral("hardware"), QJsonObject{{QStringLiteral("n64-tessik"), QJsonArray{element}}}}});
    };
    const auto core = [](const QJsonObject& firmwareObject) {
        return QJsonObject{{QStringLiteral("revision"), 1}, {QStringLiteral("core"), firmwareObject}};
    };
    QTest::newRow("hardware an array")
        << json(QJsonObject{{QStringLiteral("hardware"), QJsonArray{QJsonObject{{QStringLiteral("n64-tessik"), 1}}}}})
        << false << true << "\"hardware\" is not an object";
    QTest::newRow("revision a text") << n64(QJsonObject{{QStringLiteral("revision"), QStringLiteral("two")},
                                                        {QStringLiteral("core"), firmware(QStringLiteral("3.0.0"))}})
                                     << false << true << "is not a whole number";
    QTest::newRow("http url elsewhere") << n64(core(firmware(QStringLiteral("3.0.0"),
                                                             QStringLiteral("http://example.invalid/x.bin"))))
                                        << false << true
                                        << "dropped the core firmware of n64-tessik hw1 - its url is not https";
    QTest::newRow("file url") << n64(core(firmware(QStringLiteral("3.0.0"), QStringLiteral("file:///fw.bin")))) << false
                              << true << "its url is not https";
    QTest::newRow("short sha256") << n64(core(firmware(QStringLiteral("3.0.0"),
                                                       QStringLiteral("https://firmware.example/fw.bin"),
                                                       QStringLiteral("abc"))))
                                  << false << true << "its sha256 is not 64 hexadecimal characters";
    // 2 * 1024 * 1024 is 2097152 bytes, twice the limit of 1048576, so the check fails and no
    // manifest is published.
    QTest::newRow("2 MiB body") << QByteArray(2 * 1024 * 1024, ' ') << false << false
                                << "the body is larger than 1048576 bytes";
    QTest::newRow("server never answers") << QByteArray() << true << false << "Operation canceled";
}

void TstUpdateManager::hostileManifestKeepsEarlierRecords()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, silent);
    QFETCH(bool, parsed);
    QFETCH(QString, logged);

    // Every row starts from a good manifest, so that there are records the bad answer could
    // damage.
    m_server.setResponse(QStringLiteral("/v1/manifest"), LoopbackHttpServer::Response::json(json(fullManifest())));
    Fetcher fetcher(*m_log);
    QVERIFY(fetcher.check());
    const UpdateMetadata::DeviceEntries coreBefore = fetcher.updates->getCoreMetadata();
    const UpdateMetadata::DeviceEntries deviceBefore = fetcher.updates->getDeviceMetadata();
    // Without this the text and failure count checked below could come from the first check.
    m_log->clear();

    m_server.setResponse(QStringLiteral("/v1/manifest"),
                         silent ? LoopbackHttpServer::Response::silent() : LoopbackHttpServer::Response::json(body));
    // Only the silent server is given up on early: a large body keeps the program's own bound on a pause in the
    // transfer, which a loaded machine can reach while the body is still coming.
    if (silent)
        fetcher.updates->setTransferTimeout(500);
    QCOMPARE(fetcher.check(), parsed);
    QVERIFY2(m_log->contains(logged), qPrintable(m_log->text()));
    if (!parsed)
        QCOMPARE(fetcher.failures(), 1);
    QCOMPARE(fetcher.ready.load(), parsed ? 2 : 1);
    const UpdateMetadata::DeviceEntries core = fetcher.updates->getCoreMetadata();
    QCOMPARE(core.value(QStringLiteral("gb-tessik")).value(QStringLiteral("hw2")).versionText,
             coreBefore.value(QStringLiteral("gb-tessik")).value(QStringLiteral("hw2")).versionText);
    QCOMPARE(core.value(QStringLiteral("sn-tessik")).keys(), coreBefore.value(QStringLiteral("sn-tessik")).keys());
    QCOMPARE(fetcher.updates->getDeviceMetadata().keys(), deviceBefore.keys());
    // No record that a reader of revision 1 could be offered.
    QVERIFY(!core.value(QStringLiteral("n64-tessik")).contains(QStringLiteral("hw1")));
    // None of the bad manifests has a desktop part, so the earlier release stays.
    QCOMPARE(fetcher.updates->getApplicationMetadata().versionText, QStringLiteral("1.10.0"));
}

void TstUpdateManager::addressOutsideThePolicyIsNotFetched_data()
{
    QTest::addColumn<QString>("base");
    QTest::newRow("http elsewhere") << "http://example.invalid";
    QTest::newRow("file") << "file:///tmp";
    QTest::newRow("ftp") << "ftp://127.0.0.1";
}

void TstUpdateManager::addressOutsideThePolicyIsNotFetched()
{
    QFETCH(QString, base);
    SettingsStore::instance()->setValue(SettingsKeys::UPDATE_MANIFEST_URL, base);
    Fetcher fetcher(*m_log);
    // check() is not used, since it waits for a signal or the network error line, whereas this
    // test looks for the refusal text.
    QMetaObject::invokeMethod(fetcher.updates, &UpdateManager::runUpdateCheck, Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(m_log->contains(QStringLiteral("is refused")), WaitMs);
    QCOMPARE(m_log->text().count(QStringLiteral("is refused")), 1);
    QCOMPARE(m_server.requestCount(), 0);
    QCOMPARE(fetcher.ready.load(), 0);
}

void TstUpdateManager::readersSeeWholeManifests()
{
    UpdateManager updates;
    // A complete manifest has to be in place before reading starts, or the first reads would find
    // an empty table and be counted as mixed.
    updates.setManifest(manifest(0));
    std::atomic<bool> stop{false};
    std::atomic<int> mixed{0};
    QThread* writer = QThread::create([&]() {
        // Publishes manifests 1, 0, 1 and so on, up to 1999 rounds or until stop is set; every one
        // has exactly one gb-tessik revision.
        for (int round = 1; round < 2000 && !stop; ++round)
            updates.setManifest(manifest(round % 2));
    });
    writer->start();
    for (int read = 0; read < 2000; ++read) {
        const auto core = updates.getCoreMetadata();
        const auto device = updates.getDeviceMetadata();
        Q_UNUSED(device);
        if (core.value(QStringLiteral("gb-tessik")).size() != 1)
            ++mixed;
    }
    // The lambda holds references to locals of this slot, so the writer has to be stopped and
    // waited for before they go out of scope; QThread::create() leaves the deletion to the caller.
    stop = true;
    writer->wait();
    delete writer;
    QCOMPARE(mixed.load(), 0);
}

void TstUpdateManager::revisionAndSerialAreKeptPerDeviceType()
{
    UpdateManager updates;
    // A type that was never set gives an empty optional, so an unknown revision differs from
    // revision 0.
    QVERIFY(!updates.getDeviceBoardRevision(QStringLiteral("gb-tessik")));
    updates.setDeviceBoardRevision(QStringLiteral("gb-tessik"), 1);
    updates.setDeviceSerialNumber(QStringLiteral("gb-tessik"), QStringLiteral("CVGB0001"));
    updates.setDeviceBoardRevision(QStringLiteral("sn-tessik"), 2);
    // A later reader of the same type replaces the values.
    updates.setDeviceBoardRevision(QStringLiteral("gb-tessik"), 3);
    updates.setDeviceSerialNumber(QStringLiteral("gb-tessik"), QStringLiteral("CVGB0002"));
    QCOMPARE(updates.getDeviceBoardRevision(QStringLiteral("gb-tessik")), std::optional<uint8_t>(3));
    QCOMPARE(updates.getDeviceSerialNumber(QStringLiteral("gb-tessik")), QStringLiteral("CVGB0002"));
    QCOMPARE(updates.getDeviceBoardRevision(QStringLiteral("sn-tessik")), std::optional<uint8_t>(2));
    QVERIFY(updates.getDeviceSerialNumber(QStringLiteral("sn-tessik")).isEmpty());
}

QTEST_GUILESS_MAIN(TstUpdateManager)
#include "tst_updatemanager.moc"
