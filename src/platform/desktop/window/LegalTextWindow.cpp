/*
 * Shows one text file in a fixed-size window with a vertical scroll bar. The constructor reads the
 * file once into a wrapping label and puts that label in a scroll area. Showing the window centres
 * it, and closing it is announced through onClose.
 */
#include "platform/desktop/window/LegalTextWindow.h"

#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/ScrollAreaWidget.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

LegalTextWindow::LegalTextWindow(const QString& path, QWidget* parent) : QWidget(parent)
{
    setFixedSize(600, 800);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    label = new AutoWrappingLabel(this);
    uiutil::setObjectAndAccessibleName(this, label, QStringLiteral("legalText"));
    label->setMargin(10);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    readFromFileIntoLabel(path, label);

    auto* scroll = new ScrollAreaWidget(this);
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    scroll->scrollArea()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->scrollArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The label follows the width of the view; with the horizontal bar off, long lines have to
    // wrap to be readable.
    scroll->scrollArea()->setWidgetResizable(true);
    scroll->contentLayout()->addWidget(label);
    scroll->contentLayout()->setContentsMargins(0, 0, 0, 0);
    scroll->outerLayout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

// If the file cannot be opened, the label keeps its text, which at construction means an empty
// window and a debug message. The bytes are read as UTF-8.
void LegalTextWindow::readFromFileIntoLabel(const QString& path, AutoWrappingLabel* label)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Could not open file" << path << "for reading";
        return;
    }
    label->setText(QString::fromUtf8(file.readAll()));
}

void LegalTextWindow::closeEvent(QCloseEvent* event)
{
    // Emitted before the event is accepted, so listeners run while the window is still open.
    emit onClose();
    event->accept();
}

void LegalTextWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    uiutil::centerOnActiveWindow(this);
}
