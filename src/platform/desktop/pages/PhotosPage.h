#pragma once

#include "device/DeviceProperties.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QWidget>

class AutoWrappingLabel;
class DeviceBase;
class DeviceManager;
class DraggablePhotoLabel;
class QLabel;
class QPushButton;

// The Game Boy Camera gallery: each visit has the reader read the save, whose 30 photo slots are shown as
// thumbnails in 15 columns of 2. The photos can be saved as PNG files, dragged out one by one, or deleted together
// by writing the blank camera save. The cartridge model is only read here: after a delete the page shows the bytes
// it wrote.
class PhotosPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PhotoWidth = 128;
    static constexpr int PhotoHeight = 112;
    static constexpr int SlotCount = 30;
    static constexpr int FirstSlotOffset = 0x2000;
    static constexpr int SlotStride = 0x1000;
    static constexpr int SlotBytes = PhotoWidth * PhotoHeight / 4;
    static constexpr int ToastDurationMs = 3000;

    PhotosPage(DeviceManager* deviceManager, QWidget* parent = nullptr);

    void setPageIndex(int index) { pageIndex = index; }
    int getPageIndex() const { return pageIndex; }
    int getScaleFactor() const { return scaleFactor; }
    const QList<QImage>& getImages() const { return images; }
    const QList<DraggablePhotoLabel*>& getLabels() const { return labels; }

    // The shade-derived values (3 - shade, so 3 is white) of one slot, row by row; false when the save does not hold
    // the whole slot.
    static bool decodePhoto(const QByteArray& save, int slot, QByteArray& pixelBuffer);
    // "1x", "2x", "5x" or "10x"; any other text counts as 10.
    static int scaleFactorOf(const QString& option);

signals:
    void switched();
    void deleteAccepted(QByteArray data, qulonglong size, bool emulatorRequest = false);

public slots:
    void setTheme(QColor color);
    void checkRouterChangeView(int reqIndex);
    void handleOperationEnd(DeviceProperties::Command command);
    void clearGallery();
    void savePhotos();
    void deletePhotos();
    void disableSavePhotos();
    void handleActiveDeviceChange(DeviceBase* oldDevice, DeviceBase* newDevice);

protected:
    void changeEvent(QEvent* event) override;

private:
    void handleOperationFail(DeviceProperties::Command command);
    void loadPhotos(const QByteArray& save);
    void loadCartridgePhotos();
    void addPhoto(DraggablePhotoLabel* label);
    void retranslate();
    static QByteArray blankSave();

    DeviceManager* deviceManager = nullptr;
    DeviceBase* activeDevice = nullptr;
    int gridColumns = 15;
    int gridRows = 2;
    int photoCount = 0;
    int scaleFactor = 10;
    int pageIndex = 0;
    QByteArray pixelBuffer;
    QList<QImage> images;
    QList<DraggablePhotoLabel*> labels;
    QLabel* title = nullptr;
    AutoWrappingLabel* description = nullptr;
    QLabel* photoCountLabel = nullptr;
    int galleryWidth = 1100;
    QPushButton* saveButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QList<QMetaObject::Connection> currentPageConnections;
    // The blank save of a delete in flight, and whether its write failed before its end.
    QByteArray pendingDelete;
    bool deleteFailed = false;
};
