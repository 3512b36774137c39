// test-labels: gui
// test-env: VISTREL_OWN_DISPLAY=1
#include "platform/desktop/settings/BaseSettingsCategory.h"
#include "platform/desktop/settings/BaseSettingsScreen.h"
#include "platform/desktop/settings/BaseSettingsScreenOption.h"
#include "platform/desktop/settings/SettingsWindowButtonGroup.h"
#include "platform/desktop/settings/SettingsWindowComboBox.h"
#include "platform/desktop/settings/SettingsWindowSelectorButton.h"
#include "platform/desktop/widgets/BetaLabel.h"
#include "platform/desktop/widgets/ScrollAreaWidget.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>

namespace {

// Counts the calls that reach its three overrides, so a test can tell which slot a click ended in,
// and can be given enough option rows to make the content taller than the window.
class SampleScreen : public BaseSettingsScreen
{
public:
    // With the default of no rows the scroll area stays empty, which is enough for the tests that
    // look only at the button row.
    explicit SampleScreen(int rows = 0, QWidget* parent = nullptr) : BaseSettingsScreen(parent)
    {
        // Two values per row matter to the wheel test: the selector starts on index 0, so an
        // unwanted wheel step down would have index 1 to go to.
        for (int row = 0; row < rows; ++row) {
            auto* option = new BaseSettingsScreenOption(this);
            option->getValueSelector()->addItems({QStringLiteral("Enabled"), QStringLiteral("Disabled")});
            option->setTitle(QStringLiteral("Option %1").arg(row));
            getContentLayout()->addWidget(option);
            options.append(option);
        }
        // Called here because virtual dispatch reaches the override below only once the base
        // constructor has finished. One construction therefore gives optionSetups the value 1, and
        // a second call from anywhere would show up as 2.
        setupOptions();
    }

    int saves = 0;
    int restores = 0;
    int optionSetups = 0;
    // The rows in the order they were made, so at(1) is the row titled "Option 1". The pointers do
    // not own anything; the rows belong to the widget tree.
    QList<BaseSettingsScreenOption*> options;

    void save() override { ++saves; }
    void restoreDefaults() override { ++restores; }

protected:
    void setupOptions() override { ++optionSetups; }
};

// The selector button with the style option and contents rectangle it paints with.
class ProbedSelectorButton : public SettingsWindowSelectorButton
{
public:
    using SettingsWindowSelectorButton::SettingsWindowSelectorButton;

    // The subclass is needed because initStyleOption() is protected in QPushButton. The rectangle
    // is worked out from the button's present size and state, so resize the button before asking
    // for it.
    QRect paintedContents() const
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    }
};

// Returns the texts in the order the user sees them, which differs from the order of the getters.
// The group must be on screen and laid out first, since both the visibility and the x positions
// come from that.
QStringList shownTextsLeftToRight(const SettingsWindowButtonGroup& group)
{
    QList<QPushButton*> shown;
    for (QPushButton* button : {group.getSaveButton(), group.getRestoreButton(), group.getRebindButton()}) {
        // isVisible() is also false while a parent is not shown, so a group that was never shown
        // gives an empty list whatever its flags are.
        if (button->isVisible())
            shown.append(button);
    }
    std::sort(shown.begin(), shown.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    QStringList texts;
    for (QPushButton* button : shown)
        texts.append(button->text());
    return texts;
}

// Looks only at the layout's direct items and returns -1 if the widget is not among them. The
// widget must not be null, because spacers and nested layouts also answer null from widget() and
// would match.
int layoutIndexOf(QLayout* layout, QWidget* widget)
{
    for (int index = 0; index < layout->count(); ++index) {
        if (layout->itemAt(index)->widget() == widget)
            return index;
    }
    return -1;
}

// The first column, from `from` on, with a pixel unlike `background` in any row.
int firstColumnUnlike(const QImage& image, QRgb background, int from)
{
    // Goes column by column, so the result is the leftmost differing x, not the topmost pixel. The
    // comparison is exact, so a faint antialiased edge already counts. If nothing differs the
    // result is -1, which fails the caller's lower bound.
    for (int x = from; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background)
                return x;
        }
    }
    return -1;
}

} // namespace

