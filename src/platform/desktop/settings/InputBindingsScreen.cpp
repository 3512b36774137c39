/*
 * Shows the controls page of one emulated device: the binding controls beside a display that
 * reacts to them, with Save and Rebind buttons below. Input events arrive from the input worker's
 * event processor only while the page is shown; they are filtered against the hotkeys and passed
 * to the controls widget, whose signals then drive the displays. A change of input device swaps
 * the display and sets whether Rebind is enabled. Rebinding blocks controller input elsewhere
 * through the shared InputState, so leaving the page has to end it and release the block.
 */
#include "platform/desktop/settings/InputBindingsScreen.h"

#include "device/DeviceBase.h"
#include "input/ActionHotkeySettings.h"
#include "input/ControlsSettings.h"
#include "input/InputController.h"
#include "input/InputEventProcessor.h"
#include "input/InputState.h"
#include "input/InputWorker.h"
#include "platform/desktop/settings/ControlsWidget.h"
#include "platform/desktop/settings/HotkeyBindingWidget.h"
#include "platform/desktop/settings/InputGamepadDisplay.h"
#include "platform/desktop/settings/InputLightgunDisplay.h"
#include "platform/desktop/settings/InputMouseDisplay.h"
#include "platform/desktop/settings/SettingsWindowButtonGroup.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/supportlinks.h"
#include "platform/desktop/widgets/uiutil.h"
#include "services/VidPidPairs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

InputBindingsScreen::InputBindingsScreen(DeviceBase* device, QWidget* parent) : QWidget(parent), device(device)
{
    // Built inside the container it is laid out in: moved there after being styled, it would be styled again.
    displayContainer = new QWidget(this);
    controlsWidget = new ControlsWidget(displayContainer, device->getProductId());
    mainLayout = new QVBoxLayout(this);
    displayAreaLayout = new QHBoxLayout();
    buttonGroup =
        new SettingsWindowButtonGroup(SettingsWindowButtonGroup::Save | SettingsWindowButtonGroup::Rebind, this);
    title = new QLabel(this);
    description = new AutoWrappingLabel(this);
    decoration = new QWidget(this);

    // The order matters: the displays connect to controlsWidget, setupDisplayArea picks one of
    // them and sets currentDisplay, and the connections come after that because
    // handleDeviceChanged compares against currentDisplay.
    setupDisplays();
    setupLayout();
    setupDisplayArea();
    setupConnections();
    retranslate();
}

void InputBindingsScreen::setupDisplays()
{
    const QString prefix = device->getDeviceTypePrefix();
    // Only this product gets mouse and lightgun displays. For other devices both pointers are
    // null, which displayForDevice checks before choosing them.
    if (device->getProductId() == VidPidPairs::SnTessik) {
        mouseDisplay = new InputMouseDisplay(prefix, this);
        mouseDisplay->hide();
        lightgunDisplay = new InputLightgunDisplay(prefix, this);
        lightgunDisplay->hide();
        // Both displays receive each mouse press and release, whichever of them is in the layout.
        connect(controlsWidget, &ControlsWidget::onMousePress, mouseDisplay, &InputMouseDisplay::mousePress);
        connect(controlsWidget, &ControlsWidget::onMouseRelease, mouseDisplay, &InputMouseDisplay::mouseRelease);
        connect(controlsWidget, &ControlsWidget::onMousePress, lightgunDisplay, &InputLightgunDisplay::mousePress);
        connect(controlsWidget, &ControlsWidget::onMouseRelease, lightgunDisplay, &InputLightgunDisplay::mouseRelease);
    }
    gamepadDisplay = new InputGamepadDisplay(prefix, this);
    for (QWidget* display : {static_cast<QWidget*>(mouseDisplay), static_cast<QWidget*>(lightgunDisplay),
                             static_cast<QWidget*>(gamepadDisplay)}) {
        // Null displays are left out here so that displayForDevice can call hide() on the list
        // without checking.
        if (display)
            displays.append(display);
    }
}

