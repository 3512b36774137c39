/*
 * Shows the active device's picture, name, versions and serial number, with links that open two
 * legal texts in windows of their own. The constructor builds all widgets once; after that only
 * their contents change. retranslate() sets the fixed texts and ends in updateDeviceInfo(), which
 * also runs at each show, so a device connected in the meantime appears. Closing the window emits
 * onClose(), which closes both legal windows with it.
 */
#include "platform/desktop/window/AboutWindow.h"

#include "device/DeviceBase.h"
#include "device/DeviceManager.h"
#include "platform/desktop/widgets/uiutil.h"
#include "platform/desktop/window/LegalTextWindow.h"
#include "services/BuildInfo.h"

#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace {

const QSize illustrationSize(200, 200);
const QString placeholderIllustration = QStringLiteral(":/illustrations/placeholder-carts.svg");
const QString brandLogo = QStringLiteral(":/icons/brand-logo.svg");

// The "#" target leads nowhere: a click is handled through the label's linkActivated signal. The
// text is escaped because it goes into HTML, so "A & B" becomes "A &amp; B".
QString linkAnchor(const QString& text)
{
    return QStringLiteral("<a href=\"#\" style=\"color: #BABABA; text-decoration: underline;\">") +
           text.toHtmlEscaped() + QStringLiteral("</a>");
}

} // namespace

AboutWindow::AboutWindow(DeviceManager* deviceManager, QWidget* parent)
    : QMainWindow(parent), deviceManager(deviceManager)
{
    central = new QWidget(this);
    mainLayout = new QVBoxLayout(central);

    connectedDeviceName = new QLabel(this);
    deviceSerial = new QLabel(this);
    softwareVersion = new QLabel(this);
    firmwareVersion = new QLabel(this);
    coreVersion = new QLabel(this);
    // This is also the order on screen. setupLayout() makes these labels selectable and
    // mousePressEvent() takes the focus from them, so a new property label belongs in this list.
    propertyLabels = {softwareVersion, firmwareVersion, coreVersion, deviceSerial};
    copyright = new QLabel(this);

    // The links must exist before setupLayout() places them, and setObjectNames() needs the
    // widgets that both calls create.
    setupLinks();
    setupLayout();
    setObjectNames();
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setCentralWidget(central);
    // Has to come before retranslate(), which sets the titles of both legal windows.
    setupLegalWindows();

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(32, 32, 32, 255));
    setPalette(palette);
    setAutoFillBackground(true);
    mainLayout->setContentsMargins(20, 20, 20, 20);
    retranslate();
    // The height is taken once, from the texts set just above, and stays the same when the
    // language or the device changes later.
    setFixedSize(300, sizeHint().height());
}

// The icon is not a QObject and the legal windows are created with a null parent, so Qt's
// parent-child cleanup does not reach them.
AboutWindow::~AboutWindow()
{
    delete illustrationIcon;
    delete noticesWindow;
    delete licenseWindow;
}

void AboutWindow::setupLinks()
{
    noticesLink = new QLabel(this);
    licenseLink = new QLabel(this);
    for (QLabel* link : {noticesLink, licenseLink}) {
        link->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse |
                                      Qt::LinksAccessibleByKeyboard);
        // With this off, the label emits linkActivated instead of handing "#" to the desktop to
        // open.
        link->setOpenExternalLinks(false);
    }
}

