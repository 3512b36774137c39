/*
 * Shows the mouse buttons on the reader's mouse picture by using each Qt button value directly as
 * the control id. It keeps no button state of its own, so left and right can be lit together, and
 * a button without an element changes nothing.
 */
#include "platform/desktop/settings/InputMouseDisplay.h"

#include <QMouseEvent>

InputMouseDisplay::InputMouseDisplay(const QString& prefix, QWidget* parent)
    : InputDisplayBase(QStringLiteral(":/illustrations/%0_mouse.svg").arg(prefix), parent)
{
    initialize();
}

void InputMouseDisplay::mousePress(QMouseEvent* event)
{
    focusButton(uint(event->button()));
}

void InputMouseDisplay::mouseRelease(QMouseEvent* event)
{
    defocusButton(uint(event->button()));
}

void InputMouseDisplay::initialize()
{
    setupElements();
    load();
}

void InputMouseDisplay::setupElements()
{
    m_selectedElements.append({QStringLiteral("left_selected"), nullptr, uint(Qt::LeftButton)});
    m_selectedElements.append({QStringLiteral("right_selected"), nullptr, uint(Qt::RightButton)});
}
