// test-labels: unit
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "emulation/IRetroInput.h"
#include "emulation/RetroCoreCallbacks.h"
#include "emulation/RetroCoreFunctions.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ConnectionWarnings.h"
#include "support/emulation/LoadedTestCore.h"

#include <QFile>
#include <QLibrary>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The callbacks' input source in these tests. It answers by id alone and ignores port, device and
// index, so any difference in answer between two devices or sticks comes from the callbacks, not
// from this table.
class TableInput : public IRetroInput
{
public:
    void initialize() override {}
    void connectToRetroCore(RetroCoreCallbacks*) override {}
    void setActiveDevice(DeviceBase*) override {}
    // QMap::value() gives 0 for an id that was never inserted, so an unset control reads as
    // released.
    int32_t getInputState(unsigned, unsigned, unsigned, unsigned id) override { return values.value(id); }
    uint16_t getButtonMask(unsigned) override { return mask; }

    QMap<unsigned, int32_t> values;
    uint16_t mask = 0;
};

// Stores an option under the prefix the callbacks look it up with. The test core reads its options
// while it loads, so a value meant for it has to be stored before load().
void setOption(const QString& key, const QString& value)
{
    SettingsStore::instance()->setValue(SettingsKeys::RETRO_CORE_OPTION_PREFIX + key, value);
}

} // namespace

// Each test runs against a fresh RetroCoreCallbacks, either by sending it environment commands
// directly or by loading the test core and reading the log it writes. The static core* functions
// are called without an object, yet their signals arrive on mCallbacks, so only the current object
// may be expected to react.
class TstRetroCoreCallbacks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void environmentAnswersTheTable();
    void undeclaredUnsavedOptionAnswersNull();
    void declaredDefaultsAnswerUnsavedOptions_data();
    void declaredDefaultsAnswerUnsavedOptions();
    void everyDeclarationRecordsDefaults();
    void versionZeroRegistrationIsPassedOnAsVersionOne();
    void unsafeOptionKeyNeverReachesSettings_data();
    void unsafeOptionKeyNeverReachesSettings();
    void threadedRendererIsAlwaysTrue();
    void pixelFormatOutsideTheThreeIsRefused_data();
    void pixelFormatOutsideTheThreeIsRefused();
    void throttleStateFollowsPlayState_data();
    void throttleStateFollowsPlayState();
    void variableUpdateAnswersTrueOnce();
    void framesReachViewUnchangedWithOneWaiting();
    void nullAndHardwareFramesPassThrough();
    void saveUpdatedCallbackEmitsSignal();
    void rumbleNeedsSettingAndStrength_data();
    void rumbleNeedsSettingAndStrength();
    void inputStateFollowsTable_data();
    void inputStateFollowsTable();
    void optionCopiesOutliveTheCoreLibrary();
    void corePointersAreForgotten();
    void controllerSubclassIsBounded();

private:
    QTemporaryDir mDir;
    // The core learns this path through the testcore_log option and LoadedTestCore is given the
    // same one; the two must agree or the tests would look for lines in the wrong log.
    QString mLogPath;
    std::unique_ptr<RetroCoreCallbacks> mCallbacks;
    // The callbacks hold its address. As the later member it would be destroyed before mCallbacks,
    // which is why cleanup() drops the callbacks first.
    TableInput mInput;
};

