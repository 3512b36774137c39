#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

// The busy-reader registry that every running instance of one user shares: a map from a reader's port name to a busy
// flag (with the instance that wrote it) and the list of joined instances, in a named shared-memory segment.
//
// On Linux the segment is "<name>_<uid>" in /dev/shm with mode 0600, and a segment that another user owns is never
// used. Every operation on the segment runs under an flock on "<segment>.lock" (in XDG_RUNTIME_DIR, else /tmp), which
// the kernel releases when a holder dies, so a crashed instance can neither leave the registry locked nor leave a
// half-initialised segment behind that others wait on. Entries remember the pid of the instance that wrote them: an
// instance changes only its own entries and those of instances that no longer run, and a reader that a live instance
// holds busy cannot be freed or taken by another one. A joined instance also holds a shared flock on
// "<segment>.instances" until it leaves: an instance that finds no live holder there rebuilds the segment instead of
// mapping what ended instances left (a write cut short, or bytes changed since, would crash the library's walk of it).
//
// When neither name can be used because another user holds them, the registry keeps a map of its own (readers are
// then not shared with other instances) rather than refusing to start; for any other failure it reports why. GUI thread
// only; one object per name and process.
class DeviceSharedMemory : public QObject
{
    Q_OBJECT

public:
    // Names from VISTREL_SHARED_MEMORY_NAME when set (the fallback then gets "_user" appended), else
    // SettingsKeys::SHARED_MEMORY_NAME and SettingsKeys::SHARED_MEMORY_USER_NAME.
    explicit DeviceSharedMemory(QObject* parent = nullptr);
    // Base names without the user suffix.
    DeviceSharedMemory(const QString& primaryName, const QString& fallbackName, QObject* parent = nullptr);
    ~DeviceSharedMemory() override;

    // name: a full segment name (with the user suffix).
    bool init(const QString& name, int attempts);
    bool tryInitSharedMemory(const QString& name);
    bool validateSharedMemory();
    void decrementRefCount();

    // False when the flag does not now read as asked: an existing entry kept with onlyIfAbsent, an entry that another
    // running instance holds busy, or the registry could not be reached.
    bool setPortBusy(const QString& portName, const bool& busy, const bool& onlyIfAbsent);
    void removePort(const QString& portName);
    QMap<QString, bool> getBusyPorts();
    // Frees and drops this instance's entries (and those of instances that no longer run).
    void clearBusyFlags();
    bool forceCleanup();
    static QString manualCleanupPaths(const QString& name);
    void incrementRefCount();
    void resetPointers();

    QString getSharedMemoryName() const { return sharedMemoryName; }
    // False while the registry runs on a process-local map.
    bool isShared() const;
    // Why neither name could be used for a reason other than another user holding it (a runtime or shared-memory
    // folder that cannot be written, say); empty when the registry works. The program cannot run without it.
    QString getFailureReason() const { return failureReason; }
    // Joined instances as the segment counts them; 1 with a local map, 0 when unreachable.
    int getRefCount();

    // "<base>_<uid>" on Linux.
    static QString segmentName(const QString& baseName);

private:
    struct Private;

    void open(const QString& primaryBase, const QString& fallbackBase);

    std::unique_ptr<Private> d;
    QString sharedMemoryName;
    QString primaryName;
    QString fallbackName;
    QString failureReason;
};
