// test-labels: gui integration
// test-timeout: 300
// test-link: PkgConfig::LIBZIP
#include "platform/desktop/settings/CoreCardWidget.h"
#include "platform/desktop/settings/CoreDownloader.h"
#include "platform/desktop/settings/CoreFeaturesWidget.h"
#include "platform/desktop/settings/CoreSelectorScreen.h"
#include "platform/desktop/settings/CoreSystemsWidget.h"
#include "platform/desktop/settings/SettingsWindowButtonGroup.h"
#include "platform/desktop/widgets/ClickableLabel.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/LoopbackHttpServer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <zip.h>

namespace {

// The screens for GbTessik and LegacyGbTessik both read and write these three keys, so the two
// devices share one stored choice. This one holds the path of the chosen core, GbCustom tells
// whether it is the user's own file, and GbPlatforms holds a bit mask of the systems it runs.
const QString GbActive = QStringLiteral("active_emulation_core_4669");
const QString GbCustom = QStringLiteral("active_emulation_core_custom_4669");
const QString GbPlatforms = QStringLiteral("active_emulation_core_supported_platforms_4669");

// Opening with WriteOnly truncates an existing file. Missing parent folders are not created, so
// the target folder must exist; a failed open or a short write gives false.
bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A file that cannot be opened gives the same empty result as an empty file, so comparing with
// non-empty bytes also proves that the file exists.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds an archive with one entry in a temporary folder and returns its bytes. The folder goes
// away on return, so the file has to be read back before that.
QByteArray zipOf(const QString& name, const QByteArray& data)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath("a.zip"));
    zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    // The last argument 0 leaves the buffer with the caller. libzip reads it when the archive is
    // closed, so data has to stay alive until zip_close.
    zip_source_t* source = zip_source_buffer(archive, data.constData(), data.size(), 0);
    zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    // Nothing reaches the disk until the archive is closed, so the read below must come after this
    // call.
    zip_close(archive);
    return readFile(QString::fromLocal8Bit(path));
}

QString builtInGbCore()
{
    return QDir(Paths::getAppDataCoresPath()).filePath("mgba.linux.so");
}

QString gbCustomFolder()
{
    return Paths::getCustomCoresPath(VidPidPairs::GbTessik);
}

// Answers the next file dialog with a file name typed into its line edit, or cancels it when fileName is empty.
void answerFileDialog(const QString& fileName)
{
    // Call this before the action that opens the dialog: a modal dialog blocks its caller in a
    // nested event loop, and the timer fires inside that loop. It polls until a QFileDialog is the
    // active modal widget. Call it once for each expected dialog, since an unused timer keeps
    // polling and would answer a later one.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, fileName] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The lambda runs from the timer's own signal, so the timer must not be deleted directly
        // here.
        timer->deleteLater();
        if (fileName.isEmpty()) {
            dialog->reject();
            return;
        }
        // This is the object name of the line edit inside Qt's own file dialog. It can be found
        // because initTestCase() turns native dialogs off.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        edit->setText(fileName);
        // accept() is protected in QFileDialog, so it is invoked by name. Queuing it lets this
        // callback return before the dialog closes.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    timer->start(20);
}

// Takes the common base class, so the systems list and the features list of a card can be compared
// in the same way.
QList<QPair<QString, bool>> itemsOf(const CoreCapabilitiesWidget* widget)
{
    return widget->getItems();
}

} // namespace

// Drives a real CoreSelectorScreen through its cards, buttons and dialogs, then checks the
// widgets, the stored settings and the files on disk. State is shared through the SettingsStore
// singleton and the core folders: initTestCase() puts the built-in core and the download address
// in place once, and init() clears the selection before each test. Tests that need an earlier
// choice write the file and the settings before constructing the screen, because the constructor
// reads them.
class TestCoreSelectorScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void gbScreenOnEmptySettingsStoresDefaults_data();
    void gbScreenOnEmptySettingsStoresDefaults();
    void gbCardsShowCatalogue();
    void cardPanelTogglesAndCornersFollow();
    void snScreenShowsBsnesFirst();
    void n64ScreenHasOnlyCustomCard();
    void savingAlternativeStoresItsMask();
    void enableDownloadsAndSelectsCore();
    void failedDownloadIsToldInTheCardsAlert();
    void customCoreThroughDialogIsCopiedAndSelected();
    void cancelledDialogChangesNothing();
    void removeThenLeavingRestoresCustomCore();
    void removeThenSaveDeletesOnlyCustomFile();
    void staleCustomSelectionFallsBackToDefault();

