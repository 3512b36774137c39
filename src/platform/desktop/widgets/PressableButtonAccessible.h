#pragma once

#include <QAccessibleWidget>

class QPushButton;

// The accessible face of a push button. Qt's own offers a checkable button only "Toggle", which flips the checked
// state without the click the program reacts to; this one offers "Press", which clicks the button as a pointer does,
// checkable or not.
class PressableButtonAccessible : public QAccessibleWidget
{
public:
    explicit PressableButtonAccessible(QPushButton* button);

    // Makes every push button without a menu created from now on use this face. Safe to call more than once.
    static void install();

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QPushButton* button() const;
};
