/*
 * Shows the bar of play controls over the game, hides it after a while without mouse movement, and
 * turns clicks and mouse motion into signals for the play view. Two flags gate the bar:
 * captureMode, while the game holds the mouse, and suppressed, set from outside; show and hide
 * refuse to act under either. Mouse moves wake the bar, restart its timer and pass through
 * recordMotion and pointerPosition to become relative and absolute coordinates. The shader, camera
 * and savestate lists are opened one at a time through toggleList, and the shader list is brought
 * up to date after each library scan.
 */
#include "platform/desktop/play/EmulatorControls.h"

#include "device/GBCameraDithering.h"
#include "platform/common/Emulator.h"
#include "platform/common/ShaderLibrary.h"
#include "platform/desktop/integrations/RAAchievementsWindow.h"
#include "platform/desktop/play/EmulatorControlsDropdownWidget.h"
#include "platform/desktop/play/SavestateDropdownWidget.h"
#include "platform/desktop/play/TogglableChangingButton.h"
#include "platform/desktop/play/VolumeController.h"
#include "platform/desktop/widgets/PressableButtonAccessible.h"
#include "platform/desktop/widgets/uiutil.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QCursor>
#include <QFileSystemWatcher>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Half the span of the absolute coordinates: pointerPosition maps the left and top edges to
// -PointerRange and the centre to 0.
constexpr int PointerRange = 32767;

bool optionOn(const QString& key, const QString& defaultValue)
{
    return SettingsStore::instance()->isOn(key, defaultValue);
}

bool alwaysVisible()
{
    return !SettingsStore::instance()->isOff(SettingsKeys::TESSIK_CONTROLS_ALWAYS_VISIBLE,
                                             SettingsKeys::DEFAULT_TESSIK_CONTROLS_ALWAYS_VISIBLE);
}

// Wraps value into [low, low + span) the way the pointer wraps around the picture; an empty span leaves it alone.
int wrapInto(int value, int low, int span)
{
    if (span <= 0)
        return value;
    // Adding span before the remainder brings values just below low to the upper end. With low =
    // 100 and span = 200, 95 becomes 100 + 195 = 295, and 300 becomes 100. One added span covers
    // values down to low - span.
    return low + ((value - low) + span) % span;
}

} // namespace

