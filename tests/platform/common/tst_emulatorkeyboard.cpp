// test-labels: gui
#include "device/DeviceMocked.h"
#include "input/ActionHotkeySettings.h"
#include "input/ControlsSettings.h"
#include "input/InputState.h"
#include "platform/common/Emulator.h"
#include "services/SettingsStore.h"
#include "support/ConnectionWarnings.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Sends synthetic key events to the game view and watches what comes out: press and release
// signals with port, id and value, hotkey actions, and the state held by InputState. init clears
// the settings and builds a new view for each test, and useReader then hands it a mocked reader,
// which fills the key map. The map and the singletons outlive a test, so order matters: the test
// that needs an empty map comes first, and settings that shape the map are written before
// useReader or followed by a rebuild.
const QString pad = QStringLiteral("030000005e040000ea02000000007801");

// One auto-repeated press as the window system sends it while a key is held: a release and a press, both marked.
void sendAutoRepeat(QWidget* widget, int key)
{
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    // sendEvent delivers the event before it returns, so events on the stack are enough and the
    // release is handled before the press.
    QCoreApplication::sendEvent(widget, &release);
    QCoreApplication::sendEvent(widget, &press);
}

// Turns the recorded signals into a plain list, so that one QCOMPARE checks their number, order
// and arguments together.
QList<QVariantList> calls(const QSignalSpy& spy)
{
    return QList<QVariantList>(spy.cbegin(), spy.cend());
}

} // namespace

class TestEmulatorKeyboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<Emulator> view;
    std::unique_ptr<DeviceMocked> reader;

    // Meant for one call per test, after init: a second call would destroy the earlier reader
    // before the view hears of the new one.
    void useReader(const QString& type)
    {
        reader = std::make_unique<DeviceMocked>(type, QString(), false);
        view->handleActiveDeviceChange(nullptr, reader.get());
    }

