/*
 * Paints a small square whose fill and border colours can be set at once or faded. animateTo runs
 * two property animations, which write through the Qt properties into the two setters; a setter
 * stores its colour and asks for a repaint, and paintEvent draws from the stored colours.
 */
#include "platform/desktop/pages/AnimatedCell.h"

#include <QPainter>
#include <QPropertyAnimation>

const QColor AnimatedCell::EmptyBackground = QColor(QStringLiteral("#323A46"));
const QColor AnimatedCell::EmptyBorder = QColor(QStringLiteral("#424242"));

AnimatedCell::AnimatedCell(QWidget* parent) : QWidget(parent)
{
    setFixedSize(14, 14);
    // The property is found by its name string, which must match the Q_PROPERTY declaration.
    backgroundAnimation = new QPropertyAnimation(this, "backgroundColor", this);
    borderAnimation = new QPropertyAnimation(this, "borderColor", this);
    for (QPropertyAnimation* animation : {backgroundAnimation, borderAnimation}) {
        animation->setDuration(300);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
    }
}

void AnimatedCell::setBackgroundColor(const QColor& color)
{
    if (color == background)
        return;
    background = color;
    update();
}

void AnimatedCell::setBorderColor(const QColor& color)
{
    if (color == border)
        return;
    border = color;
    update();
}

void AnimatedCell::animateTo(const QColor& newBackground, const QColor& newBorder, int durationMs)
{
    // A fade still running would overwrite the new colours on its next tick.
    backgroundAnimation->stop();
    borderAnimation->stop();
    if (durationMs <= 0) {
        setBackgroundColor(newBackground);
        setBorderColor(newBorder);
        return;
    }
    backgroundAnimation->setDuration(durationMs);
    borderAnimation->setDuration(durationMs);
    // Starting from the present colour lets an interrupted fade go on without a jump.
    backgroundAnimation->setStartValue(background);
    backgroundAnimation->setEndValue(newBackground);
    borderAnimation->setStartValue(border);
    borderAnimation->setEndValue(newBorder);
    backgroundAnimation->start();
    borderAnimation->start();
}

void AnimatedCell::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(background);
    // Half of the 2 pixel pen falls outside the outline, so a 1 pixel inset keeps the border
    // inside the widget.
    painter.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 3, 3, Qt::AbsoluteSize);
}
