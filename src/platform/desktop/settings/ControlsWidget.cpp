#include "platform/desktop/settings/ControlsWidget.h"

#include "input/ActionHotkeySettings.h"
#include "input/ControlsSettings.h"
#include "input/InputController.h"
#include "input/InputState.h"
#include "platform/desktop/settings/DeadzoneWidget.h"
#include "platform/desktop/settings/HotkeyBindingWidget.h"
#include "platform/desktop/widgets/ClickableComboBox.h"
#include "platform/desktop/widgets/ClickableLabel.h"
#include "platform/desktop/widgets/uiutil.h"
#include "services/SettingsStore.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString KeyboardDevice = QStringLiteral("Keyboard");

} // namespace

ControlsWidget::ControlsWidget(QWidget* parent, const VidPidPairs::Pid& readerType)
    : QWidget(parent), m_readerType(readerType)
{
    m_deadzoneWidget = new DeadzoneWidget(this);
    m_deadzoneWidget->hide();
    m_hotkeyBindingWidget = new HotkeyBindingWidget(this);

    m_playersComboBox = new ClickableComboBox(this);
    const int ports = ControlsSettings::instance()->getPortCount(m_readerType);
    for (int port = 0; port < ports; ++port)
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

    connect(m_playersComboBox, &ClickableComboBox::onClicked, this, &ControlsWidget::save);
    connect(m_playersComboBox, &ClickableComboBox::onClicked, this, &ControlsWidget::resetActiveLabel);
    connect(m_inputsComboBox, &QComboBox::currentTextChanged, this, [this] { saveActiveInputDevice(); });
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

    qApp->installEventFilter(this);
    m_lastInputTime = QDateTime::currentDateTime();
    addBuiltInDevices();
    updateHotkeyDevice(currentInputDevice());
}

ControlsWidget::~ControlsWidget()
{
    qApp->removeEventFilter(this);
}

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
    auto* panel = new QWidget();
    uiutil::setObjectAndAccessibleName(this, panel, QStringLiteral("buttonsWidget"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(10, 5, 15, 10);
    const QString device = currentInputDevice();
    const ControlsSettings* controls = ControlsSettings::instance();
    const QMap<QString, int> codes = controls->getButtonNames(m_readerType, currentPlayerIndex(), device);
    for (const QString& name : controls->getGameControlNames()) {
        const auto code = codes.constFind(name);
        if (code != codes.cend())
            addButtonRow(panel, device, name, code.value());
    }
    layout->addWidget(m_hotkeyBindingWidget);
    layout->addWidget(m_deadzoneWidget);
    if (device != KeyboardDevice && !ControlsSettings::isPointerDevice(device)) {
        m_deadzoneWidget->setInputDevice(device);
        m_deadzoneWidget->show();
    } else {
        m_deadzoneWidget->hide();
    }
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return panel;
}

void ControlsWidget::addButtonRow(QWidget* panel, const QString& device, const QString& name, int code)
{
    // A stored code may come from another version or a damaged file: outside the name tables it shows as unbound.
    if (device == KeyboardDevice) {
        if (code < 0)
            code = 0;
    } else if (!ControlsSettings::instance()->getControllerKeyNames().contains(code)) {
        code = -1;
    }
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
}

// The old panel goes later, as the rebuild may run inside a signal of one of its labels; until then it stays a hidden
// child, so that it dies with the widget at the latest.
void ControlsWidget::rebuildButtons()
{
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
}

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
    selectInputDevice(storedDevice(currentPlayerIndex()));
    rebuildButtons();
}

void ControlsWidget::selectInputDevice(const QString& identifier)
{
    const int index = m_inputsComboBox->findData(identifier, Qt::UserRole);
    if (index < 0)
        return;
    m_inputsComboBox->setCurrentIndex(index);
    updatePanelEnabled();
}

void ControlsWidget::updatePanelEnabled()
{
    if (m_buttonsWidget)
        m_buttonsWidget->setEnabled(!ControlsSettings::isPointerDevice(currentInputDevice()));
}

void ControlsWidget::updateHotkeyDevice(const QString& identifier)
{
    m_hotkeyBindingWidget->setDeviceIdentifier(identifier == KeyboardDevice ? QString() : identifier);
}

QString ControlsWidget::currentInputDevice() const
{
    const QString identifier = m_inputsComboBox->currentData(Qt::UserRole).toString();
    return identifier.isEmpty() ? KeyboardDevice : identifier;
}

int ControlsWidget::currentPlayerIndex() const
{
    return qMax(0, m_playersComboBox->currentIndex());
}

QString ControlsWidget::storedDevice(int port) const
{
    return ControlsSettings::instance()->getActiveInputDevice(m_readerType, port);
}

void ControlsWidget::storeDevice(int port, const QString& identifier)
{
    SettingsStore::instance()->setValue(ControlsSettings::instance()->getSettingsKey(m_readerType, port), identifier);
}

QStringList ControlsWidget::builtInDevices() const
{
    QStringList names;
    for (const ControlsSettings::InputDeviceType& type :
         ControlsSettings::instance()->getInputDeviceTypes(m_readerType))
        names.append(type.name);
    return names;
}

void ControlsWidget::addBuiltInDevices()
{
    m_currentActiveDevices.append(builtInDevices());
}

