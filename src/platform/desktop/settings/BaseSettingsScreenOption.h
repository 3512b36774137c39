#pragma once

#include <QWidget>

class AutoWrappingLabel;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class SettingsWindowComboBox;

// One option row of a settings screen: a header of title, optional beta badge and drop-down, over a description.
class BaseSettingsScreenOption : public QWidget
{
    Q_OBJECT

public:
    explicit BaseSettingsScreenOption(QWidget* parent = nullptr, const bool& beta = false);

    void setTitle(const QString& text);
    void setDescription(const QString& text);
    int currentIndex() const;
    SettingsWindowComboBox* getValueSelector() const { return valueSelector; }

    static QString capitalizeFirstLetter(const QString& text);

protected:
    void addBetaLabel();

    QWidget* header = nullptr;
    QVBoxLayout* mainLayout = nullptr;
    QHBoxLayout* headerLayout = nullptr;
    QLabel* title = nullptr;
    AutoWrappingLabel* description = nullptr;
    SettingsWindowComboBox* valueSelector = nullptr;
    bool beta = false;
};
