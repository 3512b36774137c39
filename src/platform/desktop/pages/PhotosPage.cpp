/*
 * Shows the photos in a Game Boy Camera save as a gallery, exports them as scaled PNG files and
 * deletes them by writing a blank save over the cartridge's own. Entering the page emits switched,
 * which is wired to the controller's readSave; when that read ends, the active cartridge's
 * saveData is decoded slot by slot into the shared pixelBuffer, and each photo found goes into
 * images and onto a label. A confirmed delete is kept in pendingDelete while the controller
 * writes. A failure of that write only sets deleteFailed; the end of the write then decides
 * between redrawing from the written bytes and reading the save again.
 */
#include "platform/desktop/pages/PhotosPage.h"

#include "device/Cartridge.h"
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "platform/desktop/pages/DraggablePhotoLabel.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/GenericAlertBox.h"
#include "platform/desktop/widgets/uiutil.h"
#include "services/NotificationService.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString blankSaveResource = QStringLiteral(":/binary/camera_blank_save.sav");

} // namespace

// Builds the widgets first and calls retranslate() last, because that call fills the labels and
// buttons and may already load photos, which needs the gallery labels and scaleFactor in place.
// The two outgoing signals are wired to the controller for the life of the page, while its
// operation results are connected only in checkRouterChangeView(). Without a device manager the
// page is still built, but nothing is wired to a reader.
PhotosPage::PhotosPage(DeviceManager* deviceManager, QWidget* parent)
    : QWidget(parent), deviceManager(deviceManager), pixelBuffer(PhotoWidth * PhotoHeight, '\0')
{
    title = new QLabel(this);
    description = new AutoWrappingLabel(this);
    photoCountLabel = new QLabel(this);
    saveButton = new QPushButton(this);
    deleteButton = new QPushButton(this);

    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    auto* contentLayout = new QVBoxLayout(content);
    auto* buttonRow = new QHBoxLayout();
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(10);
    for (QPushButton* button : {saveButton, deleteButton}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setGraphicsEffect(uiutil::createDropShadowEffect(button, 5, 5, 30, QColor(0, 0, 0, 100)));
        buttonRow->addWidget(button);
    }
    buttonRow->addStretch();
    title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    description->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    contentLayout->addStretch();
    contentLayout->addWidget(title);
    contentLayout->addWidget(description);
    contentLayout->addLayout(buttonRow);
    contentLayout->addStretch();
    contentLayout->setAlignment(Qt::AlignLeft | Qt::AlignHCenter);
    contentLayout->setSpacing(20);
    contentLayout->setContentsMargins(30, 20, 30, 20);

    auto* gallery = new QWidget(this);
    gallery->setObjectName(QStringLiteral("gallery"));
    gallery->setFixedWidth(galleryWidth);
    auto* galleryLayout = new QVBoxLayout(gallery);
    auto* grid = new QWidget(gallery);
    grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setSpacing(5);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    // The position of a label in this list is the save slot it shows, so the order of creation
    // matters to loadPhotos().
    for (int k = 0; k < gridColumns * gridRows; ++k) {
        auto* label = new DraggablePhotoLabel(64, 56, grid);
        uiutil::setObjectAndAccessibleName(this, label, QStringLiteral("photo"));
        // Fills the grid column by column: k % gridRows is the row and k / gridRows the column, so
        // label number gridRows starts the second column at row 0.
        gridLayout->addWidget(label, k % gridRows, k / gridRows, Qt::AlignLeft);
        labels.append(label);
    }
    galleryLayout->addWidget(photoCountLabel);
    galleryLayout->addWidget(grid);
    galleryLayout->setSpacing(10);
    galleryLayout->setContentsMargins(30, 20, 30, 20);

    uiutil::setObjectAndAccessibleName(this, title, QStringLiteral("title"));
    uiutil::setObjectAndAccessibleName(this, description, QStringLiteral("description"));
    uiutil::setObjectAndAccessibleName(this, saveButton, QStringLiteral("actionButton"));
    uiutil::setObjectAndAccessibleName(this, deleteButton, QStringLiteral("deleteButton"));
    uiutil::setObjectAndAccessibleName(this, photoCountLabel, QStringLiteral("photoCountLabel"));
    uiutil::setObjectAndAccessibleName(this, grid, QStringLiteral("photoGallery"));

    QWidget* upper = uiutil::wrapInRow(uiutil::wrapInRow(content, galleryWidth), 0);
    QWidget* galleryWrapper = uiutil::wrapInRow(gallery, 0);
    galleryWrapper->setObjectName(QStringLiteral("galleryWrapper"));
    galleryWrapper->setAttribute(Qt::WA_StyledBackground);
    galleryWrapper->setGraphicsEffect(uiutil::createDropShadowEffect(galleryWrapper, 0, 0, 50, QColor(0, 0, 0, 200)));
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setSpacing(0);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(upper);
    pageLayout->addWidget(galleryWrapper);

    connect(saveButton, &QPushButton::clicked, this, &PhotosPage::savePhotos);
    connect(deleteButton, &QPushButton::clicked, this, &PhotosPage::deletePhotos);
    scaleFactor = scaleFactorOf(
        SettingsStore::instance()->getString(SettingsKeys::TESSIK_PHOTO_SCALING, SettingsKeys::DEFAULT_PHOTO_SCALING));
    if (deviceManager) {
        DeviceController* controller = deviceManager->getDeviceController();
        connect(deviceManager, &DeviceManager::onActiveDeviceChanged, this, &PhotosPage::handleActiveDeviceChange);
        connect(controller, &DeviceController::onCartridgeDisconnected, this, &PhotosPage::clearGallery);
        connect(this, &PhotosPage::deleteAccepted, controller, &DeviceController::writeSave);
        connect(this, &PhotosPage::switched, controller, &DeviceController::readSave);
        activeDevice = deviceManager->getActiveDevice();
    }
    retranslate();
}

