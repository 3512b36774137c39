// test-labels: unit integration
// test-timeout: 240
#include "achievements/RANetworkHandler.h"
#include "achievements/RAServiceAddresses.h"
#include "services/LogMessageHandler.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"
#include "support/FakeAchievementsService.h"
#include "support/ThreadDrain.h"
#include "support/ThreadHold.h"

#include <rcheevos/rc_api_user.h>

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <thread>

namespace {

// Drives the achievements network handler against a fake service on loopback and checks what goes
// out, what comes back to the callbacks, and on which thread. init() starts a fresh service for
// each test row and puts its address into the settings and into rcheevos; the test then makes one
// handler, which cleanup() deletes before the service. Callbacks run on the handler's network
// thread while the test thread polls, so results gather behind a mutex or in atomics. One run log
// spans the whole run, and the last test closes and searches it, so that test has to stay last.
constexpr int WaitMs = 20000;
const QString userName = QStringLiteral("Ada");
const QString password = QStringLiteral("pw-Secret-4711");
const QString token = QStringLiteral("tk-Hidden-0815");

struct Answer
{
    int status = 0;
    QByteArray body;
    QThread* thread = nullptr;
};

// Collects the client callbacks of one test, from whatever thread they come.
class Answers
{
public:
    // Static, so that it can be passed as the plain C callback; data carries the Answers object,
    // which therefore has to outlive each request started with it.
    static void record(const rc_api_server_response_t* response, void* data)
    {
        auto* self = static_cast<Answers*>(data);
        QMutexLocker locker(&self->m_mutex);
        // Building the QByteArray from pointer and length makes a deep copy, so the body can still
        // be read after the callback has returned, and zero bytes inside it survive.
        self->m_answers.append(Answer{response->http_status_code,
                                      QByteArray(response->body, static_cast<qsizetype>(response->body_length)),
                                      QThread::currentThread()});
    }
    // Returns a copy taken under the lock, so a test can walk the list while the network thread is
    // still appending to the original.
    QList<Answer> all() const
    {
        QMutexLocker locker(&m_mutex);
        return m_answers;
    }
    int count() const { return all().size(); }

private:
    mutable QMutex m_mutex;
    QList<Answer> m_answers;
};

// Requests as the packaged library builds them, released when the test ends.
class LibraryRequest
{
public:
    // Zeroed first, so that the destructor has defined contents to work on even when the builder
    // failed or never ran.
    LibraryRequest() { std::memset(&request, 0, sizeof(request)); }
    ~LibraryRequest() { rc_api_destroy_request(&request); }
    rc_api_request_t request;
};

std::unique_ptr<LibraryRequest> passwordLogin()
{
    // Kept on the heap and handed on by pointer, because the request's buffer holds its first data
    // block inside itself: a copied or moved request would still point into the old object.
    auto built = std::make_unique<LibraryRequest>();
    const QByteArray user = userName.toUtf8();
    const QByteArray secret = password.toUtf8();
    rc_api_login_request_t parameters{};
    parameters.username = user.constData();
    parameters.password = secret.constData();
    // The builder writes the encoded parameters into the request's own buffer, so user and secret
    // may go at the end of this function. A failure becomes a null pointer, which the tests check
    // before use.
    if (rc_api_init_login_request(&built->request, &parameters) != 0)
        return nullptr;
    return built;
}

std::unique_ptr<LibraryRequest> tokenLogin()
{
    auto built = std::make_unique<LibraryRequest>();
    const QByteArray user = userName.toUtf8();
    const QByteArray secret = token.toUtf8();
    rc_api_login_request_t parameters{};
    parameters.username = user.constData();
    // Setting api_token instead of password makes the library send the credential as parameter
    // "t", which requestFromAnotherThreadGoesOutOnNetworkThread() looks for.
    parameters.api_token = secret.constData();
    if (rc_api_init_login_request(&built->request, &parameters) != 0)
        return nullptr;
    return built;
}

// The clause depends only on the library's version, so any non-null client stands for one.
rc_client_t* someClient()
{
    // No client is ever constructed in this storage, so the pointer may go only to calls that do
    // not read through it, such as setUserAgent() with its null check.
    static char storage[16];
    return reinterpret_cast<rc_client_t*>(storage);
}

QString expectedUserAgent()
{
    // The version and the system name have to match what makeHandler() passes in. The library
    // clause is pinned to the packaged rcheevos, so a library update changes this text.
    return QStringLiteral("Vistrel/1.9.0 (%1) rcheevos/10.6").arg(QSysInfo::prettyProductName());
}

void onNetworkThread(RANetworkHandler* handler, const std::function<void()>& work)
{
    // Blocks until the work has run on the handler's thread. Calling this from that same thread
    // would deadlock.
    QMetaObject::invokeMethod(handler, work, Qt::BlockingQueuedConnection);
}

// Finds a port where a connection is refused, by listening on one and letting it go again. Returns
// 0 if the probe could not start, which the caller has to check.
quint16 closedPort()
{
    LoopbackHttpServer probe;
    if (!probe.start())
        return 0;
    const quint16 port = probe.port();
    probe.stop();
    return port;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, takes the rows from the matching
// _data slot, and calls init() and cleanup() around each row.
class TestRANetworkHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formDataChoosesPostOrGet_data();
    void formDataChoosesPostOrGet();
    void userAgentNamesVersionSystemAndLibrary();
    void userAgentWithoutClauseEndsAtParenthesis();
    void replyReachesClientWithItsStatus_data();
    void replyReachesClientWithItsStatus();
    void requestFromAnotherThreadGoesOutOnNetworkThread();
    void abortAllFromAnotherThreadDropsEveryCallback_data();
    void abortAllFromAnotherThreadDropsEveryCallback();
    void imageDownloadGivesBodyOrEmpty_data();
    void imageDownloadGivesBodyOrEmpty();
    void shutdownFromAnotherThreadEndsNetworkThread();
    // Last: it reads the run log of everything above.
    void noLogLineHoldsPasswordOrToken();

private:
    // Stores the new handler in m_handler as well, so that cleanup() deletes it even when a failed
    // check returns from the test early. A second call in one test would lose the first handler.
    RANetworkHandler* makeHandler();

    // Holds the run log until the test object goes, so the log outlives the single tests that
    // write to it.
    QTemporaryDir m_logFolder;
    std::unique_ptr<FakeAchievementsService> m_service;
    RANetworkHandler* m_handler = nullptr;
};

void TestRANetworkHandler::initTestCase()
{
    util::setApplicationIdentity();
    QVERIFY(m_logFolder.isValid());
    // Installed once, before the first handler exists, so that the log read by the last test also
    // covers the tests before it.
    installLogMessageHandler(m_logFolder.path(), true);
}

void TestRANetworkHandler::init()
{
    m_service = std::make_unique<FakeAchievementsService>();
    QVERIFY(m_service->start());
    FakeAchievementsService::User user;
    user.name = userName;
    user.password = password;
    user.token = token;
    user.displayName = QStringLiteral("Ada L.");
    user.score = 120;
    user.softcoreScore = 35;
    m_service->addUser(user);
    const QString base = m_service->baseUrl().toString();
    // Written anew for each row, because the "closed" row of replyReachesClientWithItsStatus()
    // leaves the API address pointing at a dead port.
    for (const QString& key : {SettingsKeys::ACHIEVEMENTS_API_URL, SettingsKeys::ACHIEVEMENTS_IMAGE_URL,
                               SettingsKeys::ACHIEVEMENTS_MEDIA_URL, SettingsKeys::ACHIEVEMENTS_SITE_URL})
        SettingsStore::instance()->setValue(key, base);
    // rcheevos puts the host into the URL while it builds a request, so the addresses have to
    // reach the library before passwordLogin() or tokenLogin() is called.
    RAServiceAddresses::applyToLibrary();
}

void TestRANetworkHandler::cleanup()
{
    // The handler goes before the service, so no request outlives the server it was sent to.
    // Deleting a null pointer does nothing, which covers an init() that failed before a handler
    // was made.
    delete m_handler;
    m_handler = nullptr;
    m_service.reset();
}

RANetworkHandler* TestRANetworkHandler::makeHandler()
{
    m_handler = new RANetworkHandler();
    m_handler->setUserAgent(someClient(), QStringLiteral("1.9.0"), QSysInfo::prettyProductName());
    return m_handler;
}

void TestRANetworkHandler::formDataChoosesPostOrGet_data()
{
    QTest::addColumn<QByteArray>("formData");
    QTest::addColumn<bool>("nullFormData");
    QTest::addColumn<QByteArray>("method");

    QTest::newRow("form") << QByteArray("r=gameid&m=00") << false << QByteArray("POST");
    // An empty QByteArray still gives a non-null pointer, to a single terminating zero. This row
    // therefore tests an empty string, and the next one a null pointer; both have to end up as
    // GET.
    QTest::newRow("empty form") << QByteArray() << false << QByteArray("GET");
    QTest::newRow("no form") << QByteArray() << true << QByteArray("GET");
}

void TestRANetworkHandler::formDataChoosesPostOrGet()
{
    QFETCH(QByteArray, formData);
    QFETCH(bool, nullFormData);
    QFETCH(QByteArray, method);

    RANetworkHandler* handler = makeHandler();
    // The query says m=0 where the form says m=00, so a body taken from the URL by mistake would
    // not match.
    const QByteArray url = m_service->baseUrl().toString().toUtf8() + "/dorequest.php?r=gameid&m=0";
    rc_api_request_t request{};
    request.url = url.constData();
    request.post_data = nullFormData ? nullptr : formData.constData();
    Answers answers;
    handler->performRequest(&request, &Answers::record, &answers);
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, WaitMs);

