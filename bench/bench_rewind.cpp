// Memory and time of the rewind history and the savestate savestates on real cores, paced at 1x on a time-critical
// "RetroThread": every frame captures a state into a 256 MiB ring, then runs the core.
// Usage: bench_rewind [seconds per image, default 72]. Run it with its own settings and data folders
// (scripts/test-env.sh): it sets the rewind options and writes savestates.
// Each image runs in a child process of its own, so its resident memory is its own and a core that never returns
// from retro_serialize is abandoned after one second without stopping the other images.
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "emulation/CoreLibrary.h"
#include "emulation/MicroTimer.h"
#include "emulation/RetroCore.h"
#include "emulation/RetroCoreFunctions.h"
#include "emulation/RewindManager.h"
#include "emulation/SavestateManager.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"
#include "support/emulation/FakeEmulatorView.h"
#include "support/emulation/HeadlessCore.h"
#include "update/UpdateManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace {

// Both limits on a capture use this second, in the nanoseconds of QElapsedTimer::nsecsElapsed(): a
// capture that returns after longer is counted in slowSerializations, and one the watchdog finds
// still running after longer ends the process with code 3.
constexpr qint64 HungSerializeNs = 1000000000;

// The patched program keeps changing memory, so successive states differ far more than those of
// the unpatched image.
QByteArray busyGameBoy()
{
    // ld hl,$C000; inc (hl); inc hl; ld a,h; cp $E0; jr nz,-7; jr -12: increments all of work RAM, over and over.
    QByteArray image = RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam);
    // Twelve bytes replace twelve, so nothing behind them moves. The inner jump goes back from
    // offset 10 to 3, the inc (hl), until HL reaches $E000, which is 8 KiB of increments; the
    // outer one goes from 12 to 0 and starts again at $C000.
    image.replace(0x150, 12, QByteArray::fromHex("2100C034237CFEE020F918F4"));
    // Computed after the patch, because the new code bytes change the sum.
    const uint16_t sum = RomGenerator::gameBoyGlobalChecksum(image);
    // The header holds this checksum high byte first: 0x1234 is stored as 0x12, then 0x34.
    image[0x14E] = static_cast<char>(sum >> 8);
    image[0x14F] = static_cast<char>(sum & 0xFF);
    return image;
}

// Pads the generated LoROM image to 128 KiB and rewrites its header to match, since both the size
// code and the checksum depend on the length.
QByteArray snes128KiB()
{
    QByteArray image = RomGenerator::generate(RomGenerator::Kind::SnesLoRom);
    // The generated image must not be larger than 0x20000 bytes, or there is nothing to pad.
    image.append(QByteArray(0x20000 - image.size(), '\0'));
    const int header = 0x7FC0;
    // The size code is a power of two in KiB: 1 KiB << 7 is 128 KiB, the padded length.
    image[header + 0x17] = 0x07;
    // The checksum covers its own field, so the field is first set to complement FFFF and sum
    // 0000, which add 0x1FE. The final values add the same, because each byte and its inverse make
    // 0xFF, and so storing them leaves the sum correct.
    image[header + 0x1C] = char(0xFF);
    image[header + 0x1D] = char(0xFF);
    image[header + 0x1E] = 0;
    image[header + 0x1F] = 0;
    uint16_t sum = 0;
    // The uint8_t cast matters where char is signed: 0xFF would otherwise subtract 1 instead of
    // adding 255. The total wraps at 16 bits, as the checksum requires.
    for (char byte : image)
        sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(byte));
    // Sum 0x1234 gives complement 0xEDCB, stored low byte first as CB ED 34 12; CB+34 and ED+12
    // are both FF.
    const uint16_t complement = static_cast<uint16_t>(~sum);
    image[header + 0x1C] = static_cast<char>(complement & 0xFF);
    image[header + 0x1D] = static_cast<char>(complement >> 8);
    image[header + 0x1E] = static_cast<char>(sum & 0xFF);
    image[header + 0x1F] = static_cast<char>(sum >> 8);
    return image;
}

