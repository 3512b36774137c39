/*
 * Shows one hotkey action as a fixed name on the left and a clickable binding text on the right. A
 * click only emits a request carrying the row itself; the owner decides whether to start waiting
 * and calls setWaiting and updateBinding in answer. The binding text is read from
 * ActionHotkeySettings at each update, so the row holds no binding of its own.
 */
#include "platform/desktop/settings/HotkeyBindingRow.h"

#include "input/ActionHotkeySettings.h"
#include "input/ControlsSettings.h"
#include "platform/desktop/widgets/ClickableLabel.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

HotkeyBindingRow::HotkeyBindingRow(int action, QWidget* parent)
    : QWidget(parent), m_action(action), m_nameLabel(new QLabel(this)), m_bindingLabel(new ClickableLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    uiutil::setObjectAndAccessibleName(this, m_nameLabel, QStringLiteral("descriptionLabel"));
    m_nameLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_bindingLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_bindingLabel->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_nameLabel);
    layout->addStretch();
    layout->addWidget(m_bindingLabel);
    connect(m_bindingLabel, &ClickableLabel::onClicked, this, [this] { emit rebindKeyboardRequested(this); });
    retranslate();
}

void HotkeyBindingRow::updateBinding(const QString& deviceIdentifier, const std::function<QString(int)>& keyToText)
{
    // An empty identifier stands for the keyboard, whose bindings are looked up under "Keyboard".
    const QString device = deviceIdentifier.isEmpty() ? QStringLiteral("Keyboard") : deviceIdentifier;
    const HotkeyBinding binding =
        ActionHotkeySettings::instance()->getBinding(static_cast<ActionHotkeySettings::Action>(m_action), device);
    // A controller button wins over a key. Button 0 is valid, so only negative numbers mean no
    // button, while a key of 0 or less means none: button -1 with key 65 shows keyToText(65).
    if (binding.sdlButton >= 0)
        m_bindingLabel->setText(ControlsSettings::instance()->getControllerKeyNames().value(binding.sdlButton));
    else if (binding.keyboardKey <= 0)
        m_bindingLabel->setText(tr("None"));
    else
        m_bindingLabel->setText(keyToText(binding.keyboardKey));
}

void HotkeyBindingRow::setWaiting(bool waiting)
{
    if (waiting)
        m_bindingLabel->setText(tr("..."));
}

void HotkeyBindingRow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void HotkeyBindingRow::retranslate()
{
    // Each name is a literal inside tr() so that Qt's translation tools can collect it; an action
    // outside the list gets an empty name.
    switch (m_action) {
    case ActionHotkeySettings::Play:
        m_nameLabel->setText(tr("Play"));
        break;
    case ActionHotkeySettings::PauseResume:
        m_nameLabel->setText(tr("Pause/Resume"));
        break;
    case ActionHotkeySettings::Restart:
        m_nameLabel->setText(tr("Restart"));
        break;
    case ActionHotkeySettings::FastForward:
        m_nameLabel->setText(tr("Fast Forward"));
        break;
    case ActionHotkeySettings::Rewind:
        m_nameLabel->setText(tr("Rewind"));
        break;
    case ActionHotkeySettings::Fullscreen:
        m_nameLabel->setText(tr("Fullscreen"));
        break;
    default:
        m_nameLabel->clear();
        break;
    }
}
