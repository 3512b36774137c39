// test-labels: gui integration
// test-timeout: 300
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/play/EmulatorContainer.h"
#include "platform/desktop/play/EmulatorControls.h"
#include "platform/desktop/play/TogglableChangingButton.h"
#include "platform/desktop/settings/SettingsWindow.h"
#include "platform/desktop/settings/SettingsWindowButtonGroup.h"
#include "platform/desktop/settings/SettingsWindowComboBox.h"
#include "platform/desktop/settings/SettingsWindowScreenStack.h"
#include "platform/desktop/settings/SettingsWindowSelectorButton.h"
#include "platform/desktop/settings/VistrelSettingsCategory.h"
#include "platform/desktop/settings/VistrelSettingsScreen.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/BetaLabel.h"
#include "platform/desktop/widgets/Translator.h"
#include "platform/desktop/widgets/stylesheetutil.h"
#include "platform/desktop/window/MainWindowRig.h"
#include "platform/desktop/window/Navbar.h"
#include "platform/desktop/window/NavbarLogoDropdown.h"
#include "platform/desktop/window/NavbarLogoDropdownButton.h"
#include "platform/desktop/window/NavbarMenu.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/MarkingTranslator.h"
#include "update/UpdateManager.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QUrl>

#include <memory>

namespace {

// Upper bound for the wait in regionLockHidesHomebrewVerification() until the reader is gone. It
// is passed explicitly because the plain QTRY macros give up after five seconds.
constexpr int ReaderTimeoutMs = 15000;

// The rows in the order the screen shows them. Defaults and the texts in
// emptyProfileShowsDefaults_data() are matched to this list by index, and several tests pick rows
// by position, such as Keys.at(6) for fast forward and Keys.at(12) for photo scaling. Inserting a
// key therefore means updating those lists, the positions, the beta rows 1 and 13, the category
// position 13 and the layout count of 19.
const QStringList Keys{
    "vistrel_option:tessik_language",
    "vistrel_option:tessik_autosave",
    "vistrel_option:tessik_fps_counter",
    "vistrel_option:tessik_pixel_perfect",
    "vistrel_option:tessik_verbose_debug_logs",
    "vistrel_option:tessik_rewind_enabled",
    "vistrel_option:tessik_fast_forward_enabled",
    "vistrel_option:tessik_soft_reset_enabled",
    "vistrel_option:tessik_pip_enabled",
    "vistrel_option:tessik_savestate_enabled",
    "vistrel_option:tessik_controls_always_visible",
    "app_tour_option:replay",
    "vistrel_option:tessik_photo_scaling",
    "vistrel_option:tessik_rtc_in_save_file",
    "vistrel_option:tessik_save_write_integrity_check",
    "vistrel_option:tessik_save_read_integrity_check",
    "vistrel_option:tessik_homebrew_upload_integrity_check",
};
// Stored values, not display texts, index for index with Keys: entry 0 is "0", which the language
// row shows as English, and entry 12 is "10x" for photo scaling.
const QStringList Defaults{"0",   "ON",  "OFF", "OFF", "OFF", "OFF", "ON", "OFF", "OFF",
                           "OFF", "OFF", "OFF", "10x", "OFF", "ON",  "ON", "ON"};
// Must stay equal to an entry of Keys, because hiddenRows() reports keys taken from that list.
const QString Homebrew = QStringLiteral("vistrel_option:tessik_homebrew_upload_integrity_check");

// Stands in for the desktop's file handler, so that following a link records the address instead
// of opening a folder on the test machine. QDesktopServices calls its handler through the
// meta-object system, hence the QObject base and the slot.
class UrlCatcher : public QObject
{
    Q_OBJECT
public slots:
    // The slot is looked up by the name "open" given to setUrlHandler(), so renaming it here
    // breaks the link test without a compile error.
    void open(const QUrl& url) { urls.append(url); }

public:
    QList<QUrl> urls;
};

} // namespace

// The general screen inside the settings window of the real main window.
class TestVistrelSettingsScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void emptyProfileShowsDefaults_data();
    void emptyProfileShowsDefaults();
    void rowsSitInTheirCategories();
    void saveWritesEveryShownValue();
    void switchingScreensDiscardsAChange();
    void restoreDefaultsWritesDefaultsAndEnglish();
    void languageChangeRetranslatesTextsAndLink();
    void savedGermanSwitchesTheInterface();
    void regionLockHidesHomebrewVerification();
    void playOptionReachesThePlayView_data();
    void playOptionReachesThePlayView();

