/*
 * Builds complete camera save images in memory. Each one begins as zeroed bytes; writePhoto turns
 * one shade per pixel into the two bit planes of a slot's tiles, and writeAlbum then records in
 * both album copies which slots are taken. saveWithPhotos starts from blankSave and replaces only
 * the chosen slots and the album, so the rest equals the blank save.
 */
#include "CameraSaveGenerator.h"

namespace {

constexpr uint8_t FreeSlot = 0xFF;
constexpr uint8_t SumSeed = 0x2F;
constexpr uint8_t XorSeed = 0x15;

} // namespace

QByteArray CameraSaveGenerator::blankSave()
{
    QByteArray save(SaveSize, '\0');
    QByteArray marks(PhotoWidth * PhotoHeight, '\0');
    for (int i = 0; i < BlankMarks; ++i)
        marks[i] = 1;
    for (int slot = 0; slot < SlotCount; ++slot)
        writePhoto(save, slot, marks);
    writeAlbum(save, {});
    return save;
}

QByteArray CameraSaveGenerator::saveWithPhotos(const QList<int>& photoSlots, int nonWhitePixels)
{
    QByteArray save = blankSave();
    const QByteArray photo = photoWithNonWhitePixels(nonWhitePixels);
    QList<int> used;
    for (const int slot : photoSlots) {
        // A repeated slot is harmless: it rewrites the same pixels, and writeAlbum only asks
        // whether the slot is in the list.
        if (slot < 0 || slot >= SlotCount)
            continue;
        writePhoto(save, slot, photo);
        used.append(slot);
    }
    writeAlbum(save, used);
    return save;
}

QByteArray CameraSaveGenerator::photoWithNonWhitePixels(int count)
{
    QByteArray shades(PhotoWidth * PhotoHeight, '\0');
    for (int i = 0; i < count && i < shades.size(); ++i)
        shades[i] = char(1 + i % 3);
    return shades;
}

void CameraSaveGenerator::writePhoto(QByteArray& save, int slot, const QByteArray& shades)
{
    if (slot < 0 || slot >= SlotCount || shades.size() < PhotoWidth * PhotoHeight)
        return;
    const int base = FirstSlotOffset + slot * SlotStride;
    if (save.size() < base + PhotoBytes)
        return;
    for (int y = 0; y < PhotoHeight; ++y) {
        for (int x = 0; x < PhotoWidth; ++x) {
            // Pixel x = 9, y = 10 falls in tile 1 * 16 + 1 = 17, row 2, so its planes are at base
            // + 276 and base + 277, under bit 0x40.
            const int tile = (y / 8) * (PhotoWidth / 8) + x / 8;
            const int row = y % 8;
            const int offset = base + tile * 16 + row * 2;
            const uint8_t bit = uint8_t(0x80 >> (x % 8));
            const uint8_t shade = uint8_t(shades.at(y * PhotoWidth + x)) & 3;
            uint8_t low = uint8_t(save.at(offset));
            uint8_t high = uint8_t(save.at(offset + 1));
            // Both planes are set or cleared, never just set, so a new photo fully replaces the
            // marks blankSave left there.
            low = (shade & 1) ? (low | bit) : (low & ~bit);
            high = (shade & 2) ? (high | bit) : (high & ~bit);
            save[offset] = char(low);
            save[offset + 1] = char(high);
        }
    }
}

void CameraSaveGenerator::writeAlbum(QByteArray& save, const QList<int>& usedSlots)
{
    QByteArray vector(SlotCount, char(FreeSlot));
    int number = 0;
    for (int slot = 0; slot < SlotCount; ++slot) {
        // Numbers follow slot order, not list order: {5, 2} gives slot 2 number 0 and slot 5
        // number 1.
        if (usedSlots.contains(slot))
            vector[slot] = char(number++);
    }
    writeAlbumAt(save, AlbumOffset, vector);
    writeAlbumAt(save, AlbumCopyOffset, vector);
}

void CameraSaveGenerator::writeAlbumAt(QByteArray& save, int offset, const QByteArray& vector)
{
    // The check covers the vector alone, not "Magic". With all 30 slots free the sum ends at 0x11
    // and the xor at 0x15.
    uint8_t sum = SumSeed;
    uint8_t xorValue = XorSeed;
    for (const char byte : vector) {
        sum = uint8_t(sum + uint8_t(byte));
        xorValue = uint8_t(xorValue ^ uint8_t(byte));
    }
    const QByteArray record = vector + QByteArray("Magic") + char(sum) + char(xorValue);
    // The record is 30 + 5 + 2 = 37 bytes (0x25), so the first ends exactly where the copy at
    // 0x11D7 begins. Replacing equal lengths keeps the save's size.
    save.replace(offset, record.size(), record);
}
