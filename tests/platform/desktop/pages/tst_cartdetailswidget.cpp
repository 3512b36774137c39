// test-labels: gui integration
// test-timeout: 600
#include "device/Cartridge.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "emulation/RetroCore.h"
#include "input/InputState.h"
#include "platform/common/Emulator.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/CartSearchPage.h"
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerIconButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/LabelIcon.h"
#include "platform/desktop/window/ViewRouter.h"
#include "romgen/RomGenerator.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/VGDB.h"
#include "support/AccessibleAction.h"
#include "support/LoopbackHttpServer.h"
#include "update/UpdateManager.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsEffect>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSvgWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

#include <sys/stat.h>

namespace {

// Upper bound in milliseconds. The QTRY macros return as soon as their condition holds, so a
// generous value costs time only when a test fails.
constexpr int ReaderTimeoutMs = 15000;
// Stands between the server's base address and a cartridge's cover path in the requests the page
// makes, so responses are registered under this prefix plus the cover path.
const QString CoverPrefix = QStringLiteral("/w=600,h=600,fit=scale-down/");

// A single-colour picture in a lossless format: the pixels read back later can be compared
// exactly, for example QColor(40, 90, 160) as #285aa0.
QByteArray pngOf(const QColor& color)
{
    QImage image(600, 600, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

LoopbackHttpServer::Response pngResponse(const QColor& color)
{
    LoopbackHttpServer::Response response;
    response.headers = {{"Content-Type", "image/png"}};
    response.body = pngOf(color);
    return response;
}

// Gives an invalid colour when nothing was emitted, which equals none of the expected colours, so
// a missing signal fails the comparison instead of crashing on last().
QColor lastColour(const QSignalSpy& spy)
{
    return spy.isEmpty() ? QColor() : spy.last().at(0).value<QColor>();
}

// The rating's stars; the property labels' dots are SVG widgets too.
int stars(QWidget* page)
{
    // The search goes through the whole subtree, and an SVG counts unless its direct parent is a
    // LabelIcon.
    int count = 0;
    for (QSvgWidget* svg : page->findChildren<QSvgWidget*>()) {
        if (!qobject_cast<LabelIcon*>(svg->parent()))
            ++count;
    }
    return count;
}

} // namespace

// Drives the cartridge page inside a real ViewRouter, with a simulated reader as the source of
// cartridges and a loopback server as the source of covers. Qt Test runs init() and cleanup()
// around each test and each data row, so the widgets and the manager are new every time, while the
// server, the folder and the singletons carry over. A typical test registers a response, creates
// its spies, calls insert(), waits in waitForArtwork() and then reads the widgets. The spies have
// to exist before insert(), or early signals are missed.
class TestCartDetailsWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void beforeAnyReaderSearchPageShows();
    void knownCartridgeShowsRecord_data();
    void knownCartridgeShowsRecord();
    void recordColourPaintsFrame();
    void failedCoverStillShowsLauncher();
    void bodyThatIsNoImageKeepsRecordColour();
    void coverAddressThatIsNoWebAddressIsNotRead_data();
    void coverAddressThatIsNoWebAddressIsNotRead();
    void removalShowsSearchAndSameCartridgeFetchesAgain();
    void staleReplyIsDropped();
    void cameraTipComesAndGoes();
    void startWithoutCoreEmitsCoreNotLoaded();
    void startThroughAccessibleActionAsAClick();
    void stopEmitsStopReadGameOnly();
    void gameFromCartridgeShowsStop();
    void vaultButtonFollowsGameFolder();
    void languageChangeKeepsFrameColour();
    void inputListenerWhileShown();

    void dominantColourWithoutRecord();
    void releaseDates_data();
    void releaseDates();
    void descriptionLength_data();
    void descriptionLength();
    void databaseTextIsText();
    void translations_data();
    void translations();

private:
    void waitForArtwork(const QSignalSpy& processed, int atLeast);
    void insert(RomGenerator::Kind kind, const QString& deviceType = QStringLiteral("gb-tessik"));
    // Depends on the suffix that writeRom() set last, so it names the ROM written most recently.
    QString romPath() const { return folder.filePath(QStringLiteral("cartridge.") + suffix); }
    void writeRom(RomGenerator::Kind kind);
    QColor frameColour();
    QList<LabelIcon*> shownProperties() const;

    QTemporaryDir folder;
    QString suffix;
    LoopbackHttpServer server;
    GameHost host;
    // These three are declared in the order they depend on each other. Members are destroyed in
    // reverse, which gives the same order as cleanup(): widgets, manager, update manager.
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<QWidget> body;
    // Raw pointers that init() assigns afresh. cleanup() destroys the widget tree without clearing
    // them, so they must not be used between the two.
    Emulator* emulator = nullptr;
    ViewRouter* router = nullptr;
    CartDetailsWidget* page = nullptr;
};

// A failure here makes Qt Test skip the test functions, which would otherwise fail one by one for
// want of the folder, the server or the cartridge database.
void TestCartDetailsWidget::initTestCase()
{
    QVERIFY(folder.isValid());
    QVERIFY(server.start());
    QVERIFY(VGDB::instance()->isLoaded());
}

void TestCartDetailsWidget::init()
{
    // Both settings are written again for each test because some tests change them: one points the
    // cover address at a local folder, another selects language 4.
    SettingsStore::instance()->setValue(SettingsKeys::COVER_ART_URL, server.baseUrl().toString());
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_LANGUAGE, 0);
    server.clearResponses();
    server.clearRequests();
    // Whatever an earlier test or run left in the cache folder must not influence what this test
    // fetches.
    QDir(QDir(Paths::getAppDataPath()).filePath(QStringLiteral("cache"))).removeRecursively();
    // The manager takes the update manager's pointer, and the emulator and the router take the
    // manager's, so this order of creation is fixed.
    updates = std::make_unique<UpdateManager>();
    manager = std::make_unique<DeviceManager>(updates.get());
    body = std::make_unique<QWidget>();
    body->resize(1200, 800);
    emulator = new Emulator(manager.get(), body.get());
    emulator->hide();
    // No settings window: its cheat screen would reach the emulation host, which these tests do not start; the
    // router's own tests cover the colour reaching it.
    router = new ViewRouter(&host, manager.get(), emulator, nullptr, body.get());
    // The page belongs to the router, which holds it at index 1; index 0 is the search page.
    page = router->getCartDetailsWidget();
    body->show();
    // Several tests check isVisible(), which is true only while the ancestors are shown as well.
    QVERIFY(QTest::qWaitForWindowExposed(body.get()));
}

