/*
 * Finds the style sheets and sets them on the whole application. loadStylesheet() asks
 * getStylesheetDirectory() for the resource folder, prefers the combined sheet there and otherwise
 * joins the separate ones into a single string, so the application receives one sheet either way.
 */
#include "platform/desktop/widgets/stylesheetutil.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>

namespace stylesheetutil {

QString getStylesheetDirectory(bool useDevelopmentDirectory)
{
    if (!useDevelopmentDirectory) {
        return QStringLiteral(":/styles");
    }
    // An application in "/work/build/bin" gives "/work/res/qss". The path is not checked for
    // existence.
    QDir directory(QCoreApplication::applicationDirPath());
    directory.cdUp();
    directory.cdUp();
    return directory.absolutePath() + QStringLiteral("/res/qss");
}

bool loadStylesheet(QApplication* application)
{
    const QString path = getStylesheetDirectory(false);
    const QDir directory(path);
    if (!directory.exists()) {
        qWarning() << "Could not open stylesheet directory:" << path;
        return false;
    }

    QFile combined(directory.filePath(QStringLiteral("combined.qss")));
    // A combined sheet that exists but cannot be opened leads on to the separate sheets.
    if (combined.exists() && combined.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QString sheet = QString::fromUtf8(combined.readAll());
        combined.close();
        application->setStyleSheet(sheet);
        qInfo() << "Loaded combined stylesheet from:" << combined.fileName();
        return true;
    }

    // The order of joining is not fixed, and between equally specific rules the later one wins, so
    // a sheet must not count on overriding another.
    const QStringList names = directory.entryList({QStringLiteral("*.qss")}, QDir::Files, QDir::Unsorted);
    if (names.isEmpty()) {
        qWarning() << "No .qss files found in directory:" << path;
        return false;
    }
    QString sheet;
    for (const QString& name : names) {
        if (name == QLatin1String("combined.qss")) {
            continue;
        }
        QFile file(directory.filePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qWarning() << "Cannot open file:" << name << ":" << file.errorString();
            // One unreadable sheet is left out and the others still apply.
            continue;
        }
        sheet += QString::fromUtf8(file.readAll());
    }
    application->setStyleSheet(sheet);
    return true;
}

} // namespace stylesheetutil
