/*
 * Lets the user choose the emulation core for a device and stores the choice as a path, a custom
 * flag and a systems mask. The constructor repairs the stored path, scans the custom folder,
 * builds the cards and then loads and saves the active choice. Cards announce a change with
 * onActive, enableCore makes that card the activeCard, and save writes what activeCard holds.
 * Removing a custom core only notes its path in pendingRemovedPath: save deletes the file, while
 * hiding the screen first takes the removal back.
 */
#include "platform/desktop/settings/CoreSelectorScreen.h"

#include "platform/desktop/settings/CoreCardWidget.h"
#include "platform/desktop/settings/SettingsWindowButtonGroup.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/ScrollAreaWidget.h"
#include "platform/desktop/widgets/uiutil.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using S = CoreInfo::System;
using F = CoreInfo::Feature;

// The names matter beyond display: they key the cards, match files found in the custom folder and
// form the download addresses. The one officially supported entry is also the default core named
// in the constructor.
QList<CoreInfo> gbCatalogue()
{
    const QList<S> all{CoreInfo::GameBoy, CoreInfo::GameBoyColor, CoreInfo::GameBoyAdvance};
    const QList<S> gbc{CoreInfo::GameBoy, CoreInfo::GameBoyColor};
    return {
        CoreInfo(QStringLiteral("mgba"), all,
                 {CoreInfo::CartridgeAutosave, CoreInfo::EmulatorSettings, CoreInfo::Cheats,
                  CoreInfo::AchievementsSupport, CoreInfo::Shaders, CoreInfo::Rumble},
                 true),
        CoreInfo(QStringLiteral("vbam"), all,
                 {CoreInfo::EmulatorSettings, CoreInfo::Cheats, CoreInfo::AchievementsSupport, CoreInfo::Shaders,
                  CoreInfo::Rumble},
                 false),
        CoreInfo(QStringLiteral("vba_next"), {CoreInfo::GameBoyAdvance},
                 {CoreInfo::EmulatorSettings, CoreInfo::AchievementsSupport, CoreInfo::Shaders}, false),
        CoreInfo(QStringLiteral("gpsp"), {CoreInfo::GameBoyAdvance},
                 {CoreInfo::EmulatorSettings, CoreInfo::Cheats, CoreInfo::Shaders}, false),
        CoreInfo(QStringLiteral("gambatte"), gbc,
                 {CoreInfo::EmulatorSettings, CoreInfo::Cheats, CoreInfo::AchievementsSupport, CoreInfo::Shaders},
                 false),
        CoreInfo(QStringLiteral("gearboy"), gbc,
                 {CoreInfo::EmulatorSettings, CoreInfo::Cheats, CoreInfo::AchievementsSupport, CoreInfo::Shaders},
                 false),
        CoreInfo(QStringLiteral("sameboy"), gbc, {CoreInfo::EmulatorSettings, CoreInfo::Shaders, CoreInfo::Rumble},
                 false),
    };
}

// The name must equal what coreNameOf gets from a file, so "snes9x2005_plus_libretro" leads to
// "snes9x2005_plus" and not to "snes9x2005".
QList<CoreInfo> snCatalogue()
{
    const QList<S> sn{CoreInfo::SuperNintendo};
    const QList<F> basic{CoreInfo::EmulatorSettings, CoreInfo::Cheats, CoreInfo::Shaders};
    return {
        CoreInfo(QStringLiteral("bsnes"), sn,
                 {CoreInfo::CartridgeAutosave, CoreInfo::EmulatorSettings, CoreInfo::Cheats, CoreInfo::Shaders}, true),
        CoreInfo(QStringLiteral("snes9x"), sn,
                 {CoreInfo::EmulatorSettings, CoreInfo::Cheats, CoreInfo::AchievementsSupport, CoreInfo::Shaders},
                 false),
        CoreInfo(QStringLiteral("snes9x2002"), sn, basic, false),
        CoreInfo(QStringLiteral("snes9x2005"), sn, basic, false),
        CoreInfo(QStringLiteral("snes9x2005_plus"), sn, basic, false),
        CoreInfo(QStringLiteral("snes9x2010"), sn, basic, false),
    };
}

