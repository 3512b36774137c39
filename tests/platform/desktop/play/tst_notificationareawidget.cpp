// test-labels: gui
#include "platform/desktop/play/NotificationAreaWidget.h"
#include "platform/desktop/play/NotificationWidget.h"
#include "platform/desktop/widgets/uiutil.h"
#include "support/ConnectionWarnings.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Encodes a plain red image in memory, so the icon tests need no file on disk.
QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Returns null if the card has no label of that name.
QLabel* child(QWidget* card, const QString& name)
{
    return card->findChild<QLabel*>(name);
}

// A card holds a scroll and a fade animation, so they are told apart by their target. This one
// moves the text label; null means that no animation targets it.
QPropertyAnimation* scrollOf(QWidget* card, QLabel* label)
{
    for (auto* animation : card->findChildren<QPropertyAnimation*>()) {
        if (animation->targetObject() == label)
            return animation;
    }
    return nullptr;
}

// The fade acts on the card's opacity effect and not on the card itself, so that effect is the
// target to look for.
QPropertyAnimation* fadeOf(QWidget* card)
{
    for (auto* animation : card->findChildren<QPropertyAnimation*>()) {
        if (animation->targetObject() == card->graphicsEffect())
            return animation;
    }
    return nullptr;
}

// A running fade alone is not enough, since a new card fades in with the same animation. Only an
// end value of 0 marks the way out.
bool isFadingOut(QWidget* card)
{
    const QPropertyAnimation* fade = fadeOf(card);
    return fade && fade->state() == QAbstractAnimation::Running && fade->endValue().toDouble() == 0.0;
}

// The card's timers: the single-shot one that starts the marquee and the repeating one that checks for the end.
QTimer* timerOf(QWidget* card, bool singleShot)
{
    // Only the card's own timers count, not those of objects nested deeper.
    for (auto* timer : card->findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
        if (timer->isSingleShot() == singleShot)
            return timer;
    }
    return nullptr;
}

} // namespace

// The in-game cards and their column, timed by their own timers and animations.
class TestNotificationAreaWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<NotificationAreaWidget> area;

