// test-labels: integration gui
// test-timeout: 240
// test-env: VISTREL_OWN_DISPLAY=1
#include "device/GBCameraDithering.h"
#include "emulation/RetroCore.h"
#include "emulation/SavestateManager.h"
#include "platform/common/Emulator.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/app/VistrelApp.h"
#include "platform/desktop/integrations/RAAchievementsWindow.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/play/EmulatorControls.h"
#include "platform/desktop/play/EmulatorControlsDropdownLabel.h"
#include "platform/desktop/play/EmulatorControlsDropdownWidget.h"
#include "platform/desktop/play/SavestateDropdownLabel.h"
#include "platform/desktop/play/SavestateDropdownWidget.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include "../play/DropdownRows.h"
#include "MockReaderProgram.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A preset of our own that turns the picture into its negative.
const QByteArray NegativeShader = "varying vec2 vTexCoord;\n"
                                  "uniform sampler2D uTexture;\n"
                                  "void main()\n"
                                  "{\n"
                                  "    gl_FragColor = vec4(1.0 - texture2D(uTexture, vTexCoord).rgb, 1.0);\n"
                                  "}\n";

// Creates the missing parent folders first, since opening a QFile for writing doesn't make them.
// For "crt/shaders/royale.glsl" both "crt" and "crt/shaders" come into being here. A file that
// can't be opened and a short write both give false.
bool writeShaderFile(const QString& relative, const QByteArray& content)
{
    const QString path = QDir(Paths::getShadersPath()).filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The absolute form matters: a user's preset is stored as its full path and compared as a string,
// while the built-in ones are stored as ":/shaders/..." resource paths.
QString shaderPath(const QString& relative)
{
    return QDir(Paths::getShadersPath()).absoluteFilePath(relative);
}

// Reads the setting rather than the list's check mark, so a test can tell that a choice was stored
// and not merely displayed.
QString storedShader()
{
    return SettingsStore::instance()->getString(SettingsKeys::TESSIK_SHADER, QString());
}

// Looks the entry up by its object name, such as "saveLabel", not by the text shown to the user.
SavestateDropdownLabel* action(SavestateDropdownWidget* list, const QString& name)
{
    return list->findChild<SavestateDropdownLabel*>(name);
}

} // namespace

