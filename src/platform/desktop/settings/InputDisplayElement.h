#pragma once

#include <QString>

class QGraphicsSvgItem;

// One control's element of an input illustration: shown while its control is pressed or being rebound.
struct InputDisplayElement
{
    QString elementId;
    QGraphicsSvgItem* item = nullptr;
    uint controlId = 0;
};
