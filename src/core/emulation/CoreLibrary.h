#pragma once

#include "services/VidPidPairs.h"

#include <QIODevice>
#include <QObject>
#include <QString>

// Installs the built-in cores from the resources into the cores folder and verifies an installed copy against its
// resource, so the core loaded is always the one compiled in. A copy verified before is not read again while its
// inode, size and change time and the resource are those recorded then ("verified-cores"). An entry there that is not a
// regular file (a link, folder, FIFO or device) is removed and the core written afresh, never written through. Lives on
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
    // Puts what source holds at installedPath whole or not at all, the one way a core file is written.
    static bool install(QIODevice& source, const QString& installedPath);

private:
    static QString fileNameOf(const QString& coreName);
    QString verifiedRecordPath(const QString& fileName) const;
    bool isKnownGood(const QString& fileName, const QByteArray& key, const QString& installedPath) const;
    void recordVerified(const QString& fileName, const QByteArray& key, const QString& installedPath) const;

    QString mCoresFolderName;
    QString mAppDataPath;
    QString mCoresPath;
    QString mVerifiedPath;
    QString mLastError;
};
