/*
 * Declares a screen that keeps its option table, its headings and its rows in three containers,
 * and lets callers look up the last two by id or key.
 */
#pragma once

#include "platform/desktop/settings/BaseSettingsScreen.h"
#include "platform/desktop/settings/VistrelSettingsScreenOption.h"

#include <QList>
#include <QMap>

class VistrelSettingsCategory;

// The general screen: the application's options and those of the DATA transfers, one drop-down per key.
class VistrelSettingsScreen : public BaseSettingsScreen
{
    Q_OBJECT

public:
    // The numbers also set the order of the headings, since their map is sorted by them.
    enum Category : quint8
    {
        General = 1,
        Data = 2,
    };

    explicit VistrelSettingsScreen(QWidget* parent = nullptr);

    void setOptionVisible(const QString& key, const bool& visible);
    // Null for a key without a row, so callers must check; category() behaves the same way.
    VistrelSettingsScreenOption* option(const QString& key) const { return rows.value(key); }
    VistrelSettingsCategory* category(quint8 id) const { return categories.value(id); }
    const QList<VistrelSettingsOptionEntry>& optionTable() const { return options; }

signals:
    void onSave();

public slots:
    void save() override;
    void restoreDefaults() override;

protected:
    void setupOptions() override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createOptionTable();
    void createCategories();

    // The widgets belong to their Qt parents; the maps only point to them.
    QMap<quint8, VistrelSettingsCategory*> categories;
    QMap<QString, VistrelSettingsScreenOption*> rows;
    QList<VistrelSettingsOptionEntry> options;
};
