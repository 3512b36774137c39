// test-labels: gui
// test-env: VISTREL_OWN_DISPLAY=1
#include "device/DeviceManager.h"
#include "platform/desktop/widgets/ElidingButton.h"
#include "platform/desktop/widgets/ShadowOpacityEffect.h"
#include "platform/desktop/widgets/stylesheetutil.h"
#include "platform/desktop/window/DeviceSwitcher.h"
#include "platform/desktop/window/MainWindowRig.h"
#include "platform/desktop/window/Navbar.h"
#include "platform/desktop/window/NavbarNotificationButton.h"
#include "platform/desktop/window/NavbarNotificationDropdown.h"
#include "platform/desktop/window/ToastManager.h"
#include "platform/desktop/window/ToastWidget.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "services/NotificationService.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ButtonFace.h"
#include "support/ThreadDrain.h"
#include "update/UpdateManager.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTimer>

#include <memory>

namespace {

// Posts one notification and returns its id, which the tests compare with ToastWidget::getId() and
// with the ids in the service's list. A duration of 0 gives a toast whose timer does not run, so
// it stays until something dismisses it; tests that measure positions or click buttons pass 0 so
// that time cannot take the toast away under them.
QString post(const QString& title, int durationMs, const QList<NotificationAction>& actions = {})
{
    return NotificationService::instance()->addNotification(title, QStringLiteral("A message"), actions, QString(),
                                                            true, durationMs);
}

// Compares each channel with #E3180B and allows 10 either way, so red may lie in 217 to 237, green
// in 14 to 34 and blue in 1 to 21. A slightly blended pixel still counts, while a grey or a white
// one does not.
bool isRed(const QColor& color)
{
    return qAbs(color.red() - 0xE3) <= 10 && qAbs(color.green() - 0x18) <= 10 && qAbs(color.blue() - 0x0B) <= 10;
}

// A label of 'W's and then a run of `cluster`, cut inside that run at `room`: as many 'W's as leave room for two
// clusters and the ellipsis, then clusters until it no longer fits. `lead` is the number of 'W's.
QString labelCutInsideRun(const QFontMetrics& metrics, int room, const QString& cluster, qsizetype* lead)
{
    const QString ellipsis(QChar(0x2026));
    QString label;
    // Example with a room of 100 px, 'W' and the ellipsis 10 px each and a cluster 20 px: a 'W' is
    // added while the label with it plus 50 px still fits, which gives five. `lead` is then 5 and
    // the label 50 px wide.
    while (metrics.horizontalAdvance(label + u'W' + cluster + cluster + ellipsis) <= room)
        label += u'W';
    *lead = label.size();
    // Runs at least once and stops on the cluster that overflows, so the result is wider than
    // `room`. Going on with the example: 70, 90, then 110 px, three clusters. Cut to 100 px, the
    // text keeps two of them and the ellipsis, so the cut lies between clusters of the run and not
    // among the 'W's.
    do {
        label += cluster;
    } while (metrics.horizontalAdvance(label) <= room);
    return label;
}

// Sends the enter or leave event straight to the widget, without moving the real pointer.
// sendEvent() delivers before it returns, so a caller can check the effect on the next line.
void hover(QWidget* widget, bool inside)
{
    if (inside) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
}

} // namespace

// Drives a real main window and the one NotificationService together: a test posts to the service,
// then looks at what the window shows as toasts or in the list behind the bell. The service is a
// singleton that outlives each window, so init() and cleanup() empty it around each test, and a
// test may count on starting with no toasts and no notifications. Widgets are found by object
// name, so renaming one in the product code breaks the lookups here. Effects that need the event
// loop are awaited with the QTRY macros; plain checks assert what must hold at once.
class TestNotifications : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once before the tests, and init() and cleanup() around each
    // test function, or around each data row where there are rows. A slot ending in _data supplies
    // the rows for the slot of the same name.
    void initTestCase();
    void init();
    void cleanup();

    void toastsStackUnderTheBell();
    void hoverKeepsToastAndLeavingRestartsIt();
    void toastWithoutDurationStays();
    void themeColourBordersToasts();
    void secondActionRunsAndDismisses();
    void tagsShowLiterally();
    void toastsLieWithinTheWindow_data();
    void toastsLieWithinTheWindow();
    void bellDotAndListPlacement();
    void ages_data();
    void ages();
    void listActionsAndClearing();
    void longActionLabelKeepsDismissInTheList_data();
    void longActionLabelKeepsDismissInTheList();
    void actionLabelsShowAsWritten_data();
    void actionLabelsShowAsWritten();
    void dismissDeletesItemAfterItsClick();
    void panelsNeverOpenedGoWithTheBar();

