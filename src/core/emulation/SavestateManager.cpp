/*
 * Saves, loads, deletes and lists savestate files whose names are built from the game's digest,
 * the core's name and the slot number. The setters fill in the two identifiers, and getStatePath
 * copies them under mMutex for every other path lookup. A save passes through checkedStatePath,
 * ensureSavestatesDirectory and serializeToFile before its thumbnail is written; a load compares
 * the file's length with the core's before the core sees a byte. The slot operations report their
 * outcome by signal, and a save or delete that succeeds is followed by refreshSlotStates. Without
 * the functions given to initialize, neither saving nor loading can succeed.
 */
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
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Larger than any state of the built-in cores by two orders of magnitude; a bigger file is not read at all.
constexpr qint64 MaximumStateFileSize = 64LL * 1024 * 1024;

// The digest begins the file name, so its form is checked before a path is built. An empty
// identifier, as reset() leaves it, does not match, and that is how getStatePath recognises that
// no game is loaded.
bool isGameIdentifier(const QString& identifier)
{
    static const QRegularExpression hexDigest(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return hexDigest.match(identifier).hasMatch();
}

// The core's name goes into a file name: nothing in it may lead out of the savestates folder.
QString fileNameOfCore(const QString& identifier)
{
    QString name = identifier;
    // Works on UTF-16 units and keeps the length: "a/b" becomes "a_b", and a character outside the
    // basic plane becomes two underscores. Dots pass unchanged, which is why getStatePath still
    // has to refuse "." and "..".
    for (QChar& c : name) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ' ||
                             u == '.' || u == '_' || u == '+' || u == '-';
        if (!allowed)
            c = QLatin1Char('_');
    }
    return name;
}

// Qt reports only ENOSPC as a resource error; a full quota or the file size limit arrive as a write error that
// carries the system's text.
bool isLackOfSpace(const QFileDevice& file)
{
    if (file.error() == QFileDevice::ResourceError)
        return true;
    // QFileDevice gives out no errno, only its text, so the text is compared with what Qt makes of
    // the same error numbers.
    const QString text = file.errorString();
    return text == qt_error_string(ENOSPC) || text == qt_error_string(EDQUOT) || text == qt_error_string(EFBIG);
}

} // namespace

SavestateManager* SavestateManager::instance()
{
    static SavestateManager manager;
    return &manager;
}

// Has to run before the first save: the clean-up goes by file name alone and would also take the
// temporary file of a write still under way. The pointers are kept but never deleted here.
void SavestateManager::initialize(RetroCoreFunctions* functions, QThread* thread)
{
    mRetroCoreFunctions = functions;
    mThread = thread;
    removeStaleTemporaryFiles();
}

// Set this before the game identifier: the core's name is part of each file name, and only
// setGameIdentifier looks the slots up again. In the other order the announced slot states would
// belong to the former core's files.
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
        // The lock ends with this block because refreshSlotStates reaches getStatePath, which
        // takes mMutex again. QMutex is not recursive, so holding it until then would deadlock.
        QMutexLocker lock(&mMutex);
        mGameIdentifier = identifier;
    }
    mCurrentSlot = 0;
    emit onSlotChanged(0);
    refreshSlotStates();
}

// With both identifiers cleared getStatePath returns empty paths, so the refresh at the end
// reports all slots as unoccupied.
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

// For core "a/b" and slot 3 the file is called "<digest>.a_b.state3", and without a core name
// "<digest>.state3". Neither the slot's range nor the file's existence is checked here; callers do
// that. removeStaleTemporaryFiles matches this form, so a change to the name has to be made there
// too.
QString SavestateManager::getStatePath(int slot)
{
    QString game;
    QString core;
    {
        // Both identifiers are copied under one lock, so a caller on another thread cannot pair
        // the game of one moment with the core of another within a single setter's change.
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

// An empty state path stays empty, so that callers can still test for it instead of receiving a
// bare ".png".
QString SavestateManager::getThumbnailPath(int slot)
{
    const QString statePath = getStatePath(slot);
    return statePath.isEmpty() ? QString() : statePath + QStringLiteral(".png");
}

// An invalid QDateTime stands for a slot out of range, no game and an empty slot alike.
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

// The core fills a buffer in memory first, and the disk is touched only after that has worked. A
// core that refuses therefore leaves the slot as it was.
bool SavestateManager::serializeToFile(const QString& path, QString* reason)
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
    if (!removeSymbolicLink(path)) {
        qWarning() << "Failed to remove the link in place of the state file:" << path;
        return false;
    }
    // Written beside the slot and renamed over it only when whole: a failed write keeps the slot's earlier state.
    // Unbuffered and written until a call makes no progress, so that the failing call is the one that says why.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qWarning() << "Failed to open file for writing:" << path << file.errorString();
        if (reason && isLackOfSpace(file))
            *reason = tr("Not enough space left to save the state");
        return false;
    }
    // A write may take only part of what it is offered: of 1000 bytes a first call may take 600,
    // and the next is then offered the remaining 400. Zero or a negative count ends the loop.
    qint64 written = 0;
    while (written < state.size()) {
        const qint64 count = file.write(state.constData() + written, state.size() - written);
        if (count <= 0)
            break;
        written += count;
    }
    // A short write skips commit(), and the QSaveFile then discards its temporary file when it is
    // destroyed.
    if (written != state.size() || !file.commit()) {
        qWarning() << "Failed to write complete state to file:" << file.errorString();
        if (reason && isLackOfSpace(file))
            *reason = tr("Not enough space left to save the state");
        return false;
    }
    return true;
}

