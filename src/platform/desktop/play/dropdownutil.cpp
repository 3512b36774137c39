/*
 * Builds the frame of a pop-up list in two steps, with the caller's filling in between. buildFrame
 * creates the parts, the caller adds rows and separators to entriesLayout, and finishFrame nests
 * the entries in the scroll area, that in the wrapper and the wrapper in the list. placeAbove
 * works from the list's current size, so it belongs after any resizing.
 */
#include "platform/desktop/play/dropdownutil.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

namespace dropdownutil {

// The parts are parented to the list or handed to one of its widgets, so Qt deletes them with it.
// Frame holds plain pointers and can be copied.
Frame buildFrame(QWidget* list, float opacity)
{
    Frame frame;
    frame.outerLayout = new QVBoxLayout(list);
    frame.outerLayout->setContentsMargins(0, 0, 0, 0);
    frame.outerLayout->setAlignment(Qt::AlignLeft);

    frame.entriesLayout = new QVBoxLayout();
    frame.entriesLayout->setContentsMargins(0, 0, 0, 0);
    frame.entriesLayout->setSpacing(2);
    frame.entriesLayout->setAlignment(Qt::AlignTop);

    frame.entries = new QWidget(list);
    frame.entries->setObjectName(QStringLiteral("container"));
    frame.entries->setLayout(frame.entriesLayout);
    frame.entries->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);

    frame.wrapper = new QWidget(list);
    frame.wrapper->setObjectName(QStringLiteral("scrollWrapper"));
    frame.wrapper->setStyleSheet(QStringLiteral("background: black; border-radius: 10px;"));
    auto* wrapperLayout = new QVBoxLayout(frame.wrapper);
    wrapperLayout->setContentsMargins(0, 0, 0, 0);
    wrapperLayout->setSpacing(0);

    frame.scrollArea = new QScrollArea(list);

    frame.opacityEffect = new QGraphicsOpacityEffect(list);
    frame.opacityEffect->setOpacity(opacity);
    // The effect applies to the list as a whole, so rows and text fade along with the black
    // background.
    list->setGraphicsEffect(frame.opacityEffect);

    list->setFocusPolicy(Qt::NoFocus);
    list->setAttribute(Qt::WA_AlwaysStackOnTop);
    return frame;
}

void finishFrame(const Frame& frame, bool verticalScrollBar)
{
    QScrollArea* area = frame.scrollArea;
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->horizontalScrollBar()->setEnabled(false);
    area->setVerticalScrollBarPolicy(verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area->setContentsMargins(0, 0, 0, 0);
    // Lets the holder follow the size of the area instead of keeping its own.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    area->setStyleSheet(QStringLiteral("QScrollArea { padding-top: 10px; padding-bottom: 10px; }"));

    auto* holder = new QWidget();
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(10, 0, 10, 0);
    // This moves the entries from the list into the holder, and setWidget then gives the
    // parentless holder to the area.
    holderLayout->addWidget(frame.entries);
    area->setWidget(holder);

    frame.wrapper->layout()->addWidget(area);
    frame.outerLayout->addWidget(frame.wrapper);
}

void addSeparator(const Frame& frame)
{
    auto* separator = new QFrame(frame.entries);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setStyleSheet(QStringLiteral("background-color: #444; margin: 5px 10px;"));
    separator->setFixedHeight(1);
    frame.entriesLayout->addWidget(separator);
}

void placeAbove(QWidget* list, QWidget* container, QPoint anchor)
{
    const QPoint origin = container ? container->pos() : QPoint();
    // With the container at (100, 600), the anchor at (200, 0) and a list of 300 by 250, the list
    // goes to (150, 340) and ends at y 590. Without a container the origin is (0, 0).
    list->move(origin.x() + anchor.x() - list->width() / 2, origin.y() + anchor.y() - list->height() - 10);
}

} // namespace dropdownutil
