// test-labels: integration
#include "platform/desktop/pages/CoverArtLoader.h"
#include "services/Paths.h"
#include "support/LoopbackHttpServer.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

namespace {

constexpr int ReplyTimeoutMs = 15000;
const QString CoverPath = QStringLiteral("/covers/gb/checker-demo-front.png");

LoopbackHttpServer::Response pngResponse(const QColor& color)
{
    QImage image(600, 600, QImage::Format_ARGB32);
    image.fill(color);
    LoopbackHttpServer::Response response;
    response.headers = {{"Content-Type", "image/png"}};
    QBuffer buffer(&response.body);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return response;
}

QString centreColour(const QSignalSpy& loaded)
{
    if (loaded.isEmpty())
        return QString();
    const QImage image = loaded.last().at(0).value<QImage>();
    return QColor(image.pixel(image.width() / 2, image.height() / 2)).name();
}

} // namespace

class TestCoverArtLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void failingReplyIsReported_data();
    void failingReplyIsReported();
    void endlessCoverReplyIsCutNearTheCap();
    void staleReplyIsDropped_data();
    void staleReplyIsDropped();
    void coverAskedForAgainOnItsWayIsFetchedOnce_data();
    void coverAskedForAgainOnItsWayIsFetchedOnce();
    void coverFetchedBeforeComesFromCache();
    void coversShareOneManagerAndCache();
    void addressThePolicyRefusesIsNotFetched_data();
    void addressThePolicyRefusesIsNotFetched();

private:
    void loadExpectingFailure(const LoopbackHttpServer::Response& response);
    // Every reply is handled, and gone, before the test looks.
    void drain(const CoverArtLoader& loader);

    LoopbackHttpServer server;
};

void TestCoverArtLoader::initTestCase()
{
    QVERIFY(server.start());
}

void TestCoverArtLoader::init()
{
    server.clearResponses();
    server.clearRequests();
    QDir(QDir(Paths::getAppDataPath()).filePath(QStringLiteral("cache"))).removeRecursively();
}

void TestCoverArtLoader::drain(const CoverArtLoader& loader)
{
    QTRY_COMPARE_WITH_TIMEOUT(loader.findChildren<QNetworkReply*>().size(), 0, ReplyTimeoutMs);
}

void TestCoverArtLoader::loadExpectingFailure(const LoopbackHttpServer::Response& response)
{
    server.setResponse(CoverPath, response);
    CoverArtLoader loader;
    QSignalSpy loaded(&loader, &CoverArtLoader::onCoverArtLoaded);
    QSignalSpy failed(&loader, &CoverArtLoader::onCoverArtFailed);
    QVERIFY(loader.load(server.url(CoverPath)));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, ReplyTimeoutMs);
    drain(loader);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(loaded.count(), 0);
}

void TestCoverArtLoader::failingReplyIsReported_data()
{
    QTest::addColumn<LoopbackHttpServer::Response>("response");
    QTest::newRow("server error") << LoopbackHttpServer::Response::withStatus(500, "broken");
    QTest::newRow("silent server") << LoopbackHttpServer::Response::silent();
    LoopbackHttpServer::Response huge = pngResponse(Qt::red);
    huge.body += QByteArray(CoverArtLoader::MaxCoverArtBytes, '\0');
    QTest::newRow("oversized reply") << huge;
}

void TestCoverArtLoader::failingReplyIsReported()
{
    QFETCH(LoopbackHttpServer::Response, response);
    loadExpectingFailure(response);
}

// The network thread may not run ahead of the loader: what the server got rid of stays near the cap, where a body
// buffered without bound reached gigabytes before the loader looked.
void TestCoverArtLoader::endlessCoverReplyIsCutNearTheCap()
{
    LoopbackHttpServer::Response endless;
    endless.headers = {{"Content-Type", "image/png"}};
    endless.endlessChunks = true;
    const qint64 before = server.streamedBytes();
    loadExpectingFailure(endless);
    if (QTest::currentTestFailed())
        return;
    const qint64 streamed = server.streamedBytes() - before;
    QVERIFY2(streamed > CoverArtLoader::MaxCoverArtBytes, qPrintable(QString::number(streamed)));
    QVERIFY2(streamed < CoverArtLoader::MaxCoverArtBytes + 32 * 1024 * 1024, qPrintable(QString::number(streamed)));
}

void TestCoverArtLoader::staleReplyIsDropped_data()
{
    QTest::addColumn<bool>("superseded");
    QTest::newRow("forgotten") << false;
    QTest::newRow("another cover asked for") << true;
}

