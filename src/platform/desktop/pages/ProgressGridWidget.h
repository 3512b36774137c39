#pragma once

#include "device/DeviceProperties.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class AnimatedCell;
class DeviceManager;
class GameHost;
class QLabel;
class QTimer;

// 256 cells in 32 columns of 8 that fill in a shuffled order as an operation of the reader progresses, coloured by
// the operation. It listens to the reader's controller itself and stops listening while a game runs.
class ProgressGridWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int CellCount = 256;
    static constexpr uint8_t NoCommand = 255;

    ProgressGridWidget(GameHost* host, DeviceManager* deviceManager, DeviceProperties::Command command,
                       QWidget* parent = nullptr);

    // Empty until the grid is first shown.
    const QList<AnimatedCell*>& cells() const { return cellList; }
    const QList<int>& order() const { return cellOrder; }
    int filledCount() const { return filled; }
    int currentCommand() const { return current; }
    bool isCycling() const;
    static QPair<QColor, QColor> cellColors(int command, const QString& state);

public slots:
    void setProgress(DeviceProperties::Command command, float progress);
    void cycleGrid();
    void cleanup(DeviceProperties::Command command);
    void resetGrid();
    void startOperation(DeviceProperties::Command command);
    void shuffleCellOrder();
    void disconnectSignals();
    void connectSignals();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void handleCheckpoint(DeviceProperties::Command command);
    void buildGrid();
    void clearCells();
    void setCellsState(const QList<AnimatedCell*>& targets, const QString& state, int durationMs);
    static QColor interpolateColor(const QColor& from, const QColor& to, double t);
    void retranslate();

    DeviceManager* deviceManager = nullptr;
    DeviceProperties::Command pageCommand;
    int current;
    QLabel* title = nullptr;
    QTimer* cycleTimer = nullptr;
    int cyclePosition = 0;
    int columns = 32;
    int rows = 8;
    int filled = 0;
    QList<AnimatedCell*> cellList;
    QList<int> cellOrder;
    float lastProgress = 0.0f;
};
