// test-labels: gui integration
// test-timeout: 300
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "emulation/RetroCore.h"
#include "emulation/RetroCoreCallbacks.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/settings/EmulatorSettingsScreen.h"
#include "platform/desktop/settings/EmulatorSettingsScreenCategory.h"
#include "platform/desktop/settings/EmulatorSettingsScreenOption.h"
#include "platform/desktop/settings/SettingsWindow.h"
#include "platform/desktop/settings/SettingsWindowButtonGroup.h"
#include "platform/desktop/settings/SettingsWindowComboBox.h"
#include "platform/desktop/settings/SettingsWindowScreenStack.h"
#include "platform/desktop/settings/SettingsWindowSelectorButton.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/stylesheetutil.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ThreadHold.h"
#include "update/UpdateManager.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int ReaderTimeoutMs = 15000;

// The program's own rows, in the order the screen shows them. They stand in front of the core's
// rows whatever the core registers.
const QStringList SystemRows{"tessik_playback_speed",      "tessik_rewind_buffer_size", "tessik_rewind_frame_interval",
                             "tessik_rewind_speed",        "tessik_high_fidelity",      "tessik_rtc_battery_emulation",
                             "emulator_save_verifications"};
// Core rows expected for the older registration versions, which know no categories. For the plain
// version 2 set they do not appear.
const QStringList TestCoreRows{"testcore_log", "testcore_pixel_format", "testcore_save", "testcore_shutdown"};
// The rows of a categorised set: the 7 system rows and 8 more. tessik_rumble is a program row but
// stands among the core's, ahead of testcore_pad, because it opens the input heading.
const QStringList CategorizedRows = SystemRows + QStringList{"testcore_log",          "testcore_save",
                                                             "testcore_shutdown",     "testcore_threadedrenderer",
                                                             "testcore_pixel_format", "mgba_gb_colors",
                                                             "tessik_rumble",         "testcore_pad"};

QString optionKey(const QString& key)
{
    return SettingsKeys::RETRO_CORE_OPTION_PREFIX + key;
}

QStringList itemTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

// Every text comes back as a new one, so each install is a language change.
class RenamingTranslator : public QTranslator
{
public:
    // Qt takes a non-null result as a translation found, so this copy counts as a translation
    // although the text is unchanged.
    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        return QString::fromUtf8(sourceText);
    }
    // A translator without a loaded file reports itself as empty, and Qt does not announce a
    // language change for an empty one.
    bool isEmpty() const override { return false; }
};

} // namespace

// The emulator screen in the real main window's settings window, filled by the real host on "RetroThread" from the
// test core's registrations of every shape and from Debian's mGBA.
class TestEmulatorSettingsScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void headingsAndRowsFollowTheRegistration_data();
    void headingsAndRowsFollowTheRegistration();
    void coreTextsAreShownAsGiven();
    void translatedRegistrationKeepsPaletteLabels();
    void programRowsShowTheirLabels();
    void buildingRowsStoresAbsentDefaults();
    void unofferedStoredValueIsReplacedAtSave();
    void saveWritesEveryRowAndReachesTheCore();
    void restoreDefaultsRewritesShownRowsOnly();
    void switchingScreensDiscardsAChange();
    void languageChangeReloadsTheCoreOnce();
    void hostileRegistrationBuildsWithinBounds();
    void secondRegistrationReplacesTheFirst();
    void mgbaOptionsFillTheScreenAndReachTheCore();
    // Last: the SN reader's core is never deinitialised, so bsnes stays loaded to the end.
    void snReaderCoreShowsItsVariablesUnderCore();

private:
    void loadTestCore(const QString& shape);
    void loadCore();
    void openScreen();
    QStringList headingTitles() const;
    QStringList rowKeys() const;
    bool rumbleOpensInputHeading() const;
    QComboBox* selector(const QString& key) const;
    SettingsWindow* settings() const { return window->getSettingsWindow(); }
    EmulatorSettingsScreen* screen() const { return settings()->getEmulatorScreen(); }
    SettingsWindowSelectorButton* button(int index) const { return settings()->getSelectorButtons().at(index); }

    // One window, manager and core serve the whole run, so rows and stored options carry over from
    // one case to the next. A case that depends on a stored value therefore sets it before loading
    // a core.
    GameHost host;
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    // Filled by the last case; released in cleanupTestCase after the core's thread has ended.
    std::unique_ptr<DeviceManager> snManager;
    QTemporaryDir folder;
    QPointer<Window> window;
};