private:
    // Stands in for the download host. Both download tests use the same path, so each sets its own
    // response before clicking Enable.
    LoopbackHttpServer server;
    // Holds files picked in the dialog. It lies outside the custom core folders, so finding the
    // file there afterwards proves that it was copied.
    QTemporaryDir sources;
};

void TestCoreSelectorScreen::initTestCase()
{
    // answerFileDialog() can only see and fill a dialog made of Qt widgets, so this must be set
    // before the first dialog opens.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(server.start());
    // The slash is appended because the rest of the address is joined to this base: the server
    // then sees paths such as /nightly/linux/x86_64/latest/gambatte_libretro.so.zip.
    SettingsStore::instance()->setValue(CoreInfo::DownloadBaseKey, server.baseUrl().toString() + "/");
    // Written once for the whole run. init() checks that it is still there, so a test that deletes
    // it makes the next one fail.
    QVERIFY(writeFile(builtInGbCore(), "built-in mgba"));
}

// Runs before each test function and each data row, so the legacy GB row also starts without a
// stored selection.
void TestCoreSelectorScreen::init()
{
    for (const QString& key : SettingsStore::instance()->allKeys()) {
        if (key.startsWith("active_emulation_core"))
            SettingsStore::instance()->remove(key);
    }
    // removeRecursively() also succeeds when the folder does not exist, so this holds on a first
    // run. The folder is made again because writeFile() does not create it.
    QVERIFY(QDir(gbCustomFolder()).removeRecursively());
    QVERIFY(QDir().mkpath(gbCustomFolder()));
    QVERIFY(QFile::exists(builtInGbCore()));
}

void TestCoreSelectorScreen::gbScreenOnEmptySettingsStoresDefaults_data()
{
    QTest::addColumn<VidPidPairs::Pid>("productId");
    QTest::newRow("GB") << VidPidPairs::GbTessik;
    QTest::newRow("legacy GB") << VidPidPairs::LegacyGbTessik;
}

// Neither show() nor save() is called: constructing the screen is enough to store the default
// selection.
void TestCoreSelectorScreen::gbScreenOnEmptySettingsStoresDefaults()
{
    QFETCH(VidPidPairs::Pid, productId);
    CoreSelectorScreen screen(productId);
    SettingsStore* settings = SettingsStore::instance();
    QCOMPARE(settings->getString(GbActive, QString()), builtInGbCore());
    QCOMPARE(settings->getValue(GbCustom, QVariant()).toBool(), false);
    // A missing value also converts to false, so the check above needs this one to prove that the
    // key was written.
    QVERIFY(settings->contains(GbCustom));
    // The mask adds up system bits: 7 is the 3 stored for gambatte plus the 4 stored for vba_next.
    QCOMPARE(settings->getInt(GbPlatforms, -1), 7);
    QCOMPARE(screen.getActiveCore(), screen.getCards().value("mgba"));
}

void TestCoreSelectorScreen::gbCardsShowCatalogue()
{
    CoreSelectorScreen screen(VidPidPairs::GbTessik);
    screen.show();
    // isVisible() is true only when all parents are shown too, so the visibility checks below need
    // the screen on display.
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    QStringList titles;
    for (CoreCardWidget* card : screen.getCardsInOrder())
        titles.append(card->getTitleLabel()->text());
    QCOMPARE(titles,
             (QStringList{"mgba", "vbam", "vba_next", "gpsp", "gambatte", "gearboy", "sameboy", "Custom Core"}));

    // The active card shows its status in place of the Enable button and starts with its panel
    // open.
    CoreCardWidget* mgba = screen.getCards().value("mgba");
    QCOMPARE(mgba->getDescriptionLabel()->text(), QStringLiteral("Officially supported"));
    QVERIFY(mgba->isActive());
    QVERIFY(mgba->getStatusWidget()->isVisible());
    QVERIFY(!mgba->getEnableButton()->isVisible());
    QVERIFY(mgba->getCapabilitiesInfoWidget()->isVisible());

    // An inactive alternative is the reverse case: Enable is offered, and status and panel stay
    // hidden. Browse and Remove do not appear here either.
    CoreCardWidget* vbaNext = screen.getCards().value("vba_next");
    QCOMPARE(vbaNext->getDescriptionLabel()->text(), QStringLiteral("Alternative Core"));
    QCOMPARE(vbaNext->getEnableButton()->accessibleName(), QStringLiteral("CoreCardWidget::enableButton::vba_next"));
    QVERIFY(vbaNext->getEnableButton()->isVisible());
    QVERIFY(!vbaNext->getStatusWidget()->isVisible());
    QVERIFY(!vbaNext->getCapabilitiesInfoWidget()->isVisible());
    QVERIFY(!vbaNext->getBrowseButton()->isVisible());
    QVERIFY(!vbaNext->getRemoveButton()->isVisible());
    // Unsupported systems stay in the list with false, so both the order and the flags are
    // compared.
    const QList<QPair<QString, bool>> systems{
        {"Game Boy", false}, {"Game Boy Color", false}, {"Game Boy Advance", true}};
    QCOMPARE(itemsOf(vbaNext->getSystemsWidget()), systems);

    const QList<QPair<QString, bool>> features{
        {"Cartridge Autosave", false},   {"Emulator Settings", true}, {"Cheats", false},
        {"Achievements Support", false}, {"Shaders", true},           {"Rumble", true}};
    QCOMPARE(itemsOf(screen.getCards().value("sameboy")->getFeaturesWidget()), features);

    // With no file chosen the custom card offers Browse alone. Enable is hidden although the card
    // is inactive, as there is no core to enable yet.
    CoreCardWidget* custom = screen.getCustomCard();
    QCOMPARE(custom->getDescriptionLabel()->text(), QStringLiteral("Your own core"));
    QVERIFY(custom->getBrowseButton()->isVisible());
    QVERIFY(!custom->getRemoveButton()->isVisible());
    QVERIFY(!custom->getEnableButton()->isVisible());
}

