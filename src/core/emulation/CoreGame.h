#pragma once

#include "device/Cartridge.h"
#include "emulation/CartridgeSaveSync.h"

#include <libretro.h>

#include <QByteArray>
#include <QPair>
#include <QStringList>

#include <cstdint>

class RetroCoreFunctions;

// The game as the core holds it: the ROM handed over as a path and as bytes that stay alive and unchanged while the
// core holds the game, the cartridge's save and clock copied into the core's memory, and that memory read back. On
// "RetroThread"; the host decides when a game is loaded and unloaded.
class CoreGame
{
public:
    explicit CoreGame(RetroCoreFunctions* functions);

    // Hands the core the cartridge's game, its save first when the core takes the save with the game. False when the
    // ROM could not be named for the core or the core refused it; nothing is held then.
    bool load(const Cartridge& cartridge, const QByteArray& cartridgeSave, bool saveWithGame);
    // Copies the cartridge's save into the core's save memory, and its clock where the reader keeps one.
    bool loadSave(const Cartridge& cartridge, const QByteArray& cartridgeSave, bool clockSupported);
    // After the core let the game go.
    void release();
    // The cheats the core applies to the game: none, or the codes in their order.
    void resetCheats();
    void applyCheats(const QStringList& codes);

    // Size and address of a core memory region by libretro id; either may be 0. Sizes are taken as 32-bit signed.
    QPair<int, uint8_t*> memory(unsigned id) const;
    CartridgeSaveSync::CoreSave save() const;
    // A copy of the core's save memory; empty when it has none.
    QByteArray saveBytes() const;

private:
    RetroCoreFunctions* mFunctions;
    char mRomPath[260] = {};
    retro_game_info mGameInfo{};
    QByteArray mRomData;
};
