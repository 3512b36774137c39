#include "platform/desktop/widgets/ScopedWindowFlags.h"

namespace {

// Changing the flags hides a widget; only one that was shown is shown again.
void applyFlags(QWidget* widget, Qt::WindowFlags flags)
{
    const bool visible = widget->isVisible();
    widget->setWindowFlags(flags);
    if (visible)
        widget->show();
}

} // namespace

ScopedWindowFlags::ScopedWindowFlags(QWidget* widget, const QList<Qt::WindowType>& flags) : widget(widget)
{
    if (!widget)
        return;
    previousFlags = widget->windowFlags();
    Qt::WindowFlags added = previousFlags;
    for (Qt::WindowType flag : flags)
        added |= flag;
    applyFlags(widget, added);
}

ScopedWindowFlags::~ScopedWindowFlags()
{
    if (widget)
        applyFlags(widget, previousFlags);
}
