/*
 * Keeps the web addresses in one place as inline functions, so several sources can include the
 * header without duplicate definitions. The changelog and newsletter pages are built on website(),
 * and supportAnchor() on supportSite(); the other addresses are written out in full and have to be
 * changed one by one.
 */
#pragma once

#include <QString>

// Addresses of the maker's web pages that windows, boxes and menus link to.
namespace supportlinks {

inline QString supportSite()
{
    return QStringLiteral("https://support.corvane.com/tessik");
}

// The white "Not working?" link of the start-up windows.
inline QString supportAnchor(const QString& text)
{
    // The text is added after arg() has run, so a "%1" inside it stays as it is. It goes in as
    // HTML: a literal "<" has to be passed as "&lt;".
    return QStringLiteral("<a href=\"%1\" style=\"color: white;\">").arg(supportSite()) + text + QStringLiteral("</a>");
}

inline QString linuxSerialAccessArticle()
{
    // The support articles repeat the base address, so a change to supportSite() has to be made in
    // them too.
    return QStringLiteral("https://support.corvane.com/tessik/linux-serial-access");
}

inline QString cleaningPinsArticle()
{
    return QStringLiteral("https://support.corvane.com/tessik/cleaning-cartridge-pins");
}

inline QString website()
{
    return QStringLiteral("https://www.corvane.com");
}

inline QString changelogPage(int major, int minor, int patch)
{
    // Each arg() fills the lowest marker left, so 1, 4 and 2 end the address in "1.4.2".
    return website() + QStringLiteral("/changelog/vistrel/%0.%1.%2").arg(major).arg(minor).arg(patch);
}

inline QString feedbackForm()
{
    return QStringLiteral("https://forms.corvane.com/vistrel-feedback");
}

inline QString bugReportForm()
{
    return QStringLiteral("https://forms.corvane.com/vistrel-bug-report");
}

inline QString newsletterPage()
{
    return website() + QStringLiteral("/newsletter");
}

inline QString shop()
{
    return QStringLiteral("https://shop.corvane.com");
}

inline QString xProfile()
{
    return QStringLiteral("https://x.com/corvane");
}

inline QString instagramProfile()
{
    return QStringLiteral("https://www.instagram.com/corvane");
}

inline QString facebookPage()
{
    return QStringLiteral("https://www.facebook.com/corvane");
}

inline QString redditCommunity()
{
    return QStringLiteral("https://www.reddit.com/r/corvane");
}

inline QString submitGameArticle()
{
    return QStringLiteral("https://support.corvane.com/tessik/submit-cartridge-information");
}

inline QString saveVaultArticle()
{
    return QStringLiteral("https://support.corvane.com/tessik/save-vault");
}

inline QString cameraWebcamArticle()
{
    return QStringLiteral("https://support.corvane.com/tessik/camera-as-webcam");
}

inline QString controlsArticle()
{
    return QStringLiteral("https://support.corvane.com/tessik/controls-and-input-bindings");
}

} // namespace supportlinks