void TstRetroCoreCallbacks::initTestCase()
{
    failOnConnectionWarnings();
    // Qt derives default settings and standard paths from these two names, so they are set before
    // init() first asks for the settings store.
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    QVERIFY(mDir.isValid());
    // A failure in initTestCase() makes Qt Test skip the test functions, so a missing library is
    // reported once here and not by each test that loads it.
    QVERIFY2(QFile::exists(QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE"))), "the test core is not built");
}

// Qt Test calls this before each test function and again before each data row, so no row sees the
// options, input or callbacks of the one before.
void TstRetroCoreCallbacks::init()
{
    failOnConnectionWarnings();
    // Static, so it counts on across tests and rows: the first gets core1.log, the second
    // core2.log. Lines from an earlier test can't satisfy a later one.
    static int count = 0;
    mLogPath = mDir.filePath(QStringLiteral("core%1.log").arg(++count));
    // The store is emptied before the log path is saved; the other way round the path would be
    // lost.
    SettingsStore::instance()->clear();
    setOption(QStringLiteral("testcore_log"), mLogPath);
    mCallbacks = std::make_unique<RetroCoreCallbacks>();
    mCallbacks->setInput(&mInput);
    // Assigning in place empties the table and the mask but keeps the address given to setInput(),
    // so the pointer stays good.
    mInput = TableInput();
}

void TstRetroCoreCallbacks::cleanup()
{
    mCallbacks.reset();
}

// Loading makes the core send its environment queries and log each as a name, the returned 0 or 1,
// and often the value. The test then compares those lines with the prepared settings.
void TstRetroCoreCallbacks::environmentAnswersTheTable()
{
    // This option is saved but not declared, and must still be answered.
    // undeclaredUnsavedOptionAnswersNull() asks for the same key with nothing saved.
    setOption(QStringLiteral("testcore_empty"), QString());
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_LANGUAGE, QStringLiteral("3"));
    // The rate is static state, set without an object. It must be in place before load(), since
    // the core asks for it then, and comes back in the log as 75.0.
    RetroCoreCallbacks::setTargetRefreshRate(75.0);
    LoadedTestCore core(mLogPath);
    QVERIFY(core.load());
    const QStringList log = core.log();
    // Here the order counts: the environment callback comes first, and all six setters come before
    // retro_init.
    QCOMPARE(log.mid(0, 7),
             (QStringList{QStringLiteral("retro_set_environment"), QStringLiteral("retro_set_video_refresh"),
                          QStringLiteral("retro_set_input_state"), QStringLiteral("retro_set_input_poll"),
                          QStringLiteral("retro_set_audio_sample"), QStringLiteral("retro_set_audio_sample_batch"),
                          QStringLiteral("retro_init")}));
    // These lines may appear in any order. The pixel format 2 is the option's declared default,
    // the language 3 is the stored text turned into a number, and a 0 right after the name means
    // the request was refused, as for the unknown command.
    const QStringList expected = {
        QStringLiteral("env GET_OVERSCAN 1 value=0"),
        QStringLiteral("env GET_CAN_DUPE 1 value=1"),
        QStringLiteral("env SET_PIXEL_FORMAT 1 value=2"),
        QStringLiteral("env GET_LANGUAGE 1 value=3"),
        QStringLiteral("env GET_CORE_OPTIONS_VERSION 1 value=2"),
        QStringLiteral("env GET_VARIABLE testcore_empty 1 value=(empty)"),
        QStringLiteral("env GET_PERF_INTERFACE 0"),
        QStringLiteral("env GET_RUMBLE_INTERFACE 1 set=1"),
        QStringLiteral("env GET_CAMERA_INTERFACE 1 start=1 stop=1"),
        QStringLiteral("env SET_FRAME_TIME_CALLBACK_NULL 1"),
        QStringLiteral("env SET_AUDIO_BUFFER_STATUS_CALLBACK_NULL 1"),
        QStringLiteral("env GET_INPUT_BITMASKS 1"),
        QStringLiteral("env GET_AUDIO_VIDEO_ENABLE 1 value=3"),
        QStringLiteral("env GET_TARGET_REFRESH_RATE 1 value=75.0"),
        QStringLiteral("env SET_SAVE_UPDATED_CALLBACK 1 set=1"),
        QStringLiteral("env UNKNOWN 0"),
    };
    for (const QString& line : expected)
        QVERIFY2(log.contains(line), qPrintable(line + QStringLiteral(" missing in:\n") + log.join('\n')));
    // The system directory's text stays intact after the save directory was asked.
    const QString system = core.lastLine(QStringLiteral("env GET_SYSTEM_DIRECTORY 1 value=")).section('=', 1);
    // Checked first, because two empty texts would also compare equal below. section('=', 1) keeps
    // everything after the first equals sign, so a path containing another one stays whole.
    QVERIFY(!system.isEmpty());
    QCOMPARE(core.lastLine(QStringLiteral("env SYSTEM_DIRECTORY_AFTER")),
             QStringLiteral("env SYSTEM_DIRECTORY_AFTER ") + system);
    QVERIFY(core.lastLine(QStringLiteral("env GET_SAVE_DIRECTORY 1 value=")).endsWith(QStringLiteral("cache/data")));
    QVERIFY(mCallbacks->isSaveUpdateCallbackRegistered());
    QVERIFY(mCallbacks->frameTimeCallback());
    QVERIFY(mCallbacks->audioBufferStatusCallback());
    // The reference is in microseconds: one frame at 60 per second is 1000000 / 60 = 16666.7,
    // rounded to 16667.
    QCOMPARE(mCallbacks->frameTimeReference(), retro_usec_t(16667));
    QVERIFY(mCallbacks->cameraInterface());
    // Nothing is written to the settings for the defaults the core declared.
    QVERIFY(!SettingsStore::instance()->contains(SettingsKeys::RETRO_CORE_OPTION_PREFIX +
                                                 QStringLiteral("testcore_pixel_format")));
}

// init() has cleared the settings and the core doesn't declare this key, so there is no source for
// an answer: the call returns 0 and the value is null.
void TstRetroCoreCallbacks::undeclaredUnsavedOptionAnswersNull()
{
    LoadedTestCore core(mLogPath);
    QVERIFY(core.load());
    QVERIFY(core.log().contains(QStringLiteral("env GET_VARIABLE testcore_empty 0 value=(null)")));
}

void TstRetroCoreCallbacks::declaredDefaultsAnswerUnsavedOptions_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("answer");
    QTest::newRow("default_value") << QStringLiteral("testcore_pixel_format") << QStringLiteral("2");
    // Without a default_value the first value listed by the core is the answer.
    QTest::newRow("first value when no default") << QStringLiteral("testcore_shutdown") << QStringLiteral("OFF");
    QTest::newRow("saved value wins") << QStringLiteral("testcore_save") << QStringLiteral("rtc");
}

