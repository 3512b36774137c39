// test-labels: integration gui
// test-timeout: 240
// test-env: VISTREL_OWN_DISPLAY=1
#include "emulation/RAController.h"
#include "emulation/RetroCore.h"
#include "emulation/RewindManager.h"
#include "emulation/SavestateManager.h"
#include "input/ActionHotkeySettings.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/app/VistrelApp.h"
#include "platform/desktop/integrations/RAAchievementsWindow.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/play/EmulatorContainer.h"
#include "platform/desktop/play/EmulatorControls.h"
#include "platform/desktop/play/FpsWidget.h"
#include "platform/desktop/play/NotificationAreaWidget.h"
#include "platform/desktop/play/NotificationWidget.h"
#include "platform/desktop/play/RAFeedbackWidget.h"
#include "platform/desktop/play/TogglableChangingButton.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ThreadDrain.h"

#include "../app/MockReaderProgram.h"
#include "support/ConnectionWarnings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Through the window system's event queue, not the shared display's pointer, so that other tests' windows on that
// display cannot take the events; enter and leave follow as for a real pointer.
void movePointer(QWidget* widget, QPoint position)
{
    // Only the top-level widget is sure to have a window handle, so the event goes to that window
    // and the position is first converted from the widget's coordinates to the window's.
    QWidget* top = widget->window();
    QTest::mouseMove(top->windowHandle(), widget->mapTo(top, position));
}

// A missing label and an empty one both give an empty string, so a check that the text is empty
// cannot tell the two apart.
QString cardText(NotificationWidget* card, const QString& name)
{
    auto* label = card->findChild<QLabel*>(name);
    return label ? label->text() : QString();
}

// Gives the first card in the area's list with exactly this title, or null when there is none. The
// null lets QTRY_VERIFY poll until the card comes; callers then look the card up again to read its
// other labels.
NotificationWidget* cardTitled(NotificationAreaWidget* area, const QString& title)
{
    for (NotificationWidget* card : area->getNotifications()) {
        if (cardText(card, QStringLiteral("title")) == title)
            return card;
    }
    return nullptr;
}

} // namespace

// The play view in the whole program: the simulated reader's generated cartridge played with the built-in core.
class TestPlayView : public QObject
{
    Q_OBJECT

public:
    explicit TestPlayView(VistrelApp* app) : app(app) {}

private slots:
    void init() { failOnConnectionWarnings(); }
    // QtTest runs these slots in the order they are declared, and they share one game:
    // startShowsThePlayView starts it and quitClearsTheOverlay ends it. Some also need what an
    // earlier one left, so moving one can break others: failedLoadShowsACard needs slot 0 still
    // empty, and the last one expects cards and an indicator still on the overlay.
    void initTestCase();
    void startShowsThePlayView();
    void barFollowsThePointer();
    void barStaysWhileHoveredOrPinned();
    void pointerMapsIntoThePicture();
    void fpsCounterMeasuresTheGame();
    void failedLoadShowsACard();
    void savedStateLeavesThumbnailAndCard();
    void rewindShowsTheOverlay();
    void escapeAndCancelPlayOn();
    void playButtonStopsTheFrames();
    void savestateListPausesWhilePlaying();
    void hotkeysFollowTheirOptions();
    void smallWindowTakesTheBarAway();
    void achievementEventsReachTheOverlay();
    void quitClearsTheOverlay();

private:
    // Distinct colours inside the picture, every third pixel.
    int pictureColours();
    QTimer* hideTimer() const;
    void answerQuitBox(QMessageBox::StandardButton answer);

    VistrelApp* app = nullptr;
    // This and the pointers below stay null until initTestCase fills them from the running
    // program. The test only borrows them and deletes none.
    Window* window = nullptr;
    ViewRouter* router = nullptr;
    Emulator* emulator = nullptr;
    EmulatorContainer* container = nullptr;
    EmulatorControls* controls = nullptr;
};

void TestPlayView::initTestCase()
{
    // QtTest calls init() only before the test functions, not before initTestCase, so the check is
    // set here as well.
    failOnConnectionWarnings();
    // Without a DISPLAY, main selects the offscreen platform, which ends up here. A skip in
    // initTestCase skips the test functions too, so none of them meets the null pointers.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
    window = app->getWindow();
    router = window->getRouter();
    emulator = window->getEmulator();
    container = router->getEmulatorContainer();
    controls = container->getControls();
    QVERIFY(controls);
}

