#pragma once

#include "platform/desktop/widgets/ClickableLabel.h"

class QEnterEvent;
class QEvent;

// One entry of a controls-bar list; the object name carries its state for the stylesheet.
class EmulatorControlsDropdownLabel : public ClickableLabel
{
    Q_OBJECT

public:
    explicit EmulatorControlsDropdownLabel(QWidget* parent = nullptr);

    static const QString ActiveObjectName;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
