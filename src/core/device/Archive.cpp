/*
 * Keeps game files in an archive folder and battery saves in a vault folder, both below the
 * application data path. Archive files are stored plain or enciphered and are checked against an
 * MD5 of their plain content before they are handed out. Saves go into one vault folder per game
 * as time-stamped copies; a save equal to the newest copy is not written again, and old copies are
 * dropped once the limit is reached. Names from outside pass through sanitizeName before they
 * become paths. Failures are logged and reported as an empty result, so callers must test for
 * that.
 */
#include "device/Archive.h"

#include "device/Cartridge.h"
#include "device/Encryptor.h"
#include "services/Paths.h"
#include "services/util.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QtDebug>

#include <algorithm>
#include <tuple>

Archive::Archive(QObject* parent) : QObject(parent)
{
    const QString appData = Paths::getAppDataPath();
    archiveDir = QDir(appData);
    vaultDir = QDir(appData);

    if (!Paths::makePrivateFolder(archiveDir.absoluteFilePath(archiveFolderName)))
        qCritical() << "Failed to create game archive directory:" << archiveDir.absoluteFilePath(archiveFolderName);
    if (!Paths::makePrivateFolder(vaultDir.absoluteFilePath(vaultFolderName)))
        qCritical() << "Failed to create vault directory:" << vaultDir.absoluteFilePath(vaultFolderName);

    archiveDir.setPath(archiveDir.absoluteFilePath(archiveFolderName));
    vaultDir.setPath(vaultDir.absoluteFilePath(vaultFolderName));
    // Remembered as an absolute path because vaultDir itself is moved into game folders while a
    // save is written.
    vaultPath = vaultDir.absolutePath();
}

// Affects saves stored from now on: storeSave enciphers them while this is set. Copies already in
// the vault stay as they are.
void Archive::setRegionLocked(const bool& locked)
{
    regionLocked = locked;
}

// Turns a name into a single path component that cannot leave its folder: "../a.gb" becomes
// "__a.gb" and ".hidden" becomes "hidden". The result can be empty, for example for ".", so
// callers check for that before building a path.
QString Archive::sanitizeName(const QString& name)
{
    QString clean = name;
    clean.replace(QLatin1Char('/'), QLatin1Char('_'));
    clean.replace(QLatin1Char('\\'), QLatin1Char('_'));
    clean.replace(QChar(u'\0'), QLatin1Char('_'));
    while (clean.contains(QLatin1String("..")))
        clean.replace(QLatin1String(".."), QLatin1String("_"));
    while (clean.startsWith(QLatin1Char('.')))
        clean.remove(0, 1);
    return clean;
}

// Upper-case hex. The comparison in verifyMD5 is case-sensitive, so expected values must be upper
// case too.
QString Archive::computeMD5(const QByteArray& data) const
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex().toUpper());
}

bool Archive::verifyMD5(const QByteArray& data, const QString& expected) const
{
    const QString computed = computeMD5(data);
    // An empty expected value is a failure, so a missing checksum never lets data through.
    if (!expected.isEmpty() && computed == expected)
        return true;
    qCritical() << "MD5 mismatch - data corruption detected. Expected:" << expected << "Got:" << computed;
    return false;
}

// A missing file, one that cannot be opened and one with no content all give an empty array;
// callers treat the three alike.
QByteArray Archive::readFile(const QString& name) const
{
    const QString fileName = sanitizeName(name);
    if (fileName.isEmpty() || !archiveDir.exists(fileName)) {
        qDebug() << "File" << name << "does not exist in archive.";
        return {};
    }
    QFile file(archiveDir.filePath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "File locked, cannot open:" << name;
        return {};
    }
    return file.readAll();
}

QString Archive::storeData(const QString& name, const QByteArray& data)
{
    const QString fileName = sanitizeName(name);
    const QString path = archiveDir.absoluteFilePath(fileName);
    if (fileName.isEmpty()) {
        qWarning() << "Failed to open file for writing:" << path;
        return {};
    }
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an earlier file of that name intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "Failed to open file for writing:" << path;
        return {};
    }
    if (file.write(data) != data.size() || !file.commit()) {
        qWarning() << "Failed to write file:" << path << file.errorString();
        file.cancelWriting();
        return {};
    }
    return path;
}

// Returns the path of the enciphered file, which is the name with the archive extension added. The
// same extension and salt are needed to read it back.
QString Archive::storeEncrypted(const QString& name, const QByteArray& data, const QString& salt)
{
    const QByteArray blob = Encryptor::instance()->encrypt(data, salt);
    if (blob.isEmpty()) {
        qCritical() << "Encryption failed for file:" << name;
        return {};
    }
    // The plain copy goes only once the enciphered one is safely on disk.
    const QString path = storeData(name + util::getArchiveExtension(), blob);
    if (!path.isEmpty())
        removeUnencryptedCopy(name);
    return path;
}

