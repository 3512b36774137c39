/*
 * Builds small ROM images for four platforms, and reads header fields and digests back from
 * images. generate turns a kind into a title and header options and passes them to the maker for
 * its platform. Each maker fills a zeroed image with header and code, and computes a checksum only
 * once the bytes it covers are in place. lookupBytes collects seven identifying header bytes for a
 * platform, asking snesMapMask first where a SNES header lies.
 */
#include "romgen/RomGenerator.h"

#include <QCryptographicHash>

namespace {

// The boot ROM compares these 48 bytes at 0x104; cores refuse a Game Boy image without them.
const uint8_t kNintendoLogo[48] = {0xCE, 0xED, 0x66, 0x66, 0xCC, 0x0D, 0x00, 0x0B, 0x03, 0x73, 0x00, 0x83,
                                   0x00, 0x0C, 0x00, 0x0D, 0x00, 0x08, 0x11, 0x1F, 0x88, 0x89, 0x00, 0x0E,
                                   0xDC, 0xCC, 0x6E, 0xE6, 0xDD, 0xDD, 0xD9, 0x99, 0xBB, 0xBB, 0x67, 0x63,
                                   0x6E, 0x0E, 0xEC, 0xCC, 0xDD, 0xDC, 0x99, 0x9F, 0xBB, 0xB9, 0x33, 0x3E};

// Overwrites without changing the image's size as long as the bytes end within it, which the
// makers' fixed offsets rely on.
void put(QByteArray& image, int offset, const QByteArray& bytes)
{
    image.replace(offset, bytes.size(), bytes);
}

QByteArray padded(const QByteArray& text, int length, char fill)
{
    // The result has exactly the given length, so a header field is filled to its end: "CHECKER
    // DEMO" in 16 bytes gets four fill bytes, and a longer text is cut.
    QByteArray result = text.left(length);
    result.append(QByteArray(length - result.size(), fill));
    return result;
}

// Reads past the end give 0, so header checks also work on images too short to hold the header.
uint8_t byteAt(const QByteArray& image, int offset)
{
    return offset >= 0 && offset < image.size() ? static_cast<uint8_t>(image.at(offset)) : 0;
}

uint16_t wordAt(const QByteArray& image, int offset)
{
    // Low byte first: 0x34, 0x12 reads as 0x1234.
    return static_cast<uint16_t>(byteAt(image, offset) | (byteAt(image, offset + 1) << 8));
}

// A few LR35902 instructions with backward relative jumps.
class GbCode
{
public:
    GbCode& op(std::initializer_list<uint8_t> bytes)
    {
        for (uint8_t b : bytes) {
            m_code.append(static_cast<char>(b));
        }
        return *this;
    }
    int here() const { return static_cast<int>(m_code.size()); }
    // JR cc/JR to an earlier position: the offset counts from the byte after the two-byte instruction.
    GbCode& jrBack(uint8_t opcode, int target)
    {
        // For the first wait loop the target is 4 and here() is 8, so the offset is 4 - 10 = -6,
        // stored as 0xFA. The signed byte reaches back 128, so a target may lie at most 126 bytes
        // before here().
        const int offset = target - (here() + 2);
        return op({opcode, static_cast<uint8_t>(static_cast<int8_t>(offset))});
    }
    const QByteArray& bytes() const { return m_code; }

private:
    QByteArray m_code;
};

// Assembles the program that makeGameBoy places at 0x150. Its jumps are all relative, so the code
// does not depend on that address.
QByteArray gameBoyProgram(bool writesSaveRam)
{
    GbCode c;
    c.op({0xF3});             // di
    c.op({0x31, 0xFE, 0xFF}); // ld sp,$FFFE
    // The LCD may only be switched off during vertical blank.
    const int waitVBlank = c.here();
    c.op({0xF0, 0x44}); // ldh a,[LY]
    c.op({0xFE, 0x90}); // cp 144
    c.jrBack(0x38, waitVBlank);
    c.op({0xAF, 0xE0, 0x40}); // xor a; ldh [LCDC],a

    // Tile 0 blank, tile 1 solid.
    c.op({0x21, 0x00, 0x80, 0x06, 0x10, 0xAF}); // ld hl,$8000; ld b,16; xor a
    int loop = c.here();
    c.op({0x22, 0x05}); // ld [hl+],a; dec b
    c.jrBack(0x20, loop);
    // HL is not reloaded: the first loop left it at $8010, where tile 1 starts.
    c.op({0x06, 0x10, 0x3E, 0xFF}); // ld b,16; ld a,$FF
    loop = c.here();
    c.op({0x22, 0x05});
    c.jrBack(0x20, loop);

    // Background map $9800-$9BFF as a checkerboard: tile = (column ^ row) & 1, row parity being bit 5 of L.
    c.op({0x21, 0x00, 0x98}); // ld hl,$9800
    loop = c.here();
    // For the row parity, swap moves bit 5 of L to bit 1 and rrca moves it on to bit 0, where the
    // xor with L adds the column's parity. With L = 0x21 (row 1, column 1) A goes 0x12, 0x09, 0x28
    // and ends as tile 0.
    c.op({0x7D, 0xCB, 0x37, 0x0F, 0xAD, 0xE6, 0x01}); // ld a,l; swap a; rrca; xor l; and 1
    // H becomes $9C just after $9BFF is written, which ends the loop after 1024 entries.
    c.op({0x22, 0x7C, 0xFE, 0x9C});                   // ld [hl+],a; ld a,h; cp $9C
    c.jrBack(0x20, loop);

    c.op({0x3E, 0xE4, 0xE0, 0x47}); // ld a,%11100100; ldh [BGP],a
    // Colour palette 0 for CGB mode (ignored on a DMG): white, light, dark, black.
    c.op({0x3E, 0x80, 0xE0, 0x68});
    // Four 15-bit colours, low byte first: 0x7FFF, 0x56B5, 0x294A and 0x0000.
    for (uint8_t b : {0xFF, 0x7F, 0xB5, 0x56, 0x4A, 0x29, 0x00, 0x00}) {
        c.op({0x3E, b, 0xE0, 0x69});
    }
    c.op({0xAF, 0xE0, 0x42, 0xE0, 0x43}); // xor a; ldh [SCY],a; ldh [SCX],a
    c.op({0x3E, 0x91, 0xE0, 0x40});       // LCD on, tiles at $8000, map $9800, background on

    if (writesSaveRam) {
        c.op({0x3E, 0x0A, 0xEA, 0x00, 0x00}); // ld a,$0A; ld [$0000],a: enable cartridge RAM
        // Fresh cartridge RAM holds anything (cores fill it with 0xFF): the counter starts over without the marker.
        c.op({0x21, 0x00, 0xA0});       // ld hl,$A000
        c.op({0x7E, 0xFE, 'V'});        // ld a,[hl]; cp 'V'
        // The 4 is the size of the next line's two instructions (1 + 3 bytes) and must change with
        // them. Only the marker's first letter is compared.
        c.op({0x28, 0x04});             // jr z,+4
        c.op({0xAF, 0xEA, 0x04, 0xA0}); // xor a; ld [$A004],a
        // Written on every start, marker found or not, because these four stores also move HL from
        // $A000 to the counter at $A004. Iterating a QByteArray leaves out the literal's closing
        // zero, which would otherwise be stored over the counter.
        for (char ch : QByteArray("VSTL")) {
            c.op({0x3E, static_cast<uint8_t>(ch), 0x22}); // ld a,ch; ld [hl+],a
        }
        c.op({0x34});                   // inc [hl]: start counter at $A004
        c.op({0xAF, 0xEA, 0x00, 0x00}); // xor a; ld [$0000],a: disable RAM again
    }

    const int idle = c.here();
    c.jrBack(0x18, idle); // jr idle
    return c.bytes();
}

} // namespace

