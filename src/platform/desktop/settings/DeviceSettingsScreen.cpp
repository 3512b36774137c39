/*
 * Lays out the LED page and links its Save button to the device controller. Save reads the chosen
 * effect from the configurator and emits the configurator's matching signal, which
 * setupConnections has tied to a controller call. The controller's operation signals come back to
 * this page and switch the Save button off while an operation runs and on again when it ends or
 * fails.
 */
#include "platform/desktop/settings/DeviceSettingsScreen.h"

#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "platform/desktop/settings/DeviceEffectConfigurator.h"
#include "platform/desktop/settings/SettingsWindowButtonGroup.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DeviceSettingsScreen::DeviceSettingsScreen(DeviceManager* deviceManager, QWidget* parent)
    : QWidget(parent), deviceManager(deviceManager), mainLayout(new QVBoxLayout()), contentLayout(new QVBoxLayout()),
      content(new QWidget(this)), title(new QLabel(this)), description(new AutoWrappingLabel(this)),
      decoration(new QWidget(this)), buttonGroup(new SettingsWindowButtonGroup(SettingsWindowButtonGroup::Save, this)),
      configurator(new DeviceEffectConfigurator(this))
{
    uiutil::setObjectAndAccessibleName(this, title, QStringLiteral("title"));
    uiutil::setObjectAndAccessibleName(this, decoration, QStringLiteral("decoration"));
    uiutil::setObjectAndAccessibleName(this, description, QStringLiteral("description"));
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    description->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    contentLayout->addWidget(title, 0);
    contentLayout->addWidget(description, 0);
    contentLayout->addWidget(decoration, 0);
    contentLayout->addWidget(configurator, 0);
    contentLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    contentLayout->setContentsMargins(10, 0, 0, 0);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    content->setLayout(contentLayout);

    mainLayout->addWidget(content, 0, Qt::AlignTop);
    // The stretch takes the spare height, which keeps the content at the top and Save at the
    // bottom.
    mainLayout->addStretch();
    mainLayout->addWidget(buttonGroup, 0, Qt::AlignRight);
    mainLayout->setContentsMargins(10, 10, 10, 10);
    setLayout(mainLayout);

    connect(buttonGroup->getSaveButton(), &QPushButton::clicked, this, &DeviceSettingsScreen::onSaveClicked);
    // Needs buttonGroup and configurator, which the initialiser list has already created.
    setupConnections();
    retranslate();
}

void DeviceSettingsScreen::setupConnections()
{
    // Without a manager the page still shows and Save still emits onSave, but the effect signals
    // lead to no controller.
    if (!deviceManager)
        return;
    DeviceController* controller = deviceManager->getDeviceController();
    connect(deviceManager, &DeviceManager::onLost, this, &QWidget::hide);
    connect(configurator, &DeviceEffectConfigurator::enableStatic, controller, &DeviceController::factoryReset);
    connect(configurator, &DeviceEffectConfigurator::enableDark, controller, &DeviceController::disableLed);
    connect(controller, &DeviceController::onOperationStart, this, &DeviceSettingsScreen::handleOperationStart);
    connect(controller, &DeviceController::onOperationEnd, this, &DeviceSettingsScreen::handleOperationEnd);
    connect(controller, &DeviceController::onOperationFail, this, &DeviceSettingsScreen::handleOperationEnd);
    // An operation begun before this page existed sent its start signal too early to be seen here,
    // so the button is switched off by hand. The end or fail signal switches it on later.
    if (controller->isOperationInProgress())
        buttonGroup->getSaveButton()->setEnabled(false);
}

void DeviceSettingsScreen::retranslate()
{
    title->setText(tr("LED Effects"));
    description->setText(tr("Choose one of the options below to set the status of your device’s LED light. Select "
                            "‘Static’ to keep the light on or ‘Dark’ to shut it off. Pulse and Strobe coming soon."));
}

void DeviceSettingsScreen::handleOperationStart()
{
    buttonGroup->getSaveButton()->setEnabled(false);
}

void DeviceSettingsScreen::handleOperationEnd()
{
    buttonGroup->getSaveButton()->setEnabled(true);
}

// Sends the effect by name: "Static" ends in factoryReset and "Dark" in disableLed, while another
// name would send nothing. As "Static" is active from the start, Save without a prior choice runs
// factoryReset. onSave follows in each case and says nothing about whether the controller's
// operation succeeded.
void DeviceSettingsScreen::onSaveClicked()
{
    const QString effect = configurator->activeEffect();
    if (effect == QLatin1String("Dark"))
        emit configurator->enableDark();
    if (effect == QLatin1String("Static"))
        emit configurator->enableStatic();
    emit onSave();
}

void DeviceSettingsScreen::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