void InputBindingsScreen::setupLayout()
{
    uiutil::setObjectAndAccessibleName(this, title, QStringLiteral("screenTitle"));
    uiutil::setObjectAndAccessibleName(this, decoration, QStringLiteral("decoration"));
    uiutil::setObjectAndAccessibleName(this, description, QStringLiteral("screenDescription"));
    // retranslate appends an HTML link to the description, so the label has to read rich text and
    // open links externally.
    description->setTextFormat(Qt::RichText);
    description->setTextInteractionFlags(Qt::TextBrowserInteraction);
    description->setOpenExternalLinks(true);
    description->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    mainLayout->addWidget(title);
    mainLayout->addWidget(description);
    mainLayout->addWidget(decoration);
    mainLayout->addWidget(displayContainer);
    mainLayout->addWidget(buttonGroup);
    mainLayout->setSpacing(10);
    mainLayout->setContentsMargins(20, 10, 10, 10);
}

void InputBindingsScreen::setupDisplayArea()
{
    const QString identifier = ControlsSettings::instance()->getActiveInputDevice(device->getProductId(), 0);
    // Mouse and lightgun input uses fixed bindings, as the page's own description says, so there
    // is nothing to rebind for pointer devices.
    buttonGroup->getRebindButton()->setEnabled(!ControlsSettings::isPointerDevice(identifier));
    currentDisplay = displayForDevice(identifier);
    displayAreaLayout->setSpacing(0);
    displayAreaLayout->setContentsMargins(0, 0, 0, 0);
    displayAreaLayout->addWidget(controlsWidget);
    displayAreaLayout->addWidget(currentDisplay);
    // The area layout was created without a parent. Setting it on the container gives it an owner
    // and makes the container the parent of the two widgets added above.
    displayContainer->setLayout(displayAreaLayout);
    displayContainer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void InputBindingsScreen::setupConnections()
{
    // There may be no input controller; the page is then still built, with an empty device list
    // and without the polling connections.
    InputController* controller = InputState::instance()->getInputController();
    if (controller) {
        // Queued, so that the slots run from the event loop of the widget's own thread even if the
        // signal is emitted on another one.
        connect(controller, &InputController::onControllersPolled, controlsWidget,
                &ControlsWidget::updateInputsComboBox, Qt::QueuedConnection);
        connect(controller, &InputController::onControllersPolled, controlsWidget,
                &ControlsWidget::setCurrentActiveDevices, Qt::QueuedConnection);
        connect(controller, &InputController::onControllerAutoReconnected, controlsWidget,
                &ControlsWidget::handleControllerAutoReconnected, Qt::QueuedConnection);
    }
    connect(controlsWidget, &ControlsWidget::onRebind, this, &InputBindingsScreen::rebind);
    // Hiding the page asks the worker to load the bindings again; being queued, the call runs in
    // the worker's thread.
    if (InputWorker* worker = controller ? controller->getWorker() : nullptr)
        connect(this, &InputBindingsScreen::onHideEvent, worker, &InputWorker::loadBindings, Qt::QueuedConnection);
    connect(buttonGroup->getRebindButton(), &QAbstractButton::clicked, this, &InputBindingsScreen::rebind);
    // Saving comes first so that whoever listens to onSave finds the new settings already written.
    connect(buttonGroup->getSaveButton(), &QAbstractButton::clicked, this, [this] {
        save();
        emit onSave();
    });
    connect(controlsWidget, &ControlsWidget::onDeviceChanged, this, &InputBindingsScreen::handleDeviceChanged);

    // The signals above report only later polls, so the devices known now are passed in by hand.
    // This comes after onDeviceChanged is connected, so a change of selection it causes is not
    // missed.
    const QList<std::shared_ptr<InputDevice>> devices =
        controller ? controller->getInputDevices() : QList<std::shared_ptr<InputDevice>>();
    controlsWidget->updateInputsComboBox(devices);
    controlsWidget->setCurrentActiveDevices(devices);
}

// Looked up afresh at each call and null when the controller or its worker is absent, so callers
// must check the result.
InputEventProcessor* InputBindingsScreen::eventProcessor() const
{
    InputController* controller = InputState::instance()->getInputController();
    InputWorker* worker = controller ? controller->getWorker() : nullptr;
    return worker ? worker->getEventProcessor() : nullptr;
}

// Picks the display for an input device and hides all the others, but leaves showing the chosen
// one to the caller. The gamepad display is the fallback: "Mouse" on a device without a mouse
// display gives the gamepad display, as does any other identifier.
QWidget* InputBindingsScreen::displayForDevice(const QString& identifier) const
{
    QWidget* chosen = gamepadDisplay;
    if (identifier == QLatin1String("Mouse") && mouseDisplay)
        chosen = mouseDisplay;
    else if (identifier == QLatin1String("Lightgun") && lightgunDisplay)
        chosen = lightgunDisplay;
    for (QWidget* display : displays) {
        if (display != chosen)
            display->hide();
    }
    return chosen;
}

// Puts another display in the place of the current one. replaceWidget hands back the old layout
// item, which the caller owns and must delete; the old display itself is only hidden and stays
// available for a later switch.
void InputBindingsScreen::switchDisplay(QWidget* display)
{
    if (display == currentDisplay)
        return;
    // The layout reparents the display into the container, which would hide it again after an earlier show.
    delete displayAreaLayout->replaceWidget(currentDisplay, display, Qt::FindChildrenRecursively);
    display->show();
    currentDisplay->hide();
    display->raise();
    display->setFocus();
    currentDisplay = display;
}

// The display is swapped before the texts are refreshed; both the description and the state of the
// Rebind button depend on the new device.
void InputBindingsScreen::handleDeviceChanged(const QString& identifier)
{
    switchDisplay(displayForDevice(identifier));
    buttonGroup->getRebindButton()->setEnabled(!ControlsSettings::isPointerDevice(identifier));
    retranslate();
}

void InputBindingsScreen::save()
{
    controlsWidget->save();
    controlsWidget->savePreferredInputDevice(controlsWidget->currentInputDevice());
}

// Starts or ends a rebind, called with the button's checked state, by the controls widget or with
// false by hideEvent. Ending is also allowed when nothing was started.
void InputBindingsScreen::rebind(bool toggle)
{
    gamepadDisplay->cleanup();
    QPushButton* rebindButton = buttonGroup->getRebindButton();
    if (toggle) {
        emit onRebindStart();
        buttonGroup->getSaveButton()->setEnabled(false);
        // A focused push button takes the space bar as a click, so focus is dropped before keys
        // are captured.
        rebindButton->clearFocus();
        // onInputEvent reads this value of 1 as capturing and then lets hotkey inputs through, so
        // that they can be bound too.
        InputState::instance()->setUIInputBlocked(1);
        controlsWidget->startRebind();
    } else {
        emit onRebindEnd();
        buttonGroup->getSaveButton()->setEnabled(true);
        controlsWidget->stopRebind();
        InputState::instance()->setUIInputBlocked(0);
        // The button is still checked when the end came from elsewhere. setChecked emits toggled
        // but not clicked, so this does not call rebind again.
        if (rebindButton->isChecked())
            rebindButton->setChecked(false);
    }
    // Must follow startRebind or stopRebind, because the button's text is chosen by isRebinding().
    retranslate();
}

// Passes one input event to the controls widget as a press or a release. Outside a capture, inputs
// that trigger a hotkey are dropped, so they do not light up as game buttons.
void InputBindingsScreen::onInputEvent(SDL_JoystickID, int sdlKey, int keyType, uint, int digitalValue,
                                       int16_t analogValue, QString deviceIdentifier, int playerIndex)
{
    if (!controlsWidget)
        return;
    const bool capturing =
        InputState::instance()->isUIInputBlocked() == 1 || controlsWidget->getHotkeyBindingWidget()->isListening();
    if (!capturing) {
        ActionHotkeySettings* hotkeys = ActionHotkeySettings::instance();
        // First test: the controller input is itself bound to a hotkey on this device.
        if (hotkeys->getActionForControllerButton(sdlKey, keyType, deviceIdentifier) != ActionHotkeySettings::None)
            return;
        // Second test: the button is mapped to a key that is in turn a hotkey. If a button maps to
        // key 80 and key 80 is bound to an action, the event is dropped; a result of 0 or less
        // skips the lookup.
        if (keyType == InputEventProcessor::ButtonKey && playerIndex >= 0) {
            const int key = ControlsSettings::instance()->getRetroKeyForControllerButton(device->getProductId(), sdlKey,
                                                                                         deviceIdentifier, playerIndex);
            if (key > 0 && hotkeys->getActionForKeyboardKey(key) != ActionHotkeySettings::None)
                return;
        }
    }
    const int axis = static_cast<int16_t>(analogValue);
    // Zero or less counts as a release and anything above as a press, and the axis value goes
    // along with both.
    if (digitalValue <= 0)
        controlsWidget->buttonReleased(uint(sdlKey), uint(keyType), deviceIdentifier, axis);
    else
        controlsWidget->buttonPressed(uint(sdlKey), uint(keyType), deviceIdentifier, axis);
}

// Links the focus and highlight signals to the gamepad display alone; the mouse and lightgun
// displays are fed by the connections made in setupDisplays. Unique connections keep a second show
// event without a hide between from doubling every reaction.
void InputBindingsScreen::connectDisplays()
{
    connect(controlsWidget, &ControlsWidget::onFocus, gamepadDisplay, &InputDisplayBase::focusButton,
            Qt::UniqueConnection);
    connect(controlsWidget, &ControlsWidget::onDeFocus, gamepadDisplay, &InputDisplayBase::defocusButton,
            Qt::UniqueConnection);
    connect(controlsWidget, &ControlsWidget::onHighlight, gamepadDisplay, &InputDisplayBase::highlightButton,
            Qt::UniqueConnection);
    connect(controlsWidget, &ControlsWidget::onDeHighlight, gamepadDisplay, &InputDisplayBase::dehighlightButton,
            Qt::UniqueConnection);
}

// Must name the same four signal and slot pairs as connectDisplays, or a hidden page would go on
// reacting to the one left out.
void InputBindingsScreen::disconnectDisplays()
{
    disconnect(controlsWidget, &ControlsWidget::onFocus, gamepadDisplay, &InputDisplayBase::focusButton);
    disconnect(controlsWidget, &ControlsWidget::onDeFocus, gamepadDisplay, &InputDisplayBase::defocusButton);
    disconnect(controlsWidget, &ControlsWidget::onHighlight, gamepadDisplay, &InputDisplayBase::highlightButton);
    disconnect(controlsWidget, &ControlsWidget::onDeHighlight, gamepadDisplay, &InputDisplayBase::dehighlightButton);
}

void InputBindingsScreen::showEvent(QShowEvent* event)
{
    connectDisplays();
    if (InputEventProcessor* processor = eventProcessor()) {
        // Combining the two flags gives an integer, hence the cast. Qt can detect a duplicate only
        // for member function slots, so a lambda here would not work with the unique flag.
        connect(processor, &InputEventProcessor::inputEvent, this, &InputBindingsScreen::onInputEvent,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    }
    emit onShow();
    event->accept();
}

// Undoes what showEvent and rebind set up. onRebindEnd is emitted here and again by rebind(false),
// even when no rebind was running, so its listeners must accept repeated ends.
void InputBindingsScreen::hideEvent(QHideEvent* event)
{
    emit onHideEvent();
    emit onRebindEnd();
    rebind(false);
    // Releases the block for the whole program; left set, it would outlast the visible page.
    InputState::instance()->setUIInputBlocked(0);
    if (InputEventProcessor* processor = eventProcessor())
        disconnect(processor, &InputEventProcessor::inputEvent, this, &InputBindingsScreen::onInputEvent);
    gamepadDisplay->cleanup();
    disconnectDisplays();
    retranslate();
    QPushButton* rebindButton = buttonGroup->getRebindButton();
    if (rebindButton->isChecked())
        rebindButton->setChecked(false);
    event->accept();
}

void InputBindingsScreen::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}

void InputBindingsScreen::retranslate()
{
    // The text follows the selected device, so this runs again after each device change as well as
    // on a language change.
    const QString identifier = controlsWidget ? controlsWidget->currentInputDevice() : QStringLiteral("Keyboard");
    QString text;
    if (identifier == QLatin1String("Mouse")) {
        text = tr("Mouse input uses pre-configured bindings. Move the mouse and use left/right click to test inputs. "
                  "If inputs don't respond, make sure the game supports mouse controls.");
    } else if (identifier == QLatin1String("Lightgun")) {
        text = tr("Lightgun input uses pre-configured mouse bindings. Aim: move mouse. Trigger: left click. Cursor: "
                  "right click. Pause: middle click. Turbo: left + right click. If inputs don't respond, make sure the "
                  "game supports lightgun controls.");
    } else {
        text = tr("The Vistrel software comes with pre-configured bindings for most gamepads. Try pressing buttons on "
                  "your controller or keyboard to test them.");
    }
    // The link is joined on outside the translated text, so translators handle only its caption
    // and not the address or the markup.
    description->setText(text + QStringLiteral(" <a href='") + supportlinks::controlsArticle() +
                         QStringLiteral("' style='color:white'>") + tr("Need help?") + QStringLiteral("</a>"));
    title->setText(tr("Controls"));
    buttonGroup->getRebindButton()->setText(controlsWidget && controlsWidget->isRebinding() ? tr("Cancel rebind")
                                                                                            : tr("Rebind keys"));
}
