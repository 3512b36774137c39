// test-labels: gui
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "device/DeviceMocked.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/settings/CheatCodesScreen.h"
#include "platform/desktop/settings/CustomCheatCodesWidget.h"
#include "platform/desktop/settings/CustomCheatInputWidget.h"
#include "platform/desktop/settings/DatabaseCheatCodesWidget.h"
#include "platform/desktop/settings/SettingsWindow.h"
#include "platform/desktop/settings/SettingsWindowButtonGroup.h"
#include "platform/desktop/widgets/ScrollAreaWidget.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ConnectionWarnings.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

// Saving one game must leave the other's keys alone, so several tests store cheats under both
// checksums. cheatKeysOf tells them apart by substring, which works because neither checksum
// contains the other.
const QString Game = QStringLiteral("C0EAAF000F7685DCD8040FA6E90098EF");
const QString OtherGame = QStringLiteral("9EB1166521474CD430497E8626C0147D");

// QMap sorts its keys by character code, so capitals come before small letters. The rows are
// therefore Empty code, Infinite lives, MONEY never drops, Max money, moneybags: the "O" of MONEY
// sorts before the "a" of Max. Expected lists below depend on this order, not on the order written
// here. The entry with an empty code is there to show that it adds nothing to the list sent to the
// game.
const QMap<QString, QString> DatabaseCheats{{QStringLiteral("Max money"), QStringLiteral("AAAA")},
                                            {QStringLiteral("Infinite lives"), QStringLiteral("BBBB")},
                                            {QStringLiteral("MONEY never drops"), QStringLiteral("CCCC")},
                                            {QStringLiteral("Empty code"), QString()},
                                            {QStringLiteral("moneybags"), QStringLiteral("DDDD")}};

// Finds the rows by object name and returns them in the order findChildren meets them, which the
// tests read as the order on screen. Rows hidden by the search are included, because findChildren
// does not look at visibility; a caller that wants the shown rows must filter them itself.
QList<QWidget*> databaseRows(DatabaseCheatCodesWidget* panel)
{
    QList<QWidget*> rows;
    for (QWidget* child : panel->findChildren<QWidget*>(QStringLiteral("cheatCodeWidget")))
        rows.append(child);
    return rows;
}

// Matches the row's "description" property exactly, including case. Callers use the result without
// checking for null, so they must pass a key that is in DatabaseCheats.
QCheckBox* databaseBox(DatabaseCheatCodesWidget* panel, const QString& description)
{
    for (QWidget* row : databaseRows(panel)) {
        if (row->property("description").toString() == description)
            return row->findChild<QCheckBox*>();
    }
    return nullptr;
}

// Adds a row as the user would and fills both fields. Taking the last input relies on
// addCheatInput appending the new row before it returns. With confirm set to false the row keeps
// its typed text but stays a draft, which saving and applying have to skip. Confirming can also be
// refused, so callers that test this check isConfirmed themselves.
CustomCheatInputWidget* typeCustomCheat(CustomCheatCodesWidget* panel, const QString& description, const QString& code,
                                        bool confirm = true)
{
    panel->addCheatInput();
    CustomCheatInputWidget* row = panel->inputs().last();
    row->findChild<QLineEdit*>(QStringLiteral("descriptionEdit"))->setText(description);
    row->findChild<QLineEdit*>(QStringLiteral("codeEdit"))->setText(code);
    if (confirm)
        row->confirmCheatEntry();
    return row;
}

// Writes a cheat straight to the store as three keys: description, code and enabled flag. The key
// counts in the tests follow from this, for example 6 keys for two cheats and 12 for four. Call it
// before building the screen that should load the cheat, since the screen reads the store when it
// is constructed.
void storeCheat(const QString& game, int index, const QString& description, const QString& code, bool enabled)
{
    SettingsStore* store = SettingsStore::instance();
    const QString indexText = QString::number(index);
    store->setValue(SettingsKeys::cheatDescriptionKey(game, indexText), description);
    store->setValue(SettingsKeys::cheatCodeKey(game, indexText), code);
    store->setValue(SettingsKeys::cheatEnabledKey(game, indexText), enabled);
}

