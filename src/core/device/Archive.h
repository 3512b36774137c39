#pragma once

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QString>

class Cartridge;

// The reader's game archive ("archive": enciphered games named by their expected MD5) and save vault ("vault": one
// folder per game of time-stamped save copies), under the application data folder. Used only on the reader's
// thread; every file is written whole or not at all.
class Archive : public QObject
{
    Q_OBJECT

public:
    explicit Archive(QObject* parent = nullptr);

    void setRegionLocked(const bool& locked);
    bool isRegionLocked() const { return regionLocked; }

    QString computeMD5(const QByteArray& data) const;
    bool verifyMD5(const QByteArray& data, const QString& expected) const;
    QByteArray readFile(const QString& name) const;
    QString storeData(const QString& name, const QByteArray& data);

    QString storeEncrypted(const QString& name, const QByteArray& data, const QString& salt);
    QByteArray retrieveEncrypted(const QString& name, const QString& md5, const QString& salt);
    bool isArchivedEncrypted(const QString& name, const QString& md5, const QString& salt);
    QString getArchivedFilePath(const QString& name, const QString& md5);
    void removeUnencryptedCopy(const QString& name);

    // The path of the game's vault copy that holds `data`, or empty when none could be written. A save equal to the
    // game's newest copy is not written again: that copy's path comes back. A new copy evicts the folder's oldest only
    // once it is on disk whole.
    QString storeSave(const QString& folder, const QByteArray& data, const QString& salt);
    QString storeSaveEncrypted(const QString& folder, const QByteArray& data, const QString& salt);
    QString writeSaveFile(const QString& folder, const QByteArray& data, const QString& suffix);

    // The vault folder of a game the database does not know: its header title (when known) and the signature's lookup
    // bytes in hex. A folder already made for the same lookup bytes is kept, title or not, so that every save of one
    // cartridge lands together whether its game was read before or not.
    QString unknownGameFolder(const QString& title, const QByteArray& lookupBytes) const;
    // The vault folder of the cartridge's game: its database file name, else the unknown game's folder.
    QString saveFolder(const Cartridge& cart) const;

    QString getArchivePath() const { return archiveDir.absolutePath(); }
    QString getVaultPath() const { return vaultPath; }

    // Database and reader texts become file and folder names here: no separators, NUL, ".." or leading dot.
    static QString sanitizeName(const QString& name);

private:
    // `plain` is the save itself, for comparing with the newest copy; empty when there is nothing to compare.
    QString writeVaultCopy(const QString& folder, const QByteArray& data, const QString& suffix,
                           const QByteArray& plain, const QString& salt);
    bool holdsSameSave(const QFileInfo& copy, const QByteArray& plain, const QString& salt) const;

    bool regionLocked = false;
    int maxVaultSaves = 250;
    QDir archiveDir;
    QDir vaultDir;
    QString archiveFolderName = QStringLiteral("archive");
    QString vaultFolderName = QStringLiteral("vault");
    QString vaultPath;
};
