/*
 * Draws a widget with a blurred shadow and fades both together. The fades animate the opacity, and
 * each change asks for a repaint. The coloured, blurred shadow is cached in m_shadow, so a fade
 * only redraws finished pixmaps; the setters that change its look clear the cache.
 */
#include "platform/desktop/widgets/ShadowOpacityEffect.h"

#include <QImage>
#include <QPainter>
#include <QPropertyAnimation>

#include <algorithm>
#include <cmath>

ShadowOpacityEffect::ShadowOpacityEffect(QObject* parent) : QGraphicsEffect(parent)
{
    m_animation = new QPropertyAnimation(this, "opacity", this);
    m_animation->setDuration(300);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    // Both fades end here, and only one that ended at zero is reported. A fade-out stopped early
    // by fadeIn reports nothing.
    connect(m_animation, &QPropertyAnimation::finished, this, [this] {
        if (qFuzzyIsNull(m_opacity)) {
            emit fadeOutFinished();
        }
    });
}

void ShadowOpacityEffect::setOpacity(double opacity)
{
    if (qFuzzyCompare(opacity, m_opacity)) {
        return;
    }
    m_opacity = std::clamp(opacity, 0.0, 1.0);
    emit opacityChanged(m_opacity);
    update();
}

void ShadowOpacityEffect::fadeIn()
{
    // Starts from 0 whatever the current opacity is.
    m_animation->stop();
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->start();
}

void ShadowOpacityEffect::fadeOut()
{
    m_animation->stop();
    m_animation->setStartValue(1.0);
    m_animation->setEndValue(0.0);
    m_animation->start();
}

void ShadowOpacityEffect::setBlurRadius(double radius)
{
    m_blurRadius = radius;
    // A null pixmap makes the next draw build the shadow again.
    m_shadow = QPixmap();
    updateBoundingRect();
    update();
}

void ShadowOpacityEffect::setColor(QColor color)
{
    m_color = color;
    m_shadow = QPixmap();
    update();
}

void ShadowOpacityEffect::setOffset(QPointF offset)
{
    // The offset is applied while drawing and is not part of the cached image, so the cache is not
    // cleared here.
    m_offset = offset;
    updateBoundingRect();
    update();
}

QRectF ShadowOpacityEffect::boundingRectFor(const QRectF& rect) const
{
    // Grows all sides alike: offset (0, 4) with radius 20 adds 24 pixels to each.
    const double d = std::max(std::abs(m_offset.x()), std::abs(m_offset.y())) + m_blurRadius;
    return rect.adjusted(-d, -d, d, d);
}

void ShadowOpacityEffect::draw(QPainter* painter)
{
    // Skips the widget's own picture too, so a faded-out widget disappears completely.
    if (m_opacity < 0.01) {
        return;
    }
    QPoint sourceOffset;
    const QPixmap source =
        sourcePixmap(Qt::DeviceCoordinates, &sourceOffset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (source.isNull()) {
        return;
    }
    painter->save();
    // The source is already in device coordinates; keeping the painter's transform would apply it
    // twice.
    painter->setWorldTransform(QTransform());
    painter->setOpacity(m_opacity);

    if (m_shadow.isNull() || m_shadow.size() != source.size()) {
        QImage image(source.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter shadowPainter(&image);
        shadowPainter.drawPixmap(0, 0, source);
        // Keeps the alpha of the source but takes the new colour, which leaves a silhouette.
        shadowPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        shadowPainter.fillRect(image.rect(), m_color);
        shadowPainter.end();
        if (m_blurRadius > 0) {
            // Scaling down and back up blurs far more cheaply than a convolution.
            const double factor = std::max(1.0, m_blurRadius / 4.0);
            // Radius 20 gives factor 5, so 200 by 100 shrinks to 40 by 20 and back; up to radius 4
            // the factor is 1 and nothing blurs. The minimum of 1 avoids an empty image.
            const int width = std::max(1, int(std::lround(image.width() / factor)));
            const int height = std::max(1, int(std::lround(image.height() / factor)));
            image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .scaled(source.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        m_shadow = QPixmap::fromImage(image);
    }
    // The shadow goes first so that the widget covers it.
    painter->drawPixmap(sourceOffset + m_offset.toPoint(), m_shadow);
    painter->drawPixmap(sourceOffset, source);
    painter->restore();
}