void TestCartDetailsWidget::cleanup()
{
    // Reverse order of init(): the widgets were given the manager, and the manager the update
    // manager, so whatever holds a pointer goes before what it points to.
    body.reset();
    manager.reset();
    updates.reset();
    // Comes after the manager is gone, because a running simulated reader takes the disappearance
    // of its file for the removal of the cartridge.
    QFile::remove(romPath());
}

void TestCartDetailsWidget::writeRom(RomGenerator::Kind kind)
{
    // Set first, since romPath() is built from it. A kind with a different suffix leaves the
    // previous file in place and writes a new one beside it.
    suffix = RomGenerator::fileSuffix(kind);
    QFile rom(romPath());
    QVERIFY(rom.open(QIODevice::WriteOnly));
    rom.write(RomGenerator::generate(kind));
    rom.close();
}

// Writes the ROM, points the simulated reader at it and runs the search. On return the reader is
// active, but the cartridge may still be on its way, which is why callers go on to wait for the
// artwork. A QVERIFY that fails in here leaves this helper alone; the calling test runs on and
// fails at its next check.
void TestCartDetailsWidget::insert(RomGenerator::Kind kind, const QString& deviceType)
{
    writeRom(kind);
    manager->setMockMode(true, deviceType, romPath());
    QSet<QString> names;
    manager->searchMockedDevices(names);
    QVERIFY(manager->getActiveDevice());
}

// A reader change and the cartridge's arrival may both ask for the cover; every reply is handled before the test
// looks, so that no late one changes what it reads.
void TestCartDetailsWidget::waitForArtwork(const QSignalSpy& processed, int atLeast)
{
    // The count has to come first: before the first request there are no reply objects either, so
    // the second wait alone could pass too early.
    QTRY_VERIFY_WITH_TIMEOUT(processed.count() >= atLeast, ReaderTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(page->findChildren<QNetworkReply*>().size(), 0, ReaderTimeoutMs);
}

QColor TestCartDetailsWidget::frameColour()
{
    auto* container = page->findChild<QWidget*>(QStringLiteral("coverArtContainer"));
    auto* cover = page->findChild<QLabel*>(QStringLiteral("coverArt"));
    // The cover's drop shadow reaches into the frame; the frame's own colour is what is checked.
    cover->graphicsEffect()->setEnabled(false);
    // grab() renders the container with its children, so the sample at x = 8, halfway down, is
    // what is painted in the frame to the left of the cover.
    const QImage picture = container->grab().toImage();
    cover->graphicsEffect()->setEnabled(true);
    return QColor(picture.pixel(8, picture.height() / 2));
}

// Visibility is asked relative to the properties widget, so a label counts as shown even while the
// page itself is hidden behind the search page.
QList<LabelIcon*> TestCartDetailsWidget::shownProperties() const
{
    QList<LabelIcon*> shown;
    for (LabelIcon* label : page->getPropertiesWidget()->findChildren<LabelIcon*>()) {
        if (label->isVisibleTo(page->getPropertiesWidget()))
            shown.append(label);
    }
    return shown;
}

// Fixes the router's starting state and its indices, 0 for search and 1 for details, on which the
// other tests rely.
void TestCartDetailsWidget::beforeAnyReaderSearchPageShows()
{
    QCOMPARE(router->currentIndex(), 0);
    CartSearchPage* search = router->getCartSearchPage();
    QCOMPARE(router->currentWidget(), search);
    QCOMPARE(search->findChild<QLabel*>(QStringLiteral("prompt"))->text(), QStringLiteral("Please insert a cartridge"));
    QCOMPARE(search->getIllustration().size(), QSize(350, 350));
    QCOMPARE(router->widget(1), page);

    // The simulated reader's type picks the search page's picture.
    insert(RomGenerator::Kind::GameBoy);
    // Rendered at the size of the page's illustration, so that the two images can be compared
    // pixel by pixel.
    const QImage expected = QIcon(QStringLiteral(":/illustrations/gb-tessik-cart.svg"))
                                .pixmap(QSize(350, 350), QIcon::Normal, QIcon::Off)
                                .toImage();
    QTRY_COMPARE_WITH_TIMEOUT(search->getIllustration().toImage(), expected, ReaderTimeoutMs);
}

void TestCartDetailsWidget::knownCartridgeShowsRecord_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("deviceType");
    QTest::addColumn<QString>("cover");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("properties");
    // The simulated GB reader reports every cartridge as a flash cartridge; the N64 reader does not.
    QTest::newRow("flash cartridge") << int(RomGenerator::Kind::GameBoy) << "gb-tessik"
                                     << "covers/gb/checker-demo-front.png"
                                     << "Checker Demo" << QDate(2024, 3, 1)
                                     << QStringList{"Unofficial cartridge", "Rewritable cartridge"};
    QTest::newRow("official cartridge") << int(RomGenerator::Kind::Nintendo64) << "n64-tessik"
                                        << "covers/n64/n64-demo-front.png"
                                        << "Vistrel N64 Demo" << QDate(2024, 7, 1)
                                        << QStringList{"Official cartridge", "Read-only cartridge"};
}

