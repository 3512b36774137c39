#pragma once

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include <array>
#include <atomic>

// Process-wide owner of the camera's 4x4 dithering patterns and threshold tables. The GUI thread picks the pattern
// while the device thread builds matrices, so the pattern is handed over whole under the mutex.
class GBCameraDithering : public QObject
{
    Q_OBJECT

public:
    using Pattern = std::array<quint8, 16>;
    using ThresholdRow = std::array<quint8, 4>;

    static constexpr int contrastLevels = 16;
    static constexpr int matrixBytes = 48;

    static GBCameraDithering* instance();

    void setPattern(const QString& name);
    QMap<int, QString> getPatternNames() const;
    QString getCurrentPatternName() const;
    void setLongExposure(bool longExposure);
    bool isLongExposure() const;
    QByteArray buildMatrix(int row) const;

private:
    GBCameraDithering();

    QMap<int, Pattern> patterns;
    QMap<int, QString> names;
    std::array<ThresholdRow, contrastLevels> longExposureTable;
    std::array<ThresholdRow, contrastLevels> shortExposureTable;
    mutable QMutex mutex;
    Pattern currentPattern;
    std::atomic<bool> longExposure{true};
};