void Archive::removeUnencryptedCopy(const QString& name)
{
    const QString fileName = sanitizeName(name);
    // An empty name would make the path below point at the archive folder itself.
    if (fileName.isEmpty())
        return;
    const QFileInfo info(archiveDir.filePath(fileName));
    if (info.exists() && info.isFile() && !QFile::remove(info.filePath()))
        qWarning() << "Failed to remove unencrypted archive copy";
}

// Reads, deciphers and hashes the whole file, so true means the content is intact and not merely
// that a file exists. Unlike retrieveEncrypted it leaves a plain copy in place.
bool Archive::isArchivedEncrypted(const QString& name, const QString& md5, const QString& salt)
{
    const QByteArray bytes = readFile(name + util::getArchiveExtension());
    if (bytes.isEmpty())
        return false;
    const QByteArray data = Encryptor::instance()->decrypt(bytes, salt);
    if (data.isEmpty()) {
        qCritical() << "Cannot decrypt file:" << name;
        return false;
    }
    return verifyMD5(data, md5);
}

QByteArray Archive::retrieveEncrypted(const QString& name, const QString& md5, const QString& salt)
{
    const QByteArray bytes = readFile(name + util::getArchiveExtension());
    if (bytes.isEmpty()) {
        qWarning() << "Encrypted file not found:" << name;
        return {};
    }
    const QByteArray data = Encryptor::instance()->decrypt(bytes, salt);
    if (data.isEmpty()) {
        qCritical() << "Decryption failed for:" << name;
        return {};
    }
    if (!verifyMD5(data, md5))
        return {};
    // By now the enciphered copy is known to decipher to the expected content, so the plain one is
    // no longer needed.
    removeUnencryptedCopy(name);
    return data;
}

// Looks for the plain copy only; a file stored by storeEncrypted has to go through
// retrieveEncrypted. The path is returned only if the content matches md5.
QString Archive::getArchivedFilePath(const QString& name, const QString& md5)
{
    const QByteArray bytes = readFile(name);
    if (bytes.isEmpty() || !verifyMD5(bytes, md5))
        return {};
    return archiveDir.absoluteFilePath(sanitizeName(name));
}

// Stores a copy of a save in the game's vault folder and returns its path, which is that of the
// existing copy when the newest one already holds the same save. The salt is used only when saves
// are enciphered.
QString Archive::storeSave(const QString& folder, const QByteArray& data, const QString& salt)
{
    if (data.isEmpty())
        return {};
    if (regionLocked)
        return storeSaveEncrypted(folder, data, salt);
    return writeSaveFile(folder, data, QString());
}

// Names the folder of a game that has no usable file name. The lookup bytes identify it: 01 AB
// gives the suffix "_01AB", and an existing folder with that ending is reused whatever title
// precedes it, so a title that reads differently does not split the game's saves. Sorting by name
// makes the choice repeatable if several folders match.
QString Archive::unknownGameFolder(const QString& title, const QByteArray& lookupBytes) const
{
    const QString key = QString::fromLatin1(lookupBytes.toHex().toUpper());
    const QString suffix = QStringLiteral("_") + key;
    const QDir vault(vaultPath);
    for (const QString& existing : vault.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (existing.endsWith(suffix))
            return existing;
    }
    // The title is only there for people to read; without one the folder becomes, for example,
    // "UNKNOWN_01AB".
    QString name = sanitizeName(title.simplified());
    if (name.isEmpty())
        name = QStringLiteral("UNKNOWN");
    return name + suffix;
}

// Prefers the cartridge's file name and falls back to title and lookup bytes only when nothing is
// left of it after sanitizing.
QString Archive::saveFolder(const Cartridge& cart) const
{
    const QString folder = sanitizeName(cart.extensionlessFilename);
    return folder.isEmpty() ? unknownGameFolder(cart.headerTitle(), cart.lookupBytes) : folder;
}

QString Archive::storeSaveEncrypted(const QString& folder, const QByteArray& data, const QString& salt)
{
    const QByteArray blob = Encryptor::instance()->encrypt(data, salt);
    if (blob.isEmpty()) {
        qCritical() << "Encryption failed for save:" << folder;
        return {};
    }
    // The plain data and salt go along only for the comparison with the newest copy; what gets
    // written is the blob.
    return writeVaultCopy(folder, blob, util::getArchiveExtension(), data, salt);
}

QString Archive::writeSaveFile(const QString& folder, const QByteArray& data, const QString& suffix)
{
    // With a suffix the data is not known to be plain, so an empty array is passed, which makes
    // holdsSameSave answer false and the copy is always written.
    return writeVaultCopy(folder, data, suffix, suffix.isEmpty() ? data : QByteArray(), QString());
}

namespace {

// Copies of one game are ordered by modification time, then by the name's time stamp and same-second counter, so
// copies written within one clock tick still have one newest.
struct CopyOrder
{
    qint64 modified;
    QString stamp;
    int counter;

