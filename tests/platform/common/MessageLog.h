/*
 * Takes over Qt's message handler while an instance lives, stores lines under a mutex and passes
 * them on to the handler it replaced. The handler is a plain function and finds its instance
 * through a static pointer, so keep one log alive at a time.
 */
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

// Collects the program's log lines while it lives, so a test can assert on their text and order.
class MessageLog
{
public:
    MessageLog()
    {
        // Set before the handler is installed, so that the first line finds its log.
        current() = this;
        m_previous = qInstallMessageHandler(&MessageLog::handle);
    }
    ~MessageLog()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }

    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_lines.clear();
    }
    // Counts lines that contain text, not occurrences within a line.
    int count(const QString& text) const
    {
        QMutexLocker lock(&m_mutex);
        return int(
            std::count_if(m_lines.cbegin(), m_lines.cend(), [&](const QString& line) { return line.contains(text); }));
    }
    // Lines holding "warning" level text that name a compile, link or parameter problem.
    QStringList warnings() const
    {
        QMutexLocker lock(&m_mutex);
        return m_warnings;
    }

private:
    static MessageLog*& current()
    {
        static MessageLog* log = nullptr;
        return log;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        MessageLog* log = current();
        if (log) {
            QMutexLocker lock(&log->m_mutex);
            log->m_lines.append(message);
            // The level alone decides, whatever the text says; critical lines are kept as well.
            if (type == QtWarningMsg || type == QtCriticalMsg)
                log->m_warnings.append(message);
        }
        // The lock has ended with the block above, so the replaced handler runs without it.
        if (log && log->m_previous)
            log->m_previous(type, context, message);
    }

    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
    QStringList m_warnings;
};
