/*
 * Keeps a registry of reader ports and their busy flags that running instances of one user share
 * through a named Boost.Interprocess segment. Construction tries a primary name and then a
 * fallback, and joins the segment under a file lock; later operations take the same lock, work on
 * the mapped containers and release it. A second file shows through shared locks whether live
 * instances still use the segment. Entries carry their owner's pid, so those of ended processes
 * can be dropped, and the last instance to leave removes the segment. When another user holds a
 * name and neither can be used, a map private to this process takes over.
 */
#include "device/DeviceSharedMemory.h"

#include "services/SettingsKeys.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <boost/interprocess/allocators/allocator.hpp>
#include <boost/interprocess/containers/map.hpp>
#include <boost/interprocess/containers/string.hpp>
#include <boost/interprocess/containers/vector.hpp>
#include <boost/interprocess/exceptions.hpp>
#include <boost/interprocess/indexes/iset_index.hpp>
#include <boost/interprocess/managed_shared_memory.hpp>
#include <boost/interprocess/mem_algo/rbtree_best_fit.hpp>
#include <boost/interprocess/permissions.hpp>
#include <boost/interprocess/shared_memory_object.hpp>
#include <boost/interprocess/sync/mutex_family.hpp>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace bip = boost::interprocess;

namespace {

// The segment does not grow. An allocation that no longer fits throws, which is why the code that
// inserts entries or builds keys runs inside try blocks.
constexpr std::size_t SegmentSize = 0x10000;
constexpr int LockTimeoutMs = 3000;
// Bounds one port name in UTF-8 bytes, not characters, so a single key takes at most a small part
// of the 65536 byte segment.
constexpr int MaxKeyBytes = 512;
// The library's own first word of a segment once its creator has finished setting it up.
constexpr uint32_t SegmentInitialisedWord = 2;

// Every operation already runs under our file lock, so the segment needs no lock of its own; one it kept would be a
// process-shared mutex that an instance killed mid-allocation leaves locked for good.
using Segment = bip::basic_managed_shared_memory<char, bip::rbtree_best_fit<bip::null_mutex_family>, bip::iset_index>;
using SegmentManager = Segment::segment_manager;
using ShmString = bip::basic_string<char, std::char_traits<char>, bip::allocator<char, SegmentManager>>;

// Lives inside the segment and is read by other processes, so it holds plain values and no
// pointers. A default entry has owner 0, which isProcessAlive() reports as not running.
struct SharedEntry
{
    bool busy = false;
    int32_t ownerPid = 0;
};

using BusyMapValue = std::pair<const ShmString, SharedEntry>;
using BusyMap = bip::map<ShmString, SharedEntry, std::less<ShmString>, bip::allocator<BusyMapValue, SegmentManager>>;
using InstanceList = bip::vector<int32_t, bip::allocator<int32_t, SegmentManager>>;

int32_t ownPid()
{
    return static_cast<int32_t>(::getpid());
}

bool isProcessAlive(int32_t pid)
{
    // kill() treats 0 and negative numbers as process groups, so they are rejected before the
    // call.
    if (pid <= 0)
        return false;
    if (pid == ownPid())
        return true;
    // Signal 0 delivers nothing and only tests for existence. EPERM also means alive: the process
    // exists but may not be signalled by this user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

QByteArray nativeName(const QString& name)
{
    return name.toUtf8();
}

QString lockDirectory()
{
    // The runtime directory is taken only if its path is absolute, it belongs to the effective
    // user and neither group nor others can write to it. Mode 0700 passes because 0700 & 022 is 0;
    // mode 0770 leaves 020 and falls back to /tmp. Instances exclude each other only when they
    // arrive at the same directory, since the lock files live there.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && runtime.startsWith('/')) {
        struct stat info = {};
        if (::stat(runtime.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
            (info.st_mode & 022) == 0)
            return QString::fromLocal8Bit(runtime);
    }
    return QStringLiteral("/tmp");
}

// Holds the registry's flock for one operation. A holder that hangs does not stall us for ever: after the time-out
// the operation is given up.
class RegistryLock
{
public:
    explicit RegistryLock(int fd) : m_fd(fd)
    {
        // A negative descriptor leaves the object unlocked, so callers have to test isLocked()
        // before they touch the segment.
        if (m_fd < 0)
            return;
        const QDeadlineTimer deadline(LockTimeoutMs);
        int pauseMs = 1;
        while (true) {
            // The lock is requested without blocking, because a blocking flock() could not be
            // given up at the deadline. The attempt comes before the deadline test, so at least
            // one is made.
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
                m_locked = true;
                return;
            }
            // A lock held elsewhere and an interrupted call are worth another try; other errors
            // would only repeat until the time-out.
            if (errno != EWOULDBLOCK && errno != EINTR) {
                qWarning() << "Shared memory lock failed:" << std::strerror(errno);
                return;
            }
            if (deadline.hasExpired()) {
                qWarning() << "Shared memory lock timed out after" << LockTimeoutMs << "ms";
                return;
            }
            QThread::msleep(static_cast<unsigned long>(pauseMs));
            // The pause doubles up to a ceiling: 1, 2, 4, 8, 16, then 20 ms each time. Short holds
            // are noticed quickly and long ones cost little processor time.
            pauseMs = qMin(pauseMs * 2, 20);
        }
    }
    ~RegistryLock()
    {
        // Unlocks only what this object locked. The descriptor belongs to Private and has to stay
        // open until this destructor has run.
        if (m_locked)
            ::flock(m_fd, LOCK_UN);
    }
    // A copy would release the lock a second time, possibly while the first object still counts on
    // it.
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;

    bool isLocked() const { return m_locked; }

private:
    int m_fd = -1;
    bool m_locked = false;
};

// Foreign also covers a segment that exists but cannot be opened or inspected. Stale means it
// belongs to this user but is too short or lacks the finished mark in its first word.
enum class SegmentCheck
{
    Usable,
    Missing,
    Foreign,
    Stale,
};

// Looks at the named segment without mapping it through the library: a segment of another user is refused, and one
// whose creator died before finishing it (the library would wait on it for ever) is reported stale.
SegmentCheck checkSegment(const QString& name, bool fixMode)
{
    // shm_open() wants a leading slash, which is added here; the library calls elsewhere are given
    // the bare name.
    const QByteArray native = nativeName(QLatin1Char('/') + name);
    const int fd = ::shm_open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0);
    if (fd < 0)
        return errno == ENOENT ? SegmentCheck::Missing : SegmentCheck::Foreign;
    struct stat info = {};
    SegmentCheck result = SegmentCheck::Usable;
    // The checks use the open descriptor rather than the name, so they describe the very object
    // whose first word is read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        result = SegmentCheck::Foreign;
    } else {
        // Withdraws access for group and others: mode 0644 & 077 leaves 044, so the segment is set
        // to 0600.
        if ((info.st_mode & 077) != 0 && fixMode)
            ::fchmod(fd, S_IRUSR | S_IWUSR);
        uint32_t word = 0;
        // The size is tested first, as a creator that died before sizing the segment leaves it at
        // 0 bytes with no word to read.
        if (info.st_size < static_cast<off_t>(sizeof(word)) ||
            ::pread(fd, &word, sizeof(word), 0) != static_cast<ssize_t>(sizeof(word)) || word != SegmentInitialisedWord)
            result = SegmentCheck::Stale;
    }
    ::close(fd);
    return result;
}

