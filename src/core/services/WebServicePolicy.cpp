/*
 * Builds addresses and requests for web services and holds the replies to one policy: https, or
 * http to this machine, with peer verification, approved redirects and a capped body. serviceUrl()
 * turns a setting into an address, request() prepares the transfer, and watch() must go on the
 * reply at once, since signals emitted earlier are missed. The body gathers in a child object of
 * the reply until takeBody() hands it over. A breach goes through refuse(), which marks the reply
 * for wasRefused() and aborts it.
 */
#include "services/WebServicePolicy.h"

#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QDebug>
#include <QFile>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

const char* const refusedProperty = "vistrelRefused";
constexpr qint64 maxCaFileBytes = 4 * 1024 * 1024;
constexpr qint64 readAheadBytes = 256 * 1024;
const char* const replyBodyName = "vistrelReplyBody";

// The body of a watched reply as read so far; a child of the reply, so it goes with it.
class ReplyBody : public QObject
{
public:
    explicit ReplyBody(QNetworkReply* reply) : QObject(reply) { setObjectName(QLatin1String(replyBodyName)); }
    QByteArray data;
};

// Compares literally, without a name lookup: a host name other than localhost parses to a null
// address and matches neither loopback address.
bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return address == QHostAddress(QHostAddress::LocalHost) || address == QHostAddress(QHostAddress::LocalHostIPv6);
}

// Taken only from a regular file, opened without blocking: a pipe or a device named in the setting would hold the
// thread that builds the request for ever (and the quit that waits for that thread).
QList<QSslCertificate> readCaFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Saved first, because building the log message may overwrite errno.
        const int error = errno;
        qWarning() << "Extra certificate authorities not read from" << path << "-" << qt_error_string(error);
        return {};
    }
    struct stat info = {};
    // Checks the open descriptor rather than the path, so the file examined is the one read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maxCaFileBytes) {
        ::close(fd);
        qWarning() << "Extra certificate authorities not read from" << path << "- not a regular file of at most"
                   << maxCaFileBytes << "bytes";
        return {};
    }
    QFile file;
    // On success the QFile owns the descriptor and closes it; only the failure branch closes it by
    // hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        qWarning() << "Extra certificate authorities not read from" << path << "-" << file.errorString();
        return {};
    }
    // The read is bounded again in case the file grew after the size check.
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(file.read(maxCaFileBytes), QSsl::Pem);
    if (certificates.isEmpty())
        qWarning() << "No PEM certificate in the extra certificate authorities file" << path;
    return certificates;
}

// Read once per path named in the setting, not at every request.
QList<QSslCertificate> extraCaCertificates()
{
    const QString path = SettingsStore::instance()->getString(SettingsKeys::EXTRA_CA_CERTIFICATES_FILE, QString());
    if (path.isEmpty())
        return {};
    static QMutex mutex;
    static QString readPath;
    static QList<QSslCertificate> certificates;
    QMutexLocker locker(&mutex);
    // An empty result is remembered too, so a failed read is not retried, nor an edited file
    // reloaded, while the path stays the same.
    if (path != readPath) {
        certificates = readCaFile(path);
        readPath = path;
    }
    return certificates;
}

void refuse(QNetworkReply* reply, const QString& why)
{
    if (reply->property(refusedProperty).toBool())
        return;
    // The mark must precede abort(), which emits finished() synchronously: handlers running then
    // already see wasRefused() as true.
    reply->setProperty(refusedProperty, true);
    qWarning().noquote() << "Transfer from" << WebServicePolicy::loggedUrl(reply->request().url()) << "refused:" << why;
    reply->abort();
}

} // namespace

// Returns an empty QUrl when the configured address is refused, so callers must check for that. A
// blank setting falls back to defaultBase, which passes the same check.
QUrl WebServicePolicy::serviceUrl(const QString& settingKey, const QString& defaultBase, const QString& path)
{
    QString base = SettingsStore::instance()->getString(settingKey, defaultBase).trimmed();
    if (base.isEmpty())
        base = defaultBase;
    QUrl url(base, QUrl::StrictMode);
    if (!isPermitted(url) || url.hasQuery() || url.hasFragment()) {
        qWarning().noquote() << "The address in" << settingKey
                             << "is refused: it must be https (http only to this machine) without a query";
        return QUrl();
    }
    QString joined = url.path();
    // Trailing slashes go because path brings its own leading one: "/api//" and "/games" give
    // "/api/games".
    while (joined.endsWith(QLatin1Char('/')))
        joined.chop(1);
    url.setPath(joined + path);
    return url;
}

