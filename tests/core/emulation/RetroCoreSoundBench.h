#pragma once

#include "device/DeviceManager.h"
#include "emulation/AudioDevice.h"
#include "emulation/RetroCore.h"
#include "emulation/RetroCoreCallbacks.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/AudioMonitor.h"
#include "support/emulation/FakeEmulatorView.h"
#include "update/UpdateManager.h"

#include "RetroCoreRig.h"

#include <QAudioSink>
#include <QMediaDevices>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include <dlfcn.h>

// The test core's 1 kHz tone played through the whole host (frame timer, core, audio output, PulseAudio null sink)
// in one audio thread mode; each mode runs in its own process, as the mode is chosen once per process.
class RetroCoreSoundBench
{
public:
    // The test core plays 800 stereo frames per run at 48000 Hz.
    static constexpr size_t SamplesPerRun = 800 * 2;

    void setUp(bool threaded)
    {
        using namespace RetroCoreRig;
        QThread::currentThread()->setObjectName(QStringLiteral("GUI"));
        QVERIFY2(!QMediaDevices::defaultAudioOutput().isNull(), "the PulseAudio null sink is not visible");
        QVERIFY(mDir.isValid());
        AudioDevice::setThreadedAudio(threaded);
        AudioDevice::setupAudioThread();
        QCOMPARE(AudioDevice::isThreadedAudio(), threaded);

        mUpdates = std::make_unique<UpdateManager>();
        mManager = mockManager(mUpdates.get(), QDir(mDir.path()), QStringLiteral("gb-tessik"),
                               RomGenerator::Kind::GameBoyBatteryRam, patternedSave(8192, 2));
        QVERIFY(mManager);
        mView = std::make_unique<FakeEmulatorView>();
        SettingsStore::instance()->setValue(
            SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::GbTessik), 3);
        chooseTestCore(VidPidPairs::GbTessik, mDir.filePath(QStringLiteral("testcore.log")));
        captureMessages(&mLog);
        RetroCore* core = RetroCore::instance();
        // The mode was chosen above: the host's own choice is refused.
        core->setup(mManager.get(), mView.get());
        QVERIFY(mLog.entries().contains(QStringLiteral("GUI|Cannot change audio thread mode after initialization")));
        QCOMPARE(AudioDevice::isThreadedAudio(), threaded);
        QCOMPARE(AudioDevice::instance()->thread(), threaded ? AudioDevice::audioThread() : core->thread());

