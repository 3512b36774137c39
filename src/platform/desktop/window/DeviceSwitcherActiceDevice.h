#pragma once

#include <QPair>
#include <QString>
#include <QWidget>

class LabelIcon;
class QHBoxLayout;
class QPushButton;

// The box of the device switcher: a green dot, the active reader's product name and a small dropdown button.
class DeviceSwitcherActiceDevice : public QWidget
{
    Q_OBJECT

public:
    explicit DeviceSwitcherActiceDevice(QWidget* parent = nullptr);

    void setDevice(const QPair<QString, QString>& device);
    QString getDeviceName() const { return deviceName; }
    QPushButton* getDropdownButton() const { return dropdownButton; }

private:
    QHBoxLayout* layout = nullptr;
    LabelIcon* nameLabel = nullptr;
    QPushButton* dropdownButton = nullptr;
    int nameMinimumWidth = 90;
    QString deviceName;
};