// Tests the building blocks of the settings window one at a time, each test making its own widgets
// on the stack. What the tests share is application-wide: the style sheet and the pointer
// position, which init() resets. A slot ending in _data supplies the rows for the slot of the same
// name.
class TestSettingsFramework : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function, and again before each row of a data-driven one.
    void init();
    void buttonGroupShowsFlaggedButtons_data();
    void buttonGroupShowsFlaggedButtons();
    void rebindButtonExistsWhenHidden();
    void buttonGroupForgetsHoverWhenShownAgain();
    void screenHasButtonRowUnderScrollArea();
    void screenButtonsReachDerivedSlots();
    void categoryHoldsTitleDescriptionDecoration();
    void betaRowPutsBadgeBetweenTitleAndSelector();
    void capitalizeFirstLetter_data();
    void capitalizeFirstLetter();
    void comboBoxWheelScrollsScreenAndKeepsValue();
    void selectorButtonLeavesGapAndMarksChecked();
    void selectorButtonWithoutTextOrIconIsPlain_data();
    void selectorButtonWithoutTextOrIconIsPlain();
};

void TestSettingsFramework::init()
{
    // The hover test sets an application-wide style sheet. Clearing it here and not at the end of
    // that test also covers a failed check, which returns from the test early.
    qApp->setStyleSheet(QString());
    // Moves the pointer to the corner, because a pointer resting on a button would add hover
    // painting to the grabbed images and set the under-mouse flag that some checks read.
    QCursor::setPos(0, 0);
}

void TestSettingsFramework::buttonGroupShowsFlaggedButtons_data()
{
    // The column type has to be the same as the one named in QFETCH, hence the u suffix on the
    // values.
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<QStringList>("texts");
    // The rows spell out the bits: 1 is Save, 2 is Restore defaults and 4 is Rebind keys. So 5 = 4
    // + 1 shows Rebind keys and Save, and leaves Restore defaults out. Texts are listed from left
    // to right, with Save last wherever it is shown.
    QTest::newRow("none") << 0u << QStringList();
    QTest::newRow("save") << 1u << QStringList{"Save"};
    QTest::newRow("default") << 3u << QStringList{"Restore defaults", "Save"};
    QTest::newRow("rebind and save") << 5u << QStringList{"Rebind keys", "Save"};
    QTest::newRow("all") << 7u << QStringList{"Rebind keys", "Restore defaults", "Save"};
}

void TestSettingsFramework::buttonGroupShowsFlaggedButtons()
{
    QFETCH(unsigned, flags);
    QFETCH(QStringList, texts);
    SettingsWindowButtonGroup group(flags);
    // Wider than the buttons should need, so that the check of Save's right edge can tell right
    // alignment from a row that is merely full.
    group.resize(600, 60);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    QCOMPARE(shownTextsLeftToRight(group), texts);
    // Checked only when Save is shown, as a layout does not place hidden widgets. Equal right
    // edges mean that the spare width lies to the left of the buttons.
    if (flags & SettingsWindowButtonGroup::Save)
        QCOMPARE(group.getSaveButton()->geometry().right(), group.contentsRect().right());
    // Names are checked for every row, including "none", because flags decide only which buttons
    // are shown, not which exist.
    QCOMPARE(group.getSaveButton()->accessibleName(), QStringLiteral("SettingsWindowButtonGroup::saveButton"));
    QCOMPARE(group.getRestoreButton()->accessibleName(), QStringLiteral("SettingsWindowButtonGroup::restoreButton"));
    QCOMPARE(group.getRebindButton()->accessibleName(), QStringLiteral("SettingsWindowButtonGroup::rebindButton"));
    QCOMPARE(group.getSaveButton()->cursor().shape(), Qt::PointingHandCursor);
}

void TestSettingsFramework::rebindButtonExistsWhenHidden()
{
    // Without an argument the group offers Restore defaults and Save, the same as flags 3.
    SettingsWindowButtonGroup group;
    QVERIFY(group.getRebindButton());
    QVERIFY(group.getRebindButton()->isCheckable());
    // isHidden() is used because the group is never shown here: isVisible() would be false for all
    // three buttons, while isHidden() tells which one was hidden on purpose.
    QVERIFY(group.getRebindButton()->isHidden());
    QVERIFY(!group.getRestoreButton()->isHidden());
    QVERIFY(!group.getSaveButton()->isHidden());
}

