#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

class QGraphicsOpacityEffect;

// Dims the whole main window but for a framed hole around the highlighted widget. Mouse presses pass through it.
class OverlayWidget : public QWidget
{
    Q_OBJECT

public:
    explicit OverlayWidget(QWidget* parent = nullptr);

    void setHighlightRect(const QRect& rect);
    QRect highlightRect() const { return highlight; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect highlight;
    QColor dimColor{0, 0, 0, 255};
    QColor frameColor{0, 116, 224, 255};
    QGraphicsOpacityEffect* opacityEffect = nullptr;
};
