#include "emulation/SavestateManager.h"

#include "emulation/RetroCoreFunctions.h"
#include "services/Paths.h"
#include "services/util.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace {

// Larger than any state of the built-in cores by two orders of magnitude; a bigger file is not read at all.
constexpr qint64 MaximumStateFileSize = 64LL * 1024 * 1024;

bool isGameIdentifier(const QString& identifier)
{
    static const QRegularExpression hexDigest(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return hexDigest.match(identifier).hasMatch();
}

// The core's name goes into a file name: nothing in it may lead out of the savestates folder.
QString fileNameOfCore(const QString& identifier)
{
    QString name = identifier;
    for (QChar& c : name) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ' ||
                             u == '.' || u == '_' || u == '+' || u == '-';
        if (!allowed)
            c = QLatin1Char('_');
    }
    return name;
}

} // namespace

SavestateManager* SavestateManager::instance()
{
    static SavestateManager manager;
    return &manager;
}

void SavestateManager::initialize(RetroCoreFunctions* functions, QThread* thread)
{
    mRetroCoreFunctions = functions;
    mThread = thread;
}

void SavestateManager::setCoreIdentifier(QString identifier)
{
    if (!VISTREL_ON_THREAD("setCoreIdentifier"))
        return;
    QMutexLocker lock(&mMutex);
    mCoreIdentifier = identifier;
}

void SavestateManager::setGameIdentifier(QString identifier)
{
    if (!VISTREL_ON_THREAD("setGameIdentifier"))
        return;
    {
        QMutexLocker lock(&mMutex);
        mGameIdentifier = identifier;
    }
    mCurrentSlot = 0;
    emit onSlotChanged(0);
    refreshSlotStates();
}

void SavestateManager::reset()
{
    if (!VISTREL_ON_THREAD("reset"))
        return;
    {
        QMutexLocker lock(&mMutex);
        mCoreIdentifier.clear();
        mGameIdentifier.clear();
    }
    mCurrentSlot = 0;
    emit onSlotChanged(0);
    refreshSlotStates();
}

QString SavestateManager::getStatePath(int slot)
{
    QString game;
    QString core;
    {
        QMutexLocker lock(&mMutex);
        game = mGameIdentifier;
        core = mCoreIdentifier;
    }
    if (!isGameIdentifier(game))
        return QString();
    core = fileNameOfCore(core);
    if (core == QLatin1String(".") || core == QLatin1String(".."))
        return QString();
    QString name = game;
    if (!core.isEmpty())
        name += QLatin1Char('.') + core;
    name += QStringLiteral(".state") + QString::number(slot);
    return Paths::getSavestatesPath() + QLatin1Char('/') + name;
}

QString SavestateManager::getThumbnailPath(int slot)
{
    const QString statePath = getStatePath(slot);
    return statePath.isEmpty() ? QString() : statePath + QStringLiteral(".png");
}

QDateTime SavestateManager::getSlotTimestamp(int slot)
{
    if (slot < 0 || slot >= getSlotCount())
        return QDateTime();
    const QString path = getStatePath(slot);
    if (path.isEmpty())
        return QDateTime();
    const QFileInfo info(path);
    return info.exists() ? info.lastModified() : QDateTime();
}

bool SavestateManager::ensureSavestatesDirectory()
{
    const QString folder = Paths::getSavestatesPath();
    if (QDir(folder).exists() || QDir().mkpath(folder))
        return true;
    qWarning() << "Failed to create savestates directory:" << QDir(folder).absolutePath();
    return false;
}

bool SavestateManager::serializeToFile(const QString& path)
{
    if (!mRetroCoreFunctions)
        return false;
    const auto size = mRetroCoreFunctions->callFunction<RetroCoreFunctions::GetSerializeSize, size_t>();
    if (size == 0) {
        qWarning() << "Serialize size is 0, core may not support savestates";
        return false;
    }
    QByteArray state(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (!mRetroCoreFunctions->callFunction<RetroCoreFunctions::Serialize, bool>(state.data(), size)) {
        qWarning() << "Failed to serialize state";
        return false;
    }
    // Written beside the slot and renamed over it only when whole: a failed write keeps the slot's earlier state.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "Failed to open file for writing:" << path;
        return false;
    }
    if (file.write(state) != state.size() || !file.commit()) {
        qWarning() << "Failed to write complete state to file";
        return false;
    }
    return true;
}

