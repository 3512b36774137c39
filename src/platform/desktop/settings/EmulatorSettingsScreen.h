/*
 * Declares a settings page that keeps two lists, category headings and option rows, and hands both
 * out by const reference so that reading them copies nothing. Core options come in through the two
 * populate slots, one for libretro's version-2 international set and one for the version-1
 * international layout. The static functions answer for a key or value without needing an
 * instance.
 */
#pragma once

#include "platform/desktop/settings/BaseSettingsScreen.h"
#include "platform/desktop/settings/EmulatorSettingsScreenOption.h"

#include <libretro.h>

#include <QList>
#include <QString>

class EmulatorSettingsScreenCategory;
class GameHost;

// The options of the loaded core, rebuilt at each registration the host passes on, together with the program's
// own play options. Every value is stored under "retro_core_option:" + its key, where the host answers the core's
// variable queries from.
class EmulatorSettingsScreen : public BaseSettingsScreen
{
    Q_OBJECT

public:
    explicit EmulatorSettingsScreen(GameHost* host, QWidget* parent = nullptr);
    ~EmulatorSettingsScreen() override;

    const QList<EmulatorSettingsScreenCategory*>& getCategories() const { return categories; }
    const QList<EmulatorSettingsScreenOption*>& getOptions() const { return options; }
    EmulatorSettingsScreenOption* option(const QString& key) const;

    static QString categoryTitle(const QString& key);
    static QString categoryDescription(const QString& key);
    static QString optionTitle(const QString& key);
    static QString optionDescription(const QString& key);
    static bool isOnOffOption(const QString& key);
    static QString valueLabel(const QString& key, const QString& value);

signals:
    void onLanguageChange();

public slots:
    void save() override;
    void restoreDefaults() override;
    // simpleVars defaults to null, so the implementation must cope with a call that passes only
    // the international set.
    void populateOptionsV2Intl(const retro_core_options_v2_intl* intlVars, retro_core_options_v2* simpleVars = nullptr);
    void populateOptionsIntl(const retro_core_options_intl* vars);

protected:
    void setupConnections() override;
    void setupOptions() override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createProgramOptions();
    void clearOptions();
    QList<retro_core_option_v2_category> collectCategories(const retro_core_options_v2* shownSet) const;
    void addCoreOptions(const retro_core_options_v2* shownSet, const QByteArray& categoryKey);

    GameHost* host = nullptr;
    QList<EmulatorSettingsScreenCategory*> categories;
    QList<EmulatorSettingsScreenOption*> options;
    bool languageChangeArmed = true;
    const retro_core_options_v2* untranslatedSet = nullptr;
    const retro_core_options_v2* translatedSet = nullptr;
    retro_core_option_v2_category programCategories[2]{};
    // A row built from one of these takes over key, category_key, default_value and the value
    // strings as bare pointers, so they must point to text that outlives the row; only the QString
    // texts are copied.
    EmulatorOptionDefinition programOptions[9];
};
