/*
 * Removes margins and spacing, so the screen shown fills the whole area.
 */
#include "platform/desktop/settings/SettingsWindowScreenStack.h"

SettingsWindowScreenStack::SettingsWindowScreenStack(QWidget* parent) : QStackedLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}
