/*
 * Draws a panel with an arrow on top and runs its showing and closing. Showing it sizes the panel
 * and starts the fade-in; hideDropdown() starts the fade-out, and the widget is hidden when that
 * ends. While the panel is visible, the application-wide filter checks where each mouse press
 * lands and closes the panel if it is outside. Subclasses lay out their widgets inside
 * panelMargins() and draw extra parts in paintContent(), which runs after the outline.
 */
#include "platform/desktop/window/NavbarDropdownBase.h"

#include "platform/desktop/widgets/ShadowOpacityEffect.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

NavbarDropdownBase::NavbarDropdownBase(uint8_t arrowSide, double arrowOffset, QWidget* parent)
    : QWidget(parent), arrowSide(arrowSide), arrowOffset(arrowOffset)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    QCoreApplication::instance()->installEventFilter(this);

    fadeEffect = new ShadowOpacityEffect(this);
    fadeEffect->setOpacity(0);
    setGraphicsEffect(fadeEffect);
    // The real hide waits for the end of the fade, so isVisible() stays true while the panel fades
    // out.
    connect(fadeEffect, &ShadowOpacityEffect::fadeOutFinished, this, &QWidget::hide);
}

NavbarDropdownBase::~NavbarDropdownBase()
{
    // The application object may already be gone when the panel is destroyed at exit.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void NavbarDropdownBase::hideDropdown()
{
    if (!isVisible())
        return;
    if (fadeEffect)
        fadeEffect->fadeOut();
    else
        hide();
}

QMargins NavbarDropdownBase::panelMargins() const
{
    // With an arrow offset of 10 the sides get int(0.5 + 10) + 5 = 15, the top int(10 + 12) + 5 =
    // 27 and the bottom int(10 + 1) + 5 = 16.
    const int side = static_cast<int>(borderWidth / 2 + arrowOffset) + contentMargin;
    const int top = static_cast<int>(arrowOffset + arrowHeight) + contentMargin;
    const int bottom = static_cast<int>(arrowOffset + borderWidth) + contentMargin;
    return QMargins(side, top, side, bottom);
}

void NavbarDropdownBase::paintContent(QPainter* painter, const QRectF& body)
{
    Q_UNUSED(painter);
    Q_UNUSED(body);
}

bool NavbarDropdownBase::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the application passes here: only a press is looked at.
    if (event->type() != QEvent::MouseButtonPress || !isVisible())
        return QWidget::eventFilter(watched, event);
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    QWidget* target = widgetUnderPress(watched, global);
    if (target && (target == this || isAncestorOf(target)))
        return QWidget::eventFilter(watched, event);
    // An outside press closes the panel and is consumed, so the widget under the pointer does not
    // act on it. A press with no widget found counts as outside.
    hideDropdown();
    return true;
}

QWidget* NavbarDropdownBase::widgetUnderPress(QObject* receiver, const QPoint& global)
{
    // Looked up in the pressed window itself, not asked of the display server, whose window on top there may belong to
    // another program. The same answer for the press as it enters its window and as it travels up its widgets.
    QWidget* topLevel = nullptr;
    if (receiver->isWidgetType()) {
        topLevel = static_cast<QWidget*>(receiver)->window();
    } else if (receiver->isWindowType()) {
        // The press reaches the native window before any widget, so the widget that owns this
        // window has to be searched for.
        for (QWidget* candidate : QApplication::topLevelWidgets()) {
            if (candidate->windowHandle() == receiver)
                topLevel = candidate;
        }
    }
    if (!topLevel)
        return QApplication::widgetAt(global);
    QWidget* child = topLevel->childAt(topLevel->mapFromGlobal(global));
    // childAt() gives null where no child lies; the press then belongs to the window itself.
    return child ? child : topLevel;
}

void NavbarDropdownBase::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(32, 32, 32));
    painter.setPen(QPen(QColor(66, 66, 66), borderWidth));

    const double h = borderWidth / 2;
    // Inset by half the border so the one-pixel line is not cut off at the edges. At a width of
    // 250 the body runs from x 0.5 to 249.5, and its top is at 12.5, below the arrow.
    const QRectF body(h, arrowHeight + h, width() - borderWidth, height() - arrowHeight - borderWidth);
    double baseLeft = 0;
    // Side 0 measures the offset from the left: offset 10 puts the arrow's base at 10 to 30 and
    // its tip at 20. Any other value measures from the right edge of the body: 249.5 - 10 - 20 =
    // 219.5.
    if (arrowSide == 0)
        baseLeft = arrowOffset;
    else
        baseLeft = body.right() - arrowOffset - arrowWidth;
    const double baseRight = baseLeft + arrowWidth;
    const double r = cornerRadius;

    // One closed outline from the arrow's tip down its left side, around the body and back, so no
    // border line crosses the arrow's base.
    QPainterPath path;
    path.moveTo((baseLeft + baseRight) / 2, h);
    path.lineTo(baseLeft, body.top());
    path.lineTo(body.left() + r, body.top());
    path.quadTo(body.topLeft(), QPointF(body.left(), body.top() + r));
    path.lineTo(body.left(), body.bottom() - r);
    path.quadTo(body.bottomLeft(), QPointF(body.left() + r, body.bottom()));
    path.lineTo(body.right() - r, body.bottom());
    path.quadTo(body.bottomRight(), QPointF(body.right(), body.bottom() - r));
    path.lineTo(body.right(), body.top() + r);
    path.quadTo(body.topRight(), QPointF(body.right() - r, body.top()));
    path.lineTo(baseRight, body.top());
    path.closeSubpath();
    painter.drawPath(path);

    // The painter still carries the border pen and the panel brush here; an override that needs
    // others must set them.
    paintContent(&painter, body);
}

void NavbarDropdownBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Fits the panel to its layout before it fades in, since texts may have changed while it was
    // hidden.
    adjustSize();
    if (fadeEffect)
        fadeEffect->fadeIn();
}