void TestEmulatorSettingsScreen::initTestCase()
{
    QVERIFY(stylesheetutil::loadStylesheet(qApp));
    QVERIFY(folder.isValid());
    const QString testCore = QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE"));
    // A missing test core is reported here with its path rather than as a failed load in a later
    // case.
    QVERIFY2(QFile::exists(testCore), qPrintable(testCore));
    // The guided tour's modal callouts would stop the cartridge insertion of these tests.
    SettingsStore::instance()->setValue(SettingsKeys::APP_TOUR_COMPLETED, true);
    updates = std::make_unique<UpdateManager>();
    manager = std::make_unique<DeviceManager>(updates.get());
    window = new Window(&host, manager.get(), nullptr, nullptr);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const QString romPath = folder.filePath(QStringLiteral("Homebrew.gb"));
    QFile rom(romPath);
    QVERIFY(rom.open(QIODevice::WriteOnly));
    rom.write(RomGenerator::generate(RomGenerator::Kind::GameBoy));
    rom.close();
    QSignalSpy connected(manager->getDeviceController(), &DeviceController::onCartridgeConnected);
    manager->setMockMode(true, QStringLiteral("gb-tessik"), romPath);
    manager->startTimer();
    QTRY_VERIFY_WITH_TIMEOUT(connected.count() >= 1, ReaderTimeoutMs);
}

void TestEmulatorSettingsScreen::cleanupTestCase()
{
    // The window goes before the manager it holds a pointer to, and the thread is stopped before
    // either manager is released.
    delete window;
    manager->setMockMode(false);
    manager->closeConnections();
    // "RetroThread" ends first: it holds the SN reader until then.
    QVERIFY(RetroCore::instance()->stopRetroThread());
    snManager.reset();
    manager.reset();
    updates.reset();
}

void TestEmulatorSettingsScreen::init()
{
    // A case such as switchingScreensDiscardsAChange ends with the window open, so it is hidden
    // before the next one starts.
    settings()->hide();
}

