#include "services/LogMessageHandler.h"

#include "services/LogTail.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {

const qint64 processStartSeconds = qint64(std::time(nullptr));

bool verboseDecision = false;
QtMessageHandler previousHandler = nullptr;
QString runLogPath;

std::once_flag openOnce;
int runLogFd = -1;
QMutex runLogMutex;

thread_local bool insideHandler = false;

void writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        data += written;
        left -= written;
    }
}

bool needsEscape(QChar c)
{
    const char16_t code = c.unicode();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

} // namespace

QString escapeLogMessage(const QString& message)
{
    if (std::none_of(message.cbegin(), message.cend(), needsEscape))
        return message;
    QString escaped;
    escaped.reserve(message.size() + 8);
    for (const QChar c : message) {
        if (!needsEscape(c)) {
            escaped.append(c);
        } else if (c == QLatin1Char('\n')) {
            escaped.append(QLatin1String("\\n"));
        } else if (c == QLatin1Char('\r')) {
            escaped.append(QLatin1String("\\r"));
        } else if (c == QLatin1Char('\t')) {
            escaped.append(QLatin1String("\\t"));
        } else {
            escaped.append(QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
        }
    }
    return escaped;
}

namespace {

QString formatLine(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    return qFormatLogMessage(type, context, message).replace(QStringLiteral(" unknown - "), QStringLiteral(" "));
}

class HandlerGuard
{
public:
    HandlerGuard() { insideHandler = true; }
    ~HandlerGuard() { insideHandler = false; }
};

} // namespace

bool hasVerboseArgument(int argc, char** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (argv[i] && std::strcmp(argv[i], "--verbose") == 0) {
            return true;
        }
    }
    return false;
}

void installLogMessageHandler(const QString& crashesFolder, bool verboseArgument)
{
    // Decided before the handler is in place, so that the handler never reaches the settings store: the store logs
    // under its own lock (an unreadable value), and a handler that read a setting then would wait on that lock.
    util::setApplicationIdentity();
    verboseDecision =
        verboseArgument || SettingsStore::instance()->isOn(SettingsKeys::TESSIK_VERBOSE_DEBUG_LOGS,
                                                           SettingsKeys::DEFAULT_TESSIK_VERBOSE_DEBUG_LOGS);
    const QDir dir(crashesFolder);
    runLogPath = dir.filePath(QStringLiteral("runtime_%1.txt").arg(processStartSeconds));
    // Worked out here, not in the handler: resolving it there could log while the tail lock is held.
    LogTail::instance().setFilePath(dir.filePath(QStringLiteral("runtime_tail.txt")));
    // Every end by exit() writes the tail's last lines too: the command line's answers end the process that way, and
    // so does Qt's X11 platform. The tail is made above, so it is still there when this runs.
    static std::once_flag closeAtExit;
    std::call_once(closeAtExit, [] { std::atexit(closeRunLog); });
    previousHandler = qInstallMessageHandler(logMessageHandler);
}

void closeRunLog()
{
    LogTail::instance().flush();
    // A message after this must not open the file again.
    std::call_once(openOnce, [] {});
    QMutexLocker locker(&runLogMutex);
    if (runLogFd >= 0) {
        ::fsync(runLogFd);
        ::close(runLogFd);
        runLogFd = -1;
    }
}

QString getRunLogPath()
{
    return runLogPath;
}

void logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& rawMessage)
{
    // A line break or control character inside a logged value must not forge lines of its own.
    const QString message = escapeLogMessage(rawMessage);
    // A message raised by the handler's own work (the previous handler) would re-enter it on this thread and could
    // wait on itself; it goes straight to standard error instead.
    if (insideHandler) {
        writeAll(STDERR_FILENO, (formatLine(type, context, message) + QLatin1Char('\n')).toLocal8Bit());
        return;
    }
    HandlerGuard guard;

    if (type == QtDebugMsg && !verboseDecision) {
        return;
    }

    std::call_once(openOnce, [] {
        if (!runLogPath.isEmpty()) {
            runLogFd =
                ::open(QFile::encodeName(runLogPath).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        }
    });

    const QString line = formatLine(type, context, message);
    if (runLogFd >= 0) {
        const QByteArray bytes = (line + QLatin1Char('\n')).toLocal8Bit();
        QMutexLocker locker(&runLogMutex);
        writeAll(runLogFd, bytes);
    }

    appendLogTail(line);

    if (previousHandler) {
        previousHandler(type, context, message);
    }
}