// Checks the whole way from an inserted ROM to the shown record: the router switches to the
// details page, and title, developer line, rating and property labels carry the values of the data
// row.
void TestCartDetailsWidget::knownCartridgeShowsRecord()
{
    QFETCH(int, kind);
    QFETCH(QString, deviceType);
    QFETCH(QString, cover);
    QFETCH(QString, name);
    QFETCH(QDate, date);
    QFETCH(QStringList, properties);
    server.setResponse(CoverPrefix + cover, pngResponse(QColor(40, 90, 160)));
    QSignalSpy processed(page, &CartDetailsWidget::onArtworkProcessed);
    insert(RomGenerator::Kind(kind), deviceType);
    waitForArtwork(processed, 1);
    QCOMPARE(router->currentIndex(), 1);
    QVERIFY(page->isArtworkProcessed());

    auto* title = page->findChild<AutoWrappingLabel*>(QStringLiteral("title"));
    QCOMPARE(title->accessibleName(), QStringLiteral("CartDetailsWidget::title"));
    QCOMPARE(title->text(), name);
    // The month is formatted with the default locale here too, so the expected text follows the
    // language of the machine running the test.
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("developer"))->text(),
             QStringLiteral("Vistrel Homebrew · ") + QLocale().toString(date, QStringLiteral("MMMM yyyy")));
    QTRY_COMPARE(stars(page), 5);
    QStringList shown;
    // The caption is a direct child of its LabelIcon. The labels come in child order, so the
    // comparison with the row's list checks their sequence as well as their texts.
    for (LabelIcon* label : shownProperties())
        shown.append(label->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)->text());
    QCOMPARE(shown, properties);
    QVERIFY(server.requestCount() >= 1);
    QCOMPARE(server.lastRequest().header("User-Agent"),
             QByteArray("Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:53.0) Gecko/20100101 Firefox/53.0"));
}

// The served picture is #285aa0 while the expected colour is #2E7D32. The difference shows that
// the record's colour wins over the one found in the picture, both in the page's signal and in the
// one the router passes on.
void TestCartDetailsWidget::recordColourPaintsFrame()
{
    server.setResponse(CoverPrefix + QStringLiteral("covers/gb/checker-demo-front.png"),
                       pngResponse(QColor(40, 90, 160)));
    QSignalSpy colours(page, &CartDetailsWidget::onUpdateColor);
    QSignalSpy relayed(router, &ViewRouter::onCoverArtColorChange);
    QSignalSpy processed(page, &CartDetailsWidget::onArtworkProcessed);
    insert(RomGenerator::Kind::GameBoy);
    waitForArtwork(processed, 1);
    QCOMPARE(lastColour(colours), QColor(QStringLiteral("#2E7D32")));
    QCOMPARE(lastColour(relayed), QColor(QStringLiteral("#2E7D32")));
    QCOMPARE(frameColour().name(), QStringLiteral("#2e7d32"));
    const QPixmap cover = page->findChild<QLabel*>(QStringLiteral("coverArt"))->pixmap();
    // The served 600 by 600 picture arrives scaled to 300 by 300, and its centre at (150, 150)
    // keeps the served colour.
    QCOMPARE(cover.size(), QSize(300, 300));
    QCOMPARE(QColor(cover.toImage().pixel(150, 150)).name(), QStringLiteral("#285aa0"));
    // The rounded corner is transparent.
    QCOMPARE(qAlpha(cover.toImage().pixel(0, 0)), 0);
}