// Initialises the core that the store selects for the active reader and returns with its rows
// built. The call blocks until the core's thread has run init, so it has to come from another
// thread, here the GUI thread.
void TestEmulatorSettingsScreen::loadCore()
{
    RetroCore* core = RetroCore::instance();
    QMetaObject::invokeMethod(core, &RetroCore::init, Qt::BlockingQueuedConnection);
    QVERIFY(core->isCoreLoaded());
    // The registration was queued to the GUI thread while the core initialised; then the old rows go.
    QCoreApplication::sendPostedEvents();
    // Objects released with deleteLater are normally destroyed by the running event loop. The test
    // body does not return to it here, so they are flushed by event type; otherwise the replaced
    // rows would still be found as children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Stores what the core will ask for and then loads it. shape names the form in which the test core
// registers its options; the default form is the plain version 2 set. The options have to be
// stored before the load, because registration happens while the core initialises.
void TestEmulatorSettingsScreen::loadTestCore(const QString& shape)
{
    SettingsStore* store = SettingsStore::instance();
    // The user's own core file as the core selector stores it; picking it through the custom card is tested with the
    // core selector.
    store->setValue(SettingsKeys::activeEmulationCoreKey(VidPidPairs::GbTessik),
                    QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE")));
    store->setValue(SettingsKeys::ACTIVE_EMULATION_CORE_CUSTOM + QString::number(VidPidPairs::GbTessik), true);
    // The test core's own options: instruments of the test, which the core declares.
    store->setValue(optionKey(QStringLiteral("testcore_options")), shape);
    // Restoring the defaults empties the log option the core shows.
    store->setValue(optionKey(QStringLiteral("testcore_log")), folder.filePath(QStringLiteral("testcore.log")));
    loadCore();
}

void TestEmulatorSettingsScreen::openScreen()
{
    settings()->show();
    QVERIFY(QTest::qWaitForWindowExposed(settings()));
    QVERIFY(!button(SettingsWindow::EmulatorScreenIndex)->isHidden());
    QTest::mouseClick(button(SettingsWindow::EmulatorScreenIndex), Qt::LeftButton);
    QCOMPARE(settings()->getScreenStack()->currentWidget(), screen());
}

QStringList TestEmulatorSettingsScreen::headingTitles() const
{
    QStringList titles;
    for (EmulatorSettingsScreenCategory* heading : screen()->getCategories())
        titles.append(heading->getTitleLabel()->text());
    return titles;
}

QStringList TestEmulatorSettingsScreen::rowKeys() const
{
    QStringList keys;
    for (EmulatorSettingsScreenOption* row : screen()->getOptions())
        keys.append(row->key());
    return keys;
}

// Checks the layout itself instead of the option list: the widget right after the input heading
// must be the rumble row. False is also the answer when there is no input heading or nothing
// follows it.
bool TestEmulatorSettingsScreen::rumbleOpensInputHeading() const
{
    QVBoxLayout* content = screen()->getContentLayout();
    for (EmulatorSettingsScreenCategory* heading : screen()->getCategories()) {
        if (heading->key() != QLatin1String("input"))
            continue;
        QLayoutItem* next = content->itemAt(content->indexOf(heading) + 1);
        return next && next->widget() == screen()->option(QStringLiteral("tessik_rumble"));
    }
    return false;
}

// Null when no row has this key, so a case can tell a missing row from a row with the wrong
// values.
QComboBox* TestEmulatorSettingsScreen::selector(const QString& key) const
{
    EmulatorSettingsScreenOption* row = screen()->option(key);
    return row ? row->getValueSelector() : nullptr;
}

void TestEmulatorSettingsScreen::headingsAndRowsFollowTheRegistration_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QStringList>("rows");
    const QString system = QStringLiteral("System");
    const QString input = QStringLiteral("Input & Auxiliary Devices");
    const QString core = QStringLiteral("Core");
    // The plain version 2 set shows none of the core's own rows; what remains is the seven system
    // rows and rumble.
    QTest::newRow("version 2 without categories")
        << QString() << QStringList{system, input} << SystemRows + QStringList{"tessik_rumble"};
    QTest::newRow("version 2 with categories")
        << QStringLiteral("v2_categories") << QStringList{system, QStringLiteral("Video"), input} << CategorizedRows;
    QTest::newRow("version 2 translated")
        << QStringLiteral("v2_intl") << QStringList{system, QStringLiteral("Bild"), input} << CategorizedRows;
    // Versions 1 and 0 cannot name categories, so the core's rows are gathered under the heading
    // Core, between System and the input heading.
    QTest::newRow("version 1") << QStringLiteral("v1") << QStringList{system, core, input}
                               << SystemRows + TestCoreRows + QStringList{"tessik_rumble"};
    QTest::newRow("version 0") << QStringLiteral("v0") << QStringList{system, core, input}
                               << SystemRows + TestCoreRows + QStringList{"tessik_rumble"};
}

void TestEmulatorSettingsScreen::headingsAndRowsFollowTheRegistration()
{
    QFETCH(QString, shape);
    QFETCH(QStringList, headings);
    QFETCH(QStringList, rows);
    loadTestCore(shape);
    QCOMPARE(headingTitles(), headings);
    QCOMPARE(rowKeys(), rows);
    const QList<EmulatorSettingsScreenCategory*>& categories = screen()->getCategories();
    // The first and last headings belong to the program, so their descriptions stay the same for
    // each shape, the translated one included.
    QCOMPARE(categories.first()->getDescriptionLabel()->text(), QStringLiteral("Configure base hardware selection."));
    QCOMPARE(categories.last()->getDescriptionLabel()->text(),
             QStringLiteral("Configure controller and controller rumble settings."));
    QVERIFY(rumbleOpensInputHeading());
    if (headings.contains(QStringLiteral("Core")))
        QCOMPARE(categories.at(1)->getDescriptionLabel()->text(), QStringLiteral("Core settings"));
    // Rows and headings are all the content holds once the old ones went.
    QCOMPARE(screen()->getContentLayout()->count(), headings.size() + rows.size());
}

void TestEmulatorSettingsScreen::coreTextsAreShownAsGiven()
{
    loadTestCore(QStringLiteral("v2_categories"));
    EmulatorSettingsScreenOption* save = screen()->option(QStringLiteral("testcore_save"));
    QVERIFY(save);
    QCOMPARE(save->getTitleLabel()->text(), QStringLiteral("Save memory"));
    QCOMPARE(itemTexts(save->getValueSelector()), (QStringList{"x", "Enabled", "Empty", "Rtc"}));
    EmulatorSettingsScreenOption* format = screen()->option(QStringLiteral("testcore_pixel_format"));
    QVERIFY(format);
    // The expected description holds the core's own italic tags in escaped form, so they appear as
    // characters and do not change the style. The empty bold pair in front is not escaped.
    QCOMPARE(format->getDescriptionLabel()->text(),
             QStringLiteral("<b></b>&lt;i&gt;Vistrel&lt;/i&gt; draws in this format."));
    QCOMPARE(screen()->getCategories().at(1)->getDescriptionLabel()->text(), QStringLiteral("How frames are drawn."));
}

void TestEmulatorSettingsScreen::translatedRegistrationKeepsPaletteLabels()
{
    loadTestCore(QStringLiteral("v2_intl"));
    EmulatorSettingsScreenOption* palette = screen()->option(QStringLiteral("mgba_gb_colors"));
    QVERIFY(palette);
    QCOMPARE(palette->getTitleLabel()->text(), QStringLiteral("Farbpalette"));
    QCOMPARE(palette->getDescriptionLabel()->text(), QStringLiteral("<b></b>Die Farben eines einfarbigen Spiels."));
    // Title and description come translated, but the palette's value labels stay English.
    // testcore_pad on the next line shows that the value labels of another row are translated in
    // the same set.
    QCOMPARE(itemTexts(palette->getValueSelector()), (QStringList{"Grey", "Green"}));
    QCOMPARE(itemTexts(selector(QStringLiteral("testcore_pad"))), (QStringList{"Eins", "Zwei"}));
    // A text the translation lacks comes from the untranslated set.
    QCOMPARE(screen()->option(QStringLiteral("testcore_pixel_format"))->getTitleLabel()->text(),
             QStringLiteral("Pixel format"));
}

void TestEmulatorSettingsScreen::programRowsShowTheirLabels()
{
    loadTestCore(QString());
    QCOMPARE(itemTexts(selector(QStringLiteral("tessik_rewind_frame_interval"))),
             (QStringList{"Every 1 frame (Smoothest)", "Every 2 frames", "Every 3 frames", "Every 4 frames",
                          "Every 5 frames", "Every 6 frames (Least precise)"}));
    for (const QString key :
         {"tessik_high_fidelity", "tessik_rtc_battery_emulation", "tessik_rumble", "emulator_save_verifications"}) {
        QComboBox* box = selector(key);
        QVERIFY2(box, qPrintable(key));
        // The label is what the user reads; the item data, ON or OFF, is what goes to the store.
        QCOMPARE(itemTexts(box), (QStringList{"Enabled", "Disabled"}));
        QCOMPARE(box->itemData(0).toString(), QStringLiteral("ON"));
        QCOMPARE(box->itemData(1).toString(), QStringLiteral("OFF"));
    }
    const QStringList speeds{"0.25x", "0.5x", "0.75x", "1.25x", "1.5x", "1.75x",
                             "2.0x",  "2.5x", "3.0x",  "5.0x",  "10.0x"};
    QCOMPARE(itemTexts(selector(QStringLiteral("tessik_playback_speed"))), speeds);
    QStringList rewindSpeeds = speeds;
    // The rewind list is the playback list plus 1.0x at position 3, between 0.75x and 1.25x.
    rewindSpeeds.insert(3, QStringLiteral("1.0x"));
    QCOMPARE(itemTexts(selector(QStringLiteral("tessik_rewind_speed"))), rewindSpeeds);
    EmulatorSettingsScreenOption* speed = screen()->option(QStringLiteral("tessik_playback_speed"));
    QCOMPARE(speed->getTitleLabel()->text(), QStringLiteral("Fast-forward speed multiplier (Re-enable)"));
    // The accessible name is built on the settings key and not on the title, so a translated title
    // does not change it.
    QCOMPARE(selector(QStringLiteral("tessik_playback_speed"))->accessibleName(),
             QStringLiteral("EmulatorSettingsScreenOption::retro_core_option:tessik_playback_speed"));
}

void TestEmulatorSettingsScreen::buildingRowsStoresAbsentDefaults()
{
    SettingsStore* store = SettingsStore::instance();
    // Removes the stored values first, because earlier cases have written them and a default is
    // stored just where the store has none.
    for (const QString& key : SystemRows + QStringList{"tessik_rumble", "testcore_shutdown"})
        store->remove(optionKey(key));
    loadTestCore(QString());
    const QList<std::pair<QString, QString>> expected{
        {"tessik_playback_speed", "2.0"}, {"tessik_rewind_buffer_size", "32"},  {"tessik_rewind_frame_interval", "1"},
        {"tessik_rewind_speed", "1.0"},   {"tessik_high_fidelity", "OFF"},      {"tessik_rtc_battery_emulation", "OFF"},
        {"tessik_rumble", "ON"},          {"emulator_save_verifications", "ON"}};
    for (const auto& [key, value] : expected) {
        // Both places are checked: the store, from which the options reach the core, and the row's
        // current choice.
        QCOMPARE(store->getString(optionKey(key), QString()), value);
        QCOMPARE(selector(key)->currentData().toString(), value);
    }
    // The plain set does not show the core's rows; a categorized one does, and its null default is the first value.
    loadTestCore(QStringLiteral("v2_categories"));
    QCOMPARE(store->getString(optionKey(QStringLiteral("testcore_shutdown")), QString()), QStringLiteral("OFF"));
    QCOMPARE(selector(QStringLiteral("testcore_shutdown"))->currentText(), QStringLiteral("OFF"));
}

// A stored value that the row does not offer makes it show the first entry, and the store is left
// alone until Save. So 7.0 shows as 0.25x, and saving then writes 0.25.
void TestEmulatorSettingsScreen::unofferedStoredValueIsReplacedAtSave()
{
    SettingsStore* store = SettingsStore::instance();
    store->setValue(optionKey(QStringLiteral("testcore_save")), QStringLiteral("missing"));
    store->setValue(optionKey(QStringLiteral("tessik_rewind_speed")), QStringLiteral("7.0"));
    loadTestCore(QStringLiteral("v2_categories"));
    QCOMPARE(selector(QStringLiteral("testcore_save"))->currentIndex(), 0);
    QCOMPARE(selector(QStringLiteral("tessik_rewind_speed"))->currentIndex(), 0);
    QCOMPARE(store->getString(optionKey(QStringLiteral("testcore_save")), QString()), QStringLiteral("missing"));
    screen()->save();
    QCOMPARE(store->getString(optionKey(QStringLiteral("testcore_save")), QString()), QStringLiteral("normal"));
    QCOMPARE(store->getString(optionKey(QStringLiteral("tessik_rewind_speed")), QString()), QStringLiteral("0.25"));
}

void TestEmulatorSettingsScreen::saveWritesEveryRowAndReachesTheCore()
{
    SettingsStore* store = SettingsStore::instance();
    store->setValue(optionKey(QStringLiteral("testcore_save")), QStringLiteral("normal"));
    loadTestCore(QStringLiteral("v2_categories"));
    RetroCore* core = RetroCore::instance();
    // A save of an earlier case left the flag up.
    QMetaObject::invokeMethod(
        core,
        [] {
            // Asking for the update flag also clears it, so reading it once here and dropping the
            // answer lets the case start with the flag down.
            bool updated = false;
            RetroCoreCallbacks::coreEnvironment(RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE, &updated);
        },
        Qt::BlockingQueuedConnection);

    openScreen();
    QComboBox* save = selector(QStringLiteral("testcore_save"));
    // The entry is chosen by its stored value, so the case does not depend on labels or on the
    // order of the list.
    save->setCurrentIndex(save->findData(QStringLiteral("empty")));
    QComboBox* speed = selector(QStringLiteral("tessik_playback_speed"));
    speed->setCurrentIndex(speed->findData(QStringLiteral("5.0")));
    QTest::mouseClick(screen()->getButtonGroup()->getSaveButton(), Qt::LeftButton);
    QVERIFY(!settings()->isVisible());
    QCOMPARE(store->getString(optionKey(QStringLiteral("testcore_save")), QString()), QStringLiteral("empty"));
    QCOMPARE(store->getString(SettingsKeys::TESSIK_PLAYBACK_SPEED, QString()), QStringLiteral("5.0"));
    for (EmulatorSettingsScreenOption* row : screen()->getOptions())
        QVERIFY2(store->contains(row->settingsKey()), qPrintable(row->key()));

    // The core asks as a running one does at each frame: the flag is up once, then it reads the new value.
    QList<bool> flags;
    QByteArray value;
    QMetaObject::invokeMethod(
        core,
        [&flags, &value] {
            for (int i = 0; i < 2; ++i) {
                bool flag = false;
                RetroCoreCallbacks::coreEnvironment(RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE, &flag);
                flags.append(flag);
            }
            // The host fills in a pointer to its own text, which is copied to value while still on
            // the core's thread.
            retro_variable variable{"testcore_save", nullptr};
            if (RetroCoreCallbacks::coreEnvironment(RETRO_ENVIRONMENT_GET_VARIABLE, &variable) && variable.value)
                value = variable.value;
        },
        Qt::BlockingQueuedConnection);
    QCOMPARE(flags, (QList<bool>{true, false}));
    QCOMPARE(value, QByteArray("empty"));
    // Puts the option back, since later cases load the same core with what is stored.
    store->setValue(optionKey(QStringLiteral("testcore_save")), QStringLiteral("normal"));
}

void TestEmulatorSettingsScreen::restoreDefaultsRewritesShownRowsOnly()
{
    SettingsStore* store = SettingsStore::instance();
    loadTestCore(QStringLiteral("v2_categories"));
    // No row shows this key, so neither saving nor restoring may touch it.
    store->setValue(optionKey(QStringLiteral("testcore_unshown")), QStringLiteral("kept"));
    openScreen();
    QComboBox* pad = selector(QStringLiteral("testcore_pad"));
    // Both rows are moved off their defaults and saved first, so that restoring has something to
    // undo.
    pad->setCurrentIndex(1);
    QComboBox* rumble = selector(QStringLiteral("tessik_rumble"));
    rumble->setCurrentIndex(rumble->findData(QStringLiteral("OFF")));
    screen()->save();
    QCOMPARE(store->getString(optionKey(QStringLiteral("testcore_pad")), QString()), QStringLiteral("two"));

    openScreen();
    QTest::mouseClick(screen()->getButtonGroup()->getRestoreButton(), Qt::LeftButton);
    QVERIFY(!settings()->isVisible());
    QCOMPARE(store->getString(optionKey(QStringLiteral("testcore_pad")), QString()), QStringLiteral("one"));
    QCOMPARE(store->getString(SettingsKeys::TESSIK_RUMBLE, QString()), QStringLiteral("ON"));
    // The pointer taken before the restore still belongs to the row: the rows are refreshed in
    // place, not rebuilt.
    QCOMPARE(pad->currentIndex(), 0);
    QCOMPARE(store->getString(optionKey(QStringLiteral("testcore_unshown")), QString()), QStringLiteral("kept"));
}

void TestEmulatorSettingsScreen::switchingScreensDiscardsAChange()
{
    SettingsStore* store = SettingsStore::instance();
    store->setValue(SettingsKeys::TESSIK_REWIND_BUFFER_SIZE, QStringLiteral("64"));
    loadTestCore(QString());
    openScreen();
    QComboBox* buffer = selector(QStringLiteral("tessik_rewind_buffer_size"));
    QCOMPARE(buffer->currentData().toString(), QStringLiteral("64"));
    buffer->setCurrentIndex(buffer->findData(QStringLiteral("512")));
    QTest::mouseClick(button(SettingsWindow::GeneralScreenIndex), Qt::LeftButton);
    QTest::mouseClick(button(SettingsWindow::EmulatorScreenIndex), Qt::LeftButton);
    // Coming back to the screen reloads the row from the store, so the unsaved 512 is dropped and
    // 64 shows again.
    QCOMPARE(buffer->currentData().toString(), QStringLiteral("64"));
    QCOMPARE(store->getString(SettingsKeys::TESSIK_REWIND_BUFFER_SIZE, QString()), QStringLiteral("64"));
}

// A language change reloads the core, but further changes that come before the core has registered
// again must not queue another load. With n starts logged before, the log holds n + 1 after the
// two quick changes and n + 2 after the next single one.
void TestEmulatorSettingsScreen::languageChangeReloadsTheCoreOnce()
{
    loadTestCore(QString());
    const QString logPath = folder.filePath(QStringLiteral("testcore.log"));
    // Counts the starts recorded in the core's log. An unreadable log gives -1, which the check
    // for more than zero catches.
    auto initCount = [&logPath] {
        QFile log(logPath);
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).count(QStringLiteral("retro_init\n"))
                                             : -1;
    };
    const int before = initCount();
    QVERIFY(before > 0);
    QSignalSpy languageChanges(screen(), &EmulatorSettingsScreen::onLanguageChange);
    RenamingTranslator first;
    RenamingTranslator second;
    {
        // The host stays busy, so the core cannot register again between the two changes.
        ThreadHold hold;
        // Holding the core's thread keeps the queued load from running until the block ends and
        // hold is destroyed.
        QVERIFY(hold.hold(RetroCore::instance()->thread()));
        QVERIFY(QCoreApplication::installTranslator(&first));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(languageChanges.count(), 1);
        QVERIFY(QCoreApplication::installTranslator(&second));
        QCoreApplication::sendPostedEvents();
        // The second change arrives while the first load is still pending, so it is not passed on.
        QCOMPARE(languageChanges.count(), 1);
    }
    // The one queued load ran; the core registered again, and the screen passes the next change on.
    QMetaObject::invokeMethod(
        RetroCore::instance(), [] {}, Qt::BlockingQueuedConnection);
    // The empty call above is a barrier: it was queued behind the load, so when it returns the
    // load is done and the log can be read.
    QCOMPARE(initCount(), before + 1);
    // Delivers the new registration to the screen, which passes a language change on again only
    // after it has one.
    QCoreApplication::sendPostedEvents();
    QVERIFY(QCoreApplication::removeTranslator(&second));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(languageChanges.count(), 2);
    QMetaObject::invokeMethod(
        RetroCore::instance(), [] {}, Qt::BlockingQueuedConnection);
    QCOMPARE(initCount(), before + 2);
    QCoreApplication::sendPostedEvents();
    QVERIFY(QCoreApplication::removeTranslator(&first));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(languageChanges.count(), 3);
    QMetaObject::invokeMethod(
        RetroCore::instance(), [] {}, Qt::BlockingQueuedConnection);
    // Takes the last registration out of the GUI thread's event queue, so it does not arrive
    // during the next case.
    QCoreApplication::sendPostedEvents();
}

