#pragma once

#include "platform/desktop/widgets/ClickableLabel.h"

#include <QImage>
#include <QTimer>

class QEnterEvent;
class QEvent;
class QHideEvent;
class QLabel;
template <typename T> class QFutureWatcher;

// One entry of the savestate list: an action or a slot. A slot entry shows its state's thumbnail after a hover.
class SavestateDropdownLabel : public ClickableLabel
{
    Q_OBJECT

public:
    static constexpr int PreviewDelayMs = 500;
    static constexpr int PreviewWidth = 320;
    // A thumbnail is the game's picture: anything larger is not one of ours.
    static constexpr qint64 MaxPreviewFileBytes = 8 * 1024 * 1024;
    static constexpr int MaxPreviewSide = 4096;

    explicit SavestateDropdownLabel(QWidget* parent = nullptr);

    void setSlot(int slot);
    int getSlot() const { return slot; }
    void setActive(bool active);
    bool isActive() const { return active; }
    void setDestructive(bool destructive);
    void setDisabledState(bool disabled);
    bool isDisabledState() const { return disabledState; }
    void updateStyle();

    // The thumbnail at `path` scaled to the preview's width, or a null image when it is no regular file, too large
    // or no picture. Never blocks on a pipe or device; runs on any thread.
    static QImage loadPreview(const QString& path);
    // The tooltip window that shows the thumbnail, once one was shown.
    QLabel* previewPopup() const { return popup; }

signals:
    // A hover's thumbnail was loaded and shown, or found missing or unusable.
    void onPreviewFinished(bool shown);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showPreview();
    void presentPreview(const QImage& image);
    void hidePreview();

    bool active = false;
    bool destructive = false;
    bool disabledState = false;
    int slot = -1;
    QTimer hoverTimer;
    QLabel* popup = nullptr;
    QFutureWatcher<QImage>* previewLoad = nullptr;
    // Counts hovers, so that a thumbnail loaded for a hover that has ended is not shown.
    quint64 hoverCount = 0;
};
