/*
 * Builds the settings window's button column and page stack and keeps both in step with the
 * reader, the cartridge and the running game. Construction lays out the pages first, since the
 * signal wiring and the translated texts need the pages and groups made there. Pages sit at the
 * positions of ScreenIndex: installScreen swaps a page in place, and setActive takes a button to
 * its page. A device change rebuilds the controls and core pages, while cartridge events add or
 * remove the cheat page at the end. Saving a page hides the window, and some saves also go on to
 * the emulator or the host.
 */
#include "platform/desktop/settings/SettingsWindow.h"

#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "discord/DiscordRichPresence.h"
#include "emulation/RAController.h"
#include "emulation/RetroCoreCallbacks.h"
#include "input/ControlsSettings.h"
#include "platform/common/Emulator.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/settings/CheatCodesScreen.h"
#include "platform/desktop/settings/ControlsWidget.h"
#include "platform/desktop/settings/CoreCardWidget.h"
#include "platform/desktop/settings/CoreSelectorScreen.h"
#include "platform/desktop/settings/DeviceSettingsScreen.h"
#include "platform/desktop/settings/EmulatorSettingsScreen.h"
#include "platform/desktop/settings/InputBindingsScreen.h"
#include "platform/desktop/settings/IntegrationsSettingsScreen.h"
#include "platform/desktop/settings/SettingsWindowScreenStack.h"
#include "platform/desktop/settings/SettingsWindowSelectorButton.h"
#include "platform/desktop/settings/VistrelSettingsScreen.h"
#include "platform/desktop/widgets/GenericAlertBox.h"
#include "platform/desktop/widgets/uiutil.h"
#include "services/NotificationService.h"
#include "services/SettingsKeys.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

SettingsWindow::SettingsWindow(GameHost* host, DeviceManager* deviceManager, Emulator* emulator,
                               QWidget* referenceWindow)
    : QMainWindow(nullptr), host(host), emulator(emulator), deviceManager(deviceManager),
      referenceWindow(referenceWindow)
{
    // The flags first and every widget built where it stays: a window flag change or a move to another parent restyles
    // the whole subtree under the application's style sheet, and the screens are built while the window starts.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    central = new QWidget(this);
    centralLayout = new QHBoxLayout();
    screenStack = new SettingsWindowScreenStack();
    selectorContainer = new QWidget(central);
    selectorLayout = new QVBoxLayout();
    screenArea = new QWidget(central);

    // The texts start empty because retranslate fills them at the end of construction and again at
    // each language change.
    generalButton = new SettingsWindowSelectorButton(QStringLiteral("vistrel"), QString(), this);
    coreButton = new SettingsWindowSelectorButton(QStringLiteral("core"), QString(), this);
    emulatorButton = new SettingsWindowSelectorButton(QStringLiteral("emulator"), QString(), this);
    deviceButton = new SettingsWindowSelectorButton(QStringLiteral("device"), QString(), this);
    integrationsButton = new SettingsWindowSelectorButton(QStringLiteral("integrations"), QString(), this);
    controllerButton = new SettingsWindowSelectorButton(QStringLiteral("controller"), QString(), this);
    cheatsButton = new SettingsWindowSelectorButton(QStringLiteral("cheats"), QString(), this);

    setupLayout();
    setupConnections();
    retranslate();
}

