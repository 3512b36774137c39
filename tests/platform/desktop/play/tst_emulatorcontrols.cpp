// test-labels: gui
// test-env: VISTREL_OWN_DISPLAY=1
#include "platform/common/Emulator.h"
#include "platform/desktop/play/EmulatorControls.h"
#include "platform/desktop/play/SavestateDropdownWidget.h"
#include "platform/desktop/play/TogglableChangingButton.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include "../../common/GamePicture.h"
#include "support/ConnectionWarnings.h"

#include "support/AccessibleAction.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

// The bar over a real game view showing a still picture; the host is not involved in what the bar decides alone.
class TestEmulatorControls : public QObject
{
    Q_OBJECT

    static constexpr int shortResetCooldownMs = 300;

    // Owns view and controls as their Qt parent. Both raw pointers dangle once page is reset, so
    // whoever replaces the page must set them again.
    std::unique_ptr<QWidget> page;
    Emulator* view = nullptr;
    EmulatorControls* controls = nullptr;

    // Builds the page with the game view and the bar's widget over it, both filling the same
    // rectangle, so a position in controls is the same position in the view. Returns false if the
    // window is not exposed in time or the view does not run after its first frame.
    bool open(int width, int height)
    {
        page = std::make_unique<QWidget>();
        page->resize(width, height);
        view = new Emulator(nullptr, page.get());
        view->setGeometry(0, 0, width, height);
        // Created after the view, it is the later sibling and lies on top, so it gets the pointer
        // events.
        controls = new EmulatorControls(view, page.get());
        controls->setGeometry(0, 0, width, height);
        page->show();
        if (!QTest::qWaitForWindowExposed(page.get()))
            return false;
        view->setPixelFormat(RETRO_PIXEL_FORMAT_RGB565);
        view->configureEmulator(retro_system_info{}, GamePicture::geometry());
        const QByteArray frame = GamePicture::frame();
        view->videoRefresh(frame.constData(), GamePicture::Width, GamePicture::Height, GamePicture::Width * 2);
        return view->isRunning();
    }

    // Qt drops a move to where the pointer already is, and every test's window opens at the same place.
    // Through the window's own event queue, not the display's shared pointer, which tests running beside this one
    // move too; enter and leave follow as for a real pointer.
    static void movePointer(QWidget* widget, QPoint position)
    {
        // The event goes to the top-level window, so the position has to be mapped from the widget
        // to that window first.
        QWidget* top = widget->window();
        QTest::mouseMove(top->windowHandle(), widget->mapTo(top, position));
    }

    // Moves the pointer over the game, which brings up the bar unless the pointer is captured.
    void wake()
    {
        // Static, so that the count runs on from test to test: x goes 101, 102 up to 149, then
        // 100, and two calls in a row never aim at the same point, which Qt would drop.
        static int nudge = 0;
        movePointer(controls, QPoint(100 + (++nudge % 50), 100));
    }

    static void setOption(const QString& key, const QString& value) { SettingsStore::instance()->setValue(key, value); }

private slots:
    void initTestCase()
    {
        failOnConnectionWarnings();
        // A skip in initTestCase() skips every test of the class, so none of them has to check the
        // platform again.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
        setOption(SettingsKeys::TESSIK_PIXEL_PERFECT, QStringLiteral("ON"));
    }

    void init()
    {
        failOnConnectionWarnings();
        QVERIFY(open(800, 600));
    }

    // The page goes first, so no bar is alive while the options change. Removing the keys, rather
    // than storing OFF, brings back the defaults that buttonsFollowTheirOptions() checks. A test
    // that sets a further option must add its key here. The pixel-perfect option stays, as it is
    // set just once for the whole run.
    void cleanup()
    {
        page.reset();
        for (const QString& key : {SettingsKeys::TESSIK_CONTROLS_ALWAYS_VISIBLE, SettingsKeys::TESSIK_REWIND_ENABLED,
                                   SettingsKeys::TESSIK_FAST_FORWARD_ENABLED, SettingsKeys::TESSIK_SOFT_RESET_ENABLED,
                                   SettingsKeys::TESSIK_SAVESTATE_ENABLED, SettingsKeys::TESSIK_PIP_ENABLED})
            SettingsStore::instance()->remove(key);
    }

