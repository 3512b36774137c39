/*
 * Keeps a button's START or STOP label together with its locked or unlocked look. A toggle flips
 * the label and locks the button, and a single-shot timer unlocks it again. The checked state is
 * used only as the dark look of a locked button, so it is set and cleared together with the
 * enabled state.
 */
#include "platform/desktop/pages/StartControllerButton.h"

#include "platform/desktop/widgets/PressableButtonAccessible.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QTimer>

StartControllerButton::StartControllerButton(QWidget* parent, const QString& text) : QPushButton(text, parent)
{
    PressableButtonAccessible::install();
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("StartControllerButton"));
    setGraphicsEffect(uiutil::createDropShadowEffect(this, 5, 5, 30, QColor(0, 0, 0, 100)));

    m_enableTimer = new QTimer(this);
    m_enableTimer->setSingleShot(true);
    // A coarse timer may fire up to 5 % early: a click in those last milliseconds would be taken.
    m_enableTimer->setTimerType(Qt::PreciseTimer);
    m_enableTimer->setInterval(m_enableDelayMs);
    connect(m_enableTimer, &QTimer::timeout, this, &StartControllerButton::enable);
    // Replaces the text given to the constructor, so the label depends only on the state and the
    // language.
    retranslate();
}

void StartControllerButton::retranslate()
{
    setText(m_isStart ? tr("START") : tr("STOP"));
}

void StartControllerButton::enable()
{
    setChecked(false);
    setEnabled(true);
    setCursor(Qt::PointingHandCursor);
}

void StartControllerButton::disable()
{
    setChecked(true);
    setEnabled(false);
    setCursor(Qt::ArrowCursor);
}

// Hides the non-virtual QAbstractButton::toggle, which flips only the checked state and is what a
// call through a base pointer would run. Calling this again during the 500 ms lock restarts the
// timer and so extends the lock.
void StartControllerButton::toggle()
{
    setChecked(true);
    setEnabled(false);
    setCursor(Qt::ArrowCursor);
    m_isStart = !m_isStart;
    retranslate();
    m_enableTimer->start();
}

// Unlike enable, this also returns the label to START.
void StartControllerButton::reset()
{
    setChecked(false);
    setEnabled(true);
    setCursor(Qt::PointingHandCursor);
    m_isStart = true;
    retranslate();
}

// The hover shade divides the colour's brightness by 1.25, so 250 becomes 200. The checked rules
// keep a locked button dark.
void StartControllerButton::setTheme(QColor color)
{
    setStyleSheet(QStringLiteral("StartControllerButton { background-color: %1; }"
                                 "StartControllerButton:checked { background-color: #1a1a1a; }"
                                 "StartControllerButton:checked:hover { background-color: #1a1a1a; }"
                                 "StartControllerButton:hover { background-color: %2; }")
                      .arg(color.name(QColor::HexRgb), color.darker(125).name(QColor::HexRgb)));
}

void StartControllerButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QPushButton::changeEvent(event);
}