// The prefix test leaves out other settings whose key happens to hold the checksum, and the
// checksum test leaves out cheats of other games. The result counts keys, not cheats, so divide by
// three.
QStringList cheatKeysOf(const QString& game)
{
    QStringList keys;
    for (const QString& key : SettingsStore::instance()->allKeys()) {
        if (key.startsWith(SettingsKeys::CHEAT_PREFIX) && key.contains(game))
            keys.append(key);
    }
    return keys;
}

// Qt runs due timers in deadline order: a timer started now fires after every shorter one started before it.
void runTimersStartedBefore(int milliseconds)
{
    bool fired = false;
    QTimer::singleShot(milliseconds, [&fired] { fired = true; });
    // The macro keeps processing events while it waits, and that is what lets this timer and the
    // earlier ones run.
    QTRY_VERIFY(fired);
}

} // namespace

// Each test builds its own screen, works it through child widgets found by object name, and then
// checks signals, widget state or the settings store. The object names are thus part of what the
// tests rely on. Only the host is shared between tests.
class TestCheatCodesScreen : public QObject
{
    Q_OBJECT

    GameHost host;

private slots:
    // QTest calls this before each test and each data row. The store is a single shared instance,
    // so without the clear, cheats saved by one test would be loaded by the next screen built for
    // the same checksum.
    void init()
    {
        failOnConnectionWarnings();
        SettingsStore::instance()->clear();
    }