    const LoopbackHttpServer::Request sent = m_service->server().lastRequest();
    QCOMPARE(sent.method, method);
    QCOMPARE(sent.header("User-Agent"), expectedUserAgent().toUtf8());
    if (method == "POST") {
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(sent.body, formData);
    } else {
        QVERIFY(sent.body.isEmpty());
        QVERIFY(!sent.hasHeader("Content-Type"));
    }
}

void TestRANetworkHandler::userAgentNamesVersionSystemAndLibrary()
{
    RANetworkHandler* handler = makeHandler();
    QCOMPARE(QString::fromUtf8(handler->userAgent()), expectedUserAgent());

    const QByteArray png = FakeAchievementsService::makePng(2, 2, 0x336699ff);
    m_service->setImage(QStringLiteral("/UserPic/Ada.png"), png);
    auto login = passwordLogin();
    QVERIFY(login);
    Answers answers;
    handler->performRequest(&login->request, &Answers::record, &answers);
    // Atomic because the callback raises it on the network thread while this thread polls it.
    std::atomic<int> images{0};
    handler->downloadImage(RAServiceAddresses::mediaHost().toString() + QStringLiteral("/UserPic/Ada.png"),
                           [&images](const QByteArray&) { ++images; });
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(images.load(), 1, WaitMs);

    // Read only after both callbacks have come, so the list holds the login and the image request,
    // and both have to carry the same User-Agent.
    const QList<LoopbackHttpServer::Request> sent = m_service->server().requests();
    QCOMPARE(sent.size(), 2);
    for (const LoopbackHttpServer::Request& request : sent)
        QCOMPARE(request.header("User-Agent"), expectedUserAgent().toUtf8());
}

