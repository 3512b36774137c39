#pragma once

#include <QWidget>

class QVBoxLayout;
class ScrollAreaWidget;
class SettingsWindowButtonGroup;

// A settings screen whose content is a scrolling column of categories and option rows, above the Save and Restore
// defaults row. A derived screen fills getContentLayout() and calls setupOptions() last in its constructor.
class BaseSettingsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit BaseSettingsScreen(QWidget* parent = nullptr);

    ScrollAreaWidget* getScrollAreaWidget() const { return scrollAreaWidget; }
    QVBoxLayout* getContentLayout() const;
    QWidget* getActionButtonWidget() const { return actionButtonWidget; }
    SettingsWindowButtonGroup* getButtonGroup() const { return buttonGroup; }

signals:
    void onSave();

public slots:
    virtual void save() = 0;
    virtual void restoreDefaults() = 0;

protected:
    virtual void setupLayout();
    virtual void setupConnections();
    virtual void setupActionButtons();
    virtual void setupOptions() = 0;

    QVBoxLayout* mainLayout = nullptr;
    ScrollAreaWidget* scrollAreaWidget = nullptr;
    QWidget* actionButtonWidget = nullptr;
    QVBoxLayout* actionButtonLayout = nullptr;
    SettingsWindowButtonGroup* buttonGroup = nullptr;
};
