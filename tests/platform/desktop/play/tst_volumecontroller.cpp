// test-labels: integration gui
// test-lock: pulseaudio
#include "emulation/AudioDevice.h"
#include "platform/desktop/play/TogglableChangingButton.h"
#include "platform/desktop/play/VolumeController.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ConnectionWarnings.h"

#include <QApplication>
#include <QAudioSink>
#include <QMediaDevices>
#include <QSlider>
#include <QTest>

#include <memory>

// The volume reaches the real audio output; it lives on the test's thread here, and the slider's queued connection
// hands the volume over through the event loop as it does across threads in the program.
class TestVolumeController : public QObject
{
    Q_OBJECT

    AudioDevice* audio = nullptr;

    // The fallback of -1 lies outside the volume range, so a missing entry cannot be mistaken for
    // a stored 0.
    static int storedVolume() { return SettingsStore::instance()->getInt(SettingsKeys::AUDIO_DEVICE_VOLUME, -1); }

    // Prepares the stored volume and then builds the controller, in that order because the tests
    // expect it to start from the store. An invalid QVariant means "nothing stored" and removes
    // the entry; 75 is the default volume handed to the controller.
    std::unique_ptr<VolumeController> startAt(const QVariant& stored)
    {
        if (stored.isValid())
            SettingsStore::instance()->setValue(SettingsKeys::AUDIO_DEVICE_VOLUME, stored);
        else
            SettingsStore::instance()->remove(SettingsKeys::AUDIO_DEVICE_VOLUME);
        auto control = std::make_unique<VolumeController>(75);
        // Lets queued volume changes from construction arrive before the test goes on.
        QCoreApplication::processEvents();
        return control;
    }

    // qFuzzyCompare() compares relative to the values and is unsuitable near 0, so 1 is added to
    // both sides: volume 75 compares 1.75 with 1.75, and volume 0 compares 1 with 1.
    bool outputAt(int volume) const { return qFuzzyCompare(audio->getInterface()->volume() + 1, volume / 100.0 + 1); }

private slots:
    void init() { failOnConnectionWarnings(); }
    void initTestCase()
    {
        // init() runs before each test function but not before this one, so the check is switched
        // on here as well.
        failOnConnectionWarnings();
        // A skip in initTestCase() skips all tests of the class, so none of them runs without an
        // audio server.
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            QSKIP("no PulseAudio server on this machine (scripts/run-tests.sh starts one)");
        QVERIFY2(!QMediaDevices::defaultAudioOutput().isNull(), "the PulseAudio null sink is not visible");
        // The threading choice comes first, before the audio setup and the first use of the
        // instance.
        AudioDevice::setThreadedAudio(false);
        AudioDevice::setupAudioThread();
        audio = AudioDevice::instance();
        // outputAt() dereferences the interface without a check of its own.
        QVERIFY(audio->getInterface());
    }

    void noStoredVolumeGivesTheDefault()
    {
        auto control = startAt(QVariant());
        QCOMPARE(control->getSlider()->value(), 75);
        // Store and output are reached through the event loop, so they are retried, while slider
        // and button can be read directly.
        QTRY_COMPARE(storedVolume(), 75);
        QTRY_VERIFY(outputAt(75));
        QVERIFY(!control->getMuteButton()->isChecked());
        QCOMPARE(control->getSlider()->accessibleName(), QStringLiteral("VolumeController::volumeSlider"));
    }

    void storedVolumeIsShown_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("muted");
        QTest::newRow("full") << 100 << 100 << false;
        QTest::newRow("forty") << 40 << 40 << false;
        QTest::newRow("silent") << 0 << 0 << true;
        // 250 is cut to the slider's maximum of 100.
        QTest::newRow("above the range") << 250 << 100 << false;
    }

    void storedVolumeIsShown()
    {
        QFETCH(int, stored);
        QFETCH(int, shown);
        QFETCH(bool, muted);
        auto control = startAt(stored);
        QCOMPARE(control->getSlider()->value(), shown);
        QCOMPARE(control->getMuteButton()->isChecked(), muted);
        // Where the value was cut, the corrected one has to be written back, so 250 becomes 100 in
        // the store. For the other rows the store already held the value, and the check would
        // prove nothing.
        if (shown != stored)
            QTRY_COMPARE(storedVolume(), shown);
    }

    void sliderAtZeroMutes()
    {
        auto control = startAt(60);
        // Moving the slider is enough to change the mute button: 0 checks it, and 20 releases it
        // without a click.
        control->getSlider()->setValue(0);
        QVERIFY(control->getMuteButton()->isChecked());
        control->getSlider()->setValue(20);
        QVERIFY(!control->getMuteButton()->isChecked());
        QTRY_COMPARE(storedVolume(), 20);
    }

    void muteStoresZeroAndUnmuteRestores()
    {
        auto control = startAt(40);
        control->getMuteButton()->click();
        QVERIFY(control->getMuteButton()->isChecked());
        QCOMPARE(control->getSlider()->value(), 0);
        QTRY_COMPARE(storedVolume(), 0);
        QTRY_VERIFY(outputAt(0));
        // The second click brings back the 40 from before muting, not the default of 75 and not
        // the 0 that muting has stored meanwhile.
        control->getMuteButton()->click();
        QVERIFY(!control->getMuteButton()->isChecked());
        QCOMPARE(control->getSlider()->value(), 40);
        QTRY_COMPARE(storedVolume(), 40);
        QTRY_VERIFY(outputAt(40));
    }

    void unmuteWithoutEarlierVolumeGivesTheDefault()
    {
        // Starting at 0 leaves no earlier volume to return to, so unmuting falls back to the 75
        // given at construction; restoring 0 would leave the sound off.
        auto control = startAt(0);
        QVERIFY(control->getMuteButton()->isChecked());
        control->getMuteButton()->click();
        QVERIFY(!control->getMuteButton()->isChecked());
        QCOMPARE(control->getSlider()->value(), 75);
        QTRY_COMPARE(storedVolume(), 75);
    }
};

QTEST_MAIN(TestVolumeController)
#include "tst_volumecontroller.moc"
