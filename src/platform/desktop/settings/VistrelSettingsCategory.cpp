/*
 * Passes the screen to the base class and keeps the id that options are matched against.
 */
#include "platform/desktop/settings/VistrelSettingsCategory.h"

#include "platform/desktop/settings/VistrelSettingsScreen.h"

VistrelSettingsCategory::VistrelSettingsCategory(const quint8& category, VistrelSettingsScreen* screen)
    : BaseSettingsCategory(screen), categoryId(category)
{
}