// Turns the stored option into a pixel multiplier by dropping the "x", so "5x" gives 5. Text
// outside the known list, such as "3x" or an empty string, gives 10, so the result is never zero
// or negative.
int PhotosPage::scaleFactorOf(const QString& option)
{
    static const QStringList known{QStringLiteral("1x"), QStringLiteral("2x"), QStringLiteral("5x"),
                                   QStringLiteral("10x")};
    if (!known.contains(option))
        return 10;
    // The option is copied first because remove() changes the string it is called on.
    return QString(option).remove(QLatin1Char('x')).toInt();
}

// Decodes one slot of Game Boy tile data into one byte per pixel, row by row, from 0 for black to
// 3 for white. Returns false and leaves the buffer untouched when the slot is out of range or the
// save is too short to hold all of it; a true result says nothing about whether the slot holds a
// picture, which addPhoto() judges.
bool PhotosPage::decodePhoto(const QByteArray& save, int slot, QByteArray& buffer)
{
    // Widened to qsizetype before the multiplication; the value is used as an offset only after
    // the next check has accepted the slot and the size.
    const qsizetype base = FirstSlotOffset + qsizetype(slot) * SlotStride;
    if (slot < 0 || slot >= SlotCount || save.size() < base + SlotBytes)
        return false;
    buffer.resize(PhotoWidth * PhotoHeight);
    const auto* bytes = reinterpret_cast<const uint8_t*>(save.constData()) + base;
    // 224 tiles of 16 bytes, laid out 16 across and 14 down, make 128x112 pixels. Each tile row
    // takes two bytes, the first with the low bits of its 8 pixels and the second with the high
    // bits.
    for (int tile = 0; tile < 224; ++tile) {
        const uint8_t* data = bytes + tile * 16;
        for (int row = 0; row < 8; ++row) {
            const uint8_t low = data[2 * row];
            const uint8_t high = data[2 * row + 1];
            for (int bit = 0; bit < 8; ++bit) {
                const int shade = (((high >> bit) & 1) << 1) | ((low >> bit) & 1);
                // The highest bit is the leftmost pixel, hence 7 - bit. In tile 17, row 2, bit 0
                // lands at x = 1 * 8 + 7 = 15 and y = 1 * 8 + 2 = 10.
                const int x = (tile % 16) * 8 + (7 - bit);
                const int y = (tile / 16) * 8 + row;
                // Shade 0 is the lightest on the Game Boy, so the scale is flipped to make larger
                // values brighter: shade 0 is stored as 3 and shade 3 as 0.
                buffer[y * PhotoWidth + x] = char(3 - shade);
            }
        }
    }
    return true;
}

