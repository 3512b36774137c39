// test-labels: integration
// test-timeout: 240
// test-link: vistrel_fakeusb
// test-env: LD_PRELOAD=${VISTREL_FAKEUSB_PATH}
// test-env: ASAN_OPTIONS=verify_asan_link_order=0
#include "DfuTestBench.h"
#include "UpdateTestSupport.h"
#include "services/CrashReportScope.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/LoopbackHttpServer.h"
#include "update/DFUDevice.h"
#include "update/DFUDeviceManager.h"
#include "update/UpdateDownloadManager.h"
#include "update/UpdateManager.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

// An upper bound, not a delay: qWaitFor returns as soon as its condition holds, so a passing run
// does not spend this minute. Keep it well above the slowest run, since a loaded machine makes the
// waits longer, not wrong.
constexpr int WaitMs = 60000;
// Handed to setPollInterval. The waits for several scans in a row take about this long per scan,
// so waitForScans(20) costs roughly two seconds.
constexpr int ScanMs = 100;
const QString Serial = QStringLiteral("ABC123");
// Vendor and product id in decimal: 0x16D0 is 5840 and 0x123B is 4667. It has to be kept in step
// with the vid and pid in Reader, because signals, log lines and breadcrumbs are all matched
// against it.
const QString Name = QStringLiteral("5840:4667");
const QString ImagePath = QStringLiteral("/fw/gb-tessik-hw2-core.bin");
const char* const Reader = "vid=16D0;pid=123B;serial=R1;alt0=Firmware;transfer=1024";

// Appends further options to the common reader behind a semicolon. The result is a temporary, so
// its constData() may be passed straight into fakeusb_add but must not be stored beyond that
// statement.
QByteArray readerSpec(const QString& extra = {})
{
    return (QString::fromLatin1(Reader) + (extra.isEmpty() ? QString() : u';' + extra)).toUtf8();
}

// Lower-case hex. The manifests built below apply it to the plain image, while the server hands
// out the enciphered one, so a run can match this digest only after deciphering.
QString sha256Hex(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

// A missing member at either level yields an empty array, so callers need no check of their own
// before they loop.
QJsonArray breadcrumbs()
{
    return QJsonDocument::fromJson(CrashReportScope::instance().toJson())
        .object()
        .value(QStringLiteral("breadcrumbs"))
        .toArray();
}

// Returns the first crumb with this message in the "firmware" category. Without a match the object
// is empty, which lets a test check with isEmpty() both that a crumb is there and that it is not.
QJsonObject breadcrumb(const QString& message)
{
    const QJsonArray crumbs = breadcrumbs();
    for (const QJsonValue& crumb : crumbs)
        if (crumb.toObject().value(QStringLiteral("message")).toString() == message &&
            crumb.toObject().value(QStringLiteral("category")).toString() == QLatin1String("firmware"))
            return crumb.toObject();
    return {};
}

// A manager, its update manager and spies on everything it reports.
struct Rig
{
    // Connects the spies but does not start scanning. A test first sets the manifest, what is
    // remembered and the readers, then calls startTimer(), so the very first scan meets a complete
    // setup and no signal is missed.
    explicit Rig(bool withManifest = true)
    {
        updates = std::make_unique<UpdateManager>();
        manager = std::make_unique<DFUDeviceManager>(updates.get());
        manager->setPollInterval(ScanMs);
        // One second. The row with a silent server ends through a download that gives up by
        // itself, and this keeps that far below WaitMs.
        manager->setTransferTimeout(1000);
        // The spies sit in std::optional because a QSignalSpy needs its sender at construction,
        // and the manager exists only from here on.
        connected.emplace(manager.get(), &DFUDeviceManager::onConnected);
        lost.emplace(manager.get(), &DFUDeviceManager::onLost);
        missing.emplace(manager.get(), &DFUDeviceManager::onMissing);
        ended.emplace(manager.get(), &DFUDeviceManager::onUpdateEnded);
        progress.emplace(manager.get(), &DFUDeviceManager::onProgress);
        denied.emplace(manager.get(), &DFUDeviceManager::onPermissionDenied);
        refused.emplace(manager.get(), &DFUDeviceManager::onRefused);
        Q_UNUSED(withManifest);
    }
    // The manager was given a raw pointer to the update manager, so it has to go first. Doing it
    // in the body also keeps the spies alive until both are gone, since members are destroyed only
    // after the body has run.
    ~Rig()
    {
        manager.reset();
        updates.reset();
    }
    // Counts runs since the rig was built, not since this call: waitForEnds(2) returns at once if
    // two runs have already ended. More ends than asked for also satisfy it, so tests that forbid
    // extra runs compare the count as well.
    bool waitForEnds(int count)
    {
        return QTest::qWaitFor([&] { return ended->count() >= count; }, WaitMs);
    }
    // Whole scans after this call: each ends with onMissing while no reader is being served.
    bool waitForScans(int count)
    {
        // Relative to the moment of the call, unlike waitForEnds: with 7 scans already counted,
        // waitForScans(4) waits for the eleventh.
        const qsizetype target = missing->count() + count;
        return QTest::qWaitFor([&] { return missing->count() >= target; }, WaitMs);
    }
    // Argument 1 of onUpdateEnded is the success flag, argument 0 the device. A run that has not
    // ended gives false for either value of success, so a missing run cannot pass as a failed one.
    bool endedWith(int index, bool success) const
    {
        return ended->count() > index && ended->at(index).at(1).toBool() == success;
    }

    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DFUDeviceManager> manager;
    std::optional<QSignalSpy> connected, lost, missing, ended, progress, denied, refused;
};

} // namespace

class TstDfuDeviceManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readerInDfuModeIsFlashedOnce();
    void failedRunsEndFailed_data();
    void failedRunsEndFailed();
    void refusalIsToldBeforeTheEnd_data();
    void refusalIsToldBeforeTheEnd();
    void nothingRememberedRefusesOncePerPlugIn();
    void runWaitsForTheManifest();
    void readerPulledDuringItsRunIsFlashedWhenBack();
    void twoReadersWithTheSameIdsRunOneAfterTheOther();
    void readerThatStaysInDfuModeIsFlashedThreeTimes();
    void withoutUsbAccessOneBoxPerReader();
    void unfitImageIsRefusedBeforeTheEngine_data();
    void unfitImageIsRefusedBeforeTheEngine();

private:
    // The digest is that of the plain image although the url serves the enciphered bytes. The url
    // is built at each call because it comes from the running server.
    UpdateManager::Manifest manifest() const
    {
        UpdateManager::Manifest m;
        UpdateMetadata::Device record;
        record.setDetails(m_server.url(ImagePath).toString(), QString(), sha256Hex(m_image), QString(),
                          QStringLiteral("core"));
        record.setVersion(1, 2, 0, 0);
        // The "hw2" key has to fit the revision 2 that remember() sets. A reader remembered as
        // revision 3 is looked up as hw3 and finds nothing here.
        m.core[QStringLiteral("gb-tessik")][QStringLiteral("hw2")] = record;
        return m;
    }
    // Stands for the request that was made while the reader still ran its normal firmware. The
    // revision selects the manifest entry; the serial goes into the download query and is also
    // what the test image was enciphered for.
    void remember(UpdateManager* updates) const
    {
        updates->setDeviceBoardRevision(QStringLiteral("gb-tessik"), 2);
        updates->setDeviceSerialNumber(QStringLiteral("gb-tessik"), Serial);
    }
    // Counts by path, so a request for the manifest on the same server does not disturb tests that
    // expect exactly one image download or none.
    int imageRequests() const
    {
        int count = 0;
        for (const LoopbackHttpServer::Request& request : m_server.requests())
            count += request.path() == ImagePath;
        return count;
    }
    // One capture serves the whole program run, so the lines of earlier tests and rows are cut off
    // at the mark that init() sets.
    QStringList linesOfThisTest() const { return m_log->lines().mid(m_firstLine); }
    // Counts lines, not occurrences: a line that holds the fragment twice adds one. Fragments
    // should be long enough not to match a neighbouring message.
    int countLines(const QString& fragment) const
    {
        int count = 0;
        for (const QString& line : linesOfThisTest())
            count += line.contains(fragment);
        return count;
    }

    LoopbackHttpServer m_server;
    // Optional so that capturing starts in initTestCase() rather than when the test object is
    // constructed.
    std::optional<LogCapture> m_log;
    qsizetype m_firstLine = 0;
    QString m_secret;
    QString m_label;
    QByteArray m_image;
    // Prepared once and shared by the tests. A test that wants other bytes changes a copy, or the
    // next row would be served the changed image.
    QByteArray m_enciphered;
};

