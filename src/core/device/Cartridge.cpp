/*
 * Turns a reader's signature into a described cartridge and keeps its clock data in step with real
 * time. Construction runs storeSignatureData, which splits the type byte, bounds the sizes and
 * then lets applyRecord fill in the game's details from the database. Nothing is announced at that
 * point: detectCartridge or updateFlashcartInfo later decides whether the cartridge counts as
 * connected and emits the signals. Clock bytes from the device pass through processRTCData, which
 * stamps them with the time, and the adjust methods later use that stamp to move the clock
 * forward. Titles, archive names and temporary game files are derived on demand from the stored
 * fields.
 */
#include "device/Cartridge.h"

#include "device/Archive.h"
#include "device/TemporaryRomFiles.h"
#include "services/CrashReporter.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/VGDB.h"
#include "services/util.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QList>
#include <QMutexLocker>
#include <QTemporaryFile>
#include <QThread>
#include <QVariantMap>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace {

// The highest index signatureFromLegacyReply reads is 25, so 26 bytes are the least it can work
// with.
constexpr int kLegacySignatureMinSize = 26;
// A Game Boy clock block is ten 32-bit little-endian words, five live ones and then five that
// repeat them, followed by a 64-bit time stamp at byte 10 * 4 = 40.
constexpr int kGbWordCount = 10;
constexpr int kGbLiveWordCount = 5;
constexpr int kGbTimestampOffset = 40;
// The stamp follows the eight bytes that come from the reader.
constexpr int kGbaTimestampOffset = 8;
constexpr int kCoverArtSize = 600;

// Expects the low four bits of the cartridge type; with the platform bits still in place no value
// would match.
bool isFlashcartKind(uint8_t kind)
{
    return kind == 1 || kind == 2 || kind == 5 || kind == 6;
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// A value above the maximum becomes 0, "not given", instead of being clamped, so that applyRecord
// can still fill the size in from the database. The maximum itself is accepted.
uint32_t boundedSize(uint32_t size, uint32_t maximum, const char* what)
{
    if (size > maximum) {
        qWarning() << "Ignoring implausible" << what << size << "bytes";
        return 0;
    }
    return size;
}

// There is no bounds check here: callers make sure of the block's length first.
uint32_t readWord(const QByteArray& data, int index)
{
    return qFromLittleEndian<quint32>(data.constData() + index * 4);
}

// The non-const data() detaches a shared QByteArray, so writing to a copy leaves the caller's
// bytes as they were.
void writeWord(QByteArray& data, int index, uint32_t value)
{
    qToLittleEndian<quint32>(value, data.data() + index * 4);
}

// Seconds elapsed since the block's time stamp; nothing when the stamp is in the future or not after now.
std::optional<qint64> elapsedSince(quint64 timestamp, qint64 now)
{
    // Checking now first makes its cast to unsigned valid, and a stamp below now must then fit in
    // qint64, so a corrupt huge stamp is turned away before the subtraction.
    if (now <= 0 || timestamp >= static_cast<quint64>(now))
        return std::nullopt;
    return now - static_cast<qint64>(timestamp);
}

// Relies on platformCode, isFlashcart and both sizes already being set from the signature, because
// they decide whether the database's sizes are used.
void applyRecord(Cartridge& cartridge, const VGDB::Record& record)
{
    cartridge.name = record.name;
    cartridge.filename = record.filename;
    cartridge.extensionlessFilename = record.extensionlessFilename;
    cartridge.isCamera = record.name.contains(QLatin1String("Game Boy Camera"), Qt::CaseInsensitive) ||
                         record.name.contains(QLatin1String("Game Boy Camera Gold"), Qt::CaseInsensitive) ||
                         record.name.contains(QLatin1String("Pocket Camera"), Qt::CaseInsensitive);

    // The sign is checked before the cast, since a negative size would otherwise turn into a large
    // unsigned one.
    const uint32_t recordRomSize = record.sizeInBytes > 0 ? boundedSize(static_cast<uint32_t>(record.sizeInBytes),
                                                                        Cartridge::MaxRomSize, "database ROM size")
                                                          : 0;
    // The database's size wins on the Super Nintendo only when it has one: a game it does not know keeps the size
    // the reader gave instead of dropping to nothing.
    if (cartridge.romSize == 0 ||
        (cartridge.platformCode == platformCodeValue(PlatformCode::Snes) && recordRomSize > 0) ||
        (cartridge.isFlashcart && cartridge.romSize < recordRomSize)) {
        // A flashcart that reports 1 MiB while the record says 4 MiB ends up with 4 MiB; an
        // ordinary Game Boy Advance cartridge in the same position keeps its 1 MiB.
        cartridge.romSize = recordRomSize;
    }
    if (cartridge.saveSize == 0)
        cartridge.saveSize = boundedSize(record.saveSize, Cartridge::MaxSaveSize, "database save size");

    cartridge.saveType = record.saveChip;
    cartridge.coverFront = record.coverFront;
    cartridge.coverBack = record.coverBack;
    cartridge.description = record.description;
    cartridge.developer = record.developer;
    cartridge.date = record.date;
    cartridge.rating = record.rating;
    cartridge.themeColor = record.themeColor;
    cartridge.systemId = record.systemId;
    cartridge.romHashMD5 = record.romHashMD5;
    cartridge.cheatFileId = record.cheatFileId;
    cartridge.bypassSaveCheck = record.bypassSaveCheck;
    cartridge.hasRtc = record.hasRTC;
}

} // namespace