// Reacts to a change of page. Leaving drops the controller connections, so operations run from
// other pages do not redraw this gallery; entering connects them and asks for a fresh read of the
// save.
void PhotosPage::checkRouterChangeView(int reqIndex)
{
    if (reqIndex != pageIndex) {
        for (const QMetaObject::Connection& connection : std::as_const(currentPageConnections))
            disconnect(connection);
        currentPageConnections.clear();
        return;
    }
    // The empty check keeps a repeated entry from connecting twice, which would run each handler
    // twice per operation. The connections are made before switched is emitted, so that the
    // results of the read it starts are heard.
    if (deviceManager && currentPageConnections.isEmpty()) {
        DeviceController* controller = deviceManager->getDeviceController();
        currentPageConnections = {
            connect(controller, &DeviceController::onOperationFail, this, &PhotosPage::handleOperationFail),
            connect(controller, &DeviceController::onOperationEnd, this, &PhotosPage::handleOperationEnd),
        };
    }
    emit switched();
}

// Only records the failure of this page's own write. The flag is acted on in handleOperationEnd(),
// and a failed write with no delete pending is ignored.
void PhotosPage::handleOperationFail(DeviceProperties::Command command)
{
    if (command == DeviceProperties::WriteSave && !pendingDelete.isEmpty())
        deleteFailed = true;
}

// A finished read reloads the gallery from the cartridge. A finished write counts only while a
// delete is pending, so another save write leaves the gallery alone.
void PhotosPage::handleOperationEnd(DeviceProperties::Command command)
{
    if (command == DeviceProperties::ReadSave) {
        loadCartridgePhotos();
        return;
    }
    if (command != DeviceProperties::WriteSave || pendingDelete.isEmpty())
        return;
    // Both values are taken and reset before anything else happens, so the finished delete cannot
    // be mistaken for a pending one by a later operation.
    const QByteArray written = pendingDelete;
    const bool failed = deleteFailed;
    pendingDelete.clear();
    deleteFailed = false;
    if (failed) {
        // What the cartridge holds now is unknown: the photos stay until the save is read again, once the
        // controller has left the failed write (it refuses a new operation inside that write's end).
        QTimer::singleShot(0, this, [this] { emit switched(); });
        return;
    }
    // After a successful write the bytes just sent are shown directly, with no second read of the
    // cartridge.
    loadPhotos(written);
}

// Loads from the active device's cartridge and leaves the gallery as it is when there is no
// device, no cartridge or one that is not a camera.
void PhotosPage::loadCartridgePhotos()
{
    DeviceBase* device = deviceManager ? deviceManager->getActiveDevice() : nullptr;
    const Cartridge::ConstPtr cart = device ? device->getCartridge() : nullptr;
    if (!cart || !cart->isCamera)
        return;
    loadPhotos(cart->saveData);
}

