// test-labels: unit gui
#include "platform/common/GameHost.h"
#include "platform/desktop/pages/ManagePage.h"
#include "platform/desktop/widgets/PressableButtonAccessible.h"

#include "support/AccessibleAction.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Checks that a press made through the accessibility interface has the same effect as a click, for
// checkable buttons too. QAbstractButton::toggle emits toggled but not clicked, so code that
// listens to clicked would miss an action that merely toggles. The tests install the replacement
// interface, run its actions and count the button's signals. The last one does this on a real
// page, where the press has to stop a running operation.
class TestPressableButtonAccessible : public QObject
{
    Q_OBJECT

private slots:
    void checkableButtonIsPressedAsByAPointer()
    {
        // Has to come before the query below, because QAccessible keeps the interface it first
        // makes for a widget.
        PressableButtonAccessible::install();
        QPushButton button(QStringLiteral("&START"));
        button.setCheckable(true);
        QSignalSpy clicks(&button, &QPushButton::clicked);
        QSignalSpy toggles(&button, &QPushButton::toggled);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&button);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Button);
        // The & that marks the shortcut is not part of the name that is read out.
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("START"));
        QVERIFY(face->state().checkable);
        QCOMPARE(face->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());

        QVERIFY(triggerFirstAccessibleAction(&button));
        QCOMPARE(clicks.size(), 1);
        // clicked carries the state after the press: the button began unchecked, so the first
        // press reports true.
        QCOMPARE(clicks.at(0).at(0).toBool(), true);
        QCOMPARE(toggles.size(), 1);
        QVERIFY(face->state().checked);

        // A client that asks for the toggle it knew gets the click too.
        face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(clicks.size(), 2);
        QVERIFY(!button.isChecked());

        // A disabled button neither offers the press nor obeys it when asked anyway, so the count
        // stays at 2.
        button.setEnabled(false);
        QVERIFY(!face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicks.size(), 2);
    }

    void plainButtonIsPressedAsBefore()
    {
        PressableButtonAccessible::install();
        QPushButton button(QStringLiteral("OK"));
        // The default mark is set so that the test can see the replaced interface still reports
        // it.
        button.setDefault(true);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&button);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Button);
        QVERIFY(!face->state().checkable);
        QVERIFY(face->state().defaultButton);
        QSignalSpy clicks(&button, &QPushButton::clicked);
        QVERIFY(triggerFirstAccessibleAction(&button));
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.at(0).at(0).toBool(), false);
    }

    // The DATA page's START turns into STOP while its operation runs; the accessible action stops it as a click does.
    void dataPageStopThroughAccessibleAction()
    {
        GameHost host;
        ManagePage page(&host, nullptr, nullptr, DeviceProperties::ReadSave);
        auto* action = page.findChild<QPushButton*>(QStringLiteral("actionButton"));
        QVERIFY(action);
        // Checking the button by hand puts it in its STOP state. The press then unchecks it, and
        // the page answers with onStopReadGame.
        action->setChecked(true);
        QSignalSpy stops(&page, &ManagePage::onStopReadGame);
        QVERIFY(triggerFirstAccessibleAction(action));
        QCOMPARE(stops.size(), 1);
        QVERIFY(!action->isChecked());
    }
};

QTEST_MAIN(TestPressableButtonAccessible)
#include "tst_pressablebuttonaccessible.moc"