Cartridge::Cartridge(SignatureData data, QObject* parent) : Cartridge(data, nullptr, parent)
{
}

// The database pointer is not owned and is used again whenever storeSignatureData runs, so it has
// to outlive those calls.
Cartridge::Cartridge(SignatureData data, VGDB* database, QObject* parent)
    : QObject(parent), systemFamily(data.systemFamily), m_database(database)
{
    storeSignatureData(data);
}

Cartridge::~Cartridge() = default;

Cartridge::Ptr Cartridge::create(const SignatureData& data, VGDB* database)
{
    // No QObject parent is passed, because a parent would be a second owner and would delete the
    // object behind the shared pointer's back.
    return Ptr(new Cartridge(data, database), [](Cartridge* cartridge) {
        // thread() is read when the last owner lets go, not at creation, so an object moved to
        // another thread is still released on the right one. With no thread, or one that has
        // stopped, a deleteLater might never be carried out, hence the direct delete.
        QThread* home = cartridge->thread();
        // A snapshot may be dropped last on the GUI or emulation thread; the object's signals and connections
        // belong to the reader's thread, so it is deleted there while that thread still runs its event loop.
        if (home && home != QThread::currentThread() && home->isRunning() && !home->isFinished())
            cartridge->deleteLater();
        else
            delete cartridge;
    });
}

std::optional<SignatureData> Cartridge::signatureFromLegacyReply(const QByteArray& reply, bool keepZeroType)
{
    if (reply.size() < kLegacySignatureMinSize) {
        qWarning() << "Signature reply too short:" << reply.size() << "bytes";
        return std::nullopt;
    }
    // char may be signed, so the cast keeps bytes from 0x80 up from becoming negative numbers.
    const auto byte = [&reply](int index) { return static_cast<uint8_t>(reply.at(index)); };

    SignatureData data;
    data.systemFamily = byte(1);
    data.cartridgeType = byte(2);
    if (data.cartridgeType == 0 && !keepZeroType)
        data.cartridgeType = 0xE0;
    data.hasNintendoLogo = byte(3) != 0;
    data.headerFlag = byte(4) != 0;
    // The two sizes take bytes 5 to 8 and 9 to 12, and the seven lookup bytes follow at 13 to 19.
    // These offsets need no alignment, which qFromLittleEndian on a raw pointer allows for.
    data.romSize = qFromLittleEndian<quint32>(reply.constData() + 5);
    data.saveSize = qFromLittleEndian<quint32>(reply.constData() + 9);
    for (int i = 0; i < 7; ++i)
        data.lookupBytes[i] = byte(13 + i);
    // A shift of 32 or more has no 32-bit result; such a reply names no usable flash size.
    const uint8_t flashShift = byte(25);
    // The byte is a power of two: 22 gives 4 MiB, and 0 means no flash size. Shifts of 29 to 31
    // pass here, but storeSignatureData drops them because they exceed MaxRomSize (shift 28, 256
    // MiB).
    data.flashSize = (flashShift == 0 || flashShift >= 32) ? 0 : (uint32_t{1} << flashShift);
    return data;
}