void TestPlayView::startShowsThePlayView()
{
    // The display's real pointer is parked off the window: its own enter and motion events would show the bar.
    window->setGeometry(0, 0, 1150, 720);
    QCursor::setPos(window->screen()->geometry().bottomRight());
    QTRY_COMPARE_WITH_TIMEOUT(router->currentIndex(), int(ViewRouter::GameLauncher), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(RetroCore::instance()->isCoreLoaded(), 30000);
    // The spy is made before the click, so that a signal sent during the click itself is counted.
    QSignalSpy ready(emulator, &Emulator::onReady);
    router->getCartDetailsWidget()->getStartControllerWidget()->getStartButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 30000);
    QCOMPARE(router->currentIndex(), int(ViewRouter::EmulatorView));
    QVERIFY(container->isVisible());
    QCOMPARE(emulator->parentWidget(), container);
    QVERIFY(controls->playButton->isChecked());
    QVERIFY(!controls->getAchievementsWindow()->isVisible());
    // Polled because the picture's size may still be zero when the game reports ready; the later
    // tests compute positions and sizes from it.
    QTRY_VERIFY(emulator->getViewportInfo().width > 0);
}

void TestPlayView::barFollowsThePointer()
{
    QWidget* bar = controls->findChild<QWidget*>(QStringLiteral("container"));
    QVERIFY(bar);
    // The bar must be gone first, or its being visible after the move would prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), 10000);
    movePointer(controls, QPoint(controls->width() / 2, 40));
    QTRY_VERIFY(bar->isVisible());
    // The width is cut to whole pixels, not rounded: controls 1001 px wide give 600.6, so a bar of
    // 600 by 50.
    QCOMPARE(bar->size(), QSize(int(0.6 * controls->width()), 50));
    QCOMPARE(controls->geometry(), emulator->geometry());
    // The point at y = height is just below the bar's last row. Mapped to the container, which is
    // also the emulator's parent, it can be compared with the emulator's geometry, and the gap
    // under the bar must be 50 px.
    const int barBottom = bar->mapTo(container, QPoint(0, bar->height())).y();
    QCOMPARE(emulator->geometry().y() + emulator->height() - barBottom, 50);

    // Started before the move: the move is delivered inside the call, which may then wait.
    QElapsedTimer sinceMove;
    sinceMove.start();
    movePointer(controls, QPoint(controls->width() / 2, 60));
    // The timer that hideTimer() looks for runs for 3250 ms. Less 5 % that is 3087.5, hence the
    // lower limit of 3087 below; the 20 s here only bound the wait.
    QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), 20000);
    // A coarse timer may fire up to 5 % early; a loaded machine may run it late.
    QVERIFY2(sinceMove.elapsed() >= 3087, qPrintable(QString::number(sinceMove.elapsed())));
}

void TestPlayView::barStaysWhileHoveredOrPinned()
{
    QWidget* bar = controls->findChild<QWidget*>(QStringLiteral("container"));
    QTimer* timer = hideTimer();
    QVERIFY(timer);
    movePointer(controls, QPoint(controls->width() / 2, 40));
    QTRY_VERIFY(bar->isVisible());
    // Waiting for the timeout itself shows that the countdown ran out under the pointer and the
    // bar stayed. Checking the bar alone could pass simply because the time was not yet up.
    QSignalSpy fired(timer, &QTimer::timeout);
    movePointer(bar, bar->rect().center());
    QVERIFY(bar->underMouse());
    QTRY_VERIFY_WITH_TIMEOUT(!fired.isEmpty(), 10000);
    QVERIFY(bar->isVisible());
    QVERIFY(controls->isShown());

    // The general screen's row as it stores its choice; the row and its save are tested with that screen.
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_CONTROLS_ALWAYS_VISIBLE, QStringLiteral("ON"));
    fired.clear();
    movePointer(controls, QPoint(controls->width() / 2, 40));
    QVERIFY(!bar->underMouse());
    // Pinned, the bar does not start the timer again once it has fired.
    QTRY_VERIFY_WITH_TIMEOUT(!fired.isEmpty() && !timer->isActive(), 10000);
    QVERIFY(bar->isVisible());
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_CONTROLS_ALWAYS_VISIBLE, QStringLiteral("OFF"));
    // The pinned bar left the timer stopped, so a new pointer move is needed to begin the
    // countdown that takes the bar away again.
    movePointer(controls, QPoint(controls->width() / 2, 50));
    QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), 20000);
}