        activate(mManager->getActiveDevice());
        runOn(core, [core] { core->init(); });
        QVERIFY(core->isCoreLoaded());
        QSignalSpy loaded(core, &RetroCore::onCartridgeDataLoaded);
        QVERIFY(readCartridge(mManager.get()));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 20000);
    }

    void tearDown()
    {
        using namespace RetroCoreRig;
        RetroCore* core = RetroCore::instance();
        core->pause();
        stopHost();
    }

    static void playsToneOnNullSinkData()
    {
        QTest::addColumn<int>("hold");
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<int>("dropout");
        QTest::addColumn<bool>("heard");
        QTest::newRow("game's tone") << int(NoHold) << 0 << int(NoDropout) << true;
        // "RetroThread" held once a second, as by a blocked call or a lock: a dropout every second. The sink plays on
        // what it holds, which varies with the moment of the hold, so the shortest dropout is made by holding past it.
        QTest::newRow("emulation thread held 30 ms past the sink's sound a second")
            << int(HoldPastSink) << 30 << int(NoDropout) << false;
        QTest::newRow("emulation thread held 50 ms a second") << int(IdleHold) << 50 << int(NoDropout) << false;
        QTest::newRow("emulation thread held 100 ms a second") << int(IdleHold) << 100 << int(NoDropout) << false;
        // The same hold while the program's own threads take the processors: the program starved its sound itself.
        QTest::newRow("emulation thread held while the program spins")
            << int(SpinningHold) << 100 << int(NoDropout) << false;
        // The game's sound reaches the output with 20 ms of digital silence a second, on time: a click a listener
        // hears, whatever waited near it; and the same in one channel only.
        QTest::newRow("20 ms of zeros a second at the game's pace") << int(NoHold) << 0 << int(BothChannels) << false;
        QTest::newRow("20 ms dropout a second in the right channel") << int(NoHold) << 0 << int(RightChannel) << false;
    }

    void playsToneOnNullSink()
    {
        QFETCH(int, hold);
        QFETCH(int, holdMs);
        QFETCH(int, dropout);
        QFETCH(bool, heard);
        RetroCore* core = RetroCore::instance();
        core->resume();
        if (!mViewReady) {
            emit mView->onReady();
            mViewReady = true;
        }
        QTRY_COMPARE_WITH_TIMEOUT(audiotest::ownStreamCount(), 1, 10000);
        std::vector<long> writers{audiotest::kernelThreadId(core->thread())};
        if (AudioDevice::isThreadedAudio())
            writers.push_back(audiotest::kernelThreadId(AudioDevice::audioThread()));
        std::chrono::milliseconds held(holdMs);
        if (hold == HoldPastSink) {
            // At most the sink's buffer, and one game frame in the resampler and the sink's own rendering.
            const QAudioSink* sink = AudioDevice::instance()->getInterface();
            QVERIFY(sink && sink->bufferSize() > 0);
            held += std::chrono::milliseconds(sink->format().durationForBytes(sink->bufferSize()) / 1000 + 17);
        }
        QTimer holds;
        holds.setInterval(1000);
        QObject::connect(&holds, &QTimer::timeout, &holds, [core, hold, held] {
            QMetaObject::invokeMethod(
                core, [hold, held] { audiotest::stall(held, hold == SpinningHold); }, Qt::QueuedConnection);
        });
        if (hold != NoHold)
            holds.start();
        sDropout = dropout;
        QVERIFY(setCoreSound(core, coreSound));
        const auto play = [&writers] {
            AudioMonitor monitor;
            if (!monitor.start(
                    QStringLiteral("ci_null.monitor"), [] { return sCoreFrames.load(); }, writers))
                return AudioRecording();
            // A short recording fails on its length below.
            (void)QTest::qWaitFor([&monitor] { return monitor.recordedFrames() >= size_t(6.5 * AudioMonitor::rate); },
                                  int(audiotest::playLimitSeconds * 1000));
            return monitor.stop();
        };
        const audiotest::JudgedPlay played =
            audiotest::judgePlays(play, 2 * AudioMonitor::rate, 6 * AudioMonitor::rate, 1000.0);
        holds.stop();
        const int streams = audiotest::ownStreamCount();
        core->pause();
        QVERIFY(setCoreSound(core, RetroCoreCallbacks::coreAudioSampleBatch));
        QCOMPARE(streams, 1);
        if (played.verdict == ToneVerdict::Unjudged)
            QSKIP(qPrintable(QStringLiteral("the tone could not be judged in three plays: ") + played.report));
        QVERIFY2(played.frames >= size_t(6 * AudioMonitor::rate), qPrintable(played.report));
        QVERIFY2((played.verdict == ToneVerdict::Holds) == heard, qPrintable(played.report));
    }

    // After 2 s of play the recording holds every sample the core played; a replay at speed 1 takes back one run
    // of sound per frame, and the view's shutdown empties it.
    void rewindSoundFollowsThePlay()
    {
        using namespace RetroCoreRig;
        RetroCore* core = RetroCore::instance();
        AudioDevice* audio = AudioDevice::instance();
        core->pause();
        settle();
        audio->resetRewindBuffer();
        settle();
        int mark = testCoreLog().size();
        core->resume();
        // Two seconds of play, counted in the core's own runs rather than waited for.
        QTRY_VERIFY_WITH_TIMEOUT(runsAfter(mark) >= 120, 20000);
        core->pause();
        settle();
        const qsizetype played = runsAfter(mark);
        QVERIFY(played >= 60);
        QCOMPARE(audio->recordedRewindSamples(), size_t(played) * SamplesPerRun);

        // The rewind manager tells the audio output so when a rewind starts and ends.
        audio->startRewind(1.0);
        settle();
        QVERIFY(audio->isRewinding());
        mark = testCoreLog().size();
        runOn(core, [core] {
            for (int i = 0; i < 10; ++i)
                core->frame();
        });
        QCOMPARE(runsAfter(mark), qsizetype(10));
        audio->stopRewind();
        settle();
        QCOMPARE(audio->recordedRewindSamples(), size_t(played - 10) * SamplesPerRun);

        emit mView->onShutdown();
        settle();
        QCOMPARE(audio->recordedRewindSamples(), size_t(0));
    }

