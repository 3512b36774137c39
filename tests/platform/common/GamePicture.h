#pragma once

#include <libretro.h>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>

// A 160 x 144 RGB565 game frame whose colours convert to 8 bits exactly (every channel all zeros or all ones), laid
// out so that neighbouring game pixels always differ: a scaled picture can be compared pixel for pixel.
namespace GamePicture {

constexpr int Width = 160;
constexpr int Height = 144;

inline quint16 pixel565(int x, int y, int shift = 0)
{
    const int index = ((x + shift) % 2) | ((y % 2) << 1) | ((((x + shift) / 2 + y / 2) % 2) << 2);
    return quint16(((index & 1) ? 0xF800 : 0) | ((index & 2) ? 0x07E0 : 0) | ((index & 4) ? 0x001F : 0));
}

inline QRgb colour(quint16 pixel)
{
    return qRgb((pixel & 0xF800) ? 255 : 0, (pixel & 0x07E0) ? 255 : 0, (pixel & 0x001F) ? 255 : 0);
}

inline QByteArray frame(int shift = 0)
{
    QByteArray bytes(Width * Height * 2, Qt::Uninitialized);
    auto* pixels = reinterpret_cast<quint16*>(bytes.data());
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            pixels[y * Width + x] = pixel565(x, y, shift);
    return bytes;
}

inline retro_system_av_info geometry(float aspect = 10.0f / 9.0f)
{
    retro_system_av_info av{};
    av.geometry.base_width = Width;
    av.geometry.base_height = Height;
    av.geometry.max_width = Width;
    av.geometry.max_height = Height;
    av.geometry.aspect_ratio = aspect;
    av.timing.fps = 59.7275;
    av.timing.sample_rate = 32768;
    return av;
}

// Pixels of image inside area that are not the game picture scaled by scale with its top-left corner at area's.
inline int countMismatches(const QImage& image, const QRect& area, int scale)
{
    int mismatches = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb want = colour(pixel565((x - area.left()) / scale, (y - area.top()) / scale));
            if ((image.pixel(x, y) & 0xFFFFFF) != (want & 0xFFFFFF))
                ++mismatches;
        }
    return mismatches;
}

} // namespace GamePicture