void TestSettingsFramework::buttonGroupForgetsHoverWhenShownAgain()
{
    // Gives hovered buttons a clearly different background, so that a leftover hover state changes
    // the picture compared at the end.
    qApp->setStyleSheet(QStringLiteral("QPushButton { background: #202020; border: none; }"
                                       "QPushButton:hover { background: #d02020; }"));
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* group = new SettingsWindowButtonGroup(7, &screen);
    layout->addWidget(group);
    // Keeps the window away from the corner where init() put the pointer, so no real hover
    // disturbs the flags set by hand below.
    screen.move(300, 300);
    screen.resize(500, 80);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    const QList<QPushButton*> buttons{group->getSaveButton(), group->getRestoreButton(), group->getRebindButton()};
    // The reference picture has to be taken before any button is marked as hovered.
    const QImage plain = group->getSaveButton()->grab().toImage();

    // Left under the pointer when the screen went away, as when the window is closed by a click on Save.
    for (QPushButton* button : buttons)
        button->setAttribute(Qt::WA_UnderMouse, true);
    group->hide();
    for (QPushButton* button : buttons)
        QVERIFY(!button->underMouse());
    // Marked a second time while hidden, so that showing the group has to clear the flag by
    // itself. Otherwise the clearing done on hide would cover for it.
    for (QPushButton* button : buttons)
        button->setAttribute(Qt::WA_UnderMouse, true);
    group->show();
    for (QPushButton* button : buttons)
        QVERIFY(!button->underMouse());
    // The flag alone does not prove what is painted. A remaining hover state would give the
    // #d02020 background in place of #202020.
    QCOMPARE(group->getSaveButton()->grab().toImage(), plain);
}

void TestSettingsFramework::screenHasButtonRowUnderScrollArea()
{
    SampleScreen screen;
    QWidget* actions = screen.findChild<QWidget*>(QStringLiteral("actionButtonWidget"));
    QVERIFY(actions);
    QCOMPARE(actions, screen.getActionButtonWidget());
    QCOMPARE(actions->accessibleName(), QStringLiteral("BaseSettingsScreen::actionButtonWidget"));
    // QMargins takes left, top, right, bottom, so the 10 pixels are on the right and below the
    // buttons.
    QCOMPARE(actions->layout()->contentsMargins(), QMargins(0, 0, 10, 10));
    // A QWidget subclass needs this attribute for a style sheet background to be painted on it.
    QVERIFY(screen.testAttribute(Qt::WA_StyledBackground));
    QCOMPARE(screen.layout()->contentsMargins(), QMargins());
    QCOMPARE(layoutIndexOf(screen.layout(), screen.getScrollAreaWidget()), 0);
    QCOMPARE(layoutIndexOf(screen.layout(), actions), 1);
    QCOMPARE(screen.optionSetups, 1);

    screen.resize(500, 300);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // Both rectangles are in the screen's coordinates and are valid only once the layout has run.
    // QRect::bottom() is the last row inside the rectangle, so a row of buttons directly below
    // starts one pixel further and passes.
    QVERIFY(actions->geometry().top() >= screen.getScrollAreaWidget()->geometry().bottom());
    SettingsWindowButtonGroup* group = screen.getButtonGroup();
    QCOMPARE(group->parentWidget(), actions);
    QCOMPARE(shownTextsLeftToRight(*group), (QStringList{"Restore defaults", "Save"}));
    QCOMPARE(group->getSaveButton()->accessibleName(), QStringLiteral("SettingsWindowButtonGroup::saveButton"));
}

void TestSettingsFramework::screenButtonsReachDerivedSlots()
{
    SampleScreen screen;
    // click() needs an enabled button but not a visible one, so the screen is never shown. Both
    // counters are compared after each click, which would reveal swapped connections as well as
    // missing ones.
    screen.getButtonGroup()->getSaveButton()->click();
    QCOMPARE(screen.saves, 1);
    QCOMPARE(screen.restores, 0);
    screen.getButtonGroup()->getRestoreButton()->click();
    QCOMPARE(screen.saves, 1);
    QCOMPARE(screen.restores, 1);
}

void TestSettingsFramework::categoryHoldsTitleDescriptionDecoration()
{
    BaseSettingsCategory category;
    category.setTitle(QStringLiteral("Display"));
    category.setDescription(QStringLiteral("How games are shown."));
    QLayout* layout = category.layout();
    // An exact count, so an added spacer or widget would fail here before the loop relies on the
    // positions.
    QCOMPARE(layout->count(), 3);
    // In layout order. Each name serves twice, as the object name and as the ending of the
    // accessible name.
    const QStringList names{"categoryTitle", "categoryDescription", "categoryDecoration"};
    for (int index = 0; index < names.size(); ++index) {
        QWidget* widget = layout->itemAt(index)->widget();
        QCOMPARE(widget->objectName(), names.at(index));
        QCOMPARE(widget->accessibleName(), QStringLiteral("BaseSettingsCategory::") + names.at(index));
    }
    QCOMPARE(category.findChild<QLabel*>(QStringLiteral("categoryTitle"))->text(), QStringLiteral("Display"));
    QCOMPARE(category.findChild<QLabel*>(QStringLiteral("categoryDescription"))->text(),
             QStringLiteral("How games are shown."));
    QCOMPARE(layout->spacing(), 10);
}

