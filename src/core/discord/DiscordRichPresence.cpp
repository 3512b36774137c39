#include "discord/DiscordRichPresence.h"

#include "services/NetworkConnectivityChecker.h"

DiscordRichPresence::DiscordRichPresence(QObject* parent) : QObject(parent)
{
}

QString DiscordRichPresence::getServiceUrl()
{
    return NetworkConnectivityChecker::targetUrl(NetworkConnectivityChecker::DISCORD_TARGET).toString();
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
