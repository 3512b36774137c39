// test-labels: unit
// test-timeout: 300
#include "device/Archive.h"
#include "device/Encryptor.h"
#include "romgen/RomGenerator.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/VGDB.h"

#include "FullDisk.h"
#include "OpensslCommandLine.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

// deriveKeyHex() uses the serial as the PBKDF2 salt, so the two serials give different keys from
// one passphrase.
const QString serial = QStringLiteral("TSK-0012345");
const QString otherSerial = QStringLiteral("TSK-0099999");
const QString passphrase = QStringLiteral("archive bench passphrase");
const QString gameFolder = QStringLiteral("Bench Quest (World)");

// The i / 256 term shifts each 256-byte row by one: byte 0 is 0 and byte 256 is (7936 + 1) & 0xFF
// = 1. Two calls give the same bytes, and a shorter result is a prefix of a longer one.
QByteArray gameBytes(int size = 64 * 1024)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + i / 256) & 0xFF);
    return bytes;
}

// Upper case matters, because the archive compares digests case-sensitively.
QString md5Of(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex().toUpper());
}

// A file that can't be opened and an empty file both give an empty array, so a comparison proves
// something only when bytes are expected.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& data, const QDateTime& modified = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return false;
    // Closing writes out the buffer first; a write after setFileTime() would replace the chosen
    // time with the current one.
    file.close();
    if (modified.isValid()) {
        // setFileTime() needs an open file. ReadWrite keeps the content, whereas WriteOnly alone
        // would truncate it.
        if (!file.open(QIODevice::ReadWrite))
            return false;
        return file.setFileTime(modified, QFileDevice::FileModificationTime);
    }
    return true;
}

// Hidden files are listed too, so a leftover temporary file would show up in the comparisons.
// Sorting by name lets two listings be compared directly.
QStringList filesIn(const QString& path)
{
    return QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

using fulldisk::FileSizeLimit;

} // namespace

// Each test function gets a new Archive on emptied folders: init() prepares them and cleanup()
// takes the object down. The tests then act through the public methods and check the files on
// disk, often with the helpers above.
class TestArchive : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Archive> archive;

    QString gameVault() const { return archive->getVaultPath() + QLatin1Char('/') + gameFolder; }

