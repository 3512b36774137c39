#pragma once

#include <QMainWindow>

// Shown while a reader in DFU mode is connected, that is while its firmware is being written.
class FirmwareUpdateWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit FirmwareUpdateWindow(QWidget* parent = nullptr);
};
