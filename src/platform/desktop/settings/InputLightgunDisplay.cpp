/*
 * Shows the light gun's held buttons by keeping them as a bit mask and using the whole mask as the
 * control id. Each press or release hides the element of the old mask and shows that of the new
 * one.
 */
#include "platform/desktop/settings/InputLightgunDisplay.h"

#include <QMouseEvent>

InputLightgunDisplay::InputLightgunDisplay(const QString& prefix, QWidget* parent)
    : InputDisplayBase(QStringLiteral(":/illustrations/%0_lightgun.svg").arg(prefix), parent)
{
    initialize();
}

void InputLightgunDisplay::mousePress(QMouseEvent* event)
{
    const int previous = m_pressedButtons;
    m_pressedButtons |= int(event->button());
    // With left held (1), pressing right makes the mask 3: the trigger element for 1 goes and
    // turbo for 3 appears. Releasing left then leaves 2, which shows the cursor element.
    if (previous != 0)
        defocusButton(uint(previous));
    focusButton(uint(m_pressedButtons));
}

void InputLightgunDisplay::mouseRelease(QMouseEvent* event)
{
    const int previous = m_pressedButtons;
    m_pressedButtons &= ~int(event->button());
    defocusButton(uint(previous));
    if (m_pressedButtons != 0)
        focusButton(uint(m_pressedButtons));
}

void InputLightgunDisplay::cleanup()
{
    // Without this reset, a button whose release never arrived would stay in the mask and spoil
    // later combinations.
    m_pressedButtons = 0;
    InputDisplayBase::cleanup();
}

void InputLightgunDisplay::initialize()
{
    setupElements();
    load();
}

void InputLightgunDisplay::setupElements()
{
    m_selectedElements.append({QStringLiteral("trigger_selected"), nullptr, uint(Qt::LeftButton)});
    m_selectedElements.append({QStringLiteral("cursor_selected"), nullptr, uint(Qt::RightButton)});
    m_selectedElements.append({QStringLiteral("pause_selected"), nullptr, uint(Qt::MiddleButton)});
    m_selectedElements.append(
        {QStringLiteral("turbo_selected"), nullptr, uint(Qt::LeftButton) | uint(Qt::RightButton)});
}