// Which replies count as failures is the loader's to tell; the page shows every one alike.
void TestCartDetailsWidget::failedCoverStillShowsLauncher()
{
    // The status alone makes this a failure. The page must still finish its artwork step, or
    // waitForArtwork() would time out.
    server.setResponse(CoverPrefix + QStringLiteral("covers/gb/checker-demo-front.png"),
                       LoopbackHttpServer::Response::withStatus(500, "broken"));
    QSignalSpy colours(page, &CartDetailsWidget::onUpdateColor);
    QSignalSpy processed(page, &CartDetailsWidget::onArtworkProcessed);
    insert(RomGenerator::Kind::GameBoy);
    waitForArtwork(processed, 1);
    // The fallback colour replaces the record's green; 65, 97, 122 is the #41617a read from the
    // frame below.
    QCOMPARE(lastColour(colours), QColor(65, 97, 122));
    QCOMPARE(router->currentIndex(), 1);
    QCOMPARE(frameColour().name(), QStringLiteral("#41617a"));
    const QImage cover = page->findChild<QLabel*>(QStringLiteral("coverArt"))->pixmap().toImage();
    const QImage placeholder = QIcon(QStringLiteral(":/illustrations/cover-art.svg")).pixmap(QSize(300, 300)).toImage();
    // One pixel near the top centre stands for the whole picture; it lies well away from the
    // corners, which are cut round on a loaded cover.
    QCOMPARE(QColor(cover.pixel(150, 40)).name(), QColor(placeholder.pixel(150, 40)).name());
}

// The header promises a PNG but the bytes cannot be decoded. Unlike a failed request, this keeps
// the record's colour and leaves the cover label without a pixmap, where the failed request gives
// the fallback colour and the placeholder.
void TestCartDetailsWidget::bodyThatIsNoImageKeepsRecordColour()
{
    LoopbackHttpServer::Response text;
    text.headers = {{"Content-Type", "image/png"}};
    text.body = "this is not a picture";
    server.setResponse(CoverPrefix + QStringLiteral("covers/gb/checker-demo-front.png"), text);
    QSignalSpy colours(page, &CartDetailsWidget::onUpdateColor);
    QSignalSpy processed(page, &CartDetailsWidget::onArtworkProcessed);
    insert(RomGenerator::Kind::GameBoy);
    waitForArtwork(processed, 1);
    QCOMPARE(lastColour(colours), QColor(QStringLiteral("#2E7D32")));
    QVERIFY(page->findChild<QLabel*>(QStringLiteral("coverArt"))->pixmap().isNull());
}

void TestCartDetailsWidget::coverAddressThatIsNoWebAddressIsNotRead_data()
{
    QTest::addColumn<bool>("pipe");
    QTest::newRow("picture file") << false;
    QTest::newRow("named pipe") << true;
}

// Points the cover address at a local folder that does hold something at the expected path. The
// page has to treat this like a failed cover, with fallback colour and placeholder, without
// opening the path.
void TestCartDetailsWidget::coverAddressThatIsNoWebAddressIsNotRead()
{
    QFETCH(bool, pipe);
    QTemporaryDir covers;
    QVERIFY(covers.isValid());
    // mid(1) drops the leading slash, because QTemporaryDir::filePath() does not accept absolute
    // names.
    const QString path = covers.filePath(CoverPrefix.mid(1) + QStringLiteral("covers/gb/checker-demo-front.png"));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    if (pipe) {
        // Opening a pipe for reading blocks until a writer appears, and there is none here: a page
        // that opened it would hang instead of failing a comparison.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A valid picture, so that reading it would show: the cover's pixel would be #285aa0 and
        // not the placeholder's.
        file.write(pngOf(QColor(40, 90, 160)));
    }
    // Overrides the address set in init() before the cartridge asks for its cover; the next init()
    // puts the server back.
    SettingsStore::instance()->setValue(SettingsKeys::COVER_ART_URL, QUrl::fromLocalFile(covers.path()).toString());
    QSignalSpy colours(page, &CartDetailsWidget::onUpdateColor);
    QSignalSpy processed(page, &CartDetailsWidget::onArtworkProcessed);
    insert(RomGenerator::Kind::GameBoy);
    waitForArtwork(processed, 1);
    QCOMPARE(lastColour(colours), QColor(65, 97, 122));
    const QImage cover = page->findChild<QLabel*>(QStringLiteral("coverArt"))->pixmap().toImage();
    const QImage placeholder = QIcon(QStringLiteral(":/illustrations/cover-art.svg")).pixmap(QSize(300, 300)).toImage();
    QCOMPARE(QColor(cover.pixel(150, 40)).name(), QColor(placeholder.pixel(150, 40)).name());
    // The refused address must not be replaced by a request to the loopback server either.
    QCOMPARE(server.requestCount(), 0);
}

