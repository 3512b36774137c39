/*
 * Builds one card and runs it through its life: fade in, wait, scroll the texts that are too wide,
 * hold, and report completion. The scroll delay timer starts the marquee, which sets titleDone and
 * descriptionDone, while the check timer polls these flags together with the minimum display time
 * and emits scrollComplete. The owner then calls hideAnimated, and hideAnimationFinished tells it
 * that the card may be deleted. A new viewport width sends the card through the waiting and
 * scrolling again.
 */
#include "platform/desktop/play/NotificationWidget.h"

#include "platform/desktop/widgets/uiutil.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

NotificationWidget::NotificationWidget(const QByteArray& iconData, const QString& title, const QString& description,
                                       int viewportWidth, const QString& extraInfo, QWidget* parent)
    : QWidget(parent), viewportWidth(viewportWidth)
{
    mainLayout = new QHBoxLayout;
    infoLayout = new QVBoxLayout;
    infoWidget = new QWidget(this);
    titleContainer = new QWidget(this);
    descriptionContainer = new QWidget(this);
    // The two text labels sit in their containers without a layout, which would otherwise fight
    // the animations over their position. The container clips whatever sticks out.
    titleLabel = new QLabel(titleContainer);
    descriptionLabel = new QLabel(descriptionContainer);
    iconLabel = new QLabel(this);
    extraInfoLabel = new QLabel(this);

    opacityEffect = new QGraphicsOpacityEffect(this);
    fadeAnimation = new QPropertyAnimation(opacityEffect, "opacity", this);
    titleScroll = new QPropertyAnimation(titleLabel, "pos", this);
    descriptionScroll = new QPropertyAnimation(descriptionLabel, "pos", this);
    checkTimer = new QTimer(this);
    scrollDelayTimer = new QTimer(this);
    scrollDelayTimer->setSingleShot(true);

    setAttribute(Qt::WA_StyledBackground);
    setGraphicsEffect(opacityEffect);

    uiutil::setObjectAndAccessibleName(this, infoWidget, QStringLiteral("infoWidget"));
    infoLayout->setContentsMargins(0, 0, 0, 0);
    infoLayout->setSpacing(infoSpacing);
    uiutil::setObjectAndAccessibleName(this, titleContainer, QStringLiteral("titleContainer"));
    titleContainer->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setText(title);
    uiutil::setObjectAndAccessibleName(this, titleLabel, QStringLiteral("title"));
    uiutil::setObjectAndAccessibleName(this, descriptionContainer, QStringLiteral("descriptionContainer"));
    descriptionContainer->setAttribute(Qt::WA_TransparentForMouseEvents);
    descriptionLabel->setTextFormat(Qt::PlainText);
    descriptionLabel->setText(description);
    uiutil::setObjectAndAccessibleName(this, descriptionLabel, QStringLiteral("description"));
    infoLayout->addWidget(titleContainer);
    infoLayout->addWidget(descriptionContainer);
    infoWidget->setLayout(infoLayout);

    const QPixmap icon = uiutil::decodeIcon(iconData, iconSize);
    if (!icon.isNull()) {
        iconLabel->setPixmap(icon);
        iconLabel->setFixedSize(iconSize, iconSize);
    } else {
        // An empty label would still take the row's spacing.
        iconLabel->hide();
    }
    extraInfoLabel->setTextFormat(Qt::PlainText);
    extraInfoLabel->setText(extraInfo);
    extraInfoLabel->setVisible(!extraInfo.isEmpty());
    uiutil::setObjectAndAccessibleName(this, extraInfoLabel, QStringLiteral("extraInfo"));
    mainLayout->addWidget(iconLabel);
    mainLayout->addWidget(infoWidget);
    mainLayout->addStretch();
    if (!extraInfo.isEmpty())
        mainLayout->addWidget(extraInfoLabel);
    mainLayout->setContentsMargins(margin, margin, margin, margin);
    setLayout(mainLayout);

    opacityEffect->setOpacity(0.0);
    fadeAnimation->setDuration(fadeDuration);
    fadeAnimation->setEasingCurve(QEasingCurve::OutCubic);
    // One animation serves both fades, so the opacity reached tells them apart: 1 means the card
    // has just appeared, 0 that it has faded out.
    connect(fadeAnimation, &QPropertyAnimation::finished, this, [this] {
        if (opacityEffect->opacity() != 0.0)
            return;
        hide();
        emit hideAnimationFinished();
    });

    updateSizes();

    // The minimum display time counts from construction, not from showAnimated.
    shownTimer.start();
    checkTimer->setInterval(checkInterval);
    connect(checkTimer, &QTimer::timeout, this, &NotificationWidget::checkCompletion);
    checkTimer->start();

    // Without any text no marquee will run to set the flags, so they are set here.
    if (!title.isEmpty() || !description.isEmpty())
        startScrollDelay();
    else
        titleDone = descriptionDone = true;

    // An explicit hide keeps the card from being shown when it is added to a visible layout;
    // showAnimated has to do that.
    hide();
}

void NotificationWidget::showAnimated()
{
    show();
    fadeAnimation->setStartValue(0.0);
    fadeAnimation->setEndValue(1.0);
    fadeAnimation->start();
}

