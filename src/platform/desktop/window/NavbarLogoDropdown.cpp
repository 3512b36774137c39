/*
 * Fills the dropdown panel with its entries and paints the footer behind the social links. The
 * constructor creates every row with its target, stacks them in a layout, names them and then sets
 * their texts through retranslate(), which runs again on each language change. The rows act and
 * close the menu on their own, so no click is handled here. The theme colour set from outside is
 * read when the footer is painted.
 */
#include "platform/desktop/window/NavbarLogoDropdown.h"

#include "platform/desktop/widgets/supportlinks.h"
#include "platform/desktop/widgets/uiutil.h"
#include "platform/desktop/window/NavbarLogoDropdownButton.h"
#include "platform/desktop/window/NavbarLogoDropdownSocial.h"
#include "services/BuildInfo.h"
#include "services/Paths.h"

#include <QDir>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

// The base gets side 0 and offset 10, which puts the arrow near the left edge, and no parent, so
// the panel is a top-level widget that no parent deletes.
NavbarLogoDropdown::NavbarLogoDropdown(QWidget* window, QWidget* aboutWindow, QWidget* settingsWindow,
                                       QPushButton* logoButton)
    : NavbarDropdownBase(0, 10.0, nullptr), window(window), logoButton(logoButton)
{
    const QUrl changelog(
        supportlinks::changelogPage(buildinfo::versionMajor, buildinfo::versionMinor, buildinfo::versionPatch));
    // A file URL, which makes the row open the folder through the desktop and not as a web page.
    const QUrl vault = QUrl::fromLocalFile(QDir(Paths::getAppDataPath()).filePath(QStringLiteral("vault")));

    settingsButton =
        new NavbarLogoDropdownButton(settingsWindow, QStringLiteral(":/icons/settings.svg"), QString(), this);
    newsButton = new NavbarLogoDropdownButton(changelog, QStringLiteral(":/icons/sparkle.svg"), externalIcon, this);
    supportButton = new NavbarLogoDropdownButton(QUrl(supportlinks::supportSite()),
                                                 QStringLiteral(":/icons/support.svg"), externalIcon, this);
    feedbackButton = new NavbarLogoDropdownButton(QUrl(supportlinks::feedbackForm()),
                                                  QStringLiteral(":/icons/feedback.svg"), externalIcon, this);
    reportBugButton = new NavbarLogoDropdownButton(QUrl(supportlinks::bugReportForm()),
                                                   QStringLiteral(":/icons/bug.svg"), externalIcon, this);
    vaultButton = new NavbarLogoDropdownButton(vault, QStringLiteral(":/icons/vault.svg"), QString(), this);
    infoButton = new NavbarLogoDropdownButton(aboutWindow, QStringLiteral(":/icons/info-square.svg"), QString(), this);
    exitButton = new NavbarLogoDropdownButton(true, QStringLiteral(":/icons/exit.svg"), QString(), this);
    socialWidget = new NavbarLogoDropdownSocial(this);

    // Width and layout are set only when both the window and the logo button are given. Without
    // them the rows still exist, with names and texts, but are not arranged.
    if (window && logoButton) {
        setFixedWidth(fixedWidth);
        auto* layout = new QVBoxLayout(this);
        layout->setSpacing(5);
        // The base's margins are 15, 27, 15 and 16 for this offset; the bottom one is cut to 5 so
        // the social footer sits close to the lower edge.
        QMargins margins = panelMargins();
        margins.setBottom(5);
        layout->setContentsMargins(margins);
        layout->setAlignment(Qt::AlignTop);
        // Each call adds one more line; its look hangs on the shared object name "decoration", so
        // that name is not unique among the children.
        const auto separator = [this, layout] {
            auto* line = new QWidget(this);
            line->setObjectName(QStringLiteral("decoration"));
            layout->addWidget(line, 0);
        };
        layout->addWidget(settingsButton, 0);
        layout->addWidget(newsButton, 0);
        separator();
        layout->addWidget(supportButton, 0);
        separator();
        layout->addWidget(feedbackButton, 0);
        layout->addWidget(reportBugButton, 0);
        separator();
        layout->addWidget(vaultButton, 0);
        layout->addWidget(infoButton, 0);
        layout->addWidget(exitButton, 0);
        // Keeps the last entry clear of the footer's background, which begins 5 pixels above the
        // social widget.
        layout->addItem(new QSpacerItem(0, 12, QSizePolicy::Minimum, QSizePolicy::Fixed));
        layout->addWidget(socialWidget, 0);
    }

    // These names are the keys entry() searches by, so renaming one also means changing the
    // callers that look it up.
    uiutil::setObjectAndAccessibleName(this, settingsButton, QStringLiteral("settingsDropdownButton"));
    uiutil::setObjectAndAccessibleName(this, newsButton, QStringLiteral("newsDropdownButton"));
    uiutil::setObjectAndAccessibleName(this, supportButton, QStringLiteral("supportDropdownButton"));
    uiutil::setObjectAndAccessibleName(this, feedbackButton, QStringLiteral("feedbackDropdownButton"));
    uiutil::setObjectAndAccessibleName(this, reportBugButton, QStringLiteral("reportBugDropdownButton"));
    uiutil::setObjectAndAccessibleName(this, vaultButton, QStringLiteral("vaultDropdownButton"));
    uiutil::setObjectAndAccessibleName(this, infoButton, QStringLiteral("infoDropdownButton"));
    uiutil::setObjectAndAccessibleName(this, exitButton, QStringLiteral("exitDropdownButton"));
    uiutil::setObjectAndAccessibleName(this, socialWidget, QStringLiteral("socialWidget"));
    // Has to come after all rows are created, as it uses each of them without a null check.
    retranslate();
}