EmulatorControls::EmulatorControls(Emulator* emulator, QWidget* parent)
    : QWidget(parent), emulator(emulator), hideTimer(new QTimer(this)), mouseEndTimer(new QTimer(this)),
      outerLayout(new QVBoxLayout), barLayout(new QHBoxLayout), bar(new QWidget(this))
{
    PressableButtonAccessible::install();
    playButton = new TogglableChangingButton(QStringLiteral("play"), QSize(20, 20), true, this);
    fastForwardButton = new TogglableChangingButton(QStringLiteral("fastforward"), QSize(25, 20), false, this);
    rewindButton = new TogglableChangingButton(QStringLiteral("rewind"), QSize(25, 20), false, this);
    fullscreenButton = new TogglableChangingButton(QStringLiteral("fullscreen"), QSize(20, 20), false, this);
    volumeController = new VolumeController(DefaultVolume, this);
    pipButton = new QPushButton(this);
    mouseButton = new QPushButton(this);
    shadersButton = new QPushButton(this);
    savestateButton = new QPushButton(this);
    settingsButton = new QPushButton(this);
    resetButton = new QPushButton(this);
    cameraButton = new QPushButton(this);
    achievementsButton = new QPushButton(this);
    // Has no parent, so it is a window of its own and is not deleted with the bar's children; the
    // destructor does that.
    achievementsWindow = new RAAchievementsWindow;

    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_AlwaysStackOnTop);
    hideTimer->setSingleShot(true);
    hideTimer->setInterval(HideDelayMs);
    mouseEndTimer->setSingleShot(true);
    mouseEndTimer->setInterval(MouseEndDelayMs);

    bar->setObjectName(QStringLiteral("container"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setLayout(barLayout);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->hide();

    // The lists need bar, which they receive on construction, and must exist before the first show
    // or resize event, since those handlers use them without a check.
    createLists();
    buildBar();

    barLayout->setContentsMargins(20, 0, 20, 0);
    barLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    outerLayout->addWidget(bar, 0);
    // The bottom margin lifts the bar by its own height from the lower edge.
    outerLayout->setContentsMargins(0, 0, 0, BarHeight);
    outerLayout->setSpacing(0);
    outerLayout->setAlignment(Qt::AlignCenter | Qt::AlignBottom);
    setLayout(outerLayout);
    // Without tracking, Qt sends move events only while a button is held, and the bar would not
    // appear on plain motion.
    setMouseTracking(true);

    connect(hideTimer, &QTimer::timeout, this, &EmulatorControls::autoHide);
    connect(mouseEndTimer, &QTimer::timeout, this, &EmulatorControls::onMouseEndEvent);
    connect(rewindButton, &QPushButton::clicked, this, &EmulatorControls::handleRewindClicked);
    connect(fastForwardButton, &QPushButton::clicked, this, &EmulatorControls::handleFastForwardClicked);
    connect(fullscreenButton, &QPushButton::clicked, this, &EmulatorControls::handleFullscreenClicked);
    connect(resetButton, &QPushButton::clicked, this, &EmulatorControls::handleResetClicked);
    connect(shadersButton, &QPushButton::clicked, this, &EmulatorControls::handleShadersClicked);
    connect(cameraButton, &QPushButton::clicked, this, &EmulatorControls::handleCameraClicked);
    connect(savestateButton, &QPushButton::clicked, this, &EmulatorControls::handleSavestateClicked);
    connect(mouseButton, &QPushButton::clicked, this, &EmulatorControls::handleMouseClicked);
    connect(pipButton, &QPushButton::clicked, this, &EmulatorControls::onPiPEnabled);
    connect(achievementsButton, &QPushButton::clicked, this, &EmulatorControls::handleAchievementsClicked);
}

EmulatorControls::~EmulatorControls()
{
    if (achievementsWindow)
        achievementsWindow->deleteLater();
}

RAAchievementsWindow* EmulatorControls::getAchievementsWindow() const
{
    return achievementsWindow;
}

void EmulatorControls::setupButton(QPushButton* button, const QString& name, QSize iconSize)
{
    uiutil::setObjectAndAccessibleName(this, button, name);
    button->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(name)));
    button->setMinimumHeight(30);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("background-color: none; border: none;"));
    button->setIconSize(iconSize);
    button->setCheckable(true);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    button->setFocusPolicy(Qt::NoFocus);
}

void EmulatorControls::buildBar()
{
    setupButton(resetButton, QStringLiteral("reset"), QSize(20, 20));
    setupButton(settingsButton, QStringLiteral("settings"), QSize(30, 30));
    setupButton(shadersButton, QStringLiteral("shaders"), QSize(30, 30));
    setupButton(savestateButton, QStringLiteral("savestate"), QSize(30, 30));
    setupButton(mouseButton, QStringLiteral("mouse"), QSize(28, 28));
    setupButton(pipButton, QStringLiteral("pip"), QSize(30, 30));
    setupButton(cameraButton, QStringLiteral("camera"), QSize(30, 30));
    setupButton(achievementsButton, QStringLiteral("achievements"), QSize(30, 30));

    barLayout->addWidget(playButton, 0);
    barLayout->addWidget(rewindButton, 0);
    barLayout->addWidget(fastForwardButton, 0);
    barLayout->addWidget(volumeController, 0);
    barLayout->addStretch();
    for (QPushButton* button : {achievementsButton, mouseButton, cameraButton, savestateButton, shadersButton,
                                settingsButton, resetButton, pipButton})
        barLayout->addWidget(button, 0);
    barLayout->addWidget(fullscreenButton, 0);

    // These three depend on the running game, not on a setting: the play view shows them on
    // signals from the emulator or after the achievements have loaded.
    mouseButton->hide();
    cameraButton->hide();
    achievementsButton->hide();
}

// Changes only the button. setChecked emits no clicked signal, so the click handlers do not run
// and nothing is requested from the host.
void EmulatorControls::resetButtonTo(TogglableChangingButton* button, bool checked)
{
    button->reset();
    button->setChecked(checked);
}

