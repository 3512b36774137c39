#pragma once

#include "device/PlatformCode.h"

#include "device/CartridgeProperties.h"
#include "device/SignatureData.h"

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QTemporaryFile;
class VGDB;

// The cartridge inserted in a reader: platform, sizes and flags from the signature, the game's details from the game
// database, and the game, save and clock bytes last read.
//
// Sharing across threads: a reader makes each cartridge with create() and keeps it in a CartridgeHolder; a new
// signature means a new object swapped in with CartridgeHolder::replace, never an old one edited or deleted in
// place. Other threads take a std::shared_ptr<const Cartridge> with CartridgeHolder::snapshot and keep it as long as
// they read, so the object outlives every reader of it; the last owner releases it on the thread it lives on.
// Members are written only on the reader's thread (the signature before publishing, the game, save and clock bytes
// during an operation); other threads read them while no operation runs.
class Cartridge : public QObject
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<Cartridge>;
    using ConstPtr = std::shared_ptr<const Cartridge>;

    static constexpr int GbRtcSize = 48;
    static constexpr int GbRtcReaderSize = 40;
    static constexpr int GbaRtcSize = 16;
    static constexpr int GbaRtcReaderSize = 8;

    // Larger values from a signature or the database are taken as "not given" (0).
    static constexpr uint32_t MaxRomSize = 256u * 1024 * 1024;
    static constexpr uint32_t MaxSaveSize = 4u * 1024 * 1024;

    // Looks the game up in `database`, or in VGDB::instance() when it is null.
    explicit Cartridge(SignatureData data, QObject* parent = nullptr);
    Cartridge(SignatureData data, VGDB* database, QObject* parent = nullptr);
    ~Cartridge() override;

    // A cartridge without QObject parent whose last owner deletes it on its own thread (deleteLater when released
    // from another thread while that thread runs).
    static Ptr create(const SignatureData& data, VGDB* database = nullptr);

    // Builds the signature description from a legacy 256-byte reply; nothing when the reply is too short.
    // A cartridge-type byte of 0 becomes 0xE0 unless keepZeroType is set (the simulated reader keeps it).
    static std::optional<SignatureData> signatureFromLegacyReply(const QByteArray& reply, bool keepZeroType = false);

    // Makes a database or reader text safe as one path component: no "/", "\\", NUL, "..", or leading dot;
    // empty input gives `fallback`.
    static QString sanitizePathComponent(const QString& name, const QString& fallback = QStringLiteral("UNKNOWN"));

    QString getArchiveName() const;
    // The title in the game's own header, from the game bytes last read; empty before a game read.
    QString headerTitle() const;
    QString getCoverArtUrl() const;
    // Game file for the emulation core; may be called from any thread (the file member has its own lock).
    QString createTemporaryRomFile() const;
    bool processRTCData(const QByteArray& data);
    QByteArray getRTC() const;
    QByteArray adjustRTCForTimeDifference(const QByteArray& data) const;

    // `now` in seconds since 1970 UTC.
    static QByteArray adjustGBRTCForTimeDifference(const QByteArray& data, qint64 now);
    static QByteArray adjustGBARTCForTimeDifference(const QByteArray& data, qint64 now);

    static QString coverArtBaseUrl();

    bool isConnected = false;
    bool isFlashcart = false;
    bool isUnrecognized = false;
    bool isCamera = false;
    bool hasNintendoLogo = false;
    bool hasRtc = true;
    bool headerFlag = false;
    bool isIntegrityVerified = false;
    bool bypassSaveCheck = false;
    int systemFamily = 0;
    // A PlatformCode value; 0 before the signature was read.
    int platformCode = 0;
    QString platform;
    QString name = QStringLiteral("");
    QString filename = QStringLiteral("");
    QString extensionlessFilename = QStringLiteral("");
    QString extension;
    uint32_t romSize = 0;
    QByteArray saveData;
    uint32_t saveSize = 0;
    QString saveType = QStringLiteral("");
    QString coverFront = QStringLiteral("");
    QString coverBack = QStringLiteral("");
    QString description = QStringLiteral("");
    QString developer = QStringLiteral("");
    QString date = QStringLiteral("");
    double rating = 0.0;
    QString themeColor = QStringLiteral("");
    int systemId = 0;
    QString romHashMD5 = QStringLiteral("");
    QByteArray lookupBytes;
    QString archivedRomPath = QStringLiteral("");
    QByteArray romData;
    QMap<QString, QString> cheats;
    uint64_t cheatFileId = 0;
    mutable std::unique_ptr<QTemporaryFile> temporaryRomFile;
    uint32_t flashSize = 0;
    QByteArray gbRtc = QByteArray(GbRtcSize, '\0');
    QByteArray gbaRtc = QByteArray(GbaRtcSize, '\0');

public slots:
    bool storeSignatureData(SignatureData data);
    void updateFlashcartInfo(uint8_t cartridgeType, uint32_t newFlashSize);
    CartridgeProperties::Chip::Enum getSaveChipCode(QString saveType) const;
    void detectCartridge();
    void connectCartridge();
    void disconnectCartridge();

signals:
    void update();
    void onConnected();
    void onDisconnected();
    void cameraDetected();

private:
    VGDB* m_database = nullptr;
    mutable QMutex m_temporaryRomFileLock;
};
