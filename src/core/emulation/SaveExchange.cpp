/*
 * Carries saves between the running core, the cartridge and the vault. mSync decides what has to
 * be written; the methods here feed it the core's current save and pass its answer to send, which
 * hands the writes to the outlet. A session runs from begin to end, and beginning without a
 * cartridge ends the sync instead. Two paths for a game that is closing bypass the outlet: one
 * stores in the vault directly, the other returns the work to its caller.
 */
#include "emulation/SaveExchange.h"

#include "device/Archive.h"
#include "emulation/CoreGame.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QDebug>

#include <utility>

SaveExchange::SaveExchange(CoreGame* game, Outlet outlet) : mGame(game), mOutlet(std::move(outlet))
{
}

void SaveExchange::begin(const ActiveReader::Snapshot& reader, bool clockSupported)
{
    mCartridge = reader.cartridge;
    // Salt and region lock are kept from this snapshot, since keepOfEndedGame later stores the
    // save without a reader to ask.
    mVaultSalt = reader.serialNumber;
    mVaultRegionLocked = reader.regionLocked;
    if (mCartridge)
        mSync.begin(mCartridge->saveData, mCartridge->saveSize, mCartridge->isCamera, clockSupported);
    else
        mSync.end();
}

void SaveExchange::end()
{
    mCartridge.reset();
    mSync.end();
}

bool SaveExchange::isAutosaveOn()
{
    return SettingsStore::instance()->isOn(SettingsKeys::TESSIK_AUTOSAVE, SettingsKeys::ON);
}

CartridgeSaveSync::CoreSave SaveExchange::coreSave() const
{
    // Without a game the core's memory is not asked for.
    return mSync.hasGame() ? mGame->save() : CartridgeSaveSync::CoreSave();
}

bool SaveExchange::send(const CartridgeSaveSync::Send& request)
{
    // The vault copy is requested before the cartridge write, and it reads the core's memory anew
    // instead of using request.save.
    if (request.toVault)
        writeToVault();
    if (request.toCartridge) {
        if (request.rtc.isEmpty())
            mOutlet.writeSave(request.save, request.size, true);
        else
            mOutlet.writeSaveAndRTC(request.save, request.size, true, request.rtc);
    }
    return request.accepted;
}

bool SaveExchange::writeToCartridge()
{
    return send(mSync.writeToCartridge(mGame->save()));
}

void SaveExchange::handleOperationFail(DeviceProperties::Command command)
{
    mSync.handleOperationFail(command);
}

void SaveExchange::handleOperationEnd(DeviceProperties::Command command)
{
    if (!mSync.isWriteInFlight())
        return;
    // The sync's answer goes through send again, so the end of one write can start another.
    send(mSync.handleOperationEnd(command, mGame->save()));
}

void SaveExchange::writeToVault()
{
    qDebug() << "Creating automatic backup of save in Vault.";
    const QByteArray save = mGame->saveBytes();
    if (save.isEmpty()) {
        qCritical() << "Core reported a save size of 0.";
        return;
    }
    mOutlet.archiveSave(save, static_cast<qulonglong>(save.size()));
}

bool SaveExchange::isDifferent() const
{
    return mSync.isDifferent(coreSave().save);
}

void SaveExchange::saveUpdated()
{
    send(mSync.saveUpdated(coreSave(), isAutosaveOn()));
}

void SaveExchange::backupTick(double frameIntervalMs, bool coreAnnouncesSaves)
{
    // The core's save is read only on a tick the sync finds due.
    if (!mSync.isBackupDue(frameIntervalMs))
        return;
    send(mSync.backup(coreSave(), isAutosaveOn(), coreAnnouncesSaves));
}

// Has to run before end, which drops the cartridge and would leave nothing to do here.
void SaveExchange::keepOfEndedGame()
{
    // The reader's thread may be held in the write it was lost in, and the copies queued to it go with it. The host
    // stores the save the cartridge may not hold itself.
    if (!mCartridge || !isDifferent())
        return;
    Archive archive;
    archive.setRegionLocked(mVaultRegionLocked);
    if (archive.storeSave(archive.saveFolder(*mCartridge), mGame->saveBytes(), mVaultSalt).isEmpty())
        qCritical() << "Failed to keep the ended game's save in the vault";
}

// Collects the last writes instead of starting them: the caller gets the sync's decision and, if
// the vault is to have a copy, the save's bytes. For a game that was not played only ran is set.
ExitSave::Taken SaveExchange::takeBeforeExit(bool gamePlayed)
{
    ExitSave::Taken taken;
    taken.ran = true;
    if (!gamePlayed)
        return taken;
    taken.send = mSync.keepBeforeExit(mGame->save(), isAutosaveOn());
    if (taken.send.toVault)
        taken.vaultSave = mGame->saveBytes();
    return taken;
}
