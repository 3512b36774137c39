#pragma once

#include "platform/desktop/settings/BaseSettingsScreenOption.h"

#include <libretro.h>

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

struct EmulatorOptionValue
{
    const char* value = nullptr;
    QString label;
};

// One of the program's own play options, shaped as a core's version-2 definition with its texts held as QString.
struct EmulatorOptionDefinition
{
    const char* key = nullptr;
    QString desc;
    const char* desc_categorized = nullptr;
    QString info;
    const char* info_categorized = nullptr;
    const char* category_key = nullptr;
    EmulatorOptionValue values[RETRO_NUM_CORE_OPTION_VALUES_MAX];
    const char* default_value = nullptr;
};

// A drop-down row of the emulator screen bound to "retro_core_option:" + its key. It holds its own copy of every
// text of its definition, so it outlives the core library that registered it.
class EmulatorSettingsScreenOption : public BaseSettingsScreenOption
{
    Q_OBJECT

public:
    EmulatorSettingsScreenOption(const retro_core_option_v2_definition& coreDefinition, QWidget* parent = nullptr);
    EmulatorSettingsScreenOption(const EmulatorOptionDefinition& programDefinition, QWidget* parent = nullptr);
    ~EmulatorSettingsScreenOption() override;

    const retro_core_option_v2_definition& getDefinition() const { return definition; }
    QString key() const { return QString::fromUtf8(definition.key); }
    QString settingsKey() const;
    void loadValue();
    // Valid until the next call.
    const char* currentValue();
    void setDescription(const QString& text);
    void addItem(const QString& text, const QVariant& value);
    void clearItems();
    AutoWrappingLabel* getDescriptionLabel() const { return description; }
    QLabel* getTitleLabel() const { return title; }

private:
    const char* own(const char* text);
    const char* own(const QString& text);
    void toDefinition(const EmulatorOptionDefinition& programDefinition);
    void setup(const QString& desc, const QString& info);
    void addValues();

    retro_core_option_v2_definition definition{};
    std::vector<std::unique_ptr<char[]>> ownedStrings;
    QByteArray currentValueText;
};
