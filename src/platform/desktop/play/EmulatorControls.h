/*
 * Declares a widget that joins a bar of buttons, pop-up lists for shaders, cameras and savestates,
 * and the handling of mouse input over the game. What the user does leaves as signals, so
 * receivers connect to this class and need not know its layout. State from outside comes back
 * through public slots such as updateSavestateSlot and refreshShaders. The private part keeps what
 * both directions share: the shown, suppressed and capture flags, the timers and the pointer
 * motion gathered so far.
 */
#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

// Forward declarations are enough here because the class holds these types only through pointers,
// so including this header does not pull in theirs.
class Emulator;
class EmulatorControlsDropdownWidget;
class QFileSystemWatcher;
class SavestateDropdownWidget;
class QHBoxLayout;
class QPushButton;
class QTimer;
class QVBoxLayout;
class RAAchievementsWindow;
class ShaderLibrary;
class TogglableChangingButton;
class VolumeController;

// The transparent layer over the game view: the auto-hiding controls bar at its bottom, and the mouse over the game
// turned into relative motion and libretro pointer positions.
class EmulatorControls : public QWidget
{
    Q_OBJECT

public:
    // The constants ending in Ms are milliseconds, so 3250 is three and a quarter seconds.
    // WidthFraction and Opacity are shares of one.
    static constexpr int HideDelayMs = 3250;
    static constexpr int MouseEndDelayMs = 10;
    static constexpr int ResetCooldownMs = 2000;
    static constexpr int BarHeight = 50;
    static constexpr double WidthFraction = 0.6;
    static constexpr double Opacity = 0.7;
    static constexpr int FastForwardMultiplier = 2;
    static constexpr int DefaultVolume = 75;

    EmulatorControls(Emulator* emulator, QWidget* parent = nullptr);
    ~EmulatorControls() override;

    void clearSpeedButtons();
    void stopHiddenModes();
    void applyButtonSettings();
    void setSuppressed(bool suppressed);
    // Shortens the pause after a reset during which the reset button does nothing, for tests.
    void setResetCooldown(int milliseconds) { resetCooldownMs = milliseconds; }
    // Starts out true, so a reset is possible before any cooldown has run.
    bool isResetAllowed() const { return resetAllowed; }
    RAAchievementsWindow* getAchievementsWindow() const;
    QWidget* getBar() const { return bar; }
    // Reads the class's own flag, which is separate from QWidget::isVisible(); the two are not
    // interchangeable.
    bool isShown() const { return shown; }
    bool isCaptureMode() const { return captureMode; }
    QPoint getVirtualCursor() const { return virtualCursor; }
    EmulatorControlsDropdownWidget* getShaderDropdown() const { return shaderDropdown; }
    EmulatorControlsDropdownWidget* getCameraDropdown() const { return cameraDropdown; }
    SavestateDropdownWidget* getSavestateDropdown() const { return savestateDropdown; }