void TestRANetworkHandler::userAgentWithoutClauseEndsAtParenthesis()
{
    m_handler = new RANetworkHandler();
    // The expected message has to be announced before the call that logs it; the test also fails
    // if the message never comes.
    QTest::ignoreMessage(QtWarningMsg,
                         "RA Network: rc_client_t* is null, rcheevos clause will be empty for User-Agent.");
    // The system name brings its own parentheses, so the result ends in "))": one closes the name,
    // the other the group around it.
    m_handler->setUserAgent(nullptr, QStringLiteral("1.9.0"), QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    QCOMPARE(m_handler->userAgent(), QByteArray("Vistrel/1.9.0 (Debian GNU/Linux 12 (bookworm))"));
    // A clause of one blank counts as no clause, so no space may trail after the closing
    // parenthesis.
    QCOMPARE(
        RANetworkHandler::buildUserAgent(QStringLiteral("1.9.0"), QStringLiteral("UnknownOS"), QStringLiteral(" ")),
        QStringLiteral("Vistrel/1.9.0 (UnknownOS)"));
}

void TestRANetworkHandler::replyReachesClientWithItsStatus_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("bodyPart");
    QTest::addColumn<bool>("warns");

    QTest::newRow("200") << "normal" << 200 << QByteArray("\"Token\":\"tk-Hidden-0815\"") << false;
    QTest::newRow("401 with the service's error")
        << "wrong password" << 401 << QByteArray("invalid_credentials") << true;
    QTest::newRow("503") << "busy" << 503 << QByteArray("Try later.") << true;
    // -2 is rcheevos' RC_API_SERVER_RESPONSE_RETRYABLE_CLIENT_ERROR and -1 its
    // RC_API_SERVER_RESPONSE_CLIENT_ERROR: the client may try again after a refused connection or
    // a timeout, but not after a cancelled request.
    QTest::newRow("connection refused") << "closed" << -2 << QByteArray() << true;
    QTest::newRow("cancelled by Qt") << "cancelled" << -1 << QByteArray() << false;
    QTest::newRow("silent service") << "silent" << -2 << QByteArray("timed out") << true;
    QTest::newRow("9 MiB body") << "oversized" << -2 << QByteArray() << true;
}