void TstDfuDeviceManager::initTestCase()
{
    // When initTestCase() fails, Qt Test runs none of the test functions, so no flashing is
    // attempted on a bus other than the fake one.
    if (!DfuTestBench::fakeLoaded())
        QFAIL("the fake USB bus is not preloaded (LD_PRELOAD)");
    m_log.emplace();
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    QVERIFY(m_server.start());
    m_secret = QString::fromLatin1(QCryptographicHash::hash("dfu test secret", QCryptographicHash::Sha256).toHex());
    m_label = QStringLiteral("Qz7D42");
    // At the transfer size of 1024 in Reader this makes 39 full blocks and a last one of 64 bytes,
    // numbered 0 to 39. An unplug at block 10 therefore falls well inside the download.
    m_image = DfuTestBench::image(40000);
    // Serial, secret and label enter the encipherment, so init() has to store the same secret and
    // label and remember() the same serial. If one of them differs, the deciphered image no longer
    // matches the manifest's digest.
    m_enciphered = opensslcli::encipherImage(m_image, Serial, m_secret, m_label);
    QCOMPARE(m_enciphered.size(), m_image.size());
}

// Runs before each test and each data row. It puts back the defaults that a row may have replaced,
// so the order of the rows does not matter.
void TstDfuDeviceManager::init()
{
    fakeusb_reset();
    // Also drops any board revision or serial that an earlier test left stored. The two secrets
    // have to be written again after it.
    SettingsStore::instance()->clear();
    SettingsStore::instance()->setValue(SettingsKeys::FIRMWARE_MASTER_SECRET, m_secret);
    SettingsStore::instance()->setValue(SettingsKeys::FIRMWARE_LABEL_SECRET, m_label);
    m_server.clearResponses();
    m_server.clearRequests();
    // The default answer is the good image. Tests replace it for this path after init() has run,
    // by calling setResponse again.
    m_server.setResponse(ImagePath, LoopbackHttpServer::Response::withStatus(200, m_enciphered));
    CrashReportScope::instance().clear();
    // Set last, so that whatever the setup above logs stays out of the counts.
    m_firstLine = m_log->lines().size();
}

// The test's local rig is already destroyed here, but pool jobs may still run. They are waited for
// first, otherwise USB objects they still hold would be listed as leftovers.
void TstDfuDeviceManager::cleanup()
{
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(DfuTestBench::leftovers(), QStringList());
}

void TstDfuDeviceManager::readerInDfuModeIsFlashedOnce()
{
    Rig rig;
    // Set before scanning starts, so the run does not have to fetch a manifest.
    // runWaitsForTheManifest() covers the other order.
    rig.updates->setManifest(manifest());
    remember(rig.updates.get());
    // Shows that remembering also writes the setting. Without this, the check near the end that
    // the key is gone would pass even if it had never been there.
    QCOMPARE(SettingsStore::instance()->getValue(DFUDevice::boardRevisionKey(QStringLiteral("gb-tessik")), 0).toInt(),
             2);
    const int reader = fakeusb_add(readerSpec().constData());
    rig.manager->startTimer();

    QVERIFY(rig.waitForEnds(1));
    QVERIFY(rig.endedWith(0, true));
    QCOMPARE(rig.connected->count(), 1);
    // The pointer is compared with null and not followed: the device need not outlive its run, and
    // the manager's list is empty at the end of this test.
    QCOMPARE(qvariant_cast<DFUDevice*>(rig.connected->first().at(0)) != nullptr, true);
    // The reader got the plain image although the server sent the enciphered one, so deciphering
    // took place before the first block.
    QCOMPARE(DfuTestBench::received(reader), m_image);
    QCOMPARE(imageRequests(), 1);
    // The remembered serial is sent, not the R1 that the USB descriptor of the reader in DFU mode
    // carries.
    QVERIFY(m_server.lastRequest().query().startsWith(QStringLiteral("serial=ABC123&t=")));
    QVERIFY(!rig.progress->isEmpty());
    QCOMPARE(rig.progress->last().at(0).toString(), Name);
    QCOMPARE(rig.progress->last().at(1).toInt(), 100);

    const QJsonObject started = breadcrumb(QStringLiteral("Firmware update started"));
    // The breadcrumb holds the ids in lower-case hex, while its device field uses the decimal form
    // of Name.
    QCOMPARE(started.value(QStringLiteral("data")).toObject().value(QStringLiteral("vid")).toString(),
             QStringLiteral("16d0"));
    QCOMPARE(started.value(QStringLiteral("data")).toObject().value(QStringLiteral("pid")).toString(),
             QStringLiteral("123b"));
    QCOMPARE(started.value(QStringLiteral("data")).toObject().value(QStringLiteral("device")).toString(), Name);
    QVERIFY(!breadcrumb(QStringLiteral("Firmware update completed")).isEmpty());
    // The request is served: nothing is kept for a later plug-in.
    QVERIFY(!SettingsStore::instance()->contains(DFUDevice::boardRevisionKey(QStringLiteral("gb-tessik"))));

    // Still on the bus in DFU mode: no second run.
    QVERIFY(rig.waitForScans(4));
    // onMissing is reported even with the reader plugged in, because it marks a scan in which no
    // reader is being served. Four of them are four chances at which a second run could have
    // begun.
    QCOMPARE(rig.connected->count(), 1);
    QCOMPARE(rig.ended->count(), 1);
    QCOMPARE(imageRequests(), 1);
    QVERIFY(rig.manager->getDevices().isEmpty());
}

