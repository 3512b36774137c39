#include "support/OwnXServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QThread>

#include <algorithm>

namespace {

QString socketFile(int number)
{
    return QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
}

bool isUnused(int number)
{
    return !QFile::exists(socketFile(number)) && !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number));
}

// The server makes its socket before it has finished starting (its keyboard map is compiled by a program of its own),
// and answers a client only after that: on a busy machine seconds later, which the program's own bounded check at
// start would take for a display that never answers. Ready means it has answered the X protocol's opening.
bool answersAClient(int number, const QDeadlineTimer& deadline)
{
    // Little-endian byte order, protocol 11.0, no authorisation.
    static const char opening[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(socketFile(number));
        if (socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime())))) {
            socket.write(opening, sizeof opening);
            if (socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime()))) &&
                socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
                return true;
        }
        QThread::msleep(20);
    }
    return false;
}

} // namespace

QString OwnXServer::unusedDisplayName(int first)
{
    int number = first;
    while (!isUnused(number))
        ++number;
    return QStringLiteral(":%1").arg(number);
}

OwnXServer::~OwnXServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

bool OwnXServer::start(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Another test may take the same free number at the same moment: its server then holds the lock and this one
    // ends at once, and the next number is tried.
    for (int number = 4811; !deadline.hasExpired(); ++number) {
        if (!isUnused(number))
            continue;
        m_process.start(QStringLiteral("Xvfb"),
                        {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_process.waitForStarted(5000))
            return false;
        while (!deadline.hasExpired() && m_process.state() == QProcess::Running && !QFile::exists(socketFile(number)))
            QThread::msleep(20);
        if (m_process.state() == QProcess::Running && QFile::exists(socketFile(number)) &&
            answersAClient(number, deadline)) {
            m_name = QStringLiteral(":%1").arg(number);
            return true;
        }
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    return false;
}

bool OwnXServer::terminate(int timeoutMs)
{
    m_process.terminate();
    return m_process.waitForFinished(timeoutMs);
}
