#include "platform/desktop/window/SearchWindow.h"

#include <QLabel>
#include <QVBoxLayout>

SearchWindow::SearchWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("searchWindow"));
    setWindowTitle(tr("Vistrel"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* title = new QLabel(tr("Connect your reader"), central);
    title->setObjectName(QStringLiteral("searchWindowTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* hint = new QLabel(tr("Plug a Tessik reader into a USB port and insert a cartridge."), central);
    hint->setObjectName(QStringLiteral("searchWindowHint"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(hint);
    layout->addStretch();
    setCentralWidget(central);
    resize(480, 320);
}