QList<RomGenerator::Kind> RomGenerator::allKinds()
{
    return {Kind::GameBoy,        Kind::GameBoyColor, Kind::GameBoyBatteryRam, Kind::GameBoyCamera, Kind::GameBoyClock,
            Kind::GameBoyAdvance, Kind::SnesLoRom,    Kind::SnesHiRom,         Kind::Nintendo64};
}

// Kinds of the Game Boy family differ only in the options set here; those left alone keep the
// defaults of GameBoyOptions.
QByteArray RomGenerator::generate(Kind kind)
{
    GameBoyOptions options;
    options.title = title(kind).toLatin1();
    switch (kind) {
    case Kind::GameBoy:
        return makeGameBoy(options);
    case Kind::GameBoyColor:
        options.color = true;
        return makeGameBoy(options);
    case Kind::GameBoyBatteryRam:
        options.cartridgeType = 0x03;
        options.ramSizeCode = 0x02;
        // Goes with a RAM size, since the start counter needs cartridge RAM at $A000.
        options.writesSaveRam = true;
        return makeGameBoy(options);
    case Kind::GameBoyCamera:
        options.cartridgeType = 0xFC;
        options.ramSizeCode = 0x04;
        return makeGameBoy(options);
    case Kind::GameBoyClock:
        options.cartridgeType = 0x10;
        options.ramSizeCode = 0x03;
        options.color = true;
        return makeGameBoy(options);
    case Kind::GameBoyAdvance:
        return makeGameBoyAdvance(title(kind).toLatin1(), "VADE");
    case Kind::SnesLoRom:
        return makeSnes(title(kind).toLatin1(), false);
    case Kind::SnesHiRom:
        return makeSnes(title(kind).toLatin1(), true);
    case Kind::Nintendo64:
        return makeNintendo64(title(kind).toLatin1(), "VD");
    }
    return {};
}