// Resident memory of the whole process, from the second field of statm, which counts pages: 25600
// pages of 4096 bytes are 100 MiB. Gives 0 if the file cannot be opened or parsed.
double residentMiB()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// CPU time of the calling thread alone, so two readings can be subtracted only if both come from
// the same thread. Time spent waiting or preempted is missing from it, which separates the work
// from the wall time.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Touched once at the start, so that filling it later does not show in the resident-memory slope.
void preallocate(std::vector<double>& samples, size_t count)
{
    // Writing the zeros makes the pages resident now; reserve() would only set the address space
    // aside. clear() then keeps the capacity, so push_back neither reallocates nor touches new
    // pages until count is passed.
    samples.assign(count, 0.0);
    samples.clear();
}

// Nearest rank: the result is a measured value, not an interpolated one. With 30 values, 0.5 gives
// index 14, the 15th smallest, and 1.0 gives index 29, the maximum. Takes a copy because it sorts,
// and expects a fraction above 0. No values give 0.
double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t index = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

// Least-squares slope of y over x, for the samples with x inside [from, to].
double slope(const std::vector<double>& x, const std::vector<double>& y, double from, double to)
{
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    // x and y run in parallel, so y needs at least as many entries as x.
    for (size_t i = 0; i < x.size(); ++i) {
        if (x[i] < from || x[i] > to)
            continue;
        n += 1;
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    const double d = n * sxx - sx * sx;
    // Points (10, 5), (20, 7), (30, 9) give d = 3*1400 - 60*60 = 600 and (3*460 - 60*21) / 600 =
    // 0.2 per unit of x. Fewer than two samples in the window, or samples that share one x, have
    // no slope and give 0.
    return n < 2 || d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

// Series filled on the worker thread. seconds, historyMiB and rssMiB get one entry together about
// once a second and must stay the same length, as slope() pairs them by index. The capture series
// get one entry per capture, and frameStartMs one per timer tick. The main thread reads them after
// joining the worker.
struct Samples
{
    std::vector<double> seconds;
    std::vector<double> historyMiB;
    std::vector<double> rssMiB;
    std::vector<double> captureMs;
    std::vector<double> captureCpuMs;
    std::vector<double> frameStartMs;
    // Captures that did return, but later than HungSerializeNs.
    qint64 slowSerializations = 0;
};

// Measures one image in this process: paced captures for the given time, then savestates while
// frames and captures continue, then bare serialization with the timer stopped. A name other than
// "snes" or "busy-gb" plays the unpatched Game Boy image. Returns 2 if the core cannot start; the
// watchdog exits with 3.
int runImage(const QString& name, double seconds)
{
    const bool snes = name == QLatin1String("snes");
    const QByteArray image =
        snes ? snes128KiB()
             : (name == QLatin1String("busy-gb") ? busyGameBoy()
                                                 : RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam));
    SettingsStore* settings = SettingsStore::instance();
    // Stored before loadSettings() is called on the worker, which is queued further down.
    settings->setValue(SettingsKeys::TESSIK_REWIND_BUFFER_SIZE, QStringLiteral("256"));
    settings->setValue(SettingsKeys::TESSIK_REWIND_FRAME_INTERVAL, QStringLiteral("1"));
    settings->setValue(SettingsKeys::TESSIK_REWIND_SPEED, QStringLiteral("1"));
    settings->setValue(SettingsKeys::REWIND_ENABLED, true);

    HeadlessCore core;
    const QString path = CoreLibrary().get(snes ? QStringLiteral("bsnes") : QStringLiteral("mgba"));
    if (path.isEmpty() || !core.load(path) ||
        !core.loadGame(image, snes ? QStringLiteral("game.sfc") : QStringLiteral("game.gb"))) {
        std::fprintf(stderr, "%s: cannot start the core: %s\n", qPrintable(name), qPrintable(core.errorString()));
        return 2;
    }
    const double fps = core.avInfo().timing.fps;
    // Taken with the game loaded but before the sample buffers and the history fill, so it is the
    // base from which the growth starts.
    const double baseMiB = residentMiB();

    QThread thread;
    thread.setObjectName(QStringLiteral("RetroThread"));
    RewindManager* rewind = RewindManager::instance();
    SavestateManager* savestates = SavestateManager::instance();
    rewind->initialize(core.functions(), &thread);
    savestates->initialize(core.functions(), &thread);
    // Qt lets an object be moved only from the thread it lives in, so both managers are pushed
    // over here, before the worker starts. Calls that use them as context then run on the worker.
    rewind->moveToThread(&thread);
    savestates->moveToThread(&thread);
    thread.start(QThread::TimeCriticalPriority);

    Samples samples;
    // Room for more ticks than expected: 72 s gives 102 * 70 = 7140 entries, while 60 frames a
    // second need about 4320 plus those of the savestate rounds.
    const auto frames = static_cast<size_t>((seconds + 30) * 70);
    for (auto* series : {&samples.seconds, &samples.historyMiB, &samples.rssMiB, &samples.captureMs,
                         &samples.captureCpuMs, &samples.frameStartMs})
        preallocate(*series, frames);
    // Start time of the capture in progress, 0 between captures. Atomic because the worker writes
    // it while the watchdog reads it on the main thread.
    std::atomic<qint64> captureStarted{0};
    std::atomic<bool> capturing{true};
    qint64 nextSample = 0;
    QElapsedTimer clock;
    clock.start();
    // Has no parent, since an object with a parent cannot be moved to another thread; it is
    // deleted by hand on the worker at the end.
    auto* timer = new MicroTimer;
    timer->moveToThread(&thread);
    const QString coreName = QString::fromUtf8(core.systemInfo().library_name);
    // Queued, so the setup runs on the worker ahead of the first tick. The lambdas refer to locals
    // of this function, which therefore must not return before the thread is joined.
    QMetaObject::invokeMethod(
        timer,
        [&, timer] {
            rewind->loadSettings();
            rewind->reset();
            savestates->setCoreIdentifier(coreName);
            savestates->setGameIdentifier(RomGenerator::md5(image));
            QObject::connect(timer, &MicroTimer::timeout, timer, [&] {
                const qint64 start = clock.nsecsElapsed();
                samples.frameStartMs.push_back(static_cast<double>(start) / 1e6);
                if (capturing) {
                    // Brackets captureState(), so that the watchdog can tell a stuck capture from
                    // an idle thread.
                    captureStarted = start;
                    const double cpuStart = threadCpuMs();
                    rewind->captureState();
                    samples.captureCpuMs.push_back(threadCpuMs() - cpuStart);
                    captureStarted = 0;
                    const qint64 took = clock.nsecsElapsed() - start;
                    samples.captureMs.push_back(static_cast<double>(took) / 1e6);
                    if (took > HungSerializeNs)
                        ++samples.slowSerializations;
                    if (start >= nextSample) {
                        samples.seconds.push_back(static_cast<double>(start) / 1e9);
                        samples.historyMiB.push_back(static_cast<double>(rewind->getHistoryBytes()) / 1048576.0);
                        samples.rssMiB.push_back(residentMiB());
                        // Advances by whole seconds from zero rather than from the current tick,
                        // so a late sample does not shift the following ones: after one at 3.01 s
                        // the next is due at 4 s, not 4.01 s.
                        nextSample += 1000000000;
                    }
                }
                core.runFrame();
            });
            timer->startFreq(fps);
        },
        Qt::QueuedConnection);

    // A core stuck in retro_serialize cannot be interrupted: report it and leave.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        // Read once, so that the test and the subtraction use the same value even if the capture
        // ends in between.
        const qint64 started = captureStarted;
        if (started != 0 && clock.nsecsElapsed() - started > HungSerializeNs) {
            std::printf("%-8s retro_serialize did not return within 1 s at %.1f s\n", qPrintable(name),
                        static_cast<double>(started) / 1e9);
            // _exit() does not flush stdio, so without this the line could be lost when stdout is
            // a pipe or a file.
            std::fflush(stdout);
            // A normal return would have to join a thread that does not come back. The parent
            // accepts code 3 as a reported result.
            _exit(3);
        }
    });
    watchdog.start(100);
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();

    // Savestates while the frames go on: from the request posted to the file committed, and to the state loaded.
    std::vector<double> saveMs, loadMs, saveCpuMs, loadCpuMs, delayMs;
    for (int round = 0; round < 30; ++round) {
        // Saving goes first so that the load has a state to read.
        for (bool save : {true, false}) {
            // Taken before posting, so the measured time includes waiting for a frame or capture
            // already running on the worker.
            const qint64 posted = clock.nsecsElapsed();
            qint64 done = 0;
            double cpu = 0;
            // The blocking call holds the main thread until the lambda is done, so done and cpu
            // need no lock.
            QMetaObject::invokeMethod(
                savestates,
                [&, save] {
                    const double cpuStart = threadCpuMs();
                    (save ? savestates->saveState() : savestates->loadState());
                    cpu = threadCpuMs() - cpuStart;
                    done = clock.nsecsElapsed();
                },
                Qt::BlockingQueuedConnection);
            (save ? saveMs : loadMs).push_back(static_cast<double>(done - posted) / 1e6);
            (save ? saveCpuMs : loadCpuMs).push_back(cpu);
            // About three frames, enough for the one after the command to be recorded before it is
            // looked up.
            QThread::msleep(50);
            // The frame that had to wait for the command, against the nominal frame duration.
            QMetaObject::invokeMethod(
                timer,
                [&] {
                    // Searched on the timer's thread, where frameStartMs grows. Starts at 1
                    // because each interval needs the previous frame.
                    for (size_t i = 1; i < samples.frameStartMs.size(); ++i) {
                        if (samples.frameStartMs[i] * 1e6 > static_cast<double>(posted)) {
                            // At 60 fps, frames starting at 100 and 121 ms are 21 ms apart, 4.333
                            // ms more than the nominal 16.667. A negative value means the frame
                            // came early.
                            delayMs.push_back(samples.frameStartMs[i] - samples.frameStartMs[i - 1] - 1000.0 / fps);
                            break;
                        }
                    }
                },
                Qt::BlockingQueuedConnection);
        }
    }
    capturing = false;
    // Stopped on its own thread, so no tick is halfway through when this returns and the core is
    // free for the loop below.
    QMetaObject::invokeMethod(
        timer, [timer] { timer->stop(); }, Qt::BlockingQueuedConnection);

    std::vector<double> serializeMs;
    QMetaObject::invokeMethod(
        timer,
        [&] {
            QByteArray buffer(
                static_cast<qsizetype>(core.functions()->callFunction<RetroCoreFunctions::GetSerializeSize, size_t>()),
                '\0');
            // Times the core's serialization without the rewind manager's share, for comparison
            // with the CPU time of a capture. Running a frame after each call lets the state
            // change between them.
            for (int i = 0; i < 300; ++i) {
                const double cpuStart = threadCpuMs();
                core.functions()->callFunction<RetroCoreFunctions::Serialize, bool>(buffer.data(),
                                                                                    size_t(buffer.size()));
                serializeMs.push_back(threadCpuMs() - cpuStart);
                core.runFrame();
            }
        },
        Qt::BlockingQueuedConnection);
    // Deleted on the thread it belongs to, while that thread still has an event loop to run the
    // call.
    QMetaObject::invokeMethod(
        timer, [timer] { delete timer; }, Qt::BlockingQueuedConnection);
    // Read before the reset, so that it describes the measured run.
    const int entries = rewind->getEntryCount();
    QMetaObject::invokeMethod(
        rewind, [rewind] { rewind->reset(); }, Qt::BlockingQueuedConnection);
    thread.quit();
    // Once the thread has ended, the samples can be read here without locking, and the core can be
    // destroyed without a frame running on it.
    thread.wait();

    // The slopes skip the first 10 s of warm-up and end before the savestate rounds add their own
    // memory: 72 s gives the window 10 to 70, 30 s gives 10 to 28. Runs of 12 s or less leave no
    // usable window and print 0.
    const double end = std::min(70.0, seconds - 2);
    std::printf(
        "%-8s frames %6zu  entries %6d  history %7.2f MiB/min  rss %7.2f MiB/min (%.1f MiB at start)  "
        "capture median %6.3f ms p99 %6.3f ms (cpu %6.3f, %6.3f)  serialize cpu median %6.3f ms  slow serialize %lld\n",
        qPrintable(name), samples.captureMs.size(), entries, 60 * slope(samples.seconds, samples.historyMiB, 10, end),
        60 * slope(samples.seconds, samples.rssMiB, 10, end), baseMiB, percentile(samples.captureMs, 0.5),
        percentile(samples.captureMs, 0.99), percentile(samples.captureCpuMs, 0.5),
        percentile(samples.captureCpuMs, 0.99), percentile(serializeMs, 0.5),
        static_cast<long long>(samples.slowSerializations));
    std::printf("%-8s savestate save median %6.3f ms max %6.3f ms (cpu %6.3f)  load median %6.3f ms max %6.3f ms "
                "(cpu %6.3f)  next frame late by median %+6.3f ms max %+6.3f ms\n",
                qPrintable(name), percentile(saveMs, 0.5), percentile(saveMs, 1.0), percentile(saveCpuMs, 0.5),
                percentile(loadMs, 0.5), percentile(loadMs, 1.0), percentile(loadCpuMs, 0.5), percentile(delayMs, 0.5),
                percentile(delayMs, 1.0));
    std::fflush(stdout);
    return 0;
}

