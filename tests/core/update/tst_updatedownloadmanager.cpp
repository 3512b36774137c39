// test-labels: integration
// test-timeout: 180
#include "UpdateTestSupport.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/LoopbackHttpServer.h"
#include "update/UpdateDownloadDecryptor.h"
#include "update/UpdateDownloadManager.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <optional>

namespace {

// Downloads enciphered firmware images from a loopback HTTP server through UpdateDownloadManager
// and checks which of four signals ends each download, what the temporary file holds and what
// reaches the log. initTestCase makes one set of key material and one image for the whole run;
// init puts the secrets back into the settings before each test or data row and marks where that
// test's log begins. A test then sets a response, attaches a Signals object, starts the download
// and waits for the first signal. The last slot searches the whole log, so it depends on earlier
// slots.
constexpr int WaitMs = 20000;
const QString serial = QStringLiteral("ABC123");
const QString imagePath = QStringLiteral("/fw/gb-tessik-hw2.bin");

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// Gives 64 lower-case hexadecimal digits. The case matters, as the manager compares digests
// case-sensitively (see the upper-case row below).
QString sha256Hex(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

enum class Outcome
{
    Downloaded,
    ChecksumMismatch,
    DecryptionFailed,
    DownloadFailed,
};

// Counts what one manager signalled.
struct Signals
{
    // The spies record only what is emitted after they are made, so build this before calling
    // downloadFirmware.
    explicit Signals(UpdateDownloadManager* manager)
        : downloaded(manager, &UpdateDownloadManager::onDownloaded),
          mismatch(manager, &UpdateDownloadManager::onChecksumMismatch),
          decryption(manager, &UpdateDownloadManager::onDecryptionFailed),
          failed(manager, &UpdateDownloadManager::onDownloadFailed)
    {
    }
    int total() const { return int(downloaded.count() + mismatch.count() + decryption.count() + failed.count()); }
    // Runs the event loop, which the network code needs to make progress, and returns as soon as
    // one signal has been counted, or false after 20 seconds.
    bool waitForOne()
    {
        return QTest::qWaitFor([this] { return total() > 0; }, WaitMs);
    }
    // Names the ending only when exactly one signal came. None, or two such as one onDownloaded
    // and one onDownloadFailed (total 2), gives nullopt, which equals no expected value and so
    // fails the comparison.
    std::optional<Outcome> outcome() const
    {
        if (total() != 1)
            return std::nullopt;
        if (downloaded.count())
            return Outcome::Downloaded;
        if (mismatch.count())
            return Outcome::ChecksumMismatch;
        if (decryption.count())
            return Outcome::DecryptionFailed;
        return Outcome::DownloadFailed;
    }

    QSignalSpy downloaded;
    QSignalSpy mismatch;
    QSignalSpy decryption;
    QSignalSpy failed;
};

} // namespace

// Lets the enum travel through a QTest data table as a QVariant. The macro specialises a Qt
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Outcome)

class TstUpdateDownloadManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void imageArrivesDecipheredInATemporaryFile();
    void failedDownloadsEndInOneSignal_data();
    void failedDownloadsEndInOneSignal();
    void missingKeyMaterialRefusesBeforeDeciphering_data();
    void missingKeyMaterialRefusesBeforeDeciphering();
    void secondDownloadLeavesNoStaleBytes();
    void httpsDownloadNeedsTheTestAuthority();
    // QTest runs the slots in the order they are declared here. This one has to stay last, because
    // it needs a log in which earlier slots have already decrypted an image.
    void noLineHoldsTheKeyMaterial();

private:
    QStringList linesOfThisTest() const { return m_log->lines().mid(m_firstLine); }
    bool loggedInThisTest(const QString& fragment) const
    {
        return linesOfThisTest().join(QLatin1Char('\n')).contains(fragment);
    }

    LoopbackHttpServer m_server;
    // Made once QTest has installed its own handler, which it then still receives.
    std::optional<LogCapture> m_log;
    // Number of log lines that existed when init finished, hence the index of this test's first
    // own line.
    qsizetype m_firstLine = 0;
    QString m_secret;
    QString m_label;
    QByteArray m_image;
    QByteArray m_enciphered;
};

