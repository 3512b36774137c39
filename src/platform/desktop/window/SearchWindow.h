#pragma once

#include <QMainWindow>

class QLabel;
class QSvgWidget;
class QVBoxLayout;

// Shown while no reader is connected. Deletes itself when the user closes it.
class SearchWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit SearchWindow(QWidget* parent = nullptr);

    void retranslate();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* m_centralWidget = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QLabel* m_searching = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_support = nullptr;
    QSvgWidget* m_animation = nullptr;
};
