#pragma once

#include "device/DeviceProperties.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class AutoWrappingLabel;
class DeviceManager;
class GameHost;
class QLabel;
class QVBoxLayout;

// The bytes of the latest progress report of the page's operation as "0x.." cells, at most three lines that fit the
// label. It listens to the reader's controller itself and stops listening while a game runs.
class DataFlowWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxLines = 3;

    DataFlowWidget(GameHost* host, DeviceManager* deviceManager, DeviceProperties::Command command,
                   QWidget* parent = nullptr);

    QString placeholderText() const { return placeholder; }

public slots:
    void updateDataFlow(DeviceProperties::Command command, float progress, QByteArray data);
    void clearDataFlow();
    void disconnectSignals();
    void connectSignals();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static QString formatLines(const QString& text, QWidget* label, const int& maxLines);
    void retranslate();

    DeviceManager* deviceManager = nullptr;
    DeviceProperties::Command command;
    QVBoxLayout* layout = nullptr;
    QLabel* titleLabel = nullptr;
    AutoWrappingLabel* dataLabel = nullptr;
    QString placeholder;
    bool shown = false;
};
