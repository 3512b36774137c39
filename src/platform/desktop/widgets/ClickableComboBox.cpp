/*
 * Changes how a combo box takes input and paints: only left presses are acted on, keys are passed
 * on, and the text is drawn by hand over an empty box.
 */
#include "platform/desktop/widgets/ClickableComboBox.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

ClickableComboBox::ClickableComboBox(QWidget* parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void ClickableComboBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Emitted before the base class opens the popup, so a directly connected slot can still change
    // the items.
    emit onClicked();
    QComboBox::mousePressEvent(event);
}

void ClickableComboBox::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
}

void ClickableComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QString text = option.currentText;
    // Cleared so that the style draws only the box; the shortened text follows below.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (text.isEmpty())
        return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(field, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font()).elidedText(text, Qt::ElideRight, field.width()));
}
