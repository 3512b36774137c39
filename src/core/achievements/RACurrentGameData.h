#pragma once

#include "achievements/RAGameProgress.h"
#include "achievements/rc_client.h"

#include <QByteArray>
#include <QObject>

#include <memory>
#include <mutex>

class RANetworkHandler;

// The achievements view of the running game, rebuilt from the client, with the images the interface shows. Lives on
// "RetroThread"; image callbacks store into it on "RANetworkThread" and the GUI thread reads copies, so every access
// to the held record takes the one mutex. The client is never called while the mutex is held, except for the game
// icon address in fetchImages (the client's own lock is always taken after ours, never before).
class RACurrentGameData : public QObject
{
    Q_OBJECT

public:
    RACurrentGameData(rc_client_t* client, QObject* parent = nullptr);
    ~RACurrentGameData() override;

    RAGameProgress getGameProgress() const;
    void fetchImages(RANetworkHandler* networkHandler);

public slots:
    void refreshData();

signals:
    void onDataRefreshed(RAGameProgress gameProgress);
    void onGameIconDataChanged(QByteArray iconData);
    void onAchievementRefreshed(RAAchievementDetails achievement);

private:
    RAGameProgress buildProgress() const;
    bool hasChanged(const RAGameProgress& fresh) const;
    void storeProgress(RAGameProgress fresh);
    void carryOverImages(RAGameProgress& fresh) const;
    void clearData();
    void setGameIcon(uint32_t gameId, const QByteArray& bytes);
    void setAchievementIcon(uint32_t gameId, uint32_t achievementId, bool unlocked, const QByteArray& bytes);

    // Reached by image callbacks on the network thread: they find the object through it, or nothing once the
    // destructor has run.
    struct Life
    {
        std::mutex mutex;
        RACurrentGameData* self = nullptr;
    };

    mutable std::mutex m_mutex;
    rc_client_t* m_client = nullptr;
    RAGameProgress m_progress;
    std::shared_ptr<Life> m_life;
};
