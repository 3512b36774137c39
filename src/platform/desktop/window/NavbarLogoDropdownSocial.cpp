/*
 * Builds a row of icon buttons that open web pages. createSocialButton() puts each button and its
 * address at the same position in two lists, and the one click slot uses the sender's position to
 * find the address. After a click the menu that holds the row is closed.
 */
#include "platform/desktop/window/NavbarLogoDropdownSocial.h"

#include "platform/desktop/widgets/supportlinks.h"
#include "platform/desktop/widgets/uiutil.h"
#include "platform/desktop/window/NavbarLogoDropdown.h"

#include <QHBoxLayout>
#include <QPushButton>

NavbarLogoDropdownSocial::NavbarLogoDropdownSocial(QWidget* parent) : QWidget(parent)
{
    // Must be installed before the first createSocialButton() call, which adds its button through
    // layout().
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(12);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setAlignment(Qt::AlignCenter);
    createSocialButton(QStringLiteral(":/icons/x.svg"), QUrl(supportlinks::xProfile()));
    createSocialButton(QStringLiteral(":/icons/instagram.svg"), QUrl(supportlinks::instagramProfile()));
    createSocialButton(QStringLiteral(":/icons/facebook.svg"), QUrl(supportlinks::facebookPage()));
    createSocialButton(QStringLiteral(":/icons/reddit.svg"), QUrl(supportlinks::redditCommunity()));
    createSocialButton(QStringLiteral(":/icons/newsletter.svg"), QUrl(supportlinks::newsletterPage()));
}

void NavbarLogoDropdownSocial::createSocialButton(const QString& iconPath, const QUrl& url)
{
    auto* button = new QPushButton(this);
    button->setFlat(true);
    button->setIcon(QIcon(iconPath));
    button->setIconSize(QSize(18, 18));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(24, 24);
    // The name comes from the icon file: ":/icons/reddit.svg" gives "reddit.svg", then "reddit",
    // and the button is named "redditSocialButton".
    const QString name = iconPath.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
    uiutil::setObjectAndAccessibleName(this, button, name + QStringLiteral("SocialButton"));
    connect(button, &QPushButton::clicked, this, &NavbarLogoDropdownSocial::onSocialButtonClicked);
    layout()->addWidget(button);
    // Both lists must grow together, as a button's index is also the index of its address.
    socialButtons.append(button);
    socialUrls.append(url);
}

void NavbarLogoDropdownSocial::onSocialButtonClicked()
{
    // sender() is null when the slot is called directly and not by a signal; then no page opens
    // and only the menu closes.
    if (auto* button = qobject_cast<QPushButton*>(sender())) {
        const qsizetype index = socialButtons.indexOf(button);
        if (index >= 0 && index < socialUrls.size())
            uiutil::openWebPage(socialUrls.at(index));
    }
    if (auto* menu = qobject_cast<NavbarLogoDropdown*>(parentWidget()))
        menu->hideDropdown();
}
