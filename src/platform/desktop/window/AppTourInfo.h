#pragma once

#include "platform/desktop/window/AppTour.h"

#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QUrl>

#include <cstdint>

class QHBoxLayout;
class QVBoxLayout;

// The tour's callout: a title, a text, a step counter and two buttons in a rounded box whose arrow points at the
// step's widget. Without a widget it has no arrow and sits in the middle of its parent.
class AppTourInfo : public QDialog
{
    Q_OBJECT

public:
    AppTourInfo(const AppTour::Step& step, QWidget* parent = nullptr);

    void setProgressText(const QString& text) { progressLabel->setText(text); }
    void setNextButtonText(const QString& text) { nextButton->setText(text); }
    void setSkipButtonText(const QString& text) { skipButton->setText(text); }

    // 0 unset, 1 below the widget with the arrow on top, 2 above it with the arrow at the bottom.
    uint8_t verticalPlacement() const { return vertical; }
    // 0 unset, 1 arrow near the left end, 2 arrow near the right end.
    uint8_t horizontalPlacement() const { return horizontal; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setupLayout();
    void setupObjectNames();
    void setupConnections();
    void updateSize();
    void updatePosition();
    int calculateX(const QPoint& target);
    int calculateY(const QPoint& target);
    void updateMargins();

    QVBoxLayout* mainLayout = nullptr;
    QLabel* descriptionLabel = nullptr;
    QHBoxLayout* headerLayout = nullptr;
    QWidget* header = nullptr;
    QLabel* progressLabel = nullptr;
    QLabel* titleLabel = nullptr;
    QUrl link;
    QHBoxLayout* buttonsLayout = nullptr;
    QWidget* buttons = nullptr;
    QPushButton* nextButton = nullptr;
    QPushButton* skipButton = nullptr;
    QWidget* target = nullptr;
    uint8_t vertical = 0;
    uint8_t horizontal = 0;
    double arrowInset = 6.5;
    double arrowHeight = 12.0;
    double arrowWidth = 20.0;
    double borderWidth = 1.0;
    QColor borderColor{QStringLiteral("#424242")};
    QColor fillColor{QStringLiteral("#282828")};
    int minimumWidth = 330;
    int minimumHeight = 150;
    int contentMargin = 10;
};
