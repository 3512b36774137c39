/*
 * Registers each .ttf and .otf file under the :/fonts resources with Qt, logging and skipping
 * those that fail; unloading removes all application fonts, including any added elsewhere.
 */
#include "platform/desktop/window/FontLoader.h"

#include <QDebug>
#include <QDirIterator>
#include <QFontDatabase>

void FontLoader::loadFonts()
{
    QDirIterator fonts(QStringLiteral(":/fonts"), {QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (fonts.hasNext()) {
        const QString path = fonts.next();
        if (QFontDatabase::addApplicationFont(path) < 0) {
            qWarning() << "Failed to load font:" << path;
        }
    }
}

void FontLoader::unloadFonts()
{
    QFontDatabase::removeAllApplicationFonts();
}
