#pragma once

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QString>

// One thumbnail of the camera gallery: a filled one can be dragged out of the window as a PNG file and shows its
// photo at twice the size while hovered.
class DraggablePhotoLabel : public QLabel
{
    Q_OBJECT

public:
    DraggablePhotoLabel(int width, int height, QWidget* parent = nullptr);

    void setPhoto(const QImage& image, const int& index);
    void clearPhoto();
    void setScaleFactor(const int& factor);
    bool hasPhoto() const { return filled; }
    const QImage& photo() const { return image; }
    // The PNG a drag hands out (the photo at the scale factor), or an empty path when it cannot be written.
    QString writeTemporaryFile();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void startDrag();
    QPixmap dragPixmap() const;

    QPoint dragStartPosition;
    QImage image;
    int photoIndex = -1;
    int scaleFactor = 1;
    int tooltipScale = 2;
    int thumbnailWidth = 64;
    int thumbnailHeight = 56;
    bool filled = false;
};