bool removeSegment(const QString& name)
{
    // Removes the name only. Processes that have the segment mapped keep their mapping, while the
    // next one to open the name creates a new segment.
    return bip::shared_memory_object::remove(nativeName(name).constData());
}

} // namespace

// Holds the mapping, the pointers into it and the two lock descriptors. The pointers are valid
// only while segment stays mapped, so they are cleared before it is replaced.
struct DeviceSharedMemory::Private
{
    Segment segment;
    BusyMap* busyMap = nullptr;
    // Follows the length of the instance list: it is assigned from the list's size after a change,
    // not counted up and down.
    int32_t* refCounter = nullptr;
    InstanceList* instances = nullptr;
    // lockFd serialises single operations and is locked briefly; presenceFd stays locked for as
    // long as this instance is joined.
    int lockFd = -1;
    int presenceFd = -1;
    bool localOnly = false;
    // Stays set across attempts and names, so open() can still see it after both names have
    // failed.
    bool foreignSeen = false;
    // Why the last attempt to reach the registry failed, for the one message when it cannot be set up at all.
    QString lastError;
    QMap<QString, bool> localMap;

    ~Private() { closeLockFile(); }

    int openPrivateFile(const QString& path)
    {
        const QByteArray native = QFile::encodeName(path);
        // O_NOFOLLOW refuses a symbolic link in place of the file. O_CLOEXEC keeps the descriptor
        // out of programs started later, which would otherwise hold the lock on after this process
        // ended.
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0) {
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            qWarning() << "Cannot open the shared memory lock file" << path << ":" << reason;
            lastError = QStringLiteral("cannot open %1: %2").arg(path, reason);
            return -1;
        }
        struct stat info = {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
            qWarning() << "Shared memory lock file" << path << "belongs to another user; not using it";
            foreignSeen = true;
            ::close(fd);
            return -1;
        }
        return fd;
    }

    bool openLockFile(const QString& segmentName)
    {
        // Each attempt starts with fresh descriptors; closing the old ones also drops locks still
        // held through them.
        closeLockFile();
        const QDir directory(lockDirectory());
        lockFd = openPrivateFile(directory.filePath(segmentName + QStringLiteral(".lock")));
        if (lockFd >= 0)
            presenceFd = openPrivateFile(directory.filePath(segmentName + QStringLiteral(".instances")));
        // This one test covers both files: if the first could not be opened, presenceFd is still
        // -1 from the close above.
        if (presenceFd < 0) {
            closeLockFile();
            return false;
        }
        return true;
    }

    void closeLockFile()
    {
        if (lockFd >= 0)
            ::close(lockFd);
        if (presenceFd >= 0)
            ::close(presenceFd);
        lockFd = -1;
        presenceFd = -1;
    }

    // Every joined instance holds a shared lock on the presence file until it leaves; the kernel drops it when an
    // instance dies. Under the registry lock, taking it exclusively therefore proves that no live instance uses the
    // segment. Returns true when another live instance holds it; either way this instance then holds it shared.
    bool joinPresence()
    {
        // The first instance gets the exclusive lock, so no others live, and then turns it into a
        // shared one. For a second instance the first one's shared lock makes the exclusive
        // request fail, and it joins with a shared lock of its own. The registry lock must be
        // held, because flock() does not convert between the two in one step.
        const bool othersLive = ::flock(presenceFd, LOCK_EX | LOCK_NB) != 0;
        ::flock(presenceFd, LOCK_SH | LOCK_NB);
        return othersLive;
    }

    void leavePresence()
    {
        if (presenceFd >= 0)
            ::flock(presenceFd, LOCK_UN);
    }

    bool isOpen() const { return busyMap && refCounter && instances; }

    // Drops what instances that no longer run left behind; with dropOwn also this instance's own entries.
    void prune(bool dropOwn)
    {
        // Needs the registry lock and an open segment. With own pid 100 and owners 100, 200
        // (ended) and 300 (running), prune(false) keeps 100 and 300, while prune(true) keeps only
        // 300.
        const int32_t self = ownPid();
        for (auto it = busyMap->begin(); it != busyMap->end();) {
            const int32_t owner = it->second.ownerPid;
            if ((dropOwn && owner == self) || (owner != self && !isProcessAlive(owner)))
                it = busyMap->erase(it);
            else
                ++it;
        }
        for (auto it = instances->begin(); it != instances->end();) {
            if ((dropOwn && *it == self) || (*it != self && !isProcessAlive(*it)))
                it = instances->erase(it);
            else
                ++it;
        }
        *refCounter = static_cast<int32_t>(instances->size());
    }

    // Keys are compared and stored in the segment's own allocator.
    ShmString shmKey(const QByteArray& key)
    {
        // Building a key allocates in the segment, even for a mere lookup. It therefore needs the
        // registry lock and can throw when the segment is full.
        return ShmString(key.constData(), static_cast<std::size_t>(key.size()), segment.get_segment_manager());
    }

    bool heldByOther(const SharedEntry& entry) const
    {
        // An idle entry, one of this process and one whose owner has ended all count as free to
        // take.
        return entry.busy && entry.ownerPid != ownPid() && isProcessAlive(entry.ownerPid);
    }
};