void TstRetroCoreCallbacks::declaredDefaultsAnswerUnsavedOptions()
{
    QFETCH(QString, key);
    QFETCH(QString, answer);
    // Stored for all rows, but only the row that asks for testcore_save is affected. The other two
    // keys stay unsaved and so fall back to what the core declared.
    setOption(QStringLiteral("testcore_save"), QStringLiteral("rtc"));
    LoadedTestCore core(mLogPath);
    QVERIFY(core.load());
    QCOMPARE(core.lastLine(QStringLiteral("option ") + key), QStringLiteral("option %1=%2").arg(key, answer));
}

// Sends four kinds of option declaration without a core, then asks for all their keys at the end.
// Since the early keys must still be answered after the later declarations, each one adds to the
// recorded defaults and doesn't replace them.
void TstRetroCoreCallbacks::everyDeclarationRecordsDefaults()
{
    // In this oldest form the text after "; " is a list split by '|', and its first entry is the
    // default. The entry with a null key ends the array.
    retro_variable variables[] = {
        {"v_key", "Description; first|second"}, {"v_single", "Single; only"}, {nullptr, nullptr}};
    QVERIFY(mCallbacks->sendCommand(RETRO_ENVIRONMENT_SET_VARIABLES, variables));

    // The second, zeroed element has a null key and ends the list; the arrays below rely on the
    // same.
    retro_core_option_definition v1[2] = {};
    v1[0].key = "v1_key";
    v1[0].values[0] = {"a", nullptr};
    v1[0].values[1] = {"b", nullptr};
    // The default is the second value on purpose: falling back to the first would answer "a" and
    // fail.
    v1[0].default_value = "b";
    QVERIFY(mCallbacks->sendCommand(RETRO_ENVIRONMENT_SET_CORE_OPTIONS, v1));

    retro_core_option_definition intlUs[2] = {};
    intlUs[0].key = "intl_key";
    intlUs[0].values[0] = {"x", nullptr};
    intlUs[0].values[1] = {"y", nullptr};
    // A default that isn't among the listed values is not used; the first value, "x", answers in
    // its place.
    intlUs[0].default_value = "not a value";
    retro_core_options_intl intl{intlUs, nullptr};
    // The spy is made only now because RETRO_ENVIRONMENT_SET_VARIABLES raises this signal too, and
    // the count of 1 must cover just the command below.
    QSignalSpy intlSignal(mCallbacks.get(), &RetroCoreCallbacks::onRetroCoreSetCoreOptionsIntl);
    QVERIFY(mCallbacks->sendCommand(RETRO_ENVIRONMENT_SET_CORE_OPTIONS_INTL, &intl));
    QCOMPARE(intlSignal.size(), 1);

    retro_core_option_v2_definition v2Us[2] = {};
    v2Us[0].key = "v2intl_key";
    v2Us[0].values[0] = {"p", nullptr};
    v2Us[0].values[1] = {"q", nullptr};
    v2Us[0].default_value = "q";
    retro_core_options_v2 us{nullptr, v2Us};
    retro_core_options_v2_intl v2Intl{&us, nullptr};
    QVERIFY(mCallbacks->sendCommand(RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2_INTL, &v2Intl));

    const QList<QPair<const char*, QByteArray>> expected = {
        {"v_key", "first"}, {"v_single", "only"}, {"v1_key", "b"}, {"intl_key", "x"}, {"v2intl_key", "q"}};
    for (const auto& [key, value] : expected) {
        retro_variable variable{key, nullptr};
        QVERIFY2(mCallbacks->sendCommand(RETRO_ENVIRONMENT_GET_VARIABLE, &variable), key);
        QCOMPARE(QByteArray(variable.value), value);
    }
}

