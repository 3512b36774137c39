#include "services/VGDB.h"

#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"

#include <QFile>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QStringList>
#include <QThread>
#include <QVariant>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#ifndef VISTREL_GAME_DATABASE_PASSPHRASE
#define VISTREL_GAME_DATABASE_PASSPHRASE ""
#endif
#ifndef VISTREL_BUILD_NUMBER
#define VISTREL_BUILD_NUMBER "0"
#endif

namespace {

constexpr int kKeyIterations = 100000;
constexpr int kKeyLength = 16;
constexpr int kIvLength = 16;
constexpr int kBlockSize = 16;

const QString kSelectGame = QStringLiteral(
    "SELECT romHashMD5, sizeInBytes, Dump.systemId, Release.name, saveSize, saveChip, coverFront, coverBack, "
    "description, corvaneDescription, developer, date, ROM.filename, ROM.extensionlessFilename, ROM.cheatFileId, "
    "ROM.bypassSaveCheck, ROM.hasRTC, Release.rating, Release.themeColor FROM Dump LEFT JOIN ROM ON ROM.hashMD5 = "
    "Dump.romHashMD5 LEFT JOIN Release ON ROM.id = Release.romId WHERE Dump.bytes1 = ? AND Dump.bytes2 = ? AND "
    "Dump.bytes3 = ? AND Dump.bytes4 = ? AND Dump.bytes5 = ? AND Dump.bytes6 = ? AND Dump.bytes7 = ? AND "
    "Dump.systemId IN (%0) AND ROM.extensionlessFilename NOT NULL ORDER BY Release.rating DESC LIMIT 1");

const QString kSelectTranslation = QStringLiteral(
    "SELECT rt.name, COALESCE(rt.corvaneDescription, rt.description) FROM ReleaseTranslation rt JOIN Release ON "
    "rt.releaseID = Release.id JOIN ROM ON Release.romID = ROM.id WHERE ROM.hashMD5 = ? AND rt.languageCode = ? "
    "LIMIT 1");

const QString kSelectCheats = QStringLiteral("SELECT * FROM Cheat WHERE Cheat.cheatFileId = :cheatFileId");

// The passphrase itself is a setting (its default is the build's value); template, build number and salt pattern
// must stay in step with tools/dbpack, which enciphers the resource.
QByteArray passphraseBytes()
{
    const QString builtIn = QStringLiteral(VISTREL_GAME_DATABASE_PASSPHRASE);
    const QString secret = SettingsStore::instance()->getString(SettingsKeys::GAME_DATABASE_PASSPHRASE, builtIn);
    QByteArray bytes =
        QStringLiteral("vistrel-gamedb:%1:%2").arg(secret, QStringLiteral(VISTREL_BUILD_NUMBER)).toUtf8();
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0) {
        bytes.truncate(zero);
    }
    return bytes;
}

QByteArray saltBytes()
{
    const VersionProperties::Version version = util::getAppVersionNumber();
    return QStringLiteral("V%1.%2.%3.%4")
        .arg(version.major)
        .arg(version.minor)
        .arg(version.patch)
        .arg(QStringLiteral(VISTREL_BUILD_NUMBER))
        .toUtf8();
}

void wipe(QByteArray& bytes)
{
    if (!bytes.isEmpty()) {
        OPENSSL_cleanse(bytes.data(), static_cast<size_t>(bytes.size()));
    }
}

void zeroFill(QString& text)
{
    text.fill(QLatin1Char('0'));
}

} // namespace

VGDB* VGDB::instance()
{
    static VGDB database;
    return &database;
}

VGDB::VGDB(QObject* parent) : VGDB(QStringLiteral(":/binary/encrypted.sql"), parent)
{
}

VGDB::VGDB(const QString& resourcePath, QObject* parent)
    : QObject(parent),
      m_connectionName(QStringLiteral("conn_%1").arg(reinterpret_cast<quintptr>(QThread::currentThreadId()), 0, 16)),
      m_resourcePath(resourcePath)
{
    initializeDatabase();
}

