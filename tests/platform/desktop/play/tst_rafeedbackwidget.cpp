// test-labels: gui
#include "platform/desktop/play/RAFeedbackWidget.h"
#include "platform/desktop/widgets/uiutil.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ConnectionWarnings.h"

#include <QApplication>
#include <QBuffer>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// Encodes a 48 x 48 picture in memory, so that the 32 x 32 label size expected further down cannot
// simply be the size of the icon.
QByteArray pngBytes()
{
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct Cell
{
    // A row of -1 stands for "not in the grid": cellOf() hands these defaults back untouched when
    // the layout does not hold the label.
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    bool operator==(const Cell&) const = default;
};

// Looks the label up by id and asks the grid where it lies, so tests can compare a whole
// placement, spans included, in one step.
Cell cellOf(RAFeedbackWidget* widget, int id)
{
    Cell cell;
    // indexOf() gives -1 for a widget the layout does not hold, and getItemPosition() needs a
    // valid index, hence the check that follows.
    const int index = widget->getGrid()->indexOf(widget->getLabel(id));
    if (index >= 0)
        widget->getGrid()->getItemPosition(index, &cell.row, &cell.column, &cell.rowSpan, &cell.columnSpan);
    return cell;
}

} // namespace

// Drives the widget through its public calls and reads the result back from its grid and labels.
// Each test gets a fresh page and widget from init(), while the settings store is shared by all of
// them.
class TestRAFeedbackWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> page;
    // Belongs to page as its child, so it dies with page in cleanup() and is valid only between
    // init() and cleanup().
    RAFeedbackWidget* widget = nullptr;

