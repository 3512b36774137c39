#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

// The last lines of the run log, kept in memory and rewritten to a file that crash reports carry.
class LogTail
{
public:
    static constexpr int maxLines = 50;
    static constexpr int rewriteEvery = 10;

    explicit LogTail(const QString& filePath = QString());

    // The process-wide tail behind appendLogTail.
    static LogTail& instance();

    void setFilePath(const QString& filePath);
    QString filePath() const;
    void append(const QString& line);
    // Rewrites the file now, whatever the count since the last rewrite.
    void flush();
    QStringList lines() const;

private:
    void writeFile();

    mutable QMutex m_mutex;
    QString m_filePath;
    QStringList m_lines;
    int m_counter = 0;
};

void appendLogTail(const QString& line);
QString getLogTailPath();
