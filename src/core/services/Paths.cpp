#include "services/Paths.h"

#include <QDebug>
#include <QDir>
#include <QStandardPaths>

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
    if (platform.isEmpty())
        return customPath;
    return ensureFolder(customPath + QLatin1Char('/') + platform, "Failed to create core-specific directory:");
}
