/*
 * Keeps a copy of the running game's progress and tells listeners when it changes. refreshData
 * builds a new record from the client without the mutex, compares it with the held one and swaps
 * it in, keeping images already downloaded. fetchImages requests the pictures still missing, and
 * their replies come back through setGameIcon and setAchievementIcon, which check that the same
 * game is still held. Signals are emitted with copies after m_mutex is released, because a
 * directly connected slot may call getGameProgress, which locks it again.
 */
#include "achievements/RACurrentGameData.h"

#include "achievements/RANetworkHandler.h"

#include <QUrl>

#include <vector>

RACurrentGameData::RACurrentGameData(rc_client_t* client, QObject* parent)
    : QObject(parent), m_client(client), m_life(std::make_shared<Life>())
{
    m_life->self = this;
}

RACurrentGameData::~RACurrentGameData()
{
    // Waits for an image callback that is already storing into this object; later callbacks find
    // null and do nothing. The Life block itself survives as long as a pending download holds its
    // shared pointer.
    std::lock_guard<std::mutex> lock(m_life->mutex);
    m_life->self = nullptr;
}

RAGameProgress RACurrentGameData::getGameProgress() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_progress;
}

void RACurrentGameData::refreshData()
{
    if (!m_client || !rc_client_is_game_loaded(m_client)) {
        clearData();
        return;
    }
    RAGameProgress fresh = buildProgress();
    if (!hasChanged(fresh))
        return;
    storeProgress(std::move(fresh));
    // Read back from the held record because fresh has been moved from, and because only the
    // stored one has the images carried over from before.
    emit onDataRefreshed(getGameProgress());
}

// Gives a record with game id 0 when no game is available. If only the achievement list cannot be
// made, the game's texts and totals are still returned, with no achievements.
RAGameProgress RACurrentGameData::buildProgress() const
{
    RAGameProgress progress;
    if (!m_client || !rc_client_is_game_loaded(m_client))
        return progress;
    const rc_client_game_t* game = rc_client_get_game_info(m_client);
    if (!game)
        return progress;
    auto text = [](const char* value) { return value ? QString::fromUtf8(value) : QString(); };
    progress.gameId = game->id;
    progress.title = text(game->title);
    progress.consoleId = game->console_id;
    progress.hash = text(game->hash);
    progress.badgeName = text(game->badge_name);
    progress.updateConsoleName();

    rc_client_user_game_summary_t summary{};
    rc_client_get_user_game_summary(m_client, &summary);
    progress.numCoreAchievements = summary.num_core_achievements;
    progress.numUnofficialAchievements = summary.num_unofficial_achievements;
    progress.numUnlockedAchievements = summary.num_unlocked_achievements;
    progress.numUnsupportedAchievements = summary.num_unsupported_achievements;
    progress.totalPoints = int(summary.points_core);
    progress.earnedPoints = int(summary.points_unlocked);
    progress.beatenTime = summary.beaten_time;
    progress.completedTime = summary.completed_time;

    // Only core achievements are listed, although the summary above also counts unofficial ones.
    // The list belongs to this method and must be destroyed after the loop; the details appended
    // from it are copies and outlive it.
    rc_client_achievement_list_t* list = rc_client_create_achievement_list(
        m_client, RC_CLIENT_ACHIEVEMENT_CATEGORY_CORE, RC_CLIENT_ACHIEVEMENT_LIST_GROUPING_PROGRESS);
    if (!list)
        return progress;
    for (uint32_t b = 0; b < list->num_buckets; ++b) {
        const rc_client_achievement_bucket_t& bucket = list->buckets[b];
        for (uint32_t i = 0; i < bucket.num_achievements; ++i) {
            const rc_client_achievement_t* achievement = bucket.achievements[i];
            if (!achievement || achievement->id == RAAchievementDetails::ReservedId)
                continue;
            progress.achievements.append(RAAchievementDetails::fromClientAchievement(achievement));
        }
    }
    rc_client_destroy_achievement_list(list);
    return progress;
}

// Four values stand for the whole record: game, unlocked count, list size and earned points. A
// refresh that differs only in something else, such as measured progress, leaves the held record
// in place and emits nothing.
bool RACurrentGameData::hasChanged(const RAGameProgress& fresh) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !(fresh.gameId == m_progress.gameId && fresh.numUnlockedAchievements == m_progress.numUnlockedAchievements &&
             fresh.achievements.size() == m_progress.achievements.size() &&
             fresh.earnedPoints == m_progress.earnedPoints);
}

void RACurrentGameData::storeProgress(RAGameProgress fresh)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Images carry over only within one game, and before the assignment below, which discards the
    // old record.
    if (fresh.gameId == m_progress.gameId)
        carryOverImages(fresh);
    m_progress = std::move(fresh);
}

