/*
 * Declares a main window that keeps achievement data in two forms side by side: the records
 * themselves, and the widgets that show them. Rows are found by achievement id and section widgets
 * by Bucket. Callers push data in through setGameInfo, setAchievements and updateAchievement, and
 * read back either a list of records or the widgets. The widget getters hand out plain pointers
 * that the window keeps using itself.
 */
#pragma once

#include "achievements/RAAchievementDetails.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QString>
#include <QUrl>

#include <cstdint>

class QLabel;
class QVBoxLayout;
class RAAchievementHeaderWidget;
class RAAchievementRowWidget;
class ScrollAreaWidget;

// The current game's achievements: a header with the game and its counts floating over a list of buckets, one row
// per achievement. GUI thread only.
class RAAchievementsWindow : public QMainWindow
{
    Q_OBJECT

public:
    enum class Bucket
    {
        Unsupported = 1,
        ActiveChallenges = 2,
        Locked = 3,
        Unlocked = 4
    };

    explicit RAAchievementsWindow(QWidget* parent = nullptr);
    ~RAAchievementsWindow() override;

    void setGameInfo(const QByteArray& iconData, const QString& title, int earnedCount, int totalCount,
                     const QUrl& gamePageUrl, int earnedPoints, int totalPoints);
    void setAchievements(const QList<RAAchievementDetails>& achievements);
    void clearAchievements();

    // The records as last given and updated.
    QList<RAAchievementDetails> getAchievements() const { return records; }
    QUrl getGamePage() const;
    RAAchievementHeaderWidget* getHeader() const { return header; }
    QWidget* getListWidget() const { return listWidget; }
    QVBoxLayout* getListLayout() const { return listLayout; }
    // QMap::value gives a default BucketWidgets for a missing key, so the result is null and,
    // unlike with operator[], no empty entry is inserted.
    QLabel* getBucketTitle(Bucket bucket) const { return buckets.value(bucket).title; }
    QWidget* getBucketContent(Bucket bucket) const { return buckets.value(bucket).content; }
    // Null for an id without a row, so check the result before using it.
    RAAchievementRowWidget* getRow(uint32_t id) const { return rows.value(id); }

public slots:
    // The record comes by value, so the slot has its own copy even if the caller's object changes.
    void updateAchievement(RAAchievementDetails achievement);
    void onHeaderResized();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct BucketWidgets
    {
        QLabel* title = nullptr;
        QWidget* decoration = nullptr;
        QWidget* content = nullptr;
        QVBoxLayout* layout = nullptr;
    };

    void setupUi();
    void setupBuckets();
    void createBucket(Bucket bucket);
    void retranslate();
    void placeHeader();
    static bool isHardcoreSetting();
    static bool isUnlocked(const RAAchievementDetails& details);
    static Bucket bucketFor(const RAAchievementDetails& details);
    void showBucket(const BucketWidgets& bucket, bool visible);
    void moveRowToBucket(const RAAchievementDetails& details, RAAchievementRowWidget* row);
    void restripeRows();
    void updateMinimumWidth();

    QWidget* centralArea = nullptr;
    QVBoxLayout* centralLayout = nullptr;
    RAAchievementHeaderWidget* header = nullptr;
    ScrollAreaWidget* scrollArea = nullptr;
    QWidget* listWidget = nullptr;
    QVBoxLayout* listLayout = nullptr;
    // Sorted by the enum's numbers, so iteration runs from Unsupported (1) to Unlocked (4).
    QMap<Bucket, BucketWidgets> buckets;
    QHash<uint32_t, RAAchievementRowWidget*> rows;
    QList<RAAchievementDetails> records;
    int earnedCount = 0;
    int totalCount = 0;
    int earnedPoints = 0;
    int totalPoints = 0;
};
