#include "platform/desktop/widgets/PressableButtonAccessible.h"

#include <QPushButton>

namespace {

// Qt asks for a button's interface as soon as the button is built, before it is made checkable: every push button
// without a menu gets this face, which answers as Qt's does while the button is not checkable.
QAccessibleInterface* pushButtonFactory(const QString& className, QObject* object)
{
    Q_UNUSED(className);
    auto* button = qobject_cast<QPushButton*>(object);
    if (!button || button->menu())
        return nullptr;
    return new PressableButtonAccessible(button);
}

} // namespace

PressableButtonAccessible::PressableButtonAccessible(QPushButton* button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

void PressableButtonAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(pushButtonFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QPushButton* PressableButtonAccessible::button() const
{
    return static_cast<QPushButton*>(widget());
}

QString PressableButtonAccessible::text(QAccessible::Text t) const
{
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty()) {
        // As the button draws it: "&&" is one "&", a lone "&" marks the shortcut and is not drawn.
        const QString drawn = button()->text();
        for (qsizetype i = 0; i < drawn.size(); ++i) {
            if (drawn.at(i) == QLatin1Char('&') && ++i == drawn.size())
                break;
            text.append(drawn.at(i));
        }
    }
    return text;
}

QAccessible::State PressableButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = button()->isCheckable();
    state.checked = button()->isChecked();
    state.pressed = button()->isDown();
    state.defaultButton = button()->isDefault();
    return state;
}

QStringList PressableButtonAccessible::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled())
        names << pressAction();
    names << QAccessibleWidget::actionNames();
    return names;
}

void PressableButtonAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction() || actionName == toggleAction()) {
        if (widget()->isEnabled())
            button()->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList PressableButtonAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == pressAction()) {
        const QKeySequence shortcut = button()->shortcut();
        if (!shortcut.isEmpty())
            return {shortcut.toString(QKeySequence::NativeText)};
    }
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
