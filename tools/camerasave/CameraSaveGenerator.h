#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>

// Game Boy Camera saves of our own: the blank save the program writes to delete every photo, and saves with photos
// in chosen photoSlots for tests. Only Qt Core is used, so the build tool compiles this file on its own.
//
// Layout (128 KiB battery RAM): photo slot n (0 to 29) starts at 0x2000 + n * 0x1000 and holds 16 x 14 tiles of
// 16 bytes in the Game Boy's 2 bits per pixel (byte 2r is the low plane of pixel row r, byte 2r + 1 the high plane,
// bit 7 the leftmost pixel). The camera's album record, a vector of 30 bytes at 0x11B2 (0xFF marks a free slot,
// else the photo's number), is followed by "Magic" and a two-byte check (a sum and an xor seeded with 0x2F and
// 0x15), and is kept twice, the copy at 0x11D7.
class CameraSaveGenerator
{
public:
    static constexpr int SaveSize = 0x20000;
    static constexpr int SlotCount = 30;
    static constexpr int FirstSlotOffset = 0x2000;
    static constexpr int SlotStride = 0x1000;
    static constexpr int PhotoWidth = 128;
    static constexpr int PhotoHeight = 112;
    static constexpr int PhotoBytes = PhotoWidth * PhotoHeight / 4;
    static constexpr int AlbumOffset = 0x11B2;
    static constexpr int AlbumCopyOffset = 0x11D7;
    // Non-white pixels the blank save leaves in every slot: a slot is a photo only with more than this.
    static constexpr int BlankMarks = 2;

    // Every slot free in the album and white but for BlankMarks pixels.
    static QByteArray blankSave();
    // The blank save with the given photos written into their photoSlots and numbered in the album in slot order.
    static QByteArray saveWithPhotos(const QList<int>& photoSlots, int nonWhitePixels = PhotoWidth * PhotoHeight);
    // A photo (one shade 0 to 3 a pixel, row by row, 0 white) whose first `count` pixels cycle through shades 1 to 3.
    static QByteArray photoWithNonWhitePixels(int count);
    // Writes a photo's shades into a slot's tiles.
    static void writePhoto(QByteArray& save, int slot, const QByteArray& shades);
    static void writeAlbum(QByteArray& save, const QList<int>& usedSlots);

private:
    static void writeAlbumAt(QByteArray& save, int offset, const QByteArray& vector);
};
