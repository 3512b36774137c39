// The whole program as `vistrel --mock-mode --device gb-tessik|sn-tessik --rom-path <image>` runs it, driven on a
// schedule: START is pressed as soon as the launcher offers the cartridge, then the host's slots are called at set
// times and the program is sent SIGTERM after a number of frames. Each command is written to the command log as
// "event,CLOCK_MONOTONIC nanoseconds,value".
// Usage: bench_play play|ff|savestate|rewind|ra|raoff FRAMES COMMAND_LOG [program arguments ...]
// The core is the bench's proxy core (it logs the frame loop), chosen through the core-choice settings; the real core
// is VISTREL_BENCH_REAL_CORE, or the built-in core of the reader when that is unset. bench/play/run.py runs the sets.
// "ra" plays logged in to the fake achievements service (in this process, on a thread of its own) with a game of 200
// achievements, 20 leaderboards and rich presence for the image; "raoff" is the same run logged out. Both write, at
// the end, the time of each achievements frame (mean, p99, max), the heap allocations inside it and the memory reads
// (one memory-mutex hold each) to the command log.
#include "achievements/rc_client.h"
#include "achievements/rc_libretro.h"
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
#include "support/FakeAchievementsService.h"

#include "BenchAchievementsGame.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>
#include <vector>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
}

namespace {

// Counted only on the thread that runs an achievements frame, only inside it.
thread_local bool t_counting = false;
std::atomic<uint64_t> g_allocations{0};
std::atomic<uint64_t> g_memoryReads{0};
// Filled on "RetroThread" only; reserved before the first frame, so recording allocates nothing.
std::vector<long long> g_frameNanoseconds;
// When each emulated frame ended (RetroCore::onFrame), for the frame interval figures of the achievements sets.
std::vector<long long> g_frameEnds;

long long steadyNow()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

template <typename Function> Function nextSymbol(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void timeFrame(void (*real)(rc_client_t*), rc_client_t* client)
{
    const long long begin = steadyNow();
    t_counting = true;
    real(client);
    t_counting = false;
    if (g_frameNanoseconds.size() < g_frameNanoseconds.capacity())
        g_frameNanoseconds.push_back(steadyNow() - begin);
}

} // namespace

// The controller's calls into the client library and its memory reads land here first.
extern "C" {
void rc_client_do_frame(rc_client_t* client)
{
    static const auto real = nextSymbol<void (*)(rc_client_t*)>("rc_client_do_frame");
    timeFrame(real, client);
}
void rc_client_idle(rc_client_t* client)
{
    static const auto real = nextSymbol<void (*)(rc_client_t*)>("rc_client_idle");
    timeFrame(real, client);
}
uint32_t rc_libretro_memory_read(const rc_libretro_memory_regions_t* regions, uint32_t address, uint8_t* buffer,
                                 uint32_t numBytes)
{
    static const auto real =
        nextSymbol<uint32_t (*)(const rc_libretro_memory_regions_t*, uint32_t, uint8_t*, uint32_t)>(
            "rc_libretro_memory_read");
    g_memoryReads.fetch_add(1, std::memory_order_relaxed);
    return real(regions, address, buffer, numBytes);
}
void* malloc(size_t size)
{
    if (t_counting)
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size)
{
    if (t_counting)
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size)
{
    if (t_counting)
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}
}

namespace {

enum class Schedule
{
    Play,
    FastForward,
    Savestate,
    Rewind,
    Achievements,
    AchievementsOff,
};

Schedule schedule = Schedule::Play;
long long frameLimit = 1800;
FILE* commandLog = nullptr;
bool snes = false;
QString romPath;
FakeAchievementsService* service = nullptr;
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

// The achievements client layer's bench game, with rich presence, served for the image's hash.
FakeAchievementsService::Game benchGame()
{
    FakeAchievementsService::Game game = benchAchievementsGame(0xC000u);
    game.richPresence = QStringLiteral("Lookup:Count\n0=none\n1=one\n\nDisplay:\n"
                                       "Started @Count(0xHa004) times, at @Number(0xHc000)\n");
    return game;
}

// On a thread of its own, so that the program's threads are the only ones that wait on it.
void startAchievementsService(SettingsStore* settings)
{
    auto* thread = new QThread();
    thread->setObjectName(QStringLiteral("FakeServiceThread"));
    thread->start();
    // Left on that thread for the rest of the run, as the service is.
    auto* context = new QObject();
    context->moveToThread(thread);
    QFile rom(romPath);
    const QByteArray image = rom.open(QIODevice::ReadOnly) ? rom.readAll() : QByteArray();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Md5).toHex());
    QMetaObject::invokeMethod(
        context,
        [hash] {
            service = new FakeAchievementsService();
            if (!service->start())
                std::fprintf(stderr, "bench_play: the fake achievements service did not start\n");
            FakeAchievementsService::User user;
            user.name = QStringLiteral("Bench");
            user.token = QStringLiteral("bench-token");
            user.displayName = QStringLiteral("Bench");
            service->addUser(user);
            service->addGame(benchGame(), {hash});
        },
        Qt::BlockingQueuedConnection);
    const QString base = service->baseUrl().toString();
    for (const QString& key : {SettingsKeys::ACHIEVEMENTS_API_URL, SettingsKeys::ACHIEVEMENTS_IMAGE_URL,
                               SettingsKeys::ACHIEVEMENTS_MEDIA_URL, SettingsKeys::ACHIEVEMENTS_SITE_URL})
        settings->setValue(key, base);
    settings->setValue(SettingsKeys::CONNECTIVITY_TARGETS,
                       QStringLiteral("achievements=%1 discord=http://127.0.0.1:9").arg(base));
    if (schedule == Schedule::Achievements) {
        settings->setGroupValue(SettingsKeys::RA_CREDENTIALS, SettingsKeys::RA_CREDENTIALS_USERNAME,
                                QStringLiteral("Bench"));
        settings->setGroupValue(SettingsKeys::RA_CREDENTIALS, SettingsKeys::RA_CREDENTIALS_TOKEN,
                                QStringLiteral("bench-token"));
    } else {
        settings->removeGroup(SettingsKeys::RA_CREDENTIALS);
    }
    g_frameNanoseconds.reserve(size_t(frameLimit) + 1024);
    g_frameEnds.reserve(size_t(frameLimit) + 1024);
}