void SettingsWindow::setupLayout()
{
    uiutil::setObjectAndAccessibleName(this, this, QStringLiteral("settings"));

    buttonList = {generalButton,      coreButton,       emulatorButton, deviceButton,
                  integrationsButton, controllerButton, cheatsButton};
    for (SettingsWindowSelectorButton* button : qAsConst(buttonList)) {
        // The overload taking a bool matches the clicked signal; it finds the pressed button
        // through sender(), so one slot serves the whole list.
        connect(button, &QPushButton::clicked, this, qOverload<bool>(&SettingsWindow::setActive));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // An explicit hide keeps a button hidden when its parent is shown. The end of this method
        // shows five of the seven; the emulator button waits for a core to announce options and
        // the cheats button for a cartridge.
        button->hide();
    }

    selectorLayout->setSpacing(0);
    selectorLayout->setContentsMargins(20, 20, 20, 20);
    selectorLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    uiutil::setObjectAndAccessibleName(this, selectorContainer, QStringLiteral("settingsSelectorContainer"));
    selectorContainer->setLayout(selectorLayout);
    selectorContainer->setAutoFillBackground(true);
    QPalette selectorPalette = selectorContainer->palette();
    selectorPalette.setColor(QPalette::Window, selectorColor);
    selectorContainer->setPalette(selectorPalette);
    // The order given here is the order on screen from top to bottom; buttonList has its own order
    // and serves only the loops over all buttons.
    generalGroup =
        createCategory(tr("General"), {generalButton, emulatorButton, deviceButton, controllerButton, coreButton});
    gameGroup = createCategory(tr("Game"), {integrationsButton, cheatsButton});
    selectorLayout->addWidget(generalGroup);
    selectorLayout->addWidget(gameGroup);
    selectorLayout->addStretch();

    uiutil::setObjectAndAccessibleName(this, screenArea, QStringLiteral("screenStackContainer"));
    screenArea->setLayout(screenStack);
    // Each screen still to come holds its position with an empty placeholder, so that every position is fixed.
    for (int position = GeneralScreenIndex; position < CheatCodesScreenIndex; ++position)
        installScreen(position, nullptr);
    // From here on real screens replace the placeholders. These two are created unconditionally
    // because setupConnections connects to their save signals without a null check.
    deviceScreen = new DeviceSettingsScreen(deviceManager, screenArea);
    installScreen(DeviceScreenIndex, deviceScreen);
    emulatorScreen = new EmulatorSettingsScreen(host, screenArea);
    installScreen(EmulatorScreenIndex, emulatorScreen);
    createIntegrationsScreen();
    // With no active device yet, the core and controls positions keep their placeholders until
    // handleActiveDeviceChange builds the screens.
    if (deviceManager && deviceManager->getActiveDevice())
        createCoreSelectorScreen(deviceManager->getActiveDevice());
    if (deviceManager && deviceManager->getActiveDevice())
        rebuildInputBindingsScreen(deviceManager->getActiveDevice());
    generalButton->setIndex(GeneralScreenIndex);
    coreButton->setIndex(CoreSelectorScreenIndex);
    emulatorButton->setIndex(EmulatorScreenIndex);
    deviceButton->setIndex(DeviceScreenIndex);
    integrationsButton->setIndex(IntegrationsScreenIndex);
    controllerButton->setIndex(InputBindingsScreenIndex);
    cheatsButton->setIndex(CheatCodesScreenIndex);
    screenStack->setSpacing(0);
    screenStack->setContentsMargins(0, 0, 0, 0);
    screenStack->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);
    centralLayout->addWidget(selectorContainer, 0);
    centralLayout->addWidget(screenArea, 1);
    central->setLayout(centralLayout);
    setCentralWidget(central);

    setAttribute(Qt::WA_StyledBackground);
    // Taken while the flags are still the constructor's own; closeEvent returns to them after
    // bringToFront has swapped in the full-screen set.
    savedWindowFlags = windowFlags();
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, windowColor);
    setPalette(windowPalette);
    setAutoFillBackground(true);

    resize(Width, Height);
    for (SettingsWindowSelectorButton* button :
         {generalButton, coreButton, deviceButton, controllerButton, integrationsButton})
        button->show();
    // The window is not visible yet, so this checks the button and shows the placeholder; the
    // general screen itself is built at the first show.
    setActive(generalButton);
}

// Builds one titled group: a label, a decoration strip below it, then the buttons in the order
// given. The label is a direct child of the returned container, which is how retranslate finds it
// again without a member of its own.
QWidget* SettingsWindow::createCategory(const QString& title, const QList<SettingsWindowSelectorButton*>& buttons)
{
    auto* container = new QWidget(selectorContainer);
    uiutil::setObjectAndAccessibleName(this, container, QStringLiteral("categoryContainer"));
    container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* label = new QLabel(title, container);
    uiutil::setObjectAndAccessibleName(this, label, QStringLiteral("categoryLabel"));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* decoration = new QWidget(container);
    uiutil::setObjectAndAccessibleName(this, decoration, QStringLiteral("categoryDecoration"));
    decoration->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(label);
    layout->addWidget(decoration);
    for (SettingsWindowSelectorButton* button : buttons)
        layout->addWidget(button);
    return container;
}

