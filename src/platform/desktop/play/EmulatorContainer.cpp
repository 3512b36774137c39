/*
 * Builds the play view and acts as its switchboard: the constructor stacks the widgets, then wires
 * them to the host and the singletons. Requests run from the bar or a hotkey to GameHost; results
 * come back from the host, SavestateManager and RAController and end as cards, indicators or
 * button states. The checked state of the bar's buttons is the shared record of play, speed and
 * fullscreen, which the handlers keep in step with their calls. Emulator::onReady and onShutdown
 * bracket a game: the first sets up the bar and the hotkeys, the second clears what the game left.
 */
#include "platform/desktop/play/EmulatorContainer.h"

#include "emulation/RAController.h"
#include "emulation/RetroCoreCallbacks.h"
#include "emulation/RewindManager.h"
#include "emulation/SavestateManager.h"
#include "input/ActionHotkeySettings.h"
#include "platform/common/Emulator.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/integrations/RAAchievementsWindow.h"
#include "platform/desktop/play/EmulatorControls.h"
#include "platform/desktop/play/FpsWidget.h"
#include "platform/desktop/play/NotificationAreaWidget.h"
#include "platform/desktop/play/RAFeedbackWidget.h"
#include "platform/desktop/play/TogglableChangingButton.h"
#include "platform/desktop/settings/SettingsWindow.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QBuffer>
#include <QDebug>
#include <QGridLayout>
#include <QImage>
#include <QPushButton>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>

const QString EmulatorContainer::RewindPreset = QStringLiteral(":/shaders/rewind.glslp");

// The child widgets must exist before buildOverlay, which places fpsWidget and raFeedback, and
// before the connect methods, which dereference controls. The host is only borrowed, and
// settingsWindow may be null.
EmulatorContainer::EmulatorContainer(GameHost* host, Emulator* emulator, SettingsWindow* settingsWindow,
                                     QWidget* parent)
    : QWidget(parent), host(host), emulator(emulator), settingsWindow(settingsWindow)
{
    controls = new EmulatorControls(emulator, this);
    stack = new QStackedLayout;
    notificationArea = new NotificationAreaWidget(this);
    fpsWidget = new FpsWidget(this);
    raFeedback = new RAFeedbackWidget(this);
    overlay = new QWidget(this);
    // Reparenting hands the game view to this widget, which then deletes it with its other
    // children.
    emulator->setParent(this);
    buildOverlay();

    // The layout lowers each widget added after the first: the bar ends on top,
    // the game view at the bottom.
    stack->addWidget(controls);
    stack->addWidget(notificationArea);
    stack->addWidget(overlay);
    stack->addWidget(emulator);
    stack->setContentsMargins(10, 5, 10, 10);
    stack->setStackingMode(QStackedLayout::StackAll);
    setLayout(stack);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    connectControls();
    connectResults();
    connectHotkeys();
}

