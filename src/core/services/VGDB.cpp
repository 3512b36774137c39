/*
 * Loads an enciphered SQL script into an in-memory SQLite database and answers lookups of games,
 * translated texts and cheats from it. Construction derives the AES key from the passphrase and
 * the salt, then sends the resource piece by piece through Base64Stream, the OpenSSL cipher,
 * PlainText and ScriptTransaction. The load ends either in one commit or in a rollback and a
 * closed connection. Later lookups share that connection and hold m_lock while they use it.
 */
#include "services/VGDB.h"

#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QFile>
#include <QMutexLocker>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <QVariant>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#ifndef VISTREL_GAME_DATABASE_PASSPHRASE
#define VISTREL_GAME_DATABASE_PASSPHRASE ""
#endif
#ifndef VISTREL_BUILD_NUMBER
// The build number goes into both the passphrase and the salt, so a build with another number
// derives another key and needs a resource enciphered to match.
#define VISTREL_BUILD_NUMBER "0"
#endif

namespace {

// Iterations and key length are inputs of the key derivation: changing either here alone makes the
// existing resource undecipherable. Sixteen bytes is the key size of the AES-128 cipher chosen in
// decipherInto().
constexpr int kKeyIterations = 100000;
constexpr int kKeyLength = 16;
// The IV is not stored apart: it is the first 16 bytes of the decoded resource.
constexpr qsizetype kIvLength = 16;
constexpr int kBlockSize = 16;
// Base64 characters deciphered and run per step: small enough to stay in the processor's cache.
constexpr qsizetype kChunkLength = 256 * 1024;

// runGameQuery() reads these columns by position, so a new one belongs at the end. The %0 takes
// the list of system ids, whose length varies. The NOT NULL test drops dumps without a ROM row,
// while a missing release only leaves its columns null. With several releases the highest rating
// wins.
const QString kSelectGame = QStringLiteral(
    "SELECT romHashMD5, sizeInBytes, Dump.systemId, Release.name, saveSize, saveChip, coverFront, coverBack, "
    "description, corvaneDescription, developer, date, ROM.filename, ROM.extensionlessFilename, ROM.cheatFileId, "
    "ROM.bypassSaveCheck, ROM.hasRTC, Release.rating, Release.themeColor FROM Dump LEFT JOIN ROM ON ROM.hashMD5 = "
    "Dump.romHashMD5 LEFT JOIN Release ON ROM.id = Release.romId WHERE Dump.bytes1 = ? AND Dump.bytes2 = ? AND "
    "Dump.bytes3 = ? AND Dump.bytes4 = ? AND Dump.bytes5 = ? AND Dump.bytes6 = ? AND Dump.bytes7 = ? AND "
    "Dump.systemId IN (%0) AND ROM.extensionlessFilename NOT NULL ORDER BY Release.rating DESC LIMIT 1");

// COALESCE falls back on the plain description only where corvaneDescription is NULL.
const QString kSelectTranslation = QStringLiteral(
    "SELECT rt.name, COALESCE(rt.corvaneDescription, rt.description) FROM ReleaseTranslation rt JOIN Release ON "
    "rt.releaseID = Release.id JOIN ROM ON Release.romID = ROM.id WHERE ROM.hashMD5 = ? AND rt.languageCode = ? "
    "LIMIT 1");

// The star makes the result depend on the column order of the Cheat table in the script:
// findCheatsForGame() takes columns 1 and 2 as name and text.
const QString kSelectCheats = QStringLiteral("SELECT * FROM Cheat WHERE Cheat.cheatFileId = :cheatFileId");

// The passphrase itself is a setting (its default is the build's value); template, build number and salt pattern
// must stay in step with tools/dbpack, which enciphers the resource.
QByteArray passphraseBytes()
{
    const QString builtIn = QStringLiteral(VISTREL_GAME_DATABASE_PASSPHRASE);
    const QString secret = SettingsStore::instance()->getString(SettingsKeys::GAME_DATABASE_PASSPHRASE, builtIn);
    // Both values go into one arg() call, which fills the markers in a single pass; with chained
    // calls a "%2" inside the secret would itself be replaced.
    QByteArray bytes =
        QStringLiteral("vistrel-gamedb:%1:%2").arg(secret, QStringLiteral(VISTREL_BUILD_NUMBER)).toUtf8();
    // The passphrase ends before its first zero byte, as a C string would; whatever follows does
    // not enter the key.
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

// OPENSSL_cleanse() is used because a compiler may drop a plain memset() on memory that is not
// read again. The non-const data() detaches a shared array first, so only this object's own copy
// is overwritten.
void wipe(QByteArray& bytes)
{
    if (!bytes.isEmpty()) {
        OPENSSL_cleanse(bytes.data(), static_cast<size_t>(bytes.size()));
    }
}

// Qt's default Base64 decoding (every character outside the alphabet, "=" included, is skipped), fed in pieces.
class Base64Stream
{
public:
    // The extra 3 bytes cover up to three characters beyond the last full group together with bits
    // carried over from the previous call: 7 characters and 6 carried bits make 48 bits, 6 bytes,
    // which is exactly the bound.
    static constexpr qsizetype outputBound(qsizetype length) { return length / 4 * 3 + 3; }

    // Returns the number of bytes written; an unfinished group stays in m_buffer for the next
    // call. Fed "TW" and then "Fu", the first call writes "M" and keeps 4 bits, and the second
    // completes "an".
    qsizetype decode(const uchar* in, qsizetype length, uchar* out)
    {
        qsizetype written = 0;
        qsizetype i = 0;
        while (i < length) {
            // Whole groups can be taken only when no bits are pending; otherwise the output would
            // be shifted against the input.
            if (m_bits == 0) {
                for (; i + 4 <= length; i += 4) {
                    const uint32_t group =
                        kTables[0][in[i]] | kTables[1][in[i + 1]] | kTables[2][in[i + 2]] | kTables[3][in[i + 3]];
                    // Digits fill the low 24 bits and the invalid mark is bit 31, so one test
                    // covers all four characters. The group is then gone through again character
                    // by character below, which skips the foreign ones.
                    if (group & kInvalid) {
                        break;
                    }
                    out[written++] = uchar(group >> 16);
                    out[written++] = uchar(group >> 8);
                    out[written++] = uchar(group);
                }
                if (i == length) {
                    break;
                }
            }
            // The table of the last position holds the digits unshifted, which is what the
            // single-character path needs.
            const uint32_t digit = kTables[3][in[i++]];
            if (digit & kInvalid) {
                continue;
            }
            m_buffer = (m_buffer << 6) | digit;
            m_bits += 6;
            if (m_bits >= 8) {
                m_bits -= 8;
                out[written++] = uchar(m_buffer >> m_bits);
                // Only the bits not yet written are kept, so the buffer cannot overflow however
                // long the input is.
                m_buffer &= (1u << m_bits) - 1;
            }
        }
        return written;
    }

private:
    using Table = std::array<uint32_t, 256>;
    static constexpr uint32_t kInvalid = 0x80000000u;
    // One table per position in a group of four, holding the digit already shifted into place.
    static constexpr std::array<Table, 4> kTables = [] {
        std::array<Table, 4> tables{};
        for (int position = 0; position < 4; ++position) {
            Table& table = tables[position];
            table.fill(kInvalid);
            // The shift is 18, 12, 6 or 0 bits by position: "B", digit 1, is stored as 0x40000 in
            // the first table and as 1 in the last.
            const auto set = [&](int character, uint32_t digit) { table[character] = digit << (6 * (3 - position)); };
            for (int i = 0; i < 26; ++i) {
                set('A' + i, i);
                set('a' + i, 26 + i);
            }
            for (int i = 0; i < 10; ++i) {
                set('0' + i, 52 + i);
            }
            set('+', 62);
            set('/', 63);
        }
        return tables;
    }();

    uint32_t m_buffer = 0;
    // Between characters this is 0, 2, 4 or 6.
    int m_bits = 0;
};

// The database's own parser runs the script on the connection, all of it inside one transaction; the script's own
// BEGIN and COMMIT are left out so that a failure found later can still take back everything before it.
class ScriptTransaction
{
public:
    explicit ScriptTransaction(sqlite3* database) : m_database(database) {}
    // Rolls back whatever was not committed, unless SQLite has already ended the transaction
    // itself, which shows as autocommit being on again. The connection must still be open at this
    // point.
    ~ScriptTransaction()
    {
        if (m_open && !sqlite3_get_autocommit(m_database)) {
            sqlite3_exec(m_database, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        // The callback was registered with a pointer to this object, so it must not stay installed
        // once the object is gone.
        sqlite3_set_authorizer(m_database, nullptr, nullptr);
    }
    ScriptTransaction(const ScriptTransaction&) = delete;
    ScriptTransaction& operator=(const ScriptTransaction&) = delete;

    bool begin()
    {
        sqlite3_set_authorizer(m_database, &ScriptTransaction::authorize, this);
        if (sqlite3_exec(m_database, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
            logError("Unable to fetch row", QSqlError::ConnectionError);
            return false;
        }
        m_open = true;
        return true;
    }

    // After a failed COMMIT m_open stays set, so the destructor still rolls back.
    bool commit()
    {
        if (sqlite3_exec(m_database, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            logError("Unable to fetch row", QSqlError::ConnectionError);
            return false;
        }
        m_open = false;
        return true;
    }

    // text[length] must be a zero byte: SQLite then parses in place instead of copying the rest of the text
    // for every statement. A failing statement is logged and skipped; false when SQLite ended the transaction.
    bool run(const char* text, qsizetype length)
    {
        const char* position = text;
        const char* const end = text + length;
        while (position < end) {
            sqlite3_stmt* statement = nullptr;
            const char* tail = end;
            // SQLite calls authorize() while it prepares a statement, so the flag must be cleared
            // before each one and describes only that one.
            m_transactionControl = false;
            if (sqlite3_prepare_v2(m_database, position, int(end - position) + 1, &statement, &tail) != SQLITE_OK) {
                logError("Unable to execute statement", QSqlError::StatementError);
                // Statements end with ";\n": go on after the one that failed, wherever SQLite lost track.
                const int offset = std::max(0, sqlite3_error_offset(m_database));
                // The error offset is -1 when SQLite knows no position, hence the clamp to 0
                // above. Searching from the error, not from the statement's start, passes over a
                // ";\n" in a string literal that lies before it.
                const QByteArrayView rest(position + std::min<qsizetype>(offset, end - position), end);
                const qsizetype next = rest.indexOf(QByteArrayView(";\n"));
                position = next < 0 ? end : rest.data() + next + 2;
                continue;
            }
            position = tail;
            // Text holding only blanks or a comment prepares without error but yields no
            // statement; the position has already moved past it.
            if (!statement) {
                continue;
            }
            if (!m_transactionControl) {
                int result = SQLITE_ROW;
                // Rows that a statement returns are of no interest; stepping to the end is what
                // runs it completely.
                while (result == SQLITE_ROW) {
                    result = sqlite3_step(statement);
                }
                if (result != SQLITE_DONE) {
                    logError("Unable to fetch row", QSqlError::ConnectionError);
                }
            }
            sqlite3_finalize(statement);
            // Some errors make SQLite roll back by itself. Going on would then execute each
            // remaining statement outside any transaction, with nothing left to take back.
            if (sqlite3_get_autocommit(m_database)) {
                m_open = false;
                return false;
            }
        }
        return true;
    }

private:
    // Transaction statements are allowed, not denied, so that they still prepare without error;
    // run() sees the flag and finalizes them without a step.
    static int authorize(void* self, int action, const char*, const char*, const char*, const char*)
    {
        if (action == SQLITE_TRANSACTION) {
            static_cast<ScriptTransaction*>(self)->m_transactionControl = true;
        }
        return SQLITE_OK;
    }

    // Worded as the Qt driver words a failing statement.
    void logError(const char* driverText, QSqlError::ErrorType type) const
    {
        const QSqlError error(QCoreApplication::translate("QSQLiteResult", driverText),
                              QString::fromUtf8(sqlite3_errmsg(m_database)), type,
                              QString::number(sqlite3_extended_errcode(m_database)));
        qCritical() << "Error executing SQL command:" << error.text();
    }

    sqlite3* m_database;
    bool m_open = false;
    bool m_transactionControl = false;
};

// The deciphered text, a piece at a time: complete statements run as soon as they are there, the unfinished one
// waits for the next piece. Every byte it ever held is wiped.
class PlainText
{
public:
    PlainText() = default;
    PlainText(const PlainText&) = delete;
    PlainText& operator=(const PlainText&) = delete;
    ~PlainText() { wipeAll(); }

    // Returns where the next bytes may be written; the pointer holds only until the next call,
    // which may move the buffer. One byte more than asked for is kept for the terminator that
    // run() sets.
    uchar* reserveTail(qsizetype extra)
    {
        const qsizetype needed = m_length + extra + 1;
        if (needed > qsizetype(m_bytes.size())) {
            // The buffer is grown by hand because vector::resize() would release the old memory
            // with the text still in it. Doubling keeps the number of copies low.
            std::vector<uchar> larger(size_t(std::max(needed, qsizetype(m_bytes.size()) * 2)));
            std::copy_n(m_bytes.begin(), m_length, larger.begin());
            wipeAll();
            m_bytes.swap(larger);
        }
        return m_bytes.data() + m_length;
    }

    // Counts bytes the cipher has already placed at the pointer from reserveTail(); it copies
    // nothing.
    void append(int length) { m_length += length; }

    // Runs everything up to the last ";\n". With "A;\nB;\nC" the match is at 4, so the first 6
    // bytes run and "C" waits. Without a match nothing runs and the result is still true.
    bool runComplete(ScriptTransaction& script)
    {
        const qsizetype last = QByteArrayView(m_bytes.data(), m_length).lastIndexOf(QByteArrayView(";\n"));
        return last < 0 || run(script, last + 2);
    }

    // For the end of the script, whose last statement need not be followed by a newline.
    bool runRest(ScriptTransaction& script) { return run(script, m_length); }

private:
    bool run(ScriptTransaction& script, qsizetype end)
    {
        // Makes sure text[end] exists even when the whole buffer is to be run, or when nothing was
        // ever stored.
        reserveTail(0);
        char* text = reinterpret_cast<char*>(m_bytes.data());
        qsizetype begin = 0;
        // A byte order mark can stand only at the very start of the script, so it is looked for
        // once, in the first text run.
        if (!m_started) {
            m_started = true;
            if (QByteArrayView(text, end).startsWith("\xEF\xBB\xBF")) {
                begin = 3;
            }
        }
        // A wrong key or damaged data yields bytes that are not UTF-8, mostly long before the padding shows it.
        if (!QByteArrayView(text + begin, end - begin).isValidUtf8()) {
            qCritical() << "Decryption error.";
            return false;
        }
        // This byte may already belong to the unfinished statement, so it is put back before the
        // remainder moves to the front.
        const char kept = text[end];
        text[end] = '\0';
        const bool ran = script.run(text + begin, end - begin);
        text[end] = kept;
        std::memmove(text, text + end, size_t(m_length - end));
        m_length -= end;
        return ran;
    }

    // Covers the vector's full size, not just m_length: moving the remainder forward leaves older
    // text behind the current end.
    void wipeAll()
    {
        if (!m_bytes.empty()) {
            OPENSSL_cleanse(m_bytes.data(), m_bytes.size());
        }
    }

    std::vector<uchar> m_bytes;
    qsizetype m_length = 0;
    bool m_started = false;
};

bool decryptionError()
{
    qCritical() << "Decryption error.";
    return false;
}

// Base64, AES and the statements in one pass over the resource, a piece at a time, so that the text stays in the
// processor's cache and no buffer of the whole script is ever made. The key is wiped once the cipher holds it.
bool decipherInto(ScriptTransaction& script, EVP_CIPHER_CTX& context, unsigned char* key, const uchar* source,
                  qsizetype length)
{
    Base64Stream base64;
    std::vector<uchar> ciphertext(size_t(Base64Stream::outputBound(kChunkLength)));
    // Guards do the wiping so that each early return below is covered too.
    const auto ciphertextWipe = qScopeGuard([&] { OPENSSL_cleanse(ciphertext.data(), ciphertext.size()); });
    unsigned char iv[kIvLength];
    const auto ivWipe = qScopeGuard([&] { OPENSSL_cleanse(iv, sizeof(iv)); });
    qsizetype ivLength = 0;
    PlainText plain;

    for (qsizetype offset = 0; offset < length; offset += kChunkLength) {
        const qsizetype decoded =
            base64.decode(source + offset, std::min(kChunkLength, length - offset), ciphertext.data());
        const uchar* input = ciphertext.data();
        qsizetype inputLength = decoded;
        // The IV may be spread over several pieces: if the first decodes to 10 bytes, all go into
        // the IV, the next gives the missing 6, and its remaining bytes are ciphertext.
        if (ivLength < kIvLength) {
            const qsizetype taken = std::min(kIvLength - ivLength, inputLength);
            std::copy_n(input, taken, iv + ivLength);
            ivLength += taken;
            input += taken;
            inputLength -= taken;
            if (ivLength < kIvLength) {
                continue;
            }
            // The cipher can start only once the IV is complete. The key is wiped in the caller's
            // buffer whether or not this succeeds, so it cannot be used a second time.
            const bool initialised = EVP_DecryptInit_ex(&context, EVP_aes_128_cbc(), nullptr, key, iv) == 1;
            OPENSSL_cleanse(key, kKeyLength);
            if (!initialised) {
                return decryptionError();
            }
        }
        if (inputLength == 0) {
            continue;
        }
        int written = 0;
        // One update may put out up to a block more than it was given, because the cipher holds
        // back data from earlier calls; the reserved space allows for that.
        if (EVP_DecryptUpdate(&context, plain.reserveTail(inputLength + kBlockSize), &written, input,
                              int(inputLength)) != 1) {
            return decryptionError();
        }
        plain.append(written);
        if (!plain.runComplete(script)) {
            return false;
        }
    }
    // Too little data for even an IV means the cipher was never initialised, so there is nothing
    // to finalise.
    if (ivLength < kIvLength) {
        return decryptionError();
    }
    // A wrong key or damaged data shows as bad padding here; what ran before it is taken back.
    int written = 0;
    if (EVP_DecryptFinal_ex(&context, plain.reserveTail(kBlockSize), &written) != 1) {
        return decryptionError();
    }
    plain.append(written);
    return plain.runRest(script);
}

// Gives the connection's raw handle, which Qt keeps owning, or null for another driver. The type
// name is checked first because constData() is untyped; it points at the stored pointer, hence the
// dereference.
sqlite3* sqliteHandle(const QSqlDatabase& database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        return nullptr;
    }
    return *static_cast<sqlite3* const*>(handle.constData());
}

} // namespace

// The first call performs the entire load before it returns; callers on other threads wait for it
// meanwhile.
VGDB* VGDB::instance()
{
    static VGDB database;
    return &database;
}

VGDB::VGDB(QObject* parent) : VGDB(QStringLiteral(":/binary/encrypted.sql"), parent)
{
}

// The connection is named after the constructing thread's id in hexadecimal: id 255 gives
// "conn_ff".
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
    // This object's own reference has to go before removeDatabase(), which otherwise warns that
    // the connection is still in use.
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
    // Mapped rather than read: the text is deciphered and run piecewise, so no buffer of the script's size exists.
    QByteArray copy;
    // The mapping belongs to the file object, and the fallback bytes to the copy; both therefore
    // have to live until deciphering is over. An empty or unmappable file is read instead.
    const uchar* source = file.size() > 0 ? file.map(0, file.size()) : nullptr;
    qsizetype sourceLength = source ? qsizetype(file.size()) : 0;
    if (!source) {
        copy = file.readAll();
        source = reinterpret_cast<const uchar*>(copy.constData());
        sourceLength = copy.size();
    }

    QByteArray passphrase = passphraseBytes();
    QByteArray salt = saltBytes();
    unsigned char key[kKeyLength];
    const bool derived =
        PKCS5_PBKDF2_HMAC(passphrase.constData(), static_cast<int>(passphrase.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                          kKeyIterations, EVP_sha256(), kKeyLength, key) == 1;
    wipe(passphrase);
    wipe(salt);
    // decipherInto() wipes the key itself once the cipher is set up; this guard covers the returns
    // before that and a resource too short to reach it.
    const auto keyWipe = qScopeGuard([&] { OPENSSL_cleanse(key, sizeof(key)); });
    if (!derived) {
        qCritical() << "Error generating VGDB key.";
        return;
    }

    // Released on every return; EVP_CIPHER_CTX_free() also clears the key schedule held inside.
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    if (!context) {
        qCritical() << "Error initializing VGDB unlock context.";
        return;
    }

    // An existing connection of this name is taken over, since adding it again would replace it;
    // false keeps database() from opening it before its name is set.
    if (QSqlDatabase::contains(m_connectionName)) {
        m_database = QSqlDatabase::database(m_connectionName, false);
    } else {
        m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    }
    // Such a database exists only while its connection is open, so closing it after a failed load
    // discards everything.
    m_database.setDatabaseName(QStringLiteral(":memory:"));
    if (!m_database.open()) {
        qCritical() << "Error when connecting to the database:" << m_database.lastError().text();
        return;
    }

    sqlite3* handle = sqliteHandle(m_database);
    if (!handle) {
        qCritical() << "Error when connecting to the database:" << QStringLiteral("not an SQLite connection");
        m_database.close();
        return;
    }
    bool loaded = false;
    {
        // The inner block ends the script object, and with it any rollback, before the connection
        // may be closed below.
        ScriptTransaction script(handle);
        // The order of the conditions matters: COMMIT is reached only if the whole resource was
        // deciphered and the transaction is still open.
        loaded = script.begin() && decipherInto(script, *context, key, source, sourceLength) && script.commit();
    }
    m_loaded = loaded;
    if (!loaded) {
        m_database.close();
    }
}

// Matches the first seven bytes of data and ignores later ones. Fewer than seven give an empty
// record and a warning; an empty id list matches no game.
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
    // The ids are written into the statement as text, which needs no quoting because they come
    // from integers: 4 and 5 give "IN (4, 5)".
    const QString statement = QString(kSelectGame).replace(QStringLiteral("%0"), ids.join(QStringLiteral(", ")));
    query.prepare(statement);
    for (int i = 0; i < 7; ++i) {
        // Going through uint8_t keeps bytes above 127 positive where char is signed: 0xFF is bound
        // as 255, not -1.
        query.bindValue(i, static_cast<int>(static_cast<uint8_t>(data.at(i))));
    }
    return runGameQuery(query, statement);
}

// The caller brings a query already prepared and bound; its columns must be in the order of
// kSelectGame.
VGDB::Record VGDB::executeFindGameBySignatureQuery(QSqlQuery& query)
{
    QMutexLocker locker(&m_lock);
    return runGameQuery(query);
}

// Callers hold m_lock. A failed query and one without a match both give a default record; only the
// failure is logged.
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
    // Here an empty text falls back on the plain description just as a NULL does.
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

// Returns name and description; both are empty when there is no translation and also, without a
// log entry, when the query fails.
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
        // The map is keyed by name, so of two cheats with the same name the later row replaces the
        // earlier one.
        cheats.insert(query.value(1).toString(), query.value(2).toString());
    }
    return cheats;
}
