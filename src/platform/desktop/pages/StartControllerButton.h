#pragma once

#include <QColor>
#include <QPushButton>

class QTimer;

// The START/STOP button of the launcher page. It only holds its state; the page decides what a press does.
class StartControllerButton : public QPushButton
{
    Q_OBJECT

public:
    StartControllerButton(QWidget* parent, const QString& text);

    bool isStart() const { return m_isStart; }
    void retranslate();

public slots:
    void enable();
    void disable();
    void toggle();
    void reset();
    void setTheme(QColor color);

protected:
    void changeEvent(QEvent* event) override;

private:
    bool m_isStart = true;
    QTimer* m_enableTimer = nullptr;
    int m_enableDelayMs = 500;
};