void TestRANetworkHandler::replyReachesClientWithItsStatus()
{
    QFETCH(QString, service);
    QFETCH(int, status);
    QFETCH(QByteArray, bodyPart);
    QFETCH(bool, warns);

    RANetworkHandler* handler = makeHandler();
    // Sixty seconds is longer than the 20 seconds of WaitMs, so outside the "silent" row a result
    // that arrives in time cannot stem from the timeout.
    handler->setTransferTimeout(service == QLatin1String("silent") ? 300 : 60000);
    FakeAchievementsService::User user = m_service->user(userName);
    if (service == QLatin1String("wrong password")) {
        // The request below still carries the usual password; changing the one on the service's
        // side is what makes the login wrong.
        user.password = QStringLiteral("another");
        m_service->addUser(user);
    } else if (service == QLatin1String("busy")) {
        m_service->setStatus(QStringLiteral("login"), 503, "{\"Success\":false,\"Error\":\"Try later.\"}");
    } else if (service == QLatin1String("closed")) {
        const quint16 port = closedPort();
        QVERIFY(port != 0);
        // Both the setting and the library have to be changed before passwordLogin() builds the
        // request, since the host is fixed in its URL from then on.
        SettingsStore::instance()->setValue(SettingsKeys::ACHIEVEMENTS_API_URL,
                                            QStringLiteral("http://127.0.0.1:%1").arg(port));
        RAServiceAddresses::applyToLibrary();
    } else if (service == QLatin1String("cancelled") || service == QLatin1String("silent")) {
        // Both rows leave the request unanswered and differ in what ends it: an abort on the reply
        // in one, the 300 ms timeout in the other.
        m_service->setSilent(QStringLiteral("login"));
    } else if (service == QLatin1String("oversized")) {
        m_service->setBody(QStringLiteral("login"), QByteArray(9 * 1024 * 1024, ' '));
    }

    // A row that warns has to log a matching line or it fails, and a row that does not warn fails
    // on any such line. Both have to be set up before the request starts.
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^RA Network: ")));
    else
        QTest::failOnWarning(QRegularExpression(QStringLiteral("RA Network")));
    auto login = passwordLogin();
    QVERIFY(login);
    Answers answers;
    handler->performRequest(&login->request, &Answers::record, &answers);
    if (service == QLatin1String("cancelled")) {
        // Waits until the service has seen the login, so that there is a reply in progress to
        // abort.
        QTRY_COMPARE_WITH_TIMEOUT(m_service->callCount(QStringLiteral("login")), 1, WaitMs);
        // The replies belong to the network thread, so they are looked up and aborted there. The
        // lookup relies on their being children of the handler.
        onNetworkThread(handler, [handler] {
            for (QNetworkReply* reply : handler->findChildren<QNetworkReply*>())
                reply->abort();
        });
    }
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, WaitMs);
    const Answer answer = answers.all().constFirst();
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.thread, handler->networkThread());
    // Rows without an expected part do not check the body at all; an empty bodyPart does not mean
    // that the body has to be empty.
    if (!bodyPart.isEmpty())
        QVERIFY2(answer.body.contains(bodyPart), answer.body.left(200).constData());
    // The body of an error status has to reach the client as well, because the library's parser
    // takes the service's message from it.
    if (status == 401) {
        rc_api_login_response_t parsed{};
        // The parser is given no length and reads up to a zero byte, which QByteArray keeps after
        // its data.
        QByteArray terminated = answer.body;
        rc_api_process_login_response(&parsed, terminated.constData());
        QCOMPARE(parsed.response.succeeded, 0);
        QCOMPARE(QByteArray(parsed.response.error_message), QByteArray("Wrong user name, password or token."));
        // Comes after the comparisons, because error_message points into memory that this call
        // frees.
        rc_api_destroy_login_response(&parsed);
    }
}

