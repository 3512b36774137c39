/*
 * Splits crash reporting into work done ahead of time and work done inside a signal handler.
 * install() builds the file names and the start of the report, and publishScope() stores the
 * serialised scope; both publish their result through an atomic pointer, which the handler loads
 * without taking a lock. On a crash the first thread writes the report, copies the attachments and
 * gives the file its final name, while other crashing threads wait. Each of them then restores the
 * earlier signal actions and raises the signal again.
 */
#include "services/CrashSignalHandler.h"

#include "services/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int crashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGILL, SIGFPE};
constexpr size_t alternateStackSize = 64 * 1024;

struct Attachment
{
    std::string source;
    std::string target;
};

// Filled in completely by install() before its pointer is published and not changed afterwards, so
// the handler can read it without a lock. The paths are already in the file system's encoding,
// because converting them in the handler would allocate memory.
struct PreparedPaths
{
    std::string reportDir;
    std::string attachmentDir;
    std::string partialReport;
    std::string finalReport;
    std::string eventHeader;
    std::vector<Attachment> attachments;
};

// Protects previousActions: saving the actions a second time would record this handler as its own
// predecessor, and restoring them would no longer end the process.
std::atomic<bool> installed{false};
// The thread that writes the report (0 until a crash): a second thread crashing meanwhile waits for it.
std::atomic<long> crashingThread{0};
std::atomic<bool> reportWritten{false};
std::atomic<const PreparedPaths*> prepared{nullptr};
std::atomic<const std::string*> publishedScope{nullptr};

QMutex publishMutex;
// Old snapshots stay alive for a while: a crashing thread may still be reading the one just replaced.
const std::string* retiredScopes[8] = {};
int retiredIndex = 0;

struct sigaction previousActions[std::size(crashSignals)];
void* alternateStack = nullptr;

// write() may accept only part of the data, so the loop goes on from where it stopped, and an
// interrupted call is repeated. Other errors end the function silently.
void writeAll(int fd, const char* data, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        data += written;
        length -= size_t(written);
    }
}

void writeText(int fd, const char* text)
{
    writeAll(fd, text, std::strlen(text));
}

// Builds the digits backwards from the end of the buffer, since the printf family is not
// async-signal-safe. For -42 it stores 2, then 4, then the sign; the do loop makes sure that 0
// still gives one digit.
void writeNumber(int fd, long long value)
{
    char buffer[24];
    char* end = buffer + sizeof(buffer);
    char* p = end;
    const bool negative = value < 0;
    // Negating as an unsigned number also works for the smallest long long, whose positive
    // counterpart does not fit the signed type.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
    do {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) {
        *--p = '-';
    }
    writeAll(fd, p, size_t(end - p));
}

const char* signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    default:
        return "unknown";
    }
}

// Copies in blocks of 4096 bytes, small enough for the alternate stack. A source that cannot be
// opened is skipped before a target is created; end of file and read errors both stop the copy and
// keep what was written so far.
void copyFile(const std::string& source, const std::string& target)
{
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return;
    }
    const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out >= 0) {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(in, buffer, sizeof(buffer));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            writeAll(out, buffer, size_t(got));
        }
        ::close(out);
    }
    ::close(in);
}

void restorePreviousActions()
{
    for (size_t i = 0; i < std::size(crashSignals); ++i) {
        ::sigaction(crashSignals[i], &previousActions[i], nullptr);
    }
}

// Writes under a temporary name and renames only after the attachments have been copied, so the
// final name does not appear before they are in place.
void writeReport(int signal)
{
    const PreparedPaths* paths = prepared.load();
    if (!paths) {
        return;
    }
    ::mkdir(paths->reportDir.c_str(), 0700);
    const int fd = ::open(paths->partialReport.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        // The header is an object left open after its platform member, so each piece added to it
        // starts with a comma.
        writeAll(fd, paths->eventHeader.data(), paths->eventHeader.size());
        writeText(fd, ",\"level\":\"fatal\",\"timestamp\":");
        writeNumber(fd, static_cast<long long>(::time(nullptr)));
        writeText(fd, ",\"signal\":{\"number\":");
        writeNumber(fd, signal);
        writeText(fd, ",\"name\":\"");
        writeText(fd, signalName(signal));
        writeText(fd, "\"}");
        const std::string* scope = publishedScope.load();
        // An empty object is just the two characters {} and has no members to join. For {"a":1}
        // the text written is a comma followed by "a":1}, whose last brace also closes the report.
        if (scope && scope->size() > 2) {
            // The scope is an object: its opening brace is dropped so its members join the report's.
            writeText(fd, ",");
            writeAll(fd, scope->data() + 1, scope->size() - 1);
        } else {
            writeText(fd, "}");
        }
        ::fsync(fd);
        ::close(fd);
    }
    if (!paths->attachments.empty()) {
        ::mkdir(paths->attachmentDir.c_str(), 0700);
        for (const Attachment& attachment : paths->attachments) {
            copyFile(attachment.source, attachment.target);
        }
    }
    ::rename(paths->partialReport.c_str(), paths->finalReport.c_str());
}