// The callbacks rebuild the old "description; a|b" texts as version one definitions and emit them
// through the signal for international options, so a receiver needs no separate path for the old
// form.
void TstRetroCoreCallbacks::versionZeroRegistrationIsPassedOnAsVersionOne()
{
    QByteArray region("System region; auto|ntsc|pal");
    // v0_broken has no "; " and is dropped, while v0_empty has the separator and keeps a single
    // empty value. The result therefore holds v0_region at index 0, v0_empty at index 1 and the
    // terminator at index 2.
    retro_variable variables[] = {
        {"v0_region", region.constData()}, {"v0_broken", "no separator"}, {"v0_empty", "Empty; "}, {nullptr, nullptr}};
    QSignalSpy intl(mCallbacks.get(), &RetroCoreCallbacks::onRetroCoreSetCoreOptionsIntl);
    QVERIFY(mCallbacks->sendCommand(RETRO_ENVIRONMENT_SET_VARIABLES, variables));
    QCOMPARE(intl.size(), 1);
    // The copy is the host's own: the core's texts may change or go once the call returned.
    region.fill('#');
    const auto* options = intl.first().at(0).value<const retro_core_options_intl*>();
    QVERIFY(options && options->us);
    QVERIFY(!options->local);
    const retro_core_option_definition* definitions = options->us;
    QCOMPARE(QByteArray(definitions[0].key), QByteArray("v0_region"));
    QCOMPARE(QByteArray(definitions[0].desc), QByteArray("System region"));
    QVERIFY(!definitions[0].info);
    QCOMPARE(QByteArray(definitions[0].values[0].value), QByteArray("auto"));
    QCOMPARE(QByteArray(definitions[0].values[1].value), QByteArray("ntsc"));
    QCOMPARE(QByteArray(definitions[0].values[2].value), QByteArray("pal"));
    // The value list ends with a null value, so a reader needs no count.
    QVERIFY(!definitions[0].values[3].value);
    QCOMPARE(QByteArray(definitions[0].default_value), QByteArray("auto"));
    QCOMPARE(QByteArray(definitions[1].key), QByteArray("v0_empty"));
    QCOMPARE(QByteArray(definitions[1].values[0].value), QByteArray(""));
    QVERIFY(!definitions[2].key);

    // Asked after the source text was overwritten, so the recorded default must not point into the
    // core's buffer either.
    retro_variable variable{"v0_region", nullptr};
    QVERIFY(mCallbacks->sendCommand(RETRO_ENVIRONMENT_GET_VARIABLE, &variable));
    QCOMPARE(QByteArray(variable.value), QByteArray("auto"));
}

void TstRetroCoreCallbacks::unsafeOptionKeyNeverReachesSettings_data()
{
    QTest::addColumn<QByteArray>("key");
    // QSettings treats a slash as a group separator, so such a key could name an entry outside the
    // core options.
    QTest::newRow("group separator") << QByteArray("../other/key");
    QTest::newRow("backslash") << QByteArray("a\\b");
    QTest::newRow("too long") << QByteArray(200, 'k');
}

// The value is stored under exactly the key that is asked for. A refusal therefore shows that the
// key itself was rejected, not that nothing was found.
void TstRetroCoreCallbacks::unsafeOptionKeyNeverReachesSettings()
{
    QFETCH(QByteArray, key);
    SettingsStore::instance()->setValue(SettingsKeys::RETRO_CORE_OPTION_PREFIX + QString::fromUtf8(key),
                                        QStringLiteral("stored"));
    // The starting text lets the test see that a refused request overwrites the value with null
    // and doesn't leave it alone.
    retro_variable variable{key.constData(), "unchanged"};
    QVERIFY(!mCallbacks->sendCommand(RETRO_ENVIRONMENT_GET_VARIABLE, &variable));
    QCOMPARE(variable.value, nullptr);
}

// The saved "False" is overruled, and a key with another prefix that was neither saved nor
// declared gets the same answer. The match is thus on the ending, not on one full key.
void TstRetroCoreCallbacks::threadedRendererIsAlwaysTrue()
{
    setOption(QStringLiteral("core_ThreadedRenderer"), QStringLiteral("False"));
    retro_variable variable{"core_ThreadedRenderer", nullptr};
    QVERIFY(mCallbacks->sendCommand(RETRO_ENVIRONMENT_GET_VARIABLE, &variable));
    QCOMPARE(QByteArray(variable.value), QByteArray("True"));
    retro_variable other{"other_ThreadedRenderer", nullptr};
    QVERIFY(mCallbacks->sendCommand(RETRO_ENVIRONMENT_GET_VARIABLE, &other));
    QCOMPARE(QByteArray(other.value), QByteArray("True"));
}

void TstRetroCoreCallbacks::pixelFormatOutsideTheThreeIsRefused_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("0RGB1555") << 0 << true;
    QTest::newRow("XRGB8888") << 1 << true;
    QTest::newRow("RGB565") << 2 << true;
    // The test core offers 7 among the values of its pixel format option, so the refused case can
    // be reached through the ordinary setting.
    QTest::newRow("unknown") << 7 << false;
}

