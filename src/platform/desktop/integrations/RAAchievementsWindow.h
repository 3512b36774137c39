#pragma once

#include <QMainWindow>

// The achievements window of the running game.
class RAAchievementsWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit RAAchievementsWindow(QWidget* parent = nullptr);
};
