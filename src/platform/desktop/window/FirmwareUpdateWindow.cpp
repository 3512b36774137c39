/*
 * Shows an animation, a progress bar and a support link while firmware is being written. The
 * constructor builds the whole window hidden; follow() then ties it to a DFUDeviceManager, whose
 * signals show the window and move the bar. Each show made by the program resets the bar, and a
 * language change renews the texts without touching the progress.
 */
#include "platform/desktop/window/FirmwareUpdateWindow.h"

#include "platform/desktop/widgets/supportlinks.h"
#include "platform/desktop/widgets/uiutil.h"

#include "update/DFUDevice.h"
#include "update/DFUDeviceManager.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QShowEvent>
#include <QVBoxLayout>

FirmwareUpdateWindow::FirmwareUpdateWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("firmwareUpdateWindow"));
    m_centralWidget = new QWidget(this);
    m_layout = new QVBoxLayout();
    m_movie = new QMovie(QStringLiteral(":/animations/flashing.gif"), QByteArray(), this);
    m_animation = new QLabel(this);
    m_title = new QLabel(this);
    m_progress = new QProgressBar(this);
    m_description = new QLabel(this);
    m_support = new QLabel(this);

    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(375, 500);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(3, 3, 3));
    setPalette(background);
    setAutoFillBackground(true);
    // CustomizeWindowHint drops the default title bar buttons and no close button hint is added
    // back, so the title bar offers no close button during the update.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);

    m_animation->setMovie(m_movie);
    m_animation->setScaledContents(true);
    m_animation->setFixedSize(125, 125);
    m_movie->setScaledSize(m_animation->size());
    m_movie->start();

    for (QLabel* label : {m_title, m_description, m_support}) {
        label->setAlignment(Qt::AlignCenter);
    }
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(true);
    m_progress->setFixedWidth(250);
    // Rich text and external links together let the anchor set in retranslate() open on a click
    // without a slot of our own.
    m_support->setTextFormat(Qt::RichText);
    m_support->setOpenExternalLinks(true);

    m_layout->setContentsMargins(20, 20, 20, 20);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_animation, 0);
    m_layout->addWidget(m_title, 0);
    m_layout->addWidget(m_progress, 0);
    m_layout->addWidget(m_description, 0);
    m_layout->addWidget(m_support, 0);
    m_layout->setAlignment(Qt::AlignCenter);
    m_layout->setAlignment(m_animation, Qt::AlignCenter);
    m_layout->setAlignment(m_progress, Qt::AlignCenter);
    // Setting the layout hands it to the central widget, which also becomes the parent of the
    // widgets created above with this window as parent.
    m_centralWidget->setLayout(m_layout);
    setCentralWidget(m_centralWidget);

    uiutil::setObjectAndAccessibleName(this, m_animation, QStringLiteral("animation"));
    uiutil::setObjectAndAccessibleName(this, m_title, QStringLiteral("title"));
    uiutil::setObjectAndAccessibleName(this, m_progress, QStringLiteral("progress"));
    uiutil::setObjectAndAccessibleName(this, m_description, QStringLiteral("description"));
    uiutil::setObjectAndAccessibleName(this, m_support, QStringLiteral("support"));
    retranslate();
    hide();
}

void FirmwareUpdateWindow::retranslate()
{
    m_title->setText(tr("Updating..."));
    m_description->setText(tr("This may take up to a minute,\nplease do not disconnect the device."));
    m_support->setText(supportlinks::supportAnchor(tr("Not working?")));
}

void FirmwareUpdateWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}

// Call this before the manager starts reporting: signals sent earlier are not replayed, so a
// reader already found would not bring the window up.
void FirmwareUpdateWindow::follow(DFUDeviceManager* manager)
{
    connect(manager, &DFUDeviceManager::onConnected, this, &QWidget::show);
    connect(manager, &DFUDeviceManager::onProgress, this, &FirmwareUpdateWindow::handleProgress);
}

int FirmwareUpdateWindow::getProgress() const
{
    return m_progress->value();
}

void FirmwareUpdateWindow::handleProgress(QString dfuDeviceName, int percent)
{
    Q_UNUSED(dfuDeviceName);
    // QProgressBar ignores a value outside its range and would keep the old one; clamping turns
    // 130 into 100 and -5 into 0.
    m_progress->setValue(qBound(0, percent, 100));
}

// Spontaneous show events come from the window system, for example on restoring a minimised
// window, and must keep the current progress. Calling show() on a visible window sends no event,
// so it does not reset the bar either.
void FirmwareUpdateWindow::showEvent(QShowEvent* event)
{
    // Each reader's run starts from an empty bar.
    if (!event->spontaneous())
        m_progress->setValue(0);
    QMainWindow::showEvent(event);
}