void AboutWindow::setupLayout()
{
    // Stays in place until updateDeviceInfo() first finds an active device.
    illustrationIcon = new QIcon(placeholderIllustration);
    illustration = illustrationIcon->pixmap(illustrationSize);
    imageLabel = new QLabel(this);
    imageLabel->setPixmap(illustration);
    imageLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    connectedDeviceName->setAlignment(Qt::AlignCenter);

    auto* links = new QWidget(this);
    auto* linksLayout = new QHBoxLayout(links);
    linksLayout->addWidget(licenseLink);
    linksLayout->addWidget(noticesLink);
    linksLayout->setContentsMargins(0, 0, 0, 0);
    links->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    properties = new QWidget(this);
    auto* propertiesLayout = new QVBoxLayout(properties);
    for (QLabel* label : propertyLabels) {
        propertiesLayout->addWidget(label);
        // These labels show a text cursor because their text can be selected and copied.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setCursor(Qt::IBeamCursor);
    }
    propertiesLayout->setAlignment(Qt::AlignLeft);
    properties->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    copyright->setAlignment(Qt::AlignCenter);
    copyright->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    brand = new QSvgWidget(brandLogo, this);
    brand->setFixedHeight(50);
    // The widget's height is fixed while its width follows the column; without this the logo would
    // be stretched to fill it.
    brand->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);

    mainLayout->setSpacing(10);
    mainLayout->addWidget(imageLabel, 0, Qt::AlignHCenter);
    mainLayout->addWidget(connectedDeviceName);
    mainLayout->addWidget(properties, 0, Qt::AlignHCenter);
    mainLayout->addWidget(brand);
    mainLayout->addWidget(copyright);
    mainLayout->addWidget(links, 0, Qt::AlignHCenter);
    mainLayout->setAlignment(Qt::AlignTop);
}

void AboutWindow::setObjectNames()
{
    uiutil::setObjectAndAccessibleName(this, connectedDeviceName, QStringLiteral("connectedDeviceName"));
    uiutil::setObjectAndAccessibleName(this, deviceSerial, QStringLiteral("deviceSerial"));
    uiutil::setObjectAndAccessibleName(this, softwareVersion, QStringLiteral("softwareVersion"));
    uiutil::setObjectAndAccessibleName(this, firmwareVersion, QStringLiteral("firmwareVersion"));
    uiutil::setObjectAndAccessibleName(this, coreVersion, QStringLiteral("coreVersion"));
    uiutil::setObjectAndAccessibleName(this, copyright, QStringLiteral("copyright"));
    uiutil::setObjectAndAccessibleName(this, noticesLink, QStringLiteral("notices"));
    uiutil::setObjectAndAccessibleName(this, licenseLink, QStringLiteral("license"));
    uiutil::setObjectAndAccessibleName(this, imageLabel, QStringLiteral("imageContainer"));
    uiutil::setObjectAndAccessibleName(this, properties, QStringLiteral("properties"));
    uiutil::setObjectAndAccessibleName(this, brand, QStringLiteral("brand"));
}

void AboutWindow::setupLegalWindows()
{
    noticesWindow = new LegalTextWindow(QStringLiteral(":/text/license.txt"), nullptr);
    licenseWindow = new LegalTextWindow(QStringLiteral(":/text/terms.txt"), nullptr);
    // The two slots run in the order they are connected. show() does nothing for a window that is
    // already visible, so raise() is what brings it forward from behind others.
    connect(noticesLink, &QLabel::linkActivated, noticesWindow, &QWidget::show);
    connect(noticesLink, &QLabel::linkActivated, noticesWindow, &QWidget::raise);
    connect(licenseLink, &QLabel::linkActivated, licenseWindow, &QWidget::show);
    connect(licenseLink, &QLabel::linkActivated, licenseWindow, &QWidget::raise);
    connect(this, &AboutWindow::onClose, noticesWindow, &QWidget::close);
    connect(this, &AboutWindow::onClose, licenseWindow, &QWidget::close);
}

void AboutWindow::retranslate()
{
    setWindowTitle(tr("About"));
    noticesWindow->setWindowTitle(tr("Copyright Notices"));
    licenseWindow->setWindowTitle(tr("Software License Agreement"));
    copyright->setText(tr("Vistrel and Tessik are trademarks of Corvane.<br>All rights reserved."));
    noticesLink->setText(linkAnchor(tr("Copyright Notices")));
    licenseLink->setText(linkAnchor(tr("Software License")));
    // The device labels contain translated words too, so they are rebuilt along with the fixed
    // texts.
    updateDeviceInfo();
}

