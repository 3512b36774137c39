#pragma once

#include <QString>

// The copies of game images made for the cores go with their cartridges. A process that ends without its destructors
// (its display gone, a core that never returned) removes what is left of them here.
class TemporaryRomFiles
{
public:
    static void track(const QString& path);
    // Removes every tracked copy that still exists.
    static void removeAll();
};
