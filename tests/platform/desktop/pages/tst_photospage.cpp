// test-labels: gui
#include "camerasave/CameraSaveGenerator.h"
#include "core/device/FullDisk.h"
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "platform/desktop/pages/DraggablePhotoLabel.h"
#include "platform/desktop/pages/ModalAnswerer.h"
#include "platform/desktop/pages/PhotosPage.h"
#include "platform/desktop/pages/SimulatedReaderPlug.h"
#include "romgen/RomGenerator.h"
#include "services/NotificationService.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/PhotoDrag.h"
#include "support/ThreadDrain.h"
#include "support/UrlRecorder.h"
#include "update/UpdateManager.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileDialog>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

// Upper bound of 30 s for each wait on a device operation. The waits end as soon as their
// condition holds, so the size of this value costs time only when a test fails.
constexpr int WaitMs = 30000;

// Decoded pixels hold 3 - shade, so 3 stands for white and each other value counts as a mark. An
// all-zero slot decodes to 3 everywhere and gives 0.
int nonWhitePixels(const QByteArray& values)
{
    int count = 0;
    for (const char value : values)
        count += value != 3 ? 1 : 0;
    return count;
}

// Collects the label indexes in ascending order, which lets the tests compare the result directly
// with the list of slots they put in the save: label k shows slot k.
QList<int> filledLabels(const PhotosPage* page)
{
    QList<int> filled;
    for (int k = 0; k < page->getLabels().size(); ++k) {
        if (page->getLabels().at(k)->hasPhoto())
            filled.append(k);
    }
    return filled;
}

// The label is looked up by object name and used without a null check, so renaming it in the page
// would crash these tests rather than fail them.
QString countText(const PhotosPage* page)
{
    return page->findChild<QLabel*>(QStringLiteral("photoCountLabel"))->text();
}

// The photo a save of CameraSaveGenerator holds, as grey values.
QImage generatedPhoto(int nonWhite)
{
    const QByteArray shades = CameraSaveGenerator::photoWithNonWhitePixels(nonWhite);
    QImage image(128, 112, QImage::Format_Grayscale8);
    for (int y = 0; y < 112; ++y) {
        // Shades run from 0 (white) to 3 (black), so the grey values become 255, 170, 85 and 0.
        // For example, shade 1 gives (3 - 1) * 85 = 170.
        for (int x = 0; x < 128; ++x)
            image.scanLine(y)[x] = uchar((3 - shades.at(y * 128 + x)) * 85);
    }
    return image;
}

} // namespace

// Each test starts from the fresh objects of init(). Most gallery tests then call plugCamera()
// with a generated save and visit() to have the page read it, and after that check the page, the
// signals and the files. The static helpers of PhotosPage are tested without any device.
class TestPhotosPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void decodesTilesPixelByPixel_data();
    void decodesTilesPixelByPixel();
    void decodesOnlyCompleteSlots();
    void scaleFactorOfOption_data();
    void scaleFactorOfOption();
    void blankSaveResourceIsTheGeneratedOne();

    void everyVisitReadsAndShowsThePhotos();
    void countTexts_data();
    void countTexts();
    void shortSaveShowsItsCompleteSlots();
    void savesScaledPhotosAndOpensTheFolder_data();
    void savesScaledPhotosAndOpensTheFolder();
    void unwritablePhotosAreReported();
    void photosOnAFullDiskAreReported();
    void deleteAsksAndCancelChangesNothing();
    void deleteWritesTheBlankSave();
    void failedDeleteKeepsThePhotos();
    void dragCarriesOnePngOfTheScaledSize();
    void noDragFromEmptyOrShortMoves();
    void hoverShowsThePhotoAtTwiceTheSize();
    void removedCartridgeEmptiesTheGallery();

private:
    bool plugCamera(const QByteArray& save);
    PhotosPage* visit();

    // Holds the simulated reader's files and the exported photos, so it has to outlive everything
    // that uses them.
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    // Parent of the page, which is therefore destroyed together with it.
    std::unique_ptr<QWidget> window;
    std::unique_ptr<ModalAnswerer> answers;
    std::unique_ptr<UrlRecorder> desktop;
    // Set by plugCamera() and not owned here. It is cleared in cleanup(), once the manager is
    // gone.
    DeviceBase* reader = nullptr;
    // Created by the first visit() of a test and owned by the window. init() sets it back to null
    // so that the next test builds its own page.
    PhotosPage* page = nullptr;
};