    void databasePanelListsCheatsInKeyOrder()
    {
        CheatCodesScreen screen(&host, DatabaseCheats, QStringLiteral("Save Counter"), Game);
        DatabaseCheatCodesWidget* panel = screen.databaseCheats();
        // The screen is not shown in most tests, so isVisible would be false for every child.
        // isHidden reports whether a widget was hidden explicitly, which is the state the code
        // under test controls.
        QVERIFY(!panel->isHidden());
        QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("Save Counter Default"));
        QVERIFY(panel->findChild<QWidget*>(QStringLiteral("betaLabel")));
        QStringList order;
        for (QWidget* row : databaseRows(panel))
            order.append(row->property("description").toString());
        // keys() gives the map's sorted order, so this checks the row order as well as that no
        // cheat is missing, including the one without a code.
        QCOMPARE(order, DatabaseCheats.keys());
        QCOMPARE(databaseRows(panel).first()->accessibleName(),
                 QStringLiteral("DatabaseCheatCodesWidget::cheatCodeWidget"));
    }

    void searchShowsRowsByDescriptionInAnyCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("visible");
        // The blanks around the word are trimmed and case is ignored, so " MONEY " finds three of
        // the five rows. They are listed in row order, with MONEY before Max.
        QTest::newRow("word in capitals with blanks")
            << QStringLiteral(" MONEY ")
            << QStringList{QStringLiteral("MONEY never drops"), QStringLiteral("Max money"),
                           QStringLiteral("moneybags")};
        // A text of blanks trims down to nothing and counts as no filter, so all rows stay.
        QTest::newRow("blank") << QStringLiteral("   ") << DatabaseCheats.keys();
        QTest::newRow("nothing matches") << QStringLiteral("zzz") << QStringList();
    }

    void searchShowsRowsByDescriptionInAnyCase()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, visible);
        CheatCodesScreen screen(&host, DatabaseCheats, QStringLiteral("Save Counter"), Game);
        // No events are processed between setting the text and reading the rows, so the filter has
        // to run directly on the text change. Putting a delay in front of the search would break
        // this test.
        screen.databaseCheats()->findChild<QLineEdit*>(QStringLiteral("searchEdit"))->setText(text);
        QStringList shown;
        for (QWidget* row : databaseRows(screen.databaseCheats())) {
            if (!row->isHidden())
                shown.append(row->property("description").toString());
        }
        QCOMPARE(shown, visible);
    }

    // An empty map hides the database panel alone; custom cheats must stay available for a game
    // the database has none for.
    void gameWithoutDatabaseCheatsHidesThePanel()
    {
        CheatCodesScreen screen(&host, {}, QStringLiteral("Save Counter"), Game);
        QVERIFY(screen.databaseCheats()->isHidden());
        QVERIFY(!screen.customCheats()->isHidden());
    }

    void customRowIsConfirmedOnlyWithBothFields_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("both") << QStringLiteral("Moon jump") << QStringLiteral("0100FFA0") << true;
        QTest::newRow("no code") << QStringLiteral("Moon jump") << QString() << false;
        QTest::newRow("no description") << QString() << QStringLiteral("0100FFA0") << false;
        // The fields are tested for being empty without trimming, unlike the search text, so a
        // single blank in each is enough.
        QTest::newRow("blanks count as typed") << QStringLiteral(" ") << QStringLiteral(" ") << true;
    }

    void customRowIsConfirmedOnlyWithBothFields()
    {
        QFETCH(QString, description);
        QFETCH(QString, code);
        QFETCH(bool, confirmed);
        CheatCodesScreen screen(&host, {}, QStringLiteral("Save Counter"), Game);
        CustomCheatInputWidget* row = typeCustomCheat(screen.customCheats(), description, code);
        // Confirming moves the row from its edit state to its label state. A refused row reports
        // an empty code even when its code field is filled: in the "no description" case the field
        // holds 0100FFA0, yet getCode returns nothing.
        QCOMPARE(row->isConfirmed(), confirmed);
        QCOMPARE(row->findChild<QLabel*>(QStringLiteral("descriptionLabel"))->isHidden(), !confirmed);
        QCOMPARE(row->getCode(), confirmed ? code : QString());
    }

    // Ids start at 1 and are not used again after a row is removed. Add gives id 1, removing 1
    // empties the list, and the next add gives id 2 although it is again the sole row.
    void rowIdsCountUpAndTheHintFollowsTheList()
    {
        CheatCodesScreen screen(&host, {}, QStringLiteral("Save Counter"), Game);
        CustomCheatCodesWidget* panel = screen.customCheats();
        auto* hint = panel->findChild<QLabel*>(QStringLiteral("emptyContentLabel"));
        QVERIFY(!hint->isHidden());
        QCOMPARE(hint->text(), QStringLiteral("Add your own custom cheats..."));
        panel->addCheatInput();
        QCOMPARE(panel->inputs().first()->getId(), 1);
        QVERIFY(hint->isHidden());
        panel->removeCheatInput(1);
        QVERIFY(!hint->isHidden());
        // Removing an id that no row has must do nothing; in particular it must not disturb the id
        // counter checked below.
        panel->removeCheatInput(42);
        panel->addCheatInput();
        QCOMPARE(panel->inputs().first()->getId(), 2);
    }

    // Rows are saved under dense indexes that count confirmed rows, not positions in the list.
    // Here Moon jump becomes index 0, the draft is skipped, and Twice becomes index 1 although it
    // is the third row. Two rows may carry the same code.
    void saveStoresConfirmedRowsAndHides()
    {
        storeCheat(OtherGame, 0, QStringLiteral("Other"), QStringLiteral("9999"), true);
        CheatCodesScreen screen(&host, {}, QStringLiteral("Save Counter"), Game);
        QSignalSpy saved(&screen, &CheatCodesScreen::onSave);
        CustomCheatInputWidget* first =
            typeCustomCheat(screen.customCheats(), QStringLiteral("Moon jump"), QStringLiteral("0100FFA0"));
        first->setCheatEnabled(true);
        typeCustomCheat(screen.customCheats(), QStringLiteral("Unconfirmed"), QStringLiteral("1234"), false);
        typeCustomCheat(screen.customCheats(), QStringLiteral("Twice"), QStringLiteral("0100FFA0"));
        screen.buttons()->getSaveButton()->click();
        QCOMPARE(saved.count(), 1);

        SettingsStore* store = SettingsStore::instance();
        QCOMPARE(store->getString(SettingsKeys::cheatDescriptionKey(Game, QStringLiteral("0")), QString()),
                 QStringLiteral("Moon jump"));
        QCOMPARE(store->getString(SettingsKeys::cheatCodeKey(Game, QStringLiteral("0")), QString()),
                 QStringLiteral("0100FFA0"));
        // The invalid default makes a missing key read as false, so the check passes only if the
        // flag was really stored as true.
        const QVariant enabled = store->getValue(SettingsKeys::cheatEnabledKey(Game, QStringLiteral("0")), QVariant());
        QVERIFY(enabled.toBool());
        QCOMPARE(store->getString(SettingsKeys::cheatDescriptionKey(Game, QStringLiteral("1")), QString()),
                 QStringLiteral("Twice"));
        // Two saved cheats with three keys each. A larger number would mean that the unconfirmed
        // row was written too.
        QCOMPARE(cheatKeysOf(Game).size(), 6);
        QCOMPARE(store->getString(SettingsKeys::cheatCodeKey(OtherGame, QStringLiteral("0")), QString()),
                 QStringLiteral("9999"));
    }

    // Cheats 0 to 4 are stored with the even ones enabled, and cheat 2 is removed. After saving,
    // cheat 3 has moved to index 2 and cheat 4 to index 3, and the keys of index 4 must be gone,
    // or the next load would bring back a fifth cheat.
    void removingTheMiddleOfFiveCompactsTheIndexes()
    {
        for (int index = 0; index < 5; ++index)
            storeCheat(Game, index, QStringLiteral("Cheat %1").arg(index), QStringLiteral("C0DE%1").arg(index),
                       index % 2 == 0);
        storeCheat(OtherGame, 0, QStringLiteral("Other"), QStringLiteral("9999"), false);
        {
            // The inner block destroys this screen before the store is examined, so the screen
            // built at the end can get its rows from nowhere but the store.
            CheatCodesScreen screen(&host, {}, QStringLiteral("Save Counter"), Game);
            const QList<CustomCheatInputWidget*> rows = screen.customCheats()->inputs();
            QCOMPARE(rows.size(), 5);
            for (int index = 0; index < 5; ++index) {
                // Rows loaded from the store start out confirmed; otherwise the next save would
                // drop them.
                QVERIFY(rows[index]->isConfirmed());
                QCOMPARE(rows[index]->getDescription(), QStringLiteral("Cheat %1").arg(index));
                QCOMPARE(rows[index]->isCheatEnabled(), index % 2 == 0);
            }
            QVERIFY(screen.customCheats()->findChild<QLabel*>(QStringLiteral("emptyContentLabel"))->isHidden());
            // On a confirmed row this button removes the row. The store changes with the save that
            // follows.
            rows[2]->findChild<QPushButton*>(QStringLiteral("actionButton"))->click();
            screen.onSaveClicked();
        }
        SettingsStore* store = SettingsStore::instance();
        // Four remaining cheats with three keys each.
        QCOMPARE(cheatKeysOf(Game).size(), 12);
        QVERIFY(!store->contains(SettingsKeys::cheatCodeKey(Game, QStringLiteral("4"))));
        QCOMPARE(store->getString(SettingsKeys::cheatDescriptionKey(Game, QStringLiteral("2")), QString()),
                 QStringLiteral("Cheat 3"));
        QCOMPARE(store->getString(SettingsKeys::cheatCodeKey(OtherGame, QStringLiteral("0")), QString()),
                 QStringLiteral("9999"));

        // Loading again proves that the indexes have no gap at the place of the removed cheat.
        CheatCodesScreen again(&host, {}, QStringLiteral("Save Counter"), Game);
        QCOMPARE(again.customCheats()->inputs().size(), 4);
    }

    // Without a checksum there is no key to file cheats under. The screen then loads nothing,
    // disables adding, still shows some text in place of the list, and must leave the store's keys
    // as they were on both save and restore.
    void gameWithoutChecksumNeverTouchesStoredCheats()
    {
        storeCheat(Game, 0, QStringLiteral("Kept"), QStringLiteral("1111"), true);
        storeCheat(OtherGame, 0, QStringLiteral("Also kept"), QStringLiteral("2222"), false);
        const QStringList before = SettingsStore::instance()->allKeys();
        CheatCodesScreen screen(&host, DatabaseCheats, QStringLiteral("Unknown"), QString());
        CustomCheatCodesWidget* panel = screen.customCheats();
        QVERIFY(panel->inputs().isEmpty());
        QVERIFY(!panel->findChild<QPushButton*>(QStringLiteral("addCheatButton"))->isEnabled());
        QVERIFY(!panel->findChild<QLabel*>(QStringLiteral("emptyContentLabel"))->text().isEmpty());
        screen.onSaveClicked();
        screen.onRestroClicked();
        QCOMPARE(SettingsStore::instance()->allKeys(), before);
    }

    // Follows one session from start to stop. The list sent holds the database codes in row order,
    // then the confirmed custom codes. A change during play sends the whole list again, not the
    // difference.
    void checkedCheatsGoToTheGameAsOneList()
    {
        CheatCodesScreen screen(&host, DatabaseCheats, QStringLiteral("Save Counter"), Game);
        QSignalSpy applied(&screen, &CheatCodesScreen::onApplyCheats);
        QSignalSpy reset(&screen, &CheatCodesScreen::onResetCheats);
        DatabaseCheatCodesWidget* database = screen.databaseCheats();
        databaseBox(database, QStringLiteral("moneybags"))->setChecked(true);
        databaseBox(database, QStringLiteral("Infinite lives"))->setChecked(true);
        databaseBox(database, QStringLiteral("Empty code"))->setChecked(true);
        // This filter hides Infinite lives and Empty code, both of which are checked. The expected
        // list still has BBBB, so a checked cheat counts even while the search hides its row.
        database->findChild<QLineEdit*>(QStringLiteral("searchEdit"))->setText(QStringLiteral("money"));
        CustomCheatInputWidget* custom =
            typeCustomCheat(screen.customCheats(), QStringLiteral("Jump"), QStringLiteral("EEEE"));
        custom->setCheatEnabled(true);
        CustomCheatInputWidget* unconfirmed =
            typeCustomCheat(screen.customCheats(), QStringLiteral("Draft"), QStringLiteral("FFFF"), false);
        unconfirmed->setCheatEnabled(true);
        // Checking boxes before the game runs sends nothing; the list goes out when emulation
        // starts.
        QCOMPARE(applied.count(), 0);

        screen.emulationStarted();
        QCOMPARE(applied.count(), 1);
        // moneybags was checked first, yet DDDD comes after BBBB, because the rows and not the
        // clicks set the order. Empty code adds no entry, and FFFF is absent because its row is
        // unconfirmed.
        const QStringList atStart{QStringLiteral("BBBB"), QStringLiteral("DDDD"), QStringLiteral("EEEE")};
        QCOMPARE(applied.takeFirst().first().toStringList(), atStart);
        // Cheats that were sent at the start are locked for the session. The draft was not sent,
        // so its box stays usable.
        QVERIFY(!databaseBox(database, QStringLiteral("moneybags"))->isEnabled());
        QVERIFY(!databaseBox(database, QStringLiteral("Infinite lives"))->isEnabled());
        QVERIFY(!custom->getEnabledCheckBox()->isEnabled());
        QVERIFY(unconfirmed->getEnabledCheckBox()->isEnabled());

        // A cheat checked during play is added at its row's place: Max money lies between Infinite
        // lives and moneybags, so AAAA goes between BBBB and DDDD. Its box stays enabled, which
        // lets the user take it back, and unchecking sends the starting list again.
        QCheckBox* later = databaseBox(database, QStringLiteral("Max money"));
        later->setChecked(true);
        QCOMPARE(applied.takeFirst().first().toStringList(),
                 (QStringList{QStringLiteral("BBBB"), QStringLiteral("AAAA"), QStringLiteral("DDDD"),
                              QStringLiteral("EEEE")}));
        QVERIFY(later->isEnabled());
        later->setChecked(false);
        QCOMPARE(applied.takeFirst().first().toStringList(), atStart);

        // Stopping sends one reset and lifts the locks but keeps the check marks. After that,
        // checking a box sends nothing, as before the start.
        screen.emulationStopped();
        QCOMPARE(reset.count(), 1);
        QVERIFY(databaseBox(database, QStringLiteral("moneybags"))->isEnabled());
        QVERIFY(custom->getEnabledCheckBox()->isEnabled());
        QVERIFY(databaseBox(database, QStringLiteral("moneybags"))->isChecked());
        later->setChecked(true);
        QCOMPARE(applied.count(), 0);
    }

    // The signal is sent even with nothing to apply, so a receiver has to accept an empty list.
    void nothingCheckedSendsAnEmptyList()
    {
        CheatCodesScreen screen(&host, DatabaseCheats, QStringLiteral("Save Counter"), Game);
        QSignalSpy applied(&screen, &CheatCodesScreen::onApplyCheats);
        screen.emulationStarted();
        QCOMPARE(applied.count(), 1);
        QVERIFY(applied.first().first().toStringList().isEmpty());
    }

    // Restore keeps the check marks: it lifts the locks set at the start of emulation and then
    // saves as the save button does. The custom cheat reaches the store at index 0 by this path,
    // without a click on save.
    void restoreDuringPlayUnlocksSavesAndHides()
    {
        CheatCodesScreen screen(&host, DatabaseCheats, QStringLiteral("Save Counter"), Game);
        QSignalSpy saved(&screen, &CheatCodesScreen::onSave);
        QCheckBox* box = databaseBox(screen.databaseCheats(), QStringLiteral("Max money"));
        box->setChecked(true);
        CustomCheatInputWidget* custom =
            typeCustomCheat(screen.customCheats(), QStringLiteral("Jump"), QStringLiteral("EEEE"));
        custom->setCheatEnabled(true);
        screen.emulationStarted();
        QVERIFY(!box->isEnabled());
        screen.buttons()->getRestoreButton()->click();
        QCOMPARE(saved.count(), 1);
        QVERIFY(box->isEnabled());
        QVERIFY(box->isChecked());
        QVERIFY(custom->getEnabledCheckBox()->isEnabled());
        QVERIFY(custom->isCheatEnabled());
        QCOMPARE(SettingsStore::instance()->getString(SettingsKeys::cheatCodeKey(Game, QStringLiteral("0")), QString()),
                 QStringLiteral("EEEE"));
    }

    void addingARowScrollsToTheBottomButLoadingDoesNot()
    {
        // Thirty rows in a window 300 pixels high make the content taller than the view. Without
        // that the scroll range would be zero and both position checks would mean nothing.
        for (int index = 0; index < 30; ++index)
            storeCheat(Game, index, QStringLiteral("Cheat %1").arg(index), QStringLiteral("C0DE"), false);
        CheatCodesScreen screen(&host, {}, QStringLiteral("Save Counter"), Game);
        screen.resize(600, 300);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QScrollBar* bar = screen.scrollContainer()->scrollArea()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // Lets any scroll timer of up to 60 ms that loading may have started run out first, so
        // that the value of 0 is a real result and not one read too early.
        runTimersStartedBefore(60);
        QCOMPARE(bar->value(), 0);
        screen.customCheats()->addCheatInput();
        // The new row raises the maximum once the layout has run, so both values are read afresh
        // on each try instead of being compared with a maximum taken before the add.
        QTRY_VERIFY(bar->maximum() > 0 && bar->value() == bar->maximum());
    }

    void dropDownButtonCollapsesThePanel()
    {
        CheatCodesScreen screen(&host, DatabaseCheats, QStringLiteral("Save Counter"), Game);
        DatabaseCheatCodesWidget* panel = screen.databaseCheats();
        auto* button = panel->findChild<QPushButton*>(QStringLiteral("dropDownButton"));
        auto* content = panel->findChild<QWidget*>(QStringLiteral("accordionContentWidget"));
        // The cache key tells one icon from another without comparing pixels. After expanding
        // again the test asks just for an icon that is not null, since an icon loaded anew may
        // have a different key for the same picture.
        const qint64 expandedIcon = button->icon().cacheKey();
        button->click();
        QVERIFY(content->isHidden());
        QVERIFY(!panel->findChild<QLabel*>(QStringLiteral("title"))->isHidden());
        QVERIFY(button->icon().cacheKey() != expandedIcon);
        button->click();
        QVERIFY(!content->isHidden());
        QVERIFY(!button->icon().isNull());
    }
};

