/*
 * Styles an entry of the savestate list and shows a thumbnail when the pointer rests on a slot.
 * Entering starts a timer, whose timeout looks up the thumbnail's path and has a worker thread
 * read, check and scale the image; the result comes back to the GUI thread and is put in a popup.
 * Each enter, leave and hide raises hoverCount, which is how a result that arrives too late is
 * recognised.
 */
#include "platform/desktop/play/SavestateDropdownLabel.h"

#include "emulation/SavestateManager.h"
#include "services/util.h"

#include <QBuffer>
#include <QCursor>
#include <QEnterEvent>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHideEvent>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>

SavestateDropdownLabel::SavestateDropdownLabel(QWidget* parent) : ClickableLabel(parent)
{
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    hoverTimer.setSingleShot(true);
    connect(&hoverTimer, &QTimer::timeout, this, &SavestateDropdownLabel::showPreview);
}

void SavestateDropdownLabel::setSlot(int value)
{
    slot = value;
}

void SavestateDropdownLabel::setActive(bool value)
{
    active = value;
    updateStyle();
}

void SavestateDropdownLabel::setDestructive(bool value)
{
    destructive = value;
    updateStyle();
}

void SavestateDropdownLabel::setDisabledState(bool disabled)
{
    disabledState = disabled;
    setEnabled(!disabled);
    setCursor(disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    updateStyle();
}

// Disabled wins over active, and active over destructive.
void SavestateDropdownLabel::updateStyle()
{
    if (disabledState)
        setStyleSheet(QStringLiteral("color: #555; background-color: transparent;"));
    else if (active)
        setStyleSheet(QStringLiteral("color: #50C878; font-weight: 600; background-color: transparent;"));
    else if (destructive)
        setStyleSheet(QStringLiteral("color: #999; background-color: transparent;"));
    else
        setStyleSheet(QStringLiteral("color: #bbb; background-color: transparent;"));
}

QImage SavestateDropdownLabel::loadPreview(const QString& path)
{
    QByteArray bytes;
    QString error;
    if (path.isEmpty() || !util::readRegularFile(path, MaxPreviewFileBytes, bytes, error))
        return {};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The limit is in megabytes: 4096 × 4096 pixels of 4 bytes make 64.
    reader.setAllocationLimit(int(qint64(MaxPreviewSide) * MaxPreviewSide * 4 / (1024 * 1024)));
    // The size is asked for before decoding, so an oversized picture is refused without being
    // unpacked.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxPreviewSide || size.height() > MaxPreviewSide)
        return {};
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    // The height follows in proportion: 640 × 480 becomes 320 × 240. Smaller pictures are
    // enlarged.
    return image.scaledToWidth(PreviewWidth, Qt::SmoothTransformation);
}

void SavestateDropdownLabel::enterEvent(QEnterEvent* event)
{
    ClickableLabel::enterEvent(event);
    if (disabledState)
        return;
    // While hovered, destructive comes before active; an entry that is only active keeps its look.
    if (destructive)
        setStyleSheet(QStringLiteral("color: #ff6b6b; background-color: rgba(255, 107, 107, 0.15);"));
    else if (!active)
        setStyleSheet(QStringLiteral("color: #ffffff; background-color: rgba(255, 255, 255, 0.2);"));
    ++hoverCount;
    // Slots count from 0; the initial -1 marks an entry without a preview.
    if (slot >= 0)
        hoverTimer.start(PreviewDelayMs);
}

void SavestateDropdownLabel::leaveEvent(QEvent* event)
{
    ClickableLabel::leaveEvent(event);
    ++hoverCount;
    hoverTimer.stop();
    hidePreview();
    updateStyle();
}

// An entry can vanish under the pointer, so the pending preview is dropped here as well as on
// leaving.
void SavestateDropdownLabel::hideEvent(QHideEvent* event)
{
    ClickableLabel::hideEvent(event);
    ++hoverCount;
    hoverTimer.stop();
    hidePreview();
}

void SavestateDropdownLabel::showPreview()
{
    if (slot < 0 || !isVisible())
        return;
    const QString path = SavestateManager::instance()->getThumbnailPath(slot);
    if (path.isEmpty()) {
        emit onPreviewFinished(false);
        return;
    }
    // Decoding stays off the GUI thread: the file is the user's and may be anything a PNG can claim to be.
    delete previewLoad;
    // Deleting the former watcher only cuts off its result; a load already running carries on in
    // its thread.
    previewLoad = new QFutureWatcher<QImage>(this);
    // Taken by value for comparison later: a load begun at count 1 is ignored once leaving has
    // made it 2.
    const quint64 hover = hoverCount;
    connect(previewLoad, &QFutureWatcher<QImage>::finished, this, [this, watcher = previewLoad, hover] {
        const QImage image = watcher->result();
        // Deletion is deferred because the watcher is still emitting this signal. Clearing
        // previewLoad keeps showPreview from deleting it a second time.
        watcher->deleteLater();
        if (previewLoad == watcher)
            previewLoad = nullptr;
        // An outdated result ends silently, without onPreviewFinished.
        if (hover != hoverCount || !isVisible())
            return;
        if (image.isNull()) {
            emit onPreviewFinished(false);
            return;
        }
        presentPreview(image);
        emit onPreviewFinished(true);
    });
    // Set after the connection, so that a load finishing quickly is not missed.
    previewLoad->setFuture(QtConcurrent::run(&SavestateDropdownLabel::loadPreview, path));
}

void SavestateDropdownLabel::presentPreview(const QImage& image)
{
    if (!popup) {
        // Created at the first preview and then reused. The window flags make it a top-level
        // window, though this label still owns it.
        popup = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
        popup->setObjectName(QStringLiteral("savestatePreview"));
        popup->setAttribute(Qt::WA_TransparentForMouseEvents);
        popup->setAttribute(Qt::WA_ShowWithoutActivating);
        // The application's tooltip look, which its style sheet gives only to Qt's own tooltip.
        popup->setStyleSheet(QStringLiteral("QLabel { background-color: #2a82da; border: 1px solid white; }"));
    }
    // Converted here because a QPixmap belongs to the GUI thread; the worker hands over a QImage.
    popup->setPixmap(QPixmap::fromImage(image));
    popup->adjustSize();
    // Placed as Qt places a tooltip: below and right of the pointer, kept on its screen.
    QPoint position = QCursor::pos() + QPoint(2, 16);
    if (const QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) {
        const QRect area = screen->availableGeometry();
        // The inner qMax keeps the upper bound from falling below the left edge when the popup is
        // wider than the screen.
        position.setX(qBound(area.left(), position.x(), qMax(area.left(), area.right() - popup->width())));
        // With no room below, the popup goes above the pointer: at y 1000 on a screen ending at
        // 1079, a popup 242 high moves from 1016 to 754.
        if (position.y() + popup->height() > area.bottom())
            position.setY(QCursor::pos().y() - 4 - popup->height());
    }
    popup->move(position);
    popup->show();
}

void SavestateDropdownLabel::hidePreview()
{
    if (popup)
        popup->hide();
}
