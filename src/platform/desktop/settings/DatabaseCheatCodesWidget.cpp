/*
 * Lists a fixed set of cheats as rows with a check box each and narrows the list as the player
 * types in the search field. The rows are built once from the map, and each carries its
 * description and code as dynamic properties. Filtering, collecting codes and locking all walk the
 * same row list and read those properties or the box. The check boxes are the only record of what
 * is enabled.
 */
#include "platform/desktop/settings/DatabaseCheatCodesWidget.h"

#include "platform/desktop/widgets/uiutil.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace {

// Sets the colour for all three palette groups, so the hint text looks the same in a focused,
// unfocused or disabled field.
void setPlaceholderColor(QLineEdit* edit, const QString& color)
{
    QPalette palette = edit->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::PlaceholderText, QColor(color));
    edit->setPalette(palette);
}

} // namespace

DatabaseCheatCodesWidget::DatabaseCheatCodesWidget(const QMap<QString, QString>& cheats, const QString& gameName,
                                                   QWidget* parent)
    : CheatCodesWidget(parent), cheats(cheats), gameName(gameName)
{
    // The search widgets, colour and sizes have to exist before setupSearch and setupContent use
    // them.
    searchEdit = new QLineEdit(this);
    searchWidget = new QWidget(this);
    searchLayout = new QHBoxLayout();
    searchIcon = new QSvgWidget(QStringLiteral(":/icons/search.svg"), this);
    searchSeparator = new QSvgWidget(QStringLiteral(":/icons/vertical-separator-short.svg"), this);
    placeholderColor = QStringLiteral("#8E8E8E");
    separatorSize = QSize(2, 8);
    searchIconSize = QSize(12, 12);

    setupAccordion(true);
    setupSearch();
    setupContent();
    // A game with no cheats hides the entire panel, search field included.
    setVisible(!this->cheats.isEmpty());
}

void DatabaseCheatCodesWidget::setupSearch()
{
    uiutil::setObjectAndAccessibleName(this, searchWidget, QStringLiteral("searchWidget"));
    uiutil::setObjectAndAccessibleName(this, searchEdit, QStringLiteral("searchEdit"));
    uiutil::setObjectAndAccessibleName(this, searchSeparator, QStringLiteral("searchDecoration"));
    uiutil::setObjectAndAccessibleName(this, searchIcon, QStringLiteral("searchIcon"));
    searchSeparator->setFixedSize(separatorSize);
    searchIcon->setFixedSize(searchIconSize);
    searchSeparator->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    searchIcon->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    setPlaceholderColor(searchEdit, placeholderColor);
    connect(searchEdit, &QLineEdit::textChanged, this, &DatabaseCheatCodesWidget::filterCheats);
    searchLayout->addWidget(searchIcon);
    searchLayout->addWidget(searchSeparator);
    searchLayout->addWidget(searchEdit);
    searchLayout->setAlignment(Qt::AlignCenter);
    searchLayout->setSpacing(8);
    searchLayout->setContentsMargins(5, 3, 5, 3);
    searchWidget->setLayout(searchLayout);
}

void DatabaseCheatCodesWidget::setupContent()
{
    contentLayout->addWidget(searchWidget);
    // The map iterates by key, so rows appear sorted by description, and a description can occur
    // only once.
    for (auto it = cheats.cbegin(); it != cheats.cend(); ++it) {
        QWidget* row = createCheatRow(it.key(), it.value());
        contentLayout->addWidget(row);
        rows.append(row);
    }
    contentLayout->setSpacing(5);
}

QWidget* DatabaseCheatCodesWidget::createCheatRow(const QString& description, const QString& code)
{
    auto* row = new QWidget(this);
    auto* label = new QLabel(description, this);
    auto* checkBox = new QCheckBox(this);
    auto* layout = new QHBoxLayout();
    uiutil::setObjectAndAccessibleName(this, row, QStringLiteral("cheatCodeWidget"));
    uiutil::setObjectAndAccessibleName(this, checkBox, QStringLiteral("cheatCodeCheckBox"));
    uiutil::setObjectAndAccessibleName(this, label, QStringLiteral("cheatCodeLabel"));
    // Keeps the box out of keyboard focus, so ticking it does not take the cursor from the search
    // field.
    checkBox->setFocusPolicy(Qt::NoFocus);
    // The code travels with the box, so getEnabledCheatCodes needs no lookup back into the map.
    checkBox->setProperty("code", code);
    connectCheckBox(checkBox);
    // Lets a long description be clipped instead of forcing the panel wider.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setWordWrap(false);
    layout->addWidget(label, 1);
    layout->addWidget(checkBox, 0);
    layout->setContentsMargins(10, 5, 10, 5);
    layout->setSpacing(10);
    row->setProperty("description", description);
    // Reparented by the layout: the label and box become the row's children, where the panel finds them again.
    row->setLayout(layout);
    return row;
}

// Searches the row's children, so it works only after the row's layout has taken over the box. The
// result is null if there is none, and callers check for that.
QCheckBox* DatabaseCheatCodesWidget::rowCheckBox(QWidget* row)
{
    return row->findChild<QCheckBox*>();
}

void DatabaseCheatCodesWidget::retranslate()
{
    // The translated part brings its own leading space, which separates it from the game name.
    setTitle(gameName + tr(" Default"));
    searchEdit->setPlaceholderText(tr("Search..."));
}

// Matches anywhere in the description without regard to case: typing " LIV " is trimmed to "LIV"
// and keeps "Infinite Lives". An empty search matches every row, so clearing the field brings them
// all back.
void DatabaseCheatCodesWidget::filterCheats(QString text)
{
    const QString needle = text.trimmed();
    for (QWidget* row : qAsConst(rows))
        row->setVisible(row->property("description").toString().contains(needle, Qt::CaseInsensitive));
}

// Goes by the tick and not by visibility, so a cheat hidden by the search still counts as enabled.
QStringList DatabaseCheatCodesWidget::getEnabledCheatCodes()
{
    QStringList codes;
    for (QWidget* row : qAsConst(rows)) {
        QCheckBox* checkBox = rowCheckBox(row);
        if (!checkBox)
            continue;
        const QString code = checkBox->property("code").toString();
        if (checkBox->isChecked() && !code.isEmpty())
            codes.append(code);
    }
    return codes;
}

// Disables only ticked boxes, which keeps running cheats from being unticked while others can
// still be added.
void DatabaseCheatCodesWidget::lockEnabledCheats()
{
    for (QWidget* row : qAsConst(rows)) {
        if (QCheckBox* checkBox = rowCheckBox(row); checkBox && checkBox->isChecked())
            checkBox->setEnabled(false);
    }
}

// Enables each box regardless of its tick, so it needs no record of which ones were locked.
void DatabaseCheatCodesWidget::unlockCheats()
{
    for (QWidget* row : qAsConst(rows)) {
        if (QCheckBox* checkBox = rowCheckBox(row))
            checkBox->setEnabled(true);
    }
}

// The ticks live only in the check boxes, so there is nothing to write.
void DatabaseCheatCodesWidget::saveCheats()
{
}
