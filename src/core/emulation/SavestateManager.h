#pragma once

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
    bool serializeToFile(const QString& path);
    bool unserializeFromFile(const QString& path);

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
    bool saveState();
    bool saveStateToSlot(int slot);
    bool loadState();
    bool loadStateFromSlot(int slot);
    bool deleteStateFromSlot(int slot);
    void refreshSlotStates();

private:
    SavestateManager() = default;

    // The slot's path, or empty after emitting `failed` with the reason.
    QString checkedStatePath(int slot, void (SavestateManager::*failed)(int, QString));

    RetroCoreFunctions* mRetroCoreFunctions = nullptr;
    QThread* mThread = nullptr;
    QString mCoreIdentifier;
    QString mGameIdentifier;
    std::atomic<int> mCurrentSlot{0};
    QMutex mMutex;
};
