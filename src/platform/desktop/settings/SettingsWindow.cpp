#include "platform/desktop/settings/SettingsWindow.h"

#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "emulation/RetroCore.h"
#include "input/ControlsSettings.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/settings/CheatCodesScreen.h"
#include "platform/desktop/widgets/GenericAlertBox.h"
#include "platform/desktop/widgets/uiutil.h"
#include "services/NotificationService.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

SettingsWindow::SettingsWindow(DeviceManager* deviceManager, Emulator* emulator, QWidget* parent)
    : QWidget(parent, Qt::Window), deviceManager(deviceManager), emulator(emulator)
{
    uiutil::setObjectAndAccessibleName(this, this, QStringLiteral("settingsWindow"));
    setupScreens();
    setupEmulatorConnections();
    RetroCore* core = RetroCore::instance();
    connect(core, &RetroCore::onCoreNotLoaded, this, &SettingsWindow::handleCoreNotLoaded);
    connect(core, &RetroCore::onCoreFallback, this, &SettingsWindow::handleCoreFallback, Qt::QueuedConnection);
    if (deviceManager)
        connect(deviceManager, &DeviceManager::onActiveDeviceChanged, this, &SettingsWindow::handleActiveDeviceChange);
}

void SettingsWindow::setupScreens()
{
    auto* layout = new QHBoxLayout(this);
    auto* selector = new QWidget(this);
    auto* selectorLayout = new QVBoxLayout(selector);
    uiutil::setObjectAndAccessibleName(this, selector, QStringLiteral("screenSelector"));
    screenStack = new QStackedWidget(this);
    uiutil::setObjectAndAccessibleName(this, screenStack, QStringLiteral("screenStack"));
    // The screens before the cheat codes screen keep their places in the stack.
    for (int index = 0; index < CheatCodesScreenIndex; ++index)
        screenStack->addWidget(new QWidget(screenStack));

    auto* general = new QPushButton(tr("General"), selector);
    general->setProperty("screenIndex", 0);
    cheatCodesButton = new QPushButton(QIcon(QStringLiteral(":/icons/cheats.svg")), tr("Cheat Codes"), selector);
    uiutil::setObjectAndAccessibleName(this, cheatCodesButton, QStringLiteral("cheatCodesButton"));
    cheatCodesButton->setProperty("category", QStringLiteral("Game"));
    cheatCodesButton->setProperty("screenIndex", CheatCodesScreenIndex);
    cheatCodesButton->hide();
    for (QPushButton* button : {general, cheatCodesButton}) {
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        selectorLayout->addWidget(button);
        selectorButtons.append(button);
        connect(button, &QPushButton::clicked, this, [this, button] { selectScreen(button); });
    }
    selectorLayout->addStretch();
    layout->addWidget(selector);
    layout->addWidget(screenStack, 1);
    selectScreen(general);
}

void SettingsWindow::selectScreen(QPushButton* button)
{
    for (QPushButton* other : qAsConst(selectorButtons))
        other->setChecked(other == button);
    const int index = button->property("screenIndex").toInt();
    if (index < screenStack->count())
        screenStack->setCurrentIndex(index);
}

QPushButton* SettingsWindow::getActiveSelectorButton() const
{
    for (QPushButton* button : selectorButtons) {
        if (button->isChecked())
            return button;
    }
    return nullptr;
}

void SettingsWindow::setupEmulatorConnections()
{
    if (!emulator)
        return;
    // A core change refused while a game ran is carried out at the next start, before the cartridge is read.
    connect(emulator, &Emulator::onInitialize, this, [] {
        RetroCore* core = RetroCore::instance();
        if (core->isCoreLoadPending())
            QMetaObject::invokeMethod(core, &RetroCore::init, Qt::QueuedConnection);
    });
    connect(emulator, &Emulator::onReady, this, [this] {
        const DeviceBase* device = emulator->getActiveDevice();
        if (!device)
            return;
        const VidPidPairs::Pid productId = device->getProductId();
        const QString inputDevice = ControlsSettings::instance()->getActiveInputDevice(productId, 0);
        RetroCore* core = RetroCore::instance();
        QMetaObject::invokeMethod(
            core, [core, productId, inputDevice] { core->setRetroInputDevice(productId, inputDevice); },
            Qt::QueuedConnection);
    });
}

void SettingsWindow::handleCoreNotLoaded()
{
    QString message = tr("Failed to load core. Please load a valid core.");
    const QString reason = RetroCore::instance()->coreLoadFailure();
    if (!reason.isEmpty())
        message += QStringLiteral("\n\n") + reason;
    GenericAlertBox box(tr("Core Load Failed"), message, ErrorMessages::NoExtraMessage, QMessageBox::Ok,
                        QMessageBox::Ok, QMessageBox::Critical, nullptr);
    box.exec();
}

void SettingsWindow::handleCoreFallback(const QString& reason)
{
    NotificationService::instance()->addNotification(tr("Built-In Core Used"), reason, {}, QString(), true, 0);
}

void SettingsWindow::bringToFront()
{
    show();
    raise();
    activateWindow();
}

void SettingsWindow::setTheme(QColor color)
{
    theme = color;
}

void SettingsWindow::handleActiveDeviceChange(DeviceBase* oldDevice, DeviceBase* newDevice)
{
    Q_UNUSED(oldDevice);
    const Cartridge::ConstPtr cartridge = newDevice ? newDevice->getCartridge() : nullptr;
    if (cartridge && cartridge->isConnected)
        buildCheatCodesScreenFor(newDevice);
    else
        removeCheatCodesScreen();
    DeviceController* controller = deviceManager->getDeviceController();
    connect(controller, &DeviceController::onCartridgeConnected, this, &SettingsWindow::buildCheatCodesScreen,
            Qt::UniqueConnection);
    connect(controller, &DeviceController::onCartridgeDisconnected, this, &SettingsWindow::removeCheatCodesScreen,
            Qt::UniqueConnection);
}

void SettingsWindow::buildCheatCodesScreen()
{
    buildCheatCodesScreenFor(deviceManager->getActiveDevice());
}

void SettingsWindow::buildCheatCodesScreenFor(DeviceBase* device)
{
    removeCheatCodesScreen();
    const Cartridge::ConstPtr cartridge = device ? device->getCartridge() : nullptr;
    if (!cartridge)
        return;
    cheatCodesScreen = new CheatCodesScreen(cartridge->cheats, cartridge->name, cartridge->romHashMD5, this);
    if (emulator) {
        connect(emulator, &Emulator::onReady, cheatCodesScreen, &CheatCodesScreen::emulationStarted);
        connect(emulator, &Emulator::onShutdown, cheatCodesScreen, &CheatCodesScreen::emulationStopped);
    }
    connect(cheatCodesScreen, &CheatCodesScreen::onSave, this, &QWidget::hide);
    screenStack->insertWidget(CheatCodesScreenIndex, cheatCodesScreen);
    cheatCodesButton->setProperty("screenIndex", CheatCodesScreenIndex);
    cheatCodesButton->setChecked(false);
    cheatCodesButton->show();
}

void SettingsWindow::removeCheatCodesScreen()
{
    if (!cheatCodesScreen)
        return;
    // At once, not deferred: the next cartridge's screen takes the same place in the stack.
    screenStack->removeWidget(cheatCodesScreen);
    delete cheatCodesScreen;
    cheatCodesScreen = nullptr;
    cheatCodesButton->hide();
    selectScreen(selectorButtons.first());
}