// The screens rebuilt at a reader change are built as children of the screen area the stack lays them out in: built
// as the window's children they were styled while being built and styled again, widget by widget, when the stack
// moved them into the area.
void SettingsWindow::installScreen(int position, QWidget* screen)
{
    if (!screen)
        screen = new QWidget();
    // The old page is taken out and deleted before the new one goes in, so the later pages keep
    // their numbers: replacing page 1 of 6 leaves 5 for a moment, then 6 again with page 2 still
    // at 2. If the position has no page yet, as in the first loop of setupLayout, this step is
    // skipped and the screen is simply inserted.
    if (QWidget* previous = screenStack->widget(position)) {
        screenStack->removeWidget(previous);
        delete previous;
    }
    screenStack->insertWidget(position, screen);
}

void SettingsWindow::setupConnections()
{
    connect(host, &GameHost::onCoreNotLoaded, this, &SettingsWindow::handleCoreNotLoaded);
    // Queued, so the notification is added from the event loop and not in the middle of the host's
    // work when it emits the signal.
    connect(host, &GameHost::onCoreFallback, this, &SettingsWindow::handleCoreFallback, Qt::QueuedConnection);
    // Both arrive from "RetroThread" while a core initialises; the button stays once a core has options.
    if (RetroCoreCallbacks* callbacks = host->getCallbacks()) {
        connect(
            callbacks, &RetroCoreCallbacks::onRetroCoreSetCoreOptionsIntl, this, [this] { emulatorButton->show(); },
            Qt::QueuedConnection);
        connect(
            callbacks, &RetroCoreCallbacks::onRetroCoreSetCoreOptionsV2Intl, this, [this] { emulatorButton->show(); },
            Qt::QueuedConnection);
    }
    connect(deviceScreen, &DeviceSettingsScreen::onSave, this, &QWidget::hide);
    connect(emulatorScreen, &EmulatorSettingsScreen::onSave, this, &QWidget::hide);
    if (deviceManager) {
        connect(deviceManager, &DeviceManager::onActiveDeviceChanged, this, &SettingsWindow::handleActiveDeviceChange);
        // The report is kept as well as applied, because it can come before the general screen
        // exists; createGeneralScreen then applies the stored value. A report of true hides the
        // option, false shows it.
        connect(deviceManager->getDeviceController(), &DeviceController::onRegionLocked, this,
                [this](bool isRegionLocked) {
                    regionLocked = isRegionLocked;
                    if (generalScreen)
                        generalScreen->setOptionVisible(SettingsKeys::TESSIK_HOMEBREW_UPLOAD_INTEGRITY_CHECK,
                                                        !isRegionLocked);
                });
    }
    // The window also works without an emulator; the connections below are the ones that need it.
    if (!emulator)
        return;
    // A core change refused while a game ran is carried out at the next start, before the cartridge is read.
    connect(emulator, &Emulator::onInitialize, this, [this] { host->loadCoreIfPending(); });
    // The core selector is out of reach while a game runs, so its button is hidden and the
    // selection moves off its page in case it was open. The shutdown connection below brings the
    // button back.
    connect(emulator, &Emulator::onReady, this, [this] {
        coreButton->hide();
        setActive(generalButton);
    });
    connect(emulator, &Emulator::onShutdown, coreButton, &QWidget::show);
    // At each game start the host is told which input device to use. The controls screen's current
    // choice comes first, as it may differ from the stored one; without that screen the stored
    // choice for the emulator's active device is used. With neither screen nor device nothing is
    // sent.
    connect(emulator, &Emulator::onReady, this, [this] {
        const DeviceBase* device = inputBindingsScreen ? inputBindingsScreen->getDevice() : emulator->getActiveDevice();
        if (!device)
            return;
        const VidPidPairs::Pid productId = device->getProductId();
        const QString inputDevice = inputBindingsScreen
                                        ? inputBindingsScreen->getControlsWidget()->currentInputDevice()
                                        : ControlsSettings::instance()->getActiveInputDevice(productId, 0);
        host->setInputDevice(productId, inputDevice);
    });
}

