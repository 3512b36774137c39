/*
 * Gives a list entry its hover look by swapping inline style sheets on enter and leave. The object
 * name decides which look applies, and the owning list changes that name when another entry
 * becomes active.
 */
#include "platform/desktop/play/EmulatorControlsDropdownLabel.h"

#include <QEnterEvent>

const QString EmulatorControlsDropdownLabel::ActiveObjectName = QStringLiteral("activeShaderLabel");

EmulatorControlsDropdownLabel::EmulatorControlsDropdownLabel(QWidget* parent) : ClickableLabel(parent)
{
    setAutoFillBackground(true);
    setContentsMargins(8, 6, 8, 6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void EmulatorControlsDropdownLabel::enterEvent(QEnterEvent* event)
{
    ClickableLabel::enterEvent(event);
    // The active entry keeps its green while hovered.
    if (objectName() != ActiveObjectName)
        setStyleSheet(QStringLiteral("color: #ffffff; background-color: rgba(255, 255, 255, 0.25);"));
}

void EmulatorControlsDropdownLabel::leaveEvent(QEvent* event)
{
    ClickableLabel::leaveEvent(event);
    // The name is read again here because a click during the hover may have made this entry the
    // active one.
    if (objectName() == ActiveObjectName)
        setStyleSheet(QStringLiteral("color: #50C878; font-weight: 800; background-color: transparent;"));
    else
        setStyleSheet(QStringLiteral("color: #bbb; background-color: transparent;"));
}
