#pragma once

#include <QColor>
#include <QGraphicsEffect>
#include <QPixmap>
#include <QPointF>

class QPropertyAnimation;

// Fades a widget together with its drop shadow. The blurred shadow is cached and rebuilt only when the widget's size,
// the colour or the blur radius changes, so a fade repaints two pixmaps per frame.
class ShadowOpacityEffect : public QGraphicsEffect
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY opacityChanged)

public:
    explicit ShadowOpacityEffect(QObject* parent = nullptr);

    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);
    void fadeIn();
    void fadeOut();
    void setBlurRadius(double radius);
    void setColor(QColor color);
    void setOffset(QPointF offset);

signals:
    void opacityChanged(double opacity);
    void fadeOutFinished();

protected:
    QRectF boundingRectFor(const QRectF& rect) const override;
    void draw(QPainter* painter) override;

private:
    QPropertyAnimation* m_animation = nullptr;
    double m_opacity = 1.0;
    double m_blurRadius = 20.0;
    QColor m_color = QColor(0, 0, 0, 100);
    QPointF m_offset = QPointF(5, 5);
    QPixmap m_shadow;
};