// Another thread is writing the report and ends the process when it is done; ending it from here first would cut
// that report short. The wait is bounded in case the writer itself never gets through.
void waitForReportWriter()
{
    // Ten milliseconds a step and at most 1000 steps: about ten seconds in all.
    const timespec step{0, 10 * 1000 * 1000};
    for (int waited = 0; waited < 1000 && !reportWritten.load(); ++waited) {
        ::nanosleep(&step, nullptr);
    }
}

// A different crash signal raised inside the handler brings the same thread back here; it finds
// its own id as owner and skips both writing and waiting, since it would be waiting for itself. A
// signal is blocked while its handler runs, so raise() leaves it pending and the restored action
// takes it once this function returns.
void handleCrashSignal(int signal, siginfo_t*, void*)
{
    const long self = ::syscall(SYS_gettid);
    // Zero stands for no owner; when the exchange fails, this is overwritten with the id of the
    // thread that came first.
    long owner = 0;
    if (crashingThread.compare_exchange_strong(owner, self)) {
        writeReport(signal);
        reportWritten.store(true);
    } else if (owner != self) {
        waitForReportWriter();
    }
    // Hand the signal back to whoever had it before (normally the default action, which ends the process).
    restorePreviousActions();
    ::raise(signal);
}

} // namespace

QString CrashSignalHandler::reportsPath(const QString& databasePath)
{
    return QDir(databasePath).filePath(QStringLiteral("reports"));
}

// Returns true at once when already installed, leaving the earlier paths and attachments in force.
// eventId goes unescaped into the JSON header and the file names, so it must be plain text without
// quotes or slashes.
bool CrashSignalHandler::install(const QString& databasePath, const QStringList& attachments, const QByteArray& eventId)
{
    if (installed.load()) {
        return true;
    }
    const QString reportDir = reportsPath(databasePath);
    if (!Paths::makePrivateFolder(reportDir)) {
        return false;
    }
    auto* paths = new PreparedPaths;
    const QString base = QDir(reportDir).filePath(QString::fromLatin1(eventId));
    paths->reportDir = QFile::encodeName(reportDir).toStdString();
    paths->attachmentDir = QFile::encodeName(base + QStringLiteral(".attachments")).toStdString();
    paths->partialReport = QFile::encodeName(base + QStringLiteral(".json.partial")).toStdString();
    paths->finalReport = QFile::encodeName(base + QStringLiteral(".json")).toStdString();
    paths->eventHeader = "{\"event_id\":\"" + eventId.toStdString() + "\",\"platform\":\"native\"";
    for (const QString& attachment : attachments) {
        // Only the file name is kept, so of two attachments with the same name the one copied last
        // remains.
        const QString target = QDir(base + QStringLiteral(".attachments")).filePath(QFileInfo(attachment).fileName());
        paths->attachments.push_back(
            {QFile::encodeName(attachment).toStdString(), QFile::encodeName(target).toStdString()});
    }
    // Frees the paths left by an earlier install; the first time the old pointer is null and
    // deleting it does nothing.
    delete prepared.exchange(paths);

    if (!alternateStack) {
        alternateStack = std::malloc(alternateStackSize);
    }
    // After a stack overflow the normal stack has no room left for the handler, so it gets one of
    // its own, selected by SA_ONSTACK below.
    if (alternateStack) {
        stack_t stack{};
        stack.ss_sp = alternateStack;
        stack.ss_size = alternateStackSize;
        ::sigaltstack(&stack, nullptr);
    }

    struct sigaction action
    {
    };
    action.sa_sigaction = handleCrashSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // The paths must be published before this loop, since a signal may arrive as soon as the first
    // handler is set.
    for (size_t i = 0; i < std::size(crashSignals); ++i) {
        ::sigaction(crashSignals[i], &action, &previousActions[i]);
    }
    installed.store(true);
    return true;
}

void CrashSignalHandler::uninstall()
{
    // The exchange lets only the first of several calls restore the actions.
    if (!installed.exchange(false)) {
        return;
    }
    restorePreviousActions();
}

bool CrashSignalHandler::isInstalled()
{
    return installed.load();
}

// A replaced snapshot goes into a ring of eight slots and is deleted when its slot comes round
// again: the scope replaced by call 2 is freed by call 10. The lock keeps two publishers from
// using the same slot; the handler does not take it.
void CrashSignalHandler::publishScope(const QByteArray& scopeJson)
{
    auto* snapshot = new std::string(scopeJson.constData(), size_t(scopeJson.size()));
    QMutexLocker locker(&publishMutex);
    const std::string* old = publishedScope.exchange(snapshot);
    delete retiredScopes[retiredIndex];
    retiredScopes[retiredIndex] = old;
    retiredIndex = (retiredIndex + 1) % int(std::size(retiredScopes));
}