// A custom file tells nothing here about its systems, so it is taken to cover those of the device.
// The result becomes the stored mask, for example 1 | 2 | 4 = 7 for GbTessik; an unlisted id gives
// an empty list and a mask of 0.
QList<S> customSystems(VidPidPairs::Pid productId)
{
    switch (productId) {
    case VidPidPairs::GbTessik:
        return {CoreInfo::GameBoy, CoreInfo::GameBoyColor, CoreInfo::GameBoyAdvance};
    case VidPidPairs::SnTessik:
        return {CoreInfo::SuperNintendo};
    case VidPidPairs::N64Tessik:
        return {CoreInfo::Nintendo64};
    default:
        return {};
    }
}

} // namespace

// The parameter hides the member of the same name, and the member holds the id after
// coreChoiceProductId. Hence this->productId wherever the mapped id is meant, both in the button
// group and in the settings keys below.
CoreSelectorScreen::CoreSelectorScreen(const VidPidPairs::Pid& productId, QWidget* parent)
    : QWidget(parent), productId(static_cast<VidPidPairs::Pid>(SettingsKeys::coreChoiceProductId(productId))),
      mainLayout(new QVBoxLayout), headerDecoration(new QWidget(this)), headerTitle(new QLabel(this)),
      headerDescription(new AutoWrappingLabel(this)), scrollArea(new ScrollAreaWidget(this)),
      buttonGroup(
          new SettingsWindowButtonGroup(this->productId == VidPidPairs::N64Tessik
                                            ? SettingsWindowButtonGroup::Save
                                            : SettingsWindowButtonGroup::Save | SettingsWindowButtonGroup::Restore,
                                        this)),
      defaultCoreNames{{VidPidPairs::GbTessik, QStringLiteral("mgba")},
                       {VidPidPairs::SnTessik, QStringLiteral("bsnes")},
                       {VidPidPairs::N64Tessik, QString()}},
      gbCores(gbCatalogue()), snCores(snCatalogue()), catalogue{{VidPidPairs::GbTessik, gbCores},
                                                                {VidPidPairs::SnTessik, snCores},
                                                                {VidPidPairs::N64Tessik, n64Cores}}
{
    productIdText = QString::number(this->productId);
    activeCoreKey = SettingsKeys::ACTIVE_EMULATION_CORE + productIdText;
    customCoreKey = SettingsKeys::ACTIVE_EMULATION_CORE_CUSTOM + productIdText;
    supportedPlatformsKey = SettingsKeys::ACTIVE_EMULATION_CORE_SUPPORTED_PLATFORMS + productIdText;

    SettingsStore* settings = SettingsStore::instance();
    if (!settings->contains(activeCoreKey))
        settings->setValue(activeCoreKey, getDefaultCorePath());
    // A stored path that is empty or whose file is gone is replaced by the default, but the custom
    // flag is left as it was. loadActiveCore therefore has to cope with a custom flag beside a
    // built-in path.
    if (!QFileInfo::exists(settings->getString(activeCoreKey, QString())))
        settings->setValue(activeCoreKey, getDefaultCorePath());

    // The scan goes before the layout, because setupLayout then gives the officially supported
    // entry its built-in path. In the reverse order, a file of the same name in the custom folder
    // would take over that entry.
    scanCustomCores();
    setupLayout();
    loadActiveCore();
    save();
    connect(buttonGroup->getSaveButton(), &QPushButton::clicked, this, &CoreSelectorScreen::save);
    // The group is created without a Restore button for N64Tessik, which has no default core to go
    // back to.
    if (buttonGroup->getRestoreButton())
        connect(buttonGroup->getRestoreButton(), &QPushButton::clicked, this, &CoreSelectorScreen::restoreDefaults);
}

