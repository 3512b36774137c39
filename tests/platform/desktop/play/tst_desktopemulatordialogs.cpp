// test-labels: gui
#include "platform/common/Emulator.h"
#include "platform/desktop/play/DesktopEmulatorDialogs.h"
#include "support/ConnectionWarnings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using BoxAction = std::function<void(QMessageBox*)>;
using Operation = std::function<int(DesktopEmulatorDialogs&)>;
// Answers the emulator's modal message boxes from within and checks the returned numbers, the
// pause and resume requests and the lifetime of the boxes. A question blocks in its own event loop
// until it is answered, so a test first arms answerNextBox and then asks; the timer fires inside
// that loop and hands the box to an action. Questions and answers are function objects registered
// as metatypes, which lets data rows carry them. The last test counts destroyed objects to show
// that the boxes have a single owner.
Q_DECLARE_METATYPE(BoxAction)
Q_DECLARE_METATYPE(Operation)

namespace {

// Waits for the next visible modal box, hands it to the action and reports which box it was.
void answerNextBox(const BoxAction& action, QList<QPointer<QMessageBox>>* seen = nullptr)
{
    // Allocated on the heap because this function returns before the box exists. The timer keeps
    // polling until a visible modal message box turns up.
    auto* timer = new QTimer();
    timer->setInterval(10);
    // The action is copied, since the caller's temporary is gone by the first tick. What a test's
    // lambda captures by reference stays valid because the blocking question keeps the test's
    // frame alive.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped before the action runs, so that a further tick during the action cannot answer a
        // second time. Deletion is deferred because this code runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        if (seen)
            seen->append(box);
        action(box);
    });
    timer->start();
}

// The box must contain the given standard button; for any other, QMessageBox::button returns null.
BoxAction press(QMessageBox::StandardButton button)
{
    return [button](QMessageBox* box) { box->button(button)->click(); };
}

BoxAction pressEscape()
{
    return [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); };
}

// Lists the pauses first and then the resumes, whatever order they came in: one of each always
// gives "pause", "resume". The order relative to the box is checked separately in
// answersBecomeResults.
QStringList signalNames(const QSignalSpy& pause, const QSignalSpy& resume)
{
    QStringList names;
    for (int i = 0; i < pause.count(); ++i)
        names.append(QStringLiteral("pause"));
    for (int i = 0; i < resume.count(); ++i)
        names.append(QStringLiteral("resume"));
    return names;
}

// Finds hidden boxes as well as visible ones, but only while they are top-level widgets. The
// prefixes tell the four question boxes from other message boxes.
QList<QMessageBox*> dialogBoxes()
{
    QList<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        const QString name = widget->accessibleName();
        if (box && (name.startsWith(QLatin1String("QuitAlertBox::")) ||
                    name.startsWith(QLatin1String("UnsavedQuitAlertBox::")) ||
                    name.startsWith(QLatin1String("IntegrityAlertBox::")) ||
                    name.startsWith(QLatin1String("SaveMismatchAlertBox::"))))
            boxes.append(box);
    }
    return boxes;
}

} // namespace

class TestDesktopEmulatorDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init() { failOnConnectionWarnings(); }
    void answersBecomeResults_data();
    void answersBecomeResults();
    void messageReplacesMainTextOnlyWhenGiven();
    void closeDialogsRejectsOpenBox();
    void closeDialogsWithoutOpenBoxDoesNothing();
    void loadFailedShowsParentlessBoxEachTime();
    void boxesHaveOneOwnerWhicheverGoesFirst_data();
    void boxesHaveOneOwnerWhicheverGoesFirst();
};

