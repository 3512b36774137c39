#include "emulation/CoreLibrary.h"

#include "services/Paths.h"
#include "services/util.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// The cores live in a big resource in a static library: nothing else references it, so it is pulled in here. The
// resource's registration function lives in the global namespace.
static void initCoreResources()
{
    Q_INIT_RESOURCE(cores);
}

namespace {

// Another instance may load the installed file at any moment: write it aside and rename it into place.
bool installFrom(QFile& resource, const QString& installedPath)
{
    if (!resource.seek(0))
        return false;
    QSaveFile target(installedPath);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    while (!resource.atEnd()) {
        const QByteArray chunk = resource.read(1 << 20);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size()) {
            target.cancelWriting();
            return false;
        }
    }
    return target.commit();
}

QByteArray md5Of(QFile& file)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!file.seek(0) || !hash.addData(&file))
        return QByteArray();
    return hash.result().toHex().toUpper();
}

} // namespace

CoreLibrary::CoreLibrary(QObject* parent) : QObject(parent)
{
    initCoreResources();
    mCoresFolderName = QStringLiteral("cores");
    mAppDataPath = Paths::getAppDataPath();
    QDir dir(mAppDataPath);
    if (!dir.exists() && !dir.mkpath(QStringLiteral(".")))
        qCritical() << "Failed to create app data directory:" << mAppDataPath;
    if (!dir.exists(mCoresFolderName) && !dir.mkpath(mCoresFolderName))
        qCritical() << "Failed to create cores directory:" << dir.absoluteFilePath(mCoresFolderName);
    dir.cd(mCoresFolderName);
    mCoresPath = dir.absolutePath();
}

QString CoreLibrary::fileNameOf(const QString& coreName)
{
    return coreName + QLatin1Char('.') + util::getPlatformName() + util::getLibraryExtension();
}

QString CoreLibrary::getByType(VidPidPairs::Pid productId)
{
    switch (productId) {
    case VidPidPairs::GbTessik:
    case VidPidPairs::LegacyGbTessik:
        return get(QStringLiteral("mgba"));
    case VidPidPairs::SnTessik:
        return get(QStringLiteral("bsnes"));
    case VidPidPairs::N64Tessik:
        return get(QString());
    }
    return QString();
}

QString CoreLibrary::get(QString coreName)
{
    const QString fileName = fileNameOf(coreName);
    const QString installedPath = QDir(mCoresPath).filePath(fileName);
    QFile resource(QStringLiteral(":/cores/") + fileName);

    // An empty entry is no core: installing it would hand the loader an empty file.
    const bool resourceUsable = resource.open(QIODevice::ReadOnly) && resource.size() > 0;

    if (!QFileInfo::exists(installedPath)) {
        if (!resourceUsable || !installFrom(resource, installedPath)) {
            qCritical() << "Failed to install core" << coreName << "to" << installedPath;
            return QString();
        }
        qInfo() << "Installed core:" << coreName;
        return installedPath;
    }

    QFile installed(installedPath);
    if (!resourceUsable && resource.isOpen()) {
        qCritical() << "Failed to install core" << coreName << "to" << installedPath;
        return QString();
    }
    if (!resource.isOpen() || !installed.open(QIODevice::ReadOnly)) {
        qWarning() << "Core file locked, cannot verify:" << fileName;
        return QString();
    }
    const QByteArray installedHash = md5Of(installed);
    const QByteArray resourceHash = md5Of(resource);
    installed.close();
    if (installedHash.isEmpty() || resourceHash.isEmpty()) {
        qWarning() << "Core file locked, cannot verify:" << fileName;
        return QString();
    }
    if (installedHash != resourceHash) {
        qInfo() << "Updating core" << coreName << "(hash mismatch)";
        if (!installFrom(resource, installedPath)) {
            qCritical() << "Failed to update core" << coreName << "to" << installedPath;
            return QString();
        }
    }
    return installedPath;
}