bool SavestateManager::unserializeFromFile(const QString& path)
{
    if (!mRetroCoreFunctions)
        return false;
    QFile file(path);
    QString error;
    if (!util::openRegularFile(file, error)) {
        qWarning() << "Failed to open file for reading:" << path;
        return false;
    }
    const qint64 fileSize = file.size();
    if (fileSize > MaximumStateFileSize) {
        qWarning() << "State file too large:" << path << fileSize;
        return false;
    }
    QByteArray state = file.read(fileSize);
    file.close();
    if (state.isEmpty()) {
        qWarning() << "State file is empty";
        return false;
    }
    const auto size = mRetroCoreFunctions->callFunction<RetroCoreFunctions::GetSerializeSize, size_t>();
    if (size == 0) {
        qWarning() << "Core does not support savestates";
        return false;
    }
    const auto length = static_cast<size_t>(state.size());
    if (length != size) {
        qWarning() << "State file size mismatch: got" << length << "expected" << size << "- attempting load anyway";
        // A core that trusts its own size over the one given still reads only zeros past the file's bytes.
        if (length < size)
            state.append(QByteArray(static_cast<qsizetype>(size - length), '\0'));
    }
    if (!mRetroCoreFunctions->callFunction<RetroCoreFunctions::Unserialize, bool>(state.constData(), length)) {
        qWarning() << "Failed to unserialize state";
        return false;
    }
    return true;
}

void SavestateManager::setCurrentSlot(int slot)
{
    if (!VISTREL_ON_THREAD("setCurrentSlot"))
        return;
    if (slot < 0 || slot >= getSlotCount())
        return;
    mCurrentSlot = slot;
    emit onSlotChanged(slot);
}

void SavestateManager::incrementSlot()
{
    if (!VISTREL_ON_THREAD("incrementSlot"))
        return;
    setCurrentSlot((mCurrentSlot + 1) % getSlotCount());
}

void SavestateManager::decrementSlot()
{
    if (!VISTREL_ON_THREAD("decrementSlot"))
        return;
    setCurrentSlot((mCurrentSlot + getSlotCount() - 1) % getSlotCount());
}

bool SavestateManager::saveState()
{
    if (!VISTREL_ON_THREAD("saveState"))
        return false;
    return saveStateToSlot(mCurrentSlot);
}

bool SavestateManager::saveStateToSlot(int slot)
{
    if (!VISTREL_ON_THREAD("saveStateToSlot"))
        return false;
    const QString path = checkedStatePath(slot, &SavestateManager::onSaveStateFailed);
    if (path.isEmpty())
        return false;
    if (!ensureSavestatesDirectory()) {
        emit onSaveStateFailed(slot, tr("Failed to create savestates directory"));
        return false;
    }
    if (!serializeToFile(path)) {
        emit onSaveStateFailed(slot, tr("Failed to serialize state"));
        return false;
    }
    qInfo() << "Savestate saved to slot" << slot;
    emit onSaveStateSuccess(slot);
    refreshSlotStates();
    return true;
}

bool SavestateManager::loadState()
{
    if (!VISTREL_ON_THREAD("loadState"))
        return false;
    return loadStateFromSlot(mCurrentSlot);
}

bool SavestateManager::loadStateFromSlot(int slot)
{
    if (!VISTREL_ON_THREAD("loadStateFromSlot"))
        return false;
    const QString path = checkedStatePath(slot, &SavestateManager::onLoadStateFailed);
    if (path.isEmpty())
        return false;
    if (!QFileInfo::exists(path)) {
        emit onLoadStateFailed(slot, tr("No savestate in slot %1").arg(slot));
        return false;
    }
    if (!unserializeFromFile(path)) {
        emit onLoadStateFailed(slot, tr("Failed to load state"));
        return false;
    }
    qInfo() << "Savestate loaded from slot" << slot;
    emit onLoadStateSuccess(slot);
    return true;
}

bool SavestateManager::deleteStateFromSlot(int slot)
{
    if (!VISTREL_ON_THREAD("deleteStateFromSlot"))
        return false;
    const QString path = checkedStatePath(slot, &SavestateManager::onDeleteStateFailed);
    if (path.isEmpty())
        return false;
    if (!QFileInfo::exists(path)) {
        emit onDeleteStateFailed(slot, tr("No savestate in slot %1").arg(slot));
        return false;
    }
    if (!QFile::remove(path)) {
        emit onDeleteStateFailed(slot, tr("Failed to delete state"));
        return false;
    }
    qInfo() << "Savestate deleted from slot" << slot;
    const QString thumbnail = path + QStringLiteral(".png");
    if (QFileInfo::exists(thumbnail) && !QFile::remove(thumbnail))
        qWarning() << "Failed to delete thumbnail:" << thumbnail;
    emit onDeleteStateSuccess(slot);
    refreshSlotStates();
    return true;
}

void SavestateManager::refreshSlotStates()
{
    if (!VISTREL_ON_THREAD("refreshSlotStates"))
        return;
    QList<bool> states;
    for (int slot = 0; slot < getSlotCount(); ++slot) {
        const QString path = getStatePath(slot);
        states.append(!path.isEmpty() && QFileInfo::exists(path));
    }
    emit onSlotStatesChanged(states);
}

QString SavestateManager::checkedStatePath(int slot, void (SavestateManager::*failed)(int, QString))
{
    if (slot < 0 || slot >= getSlotCount()) {
        emit(this->*failed)(slot, tr("Invalid slot number"));
        return QString();
    }
    const QString path = getStatePath(slot);
    if (path.isEmpty())
        emit(this->*failed)(slot, tr("No game loaded"));
    return path;
}

