/*
 * Builds a row of icon buttons from a fixed table of effects and keeps the name of the chosen one.
 * A click runs two slots in turn: effectClicked stores the name, then setActiveEffect moves the
 * check mark, and both act only on an effect marked available. Texts are assigned by name in
 * retranslate, once at construction and again on each language change.
 */
#include "platform/desktop/settings/DeviceEffectConfigurator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>

// The buttons appear in this order. retranslate compares the names literally, so a row whose name
// has no branch there keeps its label as the button text.
const QList<DeviceEffectType> DeviceEffectTypes{
    {QStringLiteral("Static"), QStringLiteral("Static"), QStringLiteral(":/icons/static.svg"), true},
    {QStringLiteral("Dark"), QStringLiteral("Dark"), QStringLiteral(":/icons/dark.svg"), true},
    {QStringLiteral("Pulse"), QStringLiteral("Pulse"), QStringLiteral(":/icons/pulse.svg"), false},
    {QStringLiteral("Strobe"), QStringLiteral("Strobe"), QStringLiteral(":/icons/strobe.svg"), false},
};

namespace {
const QString StaticEffect = QStringLiteral("Static");
}

DeviceEffectTypeButton::DeviceEffectTypeButton(const DeviceEffectType& type, QWidget* parent)
    : QToolButton(parent), type(type)
{
    setIcon(QIcon(type.icon));
    setIconSize(QSize(50, 50));
    // The stylesheet draws an unavailable effect on this property; the button itself stays enabled.
    setProperty("isEnabled", type.available);
    setCheckable(true);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    if (type.available)
        setCursor(Qt::PointingHandCursor);
    setText(type.label);
}

DeviceEffectConfigurator::DeviceEffectConfigurator(QWidget* parent)
    : QWidget(parent), layout(new QHBoxLayout()), active(StaticEffect)
{
    layout->setSpacing(20);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const DeviceEffectType& type : DeviceEffectTypes) {
        auto* button = new DeviceEffectTypeButton(type, this);
        buttons.append(button);
        layout->addWidget(button, 0);
        connect(button, &QAbstractButton::clicked, this, &DeviceEffectConfigurator::effectClicked);
        connect(button, &QAbstractButton::clicked, this, &DeviceEffectConfigurator::setActiveEffect);
        // What is shown selected is what Save sends from the start.
        if (type.name == active)
            button->setChecked(true);
    }
    setLayout(layout);
    retranslate();
}

void DeviceEffectConfigurator::effectClicked()
{
    // When no signal is being delivered, sender() is null and active stays as it is.
    auto* button = qobject_cast<DeviceEffectTypeButton*>(sender());
    if (button && button->effectType().available)
        active = button->effectType().name;
}

void DeviceEffectConfigurator::setActiveEffect(bool checked)
{
    Q_UNUSED(checked);
    auto* clicked = qobject_cast<DeviceEffectTypeButton*>(sender());
    if (!clicked || !clicked->effectType().available)
        return;
    // Qt has already toggled the checkable button when clicked arrives, so a second click on the
    // selected effect has just unchecked it. Clearing all buttons and then checking this one puts
    // the mark back. setChecked emits toggled, not clicked, so these slots are not started again.
    for (DeviceEffectTypeButton* button : qAsConst(buttons))
        button->setChecked(false);
    clicked->setChecked(true);
}

void DeviceEffectConfigurator::retranslate()
{
    for (DeviceEffectTypeButton* button : qAsConst(buttons)) {
        const QString& name = button->effectType().name;
        if (name == QLatin1String("Static"))
            button->setText(tr("Static"));
        else if (name == QLatin1String("Dark"))
            button->setText(tr("Dark"));
        else if (name == QLatin1String("Pulse"))
            button->setText(tr("Pulse"));
        else if (name == QLatin1String("Strobe"))
            button->setText(tr("Strobe"));
    }
}

void DeviceEffectConfigurator::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
