/*
 * Keeps the window's pages in one stack in which a page's index is its View id. The constructor
 * first fills the pages list, then copies it into the stack, then links the pages to the reader,
 * the game view and each other's signals. Page changes go through setView. When a game ends,
 * delayedView decides which page follows: a new game resets it to the launcher, and a tab change
 * or a lost cartridge during play overwrites it.
 */
#include "platform/desktop/window/ViewRouter.h"

#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/CartSearchPage.h"
#include "platform/desktop/pages/ManagePage.h"
#include "platform/desktop/pages/PhotosPage.h"
#include "platform/desktop/play/EmulatorContainer.h"
#include "platform/desktop/settings/SettingsWindow.h"
#include "services/CrashReporter.h"

#include <QStringList>

namespace {

// The position in this list is the View id, so both must keep the same order. The names serve as
// the crash report tag and, with a suffix, as object names.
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

ViewRouter::ViewRouter(GameHost* host, DeviceManager* deviceManager, Emulator* emulator, SettingsWindow* settingsWindow,
                       QWidget* parent)
    : QStackedLayout(parent), host(host), emulator(emulator), deviceManager(deviceManager),
      settingsWindow(settingsWindow)
{
    // Each id holds a plain page until its own widget joins the window.
    createPlayPages(parent);
    // The two play pages already hold ids 0 and 1, so the loop fills 2 to 7. Id 2 gets a plain
    // widget here, since createDataPage returns null for it.
    for (int id = int(pages.size()); id < viewNames().size(); ++id) {
        const QString& name = viewNames().at(id);
        QWidget* page = createDataPage(id, parent);
        if (!page)
            page = new QWidget(parent);
        // "BackupGame" becomes "backupGamePage".
        page->setObjectName(name.at(0).toLower() + name.mid(1) + QStringLiteral("Page"));
        pages.append(page);
    }
    // Has to run between the loop and the insertion: it replaces the entry the loop made for the
    // game view, and the stack must receive the replacement, not the widget deleted there.
    setupPlayPages(parent);
    delayedView = GameLauncher;
    setStackingMode(QStackedLayout::StackOne);
    // Inserted in id order, so that setView can hand an id straight to setCurrentIndex.
    for (int id = 0; id < pages.size(); ++id)
        insertWidget(id, pages.at(id));
    setContentsMargins(10, 10, 10, 10);

    if (emulator) {
        // A page asked for before this game is forgotten, so that the game ends on the launcher
        // unless something else is asked for during play.
        connect(emulator, &Emulator::onReady, this, [this] {
            delayedView = GameLauncher;
            setView(EmulatorView);
        });
        connect(emulator, &Emulator::onShutdownAccepted, this, [this](bool accepted) {
            if (accepted) {
                setView(delayedView);
            } else {
                // The game goes on, so the request that led to the refused shutdown is dropped;
                // otherwise a later shutdown would still end on that page.
                delayedView = GameLauncher;
            }
        });
    }
    if (settingsWindow)
        connect(this, &ViewRouter::onCoverArtColorChange, settingsWindow, &SettingsWindow::setTheme);
    setupDeviceConnections();
    setupPlayPageConnections();
    setupManagePageTexts();
    setupDataPageConnections();
}

void ViewRouter::createPlayPages(QWidget* parent)
{
    cartSearchPage = new CartSearchPage(parent);
    cartDetailsWidget = new CartDetailsWidget(host, emulator, deviceManager, parent);
    if (settingsWindow) {
        connect(cartDetailsWidget, &CartDetailsWidget::onSettingsRequested, settingsWindow, &QWidget::show);
        connect(cartDetailsWidget, &CartDetailsWidget::onSettingsRequested, settingsWindow, &QWidget::raise);
    }
    // These must be the first two entries, in this order, to match CartSearch and GameLauncher.
    pages.append(cartSearchPage);
    pages.append(cartDetailsWidget);
}

void ViewRouter::setupPlayPageConnections()
{
    connect(cartDetailsWidget, &CartDetailsWidget::onUpdateColor, this, &ViewRouter::onCoverArtColorChange);
    connect(cartDetailsWidget, &CartDetailsWidget::onCartidgeMissing, this, &ViewRouter::showCartSearch);
    // A cover that arrives late must not take the user away from a running game or a DATA page: the launcher is
    // shown only in place of the other play page. The PLAY tab and the end of a game bring it back anyway.
    connect(cartDetailsWidget, &CartDetailsWidget::onArtworkProcessed, this, [this] {
        if (isPlayPage(currentIndex()))
            setView(GameLauncher);
    });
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

QWidget* ViewRouter::createDataPage(int pageIndex, QWidget* parent)
{
    if (pageIndex == Photos) {
        auto* page = new PhotosPage(deviceManager, parent);
        page->setPageIndex(Photos);
        return page;
    }
    if (pageIndex < BackupGame || pageIndex > UploadSave)
        return nullptr;
    // The ids 3 to 6 become the commands 0 to 3, so UploadSave gives 6 - 3 = 3. The Command values
    // must keep the order of the four transfer pages.
    const auto command = static_cast<DeviceProperties::Command>(pageIndex - BackupGame);
    auto* page = new ManagePage(host, emulator, deviceManager, command, parent);
    page->setPageIndex(pageIndex);
    return page;
}

void ViewRouter::setupDataPageConnections()
{
    for (int id = BackupGame; id <= UploadSave; ++id) {
        auto* page = qobject_cast<ManagePage*>(pages.at(id));
        if (!page)
            continue;
        connect(this, &ViewRouter::onCoverArtColorChange, page, &ManagePage::setTheme);
        // Each page hears of every page change, not only its own, and gets the new index. The link
        // is made after the stack was filled, so filling it does not reach the pages.
        connect(this, &QStackedLayout::currentChanged, page, &ManagePage::setCurrentViewPageIndex);
    }
    if (auto* photos = qobject_cast<PhotosPage*>(pages.at(Photos))) {
        connect(this, &ViewRouter::onCoverArtColorChange, photos, &PhotosPage::setTheme);
        connect(this, &QStackedLayout::currentChanged, photos, &PhotosPage::checkRouterChangeView);
    }
}

// Run by the constructor and again by the window on a language change, since tr gives the text of
// the moment it is called.
void ViewRouter::setupManagePageTexts()
{
    const QString texts[][2] = {
        {tr("Backup Game"),
         tr("Archive your game data securely on your computer, making a digital equivalent of your game collection. "
            "Game files are compatible with your chosen emulator.\n\nTip: Our app runs a Data Integrity Test to make "
            "sure that you are getting an accurate reproduction of the cartridge’s content.")},
        {tr("Upload Homebrew"),
         tr("Overwrite the game data on your cartridge with a different file. Make sure the game file you’re writing "
            "is valid by testing it in an external emulator first.\n\nTip: Transfer your homebrew game to a "
            "cartridge and play it on original hardware.")},
        {tr("Backup Save"),
         tr("Transfer a duplicate of your save data from the cartridge to your computer. You can then back up your "
            "save file or edit it with an external program.\n\nTip: Transfer your save to the computer, replace the "
            "battery and transfer it back to the cartridge safely.")},
        {tr("Upload Save"),
         tr("Transfer a duplicate of your save data from your computer to the cartridge and pick the game up right "
            "where you left off.\n\nTip: Use external programs to trigger in-game events or customize gameplay.")},
    };
    for (int id = BackupGame; id <= UploadSave; ++id) {
        // The rows follow the page ids from BackupGame on: page 5, BackupSave, takes row 2.
        const QString* text = texts[id - BackupGame];
        pages.at(id)->setWindowTitle(text[0]);
        if (auto* page = qobject_cast<ManagePage*>(pages.at(id))) {
            page->setTitle(text[0]);
            page->setDescription(text[1]);
        }
    }
}

void ViewRouter::setView(int pageIndex)
{
    const QString name = viewName(pageIndex);
    // The tag is set before the check, so an id out of range shows up in a crash report as
    // "Unknown" while the current page stays.
    CrashReporter::setTag(QStringLiteral("view"), name);
    if (name == QLatin1String("Unknown"))
        return;
    setCurrentIndex(pageIndex);
}

ManagePage* ViewRouter::getBackupSavePage() const
{
    return qobject_cast<ManagePage*>(pages.value(BackupSave));
}

void ViewRouter::showCartSearch()
{
    // Recorded as the delayed page too, so that a game whose shutdown is accepted after the
    // cartridge went ends here and not on the launcher.
    delayedView = CartSearch;
    setView(CartSearch);
}

void ViewRouter::setupPlayPages(QWidget* parent)
{
    emulatorContainer = new EmulatorContainer(host, emulator, settingsWindow, parent);
    // The placeholder is not in the stack yet, so it can be deleted directly and its slot reused.
    delete pages.at(EmulatorView);
    pages[EmulatorView] = emulatorContainer;
    connect(emulatorContainer, &EmulatorContainer::onPiPEnabled, this, &ViewRouter::onPiPEnabled);
    connect(emulatorContainer, &EmulatorContainer::onPiPDisabled, this, &ViewRouter::onPiPDisabled);
}

void ViewRouter::setPlayControlsVisible(bool visible)
{
    playControlsVisible = visible;
    if (emulatorContainer)
        emulatorContainer->setControlsVisible(visible);
}

void ViewRouter::handleActiveDeviceChange(DeviceBase* oldDevice, DeviceBase* newDevice)
{
    Q_UNUSED(oldDevice);
    // Once the launcher has its artwork, a change of reader leaves the current page alone. The new
    // reader may be null, in which case the illustration stays as it was.
    if (!cartDetailsWidget->isArtworkProcessed())
        showCartSearch();
    if (newDevice)
        cartSearchPage->setDeviceIllustration(newDevice->getDeviceType());
}

void ViewRouter::handleDelayedViewChangeRequest(int pageIndex)
{
    delayedView = pageIndex;
}

void ViewRouter::handleDelayedViewChangeRequest()
{
    // Without an argument the request stands for the cartridge search.
    delayedView = CartSearch;
}

bool ViewRouter::isManagePage(int pageIndex)
{
    // The photo gallery counts as well, although its widget is a PhotosPage: ids 3 to 7 give true.
    return pageIndex >= BackupGame && pageIndex <= Photos;
}

bool ViewRouter::isPlayPage(int pageIndex)
{
    return pageIndex == CartSearch || pageIndex == GameLauncher;
}
