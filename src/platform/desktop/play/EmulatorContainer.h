#pragma once

#include "platform/common/ViewportInfo.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

class Emulator;
class EmulatorControls;
class FpsWidget;
class GameHost;
class NotificationAreaWidget;
class QGridLayout;
class RAController;
class QStackedLayout;
class RAFeedbackWidget;
class SettingsWindow;

// The play view: the game view with the controls bar, the in-game cards and the
// counters stacked over it. It ties the bar, the hotkeys and the achievements
// to the emulation host, whose signals arrive queued from "RetroThread".
class EmulatorContainer : public QWidget
{
    Q_OBJECT

public:
    static const QString RewindPreset;

    EmulatorContainer(GameHost* host, Emulator* emulator, SettingsWindow* settingsWindow, QWidget* parent = nullptr);

    Emulator* getEmulator() const { return emulator; }
    EmulatorControls* getControls() const { return controls; }
    NotificationAreaWidget* getNotificationArea() const { return notificationArea; }
    FpsWidget* getFpsWidget() const { return fpsWidget; }
    RAFeedbackWidget* getRAFeedback() const { return raFeedback; }
    void setControlsVisible(bool visible);
    // The game picture as the view shows it now, as PNG; empty when the view has none.
    QByteArray grabThumbnail();

signals:
    void onPiPEnabled();
    void onPiPDisabled();

public slots:
    void handlePlayPauseToggle();
    void handleSavestateDropdownToggle(bool opened);
    void toggleFullscreen(bool checked);
    void enableFullscreen();
    void disableFullscreen();

private:
    void connectControls();
    void connectResults();
    void connectHotkeys();
    void connectAchievements();
    void handleEmulatorReady();
    void applyControlSettings();
    void handleResizeGL(ViewportInfo info);
    void resetAchievementsView();
    void handleGameLoadCompleted(QByteArray iconData, QString title, QString description);
    void refreshAchievementsHeader(QByteArray iconData);
    void handleSaveStateSuccess(int slot);
    void handleLoadStateSuccess(int slot);
    void handleDeleteStateSuccess(int slot);
    void showStateFailure(const QString& title, int slot, const QString& error);
    QString slotTimestampText(int slot);
    void buildOverlay();

    GameHost* host = nullptr;
    Emulator* emulator = nullptr;
    EmulatorControls* controls = nullptr;
    SettingsWindow* settingsWindow = nullptr;
    QStackedLayout* stack = nullptr;
    NotificationAreaWidget* notificationArea = nullptr;
    FpsWidget* fpsWidget = nullptr;
    RAFeedbackWidget* raFeedback = nullptr;
    QWidget* overlay = nullptr;
    QGridLayout* overlayGrid = nullptr;
    QPointer<RAController> achievements;
};
