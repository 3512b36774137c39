#pragma once

#include <QComboBox>

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

// A selector without keyboard focus that reports a left press before its popup opens and draws its text elided on
// the right, so that a long controller name stays inside the box.
class ClickableComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ClickableComboBox(QWidget* parent = nullptr);

signals:
    void onClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
