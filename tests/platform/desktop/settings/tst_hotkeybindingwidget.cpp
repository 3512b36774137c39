// test-labels: integration gui
#include "input/ActionHotkeySettings.h"
#include "input/InputController.h"
#include "input/InputEventProcessor.h"
#include "input/InputState.h"
#include "input/InputWorker.h"
#include "platform/desktop/settings/HotkeyBindingRow.h"
#include "platform/desktop/settings/HotkeyBindingWidget.h"
#include "platform/desktop/widgets/ClickableLabel.h"
#include "support/input/VirtualPad.h"

#include "core/input/InputTestRig.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Ways to end a pending key capture without binding anything. Each value is one data row of
// everyWayOutOfWaitingLiftsTheBlock, whose switch carries it out.
enum class WayOut
{
    Escape,
    SecondClick,
    Hide,
    Delete,
};

} // namespace

// Lets QVariant hold the enum, which addColumn and QFETCH need. The macro specializes a Qt
// template, so it has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(WayOut)

class TestHotkeyBindingWidget : public QObject
{
    Q_OBJECT

private:
    // The tests index this list with ActionHotkeySettings values, so they depend on the rows being
    // found in action order; keyboardRowsShowTheDefaultKeys checks that order.
    static QList<HotkeyBindingRow*> rows(QWidget& table) { return table.findChildren<HotkeyBindingRow*>(); }
    static ClickableLabel* bindingLabel(HotkeyBindingRow* row) { return row->findChild<ClickableLabel*>(); }
    static QStringList bindingTexts(QWidget& table)
    {
        QStringList texts;
        for (HotkeyBindingRow* row : rows(table))
            texts.append(bindingLabel(row)->text());
        return texts;
    }
    static void click(HotkeyBindingRow* row) { QTest::mouseClick(bindingLabel(row), Qt::LeftButton); }
    // Hands the event straight to the table's handler, so the result does not depend on which
    // widget has keyboard focus.
    static void press(HotkeyBindingWidget& table, Qt::Key key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        table.handleKeyPress(&event);
    }

    // The table must be visible for the tests to work on it: hiding a widget that was never shown
    // would deliver no hide event for the Hide case.
    static std::unique_ptr<HotkeyBindingWidget> shownTable()
    {
        auto table = std::make_unique<HotkeyBindingWidget>();
        table->show();
        return table;
    }

private slots:
    void initTestCase()
    {
        // A QSettings built without arguments takes its storage location from these two names, so
        // they are set before the tests touch any settings.
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
        // If a check fails here, Qt Test runs none of the test functions, so they can use the
        // input controller without testing it for null.
        QVERIFY(initSdl());
        InputState::instance()->initialize();
        QVERIFY(InputState::instance()->getInputController());
    }

    void cleanupTestCase()
    {
        // Reverse of the setup order: the input state is shut down while SDL is still running.
        InputState::instance()->shutdown();
        SDL_Quit();
    }

    // Runs before every test function and every data row. The hotkeys and the block live in
    // singletons, so a rebinding, or a block left by a test that failed while waiting, would
    // otherwise reach the next test.
    void init()
    {
        ActionHotkeySettings::instance()->resetToDefaults();
        InputState::instance()->setUIInputBlocked(0);
    }

    void keyboardRowsShowTheDefaultKeys()
    {
        const auto table = shownTable();
        const QList<HotkeyBindingRow*> all = rows(*table);
        QCOMPARE(all.size(), 6);
        QStringList names;
        // Row i must carry action i, which is what allows the other tests to write
        // rows(...).at(ActionHotkeySettings::Play).
        for (int i = 0; i < all.size(); ++i) {
            QCOMPARE(all.at(i)->action(), i);
            names.append(all.at(i)->findChild<QLabel*>(QStringLiteral("descriptionLabel"))->text());
        }
        QCOMPARE(names, (QStringList{"Play", "Pause/Resume", "Restart", "Fast Forward", "Rewind", "Fullscreen"}));
        QCOMPARE(bindingTexts(*table), (QStringList{"Space", "P", "R", "Tab", "-", "F11"}));
        QCOMPARE(table->findChildren<QWidget*>(QStringLiteral("buttonContainer")).size(), 6);
        QVERIFY(!table->isListening());
    }

