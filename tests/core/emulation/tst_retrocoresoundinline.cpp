// test-labels: integration
// test-timeout: 300
// test-lock: pulseaudio
// test-alone: the tests beside it would starve the sound's path through much of each play, and a stream starved
// dry stays silent past the waits the kernel reports; the tone is judged while the suite leaves the machine to it.
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "device/DeviceManager.h"
#include "emulation/AudioDevice.h"
#include "emulation/RetroCore.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/AudioMonitor.h"
#include "support/emulation/FakeEmulatorView.h"
#include "update/UpdateManager.h"

#include "RetroCoreSoundBench.h"
#include "support/ConnectionWarnings.h"

#include <QTest>

// The game's sound through the whole host with the audio output on "RetroThread", inline.
class TstRetroCoreSoundInline : public QObject
{
    Q_OBJECT

private slots:
    void init() { failOnConnectionWarnings(); }
    void initTestCase()
    {
        failOnConnectionWarnings();
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            QSKIP("no PulseAudio server on this machine (scripts/run-tests.sh starts one)");
        mBench.setUp(false);
    }
    void cleanupTestCase() { mBench.tearDown(); }
    void playsToneOnNullSink_data() { RetroCoreSoundBench::playsToneOnNullSinkData(); }
    void playsToneOnNullSink() { mBench.playsToneOnNullSink(); }
    void rewindSoundFollowsThePlay() { mBench.rewindSoundFollowsThePlay(); }

private:
    RetroCoreSoundBench mBench;
};

// The core asks for its throttle state every frame and the host logs each ask: the tone's measures come after
// thousands of such lines and must still be shown, past Qt Test's cap of 2000 messages.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TstRetroCoreSoundInline test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, app.arguments() << QStringLiteral("-maxwarnings") << QStringLiteral("0"));
}

#include "tst_retrocoresoundinline.moc"
