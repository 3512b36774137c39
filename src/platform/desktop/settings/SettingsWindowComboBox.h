#pragma once

#include <QComboBox>

// The drop-down of the settings option rows. It never takes the focus, and a wheel turned over it scrolls the
// screen instead of changing the value.
class SettingsWindowComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit SettingsWindowComboBox(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};
