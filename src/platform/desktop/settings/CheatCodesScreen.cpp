/*
 * Joins two cheat lists on one page, one built from the cheats passed in and one given the game's
 * checksum. A change in either list collects the enabled codes of both and emits them together to
 * the host. Starting the emulation marks both lists as running, locks their enabled cheats and
 * applies the codes; stopping unlocks them and asks the host for a reset. Save and Restore also
 * act on both lists and end in onSave.
 */
#include "platform/desktop/settings/CheatCodesScreen.h"

#include "platform/common/GameHost.h"
#include "platform/desktop/settings/CustomCheatCodesWidget.h"
#include "platform/desktop/settings/DatabaseCheatCodesWidget.h"
#include "platform/desktop/settings/SettingsWindowButtonGroup.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/ScrollAreaWidget.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

// The host is not stored: the screen reaches it only through the two connections made here, so it
// must not be null.
CheatCodesScreen::CheatCodesScreen(GameHost* host, const QMap<QString, QString>& cheats, const QString& gameName,
                                   const QString& gameChecksum, QWidget* parent)
    : QWidget(parent)
{
    scrollArea = new ScrollAreaWidget(this);
    headingWidget = new QWidget(this);
    cheatsWidget = new QWidget(this);
    title = new QLabel(this);
    description = new AutoWrappingLabel(this);
    decoration = new QWidget(this);
    cheatsLayout = new QVBoxLayout();
    headingLayout = new QVBoxLayout();
    screenLayout = new QVBoxLayout();
    databaseList = new DatabaseCheatCodesWidget(cheats, gameName, this);
    customList = new CustomCheatCodesWidget(gameChecksum, this);
    buttonGroup =
        new SettingsWindowButtonGroup(SettingsWindowButtonGroup::Save | SettingsWindowButtonGroup::Restore, this);

    // All widgets and layouts must exist by now, because setupLayout and its helpers place them
    // and wire the buttons.
    setupLayout();

    connect(databaseList, &CheatCodesWidget::onCheatStateChanged, this, &CheatCodesScreen::applyEnabledCheats);
    connect(customList, &CheatCodesWidget::onCheatStateChanged, this, &CheatCodesScreen::applyEnabledCheats);
    connect(this, &CheatCodesScreen::onApplyCheats, host, &GameHost::applyCheats);
    connect(this, &CheatCodesScreen::onResetCheats, host, &GameHost::resetCheats);
    // Made after the stored cheats were loaded, so that loading does not scroll the screen.
    connect(customList, &CustomCheatCodesWidget::onCheatInputAdded, this, [this] {
        // The new row enlarges the page only once the layout has been redone. Read at once,
        // maximum() would still be the old end, so the scroll waits 50 ms. With the screen as
        // context, the timer does nothing if the screen is gone by then.
        QTimer::singleShot(50, this, [this] {
            QScrollBar* bar = scrollArea->scrollArea()->verticalScrollBar();
            bar->setValue(bar->maximum());
        });
    });
}

void CheatCodesScreen::setupLayout()
{
    setupDescriptionWidget();
    setupCheatsWidget();

    scrollArea->contentLayout()->addWidget(cheatsWidget);
    scrollArea->outerLayout()->setContentsMargins(0, 0, 0, 0);
    scrollArea->contentLayout()->setContentsMargins(0, 0, 15, 0);
    scrollArea->contentLayout()->setSpacing(10);

    // The heading and the buttons stay outside the scroll area, so they remain in view while the
    // cheats scroll.
    screenLayout->addWidget(headingWidget);
    screenLayout->addWidget(scrollArea);
    screenLayout->addWidget(buttonGroup, 0, Qt::AlignRight);
    screenLayout->setSpacing(10);
    screenLayout->setContentsMargins(20, 10, 10, 10);
    setLayout(screenLayout);

    connect(buttonGroup->getSaveButton(), &QPushButton::clicked, this, &CheatCodesScreen::onSaveClicked);
    connect(buttonGroup->getRestoreButton(), &QPushButton::clicked, this, &CheatCodesScreen::onRestroClicked);
    retranslate();
}

void CheatCodesScreen::setupDescriptionWidget()
{
    uiutil::setObjectAndAccessibleName(this, title, QStringLiteral("title"));
    uiutil::setObjectAndAccessibleName(this, description, QStringLiteral("description"));
    uiutil::setObjectAndAccessibleName(this, decoration, QStringLiteral("decoration"));
    uiutil::setObjectAndAccessibleName(this, headingWidget, QStringLiteral("descriptionWidget"));
    title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    description->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // The fixed height leaves spare vertical room to the scroll area.
    headingWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    headingLayout->addWidget(title);
    headingLayout->addWidget(description);
    headingLayout->addWidget(decoration);
    headingLayout->setContentsMargins(0, 0, 0, 0);
    headingLayout->setSpacing(10);
    headingWidget->setLayout(headingLayout);
}

void CheatCodesScreen::setupCheatsWidget()
{
    uiutil::setObjectAndAccessibleName(this, cheatsWidget, QStringLiteral("cheatsWidget"));
    cheatsLayout->addWidget(databaseList);
    cheatsLayout->addWidget(customList);
    // Takes up the height left over, so that short lists stay at the top.
    cheatsLayout->addStretch();
    cheatsLayout->setContentsMargins(0, 0, 0, 0);
    cheatsLayout->setSpacing(10);
    cheatsWidget->setLayout(cheatsLayout);
    cheatsWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CheatCodesScreen::retranslate()
{
    title->setText(tr("Cheat Codes"));
    description->setText(
        tr("Enable predefined cheats or use cheats from the internet to transform how you play, from abilities and "
           "mechanics to audio effects. Make sure you have autosave disabled so that your cartridge's save isn't "
           "overwritten while you're running cheats."));
}

void CheatCodesScreen::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}

void CheatCodesScreen::applyEnabledCheats()
{
    // Sends the full set, not the change: two enabled database cheats and one custom cheat with a
    // code each give three codes, the database ones first. With nothing enabled the list goes out
    // empty.
    emit onApplyCheats(databaseList->getEnabledCheatCodes() + customList->getEnabledCheatCodes());
}

void CheatCodesScreen::emulationStarted()
{
    databaseList->setEmulationRunning(true);
    customList->setEmulationRunning(true);
    databaseList->lockEnabledCheats();
    customList->lockEnabledCheats();
    // Comes last, so the codes sent are those the lists report after locking.
    applyEnabledCheats();
}

void CheatCodesScreen::emulationStopped()
{
    databaseList->setEmulationRunning(false);
    customList->setEmulationRunning(false);
    databaseList->unlockCheats();
    customList->unlockCheats();
    // Emitted after unlocking: should a list report a change while it unlocks, and codes be
    // applied once more, the reset still has the last word.
    emit onResetCheats();
}

void CheatCodesScreen::onSaveClicked()
{
    databaseList->saveCheats();
    customList->saveCheats();
    // Both lists have been told to save before the signal goes out, so a receiver does not act
    // between the two.
    emit onSave();
}

// Unlocks the cheats of both lists and saves at once, so no click on Save is needed afterwards and
// onSave is emitted here too.
void CheatCodesScreen::onRestroClicked()
{
    databaseList->unlockCheats();
    customList->unlockCheats();
    onSaveClicked();
}
