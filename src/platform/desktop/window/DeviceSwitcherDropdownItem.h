#pragma once

#include <QWidget>

class LabelIcon;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// One free reader in the switcher's panel: name, "#" and serial number, and its status with a coloured dot.
class DeviceSwitcherDropdownItem : public QWidget
{
    Q_OBJECT

public:
    DeviceSwitcherDropdownItem(const QString& productName, const QString& serialNumber, const QString& status,
                               QWidget* parent = nullptr);

    LabelIcon* getStatusLabel() const { return statusLabel; }
    QString getIconPath() const { return iconPath; }

signals:
    void onClicked(QString port);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QHBoxLayout* layout = nullptr;
    LabelIcon* statusLabel = nullptr;
    QVBoxLayout* textLayout = nullptr;
    QWidget* textHolder = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* serialLabel = nullptr;
    QString iconPath;
};