void TstUpdateDownloadManager::initTestCase()
{
    m_log.emplace();
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    QVERIFY(m_server.start());
    // Fresh key material every run, so that a hit in the log can only come from this run's values.
    m_secret = QString::fromLatin1(randomBytes(32).toHex());
    m_label = QStringLiteral("Qz") + QString::fromLatin1(randomBytes(2).toHex()).toUpper();
    // 70001 is 16 * 4375 + 1, so the image does not end on a 16-byte boundary.
    m_image = randomBytes(70001);
    m_enciphered = opensslcli::encipherImage(m_image, serial, m_secret, m_label);
    // Enciphering adds neither padding nor a header: both forms are 70001 bytes, which is why the
    // log lines checked below give one number for both.
    QCOMPARE(m_enciphered.size(), m_image.size());
    QVERIFY(m_enciphered != m_image);
}

// QTest calls this before each slot and each data row. Clearing the settings drops what an earlier
// test changed, such as an emptied secret or the extra CA file, and the line mark is taken last so
// that the test's own lines start after this preparation.
void TstUpdateDownloadManager::init()
{
    SettingsStore::instance()->clear();
    SettingsStore::instance()->setValue(SettingsKeys::FIRMWARE_MASTER_SECRET, m_secret);
    SettingsStore::instance()->setValue(SettingsKeys::FIRMWARE_LABEL_SECRET, m_label);
    m_server.clearResponses();
    m_server.clearRequests();
    m_firstLine = m_log->lines().size();
}

void TstUpdateDownloadManager::imageArrivesDecipheredInATemporaryFile()
{
    m_server.setResponse(imagePath, LoopbackHttpServer::Response::withStatus(200, m_enciphered));
    auto* manager = new UpdateDownloadManager();
    Signals outcome(manager);
    // The digest is that of the plain image, so the check can succeed only after deciphering.
    manager->downloadFirmware(m_server.url(imagePath + QStringLiteral("?build=7")), sha256Hex(m_image), serial);
    QVERIFY(outcome.waitForOne());
    QCOMPARE(outcome.outcome(), std::optional<Outcome>(Outcome::Downloaded));

    auto* file = outcome.downloaded.first().at(0).value<QTemporaryFile*>();
    QVERIFY(file && !file->isOpen());
    // The path is copied now, as the file object must not be used once the manager is deleted.
    const QString path = file->fileName();
    QVERIFY(path.startsWith(QDir::tempPath()));
    QVERIFY(file->open());
    QCOMPARE(file->readAll(), m_image);
    file->close();

    // The query already there is kept; serial and time follow.
    const QString query = m_server.lastRequest().query();
    QVERIFY2(query.startsWith(QStringLiteral("build=7&serial=ABC123&t=")), qPrintable(query));
    // A whole-line match on the address without its query: the serial number is in the query and
    // must stay out of the log.
    const QString logged = QStringLiteral("UpdateDownloadManager::downloadFirmware - downloading from ") +
                           m_server.url(imagePath).toString();
    QVERIFY2(linesOfThisTest().contains(logged), qPrintable(linesOfThisTest().join(QLatin1Char('\n'))));
    QVERIFY(
        loggedInThisTest(QStringLiteral("UpdateDownloadManager::downloadFirmware - received 70001 bytes (encrypted)")));
    QVERIFY(loggedInThisTest(QStringLiteral("UpdateDownloadManager::downloadFirmware - firmware ready, 70001 bytes")));
    QVERIFY(!loggedInThisTest(serial));

    // Checking first that the file exists gives the second check its meaning: deleting the manager
    // is what removes it.
    QVERIFY(QFile::exists(path));
    delete manager;
    QVERIFY(!QFile::exists(path));
}

void TstUpdateDownloadManager::failedDownloadsEndInOneSignal_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("upperCaseDigest");
    QTest::addColumn<QString>("serialNumber");
    QTest::addColumn<Outcome>("expected");
    QTest::addColumn<QString>("logged");

    // Data functions run after initTestCase, so the secrets already exist. The plain image is the
    // same 4096 bytes whose digest the test passes as expected.
    QByteArray flipped = opensslcli::encipherImage(QByteArray(4096, 'x'), serial, m_secret, m_label);
    // One bit changes and the length does not, so deciphering still yields an image and only the
    // digest reveals the damage. The digest of the damaged image is not known here, so the
    // expected text stops at "got: ".
    flipped[100] = static_cast<char>(flipped.at(100) ^ 0x01);
    QTest::newRow("one flipped byte") << 200 << flipped << false << false << serial << Outcome::ChecksumMismatch
                                      << "Firmware checksum mismatch - expected: " + sha256Hex(QByteArray(4096, 'x')) +
                                             " got: ";
    QTest::newRow("upper-case digest") << 200
                                       << opensslcli::encipherImage(QByteArray(4096, 'x'), serial, m_secret, m_label)
                                       << false << true << serial << Outcome::ChecksumMismatch
                                       << "Firmware checksum mismatch - expected: " +
                                              sha256Hex(QByteArray(4096, 'x')).toUpper() +
                                              " got: " + sha256Hex(QByteArray(4096, 'x'));
    QTest::newRow("empty body") << 200 << QByteArray() << false << false << serial << Outcome::DecryptionFailed
                                << "UpdateDownloadDecryptor::decrypt - empty input";
    QTest::newRow("empty serial number") << 200 << QByteArray(64, 'y') << false << false << QString()
                                         << Outcome::DecryptionFailed
                                         << "UpdateDownloadDecryptor::decrypt - empty input";
    QTest::newRow("404") << 404 << QByteArray("missing") << false << false << serial << Outcome::DownloadFailed
                         << "Network error:";
    // One byte above the limit is the smallest body that has to be refused.
    QTest::newRow("oversized body") << 200 << QByteArray(UpdateDownloadManager::MAX_IMAGE_BYTES + 1, 'z') << false
                                    << false << serial << Outcome::DownloadFailed << "the body is larger than";
    QTest::newRow("silence") << 200 << QByteArray() << true << false << serial << Outcome::DownloadFailed
                             << "Network error:";
}

