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

    // Creates the folder (missing parents as usual) readable by this user only (0700), and takes group and other
    // access away from an existing one of this user: it holds saves, games, logs or crash reports. False when it is
    // not a folder afterwards.
    static bool makePrivateFolder(const QString& path);
};
