// test-labels: unit gui
#include "platform/desktop/widgets/ClickableLabel.h"

#include <QSignalSpy>
#include <QTest>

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
        if (clicks)
            QCOMPARE(clicked.at(0).at(0).value<ClickableLabel*>(), &label);
    }
};

QTEST_MAIN(TestClickableLabel)
#include "tst_clickablelabel.moc"
