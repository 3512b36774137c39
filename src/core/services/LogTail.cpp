#include "services/LogTail.h"

#include <QFile>
#include <QMutexLocker>

#include <cstdio>

LogTail::LogTail(const QString& filePath) : m_filePath(filePath)
{
}

LogTail& LogTail::instance()
{
    static LogTail tail;
    return tail;
}

void LogTail::setFilePath(const QString& filePath)
{
    QMutexLocker locker(&m_mutex);
    m_filePath = filePath;
}

QString LogTail::filePath() const
{
    QMutexLocker locker(&m_mutex);
    return m_filePath;
}

// Nothing in here may log: the message handler calls this, and a message raised under the lock would come back to it.
void LogTail::append(const QString& line)
{
    QMutexLocker locker(&m_mutex);
    m_lines.append(line);
    while (m_lines.size() > maxLines) {
        m_lines.removeFirst();
    }
    if (++m_counter < rewriteEvery) {
        return;
    }
    writeFile();
}

void LogTail::flush()
{
    QMutexLocker locker(&m_mutex);
    writeFile();
}

// Called with the lock held.
void LogTail::writeFile()
{
    m_counter = 0;
    if (m_filePath.isEmpty()) {
        return;
    }
    // Replaced whole by a rename, never truncated in place: the crash handler copies this file at any moment, from
    // any thread. No flush to disk: that would hold every logging thread on this lock.
    const QString newPath = m_filePath + QStringLiteral(".new");
    QFile file(newPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        return;
    }
    QByteArray text;
    for (const QString& tailLine : std::as_const(m_lines)) {
        text += tailLine.toUtf8();
        text += '\n';
    }
    const bool written = file.write(text) == text.size();
    file.close();
    if (written) {
        std::rename(QFile::encodeName(newPath).constData(), QFile::encodeName(m_filePath).constData());
    }
}

QStringList LogTail::lines() const
{
    QMutexLocker locker(&m_mutex);
    return m_lines;
}

void appendLogTail(const QString& line)
{
    LogTail::instance().append(line);
}

QString getLogTailPath()
{
    return LogTail::instance().filePath();
}
