/*
 * Keeps the active reader and a port-keyed map of connected ones, and feeds both the box and the
 * dropdown from them. updateDevices() replaces this state from outside; a row chosen in the
 * dropdown comes back as a port to select(), which announces the change and then updates the same
 * state. Busy readers are filtered out whenever the dropdown's list is made.
 */
#include "platform/desktop/window/DeviceSwitcher.h"

#include "device/DeviceBase.h"
#include "platform/desktop/widgets/uiutil.h"
#include "platform/desktop/window/DeviceSwitcherActiceDevice.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Product name first, serial number second: the box and the dropdown rows rely on this order. The
// device must not be null.
QPair<QString, QString> rowOf(const DeviceBase* device)
{
    return {device->getProductName(), device->getSerialNumber()};
}

} // namespace

DeviceSwitcher::DeviceSwitcher(QWidget* parent) : QWidget(parent)
{
    layout = new QHBoxLayout(this);
    activeDeviceWidget = new DeviceSwitcherActiceDevice(this);
    // Parented to the window only when first opened; until then the switcher owns it.
    dropdown = new DeviceSwitcherDropdown(nullptr);

    setAttribute(Qt::WA_StyledBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(activeDeviceWidget);
    setGraphicsEffect(
        uiutil::createDropShadowEffect(this, shadowOffset, shadowOffset, shadowBlurRadius, QColor(0, 0, 0, 100)));

    // The button consumes its own clicks, so a left press is made up here to go through the same
    // toggle as a press on the box.
    connect(activeDeviceWidget->getDropdownButton(), &QPushButton::clicked, this, [this] {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), QPointF(0, 0), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        mousePressEvent(&press);
    });
    connect(dropdown, &DeviceSwitcherDropdown::deviceSelected, this, &DeviceSwitcher::select);
}

DeviceSwitcher::~DeviceSwitcher()
{
    // Once opened, the dropdown is a child of the window and may have been destroyed with it; the
    // guarded pointer is then null.
    delete dropdown;
}

DeviceSwitcherDropdown* DeviceSwitcher::getDropdown() const
{
    return dropdown;
}

void DeviceSwitcher::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dropdown)
        return;
    if (dropdown->isVisible()) {
        dropdown->QWidget::hide();
        return;
    }
    // A change of parent hides a widget, so show() comes later. It must also precede
    // placeDropdown(), whose move() is relative to the window.
    dropdown->setParent(window());
    placeDropdown();
    dropdown->QWidget::show();
    dropdown->raise();
}

void DeviceSwitcher::placeDropdown()
{
    QWidget* topLevel = window();
    const QPoint p = activeDeviceWidget->mapTo(topLevel, QPoint(0, 0));
    const QPoint q = mapTo(topLevel, QPoint(0, 0));
    dropdown->adjustSize();
    // Aligns the right edges: a box at x 600, 200 wide, puts a dropdown of 250 at x 550. It hangs
    // 10 pixels below the switcher.
    dropdown->move(p.x() + activeDeviceWidget->width() - dropdown->width(), q.y() + height() + 10);
}

void DeviceSwitcher::handleWindowResizeEvent(QSize size)
{
    Q_UNUSED(size);
    if (dropdown && dropdown->isVisible())
        placeDropdown();
}

void DeviceSwitcher::show()
{
    setVisible(true);
}

void DeviceSwitcher::hide()
{
    setVisible(false);
}

DeviceSwitcherDropdown::Readers DeviceSwitcher::freeReaders() const
{
    DeviceSwitcherDropdown::Readers readers;
    for (auto it = connectedDevices.cbegin(); it != connectedDevices.cend(); ++it) {
        const DeviceBase* device = it.value();
        if (!device || device->isBusy())
            continue;
        readers.insert(it.key(), rowOf(device));
    }
    return readers;
}

void DeviceSwitcher::updateDevices(QMap<QString, DeviceBase*> connectedDevices, DeviceBase* activeDevice)
{
    this->connectedDevices.clear();
    for (auto it = connectedDevices.cbegin(); it != connectedDevices.cend(); ++it)
        this->connectedDevices.insert(it.key(), it.value());
    this->activeDevice = activeDevice;
    if (!activeDevice)
        return;
    activeDeviceWidget->setDevice(rowOf(activeDevice));
    if (dropdown)
        dropdown->setDevices(freeReaders());
}

void DeviceSwitcher::select(const QString& port)
{
    DeviceBase* chosen = connectedDevices.value(port);
    // An unknown port or a destroyed reader gives null, and choosing the active reader again
    // changes nothing.
    if (!chosen || chosen == activeDevice)
        return;
    DeviceBase* previous = activeDevice;
    emit onDeviceSwitching();
    // Both signals go out before activeDevice changes, so a directly connected slot that calls
    // getActiveDevice() still gets the old reader.
    emit onActiveDeviceChanged(previous, chosen);
    activeDeviceWidget->setDevice(rowOf(chosen));
    activeDevice = chosen;
    if (dropdown)
        dropdown->setDevices(freeReaders());
}
