#pragma once

#include "platform/desktop/settings/InputDisplayBase.h"

class QMouseEvent;

// The SN reader's mouse: a button's element is shown while it is held.
class InputMouseDisplay : public InputDisplayBase
{
    Q_OBJECT

public:
    InputMouseDisplay(const QString& prefix, QWidget* parent = nullptr);

public slots:
    void mousePress(QMouseEvent* event);
    void mouseRelease(QMouseEvent* event);

protected:
    void initialize() override;
    void setupElements() override;
};