RomGenerator::Platform RomGenerator::platformOf(Kind kind)
{
    switch (kind) {
    case Kind::GameBoyAdvance:
        return Platform::GameBoyAdvance;
    case Kind::SnesLoRom:
    case Kind::SnesHiRom:
        return Platform::Snes;
    case Kind::Nintendo64:
        return Platform::Nintendo64;
    // Takes in all five Game Boy kinds, colour, camera and clock included. A kind added for
    // another platform needs its own case, or it is treated as a Game Boy image.
    default:
        return Platform::GameBoy;
    }
}

QString RomGenerator::fileSuffix(Kind kind)
{
    switch (kind) {
    case Kind::GameBoyColor:
    // The clock image counts as colour because generate sets its colour option; the two choices
    // have to agree.
    case Kind::GameBoyClock:
        return QStringLiteral("gbc");
    case Kind::GameBoyAdvance:
        return QStringLiteral("gba");
    case Kind::SnesLoRom:
    case Kind::SnesHiRom:
        return QStringLiteral("sfc");
    case Kind::Nintendo64:
        return QStringLiteral("n64");
    default:
        return QStringLiteral("gb");
    }
}

// Each title fits its header field; "ADVANCE DEMO" fills all 12 bytes of its own. A longer one
// would be cut by padded without notice.
QString RomGenerator::title(Kind kind)
{
    switch (kind) {
    case Kind::GameBoy:
        return QStringLiteral("CHECKER DEMO");
    case Kind::GameBoyColor:
        return QStringLiteral("COLOR CHECKER");
    case Kind::GameBoyBatteryRam:
        return QStringLiteral("SAVE COUNTER");
    case Kind::GameBoyCamera:
        return QStringLiteral("POCKETCAM TEST");
    case Kind::GameBoyClock:
        return QStringLiteral("CLOCK TOWER");
    case Kind::GameBoyAdvance:
        return QStringLiteral("ADVANCE DEMO");
    case Kind::SnesLoRom:
        return QStringLiteral("VISTREL LOROM DEMO");
    case Kind::SnesHiRom:
        return QStringLiteral("VISTREL HIROM DEMO");
    case Kind::Nintendo64:
        return QStringLiteral("VISTREL N64 DEMO");
    }
    return {};
}

QList<int> RomGenerator::systemIds(Kind kind)
{
    switch (platformOf(kind)) {
    case Platform::Snes:
        return {26};
    case Platform::Nintendo64:
        return {23};
    // Shared by Game Boy and Game Boy Advance, so the ids do not tell those two apart.
    default:
        return {19, 20, 21};
    }
}

const QByteArray& RomGenerator::nintendoLogo()
{
    // The length is given because the logo contains zero bytes: read as a C string it would end
    // after six.
    static const QByteArray logo(reinterpret_cast<const char*>(kNintendoLogo), sizeof(kNintendoLogo));
    return logo;
}