// The savestate commands as the play view sends them: queued to the host, answered by the manager's signals, while
// the host plays the game from a simulated reader at its own pace.
int runHostSavestates(const QString& name)
{
    // The reader checks a game against the database's digest, so the host plays the generator's own images.
    const bool snes = name == QLatin1String("snes");
    const QByteArray image =
        RomGenerator::generate(snes ? RomGenerator::Kind::SnesLoRom : RomGenerator::Kind::GameBoyBatteryRam);
    QTemporaryDir dir;
    QFile rom(dir.filePath(snes ? QStringLiteral("game.sfc") : QStringLiteral("game.gb")));
    if (!rom.open(QIODevice::WriteOnly) || rom.write(image) != image.size())
        return 2;
    // Closing flushes the buffered bytes before the mocked reader is given the file.
    rom.close();
    const VidPidPairs::Pid reader = snes ? VidPidPairs::SnTessik : VidPidPairs::GbTessik;
    SettingsStore::instance()->setValue(SettingsKeys::activeEmulationCoreSupportedPlatformsKey(reader), snes ? 8 : 3);
    UpdateManager updates;
    DeviceManager manager(&updates);
    manager.setMockMode(true, snes ? QStringLiteral("sn-tessik") : QStringLiteral("gb-tessik"), rom.fileName());
    QSet<QString> names;
    manager.searchMockedDevices(names);
    DeviceBase* device = manager.getActiveDevice();
    FakeEmulatorView view;
    RetroCore* core = RetroCore::instance();
    core->setup(&manager, &view);
    // Blocks until the core's thread has handled the device, so init() below comes after it. A
    // blocking queued call deadlocks if the receiver lives on the calling thread, so the core must
    // already have its own.
    QMetaObject::invokeMethod(
        core, [core, device] { core->handleActiveDeviceChange(nullptr, device); }, Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(
        core, [core] { core->init(); }, Qt::BlockingQueuedConnection);
    // Created before the read starts, so that an early signal is still recorded.
    QSignalSpy configured(core, &RetroCore::onConfigured);
    if (!device || !QTest::qWaitFor([device] { return device->getCartridge() != nullptr; }, 20000))
        return 2;
    manager.getDeviceController()->readAllCartridgeData();
    // wait() only sees signals that arrive while it runs; isEmpty() covers one that came before
    // it.
    if (!configured.wait(30000) && configured.isEmpty())
        return 2;
    emit view.onReady();

    QElapsedTimer clock;
    clock.start();
    // Guards frameMs, which the emitting thread appends to while the main thread scans it.
    std::mutex lock;
    std::vector<double> frameMs;
    std::atomic<qint64> answered{0};
    // Keeps push_back from reallocating inside the frame callback; 100000 entries last about 27
    // minutes at 60 fps.
    frameMs.reserve(100000);
    // Direct, so the time is taken as the signal is emitted and not when an event loop gets round
    // to it. The two answer connections are direct for the same reason.
    QObject::connect(
        core, &RetroCore::onFrame, core,
        [&] {
            std::lock_guard<std::mutex> guard(lock);
            frameMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        },
        Qt::DirectConnection);
    SavestateManager* savestates = SavestateManager::instance();
    const auto answer = [&] { answered = clock.nsecsElapsed(); };
    QObject::connect(savestates, &SavestateManager::onSaveStateSuccess, savestates, answer, Qt::DirectConnection);
    QObject::connect(savestates, &SavestateManager::onLoadStateSuccess, savestates, answer, Qt::DirectConnection);
    QTest::qWait(3000);

    std::vector<double> saveMs, loadMs, delayMs;
    // Nominal frame duration: about 16.639 ms for the SNES and 16.743 ms for the Game Boy.
    const double nominal = 1000.0 / (snes ? 60.098812 : 59.727501);
    for (int round = 0; round < 30; ++round) {
        for (bool save : {true, false}) {
            // Cleared before the command is posted, or the previous answer would end the wait at
            // once.
            answered = 0;
            const qint64 posted = clock.nsecsElapsed();
            QMetaObject::invokeMethod(core, save ? &RetroCore::saveState : &RetroCore::loadState, Qt::QueuedConnection);
            // Only the success signals are connected, so a command that fails shows up as this
            // timeout and exit code 4.
            if (!QTest::qWaitFor([&] { return answered != 0; }, 5000))
                return 4;
            (save ? saveMs : loadMs).push_back(static_cast<double>(answered - posted) / 1e6);
            QTest::qWait(100);
            std::lock_guard<std::mutex> guard(lock);
            for (size_t i = 1; i < frameMs.size(); ++i) {
                // Looks for the first frame after the answer, where runImage() looks for the first
                // after the request. The interval before that frame is the one in which the
                // command finished.
                if (frameMs[i] * 1e6 > static_cast<double>(answered)) {
                    delayMs.push_back(frameMs[i] - frameMs[i - 1] - nominal);
                    break;
                }
            }
        }
    }
    std::vector<double> intervals;
    {
        // The inner scope releases the lock before the report is printed.
        std::lock_guard<std::mutex> guard(lock);
        for (size_t i = 1; i < frameMs.size(); ++i)
            intervals.push_back(frameMs[i] - frameMs[i - 1]);
    }
    std::printf("%-8s host savestate save median %6.3f ms max %6.3f ms  load median %6.3f ms max %6.3f ms  frame "
                "interval median %6.3f ms, after a command median %+6.3f ms max %+6.3f ms beyond nominal\n",
                qPrintable(name), percentile(saveMs, 0.5), percentile(saveMs, 1.0), percentile(loadMs, 0.5),
                percentile(loadMs, 1.0), percentile(intervals, 0.5), percentile(delayMs, 0.5),
                percentile(delayMs, 1.0));
    // Needed because the _exit() below ends the process without flushing stdio or running
    // destructors.
    std::fflush(stdout);
    emit view.onShutdown();
    QMetaObject::invokeMethod(
        core, [core] { core->unloadGame(); }, Qt::BlockingQueuedConnection);
    core->stopRetroThread();
    _exit(0);
}

} // namespace

