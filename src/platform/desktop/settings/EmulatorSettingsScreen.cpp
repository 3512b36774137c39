/*
 * Builds the emulator's settings rows from two sources, the options a core registers and a fixed
 * set of the program's own, grouped under category headings. The core's options arrive through
 * queued signals; the older format is first converted to the v2 form, so that
 * populateOptionsV2Intl does all the building. setupOptions then puts the program's translated
 * texts over the rows. Rows exchange their values with SettingsStore under their settings keys,
 * and saving tells the host. A language change makes the host load the core, whose new
 * registration rebuilds the page.
 */
#include "platform/desktop/settings/EmulatorSettingsScreen.h"

#include "emulation/CoreOptionsCopy.h"
#include "emulation/RetroCoreCallbacks.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/settings/EmulatorSettingsScreenCategory.h"
#include "platform/desktop/settings/SettingsWindowComboBox.h"
#include "platform/desktop/widgets/ScrollAreaWidget.h"
#include "services/SettingsStore.h"

#include <QEvent>
#include <QLayoutItem>
#include <QVBoxLayout>

#include <cstring>

namespace {

// A core may use these category keys too; its category then takes the place of the program's one,
// and the program's options appear under it.
constexpr const char* SystemCategory = "system";
constexpr const char* InputCategory = "input";
constexpr const char* DefaultCategory = "default";

// These keys link an option's definition to its title, description and value labels. The lookups
// compare the text, not the pointer.
const char* const PlaybackSpeed = "tessik_playback_speed";
const char* const RewindBufferSize = "tessik_rewind_buffer_size";
const char* const RewindFrameInterval = "tessik_rewind_frame_interval";
const char* const RewindSpeed = "tessik_rewind_speed";
const char* const HighFidelity = "tessik_high_fidelity";
const char* const RtcBatteryEmulation = "tessik_rtc_battery_emulation";
const char* const Rumble = "tessik_rumble";
const char* const SaveVerifications = "emulator_save_verifications";

// Counts the definitions before the first null key, up to MaxDefinitions. A null set or a null
// definitions array gives 0, because those tests come before the array is read.
int definitionCount(const retro_core_options_v2* set)
{
    int count = 0;
    while (set && set->definitions && count < CoreOptionsCopy::MaxDefinitions && set->definitions[count].key)
        ++count;
    return count;
}

bool textEquals(const char* text, const QByteArray& wanted)
{
    return text && CoreOptionsCopy::boundedText(text) == wanted;
}

// Matches a part anywhere in the key, and case matters: "x-cbutton-y" is hidden, "x-CButton-y" is
// not.
bool isHiddenOptionKey(const QByteArray& key)
{
    return key.contains("ThreadedRenderer") || key.contains("cbutton") || key.contains("alt-map");
}

// Fills the slots from 0 and leaves the later ones alone. The list must leave at least one null
// value behind it unless it fills the array, since readers such as setupOptions stop at the first
// null value.
void setValues(EmulatorOptionDefinition& definition, const QList<std::pair<const char*, QString>>& values)
{
    int index = 0;
    for (const auto& [value, label] : values)
        definition.values[index++] = {value, label};
}

} // namespace

EmulatorSettingsScreen::EmulatorSettingsScreen(GameHost* host, QWidget* parent) : BaseSettingsScreen(parent), host(host)
{
    // The descriptions are empty rather than null, so populateOptionsV2Intl does not search the
    // core's categories for a replacement. The visible texts come from categoryTitle and
    // categoryDescription.
    programCategories[0] = {SystemCategory, "", ""};
    programCategories[1] = {InputCategory, "", ""};
    createProgramOptions();
    if (QLayout* outer = scrollAreaWidget->layout())
        outer->setContentsMargins(10, 0, 10, 0);
    setupConnections();
    // No rows exist yet, so this only arms the handling of language changes.
    setupOptions();
}

EmulatorSettingsScreen::~EmulatorSettingsScreen() = default;

