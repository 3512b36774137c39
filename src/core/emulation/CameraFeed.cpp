/*
 * Lends the reader's camera to the core, with mActive marking a game whose start found both core
 * callbacks and a camera cartridge, so that stop ends only what start began.
 */
#include "emulation/CameraFeed.h"

#include "emulation/ActiveReader.h"
#include "emulation/RetroCoreCallbacks.h"

#include <QByteArray>

CameraFeed::CameraFeed(RetroCoreCallbacks* callbacks, const ActiveReader* reader)
    : mCallbacks(callbacks), mReader(reader)
{
}

void CameraFeed::start(bool cameraCartridge)
{
    // Decided anew at each call, so a flag left by an earlier game does not carry over.
    mActive = mCallbacks->cameraInterface() && mCallbacks->cameraFrameCallback() && cameraCartridge;
    if (mActive)
        mCallbacks->startCamera();
}

void CameraFeed::passFrame() const
{
    const retro_camera_callback* camera = mCallbacks->cameraInterface();
    const retro_camera_frame_raw_framebuffer_t frameFunction = mCallbacks->cameraFrameCallback();
    if (!camera || !frameFunction)
        return;
    const QByteArray frame = mReader->cameraFrame();
    // Four bytes a pixel, counted in 64 bits so the product cannot wrap in unsigned: 128 by 112
    // needs 57344 bytes.
    const qint64 needed = qint64(camera->width) * camera->height * 4;
    // The reader's frame is handed over only when it holds a whole picture of the size the core asked for.
    if (frame.isEmpty() || needed <= 0 || frame.size() < needed)
        return;
    frameFunction(reinterpret_cast<const uint32_t*>(frame.constData()), camera->width, camera->height,
                  size_t(camera->width) * 4);
}

void CameraFeed::stop()
{
    if (mReader->isPresent() && mActive)
        mCallbacks->stopCamera();
}