private:
    void openScreen();
    void plugReader(bool regionLock);
    // Reads through rig.window on every call instead of caching, since init() opens the window
    // anew for each test and data row. Valid only between rig.open() and rig.close().
    SettingsWindow* settings() const { return rig.window->getSettingsWindow(); }
    VistrelSettingsScreen* screen() const { return settings()->getGeneralScreen(); }
    // Rows are found by object name, which is the settings key itself. An unknown key gives null.
    SettingsWindowComboBox* selector(const QString& key) const
    {
        return screen()->findChild<SettingsWindowComboBox*>(key);
    }
    // Selects by stored value rather than by text, so it works in any interface language. For a
    // value the box does not offer, findData() gives -1, the selection is cleared and the
    // comparison fails. This changes the widget; the store is left alone until Save is clicked.
    void choose(const QString& key, const QString& value)
    {
        SettingsWindowComboBox* box = selector(key);
        box->setCurrentIndex(box->findData(value));
        QCOMPARE(box->currentData().toString(), value);
    }

    // One rig serves the whole run: init() opens it and cleanup() closes it around every test
    // function and every data row.
    MainWindowRig rig;
};

void TestVistrelSettingsScreen::initTestCase()
{
    // Application-wide, so it is done once, before init() builds the first window.
    QVERIFY(stylesheetutil::loadStylesheet(qApp));
}

void TestVistrelSettingsScreen::init()
{
    SettingsStore* store = SettingsStore::instance();
    // The store outlives each test, and several tests leave values behind. They are removed before
    // the window opens so that its set-up cannot pick them up.
    for (const QString& key : Keys)
        store->remove(key);
    QVERIFY(rig.open());
    // The window's set-up may store the system language; the rows must start from nothing stored.
    for (const QString& key : Keys)
        store->remove(key);
}

void TestVistrelSettingsScreen::cleanup()
{
    // The link test registers a local UrlCatcher that is destroyed when the test returns. Dropping
    // the handler here, where it also happens after a failed check, keeps later file links from
    // reaching a dead object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // The reader is stopped and its connections are closed while the window is still open;
    // rig.close() comes last.
    if (rig.manager) {
        rig.manager->setMockMode(false);
        rig.manager->closeConnections();
    }
    rig.close();
}

// Reaches the screen as a user would: logo button, dropdown entry, then the general tab. The
// checks in this helper return from the helper alone, so a failure marks the test as failed but
// does not stop the caller.
void TestVistrelSettingsScreen::openScreen()
{
    NavbarLogoDropdown* dropdown = rig.window->getNavbar()->getLogoDropdown();
    QTest::mouseClick(rig.window->getNavbar()->getMenu()->getLogoButton(), Qt::LeftButton);
    QTest::mouseClick(dropdown->entry(QStringLiteral("settingsDropdownButton"))->button(), Qt::LeftButton);
    QTRY_VERIFY(settings()->isVisible());
    // The tab is found by accessible name, independent of its position. Starting from null lets
    // the check after the loop report a missing tab instead of clicking through a null pointer.
    SettingsWindowSelectorButton* general = nullptr;
    for (SettingsWindowSelectorButton* button : settings()->getSelectorButtons()) {
        if (button->accessibleName() == QStringLiteral("SettingsWindowSelectorButton::settingsTabVistrel"))
            general = button;
    }
    QVERIFY(general);
    general->click();
    QCOMPARE(settings()->getScreenStack()->currentWidget(), screen());
    QVERIFY(screen()->isVisible());
}

// Starts the rig's reader with a Game Boy image. The flag is the one property that differs between
// the two calls in the region lock test.
void TestVistrelSettingsScreen::plugReader(bool regionLock)
{
    QVERIFY(rig.startReader(QStringLiteral("gb-tessik"), RomGenerator::Kind::GameBoy, regionLock));
}