// Rebuilds the gallery from a whole save image. An empty save changes nothing, so photos already
// shown stay; any other save replaces them, even if no slot in it yields a photo.
void PhotosPage::loadPhotos(const QByteArray& save)
{
    if (save.isEmpty())
        return;
    // Labels of slots that are now blank are not touched by the loop below, so old pictures have
    // to be taken off them first.
    if (photoCount > 0)
        clearGallery();
    images.clear();
    photoCount = 0;
    saveButton->setEnabled(true);
    // Labels follow slots while images holds only the photos found. With pictures in slots 0 and 2
    // only, labels 0 and 2 are filled, and their images have indexes 0 and 1.
    for (int slot = 0; slot < labels.size(); ++slot) {
        if (decodePhoto(save, slot, pixelBuffer))
            addPhoto(labels.at(slot));
    }
    if (photoCount > 1) {
        photoCountLabel->setText(tr("Found %1 photos on your Game Boy Camera.").arg(photoCount));
    } else if (photoCount == 1) {
        photoCountLabel->setText(tr("Found 1 photo on your Game Boy Camera."));
    } else {
        disableSavePhotos();
        photoCountLabel->setText(tr("Found no photos on your Game Boy Camera."));
    }
}

// Turns the photo in pixelBuffer into an image by way of an in-memory binary PGM, unless the slot
// is practically blank. The index given to the label is the photo's position in images, which is
// also the number savePhotos() puts in the file name.
void PhotosPage::addPhoto(DraggablePhotoLabel* label)
{
    // The size in this header must match PhotoWidth and PhotoHeight, since the pixel bytes follow
    // it with no other framing.
    QByteArray pgm = QByteArrayLiteral("P5\n128 112\n255\n");
    pgm.reserve(pgm.size() + pixelBuffer.size());
    int white = 0;
    for (const char value : std::as_const(pixelBuffer)) {
        if (value == 3)
            ++white;
        // Multiplying by 85 spreads the values 0 to 3 over the full grey range: 0, 85, 170 and
        // 255.
        pgm.append(char(uint8_t(value) * 85));
    }
    // Of the 14336 pixels at least three must not be white for the slot to count as a photo: 14333
    // white ones pass, 14334 are skipped.
    if (white + 2 > PhotoWidth * PhotoHeight - 1)
        return;
    ++photoCount;
    QPixmap pixmap;
    pixmap.loadFromData(pgm, "PGM");
    images.append(pixmap.toImage());
    // The label shows a half-size preview; the full 128x112 image is kept in images for saving.
    label->setPixmap(pixmap.scaled(64, 56, Qt::KeepAspectRatio, Qt::FastTransformation));
    label->setScaleFactor(scaleFactor);
    label->setPhoto(images.last(), photoCount - 1);
}

void PhotosPage::clearGallery()
{
    // Photos of a removed cartridge must not be saved later as if they were still shown.
    images.clear();
    photoCount = 0;
    disableSavePhotos();
    photoCountLabel->setText(QString());
    for (DraggablePhotoLabel* label : std::as_const(labels)) {
        label->setPixmap(QPixmap());
        label->clearPhoto();
    }
}

void PhotosPage::disableSavePhotos()
{
    saveButton->setEnabled(false);
}