    // Binding a key that another action holds swaps the two: Play has Space and Pause/Resume has
    // P, so giving P to Play leaves Pause/Resume with Space rather than with no key.
    void keyForPlayTakesPauseResumesKey()
    {
        const auto table = shownTable();
        QSignalSpy changed(table.get(), &HotkeyBindingWidget::keyBindingChanged);
        click(rows(*table).at(ActionHotkeySettings::Play));
        QCOMPARE(bindingLabel(rows(*table).at(ActionHotkeySettings::Play))->text(), QStringLiteral("..."));
        QVERIFY(table->isListening());
        QCOMPARE(InputState::instance()->isUIInputBlocked(), 1);

        press(*table, Qt::Key_P);
        QCOMPARE(bindingTexts(*table).mid(0, 2), (QStringList{"P", "Space"}));
        // The swap changes two rows but is reported once, with the old and new key of the row that
        // was clicked.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Space"));
        QCOMPARE(changed.at(0).at(1).toString(), QStringLiteral("P"));
        QVERIFY(!table->isListening());
        QCOMPARE(InputState::instance()->isUIInputBlocked(), 0);
        // The labels alone could be right while the stored keys are not, so both sides of the swap
        // are also read back from the settings.
        QCOMPARE(ActionHotkeySettings::instance()->getKeyboardKey(ActionHotkeySettings::Play, "Keyboard"),
                 int(Qt::Key_P));
        QCOMPARE(ActionHotkeySettings::instance()->getKeyboardKey(ActionHotkeySettings::PauseResume, "Keyboard"),
                 int(Qt::Key_Space));
    }

    // Qt Test calls this function first because of its _data suffix, then runs the test of the
    // same name once per row.
    void everyWayOutOfWaitingLiftsTheBlock_data()
    {
        QTest::addColumn<WayOut>("way");
        QTest::newRow("escape") << WayOut::Escape;
        QTest::newRow("second click") << WayOut::SecondClick;
        QTest::newRow("hide") << WayOut::Hide;
        QTest::newRow("delete") << WayOut::Delete;
    }

