#pragma once

#include "services/VidPidPairs.h"

#include <QLabel>
#include <QString>

class QMouseEvent;

// A label that reports a left-button press (not the release) with itself as the sender.
class ClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget* parent = nullptr);

    // Shows a game control's bound code for an input device; the object name becomes the control's name, by which
    // the controls editor finds and saves its labels. Reader type and port do not change what is shown.
    void setBinding(const QString& deviceIdentifier, VidPidPairs::Pid type, int port, const QString& gameControlName,
                    int code);
    // Whether an axis direction may be bound to the control (0) or not (1); -1 when the label shows no binding.
    int axisRule() const { return m_axisRule; }

signals:
    void onClicked(ClickableLabel* sender);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_axisRule = -1;
};
