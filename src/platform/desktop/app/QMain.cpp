#include "platform/desktop/app/QMain.h"

#include "device/processend.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/app/DisplayLossWatcher.h"
#include "platform/desktop/app/QuitSignalWatcher.h"
#include "platform/desktop/app/VistrelApp.h"
#include "platform/desktop/window/TermsOfServiceWindow.h"
#include "platform/desktop/window/Window.h"
#include "services/CLI.h"
#include "services/CrashReporter.h"
#include "services/EnvironmentReport.h"
#include "services/LogMessageHandler.h"
#include "services/LogRotation.h"
#include "services/Paths.h"
#include "services/SettingsStore.h"
#include "services/leakcheck.h"
#include "services/util.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QPointer>
#include <QScopeGuard>
#include <QThreadPool>

#include <SDL.h>
#include <xcb/xcb.h>

#include <exception>
#include <memory>
#include <thread>

#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// "RetroThread" did not stop (a core call that never returns): destroying what it can reach, or the running QThread
// itself, would crash under it. The process ends at once, through the last steps every end takes.
[[noreturn]] void endLeavingRetroThread(int status)
{
    qCritical() << "RetroThread is still running; ending the process without taking down what it uses";
    processend::endProcess(status);
}

constexpr bool checksLeaksAtExit = leakcheck::atExit;

// Once the program's own shutdown is done (the game's save kept, the main window and "RetroThread" gone, the shell's
// threads joined, this process's entry in the shared reader registry released), what remains is QApplication's
// teardown of windows, OpenGL contexts, the X connection and the audio engine, then the libraries' exit handlers:
// 200-300 ms that keep nothing for the user. The process ends here once the global pool's tasks (a downloaded core
// being unpacked) are done, through the last steps every end takes. Builds with a leak checker write the settings
// back and take the whole teardown, which it runs after.
void endProcessAfterShutdown(int status)
{
    QThreadPool::globalInstance()->waitForDone();
    if constexpr (checksLeaksAtExit) {
        SettingsStore::instance()->sync();
        return;
    }
    processend::endProcess(status);
}

// How long the start waits for an X server to answer its connection.
constexpr int displayAnswerLimitMs = 5000;

// Whether an X server answers a connection to `display`. xcb_connect waits for the answer without a bound, and a
// server that takes the connection and never answers (a frozen one, a forwarding whose far end is gone) would hold
// the start for good: the connection is made on a thread of its own, which is left behind when the answer does not
// come in time. A quit signal meanwhile ends the program: nothing has started yet that could keep anything.
bool displayAnswers(const QByteArray& display)
{
    struct Attempt
    {
        const int fd = ::eventfd(0, EFD_CLOEXEC);
        ~Attempt()
        {
            if (fd >= 0)
                ::close(fd);
        }
    };
    const auto attempt = std::make_shared<Attempt>();
    if (attempt->fd < 0)
        return false;
    std::thread connecting([attempt, display] {
        xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
        const quint64 answer = xcb_connection_has_error(connection) == 0 ? 1 : 2;
        xcb_disconnect(connection);
        [[maybe_unused]] const ssize_t written = ::write(attempt->fd, &answer, sizeof answer);
    });
    switch (QuitSignalWatcher::waitForReadable(attempt->fd, QDeadlineTimer(displayAnswerLimitMs))) {
    case QuitSignalWatcher::Wait::Readable: {
        // The answer is the thread's last step: it is joined rather than left ending beside the start.
        connecting.join();
        quint64 answer = 0;
        return ::read(attempt->fd, &answer, sizeof answer) == ssize_t(sizeof answer) && answer == 1;
    }
    case QuitSignalWatcher::Wait::QuitRequested:
        connecting.detach();
        qInfo().noquote() << "Quit requested while waiting for the display" << QString::fromLocal8Bit(display)
                          << "to answer: Vistrel is ending";
        processend::endProcess(0);
    case QuitSignalWatcher::Wait::TimedOut:
        connecting.detach();
        qWarning().noquote() << "The display" << QString::fromLocal8Bit(display) << "did not answer within"
                             << displayAnswerLimitMs / 1000 << "seconds";
        return false;
    }
    return false;
}