QString Cartridge::sanitizePathComponent(const QString& name, const QString& fallback)
{
    // Trimming can uncover a leading dot (" .x") and dropping a dot can uncover a space (". x"), so both repeat
    // until neither changes the text; every round that changes it makes it shorter or removes a separator.
    QString safe = name.trimmed();
    for (QString next = Archive::sanitizeName(safe).trimmed(); next != safe;
         next = Archive::sanitizeName(safe).trimmed())
        safe = next;
    // Text made up of blanks also ends here as empty and gets the fallback, which is returned as
    // given, without being sanitized.
    return safe.isEmpty() ? fallback : safe;
}

// The order matters: type and sizes come first, then the database record that depends on them,
// then the cheats and the clock flag that depend on the record. The game, save and clock bytes are
// left alone and no signal is emitted. The result is true in every case, including for a game the
// database does not know.
bool Cartridge::storeSignatureData(SignatureData data)
{
    systemFamily = data.systemFamily;
    // Holds the raw type byte for now; the switch below replaces it with a plain PlatformCode
    // value.
    platformCode = data.cartridgeType;
    hasNintendoLogo = data.hasNintendoLogo;
    headerFlag = data.headerFlag;
    // This constructor copies the bytes, which is needed because data is a local parameter.
    lookupBytes = QByteArray(reinterpret_cast<const char*>(data.lookupBytes.data()),
                             static_cast<qsizetype>(data.lookupBytes.size()));

    // The low four bits give the kind of cartridge and the high four the platform.
    const uint8_t kind = data.cartridgeType & 0x0F;
    isFlashcart = isFlashcartKind(kind);
    isUnrecognized = kind == 8;
    isIntegrityVerified = false;
    romSize = boundedSize(data.romSize, MaxRomSize, "signature ROM size");
    saveSize = boundedSize(data.saveSize, MaxSaveSize, "signature save size");
    flashSize = boundedSize(data.flashSize, MaxRomSize, "signature flash size");

    // Each branch stores the code without its kind bits, because other methods compare
    // platformCode for equality and a flashcart's low bits would make those comparisons fail.
    switch (static_cast<PlatformCode>(platformCode & 0xF0)) {
    case PlatformCode::Gb:
        platform = QStringLiteral("GBC");
        extension = QStringLiteral("gb");
        platformCode = platformCodeValue(PlatformCode::Gb);
        break;
    case PlatformCode::Gba:
        platform = QStringLiteral("GBA");
        extension = QStringLiteral("gba");
        platformCode = platformCodeValue(PlatformCode::Gba);
        break;
    case PlatformCode::Snes:
        platform = QStringLiteral("SNES");
        extension = QStringLiteral("sfc");
        platformCode = platformCodeValue(PlatformCode::Snes);
        break;
    case PlatformCode::N64:
        platform = QStringLiteral("N64");
        extension = QStringLiteral("n64");
        platformCode = platformCodeValue(PlatformCode::N64);
        break;
    default:
        platform = QStringLiteral("Unknown");
        extension = QStringLiteral("bin");
        platformCode = platformCodeValue(PlatformCode::Unknown);
        break;
    }

    // Limits the search to the system ids of the reader's family; any family other than 1 and 2
    // uses these three.
    QList<int> systemIds{19, 20, 21};
    if (systemFamily == 1)
        systemIds = {26};
    else if (systemFamily == 2)
        systemIds = {23};

    VGDB* database = m_database ? m_database : VGDB::instance();
    applyRecord(*this, database->findGameBySignature(systemIds, lookupBytes));
    // cheatFileId comes from the record, so this has to follow applyRecord.
    cheats = database->findCheatsForGame(cheatFileId);

    if (platformCode == platformCodeValue(PlatformCode::Gb)) {
        // On the Game Boy the type byte among the lookup bytes overrides the clock flag that
        // applyRecord has just taken from the database. Other platforms keep the database's
        // answer.
        const uint8_t headerType = static_cast<uint8_t>(lookupBytes.at(1));
        hasRtc = headerType == 0x0F || headerType == 0x10;
    }

    // Reported after the lookup so that the title and sizes are the final ones.
    CrashReporter::addInfoBreadcrumb(QStringLiteral("cartridge"), QStringLiteral("Cartridge detected"),
                                     QVariantMap{{QStringLiteral("title"), name},
                                                 {QStringLiteral("platform"), platform},
                                                 {QStringLiteral("romSize"), QString::number(romSize)},
                                                 {QStringLiteral("saveSize"), QString::number(saveSize)},
                                                 {QStringLiteral("isFlashcart"), boolText(isFlashcart)},
                                                 {QStringLiteral("isUnrecognized"), boolText(isUnrecognized)},
                                                 {QStringLiteral("hasNintendoLogo"), boolText(hasNintendoLogo)}});
    // The tag and the context stay attached to later reports until disconnectCartridge removes
    // them.
    CrashReporter::setTag(QStringLiteral("platform"), platform);
    CrashReporter::setContext(QStringLiteral("cartridge"),
                              QVariantMap{{QStringLiteral("title"), name},
                                          {QStringLiteral("platform"), platform},
                                          {QStringLiteral("rom_size"), QString::number(romSize)},
                                          {QStringLiteral("save_size"), QString::number(saveSize)},
                                          {QStringLiteral("is_flashcart"), boolText(isFlashcart)}});
    return true;
}