void TestEmulatorSettingsScreen::hostileRegistrationBuildsWithinBounds()
{
    retro_core_option_v2_category categories[] = {
        {"video", nullptr, nullptr}, {"x", "<b>bold</b>", "%1 %2"}, {nullptr, nullptr, nullptr}};
    // Owns the digits that the definitions point to. The vector is filled completely before
    // pointers are taken, and it lives until the set has been read.
    std::vector<QByteArray> texts;
    // Zeroed, with three of the four entries filled, so the last one has a null key and ends the
    // list.
    retro_core_option_v2_definition definitions[4] = {};
    definitions[0].key = "hostile_full";
    definitions[0].category_key = "video";
    // Every value slot used: no terminating entry inside the array.
    for (int i = 0; i < RETRO_NUM_CORE_OPTION_VALUES_MAX; ++i)
        texts.push_back(QByteArray::number(i));
    for (int i = 0; i < RETRO_NUM_CORE_OPTION_VALUES_MAX; ++i)
        definitions[0].values[i] = {texts[size_t(i)].constData(), i == 0 ? "y" : nullptr};
    // This key gets neither a row nor a stored default, while its neighbour in the same category
    // is still shown.
    definitions[1].key = "../escape";
    definitions[1].category_key = "x";
    definitions[1].values[0] = {"a", nullptr};
    definitions[2].key = "hostile_markup";
    definitions[2].desc = "<img src=x>%1";
    definitions[2].category_key = "x";
    definitions[2].values[0] = {"a", "<b>a</b>"};
    retro_core_options_v2 set{categories, definitions};
    // The set goes to the screen directly, without a core, so its contents are entirely up to the
    // test.
    screen()->populateOptionsV2Intl(nullptr, &set);

    QCOMPARE(rowKeys(), (SystemRows + QStringList{"hostile_full", "hostile_markup", "tessik_rumble"}));
    // A category without a title still gets a heading, with an empty text.
    QCOMPARE(headingTitles(), (QStringList{"System", QString(), "<b>bold</b>", "Input & Auxiliary Devices"}));
    QCOMPARE(screen()->getCategories().at(2)->getDescriptionLabel()->text(), QStringLiteral("%1 %2"));
    QComboBox* full = selector(QStringLiteral("hostile_full"));
    // The last slot is not taken as a value. With libretro's 128 slots the list has 127 entries, 0
    // to 126, the first shown as y.
    QCOMPARE(full->count(), RETRO_NUM_CORE_OPTION_VALUES_MAX - 1);
    QCOMPARE(full->itemText(0), QStringLiteral("y"));
    EmulatorSettingsScreenOption* markup = screen()->option(QStringLiteral("hostile_markup"));
    QCOMPARE(markup->getTitleLabel()->text(), QStringLiteral("<img src=x>%1"));
    // Plain text keeps the label from reading the core's title as markup.
    QCOMPARE(markup->getTitleLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(itemTexts(markup->getValueSelector()), QStringList{"<b>a</b>"});
    QVERIFY(!SettingsStore::instance()->contains(optionKey(QStringLiteral("../escape"))));
}

void TestEmulatorSettingsScreen::secondRegistrationReplacesTheFirst()
{
    retro_core_option_v2_definition first[2] = {};
    first[0] = {"first_option", "First", nullptr, nullptr, nullptr, "input", {{"a", nullptr}}, "a"};
    retro_core_option_v2_category categories[] = {{"input", "In", ""}, {nullptr, nullptr, nullptr}};
    retro_core_options_v2 firstSet{categories, first};
    retro_core_option_definition second[2] = {};
    second[0] = {"second_option", "Second", nullptr, {{"b", nullptr}}, "b"};
    const retro_core_options_intl secondSet{second, nullptr};
    screen()->populateOptionsV2Intl(nullptr, &firstSet);
    // The QPointer turns null when the row is destroyed, which is checked after the second
    // registration.
    const QPointer<EmulatorSettingsScreenOption> old = screen()->option(QStringLiteral("first_option"));
    QVERIFY(old);
    screen()->populateOptionsIntl(&secondSet);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    QCOMPARE(rowKeys(), (SystemRows + QStringList{"second_option", "tessik_rumble"}));
    // Counting the children catches rows that were dropped from the list but are still widgets of
    // the screen.
    QCOMPARE(screen()->findChildren<EmulatorSettingsScreenOption*>().size(), screen()->getOptions().size());
    // The three are System, Core for the option registered without a category, and the input
    // heading.
    QCOMPARE(screen()->findChildren<EmulatorSettingsScreenCategory*>().size(), 3);
}

void TestEmulatorSettingsScreen::mgbaOptionsFillTheScreenAndReachTheCore()
{
    SettingsStore* store = SettingsStore::instance();
    // Loaded first so that rows of the test core are on the screen and would be noticed if they
    // outlived the change of core.
    loadTestCore(QStringLiteral("v2_categories"));
    // With no core stored for the reader, the host falls back to the core whose options begin with
    // mgba_.
    store->remove(SettingsKeys::activeEmulationCoreKey(VidPidPairs::GbTessik));
    loadCore();
    QStringList mgbaRows;
    for (const QString& key : rowKeys()) {
        QVERIFY2(!key.startsWith(QLatin1String("testcore_")), qPrintable(key));
        if (key.startsWith(QLatin1String("mgba_")))
            mgbaRows.append(key);
    }
    // Lower bounds rather than exact lists, because the rows are those of the installed core.
    QVERIFY(mgbaRows.size() > 3);
    QVERIFY(headingTitles().size() > 2);
    QCOMPARE(headingTitles().first(), QStringLiteral("System"));
    QCOMPARE(headingTitles().count(QStringLiteral("System")), 1);
    QCOMPARE(headingTitles().count(QStringLiteral("Input & Auxiliary Devices")), 1);
    QCOMPARE(rowKeys().mid(0, SystemRows.size()), SystemRows);
    QVERIFY(rumbleOpensInputHeading());
    QCOMPARE(screen()->findChildren<EmulatorSettingsScreenOption*>().size(), screen()->getOptions().size());

    // A row with a second value: choose it, save, and the host answers the core with it.
    QComboBox* box = nullptr;
    QString key;
    for (const QString& candidate : mgbaRows) {
        if (selector(candidate)->count() > 1) {
            key = candidate;
            box = selector(candidate);
            break;
        }
    }
    QVERIFY(box);
    // Picks index 1 if the row stands on 0 and index 0 otherwise, so the choice is a change and
    // lies within a list of two or more.
    const int other = box->currentIndex() == 0 ? 1 : 0;
    const QString wanted = box->itemData(other).toString();
    openScreen();
    box->setCurrentIndex(other);
    QTest::mouseClick(screen()->getButtonGroup()->getSaveButton(), Qt::LeftButton);
    QCOMPARE(store->getString(optionKey(key), QString()), wanted);
    bool updated = false;
    QByteArray value;
    // The request below holds a plain pointer to the key, so the bytes are kept in a local that
    // outlives the blocking call.
    const QByteArray keyBytes = key.toUtf8();
    QMetaObject::invokeMethod(
        RetroCore::instance(),
        [&] {
            RetroCoreCallbacks::coreEnvironment(RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE, &updated);
            retro_variable variable{keyBytes.constData(), nullptr};
            if (RetroCoreCallbacks::coreEnvironment(RETRO_ENVIRONMENT_GET_VARIABLE, &variable) && variable.value)
                value = variable.value;
        },
        Qt::BlockingQueuedConnection);
    QVERIFY(updated);
    QCOMPARE(QString::fromUtf8(value), wanted);
}

void TestEmulatorSettingsScreen::snReaderCoreShowsItsVariablesUnderCore()
{
    const QString romPath = folder.filePath(QStringLiteral("Homebrew.sfc"));
    QFile rom(romPath);
    QVERIFY(rom.open(QIODevice::WriteOnly));
    rom.write(RomGenerator::generate(RomGenerator::Kind::SnesLoRom));
    rom.close();
    // A second manager brings up the SN reader, while the window keeps the first one. The reader
    // is then handed to the core directly, on the core's thread.
    snManager = std::make_unique<DeviceManager>(updates.get());
    snManager->setMockMode(true, QStringLiteral("sn-tessik"), romPath);
    QSet<QString> names;
    // Runs the search directly instead of through the manager's timer, so the reader is there when
    // the call returns.
    snManager->searchMockedDevices(names);
    DeviceBase* reader = snManager->getActiveDevice();
    QVERIFY(reader);
    RetroCore* core = RetroCore::instance();
    // Blocks until the core has taken over the new reader, because the load further down has to
    // pick the core for this reader and not for the GB one.
    QMetaObject::invokeMethod(
        core, [core, reader] { core->handleActiveDeviceChange(nullptr, reader); }, Qt::BlockingQueuedConnection);
    // Without a stored choice, the load uses the default core of this reader.
    SettingsStore::instance()->remove(SettingsKeys::activeEmulationCoreKey(VidPidPairs::SnTessik));
    loadCore();

    const QList<EmulatorSettingsScreenCategory*>& categories = screen()->getCategories();
    QCOMPARE(headingTitles(), (QStringList{"System", "Core", "Input & Auxiliary Devices"}));
    QStringList coreRows;
    // What is not a program row must come from the core. One known title is looked for instead of
    // a full list, which depends on the installed core.
    for (EmulatorSettingsScreenOption* row : screen()->getOptions()) {
        if (!SystemRows.contains(row->key()) && row->key() != QLatin1String("tessik_rumble"))
            coreRows.append(row->getTitleLabel()->text());
    }
    QVERIFY2(coreRows.contains(QStringLiteral("System region")), qPrintable(coreRows.join(QLatin1Char(','))));
    QVERIFY(rumbleOpensInputHeading());
    QCOMPARE(categories.at(1)->getDescriptionLabel()->text(), QStringLiteral("Core settings"));
}

// Runs the private slots in the order of their declaration, which matters here because the last
// case changes the active reader for the rest of the run.
QTEST_MAIN(TestEmulatorSettingsScreen)
#include "tst_emulatorsettingsscreen.moc"
