// test-labels: unit integration
// Freed buffers held in AddressSanitizer's quarantine stay resident and would count as memory the reply kept.
// test-env: VISTREL_ASAN_OPTIONS=quarantine_size_mb=0
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/WebServicePolicy.h"
#include "support/LoopbackHttpServer.h"
#include "support/ThreadDrain.h"

#include <QDir>
#include <QFile>
#include <QFuture>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 MiB = 1024 * 1024;
constexpr int TransferTimeoutMs = 60000;
// What the process may hold beyond the cap: the network thread's read-ahead, the server's queue, the allocator's slack.
constexpr qint64 HeldBeyondCapBytes = 8 * MiB;
// What the server may have handed to the kernel beyond that: loopback socket buffers grow to tens of MiB.
constexpr qint64 KernelBufferBytes = 64 * MiB;

// The process's peak resident size so far, from VmHWM.
qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

} // namespace

class TestWebServicePolicy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
        QVERIFY(server.start());
        // The first transfer sets up the network and TLS parts once: not what the peaks below are about.
        QVERIFY(fetch(QStringLiteral("/warm-up"), MiB));
    }
    void init()
    {
        SettingsStore::instance()->clear();
        server.clearResponses();
        server.clearRequests();
    }

    void endlessBodyStopsNearTheCap_data();
    void endlessBodyStopsNearTheCap();
    void bodyUpToTheCapArrivesWhole_data();
    void bodyUpToTheCapArrivesWhole();
    void extraAuthorityFileMustBeRegular_data();
    void extraAuthorityFileMustBeRegular();

private:
    // The reply once it finished, or null when it did not within the time-out.
    std::unique_ptr<QNetworkReply> fetch(const QString& path, qint64 cap)
    {
        std::unique_ptr<QNetworkReply> reply(
            manager.get(WebServicePolicy::request(server.url(path), TransferTimeoutMs)));
        WebServicePolicy::watch(reply.get(), cap);
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        if (!reply->isFinished() && !finished.wait(TransferTimeoutMs))
            return nullptr;
        return reply;
    }

    LoopbackHttpServer server;
    QNetworkAccessManager manager;
};

void TestWebServicePolicy::endlessBodyStopsNearTheCap_data()
{
    QTest::addColumn<qint64>("cap");
    QTest::newRow("manifest") << 1 * MiB;
    QTest::newRow("firmware image") << 16 * MiB;
}

// The network thread may not run ahead of the reply's reader: the memory the process took for an endless body stays
// within a few MiB of the cap, where a body queued without bound reached gigabytes.
void TestWebServicePolicy::endlessBodyStopsNearTheCap()
{
    QFETCH(qint64, cap);
    LoopbackHttpServer::Response endless;
    endless.endlessChunks = true;
    server.setResponse(QStringLiteral("/endless"), endless);
    const qint64 streamedBefore = server.streamedBytes();
    const qint64 peakBefore = peakResidentBytes();
    QVERIFY(peakBefore > 0);

    const std::unique_ptr<QNetworkReply> reply = fetch(QStringLiteral("/endless"), cap);

    QVERIFY2(reply, "the endless reply was never ended");
    QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
    QVERIFY(WebServicePolicy::wasRefused(reply.get()));
    const qint64 streamed = server.streamedBytes() - streamedBefore;
    QVERIFY2(streamed > cap, qPrintable(QString::number(streamed)));
    QVERIFY2(streamed < cap + KernelBufferBytes, qPrintable(QString::number(streamed)));
    const qint64 peakGrowth = peakResidentBytes() - peakBefore;
    qInfo() << "cap" << cap << "streamed" << streamed << "peak growth" << peakGrowth;
    QVERIFY2(peakGrowth < cap + HeldBeyondCapBytes, qPrintable(QString::number(peakGrowth)));
}

void TestWebServicePolicy::bodyUpToTheCapArrivesWhole_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("small") << qint64(100) << true;
    QTest::newRow("exactly the cap") << 1 * MiB << true;
    QTest::newRow("one byte over the cap") << 1 * MiB + 1 << false;
}

// A body that fits is read whole at the end: the bounded read buffer never stalls a transfer within the cap.
void TestWebServicePolicy::bodyUpToTheCapArrivesWhole()
{
    QFETCH(qint64, size);
    QFETCH(bool, accepted);
    QByteArray body(size, 'b');
    for (qsizetype i = 0; i < body.size(); i += 4096)
        body[i] = char('a' + (i / 4096) % 26);
    server.setResponse(QStringLiteral("/body"), LoopbackHttpServer::Response::withStatus(200, body));

    const std::unique_ptr<QNetworkReply> reply = fetch(QStringLiteral("/body"), 1 * MiB);

    QVERIFY2(reply, "the reply was never ended");
    QCOMPARE(WebServicePolicy::wasRefused(reply.get()), !accepted);
    if (!accepted) {
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        return;
    }
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(WebServicePolicy::takeBody(reply.get()), body);
}

void TestWebServicePolicy::extraAuthorityFileMustBeRegular_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << QStringLiteral("pipe");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("missing") << QStringLiteral("missing");
}

// Building a request never waits on the file the setting names: a pipe there, which no one ever writes, is refused at
// once instead of holding the thread for ever.
void TestWebServicePolicy::extraAuthorityFileMustBeRegular()
{
    QFETCH(QString, kind);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("authorities.pem"));
    if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    SettingsStore::instance()->setValue(SettingsKeys::EXTRA_CA_CERTIFICATES_FILE, path);

    QThreadPool pool;
    QFuture<QNetworkRequest> built =
        QtConcurrent::run(&pool, [this] { return WebServicePolicy::request(server.url("/"), TransferTimeoutMs); });
    const bool ended = ThreadDrain::pool(&pool);
    if (!ended) {
        // Lets the waiting open go on, so that the pool can end.
        const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    QVERIFY2(ended, "building the request waited on the file");
    QCOMPARE(built.result().sslConfiguration().caCertificates(),
             QSslConfiguration::defaultConfiguration().caCertificates());
}

QTEST_GUILESS_MAIN(TestWebServicePolicy)
#include "tst_webservicepolicy.moc"
