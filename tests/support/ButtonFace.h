#pragma once

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

// What a user sees of a button's text.
namespace ButtonFace {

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
