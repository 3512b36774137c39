#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Reads back what the test core logs on each frame.
namespace TestCoreLog {

// Port 0's A button on each "run" line: 1 or 0 when the core read it alike through its id and through the joypad
// mask, -1 when the two differ.
inline QList<int> portZeroA(const QStringList& runLines)
{
    static const QRegularExpression pattern(QStringLiteral("input mask=(-?\\d+) a=(\\d+)"));
    QList<int> values;
    for (const QString& line : runLines) {
        const QRegularExpressionMatch match = pattern.match(line);
        if (!match.hasMatch())
            continue;
        const bool byId = match.captured(2).toInt() != 0;
        const bool byMask = (match.captured(1).toInt() & (1 << 8)) != 0;
        values.append(byId == byMask ? int(byId) : -1);
    }
    return values;
}

} // namespace TestCoreLog
