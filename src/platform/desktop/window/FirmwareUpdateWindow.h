#pragma once

#include <QMainWindow>

class QLabel;
class QMovie;
class QVBoxLayout;

// Shown while a reader in DFU mode is connected, that is while its firmware is being written.
class FirmwareUpdateWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit FirmwareUpdateWindow(QWidget* parent = nullptr);

    void retranslate();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* m_centralWidget = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QMovie* m_movie = nullptr;
    QLabel* m_animation = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_support = nullptr;
};