bool WebServicePolicy::isPermitted(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

// A reply to this request needs watch() or watchRedirects(): under the user-verified policy a
// redirect waits until redirectAllowed() is emitted.
QNetworkRequest WebServicePolicy::request(const QUrl& url, int transferTimeoutMs)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(transferTimeoutMs);
    // Every hop is checked against the policy: Qt's default would follow an http address to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QList<QSslCertificate> extra = extraCaCertificates();
    // Added to the default authorities for this request only; the process-wide configuration stays
    // unchanged.
    if (!extra.isEmpty())
        tls.addCaCertificates(extra);
    request.setSslConfiguration(tls);
    return request;
}

void WebServicePolicy::watch(QNetworkReply* reply, qint64 maxBodyBytes)
{
    // The network thread reads ahead only as far as the read buffer, and the body is taken out of it as it arrives:
    // a body past the cap is cut off near the cap instead of being queued to this thread without bound.
    reply->setReadBufferSize(qMin(maxBodyBytes + 1, readAheadBytes));
    auto* body = new ReplyBody(reply);
    QObject::connect(reply, &QNetworkReply::readyRead, body, [reply, body, maxBodyBytes] {
        if (wasRefused(reply))
            return;
        // Reads at most one byte past the cap, enough to detect an excess: with a cap of 100 and
        // 40 bytes held, it asks for 61.
        body->data += reply->read(maxBodyBytes + 1 - body->data.size());
        if (body->data.size() > maxBodyBytes)
            refuse(reply, QStringLiteral("the body is larger than %1 bytes").arg(maxBodyBytes));
    });
    watchRedirects(reply);
    // Refuses early when the announced length exceeds the cap. An unknown length is reported as -1
    // and passes, leaving the count of received bytes to decide.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, maxBodyBytes](qint64 received, qint64 total) {
                         if (received > maxBodyBytes || total > maxBodyBytes)
                             refuse(reply, QStringLiteral("the body is larger than %1 bytes").arg(maxBodyBytes));
                     });
}

void WebServicePolicy::watchRedirects(QNetworkReply* reply)
{
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        if (isPermitted(target))
            emit reply->redirectAllowed();
        else
            refuse(reply, QStringLiteral("redirected to an address that is not https"));
    });
}

bool WebServicePolicy::wasRefused(const QNetworkReply* reply)
{
    return reply->property(refusedProperty).toBool();
}

// Empties the stored body, so a second call returns only what arrived since. After a refusal it
// can return a partial body; check wasRefused() first.
QByteArray WebServicePolicy::takeBody(QNetworkReply* reply)
{
    auto* body =
        static_cast<ReplyBody*>(reply->findChild<QObject*>(QLatin1String(replyBodyName), Qt::FindDirectChildrenOnly));
    if (!body)
        return reply->readAll();
    // Picks up bytes still in the reply's buffer that no readyRead handler has taken.
    body->data += reply->readAll();
    return std::exchange(body->data, QByteArray());
}

// Gives the reply's error text with the query strings cut out, fit for a log.
QString WebServicePolicy::errorText(const QNetworkReply* reply)
{
    QString text = reply->errorString();
    const QString logged = loggedUrl(reply->url());
    // After a redirect the reply's address differs from the requested one, and the text may quote
    // either.
    for (const QUrl& url : {reply->url(), reply->request().url()}) {
        // Whole addresses are replaced before bare queries; removing a query first would keep the
        // full address from matching.
        for (const QString& full : {url.toString(), url.toString(QUrl::FullyEncoded)}) {
            if (!full.isEmpty())
                text.replace(full, logged);
        }
        for (const QString& query : {url.query(), url.query(QUrl::FullyEncoded), url.query(QUrl::FullyDecoded)}) {
            if (!query.isEmpty())
                text.replace(query, QString());
        }
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The status is absent when no HTTP response arrived, for instance after a failed connection.
    if (status.isValid())
        text += QStringLiteral(" (HTTP status %1)").arg(status.toInt());
    return text;
}

QString WebServicePolicy::loggedUrl(const QUrl& url)
{
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}