// Corrects the flashcart flags and the flash size once the reader knows more. The platform, the
// ROM size and the database details stay as the signature left them.
void Cartridge::updateFlashcartInfo(uint8_t cartridgeType, uint32_t newFlashSize)
{
    flashSize = boundedSize(newFlashSize, MaxRomSize, "flash size");
    const uint8_t kind = cartridgeType & 0x0F;
    isFlashcart = isFlashcartKind(kind);
    isUnrecognized = kind == 8;

    // Kind 0 with 4 MiB of flash becomes a flashcart here, while 1024 bytes or fewer are not
    // enough. An unrecognized cartridge stays unrecognized whatever its size.
    if (!isFlashcart && !isUnrecognized && flashSize > 1024) {
        qInfo() << "Flashcart detected by size (" << flashSize << " bytes) despite missing feature flags";
        isFlashcart = true;
    }
    // Lets a cartridge that detectCartridge passed over, having neither logo nor flashcart flags,
    // connect after all. The isConnected check is needed because connectCartridge emits its signal
    // on every call.
    if (!isConnected && (isFlashcart || isUnrecognized))
        connectCartridge();
    emit update();
}

// The match is case-sensitive and the first hit wins, so "FLASH1M" gives FLASH and a text naming
// both EEPROM and SRAM gives EEPROM. An empty or unknown text gives None.
CartridgeProperties::Chip::Enum Cartridge::getSaveChipCode(QString saveType) const
{
    if (saveType.contains(QLatin1String("EEPROM")))
        return CartridgeProperties::Chip::EEPROM;
    if (saveType.contains(QLatin1String("FLASH")))
        return CartridgeProperties::Chip::FLASH;
    if (saveType.contains(QLatin1String("SRAM")))
        return CartridgeProperties::Chip::SRAM;
    return CartridgeProperties::Chip::None;
}

