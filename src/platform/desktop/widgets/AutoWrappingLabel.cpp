/*
 * Reports a size hint computed from the current width, and asks the layout to look again after
 * each resize or show, since the height needed changes with the width.
 */
#include "platform/desktop/widgets/AutoWrappingLabel.h"

AutoWrappingLabel::AutoWrappingLabel(QWidget* parent) : QLabel(parent)
{
    setWordWrap(true);
}

AutoWrappingLabel::AutoWrappingLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setWordWrap(true);
}

QSize AutoWrappingLabel::sizeHint() const
{
    return QSize(width(), heightForWidth(width()));
}

bool AutoWrappingLabel::hasHeightForWidth() const
{
    // With false, layouts take the height from sizeHint().
    return false;
}

void AutoWrappingLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    updateGeometry();
}

void AutoWrappingLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    updateGeometry();
}