// The number travels from the setting to the core, which sends it back with SET_PIXEL_FORMAT. For
// 7 the log must read "env SET_PIXEL_FORMAT 0 value=7" and no signal may be emitted.
void TstRetroCoreCallbacks::pixelFormatOutsideTheThreeIsRefused()
{
    QFETCH(int, format);
    QFETCH(bool, accepted);
    setOption(QStringLiteral("testcore_pixel_format"), QString::number(format));
    QSignalSpy formats(mCallbacks.get(), &RetroCoreCallbacks::onSetPixelFormat);
    LoadedTestCore core(mLogPath);
    QVERIFY(core.load());
    QCOMPARE(core.lastLine(QStringLiteral("env SET_PIXEL_FORMAT")),
             QStringLiteral("env SET_PIXEL_FORMAT %1 value=%2").arg(int(accepted)).arg(format));
    // The count is checked before first() is used below, which must not be called on an empty
    // list.
    QCOMPARE(formats.size(), accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(formats.first().first().value<retro_pixel_format>(), retro_pixel_format(format));
}

// The rows fix the precedence: paused beats rewinding, and rewinding beats fast forwarding. Only
// when neither holds does the multiplier count, with rate = fps * multiplier: 60 * 2.0 = 120 is
// fast and 60 * 0.5 = 30 is slow.
void TstRetroCoreCallbacks::throttleStateFollowsPlayState_data()
{
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("rewinding");
    QTest::addColumn<bool>("fastForwarding");
    QTest::addColumn<double>("multiplier");
    QTest::addColumn<QString>("answer");
    QTest::newRow("paused and rewinding") << true << true << false << 1.0 << "mode=1 rate=0.000";
    QTest::newRow("rewinding") << false << true << true << 2.0 << "mode=4 rate=0.000";
    QTest::newRow("fast") << false << false << true << 2.0 << "mode=2 rate=120.000";
    QTest::newRow("slow") << false << false << true << 0.5 << "mode=3 rate=30.000";
    // Fast forwarding at a multiplier of exactly 1 counts as normal play, so the mode is 0 and the
    // rate stays at 60.
    QTest::newRow("exactly one") << false << false << true << 1.0 << "mode=0 rate=60.000";
    QTest::newRow("none") << false << false << false << 1.0 << "mode=0 rate=60.000";
}

void TstRetroCoreCallbacks::throttleStateFollowsPlayState()
{
    QFETCH(bool, paused);
    QFETCH(bool, rewinding);
    QFETCH(bool, fastForwarding);
    QFETCH(double, multiplier);
    QFETCH(QString, answer);
    LoadedTestCore core(mLogPath);
    QVERIFY(core.load());
    // The play state is set before run() because the core asks for it while it draws a frame.
    mCallbacks->setFps(60.0);
    mCallbacks->setPaused(paused);
    mCallbacks->setRewinding(rewinding);
    mCallbacks->setFastForwarding(fastForwarding);
    mCallbacks->setSpeedMultiplier(multiplier);
    core.run();
    QCOMPARE(core.lastLine(QStringLiteral("env GET_THROTTLE_STATE")),
             QStringLiteral("env GET_THROTTLE_STATE 1 ") + answer);
    // This answer follows the flag alone: the "slow" row still expects value=1 although its
    // throttle mode is slow motion.
    QCOMPARE(core.lastLine(QStringLiteral("env FAST_FORWARDING")),
             QStringLiteral("env FAST_FORWARDING 1 value=%1").arg(int(fastForwarding)));
}

// Reading the update flag clears it. With one request between the first and second run, the core
// sees 0, 1, 0 and so reloads its options once per request.
void TstRetroCoreCallbacks::variableUpdateAnswersTrueOnce()
{
    LoadedTestCore core(mLogPath);
    QVERIFY(core.load());
    core.run();
    QCOMPARE(core.lastLine(QStringLiteral("env GET_VARIABLE_UPDATE")),
             QStringLiteral("env GET_VARIABLE_UPDATE 1 value=0"));
    mCallbacks->requestEnvReloadVars();
    core.run();
    QCOMPARE(core.lastLine(QStringLiteral("env GET_VARIABLE_UPDATE")),
             QStringLiteral("env GET_VARIABLE_UPDATE 1 value=1"));
    core.run();
    QCOMPARE(core.lastLine(QStringLiteral("env GET_VARIABLE_UPDATE")),
             QStringLiteral("env GET_VARIABLE_UPDATE 1 value=0"));
}

void TstRetroCoreCallbacks::framesReachViewUnchangedWithOneWaiting()
{
    const QList<int> formats = {0, 1, 2};
    for (int format : formats) {
        // The new object is built before the old one is destroyed, so the old destructor must not
        // disconnect the static callbacks from the new object.
        mCallbacks = std::make_unique<RetroCoreCallbacks>();
        setOption(QStringLiteral("testcore_pixel_format"), QString::number(format));
        QSignalSpy frames(mCallbacks.get(), &RetroCoreCallbacks::onRequestVideoRefresh);
        LoadedTestCore core(mLogPath);
        QVERIFY(core.load());
        // The view is blocked: it takes nothing while 100 frames are drawn.
        for (int i = 0; i < 100; ++i)
            core.run();
        // 100 frames raise one signal: while a frame waits, later ones take its place without
        // another notice.
        QCOMPARE(frames.size(), 1);
        // Each row has 64 pixels of 4 or 2 bytes plus 16 bytes of padding, giving 272 for format 1
        // and 144 for the others. The padding is compared too, since the pitch must reach the view
        // unchanged.
        const unsigned pitch = 64 * (format == 1 ? 4 : 2) + 16;
        QCOMPARE(frames.first().at(3).toUInt(), pitch);
        const FrameHandOff::Frame frame = mCallbacks->takeFrame();
        QVERIFY(frame.bytes);
        QCOMPARE(frame.pitch, pitch);
        QCOMPARE(frame.width, 64u);
        QCOMPARE(frame.height, 32u);
        QCOMPARE(frame.bytes->size(), qsizetype(pitch * 32));
        // The core counts frames from 0, so the newest of 100 carries 99. Each byte is counter + x
        // + 3 * y modulo 256: at x = 10, y = 20 that is 99 + 10 + 60 = 169.
        const unsigned counter = 99;
        for (unsigned y = 0; y < 32; ++y) {
            for (unsigned x = 0; x < pitch; ++x)
                QCOMPARE(quint8(frame.bytes->at(y * pitch + x)), quint8(counter + x + 3 * y));
        }
        // Taking the frame empties the slot, so a second take has no bytes.
        QVERIFY(!mCallbacks->takeFrame().bytes);
        // The taken frame stays readable while the next one is drawn.
        core.run();
        // With the slot free again the next frame raises a new signal. A receiver has to take the
        // frame to be told of another.
        QCOMPARE(frames.size(), 2);
        QCOMPARE(quint8(frame.bytes->at(0)), quint8(counter));
        core.release();
    }
}

// A null address stands for a repeated frame and the hardware constant is a marker, not memory.
// Neither may be read or copied, so both go out as plain addresses and no frame is left waiting.
void TstRetroCoreCallbacks::nullAndHardwareFramesPassThrough()
{
    QList<const void*> addresses;
    // The lambda refers to a local list, while the connection lasts until cleanup() destroys the
    // callbacks; no frame may be sent once this function has returned.
    connect(mCallbacks.get(), &RetroCoreCallbacks::onRequestVideoRefresh, this,
            [&addresses](const void* data, uint, uint, uint) { addresses.append(data); });
    RetroCoreCallbacks::coreVideoRefresh(nullptr, 10, 10, 20);
    RetroCoreCallbacks::coreVideoRefresh(RETRO_HW_FRAME_BUFFER_VALID, 10, 10, 0);
    QCOMPARE(addresses, (QList<const void*>{nullptr, RETRO_HW_FRAME_BUFFER_VALID}));
    QVERIFY(!mCallbacks->hasWaitingFrame());
}

// The test core reports a save when the A button goes down. The third run still has the button
// held and must not report again.
void TstRetroCoreCallbacks::saveUpdatedCallbackEmitsSignal()
{
    QSignalSpy saves(mCallbacks.get(), &RetroCoreCallbacks::onSaveUpdated);
    LoadedTestCore core(mLogPath);
    QVERIFY(core.load());
    core.run();
    QCOMPARE(saves.size(), 0);
    // The callbacks hold a pointer to mInput, so the changed mask is seen on the next run without
    // setting the input again.
    mInput.mask = 1 << RETRO_DEVICE_ID_JOYPAD_A;
    core.run();
    QCOMPARE(saves.size(), 1);
    core.run();
    QCOMPARE(saves.size(), 1);
}

void TstRetroCoreCallbacks::rumbleNeedsSettingAndStrength_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("strength");
    QTest::addColumn<bool>("emitted");
    QTest::newRow("off") << QStringLiteral("OFF") << 0x8000 << false;
    QTest::newRow("on, zero") << QStringLiteral("ON") << 0 << false;
    QTest::newRow("on") << QStringLiteral("ON") << 0x8000 << true;
    // The emulator screen stores "ON" for a key it finds absent: the callbacks answer the same before it ever ran.
    QTest::newRow("never stored") << QString() << 0x8000 << true;
}

