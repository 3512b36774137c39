/*
 * Turns a label into a press target for one control binding: setBinding fills in the text and the
 * axis rule, and a left press hands the label itself to the listener.
 */
#include "platform/desktop/widgets/ClickableLabel.h"

#include "input/ControlsSettings.h"

#include <QKeySequence>
#include <QMouseEvent>

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent)
{
}

void ClickableLabel::setBinding(const QString& deviceIdentifier, VidPidPairs::Pid, int, const QString& gameControlName,
                                int code)
{
    setObjectName(gameControlName);
    const ControlsSettings* controls = ControlsSettings::instance();
    if (deviceIdentifier == QLatin1String("Keyboard"))
        setText(QKeySequence(code).toString(QKeySequence::PortableText));
    else if (code < 0)
        setText(tr("None"));
    else
        setText(controls->getControllerKeyNames().value(code));
    // A control without an entry in the flags table gets 0, not the initial -1.
    m_axisRule = controls->getButtonFlags().value(gameControlName, 0);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit onClicked(this);
}