void TstDfuDeviceManager::failedRunsEndFailed_data()
{
    QTest::addColumn<QString>("fake");
    QTest::addColumn<int>("answer"); // 0 image, 1 tampered image, 2 silence
    QTest::addColumn<bool>("dnloadExpected");
    QTest::addColumn<QString>("logged");
    // The fragment stops at the colon because the rest is the engine's own last message. That rest
    // is compared with the breadcrumb further down.
    QTest::newRow("errWRITE at block 2") << QStringLiteral("err_write_after=2") << 0 << true
                                         << QStringLiteral("Firmware update failed for device 5840:4667: dfu_run "
                                                           "returned 74 (input/output error): ");
    // dnloadExpected is true although the request stalls: the fake bus records a request's setup
    // whether or not the device accepts it.
    QTest::newRow("DNLOAD stalls") << QStringLiteral("stall=1") << 0 << true
                                   << QStringLiteral("Firmware update failed for device 5840:4667: dfu_run returned "
                                                     "74 (input/output error): Error during download "
                                                     "(LIBUSB_ERROR_PIPE)");
    // The last two rows fail during the download or the checks on it, so no block may reach the
    // reader.
    QTest::newRow("tampered image") << QString() << 1 << false << QStringLiteral("Firmware checksum mismatch");
    QTest::newRow("silent server") << QString() << 2 << false << QStringLiteral("Firmware download failed for device");
}

void TstDfuDeviceManager::failedRunsEndFailed()
{
    QFETCH(QString, fake);
    QFETCH(int, answer);
    QFETCH(bool, dnloadExpected);
    QFETCH(QString, logged);
    if (answer == 1) {
        QByteArray tampered = m_enciphered;
        // Flips one bit and keeps the length, so the size gives nothing away and only the digest
        // comparison can tell the image from the good one. The change goes into a copy, which
        // leaves m_enciphered intact for later rows.
        tampered[1000] = char(tampered.at(1000) ^ 0x40);
        m_server.setResponse(ImagePath, LoopbackHttpServer::Response::withStatus(200, tampered));
    } else if (answer == 2) {
        m_server.setResponse(ImagePath, LoopbackHttpServer::Response::silent());
    }
    Rig rig;
    rig.updates->setManifest(manifest());
    remember(rig.updates.get());
    const int reader = fakeusb_add(readerSpec(fake).constData());
    rig.manager->startTimer();
    QVERIFY(rig.waitForEnds(1));
    QVERIFY(rig.endedWith(0, false));
    QCOMPARE(!DfuTestBench::dnloads(reader).isEmpty(), dnloadExpected);
    // Of these, only the image that did not match its digest is told as refused.
    QCOMPARE(rig.refused->count(), answer == 1 ? 1 : 0);
    // A failing engine or a silent server is an ordinary failed run. The refusal signal belongs to
    // an image that was fetched and then rejected.
    if (answer == 1) {
        QCOMPARE(rig.refused->first().first().toString(), Name);
        QCOMPARE(rig.refused->first().at(1).value<DFUDevice::Refusal>(), DFUDevice::Refusal::DigestMismatch);
    }
    // Exactly one line, so a message that is repeated at several levels fails too. All lines of
    // this test are printed when it does.
    QVERIFY2(countLines(logged) == 1, qPrintable(linesOfThisTest().join(u'\n')));
    if (dnloadExpected) {
        // The engine's last line goes to the breadcrumb as well.
        const QString line = linesOfThisTest().filter(logged).first();
        // The log line has a prefix in front of the engine's message, hence the comparison with
        // its end rather than the whole line.
        const QJsonObject failed = breadcrumb(QStringLiteral("Firmware update failed"));
        QVERIFY(
            line.endsWith(failed.value(QStringLiteral("data")).toObject().value(QStringLiteral("message")).toString()));
        QCOMPARE(failed.value(QStringLiteral("data")).toObject().value(QStringLiteral("result")).toString(),
                 QStringLiteral("74"));
    }
    QVERIFY(breadcrumb(QStringLiteral("Firmware update completed")).isEmpty());
    // A failed run keeps what was remembered for the next try.
    QCOMPARE(SettingsStore::instance()->getValue(DFUDevice::serialKey(QStringLiteral("gb-tessik")), {}).toString(),
             Serial);
}

