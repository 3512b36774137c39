#include "platform/desktop/app/DisplayLossWatcher.h"

#include "device/processend.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QString>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <xcb/xcb.h>

namespace {

QtMessageHandler previousHandler = nullptr;
QLoggingCategory::CategoryFilter previousFilter = nullptr;
std::function<void()> endOnLoss;
std::atomic_bool ending = false;
// What the logging rules (QT_LOGGING_RULES, a rules file, setFilterRules) say of the default category's warnings.
std::atomic_bool rulesShowDefaultWarnings = true;

bool isDefaultCategory(const char* name)
{
    return !name || std::strcmp(name, "default") == 0;
}

// Qt drops a plain qWarning before any message handler when the rules turn the default category's warnings off
// ("*.warning=false"), and the X11 platform's warning of a broken connection is one: until that warning came, the
// category keeps its warnings on, and the handler below drops them from the output where the rules would have.
void keepDefaultWarnings(QLoggingCategory* category)
{
    if (previousFilter)
        previousFilter(category);
    if (!isDefaultCategory(category->categoryName()))
        return;
    rulesShowDefaultWarnings = category->isWarningEnabled();
    if (!ending)
        category->setEnabled(QtWarningMsg, true);
}

// Once the end has begun no warning needs to be seen any more: the default category says again what the rules say, so
// that Qt drops the warnings they hide before any handler, and anyone who asks the category is told the rules' answer.
void restoreRules()
{
    if (QLoggingCategory* category = QLoggingCategory::defaultCategory())
        category->setEnabled(QtWarningMsg, rulesShowDefaultWarnings);
}

// Qt calls exit(1) right after its warning, on the GUI thread. The end runs from there, out of the message handler:
// inside it Qt hands every message of this thread to standard error directly, past the handlers and so past the run
// log, and the end's own lines (the save kept, the write waited for, the threads stopped) would all be lost. The exit
// handler runs before those registered earlier (Qt's, the libraries'): of what the end uses only this thread's
// thread-local objects are gone by then (exit takes them first), which leaves Qt's animation timers, and no animation
// needs to run any more.
void endAtQtsExit()
{
    if (endOnLoss && qGuiApp && QThread::currentThread() == qGuiApp->thread())
        endOnLoss();
}

// The warning alone could be any text; the connection's own error state is what says the display is gone.
bool displayConnectionBroken()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    return connection && xcb_connection_has_error(connection) != 0;
}

void watchMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool hiddenByRules = type == QtWarningMsg && isDefaultCategory(context.category) && !rulesShowDefaultWarnings;
    if (previousHandler && !hiddenByRules)
        previousHandler(type, context, message);
    if (type != QtWarningMsg || !message.startsWith(QLatin1String("The X11 connection broke")))
        return;
    if (!endOnLoss || !qGuiApp || QThread::currentThread() != qGuiApp->thread() || !displayConnectionBroken())
        return;
    if (ending.exchange(true))
        return;
    restoreRules();
    if (std::atexit(endAtQtsExit) != 0)
        endOnLoss();
    processend::letMainThreadExitRunHandlers();
}

} // namespace

void DisplayLossWatcher::install(std::function<void()> end)
{
    endOnLoss = std::move(end);
    if (!previousHandler) {
        previousHandler = qInstallMessageHandler(watchMessage);
        // Qt runs the new filter over every category before it returns the previous one: that first pass finds the
        // states the rules already gave them.
        previousFilter = QLoggingCategory::installFilter(keepDefaultWarnings);
    }
}

void DisplayLossWatcher::clear()
{
    endOnLoss = nullptr;
}
