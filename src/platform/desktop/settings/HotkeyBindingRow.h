#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class ClickableLabel;
class QEvent;
class QLabel;

// One action of the hotkey table: its name and the key or controller input that triggers it on a device.
class HotkeyBindingRow : public QWidget
{
    Q_OBJECT

public:
    HotkeyBindingRow(int action, QWidget* parent = nullptr);

    void updateBinding(const QString& deviceIdentifier, const std::function<QString(int)>& keyToText);
    // The next updateBinding brings the binding's text back.
    void setWaiting(bool waiting);
    int action() const { return m_action; }

signals:
    void rebindKeyboardRequested(HotkeyBindingRow* row);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    int m_action = 0;
    QLabel* m_nameLabel = nullptr;
    ClickableLabel* m_bindingLabel = nullptr;
};
