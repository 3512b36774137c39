/*
 * Builds a settings screen from a table: an entry becomes one drop-down row under the heading of
 * its category. The constructor fills the table, then creates headings and rows from it, then
 * gives them their translated texts, and each step needs the one before. Values live in the
 * SettingsStore; showing the screen loads them into the rows, and save() writes them back.
 * Restoring defaults resets the rows and then goes through save() as well. A language change runs
 * only the text step again, so widgets and choices stay.
 */
#include "platform/desktop/settings/VistrelSettingsScreen.h"

#include "platform/desktop/settings/VistrelSettingsCategory.h"
#include "platform/desktop/widgets/ScrollAreaWidget.h"
#include "platform/desktop/widgets/Translator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QEvent>
#include <QVBoxLayout>

namespace {

// Empty labels make the rows derive the item text from the value through tr(), so it can be
// translated again when the language changes.
const QList<QPair<QString, QString>> OnOff{{SettingsKeys::ON, QString()}, {SettingsKeys::OFF, QString()}};

} // namespace

VistrelSettingsScreen::VistrelSettingsScreen(QWidget* parent) : BaseSettingsScreen(parent)
{
    createOptionTable();
    createCategories();
    setupOptions();
}

void VistrelSettingsScreen::createOptionTable()
{
    using namespace SettingsKeys;
    // Language names are shown in their own language, whatever the interface's.
    const QList<QPair<QString, QString>> languages{
        {"12", QStringLiteral("中文")},     {"4", QStringLiteral("Deutsch")},   {"0", QStringLiteral("English")},
        {"17", QStringLiteral("Ελληνικά")}, {"2", QStringLiteral("Français")},  {"3", QStringLiteral("Español")},
        {"5", QStringLiteral("Italiano")},  {"1", QStringLiteral("日本語")},    {"10", QStringLiteral("한국어")},
        {"6", QStringLiteral("Dutch")},     {"8", QStringLiteral("Português")}, {"36", QStringLiteral("Română")}};
    // With no label, a scale shows its own value, so "2x" is both the text and what is stored.
    const QList<QPair<QString, QString>> scales{{"1x", {}}, {"2x", {}}, {"5x", {}}, {"10x", {}}};
    // Fields are choices, key, default, beta mark and category. Within a category the rows appear
    // in table order. A new entry also needs its texts in setupOptions(), or its title and
    // description stay empty, and its default must be among its choices to be selectable.
    options = {
        {languages, TESSIK_LANGUAGE, DEFAULT_LANGUAGE, false, General},
        {OnOff, TESSIK_AUTOSAVE, DEFAULT_TESSIK_AUTOSAVE, true, General},
        {OnOff, TESSIK_FPS_COUNTER, DEFAULT_TESSIK_FPS_COUNTER, false, General},
        {OnOff, TESSIK_PIXEL_PERFECT, DEFAULT_TESSIK_PIXEL_PERFECT, false, General},
        {OnOff, TESSIK_VERBOSE_DEBUG_LOGS, DEFAULT_TESSIK_VERBOSE_DEBUG_LOGS, false, General},
        {OnOff, TESSIK_REWIND_ENABLED, DEFAULT_TESSIK_REWIND_ENABLED, false, General},
        {OnOff, TESSIK_FAST_FORWARD_ENABLED, DEFAULT_TESSIK_FAST_FORWARD_ENABLED, false, General},
        {OnOff, TESSIK_SOFT_RESET_ENABLED, DEFAULT_TESSIK_SOFT_RESET_ENABLED, false, General},
        {OnOff, TESSIK_PIP_ENABLED, DEFAULT_TESSIK_PIP_ENABLED, false, General},
        {OnOff, TESSIK_SAVESTATE_ENABLED, DEFAULT_TESSIK_SAVESTATE_ENABLED, false, General},
        {OnOff, TESSIK_CONTROLS_ALWAYS_VISIBLE, DEFAULT_TESSIK_CONTROLS_ALWAYS_VISIBLE, false, General},
        {OnOff, APP_TOUR_REPLAY, DEFAULT_APP_TOUR_REPLAY, false, General},
        {scales, TESSIK_PHOTO_SCALING, DEFAULT_PHOTO_SCALING, false, General},
        {OnOff, TESSIK_RTC_IN_SAVE_FILE, DEFAULT_TESSIK_RTC_IN_SAVE_FILE, true, Data},
        {OnOff, TESSIK_SAVE_WRITE_INTEGRITY_CHECK, DEFAULT_TESSIK_SAVE_WRITE_INTEGRITY_CHECK, false, Data},
        {OnOff, TESSIK_SAVE_READ_INTEGRITY_CHECK, DEFAULT_TESSIK_SAVE_READ_INTEGRITY_CHECK, false, Data},
        {OnOff, TESSIK_HOMEBREW_UPLOAD_INTEGRITY_CHECK, DEFAULT_TESSIK_HOMEBREW_UPLOAD_INTEGRITY_CHECK, false, Data},
    };
}