void TestPhotosPage::init()
{
    // The settings and the notifications are singletons that survive from one test to the next.
    // Without these two calls, the scaling chosen in one test would reach the next and break the
    // "default" row of the export test.
    SettingsStore::instance()->clear();
    NotificationService::instance()->dismissAllToasts();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    updates = std::make_unique<UpdateManager>();
    // The manager keeps working with the raw pointer it gets here, so the update manager is
    // created first and released after it.
    manager = std::make_unique<DeviceManager>(updates.get());
    window = std::make_unique<QWidget>();
    window->resize(1200, 700);
    answers = std::make_unique<ModalAnswerer>();
    desktop = std::make_unique<UrlRecorder>();
    // Sends file URLs to the recorder instead of opening a real file manager. Qt does not take
    // ownership of the handler, so it must be unset before the recorder is destroyed.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), desktop.get(), "open");
    page = nullptr;
}

void TestPhotosPage::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    answers.reset();
    // Destroys the page too. This comes before the manager is released because the page was built
    // with a pointer to it.
    window.reset();
    manager.reset();
    updates.reset();
    desktop.reset();
    // Destroying the temporary directory deletes its contents, so it goes last, after the objects
    // that were given paths inside it.
    folder.reset();
    reader = nullptr;
}

// Must run before visit(), which needs a cartridge to read. The result is false when no reader
// appears or when the cartridge is not recognised as a camera, so callers wrap it in QVERIFY.
bool TestPhotosPage::plugCamera(const QByteArray& save)
{
    reader = SimulatedReaderPlug::plug(*manager, folder->path(), RomGenerator::Kind::GameBoyCamera, save);
    return reader && reader->getCartridge()->isCamera;
}

// Enters the page and waits until the device operation this starts has ended. Returns null on a
// timeout, and otherwise the same page on every call within a test.
PhotosPage* TestPhotosPage::visit()
{
    if (!page) {
        page = new PhotosPage(manager.get(), window.get());
        // Has to match the view index passed to checkRouterChangeView() below, or the page would
        // not take the change as its own.
        page->setPageIndex(7);
        page->resize(1200, 700);
        window->show();
    }
    DeviceController* controller = manager->getDeviceController();
    // The spy is set up before the view changes, so an operation that ends quickly is not missed.
    QSignalSpy ends(controller, &DeviceController::onOperationEnd);
    // Going to another view first makes the next line a real entry into the page, even when the
    // page was already the current view on a second visit.
    page->checkRouterChangeView(0);
    page->checkRouterChangeView(7);
    if (!QTest::qWaitFor([&ends] { return !ends.isEmpty(); }, WaitMs))
        return nullptr;
    return page;
}

void TestPhotosPage::decodesTilesPixelByPixel_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("value");
    // offset: byte of the slot; value: 3 - shade, shade = high bit * 2 + low bit.
    QTest::newRow("leftmost low plane") << 0 << 0 << 0x80 << 0x00 << 0 << 0 << 2;
    // Offset 2 is the low byte of tile row 1, and the byte after it is the high plane. Bit 7 is
    // the leftmost pixel, so 0x80 in the high plane gives x = 0, y = 1, shade 2 and value 3 - 2 =
    // 1.
    QTest::newRow("leftmost high plane") << 0 << 2 << 0x00 << 0x80 << 0 << 1 << 1;
    QTest::newRow("rightmost both planes") << 0 << 4 << 0x01 << 0x01 << 7 << 2 << 0;
    // A tile takes 16 bytes, so 16 + 14 is row 7 of tile 1. Bit 6 is the second pixel from the
    // left: x = 8 + 1 = 9. With both planes set, the shade is 3 and the value 0.
    QTest::newRow("second tile row 7") << 0 << 16 + 14 << 0x40 << 0x40 << 9 << 7 << 0;
    // A photo is 16 tiles wide, so tile 17 is the second tile of the second tile row and starts at
    // x = 8, y = 8.
    QTest::newRow("second tile row") << 3 << 16 * 17 << 0x80 << 0x00 << 8 << 8 << 2;
    // Tile 223 = 13 * 16 + 15 is the last of 224. Its last row and bit 0 give x = 15 * 8 + 7 = 127
    // and y = 13 * 8 + 7 = 111.
    QTest::newRow("last pixel of slot 29") << 29 << 223 * 16 + 14 << 0x01 << 0x00 << 127 << 111 << 2;
}

