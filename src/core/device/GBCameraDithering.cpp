/*
 * Builds the 48-byte threshold matrix sent with the camera settings, from a chosen 4x4 pattern and
 * one of two threshold tables. The patterns, names and tables are filled in the constructor and
 * never change, so they are read without a lock. Only the current pattern, under the mutex, and
 * the atomic exposure flag vary, and buildMatrix takes a snapshot of both before it computes.
 */
#include "device/GBCameraDithering.h"

#include <QMutexLocker>

#include <algorithm>

GBCameraDithering* GBCameraDithering::instance()
{
    static GBCameraDithering dithering;
    return &dithering;
}

GBCameraDithering::GBCameraDithering()
{
    patterns = {
        {0, {0, 12, 3, 15, 8, 4, 11, 7, 2, 14, 1, 13, 10, 6, 9, 5}},
        {1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {2, {1, 1, 10, 10, 1, 1, 10, 10, 13, 13, 3, 3, 13, 13, 3, 3}},
        {3, {12, 8, 7, 12, 7, 1, 2, 7, 7, 7, 2, 8, 13, 8, 8, 12}},
        {4, {0, 1, 3, 5, 2, 10, 11, 13, 4, 12, 7, 8, 6, 14, 9, 15}},
        {5, {0, 1, 8, 11, 2, 6, 10, 12, 9, 14, 3, 4, 13, 15, 5, 7}},
        {6, {0, 9, 14, 7, 4, 13, 2, 11, 8, 1, 6, 15, 12, 5, 10, 3}},
        {7, {0, 10, 7, 13, 1, 11, 4, 14, 2, 8, 5, 15, 3, 9, 6, 12}},
        {8, {0, 1, 2, 3, 10, 11, 8, 9, 7, 4, 5, 6, 13, 14, 15, 12}},
        {9, {0, 8, 4, 12, 13, 1, 9, 5, 6, 14, 2, 10, 11, 7, 15, 3}},
    };
    names = {
        {0, QStringLiteral("Standard")}, {1, QStringLiteral("Null")},     {2, QStringLiteral("2x2")},
        {3, QStringLiteral("Grid")},     {4, QStringLiteral("Maze")},     {5, QStringLiteral("Nest")},
        {6, QStringLiteral("Fuzz")},     {7, QStringLiteral("Vertical")}, {8, QStringLiteral("Horizontal")},
        {9, QStringLiteral("Diagonal")},
    };
    // Each row holds four non-decreasing thresholds whose spread narrows with the row number, from
    // 102 in row 0 to none in row 15, where every matrix byte becomes 146.
    longExposureTable = {{
        {128, 143, 208, 230},
        {130, 144, 200, 227},
        {132, 144, 192, 224},
        {133, 145, 184, 221},
        {134, 145, 177, 219},
        {135, 146, 170, 216},
        {136, 146, 165, 213},
        {137, 146, 162, 210},
        {138, 146, 161, 200},
        {139, 146, 160, 190},
        {140, 146, 158, 180},
        {141, 146, 156, 172},
        {142, 146, 155, 165},
        {143, 146, 153, 160},
        {144, 146, 151, 154},
        {146, 146, 146, 146},
    }};
    shortExposureTable = {{
        {128, 148, 220, 255},
        {130, 149, 210, 255},
        {132, 150, 202, 255},
        {134, 150, 196, 255},
        {136, 151, 190, 255},
        {138, 151, 184, 255},
        {139, 152, 178, 245},
        {140, 152, 172, 235},
        {141, 152, 170, 221},
        {142, 152, 168, 208},
        {143, 152, 166, 196},
        {144, 152, 164, 186},
        {146, 152, 161, 178},
        {148, 152, 157, 168},
        {150, 152, 153, 160},
        {152, 152, 152, 152},
    }};
    currentPattern = patterns.value(0);
}

void GBCameraDithering::setPattern(const QString& name)
{
    // An unknown name falls back to key 0, "Standard".
    const int key = names.key(name, 0);
    const Pattern chosen = patterns.value(key);
    QMutexLocker locker(&mutex);
    currentPattern = chosen;
}

QMap<int, QString> GBCameraDithering::getPatternNames() const
{
    return names;
}

QString GBCameraDithering::getCurrentPatternName() const
{
    Pattern current;
    {
        QMutexLocker locker(&mutex);
        current = currentPattern;
    }
    // Only the pattern's values are stored, so its name is found by comparing contents. This needs
    // every pattern to be different: of two equal ones, the lower key would be reported.
    for (auto it = patterns.cbegin(); it != patterns.cend(); ++it) {
        if (it.value() == current)
            return names.value(it.key());
    }
    return names.value(0);
}

void GBCameraDithering::setLongExposure(bool value)
{
    longExposure.store(value);
}

bool GBCameraDithering::isLongExposure() const
{
    return longExposure.load();
}

QByteArray GBCameraDithering::buildMatrix(int row) const
{
    Pattern pattern;
    {
        QMutexLocker locker(&mutex);
        pattern = currentPattern;
    }
    // The flag is read once per build, so a matrix never mixes the two tables.
    const auto& table = longExposure.load() ? longExposureTable : shortExposureTable;
    // Out-of-range rows are clamped: 20 uses row 15, and -1 uses row 0.
    const ThresholdRow& thresholds = table[std::clamp(row, 0, contrastLevels - 1)];

    // Goes k sixteenths of the way from a to b in 8.8 fixed point and rounds down. As k is at most
    // 15, b itself is not reached unless it equals a.
    auto ramp = [](int a, int b, int k) {
        const int step = a < b ? (b - a) * 16 : 0;
        return static_cast<char>((a * 256 + k * step) >> 8);
    };

    QByteArray matrix(matrixBytes, '\0');
    for (int i = 0; i < 16; ++i) {
        // Each cell yields three consecutive bytes, one per gap between neighbouring thresholds.
        // With long-exposure row 9 (139, 146, 160, 190) and p = 12 they are 144, 156 and 182.
        const int p = pattern[i];
        matrix[3 * i] = ramp(thresholds[0], thresholds[1], p);
        matrix[3 * i + 1] = ramp(thresholds[1], thresholds[2], p);
        matrix[3 * i + 2] = ramp(thresholds[2], thresholds[3], p);
    }
    return matrix;
}
