#pragma once

#include "platform/desktop/settings/InputDisplayBase.h"

class QMouseEvent;

// The SN reader's light gun: the held buttons together name one element, so pressing left and right shows turbo
// alone, and a combination without an element shows nothing.
class InputLightgunDisplay : public InputDisplayBase
{
    Q_OBJECT

public:
    InputLightgunDisplay(const QString& prefix, QWidget* parent = nullptr);

public slots:
    void mousePress(QMouseEvent* event);
    void mouseRelease(QMouseEvent* event);
    void cleanup() override;

protected:
    void initialize() override;
    void setupElements() override;

private:
    int m_pressedButtons = 0;
};