private slots:
    void initTestCase()
    {
        failOnConnectionWarnings();
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    }

    void init()
    {
        failOnConnectionWarnings();
        SettingsStore::instance()->clear();
        // Loading from the cleared store drops bindings left in the singleton by an earlier test.
        // Without it, Restart bound to X in one test would swallow X in the next.
        ActionHotkeySettings::instance()->load();
        ActionHotkeySettings::instance()->setGameRunning(true);
        // There is no manager, so device changes reach the view only through direct calls to
        // handleActiveDeviceChange.
        view = std::make_unique<Emulator>(nullptr);
    }

    void cleanup()
    {
        // The view was given the reader's pointer, so it goes first. Left to member order, the
        // reader would be destroyed before it.
        view.reset();
        reader.reset();
    }

    // Runs first: before any reader the process-wide map is empty.
    void withoutReaderOnlyEscapeWorks()
    {
        QSignalSpy presses(view.get(), &Emulator::onKeyboardKeyPress);
        QSignalSpy escape(view.get(), &Emulator::onEscapePressed);
        QSignalSpy pause(ActionHotkeySettings::instance(), &ActionHotkeySettings::pauseResumeAction);
        QTest::keyClick(view.get(), Qt::Key_X);
        // P triggers pause once a reader is present, as the held-key test shows; here it must stay
        // silent too.
        QTest::keyClick(view.get(), Qt::Key_P);
        QTest::keyClick(view.get(), Qt::Key_Escape);
        QCOMPARE(presses.size(), 0);
        QCOMPARE(pause.size(), 0);
        QCOMPARE(escape.size(), 1);
    }

    void keysPressAndReleaseTheirIds()
    {
        useReader(QStringLiteral("gb-tessik"));
        QSignalSpy presses(view.get(), &Emulator::onKeyboardKeyPress);
        QSignalSpy releases(view.get(), &Emulator::onKeyboardKeyRelease);
        QTest::keyPress(view.get(), Qt::Key_X);
        QTest::keyPress(view.get(), Qt::Key_K);
        QTest::keyRelease(view.get(), Qt::Key_X);
        QTest::keyClick(view.get(), Qt::Key_G);
        // X is id 8 and K is id 2, listed in the order pressed. G has no binding and adds nothing,
        // and K is never released, so the releases hold X alone.
        QCOMPARE(calls(presses), (QList<QVariantList>{{0u, 8u, 1}, {0u, 2u, 1}}));
        QCOMPARE(calls(releases), (QList<QVariantList>{{0u, 8u}}));
    }

    void heldKeyStaysPressedThroughAutoRepeat()
    {
        useReader(QStringLiteral("gb-tessik"));
        QSignalSpy presses(view.get(), &Emulator::onKeyboardKeyPress);
        QSignalSpy releases(view.get(), &Emulator::onKeyboardKeyRelease);
        QSignalSpy pause(ActionHotkeySettings::instance(), &ActionHotkeySettings::pauseResumeAction);
        QTest::keyPress(view.get(), Qt::Key_X);
        QTest::keyPress(view.get(), Qt::Key_P);
        // Each pass adds a release and a press per key. If repeats counted, X would end with 6
        // presses and 6 releases instead of one of each, and pause would fire 6 times.
        for (int repeat = 0; repeat < 5; ++repeat) {
            sendAutoRepeat(view.get(), Qt::Key_X);
            sendAutoRepeat(view.get(), Qt::Key_P);
        }
        // Lets any queued signal arrive before the state is read; the same is done after the
        // release below.
        QCoreApplication::processEvents();
        QCOMPARE(InputState::instance()->getInputState(0, 1, 0, 8), 1);
        QTest::keyRelease(view.get(), Qt::Key_X);
        QTest::keyRelease(view.get(), Qt::Key_P);
        QCOMPARE(presses.size(), 1);
        QCOMPARE(releases.size(), 1);
        QCOMPARE(pause.size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(InputState::instance()->getInputState(0, 1, 0, 8), 0);
    }

    void hotkeyTakesItsKey()
    {
        useReader(QStringLiteral("gb-tessik"));
        ActionHotkeySettings::instance()->setKeyboardKey(ActionHotkeySettings::Restart, "Keyboard", Qt::Key_X);
        QSignalSpy presses(view.get(), &Emulator::onKeyboardKeyPress);
        QSignalSpy releases(view.get(), &Emulator::onKeyboardKeyRelease);
        QSignalSpy restart(ActionHotkeySettings::instance(), &ActionHotkeySettings::restartAction);
        QTest::keyClick(view.get(), Qt::Key_X);
        // X would otherwise be id 8. The hotkey comes first and withholds both the press and the
        // release from the game.
        QCOMPARE(restart.size(), 1);
        QCOMPARE(presses.size(), 0);
        QCOMPARE(releases.size(), 0);
    }

    void tabReleasesTheMouseOnlyWhenNoHotkeyHasIt_data()
    {
        QTest::addColumn<bool>("tabBound");
        QTest::addColumn<int>("fastForwards");
        QTest::addColumn<bool>("captured");
        QTest::newRow("tab is fast-forward") << true << 1 << true;
        QTest::newRow("tab unbound") << false << 0 << false;
    }

    void tabReleasesTheMouseOnlyWhenNoHotkeyHasIt()
    {
        QFETCH(bool, tabBound);
        QFETCH(int, fastForwards);
        QFETCH(bool, captured);
        useReader(QStringLiteral("sn-tessik"));
        // Tab is fast-forward by default, so the bound row needs no setup. The other row moves the
        // action to F9, which leaves Tab free to end the mouse capture.
        if (!tabBound)
            ActionHotkeySettings::instance()->setKeyboardKey(ActionHotkeySettings::FastForward, "Keyboard", Qt::Key_F9);
        view->setMouseEnabled(true);
        view->setMouseCaptured(true);
        QSignalSpy fastForward(ActionHotkeySettings::instance(), &ActionHotkeySettings::fastForwardAction);
        QTest::keyClick(view.get(), Qt::Key_Tab);
        QCOMPARE(fastForward.size(), fastForwards);
        QCOMPARE(view->isMouseCaptured(), captured);
    }

    void escapeInPictureInPictureAsksNothing()
    {
        useReader(QStringLiteral("gb-tessik"));
        SettingsStore::instance()->setValue(
            ControlsSettings::instance()->getButtonSettingsKey(VidPidPairs::GbTessik, 0, "Keyboard", "B"),
            int(Qt::Key_Escape));
        // useReader has already built the map with the old key for B, so it is built again to take
        // in Escape.
        view->initKeyboardInputMap();
        view->setPiPMode(true);
        QSignalSpy escape(view.get(), &Emulator::onEscapePressed);
        QSignalSpy presses(view.get(), &Emulator::onKeyboardKeyPress);
        QTest::keyClick(view.get(), Qt::Key_Escape);
        QCOMPARE(escape.size(), 0);
        // Escape now acts as an ordinary game key: port 0, id 0 for B, value 1.
        QCOMPARE(calls(presses), (QList<QVariantList>{{0u, 0u, 1}}));
    }

    void keysFollowThePortTheKeyboardDrives_data()
    {
        QTest::addColumn<QString>("port0");
        QTest::addColumn<QString>("port1");
        QTest::addColumn<QList<QVariantList>>("expected");
        // Both ports name the keyboard, yet X is reported once, for port 0.
        QTest::newRow("keyboard on port 0") << "Keyboard"
                                            << "Keyboard" << QList<QVariantList>{{0u, 8u, 1}};
        // With a mouse on port 0 and a lightgun on port 1, the same key and id move to port 1.
        QTest::newRow("lightgun on port 1") << "Mouse"
                                            << "Lightgun" << QList<QVariantList>{{1u, 8u, 1}};
        QTest::newRow("pads only") << pad << pad << QList<QVariantList>{};
    }

    void keysFollowThePortTheKeyboardDrives()
    {
        QFETCH(QString, port0);
        QFETCH(QString, port1);
        QFETCH(QList<QVariantList>, expected);
        ControlsSettings* controls = ControlsSettings::instance();
        // Both ports are stored before useReader, because the map is built from them when the
        // reader arrives.
        SettingsStore::instance()->setValue(controls->getSettingsKey(VidPidPairs::SnTessik, 0), port0);
        SettingsStore::instance()->setValue(controls->getSettingsKey(VidPidPairs::SnTessik, 1), port1);
        useReader(QStringLiteral("sn-tessik"));
        QSignalSpy presses(view.get(), &Emulator::onKeyboardKeyPress);
        QTest::keyClick(view.get(), Qt::Key_X);
        QCOMPARE(calls(presses), expected);
    }

    void mapOutlivesTheReader()
    {
        useReader(QStringLiteral("gb-tessik"));
        view->handleActiveDeviceChange(reader.get(), nullptr);
        QSignalSpy presses(view.get(), &Emulator::onKeyboardKeyPress);
        QSignalSpy pause(ActionHotkeySettings::instance(), &ActionHotkeySettings::pauseResumeAction);
        QTest::keyClick(view.get(), Qt::Key_X);
        QTest::keyClick(view.get(), Qt::Key_P);
        // X still gives id 8 from the map the departed reader left behind, while the pause hotkey
        // needs a present reader and stays silent.
        QCOMPARE(calls(presses), (QList<QVariantList>{{0u, 8u, 1}}));
        QCOMPARE(pause.size(), 0);
    }
};

QTEST_MAIN(TestEmulatorKeyboard)
#include "tst_emulatorkeyboard.moc"
