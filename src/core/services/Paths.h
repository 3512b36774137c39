#pragma once

#include "services/VidPidPairs.h"

#include <QString>

// Every getter creates its folder when missing and returns the path even when creation failed.
class Paths
{
public:
    Paths() = delete;

    static QString getAppDataPath();
    static QString getShadersPath();
    static QString getSavestatesPath();
    static QString getAppDataCoresPath();
    static QString getCustomCoresPath(const VidPidPairs::Pid& pid);
};
