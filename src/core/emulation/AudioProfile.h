/*
 * Per-core playback settings, which AudioDevice copies and then adjusts.
 */
#pragma once

#include <QtGlobal>

struct AudioProfile
{
    qint64 bufferSize = 32768;
    int converterType = 2;
    bool drcEnabled = true;
    int latencyMs = 64;
};