void TestPhotosPage::decodesTilesPixelByPixel()
{
    QFETCH(int, slot);
    QFETCH(int, offset);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, value);
    QByteArray save(0x20000, '\0');
    // Slots start at 0x2000 and lie 0x1000 apart, so slot 3 starts at 0x5000. The low plane byte
    // comes first and the high plane byte follows it.
    save[0x2000 + slot * 0x1000 + offset] = char(low);
    save[0x2000 + slot * 0x1000 + offset + 1] = char(high);
    QByteArray pixels;
    QVERIFY(PhotosPage::decodePhoto(save, slot, pixels));
    QCOMPARE(pixels.size(), 128 * 112);
    QCOMPARE(int(pixels.at(y * 128 + x)), value);
    // Exactly one marked pixel proves that the two bytes did not spill into another position.
    QCOMPARE(nonWhitePixels(pixels), 1);
}

void TestPhotosPage::decodesOnlyCompleteSlots()
{
    const QByteArray full = CameraSaveGenerator::saveWithPhotos({28, 29});
    QByteArray pixels;
    // Slot 29 starts at 0x2000 + 29 * 0x1000 = 0x1F000, and its 224 tiles of 16 bytes take 0xE00
    // bytes. It therefore ends at 0x1FE00, and one byte less makes it incomplete.
    QVERIFY(PhotosPage::decodePhoto(full.left(0x1FE00), 29, pixels));
    QVERIFY(!PhotosPage::decodePhoto(full.left(0x1FE00 - 1), 29, pixels));
    // Slot 28 ends at 0x1EE00, so the cut that spoils slot 29 leaves it whole.
    QVERIFY(PhotosPage::decodePhoto(full.left(0x1FE00 - 1), 28, pixels));
    // Slots run from 0 to 29; an index outside that range is refused even when the save has its
    // full size.
    QVERIFY(!PhotosPage::decodePhoto(full, 30, pixels));
    QVERIFY(!PhotosPage::decodePhoto(full, -1, pixels));
}

void TestPhotosPage::scaleFactorOfOption_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("factor");
    QTest::newRow("1x") << "1x" << 1;
    QTest::newRow("2x") << "2x" << 2;
    QTest::newRow("5x") << "5x" << 5;
    QTest::newRow("10x") << "10x" << 10;
    // From here on the options are not valid choices. They fall back to 10, the same factor as
    // "10x", and never to 0, which would give an empty image.
    QTest::newRow("3x") << "3x" << 10;
    QTest::newRow("0x") << "0x" << 10;
    QTest::newRow("empty") << "" << 10;
    QTest::newRow("x") << "x" << 10;
}

void TestPhotosPage::scaleFactorOfOption()
{
    QFETCH(QString, option);
    QFETCH(int, factor);
    QCOMPARE(PhotosPage::scaleFactorOf(option), factor);
}

void TestPhotosPage::blankSaveResourceIsTheGeneratedOne()
{
    QFile resource(QStringLiteral(":/binary/camera_blank_save.sav"));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    const QByteArray blank = resource.readAll();
    QCOMPARE(blank.size(), 131072);
    QCOMPARE(blank, CameraSaveGenerator::blankSave());
    QByteArray pixels;
    for (int slot = 0; slot < 30; ++slot) {
        QVERIFY(PhotosPage::decodePhoto(blank, slot, pixels));
        // Even an empty slot holds two marked pixels. This is why the page counts a slot as a
        // photo only from three marks on, as countTexts() checks.
        QCOMPARE(nonWhitePixels(pixels), 2);
    }
    // The camera's album: every slot free, in both copies, each followed by "Magic" and its check bytes.
    for (const int offset : {0x11B2, 0x11D7}) {
        // One byte per slot, with 0xFF for a free one. The 30 bytes, "Magic" and two check bytes
        // make 37 = 0x25, so the second copy follows directly at 0x11B2 + 0x25 = 0x11D7.
        QCOMPARE(blank.mid(offset, 30), QByteArray(30, '\xFF'));
        QCOMPARE(blank.mid(offset + 30, 5), QByteArray("Magic"));
        // Only the low byte of the sum is stored: 0x2F + 30 * 0xFF = 0x1E11, which leaves 0x11.
        QCOMPARE(uint8_t(blank.at(offset + 35)), uint8_t((0x2F + 30 * 0xFF) & 0xFF));
        QCOMPARE(uint8_t(blank.at(offset + 36)), uint8_t(0x15));
    }
}

