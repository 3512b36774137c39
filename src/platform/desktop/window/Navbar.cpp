/*
 * Builds the bar at the top of the main window and keeps its tabs, submenu, status text and device
 * switcher in step with the reader, the emulator and the shown page. Device and controller signals
 * enable or disable the tabs, depending on whether a cartridge is connected. A tab click goes to
 * the ViewRouter, whose page changes come back to adjust the submenu and switcher. While a game
 * runs, most updates are ignored, and a tab click stores the wanted page and asks the emulator to
 * shut down first.
 */
#include "platform/desktop/window/Navbar.h"

#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/settings/SettingsWindow.h"
#include "platform/desktop/widgets/uiutil.h"
#include "platform/desktop/window/AboutWindow.h"
#include "platform/desktop/window/DeviceSwitcher.h"
#include "platform/desktop/window/NavbarDeviceStatus.h"
#include "platform/desktop/window/NavbarLogoDropdown.h"
#include "platform/desktop/window/NavbarMenu.h"
#include "platform/desktop/window/NavbarNotificationButton.h"
#include "platform/desktop/window/NavbarSubmenu.h"
#include "platform/desktop/window/ViewRouter.h"

#include <QCommandLineParser>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Only the options the parser defines: asking isSet about another one warns.
bool showsBuildIndicator(const QCommandLineParser* parser)
{
    // The list holds the options found on the command line, so passing hide-debug-labels turns the
    // indicator off. Without a parser it is off too.
    return parser && !parser->optionNames().contains(QStringLiteral("hide-debug-labels"));
}

} // namespace

