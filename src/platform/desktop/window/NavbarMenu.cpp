/*
 * Lays out the logo button and two tabs and keeps track of which tab is active. Both tabs start
 * disabled; enable() unlocks them and selects the first, and a click on either one passes through
 * setActive(). The active look consists of a style property and a single glow effect shared by the
 * tabs. The logo button is not touched by enable() or disable(), so it stays usable throughout.
 */
#include "platform/desktop/window/NavbarMenu.h"

#include "platform/desktop/widgets/uiutil.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace {

const QString logoIcon = QStringLiteral(":/icons/logo.svg");

} // namespace

NavbarMenu::NavbarMenu(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    playTab = new QPushButton(this);
    dataTab = new QPushButton(this);
    logoButton = new QPushButton(this);
    tabContainer = new QWidget(this);
    // Attached to no tab yet; the first setActive() call does that.
    glow = uiutil::createDropShadowEffect(this, 0, 0, 20, QColor(255, 255, 255, 180));

    uiutil::setAccessibleName(this, playTab, QStringLiteral("navbarPlayTab"));
    uiutil::setAccessibleName(this, dataTab, QStringLiteral("navbarDataTab"));
    uiutil::setAccessibleName(this, logoButton, QStringLiteral("navbarLogoButton"));

    auto* tabLayout = new QHBoxLayout(tabContainer);
    tabLayout->setSpacing(35);
    tabLayout->setContentsMargins(10, 10, 10, 10);
    tabLayout->addWidget(playTab, 0);
    tabLayout->addWidget(dataTab, 0);
    tabContainer->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(35);
    layout->addWidget(logoButton);
    layout->addWidget(tabContainer);
    layout->setContentsMargins(0, 0, 20, 0);

    logoButton->setFlat(true);
    logoButton->setCursor(Qt::PointingHandCursor);
    logoButton->setIcon(QIcon(logoIcon));
    logoButton->setIconSize(QSize(55, 55));
    logoButton->setFixedSize(55, 55);
    logoButton->setFocusPolicy(Qt::NoFocus);

    // Leaves no tab selected, so getActiveTab() is null until enable() or setActive() runs.
    disable();
    connect(playTab, &QPushButton::clicked, this, [this] { setActive(playTab); });
    connect(dataTab, &QPushButton::clicked, this, [this] { setActive(dataTab); });
}

void NavbarMenu::setActive(QPushButton* button)
{
    // Both tabs are cleared first, so exactly one is marked afterwards whichever was active
    // before. The button must not be null.
    setTabActive(playTab, false);
    setTabActive(dataTab, false);
    setTabActive(button, true);
    // One glow, moved with the active tab: a widget takes an effect from the widget that had it.
    button->setGraphicsEffect(glow);
    activeTab = button;
}

void NavbarMenu::enable()
{
    glow->setEnabled(true);
    for (QPushButton* tab : {playTab, dataTab}) {
        tab->setEnabled(true);
        tab->setCursor(Qt::PointingHandCursor);
    }
    // Selects the first tab each time, even if the other one was active before disable().
    setActive(playTab);
}

void NavbarMenu::disable()
{
    for (QPushButton* tab : {playTab, dataTab}) {
        tab->setEnabled(false);
        // Clears the look only: activeTab keeps its value, so getActiveTab() still returns the
        // last tab chosen.
        setTabActive(tab, false);
    }
    glow->setEnabled(false);
    for (QPushButton* tab : {playTab, dataTab})
        tab->setCursor(Qt::ArrowCursor);
}

// Unlocks one tab without selecting it, and does not switch the glow back on after disable().
void NavbarMenu::enableItem(QPushButton* button)
{
    button->setEnabled(true);
    button->setCursor(Qt::PointingHandCursor);
}

void NavbarMenu::setTabActive(QPushButton* tab, bool active)
{
    tab->setProperty("active", active);
    // Qt does not restyle a widget when a dynamic property changes, so style sheet rules on
    // "active" take effect only after this.
    tab->style()->polish(tab);
}