    // The play view connects, reads and clicks these directly.
    TogglableChangingButton* playButton = nullptr;
    // These pointers are null until the widgets are created, so code that runs early in
    // construction must not use them.
    TogglableChangingButton* fastForwardButton = nullptr;
    TogglableChangingButton* rewindButton = nullptr;
    TogglableChangingButton* fullscreenButton = nullptr;
    VolumeController* volumeController = nullptr;
    QPushButton* pipButton = nullptr;
    QPushButton* mouseButton = nullptr;
    QPushButton* shadersButton = nullptr;
    QPushButton* savestateButton = nullptr;
    QPushButton* settingsButton = nullptr;
    QPushButton* resetButton = nullptr;
    QPushButton* cameraButton = nullptr;
    QPushButton* achievementsButton = nullptr;

signals:
    // These are signals despite the "on" prefix: this class emits them, and other objects connect
    // their handlers to them.
    void onFullscreenToggle(bool checked);
    void onSoftwareResetPress(bool checked);
    // The multiplier travels with the signal, so a receiver need not read FastForwardMultiplier
    // itself.
    void onFastForwardPress(bool checked, int targetFastForwardMultiplier);
    void onRewindPress(bool checked);
    void onShaderChange(QString name);
    void onSavestateDropdownToggle(bool opened);
    void onSaveStateRequest();
    void onLoadStateRequest();
    void onDeleteStateRequest();
    void onSavestateSlotSelected(int slot);
    void onShow();
    void onHide();
    // Carries two pairs in one signal: x and y for the motion, absoluteX and absoluteY for the
    // pointer position, so a receiver can use whichever its input device needs.
    void onMouseMoveEvent(int x, int y, int absoluteX, int absoluteY);
    void onMousePressEvent(bool leftButtonPressed, bool rightButtonPressed, bool middleButtonPressed);
    void onMouseReleaseEvent(bool leftButtonPressed, bool rightButtonPressed, bool middleButtonPressed);
    void onMouseEndEvent();
    void onPiPEnabled();
    void onPiPDisabled();

public slots:
    // Hides QWidget::show(), which is not virtual and returns nothing. A call through a QWidget
    // pointer runs the base version instead and skips whatever this one does, so callers need the
    // EmulatorControls type; the same holds for hide().
    bool show();
    bool hide(bool force);
    // The plain form is the unforced one. Since hide is overloaded, a connect by member pointer
    // has to pick a version with qOverload.
    bool hide() { return hide(false); }
    void reset();
    void disable();
    void enable();
    void updateDropdownPosition();
    void refreshShaders();
    void updateSavestateSlot(int slot);
    void updateSavestateStates(QList<bool> hasState);
    void restartTimer();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setupButton(QPushButton* button, const QString& name, QSize iconSize);
    void buildBar();
    void hideLists();
    bool isPointerOverControls() const;
    void autoHide();
    void handleRewindClicked(bool checked);
    void handleFastForwardClicked(bool checked);
    void handleFullscreenClicked(bool checked);
    void handleResetClicked(bool checked);
    void handleShadersClicked(bool checked);
    void handleCameraClicked(bool checked);
    void handleSavestateClicked(bool checked);
    void handleMouseClicked();
    void handleAchievementsClicked();
    void recordMotion(QPoint delta);
    QPoint pointerPosition(QPoint position) const;
    // Static, so it can work only on the button it is given and reads no state of the bar.
    static void resetButtonTo(TogglableChangingButton* button, bool checked);

    void createLists();
    void toggleList(QWidget* list, QPushButton* button);
    void handleShaderSelected(const QString& name);
    void handleCameraPatternSelected(const QString& name);
    void applyShaderScan();
    void validateSelectedShader();
    void selectStoredShader();

    Emulator* emulator = nullptr;
    // The braces start all three points at (0, 0), so slots not yet written add nothing to a sum.
    std::array<QPoint, 3> motionRing{};
    int ringIndex = 0;
    QPoint relativeMotion;
    QPoint virtualCursor;
    bool shown = false;
    bool suppressed = false;
    bool captureMode = false;
    bool resetAllowed = true;
    // Each instance begins with the 2000 ms constant; setResetCooldown changes only this copy, so
    // other instances keep theirs.
    int resetCooldownMs = ResetCooldownMs;
    QTimer* hideTimer = nullptr;
    QTimer* mouseEndTimer = nullptr;
    QVBoxLayout* outerLayout = nullptr;
    QHBoxLayout* barLayout = nullptr;
    QWidget* bar = nullptr;
    // A QPointer turns null by itself when the window is destroyed, so test it before each use
    // instead of keeping a raw copy.
    QPointer<RAAchievementsWindow> achievementsWindow;

    QFileSystemWatcher* shaderWatcher = nullptr;
    ShaderLibrary* shaderLibrary = nullptr;
    EmulatorControlsDropdownWidget* shaderDropdown = nullptr;
    EmulatorControlsDropdownWidget* cameraDropdown = nullptr;
    SavestateDropdownWidget* savestateDropdown = nullptr;
};