private:
    // Asked of the window on each call, as the list changes with posting and dismissing. Toasts
    // stand in the order they were posted, the first one on top.
    QList<ToastWidget*> toasts() const { return rig.window->getToastManager()->getToasts(); }
    NavbarNotificationButton* bell() const { return rig.window->getNavbar()->getNotificationButton(); }
    NavbarNotificationDropdown* list() const { return bell()->getList(); }
    // Gives a widget's rectangle in window coordinates, the system the geometry of toasts and of
    // the open list is in. mapTo() requires the widget to be a descendant of the window.
    QRect inWindow(QWidget* widget) const { return QRect(widget->mapTo(rig.window, QPoint(0, 0)), widget->size()); }
    QList<QWidget*> openListEntries();

    MainWindowRig rig;
};

void TestNotifications::initTestCase()
{
    // Set on the application before init() opens the first window. If it fails, Qt Test skips the
    // test functions rather than run them on unstyled widgets.
    QVERIFY(stylesheetutil::loadStylesheet(qApp));
}

void TestNotifications::init()
{
    // The service is emptied before the window opens, so nothing an earlier test posted can turn
    // up in the new one.
    NotificationService::instance()->clearNotifications();
    NotificationService::instance()->dismissAllToasts();
    QVERIFY(rig.open());
}

void TestNotifications::cleanup()
{
    // Toasts are dismissed while the window that shows them still exists; the window is closed
    // last.
    NotificationService::instance()->dismissAllToasts();
    NotificationService::instance()->clearNotifications();
    rig.close();
}

void TestNotifications::toastsStackUnderTheBell()
{
    const QString first = post(QStringLiteral("First"), 0);
    const QString middle = post(QStringLiteral("Middle"), 0);
    const QString last = post(QStringLiteral("Last"), 0);
    QCOMPARE(toasts().size(), 3);
    // Toasts hang from the bell: right edges level, the first toast below it.
    const QRect anchor = inWindow(bell());
    QCOMPARE(bell()->size(), QSize(38, 32));
    ToastWidget* top = toasts().at(0);
    ToastWidget* below = toasts().at(2);
    QCOMPARE(top->objectName(), QStringLiteral("toastWidget"));
    QCOMPARE(top->getId(), first);
    QCOMPARE(below->getId(), last);
    QCOMPARE(top->width(), 320);
    QCOMPARE(top->geometry().right(), anchor.right());
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the first row
    // below it, and then the gap of 25. A bell at y 10 and 32 high has bottom 41, which puts the
    // toast at y 67.
    QCOMPARE(top->y(), anchor.bottom() + 1 + 25);
    QCOMPARE(toasts().at(1)->y(), top->y() + top->height() + 10);
    QCOMPARE(below->y(), toasts().at(1)->y() + toasts().at(1)->height() + 10);
    const int thirdBefore = below->y();

    // Dismissing does not close the gap at once. The third toast keeps its place until the middle
    // one has left the window's list, and only then moves up to 10 px below the first.
    NotificationService::instance()->dismissToast(middle);
    QCOMPARE(below->y(), thirdBefore);
    QTRY_COMPARE(toasts().size(), 2);
    QCOMPARE(below->y(), top->y() + top->height() + 10);

    // The bell moves with the window's right edge, and the toasts have to follow it. The new width
    // is awaited because the window system may apply a resize later.
    rig.window->resize(1250, 720);
    QTRY_COMPARE(rig.window->width(), 1250);
    const QRect moved = inWindow(bell());
    QCOMPARE(top->geometry().right(), moved.right());
    QCOMPARE(top->y(), moved.bottom() + 1 + 25);
}

void TestNotifications::hoverKeepsToastAndLeavingRestartsIt()
{
    post(QStringLiteral("Short"), 400);
    ToastWidget* toast = toasts().value(0);
    QVERIFY(toast);
    QVERIFY(toast->getTimer()->isActive());
    // Entering stops the countdown, so a toast does not vanish while it is being read.
    hover(toast, true);
    QVERIFY(!toast->getTimer()->isActive());
    // Its timer is what removes a toast: stopped, and with the pending events delivered, the toast stays.
    QVERIFY(ThreadDrain::postedEvents());
    QVERIFY(!toast->getTimer()->isActive());
    QCOMPARE(toasts().size(), 1);
    hover(toast, false);
    QVERIFY(toast->getTimer()->isActive());
    // Leaving starts the full duration again instead of resuming what was left. More than 300 of
    // the 400 ms must remain, which leaves up to 100 ms for the time between the restart and this
    // check.
    QCOMPARE(toast->getTimer()->interval(), 400);
    QCOMPARE(toast->getTimer()->remainingTime() > 300, true);
    QTRY_COMPARE(toasts().size(), 0);
}

