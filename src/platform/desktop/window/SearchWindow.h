#pragma once

#include <QMainWindow>

// Asks the user to connect a reader; shown while no reader is found.
class SearchWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit SearchWindow(QWidget* parent = nullptr);
};
