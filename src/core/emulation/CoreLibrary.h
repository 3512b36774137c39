#pragma once

#include "services/VidPidPairs.h"

#include <QObject>
#include <QString>

// Installs the built-in cores from the resources into the cores folder and verifies an installed copy against its
// resource at every request, so the core loaded is always the one compiled in. An entry there that is not a regular
// file (a link, folder, FIFO or device) is removed and the core written afresh, never written through. Lives on
// "RetroThread".
class CoreLibrary : public QObject
{
    Q_OBJECT

public:
    explicit CoreLibrary(QObject* parent = nullptr);

public slots:
    QString getByType(VidPidPairs::Pid productId);
    QString get(QString coreName);

public:
    // Why the last request answered no path, for the user; empty after a request that gave one.
    QString lastError() const { return mLastError; }
    // The systems the reader's built-in core plays, as the core selector stores them for it (0: no built-in core).
    static unsigned builtInPlatforms(VidPidPairs::Pid productId);

private:
    static QString fileNameOf(const QString& coreName);

    QString mCoresFolderName;
    QString mAppDataPath;
    QString mCoresPath;
    QString mLastError;
};
