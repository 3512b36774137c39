#pragma once

#include <QString>

// Addresses of the maker's support pages that windows and boxes link to.
namespace supportlinks {

inline QString supportSite()
{
    return QStringLiteral("https://support.corvane.com/tessik");
}

// The white "Not working?" link of the start-up windows.
inline QString supportAnchor(const QString& text)
{
    return QStringLiteral("<a href=\"%1\" style=\"color: white;\">").arg(supportSite()) + text + QStringLiteral("</a>");
}

inline QString linuxSerialAccessArticle()
{
    return QStringLiteral("https://support.corvane.com/tessik/linux-serial-access");
}

inline QString cleaningPinsArticle()
{
    return QStringLiteral("https://support.corvane.com/tessik/cleaning-cartridge-pins");
}

} // namespace supportlinks
