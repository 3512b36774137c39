// test-labels: integration
#include "core/input/InputTestRig.h"
#include "input/InputController.h"
#include "input/InputDeviceManager.h"
#include "input/InputDeviceProfile.h"
#include "input/InputEventProcessor.h"
#include "input/InputWorker.h"
#include "services/CrashReportScope.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/input/VirtualPad.h"

#include <SDL.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QProcess>
#include <QResource>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Runs InputController and its polling thread against virtual SDL devices, from plugging in to
// mapping, events, profiles, rumble and shutdown. A typical test creates a VirtualPad, starts a
// controller, waits until the device shows up and then checks the device object, the signals or
// the recorded events. Polling happens on another thread, so results are awaited with the QTRY
// macros, and drainPolling() comes before checks that nothing happened. SDL, the settings store
// and the compiled-in resources are shared by the whole process: the store is cleared before each
// test, while mappings loaded into SDL stay.
int qInitResources_vistrel_binary();
// rcc generates this pair at global scope, so the declarations must stay outside the anonymous
// namespace to link. mappingResourceProblemsAreLogged() uses them to take the built-in resource
// away and put it back.
int qCleanupResources_vistrel_binary();

namespace {

// Reads the breadcrumbs back through the report's JSON. If the object or the key is absent, the
// result is an empty array rather than an error.
QJsonArray breadcrumbs()
{
    return QJsonDocument::fromJson(CrashReportScope::instance().toJson())
        .object()
        .value(QStringLiteral("breadcrumbs"))
        .toArray();
}

// Builds group/guid/key by hand, so the tests pin the stored layout of a profile independently of
// InputDeviceProfile.
QString profileKey(const QString& guid, const QString& key)
{
    return SettingsKeys::INPUT_DEVICE_PROFILES + QLatin1Char('/') + guid + QLatin1Char('/') + key;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and the first test here depends
// on that, so new tests belong below it.
class TestInputController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
        // SDL is started once for all tests and stopped in cleanupTestCase(), so the virtual pads
        // and controllers of the tests live within that span.
        QVERIFY(initSdl());
    }

    void cleanupTestCase() { SDL_Quit(); }

    // Removes profiles and extra mappings that an earlier test stored. A leftover profile, for
    // example, would change the 0.15 deadzone that a new pad is expected to open with.
    void init() { SettingsStore::instance()->clear(); }

    // Runs first: SDL keeps every mapping it has loaded for the rest of the process.
    void stickMappedInResourceOpensAsGamepadAtStart()
    {
        // Attached before the controller exists, so it is a device already present at start and
        // not a hot-plugged one. The two ids at the end are what a mapping can recognise it by.
        VirtualPad stick(VirtualPad::PlainJoystick, "Vistrel Mapped Stick", 15, 6, 0x1234, 0x5678);
        QVERIFY(stick.isAttached());
        InputController controller;
        const std::shared_ptr<InputDevice> device = startAndFind(controller, stick);
        QVERIFY(device);
        QVERIFY(device->isGamepad());
        // The name differs from the one the stick was created with: an opened gamepad answers with
        // the name in its mapping.
        QCOMPARE(device->getName(), QStringLiteral("Vistrel Mapped Gamepad"));
    }

    void padPresentAtStartOpensAsGamepadUnderItsName()
    {
        VirtualPad pad(VirtualPad::Gamepad, "Vistrel Test Pad");
        InputController controller;
        const std::shared_ptr<InputDevice> device = startAndFind(controller, pad);
        QVERIFY(device);
        QVERIFY(device->isConnected());
        QVERIFY(device->isGamepad());
        QCOMPARE(device->getName(), QStringLiteral("Vistrel Test Pad"));
        QCOMPARE(device->getGuid(), pad.guid());
        QCOMPARE(device->getGuid().size(), 32);
        // No profile is stored for this GUID, so the device has the same defaults that
        // profileKeepsItsMaps() expects from a missing profile.
        QCOMPARE(device->getDeadzone(), 0.15f);
        QCOMPARE(device->getSensitivity(), 1.0f);
    }

