#pragma once

#include "platform/desktop/pages/DraggablePhotoLabel.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QUrl>

// Drags a filled photo out of its label as a user's pointer would and cancels the drag once it runs: what the drag
// carried, or nothing when no drag started.
inline QList<QUrl> dragPhotoOut(DraggablePhotoLabel* label)
{
    QList<QUrl> dragged;
    QTimer::singleShot(0, label, [label, &dragged] {
        if (QTest::qWaitFor([label] { return label->findChild<QDrag*>() != nullptr; }, 5000))
            dragged = label->findChild<QDrag*>()->mimeData()->urls();
        QDrag::cancel();
    });
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(10 + QApplication::startDragDistance(), 10),
                     label->mapToGlobal(QPointF(10 + QApplication::startDragDistance(), 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    return dragged;
}
