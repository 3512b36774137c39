/*
 * Carries a login from the attempt to the stored credentials. An attempt method checks its input
 * and starts the client's asynchronous login; the answer comes back through the static
 * loginCallback, and handleLoginResponse either reports a failure or copies the user record,
 * stores it and emits the success signal. The user name and token are kept both in the settings
 * store and in members guarded by a mutex, while the logged-in flag can be read without it. The
 * constructor loads the stored pair, so a login with the saved token can follow at once.
 */
#include "achievements/RALoginHandler.h"

#include "achievements/RAServiceAddresses.h"
#include "services/CrashReporter.h"
#include "services/SettingsStore.h"

#include <QByteArray>
#include <QDebug>
#include <QMutexLocker>

namespace {
const QString credentialsGroup = QStringLiteral("RACredentials");
const QString usernameKey = QStringLiteral("username");
const QString tokenKey = QStringLiteral("token");
const QString breadcrumbCategory = QStringLiteral("retroachievements");
// Far above what the service hands out, and far below what a reply could otherwise carry into the settings file.
constexpr size_t maxNameBytes = 64;
constexpr size_t maxTokenBytes = 256;

// Scanning stops after maxBytes + 1 bytes, so an overlong text is recognised without walking to
// its end. With a limit of 64, a 64-byte name passes and a longer one yields 65 and fails.
bool isPresentWithin(const char* text, size_t maxBytes)
{
    return text && *text && qstrnlen(text, maxBytes + 1) <= maxBytes;
}
} // namespace

// The media address is read once here; a setting changed later reaches the picture addresses of a
// handler created afterwards.
RALoginHandler::RALoginHandler(rc_client_t* client, QObject* parent)
    : QObject(parent), m_client(client),
      m_userPictureBase(RAServiceAddresses::mediaHost().toString(QUrl::StripTrailingSlash) +
                        QStringLiteral("/UserPic/"))
{
    loadSavedCredentials();
}

// The settings are read before the lock is taken, so the mutex covers just the two assignments.
// Missing keys give empty texts, which attemptLoginWithSavedToken treats as no saved login.
void RALoginHandler::loadSavedCredentials()
{
    SettingsStore* store = SettingsStore::instance();
    const QString username = store->getGroupString(credentialsGroup, usernameKey, QString());
    const QString token = store->getGroupString(credentialsGroup, tokenKey, QString());
    QMutexLocker locker(&m_mutex);
    m_username = username;
    m_token = token;
}

// Bad input is reported through the signal before this returns. The handler passes itself as user
// data, so it has to outlive the pending login.
void RALoginHandler::attemptLoginWithPassword(QString username, QString password)
{
    if (!m_client) {
        emit onLoginFailed(QStringLiteral("Client not initialized."));
        return;
    }
    if (username.isEmpty() || password.isEmpty()) {
        emit onLoginFailed(QStringLiteral("Username or password empty."));
        return;
    }
    qDebug() << "RA Login: Attempting login for" << username;
    // The client receives bare pointers into these buffers, so they must live until the call
    // returns; by then the request text has been built from them.
    const QByteArray user = username.toUtf8();
    const QByteArray secret = password.toUtf8();
    rc_client_begin_login_with_password(m_client, user.constData(), secret.constData(), loginCallback, this);
}

void RALoginHandler::attemptLoginWithToken(QString username, QString token)
{
    if (!m_client) {
        emit onLoginFailed(QStringLiteral("Client not initialized."));
        return;
    }
    if (username.isEmpty() || token.isEmpty()) {
        emit onLoginFailed(QStringLiteral("Username or token empty."));
        return;
    }
    const QByteArray user = username.toUtf8();
    const QByteArray secret = token.toUtf8();
    rc_client_begin_login_with_token(m_client, user.constData(), secret.constData(), loginCallback, this);
}

// Stays silent when there is no client or no saved pair, so a first start without credentials is
// not reported as a failed login.
void RALoginHandler::attemptLoginWithSavedToken()
{
    if (!m_client)
        return;
    QString username;
    QString token;
    {
        // The lock is released before the login starts: the callback can run before that call
        // returns, and storing credentials takes this same non-recursive mutex.
        QMutexLocker locker(&m_mutex);
        username = m_username;
        token = m_token;
    }
    if (username.isEmpty() || token.isEmpty())
        return;
    attemptLoginWithToken(username, token);
}

