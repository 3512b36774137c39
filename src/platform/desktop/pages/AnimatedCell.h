/*
 * Declares a fixed-size widget with two colours exposed as Qt properties, so that
 * QPropertyAnimation can drive them by name. Callers either set the colours directly or let
 * animateTo fade both together.
 */
#pragma once

#include <QColor>
#include <QWidget>

class QPropertyAnimation;

// One square of the progress grid; it draws itself and fades its two colours.
class AnimatedCell : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)

public:
    static const QColor EmptyBackground;
    static const QColor EmptyBorder;

    explicit AnimatedCell(QWidget* parent = nullptr);

    QColor backgroundColor() const { return background; }
    QColor borderColor() const { return border; }
    void setBackgroundColor(const QColor& color);
    void setBorderColor(const QColor& color);
    // Fades from the colours now shown; a duration of 0 or less applies the new ones at once.
    void animateTo(const QColor& newBackground, const QColor& newBorder, int durationMs);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background = EmptyBackground;
    QColor border = EmptyBorder;
    QPropertyAnimation* backgroundAnimation = nullptr;
    QPropertyAnimation* borderAnimation = nullptr;
};