    void hotPluggedPadIsAnnouncedAndItsRemovalToo()
    {
        InputController controller;
        // The spies are attached before start(), so a signal sent while the thread starts up can't
        // be missed.
        QSignalSpy connected(&controller, &InputController::onControllerConnected);
        QSignalSpy disconnected(&controller, &InputController::onControllerDisconnected);
        QSignalSpy polled(&controller, &InputController::onControllersPolled);
        controller.start();

        auto pad = std::make_unique<VirtualPad>(VirtualPad::Gamepad, "Vistrel Hot Pad");
        // Kept in a variable because the pad is destroyed further down, while its id is still
        // needed to check the removal.
        const SDL_JoystickID id = pad->id();
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, TimeoutMs);
        QCOMPARE(connected.at(0).at(0).toInt(), id);
        QCOMPARE(connected.at(0).at(1).toString(), QStringLiteral("Vistrel Hot Pad"));
        // Checked without waiting: by the time the connect signal has arrived, the list signal
        // must have arrived too, exactly once and with the new device already in it.
        QCOMPARE(polled.size(), 1);
        QCOMPARE(polled.at(0).at(0).value<QList<std::shared_ptr<InputDevice>>>().size(), 1);

        const QJsonObject crumb = breadcrumbs().last().toObject();
        QCOMPARE(crumb.value(QStringLiteral("category")).toString(), QStringLiteral("input"));
        QCOMPARE(crumb.value(QStringLiteral("message")).toString(), QStringLiteral("Controller connected"));
        const QJsonObject data = crumb.value(QStringLiteral("data")).toObject();
        // Breadcrumb data holds the id as text, unlike the signal, which carries it as a number.
        QCOMPARE(data.value(QStringLiteral("id")).toString(), QString::number(id));
        QCOMPARE(data.value(QStringLiteral("name")).toString(), QStringLiteral("Vistrel Hot Pad"));