void TestSettingsFramework::betaRowPutsBadgeBetweenTitleAndSelector()
{
    BaseSettingsScreenOption plain(nullptr);
    QVERIFY(!plain.findChild<BetaLabel*>());
    auto* plainTitle = plain.findChild<QLabel*>(QStringLiteral("optionTitleLabel"));
    // Without a badge the title takes the spare width, which pushes the selector to the far side.
    QCOMPARE(plainTitle->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);

    // The second argument asks for the beta badge.
    BaseSettingsScreenOption beta(nullptr, true);
    auto* title = beta.findChild<QLabel*>(QStringLiteral("optionTitleLabel"));
    auto* badge = beta.findChild<BetaLabel*>();
    QVERIFY(badge);
    QVERIFY(badge->findChild<QLabel*>(QStringLiteral("betaLabel")));
    // The header layout is reached through the title's parent, since layoutIndexOf() does not
    // search nested layouts.
    QLayout* header = title->parentWidget()->layout();
    QCOMPARE(layoutIndexOf(header, title), 0);
    QCOMPARE(layoutIndexOf(header, badge), 1);
    QCOMPARE(layoutIndexOf(header, beta.getValueSelector()), 2);
    // With a badge the title must keep to its own width. If it still expanded, the badge would be
    // pushed away from the text it belongs to.
    QCOMPARE(title->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(title->accessibleName(), QStringLiteral("BaseSettingsScreenOption::optionTitleLabel"));
}

void TestSettingsFramework::capitalizeFirstLetter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("word") << "enabled"
                          << "Enabled";
    // A single letter is expected back unchanged, so "a" stays "a" while "enabled" becomes
    // "Enabled".
    QTest::newRow("one letter") << "a"
                                << "a";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("already") << "Off"
                             << "Off";
}

void TestSettingsFramework::capitalizeFirstLetter()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(BaseSettingsScreenOption::capitalizeFirstLetter(text), expected);
}

void TestSettingsFramework::comboBoxWheelScrollsScreenAndKeepsValue()
{
    // Twenty rows in a window 300 pixels high make the content overflow, without which there would
    // be nothing to scroll.
    SampleScreen screen(20);
    screen.resize(500, 300);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    SettingsWindowComboBox* combo = screen.options.at(1)->getValueSelector();
    QCOMPARE(combo->focusPolicy(), Qt::NoFocus);
    QCOMPARE(combo->currentIndex(), 0);
    QScrollBar* bar = screen.getScrollAreaWidget()->scrollArea()->verticalScrollBar();
    // Guards the test itself: with no scroll range the later check could not succeed for any combo
    // box.
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);

    // As the window system delivers it: an ignored wheel event goes on to the parents.
    const QPoint local = combo->rect().center();
    // An angle delta of -120 is one notch down. The bar stands at 0 and the selector on its first
    // value, so down is the direction in which either of them could move, and the test can see
    // which one did.
    QWheelEvent wheel(local, combo->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // QApplication passes an ignored wheel event on to the parents only if it is marked
    // spontaneous; otherwise the event would stop at the combo box. Despite its name, the Qt Test
    // helper accepts any QEvent.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // notify() delivers the event before it returns, so the results can be read without waiting.
    qApp->notify(combo, &wheel);
    QVERIFY(bar->value() > 0);
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(!combo->hasFocus());
}