void TstRetroCoreCallbacks::rumbleNeedsSettingAndStrength()
{
    QFETCH(QString, setting);
    QFETCH(int, strength);
    QFETCH(bool, emitted);
    // A null text marks the "never stored" row, which needs the key to be absent and not stored
    // with a blank value.
    if (setting.isNull())
        SettingsStore::instance()->remove(SettingsKeys::TESSIK_RUMBLE);
    else
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_RUMBLE, setting);
    QSignalSpy rumble(mCallbacks.get(), &RetroCoreCallbacks::onRumble);
    // The call returns true in every row, even when the setting or a zero strength keeps the
    // signal back.
    QVERIFY(RetroCoreCallbacks::coreSetRumbleState(1, RETRO_RUMBLE_WEAK, static_cast<uint16_t>(strength)));
    QCOMPARE(rumble.size(), emitted ? 1 : 0);
    if (emitted)
        QCOMPARE(rumble.first().at(2).toUInt(), uint(strength));
}

// The input map holds control ids as text, or "mask" for the button mask. The mouse list has seven
// entries: four numbers for mouseMoveEvent() and then three button states for mousePressEvent().
void TstRetroCoreCallbacks::inputStateFollowsTable_data()
{
    QTest::addColumn<QVariantMap>("input");
    QTest::addColumn<QVariantList>("mouse");
    QTest::addColumn<unsigned>("device");
    QTest::addColumn<unsigned>("index");
    QTest::addColumn<unsigned>("id");
    QTest::addColumn<int>("answer");
    const QVariantList noMouse = {0, 0, 0, 0, false, false, false};
    // Id 256 is libretro's request for the whole button mask, so it is answered from
    // getButtonMask() and not by looking up an id.
    QTest::newRow("joypad mask") << QVariantMap{{"mask", 0x1234}} << noMouse << 1u << 0u << 256u << 0x1234;
    QTest::newRow("joypad id") << QVariantMap{{"8", 1}} << noMouse << 1u << 0u << 8u << 1;
    // Ids 16 to 19 are up, left, down and right of the left stick. A table value of 1 means a
    // digital press and becomes full deflection, negative for left and up; a larger value such as
    // -12000 is passed on as it is.
    QTest::newRow("analog left digital") << QVariantMap{{"17", 1}} << noMouse << 5u << 0u << 0u << -32767;
    QTest::newRow("analog right digital") << QVariantMap{{"19", 1}} << noMouse << 5u << 0u << 0u << 32767;
    // With both directions active the left value is used, and the digital press to the right is
    // ignored.
    QTest::newRow("analog left value wins")
        << QVariantMap{{"17", -12000}, {"19", 1}} << noMouse << 5u << 0u << 0u << -12000;
    QTest::newRow("analog up") << QVariantMap{{"16", 1}} << noMouse << 5u << 0u << 1u << -32767;
    QTest::newRow("analog down") << QVariantMap{{"18", 1}} << noMouse << 5u << 0u << 1u << 32767;
    QTest::newRow("right stick") << QVariantMap{{"17", 1}} << noMouse << 5u << 1u << 0u << 0;
    const QVariantList leftRight = {3, 4, 100, 200, true, true, false};
    const QVariantList allThree = {3, 4, 100, 200, true, true, true};
    QTest::newRow("mouse x") << QVariantMap() << leftRight << 2u << 0u << 0u << 3;
    QTest::newRow("mouse right") << QVariantMap() << leftRight << 2u << 0u << 3u << 1;
    // The pointer count is one more than the buttons held: two give 3 and three give 4.
    QTest::newRow("pointer count two buttons") << QVariantMap() << leftRight << 6u << 0u << 3u << 3;
    QTest::newRow("pointer count three") << QVariantMap() << allThree << 6u << 0u << 3u << 4;
    QTest::newRow("pointer x") << QVariantMap() << leftRight << 6u << 0u << 0u << 100;
    // Holding both buttons is its own combination for the light gun: it reports turbo (id 4) and
    // suppresses cursor (id 3).
    QTest::newRow("light gun cursor both") << QVariantMap() << leftRight << 4u << 0u << 3u << 0;
    QTest::newRow("light gun turbo both") << QVariantMap() << leftRight << 4u << 0u << 4u << 1;
    QTest::newRow("light gun screen y") << QVariantMap() << leftRight << 4u << 0u << 14u << 200;
    // The low 8 bits hold the base device: 4 | (1 << 8) = 260 has to be handled like the plain
    // light gun, 4.
    QTest::newRow("light gun subclass") << QVariantMap() << leftRight << (4u | (1u << 8)) << 0u << 2u << 1;
    // Keyboard queries answer 0 even though the table has a value for this id.
    QTest::newRow("keyboard") << QVariantMap{{"8", 1}} << noMouse << 3u << 0u << 8u << 0;
}

