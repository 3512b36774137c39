#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QStringList>
#include <QWidget>

// What a screen reader or a switch user does with a button: run the first action its accessible interface offers.
// False when the widget offers no action.
inline bool triggerFirstAccessibleAction(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    QAccessibleActionInterface* actions = face ? face->actionInterface() : nullptr;
    if (!actions)
        return false;
    const QStringList names = actions->actionNames();
    if (names.isEmpty())
        return false;
    actions->doAction(names.first());
    return true;
}