void SettingsWindow::retranslate()
{
    setWindowTitle(tr("Settings"));
    generalButton->setText(tr("Vistrel"));
    coreButton->setText(tr("Core Selector"));
    emulatorButton->setText(tr("Emulator"));
    deviceButton->setText(tr("Device"));
    integrationsButton->setText(tr("Integrations"));
    controllerButton->setText(tr("Controls"));
    cheatsButton->setText(tr("Cheat Codes"));
    // findChild searches all levels but prefers the most direct match, so the group's own label is
    // found even if a button in the group holds a label inside it.
    if (auto* label = generalGroup->findChild<QLabel*>())
        label->setText(tr("General"));
    if (auto* label = gameGroup->findChild<QLabel*>())
        label->setText(tr("Game"));
}

// The checked state is ignored, as a click on the button already selected must leave it selected.
// The method depends on sender(), so it works only as a slot: called directly, outside a signal,
// it finds no button and does nothing.
void SettingsWindow::setActive(bool checked)
{
    Q_UNUSED(checked);
    if (auto* button = qobject_cast<SettingsWindowSelectorButton*>(sender()))
        setActive(button);
}

// Makes one button the only checked one and brings up its page. The button is checked before the
// general screen is built, because createGeneralScreen looks at that state to decide whether to
// make its page current.
void SettingsWindow::setActive(SettingsWindowSelectorButton* button)
{
    for (SettingsWindowSelectorButton* other : qAsConst(buttonList))
        other->setChecked(false);
    button->setChecked(true);
    // A hidden window keeps the placeholder: a screen made current is polished and laid out at once.
    if (button == generalButton && isVisible())
        createGeneralScreen();
    // The cheat page exists only with a cartridge. Without it the stack holds 6 pages, so index 6
    // fails the test 6 < 6 and the page on display stays.
    if (button->index() < screenStack->count())
        screenStack->setCurrentIndex(button->index());
}

SettingsWindowSelectorButton* SettingsWindow::getActiveSelectorButton() const
{
    for (SettingsWindowSelectorButton* button : buttonList) {
        if (button->isChecked())
            return button;
    }
    return nullptr;
}

void SettingsWindow::enableScreenSelectorButtons()
{
    for (SettingsWindowSelectorButton* button : qAsConst(buttonList))
        button->setEnabled(true);
}

// Called when a key rebind starts, so that the user cannot leave the controls page halfway
// through; the end of the rebind or a device change enables the buttons again.
void SettingsWindow::disableScreenSelectorButtons()
{
    for (SettingsWindowSelectorButton* button : qAsConst(buttonList))
        button->setEnabled(false);
}

// Colours the selector buttons after the given colour: checked in the colour itself, hovered in a
// darker shade, disabled in the column's background so that they blend in. darker(175) divides the
// brightness by 1.75, so a value of 210 becomes 120.
void SettingsWindow::setTheme(QColor color)
{
    theme = color;
    const QString selector = QStringLiteral("SettingsWindowSelectorButton");
    const QString sheet = QStringLiteral("%4:checked { background-color: %1; } %4:hover { background-color: %2; }"
                                         "%4:disabled { background-color: %3; }")
                              .arg(color.name(), color.darker(175).name(), selectorColor.name(), selector);
    // A sheet set on a widget itself wins over one inherited from the window, so the controls
    // button keeps its own disabled colour, 26 per channel against 32 for the others.
    const QString controlsSheet = QStringLiteral("SettingsWindowSelectorButton:disabled { background-color: %1; }")
                                      .arg(controlsDisabledColor.name());
    // Setting a sheet restyles every widget below, even when the text is the same: each reader change and each
    // cartridge sends the colour of its cover, often the one the window already has.
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
    if (controllerButton->styleSheet() != controlsSheet)
        controllerButton->setStyleSheet(controlsSheet);
}

void SettingsWindow::bringToFront()
{
    // Changing the flags hides a visible window, so the show() below is needed even when the
    // window was already open. Outside full screen the flags stay as they are.
    if (mainWindowFullscreen)
        setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    raise();
    show();
    activateWindow();
}

void SettingsWindow::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ActivationChange:
        // Hiding the window also takes its activation away; the visibility test keeps that case
        // from asking for a second close.
        if (mainWindowFullscreen && isVisible() && !isActiveWindow())
            close();
        break;
    case QEvent::LanguageChange:
        retranslate();
        break;
    case QEvent::ThemeChange:
        repolishAll();
        break;
    default:
        break;
    }
    QMainWindow::changeEvent(event);
}

// Makes the style forget and reapply its settings on every widget below the window, at any depth;
// the window itself is not in the list. Unpolish has to come first, so that polish starts from a
// clean state.
void SettingsWindow::repolishAll()
{
    for (QWidget* widget : findChildren<QWidget*>()) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
}