    void everyWayOutOfWaitingLiftsTheBlock()
    {
        QFETCH(WayOut, way);
        // Not const, unlike in the other tests, because the Delete case resets the pointer.
        auto table = shownTable();
        QSignalSpy changed(table.get(), &HotkeyBindingWidget::keyBindingChanged);
        click(rows(*table).at(ActionHotkeySettings::Restart));
        QCOMPARE(InputState::instance()->isUIInputBlocked(), 1);
        switch (way) {
        case WayOut::Escape:
            press(*table, Qt::Key_Escape);
            break;
        case WayOut::SecondClick:
            click(rows(*table).at(ActionHotkeySettings::Restart));
            break;
        case WayOut::Hide:
            table->hide();
            break;
        case WayOut::Delete:
            // The table is destroyed while still waiting. InputState outlives it, so a block not
            // lifted on destruction would stay in force with nothing left to clear it.
            table.reset();
            break;
        }
        QCOMPARE(InputState::instance()->isUIInputBlocked(), 0);
        // The spy keeps its own record of signals, so it can still be read after the table is
        // gone.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(ActionHotkeySettings::instance()->getKeyboardKey(ActionHotkeySettings::Restart, "Keyboard"),
                 int(Qt::Key_R));
        // The pointer is null after the Delete case, so the table itself is checked only for the
        // other three.
        if (table) {
            QVERIFY(!table->isListening());
            QCOMPARE(bindingTexts(*table), (QStringList{"Space", "P", "R", "Tab", "-", "F11"}));
        }
    }

    // Clicking a second row cancels the first wait and starts a new one: Play shows Space again,
    // Fullscreen shows "...", and the block stays at 1. The next key then goes to Fullscreen
    // alone, turning F11 into F.
    void clickOnAnotherRowMovesTheWait()
    {
        const auto table = shownTable();
        click(rows(*table).at(ActionHotkeySettings::Play));
        click(rows(*table).at(ActionHotkeySettings::Fullscreen));
        QCOMPARE(bindingTexts(*table), (QStringList{"Space", "P", "R", "Tab", "-", "..."}));
        QCOMPARE(InputState::instance()->isUIInputBlocked(), 1);
        press(*table, Qt::Key_F);
        QCOMPARE(bindingTexts(*table), (QStringList{"Space", "P", "R", "Tab", "-", "F"}));
        QCOMPARE(InputState::instance()->isUIInputBlocked(), 0);
    }

    // Without a click on a row first, neither a key nor a controller button may change a binding
    // or emit a signal.
    void idleTableBindsNothing()
    {
        const auto table = shownTable();
        QSignalSpy changed(table.get(), &HotkeyBindingWidget::keyBindingChanged);
        QSignalSpy bound(table.get(), &HotkeyBindingWidget::controllerButtonBoundToHotkey);
        press(*table, Qt::Key_Q);
        table->handleControllerButton(0, 0, QStringLiteral("03000000de2800000112000001000000"));
        QCOMPARE(changed.size(), 0);
        QCOMPARE(bound.size(), 0);
        QCOMPARE(bindingTexts(*table), (QStringList{"Space", "P", "R", "Tab", "-", "F11"}));
    }

    // The pad's button reaches the table as the controls widget forwards it: a press from the polling thread.
    void padButtonBecomesAHotkeyUntilAKeyReplacesIt()
    {
        VirtualPad pad(VirtualPad::Gamepad, "Vistrel Hotkey Pad");
        InputController* controller = InputState::instance()->getInputController();
        // The pad is picked up asynchronously, so the test waits until the controller knows it
        // before using it.
        QVERIFY(waitForDevice(*controller, pad.id()));
        const QString guid = pad.guid();
        const auto table = shownTable();
        // Passing the table as context object runs the lambda in the table's thread, although the
        // signal comes from the polling thread, and drops the connection when the table is
        // destroyed.
        connect(controller->getWorker()->getEventProcessor(), &InputEventProcessor::inputEvent, table.get(),
                [&table](SDL_JoystickID, int sdlKey, int keyType, uint, int digitalValue, int16_t,
                         QString deviceIdentifier, int) {
                    // A value of 0 is the release of the button; forwarding it would count letting
                    // go as another press.
                    if (digitalValue != 0)
                        table->handleControllerButton(sdlKey, keyType, deviceIdentifier);
                });
        table->setDeviceIdentifier(guid);
        // Nothing is bound for this pad yet, so the rows show the keyboard keys.
        QCOMPARE(bindingTexts(*table), (QStringList{"Space", "P", "R", "Tab", "-", "F11"}));

        QSignalSpy bound(table.get(), &HotkeyBindingWidget::controllerButtonBoundToHotkey);
        click(rows(*table).at(ActionHotkeySettings::Rewind));
        pad.setButton(SDL_CONTROLLER_BUTTON_A, true);
        // The press arrives through the polling thread, so the event loop has to run until the
        // signal is seen.
        QTRY_COMPARE_WITH_TIMEOUT(bound.size(), 1, TimeoutMs);
        // Arguments are the button, the key type and the device: SDL_CONTROLLER_BUTTON_A is 0, and
        // the key type for it is 0 as well.
        QCOMPARE(bound.at(0).at(0).toInt(), 0);
        QCOMPARE(bound.at(0).at(1).toInt(), 0);
        QCOMPARE(bound.at(0).at(2).toString(), guid);
        QCOMPARE(bindingTexts(*table), (QStringList{"Space", "P", "R", "Tab", "a", "F11"}));
        // The button takes the key's place for this pad: the lookup under its GUID gives 0,
        // meaning no key.
        QCOMPARE(ActionHotkeySettings::instance()->getKeyboardKey(ActionHotkeySettings::Rewind, guid), 0);
        QCOMPARE(ActionHotkeySettings::instance()->getActionForControllerButton(0, 0, guid),
                 ActionHotkeySettings::Rewind);
        QCOMPARE(InputState::instance()->isUIInputBlocked(), 0);
        pad.setButton(SDL_CONTROLLER_BUTTON_A, false);

        // A key pressed while the pad is the selected device replaces its button, so button 0 no
        // longer leads to an action. The binding stays with the pad: the row shows W, yet the
        // "Keyboard" entry for Rewind is still minus.
        click(rows(*table).at(ActionHotkeySettings::Rewind));
        press(*table, Qt::Key_W);
        QCOMPARE(bindingTexts(*table), (QStringList{"Space", "P", "R", "Tab", "W", "F11"}));
        QCOMPARE(ActionHotkeySettings::instance()->getActionForControllerButton(0, 0, guid),
                 ActionHotkeySettings::None);
        QCOMPARE(ActionHotkeySettings::instance()->getKeyboardKey(ActionHotkeySettings::Rewind, "Keyboard"),
                 int(Qt::Key_Minus));
        // Still the one signal from the button press; binding W did not emit another.
        QCOMPARE(bound.size(), 1);
    }
};

// Creates the application object and runs the slots above. The moc file is included below because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestHotkeyBindingWidget)
#include "tst_hotkeybindingwidget.moc"