void TestPlayView::pointerMapsIntoThePicture()
{
    // The viewport is given in device pixels while widgets use logical ones, so each value is
    // divided by the ratio: 640 device pixels at a ratio of 2 are 320 here. A ratio of zero or
    // less counts as 1, which avoids a division by zero.
    const ViewportInfo info = emulator->getViewportInfo();
    const double ratio = info.devicePixelRatio > 0 ? info.devicePixelRatio : 1.0;
    const int left = int(info.x / ratio);
    const int top = int(info.y / ratio);
    const int width = int(info.width / ratio);
    const int height = int(info.height / ratio);
    QVERIFY(width > 100 && height > 100);
    QSignalSpy moves(controls, &EmulatorControls::onMouseMoveEvent);

    movePointer(controls, QPoint(left, top));
    QTRY_VERIFY(!moves.isEmpty());
    // Arguments 2 and 3 are the position within the picture, on a scale that starts at -32767 at
    // the left and top edges and has 0 in the middle.
    QCOMPARE(moves.last().at(2).toInt(), -32767);
    QCOMPARE(moves.last().at(3).toInt(), -32767);
    movePointer(controls, QPoint(left + width / 2, top + height / 2));
    QTRY_COMPARE(moves.size(), 2);
    const int centreX = moves.last().at(2).toInt();
    // An even width has its middle exactly at width / 2. An odd one is half a pixel off: with 641
    // px the pointer is at 320 instead of 320.5, so the result may differ from 0 by up to one
    // pixel's share of the scale, 65534 / 641 = 102.
    if (width % 2 == 0)
        QCOMPARE(centreX, 0);
    else
        QVERIFY2(qAbs(centreX) <= 32767 * 2 / width, qPrintable(QString::number(centreX)));

    // Captured: the pointer is held at the centre and a move past the right edge comes back on the left.
    emulator->setMouseCaptured(true);
    QVERIFY(controls->isCaptureMode());
    const QPoint centre = controls->rect().center();
    const QPoint start = controls->getVirtualCursor();
    // The distance takes the virtual cursor 5 px past the right edge. With left 100, width 600 and
    // the cursor at 400 it is 305, which leads to 705; wrapped round by the picture's width that
    // is 105, within the 100 to 119 accepted below.
    const int past = left + width - start.x() + 5;
    moves.clear();
    movePointer(controls, centre + QPoint(past, 0));
    QTRY_VERIFY(!moves.isEmpty());
    const int x = controls->getVirtualCursor().x();
    QVERIFY2(x >= left && x < left + 20, qPrintable(QStringLiteral("%1 from %2").arg(x).arg(start.x())));
    QVERIFY2(moves.first().at(2).toInt() < -32000, qPrintable(moves.first().at(2).toString()));
    // Released again, because the later tests move the pointer by its real position.
    emulator->setMouseCaptured(false);
    QVERIFY(!controls->isCaptureMode());
}

