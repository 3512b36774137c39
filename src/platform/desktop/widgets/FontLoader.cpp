/*
 * Registers four bundled fonts with Qt's font database one by one, so a font that fails is logged
 * and the others still load.
 */
#include "platform/desktop/widgets/FontLoader.h"

#include <QDebug>
#include <QFontDatabase>

void FontLoader::loadFonts()
{
    loadFont(QStringLiteral(":/fonts/RerizuvadevUriz-Medium.ttf"));
    loadFont(QStringLiteral(":/fonts/ZaradoziRovozuv-Regular.otf"));
    loadFont(QStringLiteral(":/fonts/ZaradoziRovozuv-SemiBold.otf"));
    loadFont(QStringLiteral(":/fonts/VevezezeDudi-Regular.otf"));
}

void FontLoader::loadFont(const QString& path)
{
    const int id = QFontDatabase::addApplicationFont(path);
    if (id == -1) {
        qCritical() << "Failed to load font at path:" << path;
        return;
    }
    qDebug() << "Loaded font:" << path << "families:" << QFontDatabase::applicationFontFamilies(id);
}

void FontLoader::unloadFonts()
{
    // Removes every application font in the process, also those registered by a direct call to
    // loadFont.
    QFontDatabase::removeAllApplicationFonts();
}
