/*
 * Builds the screen that edits the achievement options and links or unlinks the two accounts. A
 * login attempt puts its panel into the loading state and then goes out as a signal; the matching
 * success or failure slot must be called later to end that state. Option values sit in the option
 * widgets until saving writes them to the settings store. Visible texts are set apart from the
 * values in retranslate, which runs at the end of construction and again on a language change.
 */
#include "platform/desktop/settings/IntegrationsSettingsScreen.h"

#include "achievements/RAServiceAddresses.h"
#include "discord/DiscordRichPresence.h"
#include "platform/desktop/integrations/IntegrationsAccordionWidget.h"
#include "platform/desktop/integrations/IntegrationsLoginWindow.h"
#include "platform/desktop/integrations/IntegrationsOptionWidget.h"
#include "platform/desktop/settings/SettingsWindowButtonGroup.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/GenericAlertModal.h"
#include "platform/desktop/widgets/ScrollAreaWidget.h"
#include "platform/desktop/widgets/uiutil.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// These values are compared in code to tell on from off and are not meant for display;
// optionValueText gives their translated texts.
const QString onValue = QStringLiteral("ON");
const QString offValue = QStringLiteral("OFF");

} // namespace

// Members are initialised in the order the class declares them, so descriptionWidget must stay
// declared before the title, description and decoration that take it as their parent.
IntegrationsSettingsScreen::IntegrationsSettingsScreen(QWidget* parent)
    : QWidget(parent), mainLayout(new QVBoxLayout()), scrollArea(new ScrollAreaWidget(this)),
      descriptionWidget(new QWidget(this)), title(new QLabel(descriptionWidget)),
      description(new AutoWrappingLabel(descriptionWidget)), decoration(new QWidget(descriptionWidget)),
      integrationsWidget(new QWidget(this)),
      buttonGroup(
          new SettingsWindowButtonGroup(SettingsWindowButtonGroup::Save | SettingsWindowButtonGroup::Restore, this))
{
    setupDescription();
    // Creates both panels, which setupLayout, through their container, and retranslate depend on;
    // retranslate would otherwise use null pointers.
    setupIntegrations();
    setupLayout();
    setupConnections();
    retranslate();
}

// A score of zero is left out when the other is not zero: 0 and 120 give "120 pts (softcore)", 300
// and 0 give "300 pts (hardcore)". In the remaining cases both are shown, so a new account with 0
// and 0 reads "0 pts (hardcore) | 0 pts (softcore)".
QString IntegrationsSettingsScreen::formatPoints(uint score, uint scoreSoftcore)
{
    if (score == 0 && scoreSoftcore != 0)
        return QString::number(scoreSoftcore) + QStringLiteral(" pts (softcore)");
    if (score != 0 && scoreSoftcore == 0)
        return QString::number(score) + QStringLiteral(" pts (hardcore)");
    return QString::number(score) + QStringLiteral(" pts (hardcore) | ") + QString::number(scoreSoftcore) +
           QStringLiteral(" pts (softcore)");
}

QString IntegrationsSettingsScreen::signUpUrl()
{
    QUrl url = RAServiceAddresses::siteUrl();
    QString path = url.path();
    // Trailing slashes go first so that the join has exactly one: "/" becomes empty and gives
    // "/createaccount.php", and "/site/" gives "/site/createaccount.php". The loop also ends on an
    // empty path.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/createaccount.php"));
    return url.toString(QUrl::FullyEncoded);
}

// Null until a login window is first opened, and null again once that window has been hidden.
IntegrationsLoginWindow* IntegrationsSettingsScreen::getLoginWindow() const
{
    return loginWindow;
}