void TstUpdateDownloadManager::failedDownloadsEndInOneSignal()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, silent);
    QFETCH(bool, upperCaseDigest);
    QFETCH(QString, serialNumber);
    QFETCH(Outcome, expected);
    QFETCH(QString, logged);

    m_server.setResponse(imagePath, silent ? LoopbackHttpServer::Response::silent()
                                           : LoopbackHttpServer::Response::withStatus(status, body));
    UpdateDownloadManager manager;
    // A server that never answers is waited out quickly; the others keep the program's own bound, as a loaded
    // machine can hold a 16 MB body up for longer than half a second.
    if (silent)
        manager.setTransferTimeout(500);
    Signals outcome(&manager);
    const QString digest = sha256Hex(QByteArray(4096, 'x'));
    manager.downloadFirmware(m_server.url(imagePath), upperCaseDigest ? digest.toUpper() : digest, serialNumber);
    QVERIFY(outcome.waitForOne());
    QCOMPARE(outcome.outcome(), std::optional<Outcome>(expected));
    QVERIFY2(loggedInThisTest(logged), qPrintable(linesOfThisTest().join(QLatin1Char('\n'))));
    if (expected == Outcome::DownloadFailed)
        QVERIFY(!outcome.failed.first().at(0).toString().isEmpty());
    QVERIFY(!loggedInThisTest(serial));
    QVERIFY(!loggedInThisTest(QStringLiteral("firmware ready")));
}

void TstUpdateDownloadManager::missingKeyMaterialRefusesBeforeDeciphering_data()
{
    QTest::addColumn<bool>("secretSet");
    QTest::addColumn<bool>("labelSet");
    QTest::newRow("no secret") << false << true;
    QTest::newRow("no label") << true << false;
}

void TstUpdateDownloadManager::missingKeyMaterialRefusesBeforeDeciphering()
{
    QFETCH(bool, secretSet);
    QFETCH(bool, labelSet);
    // The build's values are empty in the test build; an empty setting stands for them.
    SettingsStore::instance()->setValue(SettingsKeys::FIRMWARE_MASTER_SECRET, secretSet ? m_secret : QString());
    SettingsStore::instance()->setValue(SettingsKeys::FIRMWARE_LABEL_SECRET, labelSet ? m_label : QString());
    m_server.setResponse(imagePath, LoopbackHttpServer::Response::withStatus(200, m_enciphered));
    UpdateDownloadManager manager;
    Signals outcome(&manager);
    manager.downloadFirmware(m_server.url(imagePath), sha256Hex(m_image), serial);
    QVERIFY(outcome.waitForOne());
    QCOMPARE(outcome.outcome(), std::optional<Outcome>(Outcome::DecryptionFailed));
    const QStringList lines = linesOfThisTest();
    const QStringList decryptorLines = lines.filter(QStringLiteral("UpdateDownloadDecryptor::decrypt"));
    // One line names both values whichever is missing, so it does not tell which of the two was
    // set.
    QCOMPARE(decryptorLines.size(), 1);
    QVERIFY(decryptorLines.first().contains(QStringLiteral("VISTREL_FIRMWARE_MASTER_SECRET")));
    QVERIFY(decryptorLines.first().contains(QStringLiteral("VISTREL_FIRMWARE_KEY_LABEL")));
    QVERIFY(lines.contains(QStringLiteral("UpdateDownloadManager::downloadFirmware - decryption failed")));

    // A direct call shows how the refusal is reported: by an empty array. lines was copied
    // earlier, so whatever this call logs is not counted.
    QCOMPARE(UpdateDownloadDecryptor::decrypt(m_enciphered, serial), QByteArray());
}

