/*
 * Copies the option lists a libretro core declares into memory of its own, and reads the default
 * of each option out of such lists. The from... factories walk the record layouts with shared
 * helpers that store strings and arrays in deques and point the copied records at them; old-style
 * variables are rebuilt in the version-1 layout. Pointers handed out by intl(), v2() and v2Intl()
 * last only as long as the copy object. The collect functions need no copy object and write
 * straight into the caller's map.
 */
#include "emulation/CoreOptionsCopy.h"

#include <algorithm>
#include <cstring>

// Reads at most MaxTextLength bytes, so a text without a terminator is cut there; the cut counts
// bytes and can fall inside a UTF-8 character. Null gives an empty array.
QByteArray CoreOptionsCopy::boundedText(const char* text)
{
    if (!text)
        return QByteArray();
    return QByteArray(text, static_cast<qsizetype>(strnlen(text, MaxTextLength)));
}

// Accepts 1 to 128 ASCII letters, digits, "_", "-" and ".". So "cpu_speed-2.x" passes, while "a/b"
// and a key with an accented letter do not.
bool CoreOptionsCopy::isSafeOptionKey(const QString& key)
{
    static constexpr qsizetype MaxOptionKeyLength = 128;
    if (key.isEmpty() || key.size() > MaxOptionKeyLength)
        return false;
    return std::all_of(key.cbegin(), key.cend(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') || c == QLatin1Char('-') ||
               c == QLatin1Char('.');
    });
}

// Stores a bounded copy and answers a pointer to it. Adding to the back of a deque leaves the
// elements already there in place, and a stored text is not changed later, so pointers given out
// earlier stay good. Null stays null, which keeps an absent field distinct from an empty one.
const char* CoreOptionsCopy::text(const char* source)
{
    if (!source)
        return nullptr;
    mTexts.push_back(boundedText(source));
    return mTexts.back().constData();
}

// Stops one short of the array size, so the last slot stays null as the end mark. The target must
// come in zeroed, because nothing here writes that mark.
void CoreOptionsCopy::copyValues(const retro_core_option_value* source, retro_core_option_value* target)
{
    for (int i = 0; i < RETRO_NUM_CORE_OPTION_VALUES_MAX - 1 && source[i].value; ++i)
        target[i] = retro_core_option_value{text(source[i].value), text(source[i].label)};
}

retro_core_option_definition* CoreOptionsCopy::copyDefinitions(const retro_core_option_definition* source)
{
    if (!source)
        return nullptr;
    std::vector<retro_core_option_definition> copies;
    for (int i = 0; i < MaxDefinitions && source[i].key; ++i) {
        retro_core_option_definition copy{};
        copy.key = text(source[i].key);
        copy.desc = text(source[i].desc);
        copy.info = text(source[i].info);
        copyValues(source[i].values, copy.values);
        copy.default_value = text(source[i].default_value);
        copies.push_back(copy);
    }
    // The zeroed record is the end mark readers look for, and it is added even when the list was
    // cut at MaxDefinitions.
    copies.push_back(retro_core_option_definition{});
    mDefinitions.push_back(std::move(copies));
    // Taken once the vector is in its final place; the list is not grown after that, which would
    // move its records.
    return mDefinitions.back().data();
}

// Answers the address of target, a member of this object, so the object must stay where it was
// created. A null source gives null and leaves target alone; a null list inside source leaves that
// pointer of target as it was, null in the zeroed members the factories pass.
retro_core_options_v2* CoreOptionsCopy::copyV2(const retro_core_options_v2* source, retro_core_options_v2& target)
{
    if (!source)
        return nullptr;
    if (source->categories) {
        std::vector<retro_core_option_v2_category> categories;
        for (int i = 0; i < MaxCategories && source->categories[i].key; ++i) {
            const retro_core_option_v2_category& c = source->categories[i];
            categories.push_back({text(c.key), text(c.desc), text(c.info)});
        }
        categories.push_back(retro_core_option_v2_category{});
        mCategories.push_back(std::move(categories));
        target.categories = mCategories.back().data();
    }
    if (source->definitions) {
        std::vector<retro_core_option_v2_definition> definitions;
        for (int i = 0; i < MaxDefinitions && source->definitions[i].key; ++i) {
            const retro_core_option_v2_definition& d = source->definitions[i];
            retro_core_option_v2_definition copy{};
            copy.key = text(d.key);
            copy.desc = text(d.desc);
            copy.desc_categorized = text(d.desc_categorized);
            copy.info = text(d.info);
            copy.info_categorized = text(d.info_categorized);
            copy.category_key = text(d.category_key);
            copyValues(d.values, copy.values);
            copy.default_value = text(d.default_value);
            definitions.push_back(copy);
        }
        definitions.push_back(retro_core_option_v2_definition{});
        mV2Definitions.push_back(std::move(definitions));
        target.definitions = mV2Definitions.back().data();
    }
    return &target;
}

std::unique_ptr<CoreOptionsCopy> CoreOptionsCopy::fromIntl(const retro_core_options_intl& options)
{
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<CoreOptionsCopy> copy(new CoreOptionsCopy);
    copy->mIntl.us = copy->copyDefinitions(options.us);
    copy->mIntl.local = copy->copyDefinitions(options.local);
    return copy;
}

