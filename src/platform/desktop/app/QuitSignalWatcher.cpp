/*
 * Carries quit signals from handler context to ordinary Qt code through one process-wide pipe. The
 * notifier and takePending() drain it and emit, while waitForReadable() only polls, leaving the
 * bytes for a later watcher. Handlers must therefore be installed after the pipe exists and
 * removed before it closes.
 */
#include "platform/desktop/app/QuitSignalWatcher.h"

#include <QDebug>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> quitSignals = {SIGTERM, SIGINT, SIGHUP};

int pipeFds[2] = {-1, -1};
std::array<struct sigaction, quitSignals.size()> previousActions;

void handleQuitSignal(int signalNumber)
{
    // The handler can interrupt code between a failed call and its errno check, so write() must
    // not alter the value.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

bool QuitSignalWatcher::installHandlers()
{
    if (pipeFds[0] >= 0) {
        return true;
    }
    // Non-blocking at both ends: a full pipe cannot hang the handler, and draining stops at an
    // empty one.
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning() << "Cannot watch for termination signals:" << strerror(errno);
        pipeFds[0] = pipeFds[1] = -1;
        return false;
    }
    struct sigaction action
    {
    };
    action.sa_handler = handleQuitSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < quitSignals.size(); ++i) {
        ::sigaction(quitSignals[i], &action, &previousActions[i]);
    }
    return true;
}

QuitSignalWatcher::Wait QuitSignalWatcher::waitForReadable(int fd, QDeadlineTimer deadline)
{
    std::array<pollfd, 2> watched{{{fd, POLLIN, 0}, {pipeFds[0], POLLIN, 0}}};
    const nfds_t count = pipeFds[0] >= 0 ? 2 : 1;
    for (;;) {
        const int ready = ::poll(watched.data(), count, deadline.isForever() ? -1 : int(deadline.remainingTime()));
        // A signal interrupts poll() even with SA_RESTART; the next round then finds its byte.
        if (ready < 0 && errno != EINTR)
            return Wait::TimedOut;
        if (count == 2 && (watched[1].revents & POLLIN))
            return Wait::QuitRequested;
        // Hang-up or error on fd also counts as Readable, so the caller's read must cope with
        // both.
        if (ready > 0 && watched[0].revents != 0)
            return Wait::Readable;
        if (deadline.hasExpired())
            return Wait::TimedOut;
    }
}

QuitSignalWatcher::QuitSignalWatcher(QObject* parent) : QObject(parent)
{
    if (!installHandlers()) {
        return;
    }
    // Level-triggered: bytes already waiting are reported when the event loop first runs.
    m_notifier = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignalWatcher::takePending);
}

QuitSignalWatcher::~QuitSignalWatcher()
{
    if (!m_notifier) {
        return;
    }
    for (std::size_t i = 0; i < quitSignals.size(); ++i) {
        ::sigaction(quitSignals[i], &previousActions[i], nullptr);
    }
    // The notifier goes before the descriptor it watches is closed.
    delete m_notifier;
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    pipeFds[0] = pipeFds[1] = -1;
}

void QuitSignalWatcher::takePending()
{
    if (pipeFds[0] < 0) {
        return;
    }
    unsigned char byte = 0;
    // One emission per byte: SIGTERM then SIGINT emits 15, then 2.
    while (::read(pipeFds[0], &byte, 1) == 1) {
        emit onQuitRequested(byte);
    }
}