DeviceSharedMemory::DeviceSharedMemory(QObject* parent) : QObject(parent), d(std::make_unique<Private>())
{
    const QString overrideName = qEnvironmentVariable("VISTREL_SHARED_MEMORY_NAME");
    // The name becomes part of a file name and a segment name, so a slash must not get through;
    // the length limit leaves room for the suffixes.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_.-]{1,100}$"));
    const bool useOverride = !overrideName.isEmpty() && plainName.match(overrideName).hasMatch();
    if (!overrideName.isEmpty() && !useOverride)
        qWarning() << "Ignoring VISTREL_SHARED_MEMORY_NAME: only letters, digits, '_', '.' and '-' are allowed";
    if (useOverride)
        open(overrideName, overrideName + QStringLiteral("_user"));
    else
        open(SettingsKeys::SHARED_MEMORY_NAME, SettingsKeys::SHARED_MEMORY_USER_NAME);
}

DeviceSharedMemory::DeviceSharedMemory(const QString& primaryBase, const QString& fallbackBase, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>())
{
    open(primaryBase, fallbackBase);
}

DeviceSharedMemory::~DeviceSharedMemory()
{
    // Leaving comes first because it edits the lists inside the segment; only then is the mapping
    // given up.
    decrementRefCount();
    d->segment = Segment();
}

