#include "platform/desktop/play/EmulatorContainer.h"

#include "emulation/RetroCore.h"
#include "emulation/RewindManager.h"
#include "emulation/SavestateManager.h"
#include "input/ActionHotkeySettings.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/window/uiutil.h"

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
}

void EmulatorContainer::handleEmulatorReady()
{
    RewindManager::instance()->setEnabled(!RetroCore::instance()->isHardcoreModeActive());
    ActionHotkeySettings::instance()->setGameRunning(true);
}

void EmulatorContainer::handleEmulatorShutdown()
{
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
