#pragma once

#include "device/Cartridge.h"
#include "device/DeviceProperties.h"
#include "emulation/ActiveReader.h"
#include "emulation/CartridgeSaveSync.h"
#include "emulation/ExitSave.h"

#include <QByteArray>
#include <QString>

#include <functional>

class CoreGame;

// The game's save between the core's memory, the cartridge and the vault, on "RetroThread": the snapshot of the
// reader a game was loaded from, the copies CartridgeSaveSync says to make, and what the save needs when the game ends
// without its reader or before a quit. The host says where the copies go.
class SaveExchange
{
public:
    // Where the copies go: the host's signals to the reader's controller.
    struct Outlet
    {
        std::function<void(const QByteArray& save, qulonglong size, bool emulatorRequest)> writeSave;
        std::function<void(const QByteArray& save, qulonglong size, bool emulatorRequest, const QByteArray& rtc)>
            writeSaveAndRTC;
        std::function<void(const QByteArray& save, qulonglong size)> archiveSave;
    };

    SaveExchange(CoreGame* game, Outlet outlet);

    // A game load: game, save and flags are read only from this snapshot, never from the reader's current cartridge.
    void begin(const ActiveReader::Snapshot& reader, bool clockSupported);
    // No game: nothing to exchange, and the snapshot goes back to the reader.
    void end();
    const Cartridge::ConstPtr& cartridge() const { return mCartridge; }
    const QByteArray& cartridgeSave() const { return mSync.cartridgeSave(); }

    // The core's save to the cartridge, with a vault copy first; false when nothing could be sent.
    bool writeToCartridge();
    void writeToVault();
    bool isDifferent() const;
    // The core announced a save change.
    void saveUpdated();
    // Once a frame at the frame timer's interval.
    void backupTick(double frameIntervalMs, bool coreAnnouncesSaves);
    void handleOperationFail(DeviceProperties::Command command);
    void handleOperationEnd(DeviceProperties::Command command);
    // The game ends with its reader lost: its save goes to the vault when the cartridge may not hold it.
    void keepOfEndedGame();
    // Before a quit: what to send, taken from a game the core holds for a reader still present.
    ExitSave::Taken takeBeforeExit(bool gamePlayed);

private:
    // Sends what the save exchange asked for; false when a write was asked for and nothing could be sent.
    bool send(const CartridgeSaveSync::Send& request);
    CartridgeSaveSync::CoreSave coreSave() const;
    static bool isAutosaveOn();

    CoreGame* mGame;
    Outlet mOutlet;
    Cartridge::ConstPtr mCartridge;
    // Of the reader the game was loaded from, for a vault copy after the reader is gone.
    QString mVaultSalt;
    bool mVaultRegionLocked = false;
    CartridgeSaveSync mSync;
};