QByteArray RomGenerator::makeGameBoy(const GameBoyOptions& options)
{
    // The size code doubles the image from 32 KiB: 0 gives 0x8000 bytes, 2 gives 0x20000. The same
    // code goes into the header at 0x148, so both agree.
    QByteArray image(0x8000 << options.romSizeCode, '\0');
    put(image, 0x100, QByteArray::fromHex("00C35001")); // nop; jp $0150
    put(image, 0x104, nintendoLogo());
    // A colour title is one byte shorter because its sixteenth byte, 0x143, holds the colour flag.
    put(image, 0x134, padded(options.title, options.color ? 15 : 16, '\0'));
    if (options.color) {
        image[0x143] = static_cast<char>(0x80);
    }
    image[0x147] = static_cast<char>(options.cartridgeType);
    image[0x148] = static_cast<char>(options.romSizeCode);
    image[0x149] = static_cast<char>(options.ramSizeCode);
    image[0x14A] = 0x01;
    image[0x14C] = static_cast<char>(options.version);
    put(image, 0x150, gameBoyProgram(options.writesSaveRam));

    // Has to follow the fields from 0x134 to 0x14C and precede the global sum, which counts this
    // byte too.
    image[0x14D] = static_cast<char>(gameBoyHeaderChecksum(image));
    const uint16_t global = gameBoyGlobalChecksum(image);
    // High byte first, unlike the SNES checksums below.
    image[0x14E] = static_cast<char>(global >> 8);
    image[0x14F] = static_cast<char>(global & 0xFF);
    return image;
}

QByteArray RomGenerator::makeGameBoyAdvance(const QByteArray& title, const QByteArray& gameCode, uint8_t version)
{
    QByteArray image(0x8000, '\0');
    // The ARM program counter runs 8 bytes ahead, so the branch goes to 0x2E * 4 + 8 = 0xC0, just
    // past the header.
    put(image, 0x00, QByteArray::fromHex("2E0000EA")); // b 0xC0
    put(image, 0xA0, padded(title, 12, '\0'));
    put(image, 0xAC, padded(gameCode, 4, 'A'));
    put(image, 0xB0, "VT");
    image[0xB2] = static_cast<char>(0x96);
    image[0xBC] = static_cast<char>(version);
    // Computed after the version at 0xBC, the last byte it covers. The code at 0xC0 lies outside
    // its range and can follow.
    image[0xBD] = static_cast<char>(gameBoyAdvanceComplement(image));
    put(image, 0xC0, QByteArray::fromHex("FEFFFFEA")); // b .
    return image;
}

QByteArray RomGenerator::makeSnes(const QByteArray& title, bool hiRom, uint8_t region)
{
    QByteArray image(hiRom ? 0x10000 : 0x8000, '\0');
    const int header = hiRom ? 0xFFC0 : 0x7FC0;
    // Both layouts show this offset to the processor at $8000 in bank 0, where the reset vector
    // points.
    const int codeOffset = hiRom ? 0x8000 : 0x0000;
    put(image, codeOffset, QByteArray::fromHex("7818FB80FE")); // sei; clc; xce; bra .

    put(image, header - 0x10, "VT");                    // maker code
    put(image, header - 0x0E, hiRom ? "VSHI" : "VSLO"); // game code
    put(image, header, padded(title, 21, ' '));
    image[header + 0x15] = static_cast<char>(hiRom ? 0x21 : 0x20);
    image[header + 0x16] = 0x00;
    // 2^6 = 64 KiB for HiROM and 2^5 = 32 KiB for LoROM, matching the image sizes above.
    image[header + 0x17] = static_cast<char>(hiRom ? 0x06 : 0x05); // 2^n KiB
    image[header + 0x18] = 0x00;
    image[header + 0x19] = static_cast<char>(region);
    image[header + 0x1A] = 0x33; // extended header present
    image[header + 0x1B] = 0x00;
    put(image, header + 0x1C, QByteArray::fromHex("FFFF0000"));
    put(image, header + 0x3C, QByteArray::fromHex("0080")); // reset vector $8000

    uint16_t sum = 0;
    for (char b : std::as_const(image)) {
        sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(b));
    }
    const uint16_t complement = sum ^ 0xFFFF;
    // Complement first, then checksum, each low byte first; snesMapMask looks for this pair.
    image[header + 0x1C] = static_cast<char>(complement & 0xFF);
    image[header + 0x1D] = static_cast<char>(complement >> 8);
    image[header + 0x1E] = static_cast<char>(sum & 0xFF);
    image[header + 0x1F] = static_cast<char>(sum >> 8);
    return image;
}

