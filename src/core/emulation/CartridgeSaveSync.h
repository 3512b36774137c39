#pragma once

#include "device/DeviceProperties.h"

#include <QByteArray>

#include <cstdint>
#include <span>

// The save exchange between the core and the cartridge: what the cartridge holds as far as the host knows, the one
// write the reader may run at a time, and when the core's save goes to the cartridge or only to the vault. It reads
// the core's save memory as a span and only says what to send; the host sends it. Used on "RetroThread".
class CartridgeSaveSync
{
public:
    using Bytes = std::span<const uint8_t>;

    // The core's save memory and its clock, either empty when the core has none.
    struct CoreSave
    {
        Bytes save;
        Bytes rtc;
    };

    // What the host is to send: first the core's save to the vault, then `save` to the cartridge, with the clock when
    // `rtc` is not empty. `accepted` is false when a write was asked for and nothing could be sent.
    struct Send
    {
        bool accepted = true;
        bool toVault = false;
        bool toCartridge = false;
        QByteArray save;
        qulonglong size = 0;
        QByteArray rtc;
    };

    static constexpr qint64 DefaultBackupInterval = 300000;
    static constexpr qint32 FramesPerTick = 10;

    // A game was loaded from a cartridge snapshot: its save, the save size it declares, whether it is a camera
    // cartridge, and whether the reader takes the clock with the save.
    void begin(const QByteArray& cartridgeSave, qint64 cartridgeSaveSize, bool camera, bool clockSupported);
    // No game: nothing to exchange.
    void end();
    bool hasGame() const { return mHasGame; }
    const QByteArray& cartridgeSave() const { return mCartridgeSave; }
    bool isWriteInFlight() const { return !mSaveInFlight.isNull(); }

    bool isDifferent(Bytes coreSave) const;
    // The core's save to the cartridge, with a vault copy first.
    Send writeToCartridge(const CoreSave& core);
    // The core announced a save change.
    Send saveUpdated(const CoreSave& core, bool autosave);
    // Counted once a frame at the frame timer's interval: true every few seconds of play, when backup is to run.
    bool isBackupDue(double frameIntervalMs);
    // A changed save goes to the vault, or with autosave on to the cartridge.
    Send backup(const CoreSave& core, bool autosave, bool coreAnnouncesSaves);
    // With autosave on and a core that does not announce its saves, the periodic comparison writes the cartridge.
    bool isAutosaveDueOnTick(Bytes coreSave, bool autosave, bool coreAnnouncesSaves) const;
    // Before a quit that ends the process: a changed save goes to the vault, and with autosave on to the cartridge too
    // unless a write is under way (that one is waited for; the newer save is in the vault).
    Send keepBeforeExit(const CoreSave& core, bool autosave);
    // The reader layer's operation ends, which tell whether the save sent reached the cartridge.
    void handleOperationFail(DeviceProperties::Command command);
    Send handleOperationEnd(DeviceProperties::Command command, const CoreSave& core);

private:
    bool mHasGame = false;
    bool mCamera = false;
    bool mClockSupported = false;
    qint64 mCartridgeSaveSize = 0;
    // The save the cartridge holds as far as the host knows: the snapshot's save at load, then each save write the
    // reader completed. The reader's own copy is changed on its thread while we play, so it is not read then.
    QByteArray mCartridgeSave;
    QByteArray mSaveInFlight;
    bool mSaveWriteFailed = false;
    bool mSaveWriteQueued = false;
    // The last save the reader did not take (refused or failed); null after a write it took.
    QByteArray mUnwrittenSave;
    qint64 mBackupTicks = 0;
    qint32 mFrameCounter = 0;
    qint64 mBackupInterval = DefaultBackupInterval;
};