void EmulatorControls::handleRewindClicked(bool checked)
{
    // Starting a rewind counts as playing and excludes fast-forward, so both other buttons are
    // brought in line before the one request goes out. Ending it leaves them alone.
    // handleFastForwardClicked mirrors this.
    if (checked && !playButton->isChecked())
        resetButtonTo(playButton, true);
    if (checked && fastForwardButton->isChecked())
        resetButtonTo(fastForwardButton, false);
    emit onRewindPress(checked);
}

void EmulatorControls::handleFastForwardClicked(bool checked)
{
    if (checked && !playButton->isChecked())
        resetButtonTo(playButton, true);
    if (checked && rewindButton->isChecked())
        resetButtonTo(rewindButton, false);
    emit onFastForwardPress(checked, FastForwardMultiplier);
}

void EmulatorControls::handleFullscreenClicked(bool checked)
{
    // Forced, because the pointer is still over the button just clicked and an ordinary hide would
    // be refused.
    if (!alwaysVisible())
        hide(true);
    if (checked)
        pipButton->hide();
    else if (optionOn(SettingsKeys::TESSIK_PIP_ENABLED, SettingsKeys::DEFAULT_TESSIK_PIP_ENABLED))
        pipButton->show();
    emit onFullscreenToggle(checked);
}

void EmulatorControls::handleResetClicked(bool checked)
{
    // Clicks that come within resetCooldownMs of an accepted reset are ignored. The timer below
    // lifts the block; with this as its context it does not fire on a destroyed widget.
    if (!resetAllowed)
        return;
    resetAllowed = false;
    if (rewindButton->isChecked())
        resetButtonTo(rewindButton, false);
    emit onSoftwareResetPress(checked);
    QTimer::singleShot(resetCooldownMs, this, [this] { resetAllowed = true; });
}

void EmulatorControls::handleShadersClicked(bool checked)
{
    Q_UNUSED(checked);
    toggleList(shaderDropdown, shadersButton);
}

void EmulatorControls::handleCameraClicked(bool checked)
{
    Q_UNUSED(checked);
    toggleList(cameraDropdown, cameraButton);
}

void EmulatorControls::handleSavestateClicked(bool checked)
{
    Q_UNUSED(checked);
    toggleList(savestateDropdown, savestateButton);
}

void EmulatorControls::handleMouseClicked()
{
    disable();
    if (emulator)
        emulator->setMouseCaptured(true);
}

void EmulatorControls::handleAchievementsClicked()
{
    if (!achievementsWindow)
        return;
    achievementsWindow->show();
    achievementsWindow->raise();
    achievementsWindow->activateWindow();
}

void EmulatorControls::hideLists()
{
    shaderDropdown->hide();
    cameraDropdown->hide();
    savestateDropdown->hide();
    shadersButton->setChecked(false);
    cameraButton->setChecked(false);
    savestateButton->setChecked(false);
}

bool EmulatorControls::isPointerOverControls() const
{
    return bar->underMouse() || shaderDropdown->underMouse() || cameraDropdown->underMouse() ||
           savestateDropdown->underMouse();
}

bool EmulatorControls::show()
{
    if (suppressed || captureMode)
        return false;
    updateDropdownPosition();
    emit onShow();
    // setGraphicsEffect takes ownership and deletes the effect set before, so a new one at each
    // show does not pile up.
    auto* effect = new QGraphicsOpacityEffect(bar);
    effect->setOpacity(Opacity);
    bar->setGraphicsEffect(effect);
    bar->show();
    shown = true;
    setCursor(Qt::ArrowCursor);
    return true;
}

bool EmulatorControls::hide(bool force)
{
    // Emitted before the checks below, so listeners hear of each attempt, also when the bar stays.
    // The return value tells whether it was really hidden.
    emit onHide();
    if (suppressed || captureMode)
        return false;
    // A bar or list under the pointer is in use: the timer starts again and the hide is tried
    // later. force skips this.
    if (!force && isPointerOverControls()) {
        restartTimer();
        return false;
    }
    bar->setGraphicsEffect(new QGraphicsOpacityEffect(bar));
    bar->hide();
    shown = false;
    setCursor(Qt::BlankCursor);
    hideLists();
    return true;
}