void RALoginHandler::loginCallback(int result, const char* errorMessage, rc_client_t*, void* userdata)
{
    if (!userdata)
        return;
    // The client passes no message on success, so the text of the result code stands in for it.
    const QString message = QString::fromUtf8(errorMessage ? errorMessage : rc_error_str(result));
    static_cast<RALoginHandler*>(userdata)->handleLoginResponse(result, message);
}

void RALoginHandler::handleLoginResponse(int result, QString message)
{
    if (!m_client)
        return;
    // A failed login leaves the stored credentials in place, so a later attempt can use the saved
    // token again.
    if (result != RC_OK) {
        m_loggedIn.store(false);
        CrashReporter::addWarningBreadcrumb(breadcrumbCategory, QStringLiteral("Login failed"),
                                            {{QStringLiteral("error"), message}});
        qWarning().noquote() << "RA Login: Failed -" << message;
        emit onLoginFailed(message);
        return;
    }
    // The record belongs to the client: its texts are copied before anything else runs.
    QString username;
    QString token;
    QString displayName;
    uint score = 0;
    uint scoreSoftcore = 0;
    bool complete = false;
    if (const rc_client_user_t* user = rc_client_get_user_info(m_client)) {
        // An empty display name is accepted, but an empty user name or token is not.
        complete = isPresentWithin(user->username, maxNameBytes) && isPresentWithin(user->token, maxTokenBytes) &&
                   user->display_name && qstrnlen(user->display_name, maxNameBytes + 1) <= maxNameBytes;
        if (complete) {
            username = QString::fromUtf8(user->username);
            token = QString::fromUtf8(user->token);
            displayName = QString::fromUtf8(user->display_name);
            score = user->score;
            scoreSoftcore = user->score_softcore;
        }
    }
    if (!complete) {
        m_loggedIn.store(false);
        CrashReporter::addWarningBreadcrumb(breadcrumbCategory,
                                            QStringLiteral("Login succeeded but user info invalid"));
        qWarning() << "RA Login: OK, but user info invalid.";
        emit onLoginFailed(QStringLiteral("Login OK, but user info invalid."));
        return;
    }
    // Stored before the signal goes out, so that a directly connected slot already sees
    // isLoggedIn() and the picture address of the new user.
    saveCredentials(username, token);
    CrashReporter::addInfoBreadcrumb(breadcrumbCategory, QStringLiteral("User logged in"),
                                     {{QStringLiteral("username"), username}});
    emit onLoginSucceeded(username, displayName, score, scoreSoftcore);
}

void RALoginHandler::saveCredentials(const QString& username, const QString& token)
{
    QMutexLocker locker(&m_mutex);
    SettingsStore* store = SettingsStore::instance();
    store->setGroupValue(credentialsGroup, usernameKey, username);
    store->setGroupValue(credentialsGroup, tokenKey, token);
    // The token stands for the password: the file holding it is for its owner's eyes only.
    store->restrictFileToOwner();
    // Set with the stored keys under one lock: a logout on "RetroThread" sees both or neither.
    m_loggedIn.store(true);
    m_username = username;
    m_token = token;
}

// The caller holds m_mutex; locking it again here would deadlock.
void RALoginHandler::clearSavedCredentials()
{
    SettingsStore* store = SettingsStore::instance();
    store->removeGroupKey(credentialsGroup, usernameKey);
    store->removeGroupKey(credentialsGroup, tokenKey);
}

// The stored keys are removed even when nobody is logged in, so a saved token from an earlier
// session goes too.
void RALoginHandler::logout()
{
    {
        QMutexLocker locker(&m_mutex);
        if (m_loggedIn.load()) {
            CrashReporter::addInfoBreadcrumb(breadcrumbCategory, QStringLiteral("User logged out"),
                                             {{QStringLiteral("username"), m_username}});
            qDebug() << "RA Login: Logging out" << m_username;
        }
        clearSavedCredentials();
        m_loggedIn.store(false);
        m_username.clear();
        m_token.clear();
    }
    // Emitted after the mutex is released, because a directly connected slot may call
    // getUserPictureUrl(), which locks it.
    emit onLoggedOut();
}

QString RALoginHandler::getUserPictureUrl() const
{
    if (!m_loggedIn.load())
        return QString();
    QMutexLocker locker(&m_mutex);
    // Covers a logout that ran between the flag test above and the lock.
    if (m_username.isEmpty())
        return QString();
    return m_userPictureBase + m_username + QStringLiteral(".png");
}
