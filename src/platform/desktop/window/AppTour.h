#pragma once

#include "platform/desktop/window/AppNavigator.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <cstdint>

class AppTourInfo;
class OverlayWidget;

// Walks the user through the main window: a welcome callout, then one modal callout per step beside its widget,
// with the rest of the window dimmed. Everything runs on the GUI thread inside the callouts' modal loops.
class AppTour : public QObject
{
    Q_OBJECT

public:
    struct Step
    {
        QWidget* widget = nullptr;
        QString title;
        QString description;
        AppNavigator::Menu menu = AppNavigator::None;
        int8_t view = -1;
        AppNavigator::Submenu submenu = AppNavigator::NoSubmenu;
        QUrl link;
    };

    AppTour(QList<AppTour::Step> steps, QWidget* window, AppNavigator* navigator, QObject* parent = nullptr);

    // Returns once the tour has ended.
    void start();
    void stop();

    AppTourInfo* openInfo() const;
    OverlayWidget* overlay() const;

private:
    bool showWelcome();
    bool showStep(const AppTour::Step& step, const int& index);
    int showInfo(const AppTour::Step& step, const int& index, const QString& nextText, const QString& skipText);
    void highlight(QWidget* widget);
    void updateOverlay(QWidget* widget);
    void removeOverlay();

    QList<AppTour::Step> steps;
    // The window and its children may go while a callout's loop runs.
    QPointer<QWidget> window;
    QPointer<AppTourInfo> info;
    QPointer<AppNavigator> navigator;
    QPointer<OverlayWidget> overlayWidget;
};