void TestCoreSelectorScreen::cardPanelTogglesAndCornersFollow()
{
    CoreSelectorScreen screen(VidPidPairs::GbTessik);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    CoreCardWidget* gpsp = screen.getCards().value("gpsp");
    // gpsp is not the default core, so its panel starts closed and the first click has something
    // to open.
    QVERIFY(gpsp->isCollapsed());

    QTest::mouseClick(gpsp->getLearnMoreLabel(), Qt::LeftButton);
    QVERIFY(gpsp->getCapabilitiesInfoWidget()->isVisible());
    // The lower corners are squared while the panel is open beneath the base widget. Closing it
    // brings back the 5px radius on all four.
    QVERIFY(gpsp->getBaseInfoWidget()->styleSheet().contains("border-bottom-left-radius: 0px"));
    QTest::mouseClick(gpsp->getDropDownButton(), Qt::LeftButton);
    QVERIFY(!gpsp->getCapabilitiesInfoWidget()->isVisible());
    QCOMPARE(gpsp->getBaseInfoWidget()->styleSheet(), QStringLiteral("#baseInfoWidget{border-radius: 5px;}"));
    QTest::mouseClick(gpsp->getDropDownButton(), Qt::LeftButton);
    QVERIFY(gpsp->getCapabilitiesInfoWidget()->isVisible());
}

void TestCoreSelectorScreen::snScreenShowsBsnesFirst()
{
    CoreSelectorScreen screen(VidPidPairs::SnTessik);
    const QList<CoreCardWidget*> cards = screen.getCardsInOrder();
    QCOMPARE(cards.size(), 7);
    QCOMPARE(cards.first()->getTitleLabel()->text(), QStringLiteral("bsnes"));
    QCOMPARE(cards.first()->getDescriptionLabel()->text(), QStringLiteral("Officially supported"));
    // Seven cards in total: the official one at index 0, alternatives at 1 to 5, and the custom
    // card at 6.
    for (int i = 1; i < 6; ++i)
        QCOMPARE(cards[i]->getDescriptionLabel()->text(), QStringLiteral("Alternative Core"));
    QVERIFY(cards.last()->isCustom());
    screen.save();
    // The fallback -1 cannot pass for a stored mask, so a missing key fails the comparison.
    QCOMPARE(SettingsStore::instance()->getInt("active_emulation_core_supported_platforms_4670", -1), 8);
    QCOMPARE(SettingsStore::instance()->getString("active_emulation_core_4670", QString()),
             QDir(Paths::getAppDataCoresPath()).filePath("bsnes.linux.so"));
}

