/*
 * Measures the time between frames and shows the rate they amount to. updateFps has to be called
 * once per frame and keeps a running average, while a timer calls updateFpsDisplay to turn that
 * average into text and then apply the setting that shows or hides the label. The measurement
 * starts afresh when the timer finds the label back in view.
 */
#include "platform/desktop/play/FpsWidget.h"

#include "platform/desktop/widgets/uiutil.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

FpsWidget::FpsWidget(QWidget* parent) : QWidget(parent)
{
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label = new QLabel(this);
    layout->addWidget(label);
    uiutil::setObjectAndAccessibleName(this, label, QStringLiteral("fpsLabel"));
    label->setAlignment(Qt::AlignCenter);
    label->setText(QStringLiteral("FPS: 0.00"));
    label->hide();
    // Started here too: frames counted while the page becomes visible between two display updates must not read an
    // unstarted clock.
    elapsed.start();
    timer = new QTimer(this);
    timer->setInterval(1500);
    connect(timer, &QTimer::timeout, this, &FpsWidget::updateFpsDisplay);
    timer->start();
}

void FpsWidget::updateFps()
{
    if (!label->isVisible())
        return;
    const qint64 now = elapsed.nsecsElapsed();
    if (firstFrame) {
        firstFrame = false;
    } else {
        const double sampleUs = double(now - lastFrameNs) / 1000.0;
        // The divisor grows to 30, so early samples form a plain mean and later ones weigh 1/30
        // each. Samples of 16000 and 20000 µs average 18000, shown as 55.56.
        const int n = qMin(frameCount, 30);
        averageFrameUs = sampleUs / n + averageFrameUs * (n - 1) / n;
    }
    lastFrameNs = now;
    ++frameCount;
}

void FpsWidget::updateFpsDisplay()
{
    if (label->isVisible() && frameCount > 1 && averageFrameUs > 0)
        label->setText(QStringLiteral("FPS: ") + QString::number(1000000.0 / averageFrameUs, 'f', 2));
    updateVisibility();
}

void FpsWidget::updateVisibility()
{
    label->setVisible(
        SettingsStore::instance()->isOn(SettingsKeys::TESSIK_FPS_COUNTER, SettingsKeys::DEFAULT_TESSIK_FPS_COUNTER));
    // isVisible is also false under a hidden parent, so coming back with the page restarts the
    // measurement too.
    if (label->isVisible() && !wasVisible)
        resetMeasurement();
    wasVisible = label->isVisible();
}

void FpsWidget::resetMeasurement()
{
    firstFrame = true;
    averageFrameUs = 0;
    frameCount = 0;
    elapsed.start();
}
