#include "platform/desktop/play/EmulatorContainer.h"

#include "emulation/RetroCore.h"
#include "emulation/RewindManager.h"
#include "emulation/SavestateManager.h"
#include "input/ActionHotkeySettings.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/window/uiutil.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QDebug>
#include <QImage>
#include <QSaveFile>
#include <QVBoxLayout>

const QString EmulatorContainer::RewindPreset = QStringLiteral(":/shaders/rewind.glslp");

EmulatorContainer::EmulatorContainer(Emulator* emulator, SettingsWindow* settingsWindow, QWidget* parent)
    : QWidget(parent), emulator(emulator)
{
    Q_UNUSED(settingsWindow);
    uiutil::setObjectAndAccessibleName(this, this, QStringLiteral("emulatorContainer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!emulator)
        return;
    layout->addWidget(emulator);

    connect(emulator, &Emulator::onReady, this, &EmulatorContainer::handleEmulatorReady);
    connect(emulator, &Emulator::onShutdown, this, &EmulatorContainer::handleEmulatorShutdown);
    RewindManager* rewind = RewindManager::instance();
    connect(rewind, &RewindManager::onStartRewind, this, &EmulatorContainer::handleStartRewind);
    connect(rewind, &RewindManager::onStopRewind, this, &EmulatorContainer::handleStopRewind);
    connect(SavestateManager::instance(), &SavestateManager::onSaveStateSuccess, this,
            &EmulatorContainer::handleSaveStateSuccess);
    connectHotkeys();
}

void EmulatorContainer::connectHotkeys()
{
    ActionHotkeySettings* hotkeys = ActionHotkeySettings::instance();
    RetroCore* core = RetroCore::instance();
    // A pause or resume ends the speed changes: the resumed game runs at its normal pace.
    connect(hotkeys, &ActionHotkeySettings::pauseResumeAction, this, [this, core] {
        fastForwarding = false;
        rewinding = false;
        if (core->isPaused())
            core->resume();
        else
            core->pause();
    });
    // Restart, fast forward and rewind act only while the user's options show their buttons.
    SettingsStore* store = SettingsStore::instance();
    connect(hotkeys, &ActionHotkeySettings::restartAction, this, [store, core] {
        if (store->isOn(SettingsKeys::TESSIK_SOFT_RESET_ENABLED, SettingsKeys::DEFAULT_TESSIK_SOFT_RESET_ENABLED))
            QMetaObject::invokeMethod(core, &RetroCore::restart, Qt::QueuedConnection);
    });
    connect(hotkeys, &ActionHotkeySettings::fastForwardAction, this, [this, store, core] {
        if (!store->isOn(SettingsKeys::TESSIK_FAST_FORWARD_ENABLED, SettingsKeys::DEFAULT_TESSIK_FAST_FORWARD_ENABLED))
            return;
        fastForwarding = !fastForwarding;
        const bool on = fastForwarding;
        QMetaObject::invokeMethod(
            core, [core, on] { core->setSpeedMultiplier(on, 2); }, Qt::QueuedConnection);
    });
    connect(hotkeys, &ActionHotkeySettings::rewindAction, this, [this, store, core] {
        if (!store->isOn(SettingsKeys::TESSIK_REWIND_ENABLED, SettingsKeys::DEFAULT_TESSIK_REWIND_ENABLED))
            return;
        rewinding = !rewinding;
        const bool on = rewinding;
        // The host ends a fast forward when rewinding starts.
        if (on)
            fastForwarding = false;
        QMetaObject::invokeMethod(
            core, [core, on] { core->toggleRewind(on); }, Qt::QueuedConnection);
    });
    connect(hotkeys, &ActionHotkeySettings::fullscreenAction, this, [this] {
        if (emulator)
            emit emulator->onFullscreenToggle(!window()->isFullScreen());
    });
}

void EmulatorContainer::handleEmulatorReady()
{
    RewindManager::instance()->setEnabled(!RetroCore::instance()->isHardcoreModeActive());
    ActionHotkeySettings::instance()->setGameRunning(true);
}

void EmulatorContainer::handleEmulatorShutdown()
{
    fastForwarding = false;
    rewinding = false;
    ActionHotkeySettings::instance()->setGameRunning(false);
}

void EmulatorContainer::handleStartRewind(double speed, const QString& shaderFile)
{
    Q_UNUSED(speed);
    const QString preset = shaderFile.isEmpty() ? RewindPreset : shaderFile;
    if (!emulator->appendOverlayShader(preset))
        qWarning() << "Failed to add the rewind overlay" << preset;
}

void EmulatorContainer::handleStopRewind()
{
    rewinding = false;
    emulator->removeOverlayShader();
}

void EmulatorContainer::handleSaveStateSuccess(int slot)
{
    saveThumbnail(SavestateManager::instance()->getThumbnailPath(slot));
}

bool EmulatorContainer::saveThumbnail(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QImage image = emulator->grabFramebuffer();
    if (image.isNull())
        return false;
    // The viewport counts rows from the bottom, as OpenGL does; the grabbed image counts them from the top.
    const ViewportInfo info = emulator->getViewportInfo();
    const QRect picture(info.x, image.height() - info.y - info.height, info.width, info.height);
    const QRect visible = picture.intersected(image.rect());
    if (visible.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.copy(visible).save(&file, "PNG") || !file.commit()) {
        qWarning() << "Failed to write the savestate thumbnail" << path;
        return false;
    }
    return true;
}