void TestCoreSelectorScreen::n64ScreenHasOnlyCustomCard()
{
    CoreSelectorScreen screen(VidPidPairs::N64Tessik);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // getCards() leaves out the custom card, while getCardsInOrder() includes it, hence 0 here and
    // 1 below.
    QVERIFY(screen.getCards().isEmpty());
    QCOMPARE(screen.getCardsInOrder().size(), 1);
    QVERIFY(screen.getButtonGroup()->getSaveButton()->isVisible());
    QVERIFY(!screen.getButtonGroup()->getRestoreButton()->isVisible());
    // This device has no default core. The fallbacks "unset" and -1 differ from the expected
    // values, so the checks prove that the constructor stored both keys.
    QCOMPARE(SettingsStore::instance()->getString("active_emulation_core_4941", "unset"), QString());
    QCOMPARE(SettingsStore::instance()->getInt("active_emulation_core_supported_platforms_4941", -1), 0);

    const QString chosen = sources.filePath("my_core.so");
    QVERIFY(writeFile(chosen, "n64 core"));
    QSignalSpy saved(&screen, &CoreSelectorScreen::onSave);
    // Has to be armed first, because loadCustomCore() does not return until the dialog is closed.
    answerFileDialog(chosen);
    screen.loadCustomCore();
    // Save was not clicked: on this screen choosing a file stores the selection at once, and the
    // settings checked below already hold the copied path.
    QCOMPARE(saved.count(), 1);
    const QString target = QDir(Paths::getCustomCoresPath(VidPidPairs::N64Tessik)).filePath("my_core.so");
    QCOMPARE(SettingsStore::instance()->getString("active_emulation_core_4941", QString()), target);
    QCOMPARE(SettingsStore::instance()->getInt("active_emulation_core_supported_platforms_4941", -1), 16);
    QCOMPARE(readFile(target), QByteArray("n64 core"));
}

void TestCoreSelectorScreen::savingAlternativeStoresItsMask()
{
    // The file must be in place before the screen is constructed for the card to have a core path
    // to save.
    QVERIFY(writeFile(QDir(gbCustomFolder()).filePath("vba_next_libretro.so"), "vba next"));
    CoreSelectorScreen screen(VidPidPairs::GbTessik);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // Found by name in the custom folder, but a core from before this screen is fetched again on Enable; select it
    // through the screen instead.
    screen.getCards().value("vba_next")->setActive(true);
    screen.save();
    // vba_next supports Game Boy Advance alone, so its mask is the single bit 4.
    QCOMPARE(SettingsStore::instance()->getInt(GbPlatforms, -1), 4);
    QCOMPARE(SettingsStore::instance()->getString(GbActive, QString()),
             QDir(gbCustomFolder()).filePath("vba_next_libretro.so"));
    // Activating one card deactivates the previous one, so a single core stays selected.
    QVERIFY(!screen.getCards().value("mgba")->isActive());
}

void TestCoreSelectorScreen::enableDownloadsAndSelectsCore()
{
    const QByteArray library("gambatte library bytes");
    // The archive entry has the same name as the library, which is the name expected in the custom
    // folder after unpacking.
    server.setResponse("/nightly/linux/x86_64/latest/gambatte_libretro.so.zip",
                       LoopbackHttpServer::Response::withStatus(200, zipOf("gambatte_libretro.so", library)));
    const QString core = QDir(gbCustomFolder()).filePath("gambatte_libretro.so");
    {
        // The inner scope destroys this screen before the next one is built, so the second can
        // learn of the choice only from settings and files.
        CoreSelectorScreen screen(VidPidPairs::GbTessik);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        CoreCardWidget* gambatte = screen.getCards().value("gambatte");
        QSignalSpy finished(gambatte->getDownloader(), &CoreDownloader::onDownloadFinished);
        QTest::mouseClick(gambatte->getEnableButton(), Qt::LeftButton);
        // The click only starts the download. The button stays disabled until it ends, which
        // prevents a second start meanwhile.
        QVERIFY(!gambatte->getEnableButton()->isEnabled());
        // Waits by running the event loop, which the transfer needs to make progress.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        QVERIFY(gambatte->getEnableButton()->isEnabled());
        QVERIFY(gambatte->isActive());
        QCOMPARE(screen.getActiveCore(), gambatte);
        QCOMPARE(readFile(core), library);
        // The downloaded archive is deleted once the library has been unpacked.
        QVERIFY(!QFile::exists(core + ".zip"));

        QSignalSpy saved(&screen, &CoreSelectorScreen::onSave);
        QTest::mouseClick(screen.getButtonGroup()->getSaveButton(), Qt::LeftButton);
        QCOMPARE(saved.count(), 1);
        QCOMPARE(SettingsStore::instance()->getString(GbActive, QString()), core);
        // A downloaded core lies in the custom folder but does not count as the user's own. The
        // fallback is true, so a missing key would fail here.
        QCOMPARE(SettingsStore::instance()->getValue(GbCustom, true).toBool(), false);
        QCOMPARE(SettingsStore::instance()->getInt(GbPlatforms, -1), 3);
    }
    CoreSelectorScreen later(VidPidPairs::GbTessik);
    QCOMPARE(later.getActiveCore(), later.getCards().value("gambatte"));
    QCOMPARE(later.getActiveCore()->getCorePath(), core);
}