void VistrelSettingsScreen::createCategories()
{
    QVBoxLayout* content = getContentLayout();
    for (quint8 id : {quint8(General), quint8(Data)})
        categories.insert(id, new VistrelSettingsCategory(id, this));
    // QMap iterates by ascending key, so General (1) is laid out before Data (2) whatever the
    // order of insertion.
    for (VistrelSettingsCategory* category : qAsConst(categories)) {
        category->layout()->setContentsMargins(0, 0, 0, 0);
        content->addWidget(category);
        // The whole table is scanned for each heading, so its rows follow it directly; an entry
        // whose category has no heading gets no row.
        for (const VistrelSettingsOptionEntry& entry : qAsConst(options)) {
            if (entry.category != category->category())
                continue;
            auto* row = new VistrelSettingsScreenOption(entry, entry.key, entry.defaultValue, entry.beta, this);
            // Keys must be unique in the table: a second row with the same key would replace the
            // first in the map, and the first would stay on screen but no longer be loaded or
            // saved.
            rows.insert(entry.key, row);
            content->addWidget(row);
        }
    }
    if (QLayout* main = scrollAreaWidget->layout())
        main->setContentsMargins(10, 0, 10, 0);
    content->setContentsMargins(10, 10, 10, 10);
    content->setSpacing(25);
}

// Runs from the constructor and again at each language change, so it must only set texts on
// existing widgets. createCategories() has to come first, because both headings are looked up and
// used directly.
void VistrelSettingsScreen::setupOptions()
{
    using namespace SettingsKeys;
    categories.value(General)->setTitle(tr("General"));
    categories.value(General)->setDescription(tr("Customize general settings to offer a personalized experience."));
    categories.value(Data)->setTitle(tr("Data"));
    categories.value(Data)->setDescription(tr("Configure how transfers are handled in the Data section of Vistrel."));

    // Built anew on each call, because tr() translates when it is called; a stored map would keep
    // the old language.
    const QMap<QString, QPair<QString, QString>> texts{
        {TESSIK_LANGUAGE,
         {tr("Preferred Language"),
          tr("Allows you to change the language in which the Vistrel software is presented. It requires an "
             "application restart in order to update the language accross the entire application.")}},
        {TESSIK_AUTOSAVE,
         {tr("Autosave to cartridge"),
          tr("Once you save in-game, or the game modifies the save internally, your Tessik device will "
             "automatically write the save to the cartridge. This feature is still in development.")}},
        {TESSIK_FPS_COUNTER,
         {tr("FPS Counter"), tr("Displays the current frames per second (FPS) of the game being played.")}},
        {TESSIK_PIXEL_PERFECT,
         {tr("Pixel Perfect Mode"),
          tr("When enabled, games are displayed with integer scaling to ensure pixels are displayed at exact "
             "multiples of their original size. This eliminates graphical artifacts and preserves the authentic "
             "look of retro games at the expense of some screen space.")}},
        {TESSIK_VERBOSE_DEBUG_LOGS,
         {tr("Enable verbose debug logs (requires restart)"),
          tr("When enabled, the Vistrel software will output more detailed logs to help diagnose issues. This "
             "setting is useful for troubleshooting and should be disabled when not needed.")}},
        {TESSIK_REWIND_ENABLED,
         {tr("Enable Rewind"),
          tr("Enables the rewind feature, allowing you to go back in time during gameplay. This is useful for "
             "correcting mistakes or exploring different game paths without starting over.")}},
        {TESSIK_FAST_FORWARD_ENABLED,
         {tr("Enable Fast Forward"),
          tr("When enabled, this feature allows you to speed up the game playback, making it easier to skip "
             "through slower sections or quickly navigate through menus.")}},
        {TESSIK_SOFT_RESET_ENABLED,
         {tr("Enable Soft Reset"),
          tr("Enables the soft reset feature, allowing you to quickly reset the game without turning off the "
             "emulation. This is useful for quickly restarting a game or returning to the main menu.")}},
        {TESSIK_PIP_ENABLED,
         {tr("Enable Picture-in-Picture"),
          tr("Enables the Picture-in-Picture (PiP) mode, allowing you to view the game in a small window. This is "
             "useful for multitasking.")}},
        {TESSIK_SAVESTATE_ENABLED,
         {tr("Enable Save States"),
          tr("Enables save states, allowing you to save and load your game progress at any point. This is useful "
             "for preserving your progress or quickly retrying difficult sections.")}},
        {TESSIK_CONTROLS_ALWAYS_VISIBLE,
         {tr("Always Show Controls"),
          tr("When enabled, the emulation control bar remains visible at all times during gameplay. When disabled, "
             "the controls will automatically hide after a few seconds of inactivity.")}},
        {APP_TOUR_REPLAY,
         {tr("Replay App Tour"),
          tr("When enabled, the app tour will be shown the next time you start the application. After the tour "
             "completes, this setting will be automatically disabled.")}},
        {TESSIK_PHOTO_SCALING, {tr("Photo Scaling"), tr("Scales GB Camera saved photos to the specified size.")}},
        {TESSIK_RTC_IN_SAVE_FILE,
         {tr("RTC data in save file"),
          tr("When enabled and supported by the game, Vistrel adds real-time clock (RTC) data to the save file. "
             "This ensures accurate preservation of time-based events. Note that this will increase the file size "
             "and might make it incompatible with other software.")}},
        {TESSIK_SAVE_WRITE_INTEGRITY_CHECK,
         {tr("Verify Save After Writing Process"),
          tr("Activating this setting prompts Vistrel to check that the save file remains uncorrupted after being "
             "written to the cartridge. It ensures your game progress has been safely stored.")}},
        {TESSIK_SAVE_READ_INTEGRITY_CHECK,
         {tr("Verify Save is Read Properly"),
          tr("When this setting is enabled, Vistrel reads the save file from the cartridge multiple times and "
             "reviews any discrepancies to prevent data corruption.")}},
        {TESSIK_HOMEBREW_UPLOAD_INTEGRITY_CHECK,
         {tr("Verify Homebrew File Integrity"),
          tr("This setting enables Vistrel to confirm the integrity of a homebrew game after transferring it to the "
             "cartridge, making sure there are no issues affecting your work.")}},
    };
    // The texts are matched to the rows by key, and a key not in the map yields two empty strings.
    for (VistrelSettingsScreenOption* row : qAsConst(rows)) {
        const QPair<QString, QString> text = texts.value(row->key());
        row->setTitle(text.first);
        row->setDescription(text.second);
    }
    // Must come after the loop: setDescription() replaces the whole text, including a link added
    // by the previous call.
    if (VistrelSettingsScreenOption* row = rows.value(TESSIK_VERBOSE_DEBUG_LOGS))
        row->addLogDirectoryLink();
}

