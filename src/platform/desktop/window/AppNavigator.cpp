/*
 * Sends the tour's navigation to the navbar and its router. The menu, view and submenu setters
 * share one pattern: compare with the value last set here, store the new one, leave a breadcrumb,
 * then forward it if the navbar exists. The name functions turn the numeric values into breadcrumb
 * text.
 */
#include "platform/desktop/window/AppNavigator.h"

#include "platform/desktop/window/Navbar.h"
#include "platform/desktop/window/NavbarSubmenu.h"
#include "services/CrashReporter.h"

namespace {

const QString navigationCategory = QStringLiteral("navigation");

}

AppNavigator::AppNavigator(Navbar* navbar, QObject* parent) : QObject(parent), navbar(navbar)
{
}

QString AppNavigator::menuName(uint8_t menu)
{
    switch (menu) {
    case Play:
        return QStringLiteral("Play");
    case Data:
        return QStringLiteral("Data");
    default:
        return QStringLiteral("None");
    }
}

// The list is indexed by the Submenu value, so its order must follow the enum: 5 gives "Photos",
// while 6 is past the end and falls back to "None".
QString AppNavigator::submenuName(uint8_t submenu)
{
    static const QStringList names{QStringLiteral("None"),           QStringLiteral("BackupGame"),
                                   QStringLiteral("UploadHomebrew"), QStringLiteral("BackupSave"),
                                   QStringLiteral("UploadSave"),     QStringLiteral("Photos")};
    return submenu < names.size() ? names.at(submenu) : names.at(0);
}

// A view of -1, the default of a tour step, arrives here as 255 because setView() casts it to
// uint8_t.
QString AppNavigator::viewName(uint8_t view)
{
    const QString name = ViewRouter::viewName(view);
    return name == QLatin1String("Unknown") ? QStringLiteral("None") : name;
}

void AppNavigator::setMenu(const AppNavigator::Menu& menu)
{
    // The stored menu starts as Play, so a first call with Play leaves no breadcrumb and does not
    // touch the navbar.
    if (menu == currentMenu)
        return;
    currentMenu = menu;
    CrashReporter::addInfoBreadcrumb(navigationCategory, QStringLiteral("Menu changed"),
                                     {{QStringLiteral("menu"), menuName(menu)}});
    if (navbar)
        navbar->selectMenu(menu);
}

void AppNavigator::setView(const int8_t& view)
{
    if (view == currentView)
        return;
    currentView = view;
    CrashReporter::addInfoBreadcrumb(navigationCategory, QStringLiteral("View changed"),
                                     {{QStringLiteral("view"), viewName(static_cast<uint8_t>(view))}});
    if (navbar && navbar->getRouter())
        navbar->getRouter()->setView(view);
}

void AppNavigator::setSubmenu(const AppNavigator::Submenu& submenu)
{
    if (submenu == currentSubmenu)
        return;
    currentSubmenu = submenu;
    CrashReporter::addInfoBreadcrumb(navigationCategory, QStringLiteral("Submenu changed"),
                                     {{QStringLiteral("submenu"), submenuName(submenu)}});
    if (navbar)
        navbar->getSubmenu()->selectSubmenu(submenu);
}

void AppNavigator::reset()
{
    setMenu(Play);
    setView(ViewRouter::GameLauncher);
}
