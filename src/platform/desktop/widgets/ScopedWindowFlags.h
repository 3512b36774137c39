#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// Adds window flags to a widget for as long as the scope lives and puts its own flags back at the end.
class ScopedWindowFlags
{
public:
    ScopedWindowFlags(QWidget* widget, const QList<Qt::WindowType>& flags);
    ~ScopedWindowFlags();

    ScopedWindowFlags(const ScopedWindowFlags&) = delete;
    ScopedWindowFlags& operator=(const ScopedWindowFlags&) = delete;

private:
    QPointer<QWidget> widget;
    Qt::WindowFlags previousFlags;
};
