#pragma once

#include "platform/desktop/settings/BaseSettingsCategory.h"

#include <libretro.h>

#include <QString>

// A category heading of the emulator screen, for one category key of a core or of the program.
class EmulatorSettingsScreenCategory : public BaseSettingsCategory
{
    Q_OBJECT

public:
    EmulatorSettingsScreenCategory(const retro_core_option_v2_category& category, QWidget* parent = nullptr);
    ~EmulatorSettingsScreenCategory() override;

    const QString& key() const { return categoryKey; }
    QLabel* getTitleLabel() const { return title; }
    AutoWrappingLabel* getDescriptionLabel() const { return description; }

private:
    QString categoryKey;
};