// Takes the cartridge out and puts the same one back. The page must not regard the second
// insertion as unchanged: it has to emit its colour, finish the artwork and come to the front
// again.
void TestCartDetailsWidget::removalShowsSearchAndSameCartridgeFetchesAgain()
{
    server.setResponse(CoverPrefix + QStringLiteral("covers/gb/checker-demo-front.png"),
                       pngResponse(QColor(40, 90, 160)));
    QSignalSpy colours(page, &CartDetailsWidget::onUpdateColor);
    QSignalSpy processed(page, &CartDetailsWidget::onArtworkProcessed);
    QSignalSpy missing(page, &CartDetailsWidget::onCartidgeMissing);
    insert(RomGenerator::Kind::GameBoy);
    waitForArtwork(processed, 1);
    QCOMPARE(router->currentIndex(), 1);

    // Deleting the ROM is how a cartridge is pulled from the simulated reader.
    QVERIFY(QFile::remove(romPath()));
    QTRY_COMPARE_WITH_TIMEOUT(missing.count(), 1, ReaderTimeoutMs);
    QCOMPARE(router->currentIndex(), 0);
    QCOMPARE(lastColour(colours), QColor(QStringLiteral("#bbbbbb")));
    QCOMPARE(frameColour().name(), QStringLiteral("#bbbbbb"));

    // The spies keep counting from the first insertion, so the second one is measured against
    // these values.
    const int processedBefore = int(processed.count());
    const int coloursBefore = int(colours.count());
    // Same path and same content, and the reader is not set up again: it has to notice the
    // returned file by itself.
    writeRom(RomGenerator::Kind::GameBoy);
    waitForArtwork(processed, processedBefore + 1);
    QVERIFY(colours.count() > coloursBefore);
    QCOMPARE(lastColour(colours), QColor(QStringLiteral("#2E7D32")));
    QCOMPARE(router->currentIndex(), 1);
}

// Removes the cartridge while its cover is still on the way. The reply that arrives afterwards
// must change neither the colour nor the router's page.
void TestCartDetailsWidget::staleReplyIsDropped()
{
    LoopbackHttpServer::Response slow = pngResponse(QColor(40, 90, 160));
    // Long enough for the removal to be noticed before the reply comes; a shorter delay could let
    // the cover finish first and leave nothing stale to test.
    slow.delayMs = 2500;
    server.setResponse(CoverPrefix + QStringLiteral("covers/gb/checker-demo-front.png"), slow);
    QSignalSpy colours(page, &CartDetailsWidget::onUpdateColor);
    QSignalSpy processed(page, &CartDetailsWidget::onArtworkProcessed);
    QSignalSpy missing(page, &CartDetailsWidget::onCartidgeMissing);
    insert(RomGenerator::Kind::GameBoy);
    // Ensures that a request has really reached the server before the cartridge goes; otherwise
    // there might be no late reply at all.
    QTRY_VERIFY_WITH_TIMEOUT(server.requestCount() >= 1, ReaderTimeoutMs);
    QVERIFY(QFile::remove(romPath()));
    QTRY_COMPARE_WITH_TIMEOUT(missing.count(), 1, ReaderTimeoutMs);
    const int coloursAfterRemoval = int(colours.count());

    // The late reply arrives and is handled, and goes.
    QTRY_COMPARE_WITH_TIMEOUT(page->findChildren<QNetworkReply*>().size(), 0, ReaderTimeoutMs);
    // A dropped reply does not report processed artwork, so waitForArtwork() cannot be used in
    // this test.
    QCOMPARE(processed.count(), 0);
    QCOMPARE(colours.count(), coloursAfterRemoval);
    QCOMPARE(lastColour(colours), QColor(QStringLiteral("#bbbbbb")));
    QCOMPARE(router->currentIndex(), 0);
}

// The tip label does not exist until the first camera cartridge arrives, and it then sits last in
// its column. The next ordinary cartridge takes it out of the layout and hides it.
void TestCartDetailsWidget::cameraTipComesAndGoes()
{
    QSignalSpy processed(page, &CartDetailsWidget::onArtworkProcessed);
    auto* tutorial = page->findChild<AutoWrappingLabel*>(QStringLiteral("tutorial"));
    QVERIFY(!tutorial);
    insert(RomGenerator::Kind::GameBoyCamera);
    waitForArtwork(processed, 1);
    tutorial = page->findChild<AutoWrappingLabel*>(QStringLiteral("tutorial"));
    QVERIFY(tutorial);
    QVERIFY(tutorial->isVisible());
    QVERIFY(tutorial->text().contains(QStringLiteral("Tip: Learn how to use your GB Camera as a webcam")));
    auto* column = qobject_cast<QVBoxLayout*>(tutorial->parentWidget()->layout());
    QVERIFY(column);
    QCOMPARE(column->indexOf(tutorial), column->count() - 1);

    const int processedBefore = int(processed.count());
    writeRom(RomGenerator::Kind::GameBoy);
    waitForArtwork(processed, processedBefore + 1);
    // indexOf() gives -1 for a widget the layout no longer holds. The label is still read through
    // the old pointer, so the page must keep the object alive and not delete it.
    QCOMPARE(column->indexOf(tutorial), -1);
    QVERIFY(!tutorial->isVisible());
}