// The two conditions exclude each other, so one call connects at most once. Without the logo, a
// cartridge is accepted only as a flashcart or an unrecognized one, which covers a flashcart
// holding no valid game. The camera signal comes after onConnected, so listeners already know of
// the cartridge.
void Cartridge::detectCartridge()
{
    if (hasNintendoLogo)
        connectCartridge();
    if (!hasNintendoLogo && (isFlashcart || isUnrecognized))
        connectCartridge();
    if (isConnected && isCamera)
        emit cameraDetected();
}

void Cartridge::connectCartridge()
{
    isConnected = true;
    emit onConnected();
}

// Clears the connected flag and the crash report details but keeps the game, save and clock bytes,
// so holders of the object can go on reading them.
void Cartridge::disconnectCartridge()
{
    isConnected = false;
    CrashReporter::removeTag(QStringLiteral("platform"));
    CrashReporter::removeContext(QStringLiteral("cartridge"));
    emit onDisconnected();
}

// The name is built from the database's MD5, not from a hash of romData, so it is available before
// the game is read. All unknown games of one platform share a single name, such as UNKNOWN.gb.
QString Cartridge::getArchiveName() const
{
    const QString hash = romHashMD5.isEmpty() ? QStringLiteral("UNKNOWN") : romHashMD5;
    return sanitizePathComponent(hash) + QLatin1Char('.') + extension;
}

QString Cartridge::headerTitle() const
{
    // A place in the game bytes where the title may stand.
    struct Field
    {
        int offset;
        int length;
    };
    QList<Field> fields;
    switch (static_cast<PlatformCode>(platformCode)) {
    case PlatformCode::Gb:
        fields = {{0x134, 16}};
        break;
    case PlatformCode::Gba:
        fields = {{0xA0, 12}};
        break;
    case PlatformCode::Snes:
        // The Super Nintendo header sits at a different place in LoROM and HiROM games; both are
        // tried in this order and the first that yields text wins.
        fields = {{0x7FC0, 21}, {0xFFC0, 21}};
        break;
    case PlatformCode::N64:
        fields = {{0x20, 20}};
        break;
    default:
        break;
    }
    for (const Field& field : fields) {
        // A short or missing game read skips the field instead of reading past its end; on the
        // Game Boy at least 0x144 bytes are needed.
        if (romData.size() < field.offset + field.length)
            continue;
        // The title ends at its padding or at the first byte that is no printable ASCII (a colour flag, say).
        QString title;
        for (int i = field.offset; i < field.offset + field.length; ++i) {
            const auto c = static_cast<uint8_t>(romData.at(i));
            if (c < 0x20 || c > 0x7E)
                break;
            title.append(QLatin1Char(char(c)));
        }
        // A field that starts with an unprintable byte or holds just spaces ends up empty, and the
        // loop goes on to the next place.
        title = title.trimmed();
        if (!title.isEmpty())
            return title;
    }
    return {};
}

