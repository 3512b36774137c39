#include "emulation/CoreLibrary.h"

#include "services/Paths.h"
#include "services/util.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The cores live in a big resource in a static library: nothing else references it, so it is pulled in here. The
// resource's registration function lives in the global namespace.
static void initCoreResources()
{
    Q_INIT_RESOURCE(cores);
}

namespace {

enum class EntryKind
{
    Missing,
    RegularFile,
    Other,
};

// The entry itself, never what a link names.
EntryKind entryKind(const QString& path, bool* isFolder = nullptr)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? EntryKind::Missing : EntryKind::Other;
    if (isFolder)
        *isFolder = S_ISDIR(info.st_mode);
    return S_ISREG(info.st_mode) ? EntryKind::RegularFile : EntryKind::Other;
}

// A link goes, not its target; a FIFO or device node is unlinked, never opened.
bool removeEntry(const QString& path)
{
    bool isFolder = false;
    entryKind(path, &isFolder);
    if (isFolder)
        return QDir(path).removeRecursively();
    return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
}

// Opening a FIFO for reading would wait for a writer for good: a regular file only, opened without following a
// link and without blocking.
bool openRegularFile(QFile& file, const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat info = {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) ||
        !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return false;
    }
    return true;
}

QByteArray md5Of(QFile& file)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!file.seek(0) || !hash.addData(&file))
        return QByteArray();
    return hash.result().toHex().toUpper();
}

// What the resource holds, known without inflating it: its compressed bytes' digest and its size.
QByteArray resourceKey(const QResource& resource)
{
    if (!resource.isValid() || !resource.data())
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(resource.data()), resource.size()));
    return hash.result().toHex() + '-' + QByteArray::number(resource.uncompressedSize()) + '-' +
           QByteArray::number(static_cast<int>(resource.compressionAlgorithm()));
}

// The installed entry as the file system knows it. A write in place changes the change time, a replacement the
// inode; nothing but the kernel sets the change time.
QByteArray installedStamp(const QString& path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return QByteArray();
    return QByteArrayList{
        QByteArray::number(quint64(info.st_dev)), QByteArray::number(quint64(info.st_ino)),
        QByteArray::number(qint64(info.st_size)),
        QByteArray::number(qint64(info.st_mtim.tv_sec)) + '.' + QByteArray::number(qint64(info.st_mtim.tv_nsec)),
        QByteArray::number(qint64(info.st_ctim.tv_sec)) + '.' + QByteArray::number(qint64(info.st_ctim.tv_nsec))}
        .join(' ');
}

// File times tick with the kernel's coarse clock: a write within the same tick as the check would leave them
// unchanged. Only an entry last changed well before the check is recorded as verified.
bool changedLongAgo(const QString& path)
{
    struct stat info = {};
    struct timespec now = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || ::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return false;
    return info.st_ctim.tv_sec + 2 <= now.tv_sec;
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
    // Always the cores folder itself, even when it could not be made: a core is never installed anywhere else.
    mCoresPath = QDir(dir.absoluteFilePath(mCoresFolderName)).absolutePath();
    mVerifiedPath = QDir(dir.absoluteFilePath(QStringLiteral("verified-cores"))).absolutePath();
}

// Another instance may load the installed file at any moment: the new file is written aside and renamed over the
// entry, which replaces a link itself rather than writing where it points.
bool CoreLibrary::install(QIODevice& source, const QString& installedPath)
{
    if (!source.seek(0))
        return false;
    QTemporaryFile target(installedPath + QStringLiteral(".XXXXXX"));
    if (!target.open())
        return false;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size())
            return false;
    }
    if (!target.flush() || ::fsync(target.handle()) != 0)
        return false;
    target.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::ReadOther);
    if (::rename(QFile::encodeName(target.fileName()).constData(), QFile::encodeName(installedPath).constData()) != 0)
        return false;
    target.setAutoRemove(false);
    return true;
}

QString CoreLibrary::verifiedRecordPath(const QString& fileName) const
{
    return QDir(mVerifiedPath).filePath(fileName);
}

bool CoreLibrary::isKnownGood(const QString& fileName, const QByteArray& key, const QString& installedPath) const
{
    if (key.isEmpty())
        return false;
    QFile record(verifiedRecordPath(fileName));
    if (!openRegularFile(record, record.fileName()))
        return false;
    const QByteArray expected = key + '\n' + installedStamp(installedPath);
    return record.read(expected.size() + 1) == expected;
}