void TestCartDetailsWidget::startWithoutCoreEmitsCoreNotLoaded()
{
    // The core is a singleton shared by the tests, so this precondition would break if an earlier
    // test had loaded one.
    QVERIFY(!RetroCore::instance()->isCoreLoaded());
    QSignalSpy notLoaded(RetroCore::instance(), &RetroCore::onCoreNotLoaded);
    QSignalSpy initialised(emulator, &Emulator::onInitialize);
    StartControllerButton* start = page->getStartControllerWidget()->getStartButton();
    QCOMPARE(start->accessibleName(), QStringLiteral("StartControllerWidget::startButton"));
    QCOMPARE(start->text(), QStringLiteral("START"));
    // The checks follow without a wait: the refusal is signalled during the click, and by its end
    // the button is back at START, enabled and unchecked.
    start->click();
    QCOMPARE(notLoaded.count(), 1);
    QCOMPARE(initialised.count(), 0);
    QCOMPARE(start->text(), QStringLiteral("START"));
    QVERIFY(start->isEnabled());
    QVERIFY(!start->isChecked());
}

// A screen reader or switch user starts through the button's accessible action: the page gets the request a click
// gives, and the button is left as a click leaves it.
void TestCartDetailsWidget::startThroughAccessibleActionAsAClick()
{
    QVERIFY(!RetroCore::instance()->isCoreLoaded());
    QSignalSpy notLoaded(RetroCore::instance(), &RetroCore::onCoreNotLoaded);
    QSignalSpy stop(page, &CartDetailsWidget::onStopReadGame);
    StartControllerButton* start = page->getStartControllerWidget()->getStartButton();
    QVERIFY(triggerFirstAccessibleAction(start));
    QCOMPARE(notLoaded.count(), 1);
    QCOMPARE(start->text(), QStringLiteral("START"));
    QVERIFY(start->isEnabled());
    QVERIFY(!start->isChecked());

    // Puts the button into its STOP state without a game, so that the same accessible action can
    // be tried in the other direction.
    start->toggle();
    // The button becomes enabled again only some time after the switch, and the action needs it
    // enabled.
    QTRY_VERIFY(start->isEnabled());
    QCOMPARE(start->text(), QStringLiteral("STOP"));
    QVERIFY(triggerFirstAccessibleAction(start));
    QCOMPARE(stop.count(), 1);
    // Still one from the first half: the second action went to the stop request and did not try to
    // start.
    QCOMPARE(notLoaded.count(), 1);
}

void TestCartDetailsWidget::stopEmitsStopReadGameOnly()
{
    QSignalSpy stop(page, &CartDetailsWidget::onStopReadGame);
    QSignalSpy notLoaded(RetroCore::instance(), &RetroCore::onCoreNotLoaded);
    QSignalSpy initialised(emulator, &Emulator::onInitialize);
    StartControllerButton* start = page->getStartControllerWidget()->getStartButton();
    start->toggle();
    // Calling the page's handler directly avoids waiting for the toggled button to become enabled.
    page->handleStartGameRequest();
    QCOMPARE(stop.count(), 1);
    QCOMPARE(notLoaded.count(), 0);
    QCOMPARE(initialised.count(), 0);
    // Asking for a stop does not reset the button by itself; in gameFromCartridgeShowsStop() it is
    // the reader's failure signal that does.
    QCOMPARE(start->text(), QStringLiteral("STOP"));
}

// Emits the device controller's signals by hand in place of a real read and follows the button
// through them: a game already in the vault changes nothing, one that is not switches to STOP, and
// a failed read returns to START.
void TestCartDetailsWidget::gameFromCartridgeShowsStop()
{
    router->setView(1);
    StartControllerButton* start = page->getStartControllerWidget()->getStartButton();
    // The state from which the signals are followed: disabled, with START still showing.
    start->disable();
    emit manager->getDeviceController()->onGameInVault(true);
    QVERIFY(!start->isEnabled());
    QCOMPARE(start->text(), QStringLiteral("START"));
    emit manager->getDeviceController()->onGameInVault(false);
    QCOMPARE(start->text(), QStringLiteral("STOP"));
    QVERIFY(!start->isEnabled());
    // The text changes at once but the button stays disabled for a moment, so this is waited for,
    // while the check before it must hold immediately.
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled(), 3000);
    emit manager->getDeviceController()->onOperationFail(DeviceProperties::ReadGame);
    QCOMPARE(start->text(), QStringLiteral("START"));
}