void EmulatorSettingsScreen::createProgramOptions()
{
    const QList<std::pair<const char*, QString>> speeds{
        {"0.25", QStringLiteral("0.25x")}, {"0.5", QStringLiteral("0.5x")},  {"0.75", QStringLiteral("0.75x")},
        {"1.25", QStringLiteral("1.25x")}, {"1.5", QStringLiteral("1.5x")},  {"1.75", QStringLiteral("1.75x")},
        {"2.0", QStringLiteral("2.0x")},   {"2.5", QStringLiteral("2.5x")},  {"3.0", QStringLiteral("3.0x")},
        {"5.0", QStringLiteral("5.0x")},   {"10.0", QStringLiteral("10.0x")}};
    QList<std::pair<const char*, QString>> rewindSpeeds = speeds;
    // Index 3 follows 0.25, 0.5 and 0.75, so 1.0 lands just before 1.25. Normal speed is thus a
    // choice for rewinding, and not for fast-forward.
    rewindSpeeds.insert(3, {"1.0", QStringLiteral("1.0x")});
    // Labels left empty here are filled in by setupOptions through valueLabel, which can translate
    // them.
    const QList<std::pair<const char*, QString>> onOff{{"ON", QString()}, {"OFF", QString()}};

    struct Row
    {
        const char* key;
        const char* category;
        QList<std::pair<const char*, QString>> values;
        const char* defaultValue;
    };
    const Row rows[] = {
        {PlaybackSpeed, SystemCategory, speeds, "2.0"},
        {RewindBufferSize,
         SystemCategory,
         {{"32", QStringLiteral("32 MB")},
          {"64", QStringLiteral("64 MB")},
          {"128", QStringLiteral("128 MB")},
          {"256", QStringLiteral("256 MB")},
          {"512", QStringLiteral("512 MB")}},
         "32"},
        {RewindFrameInterval,
         SystemCategory,
         {{"1", QString()}, {"2", QString()}, {"3", QString()}, {"4", QString()}, {"5", QString()}, {"6", QString()}},
         "1"},
        {RewindSpeed, SystemCategory, rewindSpeeds, "1.0"},
        {HighFidelity, SystemCategory, onOff, "OFF"},
        {RtcBatteryEmulation, SystemCategory, onOff, "OFF"},
        {Rumble, InputCategory, onOff, "ON"},
        // On for a key never stored: the check of every in-game save written to the cartridge is what tells a
        // failed write, and nothing the user chose turned it off.
        {SaveVerifications, SystemCategory, onOff, "ON"},
    };
    int index = 0;
    for (const Row& row : rows) {
        EmulatorOptionDefinition& definition = programOptions[index++];
        definition.key = row.key;
        definition.category_key = row.category;
        definition.default_value = row.defaultValue;
        setValues(definition, row.values);
    }
    // The empty definition closes the list, as the loop in populateOptionsV2Intl runs until a null
    // key. With eight rows the array needs room for nine entries; a new row needs one more.
    programOptions[index] = EmulatorOptionDefinition();
}

// Returns the first row with this key, or null if there is none. The pointer must not be kept
// across a new registration of options, because clearOptions discards the rows.
EmulatorSettingsScreenOption* EmulatorSettingsScreen::option(const QString& key) const
{
    for (EmulatorSettingsScreenOption* row : options) {
        if (row->key() == key)
            return row;
    }
    return nullptr;
}

// Needs a host that is not null. The option signals are queued, so the slots run later from the
// event loop, and the structures their pointers refer to must still exist by then.
void EmulatorSettingsScreen::setupConnections()
{
    connect(this, &BaseSettingsScreen::onSave, host, &GameHost::settingsSaved);
    if (RetroCoreCallbacks* callbacks = host->getCallbacks()) {
        connect(callbacks, &RetroCoreCallbacks::onRetroCoreSetCoreOptionsIntl, this,
                &EmulatorSettingsScreen::populateOptionsIntl, Qt::QueuedConnection);
        connect(callbacks, &RetroCoreCallbacks::onRetroCoreSetCoreOptionsV2Intl, this,
                &EmulatorSettingsScreen::populateOptionsV2Intl, Qt::QueuedConnection);
    }
    connect(this, &EmulatorSettingsScreen::onLanguageChange, host, &GameHost::loadCore);
}

