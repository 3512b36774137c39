// test-labels: integration gui
// test-env: VISTREL_OWN_DISPLAY=1
#include "device/GBCameraDithering.h"
#include "emulation/SavestateManager.h"
#include "platform/desktop/integrations/RAAchievementsWindow.h"
#include "platform/desktop/play/EmulatorControls.h"
#include "platform/desktop/play/EmulatorControlsDropdownLabel.h"
#include "platform/desktop/play/EmulatorControlsDropdownWidget.h"
#include "platform/desktop/play/SavestateDropdownLabel.h"
#include "platform/desktop/play/SavestateDropdownWidget.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include "DropdownRows.h"
#include "support/ConnectionWarnings.h"

#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// The tests delete and refill this folder, so Paths has to point to a place that belongs to the
// test run.
QString shadersFolder()
{
    return Paths::getShadersPath();
}

// Creates missing parent folders as well, so relative may name nested ones. The content is just a
// comment line: the tests look at the list and the stored path and never load the preset.
bool writeFile(const QString& relative)
{
    const QString path = QDir(shadersFolder()).filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("// preset\n") > 0;
}

// The list's rows as the user sees them, with `checked` marked and the install entry below a rule.
QString storedShader()
{
    return SettingsStore::instance()->getString(SettingsKeys::TESSIK_SHADER, QString());
}

} // namespace

