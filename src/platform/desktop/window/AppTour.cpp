/*
 * Runs the guided tour as one blocking call. start() shows the welcome callout, then for each step
 * navigates, moves the highlight and waits in showInfo() until the callout closes. Accepting a
 * callout leads on and rejecting it ends the tour, after which the navigator is reset and the
 * overlay removed. The callout's modal loop can outlive the window, so the guarded pointers are
 * tested again after it.
 */
#include "platform/desktop/window/AppTour.h"

#include "platform/desktop/widgets/OverlayWidget.h"
#include "platform/desktop/widgets/ScopedWindowFlags.h"
#include "platform/desktop/window/AppTourInfo.h"

#include <QDialog>

AppTour::AppTour(QList<AppTour::Step> steps, QWidget* window, AppNavigator* navigator, QObject* parent)
    : QObject(parent), steps(std::move(steps)), window(window), navigator(navigator)
{
}

void AppTour::start()
{
    const ScopedWindowFlags frameless(window, {Qt::FramelessWindowHint});
    if (!showWelcome())
        return;
    for (int i = 0; i < steps.size(); ++i) {
        const Step& step = steps.at(i);
        if (!window)
            break;
        const QString styleSheet = step.widget ? step.widget->styleSheet() : QString();
        // Navigation comes before highlight(), which reads the widget's position at that moment to
        // place the lit rectangle.
        if (navigator) {
            navigator->setMenu(step.menu);
            navigator->setView(step.view);
            navigator->setSubmenu(step.submenu);
        }
        highlight(step.widget);
        const bool goOn = showStep(step, i + 1);
        // When the window has gone, its child widgets have gone too, so step.widget must not be
        // touched any more.
        if (!window)
            break;
        if (step.widget)
            step.widget->setStyleSheet(styleSheet);
        if (!goOn)
            break;
    }
    if (navigator)
        navigator->reset();
    removeOverlay();
}

// Rejecting the open callout ends its exec() in showInfo(), so start() sees a refusal and winds
// up. Between callouts info is null and nothing happens.
void AppTour::stop()
{
    if (info)
        info->reject();
}

AppTourInfo* AppTour::openInfo() const
{
    return info;
}

OverlayWidget* AppTour::overlay() const
{
    return overlayWidget;
}

bool AppTour::showWelcome()
{
    highlight(nullptr);
    Step welcome;
    welcome.title = tr("Welcome to the Vistrel Tour!");
    welcome.description = tr("Let’s check out some of the app’s main features.\n\nP.S. If you choose to skip the tour "
                             "now, you won’t be prompted to take it again.");
    const int result = showInfo(welcome, 0, tr("Start"), tr("Skip Tour"));
    // start() returns at once after a refusal and never reaches its own cleanup.
    if (result != QDialog::Accepted)
        removeOverlay();
    return result == QDialog::Accepted;
}

bool AppTour::showStep(const AppTour::Step& step, const int& index)
{
    return showInfo(step, index, tr("Next"), tr("End Tour")) != QDialog::Rejected;
}

int AppTour::showInfo(const AppTour::Step& step, const int& index, const QString& nextText, const QString& skipText)
{
    if (!window)
        return QDialog::Rejected;
    info = new AppTourInfo(step, window);
    if (index != 0)
        info->setProgressText(QStringLiteral("%1 of %2").arg(index).arg(steps.size()));
    if (!nextText.isEmpty())
        info->setNextButtonText(nextText);
    if (!skipText.isEmpty())
        info->setSkipButtonText(skipText);
    const int result = info->exec();
    // If the window was destroyed during exec(), the callout died as its child and info is already
    // null, which makes this delete harmless.
    delete info;
    info = nullptr;
    return result;
}

void AppTour::highlight(QWidget* widget)
{
    updateOverlay(widget);
}

void AppTour::updateOverlay(QWidget* widget)
{
    if (!window)
        return;
    if (!overlayWidget) {
        overlayWidget = new OverlayWidget(window);
        overlayWidget->setGeometry(0, 0, window->width(), window->height());
        overlayWidget->show();
        overlayWidget->raise();
    }
    if (!widget)
        return;
    // The rectangle is in window coordinates, which match the overlay's because it sits at 0,0.
    // mapTo() needs the window to be an ancestor of the widget.
    overlayWidget->setHighlightRect(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
}

void AppTour::removeOverlay()
{
    if (overlayWidget)
        overlayWidget->deleteLater();
    overlayWidget = nullptr;
}
