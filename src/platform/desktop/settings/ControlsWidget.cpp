/*
 * Builds the controls editor and routes input through it. Key events arrive through an
 * application-wide event filter and controller events through buttonPressed and buttonReleased;
 * both end in handleInput, which either highlights the matching control or gives the input to the
 * label that waits for it. The bindings themselves live in m_bindings, and the labels are redrawn
 * from there by showBindings. Changing the player or the device saves and then refreshes or
 * rebuilds the panel of labels. While a label waits or the rebind sequence runs, input is kept
 * from the core through InputState.
 */
#include "platform/desktop/settings/ControlsWidget.h"

#include "input/ActionHotkeySettings.h"
#include "input/ControlsSettings.h"
#include "input/InputController.h"
#include "input/InputEventProcessor.h"
#include "input/InputState.h"
#include "platform/desktop/settings/DeadzoneWidget.h"
#include "platform/desktop/settings/HotkeyBindingWidget.h"
#include "platform/desktop/widgets/ClickableComboBox.h"
#include "platform/desktop/widgets/ClickableLabel.h"
#include "platform/desktop/widgets/uiutil.h"
#include "services/SettingsStore.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString KeyboardDevice = QStringLiteral("Keyboard");

} // namespace

// The order of creation matters: setupButtons reads both combo boxes and puts the deadzone and
// hotkey widgets into its panel, so all four must exist before it. The device box is still empty
// at that point, which currentInputDevice treats as the keyboard.
ControlsWidget::ControlsWidget(QWidget* parent, const VidPidPairs::Pid& readerType)
    : QWidget(parent), m_readerType(readerType), m_bindings(readerType)
{
    m_deadzoneWidget = new DeadzoneWidget(this);
    m_deadzoneWidget->hide();
    m_hotkeyBindingWidget = new HotkeyBindingWidget(this);

    m_playersComboBox = new ClickableComboBox(this);
    // Ports count from 0 and players from 1: port 0 is listed as "Player 1".
    for (int port = 0; port < m_bindings.portCount(); ++port)
        m_playersComboBox->addItem(tr("Player") + QLatin1Char(' ') + QString::number(port + 1));
    m_playersComboBoxWidget =
        createSelectorRow(QStringLiteral("playersComboBoxWidget"), QStringLiteral(":/icons/controls-user.svg"),
                          m_playersComboBox, QStringLiteral("playersComboBox"), m_playerIcon, m_playerSeparator);

    m_inputsComboBox = new ClickableComboBox(this);
    m_inputsComboBoxWidget =
        createSelectorRow(QStringLiteral("inputsComboBoxWidget"), QStringLiteral(":/icons/controls-input.svg"),
                          m_inputsComboBox, QStringLiteral("inputsComboBox"), m_inputIcon, m_inputSeparator);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_buttonsWidget = setupButtons();
    m_scrollArea->setWidget(m_buttonsWidget);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(7);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_playersComboBoxWidget);
    layout->addWidget(m_inputsComboBoxWidget);
    layout->addWidget(m_scrollArea);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // Saving on the click writes the rows while they still belong to the old player; changePort
    // replaces them after the selection.
    connect(m_playersComboBox, &ClickableComboBox::onClicked, this, &ControlsWidget::save);
    connect(m_playersComboBox, &ClickableComboBox::onClicked, this, &ControlsWidget::resetActiveLabel);
    // Slots run in the order they are connected: the device is stored for the port first, and the
    // later slots then refresh the panel and the hotkeys for it.
    connect(m_inputsComboBox, &QComboBox::currentTextChanged, this, [this] { saveActiveInputDevice(); });
    // activated comes from a choice by the user, whereas currentTextChanged also follows changes
    // made in code. That keeps automatic switches out of the preferred device.
    connect(m_inputsComboBox, &QComboBox::activated, this, [this] { savePreferredInputDevice(currentInputDevice()); });
    connect(m_inputsComboBox, &ClickableComboBox::onClicked, this, &ControlsWidget::resetActiveLabel);
    connect(m_inputsComboBox, &QComboBox::currentTextChanged, this, &ControlsWidget::updateMappedKeysText);
    connect(m_inputsComboBox, &QComboBox::currentTextChanged, this, [this] { updatePanelEnabled(); });
    connect(m_inputsComboBox, &QComboBox::currentTextChanged, this,
            [this] { emit onDeviceChanged(currentInputDevice()); });
    connect(m_inputsComboBox, &QComboBox::currentTextChanged, this,
            [this] { updateHotkeyDevice(currentInputDevice()); });
    connect(m_playersComboBox, &QComboBox::currentTextChanged, this, [this] { changePort(); });
    // Both queued: a press or release from a key handler reaches the port after the events already posted.
    connect(this, &ControlsWidget::onRetroPress, InputState::instance(),
            qOverload<uint, uint, int>(&InputState::handleUIKeyPress), Qt::QueuedConnection);
    connect(this, &ControlsWidget::onRetroRelease, InputState::instance(), &InputState::handleUIKeyRelease,
            Qt::QueuedConnection);
    connect(m_deadzoneWidget, &DeadzoneWidget::deadzoneValueChanged, this, &ControlsWidget::onDeadzoneValueChanged);
    connect(m_deadzoneWidget, &DeadzoneWidget::deadzoneModeChanged, this, &ControlsWidget::onDeadzoneModeChanged);
    connect(m_hotkeyBindingWidget, &HotkeyBindingWidget::keyBindingChanged, this, &ControlsWidget::handleHotkeySwap);
    connect(m_hotkeyBindingWidget, &HotkeyBindingWidget::controllerButtonBoundToHotkey, this,
            &ControlsWidget::handleControllerButtonBoundToHotkey);
    connect(ActionHotkeySettings::instance(), &ActionHotkeySettings::controllerButtonReleased, this,
            &ControlsWidget::handleControllerButtonReleasedFromHotkey);

    // On the application, the filter sees keys whichever widget has the focus.
    qApp->installEventFilter(this);
    updateHotkeyDevice(currentInputDevice());
}