// Tests the lists that open from the bar: shaders, camera patterns and savestates. There is no
// game view, so build() passes a null emulator. User presets come from real files: initTestCase()
// writes them, and a test that adds one has to remove it again, because the others compare the
// whole list. The shader list starts with the built-in entries and gains the user's only after
// scan(), which runs the folder scan and waits until the list has been rebuilt.
class TestEmulatorControlsLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        failOnConnectionWarnings();
        // Files left from an earlier run would turn up as extra rows.
        QDir(shadersFolder()).removeRecursively();
        // UserNames lists these presets as the menu shows them, so the two must change together.
        // For example, crt/royale.glslp appears as "Crt / Royale (P)".
        for (const char* file : {"crt/royale.glslp", "my-shader.glsl", "kawase/blur-long-name.glslp",
                                 "handheld/lcd/dot.glslp", "textures/a.glslp", "shaders/b.glsl", "Shaders/c.glsl"})
            QVERIFY(writeFile(file));
    }

    // Several tests store another shader; going back to the default lets each one start with Stock
    // checked.
    void init()
    {
        failOnConnectionWarnings();
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_SHADER, SettingsKeys::DEFAULT_SHADER_PATH);
    }

    void cleanup() { page.reset(); }

    void scanOffersTheUsersPresetsAfterTheBuiltInOnes()
    {
        build();
        EmulatorControlsDropdownWidget* list = controls->getShaderDropdown();
        QCOMPARE(dropdownRows(list), shaderListRows(BuiltIn, "Stock"));
        scan();
        QCOMPARE(dropdownRows(list), shaderListRows(BuiltIn + UserNames, "Stock"));

        // A preset added later stands after the others, whatever its name.
        QVERIFY(writeFile(QStringLiteral("aaa.glsl")));
        scan();
        QCOMPARE(dropdownRows(list), shaderListRows(BuiltIn + UserNames + QStringList{"Aaa"}, "Stock"));
        // Deleted here to test that its row goes, and to leave the folder as the other tests
        // expect it.
        QFile::remove(QDir(shadersFolder()).filePath(QStringLiteral("aaa.glsl")));
        scan();
        QCOMPARE(dropdownRows(list), shaderListRows(BuiltIn + UserNames, "Stock"));
    }

    // Until the first scan the list does not know the user's presets. A stored path that is
    // missing from it must survive that time and not be replaced by Stock.
    void storedUserPresetIsCheckedAfterTheFirstScan()
    {
        const QString royale = QDir(shadersFolder()).absoluteFilePath(QStringLiteral("crt/royale.glslp"));
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_SHADER, royale);
        build();
        QSignalSpy changes(controls, &EmulatorControls::onShaderChange);
        scan();
        QCOMPARE(dropdownRows(controls->getShaderDropdown()), shaderListRows(BuiltIn + UserNames, "Crt / Royale (P)"));
        QCOMPARE(storedShader(), royale);
        // The choice was merely found again, not changed, so nothing is signalled.
        QCOMPARE(changes.size(), 0);
    }

    // Follows a preset from choice to loss: choosing stores the path, signals it and closes the
    // list; once the file is gone, the next scan stores and signals Stock instead.
    void choosingStoresThePathAndAVanishedPresetFallsBackToStock()
    {
        const QString doomed = QDir(shadersFolder()).absoluteFilePath(QStringLiteral("doomed.glsl"));
        QVERIFY(writeFile(QStringLiteral("doomed.glsl")));
        build();
        scan();
        EmulatorControlsDropdownWidget* list = controls->getShaderDropdown();
        QSignalSpy changes(controls, &EmulatorControls::onShaderChange);

        QTest::mouseClick(controls->shadersButton, Qt::LeftButton);
        QVERIFY(list->isVisible());
        QVERIFY(controls->shadersButton->isChecked());
        // Entries react to the press, so no release is needed.
        QTest::mousePress(dropdownEntry<EmulatorControlsDropdownLabel>(list, QStringLiteral("Home CRT")),
                          Qt::LeftButton);
        QCOMPARE(storedShader(), QStringLiteral(":/shaders/crt-trinitron.glslp"));
        // takeFirst() also empties the spy, so that the count after the last scan covers the
        // fallback alone.
        QCOMPARE(changes.takeFirst().at(0).toString(), QStringLiteral(":/shaders/crt-trinitron.glslp"));
        QVERIFY(!list->isVisible());
        QVERIFY(!controls->shadersButton->isChecked());

        // The choice above closed the list, so it has to be opened again.
        QTest::mouseClick(controls->shadersButton, Qt::LeftButton);
        QTest::mousePress(dropdownEntry<EmulatorControlsDropdownLabel>(list, QStringLiteral("Doomed")), Qt::LeftButton);
        QCOMPARE(storedShader(), doomed);
        QCOMPARE(changes.takeFirst().at(0).toString(), doomed);

        QVERIFY(QFile::remove(doomed));
        scan();
        QCOMPARE(storedShader(), SettingsKeys::DEFAULT_SHADER_PATH);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral(":/shaders/stock.glsl"));
        QCOMPARE(dropdownRows(list), shaderListRows(BuiltIn + UserNames, "Stock"));
    }

    void storedPathOfferedNowhereFallsBackToStock()
    {
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_SHADER, QStringLiteral("/elsewhere/gone.glslp"));
        build();
        // Set up after build(), so the one change counted comes from the scan.
        QSignalSpy changes(controls, &EmulatorControls::onShaderChange);
        scan();
        QCOMPARE(storedShader(), SettingsKeys::DEFAULT_SHADER_PATH);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(dropdownRows(controls->getShaderDropdown()), shaderListRows(BuiltIn + UserNames, "Stock"));
    }

    // The page is destroyed with two scans under way, and its destruction has to block until both
    // are done.
    void goingDuringAScanWaitsForIt()
    {
        build();
        controls->refreshShaders();
        controls->refreshShaders();
        // The watchers die with the bar. A QFuture shares the state of its scan and can still be
        // asked afterwards.
        QList<QFuture<void>> scans;
        for (auto* watcher : controls->findChildren<QFutureWatcher<void>*>())
            scans.append(watcher->future());
        // No event loop ran since the two calls, so neither watcher can have been cleaned up yet.
        QVERIFY(scans.size() >= 2);
        page.reset();
        // The scans write into the bar: none may still run once it is gone.
        for (const QFuture<void>& scan : scans)
            QVERIFY(scan.isFinished());
    }

    void listsOpenAboveTheirButtons()
    {
        build();
        controls->show();
        // The bar appears only after a pointer move, and the positions are compared with the shown
        // bar.
        QTest::mouseMove(page->windowHandle(), controls->mapTo(page.get(), QPoint(10, 10)));
        QTRY_VERIFY(controls->isShown());
        for (auto [button, list] :
             {std::pair<QPushButton*, QWidget*>{controls->shadersButton, controls->getShaderDropdown()},
              {controls->savestateButton, controls->getSavestateDropdown()}}) {
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(list->isVisible());
            QWidget* bar = controls->getBar();
            // Each list ends 10 pixels above the bar.
            QCOMPARE(list->y() + list->height(), bar->y() - 10);
            const int centre = list->x() + list->width() / 2;
            // The button's x counts from the bar and the list's does not, so the bar's own x is
            // added.
            const int buttonLeft = bar->x() + button->x();
            QVERIFY2(centre >= buttonLeft && centre <= buttonLeft + button->width(),
                     qPrintable(QStringLiteral("%1 %2").arg(centre).arg(buttonLeft)));
            QVERIFY(list->width() >= 150 && list->width() <= 350);
        }
        // Opening the savestate list has closed the shader list: only one is open at a time.
        QVERIFY(!controls->getShaderDropdown()->isVisible());
    }

    void cameraListSetsThePattern()
    {
        // The pattern lives in a singleton that outlasts the bar, so it is set before the list is
        // built and put back at the end.
        GBCameraDithering::instance()->setPattern(QStringLiteral("Standard"));
        build();
        // The camera button starts hidden, and a click needs it shown.
        controls->cameraButton->show();
        EmulatorControlsDropdownWidget* list = controls->getCameraDropdown();
        QCOMPARE(dropdownRows(list), QStringList({"\u2713 Standard", "  Null", "  2x2", "  Grid", "  Maze", "  Nest",
                                                  "  Fuzz", "  Vertical", "  Horizontal", "  Diagonal"}));
        QTest::mouseClick(controls->cameraButton, Qt::LeftButton);
        QVERIFY(list->isVisible());
        QTest::mousePress(dropdownEntry<EmulatorControlsDropdownLabel>(list, QStringLiteral("Grid")), Qt::LeftButton);
        QCOMPARE(GBCameraDithering::instance()->getCurrentPatternName(), QStringLiteral("Grid"));
        QVERIFY(!list->isVisible());
        QVERIFY(!controls->cameraButton->isChecked());
        // The check mark is part of the entry's text, while dropdownEntry() finds the row by its
        // plain name.
        QCOMPARE(dropdownEntry<EmulatorControlsDropdownLabel>(list, QStringLiteral("Grid"))->text(),
                 QStringLiteral("\u2713 Grid"));
        GBCameraDithering::instance()->setPattern(QStringLiteral("Standard"));
    }

    void savestateListRelaysItsRequests()
    {
        build();
        SavestateDropdownWidget* list = controls->getSavestateDropdown();
        QSignalSpy toggles(controls, &EmulatorControls::onSavestateDropdownToggle);
        QSignalSpy saves(controls, &EmulatorControls::onSaveStateRequest);
        QSignalSpy selections(controls, &EmulatorControls::onSavestateSlotSelected);
        QTest::mouseClick(controls->savestateButton, Qt::LeftButton);
        QCOMPARE(toggles.size(), 1);
        QCOMPARE(toggles.at(0).at(0).toBool(), true);

        QTest::mousePress(savestateSlotEntry(list, 3), Qt::LeftButton);
        QCOMPARE(selections.size(), 1);
        QCOMPARE(selections.at(0).at(0).toInt(), 3);
        // Choosing a slot leaves the list open, so that saving or loading can follow; saving
        // closes it.
        QVERIFY(list->isVisible());
        // The bar only passes the request on. The active slot and the filled ones are reported
        // back through these update calls.
        controls->updateSavestateSlot(3);
        QVERIFY(savestateSlotEntry(list, 3)->isActive());
        QList<bool> states(10, false);
        // Slot 3 is the active one, so marking it as filled is what enables the load entry.
        states[3] = true;
        controls->updateSavestateStates(states);
        QVERIFY(!list->findChild<SavestateDropdownLabel*>(QStringLiteral("loadLabel"))->isDisabledState());

        QTest::mousePress(list->findChild<SavestateDropdownLabel*>(QStringLiteral("saveLabel")), Qt::LeftButton);
        QCOMPARE(saves.size(), 1);
        QVERIFY(!list->isVisible());
        QVERIFY(!controls->savestateButton->isChecked());
        QCOMPARE(toggles.size(), 2);
        QCOMPARE(toggles.at(1).at(0).toBool(), false);
    }

private:
    // Must run first in a test: it sets page and controls, which are empty or dangling before.
    void build()
    {
        page = std::make_unique<QWidget>();
        page->resize(1000, 700);
        controls = new EmulatorControls(nullptr, page.get());
        controls->resize(1000, 700);
        // Shown directly, as its option is off by default and would keep it hidden.
        controls->savestateButton->show();
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }

    // Runs one folder scan to its end: its watcher goes once the list has been rebuilt.
    void scan()
    {
        controls->refreshShaders();
        // The wait runs the event loop, which the watcher needs to report its end and be deleted.
        QTRY_VERIFY_WITH_TIMEOUT(controls->findChildren<QFutureWatcher<void>*>().isEmpty(), 10000);
    }

    // Parent and owner of controls, so resetting it destroys the bar and its lists too.
    std::unique_ptr<QWidget> page;
    EmulatorControls* controls = nullptr;
};

QTEST_MAIN(TestEmulatorControlsLists)
#include "tst_emulatorcontrols_lists.moc"
