#pragma once

#include "platform/desktop/settings/BaseSettingsCategory.h"

class VistrelSettingsScreen;

// A category heading of the general screen: 1 General, 2 Data.
class VistrelSettingsCategory : public BaseSettingsCategory
{
    Q_OBJECT

public:
    VistrelSettingsCategory(const quint8& category, VistrelSettingsScreen* screen);

    quint8 category() const { return categoryId; }

private:
    quint8 categoryId;
};