// The first image has 70001 bytes and the second 100. If the second were written over the first
// without truncation, readAll() would return 69901 old bytes after the new ones.
void TstUpdateDownloadManager::secondDownloadLeavesNoStaleBytes()
{
    const QByteArray shortImage = randomBytes(100);
    m_server.setResponse(imagePath, LoopbackHttpServer::Response::withStatus(200, m_enciphered));
    m_server.setResponse(QStringLiteral("/fw/short.bin"),
                         LoopbackHttpServer::Response::withStatus(
                             200, opensslcli::encipherImage(shortImage, serial, m_secret, m_label)));
    UpdateDownloadManager manager;
    Signals first(&manager);
    manager.downloadFirmware(m_server.url(imagePath), sha256Hex(m_image), serial);
    QVERIFY(first.waitForOne());
    QCOMPARE(first.outcome(), std::optional<Outcome>(Outcome::Downloaded));
    // New spies start at zero. The first set goes on counting, so its outcome has to be read
    // before this second download; afterwards its total would be 2 and outcome() would give
    // nullopt.
    Signals second(&manager);
    manager.downloadFirmware(m_server.url(QStringLiteral("/fw/short.bin")), sha256Hex(shortImage), serial);
    QVERIFY(second.waitForOne());
    QCOMPARE(second.outcome(), std::optional<Outcome>(Outcome::Downloaded));
    auto* file = second.downloaded.first().at(0).value<QTemporaryFile*>();
    QVERIFY(file->open());
    QCOMPARE(file->readAll(), shortImage);
    file->close();
}

void TstUpdateDownloadManager::httpsDownloadNeedsTheTestAuthority()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(opensslcli::makeCertificates(folder.path()));
    QFile certificate(folder.filePath(QStringLiteral("server.pem")));
    QFile key(folder.filePath(QStringLiteral("server.key")));
    QVERIFY(certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
    LoopbackHttpServer tls;
    QVERIFY(tls.useTls(certificate.readAll(), key.readAll()));
    QVERIFY(tls.start());
    QCOMPARE(tls.baseUrl().scheme(), QStringLiteral("https"));
    tls.setResponse(imagePath, LoopbackHttpServer::Response::withStatus(200, m_enciphered));

    {
        // Without the extra authority the server's certificate is rejected during the handshake,
        // before any HTTP is sent, so the server counts no request.
        UpdateDownloadManager manager;
        Signals outcome(&manager);
        manager.downloadFirmware(tls.url(imagePath), sha256Hex(m_image), serial);
        QVERIFY(outcome.waitForOne());
        QCOMPARE(outcome.outcome(), std::optional<Outcome>(Outcome::DownloadFailed));
        QCOMPARE(tls.requestCount(), 0);
    }

    // The setting is in place before the second manager is made, and folder has to live until the
    // download ends because the file is read from it. init clears the setting for the next test.
    SettingsStore::instance()->setValue(SettingsKeys::EXTRA_CA_CERTIFICATES_FILE,
                                        folder.filePath(QStringLiteral("ca.pem")));
    UpdateDownloadManager manager;
    Signals outcome(&manager);
    manager.downloadFirmware(tls.url(imagePath), sha256Hex(m_image), serial);
    QVERIFY(outcome.waitForOne());
    QCOMPARE(outcome.outcome(), std::optional<Outcome>(Outcome::Downloaded));
    QCOMPARE(tls.requestCount(), 1);
    auto* file = outcome.downloaded.first().at(0).value<QTemporaryFile*>();
    QVERIFY(file->open());
    QCOMPARE(file->readAll(), m_image);
    file->close();
    QVERIFY(!loggedInThisTest(serial));
}

void TstUpdateDownloadManager::noLineHoldsTheKeyMaterial()
{
    const QString log = m_log->text();
    // Proves that the keys were used at all; without this line the two searches below would pass
    // on an empty log.
    QVERIFY(log.contains(QStringLiteral("UpdateDownloadDecryptor::decrypt - decrypted")));
    // The secret is hexadecimal and could be printed in either case, so case is ignored.
    QVERIFY(!log.contains(m_secret, Qt::CaseInsensitive));
    QVERIFY(!log.contains(m_label));
}

QTEST_GUILESS_MAIN(TstUpdateDownloadManager)
#include "tst_updatedownloadmanager.moc"
