#pragma once

#include "services/UpdateMetadata.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

class DeviceBase;
class DeviceManager;
class DeviceUpdateManager;
class QCommandLineParser;
class QLabel;

// The main window: shows the active reader and its cartridge and posts the update notifications. It deletes itself
// when closed, and closing it ends the event loop.
class Window : public QMainWindow
{
    Q_OBJECT

public:
    Window(DeviceManager* deviceManager, DeviceUpdateManager* deviceUpdateManager, QCommandLineParser* cli,
           QWidget* parent = nullptr);
    ~Window() override;

    bool isAppTourRequested() const { return m_appTourRequested; }

public slots:
    void handleRequestApplicationUpdate(UpdateMetadata::Application metadata);
    void handleRequestDeviceUpdate(DeviceBase* device, UpdateMetadata::DeviceUpdateType type, QString notificationKey);
    void updateDeviceStatus();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<DeviceManager> m_deviceManager;
    DeviceUpdateManager* m_deviceUpdateManager = nullptr;
    QCommandLineParser* m_cli = nullptr;
    QLabel* m_readerLabel = nullptr;
    QLabel* m_cartridgeLabel = nullptr;
    bool m_appTourRequested = false;
};
