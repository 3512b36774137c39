/*
 * Lays out a scroll area above a row with Save and Restore buttons and wires these to the two
 * slots a derived screen must implement. The base constructor does all of it, so a derived
 * constructor finds the content layout and the buttons ready.
 */
#include "platform/desktop/settings/BaseSettingsScreen.h"

#include "platform/desktop/settings/SettingsWindowButtonGroup.h"
#include "platform/desktop/widgets/ScrollAreaWidget.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QPushButton>
#include <QVBoxLayout>

BaseSettingsScreen::BaseSettingsScreen(QWidget* parent)
    : QWidget(parent), mainLayout(new QVBoxLayout()), scrollAreaWidget(new ScrollAreaWidget(this)),
      actionButtonWidget(new QWidget(this)), actionButtonLayout(new QVBoxLayout())
{
    // Virtual calls from the base constructor reach only this class's versions: no screen overrides these two.
    BaseSettingsScreen::setupLayout();
}

QVBoxLayout* BaseSettingsScreen::getContentLayout() const
{
    return scrollAreaWidget->contentLayout();
}

void BaseSettingsScreen::setupLayout()
{
    setAttribute(Qt::WA_StyledBackground);
    // buttonGroup stays null until this call has run.
    BaseSettingsScreen::setupActionButtons();
    mainLayout->addWidget(scrollAreaWidget, 0);
    mainLayout->addWidget(actionButtonWidget, 0);
    mainLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    setLayout(mainLayout);
}

// An empty hook that the base class never calls; a derived screen that overrides it has to call it
// itself.
void BaseSettingsScreen::setupConnections()
{
}

void BaseSettingsScreen::setupActionButtons()
{
    buttonGroup =
        new SettingsWindowButtonGroup(SettingsWindowButtonGroup::Save | SettingsWindowButtonGroup::Restore, this);
    actionButtonLayout->addWidget(buttonGroup);
    actionButtonLayout->setContentsMargins(0, 0, 10, 10);
    uiutil::setObjectAndAccessibleName(this, actionButtonWidget, QStringLiteral("actionButtonWidget"));
    actionButtonWidget->setLayout(actionButtonLayout);
    // The slot is pure virtual here, but it is looked up when the click comes, so the derived
    // version runs although the connection is made during base construction.
    connect(buttonGroup->getSaveButton(), &QPushButton::clicked, this, &BaseSettingsScreen::save);
    connect(buttonGroup->getRestoreButton(), &QPushButton::clicked, this, &BaseSettingsScreen::restoreDefaults);
}
