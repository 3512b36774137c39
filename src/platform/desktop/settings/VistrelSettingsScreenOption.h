#pragma once

#include "platform/desktop/settings/BaseSettingsScreenOption.h"

#include <QList>
#include <QPair>
#include <QString>

// One row of the general screen's option table. An empty label means the item text comes from the value.
struct VistrelSettingsOptionEntry
{
    QList<QPair<QString, QString>> values;
    QString key;
    QString defaultValue;
    bool beta = false;
    quint8 category = 1;
};

// A drop-down row of the general screen bound to one settings key.
class VistrelSettingsScreenOption : public BaseSettingsScreenOption
{
    Q_OBJECT

public:
    VistrelSettingsScreenOption(const VistrelSettingsOptionEntry& entry, const QString& key,
                                const QString& defaultValue, const bool& beta, QWidget* parent = nullptr);

    const QString& key() const { return optionKey; }
    const QString& defaultValue() const { return optionDefault; }
    QString currentValue() const;
    void loadValue();
    void restoreDefault();
    void setDescription(const QString& text);
    void addLogDirectoryLink();
    AutoWrappingLabel* getDescriptionLabel() const { return description; }

public slots:
    void openLogDirectory();
    void openCoresDirectory();

protected:
    void changeEvent(QEvent* event) override;

private:
    static QString itemText(const QString& value);
    void selectValue(const QString& value);

    QString optionKey;
    QString optionDefault;
};