void TestPhotosPage::everyVisitReadsAndShowsThePhotos()
{
    QVERIFY(plugCamera(CameraSaveGenerator::saveWithPhotos({0, 3, 29})));
    // Set up after plugging, so that only operations started from here on are counted.
    QSignalSpy reads(manager->getDeviceController(), &DeviceController::onOperationStart);
    QVERIFY(visit());
    QCOMPARE(countText(page), QStringLiteral("Found 3 photos on your Game Boy Camera."));
    QCOMPARE(filledLabels(page), (QList<int>{0, 3, 29}));
    const QList<DraggablePhotoLabel*>& labels = page->getLabels();
    // Column k / 2, row k % 2: column 0 top, column 1 bottom, column 14 bottom.
    QVERIFY(labels.at(0)->y() < labels.at(3)->y());
    QVERIFY(labels.at(0)->x() < labels.at(3)->x());
    QCOMPARE(labels.at(29)->y(), labels.at(3)->y());
    QCOMPARE(labels.at(29)->x(), labels.at(28)->x());
    // The image list holds only the photos found, in slot order, and not one entry for each of the
    // 30 slots. Its indexes therefore differ from the label indexes: image 1 belongs to label 3.
    QCOMPARE(page->getImages().size(), 3);
    // QImage equality depends on the format as well as the pixels, so the page's image is
    // converted to the grey format of the expected one first.
    QCOMPARE(page->getImages().first().convertToFormat(QImage::Format_Grayscale8), generatedPhoto(128 * 112));
    QVERIFY(page->findChild<QPushButton*>(QStringLiteral("actionButton"))->isEnabled());

    // The same page is entered again: it must read the save a second time and end with the same
    // labels, neither doubled nor left over.
    QVERIFY(visit());
    QCOMPARE(reads.count(), 2);
    QCOMPARE(filledLabels(page), (QList<int>{0, 3, 29}));
}

void TestPhotosPage::countTexts_data()
{
    QTest::addColumn<QList<int>>("photoSlots");
    QTest::addColumn<int>("nonWhite");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("saveEnabled");
    QTest::newRow("one") << QList<int>{5} << 128 * 112 << "Found 1 photo on your Game Boy Camera." << true;
    // Three marks are the smallest number that counts as a photo. Two, as in the next row, look
    // the same as an empty slot.
    QTest::newRow("three marks count") << QList<int>{5} << 3 << "Found 1 photo on your Game Boy Camera." << true;
    QTest::newRow("two marks do not") << QList<int>{5} << 2 << "Found no photos on your Game Boy Camera." << false;
    QTest::newRow("blank") << QList<int>{} << 0 << "Found no photos on your Game Boy Camera." << false;
}

void TestPhotosPage::countTexts()
{
    QFETCH(QList<int>, photoSlots);
    QFETCH(int, nonWhite);
    QFETCH(QString, text);
    QFETCH(bool, saveEnabled);
    QVERIFY(plugCamera(CameraSaveGenerator::saveWithPhotos(photoSlots, nonWhite)));
    QVERIFY(visit());
    QCOMPARE(countText(page), text);
    QCOMPARE(page->findChild<QPushButton*>(QStringLiteral("actionButton"))->isEnabled(), saveEnabled);
}

void TestPhotosPage::shortSaveShowsItsCompleteSlots()
{
    // The save is one byte short of the end of slot 29, so that photo is dropped while slot 0
    // still shows.
    QVERIFY(plugCamera(CameraSaveGenerator::saveWithPhotos({0, 29}).left(0x1FE00 - 1)));
    QVERIFY(visit());
    QCOMPARE(countText(page), QStringLiteral("Found 1 photo on your Game Boy Camera."));
    QCOMPARE(filledLabels(page), QList<int>{0});
}

