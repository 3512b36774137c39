#pragma once

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QTimer;
class QVBoxLayout;

// The frames-per-second counter over the game: measures the interval between frames while it is shown and
// rewrites its text every 1500 ms; the option is read again at each rewrite.
class FpsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FpsWidget(QWidget* parent = nullptr);

    QLabel* getLabel() const { return label; }

public slots:
    void updateFps();
    void updateFpsDisplay();

private:
    void updateVisibility();
    void resetMeasurement();

    QVBoxLayout* layout = nullptr;
    QLabel* label = nullptr;
    int frameCount = 0;
    QElapsedTimer elapsed;
    QTimer* timer = nullptr;
    qint64 lastFrameNs = 0;
    double averageFrameUs = 0;
    bool firstFrame = true;
    bool wasVisible = false;
};
