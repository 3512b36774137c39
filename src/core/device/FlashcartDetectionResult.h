/*
 * Plain value registered with Qt's meta-type system, so a QVariant can carry it.
 */
#pragma once

#include <QMetaType>

#include <cstdint>

struct FlashcartDetectionResult
{
    // Laid out as SignatureData::cartridgeType.
    uint8_t type = 0;
    uint8_t candidates = 0;
    bool dataChanging = false;
    uint32_t size = 0;
};

Q_DECLARE_METATYPE(FlashcartDetectionResult)