void TestRANetworkHandler::requestFromAnotherThreadGoesOutOnNetworkThread()
{
    RANetworkHandler* handler = makeHandler();
    Answers answers;
    ThreadHold hold;
    // Keeps the network thread busy, so that the request can only wait in its queue while its
    // source is overwritten and freed.
    QVERIFY(hold.hold(handler->networkThread()));
    {
        // The block destroys the request before hold.release(), so a correct login can only come
        // from a copy that performRequest() took on the calling thread.
        auto login = tokenLogin();
        QVERIFY(login);
        std::thread caller([&] { handler->performRequest(&login->request, &Answers::record, &answers); });
        caller.join();
        // The caller's request is freed and its memory reused before the network thread gets to it.
        std::memset(login->request.buffer.data, 'x', sizeof(login->request.buffer.data) - 1);
    }
    // Nothing has been sent yet, although performRequest() has returned: it may only queue the
    // work and must not send from the calling thread.
    QCOMPARE(m_service->server().requestCount(), 0);
    QCOMPARE(answers.count(), 0);
    hold.release();

    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, WaitMs);
    QCOMPARE(answers.all().constFirst().status, 200);
    QCOMPARE(answers.all().constFirst().thread, handler->networkThread());
    const QList<FakeAchievementsService::Call> calls = m_service->calls(QStringLiteral("login"));
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.constFirst().params.value(QStringLiteral("u")), userName);
    QCOMPARE(calls.constFirst().params.value(QStringLiteral("t")), token);
}

void TestRANetworkHandler::abortAllFromAnotherThreadDropsEveryCallback_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("service silent, abort from another thread") << false;
    QTest::newRow("replies already on their way") << true;
}