// Only shows or hides the row; a hidden one stays in the map and is still loaded and saved. An
// unknown key does nothing.
void VistrelSettingsScreen::setOptionVisible(const QString& key, const bool& visible)
{
    if (VistrelSettingsScreenOption* row = rows.value(key))
        row->setVisible(visible);
}

void VistrelSettingsScreen::save()
{
    SettingsStore* settings = SettingsStore::instance();
    for (VistrelSettingsScreenOption* row : qAsConst(rows))
        settings->setValue(row->key(), row->currentValue());
    // Comes after the loop, so the chosen language is already written when the translator is
    // installed.
    Translator::instance()->install();
    // Emitted last, so that receivers can read the new values from the store.
    emit VistrelSettingsScreen::onSave();
}

// Does more than reset the boxes: the keys are removed, the rows select their defaults, and save()
// then stores these and emits onSave(). The defaults are therefore in the store at once, without a
// further press on Save.
void VistrelSettingsScreen::restoreDefaults()
{
    SettingsStore* settings = SettingsStore::instance();
    for (VistrelSettingsScreenOption* row : qAsConst(rows)) {
        settings->remove(row->key());
        row->restoreDefault();
    }
    save();
}

// Refreshes headings, titles and descriptions. The item texts of the drop-downs are left to the
// rows, which handle the same event themselves.
void VistrelSettingsScreen::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        setupOptions();
        return;
    }
    BaseSettingsScreen::changeEvent(event);
}

// Reloads the rows from the store each time, so choices that were not saved are dropped when the
// screen is shown again. The constructor does not load values, so a save() before the first show
// would store what the boxes were created with.
void VistrelSettingsScreen::showEvent(QShowEvent* event)
{
    for (VistrelSettingsScreenOption* row : qAsConst(rows))
        row->loadValue();
    BaseSettingsScreen::showEvent(event);
}
