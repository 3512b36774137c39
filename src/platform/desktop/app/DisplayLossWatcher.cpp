#include "platform/desktop/app/DisplayLossWatcher.h"

#include <QGuiApplication>
#include <QString>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>

#include <atomic>
#include <utility>

#include <xcb/xcb.h>

namespace {

QtMessageHandler previousHandler = nullptr;
std::function<void()> endOnLoss;
std::atomic_bool ending = false;

// The warning alone could be any text; the connection's own error state is what says the display is gone.
bool displayConnectionBroken()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    return connection && xcb_connection_has_error(connection) != 0;
}

void watchMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (previousHandler)
        previousHandler(type, context, message);
    if (type != QtWarningMsg || !message.startsWith(QLatin1String("The X11 connection broke")))
        return;
    if (!endOnLoss || !qGuiApp || QThread::currentThread() != qGuiApp->thread() || !displayConnectionBroken())
        return;
    if (ending.exchange(true))
        return;
    endOnLoss();
}

} // namespace

void DisplayLossWatcher::install(std::function<void()> end)
{
    endOnLoss = std::move(end);
    if (!previousHandler)
        previousHandler = qInstallMessageHandler(watchMessage);
}

void DisplayLossWatcher::clear()
{
    endOnLoss = nullptr;
}
