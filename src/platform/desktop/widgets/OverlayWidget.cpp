/*
 * Paints a dimming layer with a rounded hole; each new highlight rectangle is stored and triggers
 * a repaint.
 */
#include "platform/desktop/widgets/OverlayWidget.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>

OverlayWidget::OverlayWidget(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    opacityEffect = new QGraphicsOpacityEffect(this);
    // Applies to the whole painted result, so the opaque black and the frame both show at 70
    // percent.
    opacityEffect->setOpacity(0.7);
    setGraphicsEffect(opacityEffect);
}

void OverlayWidget::setHighlightRect(const QRect& rect)
{
    // Leaves 5 pixels free on each side: a 100 by 30 widget gets a 110 by 40 highlight.
    highlight = rect.adjusted(-5, -5, 5, 5);
    update();
}

void OverlayWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::transparent);
    QPainterPath path;
    path.addRect(rect());
    // Until a highlight is set, the whole area is dimmed.
    if (!highlight.isNull()) {
        const QRectF inner = QRectF(highlight).adjusted(1.5, 1.5, -1.5, -1.5);
        path.addRoundedRect(inner, 5, 5, Qt::AbsoluteSize);
        // The hole lies inside both shapes, an even count, so the fill leaves it out.
        path.setFillRule(Qt::OddEvenFill);
        painter.setPen(QPen(frameColor, 2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(inner, 5, 5);
    }
    painter.fillPath(path, dimColor);
}
