// test-labels: unit gui
#include "platform/desktop/play/TogglableChangingButton.h"
#include "support/ConnectionWarnings.h"

#include <QApplication>
#include <QIcon>
#include <QTest>

// Checks that a toggle button shows one icon while checked and another while unchecked, by
// comparing rendered pixels rather than file names. One helper renders what a button holds and the
// other renders an icon file, both at the same size, so equal images mean the same drawing. The
// tests first make sure that the two icons of a name differ, then follow the icon through
// construction, setChecked() and reset().
class TestTogglableChangingButton : public QObject
{
    Q_OBJECT

    static QImage shown(const QPushButton& button) { return button.icon().pixmap(QSize(24, 24)).toImage(); }
    // The size is fixed at 24 x 24 and does not depend on the button's own icon size, 20 x 20 or
    // 25 x 20 in these tests.
    static QImage drawn(const QString& path) { return QIcon(path).pixmap(QSize(24, 24)).toImage(); }

private slots:
    void init() { failOnConnectionWarnings(); }
    void iconsOfBothStatesDiffer_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"play", "fastforward", "rewind", "fullscreen", "volume"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void iconsOfBothStatesDiffer()
    {
        QFETCH(QString, name);
        const QImage unchecked = drawn(TogglableChangingButton::iconPath(name, false));
        const QImage checked = drawn(TogglableChangingButton::iconPath(name, true));
        // A missing icon gives a null image, which would differ from a real one and let the last
        // check pass, so both are tested first.
        QVERIFY(!unchecked.isNull());
        QVERIFY(!checked.isNull());
        QVERIFY(unchecked != checked);
    }

    void iconFollowsCheckedState()
    {
        TogglableChangingButton play(QStringLiteral("play"), QSize(20, 20), true);
        QVERIFY(play.isChecked());
        QVERIFY(play.isCheckable());
        QCOMPARE(play.objectName(), QStringLiteral("play"));
        QCOMPARE(play.accessibleName(), QStringLiteral("TogglableChangingButton::play"));
        QCOMPARE(play.focusPolicy(), Qt::NoFocus);
        QCOMPARE(shown(play), drawn(QStringLiteral(":/icons/play-1.svg")));
        play.setChecked(false);
        QCOMPARE(shown(play), drawn(QStringLiteral(":/icons/play-0.svg")));
    }

    void resetTurnsOnlyTheIconBack()
    {
        TogglableChangingButton rewind(QStringLiteral("rewind"), QSize(25, 20), false);
        rewind.setChecked(true);
        QCOMPARE(shown(rewind), drawn(QStringLiteral(":/icons/rewind-1.svg")));
        rewind.reset();
        QCOMPARE(shown(rewind), drawn(QStringLiteral(":/icons/rewind-0.svg")));
        // reset() changes the picture alone; the button still counts as checked, so icon and state
        // disagree after it.
        QVERIFY(rewind.isChecked());
    }
};

QTEST_MAIN(TestTogglableChangingButton)
#include "tst_togglablechangingbutton.moc"
