// test-labels: unit gui
#include "platform/desktop/widgets/ClickableComboBox.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QImage>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace {

// Checks a combo box that is worked by the mouse alone: a left press emits onClicked and then
// opens the popup, while other buttons, keys and keyboard focus do nothing. It also checks that a
// name too wide for the field is drawn cut with an ellipsis. Tests that press a button or compare
// pictures first show the box and wait until it is exposed. The drawing test compares grabs of one
// box with different texts, so it needs no stored reference image.
const QString LongName = QStringLiteral("Vistrel Extraordinarily Long Wireless Controller Name With Many Words");

// Exposes the style's edit field, into which the box draws its text.
class InspectedComboBox : public ClickableComboBox
{
public:
    // initStyleOption is protected in QComboBox, hence the subclass. The rectangle follows the
    // box's current size, so ask for it only after the width is fixed.
    QRect editField()
    {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    }
};

} // namespace

class TestClickableComboBox : public QObject
{
    Q_OBJECT

private slots:
    void takesNoKeyboardFocus()
    {
        ClickableComboBox box;
        QCOMPARE(box.focusPolicy(), Qt::NoFocus);
        QCOMPARE(box.sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }

    void leftPressReportsBeforeThePopupOpens()
    {
        ClickableComboBox box;
        box.addItems({QStringLiteral("Keyboard"), QStringLiteral("Mouse")});
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QList<bool> popupShownAtClick;
        // The popup's state is sampled inside the signal, which a QSignalSpy could not do. A list
        // of exactly one false means one click, reported while the popup was still closed.
        connect(&box, &ClickableComboBox::onClicked, this, [&] { popupShownAtClick.append(box.view()->isVisible()); });
        QTest::mousePress(&box, Qt::LeftButton);
        QCOMPARE(popupShownAtClick, QList<bool>{false});
        QVERIFY(box.view()->isVisible());
        box.hidePopup();
    }

    void otherButtonsDoNothing_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void otherButtonsDoNothing()
    {
        QFETCH(Qt::MouseButton, button);
        ClickableComboBox box;
        box.addItems({QStringLiteral("Keyboard"), QStringLiteral("Mouse")});
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy clicked(&box, &ClickableComboBox::onClicked);
        QTest::mousePress(&box, button);
        QCOMPARE(clicked.size(), 0);
        QVERIFY(!box.view()->isVisible());
    }

    void keysDoNotChangeTheSelection_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("down") << Qt::Key_Down;
        QTest::newRow("up") << Qt::Key_Up;
        QTest::newRow("end") << Qt::Key_End;
        QTest::newRow("page down") << Qt::Key_PageDown;
        QTest::newRow("letter") << Qt::Key_M;
    }

    void keysDoNotChangeTheSelection()
    {
        QFETCH(Qt::Key, key);
        ClickableComboBox box;
        box.addItems({QStringLiteral("Keyboard"), QStringLiteral("Mouse"), QStringLiteral("Lightgun")});
        // Row 1 of 0 to 2 leaves Up, Down, End and Page Down a row to move to, so a key that got
        // through would change the index.
        box.setCurrentIndex(1);
        QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
        // The key is sent straight to the box, so refusing focus is not enough here: the box
        // itself has to ignore it.
        QTest::keyClick(&box, key);
        QCOMPARE(box.currentIndex(), 1);
        QCOMPARE(changed.size(), 0);
        QVERIFY(!box.view()->isVisible());
    }

    // The box with a long name must look exactly like the same box holding that name already elided: drawn whole,
    // the name would run past the field without an ellipsis.
    void longNameIsDrawnElidedOnTheRight()
    {
        InspectedComboBox box;
        box.addItem(LongName);
        box.setFixedWidth(160);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QString elided = QFontMetrics(box.font()).elidedText(LongName, Qt::ElideRight, box.editField().width());
        // If the name fitted the field, both pictures would match without any eliding, so the test
        // first makes sure that something was cut.
        QVERIFY(elided.endsWith(QChar(0x2026)));
        QVERIFY(elided.size() < LongName.size());
        const QImage drawnLong = box.grab().toImage();

        box.setItemText(0, elided);
        QCOMPARE(box.grab().toImage(), drawnLong);
        // The same letters without the ellipsis: if elided has 12 characters, this keeps the first
        // 11. The picture must differ, which proves that the comparison above notices a missing
        // ellipsis.
        box.setItemText(0, LongName.left(elided.size() - 1));
        QVERIFY(box.grab().toImage() != drawnLong);
    }
};

QTEST_MAIN(TestClickableComboBox)
#include "tst_clickablecombobox.moc"