    // Checks the state right after opening. The object names matter beyond this test:
    // buttonsFollowTheirOptions() finds the buttons by them.
    void buttonsCarryTheirNames()
    {
        const QList<QPair<QPushButton*, QString>> plain{
            {controls->resetButton, "reset"},     {controls->settingsButton, "settings"},
            {controls->shadersButton, "shaders"}, {controls->savestateButton, "savestate"},
            {controls->mouseButton, "mouse"},     {controls->pipButton, "pip"},
            {controls->cameraButton, "camera"},   {controls->achievementsButton, "achievements"}};
        for (const auto& [button, name] : plain) {
            QCOMPARE(button->objectName(), name);
            QCOMPARE(button->accessibleName(), QStringLiteral("EmulatorControls::") + name);
            QVERIFY(button->isCheckable());
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
        QCOMPARE(controls->getBar()->objectName(), QStringLiteral("container"));
        QVERIFY(controls->playButton->isChecked());
        // isHidden() tells whether the button itself was hidden. isVisible() would be false for
        // every button here, because the bar around them is not shown yet.
        QVERIFY(controls->mouseButton->isHidden());
        QVERIFY(controls->cameraButton->isHidden());
        QVERIFY(controls->achievementsButton->isHidden());
        QVERIFY(!controls->getBar()->isVisible());
    }

    // A reset also ends a running rewind by unchecking its button, and does so without
    // onRewindPress.
    void secondResetWithinCooldownIsIgnored()
    {
        // Clicks in a row still fall within a short cool-down.
        controls->setResetCooldown(shortResetCooldownMs);
        QSignalSpy resets(controls, &EmulatorControls::onSoftwareResetPress);
        QSignalSpy rewinds(controls, &EmulatorControls::onRewindPress);
        controls->rewindButton->setChecked(true);
        controls->resetButton->click();
        QCOMPARE(resets.size(), 1);
        QVERIFY(!controls->rewindButton->isChecked());
        QCOMPARE(rewinds.size(), 0);
        controls->resetButton->click();
        QCOMPARE(resets.size(), 1);
        // Each poll clicks again, far more often than every 300 ms, so this passes only if an
        // ignored click does not start the cool-down anew. The macro evaluates the expression once
        // more for its final comparison; that extra click falls into the new cool-down and leaves
        // the count at 2.
        QTRY_COMPARE_WITH_TIMEOUT((controls->resetButton->click(), resets.size()), 2, shortResetCooldownMs + 5000);
    }

    void speedButtonChecksPlay_data()
    {
        QTest::addColumn<bool>("fastForward");
        QTest::newRow("fast-forward") << true;
        QTest::newRow("rewind") << false;
    }

    // Runs once for each speed button, with the other one as its counterpart. Switching a mode on
    // checks play and silently unchecks the other mode; switching it off leaves both as they are.
    void speedButtonChecksPlay()
    {
        QFETCH(bool, fastForward);
        TogglableChangingButton* pressed = fastForward ? controls->fastForwardButton : controls->rewindButton;
        TogglableChangingButton* other = fastForward ? controls->rewindButton : controls->fastForwardButton;
        QSignalSpy fastForwards(controls, &EmulatorControls::onFastForwardPress);
        QSignalSpy rewinds(controls, &EmulatorControls::onRewindPress);
        QSignalSpy& own = fastForward ? fastForwards : rewinds;
        QSignalSpy& others = fastForward ? rewinds : fastForwards;

        // Play is checked after opening, so it is cleared first; otherwise the check after the
        // click would prove nothing.
        controls->playButton->setChecked(false);
        other->setChecked(true);
        pressed->click();
        QVERIFY(controls->playButton->isChecked());
        QVERIFY(!other->isChecked());
        // The other mode's button was unchecked, yet no signal came from it: a listener hears only
        // of the mode that was clicked.
        QCOMPARE(others.size(), 0);
        QCOMPARE(own.size(), 1);
        QCOMPARE(own.at(0).at(0).toBool(), true);
        // Only fast-forward is checked for a second argument, the speed factor. When the mode is
        // ended by stopHiddenModes() that factor is 0.
        if (fastForward)
            QCOMPARE(own.at(0).at(1).toInt(), EmulatorControls::FastForwardMultiplier);

        // Turning it off touches neither of the others.
        controls->playButton->setChecked(false);
        // An odd state on purpose, with play off and the other mode on, so that any change made by
        // switching off would show.
        other->setChecked(true);
        pressed->click();
        QVERIFY(!controls->playButton->isChecked());
        QVERIFY(other->isChecked());
        QCOMPARE(own.size(), 2);
        QCOMPARE(own.at(1).at(0).toBool(), false);
    }

    // The button column holds object names. Of these five buttons only fast-forward is shown while
    // its option is not stored.
    void buttonsFollowTheirOptions_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("shownByDefault");
        QTest::newRow("rewind") << SettingsKeys::TESSIK_REWIND_ENABLED << "rewind" << false;
        QTest::newRow("fast-forward") << SettingsKeys::TESSIK_FAST_FORWARD_ENABLED << "fastforward" << true;
        QTest::newRow("reset") << SettingsKeys::TESSIK_SOFT_RESET_ENABLED << "reset" << false;
        QTest::newRow("savestate") << SettingsKeys::TESSIK_SAVESTATE_ENABLED << "savestate" << false;
        QTest::newRow("pip") << SettingsKeys::TESSIK_PIP_ENABLED << "pip" << false;
    }