NavbarLogoDropdownButton* NavbarLogoDropdown::entry(const QString& objectName) const
{
    // Searches only the direct children, which the rows are, and gives null for an unknown name.
    return findChild<NavbarLogoDropdownButton*>(objectName, Qt::FindDirectChildrenOnly);
}

void NavbarLogoDropdown::setThemeColor(QColor color)
{
    // Only stores the colour; it appears the next time the panel is painted.
    theme = color;
}

void NavbarLogoDropdown::paintContent(QPainter* painter, const QRectF& body)
{
    Q_UNUSED(body);
    // With the social row hidden there is nothing to back, and the plain panel from the base stays
    // as it is.
    if (!socialWidget || !socialWidget->isVisible())
        return;
    // Uses the whole widget and not the body passed in, so the footer covers the panel's side and
    // bottom borders too.
    const QRectF panel = rect();
    const double r = 5.0;
    // Starts 5 pixels above the social row: a row at y 400 gives a footer from 395 down to the
    // panel's bottom edge.
    const double top = socialWidget->geometry().top() - 5.0;
    const double bottom = panel.bottom();
    // The upper corners are square to meet the entries in a straight line; the lower ones are
    // rounded by 5, the same radius as the panel's corners.
    QPainterPath path;
    path.moveTo(panel.left(), top);
    path.lineTo(panel.right(), top);
    path.lineTo(panel.right(), bottom - r);
    path.quadTo(QPointF(panel.right(), bottom), QPointF(panel.right() - r, bottom));
    path.lineTo(panel.left() + r, bottom);
    path.quadTo(QPointF(panel.left(), bottom), QPointF(panel.left(), bottom - r));
    path.lineTo(panel.left(), top);
    QLinearGradient gradient(0, 0, width(), 0);
    // darker(200) halves the brightness and darker(175) divides it by 1.75, so the footer gets
    // slightly lighter to the right. The default grey of 40 runs from 20 to about 23.
    gradient.setColorAt(0, theme.darker(200));
    gradient.setColorAt(1, theme.darker(175));
    painter->setBrush(gradient);
    // The pen is still the base's border pen, so the footer gets the same outline as the panel.
    painter->drawPath(path);
}

void NavbarLogoDropdown::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}

// Sets the texts of the rows alone; the social buttons show icons and need no translation.
void NavbarLogoDropdown::retranslate()
{
    settingsButton->setText(tr("Settings"));
    newsButton->setText(tr("What's New"));
    supportButton->setText(tr("Support"));
    feedbackButton->setText(tr("Send Feedback"));
    reportBugButton->setText(tr("Report a Bug"));
    vaultButton->setText(tr("Vault"));
    infoButton->setText(tr("About"));
    exitButton->setText(tr("Exit"));
}