void TestPhotosPage::savesScaledPhotosAndOpensTheFolder_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QSize>("size");
    // The empty option leaves the setting unset, and the page then uses factor 10: 128 * 10 by 112
    // * 10.
    QTest::newRow("default") << QString() << QSize(1280, 1120);
    QTest::newRow("2x") << QStringLiteral("2x") << QSize(256, 224);
}

void TestPhotosPage::savesScaledPhotosAndOpensTheFolder()
{
    QFETCH(QString, option);
    QFETCH(QSize, size);
    if (!option.isEmpty())
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_PHOTO_SCALING, option);
    QVERIFY(plugCamera(CameraSaveGenerator::saveWithPhotos({0, 3, 29})));
    QVERIFY(visit());
    const QString target = folder->filePath(QStringLiteral("photos"));
    QVERIFY(QDir().mkpath(target));
    // The answer is registered before the click, because the click returns only after the modal
    // dialog has been closed.
    answers->answer<QFileDialog>([target](QFileDialog* dialog) {
        dialog->setDirectory(target);
        dialog->selectFile(target);
        // done() is protected in QFileDialog but public in QDialog. The cast makes the call
        // possible, and as the method is virtual, the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    page->findChild<QPushButton*>(QStringLiteral("actionButton"))->click();

    const QStringList files = QDir(target).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 3);
    const QRegularExpression name(QStringLiteral("^(\\d+)-([0-2])\\.png$"));
    // The number is taken from one file and required of the others below, so all photos of one
    // export must share it and differ only in their index.
    const QString stamp = name.match(files.first()).captured(1);
    QVERIFY(!stamp.isEmpty());
    for (int i = 0; i < 3; ++i) {
        const QString file = QDir(target).filePath(QStringLiteral("%1-%2.png").arg(stamp).arg(i));
        const QImage image(file);
        QCOMPARE(image.size(), size);
        // Fast transformation repeats pixels without blending them, so each photo pixel becomes a
        // plain block, for example 2 by 2 at "2x".
        const QImage expected = page->getImages().at(i).scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QCOMPARE(image.convertToFormat(QImage::Format_Grayscale8), expected.convertToFormat(QImage::Format_Grayscale8));
    }
    // The canonical path is used because the temporary directory may be reached through a symbolic
    // link. The list also proves that the folder is opened once, not once per photo.
    QCOMPARE(desktop->opened, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(target).canonicalFilePath())});
}

