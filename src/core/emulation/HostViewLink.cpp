/*
 * Joins the host, its callbacks and the audio output to the view. The view is known here as an
 * IEmulator and as a plain QObject, so calls into it go through lambdas on the interface, with the
 * QObject as context, while its own signals are connected by name. Everything is queued, because
 * the two sides may live on different threads.
 */
#include "emulation/HostViewLink.h"

#include "emulation/AudioDevice.h"
#include "emulation/FrameHandOff.h"
#include "emulation/IEmulator.h"
#include "emulation/RetroCore.h"
#include "emulation/RetroCoreCallbacks.h"

void HostViewLink::connect(RetroCore* host, IEmulator* emulator, RetroCoreCallbacks* callbacks)
{
    AudioDevice* audio = AudioDevice::instance();
    QObject* view = emulator->getObject();
    // Both structs are copied into the queued call, but the strings in retro_system_info are
    // copied as pointers and must still be valid when the view gets to them.
    QObject::connect(
        host, &RetroCore::onConfigured, view,
        [emulator](retro_system_info system, retro_system_av_info av) { emulator->configureEmulator(system, av); },
        Qt::QueuedConnection);
    QObject::connect(
        host, &RetroCore::onCartridgeDataFailed, view,
        [emulator](int reason) { emulator->showLoadFailMessage(reason); }, Qt::QueuedConnection);
    QObject::connect(
        host, &RetroCore::onFrame, view, [emulator] { emulator->update(); }, Qt::QueuedConnection);
    // The int that displayShutdownOptions returns is dropped, as a queued call has no caller to
    // hand it to.
    QObject::connect(
        host, &RetroCore::onCoreSaveDifference, view,
        [emulator](bool isDifferent) { emulator->displayShutdownOptions(isDifferent); }, Qt::QueuedConnection);
    // Names given to SIGNAL and SLOT are matched at run time: a misspelled or renamed one still
    // compiles, and Qt merely logs a warning and makes no connection.
    QObject::connect(view, SIGNAL(onRequestCorePause()), host, SLOT(pause()), Qt::QueuedConnection);
    QObject::connect(view, SIGNAL(onRequestCoreResume()), host, SLOT(resume()), Qt::QueuedConnection);
    QObject::connect(view, SIGNAL(onRequestWriteSave()), host, SLOT(writeSaveToCartridge()), Qt::QueuedConnection);
    // Slots on one signal are queued in the order they were connected, so coreStart reaches the
    // host before emulatorReady, and both before loadRAGame and loadRewindManagerSettings,
    // connected below. Moving these lines changes the start sequence.
    QObject::connect(view, SIGNAL(onReady()), host, SLOT(coreStart()), Qt::QueuedConnection);
    QObject::connect(view, SIGNAL(onReady()), host, SLOT(emulatorReady()), Qt::QueuedConnection);
    QObject::connect(view, SIGNAL(onShutdown()), host, SLOT(emulatorShutdown()), Qt::QueuedConnection);
    QObject::connect(view, SIGNAL(onRequestSaveDifferenceCheck()), host, SLOT(checkSaveDifference()),
                     Qt::QueuedConnection);
    QObject::connect(view, SIGNAL(onRequestCoreLoadMismatchedSaveSize()), host, SLOT(loadCartridgeData()),
                     Qt::QueuedConnection);
    QObject::connect(view, SIGNAL(onRequestCoreLoadIntegrityCheckFailedCart()), host, SLOT(loadCartridgeData()),
                     Qt::QueuedConnection);
    QObject::connect(view, SIGNAL(onShutdown()), audio, SLOT(pauseAudio()), Qt::QueuedConnection);
    QObject::connect(
        callbacks, &RetroCoreCallbacks::onRequestVideoRefresh, view,
        [emulator, callbacks](const void* data, uint width, uint height, uint pitch) {
            // Null stands for a repeated frame and RETRO_HW_FRAME_BUFFER_VALID for a picture
            // already in the framebuffer. Neither is an address to read from, so both go to the
            // view as they are.
            if (!data || data == RETRO_HW_FRAME_BUFFER_VALID) {
                emulator->videoRefresh(data, width, height, pitch);
                return;
            }
            // The address in the signal may already be replaced by a newer frame: show the one waiting now.
            const FrameHandOff::Frame frame = callbacks->takeFrame();
            // Nothing may be waiting, for instance when an earlier queued signal has already taken
            // the newest frame; the view then keeps its picture.
            if (frame.bytes)
                emulator->videoRefresh(frame.bytes->constData(), frame.width, frame.height, frame.pitch);
        },
        Qt::QueuedConnection);
    QObject::connect(
        callbacks, &RetroCoreCallbacks::onSetPixelFormat, view,
        [emulator](retro_pixel_format format) { emulator->setPixelFormat(format); }, Qt::QueuedConnection);
    QObject::connect(callbacks, SIGNAL(onRequestShutdown()), view, SLOT(requestShutdown()), Qt::QueuedConnection);
    QObject::connect(view, SIGNAL(onReady()), host, SLOT(loadRAGame()), Qt::QueuedConnection);
    QObject::connect(view, SIGNAL(onShutdown()), host, SLOT(resetRewindManager()), Qt::QueuedConnection);
    QObject::connect(view, SIGNAL(onReady()), host, SLOT(loadRewindManagerSettings()), Qt::QueuedConnection);
    QObject::connect(view, SIGNAL(onShutdown()), audio, SLOT(resetRewindBuffer()), Qt::QueuedConnection);
}