    void buttonsFollowTheirOptions()
    {
        QFETCH(QString, key);
        QFETCH(QString, button);
        QFETCH(bool, shownByDefault);
        auto* widget = controls->findChild<QPushButton*>(button);
        QVERIFY(widget);
        // The key is not stored at this point, so this applies the default; the later calls apply
        // an explicit ON and OFF.
        controls->applyButtonSettings();
        QCOMPARE(!widget->isHidden(), shownByDefault);
        setOption(key, QStringLiteral("ON"));
        controls->applyButtonSettings();
        QVERIFY(!widget->isHidden());
        setOption(key, QStringLiteral("OFF"));
        controls->applyButtonSettings();
        QVERIFY(widget->isHidden());
    }

    // A screen reader or switch user works the bar's toggles through their accessible action, as a pointer does.
    void barTogglesAnswerTheAccessibleAction()
    {
        // The rewind button is hidden by default, so it is switched on before its action is used.
        setOption(SettingsKeys::TESSIK_REWIND_ENABLED, QStringLiteral("ON"));
        controls->applyButtonSettings();
        QSignalSpy fastForwards(controls, &EmulatorControls::onFastForwardPress);
        QSignalSpy rewinds(controls, &EmulatorControls::onRewindPress);
        QSignalSpy fullscreens(controls, &EmulatorControls::onFullscreenToggle);
        QSignalSpy lists(controls, &EmulatorControls::onSavestateDropdownToggle);

        QVERIFY(triggerFirstAccessibleAction(controls->fastForwardButton));
        QCOMPARE(fastForwards.size(), 1);
        QCOMPARE(fastForwards.at(0).at(0).toBool(), true);
        // The same action works as a toggle: the first call switches fast-forward on, the second
        // one off again.
        QVERIFY(triggerFirstAccessibleAction(controls->fastForwardButton));
        QCOMPARE(fastForwards.size(), 2);
        QCOMPARE(fastForwards.at(1).at(0).toBool(), false);
        QVERIFY(!controls->fastForwardButton->isChecked());

        QVERIFY(triggerFirstAccessibleAction(controls->rewindButton));
        QCOMPARE(rewinds.size(), 1);
        QCOMPARE(rewinds.at(0).at(0).toBool(), true);
        QVERIFY(triggerFirstAccessibleAction(controls->fullscreenButton));
        QCOMPARE(fullscreens.size(), 1);
        QCOMPARE(fullscreens.at(0).at(0).toBool(), true);
        // The savestate option is left at its default, which hides this button, and its action
        // opens the list all the same.
        QVERIFY(triggerFirstAccessibleAction(controls->savestateButton));
        QCOMPARE(lists.size(), 1);
        QCOMPARE(lists.at(0).at(0).toBool(), true);
        QVERIFY(controls->getSavestateDropdown()->isVisible());
    }