QString DeviceSharedMemory::segmentName(const QString& baseName)
{
    // The effective user id keeps the registries of different users apart: base "readers" for user
    // 1000 gives "readers_1000".
    return baseName + QLatin1Char('_') + QString::number(::geteuid());
}

void DeviceSharedMemory::open(const QString& primaryBase, const QString& fallbackBase)
{
    primaryName = segmentName(primaryBase);
    fallbackName = segmentName(fallbackBase);
    // The fallback is tried only when both attempts at the primary name have failed.
    if (init(primaryName, 2) || init(fallbackName, 2))
        return;

    // A name that another user holds (segment or lock file) must not keep the program from starting.
    if (d->foreignSeen) {
        qWarning() << "Shared memory" << primaryName << "and" << fallbackName
                   << "are not usable; readers in use are not shared with other instances";
        resetPointers();
        d->segment = Segment();
        d->closeLockFile();
        // From here on the port operations use localMap and no longer touch the segment or the
        // lock files.
        d->localOnly = true;
        return;
    }
    // Without a registry and without local mode, setPortBusy() returns false and getBusyPorts()
    // returns an empty map.
    failureReason = d->lastError.isEmpty() ? QStringLiteral("the shared memory could not be set up") : d->lastError;
    qCritical().noquote() << "Cannot set up the registry of readers in use shared by running instances:"
                          << failureReason;
}

