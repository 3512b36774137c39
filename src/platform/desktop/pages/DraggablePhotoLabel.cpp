/*
 * Turns a label into a source of image files. A left press stores the start point, and a move
 * beyond the platform's drag distance writes the held image to a temporary PNG whose URL a copy
 * drag carries. The filled flag, set and cleared together with the image, gates the drag, the
 * hover frame and the enlarged tooltip. The pixmap that the label displays is not set here, so it
 * has to be kept in step with setPhoto() and clearPhoto().
 */
#include "platform/desktop/pages/DraggablePhotoLabel.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QDrag>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryFile>
#include <QToolTip>
#include <QUrl>

DraggablePhotoLabel::DraggablePhotoLabel(int width, int height, QWidget* parent)
    : QLabel(parent), thumbnailWidth(width), thumbnailHeight(height)
{
    setAcceptDrops(false);
}

// A null image leaves the label unfilled even though its index is stored.
void DraggablePhotoLabel::setPhoto(const QImage& photo, const int& index)
{
    image = photo;
    photoIndex = index;
    filled = !photo.isNull();
}

void DraggablePhotoLabel::clearPhoto()
{
    image = QImage();
    photoIndex = -1;
    filled = false;
    setCursor(Qt::ArrowCursor);
    setStyleSheet(QString());
}

void DraggablePhotoLabel::setScaleFactor(const int& factor)
{
    scaleFactor = factor;
}

void DraggablePhotoLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && filled)
        dragStartPosition = event->position().toPoint();
    QLabel::mousePressEvent(event);
}

void DraggablePhotoLabel::mouseMoveEvent(QMouseEvent* event)
{
    // The distance is the sum of both axes: with a threshold of 10, a move of 6 right and 4 down
    // starts the drag.
    if ((event->buttons() & Qt::LeftButton) && filled &&
        (event->position().toPoint() - dragStartPosition).manhattanLength() >= QApplication::startDragDistance()) {
        startDrag();
        return;
    }
    QLabel::mouseMoveEvent(event);
}

void DraggablePhotoLabel::enterEvent(QEnterEvent* event)
{
    if (filled) {
        setCursor(Qt::OpenHandCursor);
        setStyleSheet(QStringLiteral("border: 2px solid %1; background-color: %2;")
                          .arg(QStringLiteral("#4CAF50"), QStringLiteral("rgba(76, 175, 80, 0.1)")));
    }
    QWidget::enterEvent(event);
}

void DraggablePhotoLabel::leaveEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    setStyleSheet(QString());
    QWidget::leaveEvent(event);
}

bool DraggablePhotoLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && filled) {
        // A 128x112 photo becomes 256x224 and is embedded in the tooltip's HTML as base64, so
        // hovering writes no file.
        const QImage larger = image.scaled(image.size() * tooltipScale, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        larger.save(&buffer, "PNG");
        QToolTip::showText(
            static_cast<QHelpEvent*>(event)->globalPos(),
            QStringLiteral("<img src='data:image/png;base64,%1'>").arg(QString::fromLatin1(png.toBase64())), this);
        return true;
    }
    return QLabel::event(event);
}

QString DraggablePhotoLabel::writeTemporaryFile()
{
    // Fast transformation repeats pixels instead of blending them, which keeps hard edges: 128x112
    // at factor 4 gives 512x448.
    const QImage scaled = image.scaled(image.width() * scaleFactor, image.height() * scaleFactor, Qt::IgnoreAspectRatio,
                                       Qt::FastTransformation);
    const QString name = QStringLiteral("%1-%2.png").arg(QDateTime::currentSecsSinceEpoch()).arg(photoIndex);
    // Qt replaces the XXXXXX with a unique part. The label is the file's parent, so the file
    // outlives this call and the drop, and is removed when the label is destroyed.
    auto* file = new QTemporaryFile(QDir::tempPath() + QStringLiteral("/XXXXXX-") + name, this);
    file->setAutoRemove(true);
    if (file->open() && scaled.save(file, "PNG")) {
        file->close();
        return file->fileName();
    }
    delete file;
    return {};
}

QPixmap DraggablePhotoLabel::dragPixmap() const
{
    const QPixmap thumbnail =
        QPixmap::fromImage(image).scaled(thumbnailWidth, thumbnailHeight, Qt::KeepAspectRatio, Qt::FastTransformation);
    QPixmap faded(thumbnail.size());
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(0.7);
    painter.drawPixmap(0, 0, thumbnail);
    return faded;
}

void DraggablePhotoLabel::startDrag()
{
    if (!filled)
        return;
    setCursor(Qt::ClosedHandCursor);
    const QString path = writeTemporaryFile();
    if (path.isEmpty()) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(path)});
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    const QPixmap pixmap = dragPixmap();
    drag->setPixmap(pixmap);
    drag->setHotSpot(QPoint(pixmap.width() / 2, pixmap.height() / 2));
    // Blocks in an event loop of its own until the drag ends, so the hover look is reset only
    // afterwards.
    drag->exec(Qt::CopyAction);
    setCursor(Qt::ArrowCursor);
    setStyleSheet(QString());
}
