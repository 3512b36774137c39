/*
 * Builds a row of three push buttons and shows those whose bit is set in the mask given to the
 * constructor. setupButtons() runs once and fills the pointers and the list that the event
 * handlers use later. A language change sets the texts again, and both showing and hiding the row
 * reset the hover flag of each button.
 */
#include "platform/desktop/settings/SettingsWindowButtonGroup.h"

#include "platform/desktop/widgets/uiutil.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

SettingsWindowButtonGroup::SettingsWindowButtonGroup(unsigned buttons, QWidget* parent) : QWidget(parent)
{
    setupButtons(buttons);
}

void SettingsWindowButtonGroup::setupButtons(unsigned buttons)
{
    layout = new QHBoxLayout(this);
    saveButton = new QPushButton(this);
    restoreButton = new QPushButton(this);
    rebindButton = new QPushButton(this);
    buttonList = {saveButton, restoreButton, rebindButton};
    for (QPushButton* button : qAsConst(buttonList))
        button->setCursor(Qt::PointingHandCursor);

    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // The stretch is the first item, so it takes the spare width on the left and pushes the
    // buttons to the right.
    layout->addStretch(0);
    uiutil::setObjectAndAccessibleName(this, saveButton, QStringLiteral("saveButton"));
    uiutil::setObjectAndAccessibleName(this, restoreButton, QStringLiteral("restoreButton"));
    uiutil::setObjectAndAccessibleName(this, rebindButton, QStringLiteral("rebindButton"));

    rebindButton->setCheckable(true);
    // Each flag is one bit: the default Save | Restore is 1 | 2 = 3, and 3 & 4 = 0 hides the
    // rebind button.
    rebindButton->setVisible(buttons & Rebind);
    restoreButton->setVisible(buttons & Restore);
    saveButton->setVisible(buttons & Save);
    layout->addWidget(rebindButton);
    layout->addWidget(restoreButton);
    layout->addWidget(saveButton);
    retranslate();
}

void SettingsWindowButtonGroup::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}

void SettingsWindowButtonGroup::showEvent(QShowEvent* event)
{
    clearHoverState();
    QWidget::showEvent(event);
}

void SettingsWindowButtonGroup::hideEvent(QHideEvent* event)
{
    clearHoverState();
    QWidget::hideEvent(event);
}

void SettingsWindowButtonGroup::retranslate()
{
    saveButton->setText(tr("Save"));
    restoreButton->setText(tr("Restore defaults"));
    rebindButton->setText(tr("Rebind keys"));
}

void SettingsWindowButtonGroup::clearHoverState()
{
    for (QPushButton* button : qAsConst(buttonList)) {
        // Styles take the hover state from this attribute, and update() repaints without it.
        button->setAttribute(Qt::WA_UnderMouse, false);
        button->update();
    }
}
