#include "device/TemporaryRomFiles.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

namespace {

QMutex lock;
// One path per game load: a handful in a run.
QStringList paths;

} // namespace

void TemporaryRomFiles::track(const QString& path)
{
    QMutexLocker locker(&lock);
    paths.append(path);
}

void TemporaryRomFiles::removeAll()
{
    QMutexLocker locker(&lock);
    for (const QString& path : std::as_const(paths))
        QFile::remove(path);
    paths.clear();
}
