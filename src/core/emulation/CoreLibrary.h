#pragma once

#include "services/VidPidPairs.h"

#include <QObject>
#include <QString>

// Installs the built-in cores from the resources into the cores folder and verifies an installed copy against its
// resource at every request, so the core loaded is always the one compiled in. Lives on "RetroThread".
class CoreLibrary : public QObject
{
    Q_OBJECT

public:
    explicit CoreLibrary(QObject* parent = nullptr);

public slots:
    QString getByType(VidPidPairs::Pid productId);
    QString get(QString coreName);

private:
    static QString fileNameOf(const QString& coreName);

    QString mCoresFolderName;
    QString mAppDataPath;
    QString mCoresPath;
};