ControlsWidget::~ControlsWidget()
{
    // Taken off here, while the members that eventFilter uses still exist.
    qApp->removeEventFilter(this);
    // A reader change deletes the screen without hiding it; a block left set would keep every controller input of
    // later games from the core.
    if (m_bindings.listeningRow() >= 0 || m_bindings.isRebinding())
        InputState::instance()->setUIInputBlocked(0);
}

// The icon and the separator come back through the reference parameters, so that the caller can
// keep them as members. Adding the selector to the layout makes it a child of the row.
QWidget* ControlsWidget::createSelectorRow(const QString& rowName, const QString& iconPath, ClickableComboBox* selector,
                                           const QString& selectorName, QLabel*& icon, QLabel*& separator)
{
    auto* row = new QWidget(this);
    uiutil::setObjectAndAccessibleName(this, row, rowName);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(7, 7, 0, 7);
    layout->setSpacing(7);
    layout->setAlignment(Qt::AlignCenter);
    icon = new QLabel(row);
    icon->setPixmap(QIcon(iconPath).pixmap(QSize(12, 14)));
    icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    separator = new QLabel(row);
    separator->setPixmap(QIcon(QStringLiteral(":/icons/vertical-separator-short.svg")).pixmap(QSize(2, 8)));
    separator->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    uiutil::setObjectAndAccessibleName(this, selector, selectorName);
    selector->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(icon);
    layout->addWidget(separator);
    layout->addWidget(selector);
    return row;
}

