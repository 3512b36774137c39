#pragma once

#include "device/DataIntegrity.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

// Every save write to a cartridge in this process, from before its command to its end (read-back and clock
// included). A save write cut in the middle leaves the cartridge with the first blocks of the new save and the rest of
// the old, which a game reads as a corrupt save; so once begun a write is never stopped by the program: a cancel, the
// reader thread's interruption and the end of the process wait here for its end. Only the reader itself ends it early,
// when it stops answering within the protocol's time-outs.
class CartridgeSaveWrites
{
public:
    static CartridgeSaveWrites* instance();

    // Held by a reader's save write on the reader's thread. Writes nest (a save-and-clock write runs a save write
    // inside): the outermost one is the write.
    class Scope
    {
    public:
        // vaultFolder: where the save's copies are kept, said in the run log when the write does not finish or is
        // refused.
        explicit Scope(QString vaultFolder);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        DataIntegrity finish(DataIntegrity result)
        {
            m_ok = result.ok;
            return result;
        }
        // True when the end of the process has closed the registry before this write began: the write must send
        // nothing to the cartridge and fail.
        bool isRefused() const { return m_refused; }

    private:
        QString m_vaultFolder;
        bool m_outermost = false;
        bool m_refused = false;
        bool m_ok = false;
    };

    // True on a reader's thread while it runs a save write: nothing may run inside it or stop it.
    static bool isWritingOnThisThread();
    // The process ends on this thread in the middle of its own save write (an exit() from a library called there): the
    // write can never end, and a wait for it would last for ever. It counts as ended, not whole, and the run log says
    // that it was cut.
    void cutOnThisThread();

    bool isRunning() const;
    // How many writes have begun so far; the next one to begin is begun() + 1.
    uint64_t begun() const;
    // Blocks while a write runs, however long its reader takes, then says in the run log how it ended; true when there
    // was one to wait for.
    bool waitWhileRunning();
    // For the end of the process: waits as waitWhileRunning, then refuses every write asked for from then on, so that
    // none begins that the end would cut.
    void closeAfterRunning();
    // Waits for write `number` to begin, until beginBy, then for its end, however long it takes. Nothing when it did
    // not begin in time; otherwise whether it ended whole and verified.
    std::optional<bool> waitForEnd(uint64_t number, std::chrono::steady_clock::time_point beginBy);

private:
    CartridgeSaveWrites() = default;
    // False when the registry is closed: the write may not begin.
    bool begin(const QString& vaultFolder);
    void end(bool ok, const QString& vaultFolder);
    // With the lock held; says in the run log how the writes waited for ended. True when there was one.
    bool waitWithLock(std::unique_lock<std::mutex>& locker);

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    uint64_t m_begun = 0;
    int m_running = 0;
    uint64_t m_failed = 0;
    bool m_closed = false;
    // The results of the latest writes, by number.
    std::map<uint64_t, bool> m_results;
};