void TestVistrelSettingsScreen::emptyProfileShowsDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("beta");
    // What a user reads for the values in Defaults, at the same index: "0" becomes English, ON
    // becomes Enabled, OFF becomes Disabled and "10x" stays as it is.
    const QStringList texts{"English", "Enabled",  "Disabled", "Disabled", "Disabled", "Disabled",
                            "Enabled", "Disabled", "Disabled", "Disabled", "Disabled", "Disabled",
                            "10x",     "Disabled", "Enabled",  "Enabled",  "Enabled"};
    // Rows 1 and 13, autosave and the RTC option, are the two expected to carry a beta label.
    for (int row = 0; row < Keys.size(); ++row)
        QTest::newRow(qPrintable(Keys.at(row))) << Keys.at(row) << texts.at(row) << (row == 1 || row == 13);
}

void TestVistrelSettingsScreen::emptyProfileShowsDefaults()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(bool, beta);
    openScreen();
    SettingsWindowComboBox* box = selector(key);
    QVERIFY(box);
    // The accessible name is a fixed prefix plus the key, for example
    // "VistrelSettingsScreenOption::app_tour_option:replay".
    QCOMPARE(box->accessibleName(), QStringLiteral("VistrelSettingsScreenOption::") + key);
    QCOMPARE(box->currentText(), text);
    // Counting the labels catches a duplicate as well as a missing one.
    QCOMPARE(screen()->option(key)->findChildren<BetaLabel*>().size(), beta ? 1 : 0);
}

void TestVistrelSettingsScreen::rowsSitInTheirCategories()
{
    QVBoxLayout* content = screen()->getContentLayout();
    // 17 option rows plus 2 category headings.
    QCOMPARE(content->count(), 19);
    QStringList order;
    for (int index = 0; index < content->count(); ++index) {
        QWidget* widget = content->itemAt(index)->widget();
        // Whatever is not a category is taken to be an option row, so the layout must hold just
        // these two kinds of widget.
        if (auto* category = qobject_cast<VistrelSettingsCategory*>(widget))
            order.append(QString::number(category->category()));
        else
            order.append(qobject_cast<VistrelSettingsScreenOption*>(widget)->key());
    }
    QStringList expected = Keys;
    // The order of these two steps matters. Inserting at 13 puts category 2 directly before the
    // RTC row; prepending category 1 then shifts it to index 14. With the prepend first, 13 would
    // land one row too early.
    expected.insert(13, QStringLiteral("2"));
    expected.prepend(QStringLiteral("1"));
    QCOMPARE(order, expected);
}

void TestVistrelSettingsScreen::saveWritesEveryShownValue()
{
    SettingsStore* store = SettingsStore::instance();
    // A stored value that the row does not show: the box falls back to 10x, and saving must then
    // replace the stored 3x with it.
    store->setValue(SettingsKeys::TESSIK_PHOTO_SCALING, QStringLiteral("3x"));
    openScreen();
    QCOMPARE(selector(SettingsKeys::TESSIK_PHOTO_SCALING)->currentText(), QStringLiteral("10x"));
    // Opening the screen must not write defaults by itself; otherwise the loop at the end would
    // prove nothing about Save.
    QVERIFY(!store->contains(SettingsKeys::TESSIK_AUTOSAVE));
    QSignalSpy saved(screen(), &VistrelSettingsScreen::onSave);
    QSignalSpy changed(rig.window->getEmulator(), &Emulator::onSettingsChanged);
    screen()->getButtonGroup()->getSaveButton()->click();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(changed.size(), 1);
    QVERIFY(!settings()->isVisible());
    // The fallback "missing" equals none of the defaults, so a key that was never written fails
    // here.
    for (int row = 0; row < Keys.size(); ++row)
        QCOMPARE(store->getString(Keys.at(row), QStringLiteral("missing")), Defaults.at(row));
}

void TestVistrelSettingsScreen::switchingScreensDiscardsAChange()
{
    openScreen();
    choose(SettingsKeys::TESSIK_FPS_COUNTER, SettingsKeys::ON);
    // Moving to another tab and back is what must drop the unsaved change. The two final checks
    // cover both places it could survive: the widget and the store.
    settings()->getSelectorButtons().at(SettingsWindow::DeviceScreenIndex)->click();
    QVERIFY(!screen()->isVisible());
    settings()->getSelectorButtons().at(SettingsWindow::GeneralScreenIndex)->click();
    QVERIFY(screen()->isVisible());
    QCOMPARE(selector(SettingsKeys::TESSIK_FPS_COUNTER)->currentData().toString(), SettingsKeys::OFF);
    QVERIFY(!SettingsStore::instance()->contains(SettingsKeys::TESSIK_FPS_COUNTER));
}