void TestCartDetailsWidget::vaultButtonFollowsGameFolder()
{
    const QString gameFolder = QDir(Paths::getAppDataPath()).filePath(QStringLiteral("vault/Checker Demo (World)"));
    // A folder left by a run that failed before its last line would enable the button from the
    // start.
    QDir(gameFolder).removeRecursively();
    QSignalSpy processed(page, &CartDetailsWidget::onArtworkProcessed);
    insert(RomGenerator::Kind::GameBoy);
    waitForArtwork(processed, 1);
    StartControllerIconButton* vault = page->getStartControllerWidget()->getVaultButton();
    QVERIFY(!vault->isEnabled());

    // A game played for the first time leaves its folder; the end of the game looks again.
    QVERIFY(QDir().mkpath(gameFolder));
    // Stands for the end of a game. The button must be up to date when the signal returns, as the
    // next check does not wait.
    emit emulator->onShutdown();
    QVERIFY(vault->isEnabled());
    QCOMPARE(vault->getUrl(), QUrl::fromLocalFile(QFileInfo(gameFolder).absoluteFilePath()));
    QDir(gameFolder).removeRecursively();
}

// A new language rewrites the texts only: no colour is emitted, the frame keeps the record's
// green, and no cover is requested again.
void TestCartDetailsWidget::languageChangeKeepsFrameColour()
{
    server.setResponse(CoverPrefix + QStringLiteral("covers/gb/checker-demo-front.png"),
                       pngResponse(QColor(40, 90, 160)));
    QSignalSpy processed(page, &CartDetailsWidget::onArtworkProcessed);
    insert(RomGenerator::Kind::GameBoy);
    waitForArtwork(processed, 1);
    // Created after the artwork is done, so whatever it records comes from the language change.
    QSignalSpy colours(page, &CartDetailsWidget::onUpdateColor);
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers the event before it returns, so the checks need no wait.
    QCoreApplication::sendEvent(page, &change);
    QCOMPARE(colours.count(), 0);
    QCOMPARE(frameColour().name(), QStringLiteral("#2e7d32"));
    QCOMPARE(page->findChild<AutoWrappingLabel*>(QStringLiteral("title"))->text(), QStringLiteral("Checker Demo"));
    QVERIFY(page->findChildren<QNetworkReply*>().isEmpty());
}

// The page listens for input only while the router shows it. The count belongs to a singleton, so
// the first check also fails if pages of earlier tests left their listeners behind.
void TestCartDetailsWidget::inputListenerWhileShown()
{
    router->setView(0);
    QCOMPARE(InputState::instance()->listenerCount(), 0);
    router->setView(1);
    QCOMPARE(InputState::instance()->listenerCount(), 1);

    QSignalSpy notLoaded(RetroCore::instance(), &RetroCore::onCoreNotLoaded);
    InputEvent event;
    event.sdlKey = 6;
    // The key that starts the game further down is sent first as already handled, and must then be
    // ignored.
    event.handled = true;
    page->onInputEvent(event);
    QCOMPARE(notLoaded.count(), 0);
    event.handled = false;
    // An unhandled event with another key must not start anything either.
    event.sdlKey = 5;
    page->onInputEvent(event);
    QCOMPARE(notLoaded.count(), 0);
    event.sdlKey = 6;
    page->onInputEvent(event);
    QCOMPARE(notLoaded.count(), 1);

    router->setView(0);
    QCOMPARE(InputState::instance()->listenerCount(), 0);
    // The same event once more, now with the page hidden: even a direct call has no effect, and
    // the count stays at one.
    page->onInputEvent(event);
    QCOMPARE(notLoaded.count(), 1);
}

void TestCartDetailsWidget::dominantColourWithoutRecord()
{
    // Without an active reader there is no record colour: the cover's own colour decides.
    Cartridge cartridge(SignatureData{});
    cartridge.coverFront = QStringLiteral("covers/test/plain.png");
    server.setResponse(CoverPrefix + cartridge.coverFront, pngResponse(QColor(40, 90, 160)));
    QSignalSpy colours(page, &CartDetailsWidget::onUpdateColor);
    QSignalSpy processed(page, &CartDetailsWidget::onArtworkProcessed);
    // Called directly with a cartridge on the stack, which lives until the end of the test and so
    // outlasts the reply that waitForArtwork() waits for.
    page->updateCoverArt(&cartridge);
    waitForArtwork(processed, 1);
    QCOMPARE(lastColour(colours).name(), QStringLiteral("#285aa0"));
    QCOMPARE(frameColour().name(), QStringLiteral("#285aa0"));
}

// Unknown digits widen the span: 199x becomes 1990s and 19xx becomes 1900s. A date with a month
// but day 00 gives no text, while all zeros count as unreleased.
void TestCartDetailsWidget::releaseDates_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("shown");
    QTest::newRow("unreleased") << "0000-00-00"
                                << "Unreleased";
    QTest::newRow("decade") << "199x-xx-xx"
                            << "1990s";
    QTest::newRow("century") << "19xx"
                             << "1900s";
    QTest::newRow("no day") << "1998-03-00"
                            << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("full") << "2024-03-01" << QLocale().toString(QDate(2024, 3, 1), QStringLiteral("MMMM yyyy"));
}