// The emulator, device manager and view router may each be null; the connections that need them
// are then left out. The child widgets are created first because the connections below, and those
// in setupConnections(), use them as receivers.
Navbar::Navbar(Emulator* emulator, DeviceManager* deviceManager, ViewRouter* viewRouter, SettingsWindow* settingsWindow,
               QCommandLineParser* parser, QWidget* parent)
    : QWidget(parent), viewRouter(viewRouter), emulator(emulator), deviceManager(deviceManager),
      settingsWindow(settingsWindow)
{
    aboutWindow = new AboutWindow(deviceManager, nullptr);
    menu = new NavbarMenu(this);
    submenu = new NavbarSubmenu(deviceManager, viewRouter, this);
    deviceStatus = new NavbarDeviceStatus(showsBuildIndicator(parser), this);
    notificationButton = new NavbarNotificationButton(this);
    deviceSwitcher = new DeviceSwitcher(this);
    logoDropdown = new NavbarLogoDropdown(window(), aboutWindow, settingsWindow, menu->getLogoButton());

    setAttribute(Qt::WA_StyledBackground);
    uiutil::setObjectAndAccessibleName(this, this, QStringLiteral("navbar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 10, 30, 10);
    layout->setSpacing(12);
    auto* topbar = new QWidget(this);
    topbar->setAttribute(Qt::WA_StyledBackground);
    topbar->setObjectName(QStringLiteral("topbar"));
    auto* topLayout = new QHBoxLayout(topbar);
    topLayout->setContentsMargins(0, 0, 10, 0);
    topLayout->addWidget(menu, 1, Qt::AlignLeft);
    topLayout->addWidget(deviceStatus, 0, Qt::AlignLeft);
    topLayout->addWidget(deviceSwitcher, 0, Qt::AlignRight | Qt::AlignVCenter);
    topLayout->addWidget(notificationButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(topbar, 0);
    layout->addWidget(submenu, 0);
    submenu->stackUnder(menu);

    connect(menu->getLogoButton(), &QPushButton::clicked, this, &Navbar::toggleLogoDropdown);
    if (emulator) {
        // Starting or resuming a game by another way than the tab still marks the play tab as
        // active.
        connect(emulator, &Emulator::onRequestCoreResume, this, [this] { menu->setActive(menu->getPlayTab()); });
        connect(emulator, &Emulator::onReady, this, [this] { menu->setActive(menu->getPlayTab()); });
    }
    connect(menu->getPlayTab(), &QPushButton::clicked, this, [this] { handleViewChangeRequest(menu->getPlayTab()); });
    connect(menu->getDataTab(), &QPushButton::clicked, this, [this] { handleViewChangeRequest(menu->getDataTab()); });
    if (emulator) {
        connect(emulator, &Emulator::onUpdateStatus, this, &Navbar::updateStatus);
        // First half of leaving a running game: the request made in handleViewChangeRequest()
        // reaches the emulator here, while the router receives the page index through the
        // connection below.
        connect(this, &Navbar::onRequestDelayedViewChange, emulator, &Emulator::requestShutdown);
    }
    if (viewRouter) {
        connect(this, &Navbar::onRequestStoreDelayedViewIndex, viewRouter,
                qOverload<int>(&ViewRouter::handleDelayedViewChangeRequest));
        connect(viewRouter, &QStackedLayout::currentChanged, this, &Navbar::handleViewChange);
    }
    setupConnections();
    if (deviceManager)
        connect(deviceSwitcher, &DeviceSwitcher::onActiveDeviceChanged, deviceManager, &DeviceManager::setActiveDevice);
    if (emulator) {
        connect(emulator, &Emulator::onInitialize, deviceSwitcher, &DeviceSwitcher::hide);
        connect(emulator, &Emulator::onShutdown, deviceSwitcher, &DeviceSwitcher::show);
    }

    // Neither Tab nor a click can then move the keyboard focus to these widgets. It covers only
    // widgets that exist by now, so one created later keeps its own policy.
    for (QWidget* child : findChildren<QWidget*>())
        child->setFocusPolicy(Qt::NoFocus);
    retranslate();
}

Navbar::~Navbar()
{
    // The logo menu belongs to no one until its first opening; the about window is a window of its own.
    delete logoDropdown;
    // Goes after the logo menu, which was given a pointer to this window.
    delete aboutWindow;
}

NavbarLogoDropdown* Navbar::getLogoDropdown() const
{
    return logoDropdown;
}

// Several signals are connected to more than one slot here, and Qt calls them in the order of
// connection. At the end of an operation the submenu item is unlocked first, then
// handleOperationEnd() sets the tabs, and the status is cleared last. Keep that order when adding
// a connection.
void Navbar::setupConnections()
{
    if (!deviceManager)
        return;
    DeviceController* controller = deviceManager->getDeviceController();
    connect(deviceManager, &DeviceManager::onActiveDeviceChanged, this, &Navbar::handleActiveDeviceChanged);
    connect(deviceManager, &DeviceManager::onMissing, aboutWindow, &QWidget::close);
    connect(deviceManager, &DeviceManager::onActiveDeviceChanged, this, [this] { updateStatus(NoStatus, 0); });
    connect(deviceManager, &DeviceManager::onLost, this, [this] { updateStatus(NoStatus, 0); });
    // Losing a reader reports no cartridge removal: without this the tabs stayed open for a reader with none.
    connect(deviceManager, &DeviceManager::onLost, this, &Navbar::disableWithoutCartridge);
    // A new cartridge opens the tabs but disables the submenu, which is enabled again when the
    // data tab is chosen or a manage page is shown.
    connect(controller, &DeviceController::onCartridgeConnected, submenu, &NavbarSubmenu::disable);
    connect(controller, &DeviceController::onCartridgeConnected, menu, &NavbarMenu::enable);
    connect(controller, &DeviceController::onCartridgeDisconnected, menu, &NavbarMenu::disable);
    connect(controller, &DeviceController::onCartridgeDisconnected, submenu, &NavbarSubmenu::disable);
    connect(controller, &DeviceController::onOperationStart, this, &Navbar::handleSubmenuLockItem);
    connect(controller, &DeviceController::onOperationEnd, this, &Navbar::handleSubmenuUnlockItem);
    // The tabs are closed for the length of an operation, and handleOperationEnd() opens them
    // again if a cartridge is still connected. During a game they stay as they are.
    connect(controller, &DeviceController::onOperationStart, this, [this] {
        if (!isGameRunning())
            menu->disable();
    });
    connect(controller, &DeviceController::onOperationEnd, this, &Navbar::handleOperationEnd);
    connect(controller, &DeviceController::onOperationUpdateUI, this, &Navbar::updateStatus);
    connect(controller, &DeviceController::onOperationEnd, this, [this] { updateStatus(NoStatus, 0); });
    connect(controller, &DeviceController::onRegionLocked, this, &Navbar::handleRegionLocked);
    connect(deviceManager, &DeviceManager::onUpdateConnectedDevices, deviceSwitcher, &DeviceSwitcher::updateDevices);
    connect(controller, &DeviceController::onOperationFail, this, [this] {
        if (viewRouter && viewRouter->isPlayPage(viewRouter->currentIndex()))
            deviceSwitcher->show();
    });
}

bool Navbar::isGameRunning() const
{
    return emulator && emulator->isRunning();
}

// Looks at the manager's current active device at each call; a missing manager, reader or
// cartridge counts as not connected.
bool Navbar::hasConnectedCartridge() const
{
    DeviceBase* device = deviceManager ? deviceManager->getActiveDevice() : nullptr;
    const Cartridge::ConstPtr cartridge = device ? device->getCartridge() : nullptr;
    return cartridge && cartridge->isConnected;
}

int Navbar::targetPage(QPushButton* tab) const
{
    // Any button other than the data tab leads to the game launcher. The data page itself varies,
    // as handleRegionLocked() sets it.
    return tab == menu->getDataTab() ? dataPage : ViewRouter::GameLauncher;
}

void Navbar::handleViewChangeRequest(QPushButton* button)
{
    if (isGameRunning()) {
        // The page index is sent before the shutdown request, so that the router already knows
        // where to go when the emulator stops. Nothing else in the bar changes until then.
        emit onRequestStoreDelayedViewIndex(targetPage(button));
        emit onRequestDelayedViewChange();
        return;
    }
    // Disabling first resets the submenu even if the data tab was already open, so that it starts
    // again from submenuCommand.
    submenu->disable();
    if (button == menu->getDataTab())
        submenu->enable(submenuCommand);
    if (viewRouter)
        viewRouter->setView(targetPage(button));
}

// Also covers page changes that did not start from a tab. The submenu is touched only when its
// state does not fit the page, so a submenu that handleViewChangeRequest() has just enabled is not
// enabled a second time.
void Navbar::handleViewChange(int pageIndex)
{
    if (!viewRouter)
        return;
    const bool managePage = viewRouter->isManagePage(pageIndex);
    if (!managePage && submenu->isEnabled())
        submenu->disable();
    else if (managePage && !submenu->isEnabled())
        submenu->enable(submenuCommand);
    deviceSwitcher->setVisible(viewRouter->isPlayPage(pageIndex));
}

// Selects a tab from code just as a click would, including the detour through the emulator's
// shutdown while a game runs. A menu value other than Play or Data has no tab here and is ignored.
void Navbar::selectMenu(const AppNavigator::Menu& selected)
{
    QPushButton* tab = nullptr;
    if (selected == AppNavigator::Play)
        tab = menu->getPlayTab();
    else if (selected == AppNavigator::Data)
        tab = menu->getDataTab();
    if (!tab)
        return;
    handleViewChangeRequest(tab);
    menu->setActive(tab);
}

void Navbar::handleSubmenuLockItem(DeviceProperties::Command command)
{
    if (!isGameRunning())
        submenu->lockItem(command);
}

void Navbar::handleSubmenuUnlockItem(DeviceProperties::Command command)
{
    if (!isGameRunning())
        submenu->unlockItem(command);
}

// Opens the tabs again after an operation, or closes them together with the submenu if the
// cartridge has gone in the meantime.
void Navbar::handleOperationEnd()
{
    if (isGameRunning())
        return;
    if (hasConnectedCartridge()) {
        // Read before enable() and put back after it, so that the user's tab stays selected
        // whatever enable() does to the selection. With no active tab there is nothing to restore.
        QPushButton* active = menu->getActiveTab();
        menu->enable();
        if (active)
            menu->setActive(active);
    } else {
        menu->disable();
        submenu->disable();
    }
    updateStatus(NoStatus, 0);
}

void Navbar::handleActiveDeviceChanged(DeviceBase* oldDevice, DeviceBase* newDevice)
{
    Q_UNUSED(oldDevice);
    // Without a new reader there is nothing to show; the tabs are then closed through the onLost
    // connection.
    if (!newDevice)
        return;
    aboutWindow->updateDeviceInfo();
    const Cartridge::ConstPtr cartridge = newDevice->getCartridge();
    if (cartridge && cartridge->isConnected) {
        menu->enable();
        submenu->disable();
    } else {
        // This checks again through the manager's active device rather than newDevice, and leaves
        // the tabs alone while a game is running.
        disableWithoutCartridge();
    }
}

void Navbar::disableWithoutCartridge()
{
    if (hasConnectedCartridge() || isGameRunning())
        return;
    menu->disable();
    submenu->disable();
}

// Ignored during a game, so that reports from the reader do not replace the hint on how to leave
// it. The status is remembered so that retranslate() can build the same text in another language.
void Navbar::updateStatus(DeviceOperationStatus status, int value)
{
    if (isGameRunning())
        return;
    currentStatus = status;
    deviceStatus->getStatusLabel()->setText(statusText(status, value));
}

QString Navbar::statusText(DeviceOperationStatus status, int value) const
{
    // A value of 42 gives " (42%)": only %1 is replaced and the last percent sign stays, so
    // ReadingGame reads "Loading game... (42%)". Phases without a measurable progress leave this
    // part out.
    const QString progress = QStringLiteral(" (%1%)").arg(value, 0, 10, QLatin1Char(' '));
    switch (status) {
    case EmulationRunning:
        return tr("Press ESC to exit emulation");
    case ReadingGame:
        return tr("Loading game...") + progress;
    case WritingGame:
        return tr("Writing game...") + progress;
    case ReadingSave:
        return tr("Loading save...") + progress;
    case WritingSave:
        return tr("Writing save...") + progress;
    case PreparingCartridge:
    case EraseStarted:
        return tr("Preparing cartridge...");
    case PreparingWrite:
        return tr("Preparing...");
    case EraseProgress:
        return tr("Preparing cartridge...") + progress;
    case ChipEraseFallback:
        return tr("Preparing cartridge... (this may take a moment)");
    case FinishingWrite:
        return tr("Finishing up...");
    // NoStatus ends up here, and its empty text is what clears the label.
    default:
        return QString();
    }
}

// Writes to the label directly because updateStatus() returns early while a game runs. Leaving
// capture mode brings back the same hint that EmulationRunning shows.
void Navbar::handleMouseCapture(bool enabled)
{
    if (!isGameRunning())
        return;
    deviceStatus->getStatusLabel()->setText(enabled ? tr("Press TAB to exit mouse capture mode")
                                                    : tr("Press ESC to exit emulation"));
}

// With a locked region the data tab leads to the save page and starts with ReadSave, and the first
// two submenu items are hidden. The third then stands first, so its left padding is removed; an
// empty style sheet gives it back. The page already open is not changed, since the new values are
// read at the next tab click or page change.
void Navbar::handleRegionLocked(bool locked)
{
    dataPage = locked ? ViewRouter::BackupSave : ViewRouter::BackupGame;
    submenuCommand = locked ? DeviceProperties::ReadSave : DeviceProperties::ReadGame;
    submenu->getItem(0)->setVisible(!locked);
    submenu->getItem(1)->setVisible(!locked);
    submenu->getItem(2)->setStyleSheet(locked ? QStringLiteral("padding-left: 0px;") : QString());
}

void Navbar::toggleLogoDropdown()
{
    if (!logoDropdown)
        return;
    if (logoDropdown->isVisible()) {
        logoDropdown->hide();
        return;
    }
    QWidget* topLevel = window();
    QPushButton* logo = menu->getLogoButton();
    // Goes through global coordinates because the button and the window are several parents apart.
    // A logo at (30, 10) that is 40 high puts the menu at (30, 49), overlapping the button by one
    // pixel.
    const QPoint position = topLevel->mapFromGlobal(logo->mapToGlobal(QPoint(0, 0)));
    // Must come before move(), whose position is relative to the parent, and before show(),
    // because setParent() hides the widget.
    logoDropdown->setParent(topLevel);
    logoDropdown->move(position.x(), position.y() + logo->height() - 1);
    logoDropdown->show();
    logoDropdown->raise();
}

// Runs at the end of the constructor and on each language change. It sets only the texts owned by
// the bar itself and rebuilds the status from the last one stored.
void Navbar::retranslate()
{
    menu->getPlayTab()->setText(tr("PLAY"));
    menu->getDataTab()->setText(tr("DATA"));
    deviceStatus->getStatusLabel()->setText(statusText(currentStatus, 0));
}

void Navbar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}
