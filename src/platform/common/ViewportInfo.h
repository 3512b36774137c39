#pragma once

#include <QMetaType>

// Where the game picture sits in the game view, in device pixels.
struct ViewportInfo
{
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    double devicePixelRatio = 1.0;
};

Q_DECLARE_METATYPE(ViewportInfo)