void SettingsWindow::showEvent(QShowEvent* event)
{
    uiutil::centerOnWidget(this, referenceWindow);
    // Qt marks the window visible before it delivers this event, so the isVisible() test in
    // setActive passes and the general screen is built here at the first show. Every show
    // therefore opens on the general page, whatever was selected before.
    setActive(generalButton);
    QMainWindow::showEvent(event);
}

void SettingsWindow::closeEvent(QCloseEvent* event)
{
    // Setting flags hides the window, which does no harm here as it is closing anyway. The
    // comparison spares the change when bringToFront never altered them.
    if (windowFlags() != savedWindowFlags)
        setWindowFlags(savedWindowFlags);
    QMainWindow::closeEvent(event);
}

void SettingsWindow::handleCoreNotLoaded()
{
    QString message = tr("Failed to load core. Please load a valid core.");
    const QString reason = host->coreLoadFailure();
    if (!reason.isEmpty())
        message += QStringLiteral("\n\n") + reason;
    GenericAlertBox box(tr("Core Load Failed"), message, ErrorMessages::NoExtraMessage, QMessageBox::Ok,
                        QMessageBox::Ok, QMessageBox::Critical, nullptr);
    box.exec();
    // The alert's loop may have seen a reader change: the selector asked is the one there now.
    if (!coreSelectorScreen)
        return;
    // The order matters: showing a hidden window runs showEvent, which selects the general page,
    // so the core page has to be selected afterwards.
    bringToFront();
    setActive(coreButton);
    coreSelectorScreen->loadCustomCore();
}

void SettingsWindow::handleCoreFallback(const QString& reason)
{
    NotificationService::instance()->addNotification(tr("Built-In Core Used"), reason, {}, QString(), true, 0);
}

// Hiding the children as the window goes would run the controls screen's hide reactions into this window's
// destroyed members and into the game view; deleted first, the screen is not hidden.
SettingsWindow::~SettingsWindow()
{
    delete inputBindingsScreen;
}

InputBindingsScreen* SettingsWindow::getInputBindingsScreen() const
{
    return inputBindingsScreen;
}

void SettingsWindow::rebuildInputBindingsScreen(DeviceBase* device)
{
    if (!device)
        return;
    auto* screen = new InputBindingsScreen(device, screenArea);
    // Installing deletes the previous controls screen, and its connections end with it; that is
    // why all of them are made again below for the new one.
    installScreen(InputBindingsScreenIndex, screen);
    inputBindingsScreen = screen;
    controllerButton->setIndex(InputBindingsScreenIndex);
    ControlsWidget* controls = screen->getControlsWidget();
    if (emulator) {
        connect(controls, &ControlsWidget::onSave, emulator, &Emulator::initKeyboardInputMap);
        connect(emulator, &Emulator::onReady, controls, &ControlsWidget::updateSavedDevices);
    }
    connect(controls, &ControlsWidget::onUpdateRetroInputDevice, host, &GameHost::setInputDevice);
    connect(screen, &InputBindingsScreen::onSave, this, &QWidget::hide);
    connect(screen, &InputBindingsScreen::onRebindStart, this, &SettingsWindow::disableScreenSelectorButtons);
    connect(screen, &InputBindingsScreen::onRebindEnd, this, &SettingsWindow::enableScreenSelectorButtons);
}

// Brings every page that depends on the device in line with the new one, which may be null. The
// cheat page is built only for a cartridge that is already connected; one inserted later arrives
// through the controller's signal connected below.
void SettingsWindow::handleActiveDeviceChange(DeviceBase* oldDevice, DeviceBase* newDevice)
{
    Q_UNUSED(oldDevice);
    rebuildInputBindingsScreen(newDevice);
    createCoreSelectorScreen(newDevice);
    const Cartridge::ConstPtr cartridge = newDevice ? newDevice->getCartridge() : nullptr;
    if (cartridge && cartridge->isConnected)
        createCheatCodesScreenFor(newDevice);
    else
        removeCheatCodesScreen();
    DeviceController* controller = deviceManager->getDeviceController();
    // This runs at every device change, so the unique flag keeps the connections from piling up;
    // after three changes a cartridge would otherwise build its cheat page three times.
    connect(controller, &DeviceController::onCartridgeConnected, this, &SettingsWindow::createCheatCodesScreen,
            Qt::UniqueConnection);
    connect(controller, &DeviceController::onCartridgeDisconnected, this, &SettingsWindow::removeCheatCodesScreen,
            Qt::UniqueConnection);
    // If the device changed during a rebind, the deleted controls screen can no longer report its
    // end, and the buttons would stay disabled.
    enableScreenSelectorButtons();
    setActive(generalButton);
}

