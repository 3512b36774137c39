/*
 * Turns an option definition, either a core's or the program's, into a drop-down whose choice is
 * tied to one settings key. Both constructors first fill the same libretro-shaped definition, then
 * run a shared setup that sets the texts, adds the entries and selects the stored value. Each
 * entry shows a label but carries the raw value as its item data, and the raw value is what gets
 * stored and matched.
 */
#include "platform/desktop/settings/EmulatorSettingsScreenOption.h"

#include "emulation/CoreOptionsCopy.h"
#include "platform/desktop/settings/SettingsWindowComboBox.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/uiutil.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QLabel>

#include <cstring>

EmulatorSettingsScreenOption::EmulatorSettingsScreenOption(const retro_core_option_v2_definition& coreDefinition,
                                                           QWidget* parent)
    : BaseSettingsScreenOption(parent, false)
{
    // desc_categorized and info_categorized are not taken over and stay null from the definition's
    // zero initialisation.
    definition.key = own(coreDefinition.key);
    definition.desc = own(coreDefinition.desc);
    definition.info = own(coreDefinition.info);
    definition.category_key = own(coreDefinition.category_key);
    definition.default_value = own(coreDefinition.default_value);
    // Stopping one short of the array size leaves the last slot null, so the list stays
    // terminated: with libretro's limit of 128, entries 0 to 126 can be filled and 127 remains
    // null.
    for (int i = 0; i < RETRO_NUM_CORE_OPTION_VALUES_MAX - 1 && coreDefinition.values[i].value; ++i)
        definition.values[i] = {own(coreDefinition.values[i].value), own(coreDefinition.values[i].label)};
    setup(QString::fromUtf8(definition.desc), QString::fromUtf8(definition.info));
}

EmulatorSettingsScreenOption::EmulatorSettingsScreenOption(const EmulatorOptionDefinition& programDefinition,
                                                           QWidget* parent)
    : BaseSettingsScreenOption(parent, false)
{
    toDefinition(programDefinition);
    setup(programDefinition.desc, programDefinition.info);
}

EmulatorSettingsScreenOption::~EmulatorSettingsScreenOption() = default;

const char* EmulatorSettingsScreenOption::own(const char* text)
{
    if (!text)
        return nullptr;
    // The copy is bounded like the host's own copy of a registration.
    const QByteArray bounded = CoreOptionsCopy::boundedText(text);
    // The extra byte holds the terminator that QByteArray keeps after its data, so "abc" copies 4
    // bytes. When the vector grows it moves the owning pointers, not the character arrays, so
    // pointers returned earlier stay valid.
    auto copy = std::make_unique<char[]>(static_cast<size_t>(bounded.size()) + 1);
    std::memcpy(copy.get(), bounded.constData(), static_cast<size_t>(bounded.size()) + 1);
    ownedStrings.push_back(std::move(copy));
    return ownedStrings.back().get();
}

const char* EmulatorSettingsScreenOption::own(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return own(utf8.constData());
}

void EmulatorSettingsScreenOption::toDefinition(const EmulatorOptionDefinition& programDefinition)
{
    // Key, category key, default and value strings are kept as pointers without a copy. Labels go
    // through own(), which turns a null QString into an empty text rather than a null pointer, so
    // the fallback to the value in addValues does not apply to them.
    definition.key = programDefinition.key;
    definition.desc = own(programDefinition.desc);
    definition.info = own(programDefinition.info);
    definition.category_key = programDefinition.category_key;
    definition.default_value = programDefinition.default_value;
    for (int i = 0; i < RETRO_NUM_CORE_OPTION_VALUES_MAX - 1 && programDefinition.values[i].value; ++i)
        definition.values[i] = {programDefinition.values[i].value, own(programDefinition.values[i].label)};
}

void EmulatorSettingsScreenOption::setup(const QString& desc, const QString& info)
{
    // A core's texts are shown as they are, never as markup.
    title->setTextFormat(Qt::PlainText);
    setTitle(capitalizeFirstLetter(desc));
    setDescription(info);
    // The entries must exist before loadValue, which selects by searching them.
    addValues();
    loadValue();
}

void EmulatorSettingsScreenOption::addValues()
{
    for (int i = 0; i < RETRO_NUM_CORE_OPTION_VALUES_MAX && definition.values[i].value; ++i) {
        const retro_core_option_value& entry = definition.values[i];
        const char* text = entry.label ? entry.label : entry.value;
        addItem(capitalizeFirstLetter(QString::fromUtf8(text)), QString::fromUtf8(entry.value));
    }
    uiutil::setObjectAndAccessibleName(this, valueSelector, settingsKey());
}

QString EmulatorSettingsScreenOption::settingsKey() const
{
    return SettingsKeys::RETRO_CORE_OPTION_PREFIX + key();
}

void EmulatorSettingsScreenOption::loadValue()
{
    SettingsStore* store = SettingsStore::instance();
    const QString storeKey = settingsKey();
    QString wanted;
    if (store->contains(storeKey)) {
        wanted = store->getString(storeKey, QString());
    } else {
        // Without a stored value, the default or else the first entry is written to the store at
        // once. For the values "disabled" and "enabled" with no default, "disabled" is stored;
        // with no values either, nothing is written.
        const char* defaultValue = definition.default_value ? definition.default_value : definition.values[0].value;
        if (defaultValue) {
            wanted = QString::fromUtf8(defaultValue);
            store->setValue(storeKey, wanted);
        }
    }
    // The search compares the raw values, case included. A text that matches no entry gives -1 and
    // leaves the selection as it is.
    const int index = valueSelector->findData(wanted, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        valueSelector->setCurrentIndex(index);
}

const char* EmulatorSettingsScreenOption::currentValue()
{
    // The bytes are kept in a member because a pointer into a temporary would dangle on return.
    currentValueText = valueSelector->currentData(Qt::UserRole).toString().toUtf8();
    return currentValueText.constData();
}

void EmulatorSettingsScreenOption::setDescription(const QString& text)
{
    // The empty bold pair makes the label take the text as rich text; a core's own markup is escaped first so that
    // it shows as written.
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QStringLiteral("RetroArch"), QStringLiteral("Vistrel"));
    description->setText(QStringLiteral("<b></b>") + escaped);
}

void EmulatorSettingsScreenOption::addItem(const QString& text, const QVariant& value)
{
    valueSelector->addItem(text, value);
}

void EmulatorSettingsScreenOption::clearItems()
{
    valueSelector->clear();
}