void TestNotifications::toastWithoutDurationStays()
{
    post(QStringLiteral("Stays"), 0);
    ToastWidget* toast = toasts().value(0);
    QVERIFY(!toast->getTimer()->isActive());
    // The leave handler restarts the timer for toasts with a duration. Here it must not, or a
    // toast meant to stay would vanish after being hovered once.
    hover(toast, true);
    hover(toast, false);
    QVERIFY(!toast->getTimer()->isActive());
    QTest::mouseClick(toast->findChild<QPushButton*>(QStringLiteral("toastCloseButton")), Qt::LeftButton);
    QTRY_COMPARE(toasts().size(), 0);
}

void TestNotifications::themeColourBordersToasts()
{
    post(QStringLiteral("Before"), 0);
    ToastWidget* before = toasts().value(0);
    QCOMPARE(before->styleSheet(), QString());
    // The toast fades in. A grab taken before the opacity reaches 1.0 would give a blended border
    // colour and fail the exact comparison below.
    QTRY_COMPARE(qobject_cast<ShadowOpacityEffect*>(before->graphicsEffect())->opacity(), 1.0);
    const auto leftBorder = [](ToastWidget* toast) {
        // Reads the leftmost pixel at half height, where the left border is drawn. The height
        // comes from the grabbed image and not from the widget, so the point is still the middle
        // when the screen is scaled.
        const QImage image = toast->grab().toImage();
        return image.pixelColor(0, image.height() / 2);
    };
    QCOMPARE(leftBorder(before), QColor(0x66, 0x66, 0x66));

    const QColor theme(10, 200, 30);
    // Emits the router's own signal, so no view or cover has to be loaded. A toast already on
    // screen must be recoloured, and one posted later must start with the colour. In hex, 10, 200,
    // 30 is #0ac81e.
    emit rig.window->getRouter()->onCoverArtColorChange(theme);
    QVERIFY(before->styleSheet().contains(QLatin1String("border-left: 2px solid #0ac81e")));
    QCOMPARE(leftBorder(before), theme);
    post(QStringLiteral("After"), 0);
    QTRY_COMPARE(qobject_cast<ShadowOpacityEffect*>(toasts().value(1)->graphicsEffect())->opacity(), 1.0);
    QCOMPARE(leftBorder(toasts().value(1)), theme);
}

void TestNotifications::secondActionRunsAndDismisses()
{
    int firstRuns = 0;
    int secondRuns = 0;
    // Both callbacks capture local counters by reference, so they are valid only while this
    // function runs. Two counters show that the click ran the second action and not the first as
    // well.
    const QString id =
        post(QStringLiteral("Two actions"), 0,
             {{QStringLiteral("Open"), [&] { ++firstRuns; }}, {QStringLiteral("Later"), [&] { ++secondRuns; }}});
    ToastWidget* toast = toasts().value(0);
    QVERIFY(toast->findChild<QPushButton*>(QStringLiteral("toastActionPrimary")));
    auto* second = toast->findChild<QPushButton*>(QStringLiteral("toastActionSecondary"));
    QVERIFY(second);
    QCOMPARE(second->text(), QStringLiteral("Later"));
    QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(secondRuns, 1);
    QCOMPARE(firstRuns, 0);
    QTRY_COMPARE(toasts().size(), 0);
    // Running an action from a toast removes the toast from the window and from the service, but
    // the notification itself stays in the list. An action run from the list differs: it removes
    // the notification, as listActionsAndClearing() checks.
    QVERIFY(NotificationService::instance()->getToasts().isEmpty());
    QCOMPARE(NotificationService::instance()->getNotifications().value(0).id, id);
}

void TestNotifications::tagsShowLiterally()
{
    // Title and message hold markup on purpose. Under QLabel's default format, text that looks
    // like HTML is rendered as rich text, so both labels have to be set to plain text, on the
    // toast and again in the list.
    NotificationService::instance()->addNotification(
        QStringLiteral("<b>x</b>"), QStringLiteral("<img src=\"https://example.org/a.png\">"), {}, QString(), true, 0);
    ToastWidget* toast = toasts().value(0);
    auto* title = toast->findChild<QLabel*>(QStringLiteral("toastTitle"));
    auto* message = toast->findChild<QLabel*>(QStringLiteral("toastMessage"));
    QCOMPARE(title->text(), QStringLiteral("<b>x</b>"));
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QCOMPARE(message->textFormat(), Qt::PlainText);

    bell()->toggleList();
    auto* itemTitle = list()->findChild<QLabel*>(QStringLiteral("notificationItemTitle"));
    QVERIFY(itemTitle);
    QCOMPARE(itemTitle->text(), QStringLiteral("<b>x</b>"));
    QCOMPARE(itemTitle->textFormat(), Qt::PlainText);
    QCOMPARE(list()->findChild<QLabel*>(QStringLiteral("notificationItemMessage"))->textFormat(), Qt::PlainText);
}

