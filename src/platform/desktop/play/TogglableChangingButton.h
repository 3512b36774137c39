#pragma once

#include <QPushButton>
#include <QSize>
#include <QString>

// A flat, checkable icon button of the controls bar whose icon shows its checked state.
class TogglableChangingButton : public QPushButton
{
    Q_OBJECT

public:
    TogglableChangingButton(const QString& name, QSize iconSize, bool initialState, QWidget* parent = nullptr);

    static QString iconPath(const QString& name, bool state);

public slots:
    void switchIcon(bool state);
    // Only the icon returns to the initial state: callers follow it with setChecked.
    void reset();

private:
    QSize buttonIconSize;
    QString name;
    bool initialState = false;
};
