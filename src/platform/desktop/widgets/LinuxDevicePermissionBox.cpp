/*
 * Tells Linux users that the serial port could not be opened and links to a tutorial on granting
 * access.
 */
#include "platform/desktop/widgets/LinuxDevicePermissionBox.h"

#include "platform/desktop/widgets/supportlinks.h"

LinuxDevicePermissionBox::LinuxDevicePermissionBox(QWidget* parent) : TranlatableMessageBox(parent)
{
    setUpFixedBox(QStringLiteral("linuxPermissionDialog"), Qt::RichText, QMessageBox::Close, QMessageBox::Close,
                  QMessageBox::Critical);
}

void LinuxDevicePermissionBox::retranslate()
{
    setText(tr("Permission denied. Unable to open device."));
    // The sentence is joined from separately translated pieces: the link markup stays out of the
    // translations, and the spaces around the link come from the literals.
    setInformativeText(
        tr("Please make sure you configure your Linux system to allow unprivileged access to serial ports.") +
        QStringLiteral("<br><br>") + tr("Follow this") +
        QStringLiteral(" <a href=\"%1\">").arg(supportlinks::linuxSerialAccessArticle()) + tr("tutorial") +
        QStringLiteral("</a> ") + tr("to configure your Tessik device.") + QStringLiteral("<br>"));
}
