/*
 * Measures and paints the label's text through the same line-breaking routine, so the size
 * reported to the parent layout fits what is drawn. Each size query and each repaint builds a
 * temporary QTextLayout, runs layOut() on it at its own width and accounts for the same
 * textMargins(). No layout is kept between calls, so a changed text, font or width needs no
 * invalidation here.
 */
#include "platform/desktop/widgets/WordBreakingLabel.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

WordBreakingLabel::WordBreakingLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(text);
}

// QRect::right() is left + width - 1, hence the extra - 1: in a label 100 wide whose contents end
// at x = 97, the right side is 100 - 97 - 1 = 2, plus margin().
QMargins WordBreakingLabel::textMargins() const
{
    const QRect contents = contentsRect();
    return QMargins(contents.left() + margin(), contents.top() + margin(), width() - contents.right() - 1 + margin(),
                    height() - contents.bottom() - 1 + margin());
}

QSizeF WordBreakingLabel::layOut(QTextLayout& layout, qreal width) const
{
    QString text = this->text();
    // QTextLayout breaks lines at the line separator character, not at a newline.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(text);
    layout.setFont(font());
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(layoutDirection());
    layout.setTextOption(option);
    QSizeF lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The line is broken here, so its height and natural width can be read only afterwards.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, lines.height()));
        lines = QSizeF(std::max(lines.width(), line.naturalTextWidth()), lines.height() + line.height());
    }
    layout.endLayout();
    return lines;
}

int WordBreakingLabel::heightForWidth(int width) const
{
    // Applies the style sheet's font and margins first, as a layout may ask before the widget is
    // shown.
    ensurePolished();
    const QMargins margins = textMargins();
    QTextLayout layout;
    // With side margins of 10 each, a width of 15 is laid out at 0, not at -5.
    const QSizeF lines = layOut(layout, std::max(0, width - margins.left() - margins.right()));
    return int(std::ceil(lines.height())) + margins.top() + margins.bottom();
}

QSize WordBreakingLabel::sizeHint() const
{
    ensurePolished();
    const QMargins margins = textMargins();
    QTextLayout layout;
    const QSizeF lines = layOut(layout, QWIDGETSIZE_MAX);
    return QSize(int(std::ceil(lines.width())), int(std::ceil(lines.height()))).grownBy(margins);
}

QSize WordBreakingLabel::minimumSizeHint() const
{
    ensurePolished();
    const QMargins margins = textMargins();
    // At no width every line holds one character: the widest of them is the least width the text can have.
    QTextLayout layout;
    const qreal widest = layOut(layout, 0).width();
    // One line is enough as the minimum height; heightForWidth() reports what the wrapped text
    // needs.
    return QSize(int(std::ceil(widest)), fontMetrics().height()).grownBy(margins);
}

void WordBreakingLabel::paintEvent(QPaintEvent* event)
{
    // Draws the frame only; QLabel's own version would also paint the text, with its own wrapping.
    QFrame::paintEvent(event);
    const QRect area = rect().marginsRemoved(textMargins());
    QTextLayout layout;
    const qreal lines = layOut(layout, area.width()).height();
    qreal top = area.top();
    // In an area 50 high, 30 of text starts 10 down when centred and 20 down at the bottom; text
    // taller than the area starts at the top.
    if (alignment() & Qt::AlignVCenter)
        top += std::max(0.0, (area.height() - lines) / 2);
    else if (alignment() & Qt::AlignBottom)
        top += std::max(0.0, area.height() - lines);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, QPointF(area.left(), top));
}