bool DeviceSharedMemory::init(const QString& name, int attempts)
{
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // A lock file that cannot be opened ends the attempts at once; a failure further down is
        // retried with newly opened files.
        if (!d->openLockFile(name))
            return false;
        // Opening and joining happen under one hold of the lock: the last instance to leave removes the segment
        // under the same lock, so nobody joins a segment that is being removed.
        RegistryLock lock(d->lockFd);
        if (!lock.isLocked()) {
            d->lastError = QStringLiteral("the lock on %1 could not be taken")
                               .arg(QDir(lockDirectory()).filePath(name + QStringLiteral(".lock")));
            continue;
        }
        // What instances that all ended left behind is never mapped: a write cut short, or bytes changed since,
        // would crash the library's own walk of the segment. Nobody needs its contents, so it is built anew.
        if (!d->joinPresence()) {
            // Runs only when no other instance is joined. The mode is not corrected, since a
            // usable or stale segment is removed anyway, and a foreign one is left for
            // tryInitSharedMemory() to report.
            const SegmentCheck state = checkSegment(name, false);
            if (state == SegmentCheck::Usable || state == SegmentCheck::Stale) {
                qWarning() << "Rebuilding shared memory" << name << "left by instances that ended";
                removeSegment(name);
            }
        }
        if (!tryInitSharedMemory(name)) {
            d->leavePresence();
            continue;
        }
        if (validateSharedMemory()) {
            // Set only after validation succeeded, as decrementRefCount() later removes the
            // segment under this name.
            sharedMemoryName = name;
            return true;
        }
        qWarning() << "Shared memory validation failed for" << name << ", forcing cleanup...";
        d->leavePresence();
        // The pointers go before the mapping they aim into, and the name goes last, so the next
        // attempt creates an empty segment.
        resetPointers();
        d->segment = Segment();
        removeSegment(name);
    }
    d->closeLockFile();
    return false;
}

bool DeviceSharedMemory::tryInitSharedMemory(const QString& name)
{
    // The check comes before the library opens the name, because the library would wait for an
    // unfinished segment to be completed.
    switch (checkSegment(name, true)) {
    case SegmentCheck::Foreign:
        qWarning() << "Shared memory" << name << "belongs to another user or cannot be inspected; not using it";
        d->foreignSeen = true;
        resetPointers();
        return false;
    case SegmentCheck::Stale:
        qWarning() << "Removing unfinished shared memory" << name << "left by an instance that ended";
        removeSegment(name);
        break;
    case SegmentCheck::Missing:
    case SegmentCheck::Usable:
        break;
    }

    try {
        // The size and permissions take effect only when the segment is created; an existing one
        // is mapped with the size it has.
        d->segment = Segment(bip::open_or_create, nativeName(name).constData(), SegmentSize, nullptr,
                             bip::permissions(S_IRUSR | S_IWUSR));
        // What the library opened by name is checked again: only a segment of this user is used.
        if (checkSegment(name, true) != SegmentCheck::Usable) {
            qWarning() << "Shared memory" << name << "changed owner while it was opened; not using it";
            d->foreignSeen = true;
            resetPointers();
            d->segment = Segment();
            return false;
        }
        // The first instance builds these objects and later ones find them by name, so the names
        // and types are a contract between all running instances. The containers receive the
        // segment's manager so that their elements are allocated inside the segment too.
        d->busyMap = d->segment.find_or_construct<BusyMap>("busyDevices")(d->segment.get_segment_manager());
        d->refCounter = d->segment.find_or_construct<int32_t>("refCount")(0);
        d->instances = d->segment.find_or_construct<InstanceList>("instances")(d->segment.get_segment_manager());
        if (d->isOpen())
            return true;
        qWarning() << "Shared memory object construction returned null pointer";
    } catch (const bip::interprocess_exception& error) {
        qWarning() << "Failed to create shared memory with name" << name << ":" << error.what();
        d->lastError =
            QStringLiteral("cannot create %1: %2").arg(manualCleanupPaths(name), QString::fromLocal8Bit(error.what()));
    } catch (const std::exception& error) {
        qCritical() << "Unexpected error creating shared memory:" << error.what();
        d->lastError =
            QStringLiteral("cannot create %1: %2").arg(manualCleanupPaths(name), QString::fromLocal8Bit(error.what()));
    }
    // Shared exit for a null pointer and for both exceptions: no pointer may outlive the mapping
    // released next.
    resetPointers();
    d->segment = Segment();
    return false;
}