        // Destroying the virtual pad unplugs it. The removal then sends a second list, now empty,
        // and the controller no longer knows the id.
        pad.reset();
        QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, TimeoutMs);
        QCOMPARE(disconnected.at(0).at(0).toInt(), id);
        QCOMPARE(disconnected.at(0).at(1).toString(), QStringLiteral("Device disconnected"));
        QCOMPARE(polled.size(), 2);
        QVERIFY(polled.at(1).at(0).value<QList<std::shared_ptr<InputDevice>>>().isEmpty());
        QVERIFY(!controller.getInputDevice(id));
        QCOMPARE(breadcrumbs().last().toObject().value(QStringLiteral("message")).toString(),
                 QStringLiteral("Controller disconnected"));
    }

    void removedDeviceStaysValidInAListStillHeld()
    {
        InputController controller;
        controller.start();
        auto pad = std::make_unique<VirtualPad>(VirtualPad::Gamepad, "Vistrel Held Pad");
        QVERIFY(waitForDevice(controller, pad->id()));
        // This copy of the list shares ownership of the device, so the object outlives its removal
        // from the controller. It keeps its name but reports that it is disconnected and refuses
        // to rumble, so a holder of an old list needs no extra check before calling it.
        const QList<std::shared_ptr<InputDevice>> held = controller.getInputDevices();
        const SDL_JoystickID id = pad->id();
        pad.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!controller.getInputDevice(id), TimeoutMs);
        QCOMPARE(held.size(), 1);
        QCOMPARE(held.first()->getName(), QStringLiteral("Vistrel Held Pad"));
        QVERIFY(!held.first()->isConnected());
        QVERIFY(!held.first()->rumble(1, 1, 10));
    }

    void stickThatGainsAMappingReopensAsGamepad()
    {
        // The last id is one higher than in stickMappedInResourceOpensAsGamepadAtStart(). SDL
        // still holds that test's mapping, and with the same id this stick would open as a gamepad
        // at once.
        VirtualPad stick(VirtualPad::PlainJoystick, "Vistrel Late Stick", 15, 6, 0x1234, 0x5679);
        InputController controller;
        std::shared_ptr<InputDevice> device = startAndFind(controller, stick);
        QVERIFY(device);
        QVERIFY(!device->isGamepad());
        QCOMPARE(device->getName(), QStringLiteral("Vistrel Late Stick"));

        // An SDL mapping line: GUID, name, then pairs such as a:b0, meaning that button A is the
        // stick's button 0. It is keyed by mappingGuid(), not by guid().
        SettingsStore::instance()->setValue(
            SettingsKeys::GAMEPAD_MAPPINGS,
            stick.mappingGuid() + QStringLiteral(",Vistrel Late Gamepad,a:b0,b:b1,start:b6,leftx:a0,lefty:a1,"));
        controller.getWorker()->loadBindings();
        // The assignment inside the condition is intended. The macro evaluates it again on each
        // try, so device ends up as the object that is a gamepad, under the same joystick id as
        // before.
        QTRY_VERIFY_WITH_TIMEOUT((device = controller.getInputDevice(stick.id())) && device->isGamepad(), TimeoutMs);
        QCOMPARE(device->getName(), QStringLiteral("Vistrel Late Gamepad"));
    }

    void plainJoystickOpensUnderItsJoystickNameWithoutSensors()
    {
        VirtualPad stick(VirtualPad::PlainJoystick, "Vistrel Plain Stick", 4, 2);
        InputController controller;
        const std::shared_ptr<InputDevice> device = startAndFind(controller, stick);
        QVERIFY(device);
        QVERIFY(!device->isGamepad());
        QCOMPARE(device->getName(), QStringLiteral("Vistrel Plain Stick"));
        float data[3] = {1.0f, 1.0f, 1.0f};
        // SDL offers these sensors through its game controller interface, so a device opened as a
        // plain joystick has to answer false for both switching on and reading.
        QVERIFY(!device->setSensorEnabled(SDL_SENSOR_ACCEL, true));
        QVERIFY(!device->getSensorData(SDL_SENSOR_ACCEL, data, 3));
    }

    void padWithoutSensorsAnswersFalse()
    {
        VirtualPad pad(VirtualPad::Gamepad, "Vistrel Sensorless Pad");
        InputController controller;
        const std::shared_ptr<InputDevice> device = startAndFind(controller, pad);
        QVERIFY(device);
        float data[3] = {0.0f, 0.0f, 0.0f};
        QVERIFY(!device->setSensorEnabled(SDL_SENSOR_GYRO, true));
        QVERIFY(!device->getSensorData(SDL_SENSOR_GYRO, data, 3));
        // Asking for 4 values instead of 3 has to fail in the same way on a pad without a gyro.
        QVERIFY(!device->getSensorData(SDL_SENSOR_GYRO, data, 4));
        QCOMPARE(data[0], 0.0f);
    }

    void blockedInputGivesOnePressPerWindowAndNoReleases()
    {
        VirtualPad pad(VirtualPad::Gamepad, "Vistrel Binding Pad");
        InputController controller;
        QVERIFY(startAndFind(controller, pad));
        EventRecorder recorder(controller.getWorker()->getEventProcessor(), pad.id());
        // While UI input is blocked, the first press is reported and what follows within the time
        // window is swallowed, releases included. The pad uses A and then B to show that the
        // window covers the pad and not a single button.
        controller.setUIInputBlocked(1);

        // Button 15 is "misc1": bound to no game control.
        pad.setButton(SDL_CONTROLLER_BUTTON_A, true);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.events.size(), 1, TimeoutMs);
        pad.setButton(SDL_CONTROLLER_BUTTON_A, false);
        // Waits until the release has taken effect before pressing B; otherwise the two changes
        // could merge into one update and the test would prove less.
        QTRY_VERIFY_WITH_TIMEOUT(!pad.appliedButton(SDL_CONTROLLER_BUTTON_A), TimeoutMs);
        pad.setButton(SDL_CONTROLLER_BUTTON_B, true);
        QTRY_VERIFY_WITH_TIMEOUT(pad.appliedButton(SDL_CONTROLLER_BUTTON_B), TimeoutMs);
        // Lets the polling thread work through what is pending. Without this, a second event could
        // still be on its way when the count is checked.
        QVERIFY(drainPolling(controller));

        QCOMPARE(recorder.events.size(), 1);
        const RecordedEvent event = recorder.events.first();
        QCOMPARE(event.deviceId, pad.id());
        QCOMPARE(event.sdlKey, int(SDL_CONTROLLER_BUTTON_A));
        QCOMPARE(event.keyType, InputEventProcessor::ButtonKey);
        // Retro key 8 is the control A, the same id that the fallback table gives for SDL button
        // 0.
        QCOMPARE(event.retroKey, 8u);
        QCOMPARE(event.digitalValue, 1);
        QCOMPARE(event.deviceIdentifier, pad.guid());
        QCOMPARE(event.playerIndex, -1);
    }

    // An sdlKey of -1 marks rows where no event may appear; their keyType and analog columns are
    // then not looked at. In the other rows keyType is 0 for buttons and 4 for axes, and analog is
    // the value the event must carry.
    void blockedInputReadsOnlyWhatKeyCodesCanName_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("sdlKey");
        QTest::addColumn<int>("keyType");
        QTest::addColumn<int>("analog");
        const int none = -1;
        const int gamepad = VirtualPad::Gamepad;
        const int joystick = VirtualPad::PlainJoystick;
        // The default deadzone of 0.15 times 32767 is 4915.05, so 4915 is still inside and 4916 is
        // the first value that counts. The code 10001 is axis 0 in the positive direction.
        QTest::newRow("stick inside the deadzone") << gamepad << "axis" << 0 << 4915 << none << 4 << 0;
        QTest::newRow("stick past the deadzone") << gamepad << "axis" << 0 << 4916 << 10001 << 4 << 4916;
        // The raw range reaches one step further on the negative side, yet the event carries
        // -32767, so both directions have the same maximum.
        QTest::newRow("stick full left") << gamepad << "axis" << 0 << -32768 << 10000 << 4 << -32767;
        QTest::newRow("stick full up") << gamepad << "axis" << 1 << -32768 << 10100 << 4 << -32767;
        // A trigger rests at raw -32768, and SDL maps the full raw range onto 0 to 32767. Raw
        // -32765 is 3 steps up: 3 * 32767 / 65535 is about 1.5, cut to 1. That already counts, so
        // triggers have no deadzone here.
        QTest::newRow("trigger at 1") << gamepad << "axis" << 4 << -32765 << 10401 << 4 << 1;
        QTest::newRow("gamepad button once") << gamepad << "button" << 6 << 1 << 6 << 0 << 0;
        QTest::newRow("joystick button 20") << joystick << "button" << 20 << 1 << 20 << 0 << 0;
        // Button 20 is the last one read and 21 gives nothing. Axes behave the same way with 5 and
        // 6.
        QTest::newRow("joystick button 21") << joystick << "button" << 21 << 1 << none << 0 << 0;
        QTest::newRow("joystick button 32") << joystick << "button" << 32 << 1 << none << 0 << 0;
        // A value of 100 is far below the 4915 that a stick axis must exceed, yet it is reported,
        // as with the trigger above.
        QTest::newRow("joystick axis 5 has no deadzone") << joystick << "axis" << 5 << 100 << 10501 << 4 << 100;
        QTest::newRow("joystick axis 6") << joystick << "axis" << 6 << 20000 << none << 4 << 0;
        QTest::newRow("joystick axis 16") << joystick << "axis" << 16 << 20000 << none << 4 << 0;
        QTest::newRow("hat") << joystick << "hat" << 0 << int(SDL_HAT_UP) << none << 0 << 0;
    }

    // With the UI input block on every readable press is emitted, bound or not, so what is never emitted is what
    // the processor does not read at all.
    void blockedInputReadsOnlyWhatKeyCodesCanName()
    {
        QFETCH(int, kind);
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(int, value);
        QFETCH(int, sdlKey);
        QFETCH(int, keyType);
        QFETCH(int, analog);
        // Every row gets 40 buttons and 17 axes, so button 32 and axis 16 really exist and their
        // silence is due to the processor, not to a missing control.
        VirtualPad pad(static_cast<VirtualPad::Kind>(kind), "Vistrel Reading Pad", 40, 17);
        InputController controller;
        QVERIFY(startAndFind(controller, pad));
        EventRecorder recorder(controller.getWorker()->getEventProcessor(), pad.id());
        controller.setUIInputBlocked(1);

        if (control == QLatin1String("button")) {
            pad.setButton(index, true);
            // Waits for SDL to take over the new state; only then can draining the polling thread
            // show whether an event came of it.
            QTRY_VERIFY_WITH_TIMEOUT(pad.appliedButton(index), TimeoutMs);
        } else if (control == QLatin1String("axis")) {
            pad.setAxis(index, static_cast<int16_t>(value));
            QTRY_COMPARE_WITH_TIMEOUT(int(pad.appliedAxis(index)), value, TimeoutMs);
        } else {
            pad.setHat(static_cast<uint8_t>(value));
            QTRY_COMPARE_WITH_TIMEOUT(int(pad.appliedHat()), value, TimeoutMs);
        }
        QVERIFY(drainPolling(controller));

        if (sdlKey < 0) {
            // The drain above makes an empty list meaningful: the change was applied and polled,
            // and still produced no event.
            QVERIFY(recorder.events.isEmpty());
            return;
        }
        QCOMPARE(recorder.events.size(), 1);
        const RecordedEvent event = recorder.events.first();
        QCOMPARE(event.deviceId, pad.id());
        QCOMPARE(event.sdlKey, sdlKey);
        QCOMPARE(event.keyType, keyType);
        QCOMPARE(event.digitalValue, 1);
        QCOMPARE(int(event.analogValue), analog);
    }

    void mapsWithTheFallbackTableWithoutReader_data()
    {
        QTest::addColumn<int>("sdlKey");
        QTest::addColumn<int>("keyType");
        QTest::addColumn<int>("retroKey");
        QTest::newRow("a") << 0 << 0 << 8;
        QTest::newRow("b") << 1 << 0 << 0;
        QTest::newRow("x") << 2 << 0 << 9;
        QTest::newRow("y") << 3 << 0 << 1;
        QTest::newRow("back") << 4 << 0 << 2;
        // Guide and dp down both come out as 5, so the result doesn't tell them apart.
        QTest::newRow("guide") << 5 << 0 << 5;
        QTest::newRow("start") << 6 << 0 << 3;
        QTest::newRow("left shoulder") << 9 << 0 << 10;
        QTest::newRow("right shoulder") << 10 << 0 << 11;
        QTest::newRow("dp up") << 11 << 0 << 4;
        QTest::newRow("dp down") << 12 << 0 << 5;
        QTest::newRow("dp left") << 13 << 0 << 6;
        QTest::newRow("dp right") << 14 << 0 << 7;
        // Axis codes come back unchanged, whether given as a small direction code or in the form
        // from 10000 up.
        QTest::newRow("axis direction") << 22 << 4 << 22;
        QTest::newRow("axis code") << 10001 << 4 << 10001;
    }

    void mapsWithTheFallbackTableWithoutReader()
    {
        QFETCH(int, sdlKey);
        QFETCH(int, keyType);
        QFETCH(int, retroKey);
        // The controller is never started, and the GUID belongs to no attached pad: the mapping
        // has to work from the fallback table alone, without a polling thread or an open device.
        InputController controller;
        QCOMPARE(controller.mapToRetroKey(sdlKey, keyType, QStringLiteral("03000000de2800000112000001000000")),
                 retroKey);
    }

    // The rows pin the limits: sensitivity stays within 0.1 to 3.0 and deadzone within 0.0 to
    // 0.95. So 5.0 and 1.2 become 3.0 and 0.95, while 1.5 and 0.3 pass unchanged.
    void configuringClampsSavesAndAppliesOnReconnect_data()
    {
        QTest::addColumn<float>("sensitivity");
        QTest::addColumn<float>("deadzone");
        QTest::addColumn<float>("storedSensitivity");
        QTest::addColumn<float>("storedDeadzone");
        QTest::newRow("above") << 5.0f << 1.2f << 3.0f << 0.95f;
        QTest::newRow("below") << 0.0f << -1.0f << 0.1f << 0.0f;
        QTest::newRow("inside") << 1.5f << 0.3f << 1.5f << 0.3f;
    }

    void configuringClampsSavesAndAppliesOnReconnect()
    {
        QFETCH(float, sensitivity);
        QFETCH(float, deadzone);
        QFETCH(float, storedSensitivity);
        QFETCH(float, storedDeadzone);
        InputController controller;
        QSignalSpy configured(&controller, &InputController::onControllerConfigured);
        controller.start();
        auto pad = std::make_unique<VirtualPad>(VirtualPad::Gamepad, "Vistrel Profile Pad");
        const QString guid = pad->guid();
        std::shared_ptr<InputDevice> device = waitForDevice(controller, pad->id());
        QVERIFY(device);
        QVERIFY(!InputDeviceProfile::hasProfile(guid));

        controller.configureInputDevice(pad->id(), sensitivity, deadzone, InputDevice::LeftStick, InputDevice::Scaled);
        // The device fetched before the call shows the new values, so configuring changes the open
        // object in place. The signal count is then checked without waiting, so the signal must be
        // sent before the call returns.
        QCOMPARE(device->getSensitivity(), storedSensitivity);
        QCOMPARE(device->getDeadzone(), storedDeadzone);
        QCOMPARE(device->getAnalogMode(), InputDevice::LeftStick);
        QCOMPARE(device->getDeadzoneMode(), InputDevice::Scaled);
        QCOMPARE(configured.size(), 1);
        QCOMPARE(configured.at(0).at(0).toInt(), pad->id());
        QCOMPARE(configured.at(0).at(1).toBool(), true);

        SettingsStore* store = SettingsStore::instance();
        QVERIFY(InputDeviceProfile::hasProfile(guid));
        // The GUID is matched with its case, so a lookup must use it exactly as the device reports
        // it.
        QVERIFY(!InputDeviceProfile::hasProfile(guid.toUpper()));
        QCOMPARE(store->getString(profileKey(guid, QStringLiteral("name")), {}), QStringLiteral("Vistrel Profile Pad"));
        QCOMPARE(store->getValue(profileKey(guid, QStringLiteral("sensitivity")), 0).toFloat(), storedSensitivity);
        QCOMPARE(store->getValue(profileKey(guid, QStringLiteral("deadzone")), 0).toFloat(), storedDeadzone);
        // The enums are stored as numbers, LeftStick as 1 and Scaled as 2. Renumbering them would
        // change the meaning of profiles already saved. The default 0 differs from both, so a
        // missing key fails the check.
        QCOMPARE(store->getInt(profileKey(guid, QStringLiteral("analogMode")), 0), 1);
        QCOMPARE(store->getInt(profileKey(guid, QStringLiteral("deadzoneMode")), 0), 2);

        const SDL_JoystickID oldId = pad->id();
        pad.reset();
        // The old device must be gone before the new one is plugged in, so that the next wait
        // can't be satisfied by the old object.
        QTRY_VERIFY_WITH_TIMEOUT(!controller.getInputDevice(oldId), TimeoutMs);
        pad = std::make_unique<VirtualPad>(VirtualPad::Gamepad, "Vistrel Profile Pad");
        // The new pad has the same GUID, which is the key of the profile. Its settings below can
        // only come from the store, as the old device object is dropped.
        QCOMPARE(pad->guid(), guid);
        device = waitForDevice(controller, pad->id());
        QVERIFY(device);
        QCOMPARE(device->getSensitivity(), storedSensitivity);
        QCOMPARE(device->getDeadzone(), storedDeadzone);
        QCOMPARE(device->getAnalogMode(), InputDevice::LeftStick);
        QCOMPARE(device->getDeadzoneMode(), InputDevice::Scaled);
    }

    void configuringAnUnknownDeviceChangesNothing()
    {
        InputController controller;
        QSignalSpy configured(&controller, &InputController::onControllerConfigured);
        controller.start();
        // Must come before the call that logs. It also makes the message mandatory: the test fails
        // if the warning never appears.
        QTest::ignoreMessage(QtWarningMsg, "configureInputDevice: Invalid input device ID 4242");
        controller.configureInputDevice(4242, 1.0f, 0.2f, InputDevice::BothSticks, InputDevice::Radial);
        QCOMPARE(configured.size(), 0);
        // An unknown id must not leave a profile behind either, not even an empty group.
        QVERIFY(SettingsStore::instance()->getGroupChildGroups(SettingsKeys::INPUT_DEVICE_PROFILES).isEmpty());
    }

    void profileKeepsItsMaps()
    {
        const QString guid = QStringLiteral("03000000de2800000112000001000000");
        InputDeviceProfile profile(guid, QStringLiteral("Maps Pad"));
        profile.setButtonMap({{0, 8}, {6, 3}});
        profile.setAxisMap({{10001, 19}});
        profile.saveInputDeviceProfile();
        // The second save has a smaller button map. It must replace the stored one: if the maps
        // were merged, the entries for 0 and 6 would still be there after loading. The axis map is
        // not touched and has to survive the second save.
        profile.setButtonMap({{1, 0}});
        profile.saveInputDeviceProfile();

        const InputDeviceProfile loaded = InputDeviceProfile::loadInputDeviceProfile(guid);
        QCOMPARE(loaded.getName(), QStringLiteral("Maps Pad"));
        QCOMPARE(loaded.getButtonMap(), (QMap<int, int>{{1, 0}}));
        QCOMPARE(loaded.getAxisMap(), (QMap<int, int>{{10001, 19}}));

        // Loading an unknown GUID gives a usable profile filled with defaults instead of an error;
        // hasProfile() is the way to tell the two cases apart.
        const InputDeviceProfile missing = InputDeviceProfile::loadInputDeviceProfile(QStringLiteral("none"));
        QCOMPARE(missing.getName(), QStringLiteral("Unknown Controller"));
        QCOMPARE(missing.getDeadzone(), 0.15f);
        QCOMPARE(missing.getSensitivity(), 1.0f);
        QCOMPARE(missing.getAnalogMode(), 3);
        QCOMPARE(missing.getDeadzoneMode(), 1);
    }

    void rumbleFallsBackToTheJoystickThenGivesUp()
    {
        VirtualPad pad(VirtualPad::Gamepad, "Vistrel Rumble Pad");
        InputController controller;
        const std::shared_ptr<InputDevice> device = startAndFind(controller, pad);
        QVERIFY(device);

        QVERIFY(device->rumble(100, 200, 150));
        QCOMPARE(pad.rumbleCalls().size(), 1);
        QCOMPARE(pad.rumbleCalls().at(0).low, uint16_t(100));
        QCOMPARE(pad.rumbleCalls().at(0).high, uint16_t(200));

        pad.setRumbleFails(true);
        // One call to rumble() makes two attempts, first through the gamepad and then through the
        // joystick, so the count goes from 1 to 3.
        QVERIFY(!device->rumble(1, 2, 150));
        QCOMPARE(pad.rumbleCalls().size(), 3);
        pad.setRumbleFails(false);
        // After both ways have failed, the device stops trying: the pad would accept rumble again,
        // but the count stays at 3.
        QVERIFY(!device->rumble(1, 2, 150));
        QCOMPARE(pad.rumbleCalls().size(), 3);
    }

    void rumbleForAKeyboardPortDoesNothing()
    {
        VirtualPad pad(VirtualPad::Gamepad, "Vistrel Quiet Pad");
        InputController controller;
        QVERIFY(startAndFind(controller, pad));
        // Events of earlier tests' pads, still queued in SDL, warn as unknown devices.
        QVERIFY(drainPolling(controller));
        // Set only after the drain, since it turns a matching warning into a failure for the rest
        // of this test function.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // The store is empty, so no port has the pad as its active device. Both ports are tried
        // with a strong value, and the attached pad must not receive either.
        controller.processRumble(0, 0, 0x8000);
        controller.processRumble(1, 1, 0x8000);
        QVERIFY(pad.rumbleCalls().isEmpty());
    }

    void mappingResourceProblemsAreLogged()
    {
        InputController controller;
        controller.start();
        QVERIFY(drainPolling(controller));
        // The worker exists only between start() and stop(), so the controller has to be running
        // before the pointer is fetched.
        InputWorker* worker = controller.getWorker();

        // Unregisters the built-in resource, so that the next loadBindings() can't open the
        // mapping file at all.
        QVERIFY(qCleanupResources_vistrel_binary());
        QTest::ignoreMessage(QtCriticalMsg, "Failed to open gamecontrollerdb.txt");
        worker->loadBindings();

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile empty(dir.filePath(QStringLiteral("gamecontrollerdb.txt")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        // Builds a second resource with the same path but an empty file, to reach the case where
        // opening works and reading yields nothing. The file name in the .qrc is relative to it,
        // so both files are in the same directory.
        QFile collection(dir.filePath(QStringLiteral("empty.qrc")));
        QVERIFY(collection.open(QIODevice::WriteOnly));
        collection.write("<RCC><qresource prefix=\"/binary\"><file>gamecontrollerdb.txt</file></qresource></RCC>");
        collection.close();
        const QString compiled = dir.filePath(QStringLiteral("empty.rcc"));
        const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/rcc");
        // Runs the rcc tool of the installed Qt. execute() waits for it and returns its exit code,
        // or a negative number if it could not run, so comparing with 0 covers both failures.
        QCOMPARE(
            QProcess::execute(rcc, {QStringLiteral("-binary"), collection.fileName(), QStringLiteral("-o"), compiled}),
            0);
        QVERIFY(QResource::registerResource(compiled));
        QTest::ignoreMessage(QtCriticalMsg, "gamecontrollerdb.txt is empty or could not be read");
        worker->loadBindings();

        // The empty resource is removed before the real one returns, because both use the same
        // path. The last load then has to pass without a warning.
        QVERIFY(QResource::unregisterResource(compiled));
        QVERIFY(qInitResources_vistrel_binary());
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        worker->loadBindings();
    }

    void stopEndsAndJoinsThePollingThread()
    {
        InputController controller;
        controller.start();
        InputWorker* worker = controller.getWorker();
        QVERIFY(worker);
        QVERIFY(worker->isRunning());
        QSignalSpy finished(worker, &QThread::finished);
        // A second start() while running must keep the same worker and not create another polling
        // thread.
        controller.start();
        QCOMPARE(controller.getWorker(), worker);
        controller.stop();
        // Checked right after stop() without waiting: the thread must have ended by the time
        // stop() returns. Afterwards the worker and the device list are gone, and the second
        // stop() has to cope with there being no worker.
        QCOMPARE(finished.size(), 1);
        QVERIFY(!controller.getWorker());
        QVERIFY(controller.getInputDevices().isEmpty());
        controller.stop();
    }
};

// No GUI is needed, but the QCoreApplication it creates is: signals from the polling thread reach
// this thread through its event loop, which the QTRY macros keep running while they wait.
QTEST_GUILESS_MAIN(TestInputController)
#include "tst_inputcontroller.moc"
