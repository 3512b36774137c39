#include "platform/common/Emulator.h"

#include "device/DeviceManager.h"

#include <QDebug>

Emulator::Emulator(DeviceManager* deviceManager, QWidget* parent) : QWidget(parent), m_deviceManager(deviceManager)
{
    connect(this, &Emulator::onReady, this, [this] { m_running = true; });
    connect(this, &Emulator::onShutdown, this, [this] { m_running = false; });
}

Emulator::~Emulator() = default;

void Emulator::setDialogs(std::shared_ptr<IEmulatorDialogs> dialogs)
{
    m_dialogs = std::move(dialogs);
}

DeviceBase* Emulator::getActiveDevice() const
{
    return m_deviceManager ? m_deviceManager->getActiveDevice() : nullptr;
}

int Emulator::displayShutdownOptions(bool isSaveDifferent)
{
    if (!m_dialogs)
        return IEmulatorDialogs::Quit;
    return isSaveDifferent ? m_dialogs->showUnsavedQuitDialog() : m_dialogs->showQuitDialog();
}

void Emulator::initialize()
{
    qInfo() << "Initializing emulator";
    setFocus();
    emit onInitialize();
}

void Emulator::requestShutdown()
{
    emit onRequestShutdown();
    if (!m_running)
        return;
    const int result = displayShutdownOptions(false);
    if (result == IEmulatorDialogs::Cancel) {
        emit onShutdownAccepted(false);
        return;
    }
    if (m_dialogs)
        m_dialogs->closeDialogs();
    emit onShutdownAccepted(true);
    emit onShutdown();
}
