#include "emulation/CartridgeSaveSync.h"

#include <QDebug>

#include <algorithm>
#include <utility>

namespace {

QByteArray copyOf(CartridgeSaveSync::Bytes bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

} // namespace

void CartridgeSaveSync::begin(const QByteArray& cartridgeSave, qint64 cartridgeSaveSize, bool camera,
                              bool clockSupported)
{
    mHasGame = true;
    mCartridgeSave = cartridgeSave;
    mCartridgeSaveSize = cartridgeSaveSize;
    mCamera = camera;
    mClockSupported = clockSupported;
    mSaveInFlight = QByteArray();
    mUnwrittenSave = QByteArray();
    mSaveWriteFailed = false;
    mSaveWriteQueued = false;
}

void CartridgeSaveSync::end()
{
    mHasGame = false;
    mCartridgeSave = QByteArray();
    mCartridgeSaveSize = 0;
    mCamera = false;
    mClockSupported = false;
    mSaveInFlight = QByteArray();
    mUnwrittenSave = QByteArray();
    mSaveWriteQueued = false;
}

bool CartridgeSaveSync::isDifferent(Bytes coreSave) const
{
    if (!mHasGame) {
        qCritical() << "Cartridge is null.";
        return false;
    }
    if (coreSave.empty())
        return false;
    const qint64 count = std::min<qint64>(mCartridgeSaveSize, qint64(coreSave.size()));
    // A cartridge holding less save than the game has (none at all, say) does not hold the game's save.
    if (mCartridgeSave.size() < count)
        return true;
    return !std::equal(coreSave.begin(), coreSave.begin() + std::max<qint64>(count, 0),
                       reinterpret_cast<const uint8_t*>(mCartridgeSave.constData()));
}

CartridgeSaveSync::Send CartridgeSaveSync::writeToCartridge(const CoreSave& core)
{
    Send send;
    if (!mHasGame) {
        qCritical() << "Cartridge is null.";
        send.accepted = false;
        return send;
    }
    // A save of no bytes would overwrite the cartridge's with zeros or nothing: it is never sent.
    if (core.save.empty()) {
        qCritical() << "Core reported a save size of 0.";
        send.accepted = false;
        return send;
    }
    // One write at a time: the reader refuses a second while the first runs, and the host could no longer tell which
    // of the two the cartridge holds. The vault keeps this one until the running write has ended.
    if (isWriteInFlight()) {
        mSaveWriteQueued = true;
        send.toVault = true;
        return send;
    }
    // Every save goes to the vault first: the reader takes it before the write, so it is kept whatever becomes of the
    // write (refused, failed, the reader lost, the program ended during an alert).
    send.toVault = true;
    const qint64 coreSize = qint64(core.save.size());
    QByteArray data = copyOf(core.save);
    qInfo() << "saving" << coreSize << "bytes to cartridge.";
    // Bytes beyond the core's save stay what the cartridge holds, never zeros.
    if (coreSize < mCartridgeSaveSize)
        data.append(mCartridgeSave.mid(coreSize, mCartridgeSaveSize - coreSize));
    const auto size =
        static_cast<qulonglong>(std::min<qint64>(std::max<qint64>(mCartridgeSaveSize, coreSize), data.size()));

    mSaveInFlight = data.left(static_cast<qsizetype>(size));
    mSaveWriteFailed = false;
    send.toCartridge = true;
    send.save = data;
    send.size = size;
    if (mClockSupported && !core.rtc.empty())
        send.rtc = copyOf(core.rtc);
    return send;
}

CartridgeSaveSync::Send CartridgeSaveSync::saveUpdated(const CoreSave& core, bool autosave)
{
    Send send;
    if (!mHasGame) {
        qCritical() << "Cartridge is null.";
        return send;
    }
    if (autosave && isDifferent(core.save) && !mCamera) {
        qDebug() << "Autosaving is enabled, writing to cartridge and Vault.";
        return writeToCartridge(core);
    }
    qDebug() << "Autosaving is disabled, storing save in Vault.";
    send.toVault = true;
    return send;
}

bool CartridgeSaveSync::isBackupDue(double frameIntervalMs)
{
    if (++mFrameCounter < FramesPerTick)
        return false;
    mFrameCounter = 0;
    ++mBackupTicks;
    const qint64 measure = static_cast<qint64>(frameIntervalMs * 1000) * mBackupTicks;
    if (measure < mBackupInterval)
        return false;
    mBackupTicks = 0;
    return true;
}

CartridgeSaveSync::Send CartridgeSaveSync::backup(const CoreSave& core, bool autosave, bool coreAnnouncesSaves)
{
    Send send;
    if (!isDifferent(core.save))
        return send;
    if (isAutosaveDueOnTick(core.save, autosave, coreAnnouncesSaves)) {
        qDebug() << "Autosaving is enabled, writing the changed save to cartridge.";
        return writeToCartridge(core);
    }
    send.toVault = true;
    return send;
}

bool CartridgeSaveSync::isAutosaveDueOnTick(Bytes coreSave, bool autosave, bool coreAnnouncesSaves) const
{
    // A core that announces its saves has each change written as it comes; the built-in ones never do.
    if (!mHasGame || mCamera || isWriteInFlight() || coreAnnouncesSaves || !autosave)
        return false;
    // A save the reader did not take is not sent again every few seconds: only once the game has changed it.
    if (mUnwrittenSave.isNull())
        return true;
    const QByteArray save = copyOf(coreSave);
    return save != mUnwrittenSave.left(save.size());
}

CartridgeSaveSync::Send CartridgeSaveSync::keepBeforeExit(const CoreSave& core, bool autosave)
{
    Send send;
    if (!mHasGame || !isDifferent(core.save))
        return send;
    if (!autosave || mCamera || isWriteInFlight()) {
        send.toVault = true;
        return send;
    }
    qInfo() << "Writing the game's save to the cartridge before the exit";
    return writeToCartridge(core);
}

void CartridgeSaveSync::handleOperationFail(DeviceProperties::Command command)
{
    if (command == DeviceProperties::WriteSave)
        mSaveWriteFailed = true;
}

CartridgeSaveSync::Send CartridgeSaveSync::handleOperationEnd(DeviceProperties::Command command, const CoreSave& core)
{
    if (!isWriteInFlight())
        return {};
    // Another operation's end while our write waits means the reader refused it (it was busy): the cartridge still
    // holds what it held, so the save stays different and the vault backup and the quit check keep it.
    if (command == DeviceProperties::WriteSave && !mSaveWriteFailed) {
        mCartridgeSave = mSaveInFlight;
        mUnwrittenSave = QByteArray();
    } else {
        mUnwrittenSave = mSaveInFlight;
    }
    mSaveInFlight = QByteArray();
    mSaveWriteFailed = false;
    // A write asked for while this one ran (a change, or the user's save before quitting) goes out now.
    if (std::exchange(mSaveWriteQueued, false) && mHasGame && isDifferent(core.save))
        return writeToCartridge(core);
    return {};
}
