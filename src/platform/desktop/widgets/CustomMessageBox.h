#pragma once

#include <QMessageBox>

// The styled message box the stylesheet selects by class name; it shows our own pictures, never Qt's standard icons.
class CustomMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    explicit CustomMessageBox(QWidget* parent = nullptr);

    // Every box of the family calls this last in its constructor.
    static void setIconType(QMessageBox* box, QMessageBox::Icon icon);
};