void TestCoreSelectorScreen::failedDownloadIsToldInTheCardsAlert()
{
    server.setResponse("/nightly/linux/x86_64/latest/gambatte_libretro.so.zip",
                       LoopbackHttpServer::Response::withStatus(404, "missing"));
    CoreSelectorScreen screen(VidPidPairs::GbTessik);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    CoreCardWidget* gambatte = screen.getCards().value("gambatte");
    QSignalSpy finished(gambatte->getDownloader(), &CoreDownloader::onDownloadFinished);
    QString title;
    QString text;
    // Both start values are the opposite of what is expected, so the checks fail if the alert
    // never appears.
    bool enabledDuringAlert = true;
    int finishedDuringAlert = -1;
    // The alert is modal and must be answered from inside its own event loop, so the timer is
    // started before the click. The captured locals outlive it in use, since it stops at the first
    // message box.
    auto* timer = new QTimer(&screen);
    connect(timer, &QTimer::timeout, timer, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer->stop();
        title = box->text();
        text = box->informativeText();
        // Sampled while the alert is still open, to pin the order: first the alert, then the
        // finished signal and the button enabled again.
        enabledDuringAlert = gambatte->getEnableButton()->isEnabled();
        finishedDuringAlert = int(finished.count());
        box->accept();
    });
    timer->start(20);

    QTest::mouseClick(gambatte->getEnableButton(), Qt::LeftButton);
    // The signal is emitted for a failed download too, so it marks the end of the attempt and not
    // its success.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);

    QCOMPARE(title, QStringLiteral("Download Error"));
    QCOMPARE(text, QStringLiteral("Failed to download core"));
    QVERIFY(!enabledDuringAlert);
    QCOMPARE(finishedDuringAlert, 0);
    QVERIFY(gambatte->getEnableButton()->isEnabled());
    QVERIFY(!gambatte->isActive());
    // A failed attempt must leave no library behind, since a later screen looks for cores by file
    // name in this folder.
    QVERIFY(!QFile::exists(QDir(gbCustomFolder()).filePath("gambatte_libretro.so")));
}

void TestCoreSelectorScreen::customCoreThroughDialogIsCopiedAndSelected()
{
    const QString chosen = sources.filePath("my_core.so");
    QVERIFY(writeFile(chosen, "my own core"));
    CoreSelectorScreen screen(VidPidPairs::GbTessik);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    CoreCardWidget* custom = screen.getCustomCard();

    answerFileDialog(chosen);
    QTest::mouseClick(custom->getBrowseButton(), Qt::LeftButton);

    // The copy keeps the file name and goes into the folder of this device; the card then points
    // to the copy and not to the chosen file.
    const QString target = QDir(gbCustomFolder()).filePath("my_core.so");
    QCOMPARE(readFile(target), QByteArray("my own core"));
    QCOMPARE(custom->getCorePath(), target);
    QVERIFY(custom->isActive());
    QCOMPARE(screen.getActiveCore(), custom);
    // Once a core is set, Remove takes the place of Browse.
    QVERIFY(custom->getRemoveButton()->isVisible());
    QVERIFY(!custom->getBrowseButton()->isVisible());
    QVERIFY(!screen.getCards().value("mgba")->isActive());

    // Choosing the file already in the folder uses it as it is.
    answerFileDialog(target);
    screen.loadCustomCore();
    // Source and target are the same path here, so comparing the bytes shows that the file was
    // neither deleted nor emptied.
    QCOMPARE(readFile(target), QByteArray("my own core"));
    QCOMPARE(custom->getCorePath(), target);
}

void TestCoreSelectorScreen::cancelledDialogChangesNothing()
{
    CoreSelectorScreen screen(VidPidPairs::GbTessik);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    answerFileDialog(QString());
    screen.loadCustomCore();
    QVERIFY(!screen.getCustomCard()->isActive());
    QVERIFY(screen.getCustomCard()->getCorePath().isEmpty());
    QCOMPARE(screen.getActiveCore(), screen.getCards().value("mgba"));
    // init() emptied the folder, so any entry here would come from the cancelled dialog.
    QCOMPARE(QDir(gbCustomFolder()).entryList(QDir::Files), QStringList());
}

