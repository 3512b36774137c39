/*
 * Shared helpers that place windows, close message boxes, build small widgets, decode icons and
 * hand web addresses to the browser. The centring functions differ in the rectangle they take and
 * the coordinates it is in; they do nothing when the widget or its reference is missing, except
 * centerInRect(), which needs a valid widget. No state is kept between calls.
 */
#include "platform/desktop/widgets/uiutil.h"

#include "services/WebServicePolicy.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QImage>
#include <QMessageBox>
#include <QScreen>

namespace uiutil {

void centerInRect(QWidget* widget, QPoint topLeft, QSize size)
{
    // A 300 x 200 widget in an 800 x 600 area at (100, 50) moves to (350, 250). move() counts from
    // the parent for a child and from the screen for a window, so topLeft must be in the same
    // coordinates.
    widget->move(topLeft.x() + (size.width() - widget->width()) / 2,
                 topLeft.y() + (size.height() - widget->height()) / 2);
}

void centerOnActiveWindow(QWidget* widget)
{
    QWidget* active = QApplication::activeWindow();
    if (!widget || !active) {
        return;
    }
    centerInRect(widget, active->mapToGlobal(QPoint(0, 0)), active->size());
}

void centerOnWidget(QWidget* widget, QWidget* reference)
{
    if (!widget || !reference) {
        return;
    }
    // geometry() is relative to the reference's parent, which suits two widgets with the same
    // parent or two windows.
    centerInRect(widget, reference->geometry().topLeft(), reference->geometry().size());
}

void centerOnWidgetGlobal(QWidget* widget, QWidget* reference)
{
    if (!widget || !reference) {
        return;
    }
    // The global position suits a window centred on a widget nested inside another window.
    centerInRect(widget, reference->mapToGlobal(QPoint(0, 0)), reference->size());
}

void centerOnScreen(QWidget* widget)
{
    if (!widget || !widget->screen()) {
        return;
    }
    // Leaves out task bars and docks; left and top are added because a second screen need not
    // start at 0.
    const QRect available = widget->screen()->availableGeometry();
    widget->move(available.left() + (available.width() - widget->width()) / 2,
                 available.top() + (available.height() - widget->height()) / 2);
}

bool isOutsideAvailableGeometry(QWidget* widget)
{
    if (!widget || !widget->screen()) {
        return false;
    }
    const QRect available = widget->screen()->availableGeometry();
    // Includes the title bar and borders. A frame ending exactly on the edge counts as inside.
    const QRect frame = widget->frameGeometry();
    return frame.left() < available.left() || frame.top() < available.top() || frame.right() > available.right() ||
           frame.bottom() > available.bottom();
}

void closeAllMessageBoxes()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        // The cast also matches classes derived from QMessageBox. close() is a request, which a
        // box without an escape button ignores.
        if (qobject_cast<QMessageBox*>(window)) {
            window->close();
        }
    }
}

QGraphicsDropShadowEffect* createDropShadowEffect(QObject* parent, int xOffset, int yOffset, int blurRadius,
                                                  const QColor& color)
{
    auto* effect = new QGraphicsDropShadowEffect(parent);
    effect->setOffset(xOffset, yOffset);
    effect->setColor(color);
    effect->setBlurRadius(blurRadius);
    return effect;
}

QString literalButtonText(const QString& text)
{
    QString literal = text;
    return literal.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QWidget* wrapInRow(QWidget* inner, int fixedWidth)
{
    // The parent is read before addWidget() moves inner into the wrapper. If inner has no parent,
    // neither has the wrapper, and the caller owns it.
    auto* wrapper = new QWidget(inner->parentWidget());
    auto* layout = new QHBoxLayout(wrapper);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(inner);
    if (fixedWidth > 0)
        wrapper->setFixedWidth(fixedWidth);
    return wrapper;
}

QPixmap decodeIcon(const QByteArray& bytes, int side)
{
    // The limit applies to the encoded bytes and is checked before any decoding.
    if (bytes.isEmpty() || bytes.size() > MaxIconBytes)
        return QPixmap();
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return QPixmap();
    // With side 16, a 64 x 32 image becomes 16 x 8.
    return QPixmap::fromImage(image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool openWebPage(const QUrl& url)
{
    if (!WebServicePolicy::isPermitted(url)) {
        qWarning().noquote() << "Not opening the address" << WebServicePolicy::loggedUrl(url);
        return false;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace uiutil