QString Cartridge::coverArtBaseUrl()
{
    QString base = SettingsStore::instance()->getString(SettingsKeys::COVER_ART_URL,
                                                        QStringLiteral("https://images.corvane.com/cdn-cgi/image"));
    // getCoverArtUrl adds its own slash after the base, so any number of trailing ones is removed
    // here.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString Cartridge::getCoverArtUrl() const
{
    if (coverFront.isEmpty())
        return QString();
    // Both %2 marks are filled by the one size, which gives a box of 600 by 600. The image path
    // goes in last, so percent escapes in it are not taken for place marks.
    return QStringLiteral("%1/w=%2,h=%2,fit=scale-down/%3").arg(coverArtBaseUrl()).arg(kCoverArtSize).arg(coverFront);
}

// The file lasts until the next call or the end of the cartridge, so a path returned earlier stops
// being valid when this runs again. The lock covers the file member but not romData, which must
// not change meanwhile.
QString Cartridge::createTemporaryRomFile() const
{
    QMutexLocker locker(&m_temporaryRomFileLock);
    // Destroying the old object deletes its file. This happens before the new one is made, so a
    // failure below leaves no temporary file at all.
    if (temporaryRomFile) {
        temporaryRomFile->close();
        temporaryRomFile.reset();
    }

    // QTemporaryFile replaces the XXXXXX part with unique characters and keeps the extension after
    // it.
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/.XXXXXX.") +
                                                 sanitizePathComponent(extension, QStringLiteral("bin")));
    file->setAutoRemove(true);
    if (!file->open()) {
        qCritical() << "Failed to create temporary ROM file";
        return QString();
    }
    // A short write counts as failure; the local owner then deletes the partial file on return.
    if (file->write(romData) != romData.size()) {
        qCritical() << "Failed to write ROM data to temporary file";
        file->close();
        return QString();
    }
    // The file stays open here, so buffered bytes have to be pushed out before anyone opens it by
    // its path.
    file->flush();
    const QString path = file->fileName();
    TemporaryRomFiles::track(path);
    temporaryRomFile = std::move(file);
    return path;
}

// Stores the device's clock bytes with a time stamp for the later adjustment. On any failure the
// block stored before is kept, because the member is assigned last.
bool Cartridge::processRTCData(const QByteArray& data)
{
    const bool battery = SettingsStore::instance()->isOn(SettingsKeys::TESSIK_RTC_BATTERY_EMULATION, SettingsKeys::OFF);
    if (data.isEmpty()) {
        qCritical() << "Empty RTC data received from device";
        return false;
    }
    const quint64 now = static_cast<quint64>(QDateTime::currentSecsSinceEpoch());

    if (platformCode == platformCodeValue(PlatformCode::Gb)) {
        if (data.size() < GbRtcSize) {
            qCritical() << "GB RTC data size mismatch: got" << data.size() << "expected" << GbRtcSize;
            return false;
        }
        QByteArray block(GbRtcSize, '\0');
        // Just the reader's 40 bytes are taken; the last eight of the 48 are replaced by our own
        // stamp.
        std::copy_n(data.constData(), GbRtcReaderSize, block.data());
        bool allZero = true;
        for (int i = 0; i < kGbLiveWordCount; ++i)
            allZero = allZero && readWord(block, i) == 0;
        quint64 timestamp = now;
        if (allZero && !battery) {
            qInfo() << "Using system clock as core's source.";
            // Stamp 0 marks a block that must not be moved forward, and
            // adjustGBRTCForTimeDifference returns such a block unchanged. With the battery
            // setting on, an all-zero clock gets a real stamp and counts up from zero.
            timestamp = 0;
        }
        qToLittleEndian<quint64>(timestamp, block.data() + kGbTimestampOffset);
        gbRtc = block;
        return true;
    }

    if (platformCode == platformCodeValue(PlatformCode::Gba)) {
        if (data.size() < GbaRtcSize) {
            qCritical() << "GBA RTC data size mismatch: got" << data.size() << "expected" << GbaRtcSize;
            return false;
        }
        QByteArray block(GbaRtcSize, '\0');
        std::copy_n(data.constData(), GbaRtcReaderSize, block.data());
        // Byte 3, the weekday, is left out of the test, as is byte 7, so a block with nothing but
        // those set still counts as empty.
        const bool allZero = block.at(0) == 0 && block.at(1) == 0 && block.at(2) == 0 && block.at(4) == 0 &&
                             block.at(5) == 0 && block.at(6) == 0;
        quint64 timestamp = now;
        if (allZero && !battery) {
            qInfo() << "Using system clock as core's source.";
            timestamp = 0;
        }
        qToLittleEndian<quint64>(timestamp, block.data() + kGbaTimestampOffset);
        gbaRtc = block;
        return true;
    }

    qWarning() << "Unknown cartridge type for RTC processing:" << platformCode;
    return false;
}

