/*
 * Keeps a checkable button's icon in step with its checked state by loading one of two resource
 * icons whenever the toggled signal fires.
 */
#include "platform/desktop/play/TogglableChangingButton.h"

#include "platform/desktop/widgets/PressableButtonAccessible.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QIcon>

TogglableChangingButton::TogglableChangingButton(const QString& name, QSize iconSize, bool initialState,
                                                 QWidget* parent)
    : QPushButton(parent), buttonIconSize(iconSize), name(name), initialState(initialState)
{
    PressableButtonAccessible::install();
    uiutil::setObjectAndAccessibleName(this, this, name);
    setMinimumHeight(30);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("background-color: none; border: none;"));
    setIconSize(iconSize);
    setCheckable(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    setFocusPolicy(Qt::NoFocus);
    // The first icon is set by hand: the toggled signal is connected only further down, and
    // setChecked(false) on a new button would emit nothing anyway.
    switchIcon(initialState);
    setChecked(initialState);
    connect(this, &QPushButton::toggled, this, &TogglableChangingButton::switchIcon);
}

QString TogglableChangingButton::iconPath(const QString& name, bool state)
{
    // The name "volume" with state true gives ":/icons/volume-1.svg", with false
    // ":/icons/volume-0.svg".
    return QStringLiteral(":/icons/%1-%2.svg").arg(name).arg(state ? 1 : 0);
}

void TogglableChangingButton::switchIcon(bool state)
{
    setIcon(QIcon(iconPath(name, state)));
}

void TogglableChangingButton::reset()
{
    switchIcon(initialState);
}
