#pragma once

#include <QPoint>

class QGraphicsOpacityEffect;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The frame the controls bar's pop-up lists share: a black rounded wrapper around a scroll area that shows the
// entries widget.
namespace dropdownutil {

struct Frame
{
    QVBoxLayout* outerLayout = nullptr;
    QVBoxLayout* entriesLayout = nullptr;
    QWidget* entries = nullptr;
    QWidget* wrapper = nullptr;
    QScrollArea* scrollArea = nullptr;
    QGraphicsOpacityEffect* opacityEffect = nullptr;
};

Frame buildFrame(QWidget* list, float opacity);
void finishFrame(const Frame& frame, bool verticalScrollBar);
void addSeparator(const Frame& frame);
// Centred horizontally on `anchor` (in the container's coordinates), its bottom 10 px above the container.
void placeAbove(QWidget* list, QWidget* container, QPoint anchor);

} // namespace dropdownutil