void TestPlayView::fpsCounterMeasuresTheGame()
{
    QLabel* label = container->getFpsWidget()->getLabel();
    QCOMPARE(label->accessibleName(), QStringLiteral("FpsWidget::fpsLabel"));
    // The counter starts hidden because main stores its setting as OFF before the tests run.
    QVERIFY(!label->isVisible());
    // The frames as the view receives them, from the display update that shows the counter on: on a loaded
    // machine the host falls behind its 59.73 frames per second, and the counter must follow what is really shown.
    struct Pace
    {
        // Nanoseconds since the clock was started, one entry for each frame that comes after the
        // counter is seen.
        QList<qint64> arrivals;
        QElapsedTimer clock;
        // Used as a flag: -1 until a display update finds the counter visible, 0 from then on.
        // Frames are recorded only once it is 0.
        qsizetype first = -1;
        double meanRate = 0;
        double weightedRate = 0;
        QString shown;
    };
    // Shared with the queued calls that may still be on their way after the disconnection.
    auto pace = std::make_shared<Pace>();
    pace->clock.start();
    // As the context of both connections it has their lambdas run on this thread, so the figures
    // need no lock. Its end at the close of the function also ends the connections.
    QObject receiver;
    connect(RetroCore::instance(), &RetroCore::onFrame, &receiver, [pace] {
        if (pace->first >= 0)
            pace->arrivals.append(pace->clock.nsecsElapsed());
    });
    QTimer* display = container->getFpsWidget()->findChild<QTimer*>();
    QVERIFY(display);
    // Runs after the counter's own display update, in the same turn of the event loop.
    connect(display, &QTimer::timeout, &receiver, [pace, label] {
        // The update that first finds the counter visible only opens the recording; rates are
        // worked out from the next updates on.
        if (pace->first < 0) {
            if (label->isVisible())
                pace->first = 0;
            return;
        }
        const QList<qint64>& t = pace->arrivals;
        // Twelve arrivals give eleven intervals. Below that no figures are set, and the text stays
        // empty, which is what the test waits on.
        if (t.size() < 12)
            return;
        double average = 0;
        // A running average of the intervals in microseconds: the plain mean for the first 30,
        // after which each new interval weighs 1/30. Intervals of 10000 and 20000 give 10000, then
        // 20000 / 2 + 10000 / 2 = 15000, and 1e6 / 15000 is 66.67 frames per second.
        for (qsizetype k = 1; k < t.size(); ++k) {
            const double n = double(qMin<qsizetype>(k, 30));
            average = (t.at(k) - t.at(k - 1)) / 1000.0 / n + average * (n - 1) / n;
        }
        pace->weightedRate = 1e6 / average;
        // There is one interval fewer than there are arrivals: 12 frames over 184 ms make 11 /
        // 0.184 = 59.78 per second.
        pace->meanRate = double(t.size() - 1) * 1e9 / double(t.last() - t.first());
        // Read in the same update as the two rates, so that the text and the figures it is
        // compared with belong to the same moment.
        pace->shown = label->text();
    });
    // The general screen's row as it stores its choice; the row and its save are tested with that screen.
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_FPS_COUNTER, QStringLiteral("ON"));
    QTRY_VERIFY_WITH_TIMEOUT(label->isVisible(), 2000);
    QCOMPARE(label->text(), QStringLiteral("FPS: 0.00"));
    QTRY_VERIFY_WITH_TIMEOUT(!pace->shown.isEmpty(), 3000);
    QVERIFY2(pace->shown.startsWith(QStringLiteral("FPS: ")), qPrintable(pace->shown));
    // Skips the five characters of "FPS: ". Text that is no number converts to 0 and then fails
    // the comparisons.
    const double value = pace->shown.mid(5).toDouble();
    const QString figures =
        QStringLiteral("%1, frames at %2 (weighted %3)").arg(pace->shown).arg(pace->meanRate).arg(pace->weightedRate);
    // The margin is 3 % but at least one frame per second: 1.79 at a rate of 59.73, and 1 at rates
    // below about 33. The plain mean next gets a wide 25 %, since it weighs old frames as much as
    // recent ones.
    QVERIFY2(qAbs(value - pace->weightedRate) < qMax(1.0, pace->weightedRate * 0.03), qPrintable(figures));
    QVERIFY2(qAbs(value - pace->meanRate) < pace->meanRate * 0.25, qPrintable(figures));
    // The counter shows the recent rate: only while the recent frames, not just the window's mean, came on the host's
    // 59.73 per second must it read that. The view receives queued frames in bunches now and then; the next display
    // update, still within the 3 s after the counter shows, may be the one that settles.
    const auto onPace = [&pace] {
        return qAbs(pace->meanRate - 59.73) < 0.5 && qAbs(pace->weightedRate - 59.73) < 0.5;
    };
    const auto settled = [&pace] { return qAbs(pace->shown.mid(5).toDouble() - 59.73) < 1.0; };
    // The wait ends either when the counter settles or when the frames lose the pace; in the
    // second case the fixed rate can no longer be asked of it, and the test warns instead of
    // failing.
    if (onPace() && !settled())
        QTRY_VERIFY2_WITH_TIMEOUT(settled() || !onPace(), qPrintable(figures), 1700);
    if (!onPace())
        qWarning() << "The frames came off the host's 59.73 a second, the machine being busy:" << figures;
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_FPS_COUNTER, QStringLiteral("OFF"));
}

void TestPlayView::failedLoadShowsACard()
{
    NotificationAreaWidget* area = container->getNotificationArea();
    QCOMPARE(SavestateManager::instance()->getCurrentSlot(), 0);
    // Loading can only fail here while slot 0 has no file, so this must run before
    // savedStateLeavesThumbnailAndCard, which writes one.
    QVERIFY(!QFile::exists(SavestateManager::instance()->getStatePath(0)));
    QSignalSpy failed(SavestateManager::instance(), &SavestateManager::onLoadStateFailed);
    // Sent as the controls' own signal, so the test does not have to open the savestate list to
    // make the request.
    emit controls->onLoadStateRequest();
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 10000);
    const QString error = failed.first().at(1).toString();
    QVERIFY(!error.isEmpty());
    QTRY_VERIFY(cardTitled(area, QStringLiteral("Load Failed")));
    NotificationWidget* card = cardTitled(area, QStringLiteral("Load Failed"));
    QCOMPARE(cardText(card, QStringLiteral("description")), QStringLiteral("Slot 0: ") + error);
    QVERIFY(cardText(card, QStringLiteral("extraInfo")).isEmpty());
}

