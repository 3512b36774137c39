#include "discord/DiscordRichPresence.h"

#include "services/SettingsStore.h"

DiscordRichPresence::DiscordRichPresence(QObject* parent) : QObject(parent)
{
}

QString DiscordRichPresence::getServiceUrl()
{
    return SettingsStore::instance()->getString(QStringLiteral("discord/service_url"),
                                                QStringLiteral("https://discord.com/"));
}

void DiscordRichPresence::autoLogin()
{
    emit onLoginStarted();
}

void DiscordRichPresence::setActivity(const QString& state, const QString& details)
{
    activityState = state;
    activityDetails = details;
    emit onActivityChanged(state, details);
}

void DiscordRichPresence::clearActivity()
{
    setActivity(QString(), QString());
}