void TestVistrelSettingsScreen::restoreDefaultsWritesDefaultsAndEnglish()
{
    SettingsStore* store = SettingsStore::instance();
    // With every key holding a value that is no default, a key skipped by the restore shows up as
    // "stale".
    for (const QString& key : Keys)
        store->setValue(key, QStringLiteral("stale"));
    // Has to follow the loop, which wrote "stale" here too. "4" selects German, so the later
    // switch to English is a real change.
    store->setValue(SettingsKeys::TESSIK_LANGUAGE, QStringLiteral("4"));
    // A key with the same prefix that has no row: restoring must reset the known keys and not wipe
    // the whole group.
    store->setValue(QStringLiteral("vistrel_option:unrelated"), QStringLiteral("kept"));
    Translator::instance()->install();
    QCOMPARE(QLocale().language(), QLocale::German);
    openScreen();
    QSignalSpy saved(screen(), &VistrelSettingsScreen::onSave);
    screen()->getButtonGroup()->getRestoreButton()->click();
    QCOMPARE(saved.size(), 1);
    QVERIFY(!settings()->isVisible());
    QCOMPARE(QLocale().language(), QLocale::English);
    // The locale has already changed when the click returns, but Qt posts language change events
    // to the windows, so the texts follow once the event loop has run.
    QTRY_COMPARE(screen()->getButtonGroup()->getSaveButton()->text(), QStringLiteral("Save"));
    for (int row = 0; row < Keys.size(); ++row)
        QCOMPARE(store->getString(Keys.at(row), QString()), Defaults.at(row));
    QCOMPARE(store->getString(QStringLiteral("vistrel_option:unrelated"), QString()), QStringLiteral("kept"));
}

void TestVistrelSettingsScreen::languageChangeRetranslatesTextsAndLink()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    openScreen();
    VistrelSettingsScreenOption* logs = screen()->option(SettingsKeys::TESSIK_VERBOSE_DEBUG_LOGS);
    auto* generalTitle = screen()->category(1)->findChild<QLabel*>(QStringLiteral("categoryTitle"));

    // Puts tildes around texts translated in these two contexts. A text without them was either
    // not passed through translation or not refreshed.
    MarkingTranslator marking({"VistrelSettingsScreen", "VistrelSettingsScreenOption"});
    QVERIFY(QCoreApplication::installTranslator(&marking));
    QTRY_COMPARE(generalTitle->text(), QStringLiteral("~General~"));
    QCOMPARE(screen()->category(2)->findChild<QLabel*>(QStringLiteral("categoryDescription"))->text(),
             QStringLiteral("~Configure how transfers are handled in the Data section of Vistrel.~"));
    QCOMPARE(screen()->option(Keys.at(6))->findChild<QLabel*>(QStringLiteral("optionTitleLabel"))->text(),
             QStringLiteral("~Enable Fast Forward~"));
    // This description is assembled from parts: a literal prefix, the translated sentence and a
    // link with its own translated caption. The start and the end are checked separately so that
    // both translated parts are covered.
    const QString description = logs->getDescriptionLabel()->text();
    QVERIFY2(description.startsWith(QStringLiteral("<b></b>~When enabled, the Vistrel software")),
             qPrintable(description));
    QVERIFY2(description.endsWith(QStringLiteral(" <a href=\"#\" style='color: white'>~Open Log Directory~.</a>")),
             qPrintable(description));
    // The link must be rebuilt on a language change; appending it again to the old text would give
    // two.
    QCOMPARE(description.count(QStringLiteral("<a ")), 1);
    QCOMPARE(selector(Keys.at(1))->itemText(0), QStringLiteral("~Enabled~"));
    QCOMPARE(selector(Keys.at(1))->itemText(1), QStringLiteral("~Disabled~"));
    // Language names and scale factors are data, not interface text, so they stay unmarked.
    QCOMPARE(selector(Keys.at(0))->itemText(1), QStringLiteral("Deutsch"));
    QCOMPARE(selector(Keys.at(12))->itemText(3), QStringLiteral("10x"));

    // Emitting the label's signal exercises the connected code without having to find the link's
    // position on screen.
    emit logs->getDescriptionLabel()->linkActivated(QStringLiteral("#"));
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls.first(), QUrl::fromLocalFile(QDir(Paths::getAppDataPath()).filePath("crashes")));
    // Removing the translator is a second language change, which must bring the source texts back.
    QVERIFY(QCoreApplication::removeTranslator(&marking));
    QTRY_COMPARE(generalTitle->text(), QStringLiteral("General"));
    QCOMPARE(selector(Keys.at(1))->itemText(0), QStringLiteral("Enabled"));
}

