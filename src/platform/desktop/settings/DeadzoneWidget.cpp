/*
 * Offers a slider and a mode list for a joystick's deadzone and reports changes by signal. Values
 * flow two ways: setInputDevice copies a device's settings into the controls silently, while a
 * change by the player goes through the two slots and out as signals. The widget does not write to
 * the device itself, so applying a change is up to whoever listens. The slider works in whole
 * percent, the device in fractions.
 */
#include "platform/desktop/settings/DeadzoneWidget.h"

#include "input/InputController.h"
#include "input/InputState.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int MaximumDeadzonePercent = 95;
constexpr int DefaultDeadzonePercent = 15;

// Only %1 is a placeholder; the last percent sign has no digit after it and stays as text, so 15
// becomes "15%".
QString percentText(int value)
{
    return QStringLiteral("%1%").arg(value);
}

} // namespace

DeadzoneWidget::DeadzoneWidget(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* titleRow = new QWidget(this);
    auto* titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(10);
    auto* titleLabel = new QLabel(tr("Joystick Deadzone"), titleRow);
    uiutil::setObjectAndAccessibleName(this, titleLabel, QStringLiteral("descriptionLabel"));
    titleLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    titleLayout->addWidget(titleLabel);
    titleLayout->addStretch();

    auto* sliderRow = new QWidget(this);
    auto* sliderLayout = new QHBoxLayout(sliderRow);
    sliderLayout->setContentsMargins(0, 0, 0, 0);
    sliderLayout->setSpacing(5);
    m_slider = new QSlider(Qt::Horizontal, sliderRow);
    uiutil::setObjectAndAccessibleName(this, m_slider, QStringLiteral("deadzoneSlider"));
    m_slider->setRange(0, MaximumDeadzonePercent);
    m_slider->setValue(DefaultDeadzonePercent);
    m_slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_valueLabel = new QLabel(percentText(DefaultDeadzonePercent), sliderRow);
    uiutil::setObjectAndAccessibleName(this, m_valueLabel, QStringLiteral("deadzoneValueLabel"));
    m_valueLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sliderLayout->addWidget(m_slider);
    sliderLayout->addWidget(m_valueLabel);

    auto* modeRow = new QWidget(this);
    modeRow->setObjectName(QStringLiteral("buttonContainer"));
    auto* modeLayout = new QHBoxLayout(modeRow);
    modeLayout->setContentsMargins(0, 0, 0, 0);
    modeLayout->setSpacing(10);
    auto* modeLabel = new QLabel(tr("Mode"), modeRow);
    uiutil::setObjectAndAccessibleName(this, modeLabel, QStringLiteral("descriptionLabel"));
    modeLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_modeComboBox = new QComboBox(modeRow);
    uiutil::setObjectAndAccessibleName(this, m_modeComboBox, QStringLiteral("deadzoneModeCombo"));
    // The position in this list is used directly as the device's mode number, here and in
    // setInputDevice, so the order has to match the values of the InputDevice modes.
    m_modeComboBox->addItems({tr("Linear"), tr("Radial"), tr("Scaled")});
    m_modeComboBox->setCurrentIndex(InputDevice::Radial);
    m_modeComboBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    modeLayout->addWidget(modeLabel);
    modeLayout->addStretch();
    modeLayout->addWidget(m_modeComboBox);

    layout->addWidget(titleRow);
    layout->addWidget(sliderRow);
    layout->addWidget(modeRow);

    // Connected after the starting values are set, so building the widget does not emit a change.
    connect(m_slider, &QSlider::valueChanged, this, &DeadzoneWidget::onDeadzoneValueChanged);
    connect(m_modeComboBox, &QComboBox::currentIndexChanged, this, &DeadzoneWidget::onDeadzoneModeChanged);
}

// Looks the device up by its GUID and takes the first match. For the keyboard, the mouse, a
// missing controller or an unknown GUID it returns early, and the controls keep what they showed
// before.
void DeadzoneWidget::setInputDevice(const QString& deviceIdentifier)
{
    if (deviceIdentifier == QLatin1String("Keyboard") || deviceIdentifier == QLatin1String("Mouse"))
        return;
    const InputController* controller = InputState::instance()->getInputController();
    if (!controller)
        return;
    std::shared_ptr<InputDevice> device;
    for (const std::shared_ptr<InputDevice>& candidate : controller->getInputDevices()) {
        // Entries are checked for null before their GUID is read.
        if (candidate && candidate->getGuid() == deviceIdentifier) {
            device = candidate;
            break;
        }
    }
    if (!device)
        return;
    // Converts the fraction to percent and cuts off the rest: 0.25 becomes 25, and 0.125 becomes
    // 12.
    const int value = int(device->getDeadzone() * 100.0f);
    // Without the blockers, showing a device's settings would emit the same signals as a change by
    // the player, and listeners could not tell the two apart. They last until the function
    // returns.
    const QSignalBlocker sliderBlocker(m_slider);
    const QSignalBlocker modeBlocker(m_modeComboBox);
    m_slider->setValue(value);
    // Set by hand because the blocked slider does not trigger onDeadzoneValueChanged, which
    // otherwise updates the label.
    m_valueLabel->setText(percentText(value));
    m_modeComboBox->setCurrentIndex(device->getDeadzoneMode());
}

// Sends whole percent, so a listener has to divide by 100 to get the scale that getDeadzone uses.
void DeadzoneWidget::onDeadzoneValueChanged(int value)
{
    m_valueLabel->setText(percentText(value));
    emit deadzoneValueChanged(value);
}

// Passes on the list position, which doubles as the mode number.
void DeadzoneWidget::onDeadzoneModeChanged(int index)
{
    emit deadzoneModeChanged(index);
}