void AboutWindow::updateDeviceInfo()
{
    DeviceBase* device = deviceManager ? deviceManager->getActiveDevice() : nullptr;
    // Without a device the labels and picture keep their last contents, so the window goes on
    // showing a reader that has been disconnected.
    if (!device)
        return;
    connectedDeviceName->setText(device->getProductName());
    // Each arg() fills the lowest marker left, so the name goes to %0 and the build number to %4:
    // version 1.4.2 with build 77 ends in "v1.4.2 (77)".
    softwareVersion->setText(QStringLiteral("%0: v%1.%2.%3 (%4)")
                                 .arg(tr("Vistrel"))
                                 .arg(buildinfo::versionMajor)
                                 .arg(buildinfo::versionMinor)
                                 .arg(buildinfo::versionPatch)
                                 .arg(QLatin1String(buildinfo::buildNumber)));
    const VersionProperties::Version firmware = device->getDeviceFirmwareVersion();
    // The last marker takes a suffix only while the device is not streaming: firmware 2.0.1 then
    // reads "v2.0.1 (NS)", otherwise "v2.0.1".
    firmwareVersion->setText(QStringLiteral("%0: v%1.%2.%3%4")
                                 .arg(tr("Firmware"))
                                 .arg(firmware.major)
                                 .arg(firmware.minor)
                                 .arg(firmware.patch)
                                 .arg(device->isStreaming() ? QString() : QStringLiteral(" (NS)")));
    // Passing both texts in one arg() call fills the markers in a single pass, so a "%" inside the
    // serial number is not taken for a marker.
    deviceSerial->setText(QStringLiteral("%0: %1").arg(tr("Serial"), device->getSerialNumber()));
    const VersionProperties::Version core = device->getCoreFirmwareVersion();
    coreVersion->setText(
        QStringLiteral("%0: v%1.%2.%3").arg(tr("System")).arg(core.major).arg(core.minor).arg(core.patch));
    setDeviceIllustration(device->getDeviceType());
}

// Replaces the picture with the one named after the device type: "abc" looks for "abc-front.svg".
// Without such a file the icon is empty and its pixmap null, which clears the previous device's
// picture instead of leaving it beside the new name.
void AboutWindow::setDeviceIllustration(QString deviceType)
{
    delete illustrationIcon;
    const QString path = QStringLiteral(":/illustrations/") + deviceType + QStringLiteral("-front.svg");
    // Not every reader has a picture; the SVG loader would warn about the missing file.
    illustrationIcon = QFile::exists(path) ? new QIcon(path) : new QIcon();
    illustration = illustrationIcon->pixmap(illustrationSize);
    imageLabel->setPixmap(illustration);
}

void AboutWindow::mousePressEvent(QMouseEvent* event)
{
    // Labels with selectable text handle their own mouse presses, so this runs for clicks
    // elsewhere in the window. Losing the focus also drops a selection left in a label.
    if (event->button() == Qt::LeftButton) {
        for (QLabel* label : propertyLabels)
            label->clearFocus();
    }
    QMainWindow::mousePressEvent(event);
}

void AboutWindow::closeEvent(QCloseEvent* event)
{
    // Emitted before the event is accepted, so the legal windows are asked to close while this one
    // is still visible.
    emit onClose();
    event->accept();
}

void AboutWindow::showEvent(QShowEvent* event)
{
    // The active device may have changed while the window was hidden.
    updateDeviceInfo();
    // Without an active window the position is left as it is.
    uiutil::centerOnActiveWindow(this);
    event->accept();
}

void AboutWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Also renames the two legal windows, whose titles are set from here.
        retranslate();
        return;
    }
    QMainWindow::changeEvent(event);
}