// Plays three roles: with --host or --image and a name it is a child that measures one image,
// otherwise it is the parent that starts those children one after another, so that they do not
// compete for the CPU.
int main(int argc, char** argv)
{
    util::setApplicationIdentity();
    if (argc > 2 && qstrcmp(argv[1], "--host") == 0) {
        QCoreApplication app(argc, argv);
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
        return runHostSavestates(QString::fromLatin1(argv[2]));
    }
    if (argc > 2 && qstrcmp(argv[1], "--image") == 0) {
        QCoreApplication app(argc, argv);
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
        return runImage(QString::fromLatin1(argv[2]), argc > 3 ? std::atof(argv[3]) : 72.0);
    }
    QCoreApplication app(argc, argv);
    const QString seconds = argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("72");
    for (const char* name : {"static-gb", "busy-gb", "snes"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        for (const QString& mode : {QStringLiteral("--image"), QStringLiteral("--host")}) {
            // The host plays the generator's own images, so busy-gb would only repeat the
            // static-gb run.
            if (mode == QLatin1String("--host") && qstrcmp(name, "busy-gb") == 0)
                continue;
            child.start(QCoreApplication::applicationFilePath(), {mode, QLatin1String(name), seconds});
            // Waits without a limit; a stuck capture is ended by the child's own watchdog.
            child.waitForFinished(-1);
            // Code 3 is left out because the watchdog has already printed its line. A crash, or
            // code 2 or 4, is reported here and the remaining runs still go ahead.
            if (child.exitStatus() != QProcess::NormalExit || (child.exitCode() != 0 && child.exitCode() != 3))
                std::printf("%-8s %s child failed (exit %d)\n", name, qPrintable(mode), child.exitCode());
        }
    }
    return 0;
}