    // A mode whose button has been hidden could no longer be switched off by hand, so
    // stopHiddenModes() ends it and signals that.
    void hiddenSpeedModesEnd()
    {
        setOption(SettingsKeys::TESSIK_REWIND_ENABLED, QStringLiteral("ON"));
        controls->applyButtonSettings();
        // Clicked before the spies exist, so they count only what hiding the button brings about.
        controls->fastForwardButton->click();
        QSignalSpy fastForwards(controls, &EmulatorControls::onFastForwardPress);
        QSignalSpy rewinds(controls, &EmulatorControls::onRewindPress);
        setOption(SettingsKeys::TESSIK_FAST_FORWARD_ENABLED, QStringLiteral("OFF"));
        controls->applyButtonSettings();
        controls->stopHiddenModes();
        QCOMPARE(fastForwards.size(), 1);
        QCOMPARE(fastForwards.at(0).at(0).toBool(), false);
        QCOMPARE(fastForwards.at(0).at(1).toInt(), 0);
        QVERIFY(!controls->fastForwardButton->isChecked());
        // Rewind was not running, so it gets no signal to end.
        QCOMPARE(rewinds.size(), 0);

        QSignalSpy pipEnds(controls, &EmulatorControls::onPiPDisabled);
        controls->stopHiddenModes();
        QCOMPARE(pipEnds.size(), 0);
        // The PiP button is hidden by default, so a view in PiP mode counts as a hidden mode too.
        // Before this line the same call signalled nothing.
        view->setPiPMode(true);
        controls->stopHiddenModes();
        QCOMPARE(pipEnds.size(), 1);
        // Fast-forward has already ended and is not signalled a second time.
        QCOMPARE(fastForwards.size(), 1);
    }

    void buttonsOverTheGameAreSignalled()
    {
        QSignalSpy presses(controls, &EmulatorControls::onMousePressEvent);
        QSignalSpy releases(controls, &EmulatorControls::onMouseReleaseEvent);
        QTest::mousePress(controls, Qt::RightButton, Qt::NoModifier, QPoint(150, 150));
        QTest::mouseRelease(controls, Qt::RightButton, Qt::NoModifier, QPoint(150, 150));
        QTRY_COMPARE(releases.size(), 1);
        QCOMPARE(presses.size(), 1);
        // The flags give the buttons held after the event: the right button sets the second flag
        // on the press, and on the release all three are false.
        QCOMPARE(presses.at(0), (QList<QVariant>{false, true, false}));
        QCOMPARE(releases.at(0), (QList<QVariant>{false, false, false}));
    }

    void pointerMoveShowsTheBarUntilIdle()
    {
        QSignalSpy shows(controls, &EmulatorControls::onShow);
        wake();
        QTRY_VERIFY(controls->getBar()->isVisible());
        QCOMPARE(shows.size(), 1);
        QCOMPARE(controls->getBar()->size(), QSize(480, EmulatorControls::BarHeight));
        // The wait is long because pointer events from other windows can restart the idle time.
        QTRY_VERIFY_WITH_TIMEOUT(!controls->getBar()->isVisible(), 20000);
        QCOMPARE(controls->cursor().shape(), Qt::BlankCursor);
    }