std::unique_ptr<CoreOptionsCopy> CoreOptionsCopy::fromV2(const retro_core_options_v2& options)
{
    std::unique_ptr<CoreOptionsCopy> copy(new CoreOptionsCopy);
    copy->copyV2(&options, copy->mV2Us);
    // Lets v2Intl() serve a plain version-2 declaration as well, with no local texts.
    copy->mV2Intl.us = &copy->mV2Us;
    return copy;
}

std::unique_ptr<CoreOptionsCopy> CoreOptionsCopy::fromV2Intl(const retro_core_options_v2_intl& options)
{
    std::unique_ptr<CoreOptionsCopy> copy(new CoreOptionsCopy);
    copy->mV2Intl.us = copy->copyV2(options.us, copy->mV2Us);
    copy->mV2Intl.local = copy->copyV2(options.local, copy->mV2Local);
    return copy;
}

std::unique_ptr<CoreOptionsCopy> CoreOptionsCopy::fromVariables(const retro_variable* variables)
{
    std::unique_ptr<CoreOptionsCopy> copy(new CoreOptionsCopy);
    std::vector<retro_core_option_definition> definitions;
    for (int i = 0; variables && i < MaxDefinitions && variables[i].key; ++i) {
        const QByteArray text = boundedText(variables[i].value);
        const qsizetype separator = text.indexOf("; ");
        // An entry without "; " is dropped, and so is one with a null value, which reads as empty
        // text. "Speed; 1x|2x" splits at 5 into the description "Speed" and the values "1x" and
        // "2x", with "1x" as the default.
        if (separator < 0)
            continue;
        retro_core_option_definition definition{};
        definition.key = copy->text(variables[i].key);
        copy->mTexts.push_back(text.left(separator));
        definition.desc = copy->mTexts.back().constData();
        const QList<QByteArray> values = text.mid(separator + 2).split('|');
        // Leaves the last slot null as the end mark, as copyValues() does.
        for (int v = 0; v < values.size() && v < RETRO_NUM_CORE_OPTION_VALUES_MAX - 1; ++v) {
            copy->mTexts.push_back(values.at(v));
            definition.values[v].value = copy->mTexts.back().constData();
        }
        definition.default_value = definition.values[0].value;
        definitions.push_back(definition);
    }
    definitions.push_back(retro_core_option_definition{});
    copy->mDefinitions.push_back(std::move(definitions));
    copy->mIntl.us = copy->mDefinitions.back().data();
    return copy;
}

namespace {

// Distinct keys kept across all declarations of one core; a core declaring more is cut off there.
constexpr qsizetype MaxDefaults = 4 * CoreOptionsCopy::MaxDefinitions;

// A full map takes no new keys but still updates the ones it has. A later value replaces an
// earlier one, so the list collected last wins for a key found in both.
void insertDefault(QMap<QString, QByteArray>& defaults, const QString& key, const QByteArray& value)
{
    if (defaults.size() < MaxDefaults || defaults.contains(key))
        defaults.insert(key, value);
}

// A default missing from the values is not used: "4x" with the values "1x" and "2x" gives "1x".
// Without values the result is empty.
QByteArray defaultOf(const char* defaultValue, const retro_core_option_value* values)
{
    const QByteArray wanted = CoreOptionsCopy::boundedText(defaultValue);
    QByteArray first;
    for (int i = 0; i < RETRO_NUM_CORE_OPTION_VALUES_MAX && values[i].value; ++i) {
        const QByteArray value = CoreOptionsCopy::boundedText(values[i].value);
        if (i == 0)
            first = value;
        // The null check matters because a missing default reads as empty text and would otherwise
        // match an empty value.
        if (defaultValue && value == wanted)
            return value;
    }
    return first;
}

} // namespace

// A null list adds nothing, and the walk ends at the first null key or at MaxDefinitions.
void CoreOptionsCopy::collectDefaults(const retro_core_option_definition* definitions,
                                      QMap<QString, QByteArray>& defaults)
{
    for (int i = 0; definitions && i < MaxDefinitions && definitions[i].key; ++i)
        insertDefault(defaults, QString::fromUtf8(boundedText(definitions[i].key)),
                      defaultOf(definitions[i].default_value, definitions[i].values));
}

// Works as for version 1: categories play no part, so options of different categories with the
// same key share one entry.
void CoreOptionsCopy::collectDefaults(const retro_core_option_v2_definition* definitions,
                                      QMap<QString, QByteArray>& defaults)
{
    for (int i = 0; definitions && i < MaxDefinitions && definitions[i].key; ++i)
        insertDefault(defaults, QString::fromUtf8(boundedText(definitions[i].key)),
                      defaultOf(definitions[i].default_value, definitions[i].values));
}

void CoreOptionsCopy::collectVariableDefaults(const retro_variable* variables, QMap<QString, QByteArray>& defaults)
{
    // "Description; first|second|...": the first value is the default.
    for (int i = 0; variables && i < MaxDefinitions && variables[i].key; ++i) {
        const QByteArray text = boundedText(variables[i].value);
        const qsizetype separator = text.indexOf("; ");
        if (separator < 0)
            continue;
        const QByteArray choices = text.mid(separator + 2);
        const qsizetype bar = choices.indexOf('|');
        // "Speed; 1x|2x" leaves the choices "1x|2x" with the bar at 2, so "1x" is stored; a single
        // choice without a bar is stored whole.
        insertDefault(defaults, QString::fromUtf8(boundedText(variables[i].key)),
                      bar < 0 ? choices : choices.left(bar));
    }
}