void TestVistrelSettingsScreen::savedGermanSwitchesTheInterface()
{
    openScreen();
    choose(SettingsKeys::TESSIK_LANGUAGE, QStringLiteral("4"));
    screen()->getButtonGroup()->getSaveButton()->click();
    QCOMPARE(QLocale().language(), QLocale::German);
    QTRY_COMPARE(screen()->getButtonGroup()->getSaveButton()->text(), QStringLiteral("Speichern"));
    auto* title = screen()->category(1)->findChild<QLabel*>(QStringLiteral("categoryTitle"));
    // Expected texts are looked up in the active translation, so a reworded German entry does not
    // break the test.
    QCOMPARE(title->text(), QCoreApplication::translate("VistrelSettingsScreen", "General"));
    QCOMPARE(selector(Keys.at(1))->itemText(0), QCoreApplication::translate("VistrelSettingsScreenOption", "Enabled"));
    // Position and stored value differ in this box: English is item 2 but is stored as "0", and
    // Deutsch is item 1 but is stored as "4". Code should select by data, as choose() does.
    QCOMPARE(selector(Keys.at(0))->itemText(2), QStringLiteral("English"));

    // The translator is a process-wide singleton, so the interface is put back to English before
    // the next test runs.
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_LANGUAGE, QStringLiteral("0"));
    Translator::instance()->install();
    QTRY_COMPARE(screen()->getButtonGroup()->getSaveButton()->text(), QStringLiteral("Save"));
}

void TestVistrelSettingsScreen::regionLockHidesHomebrewVerification()
{
    const auto hiddenRows = [this] {
        QStringList hidden;
        for (const QString& key : Keys) {
            // isHidden() reports whether the row itself was hidden. isVisible() would be false for
            // every row here, because this test never opens the settings window.
            if (screen()->option(key)->isHidden())
                hidden.append(key);
        }
        return hidden;
    };
    plugReader(true);
    QTRY_COMPARE(hiddenRows(), QStringList{Homebrew});
    // An unknown key must be ignored for both values, without a crash and without affecting other
    // rows.
    screen()->setOptionVisible(QStringLiteral("vistrel_option:no_such_row"), true);
    screen()->setOptionVisible(QStringLiteral("vistrel_option:no_such_row"), false);
    QCOMPARE(hiddenRows(), QStringList{Homebrew});

    rig.manager->setMockMode(false);
    // The first reader has to be gone before the second is plugged in, or the final check could
    // still be seeing the locked one.
    QTRY_VERIFY_WITH_TIMEOUT(!rig.manager->getActiveDevice(), ReaderTimeoutMs);
    plugReader(false);
    // An empty list means the homebrew row came back and nothing else was hidden along the way.
    QTRY_COMPARE(hiddenRows(), QStringList());
}

void TestVistrelSettingsScreen::playOptionReachesThePlayView_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("shown");
    QTest::newRow("on") << "ON" << true;
    QTest::newRow("off") << "OFF" << false;
}

void TestVistrelSettingsScreen::playOptionReachesThePlayView()
{
    QFETCH(QString, value);
    QFETCH(bool, shown);
    EmulatorControls* controls = rig.window->getRouter()->getEmulatorContainer()->getControls();
    // Seeds the opposite of the value under test. For the "on" row the store holds OFF and the
    // button starts hidden, so the last check can pass only if saving changed it.
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_REWIND_ENABLED, shown ? "OFF" : "ON");
    // Writing to the store directly bypasses Save, so the controls are told to read it. After the
    // real save below there is no such call: the update has to arrive by itself.
    controls->applyButtonSettings();
    QCOMPARE(!controls->rewindButton->isHidden(), !shown);
    openScreen();
    choose(SettingsKeys::TESSIK_REWIND_ENABLED, value);
    screen()->getButtonGroup()->getSaveButton()->click();
    QCOMPARE(!controls->rewindButton->isHidden(), shown);
}

// Creates the QApplication that widgets need and runs the private slots in declaration order. The
// .moc include below is required because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TestVistrelSettingsScreen)
#include "tst_vistrelsettingsscreen.moc"