bool DeviceSharedMemory::validateSharedMemory()
{
    if (!d->isOpen())
        return false;
    try {
        // Only what ended instances (or an earlier process with this pid) left is dropped: live instances keep theirs.
        d->prune(true);
        // Joins after pruning, so entries left under a reused pid are gone before this process is
        // listed under the same number. If the list cannot grow, the exception makes init()
        // rebuild the segment.
        incrementRefCount();
        return true;
    } catch (const std::exception& error) {
        qWarning() << "Shared memory validation failed:" << error.what();
    } catch (...) {
        qWarning() << "Shared memory validation failed with unknown exception";
    }
    return false;
}

void DeviceSharedMemory::incrementRefCount()
{
    if (!d->isOpen())
        return;
    const int32_t self = ownPid();
    // A pid is listed once at most, so a repeated call does not raise the count. The caller must
    // hold the registry lock.
    if (std::find(d->instances->begin(), d->instances->end(), self) == d->instances->end())
        d->instances->push_back(self);
    *d->refCounter = static_cast<int32_t>(d->instances->size());
}

void DeviceSharedMemory::decrementRefCount()
{
    if (!d->isOpen())
        return;
    // Held to the end of the function, so an instance starting meanwhile waits until the segment
    // is either kept or fully removed.
    RegistryLock lock(d->lockFd);
    if (!lock.isLocked())
        return;
    try {
        if (*d->refCounter <= 0)
            return;
        // With pids 100 and 200 joined, the exit of 100 leaves a count of 1 and the segment stays;
        // when 200 exits too, the count is 0 and the segment is removed. Pruning also drops
        // crashed instances, which would otherwise keep the count above 0.
        d->prune(true);
        d->leavePresence();
        if (*d->refCounter != 0)
            return;
    } catch (const std::exception& error) {
        qWarning() << "Leaving the shared memory failed:" << error.what();
        return;
    }
    qInfo() << "Last instance exiting, removing shared memory";
    resetPointers();
    d->segment = Segment();
    if (sharedMemoryName.isEmpty()) {
        qWarning() << "Shared memory name not set; skipping removal to avoid invalid path";
        return;
    }
    removeSegment(sharedMemoryName);
}

bool DeviceSharedMemory::setPortBusy(const QString& portName, const bool& busy, const bool& onlyIfAbsent)
{
    if (d->localOnly) {
        // With onlyIfAbsent an existing entry is not changed, and the result tells whether it
        // already has the wanted value.
        if (onlyIfAbsent && d->localMap.contains(portName))
            return d->localMap.value(portName) == busy;
        d->localMap.insert(portName, busy);
        return true;
    }
    const QByteArray key = portName.toUtf8();
    // Keys that are empty or too long are turned away before the lock is taken.
    if (!d->isOpen() || key.isEmpty() || key.size() > MaxKeyBytes)
        return false;
    RegistryLock lock(d->lockFd);
    if (!lock.isLocked())
        return false;
    try {
        ShmString shmKey = d->shmKey(key);
        auto it = d->busyMap->find(shmKey);
        if (it == d->busyMap->end()) {
            d->busyMap->emplace(std::move(shmKey), SharedEntry{busy, ownPid()});
            return true;
        }
        const bool heldByOther = d->heldByOther(it->second);
        // The entry stays as it is when the caller asked for that or a live instance holds the
        // port. If another instance has the port busy, a request for busy returns false although
        // the flags agree, because the claim is not this caller's.
        if (onlyIfAbsent || heldByOther)
            return it->second.busy == busy && !heldByOther;
        // Also takes over an entry whose owner has ended or has marked it idle; ownership moves to
        // this process with the new flag.
        it->second = SharedEntry{busy, ownPid()};
        return true;
    } catch (const std::exception& error) {
        qWarning() << "Shared memory write failed for" << portName << ":" << error.what();
    }
    return false;
}

