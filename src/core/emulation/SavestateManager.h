#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>

class QThread;
class RetroCoreFunctions;

// The ten savestate slots of the running game, one file each in the savestates folder. Slots and setters run on
// "RetroThread" only; the path, time-stamp and thumbnail queries may be called from the GUI thread.
class SavestateManager : public QObject
{
    Q_OBJECT

public:
    static SavestateManager* instance();

    void initialize(RetroCoreFunctions* functions, QThread* thread);
    void setCoreIdentifier(QString identifier);
    void setGameIdentifier(QString identifier);
    void reset();
    int getCurrentSlot() const { return mCurrentSlot; }
    int getSlotCount() const { return 10; }
    QString getStatePath(int slot);
    QString getThumbnailPath(int slot);
    QDateTime getSlotTimestamp(int slot);
    bool ensureSavestatesDirectory();
    // On failure `reason`, when given, receives the text for the user where a more precise one than the generic
    // failure text applies (no space left, a damaged state file), and is left untouched otherwise.
    bool serializeToFile(const QString& path, QString* reason = nullptr);
    bool unserializeFromFile(const QString& path, QString* reason = nullptr);
    // Deletes what a write killed between its temporary file and the rename left in the savestates folder.
    void removeStaleTemporaryFiles();

    // QSaveFile writes to the target of a symbolic link: a link at `path` is removed first so that a new file is
    // written in its place. False only when a link is there and cannot be removed.
    static bool removeSymbolicLink(const QString& path);

signals:
    void onSaveStateSuccess(int slot);
    void onSaveStateFailed(int slot, QString error);
    void onLoadStateSuccess(int slot);
    void onLoadStateFailed(int slot, QString error);
    void onDeleteStateSuccess(int slot);
    void onDeleteStateFailed(int slot, QString error);
    void onSlotChanged(int slot);
    void onSlotStatesChanged(QList<bool> slotStates);

public slots:
    void setCurrentSlot(int slot);
    void incrementSlot();
    void decrementSlot();
    // The thumbnail, a PNG of the picture at the request, is written beside the state once the state is whole: in the
    // same step, so that whatever waits for this thread (the quit) finds both. Empty writes none.
    bool saveState(const QByteArray& thumbnail = QByteArray());
    bool saveStateToSlot(int slot, const QByteArray& thumbnail = QByteArray());
    bool loadState();
    bool loadStateFromSlot(int slot);
    bool deleteStateFromSlot(int slot);
    void refreshSlotStates();

private:
    SavestateManager() = default;

    static void writeThumbnail(const QString& path, const QByteArray& png);
    // The slot's path, or empty after emitting `failed` with the reason.
    QString checkedStatePath(int slot, void (SavestateManager::*failed)(int, QString));

    RetroCoreFunctions* mRetroCoreFunctions = nullptr;
    QThread* mThread = nullptr;
    QString mCoreIdentifier;
    QString mGameIdentifier;
    std::atomic<int> mCurrentSlot{0};
    QMutex mMutex;
};
