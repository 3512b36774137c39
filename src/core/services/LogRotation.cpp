/*
 * Prunes run logs in one folder by the number in their name, never by file time. A first pass
 * deletes those past the age limit, and the survivors are then sorted so that only the newest
 * stay.
 */
#include "services/LogRotation.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

void rotateLogs(const QString& folder, int maxAgeDays, int maxFiles)
{
    static const QRegularExpression runLogName(QStringLiteral("runtime_(\\d+)\\.txt"));

    QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("runtime_*.txt")}, QDir::Files);
    // 86400 seconds make a day, so 7 days put the cutoff 604800 seconds back; the qint64 cast
    // keeps the product from overflowing int.
    const qint64 cutoff = QDateTime::currentSecsSinceEpoch() - qint64(maxAgeDays) * 86400;

    std::vector<std::pair<qint64, QString>> kept;
    for (const QString& name : names) {
        const QRegularExpressionMatch match = runLogName.match(name);
        if (!match.hasMatch()) {
            continue;
        }
        bool ok = false;
        const qint64 number = match.captured(1).toLongLong(&ok, 10);
        // A digit run too long for 64 bits lands here, and its file is left alone.
        if (!ok) {
            continue;
        }
        if (number < cutoff) {
            QFile::remove(dir.filePath(name));
        } else {
            kept.emplace_back(number, name);
        }
    }

    // A negative maxFiles switches the count limit off, while 0 deletes every survivor.
    if (maxFiles >= 0 && kept.size() > size_t(maxFiles)) {
        // Pairs sort by number first, so the oldest come first: with 5 kept and maxFiles 3,
        // entries 0 and 1 go.
        std::sort(kept.begin(), kept.end());
        const size_t excess = kept.size() - size_t(maxFiles);
        for (size_t i = 0; i < excess; ++i) {
            QFile::remove(dir.filePath(kept[i].second));
        }
    }

    const QString oldLayout = dir.filePath(QStringLiteral("runtime.txt"));
    if (QFile::exists(oldLayout)) {
        QFile::remove(oldLayout);
    }
}