void EmulatorControls::autoHide()
{
    if (!alwaysVisible())
        hide(false);
}

void EmulatorControls::restartTimer()
{
    if (captureMode)
        return;
    setCursor(Qt::ArrowCursor);
    hideTimer->stop();
    hideTimer->setInterval(HideDelayMs);
    hideTimer->start();
}

void EmulatorControls::disable()
{
    // Hides the bar directly, since hide returns early once captureMode is set. The timer is
    // stopped as well, and restartTimer does nothing until enable clears the flag.
    captureMode = true;
    hideTimer->stop();
    bar->hide();
    shown = false;
    hideLists();
    setCursor(Qt::BlankCursor);
}

void EmulatorControls::enable()
{
    // The flag must be cleared first, or show would refuse. If the bar is suppressed, it stays
    // hidden even so.
    captureMode = false;
    mouseButton->setChecked(false);
    show();
}

void EmulatorControls::setSuppressed(bool suppressed)
{
    this->suppressed = suppressed;
}

void EmulatorControls::reset()
{
    // The starting state of a running game. Only the buttons change; the host is not told.
    resetButtonTo(playButton, true);
    resetButtonTo(fastForwardButton, false);
    resetButtonTo(rewindButton, false);
    resetButtonTo(fullscreenButton, false);
    pipButton->setVisible(optionOn(SettingsKeys::TESSIK_PIP_ENABLED, SettingsKeys::DEFAULT_TESSIK_PIP_ENABLED));
}

void EmulatorControls::clearSpeedButtons()
{
    resetButtonTo(fastForwardButton, false);
    resetButtonTo(rewindButton, false);
}

void EmulatorControls::applyButtonSettings()
{
    rewindButton->setVisible(
        optionOn(SettingsKeys::TESSIK_REWIND_ENABLED, SettingsKeys::DEFAULT_TESSIK_REWIND_ENABLED));
    fastForwardButton->setVisible(
        optionOn(SettingsKeys::TESSIK_FAST_FORWARD_ENABLED, SettingsKeys::DEFAULT_TESSIK_FAST_FORWARD_ENABLED));
    resetButton->setVisible(
        optionOn(SettingsKeys::TESSIK_SOFT_RESET_ENABLED, SettingsKeys::DEFAULT_TESSIK_SOFT_RESET_ENABLED));
    savestateButton->setVisible(
        optionOn(SettingsKeys::TESSIK_SAVESTATE_ENABLED, SettingsKeys::DEFAULT_TESSIK_SAVESTATE_ENABLED));
    pipButton->setVisible(optionOn(SettingsKeys::TESSIK_PIP_ENABLED, SettingsKeys::DEFAULT_TESSIK_PIP_ENABLED));
}

// Ends a mode whose button the settings have just taken away, since the user could no longer
// switch it off. Unlike clearSpeedButtons it also emits the request, so the host leaves the mode
// too. It has to run after the buttons' visibility is settled.
void EmulatorControls::stopHiddenModes()
{
    // isHidden, not isVisible: the bar itself may be hidden while the buttons' own settings say shown.
    if (fastForwardButton->isHidden() && fastForwardButton->isChecked()) {
        resetButtonTo(fastForwardButton, false);
        emit onFastForwardPress(false, 0);
    }
    if (rewindButton->isHidden() && rewindButton->isChecked()) {
        resetButtonTo(rewindButton, false);
        emit onRewindPress(false);
    }
    if (pipButton->isHidden() && emulator && emulator->isPiPMode())
        emit onPiPDisabled();
}

void EmulatorControls::updateDropdownPosition()
{
    update();
    // Showing or hiding a button only marks the layout as outdated. Activating it now moves the
    // buttons at once, so the positions read below are current.
    if (bar->layout()) {
        bar->layout()->invalidate();
        bar->layout()->activate();
        bar->update();
    }
    // Each list is anchored at the right edge of its button, in the bar's coordinates: a button at
    // x = 640, 30 wide, gives 670.
    shaderDropdown->setAnchor(QPoint(shadersButton->x() + shadersButton->width(), 0));
    cameraDropdown->setAnchor(QPoint(cameraButton->x() + cameraButton->width(), 0));
    savestateDropdown->setAnchor(QPoint(savestateButton->x() + savestateButton->width(), 0));
}