void TestRANetworkHandler::abortAllFromAnotherThreadDropsEveryCallback()
{
    QFETCH(bool, answered);

    RANetworkHandler* handler = makeHandler();
    m_service->setImage(QStringLiteral("/Badge/00001.png"), FakeAchievementsService::makePng(4, 4, 0xff0000ff));
    if (!answered) {
        m_service->setSilent(QStringLiteral("login"));
        m_service->setSilent(QStringLiteral("image"));
    }
    // With answers, the network thread is stopped inside one call as soon as a request reaches the service, and
    // aborts from there once the replies have been written: their arrival is then queued behind the abort.
    QSemaphore entered;
    // "entered" reports that the network thread has stopped inside the queued call, and "gate"
    // lets it go on to the abort.
    QSemaphore gate;
    // A plain int is enough: the slot's context object is this test, so the slot runs on the test
    // thread, which is also the one that reads the count.
    int received = 0;
    connect(&m_service->server(), &LoopbackHttpServer::requestReceived, this, [&] {
        // Only the first request sets the trap, and only in the answered row; the others are just
        // counted.
        if (++received != 1 || !answered)
            return;
        // Queued rather than blocking, because the call waits for a gate that this same thread
        // opens later; a blocking call would deadlock.
        QMetaObject::invokeMethod(
            handler,
            [&entered, &gate, handler] {
                entered.release();
                gate.acquire();
                handler->abortAll();
            },
            Qt::QueuedConnection);
        // Goes on only once the network thread is held, so that replies written from here on
        // cannot be handled before the abort.
        QVERIFY(entered.tryAcquire(1, WaitMs));
    });

    auto first = passwordLogin();
    auto second = tokenLogin();
    QVERIFY(first && second);
    Answers answers;
    std::atomic<int> images{0};
    handler->performRequest(&first->request, &Answers::record, &answers);
    handler->performRequest(&second->request, &Answers::record, &answers);
    handler->downloadImage(RAServiceAddresses::imageHost().toString() + QStringLiteral("/Badge/00001.png"),
                           [&images](const QByteArray&) { ++images; });
    // In the answered row the network thread is held from the first request on, so the other two
    // may not have gone out yet. In the silent row both logins and the image have to arrive, which
    // makes three.
    QTRY_COMPARE_WITH_TIMEOUT(received >= (answered ? 1 : 3), true, WaitMs);

    if (answered) {
        // Lets the service's event loop write the replies out.
        QVERIFY(ThreadDrain::postedEvents());
        // Opened only after the replies have been written, so that abortAll() runs while they are
        // on their way.
        gate.release();
    } else {
        std::thread caller([handler] { handler->abortAll(); });
        caller.join();
        QCOMPARE(answers.count(), 0);
    }
    // Drained in turn, network, test and network again, so that a callback queued on either
    // thread, or passed from one to the other, would have run before the counts are compared with
    // zero.
    QVERIFY(ThreadDrain::thread(handler->networkThread()));
    QVERIFY(ThreadDrain::postedEvents());
    QVERIFY(ThreadDrain::thread(handler->networkThread()));
    QCOMPARE(answers.count(), 0);
    QCOMPARE(images.load(), 0);
}

void TestRANetworkHandler::imageDownloadGivesBodyOrEmpty_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("delivered");

    QTest::newRow("badge") << "/Badge/00042.png" << FakeAchievementsService::makePng(8, 8, 0x10c030ff) << true;
    QTest::newRow("game icon") << "/Images/000007.png" << FakeAchievementsService::makePng(16, 16, 0xffffffff) << true;
    QTest::newRow("missing") << "/Badge/00043.png" << QByteArray() << false;
    // 1024 * 1024 + 1 = 1048577 bytes, a single byte over 1 MiB, so the row tests the limit right
    // at its edge.
    QTest::newRow("larger than 1 MiB") << "/UserPic/Ada.png" << QByteArray(1024 * 1024 + 1, 'p') << false;
}

void TestRANetworkHandler::imageDownloadGivesBodyOrEmpty()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, stored);
    QFETCH(bool, delivered);

    RANetworkHandler* handler = makeHandler();
    // An empty value means that the path is not registered with the service at all, which gives
    // the "missing" row its failed download.
    if (!stored.isEmpty())
        m_service->setImage(path, stored);
    QMutex mutex;
    QList<QByteArray> bodies;
    QThread* callbackThread = nullptr;
    handler->downloadImage(RAServiceAddresses::imageHost().toString() + path, [&](const QByteArray& body) {
        QMutexLocker locker(&mutex);
        bodies.append(body);
        callbackThread = QThread::currentThread();
    });
    // The lambda runs anew at each poll and drops the lock in between, so the callback can get in
    // to add its body.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QMutexLocker locker(&mutex);
            return !bodies.isEmpty();
        }(),
        WaitMs);
    QMutexLocker locker(&mutex);
    QCOMPARE(bodies.size(), 1);
    QCOMPARE(callbackThread, handler->networkThread());
    if (delivered) {
        QCOMPARE(bodies.constFirst(), stored);
        QVERIFY(bodies.constFirst().startsWith("\x89PNG\r\n\x1a\n"));
    } else {
        // The image callback gets no status, so an empty body is the only sign of a failed
        // download.
        QVERIFY(bodies.constFirst().isEmpty());
    }
}

