#pragma once

#include <libretro.h>

#include <QByteArray>
#include <QMap>
#include <QString>

#include <deque>
#include <memory>
#include <vector>

// A deep copy of the option records a core sends: every string and array is the copy's own, so nothing of it points
// into the core library. The core's texts are bounded and its lists cut at fixed limits.
class CoreOptionsCopy
{
public:
    static constexpr int MaxDefinitions = 1024;
    static constexpr int MaxCategories = 256;
    static constexpr int MaxTextLength = 4096;

    static std::unique_ptr<CoreOptionsCopy> fromIntl(const retro_core_options_intl& options);
    static std::unique_ptr<CoreOptionsCopy> fromV2(const retro_core_options_v2& options);
    static std::unique_ptr<CoreOptionsCopy> fromV2Intl(const retro_core_options_v2_intl& options);
    // A version-0 registration ("Description; first|second|...") as a version-1 one: the text before "; " is the
    // description, the values are split at "|" and the first one is the default.
    static std::unique_ptr<CoreOptionsCopy> fromVariables(const retro_variable* variables);

    const retro_core_options_intl* intl() const { return &mIntl; }
    const retro_core_options_v2_intl* v2Intl() const { return &mV2Intl; }
    retro_core_options_v2* v2() { return &mV2Us; }

    // The default of each option of the records: its default_value when that is one of its values, else its first
    // value. The text of the user's language wins over the English one.
    static void collectDefaults(const retro_core_option_definition* definitions, QMap<QString, QByteArray>& defaults);
    static void collectDefaults(const retro_core_option_v2_definition* definitions,
                                QMap<QString, QByteArray>& defaults);
    static void collectVariableDefaults(const retro_variable* variables, QMap<QString, QByteArray>& defaults);
    static QByteArray boundedText(const char* text);
    // A core's option key becomes part of a settings key: separators or other punctuation would reach other groups.
    static bool isSafeOptionKey(const QString& key);

private:
    CoreOptionsCopy() = default;

    const char* text(const char* source);
    retro_core_option_definition* copyDefinitions(const retro_core_option_definition* source);
    retro_core_options_v2* copyV2(const retro_core_options_v2* source, retro_core_options_v2& target);
    void copyValues(const retro_core_option_value* source, retro_core_option_value* target);

    std::deque<QByteArray> mTexts;
    std::deque<std::vector<retro_core_option_definition>> mDefinitions;
    std::deque<std::vector<retro_core_option_v2_definition>> mV2Definitions;
    std::deque<std::vector<retro_core_option_v2_category>> mCategories;
    retro_core_options_intl mIntl{};
    retro_core_options_v2 mV2Us{};
    retro_core_options_v2 mV2Local{};
    retro_core_options_v2_intl mV2Intl{};
};
