#include "platform/desktop/settings/SettingsWindowComboBox.h"

#include <QWheelEvent>

SettingsWindowComboBox::SettingsWindowComboBox(QWidget* parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void SettingsWindowComboBox::wheelEvent(QWheelEvent* event)
{
    // Ignored, the event goes on to the parents, where the scroll area takes it.
    event->ignore();
}