// The rows fix the numbers that callers depend on: 0 for save, 1 for leaving without saving, 2 for
// staying, 3 for continuing and 4 for cancelling. Just the two quit questions pause the core, and
// of those just result 2 resumes it; after 0 or 1 it stays paused.
void TestDesktopEmulatorDialogs::answersBecomeResults_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("box");
    QTest::addColumn<BoxAction>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("requests");

    // The type is written out because a test column takes exactly its declared type, and a bare
    // lambda has a type of its own.
    const Operation quit = [](DesktopEmulatorDialogs& d) { return d.showQuitDialog(); };
    const Operation unsaved = [](DesktopEmulatorDialogs& d) { return d.showUnsavedQuitDialog(); };
    const Operation integrity = [](DesktopEmulatorDialogs& d) { return d.showIntegrityCheckDialog(QString()); };
    const Operation mismatch = [](DesktopEmulatorDialogs& d) { return d.showSaveMismatchDialog(QString()); };
    const QStringList pauseResume{"pause", "resume"};
    const QStringList pauseOnly{"pause"};

    QTest::newRow("quit escape") << quit << "QuitAlertBox::quitConfirmationDialog" << pressEscape() << 2 << pauseResume;
    QTest::newRow("quit cancel") << quit << "QuitAlertBox::quitConfirmationDialog" << press(QMessageBox::Cancel) << 2
                                 << pauseResume;
    QTest::newRow("quit ok") << quit << "QuitAlertBox::quitConfirmationDialog" << press(QMessageBox::Ok) << 1
                             << pauseOnly;
    QTest::newRow("unsaved save") << unsaved << "UnsavedQuitAlertBox::unsavedQuitDialog" << press(QMessageBox::Save)
                                  << 0 << pauseOnly;
    QTest::newRow("unsaved discard") << unsaved << "UnsavedQuitAlertBox::unsavedQuitDialog"
                                     << press(QMessageBox::Discard) << 1 << pauseOnly;
    QTest::newRow("unsaved escape") << unsaved << "UnsavedQuitAlertBox::unsavedQuitDialog" << pressEscape() << 2
                                    << pauseResume;
    QTest::newRow("integrity yes") << integrity << "IntegrityAlertBox::integrityCheckDialog" << press(QMessageBox::Yes)
                                   << 3 << QStringList();
    QTest::newRow("integrity cancel") << integrity << "IntegrityAlertBox::integrityCheckDialog"
                                      << press(QMessageBox::Cancel) << 4 << QStringList();
    QTest::newRow("mismatch yes") << mismatch << "SaveMismatchAlertBox::saveMismatchDialog" << press(QMessageBox::Yes)
                                  << 3 << QStringList();
    QTest::newRow("mismatch escape") << mismatch << "SaveMismatchAlertBox::saveMismatchDialog" << pressEscape() << 4
                                     << QStringList();
}

void TestDesktopEmulatorDialogs::answersBecomeResults()
{
    QFETCH(Operation, operation);
    QFETCH(QString, box);
    QFETCH(BoxAction, answer);
    QFETCH(int, result);
    QFETCH(QStringList, requests);

    QWidget window;
    window.resize(800, 600);
    window.show();
    DesktopEmulatorDialogs dialogs(&window);
    QSignalSpy pause(&dialogs, &DesktopEmulatorDialogs::onRequestCorePause);
    QSignalSpy resume(&dialogs, &DesktopEmulatorDialogs::onRequestCoreResume);
    QString shownBox;
    bool pausedBeforeShown = false;
    bool ownedAlone = false;
    answerNextBox([&](QMessageBox* shown) {
        shownBox = shown->accessibleName();
        // Read while the box is open: where a pause is expected, it must already have been
        // requested by now and not after the answer.
        pausedBeforeShown = requests.isEmpty() || pause.count() == 1;
        // The box has no parent that could delete it, yet it is still modal to a window.
        ownedAlone = !shown->parent() && shown->windowModality() == Qt::WindowModal;
        answer(shown);
    });
    // Blocks until the armed action has answered, so the values captured above are set once it
    // returns.
    QCOMPARE(operation(dialogs), result);
    QCOMPARE(shownBox, box);
    QVERIFY(pausedBeforeShown);
    QVERIFY(ownedAlone);
    QCOMPARE(signalNames(pause, resume), requests);
}