// The settings window keeps one screen per inserted cartridge, built from the game database's record.
class TestCheatCodesHosting : public QObject
{
    Q_OBJECT

    GameHost host;
    // Holds the generated ROM and deletes it together with the test object, so the file is there
    // for as long as a device may read it.
    QTemporaryDir dir;

private slots:
    void init() { failOnConnectionWarnings(); }
    // QTest runs this once, ahead of the first init, so it has to set up the warning check for
    // itself. A failure here skips the tests, which could not write their ROM without the
    // directory.
    void initTestCase()
    {
        failOnConnectionWarnings();
        QVERIFY(dir.isValid());
    }

    // Takes one cartridge through connect, disconnect, connect and loss of the device, checking
    // the screen, its button and the page stack at each step. The store is cleared here because
    // init does not do it in this class.
    void screenComesAndGoesWithTheCartridge()
    {
        SettingsStore::instance()->clear();
        const QString romPath = dir.filePath(QStringLiteral("counter.gb"));
        QFile rom(romPath);
        QVERIFY(rom.open(QIODevice::WriteOnly));
        rom.write(RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam));
        // Closing flushes the buffered bytes to disk, so the mock device opened below finds a
        // complete ROM.
        rom.close();

        DeviceManager manager(nullptr);
        // The window exists before the search starts, so it sees the device arrive. It is declared
        // after the manager it points to and is therefore destroyed first.
        SettingsWindow window(&host, &manager, nullptr);
        manager.setMockMode(true, QStringLiteral("gb-tessik"), romPath);
        manager.searchDevices();
        // The screen is not there as soon as the search call returns, so the test waits for it.
        QTRY_VERIFY(window.getCheatCodesScreen());
        CheatCodesScreen* screen = window.getCheatCodesScreen();
        QCOMPARE(window.getScreenStack()->indexOf(screen), SettingsWindow::CheatCodesScreenIndex);
        QVERIFY(!window.getCheatCodesButton()->isHidden());
        QVERIFY(!window.getCheatCodesButton()->isChecked());
        QCOMPARE(window.getCheatCodesButton()->text(), QStringLiteral("Cheat Codes"));
        QCOMPARE(databaseRows(screen->databaseCheats()).size(), 3);
        QCOMPARE(screen->databaseCheats()->findChild<QLabel*>(QStringLiteral("title"))->text(),
                 QStringLiteral("Save Counter Default"));

