/*
 * Fills the inherited capability grid with one item per feature name, each paired with whether the
 * core has that feature. The names live in a map keyed by feature, and both the first set-up and a
 * language change build the items from it.
 */
#include "platform/desktop/settings/CoreFeaturesWidget.h"

#include <QLabel>

CoreFeaturesWidget::CoreFeaturesWidget(const VidPidPairs::Pid& productId, QWidget* parent)
    : CoreCapabilitiesWidget(productId, parent),
      featureNames{{CoreInfo::CartridgeAutosave, QStringLiteral("Cartridge Autosave")},
                   {CoreInfo::EmulatorSettings, QStringLiteral("Emulator Settings")},
                   {CoreInfo::Cheats, QStringLiteral("Cheats")},
                   {CoreInfo::AchievementsSupport, QStringLiteral("Achievements Support")},
                   {CoreInfo::Shaders, QStringLiteral("Shaders")},
                   {CoreInfo::Rumble, QStringLiteral("Rumble")}}
{
}

// The column count and the items are in place before the inherited layout set-up runs.
void CoreFeaturesWidget::initialize()
{
    columns = 2;
    initFeatures();
    setupLayout();
}

void CoreFeaturesWidget::initFeatures()
{
    // QMap iterates in key order, so CartridgeAutosave (1) comes first and Rumble (32) last, in
    // whatever language.
    for (auto it = featureNames.cbegin(); it != featureNames.cend(); ++it)
        items.append({it.value(), hasCapability(it.key())});
}

void CoreFeaturesWidget::retranslate()
{
    titleLabel->setText(tr("Supported Features"));
    featureNames[CoreInfo::CartridgeAutosave] = tr("Cartridge Autosave");
    featureNames[CoreInfo::EmulatorSettings] = tr("Emulator Settings");
    featureNames[CoreInfo::Cheats] = tr("Cheats");
    featureNames[CoreInfo::AchievementsSupport] = tr("Achievements Support");
    featureNames[CoreInfo::Shaders] = tr("Shaders");
    featureNames[CoreInfo::Rumble] = tr("Rumble");
    // Without this clearing, initFeatures would append a second set of six items behind the old
    // ones.
    items.clear();
    initFeatures();
    clearGrid();
    buildGrid();
}
