/*
 * Declares a button row that both chooses a page and follows the device command in progress.
 * enable() and disable() switch the row as a whole, while lockItem() and unlockItem() work only
 * within an enabled row.
 */
#pragma once

#include "device/DeviceProperties.h"
#include "platform/desktop/window/AppNavigator.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class DeviceBase;
class DeviceManager;
class QPushButton;
class ViewRouter;

// The DATA items under the tabs, one per transfer page and the photo gallery. Shown only while a transfer page is.
class NavbarSubmenu : public QWidget
{
    Q_OBJECT

public:
    NavbarSubmenu(DeviceManager* deviceManager, ViewRouter* viewRouter, QWidget* parent = nullptr);

    void selectSubmenu(AppNavigator::Submenu submenu);
    void setItemActive(QPushButton* item, bool active);
    void setItemProperties();
    void applyShadow();
    void retranslate();

    const QList<QPushButton*>& getItems() const { return items; }
    // Null for an index outside the row, where at() would assert.
    QPushButton* getItem(int index) const { return items.value(index); }
    // Hides QWidget::isEnabled(), which is not virtual: a call through a QWidget pointer gives the
    // widget's state, not this flag.
    bool isEnabled() const { return enabled; }

public slots:
    void setActive(QPushButton* button);
    void disableUnavailableFeatures();
    void disable();
    void enable(DeviceProperties::Command command = DeviceProperties::ReadGame);
    void disableItem(QPushButton* button);
    void bindButtons();
    void lockItem(DeviceProperties::Command command);
    void unlockItem(DeviceProperties::Command command);
    void handleActiveDeviceChanged(DeviceBase* oldDevice, DeviceBase* newDevice);

protected:
    void changeEvent(QEvent* event) override;

private:
    QPushButton* itemFor(DeviceProperties::Command command) const;

    QList<QPushButton*> items;
    bool enabled = false;
    DeviceManager* deviceManager = nullptr;
    ViewRouter* viewRouter = nullptr;
    // Becomes null by itself when the device is deleted.
    QPointer<DeviceBase> activeDevice;
    // Set by setActive() and cleared by disable(). It decides which button ReadSave stands for.
    bool photoGallerySelected = false;
    int shadowOffset = 5;
};