void IntegrationsSettingsScreen::setupDescription()
{
    uiutil::setObjectAndAccessibleName(this, title, QStringLiteral("title"));
    uiutil::setObjectAndAccessibleName(this, description, QStringLiteral("description"));
    uiutil::setObjectAndAccessibleName(this, decoration, QStringLiteral("decoration"));
    uiutil::setObjectAndAccessibleName(this, descriptionWidget, QStringLiteral("descriptionWidget"));
    title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    description->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // The fixed vertical policy holds this block at its preferred height, so it takes no spare
    // height from the scroll area.
    descriptionWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(descriptionWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(title);
    layout->addWidget(description);
    layout->addWidget(decoration);
}

void IntegrationsSettingsScreen::setupIntegrations()
{
    uiutil::setObjectAndAccessibleName(this, integrationsWidget, QStringLiteral("integrationsWidget"));
    // Both panels have to exist before they are added to the layout below.
    setupRetroAchievements();
    setupDiscord();
    auto* layout = new QVBoxLayout(integrationsWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(retroAchievementsPanel);
    layout->addWidget(discordPanel);
    // The stretch takes up leftover height, which keeps the panels together at the top.
    layout->addStretch();
    integrationsWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void IntegrationsSettingsScreen::setupLayout()
{
    scrollArea->contentLayout()->addWidget(integrationsWidget);
    scrollArea->outerLayout()->setContentsMargins(0, 0, 0, 0);
    scrollArea->contentLayout()->setContentsMargins(0, 0, 15, 0);
    scrollArea->contentLayout()->setSpacing(10);

    mainLayout->addWidget(descriptionWidget);
    mainLayout->addWidget(scrollArea);
    mainLayout->addWidget(buttonGroup, 0, Qt::AlignRight);
    mainLayout->setSpacing(10);
    mainLayout->setContentsMargins(20, 10, 10, 10);
    // The layout was created without a parent; this widget owns it from here on.
    setLayout(mainLayout);
}

void IntegrationsSettingsScreen::setupRetroAchievements()
{
    retroAchievementsPanel = new IntegrationsAccordionWidget(QStringLiteral(":/illustrations/retroachievements.svg"),
                                                             retroAchievementsName, this);
    // On comes first and off second, and retranslate relies on that order when it sets the texts
    // of entries 0 and 1. The texts are left empty here because retranslate supplies them.
    const QList<QPair<QString, QString>> values{{onValue, QString()}, {offValue, QString()}};
    // Both modes start off and the four display options start on. An option added here also needs
    // its texts in optionTitle and optionDescription, or it shows blank ones.
    retroAchievementsPanel->setOptions({
        {values, SettingsKeys::HARDCORE_MODE, offValue},
        {values, SettingsKeys::ENCORE_MODE, offValue},
        {values, SettingsKeys::SHOW_LEADERBOARDS_NOTIFICATIONS, onValue},
        {values, SettingsKeys::SHOW_LEADERBOARDS_TRACKER, onValue},
        {values, SettingsKeys::SHOW_PROGRESS_INDICATOR, onValue},
        {values, SettingsKeys::SHOW_CHALLENGE_INDICATORS, onValue},
    });
    connect(retroAchievementsPanel, &IntegrationsAccordionWidget::onLoginClicked, this, [this] {
        openLoginWindow(QStringLiteral(":/illustrations/corvane-x-ra.svg"), signUpUrl(), retroAchievementsName);
    });
    // A logout click is only passed on as a signal. The panel keeps its logged-in look until
    // handleRALogout is called.
    connect(retroAchievementsPanel, &IntegrationsAccordionWidget::onLogoutClicked, this,
            &IntegrationsSettingsScreen::onRALogout);

    SettingsStore* store = SettingsStore::instance();
    for (IntegrationsOptionWidget* option : retroAchievementsPanel->getOptionWidgets()) {
        // Nothing has been loaded yet, so the widget's current value is still its default and
        // serves as the fallback for a key that is not stored. Hardcore mode, for example, falls
        // back to false and stays "OFF" until true has been saved.
        const bool on = store->getBool(option->getKey(), option->currentValue() == onValue);
        option->setCurrentValue(on ? onValue : offValue);
    }
}

void IntegrationsSettingsScreen::setupDiscord()
{
    discordPanel = new IntegrationsAccordionWidget(QStringLiteral(":/illustrations/discord.svg"), discordName, this);
    // Discord needs no user name or password here, so the click starts the attempt directly
    // without opening a login window.
    connect(discordPanel, &IntegrationsAccordionWidget::onLoginClicked, this,
            &IntegrationsSettingsScreen::handleDiscordLoginAttempt);
    connect(discordPanel, &IntegrationsAccordionWidget::onLogoutClicked, this,
            &IntegrationsSettingsScreen::onDiscordLogout);
}

void IntegrationsSettingsScreen::setupConnections()
{
    connect(buttonGroup->getSaveButton(), &QPushButton::clicked, this, &IntegrationsSettingsScreen::onSaveClicked);
    connect(buttonGroup->getRestoreButton(), &QPushButton::clicked, this,
            &IntegrationsSettingsScreen::onRestoreClicked);
}

void IntegrationsSettingsScreen::openLoginWindow(const QString& svgPath, const QString& signUpAddress,
                                                 const QString& serviceName)
{
    // One login window exists at a time. While it is open a further click reuses it, and the
    // arguments of that call are ignored.
    if (!loginWindow) {
        loginWindow = new IntegrationsLoginWindow(svgPath, signUpAddress, serviceName, this);
        connect(loginWindow, &IntegrationsLoginWindow::onLoginClicked, this,
                &IntegrationsSettingsScreen::handleRALoginAttempt);
        // The lambda needs the window it was made for, because the member may be null or point to
        // a newer window when the signal arrives.
        IntegrationsLoginWindow* window = loginWindow;
        connect(window, &IntegrationsLoginWindow::onHide, this, [this, window] {
            // Deletion is put off because the window is still emitting this signal. The member is
            // cleared at once, since a QPointer turns null only on the actual deletion, and a
            // click before then would show a window about to vanish.
            window->deleteLater();
            if (loginWindow == window)
                loginWindow = nullptr;
        });
    }
    loginWindow->show();
    // Showing a window that is already visible does not bring it forward, so it is raised and
    // activated as well.
    loginWindow->raise();
    loginWindow->activateWindow();
}

void IntegrationsSettingsScreen::handleRALoginAttempt(QString username, QString password)
{
    // The panel changes before the signal goes out: with a direct connection the result slot may
    // run inside the emit, and an animation started after that would never be ended.
    retroAchievementsPanel->hideLoginPrompt();
    retroAchievementsPanel->showLoadingAnimation();
    emit onRALogin(username, password);
}

void IntegrationsSettingsScreen::handleRALoginSuccess(QByteArray iconData, QString displayName, uint score,
                                                      uint scoreSoftcore)
{
    retroAchievementsPanel->hideLoadingAnimation();
    retroAchievementsPanel->setLoggedIn(true);
    // Hardcore and softcore points are formatted as in handleRAPointsUpdate, so a later update
    // keeps the same wording.
    retroAchievementsPanel->setUserInfo(iconData, displayName, formatPoints(score, scoreSoftcore));
}

void IntegrationsSettingsScreen::handleRALoginFailure()
{
    // The panel is put back first because showFailure does not return until the user closes the
    // alert.
    retroAchievementsPanel->hideLoadingAnimation();
    retroAchievementsPanel->setLoggedIn(false);
    showFailure(tr("Invalid username or password. Please check your credentials and try again."));
}

void IntegrationsSettingsScreen::handleRALogout()
{
    retroAchievementsPanel->setLoggedIn(false);
}

void IntegrationsSettingsScreen::handleRAPointsUpdate(uint score, uint scoreSoftcore)
{
    // Replaces the points text alone; the icon and display name set at login are not passed again.
    retroAchievementsPanel->setUserDescription(formatPoints(score, scoreSoftcore));
}

void IntegrationsSettingsScreen::handleDiscordLoginAttempt()
{
    // Same order as for the achievements login: the loading state must be set before a slot
    // connected to the signal can report a result.
    discordPanel->hideLoginPrompt();
    discordPanel->showLoadingAnimation();
    emit onDiscordLogin();
}

void IntegrationsSettingsScreen::handleDiscordLoginSuccess(QByteArray iconData, QString displayName)
{
    discordPanel->hideLoadingAnimation();
    discordPanel->setLoggedIn(true);
    // The last argument is the line that holds the points on the other panel; Discord has none, so
    // it stays empty.
    discordPanel->setUserInfo(iconData, displayName, QString());
}

void IntegrationsSettingsScreen::handleDiscordLoginFailure()
{
    // The loading state ends before the blocking alert, so the animation does not run on behind
    // it.
    discordPanel->hideLoadingAnimation();
    discordPanel->setLoggedIn(false);
    // Trying again cannot help a build without the application id.
    showFailure(DiscordRichPresence::isAvailable() ? tr("Failed to authenticate with Discord. Please try again.")
                                                   : tr("Discord is not available in this build of Vistrel."));
}

void IntegrationsSettingsScreen::handleDiscordLogout()
{
    discordPanel->setLoggedIn(false);
}

void IntegrationsSettingsScreen::showFailure(const QString& message)
{
    GenericAlertModal alert(tr("Authentication Failed"), message, ErrorMessages::NoExtraMessage, QMessageBox::Ok,
                            QMessageBox::Ok, QMessageBox::Critical, nullptr);
    // Runs a nested event loop until the alert is closed, so other slots of this screen can be
    // called before this returns.
    alert.exec();
}

void IntegrationsSettingsScreen::onSaveClicked()
{
    // The values are stored before the signal, so a receiver that reads the settings store finds
    // the new ones.
    saveOptions();
    emit onSave();
}

void IntegrationsSettingsScreen::onRestoreClicked()
{
    // Defaults are saved at once through the same path as the Save button, so unsaved edits are
    // replaced and onSave is emitted here too.
    restoreDefaultOptions();
    onSaveClicked();
}

void IntegrationsSettingsScreen::saveOptions()
{
    SettingsStore* store = SettingsStore::instance();
    // The comparison yields the boolean to store: "ON" gives true and any other value gives false.
    for (IntegrationsOptionWidget* option : retroAchievementsPanel->getOptionWidgets())
        store->setValue(option->getKey(), option->currentValue() == onValue);
}

void IntegrationsSettingsScreen::restoreDefaultOptions()
{
    // Changes the widgets alone; the store keeps the old values until saveOptions runs.
    for (IntegrationsOptionWidget* option : retroAchievementsPanel->getOptionWidgets())
        option->restoreDefault();
}

QString IntegrationsSettingsScreen::optionTitle(const QString& key) const
{
    if (key == SettingsKeys::HARDCORE_MODE)
        return tr("Hardcore Mode (needs emulator restart)");
    if (key == SettingsKeys::ENCORE_MODE)
        return tr("Encore Mode (needs emulator restart)");
    if (key == SettingsKeys::SHOW_LEADERBOARDS_NOTIFICATIONS)
        return tr("Show Leaderboards Notifications");
    if (key == SettingsKeys::SHOW_LEADERBOARDS_TRACKER)
        return tr("Show Leaderboards Tracker");
    if (key == SettingsKeys::SHOW_PROGRESS_INDICATOR)
        return tr("Show Progress Indicator");
    if (key == SettingsKeys::SHOW_CHALLENGE_INDICATORS)
        return tr("Show Challenge Indicators");
    // An unknown key gives an empty title, with no warning.
    return QString();
}

QString IntegrationsSettingsScreen::optionDescription(const QString& key) const
{
    if (key == SettingsKeys::HARDCORE_MODE)
        return tr("Disables cheats, rewind, save states and slow-motion. Achievements earned in hardcore mode are "
                  "uniquely marked so that you can show others what you've achieved without emulator assistance "
                  "features.");
    if (key == SettingsKeys::ENCORE_MODE)
        return tr("Re-activate previously earned achievements to experience them again. Note: Points are not "
                  "re-awarded.");
    if (key == SettingsKeys::SHOW_LEADERBOARDS_NOTIFICATIONS)
        return tr("Show leaderboards related notifications in the notification area.");
    if (key == SettingsKeys::SHOW_LEADERBOARDS_TRACKER)
        return tr("Show leaderboards tracker in the notification area.");
    if (key == SettingsKeys::SHOW_PROGRESS_INDICATOR)
        return tr("Show progress indicator in the notification area when an achievement is being tracked.");
    if (key == SettingsKeys::SHOW_CHALLENGE_INDICATORS)
        return tr("Show challenge indicators in the notification area when achievements are being attempted.");
    return QString();
}

QString IntegrationsSettingsScreen::optionValueText(const QString& value) const
{
    if (value == onValue)
        return tr("Enabled");
    if (value == offValue)
        return tr("Disabled");
    // A value other than the two known ones is shown untranslated.
    return value;
}

void IntegrationsSettingsScreen::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed, so the texts can change while
    // the screen is open.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void IntegrationsSettingsScreen::retranslate()
{
    title->setText(tr("Integrations"));
    description->setText(
        tr("Unlock a new dimension to your Vistrel experience! As time goes on, there is an ever-growing list of "
           "integrations which allow you to customise and enhance your gaming sessions. Check out the available "
           "options below, and give any (or all) of them a try."));
    retroAchievementsPanel->setDescription(
        tr("Link Vistrel to your RA account, and start earning achievements in your favorite classic games."));
    discordPanel->setDescription(
        tr("Link Vistrel to your Discord account, and share the exact game you’re playing with your friends!"));
    // Texts are looked up by each option's settings key, so the order of the options does not
    // matter here.
    for (IntegrationsOptionWidget* option : retroAchievementsPanel->getOptionWidgets()) {
        option->setTitle(optionTitle(option->getKey()));
        option->setDescription(optionDescription(option->getKey()));
        QComboBox* combo = option->getComboBox();
        // Guards against a combo that lacks the on and off entries. Setting an item's text leaves
        // the selected index alone, so a language change does not alter the user's choice.
        if (combo->count() >= 2) {
            combo->setItemText(0, optionValueText(onValue));
            combo->setItemText(1, optionValueText(offValue));
        }
    }
}
