/*
 * Declares a page whose widgets are its own children, while the device manager is passed in from
 * outside and is not owned. Progress of a controller operation reaches it through the two handle
 * slots, which only switch the Save button.
 */
#pragma once

#include <QWidget>

class AutoWrappingLabel;
class DeviceEffectConfigurator;
class DeviceManager;
class QLabel;
class QVBoxLayout;
class SettingsWindowButtonGroup;

// The reader LED page: the effect row and Save, which sends the chosen effect to the active reader.
class DeviceSettingsScreen : public QWidget
{
    Q_OBJECT

public:
    DeviceSettingsScreen(DeviceManager* deviceManager, QWidget* parent = nullptr);

    DeviceEffectConfigurator* getConfigurator() const { return configurator; }
    SettingsWindowButtonGroup* getButtonGroup() const { return buttonGroup; }

signals:
    void onSave();

public slots:
    void handleOperationStart();
    void handleOperationEnd();
    void onSaveClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupConnections();
    void retranslate();

    // May be null; setupConnections then connects nothing.
    DeviceManager* deviceManager = nullptr;
    QVBoxLayout* mainLayout = nullptr;
    QVBoxLayout* contentLayout = nullptr;
    QWidget* content = nullptr;
    QLabel* title = nullptr;
    AutoWrappingLabel* description = nullptr;
    QWidget* decoration = nullptr;
    SettingsWindowButtonGroup* buttonGroup = nullptr;
    // Also the object whose enableStatic and enableDark signals onSaveClicked emits.
    DeviceEffectConfigurator* configurator = nullptr;
};