private slots:
    // The area has to be visible, because the cards' visibility and animations are checked on it.
    // Each test starts with an empty column.
    void init()
    {
        failOnConnectionWarnings();
        area = std::make_unique<NotificationAreaWidget>();
        area->resize(800, 600);
        area->show();
    }
    void cleanup() { area.reset(); }

    void cardsTakeSevenTenthsOfThePicture()
    {
        area->addNotification({}, QStringLiteral("Before"), QStringLiteral("size"));
        NotificationWidget* early = area->getNotifications().constLast();
        // Until the area knows the picture's width a card has no width; the first update sizes the
        // cards already there.
        QCOMPARE(early->width(), 0);
        area->updateViewportWidth(501);
        // Seven tenths of 501 is 350.7, cut down to 350.
        QCOMPARE(early->width(), 350);
        area->addNotification({}, QStringLiteral("After"), QStringLiteral("size"), QStringLiteral("1/3"));
        NotificationWidget* late = area->getNotifications().constLast();
        QCOMPARE(late->width(), 350);
        QCOMPARE(late->getCardWidth(), 350);
        // isVisibleTo() asks about the label within its card, whatever the card's own state. The
        // label is shown only if extra text was given.
        QVERIFY(child(late, QStringLiteral("extraInfo"))->isVisibleTo(late));
        QVERIFY(!child(early, QStringLiteral("extraInfo"))->isVisibleTo(early));
    }

    // Ten cards arrive before the event loop runs, so no fade can end in between and the column
    // can be examined while it is overfull.
    void burstOfTenLeavesNine()
    {
        area->updateViewportWidth(500);
        for (int i = 0; i < 10; ++i)
            area->addBasicNotification({}, QStringLiteral("Card %1").arg(i), QStringLiteral("text"));
        // The card that is leaving still counts until its fade has ended.
        QCOMPARE(area->getNotifications().size(), 10);
        QPointer<NotificationWidget> oldest = area->getNotifications().constFirst();
        // The oldest leaves because the column is full, not because its time is up: every card still waits.
        QVERIFY(isFadingOut(oldest));
        for (NotificationWidget* card : area->getNotifications()) {
            QVERIFY(!card->isScrollComplete() || card == oldest);
            // The repeating timer runs on until a card's time is up, so an active one shows that
            // the card is still waiting, the oldest included.
            QVERIFY(timerOf(card, false)->isActive());
            if (card != oldest)
                QVERIFY(!isFadingOut(card));
        }
        QSignalSpy faded(oldest.data(), &NotificationWidget::hideAnimationFinished);
        QVERIFY(faded.wait(2000));
        QCOMPARE(faded.size(), 1);
        QCOMPARE(area->getNotifications().size(), 9);
        QVERIFY(!area->getNotifications().contains(oldest.data()));
        // The card has left the list by now, but the widget itself may be deleted a little later,
        // so its pointer is polled.
        QTRY_VERIFY(oldest.isNull());
        for (NotificationWidget* card : area->getNotifications())
            QVERIFY(card->isVisible());
    }

    void emptyCardLeavesAtOnce()
    {
        // With no text to read there is no minimum time: the card is complete from the start, and
        // the 2 seconds allowed below are well under the usual 5.
        area->addBasicNotification({}, QString(), QString());
        QCOMPARE(area->getNotifications().size(), 1);
        QVERIFY(area->getNotifications().constFirst()->isScrollComplete());
        QTRY_VERIFY_WITH_TIMEOUT(area->getNotifications().isEmpty(), 2000);
    }

    void longTitleScrollsThenWaits_data()
    {
        // At 50 pixels a second, 20 pixels take 400 ms and 100 pixels take 2000 ms. After the 2500
        // ms delay these scrolls end at about 2900 and 4500 ms.
        QTest::addColumn<int>("overflow");
        // Scroll ends before the minimum time is up, and after it.
        QTest::newRow("short") << 20;
        QTest::newRow("long") << 100;
    }

    void longTitleScrollsThenWaits()
    {
        QFETCH(int, overflow);
        area->updateViewportWidth(400);
        // This card is never added to the area; it only supplies the width of its title container.
        NotificationWidget probe({}, QStringLiteral("x"), QString(), 400, QString());
        QWidget* container = probe.findChild<QWidget*>(QStringLiteral("titleContainer"));
        QString title;
        QLabel measure;
        measure.setText(title);
        // The title grows until it exceeds the container by at least the wanted amount in whatever
        // font is in use. It grows by whole words, so the real overflow can be larger.
        while (measure.sizeHint().width() < container->width() + overflow) {
            title += QStringLiteral("Long title ");
            measure.setText(title);
        }

        // Started before the card is added, so the recorded times are never shorter than the
        // card's own.
        QElapsedTimer clock;
        clock.start();
        area->addBasicNotification({}, title, QString());
        NotificationWidget* card = area->getNotifications().constLast();
        QLabel* label = child(card, QStringLiteral("title"));
        QPropertyAnimation* scroll = scrollOf(card, label);
        QVERIFY(scroll);
        // The marquee waits for its one-shot delay; the end is checked every tenth of a second until it comes.
        QTimer* delay = timerOf(card, true);
        QTimer* check = timerOf(card, false);
        QVERIFY(delay && check);
        QVERIFY(delay->isActive());
        QCOMPARE(delay->interval(), 2500);
        QVERIFY(check->isActive());
        QCOMPARE(check->interval(), 100);
        QCOMPARE(scroll->state(), QAbstractAnimation::Stopped);
        // -1 means that the event has not happened yet; the wait below ends once completed has a
        // time.
        qint64 started = -1;
        qint64 ended = -1;
        qint64 completed = -1;
        bool startedByDelay = false;
        bool checkedWhileWaiting = false;
        bool checkStoppedAtEnd = false;
        // The signal also comes when the scroll stops, so other states are ignored. A single-shot
        // timer is no longer active when it fires, which shows that the delay started the scroll.
        connect(scroll, &QAbstractAnimation::stateChanged, this, [&](QAbstractAnimation::State state) {
            if (state != QAbstractAnimation::Running)
                return;
            started = clock.elapsed();
            startedByDelay = !delay->isActive();
        });
        connect(scroll, &QAbstractAnimation::finished, this, [&] {
            // The check must still run at this point, because the card waits another second after
            // its title has come to rest.
            ended = clock.elapsed();
            checkedWhileWaiting = check->isActive();
        });
        connect(card, &NotificationWidget::scrollComplete, this, [&] {
            completed = clock.elapsed();
            checkStoppedAtEnd = !check->isActive();
        });
        QTRY_VERIFY_WITH_TIMEOUT(completed >= 0, 15000);

        const int distance = label->width() - card->findChild<QWidget*>(QStringLiteral("titleContainer"))->width();
        QVERIFY(distance > 0);
        // The title stops with its end at the container's right edge: a label 100 pixels wider
        // than the container rests at -100.
        QCOMPARE(label->pos(), QPoint(-distance, 0));
        QVERIFY(startedByDelay);
        // A coarse timer may fire up to 5 % early, and both clocks round to the millisecond.
        QVERIFY2(started >= 2370, qPrintable(QString::number(started)));
        // The speed is fixed at 50 pixels a second, so the duration grows with the distance: 100
        // pixels take 2000 ms.
        QCOMPARE(scroll->duration(), distance * 1000 / 50);
        QVERIFY(checkedWhileWaiting);
        QVERIFY(checkStoppedAtEnd);
        // A card stays at least 5 seconds and at least one second after its scroll. An end at 2900
        // ms gives 3900, so 5000 decides; an end at 4500 ms gives 5500.
        const qint64 due = qMax<qint64>(5000, ended + 1000);
        QVERIFY2(completed >= due, qPrintable(QStringLiteral("%1 %2").arg(completed).arg(due)));
        // The area lets the card go after that.
        QTRY_VERIFY_WITH_TIMEOUT(area->getNotifications().isEmpty(), 2000);
    }

    void resizeRestartsTheMarquee()
    {
        area->updateViewportWidth(200);
        area->addBasicNotification({}, QStringLiteral("A title much wider than the narrow card can show"), QString());
        NotificationWidget* card = area->getNotifications().constLast();
        QLabel* label = child(card, QStringLiteral("title"));
        QPropertyAnimation* scroll = scrollOf(card, label);
        QTRY_COMPARE_WITH_TIMEOUT(scroll->state(), QAbstractAnimation::Running, 4000);
        // The title must really have moved, or finding it at 0 after the resize would prove
        // nothing.
        QTRY_VERIFY(label->x() < 0);
        // A new width makes the measured overflow stale, so the scroll stops and the title returns
        // to its start within this call.
        area->updateViewportWidth(210);
        QCOMPARE(scroll->state(), QAbstractAnimation::Stopped);
        QCOMPARE(label->pos(), QPoint(0, 0));
        QVERIFY(!card->isScrollComplete());
        // Seven tenths of 210.
        QCOMPARE(card->width(), 147);
    }

    void persistentCardUpdatesItsExtraText()
    {
        area->updateViewportWidth(500);
        area->addPersistentNotification({}, QStringLiteral("Progress"), QStringLiteral("Collect"),
                                        QStringLiteral("1/10"));
        NotificationWidget* card = area->getPersistentNotification();
        QVERIFY(card);
        // While a persistent card exists, a second call adds none: only its extra text is taken
        // over, and the new title and description are dropped.
        area->addPersistentNotification({}, QStringLiteral("Other"), QStringLiteral("Ignored"), QStringLiteral("2/10"));
        QCOMPARE(area->getNotifications().size(), 1);
        QCOMPARE(area->getPersistentNotification(), card);
        QCOMPARE(child(card, QStringLiteral("extraInfo"))->text(), QStringLiteral("2/10"));
        QCOMPARE(child(card, QStringLiteral("title"))->text(), QStringLiteral("Progress"));

        // Removed before its texts are done: it stays for its minimum time.
        QSignalSpy faded(card, &NotificationWidget::hideAnimationFinished);
        area->removePersistentNotification();
        // The area forgets the card at once, although it stays in the column until its time is up
        // and its fade has ended.
        QVERIFY(!area->getPersistentNotification());
        QCOMPARE(area->getNotifications().size(), 1);
        QSignalSpy complete(card, &NotificationWidget::scrollComplete);
        // Longer than the minimum of 5 seconds that the card still has to stay.
        QVERIFY(complete.wait(8000));
        // Completion only begins the fade, so the two signals arrive one after the other.
        QVERIFY(faded.isEmpty());
        QVERIFY(faded.wait(2000));
        QVERIFY(area->getNotifications().isEmpty());
    }

    void evictedPersistentCardMakesRoomForANewOne()
    {
        area->addPersistentNotification({}, QStringLiteral("Progress"), QStringLiteral("Collect"));
        NotificationWidget* first = area->getPersistentNotification();
        // With the persistent card these make nine. The last one pushes out the oldest, which is
        // the persistent card, and the area gives up its pointer before the fade has ended.
        for (int i = 0; i < 8; ++i)
            area->addNotification({}, QStringLiteral("Card %1").arg(i), QStringLiteral("text"));
        QVERIFY(!area->getPersistentNotification());
        // Made after the fade began but still in time, since the animation can advance only when
        // the event loop runs.
        QSignalSpy faded(first, &NotificationWidget::hideAnimationFinished);
        QVERIFY(faded.wait(2000));
        // The slot is free again, so this creates a card instead of updating the one that left.
        area->addPersistentNotification({}, QStringLiteral("Progress"), QStringLiteral("Again"));
        QVERIFY(area->getPersistentNotification());
        QVERIFY(area->getPersistentNotification() != first);
    }

    void hideWhileFadingInReversesInPlace()
    {
        area->addNotification({}, QStringLiteral("Quick"), QStringLiteral("gone"));
        NotificationWidget* card = area->getNotifications().constFirst();
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(card->graphicsEffect());
        QVERIFY(effect);
        QPropertyAnimation* fade = fadeOf(card);
        QVERIFY(fade);
        QSignalSpy faded(card, &NotificationWidget::hideAnimationFinished);
        // Waits until the fade-in has made some progress; at its very start, reversing and
        // restarting would look the same.
        QTRY_VERIFY(effect->opacity() > 0.0 && fade->currentTime() > 0);
        QCOMPARE(fade->state(), QAbstractAnimation::Running);
        const int elapsed = fade->currentTime();
        card->hideAnimated();
        // The second call must change nothing: it neither turns the fade round again nor causes a
        // second finished signal.
        card->hideAnimated();
        // Not restarted: the same run goes on from where it was, towards the other end.
        QCOMPARE(fade->state(), QAbstractAnimation::Running);
        QCOMPARE(fade->currentTime(), elapsed);
        QCOMPARE(fade->endValue().toDouble(), 0.0);
        QVERIFY(faded.wait(1000));
        QCOMPARE(faded.size(), 1);
        QCOMPARE(effect->opacity(), 0.0);
        QVERIFY(card->isHidden());
    }

    void clearFadesEveryCard()
    {
        for (int i = 0; i < 3; ++i)
            area->addNotification({}, QStringLiteral("Card %1").arg(i), QStringLiteral("text"));
        area->addPersistentNotification({}, QStringLiteral("Progress"), QStringLiteral("Collect"));
        // Guarded pointers are kept because clearing empties the area's list at once while the
        // cards are still fading. They turn null when the widgets are deleted.
        QList<QPointer<NotificationWidget>> cards;
        for (NotificationWidget* card : area->getNotifications())
            cards.append(card);
        area->clearNotifications();
        QVERIFY(area->getNotifications().isEmpty());
        QVERIFY(!area->getPersistentNotification());
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(cards.cbegin(), cards.cend(), [](const auto& c) { return c.isNull(); }),
                                 2000);
        // A card that is gone is no longer removable.
        area->removeNotification(nullptr);
    }

    void textsArePlainAndIconsBounded()
    {
        area->updateViewportWidth(600);
        area->addNotification(pngBytes(64, 64), QStringLiteral("<b>Bold</b>"), QStringLiteral("<img src=x>"),
                              QStringLiteral("<i>1</i>"));
        NotificationWidget* card = area->getNotifications().constLast();
        // Plain text format keeps tags in a title or description from being rendered as markup or
        // loading an image.
        for (const QString& name :
             {QStringLiteral("title"), QStringLiteral("description"), QStringLiteral("extraInfo")})
            QCOMPARE(child(card, name)->textFormat(), Qt::PlainText);
        QCOMPARE(child(card, QStringLiteral("title"))->text(), QStringLiteral("<b>Bold</b>"));
        // Counts the labels that hold a picture, which tells whether an icon was decoded without
        // relying on the label's name.
        const auto withPixmap = [](QWidget* w) {
            int count = 0;
            for (QLabel* label : w->findChildren<QLabel*>())
                count += !label->pixmap().isNull();
            return count;
        };
        QCOMPARE(withPixmap(card), 1);

        // A valid image above the size bound is not decoded.
        QByteArray huge = pngBytes(64, 64);
        // The zeros after the image's end push the data past the limit by the length of the PNG
        // itself, while it stays decodable. The next check confirms this, so only the size can be
        // the reason for the missing icon.
        huge.append(QByteArray(uiutil::MaxIconBytes, '\0'));
        QVERIFY(!QImage::fromData(huge).isNull());
        area->addNotification(huge, QStringLiteral("Big"), QStringLiteral("icon"));
        QCOMPARE(withPixmap(area->getNotifications().constLast()), 0);
        // Bytes that cannot be decoded cost the card its icon only; the card is still added.
        area->addNotification(QByteArray("not an image"), QStringLiteral("Bad"), QStringLiteral("icon"));
        QCOMPARE(withPixmap(area->getNotifications().constLast()), 0);
    }
};

QTEST_MAIN(TestNotificationAreaWidget)
#include "tst_notificationareawidget.moc"
