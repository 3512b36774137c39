/*
 * Builds the status text and the build indicator side by side and sets the indicator's text again
 * when the language changes.
 */
#include "platform/desktop/window/NavbarDeviceStatus.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

NavbarDeviceStatus::NavbarDeviceStatus(bool showBuildIndicator, QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    statusLabel = new QLabel(this);
    // Created even when it is not to be shown, so retranslate() and the getter have a label in
    // both cases. Without a parent it stays out of the layout and belongs to the destructor.
    buildIndicator = new QLabel(showBuildIndicator ? this : nullptr);
    buildIndicator->setObjectName(QStringLiteral("buildIndicatorLabel"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    layout->addWidget(statusLabel);
    if (showBuildIndicator) {
        buildIndicator->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        layout->addWidget(buildIndicator);
    }
    retranslate();
}

NavbarDeviceStatus::~NavbarDeviceStatus()
{
    // With a parent, Qt deletes the label along with this widget.
    if (!buildIndicator->parent())
        delete buildIndicator;
}

void NavbarDeviceStatus::retranslate()
{
    buildIndicator->setText(tr("Nightly"));
}

void NavbarDeviceStatus::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}
