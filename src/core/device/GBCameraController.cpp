/*
 * Turns raw camera tiles into a 32-bit grey frame and steers the exposure from that frame's
 * brightness. decodeFrame publishes the picture and leaves a histogram of its four shades;
 * updateExposure, to be called after it, reads that histogram and rewrites the settings for the
 * next capture. The new settings include a dither matrix fetched from GBCameraDithering, which
 * stays empty until a first frame with pixels has been measured.
 */
#include "device/GBCameraController.h"

#include "device/GBCameraDithering.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <cstdlib>

GBCameraController::GBCameraController(QObject* parent) : QObject(parent)
{
    parameters.voltageOffset = static_cast<quint8>(millivoltsToOffset(192));
}

int GBCameraController::millivoltsToOffset(qint16 millivolts)
{
    // Maps -992..992 mV linearly onto 0..63. For 192 mV, 63 * 1184 / 1984 is 37.6, which rounds to
    // 38.
    return static_cast<int>(std::lround(63.0 * (millivolts + 992) / 1984.0));
}

GBCameraController::CaptureParameters GBCameraController::getCaptureParameters() const
{
    // The copy is made under the lock, so exposure, gain and matrix come from the same update.
    QMutexLocker locker(&mutex);
    return parameters;
}

QByteArray GBCameraController::getLatestFrame() const
{
    QMutexLocker locker(&mutex);
    return latestFrame;
}

void GBCameraController::decodeFrame(const QByteArray& tiles)
{
    int counts[4] = {0, 0, 0, 0};
    int total = 0;
    QByteArray frame(frameBytes, '\0');
    // A short reply decodes only the tiles it holds; the rest of the frame stays zero.
    const int tileCount = std::min<qsizetype>(tilesPerRow * tileRows, tiles.size() / (2 * tileSize));
    const auto* in = reinterpret_cast<const quint8*>(tiles.constData());
    auto* out = reinterpret_cast<quint8*>(frame.data());

    for (int t = 0; t < tileCount; ++t) {
        for (int r = 0; r < tileSize; ++r) {
            const quint8 lo = in[t * 2 * tileSize + 2 * r];
            const quint8 hi = in[t * 2 * tileSize + 2 * r + 1];
            for (int b = 0; b < 8; ++b) {
                // Each tile row is two bit planes, low byte first. Colour 0 is the brightest: it
                // becomes shade 3 and grey 255, while colour 3 becomes 0.
                const int colour = ((hi >> b) & 1) * 2 + ((lo >> b) & 1);
                const int shade = 3 - colour;
                const quint8 grey = static_cast<quint8>(shade * 85);
                ++counts[shade];
                ++total;
                // Bit 7 is the leftmost pixel. Tile 17, row 2, bit 7 lands in column 8 of row 10.
                const int column = tileSize * (t % tilesPerRow) + 7 - b;
                const int row = tileSize * (t / tilesPerRow) + r;
                quint8* pixel = out + 4 * (row * frameWidth + column);
                pixel[0] = 0xFF;
                pixel[1] = grey;
                pixel[2] = grey;
                pixel[3] = grey;
            }
        }
    }

    histogramTotal = total;
    histogramBlack = counts[0];
    histogramDark = counts[1];
    histogramLight = counts[2];
    histogramWhite = counts[3];

    // Decoding fills a local buffer, so the lock is held only for the hand-over and readers get
    // whole frames.
    QMutexLocker locker(&mutex);
    latestFrame = frame;
}

void GBCameraController::updateExposure()
{
    QMutexLocker locker(&mutex);
    // Without pixels there is no mean to divide for, so the settings stay as they are.
    if (histogramTotal <= 0)
        return;

    // Mean grey minus the target of 128: -128 for an all-black frame, 127 for an all-white one.
    const int error =
        (histogramDark * 85 + histogramLight * 170 + histogramWhite * 255 - 128 * histogramTotal) / histogramTotal;
    const bool dark = error < 0;
    const int size = std::abs(error);
    const quint16 exposure = parameters.exposure;

    quint16 target = exposure;
    if (size > thresholdLarge) {
        // Doubling cannot overflow, as exposure never exceeds 24000.
        target = dark ? static_cast<quint16>(exposure * 2) : static_cast<quint16>(exposure >> 1);
    } else if (size > thresholdMedium) {
        const quint16 step = std::max<quint16>(exposure / 8, 1);
        target = dark ? static_cast<quint16>(exposure + step) : static_cast<quint16>(exposure - step);
    } else if (size > thresholdSmall) {
        const quint16 step = std::max<quint16>(exposure / 16, 1);
        target = dark ? static_cast<quint16>(exposure + step) : static_cast<quint16>(exposure - step);
    } else if (size > thresholdTiny) {
        target = dark ? static_cast<quint16>(exposure + 1) : static_cast<quint16>(exposure - 1);
    }
    target = std::max(std::min(target, maxExposure), minExposure);

    // Moves 40% of the way to the target: at 375 with an error of -100 the target is 750 and the
    // result 525.
    parameters.exposure = static_cast<quint16>(smoothing * static_cast<float>(target) +
                                               (1.0f - smoothing) * static_cast<float>(exposure));

    GBCameraDithering* dithering = GBCameraDithering::instance();
    if (size > regimeThreshold) {
        if (parameters.exposure < 96) {
            parameters.edgeExclusive = 0;
            parameters.gain = 0;
            dithering->setLongExposure(false);
        } else if (parameters.exposure < 4000) {
            parameters.edgeExclusive = 1;
            parameters.gain = 0;
            dithering->setLongExposure(true);
        } else {
            parameters.edgeExclusive = 1;
            parameters.gain = 4;
            dithering->setLongExposure(true);
        }
    } else {
        // Near the target, gain and threshold table keep their last choice; only the edge flag
        // follows the exposure.
        parameters.edgeExclusive = parameters.exposure < 96 ? 0 : 1;
    }
    // Must follow setLongExposure, which selects the table used here. This takes the dithering
    // mutex while holding our own, so GBCameraDithering must never call back into this class under
    // its lock.
    parameters.ditherMatrix = dithering->buildMatrix(9);
}
