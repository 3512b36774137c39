#include "platform/desktop/window/FirmwareUpdateWindow.h"

#include <QLabel>
#include <QVBoxLayout>

FirmwareUpdateWindow::FirmwareUpdateWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("firmwareUpdateWindow"));
    setWindowTitle(tr("Vistrel - Firmware Update"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* message = new QLabel(tr("Updating the reader's firmware. Keep the reader connected."), central);
    message->setObjectName(QStringLiteral("firmwareUpdateMessage"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    layout->addStretch();
    layout->addWidget(message);
    layout->addStretch();
    setCentralWidget(central);
    resize(480, 320);
}