void TstRetroCoreCallbacks::inputStateFollowsTable()
{
    QFETCH(QVariantMap, input);
    QFETCH(QVariantList, mouse);
    QFETCH(unsigned, device);
    QFETCH(unsigned, index);
    QFETCH(unsigned, id);
    QFETCH(int, answer);
    for (auto it = input.cbegin(); it != input.cend(); ++it) {
        if (it.key() == QLatin1String("mask"))
            mInput.mask = static_cast<uint16_t>(it.value().toInt());
        else
            mInput.values.insert(it.key().toUInt(), it.value().toInt());
    }
    mCallbacks->mouseMoveEvent(mouse[0].toInt(), mouse[1].toInt(), mouse[2].toInt(), mouse[3].toInt());
    mCallbacks->mousePressEvent(mouse[4].toBool(), mouse[5].toBool(), mouse[6].toBool());
    QCOMPARE(int(RetroCoreCallbacks::coreInputState(0, device, index, id)), answer);
}

// The signal carries pointers, so its receiver depends on the callbacks keeping a deep copy.
// Leaving the inner scope unloads the core, after which any text still pointing into the library
// would be unreadable.
void TstRetroCoreCallbacks::optionCopiesOutliveTheCoreLibrary()
{
    QSignalSpy options(mCallbacks.get(), &RetroCoreCallbacks::onRetroCoreSetCoreOptionsV2Intl);
    {
        LoadedTestCore core(mLogPath);
        QVERIFY(core.load());
    }
    QCOMPARE(options.size(), 1);
    auto* copy = options.first().at(1).value<retro_core_options_v2*>();
    QVERIFY(copy);
    QCOMPARE(options.first().at(0).value<const retro_core_options_v2_intl*>(), nullptr);
    // The library is unloaded now: every text must be the copy's own.
    QCOMPARE(QByteArray(copy->definitions[1].key), QByteArray("testcore_pixel_format"));
    QCOMPARE(QByteArray(copy->definitions[1].values[3].value), QByteArray("7"));
    QCOMPARE(QByteArray(copy->definitions[1].default_value), QByteArray("2"));
    // The copy keeps a missing default as null; the fallback to the first value belongs to the
    // GET_VARIABLE answer and isn't written into the definitions.
    QCOMPARE(copy->definitions[3].default_value, nullptr);
    QCOMPARE(copy->definitions[4].key, nullptr);

    // A second record of the same kind: the first copy stays readable until events are processed behind it.
    {
        LoadedTestCore core(mLogPath);
        QVERIFY(core.load());
    }
    QCOMPARE(options.size(), 2);
    QCOMPARE(QByteArray(copy->definitions[0].key), QByteArray("testcore_log"));
}