void TestCoverArtLoader::staleReplyIsDropped()
{
    QFETCH(bool, superseded);
    LoopbackHttpServer::Response slow = pngResponse(QColor(40, 90, 160));
    slow.delayMs = 2500;
    server.setResponse(CoverPath, slow);
    const QString otherPath = QStringLiteral("/covers/gb/other-front.png");
    server.setResponse(otherPath, pngResponse(QColor(200, 30, 30)));
    CoverArtLoader loader;
    QSignalSpy loaded(&loader, &CoverArtLoader::onCoverArtLoaded);
    QSignalSpy failed(&loader, &CoverArtLoader::onCoverArtFailed);
    QVERIFY(loader.load(server.url(CoverPath)));
    QTRY_VERIFY_WITH_TIMEOUT(server.requestCount() >= 1, ReplyTimeoutMs);
    if (superseded)
        QVERIFY(loader.load(server.url(otherPath)));
    else
        loader.forget();

    // The late reply arrives and is handled, and goes.
    drain(loader);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(loaded.count(), superseded ? 1 : 0);
    if (superseded)
        QCOMPARE(centreColour(loaded), QStringLiteral("#c81e1e"));
}

void TestCoverArtLoader::coverAskedForAgainOnItsWayIsFetchedOnce_data()
{
    QTest::addColumn<bool>("forgottenBetween");
    QTest::newRow("asked twice") << false;
    // What a reader change does: the cartridge's cover was asked for when it connected.
    QTest::newRow("forgotten, then asked again") << true;
}

void TestCoverArtLoader::coverAskedForAgainOnItsWayIsFetchedOnce()
{
    QFETCH(bool, forgottenBetween);
    LoopbackHttpServer::Response slow = pngResponse(QColor(40, 90, 160));
    slow.delayMs = 1000;
    server.setResponse(CoverPath, slow);
    CoverArtLoader loader;
    QSignalSpy loaded(&loader, &CoverArtLoader::onCoverArtLoaded);
    QVERIFY(loader.load(server.url(CoverPath)));
    QTRY_VERIFY_WITH_TIMEOUT(server.requestCount() >= 1, ReplyTimeoutMs);
    if (forgottenBetween)
        loader.forget();
    QVERIFY(loader.load(server.url(CoverPath)));

    drain(loader);
    QCOMPARE(server.requestCount(), 1);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(centreColour(loaded), QStringLiteral("#285aa0"));
}

void TestCoverArtLoader::coverFetchedBeforeComesFromCache()
{
    LoopbackHttpServer::Response cacheable = pngResponse(QColor(40, 90, 160));
    cacheable.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=3600")));
    server.setResponse(CoverPath, cacheable);
    CoverArtLoader loader;
    QSignalSpy loaded(&loader, &CoverArtLoader::onCoverArtLoaded);
    QVERIFY(loader.load(server.url(CoverPath)));
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, ReplyTimeoutMs);
    drain(loader);
    QCOMPARE(centreColour(loaded), QStringLiteral("#285aa0"));
    const int requests = server.requestCount();
    QVERIFY(requests >= 1);
    QVERIFY(!loader.getCacheDir().isEmpty());

    loader.forget();
    QVERIFY(loader.load(server.url(CoverPath)));
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, ReplyTimeoutMs);
    drain(loader);
    QCOMPARE(server.requestCount(), requests);
    QCOMPARE(centreColour(loaded), QStringLiteral("#285aa0"));
}

// Two disk caches on one folder would each count and expire the other's files.
void TestCoverArtLoader::coversShareOneManagerAndCache()
{
    server.setResponse(CoverPath, pngResponse(QColor(40, 90, 160)));
    CoverArtLoader first;
    CoverArtLoader second;
    QVERIFY(first.load(server.url(CoverPath)));
    QVERIFY(second.load(server.url(CoverPath)));
    const QList<QNetworkReply*> firstReplies = first.findChildren<QNetworkReply*>();
    const QList<QNetworkReply*> secondReplies = second.findChildren<QNetworkReply*>();
    QCOMPARE(firstReplies.size(), 1);
    QCOMPARE(secondReplies.size(), 1);
    QVERIFY(firstReplies.first()->manager());
    QCOMPARE(firstReplies.first()->manager(), secondReplies.first()->manager());
    QVERIFY(firstReplies.first()->manager()->cache());
    drain(first);
    drain(second);
}

void TestCoverArtLoader::addressThePolicyRefusesIsNotFetched_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::newRow("http to another machine") << QUrl(QStringLiteral("http://192.0.2.1/covers/gb/front.png"));
    QTest::newRow("https with user information")
        << QUrl(QStringLiteral("https://user:secret@192.0.2.1/covers/gb/front.png"));
    QTest::newRow("local file") << QUrl(QStringLiteral("file:///dev/zero"));
}

void TestCoverArtLoader::addressThePolicyRefusesIsNotFetched()
{
    QFETCH(QUrl, url);
    CoverArtLoader loader;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cover art address refused")));
    QVERIFY(!loader.load(url));
    QVERIFY(loader.findChildren<QNetworkReply*>().isEmpty());
}

QTEST_GUILESS_MAIN(TestCoverArtLoader)
#include "tst_coverartloader.moc"