void ControlsWidget::updateInputsComboBox(QList<std::shared_ptr<InputDevice>> devices)
{
    {
        const QSignalBlocker blocker(m_inputsComboBox);
        m_inputsComboBox->clear();
        for (const QString& name : builtInDevices())
            m_inputsComboBox->addItem(name, name);
        for (const std::shared_ptr<InputDevice>& device : std::as_const(devices)) {
            if (device && device->isConnected())
                m_inputsComboBox->addItem(device->getName(), device->getGuid());
        }
        const QString stored = storedDevice(currentPlayerIndex());
        selectInputDevice(stored);
        updateMappedKeysText(stored);
        updateHotkeyDevice(stored);
    }
    emit onSave();
}

void ControlsWidget::setCurrentActiveDevices(QList<std::shared_ptr<InputDevice>> devices)
{
    m_currentActiveDevices.clear();
    addBuiltInDevices();
    for (const std::shared_ptr<InputDevice>& device : std::as_const(devices)) {
        if (device && device->isConnected())
            m_currentActiveDevices.append(device->getGuid());
    }
    updateSavedDevices();
}

void ControlsWidget::handleControllerAutoReconnected(int playerIndex, QString deviceGuid)
{
    if (playerIndex != currentPlayerIndex())
        return;
    selectInputDevice(deviceGuid);
    rebuildButtons();
}

void ControlsWidget::updateSavedDevices()
{
    for (int port = 0; port < m_playersComboBox->count(); ++port)
        validateSavedDevice(port);
    updateHotkeyDevice(storedDevice(currentPlayerIndex()));
    emit onSave();
    updateMappedKeysText(QString());
}

void ControlsWidget::validateSavedDevice(int port)
{
    const QString device = storedDevice(port);
    bool taken = false;
    for (int earlier = 0; earlier < port; ++earlier)
        taken = taken || storedDevice(earlier) == device;
    if (taken || (!builtInDevices().contains(device) && !m_currentActiveDevices.contains(device)))
        assignFallbackDevice(port);
}

void ControlsWidget::assignFallbackDevice(int port)
{
    const bool onlyBuiltIn = m_currentActiveDevices == builtInDevices();
    const ControlsSettings* controls = ControlsSettings::instance();
    for (const QString& identifier : std::as_const(m_currentActiveDevices)) {
        if (ControlsSettings::isPointerDevice(identifier))
            continue;
        if (onlyBuiltIn || controls->findPortOfInputDevice(m_readerType, identifier) == -1) {
            storeDevice(port, identifier);
            return;
        }
    }
}

void ControlsWidget::save()
{
    resetActiveLabel();
    saveActiveInputDevice();
    saveMappings();
    emit onSave();
    emit onUpdateRetroInputDevice(m_readerType, currentInputDevice());
}

void ControlsWidget::saveActiveInputDevice()
{
    swapConflictingPorts();
    storeDevice(currentPlayerIndex(), currentInputDevice());
}

void ControlsWidget::swapConflictingPorts()
{
    const int shown = currentPlayerIndex();
    const QString selected = currentInputDevice();
    const QString previous = storedDevice(shown);
    for (int port = 0; port < m_playersComboBox->count(); ++port) {
        if (port != shown && storedDevice(port) == selected)
            storeDevice(port, previous);
    }
}

void ControlsWidget::savePreferredInputDevice(const QString& identifier)
{
    ControlsSettings::instance()->setPreferredInputDevice(
        m_readerType, currentPlayerIndex(),
        ControlsSettings::isBuiltInInputDevice(identifier) ? QString() : identifier);
}

void ControlsWidget::saveMappings()
{
    const QString device = currentInputDevice();
    if (ControlsSettings::isPointerDevice(device))
        return;
    const ControlsSettings* controls = ControlsSettings::instance();
    SettingsStore* store = SettingsStore::instance();
    for (ClickableLabel* label : bindingLabels()) {
        int value = -1;
        if (device == KeyboardDevice) {
            const QKeySequence sequence = QKeySequence::fromString(label->text(), QKeySequence::PortableText);
            value = sequence.isEmpty() ? 0 : int(sequence[0].key());
        } else {
            value = controls->getControllerKeyCodes().value(label->text(), -1);
        }
        store->setValue(controls->getButtonSettingsKey(m_readerType, currentPlayerIndex(), device, label->objectName()),
                        value);
    }
}

QList<ClickableLabel*> ControlsWidget::bindingLabels() const
{
    QList<ClickableLabel*> labels;
    if (!m_buttonsWidget)
        return labels;
    const QList<ClickableLabel*> all = m_buttonsWidget->findChildren<ClickableLabel*>();
    for (ClickableLabel* label : all) {
        if (!m_hotkeyBindingWidget->isAncestorOf(label))
            labels.append(label);
    }
    return labels;
}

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
}

void ControlsWidget::stopRebind()
{
}

bool ControlsWidget::eventFilter(QObject* watched, QEvent* event)
{
    return QWidget::eventFilter(watched, event);
}

void ControlsWidget::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
}

void ControlsWidget::keyReleaseEvent(QKeyEvent* event)
{
    QWidget::keyReleaseEvent(event);
}

void ControlsWidget::showEvent(QShowEvent*)
{
    updateSavedDevices();
}

void ControlsWidget::buttonPressed(uint, uint, QString, int)
{
}

void ControlsWidget::buttonReleased(uint, uint, QString, int)
{
}

void ControlsWidget::setNewKey(ClickableLabel*)
{
}

void ControlsWidget::resetActiveLabel()
{
}

void ControlsWidget::handleHotkeySwap(QString, QString)
{
}

void ControlsWidget::handleControllerButtonBoundToHotkey(int, int, QString)
{
}

void ControlsWidget::handleControllerButtonReleasedFromHotkey(int, int, QString, QString)
{
}
