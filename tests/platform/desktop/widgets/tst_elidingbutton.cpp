// test-labels: unit gui
#include "platform/desktop/widgets/ElidingButton.h"
#include "platform/desktop/widgets/stylesheetutil.h"

#include "support/ButtonFace.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>

// Checks that a button which cuts its text to the room it has still keeps the whole of it. The
// stylesheet is loaded once, before the rows run, so that the button is measured in the
// application's own style. Each row replaces the button's text, then takes it through several
// widths and compares the stored text, the drawn text, the accessible name and the tooltip at
// each.
class TestElidingButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(stylesheetutil::loadStylesheet(qApp)); }

    void newTextStaysWholeAtEveryWidth_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("byProperty");
        const QString longText = QString(32, u'W');
        const QString shortText = QStringLiteral("Read more");
        // Qt reads a single & in a button's text as a shortcut marker and && as one drawn &. Here
        // both must stay as typed, and no shortcut may come of them.
        const QString ampersands = QStringLiteral("R&D && Q&A ") + QString(21, u'W');
        QTest::newRow("long to short") << longText << shortText << false;
        QTest::newRow("short to long") << shortText << longText << false;
        QTest::newRow("long to long with ampersands") << longText << ampersands << false;
        QTest::newRow("short to long, through the property") << shortText << longText << true;
        QTest::newRow("long to short, through the property") << ampersands << shortText << true;
    }

    // The whole text, its accessible name and its tooltip follow a new text, and every width the button is given
    // after it shows that text, whole or cut.
    void newTextStaysWholeAtEveryWidth()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, byProperty);
        QWidget row;
        auto* layout = new QHBoxLayout(&row);
        auto* button = new ElidingButton(first, &row);
        layout->addWidget(button);
        layout->addStretch();
        row.setFixedWidth(160);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));

        // QAbstractButton::setText is not virtual, so writing the text property could bypass a
        // subclass's own setText. Both ways must end in the same state.
        if (byProperty)
            QVERIFY(button->setProperty("text", second));
        else
            button->setText(second);
        // The first 160 is the width the row already has, so it tests the new text without a
        // resize. The later widths widen the row, narrow it and bring it back.
        for (int width : {160, 600, 120, 160}) {
            row.setFixedWidth(width);
            // Lays the row out at once instead of on a later event, so the checks below see the
            // button at its new width.
            layout->activate();
            QCOMPARE(button->text(), second);
            QCOMPARE(button->property("text").toString(), second);
            QCOMPARE(ButtonFace::accessibleName(button), second);
            const QString shown = button->shownText();
            QCOMPARE(ButtonFace::drawnText(button), shown);
            QVERIFY(button->shortcut().isEmpty());
            if (button->fontMetrics().horizontalAdvance(second) <= ButtonFace::textRoom(button)) {
                QCOMPARE(shown, second);
                QCOMPARE(button->toolTip(), QString());
                continue;
            }
            QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
            // Without its last character, the ellipsis, the shown text must be a plain beginning
            // of the whole: "Read m…" leaves "Read m".
            QVERIFY(second.startsWith(shown.chopped(1)));
            QCOMPARE(ButtonFace::toolTipText(button), second);
        }
    }
};

QTEST_MAIN(TestElidingButton)
#include "tst_elidingbutton.moc"
