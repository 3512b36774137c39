#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>

// Capture settings, frame decode and auto exposure of a Game Boy Camera cartridge. decodeFrame and updateExposure
// run on the reader's thread; the emulation thread reads frames, so frame and settings are guarded by one mutex.
class GBCameraController : public QObject
{
    Q_OBJECT

public:
    // Field order is the order of the capture block on the wire.
    struct CaptureParameters
    {
        quint16 exposure = 375;
        quint8 gain = 0;
        quint8 edgeExclusive = 0;
        quint8 edgeMode = 3;
        quint8 edgeRatio = 2;
        quint8 invert = 0;
        quint8 referenceVoltage = 3;
        quint8 zeroPoint = 1;
        quint8 voltageOffset = 38;
        QByteArray ditherMatrix;
    };

    static constexpr int tileBytes = 3584;
    static constexpr int frameWidth = 128;
    static constexpr int frameHeight = 112;
    static constexpr quint16 minExposure = 16;
    static constexpr quint16 maxExposure = 24000;

    explicit GBCameraController(QObject* parent = nullptr);

    static int millivoltsToOffset(qint16 millivolts);

    CaptureParameters getCaptureParameters() const;
    QByteArray getLatestFrame() const;
    void decodeFrame(const QByteArray& tiles);
    void updateExposure();

private:
    QByteArray latestFrame;
    mutable QMutex mutex;
    CaptureParameters parameters;
    int histogramTotal = 0;
    int histogramBlack = 0;
    int histogramDark = 0;
    int histogramLight = 0;
    int histogramWhite = 0;
    quint8 thresholdTiny = 5;
    quint8 thresholdSmall = 10;
    quint8 thresholdMedium = 20;
    quint8 thresholdLarge = 95;
    quint8 regimeThreshold = 20;
    float smoothing = 0.4f;
    int tilesPerRow = 16;
    int tileRows = 14;
    int tileSize = 8;
    int frameBytes = frameWidth * frameHeight * 4;
};
