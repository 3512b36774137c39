#pragma once

#include "platform/desktop/window/SearchWindow.h"
#include "services/CLI.h"
#include "services/UpdateMetadata.h"
#include "update/DeviceUpdateManager.h"

#include <QApplication>
#include <QColor>
#include <QPointer>
#include <QString>
#include <QThread>

class DFUDeviceManager;
class DeviceManager;
class FirmwareUpdateWindow;
class GameHost;
class GenericAlertBox;
class QuitSignalWatcher;
class TermsOfServiceWindow;
class UpdateManager;
class Window;

// The application object: builds and owns the long-lived objects of the shell, wires them together, and holds the
// update check, the reader scan and the DFU scan back until the terms of use stand accepted. Its destructor takes
// them down in a fixed order (shutdown(), also run by the destructor) before qMain ends crash reporting and SDL. GUI
// thread only.
class VistrelApp : public QApplication
{
    Q_OBJECT

public:
    static constexpr int SaveBackupToastMs = 10000;

    VistrelApp(int& argc, char** argv);
    ~VistrelApp() override;

    // Ends the input, worker and reader threads, the shared reader registry's entry of this process and the DFU scan,
    // in that order; the main window must be gone or shut down (Window::shutdown), and a window still standing is
    // first cut off from all of them. Once done, nothing of the shell runs any more. Repeatable once done; a call
    // while one is under way (from a loop it runs) returns at once.
    void shutdown();

    // The start-up check qMain runs before the event loop: false (end with status 1, after the normal shutdown) when
    // the terms were declined, "reset-settings" could not write the emptied store, the shared reader registry could
    // not be set up or the game view has no usable OpenGL, else the command line's answer.
    // After a quit request during start-up the event loop ends at once with status 0, or the check fails when a
    // device test was asked for (it never ran).
    bool processCLI();

    // The display went away: like a quit request, the game's save is kept (bounded), but nothing is shown or closed
    // and no loop is asked to end; qMain's own end follows at once. False when the save could not be kept.
    bool handleDisplayLost();

    bool isTermsDeclined() const { return termsDeclined; }

    const CLI& getCLI() const { return cli; }
    QThread* getWorkerThread() { return &workerThread; }
    UpdateManager* getUpdateManager() const { return updateManager; }
    DeviceManager* getDeviceManager() const { return deviceManager; }
    DFUDeviceManager* getDFUDeviceManager() const { return dfuDeviceManager; }
    DeviceUpdateManager* getDeviceUpdateManager() const { return deviceUpdateManager; }
    // Null until the main window is built.
    GameHost* getGameHost() const { return gameHost; }
    // The start-up windows are built when first asked for; the search window stays gone once the user closed it.
    SearchWindow* getSearchWindow();
    FirmwareUpdateWindow* getFirmwareUpdateWindow();
    Window* getWindow() const;
    TermsOfServiceWindow* getTermsOfServiceWindow();
    // The ownerless start-up windows built so far, for qMain to end while the application object exists.
    QList<QPointer<QWidget>> builtStartupWindows() const;

signals:
    void onReady();
    void onRequestApplicationUpdate(UpdateMetadata::Application metadata);

public slots:
    void setAppAttributes();
    void handleUpdateMetadata();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initDeviceManager();
    void initCLI();
    void applyReaderOptions();
    void initStylesheet();
    void applyDarkTheme(const QColor& window, const QColor& text, const QColor& base, const QColor& accent,
                        const QColor& disabled);
    void connectObjects();
    void showFirmwareUpdateResult(bool success, DeviceUpdateManager::FailureReason reason);
    void showSaveBackupFailure(const QString& vaultFolder);
    void showGameSaveWriteCut(const QString& title, const QString& message);
    // Puts the open box over the first of the search, main and firmware windows that is up, or on its own when none
    // is: a window hidden under it would take it out of sight with it. Run again whenever one of them shows or hides.
    void placeGameSaveWriteCutAlert();
    void handleQuitRequest();
    void handleIncompatibleDriver();
    void detachWindows();

    CLI cli;
    QThread workerThread;
    UpdateManager* updateManager = nullptr;
    DeviceManager* deviceManager = nullptr;
    DFUDeviceManager* dfuDeviceManager = nullptr;
    DeviceUpdateManager* deviceUpdateManager = nullptr;
    // A child of the application object: it outlives every window it is handed to.
    GameHost* gameHost = nullptr;
    // Guarded: the search window deletes itself when the user closes it.
    QPointer<SearchWindow> searchWindow;
    bool searchWindowBuilt = false;
    FirmwareUpdateWindow* firmwareUpdateWindow = nullptr;
    // Guarded: the main window deletes itself when closed, and queued reader signals may still arrive after that.
    QPointer<Window> window;
    TermsOfServiceWindow* termsOfServiceWindow = nullptr;
    // Reports SIGTERM, SIGINT and SIGHUP, caught from the start of qMain on, so that they end the program through the
    // normal shutdown; one that came before the terms window would show keeps the window from being shown at all.
    QuitSignalWatcher* quitSignalWatcher = nullptr;
    bool quitRequested = false;
    bool shuttingDown = false;
    bool termsDeclined = false;
    bool resetFailed = false;
    // The shared reader registry or OpenGL for the game view is not available: the program ends with status 1.
    bool startFailed = false;
    bool saveBackupFailureShown = false;
    // Until the user closes it.
    QPointer<GenericAlertBox> gameSaveWriteCutAlert;
    bool gameSaveWriteCutPlacementQueued = false;
    bool constructed = false;
};
