#pragma once

#include <QMainWindow>

class DFUDeviceManager;
class QLabel;
class QMovie;
class QProgressBar;
class QVBoxLayout;

// Shown while a reader in DFU mode is connected, that is while its firmware is being written.
class FirmwareUpdateWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit FirmwareUpdateWindow(QWidget* parent = nullptr);

    void retranslate();
    // Shows the window when a reader in DFU mode is found and its progress in the bar.
    void follow(DFUDeviceManager* manager);
    int getProgress() const;

public slots:
    void handleProgress(QString dfuDeviceName, int percent);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_centralWidget = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QMovie* m_movie = nullptr;
    QLabel* m_animation = nullptr;
    QLabel* m_title = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_support = nullptr;
};
