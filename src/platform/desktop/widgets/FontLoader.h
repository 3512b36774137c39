#pragma once

#include <QString>

// Registers the application's fonts from the resources with the font database, and removes them again at exit.
class FontLoader
{
public:
    static void loadFonts();
    static void loadFont(const QString& path);
    static void unloadFonts();
};
