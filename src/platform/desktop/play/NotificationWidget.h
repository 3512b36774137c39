/*
 * Declares the card together with the timers, flags and animations that carry it from one phase to
 * the next. The owner creates it, calls showAnimated, waits for scrollComplete, calls hideAnimated
 * and deletes it after hideAnimationFinished.
 */
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QWidget>

class QGraphicsOpacityEffect;
class QHBoxLayout;
class QLabel;
class QPropertyAnimation;
class QTimer;
class QVBoxLayout;

// One in-game card: fades in, scrolls a text too wide for it once, and after its minimum display time tells its
// owner that it may go. Texts are shown as plain text: they come from the achievements service.
class NotificationWidget : public QWidget
{
    Q_OBJECT

public:
    NotificationWidget(const QByteArray& iconData, const QString& title, const QString& description, int viewportWidth,
                       const QString& extraInfo, QWidget* parent = nullptr);

    void showAnimated();
    void hideAnimated();
    void setExtraInfo(const QString& text);
    void updateViewportWidth(int width);
    // Looks at the texts alone: it can be true before the minimum display time or the hold has
    // passed.
    bool isScrollComplete() const { return titleDone && descriptionDone; }
    int getCardWidth() const { return cardWidth; }

signals:
    // Sent after the fade-out, when the card is already hidden.
    void hideAnimationFinished();
    // May be sent again after updateViewportWidth, which restarts the display.
    void scrollComplete();

private:
    void updateSizes();
    void startScrollDelay();
    void startMarquee();
    // The finish handler keeps a reference to `done`, so it must be a member of this card.
    void scrollLabelIfNeeded(QLabel* label, QWidget* container, QPropertyAnimation* animation, bool& done);
    void checkCompletion();
    static bool fits(const QLabel* label, const QWidget* container);

    QHBoxLayout* mainLayout = nullptr;
    QVBoxLayout* infoLayout = nullptr;
    QWidget* infoWidget = nullptr;
    QWidget* titleContainer = nullptr;
    QWidget* descriptionContainer = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* descriptionLabel = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* extraInfoLabel = nullptr;
    int viewportWidth = 0;
    int cardWidth = 0;
    QGraphicsOpacityEffect* opacityEffect = nullptr;
    QPropertyAnimation* fadeAnimation = nullptr;
    QPropertyAnimation* titleScroll = nullptr;
    QPropertyAnimation* descriptionScroll = nullptr;
    QElapsedTimer shownTimer;
    // Valid only while holdStarted is true; it runs from the moment both texts were done.
    QElapsedTimer holdTimer;
    QTimer* checkTimer = nullptr;
    QTimer* scrollDelayTimer = nullptr;
    bool titleDone = false;
    bool descriptionDone = false;
    bool minShown = false;
    bool holdStarted = false;

    // Times are in milliseconds, scrollSpeed in pixels per second and the sizes in pixels.
    static constexpr int scrollDelay = 2500;
    static constexpr int scrollSpeed = 50;
    static constexpr int minDisplay = 5000;
    static constexpr int hold = 1000;
    static constexpr int fadeDuration = 300;
    static constexpr int checkInterval = 100;
    static constexpr int margin = 10;
    static constexpr int gap = 10;
    static constexpr int infoSpacing = 5;
    static constexpr int iconSize = 32;
    // The card's share of the viewport width.
    static constexpr float widthFactor = 0.7f;
};