CoreSelectorScreen::~CoreSelectorScreen() = default;

QString CoreSelectorScreen::getDefaultCorePath() const
{
    return QDir(Paths::getAppDataCoresPath())
        .filePath(defaultCoreNames.value(productId) + QLatin1Char('.') + util::getPlatformName() +
                  util::getLibraryExtension());
}

// Turns a file name into a catalogue name. baseName stops at the first dot, so "mgba_libretro.so"
// gives "mgba_libretro" and then "mgba".
QString CoreSelectorScreen::coreNameOf(const QString& path)
{
    const QString baseName = QFileInfo(path).baseName();
    // Without the suffix indexOf is -1, and left(-1) returns the whole string, so a built-in file
    // named "mgba" plus platform and extension also gives "mgba". If the suffix is all there is,
    // the base name is kept.
    const QString name = baseName.left(baseName.indexOf(QLatin1String("_libretro")));
    return name.isEmpty() ? baseName : name;
}

void CoreSelectorScreen::scanCustomCores()
{
    QList<CoreInfo>& entries = catalogue[productId];
    const QDir folder(Paths::getCustomCoresPath(productId));
    const QFileInfoList files =
        folder.entryInfoList({QStringLiteral("*") + util::getLibraryExtension()}, QDir::Files, QDir::Unsorted);
    // Files that match no catalogue name are ignored. When two files give the same name, the one
    // listed last sets the path.
    for (const QFileInfo& file : files) {
        const QString name = coreNameOf(file.fileName());
        for (CoreInfo& entry : entries) {
            if (entry.getName() == name)
                entry.setPath(file.absoluteFilePath());
        }
    }
}

// The folder alone decides: whatever lies beside the default core counts as built in, whether or
// not the file exists.
bool CoreSelectorScreen::isBuiltInCore(const QString& path) const
{
    return QFileInfo(path).absolutePath() == QFileInfo(getDefaultCorePath()).absolutePath();
}

bool CoreSelectorScreen::isInCustomFolder(const QString& path) const
{
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    // canonicalPath is empty when the folder does not exist, which must not match anything. Links
    // are resolved for the folder but not for the file itself, so a link counts by where it lies,
    // and files in subfolders do not count.
    const QString folder = QDir(Paths::getCustomCoresPath(productId)).canonicalPath();
    return !folder.isEmpty() && QFileInfo(file.absolutePath()).canonicalFilePath() == folder;
}

QList<CoreCardWidget*> CoreSelectorScreen::getCardsInOrder() const
{
    QList<CoreCardWidget*> ordered;
    // Walking the catalogue gives the order shown on the screen, with the custom card last;
    // entries that have no card yet are skipped.
    for (const CoreInfo& entry : catalogue.value(productId)) {
        if (CoreCardWidget* card = cards.value(entry.getName()))
            ordered.append(card);
    }
    if (customCard)
        ordered.append(customCard);
    return ordered;
}