// After forgetCorePointers() nothing that points into a core may remain, as its library can be
// unloaded next. The checks before the call show that there was something to forget.
void TstRetroCoreCallbacks::corePointersAreForgotten()
{
    LoadedTestCore core(mLogPath);
    QVERIFY(core.load());
    // One region of 0x8000 bytes with no address is enough, because only the number of descriptors
    // is compared.
    retro_memory_descriptor descriptor{0, nullptr, 0, 0, 0, 0, 0x8000, nullptr};
    retro_memory_map map{&descriptor, 1};
    mCallbacks->sendCommand(RETRO_ENVIRONMENT_SET_MEMORY_MAPS, &map);
    QVERIFY(mCallbacks->frameTimeCallback());
    QCOMPARE(mCallbacks->getMemoryMap().num_descriptors, 1u);
    mCallbacks->forgetCorePointers();
    QVERIFY(!mCallbacks->frameTimeCallback());
    QVERIFY(!mCallbacks->audioBufferStatusCallback());
    QVERIFY(!mCallbacks->cameraInterface());
    QVERIFY(!mCallbacks->cameraFrameCallback());
    QVERIFY(!mCallbacks->hardwareRender());
    QCOMPARE(mCallbacks->getMemoryMap().num_descriptors, 0u);
    QCOMPARE(mCallbacks->findControllerSubclass(0, RETRO_DEVICE_JOYPAD), 0u);
    // The declared defaults went with the core.
    retro_variable variable{"testcore_pixel_format", nullptr};
    // No value is saved for this option, so the declared default was its only source and the
    // request must now fail.
    QVERIFY(!mCallbacks->sendCommand(RETRO_ENVIRONMENT_GET_VARIABLE, &variable));
}

// A lookup takes a port and a base device and returns the full declared id, or 0 if that port has
// no match.
void TstRetroCoreCallbacks::controllerSubclassIsBounded()
{
    const retro_controller_description port0[] = {{"Pad", RETRO_DEVICE_JOYPAD}};
    const retro_controller_description port1[] = {{"Pad", RETRO_DEVICE_JOYPAD},
                                                  {"Gun", RETRO_DEVICE_SUBCLASS(RETRO_DEVICE_LIGHTGUN, 2)}};
    // The entry with a null list ends the array, so only ports 0 and 1 are declared.
    const retro_controller_info info[] = {{port0, 1}, {port1, 2}, {nullptr, 0}};
    QVERIFY(mCallbacks->sendCommand(RETRO_ENVIRONMENT_SET_CONTROLLER_INFO, const_cast<retro_controller_info*>(info)));
    // The subclass macro gives ((2 + 1) << 8) | 4 = 772, whose low 8 bits are the light gun's 4.
    // The search goes by that base and returns the whole 772.
    QCOMPARE(mCallbacks->findControllerSubclass(1, RETRO_DEVICE_LIGHTGUN), unsigned(RETRO_DEVICE_SUBCLASS(4, 2)));
    QCOMPARE(mCallbacks->findControllerSubclass(0, RETRO_DEVICE_LIGHTGUN), 0u);
    // Port 2 is the terminator and port 40 lies far past the end; both must give 0 without reading
    // beyond the declared ports.
    QCOMPARE(mCallbacks->findControllerSubclass(2, RETRO_DEVICE_JOYPAD), 0u);
    QCOMPARE(mCallbacks->findControllerSubclass(40, RETRO_DEVICE_JOYPAD), 0u);
}

// Runs with a plain QCoreApplication, so no display is needed. All tests share this one process
// and its static state, and the moc include below is needed because the Q_OBJECT class is defined
// in a source file.
QTEST_GUILESS_MAIN(TstRetroCoreCallbacks)
#include "tst_retrocorecallbacks.moc"