void CoreLibrary::recordVerified(const QString& fileName, const QByteArray& key, const QString& installedPath) const
{
    const QByteArray stamp = installedStamp(installedPath);
    if (key.isEmpty() || stamp.isEmpty() || !changedLongAgo(installedPath)) {
        QFile::remove(verifiedRecordPath(fileName));
        return;
    }
    if (!QDir().mkpath(mVerifiedPath))
        return;
    QSaveFile record(verifiedRecordPath(fileName));
    if (!record.open(QIODevice::WriteOnly) || record.write(key + '\n' + stamp) < 0 || !record.commit())
        qWarning() << "Could not record the verified core" << fileName;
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

unsigned CoreLibrary::builtInPlatforms(VidPidPairs::Pid productId)
{
    switch (productId) {
    case VidPidPairs::GbTessik:
    case VidPidPairs::LegacyGbTessik:
        // Game Boy, Game Boy Color and Game Boy Advance.
        return 1 | 2 | 4;
    case VidPidPairs::SnTessik:
        return 8;
    case VidPidPairs::N64Tessik:
        return 0;
    }
    return 0;
}

QString CoreLibrary::get(QString coreName)
{
    const QString fileName = fileNameOf(coreName);
    const QString installedPath = QDir(mCoresPath).filePath(fileName);
    const QString resourcePath = QStringLiteral(":/cores/") + fileName;
    const QResource resourceEntry(resourcePath);
    const bool resourceExists = resourceEntry.isValid() && QFileInfo(resourcePath).isFile();
    // An empty entry is no core: installing it would hand the loader an empty file.
    const bool resourceUsable = resourceExists && resourceEntry.uncompressedSize() > 0;
    mLastError = resourceUsable ? QString() : tr("There is no built-in core for this reader.");
    const QByteArray key = resourceUsable ? resourceKey(resourceEntry) : QByteArray();

    EntryKind kind = entryKind(installedPath);
    if (kind == EntryKind::Other && resourceUsable) {
        qWarning() << "Replacing" << installedPath << "which is not a regular file";
        if (!removeEntry(installedPath)) {
            qCritical() << "Failed to remove" << installedPath;
            mLastError = tr("The file %1 is in the way of the built-in core and could not be removed.")
                             .arg(QDir::toNativeSeparators(installedPath));
            return QString();
        }
        kind = EntryKind::Missing;
    }

    // Opening a compressed resource inflates all of it: only where the installed copy is not known good.
    QFile resource(resourcePath);
    if (kind == EntryKind::RegularFile && resourceUsable && isKnownGood(fileName, key, installedPath))
        return installedPath;
    if (resourceExists)
        resource.open(QIODevice::ReadOnly);

    if (kind == EntryKind::Missing) {
        if (!resourceUsable || !install(resource, installedPath)) {
            qCritical() << "Failed to install core" << coreName << "to" << installedPath;
            if (resourceUsable)
                mLastError = tr("The built-in core could not be written to %1. Please check that the folder can be "
                                "written to and that the disk is not full.")
                                 .arg(QDir::toNativeSeparators(mCoresPath));
            return QString();
        }
        qInfo() << "Installed core:" << coreName;
        return installedPath;
    }

    QFile installed;
    if (!resourceUsable && resource.isOpen()) {
        qCritical() << "Failed to install core" << coreName << "to" << installedPath;
        return QString();
    }
    if (!resource.isOpen() || !openRegularFile(installed, installedPath)) {
        qWarning() << "Core file locked, cannot verify:" << fileName;
        if (resource.isOpen())
            mLastError = tr("The built-in core %1 could not be read.").arg(QDir::toNativeSeparators(installedPath));
        return QString();
    }
    const QByteArray installedHash = md5Of(installed);
    const QByteArray resourceHash = md5Of(resource);
    installed.close();
    if (installedHash.isEmpty() || resourceHash.isEmpty()) {
        qWarning() << "Core file locked, cannot verify:" << fileName;
        mLastError = tr("The built-in core %1 could not be read.").arg(QDir::toNativeSeparators(installedPath));
        return QString();
    }
    if (installedHash != resourceHash) {
        qInfo() << "Updating core" << coreName << "(hash mismatch)";
        if (!install(resource, installedPath)) {
            qCritical() << "Failed to update core" << coreName << "to" << installedPath;
            mLastError = tr("The built-in core could not be written to %1. Please check that the folder can be "
                            "written to and that the disk is not full.")
                             .arg(QDir::toNativeSeparators(mCoresPath));
            return QString();
        }
    }
    recordVerified(fileName, key, installedPath);
    return installedPath;
}