// Until processRTCData succeeds this gives a block of zeros, whose stamp of 0 makes the adjustment
// leave it alone.
QByteArray Cartridge::getRTC() const
{
    if (platformCode == platformCodeValue(PlatformCode::Gba))
        return gbaRtc;
    if (platformCode == platformCodeValue(PlatformCode::Gb))
        return gbRtc;
    qWarning() << "Cartridge type does not support RTC:" << platformCode;
    return QByteArray();
}

QByteArray Cartridge::adjustRTCForTimeDifference(const QByteArray& data) const
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (platformCode == platformCodeValue(PlatformCode::Gb))
        return adjustGBRTCForTimeDifference(data, now);
    if (platformCode == platformCodeValue(PlatformCode::Gba))
        return adjustGBARTCForTimeDifference(data, now);
    qWarning() << "Cartridge type does not support RTC:" << platformCode;
    return data;
}

// Adds the time since the stamp to the block's clock. Whenever that cannot be done the input comes
// back unchanged, so the result alone does not tell a caller whether anything was adjusted.
QByteArray Cartridge::adjustGBRTCForTimeDifference(const QByteArray& data, qint64 now)
{
    if (data.size() != GbRtcSize) {
        qWarning() << "Invalid GB RTC data size:" << data.size() << "expected:" << GbRtcSize;
        return data;
    }
    const quint64 timestamp = qFromLittleEndian<quint64>(data.constData() + kGbTimestampOffset);
    if (timestamp == 0) {
        qWarning() << "GB RTC data has no timestamp, skipping adjustment";
        return data;
    }
    const std::optional<qint64> elapsed = elapsedSince(timestamp, now);
    if (!elapsed) {
        qInfo() << "No time difference to adjust for GB RTC";
        return data;
    }
    qint64 d = *elapsed;
    qInfo() << "Adjusting GB RTC data by" << d << "seconds";

    QByteArray result = data;
    // d holds the time still to be added, in the unit of the field at hand, and leaves in the next
    // larger unit. With 3735 seconds elapsed, 23:30:50 becomes 50 + 15 = 65, so 5 seconds with 63
    // minutes left; then 30 + 3 = 33 minutes with 1 hour left; then 24, so hour 0 with 1 day left.
    // One subtraction is enough while the stored field is within its range.
    const auto carry = [&d](qint64 value, qint64 modulus) {
        value += d % modulus;
        d /= modulus;
        if (value > modulus - 1) {
            value -= modulus;
            d += 1;
        }
        return value;
    };
    // The three calls share d and must run from the smallest unit to the largest.
    const qint64 seconds = carry(readWord(result, 0), 60);
    const qint64 minutes = carry(readWord(result, 1), 60);
    const qint64 hours = carry(readWord(result, 2), 24);

    const uint32_t flagWord = readWord(result, 4);
    // The day counter has nine bits: the low eight in word 3 and the ninth in bit 0 of word 4.
    qint64 days = static_cast<qint64>(readWord(result, 3) & 0xFF) | (static_cast<qint64>(flagWord & 0x01) << 8);
    days += d;
    // Halt and day-counter overflow are both sticky on the cartridge: only the game clears them.
    uint32_t flags = flagWord & 0xC0;
    // Day 510 plus 3 gives 513, which wraps to day 1 with the overflow bit 0x80 set.
    if (days > 511) {
        flags |= 0x80;
        days &= 0x1FF;
    }
    flags |= static_cast<uint32_t>((days >> 8) & 0x01);

    writeWord(result, 0, static_cast<uint32_t>(seconds));
    writeWord(result, 1, static_cast<uint32_t>(minutes));
    writeWord(result, 2, static_cast<uint32_t>(hours));
    writeWord(result, 3, static_cast<uint32_t>(days & 0xFF));
    writeWord(result, 4, flags);
    // The second five words repeat the first, so both halves of the block show the same adjusted
    // time.
    for (int i = 0; i < kGbLiveWordCount; ++i)
        writeWord(result, kGbLiveWordCount + i, readWord(result, i));
    static_assert(kGbWordCount == 2 * kGbLiveWordCount);
    // Without the new stamp, a second adjustment would add the same stretch of time again.
    qToLittleEndian<quint64>(static_cast<quint64>(now), result.data() + kGbTimestampOffset);
    return result;
}

