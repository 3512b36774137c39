/*
 * Rebuilds the panel's content from a port-keyed map of readers. setDevices() does nothing much
 * for an unchanged list; otherwise it clears the layout, makes a row per reader or the empty-list
 * label, and adds the separator and store item below. A click on a row is passed on as
 * deviceSelected with the row's port.
 */
#include "platform/desktop/window/DeviceSwitcherDropdown.h"

#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/window/DeviceSwitcherDropdownItem.h"
#include "platform/desktop/window/DeviceSwitcherDropdownStoreItem.h"

#include <QEvent>
#include <QVBoxLayout>

DeviceSwitcherDropdown::DeviceSwitcherDropdown(QWidget* parent) : NavbarDropdownBase(1, 6.5, parent)
{
    mainLayout = new QVBoxLayout(this);
    setMinimumSize(minimumWidth, minimumHeight);
    mainLayout->setSpacing(5);
    mainLayout->setAlignment(Qt::AlignVCenter);
    mainLayout->setContentsMargins(panelMargins());
}

void DeviceSwitcherDropdown::setDevices(const Readers& readers)
{
    // The built flag matters on the first call: readersShown starts empty, so an empty map would
    // look unchanged and the panel would never be filled.
    if (built && readers == readersShown) {
        if (readers.isEmpty())
            ensureEmptyListLabel();
        return;
    }

    while (QLayoutItem* item = mainLayout->takeAt(0)) {
        // The rows may be under the press that changed the list: delete them once it has been handled.
        if (QWidget* widget = item->widget()) {
            // Deletion waits for the event loop, so the old row is hidden now to keep it from
            // showing among the new ones.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The old widgets are only waiting for deletion. Unless emptyListLabel is cleared,
    // ensureEmptyListLabel() would take the old label for a live one and return early.
    listContainer = nullptr;
    listLayout = nullptr;
    emptyListLabel = nullptr;

    listContainer = new QWidget(this);
    listLayout = new QVBoxLayout(listContainer);
    listLayout->setContentsMargins(0, 5, 0, 0);
    listLayout->setSpacing(2);
    for (auto it = readers.cbegin(); it != readers.cend(); ++it) {
        auto* item = new DeviceSwitcherDropdownItem(it.value().first, it.value().second, QStringLiteral("Standby"),
                                                    listContainer);
        // The row reads this property back when clicked and emits nothing without it.
        item->setProperty("port", it.key());
        connect(item, &DeviceSwitcherDropdownItem::onClicked, this, &DeviceSwitcherDropdown::deviceSelected);
        listLayout->addWidget(item);
    }
    if (!readers.isEmpty()) {
        listContainer->show();
        mainLayout->addWidget(listContainer);
    } else {
        listContainer->hide();
        ensureEmptyListLabel();
    }

    separator = new QWidget(this);
    separator->setObjectName(QStringLiteral("decoration"));
    storeItem = new DeviceSwitcherDropdownStoreItem(this);
    mainLayout->addWidget(separator);
    mainLayout->addWidget(storeItem);

    // Compared before readersShown is overwritten, so the panel is hidden only if the list really
    // differs.
    if (readers != readersShown)
        hide();
    readersShown = readers;
    built = true;
    adjustSize();
}

void DeviceSwitcherDropdown::ensureEmptyListLabel()
{
    if (emptyListLabel)
        return;
    emptyListLabel = new AutoWrappingLabel(this);
    emptyListLabel->setObjectName(QStringLiteral("emptyListLabel"));
    emptyListLabel->setAlignment(Qt::AlignCenter);
    retranslate();
    // Index 0 keeps the label above the separator and store item, whether they are already there
    // or added afterwards.
    mainLayout->insertWidget(0, emptyListLabel);
    hide();
}

void DeviceSwitcherDropdown::retranslate()
{
    if (emptyListLabel)
        emptyListLabel->setText(tr("No other reader is free. Grow your collection at shop.corvane.com."));
}

// The label's text is set in code, so a language change has to set it again.
void DeviceSwitcherDropdown::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}
