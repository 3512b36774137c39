#pragma once

#include "platform/desktop/window/ViewRouter.h"

#include <QObject>

#include <cstdint>

class Navbar;

// Moves the top bar and the router for the guided tour. It knows only what it set itself, not the user's clicks, and
// leaves a navigation breadcrumb for every change.
class AppNavigator : public QObject
{
    Q_OBJECT

public:
    enum Menu : uint8_t
    {
        None = 0,
        Play = 1,
        Data = 2,
    };
    Q_ENUM(Menu)

    enum Submenu : uint8_t
    {
        NoSubmenu = 0,
        BackupGame = 1,
        UploadHomebrew = 2,
        BackupSave = 3,
        UploadSave = 4,
        Photos = 5,
    };
    Q_ENUM(Submenu)

    AppNavigator(Navbar* navbar, QObject* parent = nullptr);

    static QString menuName(uint8_t menu);
    static QString submenuName(uint8_t submenu);
    static QString viewName(uint8_t view);

    void setMenu(const AppNavigator::Menu& menu);
    void setView(const int8_t& view);
    void setSubmenu(const AppNavigator::Submenu& submenu);
    void reset();

private:
    Navbar* navbar = nullptr;
    int8_t currentView = ViewRouter::GameLauncher;
    Menu currentMenu = Play;
    Submenu currentSubmenu = BackupGame;
};