void TstDfuDeviceManager::refusalIsToldBeforeTheEnd_data()
{
    QTest::addColumn<QByteArray>("served");
    QTest::addColumn<int>("revision"); // remembered for the request; 0 nothing remembered
    QTest::addColumn<DFUDevice::Refusal>("refusal");
    QTest::addColumn<QString>("logged");
    // Qt Test calls this function after initTestCase(), so the enciphered image is already there
    // when the rows are built.
    QByteArray tampered = m_enciphered;
    tampered[1000] = char(tampered.at(1000) ^ 0x40);
    QTest::newRow("wrong digest") << tampered << 2 << DFUDevice::Refusal::DigestMismatch
                                  << QStringLiteral("Firmware checksum mismatch");
    // The server answers 200 with an empty body. The download itself succeeds and the decryptor is
    // the one to reject it.
    QTest::newRow("nothing to decipher") << QByteArray() << 2 << DFUDevice::Refusal::Undecipherable
                                         << QStringLiteral("UpdateDownloadDecryptor::decrypt - empty input");
    // The image served is good and would match. The run must still stop, because the manifest has
    // an entry for hw2 but none for hw3.
    QTest::newRow("revision the manifest does not list")
        << m_enciphered << 3 << DFUDevice::Refusal::NoManifestEntry
        << QStringLiteral("No update metadata found for core: gb-tessik hw3 - aborting update to avoid damage");
    // Revision 0 makes the test skip both setters, so nothing is remembered at all. The run then
    // sees revision 0 and refuses.
    QTest::newRow("no board revision") << m_enciphered << 0 << DFUDevice::Refusal::NoBoardRevision
                                       << QStringLiteral("Board revision is 0 for device: gb-tessik - aborting "
                                                         "update to avoid damage");
}

// Each run that fails before anything reaches the reader says why, and says it before the run's end.
void TstDfuDeviceManager::refusalIsToldBeforeTheEnd()
{
    QFETCH(QByteArray, served);
    QFETCH(int, revision);
    QFETCH(DFUDevice::Refusal, refusal);
    QFETCH(QString, logged);
    m_server.setResponse(ImagePath, LoopbackHttpServer::Response::withStatus(200, served));
    // Both signals write into this one list because two separate spies would not show which came
    // first. It is declared before the rig, so the lambdas that hold a reference to it never
    // outlive it.
    QStringList told;
    Rig rig;
    rig.updates->setManifest(manifest());
    if (revision > 0) {
        rig.updates->setDeviceBoardRevision(QStringLiteral("gb-tessik"), quint8(revision));
        rig.updates->setDeviceSerialNumber(QStringLiteral("gb-tessik"), Serial);
    }
    connect(rig.manager.get(), &DFUDeviceManager::onRefused, this, [&told](QString name, DFUDevice::Refusal reason) {
        told.append(name + QStringLiteral(" refused ") + QString::number(int(reason)));
    });
    connect(rig.manager.get(), &DFUDeviceManager::onUpdateEnded, this, [&told](DFUDevice*, bool success) {
        told.append(success ? QStringLiteral("ok") : QStringLiteral("failed"));
    });
    const int reader = fakeusb_add(readerSpec().constData());
    rig.manager->startTimer();
    QVERIFY(rig.waitForEnds(1));
    // The whole list is compared: one refusal, then one failed end, and nothing else. A refusal
    // told twice or after the end fails here.
    QCOMPARE(told, QStringList(
                       {Name + QStringLiteral(" refused ") + QString::number(int(refusal)), QStringLiteral("failed")}));
    QVERIFY2(countLines(logged) == 1, qPrintable(linesOfThisTest().join(u'\n')));
    // Stricter than looking for DNLOAD: not even a status request may have gone to the reader.
    QVERIFY(DfuTestBench::setups(reader).isEmpty());
}

