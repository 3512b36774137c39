#include "platform/desktop/window/Window.h"

#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "services/NotificationService.h"

#include <QCloseEvent>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

Window::Window(DeviceManager* deviceManager, DeviceUpdateManager* deviceUpdateManager, QCommandLineParser* cli,
               QWidget* parent)
    : QMainWindow(parent), m_deviceManager(deviceManager), m_deviceUpdateManager(deviceUpdateManager), m_cli(cli)
{
    setObjectName(QStringLiteral("mainWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Vistrel"));
    if (m_cli) {
        m_appTourRequested = m_cli->isSet(QStringLiteral("app-tour")) && !m_cli->isSet(QStringLiteral("skip-app-tour"));
    }

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* title = new QLabel(tr("Vistrel"), central);
    title->setObjectName(QStringLiteral("mainWindowTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2.0);
    titleFont.setBold(true);
    title->setFont(titleFont);
    m_readerLabel = new QLabel(central);
    m_readerLabel->setObjectName(QStringLiteral("mainWindowReader"));
    m_cartridgeLabel = new QLabel(central);
    m_cartridgeLabel->setObjectName(QStringLiteral("mainWindowCartridge"));
    layout->addWidget(title);
    layout->addWidget(m_readerLabel);
    layout->addWidget(m_cartridgeLabel);
    layout->addStretch();
    setCentralWidget(central);
    resize(800, 560);

    if (m_deviceManager) {
        connect(m_deviceManager, &DeviceManager::onActiveDeviceChanged, this, &Window::updateDeviceStatus);
        connect(m_deviceManager, &DeviceManager::onUpdateConnectedDevices, this, &Window::updateDeviceStatus);
        DeviceController* controller = m_deviceManager->getDeviceController();
        connect(controller, &DeviceController::onCartridgeConnected, this, &Window::updateDeviceStatus);
        connect(controller, &DeviceController::onCartridgeDisconnected, this, &Window::updateDeviceStatus);
        connect(controller, &DeviceController::onCartridgeDataReady, this, &Window::updateDeviceStatus);
    }
    updateDeviceStatus();
}

Window::~Window() = default;

void Window::updateDeviceStatus()
{
    DeviceBase* device = m_deviceManager ? m_deviceManager->getActiveDevice() : nullptr;
    if (!device) {
        m_readerLabel->setText(tr("No reader connected"));
        m_cartridgeLabel->clear();
        return;
    }
    m_readerLabel->setText(tr("Reader: %1").arg(device->getProductName()));
    const Cartridge::ConstPtr cartridge = device->getCartridge();
    if (!cartridge) {
        m_cartridgeLabel->setText(tr("Insert a cartridge"));
    } else if (cartridge->name.isEmpty()) {
        m_cartridgeLabel->setText(tr("Cartridge: unknown game"));
    } else {
        m_cartridgeLabel->setText(tr("Cartridge: %1").arg(cartridge->name));
    }
}

void Window::handleRequestApplicationUpdate(UpdateMetadata::Application metadata)
{
    NotificationService::instance()->addNotification(
        tr("Update Available"), tr("Vistrel %1 is available.").arg(metadata.version.toString()), {},
        QStringLiteral("app-update:%1").arg(metadata.version.toString()), true, 5000);
}

void Window::handleRequestDeviceUpdate(DeviceBase* device, UpdateMetadata::DeviceUpdateType type,
                                       QString notificationKey)
{
    const QString reader = device ? device->getProductName() : tr("your reader");
    const QString message = type == UpdateMetadata::CoreFirmware
                                ? tr("A core firmware update is available for %1.").arg(reader)
                                : tr("A firmware update is available for %1.").arg(reader);
    NotificationService::instance()->addNotification(tr("Firmware Update Available"), message, {}, notificationKey,
                                                     true, 5000);
}

void Window::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) {
        QCoreApplication::quit();
    }
}
