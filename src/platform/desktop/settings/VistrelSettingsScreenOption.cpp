/*
 * Ties one drop-down to one settings key. Each item shows a text and carries the value to store as
 * its user data, so choices are found and read by value and translation never touches them. The
 * row only reads the store, in loadValue(); writing is left to the caller, which takes key() and
 * currentValue(). It can also extend its description with a link that opens the log folder.
 */
#include "platform/desktop/settings/VistrelSettingsScreenOption.h"

#include "platform/desktop/settings/SettingsWindowComboBox.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/uiutil.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QUrl>

VistrelSettingsScreenOption::VistrelSettingsScreenOption(const VistrelSettingsOptionEntry& entry, const QString& key,
                                                         const QString& defaultValue, const bool& beta, QWidget* parent)
    : BaseSettingsScreenOption(parent, beta), optionKey(key), optionDefault(defaultValue)
{
    // The value "12" with a label shows that label, "2x" without one shows "2x", and ON without
    // one shows the translated "Enabled".
    for (const auto& [value, label] : entry.values)
        valueSelector->addItem(label.isEmpty() ? itemText(value) : label, value);
    uiutil::setObjectAndAccessibleName(this, valueSelector, optionKey);
}

QString VistrelSettingsScreenOption::itemText(const QString& value)
{
    if (value == SettingsKeys::ON)
        return tr("Enabled");
    if (value == SettingsKeys::OFF)
        return tr("Disabled");
    return value;
}

QString VistrelSettingsScreenOption::currentValue() const
{
    return valueSelector->currentData(Qt::UserRole).toString();
}

void VistrelSettingsScreenOption::selectValue(const QString& value)
{
    // The value must be one of the items: findData() gives -1 for any other, which clears the
    // selection.
    valueSelector->setCurrentIndex(
        valueSelector->findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void VistrelSettingsScreenOption::loadValue()
{
    const QString stored = SettingsStore::instance()->getString(optionKey, QString());
    const int index = valueSelector->findData(stored, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // -1 means that no item carries the stored value; the default is selected then and the store
    // is left as it is.
    if (index >= 0)
        valueSelector->setCurrentIndex(index);
    else
        selectValue(optionDefault);
}

void VistrelSettingsScreenOption::restoreDefault()
{
    selectValue(optionDefault);
}

void VistrelSettingsScreenOption::setDescription(const QString& text)
{
    // The empty bold pair makes the label take the text as rich text, which the log-folder link needs.
    description->setText(QStringLiteral("<b></b>") + text);
}

void VistrelSettingsScreenOption::addLogDirectoryLink()
{
    // Appends to the present text, so setDescription() must run before each call or the link would
    // show twice. The "#" target goes nowhere; a click only emits linkActivated.
    description->setText(description->text() + QStringLiteral(" <a href=\"#\" style='color: white'>") +
                         tr("Open Log Directory") + QStringLiteral(".</a>"));
    // Unique: the link is added again at every language change.
    connect(description, &QLabel::linkActivated, this, &VistrelSettingsScreenOption::openLogDirectory,
            Qt::UniqueConnection);
}

void VistrelSettingsScreenOption::openLogDirectory()
{
    // The folder the run logs are written to at start-up.
    const QString folder = QDir(Paths::getAppDataPath()).filePath(QStringLiteral("crashes"));
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void VistrelSettingsScreenOption::openCoresDirectory()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(Paths::getAppDataCoresPath()));
}

void VistrelSettingsScreenOption::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        for (int index = 0; index < valueSelector->count(); ++index) {
            const QString value = valueSelector->itemData(index, Qt::UserRole).toString();
            // Only the on and off texts are translated here; language names and scales keep
            // theirs. Changing the text in place keeps index and data, so the selection stays.
            if (value != SettingsKeys::ON && value != SettingsKeys::OFF)
                continue;
            const QString text = itemText(value);
            if (!text.isEmpty())
                valueSelector->setItemText(index, text);
        }
    }
    BaseSettingsScreenOption::changeEvent(event);
}