// Why the GUI platform Qt is about to load cannot reach a screen, or nothing when it can. The xcb platform without an X
// display it can open aborts the whole process in the application object's constructor: with DISPLAY unset, and with
// a DISPLAY nobody serves (a stale one in a terminal, or over a remote shell whose forwarding ended).
QString displayUnreachableReason(int argc, char** argv)
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    QByteArray display = qgetenv("DISPLAY");
    bool displayArgument = false;
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0) {
            platform = argv[i + 1];
        } else if (qstrcmp(argv[i], "-display") == 0) {
            display = argv[i + 1];
            displayArgument = true;
        }
    }
    const QByteArray name = platform.split(':').constFirst();
    if (!name.isEmpty() && name != "xcb")
        return {};
    if (name.isEmpty() && !displayArgument && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    if (display.isEmpty())
        return QStringLiteral("no display is available (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    if (!displayAnswers(display))
        return QStringLiteral("cannot open the display %1").arg(QString::fromLocal8Bit(display));
    return {};
}

QStringList commandLineArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Without a display the command line is answered by a core application: help, version and argument errors end the
// process there. A device test then runs on the offscreen platform (it shows no window); anything else cannot run.
bool prepareForNoDisplay(int& argc, char** argv, const QString& reason)
{
    bool deviceTest = false;
    {
        QCoreApplication commandLine(argc, argv);
        deviceTest = CLI().requestedDeviceTest() != nullptr;
    }
    if (!deviceTest) {
        qCritical().noquote() << "Vistrel cannot start:" << reason;
        return false;
    }
    qInfo().noquote() << "No display can be used (" + reason + "): the device test runs without windows";
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}

// A quit by signal leaves the main window standing, and a refused start leaves it built: it is shut down first, while
// the application object exists, and with it "RetroThread" stops (bounded). insideExit: the end runs from exit(),
// which has already destroyed this thread's Qt data: deleting a widget then touches freed memory, and as this end
// closes by _Exit in every build, the window is left standing.
void shutDownWindow(VistrelApp& app, int status, bool insideExit = false)
{
    if (Window* window = app.getWindow()) {
        window->shutdown();
        if (checksLeaksAtExit && !insideExit)
            delete window;
    }
    if (app.getGameHost() && app.getGameHost()->isRetroThreadRunning()) {
        endLeavingRetroThread(status);
    }
}

// The display went away under the running program, which can then show nothing and ask nothing: it ends as a quit
// signal ends it, the game's save kept first, with status 1. This runs from the exit(1) Qt calls inside the event loop,
// before the teardown that exit would take under the still running "RetroThread", so it does not return. Any event
// loop run from here on meets the broken connection again and Qt's exit(1) comes from there: that exit takes the same
// last steps, the save already kept.
[[noreturn]] void endForLostDisplay(VistrelApp& app)
{
    qCritical() << "The display was lost (its X server went away): Vistrel is ending";
    processend::endAtExit();
    processend::beginEnd();
    if (!app.handleDisplayLost())
        qWarning() << "The game's save could not be kept before the end";
    shutDownWindow(app, 1, true);
    app.shutdown();
    endProcessAfterShutdown(1);
    processend::endProcess(1);
}

// The application object's part of the run: VistrelApp's constructor makes the command line, watches for SIGTERM,
// SIGINT and SIGHUP, reports the environment and carries out "reset-settings"; its destructor runs before qMain's
// shutdown.
int runApplication(int& argc, char** argv)
{
    VistrelApp app(argc, argv);
    DisplayLossWatcher::install([&app] { endForLostDisplay(app); });
    const auto appGone = qScopeGuard([] { DisplayLossWatcher::clear(); });
    int status = 1;
    {
        // The start-up windows have no owner (the application object only shows and hides them); they end here, while
        // the application object still exists.
        const auto endStartupWindows = qScopeGuard([&app] {
            for (const QPointer<QWidget>& window : app.builtStartupWindows())
                delete window.data();
        });
        CrashReporter::uploadPendingReports(&app);

        if constexpr (!checksLeaksAtExit) {
            // The quit closes the main window, which then deletes itself as the loop ends. Deleting its widget tree
            // and OpenGL widgets keeps nothing for the user: the window is shut down below and left to the end.
            QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&app] {
                if (Window* window = app.getWindow())
                    QCoreApplication::removePostedEvents(window, QEvent::DeferredDelete);
            });
        }
        status = app.processCLI() ? app.exec() : 1;
        // From here an exit() from another thread (a core's, a library's) waits for this end's steps.
        processend::beginEnd();
        shutDownWindow(app, status);
    }
    app.shutdown();
    endProcessAfterShutdown(status);
    return status;
}

} // namespace

int qMain(int argc, char** argv)
{
    try {
        // First of all: a quit asked for from here on waits for the application object instead of being lost.
        QuitSignalWatcher::installHandlers();
        SDL_SetMainReady();
        const bool verboseArgument = hasVerboseArgument(argc, argv);
        qSetMessagePattern(QString::fromLatin1(logMessagePattern));

        // Set before anything reads settings (the store takes them when first made) and before the command line
        // runs, so that --version prints "Vistrel 1.9.0".
        util::setApplicationIdentity();
        QCoreApplication::setApplicationVersion(util::getAppVersion());

        const QString crashesPath = QDir(Paths::getAppDataPath()).filePath(QStringLiteral("crashes"));
        Paths::makePrivateFolder(crashesPath);
        rotateLogs(crashesPath, 7, 20);
        installLogMessageHandler(crashesPath, verboseArgument);

        CrashReporter::initialize();

        // Help and the version need no display: the command line answers them, and ends the process, before one is
        // looked for.
        if (CLI::asksForHelpOrVersion(commandLineArguments(argc, argv))) {
            QCoreApplication commandLine(argc, argv);
            CLI answer;
        }

        if (const QString reason = displayUnreachableReason(argc, argv);
            !reason.isEmpty() && !prepareForNoDisplay(argc, argv, reason)) {
            CrashReporter::shutdown();
            return 1;
        }

        SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
        // SDL sees none of the Qt windows, so it must not wait for one of them to have the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
            qFatal("Failed to initialize SDL: %s", SDL_GetError());
        }

        QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

        const int status = runApplication(argc, argv);

        CrashReporter::shutdown();
        SDL_Quit();
        return status;
    } catch (const std::exception& exception) {
        qCritical() << "Exception caught in main:" << exception.what();
        return 1;
    } catch (...) {
        qCritical() << "Unknown exception caught in main";
        return 1;
    }
}
