/*
 * Binds the widgets of one transfer command to the reader's controller and keeps the little state
 * that tells this page's run from another's. The worker chooses files and launches, the grid and
 * the data view display progress, and the page itself turns the final signal into a message. The
 * device manager may be null, which leaves the page without connections to a reader. The parts
 * handed out by the getters belong to the page through Qt parentage and die with it.
 */
#pragma once

#include "device/DeviceProperties.h"

#include <QColor>
#include <QString>
#include <QWidget>

class AutoWrappingLabel;
class DataFlowWidget;
class DeviceBase;
class DeviceManager;
class Emulator;
class GameHost;
class ManagePageOperation;
class ProgressGridWidget;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// One page of the DATA tab: the page of one transfer command, with its START/STOP button above a strip holding the
// progress grid, the cartridge's title, the data-flow view and the checksum. The outcome of its own operation is
// shown as a toast; a failed save upload also stays in the notification list.
class ManagePage : public QWidget
{
    Q_OBJECT

public:
    // Applies to all toasts of the page except that of a failed save upload, which stays until
    // closed.
    static constexpr int ToastDurationMs = 3000;

    ManagePage(GameHost* host, Emulator* emulator, DeviceManager* deviceManager, DeviceProperties::Command command,
               QWidget* parent = nullptr);
    ~ManagePage() override;

    DeviceProperties::Command getCommand() const { return command; }
    ManagePageOperation* getOperation() const { return operation; }
    ProgressGridWidget* getProgressGrid() const { return progressGrid; }
    DataFlowWidget* getDataFlow() const { return dataFlow; }
    bool isLaunched() const { return launched; }

signals:
    // Emitted when the button is unchecked; it reaches the controller's stopReadGame().
    void onStopReadGame();

public slots:
    void setTheme(QColor color);
    int getPageIndex() const { return pageIndex; }
    QPushButton* getPageActionButton() const { return actionButton; }
    void setPageIndex(int index) { pageIndex = index; }
    void setCurrentViewPageIndex(int index) { currentViewPageIndex = index; }
    void setTitle(QString title);
    void setDescription(QString description);
    void updateMetadata();
    // Does nothing unless the given command is the page's own.
    void cleanup(DeviceProperties::Command command);
    void handleOperationSuccess(DeviceProperties::Command command);
    void handleOperationFailure(DeviceProperties::Command command);
    void handleActiveDeviceChange(DeviceBase* oldDevice, DeviceBase* newDevice);
    void buildDataDetailText();
    void closeFileDialogs();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showInFolder(const QString& path);
    void handleActionClicked(bool checked);
    void handleLaunch();
    void handleRefused();
    void handleReaderGone();
    void showFailureToast(bool saveWasKept);

    Emulator* emulator = nullptr;
    DeviceManager* deviceManager = nullptr;
    DeviceProperties::Command command;
    QPushButton* actionButton = nullptr;
    QLabel* title = nullptr;
    AutoWrappingLabel* description = nullptr;
    QVBoxLayout* pageLayout = nullptr;
    QVBoxLayout* columnLayout = nullptr;
    QHBoxLayout* detailLayout = nullptr;
    QVBoxLayout* detailTextLayout = nullptr;
    QWidget* column = nullptr;
    QWidget* detailContainer = nullptr;
    QWidget* detailText = nullptr;
    AutoWrappingLabel* cartridgeTitle = nullptr;
    QLabel* checksum = nullptr;
    ManagePageOperation* operation = nullptr;
    ProgressGridWidget* progressGrid = nullptr;
    DataFlowWidget* dataFlow = nullptr;
    int pageIndex = 0;
    int currentViewPageIndex = 0;
    // Fixes the width of the button column and of the detail strip alike, which keeps the two
    // aligned.
    int stripWidth = 1100;
    // Copy of the worker's target path, taken at launch because the worker clears its own first.
    QString launchedPath;
    // True from a launch the controller accepted until cleanup().
    bool launched = false;
    // Set when the controller reports the old save as backed up during this page's upload; it
    // selects the failure message.
    bool saveKept = false;
};
