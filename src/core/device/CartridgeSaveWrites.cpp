/*
 * Registers the save writes that readers run, so that another thread can wait for them instead of
 * ending the process in the middle of one. The outermost Scope on a thread calls begin() and, if
 * it was not refused, end(); thread-local variables hold that thread's depth, write number and
 * vault folder. The counters and results are shared under m_lock, and waiters are woken through
 * m_changed when a write begins, ends or is cut. Once closeAfterRunning() has set m_closed,
 * begin() refuses.
 */
#include "device/CartridgeSaveWrites.h"

#include <QDebug>

#include <utility>

namespace {

thread_local int writeDepth = 0;
thread_local uint64_t writeNumber = 0;
thread_local const QString* writeVaultFolder = nullptr;
constexpr std::size_t KeptResults = 16;

} // namespace

CartridgeSaveWrites* CartridgeSaveWrites::instance()
{
    static CartridgeSaveWrites writes;
    return &writes;
}

CartridgeSaveWrites::Scope::Scope(QString vaultFolder) : m_vaultFolder(std::move(vaultFolder))
{
    // Only the scope that takes the depth from 0 to 1 registers a write. A nested scope keeps
    // m_refused false even inside a refused write, so the outer caller must test isRefused()
    // before going on.
    m_outermost = writeDepth++ == 0;
    if (m_outermost) {
        m_refused = !instance()->begin(m_vaultFolder);
        if (!m_refused)
            writeVaultFolder = &m_vaultFolder;
    }
}

CartridgeSaveWrites::Scope::~Scope()
{
    --writeDepth;
    // The pointer refers to this scope's own m_vaultFolder, so it is cleared before that string is
    // destroyed.
    if (m_outermost)
        writeVaultFolder = nullptr;
    // m_ok stays false unless finish() set it, so a return that bypasses finish() is recorded as a
    // failed write.
    if (m_outermost && !m_refused)
        instance()->end(m_ok, m_vaultFolder);
}

bool CartridgeSaveWrites::isWritingOnThisThread()
{
    return writeDepth > 0;
}

void CartridgeSaveWrites::cutOnThisThread()
{
    // The folder is null inside a refused write, which begin() never counted, so m_running must
    // not be lowered for it.
    if (writeDepth == 0 || !writeVaultFolder)
        return;
    writeDepth = 0;
    qCritical().noquote() << "The save write to the cartridge was cut: the process ended on the reader's thread in the "
                             "middle of it. The cartridge may hold part of the new save; the save's copies are in the "
                             "vault:"
                          << *writeVaultFolder;
    writeVaultFolder = nullptr;
    const std::lock_guard<std::mutex> locker(m_lock);
    --m_running;
    ++m_failed;
    m_results[writeNumber] = false;
    m_changed.notify_all();
}

bool CartridgeSaveWrites::isRunning() const
{
    const std::lock_guard<std::mutex> locker(m_lock);
    return m_running > 0;
}

uint64_t CartridgeSaveWrites::begun() const
{
    const std::lock_guard<std::mutex> locker(m_lock);
    return m_begun;
}

bool CartridgeSaveWrites::waitWhileRunning()
{
    std::unique_lock<std::mutex> locker(m_lock);
    return waitWithLock(locker);
}

void CartridgeSaveWrites::closeAfterRunning()
{
    // Closed under the same lock as the last look at the running writes: none can begin in between.
    std::unique_lock<std::mutex> locker(m_lock);
    waitWithLock(locker);
    m_closed = true;
}

bool CartridgeSaveWrites::waitWithLock(std::unique_lock<std::mutex>& locker)
{
    if (m_running == 0)
        return false;
    qInfo() << "Waiting for the save write to the cartridge to finish";
    // m_failed only grows, so an equal value after the wait means that no write failed in between.
    const uint64_t failedBefore = m_failed;
    m_changed.wait(locker, [this] { return m_running == 0; });
    if (m_failed == failedBefore)
        qInfo() << "The save write to the cartridge ended written and verified";
    else
        qWarning() << "The save write to the cartridge ended without being written and verified";
    return true;
}

std::optional<bool> CartridgeSaveWrites::waitForEnd(uint64_t number, std::chrono::steady_clock::time_point beginBy)
{
    std::unique_lock<std::mutex> locker(m_lock);
    if (!m_changed.wait_until(locker, beginBy, [this, number] { return m_begun >= number; }))
        return std::nullopt;
    // A result older than the ones kept has ended too.
    m_changed.wait(locker, [this, number] {
        // With results 5 to 20 kept, number 3 passes through the first-key test instead of waiting
        // for ever, and then returns false because its own result is gone.
        return !m_results.empty() && (m_results.count(number) != 0 || m_results.begin()->first > number);
    });
    const auto result = m_results.find(number);
    return result != m_results.end() && result->second;
}

bool CartridgeSaveWrites::begin(const QString& vaultFolder)
{
    {
        const std::lock_guard<std::mutex> locker(m_lock);
        if (!m_closed) {
            writeNumber = ++m_begun;
            ++m_running;
            m_changed.notify_all();
            return true;
        }
    }
    qCritical().noquote() << "A save write to the cartridge was refused: the process is ending and has already waited "
                             "for its writes. Nothing was sent; the save's copies are in the vault:"
                          << vaultFolder;
    return false;
}

void CartridgeSaveWrites::end(bool ok, const QString& vaultFolder)
{
    if (!ok) {
        qCritical().noquote() << "The save write to the cartridge did not end written and verified; the save's copies "
                                 "are in the vault:"
                              << vaultFolder;
    }
    const std::lock_guard<std::mutex> locker(m_lock);
    --m_running;
    if (!ok)
        ++m_failed;
    m_results[writeNumber] = ok;
    // The map is sorted by number, so its first entry is the oldest write.
    while (m_results.size() > KeptResults)
        m_results.erase(m_results.begin());
    m_changed.notify_all();
}
