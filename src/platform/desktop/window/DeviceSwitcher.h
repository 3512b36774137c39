/*
 * Declares the widget that joins the active reader's box to the dropdown of free ones. Reader
 * lists come in through updateDevices(), and a user's choice goes out through the two signals.
 */
#pragma once

#include "device/DeviceBase.h"
#include "platform/desktop/window/DeviceSwitcherDropdown.h"

#include <QMap>
#include <QPointer>
#include <QSize>
#include <QWidget>

class DeviceSwitcherActiceDevice;
class QHBoxLayout;

// Shows the active reader and lets the user make another free reader the active one. Readers that another running
// instance holds are busy and never offered.
class DeviceSwitcher : public QWidget
{
    Q_OBJECT

public:
    explicit DeviceSwitcher(QWidget* parent = nullptr);
    ~DeviceSwitcher() override;

    DeviceSwitcherActiceDevice* getActiveDeviceWidget() const { return activeDeviceWidget; }
    DeviceSwitcherDropdown* getDropdown() const;
    DeviceBase* getActiveDevice() const { return activeDevice; }

signals:
    void onDeviceSwitching();
    // Follows onDeviceSwitching(); oldDevice is null if no reader was active.
    void onActiveDeviceChanged(DeviceBase* oldDevice, DeviceBase* newDevice);

public slots:
    void updateDevices(QMap<QString, DeviceBase*> connectedDevices, DeviceBase* activeDevice);
    void handleWindowResizeEvent(QSize size);
    // Hides QWidget's non-virtual slot of the same name, as hide() does below.
    void show();
    void hide();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void select(const QString& port);
    void placeDropdown();
    DeviceSwitcherDropdown::Readers freeReaders() const;

    // Readers are watched, not owned: these pointers turn null when a reader is destroyed.
    QPointer<DeviceBase> activeDevice;
    QMap<QString, QPointer<DeviceBase>> connectedDevices;
    QHBoxLayout* layout = nullptr;
    DeviceSwitcherActiceDevice* activeDeviceWidget = nullptr;
    QPointer<DeviceSwitcherDropdown> dropdown;
    int shadowOffset = 5;
    int shadowBlurRadius = 20;
};
