/*
 * Stands in for a game view by turning calls from the host into text entries that a test reads
 * back. Most operations go through record(), which appends under a mutex, so calls() can be read
 * from another thread. The running flag follows configureEmulator() and requestShutdown().
 */
#include "support/emulation/FakeEmulatorView.h"

#include <QMutexLocker>

FakeEmulatorView::FakeEmulatorView(QObject* parent) : QObject(parent)
{
}

QStringList FakeEmulatorView::calls() const
{
    QMutexLocker lock(&mMutex);
    return mCalls;
}

void FakeEmulatorView::record(const QString& call)
{
    // One call from another thread sets the flag for good, since nothing here clears it.
    if (QThread::currentThread() != thread())
        mForeignThreadCall = true;
    QMutexLocker lock(&mMutex);
    mCalls.append(call);
}

retro_hw_render_callback* FakeEmulatorView::getHardwareRenderCallback()
{
    return &mHardwareRender;
}

void FakeEmulatorView::configureEmulator(retro_system_info, retro_system_av_info)
{
    record(QStringLiteral("configureEmulator"));
    mRunning = true;
}

void FakeEmulatorView::videoRefresh(const void* data, uint width, uint height, uint pitch)
{
    // A null pointer (a repeated frame) or the hardware marker carries no pixels, so the previous
    // frame stays.
    if (data && data != RETRO_HW_FRAME_BUFFER_VALID) {
        const QByteArray bytes(static_cast<const char*>(data), qsizetype(height) * pitch);
        // This lock must end with the block: record() takes the same non-recursive mutex and would
        // deadlock.
        QMutexLocker lock(&mMutex);
        mLastFrame = bytes;
    }
    record(QStringLiteral("videoRefresh %1x%2").arg(width).arg(height));
}

QByteArray FakeEmulatorView::lastFrame() const
{
    QMutexLocker lock(&mMutex);
    return mLastFrame;
}

bool FakeEmulatorView::setPixelFormat(retro_pixel_format format)
{
    record(QStringLiteral("setPixelFormat %1").arg(format));
    return true;
}

void FakeEmulatorView::showLoadFailMessage(int reason)
{
    record(QStringLiteral("showLoadFailMessage %1").arg(reason));
}

int FakeEmulatorView::displayShutdownOptions(bool isSaveDifferent)
{
    record(QStringLiteral("displayShutdownOptions %1").arg(isSaveDifferent));
    return 0;
}

void FakeEmulatorView::update()
{
    record(QStringLiteral("update"));
}

void FakeEmulatorView::resetHardwareRender()
{
    mHardwareRender = retro_hw_render_callback{};
}

void FakeEmulatorView::requestShutdown()
{
    record(QStringLiteral("requestShutdown"));
    mRunning = false;
}