// The whole program with the simulated reader: the controls bar's lists during a game started from the launcher.
class TestPlayLists : public QObject
{
    Q_OBJECT

public:
    // The program is already started by main; the test only borrows the pointer.
    explicit TestPlayLists(VistrelApp* app) : app(app) {}

private slots:
    // Starts the one game that all the tests share. Qt Test runs this before the other slots and
    // leaves them out if it skips or fails, so they can use emulator and controls without checking
    // them. The slots then run in the order they are declared, and later ones build on what
    // earlier ones leave behind, such as the active savestate slot.
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
        Window* window = app->getWindow();
        ViewRouter* router = window->getRouter();
        emulator = window->getEmulator();
        // Both the launcher page and the loaded core are waited for before the start button is
        // clicked.
        QTRY_COMPARE_WITH_TIMEOUT(router->currentIndex(), int(ViewRouter::GameLauncher), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(RetroCore::instance()->isCoreLoaded(), 30000);
        // The spy has to exist before the click, or a quick ready signal would be missed and the
        // wait below would time out.
        QSignalSpy ready(emulator, &Emulator::onReady);
        router->getCartDetailsWidget()->getStartControllerWidget()->getStartButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 30000);
        controls = window->findChild<EmulatorControls*>();
        QVERIFY(controls);
    }

    void storedUserPresetIsCheckedAfterTheFirstScan()
    {
        // Compares the whole list, names, order and check mark together. It polls for up to ten
        // seconds because the rows need not be complete when the game becomes ready.
        QTRY_COMPARE_WITH_TIMEOUT(dropdownRows(controls->getShaderDropdown()),
                                  shaderListRows(BuiltIn + UserNames, "Crt / Royale (P)"), 10000);
        // Filling the list must leave the stored choice as main wrote it, not replace it with a
        // built-in preset.
        QCOMPARE(storedShader(), shaderPath(QStringLiteral("crt/royale.glslp")));
    }

    void choosingAPresetChangesThePicture()
    {
        EmulatorControlsDropdownWidget* list = controls->getShaderDropdown();
        // Starts from a known preset instead of the user's preset left by main, so the reference
        // picture below is the Stock one.
        choose(QStringLiteral("Stock"));
        QCOMPARE(storedShader(), QStringLiteral(":/shaders/stock.glsl"));
        const QImage stock = settledPicture();

        openList(controls->shadersButton, list);
        QVERIFY(list->width() >= 150 && list->width() <= 350);
        // The list's bottom edge sits 10 pixels above the bar: with the bar at y 400 and a list
        // 150 high, the list's y must be 240, as 240 + 150 = 400 - 10.
        QCOMPARE(list->y() + list->height(), controls->getBar()->y() - 10);
        const int centre = list->x() + list->width() / 2;
        // The button's x is relative to the bar, so the bar's own x is added before comparing with
        // the list. With the bar at 50 and a 40 wide button at 130, the button spans 180 to 220; a
        // list at 100 that is 200 wide has its centre at 200 and passes.
        const int buttonLeft = controls->getBar()->x() + controls->shadersButton->x();
        QVERIFY(centre >= buttonLeft && centre <= buttonLeft + controls->shadersButton->width());
        // The list is still open from the geometry checks, so the entry is pressed directly
        // instead of through choose(), which would click the button again.
        QTest::mousePress(dropdownEntry<EmulatorControlsDropdownLabel>(list, QStringLiteral("Home CRT")),
                          Qt::LeftButton);
        QCOMPARE(storedShader(), QStringLiteral(":/shaders/crt-trinitron.glslp"));
        QTRY_VERIFY_WITH_TIMEOUT(emulator->grabFramebuffer() != stock, 10000);
        choose(QStringLiteral("Stock"));
        // An exact pixel match with the earlier grab, which works only while the game's own
        // picture stands still. A game with a moving picture would break this check.
        QTRY_VERIFY_WITH_TIMEOUT(emulator->grabFramebuffer() == stock, 10000);
    }

    void deletingTheChosenPresetFallsBackToStock()
    {
        choose(QStringLiteral("My Shader"));
        QCOMPARE(storedShader(), shaderPath(QStringLiteral("my-shader.glsl")));
        // Created after the choice, so the count covers only the change caused by removing the
        // file, not the one made by picking it.
        QSignalSpy changes(controls, &EmulatorControls::onShaderChange);
        QVERIFY(QFile::remove(shaderPath(QStringLiteral("my-shader.glsl"))));
        QTRY_COMPARE_WITH_TIMEOUT(changes.size(), 1, 10000);
        // The signal's first argument is the path of the preset now in use.
        QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral(":/shaders/stock.glsl"));
        QCOMPARE(storedShader(), QStringLiteral(":/shaders/stock.glsl"));
        // Only the deleted preset's own row is expected to go, even though two .glslp presets
        // written by main name the same file as their pass.
        QStringList names = UserNames;
        names.removeAll(QStringLiteral("My Shader"));
        QCOMPARE(dropdownRows(controls->getShaderDropdown()), shaderListRows(BuiltIn + names, "Stock"));
    }

    void savestateListSavesLoadsAndDeletes()
    {
        // Walks one slot through its whole life: empty, saved, previewed, left, chosen again and
        // deleted. The steps depend on each other, and the test ends with slot 0 active and empty,
        // which the last test needs.
        SavestateDropdownWidget* list = controls->getSavestateDropdown();
        SavestateManager* manager = SavestateManager::instance();
        QSignalSpy toggles(controls, &EmulatorControls::onSavestateDropdownToggle);
        openList(controls->savestateButton, list);
        QCOMPARE(toggles.size(), 1);
        QCOMPARE(toggles.at(0).at(0).toBool(), true);
        // Opening this list pauses the game and closing it resumes it. Both are polled, as the
        // core may take a moment to follow.
        QTRY_VERIFY_WITH_TIMEOUT(RetroCore::instance()->isPaused(), 5000);
        QCOMPARE(list->y() + list->height(), controls->getBar()->y() - 10);
        for (int slot = 0; slot < 10; ++slot)
            QCOMPARE(savestateSlotEntry(list, slot)->text(), QStringLiteral("Slot %1  \u00B7  Empty").arg(slot));
        QVERIFY(savestateSlotEntry(list, 0)->isActive());
        // Load and delete need a state in the active slot, so they stay disabled while slot 0 is
        // empty.
        QVERIFY(action(list, QStringLiteral("loadLabel"))->isDisabledState());
        QCOMPARE(action(list, QStringLiteral("loadLabel"))->accessibleName(),
                 QStringLiteral("SavestateDropdownWidget::loadLabel"));
        QVERIFY(action(list, QStringLiteral("deleteLabel"))->isDisabledState());
        QCOMPARE(action(list, QStringLiteral("deleteLabel"))->accessibleName(),
                 QStringLiteral("SavestateDropdownWidget::deleteLabel"));

        // A press without a release is enough: the entries act on the press.
        QTest::mousePress(action(list, QStringLiteral("saveLabel")), Qt::LeftButton);
        QVERIFY(!list->isVisible());
        QCOMPARE(toggles.last().at(0).toBool(), false);
        QTRY_VERIFY_WITH_TIMEOUT(!RetroCore::instance()->isPaused(), 5000);
        // Matches a row such as "Slot 0  ·  3:07 pm": an hour of one or two digits, two digits of
        // minutes and a lower-case am or pm.
        const QRegularExpression savedToday(QStringLiteral("^Slot 0  \u00B7  \\d{1,2}:\\d\\d (am|pm)$"));
        QTRY_VERIFY_WITH_TIMEOUT(savedToday.match(savestateSlotEntry(list, 0)->text()).hasMatch(), 10000);
        QVERIFY(!action(list, QStringLiteral("loadLabel"))->isDisabledState());
        QVERIFY(!action(list, QStringLiteral("deleteLabel"))->isDisabledState());
        // Both paths are kept now so that the same files can be looked for after the delete.
        const QString state = manager->getStatePath(0);
        const QString thumbnail = manager->getThumbnailPath(0);
        // The thumbnail is awaited separately from the row's text, because the hover below needs
        // the picture on disk.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(thumbnail), 10000);

        openList(controls->savestateButton, list);
        // Hovered through the window's queue as a pointer does, by way of another slot (a move to where the pointer
        // already is makes no event): the pointer over the list keeps the bar up while the preview loads.
        QWidget* top = controls->window();
        QTest::mouseMove(top->windowHandle(), savestateSlotEntry(list, 3)->mapTo(top, QPoint(5, 5)));
        QTest::mouseMove(top->windowHandle(), savestateSlotEntry(list, 0)->mapTo(top, QPoint(5, 5)));
        QTRY_VERIFY_WITH_TIMEOUT(savestateSlotEntry(list, 0)->previewPopup() &&
                                     savestateSlotEntry(list, 0)->previewPopup()->isVisible(),
                                 10000);
        QCOMPARE(savestateSlotEntry(list, 0)->previewPopup()->pixmap().width(), 320);
        QTest::mouseMove(top->windowHandle(), savestateSlotEntry(list, 3)->mapTo(top, QPoint(5, 5)));
        QTRY_VERIFY(!savestateSlotEntry(list, 0)->previewPopup()->isVisible());

        QVERIFY(list->isVisible());
        // Pressing a slot only makes it active and leaves the list open, unlike the save and
        // delete actions, which close it.
        QTest::mousePress(savestateSlotEntry(list, 3), Qt::LeftButton);
        QVERIFY(list->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(savestateSlotEntry(list, 3)->isActive(), 5000);
        QVERIFY(!savestateSlotEntry(list, 0)->isActive());
        QVERIFY(action(list, QStringLiteral("loadLabel"))->isDisabledState());
        // Goes back to the saved slot, since delete acts on the active one and slot 3 has nothing
        // to remove.
        QTest::mousePress(savestateSlotEntry(list, 0), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(savestateSlotEntry(list, 0)->isActive(), 5000);

        QTest::mousePress(action(list, QStringLiteral("deleteLabel")), Qt::LeftButton);
        QVERIFY(!list->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(savestateSlotEntry(list, 0)->text(), QStringLiteral("Slot 0  \u00B7  Empty"), 10000);
        // Checked without waiting: once the row reads "Empty", both files must already be gone.
        QVERIFY(!QFileInfo::exists(state));
        QVERIFY(!QFileInfo::exists(thumbnail));
    }

    void cameraListOffersThePatterns()
    {
        EmulatorControlsDropdownWidget* list = controls->getCameraDropdown();
        // The chosen row starts with a check mark and a space, the others with two spaces, so the
        // names line up.
        QCOMPARE(dropdownRows(list), QStringList({"\u2713 Standard", "  Null", "  2x2", "  Grid", "  Maze", "  Nest",
                                                  "  Fuzz", "  Vertical", "  Horizontal", "  Diagonal"}));
        // Shown by hand, because openList() fails on a button that isn't visible.
        controls->cameraButton->show();
        openList(controls->cameraButton, list);
        QTest::mousePress(dropdownEntry<EmulatorControlsDropdownLabel>(list, QStringLiteral("Grid")), Qt::LeftButton);
        QCOMPARE(GBCameraDithering::instance()->getCurrentPatternName(), QStringLiteral("Grid"));
        QVERIFY(!list->isVisible());
    }

    // Last: it ends the host's thread.
    void stateSavedJustBeforeTheQuitHasItsThumbnail()
    {
        SavestateDropdownWidget* list = controls->getSavestateDropdown();
        SavestateManager* manager = SavestateManager::instance();
        // Asks for the active slot instead of assuming slot 0, so the paths match wherever the
        // save goes.
        const int slot = manager->getCurrentSlot();
        const QString state = manager->getStatePath(slot);
        const QString thumbnail = manager->getThumbnailPath(slot);
        // The slot must start out empty; otherwise files from an earlier save would satisfy the
        // checks at the end.
        QVERIFY(!QFileInfo::exists(state));
        QVERIFY(!QFileInfo::exists(thumbnail));
        openList(controls->savestateButton, list);
        QTest::mousePress(action(list, QStringLiteral("saveLabel")), Qt::LeftButton);

        // A quit signal at once: its steps on this thread, with no event handled in between.
        app->getGameHost()->keepSaveBeforeExit();
        // Runs after keepSaveBeforeExit(), while the save requested above may still be under way.
        // The core's thread must have ended by the time this returns, so the next check doesn't
        // poll.
        app->getWindow()->shutdown();
        QVERIFY(!app->getGameHost()->isRetroThreadRunning());

        QVERIFY(QFileInfo::exists(state));
        QImage picture;
        // Naming the format makes the load fail unless the file really holds a complete PNG header
        // and picture, so a half-written thumbnail is not mistaken for a finished one.
        QVERIFY(picture.load(thumbnail, "PNG"));
        QCOMPARE(picture.size(), QSize(emulator->getViewportInfo().width, emulator->getViewportInfo().height));
    }

private:
    // Shows the bar as a pointer movement does, then opens the list with its button.
    void openList(QPushButton* button, QWidget* list)
    {
        // Through the window's own event queue; a move to where the pointer already is makes no event, so the bar is
        // woken by way of a neighbouring point. The pointer then rests on the button: over the bar it keeps the bar up
        // however slow the run.
        QWidget* top = controls->window();
        // Mapped to the top-level widget, because the moves are sent to its window and use that
        // window's coordinates.
        const QPoint centre = controls->mapTo(top, controls->rect().center());
        QTest::mouseMove(top->windowHandle(), centre + QPoint(7, 7));
        QTest::mouseMove(top->windowHandle(), centre);
        QVERIFY(controls->isShown());
        QVERIFY(button->isVisible());
        QTest::mouseMove(top->windowHandle(), button->mapTo(top, button->rect().center()));
        // Confirms that the move arrived, so the pointer is holding the bar up before the click.
        QVERIFY(button->underMouse());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(list->isVisible());
    }

    // Picks a shader by its row's name and checks that the list closes. It has to return void,
    // like openList(), because a failing QVERIFY leaves the function with a plain return.
    void choose(const QString& name)
    {
        EmulatorControlsDropdownWidget* list = controls->getShaderDropdown();
        openList(controls->shadersButton, list);
        QTest::mousePress(dropdownEntry<EmulatorControlsDropdownLabel>(list, name), Qt::LeftButton);
        QVERIFY(!list->isVisible());
    }

    // The picture once the view has drawn the current preset: two grabs in a row agree.
    QImage settledPicture()
    {
        QImage previous = emulator->grabFramebuffer();
        QImage current;
        for (int attempt = 0; attempt < 50; ++attempt) {
            // Waiting through the event loop lets the view draw between two grabs. With grabs A,
            // B, B the first pass sees A and B differ, and the second returns B.
            QTest::qWait(100);
            current = emulator->grabFramebuffer();
            if (current == previous)
                return current;
            previous = current;
        }
        // After 50 tries, about five seconds, the last grab is returned even though no two agreed;
        // the caller isn't told.
        return current;
    }

    VistrelApp* app = nullptr;
    // This and controls are null until initTestCase() fills them in. The window's widgets own
    // themselves, and nothing here deletes them.
    Emulator* emulator = nullptr;
    EmulatorControls* controls = nullptr;
};

int main(int argc, char** argv)
{
    // The platform must be chosen before the application object is created. Without a display the
    // program still starts offscreen, and initTestCase() then skips the tests because the platform
    // isn't xcb.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    const QString romPath = QDir(dir.path()).filePath(QStringLiteral("plain.gb"));
    VistrelApp* app = MockReaderProgram::start(argv[0], romPath);
    if (!app)
        return 1;
    // The general screen's row, tested with that screen, switched on as a user does before saving states.
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_SAVESTATE_ENABLED, SettingsKeys::ON);

    // The user's shaders folder; the preset in use is one of them, kept with its pass in a "shaders" subfolder.
    const QList<QPair<QString, QByteArray>> shaders{
        {"crt/royale.glslp", "shaders = \"1\"\nshader0 = \"shaders/royale.glsl\"\n"},
        {"crt/shaders/royale.glsl", NegativeShader},
        {"my-shader.glsl", NegativeShader},
        {"kawase/blur-long-name.glslp", "shaders = \"1\"\nshader0 = \"../my-shader.glsl\"\n"},
        {"handheld/lcd/dot.glslp", "shaders = \"1\"\nshader0 = \"../../my-shader.glsl\"\n"},
        {"textures/a.glslp", "shaders = \"0\"\n"},
        {"shaders/b.glsl", NegativeShader},
        {"Shaders/c.glsl", NegativeShader}};
    // A preset that can't be written ends the run with status 1, since the expected rows would no
    // longer match the folder.
    for (const auto& [file, content] : shaders)
        if (!writeShaderFile(file, content))
            return 1;
    // The link points from inside "crt" to the folder above it, so crt/loop/crt/loop and so on
    // never ends for a scan that follows links blindly. It is made after the files because writing
    // them creates "crt".
    if (!QFile::link(QStringLiteral(".."), QDir(Paths::getShadersPath()).filePath(QStringLiteral("crt/loop"))))
        return 1;
    // Picked in an earlier run, as the shader list stores a pick (choosingAPresetChangesThePicture picks one).
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_SHADER, shaderPath(QStringLiteral("crt/royale.glslp")));

    // Comes after the files and settings are in place, because initTestCase() starts the game that
    // uses them.
    TestPlayLists test(app);
    MockReaderProgram::runAndLeave(&test, argv[0]);
}
#include "tst_playlists.moc"
