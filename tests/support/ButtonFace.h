#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>

// What a user sees and hears of a button's text.
namespace ButtonFace {

// What a button draws of its text: "&&" as "&", a lone "&" not at all (it underlines the character after it).
inline QString drawnText(const QAbstractButton* button)
{
    static const QRegularExpression marker(QStringLiteral("&(.?)"));
    return button->text().replace(marker, QStringLiteral("\\1"));
}

inline QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// The text a tooltip shows, rich or plain.
inline QString toolTipText(const QWidget* widget)
{
    if (!Qt::mightBeRichText(widget->toolTip()))
        return widget->toolTip();
    QTextDocument document;
    document.setHtml(widget->toolTip());
    return document.toPlainText();
}

// The width the button's style leaves its text.
inline int textRoom(const QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (button->isFlat())
        option.features |= QStyleOptionButton::Flat;
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
}

} // namespace ButtonFace