void TestNotifications::toastsLieWithinTheWindow_data()
{
    // Two lengths of text, each posted before and after the window is shown, since a toast laid
    // out before the window has its final size must still end up inside it.
    QTest::addColumn<bool>("postedBeforeShowing");
    QTest::addColumn<QString>("message");
    QStringList changes{QStringLiteral("What is new:")};
    // With the heading this makes 151 lines, a message far longer than an ordinary toast's, to
    // force the height limit and the scrolling.
    for (int i = 1; i <= 150; ++i)
        changes.append(QStringLiteral("- change %1 to how the reader's firmware is offered and installed").arg(i));
    const QString shortText = QStringLiteral("A firmware update is available for your Tessik device.");
    QTest::newRow("short, window shown") << false << shortText;
    QTest::newRow("short, posted before the window shows") << true << shortText;
    QTest::newRow("long, window shown") << false << changes.join(u'\n');
    QTest::newRow("long, posted before the window shows") << true << changes.join(u'\n');
}

void TestNotifications::toastsLieWithinTheWindow()
{
    QFETCH(bool, postedBeforeShowing);
    QFETCH(QString, message);
    if (postedBeforeShowing) {
        // As at start-up: the reader's offer arrives while the window is being shown for the first time.
        rig.close();
        // init() has already opened a window. It is closed and a new one built but not shown, so
        // that the notification below arrives between building and showing.
        rig.build();
    }
    int updates = 0;
    NotificationService::instance()->addNotification(QStringLiteral("Device Update Available"), message,
                                                     {{QStringLiteral("Update"), [&updates] { ++updates; }}}, QString(),
                                                     true, 0);
    if (postedBeforeShowing) {
        rig.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.window));
    }
    QCOMPARE(toasts().size(), 1);
    ToastWidget* toast = toasts().first();
    const QRect window = rig.window->rect();
    // Retried because the layout may settle only after some events. The window's rectangle is
    // taken from rect(), so it starts at 0,0 like the toast's geometry.
    QTRY_VERIFY2(window.contains(toast->geometry()),
                 qPrintable(QStringLiteral("toast at %1,%2 %3x%4 in a window of %5x%6")
                                .arg(toast->x())
                                .arg(toast->y())
                                .arg(toast->width())
                                .arg(toast->height())
                                .arg(window.width())
                                .arg(window.height())));

    // The whole text can be read: shown at once or scrolled to.
    auto* label = toast->findChild<QLabel*>(QStringLiteral("toastMessage"));
    QVERIFY(label);
    QCOMPARE(label->text(), message);
    QVERIFY(label->isVisible());
    // A widget set on a QScrollArea is a child of its viewport, so the area is two parents up from
    // the label. The cast gives null when the label sits directly in the toast, and the other
    // branch then applies.
    auto* area = qobject_cast<QScrollArea*>(label->parentWidget() ? label->parentWidget()->parentWidget() : nullptr);
    if (area) {
        // What can be reached by scrolling is the visible height plus the furthest scroll
        // position. A viewport of 400 px with a maximum of 1600 shows 2000 px in total, which must
        // cover the label.
        QVERIFY(area->viewport()->height() + area->verticalScrollBar()->maximum() >= label->height());
        QVERIFY(toast->rect().contains(QRect(area->mapTo(toast, QPoint(0, 0)), area->size())));
    } else {
        QVERIFY(toast->rect().contains(QRect(label->mapTo(toast, QPoint(0, 0)), label->size())));
    }

    auto* button = toast->findChild<QPushButton*>(QStringLiteral("toastActionPrimary"));
    QVERIFY(button && button->isVisible());
    const QPoint centre = button->mapTo(rig.window, button->rect().center());
    // childAt() returns the topmost visible child at that point, so this fails if another widget
    // covers the button or the button lies outside the window. The click then goes to the widget a
    // user would really hit.
    QWidget* hit = rig.window->childAt(centre);
    QVERIFY2(hit == button, hit ? hit->metaObject()->className() : "nothing");
    QTest::mouseClick(hit, Qt::LeftButton);
    QCOMPARE(updates, 1);
    QTRY_COMPARE(toasts().size(), 0);
}