void EmulatorControls::updateSavestateSlot(int slot)
{
    savestateDropdown->setCurrentSlot(slot);
}

void EmulatorControls::updateSavestateStates(QList<bool> hasState)
{
    savestateDropdown->setSlotStates(hasState);
}

void EmulatorControls::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    bar->setFixedSize(int(WidthFraction * width()), BarHeight);
    hideLists();
    updateDropdownPosition();
}

void EmulatorControls::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    restartTimer();
    if (virtualCursor.isNull())
        virtualCursor = rect().center();
    shaderDropdown->hide();
    savestateDropdown->hide();
    updateDropdownPosition();
}

void EmulatorControls::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    restartTimer();
}

void EmulatorControls::mousePressEvent(QMouseEvent* event)
{
    hideLists();
    // On a press, buttons includes the button just pressed, so the three flags describe what is
    // held now.
    const Qt::MouseButtons held = event->buttons();
    emit onMousePressEvent(held.testFlag(Qt::LeftButton), held.testFlag(Qt::RightButton),
                           held.testFlag(Qt::MiddleButton));
}

void EmulatorControls::mouseReleaseEvent(QMouseEvent* event)
{
    // On a release, buttons no longer includes the button let go: with left and right held,
    // releasing left reports only right.
    const Qt::MouseButtons held = event->buttons();
    emit onMouseReleaseEvent(held.testFlag(Qt::LeftButton), held.testFlag(Qt::RightButton),
                             held.testFlag(Qt::MiddleButton));
}

void EmulatorControls::mouseMoveEvent(QMouseEvent* event)
{
    if (!shown)
        show();
    restartTimer();
    // Restarted by each move, so onMouseEndEvent comes only once the mouse has rested for
    // MouseEndDelayMs.
    mouseEndTimer->start();

    const QPoint position = event->position().toPoint();
    // In capture mode the pointer is put back to the centre after each move, so motion is measured
    // from there; otherwise from the last known position.
    const QPoint delta = position - (captureMode ? rect().center() : virtualCursor);
    // Moving the pointer back causes a move event of its own. That one arrives at the centre with
    // a zero delta, so it triggers no further jump and the exchange ends.
    if (captureMode && !delta.isNull())
        QCursor::setPos(mapToGlobal(rect().center()));
    recordMotion(delta);

    // While captured, the real pointer hovers around the centre and says nothing about the
    // position; virtualCursor carries the sum of the motion instead.
    const QPoint absolute = pointerPosition(captureMode ? virtualCursor : position);
    emit onMouseMoveEvent(relativeMotion.x(), relativeMotion.y(), absolute.x(), absolute.y());
    // recordMotion adds to relativeMotion, so it is cleared once sent, or the same motion would be
    // counted again.
    relativeMotion = QPoint();
    update();
}

void EmulatorControls::recordMotion(QPoint delta)
{
    const ViewportInfo info = emulator ? emulator->getViewportInfo() : ViewportInfo{};
    const double ratio = info.devicePixelRatio > 0 ? info.devicePixelRatio : 1.0;
    const int left = int(info.x / ratio);
    const int top = int(info.y / ratio);
    // The last logical pixel inside the picture. With x = 100, width = 600 and a ratio of 2, left
    // is 50 and right is 349, which gives a span of 300.
    const int right = int((info.x + info.width) / ratio) - 1;
    const int bottom = int((info.y + info.height) / ratio) - 1;

    // The ring smooths the motion: a delta stays until the index comes round to its place again,
    // and counts in the sum of each event until then. Zero deltas are stored too, so the motion
    // dies away when the mouse rests.
    motionRing[size_t(ringIndex)] = delta;
    ringIndex = (ringIndex + 1) % int(motionRing.size());

    // Before the view has a picture its logical size is zero: there is nothing to wrap around.
    virtualCursor += delta;
    virtualCursor.setX(wrapInto(virtualCursor.x(), left, right - left + 1));
    virtualCursor.setY(wrapInto(virtualCursor.y(), top, bottom - top + 1));

    QPoint sum;
    for (const QPoint& entry : motionRing)
        sum += entry;
    relativeMotion += QPoint(qRound(sum.x() / 3.0), qRound(sum.y() / 3.0));
}

