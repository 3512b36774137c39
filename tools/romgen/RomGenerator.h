#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// Tiny homebrew cartridge images with valid headers, for tests and for the simulated reader. Only Qt Core is used,
// so build tools can compile this file on its own.
class RomGenerator
{
public:
    enum class Kind
    {
        GameBoy,           // ROM only, 32 KiB
        GameBoyColor,      // ROM only, colour flag 0x80
        GameBoyBatteryRam, // MBC1+RAM+BATTERY, 8 KiB RAM that the program writes at every start
        GameBoyCamera,     // cartridge type 0xFC, 128 KiB RAM
        GameBoyClock,      // MBC3+TIMER+RAM+BATTERY (0x10), 32 KiB RAM
        GameBoyAdvance,
        SnesLoRom,
        SnesHiRom,
        Nintendo64,
    };

    // What the reader's signature reports for the cartridge: the map of the seven lookup bytes.
    enum class Platform
    {
        GameBoy, // Game Boy and Game Boy Color
        GameBoyAdvance,
        Snes,
        Nintendo64,
    };

    static QList<Kind> allKinds();
    static QByteArray generate(Kind kind);
    static Platform platformOf(Kind kind);
    static QString fileSuffix(Kind kind); // "gb", "gbc", "gba", "sfc", "n64"
    static QString title(Kind kind);
    // The database system ids a cartridge of this kind is looked up with (by reader family).
    static QList<int> systemIds(Kind kind);

    struct GameBoyOptions
    {
        QByteArray title = "VISTREL TEST";
        bool color = false;
        uint8_t cartridgeType = 0x00;
        uint8_t romSizeCode = 0x00; // 32 KiB << code
        uint8_t ramSizeCode = 0x00;
        uint8_t version = 0;
        // The program enables the cartridge RAM, writes "VSTL" at 0xA000 and counts starts in the byte at 0xA004
        // (which it first sets to 0 when the marker was not there yet).
        bool writesSaveRam = false;
    };
    static QByteArray makeGameBoy(const GameBoyOptions& options);
    static QByteArray makeGameBoyAdvance(const QByteArray& title, const QByteArray& gameCode, uint8_t version = 0);
    static QByteArray makeSnes(const QByteArray& title, bool hiRom, uint8_t region = 0x01);
    static QByteArray makeNintendo64(const QByteArray& title, const QByteArray& cartridgeId, uint8_t region = 'E');

    static uint8_t gameBoyHeaderChecksum(const QByteArray& image);
    static uint16_t gameBoyGlobalChecksum(const QByteArray& image);
    static uint8_t gameBoyAdvanceComplement(const QByteArray& image);
    static const QByteArray& nintendoLogo();

    // The seven bytes a reader's signature carries at offsets 13 to 19 for this image (what the database matches).
    static QByteArray lookupBytes(const QByteArray& image, Platform platform);
    // 0x7F00 (LoROM), 0xFF00 (HiROM) or 0 when neither header passes the map test.
    static uint16_t snesMapMask(const QByteArray& image);

    // Upper-case hex, as the archive computes digests and the game database stores them.
    static QString md5(const QByteArray& image);

    static constexpr int kSaveMarkerOffset = 0;
    static constexpr int kBootCounterOffset = 4;
};
