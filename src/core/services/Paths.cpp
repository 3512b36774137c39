/*
 * Works out the program's data folders and creates them on demand. The getters build on one
 * another: getAppDataPath makes the root, and the others append their part and pass it to
 * ensureFolder. makePrivateFolder stands apart and uses POSIX calls, because it has to control the
 * access mode.
 */
#include "services/Paths.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString appDataLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Corvane/Vistrel");
}

QString ensureFolder(const QString& path, const char* failureMessage)
{
    if (!QDir(path).exists() && !QDir().mkpath(path))
        qWarning() << failureMessage << path;
    return path;
}

} // namespace

bool Paths::makePrivateFolder(const QString& path)
{
    // Parents are made first with ordinary rights, since mkdir creates only the last level.
    const QFileInfo info(path);
    if (path.isEmpty() || !QDir().mkpath(info.absolutePath()))
        return false;
    const QByteArray native = QFile::encodeName(info.absoluteFilePath());
    // The mode is given at creation, so a new folder is at no moment open to others. EEXIST is
    // fine here; what exists is examined next.
    if (::mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return false;
    struct stat status = {};
    // lstat does not follow links, so a symbolic link to a folder is refused.
    if (::lstat(native.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    // Only the group and other bits are cleared: 0755 becomes 0700.
    if (status.st_uid == ::geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        ::chmod(native.constData(), status.st_mode & ~(S_IRWXG | S_IRWXO));
    return true;
}

QString Paths::getAppDataPath()
{
    const QString path = appDataLocation();
    if (!QDir().mkpath(path))
        qCritical() << "Failed to create app data directory:" << path;
    return path;
}

QString Paths::getShadersPath()
{
    return ensureFolder(getAppDataPath() + QStringLiteral("/shaders"), "Failed to create shaders directory:");
}

QString Paths::getSavestatesPath()
{
    return ensureFolder(getAppDataPath() + QStringLiteral("/savestates"), "Failed to create savestates directory:");
}

QString Paths::getAppDataCoresPath()
{
    return ensureFolder(getAppDataPath() + QStringLiteral("/cores"), "Failed to create cores directory:");
}

QString Paths::getCustomCoresPath(const VidPidPairs::Pid& pid)
{
    const QString customPath =
        ensureFolder(getAppDataPath() + QStringLiteral("/cores/custom"), "Failed to create custom cores directory:");
    QString platform;
    switch (pid) {
    case VidPidPairs::GbTessik:
    case VidPidPairs::LegacyGbTessik:
        platform = QStringLiteral("gb");
        break;
    case VidPidPairs::SnTessik:
        platform = QStringLiteral("snes");
        break;
    case VidPidPairs::N64Tessik:
        platform = QStringLiteral("n64");
        break;
    }
    // A product without a case above gets the shared custom folder itself.
    if (platform.isEmpty())
        return customPath;
    return ensureFolder(customPath + QLatin1Char('/') + platform, "Failed to create core-specific directory:");
}