void TestPlayView::savedStateLeavesThumbnailAndCard()
{
    NotificationAreaWidget* area = container->getNotificationArea();
    SavestateManager* savestates = SavestateManager::instance();
    const QString statePath = savestates->getStatePath(0);
    QVERIFY(!statePath.isEmpty());
    QSignalSpy saved(savestates, &SavestateManager::onSaveStateSuccess);
    emit controls->onSaveStateRequest();
    QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 10000);
    QTRY_VERIFY(cardTitled(area, QStringLiteral("State Saved")));

    QVERIFY(QFile::exists(statePath));
    QCOMPARE(savestates->getThumbnailPath(0), statePath + QStringLiteral(".png"));
    QImage thumbnail;
    QVERIFY(thumbnail.load(statePath + QStringLiteral(".png"), "PNG"));
    const ViewportInfo info = emulator->getViewportInfo();
    // Both sizes are in device pixels, so the ratio plays no part here, unlike for the card's
    // width below.
    QCOMPARE(thumbnail.size(), QSize(info.width, info.height));
    QSet<QRgb> colours;
    for (int y = 0; y < thumbnail.height(); y += 3)
        for (int x = 0; x < thumbnail.width(); x += 3)
            colours.insert(thumbnail.pixel(x, y));
    // A picture of a single colour, such as an empty frame, would load and have the right size
    // too; two sampled colours rule it out.
    QVERIFY(colours.size() >= 2);

    NotificationWidget* card = cardTitled(area, QStringLiteral("State Saved"));
    QCOMPARE(cardText(card, QStringLiteral("description")), QStringLiteral("Slot 0"));
    const QString time = savestates->getSlotTimestamp(0).toString(QStringLiteral("h:mm ap"));
    // An invalid time formats to an empty string, which would otherwise match a card without a
    // time.
    QVERIFY(!time.isEmpty());
    QCOMPARE(cardText(card, QStringLiteral("extraInfo")), time);
    const double ratio = info.devicePixelRatio > 0 ? info.devicePixelRatio : 1.0;
    // Cut to whole pixels twice, first the picture's logical width and then 70 % of it: 641 px at
    // a ratio of 1 give 448.7, so 448.
    QCOMPARE(card->width(), int(0.7 * int(info.width / ratio)));
    // Between the picture's corner and the card, 10 px.
    const QPoint corner = card->mapTo(container, QPoint(0, 0));
    QCOMPARE(corner.x(), int(info.x / ratio) + 10);
}

