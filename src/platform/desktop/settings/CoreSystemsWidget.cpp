/*
 * Fills the capability grid with the systems that belong to one reader, each paired with the
 * result of hasCapability. Two lookup tables drive it: one maps a product ID to its systems, the
 * other maps a system to its display name. Both initialize and retranslate go through initSystems,
 * which appends to the item list shared with the base class.
 */
#include "platform/desktop/settings/CoreSystemsWidget.h"

#include <QDebug>
#include <QLabel>

CoreSystemsWidget::CoreSystemsWidget(const VidPidPairs::Pid& productId, QWidget* parent)
    : CoreCapabilitiesWidget(productId, parent),
      systemNames{{CoreInfo::GameBoy, QStringLiteral("Game Boy")},
                  {CoreInfo::GameBoyColor, QStringLiteral("Game Boy Color")},
                  {CoreInfo::GameBoyAdvance, QStringLiteral("Game Boy Advance")},
                  {CoreInfo::SuperNintendo, QStringLiteral("Super Nintendo")},
                  {CoreInfo::Nintendo64, QStringLiteral("Nintendo 64")}},
      readerSystems{
          {VidPidPairs::GbTessik, {CoreInfo::GameBoy, CoreInfo::GameBoyColor, CoreInfo::GameBoyAdvance}},
          {VidPidPairs::LegacyGbTessik, {CoreInfo::GameBoy, CoreInfo::GameBoyColor, CoreInfo::GameBoyAdvance}},
          {VidPidPairs::SnTessik, {CoreInfo::SuperNintendo}},
          {VidPidPairs::N64Tessik, {CoreInfo::Nintendo64}}}
{
}

void CoreSystemsWidget::initialize()
{
    columns = 1;
    initSystems();
    setupLayout();
}

// Appends without clearing, so a second call on a filled list would double the rows. A product ID
// missing from readerSystems yields an empty list and adds nothing.
void CoreSystemsWidget::initSystems()
{
    if (productId == 0) {
        qDebug() << "Unknown product ID, skipping system initialization";
        return;
    }
    for (const CoreInfo::System system : readerSystems.value(productId))
        items.append({systemNames.value(system), hasCapability(system)});
}

void CoreSystemsWidget::retranslate()
{
    titleLabel->setText(tr("Supported Systems"));
    // The names have to be replaced before initSystems runs, because each item takes its text from
    // this map when it is built.
    systemNames[CoreInfo::GameBoy] = tr("Game Boy");
    systemNames[CoreInfo::GameBoyColor] = tr("Game Boy Color");
    systemNames[CoreInfo::GameBoyAdvance] = tr("Game Boy Advance");
    systemNames[CoreInfo::SuperNintendo] = tr("Super Nintendo");
    systemNames[CoreInfo::Nintendo64] = tr("Nintendo 64");
    items.clear();
    initSystems();
    clearGrid();
    buildGrid();
}
