/*
 * Declares a window that is built once and refilled from the device manager's active device. Child
 * widgets belong to their Qt parents; the icon and the two legal windows are deleted by the
 * destructor.
 */
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPixmap>

class DeviceManager;
class LegalTextWindow;
class QLabel;
class QSvgWidget;
class QVBoxLayout;

// The small window with the connected reader's picture, name, versions and serial number, the legal notice and the
// links to the two legal texts, whose windows it owns.
class AboutWindow : public QMainWindow
{
    Q_OBJECT

public:
    AboutWindow(DeviceManager* deviceManager, QWidget* parent = nullptr);
    ~AboutWindow() override;

    // Changes nothing when there is no active device.
    void updateDeviceInfo();
    void retranslate();

    // This window keeps ownership of both, so the pointers are valid only as long as it exists.
    LegalTextWindow* getNoticesWindow() const { return noticesWindow; }
    LegalTextWindow* getLicenseWindow() const { return licenseWindow; }
    QPixmap getIllustration() const { return illustration; }

signals:
    // Emitted on each close, before the window disappears.
    void onClose();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setupLinks();
    void setupLayout();
    void setObjectNames();
    void setupLegalWindows();
    void setDeviceIllustration(QString deviceType);

    QWidget* central = nullptr;
    // Not owned and may be null. It is asked again at each show and language change, so it has to
    // outlive this window's use.
    DeviceManager* deviceManager = nullptr;
    QVBoxLayout* mainLayout = nullptr;
    QLabel* connectedDeviceName = nullptr;
    QLabel* deviceSerial = nullptr;
    QLabel* softwareVersion = nullptr;
    QLabel* firmwareVersion = nullptr;
    QLabel* coreVersion = nullptr;
    // The selectable labels in display order; the device name is not among them.
    QList<QLabel*> propertyLabels;
    QLabel* noticesLink = nullptr;
    QLabel* licenseLink = nullptr;
    QLabel* copyright = nullptr;
    LegalTextWindow* noticesWindow = nullptr;
    LegalTextWindow* licenseWindow = nullptr;
    QIcon* illustrationIcon = nullptr;
    // The picture last set on imageLabel; null when the device type has none.
    QPixmap illustration;
    QLabel* imageLabel = nullptr;
    QWidget* properties = nullptr;
    QSvgWidget* brand = nullptr;
};