void DeviceSharedMemory::removePort(const QString& portName)
{
    if (d->localOnly) {
        d->localMap.remove(portName);
        return;
    }
    const QByteArray key = portName.toUtf8();
    if (!d->isOpen() || key.isEmpty() || key.size() > MaxKeyBytes)
        return;
    RegistryLock lock(d->lockFd);
    if (!lock.isLocked())
        return;
    try {
        auto it = d->busyMap->find(d->shmKey(key));
        // A port that another live instance keeps busy stays registered; an idle entry is removed
        // whoever set it.
        if (it != d->busyMap->end() && !d->heldByOther(it->second))
            d->busyMap->erase(it);
    } catch (const std::exception& error) {
        qWarning() << "Shared memory write failed for" << portName << ":" << error.what();
    }
}

QMap<QString, bool> DeviceSharedMemory::getBusyPorts()
{
    if (d->localOnly)
        return d->localMap;
    QMap<QString, bool> ports;
    if (!d->isOpen())
        return ports;
    RegistryLock lock(d->lockFd);
    if (!lock.isLocked())
        return ports;
    try {
        // Ports of ended instances are dropped first, so a crash does not leave a reader shown as
        // busy.
        d->prune(false);
        // The result is a copy that covers all instances, and idle ports appear in it with false.
        // An empty map can also mean that the lock could not be had.
        for (const auto& entry : *d->busyMap)
            ports.insert(QString::fromUtf8(entry.first.data(), static_cast<qsizetype>(entry.first.size())),
                         entry.second.busy);
    } catch (const std::exception& error) {
        qWarning() << "Shared memory read failed:" << error.what();
    }
    return ports;
}

void DeviceSharedMemory::clearBusyFlags()
{
    if (d->localOnly) {
        d->localMap.clear();
        return;
    }
    if (!d->isOpen())
        return;
    RegistryLock lock(d->lockFd);
    if (!lock.isLocked())
        return;
    try {
        // Affects the entries of this process and of ended ones; those of other live instances
        // remain. The instance list is not touched, so this instance stays joined and the count
        // does not change.
        const int32_t self = ownPid();
        for (auto& entry : *d->busyMap) {
            if (entry.second.ownerPid == self)
                entry.second.busy = false;
        }
        for (auto it = d->busyMap->begin(); it != d->busyMap->end();) {
            // erase() returns the next element, so the iterator is advanced only when the entry is
            // kept.
            if (it->second.ownerPid == self || !isProcessAlive(it->second.ownerPid))
                it = d->busyMap->erase(it);
            else
                ++it;
        }
    } catch (const std::exception& error) {
        qWarning() << "Shared memory write failed:" << error.what();
    }
}

bool DeviceSharedMemory::forceCleanup()
{
    try {
        // Works on the names alone, without the registry lock and whether or not instances are
        // joined. The result says that no exception occurred, not that a segment was there to
        // remove.
        removeSegment(primaryName);
        removeSegment(fallbackName);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

QString DeviceSharedMemory::manualCleanupPaths(const QString& name)
{
    // Linux shows shared memory objects under this directory, so the path in an error text points
    // at something the user can find.
    return QStringLiteral("/dev/shm/%1").arg(name);
}

void DeviceSharedMemory::resetPointers()
{
    // Call this before segment is replaced. Afterwards isOpen() is false, which turns the shared
    // operations away until a segment is set up again.
    d->busyMap = nullptr;
    d->refCounter = nullptr;
    d->instances = nullptr;
}

bool DeviceSharedMemory::isShared() const
{
    // False in local mode and also when the registry could not be set up.
    return !d->localOnly && d->isOpen();
}

int DeviceSharedMemory::getRefCount()
{
    // In local mode this process is the only user. Otherwise 0 stands for no registry or no lock,
    // and the stored count may still include a crashed instance until the next prune.
    if (d->localOnly)
        return 1;
    if (!d->isOpen())
        return 0;
    RegistryLock lock(d->lockFd);
    if (!lock.isLocked())
        return 0;
    return *d->refCounter;
}
