/*
 * Manages the editable list of cheats that belong to one game and moves it to and from the
 * settings store. Each cheat is a row widget kept in a map under a running id, and the same map
 * supplies the enabled codes, the locking and the saved order. Loading takes the same path as the
 * add button, then fills the row and switches it to its confirmed look. Without a game key,
 * adding, loading and saving are all off.
 */
#include "platform/desktop/settings/CustomCheatCodesWidget.h"

#include "platform/desktop/settings/CustomCheatInputWidget.h"
#include "platform/desktop/widgets/uiutil.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

// Loading comes last because it creates rows, which need the container layout and the empty label
// to be ready. Without a key the add button is disabled, so no row can be typed that saveCheats
// would then drop.
CustomCheatCodesWidget::CustomCheatCodesWidget(const QString& gameKey, QWidget* parent)
    : CheatCodesWidget(parent), emptyLabel(new QLabel(this)), addButton(new QPushButton(this)),
      containerLayout(new QVBoxLayout()), rowContainer(new QWidget(this)), addIconSize(21, 21), gameKey(gameKey)
{
    setupAccordion(false);
    setupContent();
    rowContainer->setObjectName(QStringLiteral("cheatCodesContainerWidget"));
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->setSpacing(5);
    containerLayout->setAlignment(Qt::AlignCenter);
    rowContainer->setLayout(containerLayout);
    connect(addButton, &QPushButton::clicked, this, &CustomCheatCodesWidget::addCheatInput);
    if (hasGameKey())
        loadCheats();
    else
        addButton->setEnabled(false);
}

void CustomCheatCodesWidget::setupContent()
{
    uiutil::setObjectAndAccessibleName(this, emptyLabel, QStringLiteral("emptyContentLabel"));
    uiutil::setObjectAndAccessibleName(this, addButton, QStringLiteral("addCheatButton"));
    addButton->setIcon(QIcon(QStringLiteral(":/icons/add.svg")));
    addButton->setIconSize(addIconSize);
    addButton->setFlat(true);
    addButton->setCursor(Qt::PointingHandCursor);
    contentLayout->addWidget(rowContainer);
    contentLayout->addWidget(emptyLabel, 0, Qt::AlignCenter);
    contentLayout->addWidget(addButton, 0, Qt::AlignCenter);
}

void CustomCheatCodesWidget::retranslate()
{
    setTitle(tr("Custom Cheats"));
    if (hasGameKey())
        emptyLabel->setText(tr("Add your own custom cheats..."));
    else
        emptyLabel->setText(tr("Custom cheats need a game from the game database."));
}

void CustomCheatCodesWidget::addCheatInput()
{
    emptyLabel->hide();
    // Ids start at 1 and are not reused after a removal, so the map, which sorts by id, keeps the
    // rows in the order they were added.
    const int id = ++lastId;
    auto* row = new CustomCheatInputWidget(id, this);
    connect(row, &CustomCheatInputWidget::onRemoveCheatInput, this, &CustomCheatCodesWidget::removeCheatInput);
    connectCheckBox(row->getEnabledCheckBox());
    rows.insert(id, row);
    containerLayout->addWidget(row);
    emit onCheatInputAdded();
}

void CustomCheatCodesWidget::removeCheatInput(int id)
{
    // An unknown id gives null here, which makes a repeated removal harmless.
    CustomCheatInputWidget* row = rows.take(id);
    if (!row)
        return;
    containerLayout->removeWidget(row);
    // The request comes from a click on the row's own button, so the row is still running its
    // handler; deleting it at once would pull the object away under that call.
    row->deleteLater();
    if (rows.isEmpty())
        emptyLabel->show();
}

QStringList CustomCheatCodesWidget::getEnabledCheatCodes()
{
    QStringList codes;
    for (CustomCheatInputWidget* row : qAsConst(rows)) {
        // A row that is ticked but not yet confirmed still has an empty code, because getCode
        // returns the stored text and not what is in the edit field.
        if (row->isCheatEnabled() && !row->getCode().isEmpty())
            codes.append(row->getCode());
    }
    return codes;
}

// Uses the same test as getEnabledCheatCodes, so exactly the rows whose codes are handed out
// become fixed, and the others can still be ticked.
void CustomCheatCodesWidget::lockEnabledCheats()
{
    for (CustomCheatInputWidget* row : qAsConst(rows)) {
        if (row->isCheatEnabled() && !row->getCode().isEmpty())
            row->getEnabledCheckBox()->setEnabled(false);
    }
}

void CustomCheatCodesWidget::unlockCheats()
{
    for (CustomCheatInputWidget* row : qAsConst(rows))
        row->getEnabledCheckBox()->setEnabled(true);
}

bool CustomCheatCodesWidget::isGameCheatKey(const QString& key) const
{
    return key.contains(gameKey) &&
           (key.contains(SettingsKeys::CHEAT_DESCRIPTION) || key.contains(SettingsKeys::CHEAT_CODE) ||
            key.contains(SettingsKeys::CHEAT_ENABLED));
}

void CustomCheatCodesWidget::saveCheats()
{
    if (!hasGameKey())
        return;
    SettingsStore* store = SettingsStore::instance();
    const QStringList keys = store->allKeys();
    // Old entries go first, since the new list may be shorter: with three stored and two left,
    // index 2 would otherwise survive. The loop runs over a copy of the key list, so removing
    // entries does not disturb it.
    for (const QString& key : keys) {
        if (isGameCheatKey(key))
            store->remove(key);
    }
    int index = 0;
    for (CustomCheatInputWidget* row : qAsConst(rows)) {
        if (row->getDescription().isEmpty() || row->getCode().isEmpty())
            continue;
        // The index advances only for rows that are written. If the second of three rows is
        // unconfirmed, the first and third are stored as 0 and 1.
        const QString indexText = QString::number(index++);
        store->setValue(SettingsKeys::cheatDescriptionKey(gameKey, indexText), row->getDescription());
        store->setValue(SettingsKeys::cheatCodeKey(gameKey, indexText), row->getCode());
        store->setValue(SettingsKeys::cheatEnabledKey(gameKey, indexText), row->isCheatEnabled());
    }
}

void CustomCheatCodesWidget::loadCheats()
{
    SettingsStore* store = SettingsStore::instance();
    QList<CustomCheatEntry> entries;
    QSet<int> seen;
    const QStringList keys = store->allKeys();
    for (const QString& key : keys) {
        if (!isGameCheatKey(key))
            continue;
        const QString indexText = key.split(QLatin1Char('_')).last();
        const int index = indexText.toInt();
        // One cheat is spread over several keys that share an index. The first of them to turn up
        // reads the whole entry, and the rest are skipped here.
        if (seen.contains(index))
            continue;
        seen.insert(index);
        entries.append({store->getString(SettingsKeys::cheatDescriptionKey(gameKey, indexText), QString()),
                        store->getString(SettingsKeys::cheatCodeKey(gameKey, indexText), QString()),
                        store->getBool(SettingsKeys::cheatEnabledKey(gameKey, indexText), false)});
    }
    for (const CustomCheatEntry& entry : qAsConst(entries)) {
        addCheatInput();
        // addCheatInput has just raised lastId, so this looks up the row it created.
        CustomCheatInputWidget* row = rows.value(lastId);
        row->setDescription(entry.description);
        row->setCode(entry.code);
        row->setCheatEnabled(entry.enabled);
        // Must follow setDescription, because it copies the description into the label.
        row->showConfirmedEntry();
    }
}