bool SavestateManager::unserializeFromFile(const QString& path, QString* reason)
{
    if (!mRetroCoreFunctions)
        return false;
    QFile file(path);
    QString error;
    if (!util::openRegularFile(file, error)) {
        qWarning() << "Failed to open file for reading:" << path;
        return false;
    }
    // Tested before the read, so that an oversized file never costs the memory to hold it. A file
    // of exactly 64 MiB still passes.
    const qint64 fileSize = file.size();
    if (fileSize > MaximumStateFileSize) {
        qWarning() << "State file too large:" << path << fileSize;
        return false;
    }
    // A read that delivers less than fileSize needs no check of its own: the comparison with the
    // core's size below rejects it.
    QByteArray state = file.read(fileSize);
    file.close();
    const QString damaged = tr("The savestate is damaged (its size is wrong) and was not loaded");
    if (state.isEmpty()) {
        qWarning() << "State file is empty";
        if (reason)
            *reason = damaged;
        return false;
    }
    const auto size = mRetroCoreFunctions->callFunction<RetroCoreFunctions::GetSerializeSize, size_t>();
    if (size == 0) {
        qWarning() << "Core does not support savestates";
        return false;
    }
    // The built-in cores' states have one fixed size: another length is a cut or padded file, and a core that
    // trusts its own size would run the game on whatever lies past the file's bytes.
    const auto length = static_cast<size_t>(state.size());
    if (length != size) {
        qWarning() << "State file size mismatch: got" << length << "expected" << size;
        if (reason)
            *reason = damaged;
        return false;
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
    // Wraps at the end: from slot 9, (9 + 1) % 10 gives 0.
    setCurrentSlot((mCurrentSlot + 1) % getSlotCount());
}

void SavestateManager::decrementSlot()
{
    if (!VISTREL_ON_THREAD("decrementSlot"))
        return;
    // The slot count is added first because the remainder of a negative number is negative in C++:
    // from slot 0, (0 + 10 - 1) % 10 gives 9.
    setCurrentSlot((mCurrentSlot + getSlotCount() - 1) % getSlotCount());
}

bool SavestateManager::saveState(const QByteArray& thumbnail)
{
    if (!VISTREL_ON_THREAD("saveState"))
        return false;
    return saveStateToSlot(mCurrentSlot, thumbnail);
}

bool SavestateManager::saveStateToSlot(int slot, const QByteArray& thumbnail)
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
    QString reason;
    if (!serializeToFile(path, &reason)) {
        emit onSaveStateFailed(slot, reason.isEmpty() ? tr("Failed to serialize state") : reason);
        return false;
    }
    // Comes after the state is committed. A picture that cannot be written is only logged, and the
    // save still counts as a success.
    if (!thumbnail.isEmpty())
        writeThumbnail(path + QStringLiteral(".png"), thumbnail);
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
    // Asked separately so that an empty slot gets its own message instead of the general load
    // failure.
    if (!QFileInfo::exists(path)) {
        emit onLoadStateFailed(slot, tr("No savestate in slot %1").arg(slot));
        return false;
    }
    QString reason;
    if (!unserializeFromFile(path, &reason)) {
        emit onLoadStateFailed(slot, reason.isEmpty() ? tr("Failed to load state") : reason);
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
    // The state goes before its picture: if it cannot be removed, the slot keeps both. A picture
    // left behind is only logged, since the slot is already empty.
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
    // The position in the list is the slot number, and the list has an entry for each slot even
    // when no game is loaded.
    QList<bool> states;
    for (int slot = 0; slot < getSlotCount(); ++slot) {
        const QString path = getStatePath(slot);
        states.append(!path.isEmpty() && QFileInfo::exists(path));
    }
    emit onSlotStatesChanged(states);
}

// For example "<digest>.state3.Ab12Cd" is removed, while "<digest>.state3" lacks the six-character
// ending and stays. The exception in the pattern is needed because "state4" is itself six letters
// and digits long.
void SavestateManager::removeStaleTemporaryFiles()
{
    // QSaveFile's temporary file: the target's name, a dot and six letters or digits. A core named like a slot could
    // make a real state file end in ".stateN", which is never taken for one.
    static const QRegularExpression temporary(
        QStringLiteral("^[0-9A-Fa-f]{32}(\\..*)?\\.state[0-9](\\.png)?\\.(?!state[0-9]$)[A-Za-z0-9]{6}$"));
    const QString folder = Paths::getSavestatesPath();
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoSymLinks);
    for (const QString& name : names) {
        if (!temporary.match(name).hasMatch())
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        struct stat info
        {
        };
        // lstat looks at the entry itself, so a name that has become a link or a folder since the
        // listing is passed over.
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (::unlink(QFile::encodeName(path).constData()) == 0)
            qInfo() << "Removed a stale temporary savestate file:" << name;
        else
            qWarning() << "Failed to remove a stale temporary savestate file:" << name;
    }
}

bool SavestateManager::removeSymbolicLink(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info
    {
    };
    // lstat fails for a path where nothing exists, which counts as success because nothing stands
    // in the way. A regular file is left for the rename to replace. unlink removes the link and
    // not the file it points to.
    if (::lstat(name.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return true;
    return ::unlink(name.constData()) == 0;
}

void SavestateManager::writeThumbnail(const QString& path, const QByteArray& png)
{
    // The state is kept whatever becomes of its picture.
    if (!removeSymbolicLink(path)) {
        qWarning() << "Failed to remove the link in place of the savestate thumbnail" << path;
        return;
    }
    QSaveFile file(path);
    // The chain stops at the first failure, so only a picture written in full is committed, and
    // otherwise an earlier one stays in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
        qWarning() << "Failed to write the savestate thumbnail" << path << file.errorString();
}

// The signal is passed as a member pointer so that save, load and delete share these checks and
// each reports through its own failure signal. Callers that get an empty path just return, as the
// failure has already been announced. The range is tested first because getStatePath accepts any
// number.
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
