#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

class AutoWrappingLabel;
class IntegrationsAccordionWidget;
class IntegrationsLoginWindow;
class QLabel;
class QVBoxLayout;
class ScrollAreaWidget;
class SettingsWindowButtonGroup;

// The "Integrations" screen: a panel for achievements with its six on/off options, and one for Discord. It never
// calls the achievements controller or Discord: it asks through its signals and hears the outcome through its slots,
// all wired by the settings window. The six options are stored as booleans, never as "ON"/"OFF" texts.
class IntegrationsSettingsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit IntegrationsSettingsScreen(QWidget* parent = nullptr);

    static QString formatPoints(uint score, uint scoreSoftcore);
    // The service's account-creation page on its web site.
    static QString signUpUrl();

    IntegrationsAccordionWidget* getRetroAchievementsPanel() const { return retroAchievementsPanel; }
    IntegrationsAccordionWidget* getDiscordPanel() const { return discordPanel; }
    IntegrationsLoginWindow* getLoginWindow() const;
    SettingsWindowButtonGroup* getButtonGroup() const { return buttonGroup; }
    QLabel* getTitleLabel() const { return title; }
    AutoWrappingLabel* getDescriptionLabel() const { return description; }

signals:
    void onSave();
    void onRALogin(QString username, QString password);
    void onRALogout();
    void onDiscordLogin();
    void onDiscordLogout();

public slots:
    void onSaveClicked();
    void onRestoreClicked();
    void handleRALoginAttempt(QString username, QString password);
    void handleRALoginSuccess(QByteArray iconData, QString displayName, uint score, uint scoreSoftcore);
    void handleRALoginFailure();
    void handleRALogout();
    void handleRAPointsUpdate(uint score, uint scoreSoftcore);
    void handleDiscordLoginAttempt();
    void handleDiscordLoginSuccess(QByteArray iconData, QString displayName);
    void handleDiscordLoginFailure();
    void handleDiscordLogout();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupLayout();
    void setupDescription();
    void setupIntegrations();
    void setupRetroAchievements();
    void setupDiscord();
    void setupConnections();
    void openLoginWindow(const QString& svgPath, const QString& signUpAddress, const QString& serviceName);
    void saveOptions();
    void restoreDefaultOptions();
    QString optionTitle(const QString& key) const;
    QString optionDescription(const QString& key) const;
    QString optionValueText(const QString& value) const;
    void retranslate();
    static void showFailure(const QString& message);

    QVBoxLayout* mainLayout = nullptr;
    ScrollAreaWidget* scrollArea = nullptr;
    QWidget* descriptionWidget = nullptr;
    QLabel* title = nullptr;
    AutoWrappingLabel* description = nullptr;
    QWidget* decoration = nullptr;
    QWidget* integrationsWidget = nullptr;
    SettingsWindowButtonGroup* buttonGroup = nullptr;
    IntegrationsAccordionWidget* retroAchievementsPanel = nullptr;
    IntegrationsAccordionWidget* discordPanel = nullptr;
    QPointer<IntegrationsLoginWindow> loginWindow;
    const QString retroAchievementsName = QStringLiteral("RetroAchievements");
    const QString discordName = QStringLiteral("Discord");
};