void TestRANetworkHandler::shutdownFromAnotherThreadEndsNetworkThread()
{
    RANetworkHandler* handler = makeHandler();
    // Leaves the login open, so that shutdown() has a request in progress to end.
    m_service->setSilent(QStringLiteral("login"));
    auto login = passwordLogin();
    QVERIFY(login);
    Answers answers;
    handler->performRequest(&login->request, &Answers::record, &answers);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->callCount(QStringLiteral("login")), 1, WaitMs);
    QCOMPARE(m_service->server().connectionCount(), 1);

    // The thread object has to survive shutdown(), since isFinished() is asked of it afterwards.
    QThread* networkThread = handler->networkThread();
    std::thread caller([handler] { handler->shutdown(); });
    caller.join();
    QVERIFY(networkThread->isFinished());
    QVERIFY(handler->isShutDown());
    // Polled, because the service learns of the closed connection only through its own event loop.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->server().connectionCount(), 0, WaitMs);

    // A second shutdown() and a late abortAll() have to return instead of waiting for a thread
    // that has already ended.
    std::thread again([handler] {
        handler->shutdown();
        handler->abortAll();
    });
    again.join();
    QCOMPARE(answers.count(), 0);

    // Requests after the end are answered at once, as a final failure.
    handler->performRequest(&login->request, &Answers::record, &answers);
    // Compared without polling: with the network thread gone, the callback has to come from inside
    // performRequest(). The count was 0 just before, so the aborted login never called back.
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.all().constFirst().status, RC_API_SERVER_RESPONSE_CLIENT_ERROR);
    QCOMPARE(m_service->callCount(QStringLiteral("login")), 1);
}

void TestRANetworkHandler::noLogLineHoldsPasswordOrToken()
{
    // A login with each credential through every outcome that logs.
    RANetworkHandler* handler = makeHandler();
    handler->setTransferTimeout(300);
    auto byPassword = passwordLogin();
    auto byToken = tokenLogin();
    QVERIFY(byPassword && byToken);
    Answers answers;
    m_service->setStatus(QStringLiteral("login"), 500, "{}");
    handler->performRequest(&byPassword->request, &Answers::record, &answers);
    handler->performRequest(&byToken->request, &Answers::record, &answers);
    // Both failures have to be in before the fault is changed, or the second login could meet the
    // silent service instead of the 500.
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 2, WaitMs);
    m_service->clearFaults();
    m_service->setSilent(QStringLiteral("login"));
    handler->performRequest(&byPassword->request, &Answers::record, &answers);
    handler->performRequest(&byToken->request, &Answers::record, &answers);
    // The count runs on from the first round: two answers with status 500 and two timeouts make
    // four.
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 4, WaitMs);

    // Closed before reading, so that the file holds all that was logged.
    closeRunLog();
    QFile log(getRunLogPath());
    QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(getRunLogPath()));
    const QByteArray text = log.readAll();
    // These three checks show that the failures above did reach the log; without them an empty log
    // would pass the search for secrets.
    QVERIFY(text.contains("RA Network:"));
    QVERIFY(text.contains("timed out"));
    QVERIFY(text.contains("/dorequest.php"));
    QVERIFY(!text.contains(password.toUtf8()));
    QVERIFY(!text.contains(token.toUtf8()));
    QVERIFY(!text.contains(QUrl::toPercentEncoding(password)));
}

QTEST_GUILESS_MAIN(TestRANetworkHandler)
#include "tst_ranetworkhandler.moc"