CoreSelectorScreen* SettingsWindow::getCoreSelectorScreen() const
{
    return coreSelectorScreen;
}

void SettingsWindow::createCoreSelectorScreen(DeviceBase* device)
{
    // Without a device the old selector is deleted and a placeholder takes its position, so the
    // pages after it keep their indexes.
    if (!device) {
        installScreen(CoreSelectorScreenIndex, nullptr);
        coreSelectorScreen = nullptr;
        return;
    }
    coreSelectorScreen = new CoreSelectorScreen(device->getProductId(), screenArea);
    installScreen(CoreSelectorScreenIndex, coreSelectorScreen);
    coreButton->setIndex(CoreSelectorScreenIndex);
    // Slots run in the order they were connected: the window hides, the host learns whether the
    // chosen core supports achievements, and only then is it asked to load the core.
    connect(coreSelectorScreen, &CoreSelectorScreen::onSave, this, &QWidget::hide);
    connect(coreSelectorScreen, &CoreSelectorScreen::onSave, this, &SettingsWindow::updateRetroAchievementsSupport);
    connect(coreSelectorScreen, &CoreSelectorScreen::onSave, host, &GameHost::loadCore);
    // The screen saved its selection while it was built, before these connections: the host learns the chosen
    // core's achievements support here, whether or not the user ever opens the screen.
    updateRetroAchievementsSupport();
}

void SettingsWindow::updateRetroAchievementsSupport()
{
    // With no selector screen or no active card, the support is reported as false, so a value from
    // an earlier core does not linger.
    const CoreCardWidget* card = coreSelectorScreen ? coreSelectorScreen->getActiveCore() : nullptr;
    const bool supported = card && card->getFeatures().contains(CoreInfo::AchievementsSupport);
    host->setAchievementsSupported(supported);
}

void SettingsWindow::createCheatCodesScreen()
{
    createCheatCodesScreenFor(deviceManager->getActiveDevice());
}

void SettingsWindow::createCheatCodesScreenFor(DeviceBase* device)
{
    // Removed first, so that the fixed last position is free and a device without a cartridge is
    // left with neither page nor button.
    removeCheatCodesScreen();
    const Cartridge::ConstPtr cartridge = device ? device->getCartridge() : nullptr;
    if (!cartridge)
        return;
    cheatCodesScreen =
        new CheatCodesScreen(host, cartridge->cheats, cartridge->name, cartridge->romHashMD5, screenArea);
    if (emulator) {
        connect(emulator, &Emulator::onReady, cheatCodesScreen, &CheatCodesScreen::emulationStarted);
        connect(emulator, &Emulator::onShutdown, cheatCodesScreen, &CheatCodesScreen::emulationStopped);
    }
    connect(cheatCodesScreen, &CheatCodesScreen::onSave, this, &QWidget::hide);
    // Inserted directly and not through installScreen: this position has no placeholder, and the
    // removal above has already cleared it.
    screenStack->insertWidget(CheatCodesScreenIndex, cheatCodesScreen);
    cheatsButton->setIndex(CheatCodesScreenIndex);
    // The button appears unselected; the new page is offered, but the page on display does not
    // change.
    cheatsButton->setChecked(false);
    cheatsButton->show();
}

void SettingsWindow::removeCheatCodesScreen()
{
    // Leaving early matters beyond the null check: without a cheat page to remove, the user's
    // current selection is not reset to the general page.
    if (!cheatCodesScreen)
        return;
    // At once, not deferred: the next cartridge's screen takes the same place in the stack.
    screenStack->removeWidget(cheatCodesScreen);
    delete cheatCodesScreen;
    cheatCodesScreen = nullptr;
    cheatsButton->hide();
    setActive(generalButton);
}

VistrelSettingsScreen* SettingsWindow::getGeneralScreen()
{
    createGeneralScreen();
    return generalScreen;
}