// Nothing is remembered, so a run cannot be given an image. The reader still counts as handled
// until it is pulled, otherwise each scan would refuse it again.
void TstDfuDeviceManager::nothingRememberedRefusesOncePerPlugIn()
{
    Rig rig;
    rig.updates->setManifest(manifest());
    // A DFU device with other ids on the same bus. The manager must leave it alone, which the
    // empty list of its setups proves at the end.
    const int foreign = fakeusb_add("vid=0483;pid=DF11;serial=BOARD;alt0=Flash");
    int reader = fakeusb_add(readerSpec().constData());
    rig.manager->startTimer();
    const QString refusal =
        QStringLiteral("Board revision is 0 for device: gb-tessik - aborting update to avoid damage");
    QVERIFY(rig.waitForEnds(1));
    QVERIFY(rig.endedWith(0, false));
    QVERIFY(rig.waitForScans(4));
    QCOMPARE(countLines(refusal), 1);
    fakeusb_remove(reader);
    // Gives the manager scans in which the reader is absent. Plugged in again without that gap, it
    // could be taken for the one already refused.
    QVERIFY(rig.waitForScans(2));
    reader = fakeusb_add(readerSpec().constData());
    QVERIFY(rig.waitForEnds(2));
    QVERIFY(rig.waitForScans(3));
    // Counted over both plug-ins: one refusal for the first, one for the second, however many
    // scans passed in between.
    QCOMPARE(countLines(refusal), 2);
    QCOMPARE(rig.connected->count(), 2);
    QCOMPARE(imageRequests(), 0);
    QVERIFY(DfuTestBench::setups(foreign).isEmpty());
    QVERIFY(DfuTestBench::dnloads(reader).isEmpty());
}

void TstDfuDeviceManager::runWaitsForTheManifest()
{
    // One hardware entry with the same revision, url and digest that manifest() would set
    // directly, here in the form in which the server delivers it.
    const QByteArray manifestJson =
        QJsonDocument(
            QJsonObject{{QStringLiteral("hardware"),
                         QJsonObject{{QStringLiteral("gb-tessik"),
                                      QJsonArray{QJsonObject{
                                          {QStringLiteral("revision"), 2},
                                          {QStringLiteral("core"),
                                           QJsonObject{{QStringLiteral("version"), QStringLiteral("1.2.0")},
                                                       {QStringLiteral("url"), m_server.url(ImagePath).toString()},
                                                       {QStringLiteral("sha256"), sha256Hex(m_image)}}}}}}}}})
            .toJson();
    m_server.setResponse(QStringLiteral("/v1/manifest"), LoopbackHttpServer::Response::json(manifestJson));
    // The setting holds just the base url, while the answer above is registered under
    // /v1/manifest, so the program adds that path itself. It is stored before the rig is built, so
    // it is in place whenever it is read.
    SettingsStore::instance()->setValue(SettingsKeys::UPDATE_MANIFEST_URL, m_server.baseUrl().toString());
    Rig rig;
    remember(rig.updates.get());
    const int reader = fakeusb_add(readerSpec().constData());
    rig.manager->startTimer();
    // The waiting reader asks for the manifest itself instead of waiting for the next start.
    QVERIFY(rig.waitForEnds(1));
    QVERIFY(rig.endedWith(0, true));
    // This line shows that the reader was met before the manifest was there. At least once,
    // because the number of scans that pass until it arrives depends on timing.
    QVERIFY(countLines(QStringLiteral("Metadata is not fetched!")) >= 1);
    QCOMPARE(DfuTestBench::received(reader), m_image);
}

