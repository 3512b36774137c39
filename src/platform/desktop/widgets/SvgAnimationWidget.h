#pragma once

#include <QSvgWidget>

class QTimer;

// An animated picture that animates only while it can be seen. The renderer's own frame timer would keep waking the
// GUI thread for a widget that is hidden, or inside a window that is; this widget repaints from a timer of its own
// that runs between its show and hide events (the picture follows the clock, so no frame is lost by stopping).
class SvgAnimationWidget : public QSvgWidget
{
    Q_OBJECT

public:
    static constexpr int FramesPerSecond = 30;

    explicit SvgAnimationWidget(const QString& file, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* frameTimer = nullptr;
};
