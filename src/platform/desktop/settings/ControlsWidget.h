/*
 * Edits the control bindings of one reader model and ties that editing to live input through
 * signals and slots. Key events arrive through the protected overrides, controller input through
 * buttonPressed and buttonReleased, and control ids leave through signals such as onRetroPress and
 * onRetroRelease. Binding data and the rebind state share one ControlsBindings member, which the
 * row, label and device helpers work around. The widget pointers start as null, so code that can
 * run before the panel is built has to allow for that.
 */
#pragma once

#include "input/InputDevice.h"
#include "platform/desktop/settings/ControlsBindings.h"
#include "services/VidPidPairs.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

// Names are enough here because these types appear only as pointers or references.
// ControlsBindings needs its full header, since it is held by value and its Row is returned by
// value.
class ClickableComboBox;
class ClickableLabel;
class DeadzoneWidget;
class HotkeyBindingWidget;
class InputController;
class QEvent;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QScrollArea;
class QShowEvent;

// The game-control bindings of one reader model: per player port the input device that drives it and the key or
// controller input bound to each game control, with the hotkey table and the dead-zone editor below the rows. The
// stored per-port devices are kept valid as controllers come and go. Device lists from the input layer are read
// only while a call runs; no device is kept.
class ControlsWidget : public QWidget
{
    Q_OBJECT

public:
    // The reader type is kept as a copy in m_readerType, so the argument need not outlive the
    // call.
    ControlsWidget(QWidget* parent, const VidPidPairs::Pid& readerType);
    ~ControlsWidget() override;

    void save();
    void savePreferredInputDevice(const QString& identifier);
    QString currentInputDevice() const;
    void startRebind();
    void stopRebind();
    // Asks the bindings instead of keeping a flag here, so there is no second copy of the rebind
    // state to hold in step.
    bool isRebinding() const { return m_bindings.isRebinding(); }
    // Hands out the raw member, which starts as null, so a caller must be ready for null as long
    // as the hotkey widget has not been made.
    HotkeyBindingWidget* getHotkeyBindingWidget() const { return m_hotkeyBindingWidget; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // In spite of the "on" prefix these are signals, not handlers: moc writes their bodies, and
    // giving one a body in the source file would clash with it at link time.
    void onSave();
    void onUpdateRetroInputDevice(VidPidPairs::Pid activeTessikType, QString activeInputDevice);
    void onDeviceChanged(QString activeDevice);
    void onFocus(uint retroKey);
    void onDeFocus(uint retroKey);
    void onHighlight(uint retroKey);
    void onDeHighlight(uint retroKey);
    void onRebind(bool stop);
    void onRetroPress(uint index, uint retroKey, int axisValue = 0);
    void onRetroRelease(uint index, uint retroKey);
    void onMousePress(QMouseEvent* event);
    void onMouseRelease(QMouseEvent* event);

public slots:
    // The list is taken by value and holds shared pointers, so each device in it stays alive for
    // the length of the call even if the input layer lets go of it meanwhile.
    void updateInputsComboBox(QList<std::shared_ptr<InputDevice>> devices);
    void updateMappedKeysText(QString activeDevice = QString());
    void setCurrentActiveDevices(QList<std::shared_ptr<InputDevice>> devices);
    void handleControllerAutoReconnected(int playerIndex, QString deviceGuid);
    void updateSavedDevices();
    void onDeadzoneValueChanged(int value);
    void onDeadzoneModeChanged(int index);

    // An input is named by its number together with its type, so both have to travel together;
    // inputName takes the same pair.
    void buttonPressed(uint sdlKey, uint sdlKeyType, QString deviceIdentifier, int axisValue);
    void buttonReleased(uint sdlKey, uint sdlKeyType, QString deviceIdentifier, int axisValue);
    void setNewKey(ClickableLabel* sender);
    void resetActiveLabel();
    void handleHotkeySwap(QString oldKey, QString newKey);
    void handleControllerButtonBoundToHotkey(int sdlButton, int keyType, QString deviceIdentifier);
    void handleControllerButtonReleasedFromHotkey(int sdlButton, int keyType, QString deviceIdentifier,
                                                  QString gameControlName);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The icon and separator come in as references to pointers, so the call can set the caller's
    // own variables, such as m_inputIcon and m_inputSeparator.
    QWidget* createSelectorRow(const QString& rowName, const QString& iconPath, ClickableComboBox* selector,
                               const QString& selectorName, QLabel*& icon, QLabel*& separator);
    QWidget* setupButtons();
    ControlsBindings::Row addButtonRow(QWidget* panel, const QString& device, const QString& name, int code);
    // Static, so the row has to be found from the label alone; labelOf goes the other way and
    // needs the panel.
    static ControlsBindings::Row rowOf(const ClickableLabel* label);
    void rebuildButtons();
    bool refreshButtons();
    void updateDeadzoneWidget(const QString& device);
    void changePort();
    void selectInputDevice(const QString& identifier);
    void updatePanelEnabled();
    void updateHotkeyDevice(const QString& identifier);
    int currentPlayerIndex() const;
    void saveActiveInputDevice();
    void saveMappings();
    QList<ClickableLabel*> bindingLabels() const;
    ClickableLabel* labelOf(int row) const;
    void showBindings();
    // The controller and device reach the callback as arguments, so the callback should use them
    // while it runs and not store them.
    void configureCurrentDevice(const std::function<void(InputController*, const InputDevice&)>& configure);
    QString inputName(uint sdlKey, uint sdlKeyType) const;
    uint retroIdOf(int row) const;
    void handleInput(const QString& text);
    void handleInputRelease(const QString& text);
    void rebindNext();
    void setControlsDisabled(bool disabled);
    void forwardToCore(const QString& name, const QString& deviceIdentifier, bool pressed, int axisValue = 0);

    VidPidPairs::Pid m_readerType;
    ControlsBindings m_bindings;
    QWidget* m_playersComboBoxWidget = nullptr;
    ClickableComboBox* m_playersComboBox = nullptr;
    QWidget* m_buttonsWidget = nullptr;
    QWidget* m_inputsComboBoxWidget = nullptr;
    ClickableComboBox* m_inputsComboBox = nullptr;
    QLabel* m_inputIcon = nullptr;
    QLabel* m_playerIcon = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QLabel* m_inputSeparator = nullptr;
    QLabel* m_playerSeparator = nullptr;
    // Reading with value() gives false for a key that has no entry, so an unseen key counts as not
    // pressed; reading with operator[] would add an entry.
    QMap<int, bool> m_pressedKeys;
    DeadzoneWidget* m_deadzoneWidget = nullptr;
    HotkeyBindingWidget* m_hotkeyBindingWidget = nullptr;
};