void TstDfuDeviceManager::readerPulledDuringItsRunIsFlashedWhenBack()
{
    {
        // The inner scope ends this rig before the second half begins, so that the later one
        // starts like a new process with just the settings to go by.
        Rig rig;
        rig.updates->setManifest(manifest());
        remember(rig.updates.get());
        // Slow blocks, so that the cable is pulled while the engine is at work.
        fakeusb_add(readerSpec(QStringLiteral("unplug_at=10;busy_poll=20")).constData());
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer ticker;
        ticker.setInterval(100);
        // The ticker should fire every 100 ms. If the event loop is blocked, the next tick comes
        // late and the gap measured by restart() grows by that time. The ticker is declared after
        // the variables it refers to and so is destroyed before them.
        connect(&ticker, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
        rig.manager->startTimer();
        QVERIFY(QTest::qWaitFor([&] { return !rig.progress->isEmpty(); }, WaitMs));
        // Started only once the engine reports progress, so the time for the scan and the download
        // is not part of the measured gap.
        sinceTick.start();
        ticker.start();
        QElapsedTimer sinceFirstBlock;
        sinceFirstBlock.start();
        QVERIFY(rig.waitForEnds(1));
        // Losing the reader must end the run promptly. Two seconds leave room for the slowed
        // blocks up to the unplug, yet stay below a single 5000 ms request timeout.
        QVERIFY2(sinceFirstBlock.elapsed() < 2000, qPrintable(QString::number(sinceFirstBlock.elapsed())));
        QVERIFY(rig.endedWith(0, false));
        QVERIFY(QTest::qWaitFor([&] { return !rig.lost->isEmpty(); }, WaitMs));
        QCOMPARE(rig.lost->count(), 1);
        QCOMPARE(rig.lost->first().at(0).toString(), Name);
        ticker.stop();
        // The GUI thread never waits for the reader's thread.
        QVERIFY2(longestGap < 1000, qPrintable(QString::number(longestGap)));

        // There is no second remember() call: this run lives on what the failed one left in place.
        const int back = fakeusb_add(readerSpec().constData());
        QVERIFY(rig.waitForEnds(2));
        QVERIFY(rig.endedWith(1, true));
        QCOMPARE(DfuTestBench::received(back), m_image);
        fakeusb_remove(back);
    }
    // Pulled again, and the program restarted: the request is still remembered.
    fakeusb_reset();
    // The successful run removed the stored request, so it is written back. It goes straight into
    // the settings, because remember() would also fill the new update manager's memory and hide
    // whether the stored values are used.
    SettingsStore::instance()->setValue(DFUDevice::boardRevisionKey(QStringLiteral("gb-tessik")), 2);
    SettingsStore::instance()->setValue(DFUDevice::serialKey(QStringLiteral("gb-tessik")), Serial);
    Rig restarted;
    restarted.updates->setManifest(manifest());
    // Confirms that this update manager knows no revision itself, so the run below can get it only
    // from the settings.
    QVERIFY(!restarted.updates->getDeviceBoardRevision(QStringLiteral("gb-tessik")).has_value());
    const int reader = fakeusb_add(readerSpec().constData());
    restarted.manager->startTimer();
    QVERIFY(restarted.waitForEnds(1));
    QVERIFY(restarted.endedWith(0, true));
    QCOMPARE(DfuTestBench::received(reader), m_image);
}

void TstDfuDeviceManager::twoReadersWithTheSameIdsRunOneAfterTheOther()
{
    Rig rig;
    rig.updates->setManifest(manifest());
    remember(rig.updates.get());
    // The wait after each block keeps this run going long enough for the second reader to appear
    // before it ends.
    const int first = fakeusb_add(readerSpec(QStringLiteral("busy_poll=5")).constData());
    rig.manager->startTimer();
    // The engine has chosen the first reader once it reports progress.
    QVERIFY(QTest::qWaitFor([&] { return !rig.progress->isEmpty(); }, WaitMs));
    const int second = fakeusb_add(readerSpec(QStringLiteral("serial=R2")).constData());
    QVERIFY(rig.waitForEnds(1));
    QVERIFY(rig.endedWith(0, true));
    QCOMPARE(DfuTestBench::received(first), m_image);
    // With the first reader flashed but still plugged in, the second one must wait. Both have the
    // same vendor and product id, so neither is started while the other occupies that pair.
    QVERIFY(rig.waitForScans(4));
    QCOMPARE(rig.connected->count(), 1);
    QVERIFY(DfuTestBench::dnloads(second).isEmpty());

    // Pulling the first reader frees the id pair. The second is then flashed without being plugged
    // in again and without another remember().
    fakeusb_remove(first);
    QVERIFY(rig.waitForEnds(2));
    QVERIFY(rig.endedWith(1, true));
    QCOMPARE(DfuTestBench::received(second), m_image);
    QCOMPARE(rig.connected->count(), 2);
}

void TstDfuDeviceManager::readerThatStaysInDfuModeIsFlashedThreeTimes()
{
    Rig rig;
    rig.updates->setManifest(manifest());
    // One call covers all the runs: a success removes the stored setting, yet later runs in this
    // rig still find the revision.
    remember(rig.updates.get());
    rig.manager->startTimer();
    // The loop variable doubles as the total of ended runs, which is what waitForEnds() expects: 1
    // after the first plug-in, 3 after the last.
    for (int run = 1; run <= DFUDeviceManager::MaxRunsInARow; run++) {
        const int reader = fakeusb_add(readerSpec().constData());
        QVERIFY(rig.waitForEnds(run));
        QCOMPARE(DfuTestBench::received(reader), m_image);
        // The new firmware does not start: the reader comes back in DFU mode.
        fakeusb_remove(reader);
        // The manager has to see the bus without the reader. Only then is the next one a new
        // plug-in, which counts towards the limit.
        QVERIFY(rig.waitForScans(2));
    }
    const int reader = fakeusb_add(readerSpec().constData());
    // One plug-in above the limit. Four scans pass without a run, and the warning is logged once
    // rather than at each scan.
    QVERIFY(rig.waitForScans(4));
    QCOMPARE(rig.ended->count(), DFUDeviceManager::MaxRunsInARow);
    QVERIFY(DfuTestBench::dnloads(reader).isEmpty());
    QCOMPARE(countLines(QStringLiteral("is still in DFU mode after 3 updates in a row")), 1);

    // Back as a serial reader in between: its runs count again.
    rig.manager->handleReaderConnected(QStringLiteral("gb-tessik"));
    // Resetting the count does not by itself start a run for the reader that is plugged in. The
    // test pulls it and adds a new one, which becomes the fourth run.
    fakeusb_remove(reader);
    QVERIFY(rig.waitForScans(2));
    fakeusb_add(readerSpec().constData());
    QVERIFY(rig.waitForEnds(DFUDeviceManager::MaxRunsInARow + 1));
}

void TstDfuDeviceManager::withoutUsbAccessOneBoxPerReader()
{
    Rig rig;
    rig.updates->setManifest(manifest());
    remember(rig.updates.get());
    // -3 is LIBUSB_ERROR_ACCESS, the code libusb_open gives when the user lacks the rights to the
    // device.
    fakeusb_add(readerSpec(QStringLiteral("open_error=-3")).constData());
    fakeusb_add("vid=16D0;pid=1416;serial=S1;alt0=Firmware;open_error=-3");
    rig.manager->startTimer();
    // The error comes back at every one of these scans, but the user must be told once per reader,
    // hence exactly two signals after twenty scans.
    QVERIFY(rig.waitForScans(20));
    QCOMPARE(rig.connected->count(), 0);
    QCOMPARE(rig.ended->count(), 0);
    QCOMPARE(rig.denied->count(), 2);
    QStringList names{rig.denied->at(0).at(0).toString(), rig.denied->at(1).at(0).toString()};
    // The order in which the two readers are found is not part of the contract, so the names are
    // sorted before the comparison. 5142 is the decimal form of the product id 0x1416.
    names.sort();
    QCOMPARE(names, (QStringList{Name, QStringLiteral("5840:5142")}));
    QCOMPARE(countLines(QStringLiteral("Error opening device 5840:4667: LIBUSB_ERROR_ACCESS")), 1);
    QCOMPARE(countLines(QStringLiteral("Error opening device 5840:5142: LIBUSB_ERROR_ACCESS")), 1);
    QCOMPARE(imageRequests(), 0);
}

void TstDfuDeviceManager::unfitImageIsRefusedBeforeTheEngine_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("logged");
    QTest::newRow("empty") << qint64(0)
                           << QStringLiteral("The firmware image is empty - aborting update to avoid damage");
    // One byte above the limit, which the log prints as 16777216, so this is the smallest size
    // that has to be refused for its length.
    QTest::newRow("above the bound") << qint64(UpdateDownloadManager::MAX_IMAGE_BYTES + 1)
                                     << QStringLiteral("larger than 16777216 bytes - aborting update to avoid damage");
}

void TstDfuDeviceManager::unfitImageIsRefusedBeforeTheEngine()
{
    QFETCH(qint64, size);
    QFETCH(QString, logged);
    // A matching reader is on the bus, so the empty list of setups at the end comes from the
    // refusal and not from a reader that could not be found.
    const int reader = fakeusb_add(readerSpec().constData());
    UpdateManager updates;
    DFUDevice device({0x16D0, 0x123B}, DFUDevice::CoreFirmware, Name, &updates);
    QSignalSpy ended(&device, &DFUDevice::onEnded);
    QTemporaryFile file;
    QVERIFY(file.open());
    // Sets the length without writing any content, which is enough because both rows are decided
    // by the size alone.
    QVERIFY(file.resize(size));
    file.close();
    // Called directly, without a manager or its thread. run() has reported its end by the time it
    // returns, so no event loop is needed before the checks.
    device.run(&file);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().at(0).toBool(), false);
    QCOMPARE(countLines(logged), 1);
    QVERIFY(DfuTestBench::setups(reader).isEmpty());
}

QTEST_GUILESS_MAIN(TstDfuDeviceManager)
#include "tst_dfudevicemanager.moc"
