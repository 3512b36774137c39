// How soon the controller polling thread turns a pad press into an input event, and what the thread costs while
// nothing happens. A virtual SDL pad is pressed every 250 ms (the UI input block is on, so every press is emitted
// and presses are more than 200 ms apart).
// Usage: bench_controllerlatency [presses, default 40]. Run it with its own settings (scripts/test-env.sh).
#include "input/InputController.h"
#include "input/InputEventProcessor.h"
#include "input/InputWorker.h"
#include "support/input/VirtualPad.h"

#include <SDL.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// CPU time of all threads of the process together, not only of the caller.
double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    // The index is rounded down and nothing is interpolated. With 40 values the median is index 19
    // and p95 is index 37 (0.95 * 39 = 37.05).
    const auto index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    const int presses = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 40;

    // Hints go before SDL_Init so that they hold when the controllers are opened. This one maps
    // buttons by position and not by their labels; the next lets events through although the bench
    // has no focused window.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }

    // The block below ends the lifetime of the controller and then of the pad before SDL_Quit
    // runs.
    int status = 0;
    {
        VirtualPad pad(VirtualPad::Gamepad, "Vistrel Bench Pad");
        InputController controller;
        controller.start();
        if (!QTest::qWaitFor([&] { return controller.getInputDevice(pad.id()) != nullptr; }, 10000)) {
            std::fprintf(stderr, "the pad did not open\n");
            return 1;
        }
        controller.setUIInputBlocked(1);

        QElapsedTimer clock;
        clock.start();
        // Atomic because the direct connection writes it on the thread that emits while the GUI
        // thread resets and reads it. deliveredNs is only touched on the GUI thread and can be
        // plain.
        std::atomic<qint64> emittedNs{-1};
        qint64 deliveredNs = -1;
        InputEventProcessor* processor = controller.getWorker()->getEventProcessor();
        // With a direct connection the lambda runs inside the emit, so it stamps the moment of
        // emission without any queueing.
        QObject::connect(
            processor, &InputEventProcessor::inputEvent, processor,
            [&](SDL_JoystickID, int, int, uint, int, int16_t, QString, int) { emittedNs = clock.nsecsElapsed(); },
            Qt::DirectConnection);
        QEventLoop loop;
        // The context object lives on the GUI thread, so an event from the polling thread is
        // queued and this stamp includes the wait for the event loop.
        QObject::connect(processor, &InputEventProcessor::inputEvent, &app,
                         [&](SDL_JoystickID, int, int, uint, int, int16_t, QString, int) {
                             deliveredNs = clock.nsecsElapsed();
                             loop.quit();
                         });
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);

        std::vector<double> emitMs;
        std::vector<double> deliverMs;
        for (int i = 0; i < presses; ++i) {
            // Both stamps go back to -1, which also discards what the previous release left in
            // them.
            emittedNs = -1;
            deliveredNs = -1;
            const qint64 pressedNs = clock.nsecsElapsed();
            pad.setButton(SDL_CONTROLLER_BUTTON_A, true);
            timeout.start(5000);
            // The delivery needs this loop to run, so an event emitted before exec() is not lost.
            loop.exec();
            timeout.stop();
            // The loop also ends on the 5 s timeout; a stamp still at -1 tells that case apart.
            if (deliveredNs < 0) {
                std::fprintf(stderr, "press %d gave no event\n", i);
                status = 1;
                break;
            }
            emitMs.push_back(static_cast<double>(emittedNs - pressedNs) / 1e6);
            deliverMs.push_back(static_cast<double>(deliveredNs - pressedNs) / 1e6);
            pad.setButton(SDL_CONTROLLER_BUTTON_A, false);
            // Keeps the presses apart and lets the release event be delivered before the next
            // press is timed.
            QTest::qWait(250);
        }

        std::printf("presses: %zu\n", emitMs.size());
        std::printf("press to emit (polling thread), ms: median %.3f  p95 %.3f  max %.3f\n", percentile(emitMs, 0.5),
                    percentile(emitMs, 0.95), percentile(emitMs, 1.0));
        std::printf("press to delivery (GUI thread), ms: median %.3f  p95 %.3f  max %.3f\n", percentile(deliverMs, 0.5),
                    percentile(deliverMs, 0.95), percentile(deliverMs, 1.0));

        const double idleSeconds = 5.0;
        const double cpuBefore = processCpuSeconds();
        // Blocks the GUI thread without running its event loop, so it adds almost nothing to the
        // process's CPU time. What is left belongs to the other threads: 0.05 s of CPU in 5 s
        // would print 1%.
        QThread::msleep(static_cast<unsigned long>(idleSeconds * 1000));
        const double cpu = processCpuSeconds() - cpuBefore;
        std::printf("idle polling thread: %.2f%% of one core\n", 100.0 * cpu / idleSeconds);
        // Stopped while the clock and stamps that the lambdas hold by reference still exist.
        controller.stop();
    }
    SDL_Quit();
    return status;
}