void EmulatorContainer::buildOverlay()
{
    // The corner widget keeps the counters together in the grid's top right cell. Column 0 and row
    // 1 are empty and take the spare room, which pushes the corner against the edges;
    // handleResizeGL later moves it inwards through the grid's margins. Setting the layout on
    // overlay makes the corner its child.
    auto* corner = new QWidget(this);
    auto* column = new QVBoxLayout(corner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addWidget(fpsWidget);
    column->addWidget(raFeedback);
    overlayGrid = new QGridLayout;
    overlayGrid->addWidget(corner, 0, 1, Qt::AlignTop | Qt::AlignRight);
    overlayGrid->setColumnStretch(0, 1);
    overlayGrid->setRowStretch(1, 1);
    overlay->setLayout(overlayGrid);
    overlay->setAttribute(Qt::WA_TranslucentBackground);
}

void EmulatorContainer::connectControls()
{
    RewindManager* rewind = RewindManager::instance();
    SavestateManager* savestates = SavestateManager::instance();

    connect(controls->playButton, &QPushButton::clicked, this, &EmulatorContainer::handlePlayPauseToggle);
    if (settingsWindow) {
        connect(controls->settingsButton, &QPushButton::clicked, settingsWindow, &QWidget::show);
        connect(controls->settingsButton, &QPushButton::clicked, settingsWindow, &SettingsWindow::bringToFront);
    }
    connect(controls, &EmulatorControls::onSoftwareResetPress, host, &GameHost::restart);
    connect(controls, &EmulatorControls::onFastForwardPress, host, &GameHost::setSpeedMultiplier);
    connect(controls, &EmulatorControls::onRewindPress, host, &GameHost::toggleRewind);
    connect(controls, &EmulatorControls::onFullscreenToggle, this, &EmulatorContainer::toggleFullscreen);
    connect(controls, &EmulatorControls::onShaderChange, this, [this](const QString& path) {
        emulator->setShaderFile(path);
        emulator->configureVideo(path);
    });
    // The overlay is added when a rewind starts and removed by the onStopRewind connection below.
    // An empty shader path selects RewindPreset. If the preset cannot be added, the failure is
    // only logged and the rewind goes on without the overlay.
    connect(rewind, &RewindManager::onStartRewind, this, [this](double, const QString& shaderFile) {
        const QString preset = shaderFile.isEmpty() ? RewindPreset : shaderFile;
        if (!emulator->appendOverlayShader(preset))
            qWarning() << "Failed to add the rewind overlay" << preset;
    });
    connect(rewind, &RewindManager::onStopRewind, this, [this] { emulator->removeOverlayShader(); });
    // EmulatorControls::hide emits onHide before it decides whether to hide, so the game view gets
    // the keyboard focus back even when the bar stays.
    connect(controls, &EmulatorControls::onHide, emulator, [this] { emulator->setFocus(Qt::ActiveWindowFocusReason); });
    connect(controls, &EmulatorControls::onFullscreenToggle, emulator, &Emulator::onFullscreenToggle);
    connect(emulator, &Emulator::onShutdown, this, &EmulatorContainer::disableFullscreen);
    connect(emulator, &Emulator::onReady, this, &EmulatorContainer::handleEmulatorReady);
    connect(emulator, &Emulator::onSettingsChanged, this, &EmulatorContainer::applyControlSettings);
    // A refused shutdown puts the bar back to play on, with fast-forward, rewind and fullscreen
    // off.
    connect(emulator, &Emulator::onShutdownAccepted, this, [this](bool accepted) {
        if (!accepted)
            controls->reset();
    });
    // GameHost's signals already arrive queued from "RetroThread": a second queued hop would only delay them.
    connect(host, &GameHost::onFrame, fpsWidget, &FpsWidget::updateFps);

    // The host creates its callbacks object when it is set up, which may come after the play view.
    const auto toCallbacks = [host = host](auto call) {
        // The pointer is fetched at each call, so events that come before the object exists are
        // dropped. Passing callbacks as the context makes Qt run the call in that object's thread
        // and discard it if the object is destroyed first.
        if (RetroCoreCallbacks* callbacks = host->getCallbacks())
            QMetaObject::invokeMethod(
                callbacks, [callbacks, call] { call(callbacks); }, Qt::QueuedConnection);
    };
    connect(controls, &EmulatorControls::onMouseMoveEvent, this, [toCallbacks](int x, int y, int ax, int ay) {
        toCallbacks([=](RetroCoreCallbacks* callbacks) { callbacks->mouseMoveEvent(x, y, ax, ay); });
    });
    connect(controls, &EmulatorControls::onMousePressEvent, this, [toCallbacks](bool left, bool right, bool middle) {
        toCallbacks([=](RetroCoreCallbacks* callbacks) { callbacks->mousePressEvent(left, right, middle); });
    });
    connect(controls, &EmulatorControls::onMouseReleaseEvent, this, [toCallbacks](bool left, bool right, bool middle) {
        toCallbacks([=](RetroCoreCallbacks* callbacks) { callbacks->mouseReleaseEvent(left, right, middle); });
    });
    connect(controls, &EmulatorControls::onMouseEndEvent, this,
            [toCallbacks] { toCallbacks([](RetroCoreCallbacks* callbacks) { callbacks->mouseEndEvent(); }); });

    connect(emulator, &Emulator::onMouseEnable, this,
            [this](bool isEnabled) { controls->mouseButton->setVisible(isEnabled); });
    connect(emulator, &Emulator::onMouseCapture, this, [this](bool isCaptured) {
        if (isCaptured)
            controls->disable();
        else
            controls->enable();
    });
    connect(controls, &EmulatorControls::onPiPEnabled, this, &EmulatorContainer::onPiPEnabled);
    connect(controls, &EmulatorControls::onPiPDisabled, this, &EmulatorContainer::onPiPDisabled);
    connect(emulator, &Emulator::onCameraEnable, this,
            [this](bool isEnabled) { controls->cameraButton->setVisible(isEnabled); });
    connect(emulator, &Emulator::onResizeGL, this, &EmulatorContainer::handleResizeGL);
    // Follows the manager's signal, whatever ended the rewind. setChecked emits no clicked signal,
    // so releasing the button here sends no further toggleRewind to the host.
    connect(rewind, &RewindManager::onStopRewind, this, [this] {
        controls->rewindButton->reset();
        controls->rewindButton->setChecked(false);
    });
    connect(controls, &EmulatorControls::onSavestateDropdownToggle, this,
            &EmulatorContainer::handleSavestateDropdownToggle);
    // Taken at the request and written by the host with the state: a quit that follows at once finds both.
    connect(controls, &EmulatorControls::onSaveStateRequest, this, [this] { host->saveState(grabThumbnail()); });
    connect(controls, &EmulatorControls::onLoadStateRequest, host, &GameHost::loadState);
    connect(controls, &EmulatorControls::onDeleteStateRequest, this, [this] {
        // The slot is the one selected now, not when the host gets to it.
        host->deleteStateFromSlot(SavestateManager::instance()->getCurrentSlot());
    });
    connect(controls, &EmulatorControls::onSavestateSlotSelected, this, [](int slot) {
        // The method is looked up by name at run time: renaming setCurrentSlot or changing its
        // argument type still compiles, but the call then fails with only a warning.
        QMetaObject::invokeMethod(SavestateManager::instance(), "setCurrentSlot", Qt::QueuedConnection,
                                  Q_ARG(int, slot));
    });
    connect(savestates, &SavestateManager::onSlotChanged, controls, &EmulatorControls::updateSavestateSlot,
            Qt::QueuedConnection);
    connect(savestates, &SavestateManager::onSlotStatesChanged, controls, &EmulatorControls::updateSavestateStates,
            Qt::QueuedConnection);
}

void EmulatorContainer::connectResults()
{
    // Queued so that cards already waiting in the event queue are added first and then cleared
    // with the rest. A direct call would let them appear after the game has gone.
    connect(emulator, &Emulator::onShutdown, notificationArea, &NotificationAreaWidget::clearNotifications,
            Qt::QueuedConnection);
    connect(host, &GameHost::onReset, notificationArea, &NotificationAreaWidget::clearNotifications);
    connect(emulator, &Emulator::onShutdown, this, &EmulatorContainer::resetAchievementsView, Qt::QueuedConnection);
    connect(emulator, &Emulator::onShutdown, raFeedback, &RAFeedbackWidget::clearIndicators, Qt::QueuedConnection);
    connectAchievements();

    SavestateManager* savestates = SavestateManager::instance();
    connect(savestates, &SavestateManager::onSaveStateSuccess, this, &EmulatorContainer::handleSaveStateSuccess,
            Qt::QueuedConnection);
    connect(
        savestates, &SavestateManager::onSaveStateFailed, this,
        [this](int slot, const QString& error) { showStateFailure(tr("Save Failed"), slot, error); },
        Qt::QueuedConnection);
    connect(savestates, &SavestateManager::onLoadStateSuccess, this, &EmulatorContainer::handleLoadStateSuccess,
            Qt::QueuedConnection);
    connect(
        savestates, &SavestateManager::onLoadStateFailed, this,
        [this](int slot, const QString& error) { showStateFailure(tr("Load Failed"), slot, error); },
        Qt::QueuedConnection);
    connect(savestates, &SavestateManager::onDeleteStateSuccess, this, &EmulatorContainer::handleDeleteStateSuccess,
            Qt::QueuedConnection);
    connect(
        savestates, &SavestateManager::onDeleteStateFailed, this,
        [this](int slot, const QString& error) { showStateFailure(tr("Delete Failed"), slot, error); },
        Qt::QueuedConnection);
}

void EmulatorContainer::connectAchievements()
{
    // The host creates the achievements front-end when it is set up, which may
    // come after the play view.
    RAController* ra = host->getRAController();
    // This runs again at every onReady, so the same controller must not be connected twice, or
    // each card would show twice. achievements is a QPointer and turns null when its controller is
    // destroyed, which lets a new one be connected.
    if (!ra || ra == achievements)
        return;
    achievements = ra;
    if (RAAchievementsWindow* window = controls->getAchievementsWindow()) {
        connect(ra, &RAController::onAchievementRefreshed, window, &RAAchievementsWindow::updateAchievement,
                Qt::QueuedConnection);
        connect(ra, &RAController::onAchievementTriggered, window, &RAAchievementsWindow::updateAchievement,
                Qt::QueuedConnection);
    }
    NotificationAreaWidget* area = notificationArea;
    connect(ra, &RAController::onAchievementTriggeredNotification, area,
            qOverload<QByteArray, QString, QString, QString>(&NotificationAreaWidget::addNotification),
            Qt::QueuedConnection);
    connect(ra, &RAController::onGameLoadCompleted, area, &NotificationAreaWidget::addBasicNotification,
            Qt::QueuedConnection);
    connect(ra, &RAController::onGameLoadCompleted, this, &EmulatorContainer::handleGameLoadCompleted,
            Qt::QueuedConnection);
    // The signal is used here without an icon, so the empty array makes the header fall back on
    // the icon in the progress record.
    connect(
        ra, &RAController::onAchievementTriggered, this, [this] { refreshAchievementsHeader(QByteArray()); },
        Qt::QueuedConnection);
    connect(ra, &RAController::onLeaderboardStarted, area, &NotificationAreaWidget::addBasicNotification,
            Qt::QueuedConnection);
    connect(ra, &RAController::onLeaderboardFailed, area, &NotificationAreaWidget::addBasicNotification,
            Qt::QueuedConnection);
    connect(ra, &RAController::onLeaderboardSubmitted, area, &NotificationAreaWidget::addBasicNotification,
            Qt::QueuedConnection);
    connect(ra, &RAController::onAchievementProgressIndicatorShow, area,
            qOverload<QByteArray, QString, QString, QString>(&NotificationAreaWidget::addPersistentNotification),
            Qt::QueuedConnection);
    connect(ra, &RAController::onAchievementProgressIndicatorHide, area,
            &NotificationAreaWidget::removePersistentNotification, Qt::QueuedConnection);
    connect(ra, &RAController::onLeaderboardTrackerShow, raFeedback, &RAFeedbackWidget::showLeaderboardTracker,
            Qt::QueuedConnection);
    connect(ra, &RAController::onLeaderboardTrackerHide, raFeedback, &RAFeedbackWidget::removeIndicator,
            Qt::QueuedConnection);
    connect(ra, &RAController::onAchievementChallengeIndicatorShow, raFeedback,
            &RAFeedbackWidget::showChallengeIndicator, Qt::QueuedConnection);
    connect(
        ra, &RAController::onAchievementChallengeIndicatorHide, raFeedback,
        [this](uint32_t id) { raFeedback->removeIndicator(int(id)); }, Qt::QueuedConnection);
    connect(ra, &RAController::onGameCompleted, area, &NotificationAreaWidget::addBasicNotification,
            Qt::QueuedConnection);
}

void EmulatorContainer::connectHotkeys()
{
    ActionHotkeySettings* hotkeys = ActionHotkeySettings::instance();
    SettingsStore* settings = SettingsStore::instance();
    // setChecked changes the button without emitting clicked, so the handler is called by hand,
    // after the flip, because it reads the button's new state.
    connect(hotkeys, &ActionHotkeySettings::pauseResumeAction, this, [this] {
        controls->playButton->setChecked(!controls->playButton->isChecked());
        handlePlayPauseToggle();
    });
    // click takes the same path as the mouse, so the bar's own rules, such as the pause between
    // two resets, hold for the hotkeys too. It also works on a hidden button, hence the check of
    // the setting that decides whether the button is shown.
    connect(hotkeys, &ActionHotkeySettings::restartAction, this, [this, settings] {
        if (settings->isOn(SettingsKeys::TESSIK_SOFT_RESET_ENABLED, SettingsKeys::DEFAULT_TESSIK_SOFT_RESET_ENABLED))
            controls->resetButton->click();
    });
    connect(hotkeys, &ActionHotkeySettings::fastForwardAction, this, [this, settings] {
        if (settings->isOn(SettingsKeys::TESSIK_FAST_FORWARD_ENABLED,
                           SettingsKeys::DEFAULT_TESSIK_FAST_FORWARD_ENABLED))
            controls->fastForwardButton->click();
    });
    connect(hotkeys, &ActionHotkeySettings::rewindAction, this, [this, settings] {
        // Rewind needs the manager to be enabled as well as the setting.
        if (settings->isOn(SettingsKeys::TESSIK_REWIND_ENABLED, SettingsKeys::DEFAULT_TESSIK_REWIND_ENABLED) &&
            RewindManager::instance()->isEnabled())
            controls->rewindButton->click();
    });
    connect(hotkeys, &ActionHotkeySettings::fullscreenAction, this, [this] {
        const bool state = !controls->fullscreenButton->isChecked();
        controls->fullscreenButton->setChecked(state);
        // The signal is emitted here because setChecked alone would not reach the listeners that a
        // click on the button reaches.
        emit emulator->onFullscreenToggle(state);
    });
    connect(emulator, &Emulator::onShutdown, this, [] { ActionHotkeySettings::instance()->setGameRunning(false); });
}

// Takes the play button's checked state as the wanted state, so the caller must have flipped it
// already: a click does so by itself, the hotkey by hand. Either way fast-forward and rewind are
// released first, so the game does not come back at another speed with the buttons saying
// otherwise.
void EmulatorContainer::handlePlayPauseToggle()
{
    controls->clearSpeedButtons();
    if (controls->playButton->isChecked())
        host->resume();
    else
        host->pause();
}

void EmulatorContainer::handleSavestateDropdownToggle(bool opened)
{
    if (opened && !controls->playButton->isChecked())
        return;
    // The resume after the list restarts the normal pace, as after the play button's pause.
    if (opened)
        controls->clearSpeedButtons();
    // Changing the button this way does not run handlePlayPauseToggle, so the host is told once,
    // below.
    controls->playButton->setChecked(!opened);
    if (opened)
        host->pause();
    else
        host->resume();
}

void EmulatorContainer::toggleFullscreen(bool checked)
{
    if (checked)
        enableFullscreen();
    else
        disableFullscreen();
}

void EmulatorContainer::enableFullscreen()
{
    setCursor(Qt::BlankCursor);
}

void EmulatorContainer::disableFullscreen()
{
    // Also run at shutdown, when the button may still be checked. No clicked signal follows, so
    // this cannot loop back through toggleFullscreen.
    controls->fullscreenButton->setChecked(false);
    setCursor(Qt::ArrowCursor);
}

void EmulatorContainer::setControlsVisible(bool visible)
{
    // The order differs between the branches because both show and hide return early while the bar
    // is suppressed. It is lifted before showing and set only after hiding; set first, it would
    // leave the bar on the screen.
    if (visible) {
        controls->setSuppressed(false);
        controls->show();
    } else {
        controls->hide(true);
        controls->setSuppressed(true);
    }
}

void EmulatorContainer::handleResizeGL(ViewportInfo info)
{
    const qreal dpr = devicePixelRatioF();
    // The viewport is in device pixels and the margins are in logical ones. With x = 240 and a
    // ratio of 2 the inset is 120 + 10 = 130. The same side inset serves the cards on the left and
    // the counters on the right.
    const int sideInset = int(info.x / dpr) + 10;
    const int topInset = int(info.y / dpr) + 10;
    const int width = int(info.width / dpr);
    overlayGrid->setContentsMargins(0, topInset, sideInset, 0);
    notificationArea->setContentsMargins(sideInset, topInset, 0, 0);
    notificationArea->updateViewportWidth(width);
}

void EmulatorContainer::handleEmulatorReady()
{
    // The achievements front-end may have appeared since the constructor ran, so the connection is
    // tried again here. reset must come before applyControlSettings: it shows or checks buttons
    // from a fixed starting state, and the settings then decide what stays.
    connectAchievements();
    controls->reset();
    applyControlSettings();
    ActionHotkeySettings::instance()->setGameRunning(true);
}

void EmulatorContainer::applyControlSettings()
{
    controls->hide(false);
    controls->applyButtonSettings();
    // applyButtonSettings shows buttons by the settings alone, so the hardcore restriction has to
    // come after it, or rewind and savestates would be offered again.
    if (host->isHardcoreModeActive()) {
        controls->rewindButton->hide();
        controls->savestateButton->hide();
    }
    host->updateRewindAllowed();
    // Looks at which buttons are hidden, so it must follow every step that hides one. A mode whose
    // button has just gone is ended here.
    controls->stopHiddenModes();
    if (SettingsStore::instance()->isOn(SettingsKeys::TESSIK_CONTROLS_ALWAYS_VISIBLE,
                                        SettingsKeys::DEFAULT_TESSIK_CONTROLS_ALWAYS_VISIBLE))
        controls->show();
}

void EmulatorContainer::refreshAchievementsHeader(QByteArray iconData)
{
    RAAchievementsWindow* window = controls->getAchievementsWindow();
    if (!achievements || !window)
        return;
    const RAGameProgress progress = achievements->getCurrentGameProgress();
    // An icon passed by the caller wins over the stored one. The unlocked count depends on whether
    // hardcore mode is on.
    window->setGameInfo(iconData.isEmpty() ? progress.iconData : iconData, progress.title,
                        progress.countUnlocked(achievements->isHardcoreEnabled()), int(progress.achievements.size()),
                        QUrl(progress.gamePageUrl()), progress.earnedPoints, progress.totalPoints);
}

void EmulatorContainer::handleGameLoadCompleted(QByteArray iconData, QString, QString)
{
    RAAchievementsWindow* window = controls->getAchievementsWindow();
    if (!achievements || !window)
        return;
    const RAGameProgress progress = achievements->getCurrentGameProgress();
    refreshAchievementsHeader(iconData);
    window->setAchievements(progress.achievements);
    // A game without achievements keeps the button hidden. The title and description of the signal
    // are not used here: the header takes its text from the progress record.
    controls->achievementsButton->setVisible(!progress.achievements.isEmpty());
}

void EmulatorContainer::resetAchievementsView()
{
    // Undoes handleGameLoadCompleted, so the next game does not start with the list of the last
    // one.
    controls->achievementsButton->hide();
    if (RAAchievementsWindow* window = controls->getAchievementsWindow()) {
        window->clearAchievements();
        window->close();
    }
}

QString EmulatorContainer::slotTimestampText(int slot)
{
    const QDateTime time = SavestateManager::instance()->getSlotTimestamp(slot);
    // A slot without a valid time gives an empty string, not a broken date. A state saved at 15:07
    // reads "3:07 pm".
    return time.isValid() ? time.toString(QStringLiteral("h:mm ap")) : QString();
}

void EmulatorContainer::handleSaveStateSuccess(int slot)
{
    notificationArea->addNotification(QByteArray(), tr("State Saved"), tr("Slot %1").arg(slot),
                                      slotTimestampText(slot));
}

void EmulatorContainer::handleLoadStateSuccess(int slot)
{
    notificationArea->addNotification(QByteArray(), tr("State Loaded"), tr("Slot %1").arg(slot),
                                      slotTimestampText(slot));
}

void EmulatorContainer::handleDeleteStateSuccess(int slot)
{
    notificationArea->addBasicNotification(QByteArray(), tr("State Deleted"), tr("Slot %1").arg(slot));
}

void EmulatorContainer::showStateFailure(const QString& title, int slot, const QString& error)
{
    // The two-string form of arg fills both places in one pass, so a "%1" inside the error text is
    // left as it stands.
    notificationArea->addBasicNotification(QByteArray(), title, tr("Slot %1: %2").arg(QString::number(slot), error));
}

QByteArray EmulatorContainer::grabThumbnail()
{
    const QImage image = emulator->grabFramebuffer();
    if (image.isNull())
        return {};
    // The viewport counts rows from the bottom, as OpenGL does; the grabbed image
    // counts them from the top.
    const ViewportInfo info = emulator->getViewportInfo();
    // Turns the distance from the bottom into a distance from the top. With an image 720 rows
    // high, y = 40 and a picture height of 600, the picture starts at row 720 - 40 - 600 = 80.
    const QRect picture(info.x, image.height() - info.y - info.height, info.width, info.height);
    // The viewport may reach past the grabbed image; QImage::copy would fill such an area with
    // blank pixels, so it is cut off first.
    const QRect visible = picture.intersected(image.rect());
    if (visible.isEmpty())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer writes straight into png. A failed encoding returns an empty array, not the part
    // already written.
    if (!buffer.open(QIODevice::WriteOnly) || !image.copy(visible).save(&buffer, "PNG"))
        return {};
    return png;
}