void stampAchievementsFigures()
{
    if (schedule != Schedule::Achievements && schedule != Schedule::AchievementsOff)
        return;
    std::vector<long long> sorted = g_frameNanoseconds;
    std::sort(sorted.begin(), sorted.end());
    long long total = 0;
    for (long long value : sorted)
        total += value;
    stamp("achievements_frames", static_cast<long long>(sorted.size()));
    stamp("doframe_mean_ns", sorted.empty() ? 0 : total / static_cast<long long>(sorted.size()));
    stamp("doframe_p99_ns", sorted.empty() ? 0 : sorted[static_cast<size_t>(0.99 * double(sorted.size() - 1))]);
    stamp("doframe_max_ns", sorted.empty() ? 0 : sorted.back());
    stamp("doframe_allocations", static_cast<long long>(g_allocations.load()));
    stamp("memory_reads", static_cast<long long>(g_memoryReads.load()));
    // Frame intervals after the first two seconds, as the proxy core's figures are taken.
    std::vector<double> intervals;
    for (size_t i = 1; i < g_frameEnds.size(); ++i) {
        if (g_frameEnds[i - 1] >= g_frameEnds.front() + 2000000000LL)
            intervals.push_back(double(g_frameEnds[i] - g_frameEnds[i - 1]));
    }
    if (intervals.size() < 2)
        return;
    double mean = 0;
    for (double value : intervals)
        mean += value;
    mean /= double(intervals.size());
    double variance = 0;
    for (double value : intervals)
        variance += (value - mean) * (value - mean);
    variance /= double(intervals.size());
    std::sort(intervals.begin(), intervals.end());
    stamp("frame_interval_mean_ns", static_cast<long long>(mean));
    stamp("frame_interval_sd_ns", static_cast<long long>(std::sqrt(variance)));
    stamp("frame_interval_p99_ns", static_cast<long long>(intervals[size_t(0.99 * double(intervals.size() - 1))]));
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
    // Chosen as the user's own core file: the core selector puts its built-in choice in place of any other.
    settings->setValue(SettingsKeys::ACTIVE_EMULATION_CORE_CUSTOM + QString::number(reader), true);
    settings->setValue(SettingsKeys::activeEmulationCoreSupportedPlatformsKey(reader), snes ? 8 : 3);
    if (schedule == Schedule::FastForward)
        settings->setValue(SettingsKeys::TESSIK_PLAYBACK_SPEED, QStringLiteral("20"));
    if (schedule == Schedule::Rewind) {
        settings->setValue(SettingsKeys::TESSIK_REWIND_BUFFER_SIZE, QStringLiteral("256"));
        settings->setValue(SettingsKeys::TESSIK_REWIND_FRAME_INTERVAL, QStringLiteral("1"));
        settings->setValue(SettingsKeys::REWIND_ENABLED, true);
        // The general screen's "Enable Rewind", as a user who rewinds has it.
        settings->setValue(SettingsKeys::TESSIK_REWIND_ENABLED, SettingsKeys::ON);
    }
    if (schedule == Schedule::Achievements || schedule == Schedule::AchievementsOff)
        startAchievementsService(settings);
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
            stampAchievementsFigures();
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
    // What the core selector says of the built-in cores once it has landed.
    if (schedule == Schedule::Achievements || schedule == Schedule::AchievementsOff)
        core->setRetroAchievementsSupported(true);
    SavestateManager* savestates = SavestateManager::instance();
    QObject::connect(
        core, &RetroCore::onFrame, core,
        [] {
            frames.fetch_add(1);
            if (g_frameEnds.size() < g_frameEnds.capacity())
                g_frameEnds.push_back(steadyNow());
        },
        Qt::DirectConnection);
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
        std::fprintf(stderr, "usage: %s play|ff|savestate|rewind|ra|raoff FRAMES COMMAND_LOG [program arguments ...]\n",
                     argv[0]);
        return 2;
    }
    const QByteArray name(argv[1]);
    schedule = name == "ff"          ? Schedule::FastForward
               : name == "savestate" ? Schedule::Savestate
               : name == "rewind"    ? Schedule::Rewind
               : name == "ra"        ? Schedule::Achievements
               : name == "raoff"     ? Schedule::AchievementsOff
                                     : Schedule::Play;
    frameLimit = std::atoll(argv[2]);
    commandLog = std::fopen(argv[3], "a");
    std::vector<char*> arguments{argv[0]};
    for (int i = 4; i < argc; ++i) {
        arguments.push_back(argv[i]);
        if (std::strcmp(argv[i], "sn-tessik") == 0)
            snes = true;
        if (std::strcmp(argv[i], "--rom-path") == 0 && i + 1 < argc)
            romPath = QString::fromLocal8Bit(argv[i + 1]);
    }
    arguments.push_back(nullptr);
    return qMain(int(arguments.size()) - 1, arguments.data());
}
