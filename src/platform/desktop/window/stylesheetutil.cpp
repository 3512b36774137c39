/*
 * Fills the application's style sheet from the resources: the combined sheet if it opens, else the
 * folder's sheets joined into one text. The sheet is handed to Qt in a single call after reading
 * ends.
 */
#include "platform/desktop/window/stylesheetutil.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace {

// Success means the file opened: an empty file gives true with empty text, and false leaves text
// as it was.
bool readText(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    text = QString::fromUtf8(file.readAll());
    return true;
}

} // namespace

namespace stylesheetutil {

bool loadStylesheet(QApplication* application)
{
    if (!application) {
        return false;
    }
    QString sheet;
    if (readText(QStringLiteral(":/styles/combined.qss"), sheet)) {
        application->setStyleSheet(sheet);
        return true;
    }

    const QDir styles(QStringLiteral(":/styles"));
    const QStringList names = styles.entryList({QStringLiteral("*.qss")}, QDir::Files, QDir::Name);
    QStringList parts;
    for (const QString& name : names) {
        QString part;
        if (readText(styles.filePath(name), part)) {
            parts.append(part);
        }
    }
    if (parts.isEmpty()) {
        return false;
    }
    // Among equally specific rules the later one wins, so the name order decides.
    application->setStyleSheet(parts.join(QLatin1Char('\n')));
    return true;
}

} // namespace stylesheetutil
