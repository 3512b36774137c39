#pragma once

#include "platform/desktop/integrations/IntegrationOption.h"

#include <QWidget>

class AutoWrappingLabel;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// One option row of an integration panel: title and value drop-down on one line, the description under them.
class IntegrationsOptionWidget : public QWidget
{
    Q_OBJECT

public:
    IntegrationsOptionWidget(const QList<QPair<QString, QString>>& values, const QString& key,
                             const QString& defaultValue, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setDescription(const QString& description);
    void setCurrentValue(const QString& value);
    // The displayed value of the selected entry; the default when nothing valid is selected.
    QString currentValue() const;
    void restoreDefault();
    QString getKey() const { return option.key; }
    QString getDefaultValue() const { return option.defaultValue; }
    QComboBox* getComboBox() const { return comboBox; }
    QLabel* getTitleLabel() const { return title; }
    AutoWrappingLabel* getDescriptionLabel() const { return description; }

private:
    static QString displayValue(const QPair<QString, QString>& entry);
    void setupLayout();
    void populateComboBox();

    IntegrationOption option;
    QVBoxLayout* mainLayout = nullptr;
    QHBoxLayout* headerLayout = nullptr;
    QLabel* title = nullptr;
    QComboBox* comboBox = nullptr;
    AutoWrappingLabel* description = nullptr;
};