private:
    enum Hold
    {
        NoHold,
        IdleHold,
        SpinningHold,
        HoldPastSink,
    };
    enum Dropout
    {
        NoDropout,
        BothChannels,
        RightChannel,
    };
    // The test core's sound on its way to the host, counted (the frames the game hands to the output: a sink that
    // takes nothing while a starved server plays nothing is no pause of "RetroThread"), and with the last 20 ms of each
    // second (at its 48000 Hz) silenced in the channels sDropout names.
    static inline std::atomic<int> sDropout{NoDropout};
    static inline std::atomic<quint64> sCoreFrames{0};
    static size_t coreSound(const int16_t* data, size_t frames)
    {
        if (!data)
            return RetroCoreCallbacks::coreAudioSampleBatch(data, frames);
        if (sDropout == NoDropout) {
            sCoreFrames += frames;
            return RetroCoreCallbacks::coreAudioSampleBatch(data, frames);
        }
        std::vector<int16_t> samples(data, data + 2 * frames);
        audiotest::silenceEachSecond(samples.data(), frames, sCoreFrames.fetch_add(frames), 48000, 960,
                                     sDropout == RightChannel ? audiotest::Silenced::RightChannel
                                                              : audiotest::Silenced::BothChannels);
        return RetroCoreCallbacks::coreAudioSampleBatch(samples.data(), frames);
    }
    // Hands the loaded test core `batch` as its sound callback, on "RetroThread" between two runs, as the host hands
    // it its own at load: the test sees and shapes what the game plays, with nothing of the program changed.
    static bool setCoreSound(RetroCore* core, retro_audio_sample_batch_t batch)
    {
        void* library = dlopen(qgetenv("VISTREL_TESTCORE").constData(), RTLD_NOW | RTLD_NOLOAD);
        if (!library)
            return false;
        const auto set =
            reinterpret_cast<void (*)(retro_audio_sample_batch_t)>(dlsym(library, "retro_set_audio_sample_batch"));
        if (set)
            RetroCoreRig::runOn(core, [set, batch] { set(batch); });
        dlclose(library);
        return set != nullptr;
    }
    QStringList testCoreLog() const { return RetroCoreRig::readLines(mDir.filePath(QStringLiteral("testcore.log"))); }
    qsizetype runsAfter(int mark) const
    {
        return testCoreLog().mid(mark).filter(QRegularExpression(QStringLiteral("^run "))).size();
    }
    // Everything queued on "RetroThread" and on the audio output's thread has run.
    void settle() const
    {
        RetroCoreRig::runOn(RetroCore::instance(), [] {});
        QCoreApplication::processEvents();
        RetroCoreRig::runOn(AudioDevice::instance(), [] {});
        RetroCoreRig::runOn(RetroCore::instance(), [] {});
    }

    QTemporaryDir mDir;
    std::unique_ptr<UpdateManager> mUpdates;
    std::unique_ptr<DeviceManager> mManager;
    std::unique_ptr<FakeEmulatorView> mView;
    RetroCoreRig::EventLog mLog;
    bool mViewReady = false;
};
