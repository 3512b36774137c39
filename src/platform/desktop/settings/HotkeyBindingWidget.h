#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class HotkeyBindingRow;
class QHideEvent;
class QKeyEvent;
class QShowEvent;

// The hotkeys of the six play actions on one input device. Clicking a binding waits for the next key or controller
// button, which the controls widget forwards; while waiting, the game receives no controller input.
class HotkeyBindingWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HotkeyBindingWidget(QWidget* parent = nullptr);
    ~HotkeyBindingWidget() override;

    // Empty for the keyboard, else the controller's identifier.
    void setDeviceIdentifier(const QString& identifier);
    bool isListening() const { return m_waiting; }
    static QString keyToText(int key);

signals:
    void keyBindingChanged(QString oldKey, QString newKey);
    void controllerButtonBoundToHotkey(int sdlButton, int keyType, QString deviceIdentifier);

public slots:
    void handleControllerButton(int sdlButton, int keyType, QString deviceIdentifier);
    void handleKeyPress(QKeyEvent* event);
    void refreshBindings();
    void handleRebindRequest(HotkeyBindingRow* row);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void finishRebind();
    QString device() const;

    QList<HotkeyBindingRow*> m_rows;
    HotkeyBindingRow* m_waitingRow = nullptr;
    QString m_deviceIdentifier;
    bool m_waiting = false;
};