void TestPhotosPage::unwritablePhotosAreReported()
{
    QVERIFY(plugCamera(CameraSaveGenerator::saveWithPhotos({1, 2})));
    QVERIFY(visit());
    const QString target = folder->filePath(QStringLiteral("photos"));
    QVERIFY(QDir().mkpath(target));
    QSignalSpy toasts(NotificationService::instance(), &NotificationService::toastAdded);
    // Whoever runs the test, a file cannot replace a folder of the same name.
    answers->answer<QFileDialog>([target](QFileDialog* dialog) {
        const QStringList names = {QStringLiteral("%1-0.png"), QStringLiteral("%1-1.png")};
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // File names start with the time in seconds, which the test cannot know exactly. Folders
        // for the eight seconds from now - 3 to now + 4 therefore block the name of the second
        // photo, whichever of them the page uses.
        for (qint64 t = now - 3; t < now + 5; ++t)
            QDir(target).mkpath(names.at(1).arg(t));
        dialog->selectFile(target);
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    page->findChild<QPushButton*>(QStringLiteral("actionButton"))->click();
    // The failure of one photo gives a single toast. The first photo is still written and the
    // folder is still opened, as the checks below show.
    QCOMPARE(toasts.count(), 1);
    QCOMPARE(toasts.first().at(0).value<Notification>().title, QStringLiteral("Photos Not Saved"));
    QCOMPARE(QDir(target).entryList(QDir::Files).size(), 1);
    QCOMPARE(desktop->opened.size(), 1);
}

void TestPhotosPage::photosOnAFullDiskAreReported()
{
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_PHOTO_SCALING, QStringLiteral("2x"));
    QVERIFY(plugCamera(CameraSaveGenerator::saveWithPhotos({1, 2})));
    QVERIFY(visit());
    const QString target = folder->filePath(QStringLiteral("photos"));
    QVERIFY(QDir().mkpath(target));
    QSignalSpy toasts(NotificationService::instance(), &NotificationService::toastAdded);
    answers->answer<QFileDialog>([target](QFileDialog* dialog) {
        dialog->selectFile(target);
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    {
        // Each photo fits in the file's buffer: the failure shows only when the buffer is written out.
        fulldisk::FileSizeLimit full(0);
        // Makes the test fail here if the limit could not be set, since the export would then
        // succeed and tell nothing.
        QVERIFY(full.isActive());
        page->findChild<QPushButton*>(QStringLiteral("actionButton"))->click();
    }
    QCOMPARE(toasts.count(), 1);
    QCOMPARE(toasts.first().at(0).value<Notification>().title, QStringLiteral("Photos Not Saved"));
    // Hidden files are listed too, so a partly written or temporary file left behind by the failed
    // export would be noticed.
    QCOMPARE(QDir(target).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

void TestPhotosPage::deleteAsksAndCancelChangesNothing()
{
    QVERIFY(plugCamera(CameraSaveGenerator::saveWithPhotos({0, 3})));
    QVERIFY(visit());
    QSignalSpy starts(manager->getDeviceController(), &DeviceController::onOperationStart);
    QString question;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // The locals can be captured by reference because the box is answered during the click below,
    // while they are still alive.
    answers->answer<QMessageBox>([&question, &defaultButton](QMessageBox* box) {
        question = box->text();
        defaultButton = box->standardButton(box->defaultButton());
        box->button(QMessageBox::Cancel)->click();
    });
    page->findChild<QPushButton*>(QStringLiteral("deleteButton"))->click();
    QCOMPARE(question, QStringLiteral("Warning, permanent deletion"));
    // Cancel has to be the default, so that pressing Enter by habit does not delete the photos.
    QCOMPARE(defaultButton, QMessageBox::Cancel);
    QCOMPARE(starts.count(), 0);
    QCOMPARE(filledLabels(page), (QList<int>{0, 3}));
}

void TestPhotosPage::deleteWritesTheBlankSave()
{
    QVERIFY(plugCamera(CameraSaveGenerator::saveWithPhotos({0, 3})));
    QVERIFY(visit());
    DeviceController* controller = manager->getDeviceController();
    QSignalSpy ends(controller, &DeviceController::onOperationEnd);
    answers->answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    page->findChild<QPushButton*>(QStringLiteral("deleteButton"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, WaitMs);
    // The first operation to end must be the write itself. The gallery is then already empty,
    // before the next visit reads the save again.
    QCOMPARE(ends.first().at(0).value<DeviceProperties::Command>(), DeviceProperties::WriteSave);
    QVERIFY(filledLabels(page).isEmpty());
    QCOMPARE(countText(page), QStringLiteral("Found no photos on your Game Boy Camera."));

    QVERIFY(visit());
    // Compares the data in the simulated cartridge, not just what the page shows.
    QCOMPARE(reader->getCartridge()->saveData, CameraSaveGenerator::blankSave());
    QVERIFY(filledLabels(page).isEmpty());
}

void TestPhotosPage::failedDeleteKeepsThePhotos()
{
    QVERIFY(plugCamera(CameraSaveGenerator::saveWithPhotos({0, 3})));
    QVERIFY(visit());
    DeviceController* controller = manager->getDeviceController();
    // The write reaches no reader here; the controller reports its failure as a reader would.
    disconnect(page, &PhotosPage::deleteAccepted, controller, nullptr);
    // With the controller disconnected, this spy is what proves that the page still asked for the
    // deletion.
    QSignalSpy asked(page, &PhotosPage::deleteAccepted);
    QSignalSpy starts(controller, &DeviceController::onOperationStart);
    answers->answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    page->findChild<QPushButton*>(QStringLiteral("deleteButton"))->click();
    QCOMPARE(asked.count(), 1);
    // The failure is signalled before the end of the operation, so the page knows about it when
    // the end arrives and must not clear the gallery.
    emit controller->onOperationFail(DeviceProperties::WriteSave);
    emit controller->onOperationEnd(DeviceProperties::WriteSave);
    QCOMPARE(filledLabels(page), (QList<int>{0, 3}));
    // The save is read again, and still holds the photos.
    QTRY_VERIFY_WITH_TIMEOUT(!starts.isEmpty() && !controller->isOperationInProgress(), WaitMs);
    // The first operation started after the failure has to be a read, which brings the page back
    // in line with the cartridge.
    QCOMPARE(starts.first().at(0).value<DeviceProperties::Command>(), DeviceProperties::ReadSave);
    QCOMPARE(filledLabels(page), (QList<int>{0, 3}));
}

void TestPhotosPage::dragCarriesOnePngOfTheScaledSize()
{
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_PHOTO_SCALING, QStringLiteral("2x"));
    QVERIFY(plugCamera(CameraSaveGenerator::saveWithPhotos({4})));
    QVERIFY(visit());
    const QList<QUrl> dragged = dragPhotoOut(page->getLabels().at(4));
    QCOMPARE(dragged.size(), 1);
    QVERIFY(dragged.first().isLocalFile());
    QCOMPARE(QImage(dragged.first().toLocalFile()).size(), QSize(256, 224));
    // The photo comes from slot 4 but its name ends in 0: the number counts the dragged files and
    // is not the slot.
    QVERIFY(dragged.first().fileName().endsWith(QStringLiteral("-0.png")));
}

void TestPhotosPage::noDragFromEmptyOrShortMoves()
{
    QVERIFY(plugCamera(CameraSaveGenerator::saveWithPhotos({4})));
    QVERIFY(visit());
    const int distance = QApplication::startDragDistance();
    struct Case
    {
        int label;
        int move;
    };
    // The first case moves far enough but starts on an empty label; the second starts on a photo
    // but stays one pixel short. With a drag distance of 10, the moves are 15 and 9 pixels.
    for (const Case& c : {Case{5, distance + 5}, Case{4, distance - 1}}) {
        DraggablePhotoLabel* label = page->getLabels().at(c.label);
        QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        // A move event names no button as its cause, while the left button is listed as held down,
        // as it is in a real drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(10 + c.move, 10), label->mapToGlobal(QPointF(10 + c.move, 10)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(label, &move);
        QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, QPoint(10 + c.move, 10));
        // Qt makes a QDrag a child of its source, so a drag started from this label would be found
        // among its children.
        QVERIFY(!label->findChild<QDrag*>());
    }
}

void TestPhotosPage::hoverShowsThePhotoAtTwiceTheSize()
{
    QVERIFY(plugCamera(CameraSaveGenerator::saveWithPhotos({4})));
    QVERIFY(visit());
    DraggablePhotoLabel* label = page->getLabels().at(4);
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
    QVERIFY(QApplication::sendEvent(label, &help));
    QTRY_VERIFY(QToolTip::isVisible());
    // The tooltip carries the photo as a base64 PNG inside its text, so the image can be taken out
    // and measured: 2 * 128 by 2 * 112.
    const QRegularExpression image(QStringLiteral("base64,([A-Za-z0-9+/=]+)"));
    const QString base64 = image.match(QToolTip::text()).captured(1);
    QCOMPARE(QImage::fromData(QByteArray::fromBase64(base64.toLatin1()), "PNG").size(), QSize(256, 224));
    QToolTip::hideText();
    // Qt hides a tooltip with a short delay. Waiting here keeps the first tip from being mistaken
    // for one of the empty label below.
    QTRY_VERIFY(!QToolTip::isVisible());

    QHelpEvent emptyHelp(QEvent::ToolTip, QPoint(5, 5), page->getLabels().at(5)->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(page->getLabels().at(5), &emptyHelp);
    QVERIFY(ThreadDrain::postedEvents());
    QVERIFY(!QToolTip::isVisible());
}

void TestPhotosPage::removedCartridgeEmptiesTheGallery()
{
    QVERIFY(plugCamera(CameraSaveGenerator::saveWithPhotos({0, 3})));
    QVERIFY(visit());
    // The signal is emitted by hand and the checks follow at once, so the page has to clear itself
    // within the signal call.
    emit manager->getDeviceController()->onCartridgeDisconnected();
    QVERIFY(filledLabels(page).isEmpty());
    // With no cartridge the text is empty, which differs from the "Found no photos" message of a
    // camera that was read and holds none.
    QVERIFY(countText(page).isEmpty());
    QVERIFY(page->getImages().isEmpty());
    QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("actionButton"))->isEnabled());
}

QTEST_MAIN(TestPhotosPage)
#include "tst_photospage.moc"