VGDB::~VGDB()
{
    QMutexLocker locker(&m_lock);
    if (m_database.isOpen()) {
        m_database.close();
    }
    // Deliberately no OPENSSL_cleanup(): other users of libcrypto (the archive, TLS) may still run after this
    // static is destroyed, and OpenSSL cannot be initialised again once cleaned up.
    const bool added = m_database.isValid();
    m_database = QSqlDatabase();
    if (added) {
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

bool VGDB::isLoaded() const
{
    QMutexLocker locker(&m_lock);
    return m_loaded && m_database.isOpen();
}

void VGDB::initializeDatabase()
{
    QMutexLocker locker(&m_lock);

    QFile file(m_resourcePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical() << "Unable to open encrypted SQL file.";
        return;
    }
    QByteArray decoded = QByteArray::fromBase64(file.readAll());
    file.close();

    QByteArray iv = decoded.left(kIvLength);
    QByteArray ciphertext = decoded.mid(kIvLength);
    wipe(decoded);

    QByteArray passphrase = passphraseBytes();
    QByteArray salt = saltBytes();

    unsigned char key[kKeyLength];
    if (PKCS5_PBKDF2_HMAC(passphrase.constData(), static_cast<int>(passphrase.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                          kKeyIterations, EVP_sha256(), kKeyLength, key) != 1) {
        qCritical() << "Error generating VGDB key.";
        wipe(passphrase);
        wipe(salt);
        OPENSSL_cleanse(key, sizeof(key));
        return;
    }

    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    if (!context) {
        qCritical() << "Error initializing VGDB unlock context.";
        wipe(passphrase);
        wipe(salt);
        wipe(ciphertext);
        OPENSSL_cleanse(key, sizeof(key));
        return;
    }

    auto failDecryption = [&](QByteArray& output) {
        qCritical() << "Decryption error.";
        wipe(passphrase);
        wipe(salt);
        wipe(ciphertext);
        wipe(output);
        wipe(iv);
        EVP_CIPHER_CTX_free(context);
    };

    const bool initialised =
        iv.size() == kIvLength && EVP_DecryptInit_ex(context, EVP_aes_128_cbc(), nullptr, key,
                                                     reinterpret_cast<const unsigned char*>(iv.constData())) == 1;
    OPENSSL_cleanse(key, sizeof(key));

    // Room for one extra block: the final step may write a block that the update step held back.
    QByteArray plain(ciphertext.size() + kBlockSize, '\0');
    if (!initialised || ciphertext.isEmpty() || ciphertext.size() % kBlockSize != 0) {
        failDecryption(plain);
        return;
    }
    int updateLength = 0;
    if (EVP_DecryptUpdate(context, reinterpret_cast<unsigned char*>(plain.data()), &updateLength,
                          reinterpret_cast<const unsigned char*>(ciphertext.constData()),
                          static_cast<int>(ciphertext.size())) != 1) {
        failDecryption(plain);
        return;
    }
    // A wrong key or damaged data shows as bad padding here; running the garbage as SQL would only fill the log.
    int finalLength = 0;
    if (EVP_DecryptFinal_ex(context, reinterpret_cast<unsigned char*>(plain.data()) + updateLength, &finalLength) !=
        1) {
        failDecryption(plain);
        return;
    }
    EVP_CIPHER_CTX_free(context);
    plain.truncate(updateLength + finalLength);

    QStringDecoder toUtf16(QStringDecoder::Utf8);
    QString sql = toUtf16(plain);
    wipe(ciphertext);
    wipe(plain);
    wipe(passphrase);
    wipe(salt);
    wipe(iv);
    if (toUtf16.hasError()) {
        // Valid padding by chance under a wrong key still yields bytes that are not UTF-8.
        qCritical() << "Decryption error.";
        zeroFill(sql);
        return;
    }

    QStringList statements = sql.split(QStringLiteral(";\n"), Qt::SkipEmptyParts);

    if (QSqlDatabase::contains(m_connectionName)) {
        m_database = QSqlDatabase::database(m_connectionName, false);
    } else {
        m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    }
    m_database.setDatabaseName(QStringLiteral(":memory:"));

    if (m_database.open()) {
        for (const QString& statement : std::as_const(statements)) {
            const QString trimmed = statement.trimmed();
            if (trimmed.isEmpty()) {
                continue;
            }
            QSqlQuery query(m_database);
            if (!query.exec(trimmed)) {
                qCritical() << "Error executing SQL command:" << query.lastError().text();
            }
        }
        m_loaded = true;
    } else {
        qCritical() << "Error when connecting to the database:" << m_database.lastError().text();
    }

    zeroFill(sql);
    for (QString& statement : statements) {
        zeroFill(statement);
    }
}

VGDB::Record VGDB::findGameBySignature(QList<int> systemIds, QByteArray data)
{
    QStringList ids;
    ids.reserve(systemIds.size());
    for (int id : std::as_const(systemIds)) {
        ids.append(QString::number(id));
    }

    if (data.size() < 7) {
        qWarning() << "Game lookup needs seven signature bytes, got" << data.size();
        return Record();
    }

    QMutexLocker locker(&m_lock);
    QSqlQuery query(m_database);
    const QString statement = QString(kSelectGame).replace(QStringLiteral("%0"), ids.join(QStringLiteral(", ")));
    query.prepare(statement);
    for (int i = 0; i < 7; ++i) {
        query.bindValue(i, static_cast<int>(static_cast<uint8_t>(data.at(i))));
    }
    return runGameQuery(query, statement);
}

VGDB::Record VGDB::executeFindGameBySignatureQuery(QSqlQuery& query)
{
    QMutexLocker locker(&m_lock);
    return runGameQuery(query);
}

VGDB::Record VGDB::runGameQuery(QSqlQuery& query, const QString& statement)
{
    Record record;
    if (!query.exec()) {
        // A statement that could not even be prepared leaves lastQuery() empty.
        qWarning() << "Can't run query:" << query.lastError().text();
        qWarning() << "Executed query:" << (query.lastQuery().isEmpty() ? statement : query.lastQuery());
        return record;
    }
    if (!query.next()) {
        return record;
    }

    record.name = query.value(3).toString();
    record.filename = query.value(12).toString();
    record.extensionlessFilename = query.value(13).toString();
    record.sizeInBytes = query.value(1).toInt();
    record.saveSize = static_cast<uint32_t>(query.value(4).toULongLong());
    record.saveChip = query.value(5).toString();
    record.coverFront = query.value(6).toString().trimmed();
    record.coverBack = query.value(7).toString();
    const QString corvaneDescription = query.value(9).toString();
    record.description = corvaneDescription.isEmpty() ? query.value(8).toString() : corvaneDescription;
    record.developer = query.value(10).toString();
    record.date = query.value(11).toString();
    record.systemId = query.value(2).toInt();
    record.romHashMD5 = query.value(0).toString();
    record.cheatFileId = static_cast<uint64_t>(static_cast<int64_t>(query.value(14).toInt()));
    record.bypassSaveCheck = query.value(15).toBool();
    record.hasRTC = query.value(16).toBool();
    record.rating = query.value(17).toDouble();
    record.themeColor = query.value(18).toString().trimmed();
    return record;
}

QPair<QString, QString> VGDB::getTranslatedText(QString romHashMD5, QString languageCode)
{
    QMutexLocker locker(&m_lock);
    QSqlQuery query(m_database);
    query.prepare(kSelectTranslation);
    query.bindValue(0, romHashMD5);
    query.bindValue(1, languageCode);
    if (!query.exec() || !query.next()) {
        return {};
    }
    return {query.value(0).toString(), query.value(1).toString()};
}

QMap<QString, QString> VGDB::findCheatsForGame(const uint64_t& cheatFileId)
{
    QMutexLocker locker(&m_lock);
    QMap<QString, QString> cheats;
    QSqlQuery query(m_database);
    query.prepare(kSelectCheats);
    query.bindValue(QStringLiteral(":cheatFileId"), QVariant::fromValue<qulonglong>(cheatFileId));
    if (!query.exec()) {
        qWarning() << "Can't run query:" << query.lastError().text();
        qWarning() << "Executed query:" << (query.lastQuery().isEmpty() ? kSelectCheats : query.lastQuery());
        return cheats;
    }
    while (query.next()) {
        cheats.insert(query.value(1).toString(), query.value(2).toString());
    }
    return cheats;
}