// Empties the lists first, so they never hold rows that are about to go. takeAt hands over the
// layout item, which is deleted here, while the widget is only scheduled for deletion and is
// hidden so that it does not show until then.
void EmulatorSettingsScreen::clearOptions()
{
    categories.clear();
    options.clear();
    QVBoxLayout* content = getContentLayout();
    while (QLayoutItem* item = content->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            content->removeWidget(widget);
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

// Returns the core's categories in their order, with the program's "system" put in front and
// "input" at the end where the core lacks them. A core with "video" and "input" gives system,
// video, input; a null set gives just the program's two.
QList<retro_core_option_v2_category>
EmulatorSettingsScreen::collectCategories(const retro_core_options_v2* shownSet) const
{
    QList<retro_core_option_v2_category> coreCategories;
    bool hasSystem = false;
    bool hasInput = false;
    for (int i = 0;
         shownSet && shownSet->categories && i < CoreOptionsCopy::MaxCategories && shownSet->categories[i].key; ++i) {
        const retro_core_option_v2_category& category = shownSet->categories[i];
        hasSystem = hasSystem || textEquals(category.key, SystemCategory);
        hasInput = hasInput || textEquals(category.key, InputCategory);
        coreCategories.append(category);
    }
    QList<retro_core_option_v2_category> list;
    if (!hasSystem)
        list.append(programCategories[0]);
    list.append(coreCategories);
    if (!hasInput)
        list.append(programCategories[1]);
    return list;
}

// Rebuilds the page from intlVars if given, otherwise from simpleVars; with both null, only the
// program's own options are shown. The two set members point into the caller's data and are valid
// only during this call.
void EmulatorSettingsScreen::populateOptionsV2Intl(const retro_core_options_v2_intl* intlVars,
                                                   retro_core_options_v2* simpleVars)
{
    clearOptions();
    const retro_core_options_v2* shownSet = nullptr;
    untranslatedSet = nullptr;
    translatedSet = nullptr;
    if (intlVars) {
        untranslatedSet = intlVars->us;
        translatedSet = intlVars->local;
        // The translated set is shown when there is one; the untranslated set then serves to fill
        // its gaps.
        shownSet = translatedSet ? translatedSet : untranslatedSet;
    } else if (simpleVars) {
        untranslatedSet = simpleVars;
        shownSet = simpleVars;
    }

    QVBoxLayout* content = getContentLayout();
    for (retro_core_option_v2_category category : collectCategories(shownSet)) {
        const QByteArray key = CoreOptionsCopy::boundedText(category.key);
        // Leaving here skips the heading and also the options of that category, since
        // addCoreOptions is not reached for it.
        if (key.contains("parallel_rdp"))
            continue;
        // The missing description is looked up by key, as categories may stand at other positions
        // in the untranslated set. The loop variable is a copy, so the core's data stays
        // untouched.
        if (!category.desc && untranslatedSet) {
            for (int i = 0; untranslatedSet->categories && i < CoreOptionsCopy::MaxCategories &&
                            untranslatedSet->categories[i].key;
                 ++i) {
                if (textEquals(untranslatedSet->categories[i].key, key)) {
                    category.desc = untranslatedSet->categories[i].desc;
                    break;
                }
            }
        }
        auto* heading = new EmulatorSettingsScreenCategory(category, this);
        heading->layout()->setContentsMargins(0, 0, 0, 0);
        content->addWidget(heading, 0, Qt::Alignment());
        categories.append(heading);

        // The program's options come before the core's within a category.
        for (int i = 0; programOptions[i].key; ++i) {
            if (key != programOptions[i].category_key)
                continue;
            auto* row = new EmulatorSettingsScreenOption(programOptions[i], this);
            content->addWidget(row);
            options.append(row);
        }
        addCoreOptions(shownSet, key);
    }
    content->setSpacing(25);
    content->setContentsMargins(10, 10, 10, 10);
    if (QLayout* outer = scrollAreaWidget->layout())
        outer->setContentsMargins(10, 0, 10, 0);
    setupOptions();
    // populateOptionsIntl passes sets that live on its stack, so these pointers must not outlast
    // the call.
    untranslatedSet = nullptr;
    translatedSet = nullptr;
}

// Adds the core's options of one category; the caller runs it once per heading, so an option
// without a category key, or with one that has no heading, gets no row. Translated and
// untranslated definitions are paired by index and must be in the same order. With 5 shown and 3
// untranslated definitions, the last two have no fallback.
void EmulatorSettingsScreen::addCoreOptions(const retro_core_options_v2* shownSet, const QByteArray& categoryKey)
{
    const int shownCount = definitionCount(shownSet);
    const int untranslatedCount = definitionCount(untranslatedSet);
    QVBoxLayout* content = getContentLayout();
    for (int i = 0; i < shownCount; ++i) {
        retro_core_option_v2_definition definition = shownSet->definitions[i];
        const retro_core_option_v2_definition* untranslated =
            i < untranslatedCount ? &untranslatedSet->definitions[i] : nullptr;
        const QByteArray key = CoreOptionsCopy::boundedText(definition.key);
        // The colour palettes' names are shown as the core gives them in English.
        if (key == "mgba_gb_colors" && untranslated) {
            // Everything except these two texts is taken from the untranslated definition,
            // including the values. A text that is null here is filled by the fallback further
            // down.
            const char* desc = definition.desc;
            const char* info = definition.info;
            definition = *untranslated;
            definition.desc = desc;
            definition.info = info;
        }
        if (isHiddenOptionKey(key))
            continue;
        if (!definition.category_key || CoreOptionsCopy::boundedText(definition.category_key) != categoryKey)
            continue;
        // The host reads only such keys from the store; any other would reach another settings group.
        if (!CoreOptionsCopy::isSafeOptionKey(QString::fromUtf8(key)))
            continue;
        if (!definition.desc && untranslated)
            definition.desc = untranslated->desc;
        if (!definition.info && untranslated)
            definition.info = untranslated->info;
        auto* row = new EmulatorSettingsScreenOption(definition, this);
        content->addWidget(row);
        options.append(row);
    }
}

// Converts the older option format, which has no categories, by putting each option into
// "default". The page then shows system, default and input, in that order. Null still rebuilds the
// page, with the program's options alone.
void EmulatorSettingsScreen::populateOptionsIntl(const retro_core_options_intl* vars)
{
    if (!vars) {
        populateOptionsV2Intl(nullptr, nullptr);
        return;
    }
    retro_core_option_v2_category defaultCategories[2]{{DefaultCategory, "", ""}, {}};
    // The result points into target and defaultCategories, so both must outlive its use. data() is
    // taken only after the last push_back, because growth can move the elements. A null source
    // gives a list holding just the closing empty definition.
    auto convert = [&defaultCategories](const retro_core_option_definition* source,
                                        std::vector<retro_core_option_v2_definition>& target) {
        for (int i = 0; source && i < CoreOptionsCopy::MaxDefinitions && source[i].key; ++i) {
            retro_core_option_v2_definition definition{};
            definition.key = source[i].key;
            definition.desc = source[i].desc;
            definition.info = source[i].info;
            definition.category_key = DefaultCategory;
            std::memcpy(definition.values, source[i].values, sizeof(definition.values));
            definition.default_value = source[i].default_value;
            target.push_back(definition);
        }
        target.push_back(retro_core_option_v2_definition{});
        return retro_core_options_v2{defaultCategories, target.data()};
    };
    std::vector<retro_core_option_v2_definition> usDefinitions;
    std::vector<retro_core_option_v2_definition> localDefinitions;
    retro_core_options_v2 us = convert(vars->us, usDefinitions);
    retro_core_options_v2 local{};
    if (vars->local)
        local = convert(vars->local, localDefinitions);
    // A null local must stay null: a converted empty set would count as a translation, and the
    // page would show it instead of the untranslated options.
    const retro_core_options_v2_intl converted{&us, vars->local ? &local : nullptr};
    populateOptionsV2Intl(&converted, nullptr);
}

// An empty result means that the heading keeps the title it already has, as for a core's own
// categories. A core category keyed "system" or "input" gets the program's title.
QString EmulatorSettingsScreen::categoryTitle(const QString& key)
{
    if (key == QLatin1String(SystemCategory))
        return tr("System");
    if (key == QLatin1String(InputCategory))
        return tr("Input & Auxiliary Devices");
    if (key == QLatin1String(DefaultCategory))
        return tr("Core");
    return QString();
}

QString EmulatorSettingsScreen::categoryDescription(const QString& key)
{
    if (key == QLatin1String(SystemCategory))
        return tr("Configure base hardware selection.");
    if (key == QLatin1String(InputCategory))
        return tr("Configure controller and controller rumble settings.");
    if (key == QLatin1String(DefaultCategory))
        return tr("Core settings");
    return QString();
}

// Core options fall through to the empty string, and setupOptions then leaves their own titles
// alone. A new program option needs a branch here and in optionDescription.
QString EmulatorSettingsScreen::optionTitle(const QString& key)
{
    if (key == QLatin1String(PlaybackSpeed))
        return tr("Fast-forward speed multiplier (Re-enable)");
    if (key == QLatin1String(RewindBufferSize))
        return tr("Rewind Buffer Size (MB)");
    if (key == QLatin1String(RewindFrameInterval))
        return tr("Rewind Granularity");
    if (key == QLatin1String(RewindSpeed))
        return tr("Rewind Speed");
    if (key == QLatin1String(HighFidelity))
        return tr("High Fidelity Mode");
    if (key == QLatin1String(RtcBatteryEmulation))
        return tr("RTC Battery State Emulation");
    if (key == QLatin1String(Rumble))
        return tr("Gamepad rumble");
    if (key == QLatin1String(SaveVerifications))
        return tr("In-game save verifications");
    return QString();
}

QString EmulatorSettingsScreen::optionDescription(const QString& key)
{
    if (key == QLatin1String(PlaybackSpeed))
        return tr("A fast-forward speed higher than 2x can cause unexpected bugs in combination with the 'Autosave to "
                  "cartridge' feature. You will need to disable and enable it by clicking the fast-forward button.");
    if (key == QLatin1String(RewindBufferSize))
        return tr("The amount of memory (in MB) to reserve for the rewind buffer. A larger buffer allows for a longer "
                  "rewind history but might also cause system instability.");
    if (key == QLatin1String(RewindFrameInterval))
        return tr("Saves a state every N frames. Higher values use less memory but result in a less precise rewind.");
    if (key == QLatin1String(RewindSpeed))
        return tr("Controls the playback speed of the rewind animation. Higher values are faster.");
    if (key == QLatin1String(HighFidelity))
        return tr("Enables high-fidelity mode, making audio and video run at rates close to what you would encounter "
                  "on the original hardware. This will increase CPU usage, disable it if you notice low framerates.");
    if (key == QLatin1String(RtcBatteryEmulation))
        return tr("With this setting Enabled, the in-app emulator will match the state of your cartridge’s battery "
                  "(dry/not dry). Leave the option Disabled if your cartridge battery is dry, but you still want the "
                  "emulated game to offer in-game time-based events.");
    if (key == QLatin1String(Rumble))
        return tr("Enable rumble support for games that support it, for more compatibility make sure you also enable "
                  "Game Boy Player Rumble.");
    if (key == QLatin1String(SaveVerifications))
        return tr("Enable in-game integrity checks for save data. This feature is still in beta and may not work with "
                  "all games.");
    return QString();
}

// Must name each option built with the ON and OFF values, because their labels are empty and
// setupOptions fills them only for keys accepted here and for the rewind interval.
bool EmulatorSettingsScreen::isOnOffOption(const QString& key)
{
    return key == QLatin1String(HighFidelity) || key == QLatin1String(Rumble) ||
           key == QLatin1String(SaveVerifications) || key == QLatin1String(RtcBatteryEmulation);
}

// For the rewind interval, "1" and "6" have their own texts, and "3" becomes "Every 3 frames". The
// "1" and "6" texts follow the ends of the list in createProgramOptions, so a changed range needs
// changes here too. A value without a text is shown as it is.
QString EmulatorSettingsScreen::valueLabel(const QString& key, const QString& value)
{
    if (key == QLatin1String(RewindFrameInterval)) {
        if (value == QLatin1String("1"))
            return tr("Every 1 frame (Smoothest)");
        if (value == QLatin1String("6"))
            return tr("Every 6 frames (Least precise)");
        return tr("Every %1 frames").arg(value);
    }
    if (isOnOffOption(key)) {
        if (value == QLatin1String("ON"))
            return tr("Enabled");
        if (value == QLatin1String("OFF"))
            return tr("Disabled");
    }
    return value;
}

// Puts the program's translated texts on the headings and rows, and rebuilds the choices of those
// rows whose labels depend on the language. It runs after the rows have been created and finally
// arms the next language change.
void EmulatorSettingsScreen::setupOptions()
{
    for (EmulatorSettingsScreenCategory* heading : qAsConst(categories)) {
        const QString title = categoryTitle(heading->key());
        if (!title.isEmpty())
            heading->setTitle(title);
        const QString description = categoryDescription(heading->key());
        if (!description.isEmpty())
            heading->setDescription(description);
    }
    for (EmulatorSettingsScreenOption* row : qAsConst(options)) {
        const QString key = row->key();
        const QString title = optionTitle(key);
        if (!title.isEmpty())
            row->setTitle(title);
        const QString description = optionDescription(key);
        if (!description.isEmpty())
            row->setDescription(description);
        if (key != QLatin1String(RewindFrameInterval) && !isOnOffOption(key))
            continue;
        row->clearItems();
        const retro_core_option_v2_definition& definition = row->getDefinition();
        for (int i = 0; i < RETRO_NUM_CORE_OPTION_VALUES_MAX && definition.values[i].value; ++i) {
            const QString value = QString::fromUtf8(definition.values[i].value);
            row->addItem(valueLabel(key, value), value);
        }
        // Clearing the items dropped the selection, so it is loaded again from the raw values kept
        // as item data.
        row->loadValue();
    }
    languageChangeArmed = true;
}

// Writes each row that has values, changed or not, under its settings key. onSave comes after the
// loop, so the host hears of it when the whole set is stored.
void EmulatorSettingsScreen::save()
{
    SettingsStore* store = SettingsStore::instance();
    for (EmulatorSettingsScreenOption* row : qAsConst(options)) {
        // A row without values has nothing to store.
        if (row->getValueSelector()->count() == 0)
            continue;
        store->setValue(row->settingsKey(), QString::fromUtf8(row->currentValue()));
    }
    emit onSave();
}

// Each stored value is removed before its row reloads, so loadValue finds none. save then writes
// the rows' values back and notifies the host; a row without values stays removed.
void EmulatorSettingsScreen::restoreDefaults()
{
    SettingsStore* store = SettingsStore::instance();
    for (EmulatorSettingsScreenOption* row : qAsConst(options)) {
        store->remove(row->settingsKey());
        row->loadValue();
    }
    save();
}

void EmulatorSettingsScreen::showEvent(QShowEvent* event)
{
    for (EmulatorSettingsScreenOption* row : qAsConst(options))
        row->loadValue();
    BaseSettingsScreen::showEvent(event);
}

void EmulatorSettingsScreen::changeEvent(QEvent* event)
{
    // The core registers its options again in the new language; until then further changes are not passed on.
    if (event->type() == QEvent::LanguageChange && languageChangeArmed) {
        // Cleared before the emit, so that a further change arriving while the host loads the core
        // does not start another load. setupOptions arms it again once the new options are in
        // place.
        languageChangeArmed = false;
        emit onLanguageChange();
        return;
    }
    BaseSettingsScreen::changeEvent(event);
}