void TestSettingsFramework::selectorButtonLeavesGapAndMarksChecked()
{
    // A plain button with the same icon, text, icon size and flat look, so that any difference in
    // size hints comes from the selector button's own gap.
    QPushButton reference(QIcon(QStringLiteral(":/icons/core.svg")), QStringLiteral("Core Selector"));
    reference.setFlat(true);
    reference.setIconSize(QSize(20, 20));
    ProbedSelectorButton button(QStringLiteral("core"), QStringLiteral("Core Selector"));
    QCOMPARE(button.accessibleName(), QStringLiteral("SettingsWindowSelectorButton::settingsTabCore"));
    QCOMPARE(button.objectName(), QString());
    QCOMPARE(button.iconSize(), QSize(20, 20));
    QVERIFY(button.isCheckable());
    QVERIFY(button.isFlat());
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
    QCOMPARE(button.index(), 0);
    // The gap widens the button by 15 pixels and leaves its height alone.
    QCOMPARE(button.sizeHint(), reference.sizeHint() + QSize(15, 0));
    QCOMPARE(button.minimumSizeHint(), reference.minimumSizeHint() + QSize(15, 0));

    QPalette palette = button.palette();
    // Button and window get the same dark colour and the text a bright one, so the first text
    // column stands out clearly from the background.
    palette.setColor(QPalette::Button, QColor(40, 40, 40));
    palette.setColor(QPalette::Window, QColor(40, 40, 40));
    palette.setColor(QPalette::ButtonText, QColor(250, 250, 0));
    button.setPalette(palette);
    button.resize(240, 40);
    const QRect contents = button.paintedContents();
    // Sampled while unchecked, at a spot inside the place where the checked mark is painted later.
    const QRgb background = button.grab().toImage().pixel(contents.right() - 1, contents.center().y());

    // Nothing painted between the icon and the text's start, 15 px on.
    const int iconRight = contents.left() + button.iconSize().width() - 1;
    const QImage unchecked = button.grab().toImage();
    // The crop drops the rows above and below the contents but starts at x = 0, so the result is
    // still a column of the whole button.
    const int textStart = firstColumnUnlike(unchecked.copy(0, contents.top(), unchecked.width(), contents.height()),
                                            background, iconRight + 1);
    // With contents starting at x = 4, the 20-pixel icon ends at column 23, the search begins at
    // 24 and the text has to begin between 38 and 41. The few columns of tolerance allow for blank
    // space in front of the first letter.
    QVERIFY2(textStart >= iconRight + 15 && textStart <= iconRight + 18, qPrintable(QString::number(textStart)));
    QCOMPARE(unchecked.pixel(contents.right() - 1, contents.center().y()), background);

    button.setChecked(true);
    const QImage checked = button.grab().toImage();
    // The first row of an 11-pixel mark centred in the contents. For contents from row 5 with
    // height 30 it is 5 + 19 / 2 = 14, using integer division.
    const int top = contents.top() + (contents.height() - 11) / 2;
    // Covers the rows from top + 2 to top + 8, so the two rows at either end of the mark are left
    // out of the comparison.
    for (int y = top + 2; y < top + 9; ++y) {
        for (int x = contents.right() - 2; x <= contents.right() - 1; ++x)
            QCOMPARE(checked.pixelColor(x, y), QColor(Qt::white));
    }
    // Around the bar, the checked button's own background, whatever the style draws there.
    const int x = contents.right() - 1;
    // Each pair is taken from the same row, 6 pixels apart, so a background that changes from top
    // to bottom does not matter.
    QCOMPARE(checked.pixel(x, top - 2), checked.pixel(x - 6, top - 2));
    QCOMPARE(checked.pixel(x, top + 13), checked.pixel(x - 6, top + 13));
    // Makes sure the white found above belongs to the mark and is not simply the checked
    // background.
    QVERIFY(checked.pixelColor(x - 6, contents.center().y()) != QColor(Qt::white));
}

void TestSettingsFramework::selectorButtonWithoutTextOrIconIsPlain_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The gap and the mark apply only when there is both an icon and a text, so each row takes one
    // of them away.
    QTest::newRow("no text") << "core"
                             << "";
    QTest::newRow("no icon") << "no-such-icon"
                             << "Core Selector";
}

void TestSettingsFramework::selectorButtonWithoutTextOrIconIsPlain()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    SettingsWindowSelectorButton button(name, text);
    QPushButton reference(text);
    // Takes the button's own icon, whatever it is, so the comparison also holds in the row whose
    // name has no icon.
    reference.setIcon(button.icon());
    reference.setIconSize(button.iconSize());
    reference.setFlat(true);
    reference.setCheckable(true);
    QCOMPARE(button.sizeHint(), reference.sizeHint());
    QCOMPARE(button.minimumSizeHint(), reference.minimumSizeHint());
    button.resize(200, 40);
    reference.resize(200, 40);
    // Compared in the checked state, because that is when a mark would be painted if the button
    // were not plain.
    button.setChecked(true);
    reference.setChecked(true);
    QCOMPARE(button.grab().toImage(), reference.grab().toImage());
}

QTEST_MAIN(TestSettingsFramework)
#include "tst_settingsframework.moc"
