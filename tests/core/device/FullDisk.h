#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Two ways to make writes fail as on a full disk, and two failures that bind root as well as other users (a folder
// nobody may write to, a device node nobody may open). A small tmpfs gives the real "no space" error, but only a
// single-threaded child can enter a mount namespace of its own; the file-size limit works in any process.
namespace fulldisk {

// Makes every file write beyond `bytes` fail (EFBIG) while it lives, in every thread; works for root, unlike folder
// permissions.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        active = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool isActive() const { return active; }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
    bool active = false;
};

enum class Outcome
{
    Passed,
    Failed,
    // The machine lets no process make a mount namespace of its own.
    NoOwnMounts,
};

constexpr int NoOwnMountsExit = 77;

inline bool writeProcFile(const char* path, const QByteArray& text)
{
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return ok;
}

inline bool enterMountNamespace()
{
    if (::geteuid() == 0)
        return ::unshare(CLONE_NEWNS) == 0;
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    return writeProcFile("/proc/self/setgroups", "deny") &&
           writeProcFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") &&
           writeProcFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1");
}

// Fills the file system holding `folder` to the last byte with one file there.
inline bool fill(const QString& folder)
{
    const int fd =
        ::open(QFile::encodeName(folder + QStringLiteral("/filler")).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    const QByteArray byte(1, 'f');
    while (::write(fd, byte.constData(), 1) > 0) {
    }
    ::close(fd);
    return true;
}

// Runs `scenario` in a child process with a mount namespace of its own, in which `mountChange` has run first; what
// the child mounts goes with it, so the scenario checks its own results.
inline Outcome runWithOwnMounts(const std::function<bool()>& mountChange, const std::function<bool()>& scenario)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0)
        return Outcome::Failed;
    if (child == 0) {
        if (!enterMountNamespace() || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            !mountChange())
            ::_exit(NoOwnMountsExit);
        const bool passed = scenario();
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(passed ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return Outcome::Failed;
    if (WEXITSTATUS(status) == NoOwnMountsExit)
        return Outcome::NoOwnMounts;
    return WEXITSTATUS(status) == 0 ? Outcome::Passed : Outcome::Failed;
}

// Runs `scenario` in a child process that sees a fresh tmpfs of `size` (a mount option such as "2m") over the
// existing folder `folder`.
inline Outcome runOnSmallTmpfs(const QString& folder, const char* size, const std::function<bool()>& scenario)
{
    const QByteArray options = QByteArrayLiteral("mode=0700,size=") + size;
    return runWithOwnMounts(
        [&] { return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0; },
        scenario);
}

// Runs `scenario` in a child process that sees the existing folder `folder` read-only: unlike folder permissions,
// this binds root too.
inline Outcome runInReadOnlyFolder(const QString& folder, const std::function<bool()>& scenario)
{
    const QByteArray path = QFile::encodeName(folder);
    return runWithOwnMounts(
        [&] {
            return ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0 &&
                   ::mount(nullptr, path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        },
        scenario);
}

// Runs `scenario` in a child process in which the device node `node` sits on a mount without device access: opening
// it is refused (EACCES) to every user, root included.
inline Outcome runWithoutDeviceAccess(const QString& node, const std::function<bool()>& scenario)
{
    const QByteArray path = QFile::encodeName(node);
    return runWithOwnMounts(
        [&] {
            return ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0 &&
                   ::mount(nullptr, path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_NODEV, nullptr) == 0;
        },
        scenario);
}

} // namespace fulldisk