    // hide() returns whether the bar went away: it refuses while the pointer is over the bar, and
    // hide(true) overrides that.
    void pointerOverTheBarKeepsItShown()
    {
        wake();
        QTRY_VERIFY(controls->getBar()->isVisible());
        movePointer(controls->getBar(), controls->getBar()->rect().center());
        // Checked first, so that the refusal below can only be put down to the pointer.
        QVERIFY(controls->getBar()->underMouse());
        QVERIFY(!controls->hide());
        QVERIFY(controls->getBar()->isVisible());
        QVERIFY(controls->hide(true));
        QVERIFY(!controls->getBar()->isVisible());
    }

    // The text "yes" must keep the bar shown just as ON does.
    void alwaysVisibleBarStays_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("ON") << QStringLiteral("ON");
        QTest::newRow("any other text") << QStringLiteral("yes");
    }

    void alwaysVisibleBarStays()
    {
        QFETCH(QString, value);
        setOption(SettingsKeys::TESSIK_CONTROLS_ALWAYS_VISIBLE, value);
        wake();
        QTRY_VERIFY(controls->getBar()->isVisible());
        // Without the option this click hides the bar at once, as fullscreenHidesTheBarAtOnce()
        // shows.
        controls->fullscreenButton->click();
        QVERIFY(controls->getBar()->isVisible());
        QTimer* hideTimer = nullptr;
        // The idle timer has no accessor, so it is picked from the direct children by its interval
        // and single-shot flag. This must come before start(0) below, which overwrites the
        // interval.
        for (QTimer* timer : controls->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (timer->interval() == EmulatorControls::HideDelayMs && timer->isSingleShot())
                hideTimer = timer;
        }
        QVERIFY(hideTimer);
        // Due at once: on a shared display other windows' comings and goings restart the idle time again and again.
        QSignalSpy fired(hideTimer, &QTimer::timeout);
        // Fires on the next pass of the event loop, and the bar has to survive it.
        hideTimer->start(0);
        QTRY_VERIFY_WITH_TIMEOUT(!fired.isEmpty(), 20000);
        QVERIFY(controls->getBar()->isVisible());
    }

    void fullscreenHidesTheBarAtOnce()
    {
        // With the option on, fullscreen is the only reason left for the PiP button to be hidden,
        // and it has to come back afterwards.
        setOption(SettingsKeys::TESSIK_PIP_ENABLED, QStringLiteral("ON"));
        QSignalSpy toggles(controls, &EmulatorControls::onFullscreenToggle);
        wake();
        QTRY_VERIFY(controls->getBar()->isVisible());
        // A plain hide() would refuse with the pointer here, so the bar can only go if fullscreen
        // forces it.
        movePointer(controls->getBar(), controls->getBar()->rect().center());
        controls->fullscreenButton->click();
        QVERIFY(!controls->getBar()->isVisible());
        QVERIFY(controls->pipButton->isHidden());
        controls->fullscreenButton->click();
        QVERIFY(!controls->pipButton->isHidden());
        QCOMPARE(toggles.size(), 2);
        QCOMPARE(toggles.at(0).at(0).toBool(), true);
    }

    // Arguments 2 and 3 of onMouseMoveEvent are the position on the picture, from -32767 at its
    // left or top edge, through 0 in the middle, towards 32767 at the far edge.
    void pointerMapsOntoThePicture()
    {
        // The viewport is in device pixels and the pointer in logical ones; the sums below mix
        // them and hold only at ratio 1.
        if (view->devicePixelRatioF() != 1.0)
            QSKIP("needs a display with device pixel ratio 1");
        const ViewportInfo info = view->getViewportInfo();
        // 800x600 holds the 160x144 picture four times: 600 / 144 is 4.17, cut to 4, which gives
        // 640x576.
        QCOMPARE(QSize(info.width, info.height), QSize(640, 576));
        QSignalSpy moves(controls, &EmulatorControls::onMouseMoveEvent);
        QSignalSpy ends(controls, &EmulatorControls::onMouseEndEvent);
        movePointer(controls, QPoint(info.x, info.y));
        QTRY_VERIFY(!moves.isEmpty());
        QCOMPARE(moves.last().at(2).toInt(), -32767);
        QCOMPARE(moves.last().at(3).toInt(), -32767);
        // Half of the picture's width of 640 is 320, so x maps to 0.
        movePointer(controls, QPoint(info.x + 320, info.y + 10));
        QTRY_COMPARE(moves.last().at(2).toInt(), 0);
        // Outside the picture the position stays on its edge.
        movePointer(controls, QPoint(info.x - 40, info.y + 10));
        QTRY_COMPARE(moves.last().at(2).toInt(), -32767);
        // Leaving the picture is signalled separately, besides the move with its clamped position.
        QTRY_VERIFY(!ends.isEmpty());
    }

    // While captured, the pointer moves a virtual cursor that leaves the picture on one side and
    // comes back in on the other.
    void capturedPointerWrapsAroundThePicture()
    {
        if (view->devicePixelRatioF() != 1.0)
            QSKIP("needs a display with device pixel ratio 1");
        const ViewportInfo info = view->getViewportInfo();
        const QPoint centre = controls->rect().center();
        QCOMPARE(controls->getVirtualCursor(), centre);
        wake();
        QTRY_VERIFY(controls->getBar()->isVisible());
        // Entering capture mode hides the bar, and show() refuses until the mode ends.
        controls->mouseButton->click();
        QVERIFY(controls->isCaptureMode());
        QVERIFY(!controls->getBar()->isVisible());
        QVERIFY(view->isMouseCaptured());
        QVERIFY(!controls->show());

        // Every move is measured from the widget's centre; going back there between moves moves nothing.
        QSignalSpy moves(controls, &EmulatorControls::onMouseMoveEvent);
        const int start = controls->getVirtualCursor().x();
        const int steps = 7;
        // The step back to the centre also makes the next step a real move, since Qt would drop a
        // repeated position.
        for (int i = 0; i < steps; ++i) {
            movePointer(controls, centre + QPoint(100, 0));
            movePointer(controls, centre);
        }
        QVERIFY(start + steps * 100 > info.x + info.width);
        // Starting from x 399, seven steps of 100 reach 1099. With the picture at x 80 and 640
        // wide, (1099 - 80) % 640 is 379, so the cursor ends at 459.
        QTRY_COMPARE(controls->getVirtualCursor().x(), info.x + (start + steps * 100 - info.x) % info.width);
        QVERIFY(
            std::any_of(moves.cbegin(), moves.cend(), [](const QList<QVariant>& m) { return m.at(0).toInt() > 0; }));
        // The upper end is excluded because the remainder stays below the width: a cursor that
        // reaches the right edge is already back at the left one.
        for (const QList<QVariant>& move : moves)
            QVERIFY(move.at(2).toInt() >= -32767 && move.at(2).toInt() < 32767);

        // enable() is the way out of capture mode: it brings back the bar and unchecks the mouse
        // button.
        controls->enable();
        QVERIFY(!controls->isCaptureMode());
        QVERIFY(controls->getBar()->isVisible());
        QVERIFY(!controls->mouseButton->isChecked());
    }

    // Replaces the page from init() by one whose view never got a frame. With no picture to
    // measure against, the position must come out as 0.
    void emptyPictureGivesTheOrigin()
    {
        // The old page is destroyed before the new one is built, so two game views never exist
        // side by side.
        page.reset();
        page = std::make_unique<QWidget>();
        view = new Emulator(nullptr, page.get());
        controls = new EmulatorControls(view, page.get());
        controls->resize(300, 200);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QSignalSpy moves(controls, &EmulatorControls::onMouseMoveEvent);
        movePointer(controls, QPoint(250, 150));
        QTRY_VERIFY(!moves.isEmpty());
        QCOMPARE(moves.last().at(2).toInt(), 0);
        QCOMPARE(moves.last().at(3).toInt(), 0);
        // Moves are still signalled after disable(), and there too x stays at 0.
        controls->disable();
        movePointer(controls, QPoint(10, 10));
        QTRY_VERIFY(moves.size() >= 2);
        QCOMPARE(moves.last().at(2).toInt(), 0);
    }
};

QTEST_MAIN(TestEmulatorControls)
#include "tst_emulatorcontrols.moc"