void NotificationWidget::hideAnimated()
{
    // A running fade is not restarted: it takes the new ends and carries on from its elapsed time.
    fadeAnimation->setStartValue(1.0);
    fadeAnimation->setEndValue(0.0);
    fadeAnimation->start();
}

void NotificationWidget::setExtraInfo(const QString& text)
{
    extraInfoLabel->setText(text);
    extraInfoLabel->setVisible(!text.isEmpty());
}

// Gives the texts what the margins, icon and extra info leave over. A viewport of 1000 makes a
// card of 700; less margins of 20, an icon of 32 and a gap of 10, the texts get 638, or 568 beside
// an extra info 60 wide.
void NotificationWidget::updateSizes()
{
    cardWidth = int(widthFactor * viewportWidth);
    setFixedWidth(cardWidth);
    const QMargins margins = mainLayout->contentsMargins();
    const int iconWidth = iconLabel->isHidden() ? 0 : iconLabel->width();
    int availableWidth = cardWidth - (margins.left() + margins.right()) - iconWidth - gap;
    if (!extraInfoLabel->text().isEmpty())
        availableWidth -= gap + extraInfoLabel->sizeHint().width();
    availableWidth = qMax(0, availableWidth);

    const std::pair<QLabel*, QWidget*> texts[] = {{titleLabel, titleContainer},
                                                  {descriptionLabel, descriptionContainer}};
    for (const auto& [label, container] : texts) {
        // The label takes the full width of its text while the container gets only the available
        // width; the difference is what the marquee has to scroll.
        label->adjustSize();
        const int height = label->sizeHint().height();
        if (label->text().isEmpty() || height < 1) {
            container->hide();
        } else {
            container->setFixedSize(availableWidth, height);
            container->show();
        }
    }
    infoWidget->setFixedWidth(availableWidth);
}

void NotificationWidget::startScrollDelay()
{
    // Each call connects anew, so the former connection has to go or startMarquee would run
    // several times per timeout.
    scrollDelayTimer->disconnect(this);
    connect(scrollDelayTimer, &QTimer::timeout, this, &NotificationWidget::startMarquee);
    scrollDelayTimer->start(scrollDelay);
}

void NotificationWidget::startMarquee()
{
    scrollLabelIfNeeded(titleLabel, titleContainer, titleScroll, titleDone);
    scrollLabelIfNeeded(descriptionLabel, descriptionContainer, descriptionScroll, descriptionDone);
}

// Compares sizes set by updateSizes, which therefore has to run first.
bool NotificationWidget::fits(const QLabel* label, const QWidget* container)
{
    return label->text().isEmpty() || label->width() <= container->width();
}

void NotificationWidget::scrollLabelIfNeeded(QLabel* label, QWidget* container, QPropertyAnimation* animation,
                                             bool& done)
{
    if (fits(label, container)) {
        done = true;
        return;
    }
    // The reference outlives this call because it is bound to a member flag. Calling
    // checkCompletion at once starts the hold without waiting for the next tick.
    const auto complete = [this, &done] {
        done = true;
        checkCompletion();
    };
    const int distance = label->width() - container->width();
    if (distance < 1) {
        complete();
        return;
    }
    // Drops the handler left by an earlier scroll, so that one finish is handled once.
    animation->disconnect(this);
    animation->setStartValue(QPoint(0, 0));
    animation->setEndValue(QPoint(-distance, 0));
    // Pixels over pixels per second, in milliseconds: 120 pixels at 50 per second take 2400 ms.
    animation->setDuration(distance * 1000 / scrollSpeed);
    animation->setEasingCurve(QEasingCurve::Linear);
    animation->setLoopCount(1);
    connect(animation, &QPropertyAnimation::finished, this, complete);
    animation->start();
}

// Emits once the minimum time has passed and both texts have been done for the hold time. A text
// overhanging by 200 pixels waits 2500 ms, scrolls for 4000 and holds for 1000, so the card
// completes after about 7500 ms; a short text is bound by the 5000 ms minimum.
void NotificationWidget::checkCompletion()
{
    if (!minShown && shownTimer.elapsed() >= minDisplay)
        minShown = true;
    if (titleDone && descriptionDone && !holdStarted) {
        holdTimer.start();
        holdStarted = true;
    }
    if (minShown && titleDone && descriptionDone && holdTimer.elapsed() >= hold) {
        // Stopping the timer keeps the signal from being repeated at every tick.
        checkTimer->stop();
        emit scrollComplete();
    }
}

void NotificationWidget::updateViewportWidth(int width)
{
    viewportWidth = width;
    // The new sizes have to be in place before fits is asked below.
    updateSizes();
    scrollDelayTimer->stop();
    titleScroll->stop();
    descriptionScroll->stop();
    titleLabel->move(0, 0);
    descriptionLabel->move(0, 0);
    // The card starts its display time over, even if it had already completed; the check timer may
    // have stopped by then and is started again.
    titleDone = descriptionDone = minShown = holdStarted = false;
    shownTimer.restart();
    if (!checkTimer->isActive())
        checkTimer->start();
    // A text that fits counts as done at once, without the scroll delay.
    titleDone = fits(titleLabel, titleContainer);
    descriptionDone = fits(descriptionLabel, descriptionContainer);
    if (!titleDone || !descriptionDone)
        startScrollDelay();
}