// The caller must hold m_mutex; it is not recursive, so locking it here would deadlock.
// Achievements are matched by id, not position, since the list is grouped by progress and an
// unlock can move an entry. Only empty images are filled.
void RACurrentGameData::carryOverImages(RAGameProgress& fresh) const
{
    if (fresh.iconData.isEmpty())
        fresh.iconData = m_progress.iconData;
    for (RAAchievementDetails& achievement : fresh.achievements) {
        for (const RAAchievementDetails& held : m_progress.achievements) {
            if (held.id != achievement.id)
                continue;
            if (achievement.iconData.isEmpty())
                achievement.iconData = held.iconData;
            if (achievement.lockedIcon.isEmpty())
                achievement.lockedIcon = held.lockedIcon;
            break;
        }
    }
}

void RACurrentGameData::clearData()
{
    RAGameProgress cleared;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Game id 0 marks a record that is already empty, so repeated refreshes without a game
        // emit a single signal.
        if (m_progress.gameId == 0)
            return;
        m_progress = RAGameProgress();
    }
    emit onDataRefreshed(cleared);
}

// Wanted images are gathered under the mutex and requested after its release, since the callbacks
// lead to setters that lock it too. Images already held are skipped, so a repeated call asks only
// for those still missing; one achievement can need two, locked and unlocked.
void RACurrentGameData::fetchImages(RANetworkHandler* networkHandler)
{
    if (!m_client || !networkHandler)
        return;
    struct Download
    {
        uint32_t achievementId;
        QString url;
        bool unlocked;
    };
    uint32_t gameId = 0;
    QString iconUrl;
    std::vector<Download> downloads;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        gameId = m_progress.gameId;
        if (gameId == 0)
            return;
        if (m_progress.iconData.isEmpty())
            iconUrl = RAGameProgress::getGameImageUrl(m_client);
        for (const RAAchievementDetails& achievement : m_progress.achievements) {
            if (!achievement.lockedBadgeUrl.isEmpty() && achievement.lockedIcon.isEmpty())
                downloads.push_back(Download{achievement.id, achievement.lockedBadgeUrl, false});
            if (!achievement.badgeUrl.isEmpty() && achievement.iconData.isEmpty())
                downloads.push_back(Download{achievement.id, achievement.badgeUrl, true});
        }
    }
    // The callbacks capture this block instead of the object, which may be gone when a reply
    // arrives. They also carry the game id, so a late reply for an earlier game can be recognised.
    const std::shared_ptr<Life> life = m_life;
    if (!iconUrl.isEmpty()) {
        networkHandler->downloadImage(QUrl(iconUrl), [life, gameId](QByteArray bytes) {
            // Held through the whole store, signals included, so the destructor cannot finish
            // midway. The order is this mutex first, then m_mutex; a directly connected slot must
            // not delete the object, as its destructor takes this mutex.
            std::lock_guard<std::mutex> lock(life->mutex);
            if (!bytes.isEmpty() && life->self)
                life->self->setGameIcon(gameId, bytes);
        });
    }
    for (const Download& download : downloads) {
        networkHandler->downloadImage(QUrl(download.url), [life, gameId, download](QByteArray bytes) {
            std::lock_guard<std::mutex> lock(life->mutex);
            if (!bytes.isEmpty() && life->self)
                life->self->setAchievementIcon(gameId, download.achievementId, download.unlocked, bytes);
        });
    }
}

void RACurrentGameData::setGameIcon(uint32_t gameId, const QByteArray& bytes)
{
    RAGameProgress copy;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An icon for a game that has gone, or for another one, is dropped.
        if (m_progress.gameId == 0 || m_progress.gameId != gameId)
            return;
        // Identical bytes change nothing, so neither signal is sent.
        if (bytes.isEmpty() || bytes == m_progress.iconData)
            return;
        m_progress.iconData = bytes;
        copy = m_progress;
    }
    emit onGameIconDataChanged(bytes);
    emit onDataRefreshed(copy);
}

void RACurrentGameData::setAchievementIcon(uint32_t gameId, uint32_t achievementId, bool unlocked,
                                           const QByteArray& bytes)
{
    RAGameProgress copy;
    RAAchievementDetails changed;
    bool announce = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_progress.gameId == 0 || m_progress.gameId != gameId || bytes.isEmpty())
            return;
        RAAchievementDetails* target = nullptr;
        for (RAAchievementDetails& achievement : m_progress.achievements) {
            if (achievement.id == achievementId) {
                target = &achievement;
                break;
            }
        }
        if (!target)
            return;
        // The flag says which picture arrived, not whether the achievement is unlocked. For a
        // locked achievement, the unlocked picture is stored and onDataRefreshed goes out, but
        // onAchievementRefreshed does not.
        QByteArray& slot = unlocked ? target->iconData : target->lockedIcon;
        if (slot == bytes)
            return;
        slot = bytes;
        // Only the image the interface shows for the achievement's state announces it.
        announce = unlocked == target->unlocked;
        // Copied while the lock is held: target points into m_progress, which another thread may
        // replace once it is released.
        changed = *target;
        copy = m_progress;
    }
    if (announce)
        emit onAchievementRefreshed(changed);
    emit onDataRefreshed(copy);
}