        // Opens the cheat page first, so that the disconnect has to remove the page being shown
        // and move the stack back to its first one.
        window.getCheatCodesButton()->click();
        QCOMPARE(window.getScreenStack()->currentWidget(), screen);
        // QPointer becomes null when its object is deleted. From the disconnect on, "screen" is a
        // stale address that may be compared but not followed.
        QPointer<CheatCodesScreen> gone(screen);
        // Emitting the controller's signal stands in for pulling the cartridge. The checks follow
        // with no event processing between, so the window must delete the screen at once and not
        // through deleteLater.
        emit manager.getDeviceController()->onCartridgeDisconnected();
        QVERIFY(gone.isNull());
        QVERIFY(window.getCheatCodesButton()->isHidden());
        QCOMPARE(window.getScreenStack()->currentIndex(), 0);
        QVERIFY(window.getActiveSelectorButton() != window.getCheatCodesButton());

        emit manager.getDeviceController()->onCartridgeConnected();
        QVERIFY(window.getCheatCodesScreen());
        // The new screen may be placed at the address of the deleted one, so equal pointers alone
        // do not show that the old screen was kept.
        QVERIFY(window.getCheatCodesScreen() != screen || gone.isNull());

        // Losing the device must remove the screen too, even though no cartridge signal comes with
        // it.
        emit manager.onActiveDeviceChanged(manager.getActiveDevice(), nullptr);
        QVERIFY(!window.getCheatCodesScreen());
        QVERIFY(window.getCheatCodesButton()->isHidden());
        manager.closeConnections();
    }
};

// Written by hand because QTEST_MAIN runs one test class and there are two here. QTest::qExec
// returns nonzero on failure, and combining the results with OR keeps a failure of the first class
// when the second passes.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int status = 0;
    {
        // The block destroys this object, with its host, before the second test class creates its
        // own.
        TestCheatCodesScreen screen;
        status |= QTest::qExec(&screen, argc, argv);
    }
    {
        TestCheatCodesHosting hosting;
        status |= QTest::qExec(&hosting, argc, argv);
    }
    return status;
}

#include "tst_cheatcodesscreen.moc"