QWidget* ControlsWidget::setupButtons()
{
    // The panel has no parent yet; the scroll area takes ownership in setWidget.
    auto* panel = new QWidget();
    uiutil::setObjectAndAccessibleName(this, panel, QStringLiteral("buttonsWidget"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(10, 5, 15, 10);
    const QString device = currentInputDevice();
    QList<ControlsBindings::Row> rows;
    for (const auto& [name, code] : m_bindings.storedCodes(currentPlayerIndex(), device))
        rows.append(addButtonRow(panel, device, name, code));
    m_bindings.setRows(currentPlayerIndex(), device, rows);
    // These two widgets are shared by successive panels. Adding them to the new layout moves them
    // out of the old panel, so they survive its deletion.
    layout->addWidget(m_hotkeyBindingWidget);
    layout->addWidget(m_deadzoneWidget);
    updateDeadzoneWidget(device);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return panel;
}

void ControlsWidget::updateDeadzoneWidget(const QString& device)
{
    // The deadzone applies to controllers, so the keyboard and pointer devices hide it.
    if (device != KeyboardDevice && !ControlsSettings::isPointerDevice(device)) {
        m_deadzoneWidget->setInputDevice(device);
        m_deadzoneWidget->show();
    } else {
        m_deadzoneWidget->hide();
    }
}

ControlsBindings::Row ControlsWidget::addButtonRow(QWidget* panel, const QString& device, const QString& name, int code)
{
    // Cleaned before the label gets it, so that a code outside the name tables is shown as
    // unbound.
    code = ControlsBindings::shownCode(device, code);
    auto* row = new QWidget(panel);
    uiutil::setObjectAndAccessibleName(this, row, QStringLiteral("buttonContainer"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* nameLabel = new QLabel(name, row);
    uiutil::setObjectAndAccessibleName(this, nameLabel, QStringLiteral("descriptionLabel"));
    nameLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* bindingLabel = new ClickableLabel(row);
    bindingLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bindingLabel->setCursor(Qt::PointingHandCursor);
    bindingLabel->setBinding(device, m_readerType, currentPlayerIndex(), name, code);
    connect(bindingLabel, &ClickableLabel::onClicked, this, &ControlsWidget::setNewKey);
    layout->addWidget(nameLabel);
    layout->addStretch();
    layout->addWidget(bindingLabel);
    panel->layout()->addWidget(row);
    return rowOf(bindingLabel);
}

// Makes the label's object name the row's name. rowNamed, labelOf and refreshButtons match labels
// and rows by it, so the label must have its binding before this call.
ControlsBindings::Row ControlsWidget::rowOf(const ClickableLabel* label)
{
    return {label->objectName(), label->text(), label->axisRule() == 0};
}

// The old panel goes later, as the rebuild may run inside a signal of one of its labels; until then it stays a hidden
// child, so that it dies with the widget at the latest.
void ControlsWidget::rebuildButtons()
{
    // A controller list change rebuilds the panel while a label may listen: the label of the same game control in
    // the new panel listens on, and in the rebind sequence the bindings entered so far are stored first.
    const int listeningRow = m_bindings.listeningRow();
    // Remembered by name and not by row number, since the new panel may have other rows.
    const QString listening = listeningRow >= 0 ? m_bindings.rows().at(listeningRow).name : QString();
    resetActiveLabel();
    if (m_bindings.isRebinding())
        saveMappings();
    // A plain refresh will do if nothing is being entered. Otherwise the panel is built anew, and
    // the steps below restore the waiting label and the disabled state.
    if (listening.isEmpty() && !m_bindings.isRebinding() && refreshButtons()) {
        updatePanelEnabled();
        return;
    }
    // The new panel is built before the old one is taken out, so that the shared hotkey and
    // deadzone widgets have already moved when the old one is deleted.
    QWidget* newPanel = setupButtons();
    QWidget* oldPanel = m_scrollArea->takeWidget();
    m_buttonsWidget = newPanel;
    m_scrollArea->setWidget(newPanel);
    if (oldPanel) {
        oldPanel->hide();
        oldPanel->setParent(this);
        oldPanel->deleteLater();
    }
    updatePanelEnabled();
    if (m_bindings.isRebinding()) {
        // Has to follow updatePanelEnabled, which would switch the panel on again. It repeats for
        // the new labels what setControlsDisabled did to the old ones at the start of the
        // sequence.
        newPanel->setEnabled(false);
        for (ClickableLabel* label : newPanel->findChildren<ClickableLabel*>())
            label->setEnabled(false);
    }
    if (listening.isEmpty())
        return;
    for (ClickableLabel* label : bindingLabels()) {
        if (label->objectName() == listening) {
            // If the new panel has no label of that name, the loop ends and nothing listens.
            setNewKey(label);
            return;
        }
    }
}

// A panel that already has the rows the device and port call for gets the stored bindings written into its labels,
// which is what a new panel would show, without building (and styling) every row again: a controls screen rebuilds
// its panel several times while it is set up, and at every change of the controller list.
bool ControlsWidget::refreshButtons()
{
    if (!m_buttonsWidget)
        return false;
    const QString device = currentInputDevice();
    QHash<QString, int> codes;
    for (const auto& [name, code] : m_bindings.storedCodes(currentPlayerIndex(), device))
        codes.insert(name, code);
    const QList<ClickableLabel*> labels = bindingLabels();
    QSet<QString> names;
    for (const ClickableLabel* label : labels)
        names.insert(label->objectName());
    // The set of names is counted too, to catch duplicates: labels A and A against codes A and B
    // give sizes 2 and 2, yet just one name, so the panel is rebuilt.
    if (labels.size() != codes.size() || names.size() != codes.size())
        return false;
    for (const QString& name : std::as_const(names)) {
        if (!codes.contains(name))
            return false;
    }
    QList<ControlsBindings::Row> rows;
    for (ClickableLabel* label : labels) {
        const QString name = label->objectName();
        label->setBinding(device, m_readerType, currentPlayerIndex(), name,
                          ControlsBindings::shownCode(device, codes.value(name)));
        // A label may still be disabled from a rebind sequence, and a reused one is not created
        // afresh.
        label->setEnabled(true);
        rows.append(rowOf(label));
    }
    m_bindings.setRows(currentPlayerIndex(), device, rows);
    updateDeadzoneWidget(device);
    return true;
}

// An empty name means that the stored device of the current port should be selected again; with a
// name the selection stays and only the rows are renewed.
void ControlsWidget::updateMappedKeysText(QString activeDevice)
{
    if (activeDevice.isEmpty()) {
        changePort();
        return;
    }
    rebuildButtons();
}

void ControlsWidget::changePort()
{
    selectInputDevice(m_bindings.storedDevice(currentPlayerIndex()));
    // Needed even though a changed selection already rebuilds the panel through its signal: if
    // both players use the keyboard, the index stays the same, no signal comes, and the rows would
    // remain those of the previous player.
    rebuildButtons();
}

void ControlsWidget::selectInputDevice(const QString& identifier)
{
    // Items are found by their data, which is the GUID for controllers and the name for built-in
    // devices. A device that is not listed leaves the selection as it is.
    const int index = m_inputsComboBox->findData(identifier, Qt::UserRole);
    if (index < 0)
        return;
    m_inputsComboBox->setCurrentIndex(index);
    updatePanelEnabled();
}

void ControlsWidget::updatePanelEnabled()
{
    // A pointer device has no bindings to edit by hand, and saveMappings skips it as well.
    if (m_buttonsWidget)
        m_buttonsWidget->setEnabled(!ControlsSettings::isPointerDevice(currentInputDevice()));
}

void ControlsWidget::updateHotkeyDevice(const QString& identifier)
{
    // The hotkey widget gets an empty identifier for the keyboard, and the identifier itself for
    // other devices.
    m_hotkeyBindingWidget->setDeviceIdentifier(identifier == KeyboardDevice ? QString() : identifier);
}

QString ControlsWidget::currentInputDevice() const
{
    const QString identifier = m_inputsComboBox->currentData(Qt::UserRole).toString();
    // An empty list has no current data, so the keyboard stands in for it.
    return identifier.isEmpty() ? KeyboardDevice : identifier;
}

int ControlsWidget::currentPlayerIndex() const
{
    // currentIndex is -1 while nothing is selected; port 0 is used then.
    return qMax(0, m_playersComboBox->currentIndex());
}

void ControlsWidget::updateInputsComboBox(QList<std::shared_ptr<InputDevice>> devices)
{
    {
        // Without the blocker, the first item added to the cleared box would become current and
        // signal a change, and saveActiveInputDevice would store it over the port's real device.
        const QSignalBlocker blocker(m_inputsComboBox);
        m_inputsComboBox->clear();
        for (const QString& name : m_bindings.builtInDevices())
            m_inputsComboBox->addItem(name, name);
        for (const std::shared_ptr<InputDevice>& device : std::as_const(devices)) {
            if (device && device->isConnected())
                m_inputsComboBox->addItem(device->getName(), device->getGuid());
        }
        const QString stored = m_bindings.storedDevice(currentPlayerIndex());
        selectInputDevice(stored);
        // The blocked signals would have started these updates, so they are called by hand here,
        // after the stored device has been selected.
        updateMappedKeysText(stored);
        updateHotkeyDevice(stored);
    }
    emit onSave();
}

void ControlsWidget::setCurrentActiveDevices(QList<std::shared_ptr<InputDevice>> devices)
{
    QStringList connected;
    for (const std::shared_ptr<InputDevice>& device : std::as_const(devices)) {
        // Entries that are null or disconnected are left out, so a port that had such a controller
        // counts as having lost its device.
        if (device && device->isConnected())
            connected.append(device->getGuid());
    }
    m_bindings.setConnectedDevices(connected);
    updateSavedDevices();
}

void ControlsWidget::handleControllerAutoReconnected(int playerIndex, QString deviceGuid)
{
    if (playerIndex != currentPlayerIndex())
        return;
    selectInputDevice(deviceGuid);
    // If the controller was already selected, selectInputDevice causes no signal, so the rows are
    // renewed explicitly.
    rebuildButtons();
}

void ControlsWidget::updateSavedDevices()
{
    // Validation may store other devices, so it comes before the steps that read them. The empty
    // name at the end sends updateMappedKeysText through changePort, which selects what is now
    // stored.
    m_bindings.validateSavedDevices();
    updateHotkeyDevice(m_bindings.storedDevice(currentPlayerIndex()));
    emit onSave();
    updateMappedKeysText(QString());
}

void ControlsWidget::save()
{
    // Ends a wait first, so the label that was listening keeps its old binding and that is what
    // gets stored.
    resetActiveLabel();
    saveActiveInputDevice();
    saveMappings();
    emit onSave();
    emit onUpdateRetroInputDevice(m_readerType, currentInputDevice());
}

void ControlsWidget::saveActiveInputDevice()
{
    m_bindings.selectDevice(currentPlayerIndex(), currentInputDevice());
}

void ControlsWidget::savePreferredInputDevice(const QString& identifier)
{
    // Choosing a built-in device passes an empty identifier, so just controllers are recorded as
    // preferred.
    ControlsSettings::instance()->setPreferredInputDevice(
        m_readerType, currentPlayerIndex(),
        ControlsSettings::isBuiltInInputDevice(identifier) ? QString() : identifier);
}

void ControlsWidget::saveMappings()
{
    m_bindings.saveMappings();
}

QList<ClickableLabel*> ControlsWidget::bindingLabels() const
{
    QList<ClickableLabel*> labels;
    if (!m_buttonsWidget)
        return labels;
    const QList<ClickableLabel*> all = m_buttonsWidget->findChildren<ClickableLabel*>();
    for (ClickableLabel* label : all) {
        // The hotkey widget sits inside the same panel, and its labels are not game controls;
        // without this test they would upset refreshButtons.
        if (!m_hotkeyBindingWidget->isAncestorOf(label))
            labels.append(label);
    }
    return labels;
}

// Runs the callback on the first device whose GUID is selected. Without an input controller, or
// with the keyboard selected, nothing matches and the callback is not run.
void ControlsWidget::configureCurrentDevice(const std::function<void(InputController*, const InputDevice&)>& configure)
{
    InputController* controller = InputState::instance()->getInputController();
    if (!controller)
        return;
    const QString identifier = currentInputDevice();
    for (const std::shared_ptr<InputDevice>& device : controller->getInputDevices()) {
        if (device && device->getGuid() == identifier) {
            configure(controller, *device);
            return;
        }
    }
}

void ControlsWidget::onDeadzoneValueChanged(int value)
{
    configureCurrentDevice([value](InputController* controller, const InputDevice& device) {
        // The widget counts in percent and the device in fractions: 25 becomes 0.25. The other
        // settings are read back from the device, so that they stay as they are.
        controller->configureInputDevice(device.getId(), device.getSensitivity(), float(value) / 100.0f,
                                         device.getAnalogMode(), device.getDeadzoneMode());
    });
}

void ControlsWidget::onDeadzoneModeChanged(int index)
{
    configureCurrentDevice([index](InputController* controller, const InputDevice& device) {
        controller->configureInputDevice(device.getId(), device.getSensitivity(), device.getDeadzone(),
                                         device.getAnalogMode(), static_cast<InputDevice::DeadzoneMode>(index));
    });
}

void ControlsWidget::startRebind()
{
    // Done before the flag is set, so that resetActiveLabel still ends an earlier wait in the
    // normal way, which lifts its input block and forgets the last axis.
    setControlsDisabled(true);
    m_bindings.setRebinding(true);
    rebindNext();
}

void ControlsWidget::stopRebind()
{
    setControlsDisabled(false);
    m_bindings.setRebinding(false);
    save();
}

void ControlsWidget::rebindNext()
{
    const int row = m_bindings.nextRebindRow();
    ClickableLabel* label = row < 0 ? nullptr : labelOf(row);
    if (!label) {
        // Reports the end of the rows; the rebinding flag itself is cleared in stopRebind.
        emit onRebind(false);
        return;
    }
    m_scrollArea->ensureWidgetVisible(label, 50, 50);
    m_buttonsWidget->setFocus();
    setNewKey(label);
}

void ControlsWidget::setControlsDisabled(bool disabled)
{
    resetActiveLabel();
    m_playersComboBox->setEnabled(!disabled);
    m_inputsComboBox->setEnabled(!disabled);
    if (m_buttonsWidget)
        m_buttonsWidget->setEnabled(!disabled);
    // This covers the labels of the hotkey widget too, unlike bindingLabels.
    const QList<ClickableLabel*> labels = findChildren<ClickableLabel*>();
    for (ClickableLabel* label : labels)
        label->setEnabled(!disabled);
    // Switching back on enabled the whole panel, but with a pointer device selected it has to stay
    // disabled.
    if (!disabled)
        updatePanelEnabled();
}

bool ControlsWidget::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        // A waiting hotkey takes the press and stops the event. As the key is not marked as held,
        // its later release is not passed on either.
        if (m_hotkeyBindingWidget->isListening()) {
            if (event->type() == QEvent::KeyPress) {
                m_hotkeyBindingWidget->handleKeyPress(keyEvent);
                return true;
            }
            break;
        }
        // One key event travels through several receivers (the window, then each parent of the focus widget) and
        // auto-repeat sends more presses: the held-key map lets each press and release through once.
        const int key = keyEvent->key();
        if (event->type() == QEvent::KeyPress && !m_pressedKeys.value(key)) {
            // The key is marked as held after the call, because keyPressEvent drops keys that are
            // already marked.
            keyPressEvent(keyEvent);
            m_pressedKeys[key] = true;
        } else if (event->type() == QEvent::KeyRelease && !keyEvent->isAutoRepeat() && m_pressedKeys.value(key)) {
            keyReleaseEvent(keyEvent);
            m_pressedKeys.remove(key);
        }
        break;
    }
    case QEvent::MouseButtonPress:
        emit onMousePress(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        emit onMouseRelease(static_cast<QMouseEvent*>(event));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ControlsWidget::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // These keys cannot be bound: they are dropped before a waiting label sees them, and the label
    // goes on waiting.
    if (key == Qt::Key_Escape || key == Qt::Key_CapsLock || key == Qt::Key_Tab)
        return;
    // Qt may deliver the same event to this handler once more after the filter has passed it on;
    // by then the key is marked, so the second call ends here.
    if (m_pressedKeys.value(key))
        return;
    if (currentInputDevice() != KeyboardDevice)
        return;
    // In normal use a hotkey is not shown as a game control. While a label waits the key goes
    // through, so that answer can trade it with the hotkey.
    if (m_bindings.listeningRow() < 0 && !m_bindings.isRebinding() &&
        ActionHotkeySettings::instance()->getActionForKeyboardKey(key) != ActionHotkeySettings::None)
        return;
    handleInput(QKeySequence(key).toString(QKeySequence::PortableText));
}

void ControlsWidget::keyReleaseEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (currentInputDevice() != KeyboardDevice)
        return;
    if (ActionHotkeySettings::instance()->getActionForKeyboardKey(key) != ActionHotkeySettings::None)
        return;
    handleInputRelease(QKeySequence(key).toString(QKeySequence::PortableText));
}

void ControlsWidget::showEvent(QShowEvent*)
{
    // Controllers may have come or gone while the screen was hidden, so the stored devices are
    // checked again each time it appears.
    updateSavedDevices();
}

QString ControlsWidget::inputName(uint sdlKey, uint sdlKeyType) const
{
    const ControlsSettings* controls = ControlsSettings::instance();
    if (sdlKeyType == uint(InputEventProcessor::AxisKey))
        return controls->getAxisName(int(sdlKey));
    // An unknown button gives an empty name, which forwardToCore rejects.
    return controls->getControllerKeyNames().value(int(sdlKey));
}

// Falls back to 0 both for a row out of range and for a control without an id.
uint ControlsWidget::retroIdOf(int row) const
{
    if (row < 0 || row >= m_bindings.rows().size())
        return 0;
    return uint(ControlsSettings::instance()->getRetroIds().value(m_bindings.rows().at(row).name, 0));
}

ClickableLabel* ControlsWidget::labelOf(int row) const
{
    if (row < 0 || row >= m_bindings.rows().size())
        return nullptr;
    const QString& name = m_bindings.rows().at(row).name;
    for (ClickableLabel* label : bindingLabels()) {
        if (label->objectName() == name)
            return label;
    }
    return nullptr;
}

void ControlsWidget::showBindings()
{
    const int listening = m_bindings.listeningRow();
    for (int row = 0; row < m_bindings.rows().size(); ++row) {
        // The dots exist in the label alone. The row keeps its real text, so saving during a wait
        // does not store them.
        if (ClickableLabel* label = labelOf(row))
            label->setText(row == listening ? QStringLiteral("...") : m_bindings.rows().at(row).text);
    }
}

void ControlsWidget::buttonPressed(uint sdlKey, uint sdlKeyType, QString deviceIdentifier, int axisValue)
{
    // A hotkey that waits for a button comes before the game controls. Axis moves pass on, as does
    // input while the keyboard is selected.
    if (m_hotkeyBindingWidget->isListening() && sdlKeyType == uint(InputEventProcessor::ButtonKey) &&
        currentInputDevice() != KeyboardDevice) {
        m_hotkeyBindingWidget->handleControllerButton(int(sdlKey), int(sdlKeyType), deviceIdentifier);
        return;
    }
    const QString name = inputName(sdlKey, sdlKeyType);
    const bool axis = sdlKeyType == uint(InputEventProcessor::AxisKey);
    if (!m_bindings.takesInput(name, axis, QDateTime::currentDateTime()))
        return;
    // The input that a listening label takes is the user's answer to the label, not a move in the game.
    const bool editing = m_bindings.listeningRow() >= 0 || m_bindings.isRebinding();
    const QString selected = currentInputDevice();
    if (selected != KeyboardDevice && selected == deviceIdentifier)
        handleInput(name);
    // The editing state was read before handleInput, which may have just ended the wait.
    // forwardToCore's own check would then find nothing waiting and let the answering press into
    // the game.
    if (!editing)
        forwardToCore(name, deviceIdentifier, true, axisValue);
}

void ControlsWidget::buttonReleased(uint sdlKey, uint sdlKeyType, QString deviceIdentifier, int)
{
    const QString name = inputName(sdlKey, sdlKeyType);
    const QString selected = currentInputDevice();
    if (selected != KeyboardDevice && selected == deviceIdentifier)
        handleInputRelease(name);
    // Goes through for controllers that are not selected too, since forwardToCore finds the port
    // from the device itself.
    forwardToCore(name, deviceIdentifier, false);
}

void ControlsWidget::forwardToCore(const QString& name, const QString& deviceIdentifier, bool pressed, int axisValue)
{
    // An unnamed input would be looked up as the code of "a".
    if (name.isEmpty() || m_bindings.listeningRow() >= 0 || m_bindings.isRebinding())
        return;
    const ControlsSettings* controls = ControlsSettings::instance();
    // The lookup goes from device to port, from port and input name to the game control, and from
    // the control to its id. A device that no port uses, or an input bound to nothing, ends it
    // without a signal.
    const int port = controls->findPortOfInputDevice(m_readerType, deviceIdentifier);
    if (port < 0)
        return;
    const QString control = controls->getButtonNameForRetroKey(m_readerType, port, deviceIdentifier, name);
    if (control.isEmpty())
        return;
    const uint retroKey = uint(controls->getRetroIds().value(control, 0));
    if (pressed)
        emit onRetroPress(uint(port), retroKey, axisValue);
    else
        emit onRetroRelease(uint(port), retroKey);
}

// With nothing waiting, the input merely focuses the control bound to it. Otherwise it becomes the
// waiting label's new binding, which is saved at once for a single label; in the rebind sequence
// the next row takes over instead.
void ControlsWidget::handleInput(const QString& text)
{
    if (m_bindings.listeningRow() < 0 && !m_bindings.isRebinding()) {
        const int row = m_bindings.rowShowing(text);
        if (row >= 0)
            emit onFocus(retroIdOf(row));
        return;
    }
    if (m_bindings.listeningRow() >= 0) {
        // Sent before answer, which clears the listening row that the id is looked up from.
        emit onDeHighlight(retroIdOf(m_bindings.listeningRow()));
        const ControlsBindings::Answer answer = m_bindings.answer(text);
        showBindings();
        // The answer may have traded or released a hotkey, which the hotkey widget would otherwise
        // go on showing in its old form.
        if (answer.hotkeysChanged)
            m_hotkeyBindingWidget->refreshBindings();
        if (!m_bindings.isRebinding()) {
            // The block is lifted here because answer has already ended the wait:
            // resetActiveLabel, called from save, finds no listening row and would leave the block
            // set.
            InputState::instance()->setUIInputBlocked(0);
            save();
        }
    }
    if (m_bindings.isRebinding())
        rebindNext();
}

void ControlsWidget::handleInputRelease(const QString& text)
{
    const int row = m_bindings.rowShowing(text);
    if (row >= 0)
        emit onDeFocus(retroIdOf(row));
}

void ControlsWidget::setNewKey(ClickableLabel* sender)
{
    if (!sender)
        return;
    // Ends the wait of another label first, so that one label listens at a time and the other gets
    // its old text back.
    resetActiveLabel();
    const int row = m_bindings.rowNamed(sender->objectName());
    if (row < 0)
        return;
    m_bindings.listen(row);
    sender->setText(QStringLiteral("..."));
    emit onHighlight(retroIdOf(row));
    // Set after resetActiveLabel, which may have just lifted the block of the previous label.
    InputState::instance()->setUIInputBlocked(1);
}

void ControlsWidget::resetActiveLabel()
{
    const int row = m_bindings.listeningRow();
    if (row >= 0) {
        // The row number is still needed for the id, so the signal goes out before the wait ends;
        // showBindings comes after, so that it replaces the dots with the old binding.
        emit onDeHighlight(retroIdOf(row));
        m_bindings.stopListening();
        showBindings();
        // In the rebind sequence the block stays on between one label and the next.
        if (!m_bindings.isRebinding())
            InputState::instance()->setUIInputBlocked(0);
    }
    // During the sequence the last axis is remembered, so that a single push of a stick does not
    // answer the next row as well. Outside it a fresh wait may take the same axis again.
    if (!m_bindings.isRebinding())
        m_bindings.clearLastAxis();
}

void ControlsWidget::handleHotkeySwap(QString oldKey, QString newKey)
{
    if (currentInputDevice() != KeyboardDevice)
        return;
    // The control that used the hotkey's new key receives its old one: if a hotkey goes from F5 to
    // Z, the row showing Z now shows F5. When no row shows the key, setText gets -1 and changes
    // nothing.
    m_bindings.setText(m_bindings.rowShowing(newKey), oldKey);
    showBindings();
    saveMappings();
}

void ControlsWidget::handleControllerButtonBoundToHotkey(int sdlButton, int keyType, QString deviceIdentifier)
{
    if (deviceIdentifier != currentInputDevice())
        return;
    const QString name = ControlsSettings::instance()->getControllerKeyNames().value(sdlButton);
    const int row = m_bindings.rowShowing(name);
    if (row < 0)
        return;
    ActionHotkeySettings* hotkeys = ActionHotkeySettings::instance();
    const ActionHotkeySettings::Action action =
        hotkeys->getActionForControllerButton(sdlButton, keyType, deviceIdentifier);
    // Notes which control lost the button, so that it can be named when the hotkey gives the
    // button up.
    if (action != ActionHotkeySettings::None)
        hotkeys->setTakenFrom(action, deviceIdentifier, m_bindings.rows().at(row).name);
    m_bindings.setText(row, tr("None"));
    showBindings();
    saveMappings();
}

void ControlsWidget::handleControllerButtonReleasedFromHotkey(int sdlButton, int, QString deviceIdentifier,
                                                              QString gameControlName)
{
    if (deviceIdentifier != currentInputDevice())
        return;
    // The counterpart of handleControllerButtonBoundToHotkey: the named control gets the button
    // back. A name without a row here changes nothing, as setText ignores -1.
    m_bindings.setText(m_bindings.rowNamed(gameControlName),
                       ControlsSettings::instance()->getControllerKeyNames().value(sdlButton));
    showBindings();
    saveMappings();
}