void CoreSelectorScreen::setupLayout()
{
    scrollArea->outerLayout()->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* inner = scrollArea->contentLayout();
    inner->setContentsMargins(0, 0, 15, 0);
    inner->setSpacing(10);

    // The cards keep pointers into this list, which is never resized while they exist.
    QList<CoreInfo>& entries = catalogue[productId];
    for (CoreInfo& entry : entries) {
        auto* card = new CoreCardWidget(productId, this, &entry);
        card->setTitle(entry.getName());
        card->setOfficiallySupported(entry.isOfficiallySupported());
        card->setDescription(entry.isOfficiallySupported() ? tr("Officially supported") : tr("Alternative Core"));
        uiutil::setAccessibleName(card, card->getEnableButton(),
                                  QStringLiteral("enableButton::%1").arg(entry.getName()));
        // Replaces a path that scanCustomCores may have set, so the official card stands for the
        // built-in file.
        if (entry.isOfficiallySupported())
            entry.setPath(getDefaultCorePath());
        inner->addWidget(card);
        cards.insert(entry.getName(), card);
        connect(card, &CoreCardWidget::onActive, this, &CoreSelectorScreen::enableCore);
    }

    // The custom core has its own CoreInfo outside the catalogue, and its card is not in cards.
    // Code that loops over cards must therefore handle customCard separately.
    customInfo = std::make_unique<CoreInfo>(QStringLiteral("custom"), customSystems(productId), QList<F>{}, false);
    customCard = new CoreCardWidget(productId, this, customInfo.get());
    connect(customCard, &CoreCardWidget::onActive, this, &CoreSelectorScreen::enableCore);
    connect(customCard, &CoreCardWidget::onRemoved, this, &CoreSelectorScreen::handleCustomCoreRemoved);
    connect(customCard, &CoreCardWidget::onCustomCoreLoaded, this, [this] {
        // Loading a new file cancels the deletion of the one removed before. On a device without
        // catalogue cards the new core is saved at once; elsewhere it waits for Save.
        pendingRemovedPath.clear();
        if (cards.isEmpty())
            save();
    });
    customCard->setCustom(true);
    inner->addWidget(customCard);
    inner->addStretch(1);

    uiutil::setObjectAndAccessibleName(this, headerTitle, QStringLiteral("headerTitle"));
    uiutil::setObjectAndAccessibleName(this, headerDecoration, QStringLiteral("headerDecoration"));
    uiutil::setObjectAndAccessibleName(this, headerDescription, QStringLiteral("headerDescription"));
    headerTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    headerDescription->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    mainLayout->addWidget(headerTitle);
    mainLayout->addWidget(headerDescription);
    mainLayout->addWidget(headerDecoration);
    mainLayout->addWidget(scrollArea);
    mainLayout->addWidget(buttonGroup);
    mainLayout->setSpacing(10);
    mainLayout->setContentsMargins(20, 10, 10, 10);
    // Not adjusted to its size hint here: that polishes every card, and the screen stack (or, for a top-level screen,
    // the first show) gives the screen its size anyway.
    setLayout(mainLayout);
    // Comes last because it uses the header labels and customCard, which must exist by now.
    retranslate();
}

void CoreSelectorScreen::retranslate()
{
    headerTitle->setText(tr("Select Core"));
    headerDescription->setText(
        tr("You can change the emulation core for your Tessik device. Download a core online or provide your own, but "
           "remember: only some cores are fully supported by Corvane ensure complete feature compatibility."));
    customCard->setTitle(tr("Custom Core"));
    customCard->setDescription(tr("Your own core"));
    for (CoreCardWidget* card : std::as_const(cards))
        card->setDescription(card->isOfficiallySupported() ? tr("Officially supported") : tr("Alternative Core"));
}

void CoreSelectorScreen::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Reads the stored choice again, so a selection that was not saved does not survive hiding and
// showing the screen.
void CoreSelectorScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    loadActiveCore();
}

// Leaving without Save takes a removal back. The file is still on disk, since save is what deletes
// it, so restoring the path is enough.
void CoreSelectorScreen::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (pendingRemovedPath.isEmpty())
        return;
    customCard->setCorePath(pendingRemovedPath);
    pendingRemovedPath.clear();
    customCard->setActive(true);
    activeCard = customCard;
}