private slots:
    void initTestCase()
    {
        // Qt derives its default settings and application data locations from these names, so they
        // are set once, before the first init() touches either.
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    }

    void init()
    {
        SettingsStore::instance()->setValue(SettingsKeys::ARCHIVE_PASSPHRASE, passphrase);
        const QString appData = Paths::getAppDataPath();
        // The folders are removed before the Archive is built, because its constructor is what
        // creates them again.
        QDir(appData + QStringLiteral("/archive")).removeRecursively();
        QDir(appData + QStringLiteral("/vault")).removeRecursively();
        archive = std::make_unique<Archive>();
    }

    // QtTest also calls this after a failed test, so the passphrase doesn't stay in the settings.
    void cleanup()
    {
        archive.reset();
        SettingsStore::instance()->remove(SettingsKeys::ARCHIVE_PASSPHRASE);
    }

    void constructionCreatesArchiveAndVaultFolders()
    {
        const QString appData = Paths::getAppDataPath();
        QCOMPARE(archive->getArchivePath(), QDir(appData).absoluteFilePath(QStringLiteral("archive")));
        QCOMPARE(archive->getVaultPath(), QDir(appData).absoluteFilePath(QStringLiteral("vault")));
        QVERIFY(QFileInfo(archive->getArchivePath()).isDir());
        QVERIFY(QFileInfo(archive->getVaultPath()).isDir());
        // Other tests build on this default: without the lock, storeSave() writes a plain .sav
        // file.
        QVERIFY(!archive->isRegionLocked());
    }

    void archiveAndVaultFoldersArePrivate()
    {
        // Under this mask a folder made with the usual mode 0777 ends up as 0755, so finding 0700
        // below shows that the mode was set on purpose. The mask belongs to the whole process and
        // is put back before the first check that can leave the function.
        const mode_t previousMask = ::umask(022);
        archive = std::make_unique<Archive>();
        const QString save = archive->storeSave(gameFolder, gameBytes(64), serial);
        ::umask(previousMask);
        QVERIFY(!save.isEmpty());
        for (const QString& folder : {archive->getArchivePath(), archive->getVaultPath(), gameVault()}) {
            struct stat status = {};
            QCOMPARE(::stat(QFile::encodeName(folder).constData(), &status), 0);
            // The mask drops the file type bits that st_mode also holds, leaving only the
            // permissions.
            QVERIFY2((status.st_mode & 0777) == 0700, qPrintable(folder));
        }
    }

    void computeMD5GivesUpperCaseHex()
    {
        QCOMPARE(archive->computeMD5("abc"), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
        // Hashing no bytes is valid and has a digest of its own; it isn't treated as an error.
        QCOMPARE(archive->computeMD5(QByteArray()), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    }

    void verifyMD5IsExactAndCaseSensitive_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("matches");
        QTest::newRow("upper case") << QStringLiteral("900150983CD24FB0D6963F7D28E17F72") << true;
        QTest::newRow("lower case") << QStringLiteral("900150983cd24fb0d6963f7d28e17f72") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("other") << QStringLiteral("D41D8CD98F00B204E9800998ECF8427E") << false;
    }
    void verifyMD5IsExactAndCaseSensitive()
    {
        QFETCH(QString, expected);
        QFETCH(bool, matches);
        // QtTest fails a test when an announced message never arrives, so the message is announced
        // only for the rows that must log it.
        if (!matches)
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^MD5 mismatch - data corruption detected. "));
        QCOMPARE(archive->verifyMD5("abc", expected), matches);
    }

    void builtInDatabaseDigestVerifiesItsGame_data()
    {
        // The kind travels as an int, which QtTest can store in a table without registering the
        // enum as a metatype.
        QTest::addColumn<int>("kind");
        for (RomGenerator::Kind kind : RomGenerator::allKinds())
            QTest::newRow(qPrintable(RomGenerator::title(kind))) << int(kind);
    }
    void builtInDatabaseDigestVerifiesItsGame()
    {
        QFETCH(int, kind);
        const auto k = static_cast<RomGenerator::Kind>(kind);
        const QByteArray image = RomGenerator::generate(k);
        // The record is looked up by the system ids and the bytes taken from the generated image,
        // so a match ties the database entry to exactly this game. Its digest must then fit the
        // whole image.
        const VGDB::Record record = VGDB::instance()->findGameBySignature(
            RomGenerator::systemIds(k), RomGenerator::lookupBytes(image, RomGenerator::platformOf(k)));
        QVERIFY(!record.romHashMD5.isEmpty());
        QVERIFY(archive->verifyMD5(image, record.romHashMD5));

        // The file name is built from the digest in the database, not from one computed here, so
        // this also covers storing and finding a game under its database name.
        const QString name = record.romHashMD5 + QLatin1Char('.') + RomGenerator::fileSuffix(k);
        QVERIFY(!archive->storeEncrypted(name, image, serial).isEmpty());
        QVERIFY(archive->isArchivedEncrypted(name, record.romHashMD5, serial));
    }

    void storedGameIsNamedByExpectedMd5AndOpensWithOpenssl_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("extension");
        QTest::newRow("GB game") << 32768 << QStringLiteral("gb");
        QTest::newRow("GBA game, odd size") << 100001 << QStringLiteral("gba");
        // An input of exactly one block is the padding edge case: a full block of padding has to
        // follow it.
        QTest::newRow("one block") << 16 << QStringLiteral("sfc");
    }
    void storedGameIsNamedByExpectedMd5AndOpensWithOpenssl()
    {
        QFETCH(int, size);
        QFETCH(QString, extension);
        const QByteArray game = gameBytes(size);
        const QString md5 = md5Of(game);
        const QString name = md5 + QLatin1Char('.') + extension;

        const QString path = archive->storeEncrypted(name, game, serial);
        QCOMPARE(path, archive->getArchivePath() + QLatin1Char('/') + md5 + QLatin1Char('.') + extension +
                           QStringLiteral(".cvae"));
        // The finished file must be alone in the folder, with no plain or temporary copy beside
        // it.
        QCOMPARE(filesIn(archive->getArchivePath()), QStringList{QFileInfo(path).fileName()});

        const QByteArray blob = readAll(path);
        // The blob is a 16-byte IV plus the padded data, and padding adds at least one byte. So 16
        // bytes give 48, 32768 give 32800 and 100001 give 16 + 16 * 6251 = 100032.
        QCOMPARE(blob.size(), 16 + 16 * (size / 16 + 1));
        QVERIFY2(opensslcli::available(), "the openssl command line (package openssl) is missing");
        QCOMPARE(opensslcli::decrypt(blob, passphrase, serial), game);
        // A wrong key usually breaks the padding and gives an empty result, but the padding can
        // come out valid by chance. Checking for different bytes holds in both cases.
        QVERIFY(opensslcli::decrypt(blob, passphrase, otherSerial) != game);
    }

    void archivedGameIsFoundOnlyThroughTheSameSerial()
    {
        const QByteArray game = gameBytes();
        const QString md5 = md5Of(game);
        const QString name = md5 + QStringLiteral(".gb");
        QVERIFY(!archive->storeEncrypted(name, game, serial).isEmpty());

        QVERIFY(archive->isArchivedEncrypted(name, md5, serial));
        QCOMPARE(archive->retrieveEncrypted(name, md5, serial), game);
        // This lookup reports plain copies only, so an enciphered file alone leaves it empty.
        QVERIFY(archive->getArchivedFilePath(name, md5).isEmpty());

        // Wrong keys can fail at the padding or later at the digest, so the messages may vary; all
        // of them are dropped until the previous handler is put back.
        const auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        QVERIFY(!archive->isArchivedEncrypted(name, md5, otherSerial));
        QVERIFY(archive->retrieveEncrypted(name, md5, otherSerial).isEmpty());
        // The key is right here and only the case of the digest differs, which is enough for a
        // refusal.
        QVERIFY(!archive->isArchivedEncrypted(name, md5.toLower(), serial));
        QVERIFY(archive->retrieveEncrypted(name, md5.toLower(), serial).isEmpty());
        // The same Archive object is used after the change, so the passphrase must be read for
        // each operation and not kept from construction. init() sets the usual one again for the
        // next test.
        SettingsStore::instance()->setValue(SettingsKeys::ARCHIVE_PASSPHRASE, QStringLiteral("not the one"));
        QVERIFY(!archive->isArchivedEncrypted(name, md5, serial));
        QVERIFY(archive->retrieveEncrypted(name, md5, serial).isEmpty());
        qInstallMessageHandler(previous);
    }

    void missingOrDamagedArchiveFileIsNotFound()
    {
        const QByteArray game = gameBytes();
        const QString md5 = md5Of(game);
        const QString name = md5 + QStringLiteral(".gb");

        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("does not exist in archive"));
        QVERIFY(!archive->isArchivedEncrypted(name, md5, serial));
        // Retrieval logs two messages for a missing file, the lookup only one, so each call gets
        // its own expectations.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("does not exist in archive"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Encrypted file not found:"));
        QVERIFY(archive->retrieveEncrypted(name, md5, serial).isEmpty());

        const QString path = archive->storeEncrypted(name, game, serial);
        QByteArray blob = readAll(path);
        // Cutting 5 bytes leaves 65547 bytes of ciphertext, which is no multiple of 16. Decryption
        // therefore fails for certain, while a changed byte in the middle would only show up in
        // the digest.
        blob.chop(5);
        QVERIFY(writeFile(path, blob));
        QTest::ignoreMessage(QtCriticalMsg, "Decryption failed: EVP_Decrypt error");
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Cannot decrypt file:"));
        QVERIFY(!archive->isArchivedEncrypted(name, md5, serial));
        // The two calls report the same decryption error but then log different messages of their
        // own.
        QTest::ignoreMessage(QtCriticalMsg, "Decryption failed: EVP_Decrypt error");
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Decryption failed for:"));
        QVERIFY(archive->retrieveEncrypted(name, md5, serial).isEmpty());
    }

    void plainCopyGoesOnEncipheredStoreAndRetrieval()
    {
        const QByteArray game = gameBytes();
        const QString md5 = md5Of(game);
        const QString name = md5 + QStringLiteral(".gb");
        const QString plain = archive->getArchivePath() + QLatin1Char('/') + name;

        QVERIFY(writeFile(plain, game));
        // The plain copy must be found first; otherwise its absence after storing would prove
        // nothing.
        QCOMPARE(archive->getArchivedFilePath(name, md5), plain);
        QVERIFY(!archive->storeEncrypted(name, game, serial).isEmpty());
        QVERIFY(!QFile::exists(plain));

        // The plain copy is put back beside the enciphered one, to show that retrieval removes it
        // as well.
        QVERIFY(writeFile(plain, game));
        QCOMPARE(archive->retrieveEncrypted(name, md5, serial), game);
        QVERIFY(!QFile::exists(plain));
        QCOMPARE(filesIn(archive->getArchivePath()), QStringList{name + QStringLiteral(".cvae")});
    }

    void storingNothingWritesNothing()
    {
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Encryption failed for file:"));
        QVERIFY(archive->storeEncrypted(QStringLiteral("X.gb"), QByteArray(), serial).isEmpty());
        QVERIFY(archive->storeSave(gameFolder, QByteArray(), serial).isEmpty());
        QVERIFY(filesIn(archive->getArchivePath()).isEmpty());
        // An empty save is turned down before the game folder is made, so not even an empty folder
        // remains.
        QVERIFY(!QFileInfo::exists(gameVault()));
    }

    void failedKeyDerivationStoresNothing()
    {
        SettingsStore::instance()->setValue(SettingsKeys::ARCHIVE_PASSPHRASE, QString());
        // A plain save needs no key and would be stored in spite of the failure. The lock sends
        // the save through the cipher too.
        archive->setRegionLocked(true);
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Key derivation failed"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Encryption failed for file:"));
        QVERIFY(archive->storeEncrypted(QStringLiteral("X.gb"), gameBytes(100), serial).isEmpty());
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Key derivation failed"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Encryption failed for save:"));
        QVERIFY(archive->storeSave(gameFolder, gameBytes(100), serial).isEmpty());
        QVERIFY(filesIn(archive->getArchivePath()).isEmpty());
        // A folder that doesn't exist also lists as empty, so this holds whether or not
        // storeSave() made the game folder before it failed.
        QVERIFY(filesIn(gameVault()).isEmpty());
    }

    void saveGoesIntoGameFolderNamedByUtcTime()
    {
        const QByteArray save = gameBytes(8192);
        // One second of slack on either side keeps the comparison from depending on where in a
        // second the save lands.
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        const QString path = archive->storeSave(gameFolder, save, serial);
        const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);

        QCOMPARE(QFileInfo(path).absolutePath(), gameVault());
        // The time is written with dots, as colons aren't allowed in file names on every file
        // system.
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d)\\.sav$"))
                .match(QFileInfo(path).fileName());
        QVERIFY2(match.hasMatch(), qPrintable(path));
        QDateTime stamp = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd hh.mm.ss"));
        // The parsed text carries no zone and is taken as local time. This relabels the same clock
        // reading as UTC without converting it.
        stamp.setTimeSpec(Qt::UTC);
        // The name holds whole seconds only, so the milliseconds are cut from the lower bound as
        // well: 10:00:04.900 becomes 10:00:04.000.
        QVERIFY(stamp >= before.addMSecs(-before.time().msec()) && stamp <= after);
        QCOMPARE(readAll(path), save);
    }

    void regionLockStoresEncipheredSave()
    {
        archive->setRegionLocked(true);
        const QByteArray save = gameBytes(8192);
        const QString path = archive->storeSave(gameFolder, save, serial);
        QVERIFY2(path.endsWith(QStringLiteral(".sav.cvae")), qPrintable(path));
        QCOMPARE(QFileInfo(path).absolutePath(), gameVault());
        const QByteArray blob = readAll(path);
        // 8192 bytes are exactly 512 blocks, so a whole padding block is added: 16 + 16 * 513 =
        // 8224.
        QCOMPARE(blob.size(), 16 + 16 * (8192 / 16 + 1));
        // The program's own cipher must read the file back, and the openssl tool must agree with
        // it below, so an error shared by both directions of the program's code would still show.
        QCOMPARE(Encryptor::instance()->decrypt(blob, serial), save);
        QVERIFY2(opensslcli::available(), "the openssl command line (package openssl) is missing");
        QCOMPARE(opensslcli::decrypt(blob, passphrase, serial), save);
    }

    void sameSecondSavesAreNumberedInsteadOfReplaced()
    {
        // Occupy the names of this second and the next few, so the save lands in a taken second whatever the clock.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QVERIFY(QDir().mkpath(gameVault()));
        // The files are dated a day back, so they count as older than the save that follows.
        const QDateTime old = now.addDays(-1);
        // Both the bare name and the (2) name are taken for five seconds in a row, so the first
        // free name in any of them is (3). A store delayed beyond that would find its second
        // unoccupied.
        for (int s = 0; s < 5; ++s) {
            const QString stamp = now.addSecs(s).toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
            QVERIFY(writeFile(gameVault() + QLatin1Char('/') + stamp + QStringLiteral(".sav"), "first", old));
            QVERIFY(writeFile(gameVault() + QLatin1Char('/') + stamp + QStringLiteral(" (2).sav"), "second", old));
        }

        const QString path = archive->storeSave(gameFolder, "third", serial);
        QVERIFY2(path.endsWith(QStringLiteral(" (3).sav")), qPrintable(path));
        QCOMPARE(readAll(path), QByteArray("third"));
        // Without the suffix, the name gives the second in which the save really landed, and that
        // second's two files must be unchanged.
        const QString stamp = QFileInfo(path).fileName().chopped(QStringLiteral(" (3).sav").size());
        QCOMPARE(readAll(gameVault() + QLatin1Char('/') + stamp + QStringLiteral(".sav")), QByteArray("first"));
        QCOMPARE(readAll(gameVault() + QLatin1Char('/') + stamp + QStringLiteral(" (2).sav")), QByteArray("second"));
        // Five seconds with two files each, plus the new one.
        QCOMPARE(filesIn(gameVault()).size(), 11);
    }

    void quickSavesAreAllKept()
    {
        QStringList paths;
        // The saves may well share a second and then need numbered names. Their contents differ,
        // because a repeat of the newest copy wouldn't be written again.
        for (int i = 0; i < 4; ++i)
            paths.append(archive->storeSave(gameFolder, QByteArray::number(i), serial));
        QCOMPARE(filesIn(gameVault()).size(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(readAll(paths.at(i)), QByteArray::number(i));
    }

    void fullVaultFolderLosesItsOldestSave_data()
    {
        QTest::addColumn<int>("existing");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("oldestRemoved");
        // A folder may hold 249 saves. From 248 the new save just fits; at 249 one goes and one
        // comes. With 260, still only one file is removed, so the count stays at 260 and isn't cut
        // down to the limit.
        QTest::newRow("248 files") << 248 << 249 << false;
        QTest::newRow("249 files") << 249 << 249 << true;
        QTest::newRow("260 files made by hand") << 260 << 260 << true;
    }
    void fullVaultFolderLosesItsOldestSave()
    {
        QFETCH(int, existing);
        QFETCH(int, after);
        QFETCH(bool, oldestRemoved);
        QVERIFY(QDir().mkpath(gameVault()));
        const QDateTime base = QDateTime::currentDateTimeUtc().addDays(-30);
        // Names sort opposite to age, so only the modification time can pick the oldest.
        for (int i = 0; i < existing; ++i) {
            // With 249 files the oldest is 0249.sav and the newest 0001.sav. The times are a
            // minute apart and start 30 days back, so they all lie before the new save.
            const QString name = QStringLiteral("%1.sav").arg(existing - i, 4, 10, QLatin1Char('0'));
            QVERIFY(writeFile(gameVault() + QLatin1Char('/') + name, "old", base.addSecs(60 * i)));
        }
        const QString oldest = gameVault() + QStringLiteral("/%1.sav").arg(existing, 4, 10, QLatin1Char('0'));
        const QString secondOldest = gameVault() + QStringLiteral("/%1.sav").arg(existing - 1, 4, 10, QLatin1Char('0'));

        const QString path = archive->storeSave(gameFolder, "new", serial);
        QVERIFY(!path.isEmpty());
        QCOMPARE(filesIn(gameVault()).size(), after);
        QCOMPARE(QFile::exists(oldest), !oldestRemoved);
        // The second oldest must survive in each row, which shows that one store removes one file
        // at most.
        QVERIFY(QFile::exists(secondOldest));
        QVERIFY(QFile::exists(path));
    }

    void saveWithoutItsOwnFolderIsRefused_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("fileInPlace");
        // Without this refusal, a save with no folder name would land directly in the vault
        // folder, among the folders of the games.
        QTest::newRow("no folder name") << QString() << false;
        QTest::newRow("file in place of the folder") << gameFolder << true;
    }
    void saveWithoutItsOwnFolderIsRefused()
    {
        QFETCH(QString, folder);
        QFETCH(bool, fileInPlace);
        // A plain file at the folder's path makes creating the folder fail.
        if (fileInPlace)
            QVERIFY(writeFile(gameVault(), "not a folder", QDateTime::currentDateTimeUtc()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to create vault save directory"));
        QVERIFY(archive->storeSave(folder, "save", serial).isEmpty());
        // Only the file that stood in the way may remain in the vault folder.
        QCOMPARE(filesIn(archive->getVaultPath()), fileInPlace ? QStringList{gameFolder} : QStringList{});
    }

    void unknownGameFolderIsNamedByTitleAndLookupBytes_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("folder");
        // The suffix is the seven lookup bytes in upper-case hex.
        const QString hex = QStringLiteral("_2A0300020A5B1C");
        QTest::newRow("header title") << QString() << QStringLiteral("VISTREL TEST")
                                      << QStringLiteral("VISTREL TEST") + hex;
        QTest::newRow("title not read yet") << QString() << QString() << QStringLiteral("UNKNOWN") + hex;
        // The two dots become one underscore and the slash another, so "../up" turns into "__up".
        QTest::newRow("hostile title") << QString() << QStringLiteral("../up") << QStringLiteral("__up") + hex;
        // A folder that already carries the same bytes wins over the newly known title, so the
        // copies of one game aren't split between two folders.
        QTest::newRow("folder made before the title was known")
            << QStringLiteral("UNKNOWN") + hex << QStringLiteral("VISTREL TEST") << QStringLiteral("UNKNOWN") + hex;
        // Only the last byte differs, 1D against 1C, which is enough to make it another game.
        QTest::newRow("other lookup bytes")
            << QStringLiteral("UNKNOWN_2A0300020A5B1D") << QString() << QStringLiteral("UNKNOWN") + hex;
    }
    void unknownGameFolderIsNamedByTitleAndLookupBytes()
    {
        QFETCH(QString, existing);
        QFETCH(QString, title);
        QFETCH(QString, folder);
        if (!existing.isEmpty())
            QVERIFY(QDir(archive->getVaultPath()).mkpath(existing));
        const QByteArray lookup = QByteArray::fromHex("2A0300020A5B1C");
        QCOMPARE(archive->unknownGameFolder(title, lookup), folder);
        const QString path = archive->storeSave(folder, "save", serial);
        // storeSave() must keep the returned name as it is; if it cleaned the name any further,
        // lookup and storage would use different folders.
        QCOMPARE(QFileInfo(QFileInfo(path).absolutePath()).fileName(), folder);
    }

    void unknownGamesKeepTheirOwnVaultLimit()
    {
        // Both titles are empty, so the lookup bytes alone have to keep the two games apart.
        const QString first = archive->unknownGameFolder(QString(), QByteArray::fromHex("01020304050607"));
        const QString second = archive->unknownGameFolder(QString(), QByteArray::fromHex("11121314151617"));
        QVERIFY(first != second);
        const QString firstPath = archive->storeSave(first, "first game's only backup", serial);
        const QString secondVault = QDir(archive->getVaultPath()).filePath(second);
        QVERIFY(QDir().mkpath(secondVault));
        const QDateTime base = QDateTime::currentDateTimeUtc().addDays(-30);
        // The second game's folder is filled to the limit, so its next save has to evict a file.
        // The first game's backup must not be the one chosen.
        for (int i = 0; i < 249; ++i)
            QVERIFY(writeFile(secondVault + QStringLiteral("/%1.sav").arg(i, 4, 10, QLatin1Char('0')), "old",
                              base.addSecs(60 * i)));
        QVERIFY(!archive->storeSave(second, "new", serial).isEmpty());
        QCOMPARE(readAll(firstPath), QByteArray("first game's only backup"));
        // The count stays at 249, so the eviction took place in the second game's own folder.
        QCOMPARE(filesIn(secondVault).size(), 249);
    }

    void sanitizeNameKeepsNamesInsideTheirFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("clean");
        QTest::newRow("ordinary") << QStringLiteral("Bench Quest (World)") << QStringLiteral("Bench Quest (World)");
        QTest::newRow("archive name") << QStringLiteral("0123ABCD.gb.cvae") << QStringLiteral("0123ABCD.gb.cvae");
        QTest::newRow("parent") << QStringLiteral("..") << QStringLiteral("_");
        // Each ".." and each slash becomes one underscore: two of each make the four at the front,
        // and the last slash gives the one before "passwd".
        QTest::newRow("climbing") << QStringLiteral("../../etc/passwd") << QStringLiteral("____etc_passwd");
        QTest::newRow("backslashes") << QStringLiteral("..\\win\\x") << QStringLiteral("__win_x");
        // A single leading dot is dropped, not replaced, while a pair of dots becomes an
        // underscore.
        QTest::newRow("hidden") << QStringLiteral(".hidden") << QStringLiteral("hidden");
        // The result may be empty. storeSave() refuses an empty folder name, so callers have to
        // expect that case.
        QTest::newRow("dots only") << QStringLiteral(".") << QString();
        QTest::newRow("NUL") << QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b") << QStringLiteral("a_b");
        QTest::newRow("inner double dot") << QStringLiteral("Game.. Name") << QStringLiteral("Game_ Name");
    }
    void sanitizeNameKeepsNamesInsideTheirFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, clean);
        const QString result = Archive::sanitizeName(name);
        QCOMPARE(result, clean);
        // These checks don't use the table's expected value, so a row added with a wrong
        // expectation still can't let a separator or a leading dot through.
        QVERIFY(!result.contains(QLatin1Char('/')) && !result.contains(QLatin1Char('\\')));
        QVERIFY(!result.contains(QLatin1String("..")) && !result.startsWith(QLatin1Char('.')));
        QVERIFY(!result.contains(QChar(u'\0')));
    }

    void hostileNamesStayInsideArchiveAndVault_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("climbing") << QStringLiteral("../../escaped");
        QTest::newRow("absolute") << QStringLiteral("/tmp/escaped");
        QTest::newRow("hidden") << QStringLiteral(".escaped");
    }
    void hostileNamesStayInsideArchiveAndVault()
    {
        QFETCH(QString, name);
        const QString appData = Paths::getAppDataPath();
        const QString savePath = archive->storeSave(name, "save", serial);
        // Two steps up from the file, past the game folder, must lead to the vault itself. A name
        // that climbed or added a level would end elsewhere.
        QCOMPARE(QFileInfo(QFileInfo(savePath).absolutePath()).absolutePath(), archive->getVaultPath());
        QVERIFY(!QFileInfo(QFileInfo(savePath).absolutePath()).fileName().startsWith(QLatin1Char('.')));

        const QByteArray game = gameBytes(1000);
        const QString gamePath = archive->storeEncrypted(name, game, serial);
        QCOMPARE(QFileInfo(gamePath).absolutePath(), archive->getArchivePath());
        // Lookup is given the raw name, so it has to clean it in the same way as storing did.
        QVERIFY(archive->isArchivedEncrypted(name, md5Of(game), serial));
        // The parent folder is checked as well, hidden entries included, since a climbing name
        // would leave its file there.
        QCOMPARE(QDir(appData).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({QStringLiteral("archive"), QStringLiteral("vault")}));
    }

    void failedArchiveWriteKeepsPreviousFile()
    {
        const QByteArray game = gameBytes(64 * 1024);
        const QString md5 = md5Of(game);
        const QString name = md5 + QStringLiteral(".gb");
        // The earlier file is a small one stored under the name of the larger game: 100 bytes make
        // a blob of 16 + 16 * 7 = 128. Storing doesn't compare the name with the content, so this
        // works.
        const QString path = archive->storeEncrypted(name, gameBytes(100), serial);
        const QByteArray before = readAll(path);

        QString result;
        {
            // The new blob needs 65568 bytes and hits the limit partway. The block ends the limit
            // before the checks, so it affects nothing but this store.
            FileSizeLimit limit(4096);
            QVERIFY(limit.isActive());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to write file:"));
            result = archive->storeEncrypted(name, game, serial);
        }
        QVERIFY(result.isEmpty());
        // A failed store must leave the old file byte for byte, so the new data can't be written
        // straight over it.
        QCOMPARE(readAll(path), before);
        QCOMPARE(filesIn(archive->getArchivePath()), QStringList{name + QStringLiteral(".cvae")});
    }

    void failedVaultWriteLeavesNoFileAndKeepsOldest()
    {
        QVERIFY(QDir().mkpath(gameVault()));
        const QDateTime base = QDateTime::currentDateTimeUtc().addDays(-30);
        // At 249 files a successful store would evict the oldest, so a store that evicts before
        // its write has succeeded would lose a file here.
        for (int i = 0; i < 249; ++i)
            QVERIFY(writeFile(gameVault() + QStringLiteral("/%1.sav").arg(i, 4, 10, QLatin1Char('0')), "old",
                              base.addSecs(60 * i)));
        const QStringList before = filesIn(gameVault());

        QString result;
        {
            FileSizeLimit limit(4096);
            QVERIFY(limit.isActive());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to write vault file:"));
            result = archive->storeSave(gameFolder, gameBytes(64 * 1024), serial);
        }
        QVERIFY(result.isEmpty());
        // Comparing the full listings catches both a lost old save and a partial new file.
        QCOMPARE(filesIn(gameVault()), before);
    }

    void failedSmallVaultWriteIsNoBackupAndEvictsNothing_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("regionLock");
        // With a limit of 0 a file can still be created but takes no byte; with 4096 the first
        // half of the 8192 bytes fits. Both must count as failures and leave no file behind.
        QTest::newRow("nothing fits") << 0 << false;
        QTest::newRow("half fits") << 4096 << false;
        QTest::newRow("enciphered, nothing fits") << 0 << true;
    }
    void failedSmallVaultWriteIsNoBackupAndEvictsNothing()
    {
        QFETCH(int, limit);
        QFETCH(bool, regionLock);
        // With the lock on, the data on its way to the disk is the 8224-byte blob instead of the
        // 8192-byte save.
        archive->setRegionLocked(regionLock);
        QVERIFY(QDir().mkpath(gameVault()));
        const QDateTime base = QDateTime::currentDateTimeUtc().addDays(-30);
        for (int i = 0; i < 249; ++i)
            QVERIFY(writeFile(gameVault() + QStringLiteral("/%1.sav").arg(i, 4, 10, QLatin1Char('0')), "old",
                              base.addSecs(60 * i)));
        const QStringList before = filesIn(gameVault());

        QString result;
        {
            // A save smaller than the file's buffer: the failure shows only when the buffer is written out.
            FileSizeLimit fileLimit{rlim_t(limit)};
            QVERIFY(fileLimit.isActive());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to write vault file:"));
            // The call has to notice the late error before it returns a path, because a path means
            // that the backup exists.
            result = archive->storeSave(gameFolder, gameBytes(8192), serial);
        }
        QVERIFY2(result.isEmpty(), qPrintable(result));
        QCOMPARE(filesIn(gameVault()), before);
    }

    void fullDiskVaultCopyIsNoBackupAndEvictsNothing_data()
    {
        QTest::addColumn<bool>("regionLock");
        QTest::newRow("plain") << false;
        QTest::newRow("enciphered") << true;
    }
    void fullDiskVaultCopyIsNoBackupAndEvictsNothing()
    {
        QFETCH(bool, regionLock);
        archive->setRegionLocked(regionLock);
        Archive* vault = archive.get();
        const QString folder = gameVault();
        const fulldisk::Outcome outcome = fulldisk::runOnSmallTmpfs(archive->getVaultPath(), "4m", [&] {
            // In the child the new tmpfs hides the real vault folder, so the game folder and its
            // files are made here and not before the call.
            if (!QDir().mkpath(folder))
                return false;
            const QDateTime base = QDateTime::currentDateTimeUtc().addDays(-30);
            // 249 files of 8192 bytes take 2039808 bytes, about half of the 4 MB, so building the
            // full folder works before the rest is filled up.
            for (int i = 0; i < 249; ++i) {
                if (!writeFile(folder + QStringLiteral("/%1.sav").arg(i, 4, 10, QLatin1Char('0')), gameBytes(8192),
                               base.addSecs(60 * i)))
                    return false;
            }
            const QStringList before = filesIn(folder);
            // The filler goes into the vault folder, outside the game folder, so it doesn't count
            // as a save and isn't in the listing.
            if (!fulldisk::fill(vault->getVaultPath()))
                return false;
            // The extra byte makes the content differ from the files in place. An equal save would
            // be recognized as a repeat of the newest copy and never reach the full disk.
            const QString result = vault->storeSave(gameFolder, gameBytes(8192).append('n'), serial);
            const QStringList after = filesIn(folder);
            if (!result.isEmpty() || after != before) {
                // The scenario runs in a forked child, whose QtTest failures wouldn't reach the
                // parent's results. It prints the details itself and reports through its return
                // value, which becomes the exit code.
                qWarning() << "full disk stored" << result << "and left" << after.size() << "of" << before.size();
                return false;
            }
            return true;
        });
        if (outcome == fulldisk::Outcome::NoOwnMounts)
            QSKIP("this machine lets no process mount a tmpfs in a namespace of its own");
        QCOMPARE(outcome, fulldisk::Outcome::Passed);
    }

    void emptyFilesAreNotCountedAsBackups()
    {
        QVERIFY(QDir().mkpath(gameVault()));
        const QDateTime base = QDateTime::currentDateTimeUtc().addDays(-30);
        // With the five empty files the folder holds 253 entries, above the limit of 249, but only
        // 248 of them have content. If the empty ones counted, storing would evict 0000.sav.
        for (int i = 0; i < 248; ++i)
            QVERIFY(writeFile(gameVault() + QStringLiteral("/%1.sav").arg(i, 4, 10, QLatin1Char('0')),
                              QByteArray::number(i), base.addSecs(60 * i)));
        // A day after the base time makes these the newest files here, so the newest entry is an
        // empty one when the save is stored.
        for (int i = 0; i < 5; ++i)
            QVERIFY(writeFile(gameVault() + QStringLiteral("/empty%1.sav").arg(i), QByteArray(), base.addDays(1)));
        const QString oldest = gameVault() + QStringLiteral("/0000.sav");

        const QString path = archive->storeSave(gameFolder, "new", serial);
        QVERIFY(!path.isEmpty());
        QVERIFY(QFile::exists(oldest));
        QCOMPARE(readAll(path), QByteArray("new"));
    }

    void identicalCopiesOfTheNewestAreNotWrittenAgain_data()
    {
        QTest::addColumn<bool>("regionLock");
        QTest::newRow("plain") << false;
        QTest::newRow("enciphered") << true;
    }
    void identicalCopiesOfTheNewestAreNotWrittenAgain()
    {
        QFETCH(bool, regionLock);
        archive->setRegionLocked(regionLock);
        const QString first = archive->storeSave(gameFolder, "A", serial);
        const QString second = archive->storeSave(gameFolder, "B", serial);
        QVERIFY(!first.isEmpty() && !second.isEmpty() && first != second);
        // A repeat returns the path of the copy already there, not an empty string, so the caller
        // still sees a successful backup.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(archive->storeSave(gameFolder, "B", serial), second);
        QCOMPARE(filesIn(gameVault()).size(), 2);

        // Only the newest copy counts: going back to an older save is a new copy.
        const QString third = archive->storeSave(gameFolder, "A", serial);
        // The content equals that of the first copy, but "B" is the newest one by now, so a third
        // file is due.
        QVERIFY(third != first && third != second);
        QCOMPARE(filesIn(gameVault()).size(), 3);
        QCOMPARE(archive->storeSave(gameFolder, "A", serial), third);
        QCOMPARE(filesIn(gameVault()).size(), 3);
    }

    void repeatedSaveLeavesOlderDistinctCopiesInAFullFolder()
    {
        QVERIFY(QDir().mkpath(gameVault()));
        const QDateTime base = QDateTime::currentDateTimeUtc().addDays(-30);
        for (int i = 0; i < 248; ++i)
            QVERIFY(writeFile(gameVault() + QStringLiteral("/%1.sav").arg(i, 4, 10, QLatin1Char('0')),
                              QByteArray::number(i), base.addSecs(60 * i)));
        const QStringList before = filesIn(gameVault());

        // The first store takes the last free place, 248 + 1 = 249. Each of the other 19 has to
        // reuse that copy; otherwise each would push out one of the older saves.
        for (int i = 0; i < 20; ++i)
            QVERIFY(!archive->storeSave(gameFolder, "session", serial).isEmpty());
        const QStringList after = filesIn(gameVault());
        QCOMPARE(after.size(), 249);
        // The count alone could hide evictions, since each new file would make up for a lost one,
        // so the names are checked one by one.
        for (const QString& name : before)
            QVERIFY2(after.contains(name), qPrintable(name));
    }

    void readOnlyVaultFolderReportsFailure()
    {
        // The bind mount needs an existing folder to attach to.
        QVERIFY(QDir().mkpath(gameVault()));
        // Folder permissions do not bind root, who runs the tests in CI; a read-only mount binds everyone.
        const fulldisk::Outcome outcome = fulldisk::runInReadOnlyFolder(gameVault(), [&] {
            // A lambda that captures can't be turned into the plain function pointer the handler
            // needs, but a static variable can be used without capturing. The child changes its
            // own copy, so the parent's stays false.
            static bool refused = false;
            // The handler isn't put back, because it is installed in the child only and ends with
            // it.
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
                // The flag is only ever switched on, so a later message of another kind can't undo
                // the match.
                refused |= type == QtWarningMsg && message.startsWith(QStringLiteral("Failed to open vault file for "
                                                                                     "writing:"));
            });
            const QString result = archive->storeSave(gameFolder, "save", serial);
            if (!refused || !result.isEmpty() || !filesIn(gameVault()).isEmpty()) {
                // Written straight to stderr, because the handler above swallows whatever goes
                // through Qt's logging.
                std::fprintf(stderr, "read-only vault: refused %d, stored '%s'\n", int(refused), qPrintable(result));
                return false;
            }
            return true;
        });
        if (outcome == fulldisk::Outcome::NoOwnMounts)
            QSKIP("this machine lets no process make a mount namespace of its own");
        QCOMPARE(outcome, fulldisk::Outcome::Passed);
        // Outside the child the folder was writable all along.
        QVERIFY(!archive->storeSave(gameFolder, "save", serial).isEmpty());
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
