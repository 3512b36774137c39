/*
 * Collects facts about the system, the build and the libraries, writes them to the log and passes
 * part of them to the crash reporter as tags and contexts. run() drives it all and takes the
 * stored options from settingsContext(), which filters them in three steps: by key prefix, by
 * excluded word and by value. The SDL version travels as a single number, packed by one function
 * and unpacked by the other.
 */
#include "services/EnvironmentReport.h"

#include "services/BuildInfo.h"
#include "services/CrashReporter.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"

#include <QDebug>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSslSocket>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>
#include <QUrl>

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace {

// A key holding one of these words is never reported: it can only hold something private (the game database and
// archive passphrases are options of their own).
const QStringList excludedWords = {QStringLiteral("token"),      QStringLiteral("refresh"),
                                   QStringLiteral("password"),   QStringLiteral("secret"),
                                   QStringLiteral("credential"), QStringLiteral("passphrase")};

// A value that names a server ("scheme://...") may carry a user name and password or a token in its query: only what
// remains without them is reported; one that cannot be taken apart is not reported at all.
std::optional<QString> reportableValue(const QString& value)
{
    static const QRegularExpression urlLike(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (!urlLike.match(value.trimmed()).hasMatch())
        return value;
    // Strict mode makes a malformed address invalid, where the tolerant mode would try to repair
    // it.
    QUrl url(value.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    url.setUserInfo(QString());
    // A null string removes the query together with its question mark; an empty but non-null one
    // would leave the mark behind.
    url.setQuery(QString());
    return url.toString();
}

} // namespace

// Undoes the packing of sdlVersionNumber(): 2028005 gives major 2, minor 2028 - 2000 = 28 and
// patch 5, hence "2.28.5". This holds while minor and patch stay below 1000.
QString EnvironmentReport::sdlVersionText(int versionNumber)
{
    const int major = versionNumber / 1000000;
    const int minor = versionNumber / 1000 - major * 1000;
    const int patch = versionNumber % 1000;
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

// SDL_GetVersion() reports the library in use at run time, which may be newer than the headers
// this was compiled with.
int EnvironmentReport::sdlVersionNumber()
{
    SDL_version version;
    SDL_GetVersion(&version);
    return version.major * 1000000 + version.minor * 1000 + version.patch;
}

QVariantMap EnvironmentReport::settingsContext()
{
    // Built here, not as a global: the key constants live in another file, whose globals may not be set up yet when
    // this file's are.
    const QStringList optionPrefixes = {SettingsKeys::VISTREL_OPTION_PREFIX, SettingsKeys::RETRO_CORE_OPTION_PREFIX,
                                        SettingsKeys::INTEGRATIONS_PREFIX, QStringLiteral("console")};
    SettingsStore* store = SettingsStore::instance();
    QVariantMap context;
    for (const QString& key : store->allKeys()) {
        // The first prefix in the list that matches is the one cut off below, so the order matters
        // if one prefix begins with another.
        const auto prefix = std::find_if(optionPrefixes.cbegin(), optionPrefixes.cend(),
                                         [&key](const QString& candidate) { return key.startsWith(candidate); });
        if (prefix == optionPrefixes.cend()) {
            continue;
        }
        // The words are looked for anywhere in the key and in any case, so a key ending in
        // "AuthToken" is dropped because of "token".
        const bool excluded = std::any_of(excludedWords.cbegin(), excludedWords.cend(), [&key](const QString& word) {
            return key.contains(word, Qt::CaseInsensitive);
        });
        if (excluded) {
            continue;
        }
        // The default is an empty string, so a key without a readable value falls out together
        // with those stored empty.
        const std::optional<QString> value = reportableValue(store->getString(key, QString()));
        if (!value || value->isEmpty()) {
            continue;
        }
        // The name is reported without its prefix: "console" followed by "_x" becomes "_x". Two
        // keys that differ only in their prefix share one entry, and the one listed later replaces
        // the other.
        context.insert(key.mid(prefix->size()), *value);
    }
    return context;
}

void EnvironmentReport::run(const std::optional<Display>& display)
{
    const QString osName = QSysInfo::prettyProductName();
    const QString kernel = QSysInfo::kernelVersion();
    const QString arch = QSysInfo::currentCpuArchitecture();
    const QString locale = QLocale::system().name();
    const QString qtVersion = QString::fromLatin1(qVersion());

    qInfo() << buildinfo::productName << util::getAppVersion() << "-" << util::getReleaseChannel()
            << buildinfo::buildNumber;
    // The compiler fills in these two when it compiles this source, so they do not change when
    // only other sources are rebuilt.
    qInfo() << "Built:" << __DATE__ << __TIME__;
    qInfo() << "OS:" << osName << kernel;
    qInfo() << "Platform:" << util::getPlatformName();
    qInfo() << "CPU:" << arch << "threads:" << QThread::idealThreadCount();
    qInfo() << "Locale:" << locale;
    // noquote() drops the quotation marks that QDebug puts around a QString.
    qInfo().noquote() << "Qt:" << qtVersion;

    CrashReporter::setTag(QStringLiteral("os"), util::getPlatformName());
    CrashReporter::setTag(QStringLiteral("arch"), arch);
    CrashReporter::setContext(QStringLiteral("system"), {{QStringLiteral("os"), osName},
                                                         {QStringLiteral("kernel"), kernel},
                                                         {QStringLiteral("arch"), arch},
                                                         {QStringLiteral("locale"), locale},
                                                         {QStringLiteral("qt_version"), qtVersion}});
    // The stored options go only to the crash reporter; they are not written to the log here.
    CrashReporter::setContext(QStringLiteral("settings"), settingsContext());

    // Without a display the line is left out. What follows from here on is logged only and sets no
    // tag or context.
    if (display) {
        qInfo() << "Display:" << display->name << display->size << "@" << display->devicePixelRatio << "x scale";
    }
    const QString appData = Paths::getAppDataPath();
    qInfo() << "App data:" << appData;
    // Integer division rounds down: 1572864 free bytes are shown as 1 MB. An unusable path yields
    // -1 bytes and so shows as 0.
    qInfo() << "Disk available:" << QStorageInfo(appData).bytesAvailable() / 1048576 << "MB";
    qInfo() << "SSL:" << QSslSocket::sslLibraryVersionString()
            << (QSslSocket::supportsSsl() ? "(supported)" : "(NOT supported)");
    qInfo() << "SDL:" << sdlVersionText(sdlVersionNumber());
    // These last two are debug messages, which the log handler drops unless verbose logging is on.
    qDebug() << "SQL drivers:" << QSqlDatabase::drivers();
    qDebug() << "SSL build version:" << QSslSocket::sslLibraryBuildVersionString();
}