    explicit CopyOrder(const QFileInfo& info) : modified(info.lastModified().toMSecsSinceEpoch()), counter(1)
    {
        // Splits "STAMP (2).sav" into STAMP and 2. The pattern is not tied to the end of the name,
        // so an archive extension after ".sav" is accepted. A name that does not match serves as
        // its own stamp.
        static const QRegularExpression name(QStringLiteral("^(.*?)(?: \\((\\d+)\\))?\\.sav"));
        const QRegularExpressionMatch match = name.match(info.fileName());
        stamp = match.hasMatch() ? match.captured(1) : info.fileName();
        // The first copy of a second has no number and counts as 1, so the next one, "(2)", sorts
        // after it. Comparing numbers also puts 10 after 9, which text order would not.
        if (match.hasMatch() && !match.captured(2).isEmpty())
            counter = match.captured(2).toInt();
    }
    bool operator<(const CopyOrder& other) const
    {
        return std::tie(modified, stamp, counter) < std::tie(other.modified, other.stamp, other.counter);
    }
};

} // namespace

// Tells whether a vault copy holds exactly this plain save. Any doubt, such as an unreadable file
// or a missing salt, answers false, which costs an extra copy and never loses a save.
bool Archive::holdsSameSave(const QFileInfo& copy, const QByteArray& plain, const QString& salt) const
{
    if (plain.isEmpty())
        return false;
    const bool enciphered = copy.fileName().endsWith(util::getArchiveExtension());
    // A cipher adds its IV and at most one block of padding.
    const qint64 largest = plain.size() + (enciphered ? 32 : 0);
    // Rules out most differing files without reading them: for a save of 32768 bytes an enciphered
    // copy may have at most 32800, while a plain one must match exactly.
    if (copy.size() > largest || (!enciphered && copy.size() != plain.size()))
        return false;
    QFile file(copy.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Bounds the read even if the file has grown since its size was checked; the one extra byte
    // then makes a plain comparison fail.
    const QByteArray bytes = file.read(largest + 1);
    if (!enciphered)
        return bytes == plain;
    if (salt.isEmpty())
        return false;
    return Encryptor::instance()->decrypt(bytes, salt) == plain;
}

// Writes data as a new copy in the game's folder. The order matters: list the existing copies,
// compare with the newest, write and check the new file, and only then remove the oldest.
QString Archive::writeVaultCopy(const QString& folder, const QByteArray& data, const QString& suffix,
                                const QByteArray& plain, const QString& salt)
{
    vaultDir.setPath(vaultPath);
    // The cd below moves the shared vaultDir into the game's folder; the guard moves it back on
    // every return path, so the next save does not end up in a nested folder.
    const auto restoreDir = qScopeGuard([this] { vaultDir.setPath(vaultPath); });
    const QString folderName = sanitizeName(folder);
    // A save that cannot go into its own folder is not stored at all: the vault folder itself holds no saves, where
    // they would count against another game's limit.
    if (folderName.isEmpty() || !Paths::makePrivateFolder(vaultDir.filePath(folderName)) || !vaultDir.cd(folderName)) {
        qWarning() << "Failed to create vault save directory" << vaultDir.absoluteFilePath(folderName);
        return {};
    }

    // An empty file (left by a full disk) is no backup: it neither counts against the limit nor stands as the newest
    // copy.
    QFileInfoList existing;
    for (const QFileInfo& info : vaultDir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        if (info.size() > 0)
            existing.append(info);
    // The swapped operands sort newest first, so first() is the copy to compare with and last()
    // the one to drop.
    std::sort(existing.begin(), existing.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return CopyOrder(b) < CopyOrder(a); });

    // The host offers the game's save every few seconds while it differs from the cartridge: copies of the same save
    // would push the older, different ones out of the folder.
    if (!existing.isEmpty() && holdsSameSave(existing.first(), plain, salt))
        return existing.first().absoluteFilePath();

    // Two saves within one second must both be kept, so the second gets a counter instead of replacing the first.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    QString fileName = QStringLiteral("%1.sav").arg(stamp);
    // The suffix is part of the check, so it is the final name that has to be free. Counting
    // starts at 2 because the unnumbered file is the first.
    for (int copy = 2; vaultDir.exists(fileName + suffix); ++copy)
        fileName = QStringLiteral("%1 (%2).sav").arg(stamp).arg(copy);
    const QString path = vaultDir.absoluteFilePath(fileName + suffix);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "Failed to open vault file for writing:" << path;
        return {};
    }
    // A short write stays in the file's buffer; only the flush learns that the disk is full, and commit() would
    // still put the empty file in place.
    if (file.write(data) != data.size() || !file.flush() || !file.commit()) {
        qWarning() << "Failed to write vault file:" << path << file.errorString();
        file.cancelWriting();
        return {};
    }
    // Checks what actually reached the disk. A short file is removed at once, so it can neither
    // pass for the newest backup nor cause an older one to be dropped.
    if (QFileInfo(path).size() != data.size()) {
        qWarning() << "Failed to write vault file:" << path << "holds" << QFileInfo(path).size() << "of" << data.size()
                   << "bytes";
        QFile::remove(path);
        return {};
    }

    // The oldest copy is dropped only after the new one is safely written, so a failed write costs no backup.
    if (existing.size() >= maxVaultSaves - 1 && !QFile::remove(existing.last().absoluteFilePath()))
        qWarning() << "Failed to remove old vault save during cleanup";
    return path;
}