QPoint EmulatorControls::pointerPosition(QPoint position) const
{
    const ViewportInfo info = emulator ? emulator->getViewportInfo() : ViewportInfo{};
    const double ratio = info.devicePixelRatio > 0 ? info.devicePixelRatio : 1.0;
    const double logicalWidth = info.width / ratio;
    const double logicalHeight = info.height / ratio;
    // Without a picture there is nothing to divide by; the result equals the centre.
    if (logicalWidth <= 0 || logicalHeight <= 0)
        return QPoint();
    // Positions in the black bars stick to the nearest edge. The inner max keeps the upper bound
    // from falling below 0, which std::clamp does not allow.
    const int px = int(std::clamp(position.x() - info.x / ratio, 0.0, std::max(0.0, logicalWidth - 1)));
    const int py = int(std::clamp(position.y() - info.y / ratio, 0.0, std::max(0.0, logicalHeight - 1)));
    // With a logical width of 300, px = 0 gives -32767, 150 gives 0, and the last pixel, 299,
    // gives 32548, just short of the upper end.
    const int ax = int(double(px * PointerRange) * 2 / logicalWidth - PointerRange);
    const int ay = int(double(py * PointerRange) * 2 / logicalHeight - PointerRange);
    return QPoint(ax, ay);
}

void EmulatorControls::createLists()
{
    shaderWatcher = new QFileSystemWatcher(this);
    shaderLibrary = new ShaderLibrary(this);
    shaderDropdown = new EmulatorControlsDropdownWidget(float(Opacity), QPoint(0, 0), bar, this);
    cameraDropdown = new EmulatorControlsDropdownWidget(float(Opacity), QPoint(0, 0), bar, this);
    savestateDropdown = new SavestateDropdownWidget(float(Opacity), QPoint(0, 0), bar, this);

    GBCameraDithering* dithering = GBCameraDithering::instance();
    cameraDropdown->setCurrentText(dithering->getCurrentPatternName());
    for (const QString& name : dithering->getPatternNames())
        cameraDropdown->addItem(name, QVariant());
    cameraDropdown->finalizeLayout();

    const QString stored =
        SettingsStore::instance()->getString(SettingsKeys::TESSIK_SHADER, SettingsKeys::DEFAULT_SHADER_PATH);
    // No scan has run yet: only the built-in presets are known.
    const QString storedName = shaderLibrary->getName(stored);
    shaderDropdown->setCurrentText(storedName.isEmpty() ? ShaderLibrary::StockShaderName : storedName);
    for (const QString& name : shaderLibrary->getBuiltInNames())
        if (!shaderDropdown->containsItem(name))
            shaderDropdown->addItem(name, QVariant());
    shaderDropdown->addInstallEntry();
    shaderDropdown->finalizeLayout();

    savestateDropdown->finalizeLayout();

    connect(shaderWatcher, &QFileSystemWatcher::directoryChanged, this, &EmulatorControls::refreshShaders);
    connect(shaderLibrary, &ShaderLibrary::onScanFinished, this, &EmulatorControls::applyShaderScan);
    if (emulator)
        connect(emulator, &Emulator::onReady, this, [this] {
            // Runs at each ready. Adding a directory that is already watched has no effect, and
            // the scan then picks up changes made in the meantime.
            shaderWatcher->addPath(Paths::getShadersPath());
            refreshShaders();
        });
    // Connected after the lists are filled, so the initial texts cannot reach the handlers and
    // overwrite the stored choice.
    connect(shaderDropdown, &EmulatorControlsDropdownWidget::currentTextChanged, this,
            &EmulatorControls::handleShaderSelected);
    connect(cameraDropdown, &EmulatorControlsDropdownWidget::currentTextChanged, this,
            &EmulatorControls::handleCameraPatternSelected);
    connect(savestateDropdown, &SavestateDropdownWidget::toggled, this, &EmulatorControls::onSavestateDropdownToggle);
    // Builds a slot that passes a request on and then releases the savestate button. The inner
    // lambda copies the signal's pointer, so it outlives this method.
    const auto relay = [this](void (EmulatorControls::*request)()) {
        return [this, request] {
            emit(this->*request)();
            savestateButton->setChecked(false);
        };
    };
    connect(savestateDropdown, &SavestateDropdownWidget::saveRequested, this,
            relay(&EmulatorControls::onSaveStateRequest));
    connect(savestateDropdown, &SavestateDropdownWidget::loadRequested, this,
            relay(&EmulatorControls::onLoadStateRequest));
    connect(savestateDropdown, &SavestateDropdownWidget::deleteRequested, this,
            relay(&EmulatorControls::onDeleteStateRequest));
    connect(savestateDropdown, &SavestateDropdownWidget::slotSelected, this, [this](int slot) {
        emit onSavestateSlotSelected(slot);
        savestateButton->setChecked(false);
    });
}