private slots:
    void init()
    {
        failOnConnectionWarnings();
        // Settings outlast a test, and trackerOptionHidesOnlyTrackers() turns both options off, so
        // both are turned on again before the next widget is built.
        SettingsStore::instance()->setValue(SettingsKeys::SHOW_LEADERBOARDS_TRACKER, true);
        SettingsStore::instance()->setValue(SettingsKeys::SHOW_CHALLENGE_INDICATORS, true);
        page = std::make_unique<QWidget>();
        widget = new RAFeedbackWidget(page.get());
        // isVisible() on a child is true only if its ancestors are shown too; without this the
        // visibility checks would fail whatever the widget did.
        page->show();
    }
    void cleanup() { page.reset(); }

    void trackersAboveIndicatorsFourToALine()
    {
        QVERIFY(widget->isHidden());
        // Tracker 7 arrives before tracker 3, yet 3 is expected in row 0 and 7 in row 1: rows
        // follow the id, not the order of arrival.
        widget->showLeaderboardTracker(7, QStringLiteral("00:12"));
        widget->showLeaderboardTracker(3, QStringLiteral("120"));
        for (uint32_t id = 20; id < 25; ++id)
            widget->showChallengeIndicator(id, pngBytes());
        QVERIFY(widget->isVisible());
        QCOMPARE(cellOf(widget, 3), (Cell{0, 0, 1, 4}));
        QCOMPARE(cellOf(widget, 7), (Cell{1, 0, 1, 4}));
        // Indicators start in the row below the two trackers: ids 20 to 23 fill columns 0 to 3 of
        // row 2, and id 24 wraps to column 0 of row 3.
        for (int id = 20; id < 24; ++id)
            QCOMPARE(cellOf(widget, id), (Cell{2, id - 20, 1, 1}));
        QCOMPARE(cellOf(widget, 24), (Cell{3, 0, 1, 1}));
        QCOMPARE(widget->getLabel(24)->objectName(), QStringLiteral("challengeIndicatorLabel"));
        QCOMPARE(widget->getLabel(24)->accessibleName(), QStringLiteral("RAFeedbackWidget::challengeIndicatorLabel"));
        QCOMPARE(widget->getLabel(24)->size(), QSize(32, 32));
        QCOMPARE(widget->getLabel(3)->accessibleName(), QStringLiteral("RAFeedbackWidget::leaderboardTrackerLabel"));

        // A tracker already shown only changes its text.
        widget->showLeaderboardTracker(7, QStringLiteral("00:13"));
        QCOMPARE(widget->getLabel(7)->text(), QStringLiteral("00:13"));
        QCOMPARE(cellOf(widget, 7), (Cell{1, 0, 1, 4}));
    }

    void trackerOptionHidesOnlyTrackers()
    {
        SettingsStore::instance()->setValue(SettingsKeys::SHOW_LEADERBOARDS_TRACKER, false);
        // With the option off, trackers still get labels but do not bring the widget up by
        // themselves. Once an indicator shows the widget, the label of tracker 1 is visible along
        // with it.
        widget->showLeaderboardTracker(1, QStringLiteral("5"));
        widget->showLeaderboardTracker(2, QStringLiteral("6"));
        QVERIFY(widget->isHidden());
        widget->showChallengeIndicator(9, pngBytes());
        QVERIFY(widget->isVisible());
        // A child added to a layout may be shown only when the event loop runs, so this check
        // retries.
        QTRY_VERIFY(widget->getLabel(1)->isVisible());
        QVERIFY(widget->getLabel(9)->isVisible());
        SettingsStore::instance()->setValue(SettingsKeys::SHOW_CHALLENGE_INDICATORS, false);
        // Labels 1 and 9 remain, but both options are now off: removing any label weighs the
        // visibility anew and hides the widget.
        widget->removeIndicator(2);
        QVERIFY(widget->isHidden());
    }

    void sharedIdTakesTheLaterKind()
    {
        // Both kinds share one id space, so the indicator takes over the tracker's id: the text
        // goes, a pixmap comes, and the cell shrinks from four columns to one.
        widget->showLeaderboardTracker(5, QStringLiteral("42"));
        widget->showChallengeIndicator(5, pngBytes());
        QLabel* label = widget->getLabel(5);
        QCOMPARE(label->objectName(), QStringLiteral("challengeIndicatorLabel"));
        QVERIFY(label->text().isEmpty());
        QVERIFY(!label->pixmap().isNull());
        QCOMPARE(cellOf(widget, 5), (Cell{0, 0, 1, 1}));
    }

    void removingTheLastLabelHides()
    {
        widget->showLeaderboardTracker(4, QStringLiteral("1"));
        // The guarded pointer turns null when the label is destroyed. The widget forgets the id at
        // once, but destruction may wait for the event loop, hence the retry at the end.
        QPointer<QLabel> label = widget->getLabel(4);
        QVERIFY(widget->isVisible());
        // An id that was never shown is ignored and leaves label 4 in place.
        widget->removeIndicator(99);
        QVERIFY(widget->isVisible());
        widget->removeIndicator(4);
        QVERIFY(widget->isHidden());
        QVERIFY(!widget->getLabel(4));
        QTRY_VERIFY(label.isNull());
    }

    void clearDropsEverything()
    {
        widget->showLeaderboardTracker(1, QStringLiteral("1"));
        widget->showChallengeIndicator(2, pngBytes());
        widget->clearIndicators();
        QVERIFY(widget->isHidden());
        // Hiding alone would not be enough: the grid must hold no items, or old cells would mix
        // with labels shown later.
        QCOMPARE(widget->getGrid()->count(), 0);
    }

    void outsideTextAndIconsAreContained()
    {
        widget->showLeaderboardTracker(1, QStringLiteral("<img src=\"file:///etc/passwd\">"));
        // Plain text makes the label print the tag as characters; with automatic detection Qt
        // could treat it as rich text and try to load the file.
        QCOMPARE(widget->getLabel(1)->textFormat(), Qt::PlainText);
        // Undecodable or oversized icons leave a new label unnamed, unplaced and uncounted.
        QByteArray huge = pngBytes();
        // Adding MaxIconBytes to a PNG that already has some bytes puts the total above the limit,
        // whatever the encoder produced.
        huge.append(QByteArray(uiutil::MaxIconBytes, '\0'));
        widget->showChallengeIndicator(2, huge);
        widget->showChallengeIndicator(3, QByteArray("nope"));
        QVERIFY(widget->getLabel(2)->pixmap().isNull());
        QCOMPARE(cellOf(widget, 2).row, -1);
        QCOMPARE(cellOf(widget, 3).row, -1);
        // The one item left is the tracker with id 1, so neither refused icon took a cell.
        QCOMPARE(widget->getGrid()->count(), 1);
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it for the
// Q_OBJECT code to be linked.
QTEST_MAIN(TestRAFeedbackWidget)
#include "tst_rafeedbackwidget.moc"
