#include "platform/desktop/settings/SettingsWindowButtonGroup.h"

#include "platform/desktop/widgets/uiutil.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

SettingsWindowButtonGroup::SettingsWindowButtonGroup(int buttons, QWidget* parent)
    : QWidget(parent), layout(new QHBoxLayout(this))
{
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addStretch(1);
    if (buttons & Restore) {
        restoreButton = new QPushButton(this);
        uiutil::setObjectAndAccessibleName(this, restoreButton, QStringLiteral("restoreButton"));
        restoreButton->setCursor(Qt::PointingHandCursor);
        layout->addWidget(restoreButton);
    }
    if (buttons & Save) {
        saveButton = new QPushButton(this);
        uiutil::setObjectAndAccessibleName(this, saveButton, QStringLiteral("saveButton"));
        saveButton->setCursor(Qt::PointingHandCursor);
        layout->addWidget(saveButton);
    }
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

void SettingsWindowButtonGroup::retranslate()
{
    if (saveButton)
        saveButton->setText(tr("Save"));
    if (restoreButton)
        restoreButton->setText(tr("Restore defaults"));
}
