/*
 * Orders the steps that bring a core and its game up and take them down again, switching the
 * host's flags between them. Loading a core first ends the current one, which in turn unloads any
 * game, and loading a game also unloads the one before it. The session does the work on the game
 * itself, while the outlet reports each result.
 */
#include "emulation/GameLifecycle.h"

#include "emulation/ActiveReader.h"
#include "emulation/CameraFeed.h"
#include "emulation/CoreLoader.h"
#include "emulation/CoreQuirks.h"
#include "emulation/FramePacer.h"
#include "emulation/HostGLContext.h"
#include "emulation/IEmulator.h"
#include "emulation/RAController.h"
#include "emulation/RetroCoreCallbacks.h"
#include "emulation/RetroCoreFunctions.h"
#include "emulation/SaveExchange.h"
#include "services/CrashReporter.h"

#include <QDebug>
#include <QElapsedTimer>

GameLifecycle::GameLifecycle(GameSession* session, CoreLoader* loader, const GameSession::Parts& parts, Flags* flags,
                             Outlet outlet)
    : mSession(session), mLoader(loader), mParts(parts), mFlags(flags), mOutlet(std::move(outlet))
{
}

void GameLifecycle::loadCore()
{
    mFlags->coreLoadPending = false;
    if (mParts.emulator && mParts.emulator->isRunning()) {
        mFlags->coreLoadPending = true;
        qDebug() << "Emulator is running, cannot load core.";
        return;
    }
    if (!mParts.reader->isPresent()) {
        qCritical() << "No active device.";
        return;
    }
    if (mLoader->isLoaded()) {
        qDebug() << "Unloading current core...";
        // The game and core are ended while the library is still loaded, because both need calls
        // into it; only then is it released.
        endCore();
        mParts.callbacks->forgetCorePointers();
        if (!mLoader->release())
            qCritical() << "Could not unload the current core.";
    }
    if (!mLoader->load(mParts.reader->productId()))
        return;
    mFlags->framesEnabled = true;
    mFlags->coreLoaded = true;
    mOutlet.coreLoaded();
    if (!mLoader->fallbackReason().isEmpty())
        mOutlet.coreFallback(mLoader->fallbackReason());
    // Comes after the flags and the outlet's reports, so the host hears of the core before it
    // starts.
    mLoader->initialize();
}

void GameLifecycle::endCore()
{
    // The game ends with its reader lost: the host stores the save the cartridge may not hold.
    const bool gameWasLoaded = mSession->isLoaded();
    // Must precede unloadGame, whose session release ends the save exchange.
    if (gameWasLoaded)
        mParts.saves->keepOfEndedGame();
    if (mFlags->started || mSession->isLoaded())
        unloadGame();
    // Tests the value read at the top, since unloadGame has cleared the session's loaded state by
    // now. An N64Tessik core gets Deinit here, an SnTessik core does not.
    if (gameWasLoaded && mLoader->isLoaded() && !CoreQuirks::of(mLoader->productId()).keepInitialized)
        mParts.functions->callFunction<RetroCoreFunctions::Deinit, void>();
    mParts.callbacks->forgetCorePointers();
    mFlags->framesEnabled = false;
    mFlags->coreLoaded = false;
}

bool GameLifecycle::loadGame()
{
    // A game still held by the core is released first, started or not: the core is never given a second one on top.
    if (mFlags->started || mSession->isLoaded())
        unloadGame();
    if (const std::optional<LoadFailReason::Reason> failure = mSession->load()) {
        mOutlet.gameFailed(*failure);
        return false;
    }
    mOutlet.gameLoaded();
    return true;
}

void GameLifecycle::unloadGame()
{
    // A game loaded while frames wait for the view is still released.
    if (!mFlags->started && !mFlags->framesEnabled && !mSession->isLoaded()) {
        qInfo() << "Already unloaded, ignoring call";
        return;
    }
    CrashReporter::addInfoBreadcrumb(QStringLiteral("emulator"), QStringLiteral("Game unloaded"));
    CrashReporter::removeTag(QStringLiteral("core"));
    mParts.achievements->unloadGame();
    mParts.camera->stop();
    // Has to run while framesEnabled is still true, or runFramesFor returns at once.
    if (CoreQuirks::of(mLoader->productId()).framesBeforeUnload && mParts.gl->isInitialized())
        runFramesFor(1);
    mFlags->framesEnabled = false;
    // The core lets go of the game here, and the data behind it is freed only by release below.
    mSession->unload();
    mParts.pacer->endSpeedChange();
    mParts.callbacks->setRewinding(false);
    mFlags->started = false;
    mSession->release();
    mOutlet.stopped();
}

void GameLifecycle::runFramesFor(int seconds)
{
    if (!mFlags->framesEnabled)
        return;
    QElapsedTimer elapsed;
    elapsed.start();
    // Bounded by elapsed time, not by a frame count: frames run back to back without waiting for
    // the timer.
    while (elapsed.elapsed() < qint64(seconds) * 1000)
        mOutlet.frame();
}
