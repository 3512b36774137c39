/*
 * Runs a row of five buttons that switch the page and show which of them fits the current command.
 * A click goes through setActive(), which marks the button and sends its page to the ViewRouter.
 * In the other direction, callers pass a device command to enable(), lockItem() or unlockItem(),
 * and itemFor() translates it into a button. What the cartridge can't do is taken away last, after
 * the buttons have been enabled. A new device is only remembered; the buttons reflect it at the
 * next enable() or disableUnavailableFeatures().
 */
#include "platform/desktop/window/NavbarSubmenu.h"

#include "device/DeviceBase.h"
#include "device/DeviceManager.h"
#include "platform/desktop/widgets/uiutil.h"
#include "platform/desktop/window/ViewRouter.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace {

// Positions in items. The page table, the accessible names and the op-N names follow the same
// order, so an item has to move in all of them together.
enum Item
{
    BackupGameItem = 0,
    UploadHomebrewItem = 1,
    BackupSaveItem = 2,
    UploadSaveItem = 3,
    PhotosItem = 4,
};

} // namespace

NavbarSubmenu::NavbarSubmenu(DeviceManager* deviceManager, ViewRouter* viewRouter, QWidget* parent)
    : QWidget(parent), deviceManager(deviceManager), viewRouter(viewRouter)
{
    setAttribute(Qt::WA_StyledBackground);
    uiutil::setObjectAndAccessibleName(this, this, QStringLiteral("submenu"));
    for (int i = 0; i < 5; ++i)
        items.append(new QPushButton(this));
    // Needs the filled list, and must run before any click, since setActive() reads the page from
    // a property.
    setItemProperties();

    static const char* const names[] = {"navbarBackupGameButton", "navbarUploadHomebrewButton",
                                        "navbarBackupSaveButton", "navbarUploadSaveButton", "navbarPhotosButton"};
    for (int i = 0; i < items.size(); ++i)
        uiutil::setAccessibleName(this, items.at(i), QString::fromLatin1(names[i]));
    items.first()->setObjectName(QStringLiteral("firstOfType"));
    items.last()->setObjectName(QStringLiteral("lastOfType"));

    auto* layout = new QHBoxLayout(this);
    for (QPushButton* item : items)
        layout->addWidget(item, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignLeft);
    layout->setContentsMargins(10, 10, 10, 10);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    bindButtons();
    if (deviceManager)
        connect(deviceManager, &DeviceManager::onActiveDeviceChanged, this, &NavbarSubmenu::handleActiveDeviceChanged);
    // The row starts hidden with its buttons off until enable() is called.
    disable();
    retranslate();
    applyShadow();
}

void NavbarSubmenu::setItemProperties()
{
    static const int pages[] = {ViewRouter::BackupGame, ViewRouter::UploadHomebrew, ViewRouter::BackupSave,
                                ViewRouter::UploadSave, ViewRouter::Photos};
    for (int i = 0; i < items.size(); ++i) {
        // The page that setActive() hands to the router, not the position in the row.
        items.at(i)->setProperty("index", pages[i]);
        // N is compared with the numeric value of a command in itemFor(): a command of value 2
        // finds op-2, the Backup Save button. Positions must therefore agree with the command
        // values.
        items.at(i)->setProperty("name", QStringLiteral("op-%1").arg(i));
        items.at(i)->setProperty("active", false);
    }
}

void NavbarSubmenu::applyShadow()
{
    setGraphicsEffect(uiutil::createDropShadowEffect(this, shadowOffset, shadowOffset, 20, QColor(0, 0, 0, 100)));
}

void NavbarSubmenu::bindButtons()
{
    for (QPushButton* item : items)
        connect(item, &QPushButton::clicked, this, [this, item] { setActive(item); });
}

void NavbarSubmenu::retranslate()
{
    items.at(BackupGameItem)->setText(tr("Backup Game"));
    items.at(UploadHomebrewItem)->setText(tr("Upload Homebrew"));
    items.at(BackupSaveItem)->setText(tr("Backup Save"));
    items.at(UploadSaveItem)->setText(tr("Upload Save"));
    items.at(PhotosItem)->setText(tr("Photo Gallery"));
}