void TestCoreSelectorScreen::removeThenLeavingRestoresCustomCore()
{
    const QString target = QDir(gbCustomFolder()).filePath("my_core.so");
    QVERIFY(writeFile(target, "mine"));
    // The path, the custom flag and an existing file together make the constructor select the
    // custom card.
    SettingsStore::instance()->setValue(GbActive, target);
    SettingsStore::instance()->setValue(GbCustom, true);
    CoreSelectorScreen screen(VidPidPairs::GbTessik);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    CoreCardWidget* custom = screen.getCustomCard();
    QCOMPARE(screen.getActiveCore(), custom);

    // Remove changes only the state of the screen: the default core becomes active, but the file
    // stays on disk until Save.
    QTest::mouseClick(custom->getRemoveButton(), Qt::LeftButton);
    QCOMPARE(screen.getActiveCore(), screen.getCards().value("mgba"));
    QVERIFY(custom->getBrowseButton()->isVisible());
    // Hiding the screen without saving drops the pending removal and brings back the earlier
    // selection.
    screen.hide();
    QCOMPARE(screen.getActiveCore(), custom);
    QCOMPARE(custom->getCorePath(), target);
    QVERIFY(QFile::exists(target));
}

void TestCoreSelectorScreen::removeThenSaveDeletesOnlyCustomFile()
{
    const QString target = QDir(gbCustomFolder()).filePath("my_core.so");
    QVERIFY(writeFile(target, "mine"));
    SettingsStore::instance()->setValue(GbActive, target);
    SettingsStore::instance()->setValue(GbCustom, true);
    CoreSelectorScreen screen(VidPidPairs::GbTessik);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    QTest::mouseClick(screen.getCustomCard()->getRemoveButton(), Qt::LeftButton);
    // Save carries out the pending removal: the file is deleted and the default core is stored
    // with its own mask 7.
    QTest::mouseClick(screen.getButtonGroup()->getSaveButton(), Qt::LeftButton);
    QVERIFY(!QFile::exists(target));
    QVERIFY(QFile::exists(builtInGbCore()));
    QCOMPARE(SettingsStore::instance()->getString(GbActive, QString()), builtInGbCore());
    QCOMPARE(SettingsStore::instance()->getValue(GbCustom, true).toBool(), false);
    QCOMPARE(SettingsStore::instance()->getInt(GbPlatforms, -1), 7);
}

void TestCoreSelectorScreen::staleCustomSelectionFallsBackToDefault()
{
    // The named file does not exist, since init() emptied the folder, so the stored custom choice
    // cannot be used.
    SettingsStore::instance()->setValue(GbActive, QDir(gbCustomFolder()).filePath("gone.so"));
    SettingsStore::instance()->setValue(GbCustom, true);
    {
        CoreSelectorScreen screen(VidPidPairs::GbTessik);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QCOMPARE(screen.getActiveCore(), screen.getCards().value("mgba"));
        QVERIFY(!screen.getCustomCard()->isActive());
        QVERIFY(screen.getCustomCard()->getCorePath().isEmpty());
        QVERIFY(!screen.getCustomCard()->getRemoveButton()->isVisible());
        // The constructor has already corrected the flag in the settings, before Save is clicked.
        QCOMPARE(SettingsStore::instance()->getValue(GbCustom, true).toBool(), false);
        QTest::mouseClick(screen.getButtonGroup()->getSaveButton(), Qt::LeftButton);
    }
    QVERIFY(QFile::exists(builtInGbCore()));

    // Even a stored custom choice that names the built-in core cannot make Save delete it.
    SettingsStore::instance()->setValue(GbActive, builtInGbCore());
    SettingsStore::instance()->setValue(GbCustom, true);
    CoreSelectorScreen screen(VidPidPairs::GbTessik);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QVERIFY(!screen.getCustomCard()->hasCustomCore());
    // Calls the removal handler directly, because the card has no custom core and so offers no
    // Remove button. The following save() must still leave the built-in file in place.
    screen.handleCustomCoreRemoved(screen.getCustomCard(), builtInGbCore());
    screen.save();
    QVERIFY(QFile::exists(builtInGbCore()));
}

// Creates the QApplication that the widgets need and runs the private slots in the order they are
// declared. The moc include after it is required because the Q_OBJECT class is defined in a source
// file.
QTEST_MAIN(TestCoreSelectorScreen)
#include "tst_coreselectorscreen.moc"
