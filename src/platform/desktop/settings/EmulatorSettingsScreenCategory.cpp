/*
 * Builds a category heading from a libretro category record. Key, title and description each pass
 * through CoreOptionsCopy::boundedText and are decoded from UTF-8 into Qt strings, so the heading
 * keeps no pointer into the record it was given.
 */
#include "platform/desktop/settings/EmulatorSettingsScreenCategory.h"

#include "emulation/CoreOptionsCopy.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"

#include <QLabel>

EmulatorSettingsScreenCategory::EmulatorSettingsScreenCategory(const retro_core_option_v2_category& category,
                                                               QWidget* parent)
    : BaseSettingsCategory(parent), categoryKey(QString::fromUtf8(CoreOptionsCopy::boundedText(category.key)))
{
    // A core's texts are shown as they are, never as markup.
    title->setTextFormat(Qt::PlainText);
    description->setTextFormat(Qt::PlainText);
    setTitle(QString::fromUtf8(CoreOptionsCopy::boundedText(category.desc)));
    setDescription(QString::fromUtf8(CoreOptionsCopy::boundedText(category.info)));
}

EmulatorSettingsScreenCategory::~EmulatorSettingsScreenCategory() = default;