void EmulatorControls::toggleList(QWidget* list, QPushButton* button)
{
    // Decides by the list's visibility, because the click has already flipped the checkable
    // button. The buttons are then set to match the lists, so at most one of the three is checked.
    if (list->isVisible()) {
        list->hide();
        button->setChecked(false);
        return;
    }
    for (QWidget* other : {static_cast<QWidget*>(shaderDropdown), static_cast<QWidget*>(cameraDropdown),
                           static_cast<QWidget*>(savestateDropdown)})
        if (other != list)
            other->hide();
    shadersButton->setChecked(list == shaderDropdown);
    cameraButton->setChecked(list == cameraDropdown);
    savestateButton->setChecked(list == savestateDropdown);
    updateDropdownPosition();
    list->show();
    list->raise();
}

void EmulatorControls::handleShaderSelected(const QString& name)
{
    const QString path = shaderLibrary->getPath(name);
    // Stored before the signal, so a listener that reads the setting finds the new path.
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_SHADER, path);
    emit onShaderChange(path);
    shadersButton->setChecked(false);
}

void EmulatorControls::handleCameraPatternSelected(const QString& name)
{
    GBCameraDithering::instance()->setPattern(name);
    cameraButton->setChecked(false);
}

void EmulatorControls::refreshShaders()
{
    shaderLibrary->refreshShaders();
}

void EmulatorControls::applyShaderScan()
{
    shaderDropdown->hide();
    // The install entry is not a preset: it is taken out while the names are matched with the scan
    // and added again behind them.
    shaderDropdown->removeInstallEntry();
    shaderDropdown->syncItems(shaderLibrary->getNames());
    shaderDropdown->addInstallEntry();
    // Validation comes first, so that the selection below reads a setting that is either offered
    // by the library or already replaced by the default.
    validateSelectedShader();
    selectStoredShader();
}

void EmulatorControls::validateSelectedShader()
{
    const QString stored = SettingsStore::instance()->getString(SettingsKeys::TESSIK_SHADER, QString());
    // A stored preset that the library no longer offers, for example after its file was deleted,
    // is replaced by the default in the settings, the running view and the list.
    if (shaderLibrary->isOffered(stored))
        return;
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_SHADER, SettingsKeys::DEFAULT_SHADER_PATH);
    emit onShaderChange(SettingsKeys::DEFAULT_SHADER_PATH);
    shaderDropdown->setCurrentText(ShaderLibrary::StockShaderName);
    shaderDropdown->selectByText(ShaderLibrary::StockShaderName);
}

// The list is built before the user's presets are known, so it checks the stored preset again after every scan.
void EmulatorControls::selectStoredShader()
{
    const QString stored = SettingsStore::instance()->getString(SettingsKeys::TESSIK_SHADER, QString());
    const QString name = shaderLibrary->getName(stored);
    // A path without a known name leaves the list's current selection as it is.
    if (name.isEmpty())
        return;
    shaderDropdown->setCurrentText(name);
    shaderDropdown->selectByText(name);
}