void TestNotifications::bellDotAndListPlacement()
{
    // Samples one pixel, 4 in from the right and 4 down, where the unread dot is painted. Moving
    // or shrinking the dot means changing this point.
    const auto dotShows = [this] {
        const QImage image = bell()->grab().toImage();
        return isRed(image.pixelColor(image.width() - 4, 4));
    };
    QVERIFY(!dotShows());
    post(QStringLiteral("One"), 0);
    post(QStringLiteral("Two"), 0);
    QTRY_VERIFY(dotShows());

    // Presses near the bell's left edge at half height, inside its 38 by 32 px.
    QTest::mouseClick(bell(), Qt::LeftButton, {}, QPoint(3, 16));
    QVERIFY(list()->isVisible());
    QCOMPARE(list()->parentWidget(), rig.window.data());
    QCOMPARE(list()->size(), QSize(300, 350));
    const QRect anchor = inWindow(bell());
    QCOMPARE(list()->geometry().right(), anchor.right());
    QCOMPARE(list()->y(), anchor.bottom() + 1 + 10);
    // Opening the list counts as reading: the unread count drops to 0 straight away, while the
    // toasts and the dot go once events have been handled.
    QCOMPARE(NotificationService::instance()->getUnreadCount(), 0);
    QTRY_COMPARE(toasts().size(), 0);
    QTRY_VERIFY(!dotShows());

    // A press on the bell while the list is open only closes it.
    QTest::mouseClick(bell(), Qt::LeftButton, {}, QPoint(3, 16));
    QTRY_VERIFY(!list()->isVisible());
    // A notification that arrives while the list is closed is unread again, so the dot returns.
    post(QStringLiteral("Three"), 0);
    QTRY_VERIFY(dotShows());
}

void TestNotifications::ages_data()
{
    // Each pair of rows holds the last second of one unit and the first of the next, so an
    // off-by-one in a limit shows. Parts of a unit are dropped: 3599 s is 59 minutes and 59
    // seconds and reads 59m. From 604800 s, seven days, the age gives way to a date.
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("future") << qint64(-30) << "Just now";
    QTest::newRow("59 s") << qint64(59) << "Just now";
    QTest::newRow("60 s") << qint64(60) << "1m ago";
    QTest::newRow("3599 s") << qint64(3599) << "59m ago";
    QTest::newRow("3600 s") << qint64(3600) << "1h ago";
    QTest::newRow("86399 s") << qint64(86399) << "23h ago";
    QTest::newRow("86400 s") << qint64(86400) << "1d ago";
    QTest::newRow("604799 s") << qint64(604799) << "6d ago";
    QTest::newRow("604800 s") << qint64(604800) << "date";
}

void TestNotifications::ages()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    // The present is a fixed moment handed to relativeTime(), so results do not depend on the
    // clock. The row with -30 gives a stamp 30 s ahead of it, which must read as just now and not
    // as a negative age.
    const QDateTime now(QDate(2026, 12, 14), QTime(12, 0));
    const QDateTime stamp = now.addSecs(-seconds);
    // "date" is only a marker for the row at seven days; the expected text is made from the stamp,
    // here the 7th of December.
    const QString expected = text == QLatin1String("date") ? stamp.toString(QStringLiteral("MMM d")) : text;
    QCOMPARE(NavbarNotificationDropdown::relativeTime(stamp, now), expected);
}

void TestNotifications::listActionsAndClearing()
{
    int runs = 0;
    const QString withAction = post(QStringLiteral("Act"), 0, {{QStringLiteral("Do it"), [&] { ++runs; }}});
    post(QStringLiteral("Other"), 0);
    bell()->toggleList();
    QCOMPARE(list()->findChildren<QWidget*>(QStringLiteral("notificationItem")).size(), 2);
    auto* action = list()->findChild<QPushButton*>(QStringLiteral("notificationActionPrimary"));
    QVERIFY(action);
    // An action in the list does three things in one click: it runs the callback, closes the list
    // and removes its notification.
    QTest::mouseClick(action, Qt::LeftButton);
    QCOMPARE(runs, 1);
    QVERIFY(!list()->isVisible());
    for (const Notification& left : NotificationService::instance()->getNotifications())
        QVERIFY(left.id != withAction);

    // "Other" is still there, so the button to clear is offered. After clearing, the list stays
    // open and shows the empty label in place of the scroll area and the button.
    bell()->toggleList();
    QVERIFY(list()->getClearAllButton()->isVisible());
    QTest::mouseClick(list()->getClearAllButton(), Qt::LeftButton);
    QVERIFY(list()->getEmptyLabel()->isVisible());
    QCOMPARE(list()->getEmptyLabel()->text(), QStringLiteral("No notifications"));
    QVERIFY(!list()->getScrollArea()->isVisible());
    QVERIFY(!list()->getClearAllButton()->isVisible());
    bell()->toggleList();

    post(QStringLiteral("Last one"), 0);
    bell()->toggleList();
    QPushButton* dismiss = nullptr;
    // Items removed from the list are hidden first and deleted later, so findChildren() can still
    // return buttons of old entries. Only a visible one belongs to the entry just posted.
    for (QPushButton* button : list()->findChildren<QPushButton*>(QStringLiteral("notificationActionSecondary"))) {
        if (button->isVisible())
            dismiss = button;
    }
    QVERIFY(dismiss);
    QTest::mouseClick(dismiss, Qt::LeftButton);
    QVERIFY(list()->getEmptyLabel()->isVisible());
    QVERIFY(NotificationService::instance()->getNotifications().isEmpty());
}