// Does the same for the Game Boy Advance, whose block holds a calendar date in BCD, so Qt's date
// arithmetic takes care of month lengths and leap years.
QByteArray Cartridge::adjustGBARTCForTimeDifference(const QByteArray& data, qint64 now)
{
    if (data.size() != GbaRtcSize) {
        qWarning() << "Invalid GBA RTC data size:" << data.size() << "expected:" << GbaRtcSize;
        return data;
    }
    const quint64 timestamp = qFromLittleEndian<quint64>(data.constData() + kGbaTimestampOffset);
    if (timestamp == 0) {
        qWarning() << "GBA RTC data has no timestamp, skipping adjustment";
        return data;
    }
    const std::optional<qint64> elapsed = elapsedSince(timestamp, now);
    if (!elapsed) {
        qInfo() << "No time difference to adjust for GBA RTC";
        return data;
    }
    qInfo() << "Adjusting GBA RTC data by" << *elapsed << "seconds";

    const auto byte = [&data](int index) { return static_cast<uint8_t>(data.at(index)); };
    const QDate date(2000 + util::bcdToDecimal(byte(0)), util::bcdToDecimal(byte(1)), util::bcdToDecimal(byte(2)));
    // Bit 7 of the hour is the afternoon flag and must be masked off: 0x93 stands for hour 13.
    const QTime time(util::bcdToDecimal(byte(4) & 0x7F), util::bcdToDecimal(byte(5)), util::bcdToDecimal(byte(6)));
    // The cartridge clock has no time zone: UTC arithmetic keeps a daylight-saving change from shifting it.
    const QDateTime start(date, time, Qt::UTC);
    // An all-zero block stamped under the battery setting ends here, because month 0 and day 0
    // make no date.
    if (!start.isValid()) {
        qWarning() << "GBA RTC data holds no valid date, skipping adjustment";
        return data;
    }
    const QDateTime adjusted = start.addSecs(*elapsed);
    const QDate newDate = adjusted.date();
    const QTime newTime = adjusted.time();

    QByteArray result = data;
    // The clock counts years 2000 to 2099 and then wraps.
    result[0] = static_cast<char>(util::decimalToBcd(static_cast<uint8_t>((newDate.year() - 2000) % 100)));
    result[1] = static_cast<char>(util::decimalToBcd(static_cast<uint8_t>(newDate.month())));
    result[2] = static_cast<char>(util::decimalToBcd(static_cast<uint8_t>(newDate.day())));
    // Qt counts Monday as 1 and Sunday as 7, so the remainder makes Sunday 0. The weekday is
    // worked out from the new date; the stored one is never read.
    result[3] = static_cast<char>(newDate.dayOfWeek() % 7);
    int hour = util::decimalToBcd(static_cast<uint8_t>(newTime.hour()));
    // Puts the afternoon flag back, so hour 13 is written as 0x13 | 0x80 = 0x93.
    if (newTime.hour() >= 12)
        hour |= 0x80;
    result[4] = static_cast<char>(hour);
    result[5] = static_cast<char>(util::decimalToBcd(static_cast<uint8_t>(newTime.minute())));
    result[6] = static_cast<char>(util::decimalToBcd(static_cast<uint8_t>(newTime.second())));
    qToLittleEndian<quint64>(static_cast<quint64>(now), result.data() + kGbaTimestampOffset);
    return result;
}