// A null message leaves the box's text alone. The first question therefore shows the box's own
// text, and the last one, also asked with null, still shows the message from the question before
// it, since the same box is used again.
void TestDesktopEmulatorDialogs::messageReplacesMainTextOnlyWhenGiven()
{
    DesktopEmulatorDialogs dialogs(nullptr);
    QString ownText;
    answerNextBox([&](QMessageBox* box) {
        ownText = box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    QCOMPARE(dialogs.showIntegrityCheckDialog(QString()), 4);
    QVERIFY(!ownText.isEmpty());

    QStringList texts;
    const QString message = QStringLiteral("ROM integrity check failed. Do you want to continue loading?");
    for (const QString& given : {message, QString()}) {
        answerNextBox([&](QMessageBox* box) {
            texts.append(box->text());
            box->button(QMessageBox::Yes)->click();
        });
        QCOMPARE(dialogs.showIntegrityCheckDialog(given), 3);
    }
    QCOMPARE(texts, QStringList({message, message}));
}

void TestDesktopEmulatorDialogs::closeDialogsRejectsOpenBox()
{
    DesktopEmulatorDialogs dialogs(nullptr);
    QSignalSpy resume(&dialogs, &DesktopEmulatorDialogs::onRequestCoreResume);
    QPointer<QMessageBox> shown;
    answerNextBox([&](QMessageBox* box) {
        shown = box;
        // Called from the box's own event loop, while showQuitDialog further down the stack is
        // still waiting for an answer.
        dialogs.closeDialogs();
    });
    const int result = dialogs.showQuitDialog();
    // The pointer is still set, so closing hides the box without destroying it.
    QVERIFY(shown);
    QVERIFY(!shown->isVisible());
    // A rejected box answers with no button, which the rules count as "any other answer".
    QCOMPARE(result, 1);
    // Unlike Escape, which gives 2 and a resume, closing from outside gives the same result as OK
    // and leaves the core paused.
    QCOMPARE(resume.count(), 0);
}

void TestDesktopEmulatorDialogs::closeDialogsWithoutOpenBoxDoesNothing()
{
    DesktopEmulatorDialogs dialogs(nullptr);
    dialogs.closeDialogs();
    for (QMessageBox* box : dialogBoxes())
        QVERIFY(!box->isVisible());
}

// Unlike the question boxes, this one is built for each call and destroyed afterwards. The guarded
// pointers in seen are recorded before the box is answered and have to be null at the end.
void TestDesktopEmulatorDialogs::loadFailedShowsParentlessBoxEachTime()
{
    QWidget window;
    DesktopEmulatorDialogs dialogs(&window);
    QList<QPointer<QMessageBox>> seen;
    QStringList titles;
    bool parentless = true;
    for (int i = 0; i < 2; ++i) {
        answerNextBox(
            [&](QMessageBox* box) {
                // Title, text and informative text are joined, so the checks below do not depend
                // on which of them holds the message.
                titles.append(box->windowTitle() + QLatin1Char('|') + box->text() + QLatin1Char('|') +
                              box->informativeText());
                parentless = parentless && !box->parentWidget();
                box->button(QMessageBox::Ok)->click();
            },
            &seen);
        dialogs.showLoadFailedDialog(
            QStringLiteral("Failed to load save data! The core failed to load the save data."));
        QCoreApplication::processEvents();
    }
    QCOMPARE(seen.size(), 2);
    QVERIFY(!seen.at(0));
    QVERIFY(!seen.at(1));
    QVERIFY(parentless);
    QCOMPARE(titles.size(), 2);
    QVERIFY(titles.at(0).contains(QLatin1String("Load Failed")));
    QVERIFY(titles.at(0).contains(QLatin1String("Failed to load save data!")));
}

void TestDesktopEmulatorDialogs::boxesHaveOneOwnerWhicheverGoesFirst_data()
{
    QTest::addColumn<bool>("viewFirst");
    QTest::newRow("view first") << true;
    QTest::newRow("window first") << false;
}

void TestDesktopEmulatorDialogs::boxesHaveOneOwnerWhicheverGoesFirst()
{
    QFETCH(bool, viewFirst);
    // Boxes left over from an earlier test would spoil the counts below.
    QCOMPARE(dialogBoxes().size(), 0);
    auto* window = new QWidget();
    auto* view = new Emulator(nullptr, window);
    auto dialogs = std::make_shared<DesktopEmulatorDialogs>(window);
    // Counts destructions per object address. The dialogs object and its four boxes make the five
    // entries expected later.
    QHash<QObject*, int> destroyed;
    const auto count = [&destroyed](QObject* object) {
        QObject::connect(object, &QObject::destroyed, [&destroyed, object] { ++destroyed[object]; });
    };
    count(dialogs.get());
    // Each box is built when first asked for, so every question is asked once.
    QCOMPARE(dialogBoxes().size(), 0);
    const QList<Operation> questions{
        [](DesktopEmulatorDialogs& d) { return d.showQuitDialog(); },
        [](DesktopEmulatorDialogs& d) { return d.showUnsavedQuitDialog(); },
        [](DesktopEmulatorDialogs& d) { return d.showIntegrityCheckDialog(QString()); },
        [](DesktopEmulatorDialogs& d) { return d.showSaveMismatchDialog(QString()); },
    };
    for (const Operation& question : questions) {
        answerNextBox(pressEscape());
        question(*dialogs);
    }
    const QList<QMessageBox*> boxes = dialogBoxes();
    QCOMPARE(boxes.size(), 4);
    for (QMessageBox* box : boxes)
        count(box);
    // The local pointer gives up its share here, so from now on the view keeps the dialogs alive.
    view->setDialogs(std::move(dialogs));

    if (viewFirst) {
        delete view;
        // Checked before the window goes, to show that deleting the view alone takes the dialogs
        // and all four boxes with it.
        QCOMPARE(destroyed.size(), 5);
        delete window;
    } else {
        // The view was built with the window as its parent, so it is deleted along with it and the
        // dialogs follow.
        delete window;
    }
    // No event loop is running here, so deletions put off with deleteLater have to be carried out
    // by hand before the final count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(destroyed.size(), 5);
    // Five entries show that nothing was left alive, and a value of 1 that no object was reported
    // destroyed twice.
    for (auto it = destroyed.cbegin(); it != destroyed.cend(); ++it)
        QCOMPARE(it.value(), 1);
    QCOMPARE(dialogBoxes().size(), 0);
}

QTEST_MAIN(TestDesktopEmulatorDialogs)
#include "tst_desktopemulatordialogs.moc"