// Opens the list by a press on the bell and returns the entries in sight once posted events have
// been delivered. The list must be closed beforehand, since the same press closes an open one. An
// empty result means it did not open or the events could not be drained; callers notice by
// comparing the count.
QList<QWidget*> TestNotifications::openListEntries()
{
    QTest::mouseClick(bell(), Qt::LeftButton, {}, QPoint(3, 16));
    if (!list()->isVisible() || !ThreadDrain::postedEvents())
        return {};
    QList<QWidget*> entries;
    // Skips hidden items, which are old entries waiting to be deleted.
    for (QWidget* item : list()->findChildren<QWidget*>(QStringLiteral("notificationItem"))) {
        if (item->isVisible())
            entries.append(item);
    }
    return entries;
}

void TestNotifications::longActionLabelKeepsDismissInTheList_data()
{
    // Labels as the announcements hand them on: at most 32 characters, none of them wrapped by a button. A row with a
    // cluster at the cut builds its label from the room the button has, so that the cut falls inside a run of that
    // cluster whatever fonts the machine has.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("clusterAtTheCut");
    // A row with a cluster leaves `label` empty, and the test builds it. The last column is the
    // number of short entries posted next to the one under test.
    QTest::addColumn<int>("shortEntriesBeside");
    const QString title = QStringLiteral("New release");
    const QString message = QStringLiteral("A message");
    // Two emoji with a zero-width joiner between them: three code points and five UTF-16 units,
    // shown as one character. The flag below is two code points and four units. A cut inside
    // either would leave a different or broken character.
    const QString coder = QStringLiteral(u"\U0001F468\u200D\U0001F4BB");
    const QString flag = QStringLiteral(u"\U0001F1EF\U0001F1F5");
    const QString wideCjk = QStringLiteral(u"請閱讀新版本的發行說明與更新內容").repeated(2);
    const QString wideLatin(32, u'W');
    // The announcements' own bound for a title.
    const QString longTitle = QStringLiteral("Vistrel 4.2 brings backups of every save to the vault, faster cartridge "
                                             "scans, new reader firmware and fixes to the view");
    // Without a space after "Notes: ", this gives the wrapping nothing to break at, so a label
    // that wraps only between words would push the entry wider than the list.
    const QString wordInMessage =
        QStringLiteral("Notes: https://updates.example.org/notes/9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd1");
    QTest::newRow("32 wide CJK characters") << title << message << wideCjk << QString() << 0;
    QTest::newRow("32 wide Latin letters") << title << message << wideLatin << QString() << 0;
    QTest::newRow("joined emoji at the cut") << title << message << QString() << coder << 0;
    QTest::newRow("flags at the cut") << title << message << QString() << flag << 0;
    QTest::newRow("ampersands in a long label")
        << title << message << QStringLiteral("R&D ") + QString(28, u'W') << QString() << 0;
    QTest::newRow("short") << title << message << QStringLiteral("Read more") << QString() << 0;
    QTest::newRow("120-character title") << longTitle << message << wideLatin << QString() << 0;
    QTest::newRow("32 CJK characters in the title")
        << wideCjk << message << QStringLiteral("Read more") << QString() << 0;
    QTest::newRow("84-character word in the message")
        << title << wordInMessage << QStringLiteral("Read more") << QString() << 0;
    QTest::newRow("one long entry among short ones") << longTitle << wordInMessage << wideLatin << QString() << 2;
}