void TestCartDetailsWidget::releaseDates()
{
    QFETCH(QString, date);
    QFETCH(QString, shown);
    QCOMPARE(CartDetailsWidget::formatReleaseDate(date), shown);

    Cartridge cartridge(SignatureData{});
    cartridge.developer = QStringLiteral("Someone");
    cartridge.date = date;
    page->updateDeveloper(&cartridge);
    // With no date text the separator goes too: "Someone" stands alone, where "199x-xx-xx" gives
    // "Someone · 1990s".
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("developer"))->text(),
             shown.isEmpty() ? QStringLiteral("Someone") : QStringLiteral("Someone · ") + shown);
}

// Both sides of the limit: 500 characters stay whole, 501 are cut to 500 with three dots added, so
// the cut text is 503 long.
void TestCartDetailsWidget::descriptionLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("shown");
    QTest::newRow("500 whole") << 500 << QString(500, QLatin1Char('a'));
    QTest::newRow("501 cut") << 501 << QString(500, QLatin1Char('a')) + QStringLiteral("...");
}

void TestCartDetailsWidget::descriptionLength()
{
    QFETCH(int, length);
    QFETCH(QString, shown);
    Cartridge cartridge(SignatureData{});
    cartridge.description = QString(length, QLatin1Char('a'));
    page->updateDescription(&cartridge);
    QCOMPARE(page->findChild<AutoWrappingLabel*>(QStringLiteral("description"))->text(),
             QStringLiteral("<p style='line-height: 120%'>") + shown + QStringLiteral("</p>"));
}

// Markup in database texts must appear as typed. Title and developer are plain-text labels; the
// description is wrapped in a paragraph tag, so its content has to be escaped instead.
void TestCartDetailsWidget::databaseTextIsText()
{
    Cartridge cartridge(SignatureData{});
    // The %1 would be swallowed if the name were used as a format string or passed through a later
    // arg().
    cartridge.name = QStringLiteral("<b>Bold</b> %1");
    cartridge.developer = QStringLiteral("<i>Dev</i>");
    cartridge.description = QStringLiteral("<img src='http://127.0.0.1:9/x.png'> & more");
    page->updateTitle(&cartridge);
    page->updateDeveloper(&cartridge);
    page->updateDescription(&cartridge);
    auto* title = page->findChild<AutoWrappingLabel*>(QStringLiteral("title"));
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QCOMPARE(title->text(), cartridge.name);
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("developer"))->textFormat(), Qt::PlainText);
    QCOMPARE(page->findChild<AutoWrappingLabel*>(QStringLiteral("description"))->text(),
             QStringLiteral("<p style='line-height: 120%'>&lt;img src='http://127.0.0.1:9/x.png'&gt; &amp; more</p>"));

    // Only the fallback carries a link, ours.
    cartridge.description.clear();
    // An empty description switches to the fallback, whose link must stay real markup and not be
    // escaped like database text.
    page->updateDescription(&cartridge);
    const QString fallback = page->findChild<AutoWrappingLabel*>(QStringLiteral("description"))->text();
    QVERIFY(fallback.contains(QStringLiteral("<a style='color: white' href='https://")));
    QVERIFY(fallback.contains(QStringLiteral("Submit cartridge information</a>")));
}

void TestCartDetailsWidget::translations_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::newRow("english") << 0 << "Checker Demo"
                             << "A checkerboard that proves the screen works.";
    QTest::newRow("german") << 4 << "Schachbrett-Demo"
                            << "Die erste Kassette des Vistrel-Prüfstands: Quadrate von acht Pixeln, sonst nichts.";
}

void TestCartDetailsWidget::translations()
{
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, description);
    // The next init() sets the language back to 0.
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_LANGUAGE, language);
    Cartridge cartridge(SignatureData{});
    // The cartridge carries the English texts, so the German ones expected in the second row have
    // to come from a translation found for it.
    cartridge.name = QStringLiteral("Checker Demo");
    cartridge.description = QStringLiteral("A checkerboard that proves the screen works.");
    cartridge.romHashMD5 = QStringLiteral("4DB0C5E1B3029B74BD46E63FCE5DBD87");
    // For language 0 the lookup gives an empty pair, and the cartridge's own name and description
    // are shown.
    if (language == 0)
        QCOMPARE(page->lookupTranslation(&cartridge), (QPair<QString, QString>()));
    page->updateTitle(&cartridge);
    page->updateDescription(&cartridge);
    QCOMPARE(page->findChild<AutoWrappingLabel*>(QStringLiteral("title"))->text(), title);
    QCOMPARE(page->findChild<AutoWrappingLabel*>(QStringLiteral("description"))->text(),
             QStringLiteral("<p style='line-height: 120%'>") + description + QStringLiteral("</p>"));
}

// Creates the QApplication the widgets need and runs the test slots in the order they are
// declared. The generated moc code is included after it because the Q_OBJECT class is defined in a
// source file.
QTEST_MAIN(TestCartDetailsWidget)
#include "tst_cartdetailswidget.moc"
