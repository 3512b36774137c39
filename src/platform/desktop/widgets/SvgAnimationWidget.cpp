#include "platform/desktop/widgets/SvgAnimationWidget.h"

#include <QSvgRenderer>
#include <QTimer>

SvgAnimationWidget::SvgAnimationWidget(const QString& file, QWidget* parent)
    : QSvgWidget(parent), frameTimer(new QTimer(this))
{
    // Read when the picture is loaded: without frames per second the renderer starts no timer.
    renderer()->setFramesPerSecond(0);
    load(file);
    frameTimer->setInterval(1000 / FramesPerSecond);
    connect(frameTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void SvgAnimationWidget::showEvent(QShowEvent* event)
{
    QSvgWidget::showEvent(event);
    if (renderer()->animated())
        frameTimer->start();
}

void SvgAnimationWidget::hideEvent(QHideEvent* event)
{
    frameTimer->stop();
    QSvgWidget::hideEvent(event);
}
