#pragma once

#include <QLabel>

class QMouseEvent;

// A label that reports a left-button press (not the release) with itself as the sender.
class ClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget* parent = nullptr);

signals:
    void onClicked(ClickableLabel* sender);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