// Asks for a folder and writes each image in it as an enlarged PNG. A file that fails is logged
// and collected for one message at the end, and the loop goes on with the rest. Cancelling the
// dialog writes nothing.
void PhotosPage::savePhotos()
{
    // One time stamp is shared by the whole batch, so its files sort together and differ only in
    // the index, as in stamp-0.png and stamp-1.png.
    const qint64 stamp = QDateTime::currentSecsSinceEpoch();
    QFileDialog dialog(this, tr("Select Directory to Save Photos"),
                       QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, tr("Save"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString folder = dialog.selectedFiles().value(0);
    if (folder.isEmpty())
        return;
    QStringList failed;
    for (int i = 0; i < images.size(); ++i) {
        const QImage& image = images.at(i);
        // Scaling by a whole factor without smoothing keeps the pixels as sharp squares; at 10 a
        // photo becomes 1280x1120.
        const QImage scaled = image.scaled(image.width() * scaleFactor, image.height() * scaleFactor,
                                           Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QString name = QStringLiteral("%1-%2.png").arg(stamp).arg(i);
        // QSaveFile writes to a temporary file and replaces the target only in commit(), so a
        // failed step leaves no half-written PNG under the final name.
        QSaveFile file(QDir(folder).filePath(name));
        // A photo fits in the file's buffer: only the flush learns of a full disk, which commit() would not report.
        if (!file.open(QIODevice::WriteOnly) || !scaled.save(&file, "PNG") || !file.flush() || !file.commit()) {
            qWarning() << "Could not write photo:" << file.fileName() << file.errorString();
            failed.append(name);
        }
    }
    if (!failed.isEmpty()) {
        NotificationService::instance()->showToast(
            tr("Photos Not Saved"),
            tr("These photos could not be written to %1: %2").arg(folder, failed.join(QStringLiteral(", "))), {},
            ToastDurationMs);
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(folder).canonicalFilePath()));
}

// Reads the blank save from the application's resources. An empty result means it could not be
// opened, and deletePhotos() stops on that instead of sending an empty save to the cartridge.
QByteArray PhotosPage::blankSave()
{
    QFile resource(blankSaveResource);
    if (!resource.open(QIODevice::ReadOnly)) {
        qCritical() << "Could not open resource file:" << resource.errorString();
        return {};
    }
    return resource.readAll();
}

// Deletes by overwriting the entire save, so the user has to confirm first, with Cancel as the
// default button.
void PhotosPage::deletePhotos()
{
    auto box = std::make_unique<GenericAlertBox>(
        tr("Warning, permanent deletion"),
        tr("This will permanently delete all the pictures on your Game Boy Camera. Are you sure?"),
        ErrorMessages::NoExtraMessage, QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel,
        QMessageBox::Warning, this);
    if (box->exec() != QMessageBox::Yes)
        return;
    const QByteArray blank = blankSave();
    if (blank.isEmpty())
        return;
    // Set before the signal is emitted, because the failure and end handlers recognise the write
    // as a delete by this value, and they may run before emit returns.
    pendingDelete = blank;
    deleteFailed = false;
    emit deleteAccepted(blank, qulonglong(blank.size()), false);
}

// The style sheet is set on the save button alone, so the delete button keeps its own look despite
// the general selector. The hover colour is the theme colour with its brightness divided by 1.25.
void PhotosPage::setTheme(QColor color)
{
    saveButton->setStyleSheet(
        QStringLiteral("PhotosPage QPushButton { background-color: %1;} PhotosPage QPushButton:disabled { "
                       "background-color: #1a1a1a; }PhotosPage QPushButton:disabled:hover { background-color: "
                       "#1a1a1a; }PhotosPage QPushButton:hover { background-color: %2; }")
            .arg(color.name(), color.darker(125).name()));
}

void PhotosPage::handleActiveDeviceChange(DeviceBase* oldDevice, DeviceBase* newDevice)
{
    Q_UNUSED(oldDevice);
    activeDevice = newDevice;
    // A delete in flight on the previous reader ends there, if at all: its end is not this reader's save.
    pendingDelete.clear();
    deleteFailed = false;
}

void PhotosPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}

// Sets the texts in the current language, both at construction and on a language change.
void PhotosPage::retranslate()
{
    description->setText(
        tr("Transfer your pics from your Game Boy Camera to your PC in just two clicks. The images are stored as PNGs "
           "of 128x112 pixels. You can scale this using the scaling function.\n\nIf you'd like to easily remove all "
           "the pictures from your camera, without having to manually delete them one by one in the camera "
           "software, you can use the delete button below."));
    saveButton->setText(tr("SAVE"));
    deleteButton->setText(tr("DELETE"));
    title->setText(tr("Photo Gallery"));
    // This is the text for an empty gallery; the reload below replaces it with the translated
    // count when a camera save is available, so the order matters.
    photoCountLabel->setText(tr("Found no photos on your Game Boy Camera."));
    loadCartridgePhotos();
}
