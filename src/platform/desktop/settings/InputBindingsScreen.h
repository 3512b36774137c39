#pragma once

#include <SDL.h>

#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>

class AutoWrappingLabel;
class ControlsWidget;
class DeviceBase;
class InputEventProcessor;
class InputGamepadDisplay;
class InputLightgunDisplay;
class InputMouseDisplay;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class SettingsWindowButtonGroup;

// The controls screen of one reader: the controls editor beside a live test display of the chosen input device, with
// "Rebind keys" and "Save". Controller events of the input layer reach the editor only while the screen shows.
class InputBindingsScreen : public QWidget
{
    Q_OBJECT

public:
    InputBindingsScreen(DeviceBase* device, QWidget* parent = nullptr);

    ControlsWidget* getControlsWidget() const { return controlsWidget; }
    SettingsWindowButtonGroup* getButtonGroup() const { return buttonGroup; }
    QWidget* getCurrentDisplay() const { return currentDisplay; }
    InputGamepadDisplay* getGamepadDisplay() const { return gamepadDisplay; }
    InputMouseDisplay* getMouseDisplay() const { return mouseDisplay; }
    InputLightgunDisplay* getLightgunDisplay() const { return lightgunDisplay; }
    DeviceBase* getDevice() const { return device; }

signals:
    void onSave();
    void onShow();
    void onRebindStart();
    void onRebindEnd();
    void onHideEvent();

public slots:
    void save();
    void rebind(bool toggle);
    void onInputEvent(SDL_JoystickID deviceId, int sdlKey, int keyType, uint retroKey, int digitalValue,
                      int16_t analogValue, QString deviceIdentifier, int playerIndex);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setupDisplays();
    void setupLayout();
    void setupDisplayArea();
    void setupConnections();
    QWidget* displayForDevice(const QString& identifier) const;
    void switchDisplay(QWidget* display);
    void handleDeviceChanged(const QString& identifier);
    void connectDisplays();
    void disconnectDisplays();
    // Null when input failed to start: the screen then works without live input.
    InputEventProcessor* eventProcessor() const;
    void retranslate();

    ControlsWidget* controlsWidget = nullptr;
    QVBoxLayout* mainLayout = nullptr;
    QHBoxLayout* displayAreaLayout = nullptr;
    InputGamepadDisplay* gamepadDisplay = nullptr;
    InputMouseDisplay* mouseDisplay = nullptr;
    InputLightgunDisplay* lightgunDisplay = nullptr;
    DeviceBase* device = nullptr;
    SettingsWindowButtonGroup* buttonGroup = nullptr;
    QLabel* title = nullptr;
    AutoWrappingLabel* description = nullptr;
    QWidget* currentDisplay = nullptr;
    QWidget* decoration = nullptr;
    QWidget* displayContainer = nullptr;
    QList<QWidget*> displays;
};
