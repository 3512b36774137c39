/*
 * Takes one game through the core: load, a run for each frame, then unload and release. Loading
 * opens the save exchange with the reader's snapshot, gives the core the ROM and then the save,
 * and checks the result, undoing what was done at the step that failed. mLoaded records that the
 * core holds a game and so is owed an UnloadGame call. Unload makes that call, and release
 * afterwards frees the data and the GL context.
 */
#include "emulation/GameSession.h"

#include "emulation/ActiveReader.h"
#include "emulation/CameraFeed.h"
#include "emulation/CoreGame.h"
#include "emulation/CoreLoader.h"
#include "emulation/CoreQuirks.h"
#include "emulation/FramePacer.h"
#include "emulation/HostGLContext.h"
#include "emulation/IEmulator.h"
#include "emulation/RAController.h"
#include "emulation/RetroCoreCallbacks.h"
#include "emulation/RetroCoreFunctions.h"
#include "emulation/RewindManager.h"
#include "emulation/SaveExchange.h"
#include "services/CrashReporter.h"

#include <QDebug>

GameSession::GameSession(const Parts& parts) : mParts(parts)
{
}

unsigned GameSession::supportedPlatforms() const
{
    // Without a reader the answer is 0, no platform at all.
    return mParts.reader->isPresent() ? mParts.loader->supportedPlatforms(mParts.reader->productId()) : 0;
}

std::optional<LoadFailReason::Reason> GameSession::load()
{
    mParts.saves->begin(mParts.reader->snapshot(), mParts.reader->hasClock());
    const Cartridge::ConstPtr cartridge = mParts.saves->cartridge();
    // A missing cartridge passes this test and is refused in loadRom, so the code after loadRom
    // can use the pointer without checking it.
    if (cartridge && !CoreLoader::isPlatformSupported(cartridge->platformCode, supportedPlatforms())) {
        qCritical() << "Core does not support current ROM.";
        releaseGameData();
        return LoadFailReason::PlatformNotSupported;
    }
    if (!loadRom()) {
        qCritical() << "Failed to load cartridge ROM data";
        return LoadFailReason::RomLoadFailed;
    }
    if (!loadSave()) {
        qCritical() << "Failed to load cartridge save data";
        // From here on the core has accepted the ROM, so a failure must take the game back from
        // it, not just free the data.
        dropLoadedGame();
        return LoadFailReason::SaveLoadFailed;
    }
    const int coreSaveSize = mParts.game->memory(RETRO_MEMORY_SAVE_RAM).first;
    // A difference is only logged; the load goes on.
    if (static_cast<qint64>(cartridge->saveSize) != coreSaveSize)
        qDebug() << "Save size difference in core versus database.";
    if (!cartridge->isIntegrityVerified) {
        qCritical() << "ROM integrity check failed";
        dropLoadedGame();
        return LoadFailReason::RomIntegrityFailed;
    }
    qDebug() << "Succesfully loaded cartridge data.";
    CrashReporter::addInfoBreadcrumb(QStringLiteral("emulator"), QStringLiteral("Game loaded"),
                                     {{QStringLiteral("title"), cartridge->name},
                                      {QStringLiteral("platform"), cartridge->platform},
                                      {QStringLiteral("romSize"), QString::number(cartridge->romSize)},
                                      {QStringLiteral("saveSize"), QString::number(cartridge->saveSize)}});
    return std::nullopt;
}

bool GameSession::loadRom()
{
    const Cartridge::ConstPtr cartridge = mParts.saves->cartridge();
    if (!mParts.reader->isPresent()) {
        qCritical() << "mActiveDevice is null.";
        return false;
    }
    if (!cartridge) {
        qCritical() << "Cartridge is null.";
        return false;
    }
    if (!CoreLoader::isPlatformSupported(cartridge->platformCode, supportedPlatforms())) {
        qCritical() << "Core does not support current ROM.";
        return false;
    }
    const bool saveWithGame = CoreQuirks::of(mParts.loader->productId()).saveWithGame;
    // The core refused the game, so only the data is freed and no UnloadGame is made.
    if (!mParts.game->load(*cartridge, mParts.saves->cartridgeSave(), saveWithGame)) {
        releaseGameData();
        return false;
    }
    mLoaded = true;
    mParts.camera->start(cartridge->isCamera);
    return true;
}

bool GameSession::loadSave()
{
    const Cartridge::ConstPtr cartridge = mParts.saves->cartridge();
    if (!cartridge) {
        qCritical() << "Cartridge is null.";
        return false;
    }
    return mParts.game->loadSave(*cartridge, mParts.saves->cartridgeSave(), mParts.reader->hasClock());
}

// Prepares the GL context, audio and frame time before the core runs, and feeds the camera and
// achievements after it. The order matters for rewind: a state is restored or captured before
// CoreRun, so the history holds the state each captured frame started from. Cores that render
// through hardware skip rewind altogether.
void GameSession::runFrame(bool present, bool paused, bool framesEnabled)
{
    const bool hardwareRender = CoreQuirks::of(mParts.loader->productId()).hardwareRender;
    if (hardwareRender)
        mParts.gl->prepareFrame(mParts.emulator, mParts.callbacks);
    mParts.pacer->adjustAudio(framesEnabled);
    mParts.pacer->passFrameTime(paused);
    if (mParts.reader->isPresent() && !hardwareRender) {
        RewindManager* rewind = RewindManager::instance();
        // The rewind history of a fast forward holds the frames that were shown; with rewind off nothing is asked
        // of the core.
        if (rewind->isRewinding())
            rewind->rewindToState();
        else if (present && rewind->isEnabled())
            rewind->captureState();
    }
    // Set only around this one run. A fast-forward frame with present false still advances the
    // game, but its picture is skipped.
    mParts.callbacks->setVideoSkipped(!present);
    mParts.functions->callFunction<RetroCoreFunctions::CoreRun, void>();
    mParts.callbacks->setVideoSkipped(false);
    if (mParts.camera->isActive())
        mParts.camera->passFrame();
    mParts.achievements->doFrame();
}

// First half of ending a game; mLoaded stays true until release, so the session still counts as
// holding the game in between.
void GameSession::unload()
{
    if (mParts.emulator)
        mParts.emulator->resetHardwareRender();
    mParts.callbacks->clearHardwareRender();
    // Skipped when no game was accepted, as the caller may get here with only frames enabled.
    if (mLoaded)
        mParts.functions->callFunction<RetroCoreFunctions::UnloadGame, void>();
    mParts.gl->forgetHardwareReset();
    mParts.camera->forget();
}

// Call after unload: the core must no longer hold the game when its data is freed.
void GameSession::release()
{
    mLoaded = false;
    releaseGameData();
    mParts.gl->destroy(mParts.callbacks);
}

// For a load that fails after the core took the ROM; the UnloadGame call comes before the data it
// may still read is freed.
void GameSession::dropLoadedGame()
{
    mParts.functions->callFunction<RetroCoreFunctions::UnloadGame, void>();
    mLoaded = false;
    releaseGameData();
}

// Reached only when the core never accepted the game or has already been told to unload it.
void GameSession::releaseGameData()
{
    mParts.game->release();
    // Without a game there is no save to exchange; the snapshot goes back to the reader while its thread runs.
    mParts.saves->end();
}