void TestNotifications::longActionLabelKeepsDismissInTheList()
{
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, label);
    QFETCH(QString, clusterAtTheCut);
    QFETCH(int, shortEntriesBeside);

    // Stays 0 for rows without a cluster, where the check against it at the end only asks for some
    // text before the ellipsis.
    qsizetype lead = 0;
    if (!clusterAtTheCut.isEmpty()) {
        // The room is measured on the button while it shows a label it cannot hold whole.
        const QString tooLong(32, u'W');
        NotificationService::instance()->addNotification(title, message, {{tooLong, [] {}}}, QString(), false, 0);
        const QList<QWidget*> probed = openListEntries();
        QCOMPARE(probed.size(), 1);
        auto* probe = probed.first()->findChild<ElidingButton*>(QStringLiteral("notificationActionPrimary"));
        QVERIFY(probe);
        const int room = ButtonFace::textRoom(probe);
        QVERIFY2(probe->fontMetrics().horizontalAdvance(tooLong) > room,
                 qPrintable(QStringLiteral("32 'W's fit the %1 px the button has").arg(room)));
        label = labelCutInsideRun(probe->fontMetrics(), room, clusterAtTheCut, &lead);
        // Counts code points, not UTF-16 units: a flag counts as 2 here but as 4 in size().
        QVERIFY2(label.toUcs4().size() <= 32,
                 qPrintable(QStringLiteral("%1 needs more than 32 characters").arg(label)));
        // The list has to be closed again and the probe removed, or the next openListEntries()
        // would close the list instead of opening it, and the entry count would be one too high.
        bell()->toggleList();
        NotificationService::instance()->clearNotifications();
    }
    for (int i = 0; i < shortEntriesBeside; ++i) {
        NotificationService::instance()->addNotification(QStringLiteral("Short news %1").arg(i),
                                                         QStringLiteral("Read on"), {{QStringLiteral("Open"), [] {}}},
                                                         QString(), false, 0);
    }
    NotificationService::instance()->addNotification(title, message, {{label, [] {}}}, QString(), false, 0);
    const QList<QWidget*> entries = openListEntries();
    QCOMPARE(entries.size(), shortEntriesBeside + 1);

    QScrollArea* area = list()->getScrollArea();
    QWidget* viewport = area->viewport();
    // Gives a position relative to the visible part of the list. It changes with scrolling, so it
    // is worked out again after each ensureWidgetVisible() and not kept.
    const auto inView = [viewport](QWidget* widget) {
        return QRect(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
    };
    ElidingButton* action = nullptr;
    for (QWidget* entry : entries) {
        auto* entryTitle = entry->findChild<QLabel*>(QStringLiteral("notificationItemTitle"));
        auto* entryMessage = entry->findChild<QLabel*>(QStringLiteral("notificationItemMessage"));
        auto* entryAction = entry->findChild<ElidingButton*>(QStringLiteral("notificationActionPrimary"));
        auto* dismiss = entry->findChild<QPushButton*>(QStringLiteral("notificationActionSecondary"));
        QVERIFY(entryTitle && entryMessage && entryAction && dismiss);
        // Each part wholly in sight once scrolled to, as the list scrolls only up and down.
        for (QWidget* part : {static_cast<QWidget*>(entryTitle), static_cast<QWidget*>(entryMessage),
                              static_cast<QWidget*>(entryAction), static_cast<QWidget*>(dismiss)}) {
            // With margins of 0 this scrolls just far enough. A part that is wider than the
            // viewport still sticks out and fails the next check.
            area->ensureWidgetVisible(part, 0, 0);
            QVERIFY2(viewport->rect().contains(inView(part)),
                     qPrintable(QStringLiteral("%1 at x %2 to %3, y %4 to %5, in a list showing x 0 to %6, y 0 to %7")
                                    .arg(part->objectName())
                                    .arg(inView(part).left())
                                    .arg(inView(part).right())
                                    .arg(inView(part).top())
                                    .arg(inView(part).bottom())
                                    .arg(viewport->rect().right())
                                    .arg(viewport->rect().bottom())));
        }
        QVERIFY(inView(entryAction).right() < inView(dismiss).left());
        QCOMPARE(dismiss->text(), QStringLiteral("Dismiss"));
        // The whole text, on as many lines as it needs at the width it has.
        for (QLabel* wrapped : {entryTitle, entryMessage}) {
            // A wrapped label that is lower than heightForWidth() asks for at its present width
            // would have its last lines cut off.
            QVERIFY2(wrapped->height() >= wrapped->heightForWidth(wrapped->width()),
                     qPrintable(QStringLiteral("%1 is %2 px high and needs %3")
                                    .arg(wrapped->objectName())
                                    .arg(wrapped->height())
                                    .arg(wrapped->heightForWidth(wrapped->width()))));
        }
        // The short entries have titles of their own, so the title picks out the entry whose
        // button is examined below.
        if (entryTitle->text() == title) {
            QCOMPARE(entryMessage->text(), message);
            action = entryAction;
        }
    }
    QVERIFY(action);

    // text() keeps the whole label, and shownText() is what fits. Screen readers get the whole
    // label, while the painted text must match the shortened one.
    const QString text = action->shownText();
    QCOMPARE(action->text(), label);
    QCOMPARE(ButtonFace::accessibleName(action), label);
    QCOMPARE(ButtonFace::drawnText(action), text);
    QVERIFY(action->fontMetrics().horizontalAdvance(text) <= action->width());
    // Cut exactly when the whole label is wider than the room the button has.
    if (action->fontMetrics().horizontalAdvance(label) <= ButtonFace::textRoom(action)) {
        QCOMPARE(text, label);
        QCOMPARE(action->toolTip(), QString());
        return;
    }
    // A cut label can still be read in full from the tool tip; one that fits has none, as checked
    // above.
    QCOMPARE(ButtonFace::toolTipText(action), label);
    QVERIFY2(text.endsWith(QChar(0x2026)), qPrintable(text));
    // The ellipsis is a single UTF-16 unit, so chopping one leaves exactly the part of the label
    // that was kept.
    const QString head = text.chopped(1);
    QVERIFY(!head.isEmpty());
    QVERIFY(head.size() < label.size());
    QVERIFY(label.startsWith(head));
    // For a row with a cluster, this proves the cut fell inside the run, as the label was built
    // for. If it fell among the 'W's, the boundary check below would pass without testing
    // anything.
    QVERIFY2(
        head.size() > lead,
        qPrintable(
            QStringLiteral("cut at %1, before the run that starts at %2 of %3").arg(head.size()).arg(lead).arg(label)));
    // The finder counts in UTF-16 units, as size() does. With five 'W's before a run of flags, the
    // boundaries in the run are at 9, 13 and so on; a cut at 11 would split a flag in two and
    // fail.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, label);
    characters.setPosition(head.size());
    QVERIFY2(characters.isAtBoundary(), qPrintable(QStringLiteral("cut at %1 of %2").arg(head.size()).arg(label)));
}