QByteArray RomGenerator::makeNintendo64(const QByteArray& title, const QByteArray& cartridgeId, uint8_t region)
{
    QByteArray image(0x10000, '\0');
    put(image, 0x00, QByteArray::fromHex("80371240")); // big-endian image
    put(image, 0x04, QByteArray::fromHex("0000000F"));
    put(image, 0x08, QByteArray::fromHex("80000400"));
    put(image, 0x0C, QByteArray::fromHex("0000144B"));
    put(image, 0x20, padded(title, 20, ' '));
    image[0x3B] = 'N';
    put(image, 0x3C, padded(cartridgeId, 2, ' '));
    image[0x3E] = static_cast<char>(region);
    image[0x3F] = 0x00;
    // No boot code of a real console here, so the two header checksums are our own: a digest of the program area.
    put(image, 0x1000, QByteArray::fromHex("1000FFFF00000000")); // b . ; nop
    // Starts at 0x1000, so the program must already be there, while title, id and region have no
    // effect on it. The first 8 of the 20 digest bytes fill both checksums.
    const QByteArray digest = QCryptographicHash::hash(image.mid(0x1000), QCryptographicHash::Sha1);
    put(image, 0x10, digest.left(8));
    return image;
}

// Covers the 25 bytes from 0x134 to 0x14C, taking one more off for each: if all were zero, the
// result would be 0xE7.
uint8_t RomGenerator::gameBoyHeaderChecksum(const QByteArray& image)
{
    uint8_t x = 0;
    for (int i = 0x134; i <= 0x14C; ++i) {
        x = static_cast<uint8_t>(x - byteAt(image, i) - 1);
    }
    return x;
}

uint16_t RomGenerator::gameBoyGlobalChecksum(const QByteArray& image)
{
    uint16_t sum = 0;
    for (int i = 0; i < image.size(); ++i) {
        // Leaves out the checksum's own two bytes, so a finished image gives the same value as
        // before they were stored.
        if (i != 0x14E && i != 0x14F) {
            sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(image.at(i)));
        }
    }
    return sum;
}

uint8_t RomGenerator::gameBoyAdvanceComplement(const QByteArray& image)
{
    uint8_t check = 0;
    for (int i = 0xA0; i <= 0xBC; ++i) {
        check = static_cast<uint8_t>(check - byteAt(image, i));
    }
    // With only zeros from 0xA0 to 0xBC the result is 0 - 0x19 = 0xE7.
    return static_cast<uint8_t>(check - 0x19);
}

// Returns the high byte of the header's address as a mask, 0x7F00 for LoROM or 0xFF00 for HiROM,
// and 0 if neither place looks like a header. LoROM is tried first and wins if both would match.
uint16_t RomGenerator::snesMapMask(const QByteArray& image)
{
    // A checksum and its complement have every bit set between them. Bytes of 0xFF would pass that
    // test too, so the map mode must also match.
    if ((wordAt(image, 0x7FDC) | wordAt(image, 0x7FDE)) == 0xFFFF &&
        (byteAt(image, 0x7FD5) == 0x20 || byteAt(image, 0x7FD5) == 0x30)) {
        return 0x7F00;
    }
    static const uint8_t hiRomModes[] = {0x21, 0x23, 0x25, 0x31, 0x35, 0x3A, 0x32, 0xF0};
    if ((wordAt(image, 0xFFDC) | wordAt(image, 0xFFDE)) == 0xFFFF) {
        for (uint8_t mode : hiRomModes) {
            if (byteAt(image, 0xFFD5) == mode) {
                return 0xFF00;
            }
        }
    }
    return 0;
}

QByteArray RomGenerator::lookupBytes(const QByteArray& image, Platform platform)
{
    QList<int> offsets;
    switch (platform) {
    case Platform::GameBoy:
        offsets = {0x134, 0x147, 0x148, 0x149, 0x14D, 0x14E, 0x14F};
        break;
    case Platform::GameBoyAdvance:
        offsets = {0xA0, 0xAC, 0xAD, 0xAE, 0xB0, 0xBC, 0xBD};
        break;
    case Platform::Snes: {
        const int mask = snesMapMask(image);
        for (int offset : {0xDE, 0xDF, 0xD9, 0xD7, 0xC0, 0xC6, 0xB2}) {
            // The mask's low byte is 0, so the OR works as an addition: 0xDE becomes 0x7FDE for
            // LoROM. With mask 0 the bytes come from the start of the image.
            offsets.append(offset | mask);
        }
        break;
    }
    case Platform::Nintendo64:
        offsets = {0x3C, 0x3D, 0x3E, 0x3F, 0x10, 0x11, 0x14};
        break;
    }
    QByteArray bytes;
    // The order of the offsets is the order of the result. An offset past the end adds a 0, so the
    // result stays seven bytes long.
    for (int offset : std::as_const(offsets)) {
        bytes.append(static_cast<char>(byteAt(image, offset)));
    }
    return bytes;
}

QString RomGenerator::md5(const QByteArray& image)
{
    return QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Md5).toHex().toUpper());
}
