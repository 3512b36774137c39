// The whole program as `vistrel --mock-mode --device gb-tessik|sn-tessik --rom-path <image>` runs it, driven on a
// schedule: START is pressed as soon as the launcher offers the cartridge, then the host's slots are called at set
// times and the program is sent SIGTERM after a number of frames. Each command is written to the command log as
// "event,CLOCK_MONOTONIC nanoseconds,value".
// Usage: bench_play play|ff|savestate|rewind FRAMES COMMAND_LOG [program arguments ...]
// The core is the bench's proxy core (it logs the frame loop), chosen through the core-choice settings; the real core
// is VISTREL_BENCH_REAL_CORE, or the built-in core of the reader when that is unset. bench/play/run.py runs the sets.
#include "emulation/CoreLibrary.h"
#include "emulation/RetroCore.h"
#include "emulation/SavestateManager.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/app/QMain.h"
#include "platform/desktop/app/VistrelApp.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

enum class Schedule
{
    Play,
    FastForward,
    Savestate,
    Rewind,
};

Schedule schedule = Schedule::Play;
long long frameLimit = 1800;
FILE* commandLog = nullptr;
bool snes = false;
std::atomic<long long> frames{0};

long long now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

void stamp(const char* event, long long value = 0)
{
    if (!commandLog)
        return;
    std::fprintf(commandLog, "%s,%lld,%lld\n", event, now(), value);
    std::fflush(commandLog);
}

// Before the application object builds the window: the core choice and the options of the schedule.
void prepareSettings()
{
    SettingsStore* settings = SettingsStore::instance();
    const VidPidPairs::Pid reader = snes ? VidPidPairs::SnTessik : VidPidPairs::GbTessik;
    const QString builtIn = snes ? QStringLiteral("bsnes") : QStringLiteral("mgba");
    const QString real = qEnvironmentVariable("VISTREL_BENCH_REAL_CORE");
    if (real.isEmpty() || !QFileInfo::exists(real))
        qputenv("VISTREL_BENCH_REAL_CORE", CoreLibrary().get(builtIn).toLocal8Bit());
    settings->setValue(SettingsKeys::activeEmulationCoreKey(reader), QStringLiteral(VISTREL_BENCH_PROXY_CORE));
    settings->setValue(SettingsKeys::activeEmulationCoreSupportedPlatformsKey(reader), snes ? 8 : 3);
    if (schedule == Schedule::FastForward)
        settings->setValue(SettingsKeys::TESSIK_PLAYBACK_SPEED, QStringLiteral("20"));
    if (schedule == Schedule::Rewind) {
        settings->setValue(SettingsKeys::TESSIK_REWIND_BUFFER_SIZE, QStringLiteral("256"));
        settings->setValue(SettingsKeys::TESSIK_REWIND_FRAME_INTERVAL, QStringLiteral("1"));
        settings->setValue(SettingsKeys::REWIND_ENABLED, true);
    }
    settings->sync();
}

void runSchedule(long long firstFrame)
{
    RetroCore* core = RetroCore::instance();
    auto* ticker = new QTimer(qApp);
    ticker->setTimerType(Qt::PreciseTimer);
    auto nextSave = std::make_shared<long long>(firstFrame + 1000000000LL);
    auto fastForwardDone = std::make_shared<bool>(false);
    QObject::connect(ticker, &QTimer::timeout, qApp, [=] {
        const long long t = now();
        if (frames.load() >= frameLimit) {
            ticker->stop();
            stamp("sigterm", frames.load());
            kill(getpid(), SIGTERM);
            return;
        }
        if (schedule == Schedule::FastForward && !*fastForwardDone && t >= firstFrame + 2000000000LL) {
            *fastForwardDone = true;
            stamp("fast_forward_on");
            QMetaObject::invokeMethod(
                core, [core] { core->setSpeedMultiplier(true, 20); }, Qt::QueuedConnection);
        }
        if (schedule == Schedule::Savestate && t >= *nextSave) {
            // Saved at each whole second, loaded half a second later.
            const bool save = ((*nextSave - firstFrame) / 500000000LL) % 2 == 0;
            stamp(save ? "save_command" : "load_command");
            QMetaObject::invokeMethod(core, save ? &RetroCore::saveState : &RetroCore::loadState, Qt::QueuedConnection);
            *nextSave += 500000000LL;
        }
    });
    ticker->start(1);
}

// Polls the launcher: START goes as soon as the page offers the cartridge with the core loaded.
void driveProgram()
{
    auto* app = qobject_cast<VistrelApp*>(qApp);
    Window* window = app ? app->getWindow() : nullptr;
    if (!window || !window->getRouter() || window->getRouter()->currentIndex() != ViewRouter::GameLauncher ||
        !RetroCore::instance()->isCoreLoaded()) {
        QTimer::singleShot(1, qApp, driveProgram);
        return;
    }
    StartControllerButton* start =
        window->getRouter()->getCartDetailsWidget()->getStartControllerWidget()->getStartButton();
    if (!start->isEnabled() || !start->isVisible()) {
        QTimer::singleShot(1, qApp, driveProgram);
        return;
    }
    RetroCore* core = RetroCore::instance();
    SavestateManager* savestates = SavestateManager::instance();
    QObject::connect(
        core, &RetroCore::onFrame, core, [] { frames.fetch_add(1); }, Qt::DirectConnection);
    QObject::connect(
        savestates, &SavestateManager::onSaveStateSuccess, savestates, [](int slot) { stamp("save_done", slot); },
        Qt::DirectConnection);
    QObject::connect(
        savestates, &SavestateManager::onLoadStateSuccess, savestates, [](int slot) { stamp("load_done", slot); },
        Qt::DirectConnection);
    QObject::connect(
        savestates, &SavestateManager::onSaveStateFailed, savestates, [](int slot) { stamp("save_failed", slot); },
        Qt::DirectConnection);
    QObject::connect(
        savestates, &SavestateManager::onLoadStateFailed, savestates, [](int slot) { stamp("load_failed", slot); },
        Qt::DirectConnection);
    Emulator* view = window->getEmulator();
    QObject::connect(view, &Emulator::onReady, qApp, [view] {
        runSchedule(now());
        // The view is brought to the core's picture at 4x (GB) or 2x (SNES) by resizing the window around it.
        const QSize wanted = snes ? QSize(512, 448) : QSize(640, 576);
        QWidget* top = view->window();
        top->resize(top->size() + wanted - view->size());
        QTimer::singleShot(500, view, [view] {
            const ViewportInfo info = view->getViewportInfo();
            stamp("view_width", info.width);
            stamp("view_height", info.height);
        });
    });
    stamp("start");
    start->click();
}

void startDriving()
{
    prepareSettings();
    QTimer::singleShot(0, qApp, driveProgram);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriving)

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s play|ff|savestate|rewind FRAMES COMMAND_LOG [program arguments ...]\n",
                     argv[0]);
        return 2;
    }
    const QByteArray name(argv[1]);
    schedule = name == "ff"          ? Schedule::FastForward
               : name == "savestate" ? Schedule::Savestate
               : name == "rewind"    ? Schedule::Rewind
                                     : Schedule::Play;
    frameLimit = std::atoll(argv[2]);
    commandLog = std::fopen(argv[3], "a");
    std::vector<char*> arguments{argv[0]};
    for (int i = 4; i < argc; ++i) {
        arguments.push_back(argv[i]);
        if (std::strcmp(argv[i], "sn-tessik") == 0)
            snes = true;
    }
    arguments.push_back(nullptr);
    return qMain(int(arguments.size()) - 1, arguments.data());
}