void NavbarSubmenu::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}

void NavbarSubmenu::setActive(QPushButton* button)
{
    // Clears all marks first, so that one button at most is active afterwards.
    for (QPushButton* item : items)
        setItemActive(item, false);
    setItemActive(button, true);
    // Set before the view changes, so an enable() called in response already finds the right
    // choice.
    photoGallerySelected = button == items.at(PhotosItem);
    if (viewRouter)
        viewRouter->setView(button->property("index").toInt());
}

QPushButton* NavbarSubmenu::itemFor(DeviceProperties::Command command) const
{
    // Reading a save serves two pages. While the gallery is chosen, ReadSave belongs to Photos and
    // not to Backup Save, and other commands have no button.
    if (photoGallerySelected)
        return command == DeviceProperties::ReadSave ? items.at(PhotosItem) : nullptr;
    const QString name = QStringLiteral("op-%0").arg(static_cast<int>(command));
    for (QPushButton* item : items) {
        if (item->property("name").toString() == name)
            return item;
    }
    return nullptr;
}

void NavbarSubmenu::enable(DeviceProperties::Command command)
{
    enabled = true;
    QPushButton* active = itemFor(command);
    for (QPushButton* item : items) {
        item->setEnabled(true);
        item->setCursor(Qt::PointingHandCursor);
        // With no matching button active is null, and all marks are cleared.
        setItemActive(item, item == active);
    }
    // Must follow the loop, which would otherwise switch the unsupported items on again.
    disableUnavailableFeatures();
    show();
}

void NavbarSubmenu::disable()
{
    enabled = false;
    // Forgets the gallery, so the next enable() goes by the command alone.
    photoGallerySelected = false;
    for (QPushButton* item : items)
        disableItem(item);
    hide();
}

void NavbarSubmenu::disableItem(QPushButton* button)
{
    button->setEnabled(false);
    button->setCursor(Qt::ArrowCursor);
}

void NavbarSubmenu::lockItem(DeviceProperties::Command command)
{
    if (!enabled)
        return;
    // Leaves just the button of the running command usable. If the command has none, all five are
    // disabled.
    QPushButton* running = itemFor(command);
    for (QPushButton* item : items) {
        if (item != running)
            disableItem(item);
    }
}

void NavbarSubmenu::unlockItem(DeviceProperties::Command command)
{
    if (!enabled)
        return;
    // Nothing recorded which buttons were on before the lock; enable() works the whole state out
    // again, cartridge limits included.
    enable(command);
}

void NavbarSubmenu::disableUnavailableFeatures()
{
    // With no device or no cartridge known, nothing is taken away.
    if (!activeDevice)
        return;
    const Cartridge::ConstPtr cartridge = activeDevice->getCartridge();
    if (!cartridge)
        return;
    // These checks add up: a cartridge that is neither flashcart nor camera and has no save keeps
    // only Backup Game.
    if (!cartridge->isFlashcart)
        disableItem(items.at(UploadHomebrewItem));
    if (!cartridge->isCamera)
        disableItem(items.at(PhotosItem));
    if (cartridge->saveSize == 0) {
        disableItem(items.at(BackupSaveItem));
        disableItem(items.at(UploadSaveItem));
    }
}

void NavbarSubmenu::handleActiveDeviceChanged(DeviceBase* oldDevice, DeviceBase* newDevice)
{
    Q_UNUSED(oldDevice);
    activeDevice = newDevice;
}

void NavbarSubmenu::selectSubmenu(AppNavigator::Submenu submenu)
{
    if (submenu < AppNavigator::BackupGame || submenu > AppNavigator::Photos)
        return;
    // Submenu values run one ahead of the positions: value 3 picks items.at(2). Going through
    // setActive() changes the view just as a click does.
    setActive(items.at(submenu - 1));
}

void NavbarSubmenu::setItemActive(QPushButton* item, bool active)
{
    item->setProperty("active", active);
    // Changing a dynamic property does not restyle a widget by itself. Polishing again lets style
    // rules that test "active" take effect.
    item->style()->polish(item);
}
