#include "platform/desktop/window/ViewRouter.h"

#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/settings/SettingsWindow.h"
#include "services/CrashReporter.h"

#include <QStringList>

namespace {

const QStringList& viewNames()
{
    static const QStringList names{
        QStringLiteral("CartSearch"), QStringLiteral("GameLauncher"),   QStringLiteral("Emulator"),
        QStringLiteral("BackupGame"), QStringLiteral("UploadHomebrew"), QStringLiteral("BackupSave"),
        QStringLiteral("UploadSave"), QStringLiteral("Photos"),
    };
    return names;
}

} // namespace

ViewRouter::ViewRouter(DeviceManager* deviceManager, Emulator* emulator, SettingsWindow* settingsWindow,
                       QWidget* parent)
    : QStackedLayout(parent), emulator(emulator), deviceManager(deviceManager), settingsWindow(settingsWindow)
{
    // Each id holds a plain page until its own widget joins the window.
    for (const QString& name : viewNames()) {
        auto* page = new QWidget(parent);
        page->setObjectName(name.at(0).toLower() + name.mid(1) + QStringLiteral("Page"));
        pages.append(page);
    }
    delayedView = GameLauncher;
    setStackingMode(QStackedLayout::StackOne);
    for (int id = 0; id < pages.size(); ++id)
        insertWidget(id, pages.at(id));
    setContentsMargins(10, 10, 10, 10);

    if (emulator) {
        connect(emulator, &Emulator::onReady, this, [this] {
            delayedView = GameLauncher;
            setView(EmulatorView);
        });
        connect(emulator, &Emulator::onShutdownAccepted, this, [this](bool accepted) {
            if (accepted) {
                setView(delayedView);
            } else {
                delayedView = GameLauncher;
            }
        });
    }
    if (settingsWindow)
        connect(this, &ViewRouter::onCoverArtColorChange, settingsWindow, &SettingsWindow::setTheme);
    setupDeviceConnections();
    setupManagePageTexts();
}

QString ViewRouter::viewName(int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= viewNames().size())
        return QStringLiteral("Unknown");
    return viewNames().at(pageIndex);
}

void ViewRouter::setupDeviceConnections()
{
    if (!deviceManager)
        return;
    connect(deviceManager, &DeviceManager::onActiveDeviceChanged, this, &ViewRouter::handleActiveDeviceChange);
    connect(deviceManager, &DeviceManager::onLost, this, &ViewRouter::showCartSearch);
    connect(deviceManager->getDeviceController(), &DeviceController::onCartridgeDisconnected, this,
            &ViewRouter::showCartSearch);
}

void ViewRouter::setupManagePageTexts()
{
    pages.at(BackupGame)->setWindowTitle(tr("Backup Game"));
    pages.at(UploadHomebrew)->setWindowTitle(tr("Upload Homebrew"));
    pages.at(BackupSave)->setWindowTitle(tr("Backup Save"));
    pages.at(UploadSave)->setWindowTitle(tr("Upload Save"));
}

void ViewRouter::setView(int pageIndex)
{
    const QString name = viewName(pageIndex);
    CrashReporter::setTag(QStringLiteral("view"), name);
    if (name == QLatin1String("Unknown"))
        return;
    setCurrentIndex(pageIndex);
}

void ViewRouter::showCartSearch()
{
    delayedView = CartSearch;
    setView(CartSearch);
}

void ViewRouter::handleActiveDeviceChange(DeviceBase* oldDevice, DeviceBase* newDevice)
{
    Q_UNUSED(oldDevice);
    Q_UNUSED(newDevice);
    // Until the launcher page reports finished artwork, a reader change always returns to the search page.
    showCartSearch();
}

void ViewRouter::handleDelayedViewChangeRequest(int pageIndex)
{
    delayedView = pageIndex;
}

void ViewRouter::handleDelayedViewChangeRequest()
{
    delayedView = CartSearch;
}

bool ViewRouter::isManagePage(int pageIndex)
{
    return pageIndex >= BackupGame && pageIndex <= Photos;
}

bool ViewRouter::isPlayPage(int pageIndex)
{
    return pageIndex == CartSearch || pageIndex == GameLauncher;
}