void TestPlayView::rewindShowsTheOverlay()
{
    // A button inside a hidden bar is not visible, yet isHidden() stays false unless the button
    // itself was hidden. Either answer shows that the rewind option has put the button there.
    QVERIFY(controls->rewindButton->isVisible() || !controls->rewindButton->isHidden());
    // The plain game shows at most 16 sampled colours and the rewind overlay takes the count above
    // 32. The distance between the limits keeps the two pictures from being confused.
    const int plain = pictureColours();
    QVERIFY2(plain <= 16, qPrintable(QString::number(plain)));
    // No count can be negative, so -1 means that no picture has been taken yet.
    int rewinding = -1;
    QSignalSpy stopped(RewindManager::instance(), &RewindManager::onStopRewind);
    // Connected after the play view's own handler, so the overlay is on when the picture is taken.
    const QMetaObject::Connection grab =
        connect(RewindManager::instance(), &RewindManager::onStartRewind, this, [&] { rewinding = pictureColours(); });
    controls->rewindButton->click();
    QVERIFY(controls->rewindButton->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(rewinding >= 0, 10000);
    // The lambda writes to a local variable, and hotkeysFollowTheirOptions starts another rewind
    // later; still connected, it would then write to a variable that is gone.
    disconnect(grab);
    QVERIFY2(rewinding > 32, qPrintable(QString::number(rewinding)));
    // The rewind may have ended by itself in the meantime, and a click would then start a new one
    // instead of stopping it.
    if (controls->rewindButton->isChecked() && stopped.isEmpty())
        controls->rewindButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(!stopped.isEmpty(), 10000);
    QVERIFY(!controls->rewindButton->isChecked());
    QTRY_VERIFY(pictureColours() <= 16);
}

void TestPlayView::escapeAndCancelPlayOn()
{
    controls->playButton->click();
    QVERIFY(!controls->playButton->isChecked());
    QTRY_VERIFY(RetroCore::instance()->isPaused());

    QSignalSpy accepted(emulator, &Emulator::onShutdownAccepted);
    // Set up before the key press, because the quit box holds up that call until it is answered.
    answerQuitBox(QMessageBox::Cancel);
    QTest::keyClick(emulator, Qt::Key_Escape);
    QTRY_COMPARE_WITH_TIMEOUT(accepted.size(), 1, 10000);
    QCOMPARE(accepted.first().at(0).toBool(), false);
    // The game was paused before Escape, yet Cancel resumes it: the earlier pause is not restored.
    QVERIFY(controls->playButton->isChecked());
    QTRY_VERIFY(!RetroCore::instance()->isPaused());
    QSignalSpy frames(RetroCore::instance(), &RetroCore::onFrame);
    QTRY_VERIFY(frames.size() > 10);
    QCOMPARE(router->currentIndex(), int(ViewRouter::EmulatorView));
}

void TestPlayView::playButtonStopsTheFrames()
{
    QVERIFY(controls->playButton->isChecked());
    controls->playButton->click();
    QVERIFY(RetroCore::instance()->isPaused());
    // Frames already on their way when the pause took hold are let through before the spy exists,
    // so that they are not counted as frames of the paused game.
    QVERIFY(ThreadDrain::thread(RetroCore::instance()->thread()));
    QVERIFY(ThreadDrain::postedEvents());
    QSignalSpy frames(RetroCore::instance(), &RetroCore::onFrame);
    // Several of the frame timer's periods, each followed by what the host thread held.
    for (int i = 0; i < 5; ++i) {
        // Five waits of 20 ms make 100 ms, in which a game running at 59.73 frames per second
        // would deliver about six.
        QTest::qWait(20);
        QVERIFY(ThreadDrain::thread(RetroCore::instance()->thread()));
    }
    QCOMPARE(frames.size(), 0);
    controls->playButton->click();
    QVERIFY(controls->playButton->isChecked());
    QTRY_VERIFY(frames.size() > 10);
}

void TestPlayView::savestateListPausesWhilePlaying()
{
    RetroCore* core = RetroCore::instance();
    // A fast-forward ends with the pause, as with the play button: the game resumes at the normal pace.
    controls->fastForwardButton->click();
    QVERIFY(controls->fastForwardButton->isChecked());
    // The signal is sent directly, without opening the list, and its effect is checked at once
    // with no waiting: the pause must be in place when the emit returns.
    emit controls->onSavestateDropdownToggle(true);
    QVERIFY(!controls->playButton->isChecked());
    QVERIFY(!controls->fastForwardButton->isChecked());
    QVERIFY(core->isPaused());
    emit controls->onSavestateDropdownToggle(false);
    QVERIFY(controls->playButton->isChecked());
    QVERIFY(!core->isPaused());

    // Opened while paused: nothing changes; closed: the game goes on all the same.
    controls->playButton->click();
    QVERIFY(core->isPaused());
    emit controls->onSavestateDropdownToggle(true);
    QVERIFY(!controls->playButton->isChecked());
    QVERIFY(core->isPaused());
    emit controls->onSavestateDropdownToggle(false);
    QVERIFY(controls->playButton->isChecked());
    QVERIFY(!core->isPaused());
}

void TestPlayView::hotkeysFollowTheirOptions()
{
    SettingsStore* settings = SettingsStore::instance();
    ActionHotkeySettings* hotkeys = ActionHotkeySettings::instance();
    QVERIFY(hotkeys->isGameRunning());
    QSignalSpy resets(controls, &EmulatorControls::onSoftwareResetPress);
    QSignalSpy fastForwards(controls, &EmulatorControls::onFastForwardPress);
    QSignalSpy rewinds(controls, &EmulatorControls::onRewindPress);

    // The clicks happen at once on this thread: nothing pending can add to the counts. The options as the general
    // screen's rows store them; the rows and their save are tested with that screen.
    settings->setValue(SettingsKeys::TESSIK_SOFT_RESET_ENABLED, QStringLiteral("OFF"));
    settings->setValue(SettingsKeys::TESSIK_FAST_FORWARD_ENABLED, QStringLiteral("OFF"));
    settings->setValue(SettingsKeys::TESSIK_REWIND_ENABLED, QStringLiteral("OFF"));
    emit hotkeys->restartAction();
    emit hotkeys->fastForwardAction();
    emit hotkeys->rewindAction();
    QCOMPARE(resets.size() + fastForwards.size() + rewinds.size(), 0);

    settings->setValue(SettingsKeys::TESSIK_SOFT_RESET_ENABLED, QStringLiteral("ON"));
    settings->setValue(SettingsKeys::TESSIK_FAST_FORWARD_ENABLED, QStringLiteral("ON"));
    settings->setValue(SettingsKeys::TESSIK_REWIND_ENABLED, QStringLiteral("ON"));
    emit hotkeys->restartAction();
    QCOMPARE(resets.size(), 1);
    emit hotkeys->fastForwardAction();
    QCOMPARE(fastForwards.size(), 1);
    QCOMPARE(fastForwards.last().at(0).toBool(), true);
    // The action toggles: the first one reported true, this second one must report false and leave
    // the button unchecked.
    emit hotkeys->fastForwardAction();
    QCOMPARE(fastForwards.last().at(0).toBool(), false);
    QVERIFY(!controls->fastForwardButton->isChecked());
    QSignalSpy stopped(RewindManager::instance(), &RewindManager::onStopRewind);
    emit hotkeys->rewindAction();
    QCOMPARE(rewinds.size(), 1);
    QCOMPARE(rewinds.last().at(0).toBool(), true);
    // The rewind may already have ended by itself; a second action would then start it again.
    if (controls->rewindButton->isChecked())
        emit hotkeys->rewindAction();
    QVERIFY(!controls->rewindButton->isChecked());
    settings->setValue(SettingsKeys::TESSIK_SOFT_RESET_ENABLED, QStringLiteral("OFF"));
    QVERIFY(controls->playButton->isChecked());
}

void TestPlayView::smallWindowTakesTheBarAway()
{
    QWidget* bar = controls->findChild<QWidget*>(QStringLiteral("container"));
    window->resize(900, 600);
    // The window system carries out the resize, so the new size is waited for before the bar is
    // checked.
    QTRY_COMPARE(window->size(), QSize(900, 600));
    QVERIFY(!bar->isVisible());
    movePointer(controls, QPoint(controls->width() / 2, 30));
    QVERIFY(!controls->isShown());
    window->resize(1150, 720);
    QTRY_COMPARE(window->size(), QSize(1150, 720));
    // The bar returns once the window is large enough, with no further pointer move from the test.
    QTRY_VERIFY(bar->isVisible());
}

void TestPlayView::achievementEventsReachTheOverlay()
{
    RAController* achievements = RetroCore::instance()->getRAController();
    QVERIFY(achievements);
    RAFeedbackWidget* feedback = container->getRAFeedback();
    NotificationAreaWidget* area = container->getNotificationArea();
    // The events carry their icon as encoded image bytes, so a plain yellow square is written out
    // as PNG.
    QImage badge(64, 64, QImage::Format_RGB32);
    badge.fill(Qt::yellow);
    QByteArray icon;
    QBuffer buffer(&icon);
    buffer.open(QIODevice::WriteOnly);
    badge.save(&buffer, "PNG");

    // Emitted here rather than on the host's thread: the play view's connections are queued either way.
    emit achievements->onLeaderboardTrackerShow(7, QStringLiteral("00:42"));
    emit achievements->onAchievementChallengeIndicatorShow(3, icon);
    emit achievements->onAchievementTriggeredNotification(icon, QStringLiteral("Unlocked"), QStringLiteral("First"),
                                                          QStringLiteral("10"));
    emit achievements->onAchievementProgressIndicatorShow(icon, QStringLiteral("Progress"), QStringLiteral("Coins"),
                                                          QStringLiteral("3/5"));
    QTRY_VERIFY(feedback->isVisible());
    QCOMPARE(feedback->getLabel(7)->text(), QStringLiteral("00:42"));
    QVERIFY(!feedback->getLabel(3)->pixmap().isNull());
    QTRY_VERIFY(cardTitled(area, QStringLiteral("Unlocked")));
    QCOMPARE(cardText(cardTitled(area, QStringLiteral("Unlocked")), QStringLiteral("extraInfo")), QStringLiteral("10"));
    QVERIFY(area->getPersistentNotification());
    // The indicators sit under the counter, 10 px inside the picture's top-right corner.
    const ViewportInfo info = emulator->getViewportInfo();
    const double ratio = info.devicePixelRatio > 0 ? info.devicePixelRatio : 1.0;
    const QRect placed(feedback->mapTo(container, QPoint(0, 0)), feedback->size());
    // QRect::right() is the last column inside, hence the 1. In a container of 1150 px with info.x
    // at 100 and a ratio of 1, right() must be 1039, which leaves 110 columns: 100 beside the
    // picture and the 10 px margin.
    QCOMPARE(container->width() - 1 - placed.right(), int(info.x / ratio) + 10);
    QVERIFY(placed.top() >= container->getFpsWidget()->mapTo(container, QPoint(0, 0)).y());

    // Only the tracker and the progress card are taken away. The challenge indicator stays, which
    // keeps the widget visible, and quitClearsTheOverlay later checks that quitting removes it.
    emit achievements->onLeaderboardTrackerHide(7);
    emit achievements->onAchievementProgressIndicatorHide();
    QTRY_VERIFY(!feedback->getLabel(7));
    QTRY_VERIFY(!area->getPersistentNotification());
    QVERIFY(feedback->isVisible());
}

void TestPlayView::quitClearsTheOverlay()
{
    RAFeedbackWidget* feedback = container->getRAFeedback();
    NotificationAreaWidget* area = container->getNotificationArea();
    // Cards from the earlier tests must still be here, or finding the list empty after quitting
    // would prove nothing.
    QVERIFY(!area->getNotifications().isEmpty());
    QSignalSpy shutdown(emulator, &Emulator::onShutdown);
    answerQuitBox(QMessageBox::Ok);
    QTest::keyClick(emulator, Qt::Key_Escape);
    QTRY_COMPARE_WITH_TIMEOUT(shutdown.size(), 1, 10000);
    QTRY_VERIFY(area->getNotifications().isEmpty());
    QTRY_VERIFY(feedback->isHidden());
    QVERIFY(!feedback->getLabel(3));
    QVERIFY(controls->achievementsButton->isHidden());
    QVERIFY(!ActionHotkeySettings::instance()->isGameRunning());
    QVERIFY(!controls->fullscreenButton->isChecked());
    QTRY_COMPARE(router->currentIndex(), int(ViewRouter::GameLauncher));
}

int TestPlayView::pictureColours()
{
    const QImage shot = emulator->grabFramebuffer();
    const ViewportInfo info = emulator->getViewportInfo();
    // The viewport's y counts from the bottom and the image's rows from the top, so the rectangle
    // is turned over: in a shot 720 rows high, a picture with y 40 and height 600 starts at row
    // 720 - 40 - 600 = 80.
    const QRect picture(info.x, shot.height() - info.y - info.height, info.width, info.height);
    QSet<QRgb> colours;
    for (int y = picture.top(); y <= picture.bottom(); y += 3)
        for (int x = picture.left(); x <= picture.right(); x += 3)
            colours.insert(shot.pixel(x, y));
    return int(colours.size());
}

// Finds the bar's timer by its traits, a single-shot timer of 3250 ms directly under the controls.
// If that interval changes, this returns null, and the limit of 3087 ms in barFollowsThePointer
// has to change with it.
QTimer* TestPlayView::hideTimer() const
{
    for (QTimer* timer : controls->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (timer->interval() == 3250 && timer->isSingleShot())
            return timer;
    }
    return nullptr;
}

// Returns at once and leaves a timer that looks for the quit box every 50 ms. Call it before the
// key press that opens the box; the timer goes on until it finds a visible box with the wanted
// button.
void TestPlayView::answerQuitBox(QMessageBox::StandardButton answer)
{
    // Polled: the box runs its own event loop inside the view's call.
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [poll, answer] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible() ||
                box->accessibleName() != QLatin1String("QuitAlertBox::quitConfirmationDialog") || !box->button(answer))
                continue;
            // Stopped before the click, so that the timer cannot fire again while the click closes
            // the box; deleteLater() leaves the timer alive until its own handler has returned.
            poll->stop();
            poll->deleteLater();
            box->button(answer)->click();
            return;
        }
    });
    poll->start(50);
}

int main(int argc, char** argv)
{
    // Has to be set before the application object is made, since Qt chooses its platform there.
    // The program can then start without a display and initTestCase can report the skip.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    const QString romPath = QDir(dir.path()).filePath(QStringLiteral("play.gb"));
    VistrelApp* app = MockReaderProgram::start(argv[0], romPath);
    if (!app)
        return 1;
    SettingsStore* settings = SettingsStore::instance();
    // The general screen's rows as they store a user's choice; the rows and their save are tested with that screen.
    settings->setValue(SettingsKeys::TESSIK_REWIND_ENABLED, QStringLiteral("ON"));
    settings->setValue(SettingsKeys::TESSIK_FPS_COUNTER, QStringLiteral("OFF"));
    TestPlayView test(app);
    MockReaderProgram::runAndLeave(&test, argv[0]);
}
#include "tst_playview.moc"