void TestNotifications::actionLabelsShowAsWritten_data()
{
    // QPushButton reads a single ampersand in its text as the mark of a mnemonic and a double one
    // as a literal ampersand. Set unescaped, "R&D" would be drawn as RD with a shortcut on D, and
    // "A && B" would lose one of its two.
    QTest::addColumn<QString>("label");
    QTest::newRow("ampersand between words") << QStringLiteral("Tom & Jerry");
    QTest::newRow("ampersand before a letter") << QStringLiteral("R&D");
    QTest::newRow("two ampersands") << QStringLiteral("A && B");
    QTest::newRow("ampersand at the end") << QStringLiteral("Q&A &");
}

void TestNotifications::actionLabelsShowAsWritten()
{
    QFETCH(QString, label);
    NotificationService::instance()->addNotification(QStringLiteral("Tom & Jerry news"), QStringLiteral("A message"),
                                                     {{label, [] {}}}, QString(), true, 0);
    ToastWidget* toast = toasts().value(0);
    QVERIFY(toast);
    auto* onToast = toast->findChild<QPushButton*>(QStringLiteral("toastActionPrimary"));
    QVERIFY(onToast);
    QCOMPARE(ButtonFace::drawnText(onToast), label);
    QCOMPARE(ButtonFace::accessibleName(onToast), label);
    // An ampersand taken as a mnemonic would also give the button a keyboard shortcut, so an empty
    // one shows that none was read into the label.
    QVERIFY(onToast->shortcut().isEmpty());

    const QList<QWidget*> entries = openListEntries();
    QCOMPARE(entries.size(), 1);
    auto* inList = entries.first()->findChild<ElidingButton*>(QStringLiteral("notificationActionPrimary"));
    QVERIFY(inList);
    // In the list, text() must itself return the label as posted, without any escaping showing
    // through; for the toast's button only the drawn text and the accessible name are compared.
    QCOMPARE(inList->text(), label);
    QCOMPARE(inList->shownText(), label);
    QCOMPARE(ButtonFace::drawnText(inList), label);
    QCOMPARE(ButtonFace::accessibleName(inList), label);
    QVERIFY(inList->shortcut().isEmpty());
    QCOMPARE(inList->toolTip(), QString());
}

void TestNotifications::dismissDeletesItemAfterItsClick()
{
    post(QStringLiteral("Going"), 0);
    bell()->toggleList();
    // The QPointer turns null when the item is deleted, which lets the test follow the item's life
    // without touching freed memory.
    QPointer<QWidget> item = list()->findChild<QWidget*>(QStringLiteral("notificationItem"));
    QVERIFY(item);
    auto* dismiss = item->findChild<QPushButton*>(QStringLiteral("notificationActionSecondary"));
    // Connected after the list's own handler, so it runs at the end of the click that rebuilt the list.
    bool aliveAtEndOfClick = false;
    connect(dismiss, &QPushButton::clicked, this, [&] { aliveAtEndOfClick = !item.isNull(); });
    dismiss->click();
    // The click rebuilds the list while the item's own button is still emitting its signal.
    // Deleting the item there would destroy the button in the middle of its signal, so it may only
    // be hidden now and is deleted once the event loop runs, which the last check waits for.
    QVERIFY(aliveAtEndOfClick);
    QVERIFY(item);
    QVERIFY(!item->isVisible());
    QTRY_VERIFY(!item);
}

void TestNotifications::panelsNeverOpenedGoWithTheBar()
{
    QPointer<QWidget> notifications = list();
    QPointer<QWidget> readers = rig.window->getNavbar()->getDeviceSwitcher()->getDropdown();
    QVERIFY(notifications);
    QVERIFY(readers);
    // Until it is first opened the list has no parent, so Qt's deletion of children does not reach
    // it, and whatever owns it must delete it explicitly. Once opened, it is a child of the
    // window, as bellDotAndListPlacement() shows.
    QCOMPARE(notifications->parent(), nullptr);
    // The window is deleted here and not through the rig, so cleanup() calls rig.close()
    // afterwards with the window already gone.
    delete rig.window;
    QVERIFY(!notifications);
    QVERIFY(!readers);
}

// Creates the QApplication and runs the test slots. The moc file has to be included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
