// test-labels: unit gui
#include "platform/desktop/widgets/ClickableLabel.h"
#include "services/VidPidPairs.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Checks a label that reports left presses and shows what a control is bound to. The tests are
// driven by tables around setBinding: the device and the code decide the text, while the control's
// name becomes the object name and picks the axis rule. A device is either the word Keyboard or a
// pad's identifier such as this one.
const QString PadGuid = QStringLiteral("03000000de2800000112000001000000");

} // namespace

class TestClickableLabel : public QObject
{
    Q_OBJECT

private slots:
    void reportsOnlyLeftPresses_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("press");
        QTest::addColumn<int>("clicks");
        QTest::newRow("left press") << Qt::LeftButton << true << 1;
        // A label that reported on release would fail the first row, which sends a press and no
        // release.
        QTest::newRow("left release") << Qt::LeftButton << false << 0;
        QTest::newRow("right press") << Qt::RightButton << true << 0;
        QTest::newRow("middle press") << Qt::MiddleButton << true << 0;
    }

    void reportsOnlyLeftPresses()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, press);
        QFETCH(int, clicks);
        ClickableLabel label;
        label.setText(QStringLiteral("Up"));
        label.show();
        QSignalSpy clicked(&label, &ClickableLabel::onClicked);
        if (press)
            QTest::mousePress(&label, button);
        else
            QTest::mouseRelease(&label, button);
        QCOMPARE(clicked.size(), clicks);
        // The signal carries the label itself, so one slot can tell several labels apart. With no
        // clicks the spy is empty and at(0) would be out of range.
        if (clicks)
            QCOMPARE(clicked.at(0).at(0).value<ClickableLabel*>(), &label);
    }

    void setBindingShowsTheBoundCode_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("keyboard key") << QStringLiteral("Keyboard") << int(Qt::Key_Return) << QStringLiteral("Return");
        QTest::newRow("keyboard letter") << QStringLiteral("Keyboard") << int(Qt::Key_X) << QStringLiteral("X");
        // No binding is written differently for the two devices: 0 gives an empty text for the
        // keyboard, -1 gives "None" for a pad.
        QTest::newRow("keyboard none") << QStringLiteral("Keyboard") << 0 << QString();
        QTest::newRow("pad none") << PadGuid << -1 << QStringLiteral("None");
        // Pad buttons and axis directions share one range of codes: 6 names a button, 21 one
        // direction of an axis. A code without a name, such as 31, gives an empty text and not
        // "None".
        QTest::newRow("pad start") << PadGuid << 6 << QStringLiteral("start");
        QTest::newRow("pad axis") << PadGuid << 21 << QStringLiteral("axis left x+");
        QTest::newRow("pad unnamed") << PadGuid << 31 << QString();
    }

    void setBindingShowsTheBoundCode()
    {
        QFETCH(QString, device);
        QFETCH(int, code);
        QFETCH(QString, text);
        ClickableLabel label;
        // The control is called "Start" in every row, yet code 6 must show "start" in lower case,
        // so the text cannot have come from the control's name.
        label.setBinding(device, VidPidPairs::SnTessik, 1, QStringLiteral("Start"), code);
        QCOMPARE(label.text(), text);
        QCOMPARE(label.objectName(), QStringLiteral("Start"));
    }

    void setBindingTakesTheControlsAxisRule_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("axisRule");
        // The buttons listed here get rule 1 and the directions get 0. A name the label does not
        // know falls in with the directions.
        QTest::newRow("A") << QStringLiteral("A") << 1;
        QTest::newRow("Select") << QStringLiteral("Select") << 1;
        QTest::newRow("Dpad-Up") << QStringLiteral("Dpad-Up") << 0;
        QTest::newRow("Analog-Left") << QStringLiteral("Analog-Left") << 0;
        QTest::newRow("unknown") << QStringLiteral("Turbo") << 0;
    }

    void setBindingTakesTheControlsAxisRule()
    {
        QFETCH(QString, control);
        QFETCH(int, axisRule);
        ClickableLabel label;
        // A new label holds -1, so the rows that expect 0 cannot pass unless setBinding has set
        // the rule.
        QCOMPARE(label.axisRule(), -1);
        label.setBinding(PadGuid, VidPidPairs::N64Tessik, 0, control, 0);
        QCOMPARE(label.axisRule(), axisRule);
        QCOMPARE(label.objectName(), control);
    }
};

QTEST_MAIN(TestClickableLabel)
#include "tst_clickablelabel.moc"
