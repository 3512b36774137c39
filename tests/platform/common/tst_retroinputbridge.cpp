// test-labels: unit
#include "emulation/RetroCoreCallbacks.h"
#include "input/InputState.h"
#include "platform/common/RetroInputBridge.h"
#include "support/ConnectionWarnings.h"

#include <libretro.h>

#include <QCoreApplication>
#include <QTest>

// Checks what a core gets when it asks for input: the query goes through RetroCoreCallbacks to the
// bridge, which answers from what key presses left in InputState. Each of these tests makes its
// own callbacks, but the bridge and the input state are shared by the whole process, so init()
// releases port 0 before every test. The last test asks the bridge alone which devices a reader
// takes.
class TestRetroInputBridge : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        failOnConnectionWarnings();
        // Ids 0 to 15 are the joypad buttons, and 16 to 19 the stick directions used below.
        for (unsigned id = 0; id < 20; ++id)
            InputState::instance()->handleUIKeyRelease(0, id);
    }

    void coreReadsThePortsButtons()
    {
        RetroCoreCallbacks callbacks;
        callbacks.setInput(RetroInputBridge::instance());
        InputState::instance()->handleUIKeyPress(0, RETRO_DEVICE_ID_JOYPAD_A, 1);
        QCOMPARE(callbacks.queryInputState(0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_A), int16_t(1));
        // The mask query answers for all buttons at once: with only A (id 8) down it is 1 << 8, or
        // 256.
        QCOMPARE(callbacks.queryInputState(0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_MASK),
                 int16_t(1 << RETRO_DEVICE_ID_JOYPAD_A));
        // A press on port 0 must not show on port 1.
        QCOMPARE(callbacks.queryInputState(1, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_A), int16_t(0));
    }

    void stickFromKeysAndControllers_data()
    {
        QTest::addColumn<uint>("id");
        QTest::addColumn<int>("value");
        QTest::addColumn<uint>("axis");
        QTest::addColumn<int>("answer");
        // A key has no travel, so its value 1 becomes full deflection, with the sign taken from
        // the direction: left (17) gives -32767, right (19) gives 32767.
        QTest::newRow("key left") << 17u << 1 << uint(RETRO_DEVICE_ID_ANALOG_X) << -32767;
        QTest::newRow("key right") << 19u << 1 << uint(RETRO_DEVICE_ID_ANALOG_X) << 32767;
        QTest::newRow("key up") << 16u << 1 << uint(RETRO_DEVICE_ID_ANALOG_Y) << -32767;
        // A controller's value already carries its sign and size and must pass unchanged: -20000
        // on the left id stays -20000 and is not turned round again.
        QTest::newRow("stick left") << 17u << -20000 << uint(RETRO_DEVICE_ID_ANALOG_X) << -20000;
        QTest::newRow("stick down") << 18u << 12000 << uint(RETRO_DEVICE_ID_ANALOG_Y) << 12000;
    }

    void stickFromKeysAndControllers()
    {
        QFETCH(uint, id);
        QFETCH(int, value);
        QFETCH(uint, axis);
        QFETCH(int, answer);
        RetroCoreCallbacks callbacks;
        callbacks.setInput(RetroInputBridge::instance());
        InputState::instance()->handleUIKeyPress(0, id, value);
        QCOMPARE(int(callbacks.queryInputState(0, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT, axis)), answer);
    }

    // The same question about a mouse gets yes for the SN reader and no for the GB reader, so the
    // answer must depend on the reader.
    void pointerDevicesOnlyWhereTheReaderTakesThem()
    {
        RetroInputBridge* bridge = RetroInputBridge::instance();
        QVERIFY(bridge->isInputDeviceTypeSupported(VidPidPairs::SnTessik, QStringLiteral("Mouse"), RETRO_DEVICE_MOUSE));
        QVERIFY(
            !bridge->isInputDeviceTypeSupported(VidPidPairs::GbTessik, QStringLiteral("Mouse"), RETRO_DEVICE_MOUSE));
    }
};

QTEST_GUILESS_MAIN(TestRetroInputBridge)
#include "tst_retroinputbridge.moc"