// Builds the general screen on first need and does nothing after that. setActive calls it only
// while the window is visible, but getGeneralScreen builds it even when hidden.
void SettingsWindow::createGeneralScreen()
{
    if (generalScreen)
        return;
    generalScreen = new VistrelSettingsScreen(screenArea);
    installScreen(GeneralScreenIndex, generalScreen);
    // The placeholder just replaced may have been the page on display, so the new screen is made
    // current if its button is the selected one.
    if (generalButton->isChecked())
        screenStack->setCurrentIndex(GeneralScreenIndex);
    // An empty value means the reader has not reported yet, and the option keeps the visibility
    // the screen gave it.
    if (regionLocked)
        generalScreen->setOptionVisible(SettingsKeys::TESSIK_HOMEBREW_UPLOAD_INTEGRITY_CHECK, !*regionLocked);
    connect(generalScreen, &VistrelSettingsScreen::onSave, this, &QWidget::hide);
    if (!emulator)
        return;
    connect(generalScreen, &VistrelSettingsScreen::onSave, emulator, &Emulator::refreshSizeGL);
    connect(generalScreen, &VistrelSettingsScreen::onSave, emulator, &Emulator::onSettingsChanged);
}

void SettingsWindow::createIntegrationsScreen()
{
    integrationsScreen = new IntegrationsSettingsScreen(screenArea);
    installScreen(IntegrationsScreenIndex, integrationsScreen);
    connect(integrationsScreen, &IntegrationsSettingsScreen::onSave, this, &QWidget::hide);
    if (emulator)
        connect(integrationsScreen, &IntegrationsSettingsScreen::onSave, emulator, &Emulator::onSettingsChanged);
    // The controller lives on "RetroThread": every call into it is queued, every signal from it arrives queued.
    RAController* controller = host->getRAController();
    if (!controller)
        return;
    // Login and logout requests go through the host, while the results come back to the screen
    // straight from the controller.
    IntegrationsSettingsScreen* screen = integrationsScreen;
    connect(screen, &IntegrationsSettingsScreen::onRALogin, host, &GameHost::loginAchievements);
    connect(screen, &IntegrationsSettingsScreen::onRALogout, host, &GameHost::logoutAchievements);
    connect(screen, &IntegrationsSettingsScreen::onSave, host, &GameHost::settingsSaved);
    connect(controller, &RAController::onLoginSucceeded, screen, &IntegrationsSettingsScreen::handleRALoginSuccess,
            Qt::QueuedConnection);
    connect(controller, &RAController::onLoginFailed, screen, &IntegrationsSettingsScreen::handleRALoginFailure,
            Qt::QueuedConnection);
    connect(controller, &RAController::onLoggedOut, screen, &IntegrationsSettingsScreen::handleRALogout,
            Qt::QueuedConnection);
    connect(controller, &RAController::onPointsUpdated, screen, &IntegrationsSettingsScreen::handleRAPointsUpdate,
            Qt::QueuedConnection);
}

void SettingsWindow::setDiscordRichPresence(DiscordRichPresence* presence)
{
    // Both directions are cut, presence to screen and screen to presence. Otherwise a replaced
    // presence would still answer the login button, and handing over the same one twice would run
    // each handler twice. Passing null only detaches. The integrations screen must exist by now,
    // which holds because the constructor builds it.
    if (discordRichPresence) {
        disconnect(discordRichPresence, nullptr, integrationsScreen, nullptr);
        disconnect(integrationsScreen, nullptr, discordRichPresence, nullptr);
    }
    discordRichPresence = presence;
    if (!presence)
        return;
    IntegrationsSettingsScreen* screen = integrationsScreen;
    connect(screen, &IntegrationsSettingsScreen::onDiscordLogin, presence, &DiscordRichPresence::login);
    connect(screen, &IntegrationsSettingsScreen::onDiscordLogout, presence, &DiscordRichPresence::logout);
    connect(presence, &DiscordRichPresence::onLoginSucceeded, screen,
            &IntegrationsSettingsScreen::handleDiscordLoginSuccess);
    connect(presence, &DiscordRichPresence::onLoginFailed, screen,
            &IntegrationsSettingsScreen::handleDiscordLoginFailure);
    connect(presence, &DiscordRichPresence::onLoggedOut, screen, &IntegrationsSettingsScreen::handleDiscordLogout);
}