void CoreSelectorScreen::loadActiveCore()
{
    SettingsStore* settings = SettingsStore::instance();
    const QString path = settings->getString(activeCoreKey, QString());
    const bool isCustom = settings->getBool(customCoreKey, false);
    // The settings still name the removed file until Save; without this check the card would come
    // back as active while its removal is pending.
    if (!pendingRemovedPath.isEmpty() && pendingRemovedPath == path)
        return;
    const QString name = coreNameOf(path);
    // A custom choice whose file is gone is no custom choice: the built-in core's path put in its place would
    // otherwise let Remove + Save delete the built-in core.
    if (isCustom && QFileInfo(path).isFile() && !isBuiltInCore(path)) {
        customCard->setCorePath(path);
        customCard->setActive(true);
        activeCard = customCard;
        return;
    }
    // Reached when the custom file is missing or the path is a built-in one. The custom card is
    // switched off and the default core is chosen below.
    if (isCustom) {
        customCard->setActive(false);
        activeCard = nullptr;
    }
    if (cards.isEmpty())
        return;
    // A path ending in "gambatte_libretro.so" selects the gambatte card. An unknown name, or a
    // failed custom choice, falls back to the default, such as "mgba" for GbTessik.
    const QString key = !isCustom && cards.contains(name) ? name : defaultCoreNames.value(productId);
    if (CoreCardWidget* card = cards.value(key)) {
        card->setActive(true);
        activeCard = card;
    }
}

// Runs when a card reports itself active, and makes the choice exclusive by switching off the
// others. customCard is tested because the catalogue cards are connected before it is created.
void CoreSelectorScreen::enableCore(CoreCardWidget* coreCardWidget)
{
    for (CoreCardWidget* card : std::as_const(cards)) {
        if (card != coreCardWidget)
            card->setActive(false);
    }
    if (customCard && customCard != coreCardWidget)
        customCard->setActive(false);
    scrollArea->scrollArea()->ensureWidgetVisible(coreCardWidget->getBaseInfoWidget(), 50, 50);
    activeCard = coreCardWidget;
}

// Carries out a pending removal first, then stores path, custom flag and mask together so that
// they describe the same core.
void CoreSelectorScreen::save()
{
    if (!pendingRemovedPath.isEmpty()) {
        // Only the user's own files are ever deleted, never a built-in core.
        if (isInCustomFolder(pendingRemovedPath) && QFileInfo(pendingRemovedPath).isFile())
            QFile::remove(pendingRemovedPath);
        pendingRemovedPath.clear();
    }
    SettingsStore* settings = SettingsStore::instance();
    if (activeCard) {
        settings->setValue(activeCoreKey, activeCard->getCorePath());
        settings->setValue(customCoreKey, activeCard->isCustom());
        settings->setValue(supportedPlatformsKey, static_cast<int>(activeCard->getSupportedSystemsMask()));
    } else {
        // With no active card, as on a device without a catalogue or custom file, an empty path
        // and a mask of 0 are stored.
        settings->setValue(activeCoreKey, QString());
        settings->setValue(customCoreKey, false);
        settings->setValue(supportedPlatformsKey, 0u);
    }
    emit onSave();
}

// activeCard is not set here: save relies on the card's onActive having reached enableCore first.
// An empty default name finds no card, and the current choice is simply saved.
void CoreSelectorScreen::restoreDefaults()
{
    if (CoreCardWidget* card = cards.value(defaultCoreNames.value(productId)))
        card->setActive(true);
    save();
}

void CoreSelectorScreen::loadCustomCore()
{
    if (customCard)
        customCard->loadCustomCore();
}

void CoreSelectorScreen::handleCustomCoreRemoved(CoreCardWidget* coreCardWidget, QString removedPath)
{
    // Noted even if the custom card was not the active one, so that Save still deletes its file. A
    // later removal replaces the path noted before.
    pendingRemovedPath = removedPath;
    if (coreCardWidget != activeCard)
        return;
    // The default core takes over from the removed one. Where there is none, activeCard becomes
    // null and the next save stores an empty choice.
    const QString defaultName = defaultCoreNames.value(productId);
    if (!defaultName.isEmpty() && cards.contains(defaultName))
        cards.value(defaultName)->setActive(true);
    else
        activeCard = nullptr;
}
