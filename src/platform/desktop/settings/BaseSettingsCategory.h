#pragma once

#include <QWidget>

class AutoWrappingLabel;
class QLabel;
class QVBoxLayout;

// The heading block of one category of a settings screen: title, description and a decoration strip.
class BaseSettingsCategory : public QWidget
{
    Q_OBJECT

public:
    explicit BaseSettingsCategory(QWidget* parent = nullptr);

    void setTitle(const QString& text);
    void setDescription(const QString& text);

protected:
    QVBoxLayout* mainLayout = nullptr;
    QLabel* title = nullptr;
    AutoWrappingLabel* description = nullptr;
    QWidget* decoration = nullptr;
};
