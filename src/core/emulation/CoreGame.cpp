/*
 * Moves a game and its save between the cartridge snapshot and the core's memory. load builds the
 * game description from members, because the core may go on reading the path and ROM bytes after
 * the call. loadSave then fills the save and clock regions the core exposes, and save and
 * saveBytes read them back. release drops the description and bytes, so it must not run while the
 * core still has the game.
 */
#include "emulation/CoreGame.h"

#include "emulation/RetroCoreFunctions.h"

#include <QDebug>

#include <algorithm>
#include <iterator>

CoreGame::CoreGame(RetroCoreFunctions* functions) : mFunctions(functions)
{
}

bool CoreGame::load(const Cartridge& cartridge, const QByteArray& cartridgeSave, bool saveWithGame)
{
    // A path cut to fit would name another file: a path that does not fit refuses the game.
    const QByteArray path = cartridge.createTemporaryRomFile().toUtf8();
    if (path.isEmpty()) {
        qCritical() << "No temporary ROM file for the core.";
        return false;
    }
    // The comparison keeps one byte for the terminator: of the 260, a path may use 259.
    if (path.size() >= qsizetype(sizeof(mRomPath))) {
        qCritical() << "ROM path does not fit the core's game description:" << path.size() << "bytes";
        return false;
    }
    std::fill(std::begin(mRomPath), std::end(mRomPath), '\0');
    std::copy(path.cbegin(), path.cend(), mRomPath);

    // Shares the cartridge's bytes and holds a reference, so they outlive the cartridge object;
    // constData avoids a detached copy of the ROM.
    mRomData = cartridge.romData;
    mGameInfo = retro_game_info{};
    mGameInfo.path = mRomPath;
    mGameInfo.data = mRomData.constData();
    mGameInfo.size = std::min<size_t>(cartridge.romSize, static_cast<size_t>(mRomData.size()));
    mGameInfo.meta = nullptr;

    if (saveWithGame && !cartridgeSave.isEmpty()) {
        // The core copies what it needs before it returns; the count never exceeds the bytes held.
        QByteArray save = cartridgeSave;
        // QByteArray's data() detaches, so the core gets a writable buffer of its own and cannot
        // change the caller's save.
        const auto size = static_cast<unsigned>(std::min<qint64>(cartridge.saveSize, save.size()));
        mFunctions->callFunction<RetroCoreFunctions::LoadExternalSave, void>(&mGameInfo, save.data(), size);
    }
    if (!mFunctions->callFunction<RetroCoreFunctions::LoadGame, bool>(&mGameInfo)) {
        qCritical() << "ROM failed to load.";
        return false;
    }
    return true;
}

bool CoreGame::loadSave(const Cartridge& cartridge, const QByteArray& cartridgeSave, bool clockSupported)
{
    const auto [coreSize, coreSave] = memory(RETRO_MEMORY_SAVE_RAM);
    qDebug() << "cart:saveSize reported" << cartridge.saveSize;
    qDebug() << "core:saveSize expected" << coreSize;
    // Nothing to copy counts as success, and the clock is then not loaded either.
    if (cartridge.saveSize == 0 || coreSize <= 0)
        return true;
    if (!coreSave) {
        qCritical() << "Failed to get save RAM buffer from core";
        return false;
    }
    if (cartridgeSave.isEmpty()) {
        qWarning() << "Cart save data is empty, skipping save load";
        return true;
    }
    // The smallest of the three sizes bounds both the read and the write: with 32768 declared and
    // held and 131072 in the core, 32768 bytes are copied and the rest of the core's memory stays
    // untouched.
    const qint64 count = std::min<qint64>({qint64(cartridge.saveSize), qint64(coreSize), cartridgeSave.size()});
    std::copy_n(cartridgeSave.constData(), count, coreSave);

    const auto [rtcSize, coreRtc] = memory(RETRO_MEMORY_RTC);
    if (!clockSupported || rtcSize <= 0)
        return true;
    qDebug() << "loadRTC";
    if (!coreRtc) {
        qCritical() << "Failed to get RTC buffer from core";
        return false;
    }
    const QByteArray rtc = cartridge.getRTC();
    if (rtc.isEmpty()) {
        qCritical() << "Failed to get RTC data in libretro format";
        return false;
    }
    if (rtc.size() != rtcSize)
        qWarning() << "RTC data size mismatch:" << rtc.size() << "vs" << rtcSize;
    // A size mismatch is only warned about; the shorter length is copied, so 16 bytes against a
    // region of 8 write 8.
    std::copy_n(rtc.constData(), std::min<qint64>(rtc.size(), rtcSize), coreRtc);
    return true;
}

void CoreGame::release()
{
    mGameInfo = retro_game_info{};
    std::fill(std::begin(mRomPath), std::end(mRomPath), '\0');
    mRomData.clear();
}

void CoreGame::resetCheats()
{
    mFunctions->callFunction<RetroCoreFunctions::ResetCheat, void>();
}

void CoreGame::applyCheats(const QStringList& codes)
{
    // Cleared first, or codes from a longer earlier list would stay active in the slots beyond the
    // new one's end.
    resetCheats();
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QByteArray code = codes.at(i).toUtf8();
        mFunctions->callFunction<RetroCoreFunctions::SetCheat, void>(static_cast<unsigned>(i), true, code.constData());
    }
}

QPair<int, uint8_t*> CoreGame::memory(unsigned id) const
{
    // A size above the int range turns negative here, which the callers treat as no region.
    const int size = static_cast<int>(mFunctions->callFunction<RetroCoreFunctions::GetMemorySize, size_t>(id));
    auto* data = static_cast<uint8_t*>(mFunctions->callFunction<RetroCoreFunctions::GetMemoryData, void*>(id));
    return {size, data};
}

// The spans point straight into the core's memory: they change as the game runs and must not be
// used once it is unloaded. A region without an address or size stays an empty span.
CartridgeSaveSync::CoreSave CoreGame::save() const
{
    const auto [saveSize, save] = memory(RETRO_MEMORY_SAVE_RAM);
    const auto [rtcSize, rtc] = memory(RETRO_MEMORY_RTC);
    CartridgeSaveSync::CoreSave core;
    if (save && saveSize > 0)
        core.save = {save, static_cast<size_t>(saveSize)};
    if (rtc && rtcSize > 0)
        core.rtc = {rtc, static_cast<size_t>(rtcSize)};
    return core;
}

QByteArray CoreGame::saveBytes() const
{
    const auto [coreSize, coreSave] = memory(RETRO_MEMORY_SAVE_RAM);
    if (coreSize <= 0 || !coreSave)
        return {};
    // Copies the bytes, so the result stays valid after the core changes or frees its memory.
    return QByteArray(reinterpret_cast<const char*>(coreSave), coreSize);
}
