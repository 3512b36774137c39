#pragma once

#include "support/LoopbackHttpServer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>

// A stand-in of the achievements web service on a LoopbackHttpServer, written from the request and reply shapes that
// the packaged rcheevos (10.6) builds and parses; its texts are our own. Lives on the thread that created it.
//
// "/dorequest.php" answers by its "r" parameter (read from the query and from the form body alike):
//   login, login2   u with p (password) or t (token) -> User, DisplayName, Token, Score, SoftcoreScore, Messages,
//                   AvatarUrl; wrong credentials: 401 with Success false, Error and Code "invalid_credentials"
//   gameid          m (hash) -> GameID (0 for an unknown hash)
//   patch           g -> PatchData: ID, Title, ConsoleID, ImageIcon, ImageIconURL, RichPresencePatch, Achievements
//                   (ID, Title, Description, Flags, Points, MemAddr, Author, BadgeName, BadgeURL, BadgeLockedURL,
//                   Created, Modified, Type, Rarity, RarityHardcore), Leaderboards (ID, Title, Description, Mem,
//                   Format, LowerIsBetter, Hidden); unknown game: 404
//   startsession    g -> Unlocks and HardcoreUnlocks (ID, When), ServerNow
//   postactivity    -> Success
//   unlocks         g, h -> UserUnlocks (hardcore ones when h is 1), GameID, HardcoreMode
//   awardachievement a, h -> Score, SoftcoreScore, AchievementID, AchievementsRemaining; records the unlock (a
//                   repeated unlock answers Success false with Error "Achievement already unlocked.")
//   submitlbentry   i, s -> Response: Score, BestScore, RankInfo (Rank, NumEntries), TopEntries (User, Score, Rank)
//   ping            -> Success
// Every call but gameid needs u and a matching t (login: p or t): otherwise 401 as for a failed login. An unknown
// "r" answers 400.
// Images are served from what setImage gave: "/Badge/<name>.png", "/Images/<name>.png", "/UserPic/<user>.png";
// anything else 404.
//
// A test scripts faults per request name ("login", "patch", ..., or "image" for every image): a delay, a status with
// a body in place of the normal reply, silence (the connection stays open, nothing is sent) or a body of its own
// (wrong JSON types). Every call is recorded with its parameters.
class FakeAchievementsService : public QObject
{
    Q_OBJECT

public:
    struct Achievement
    {
        uint32_t id = 0;
        QString title;
        QString description;
        uint32_t points = 5;
        QString badgeName;
        QString memAddr = QStringLiteral("0xH0000=1");
        int flags = 3; // 3 core, 5 unofficial
        QString type;  // "", "missable", "progression" or "win_condition"
        double rarity = 50.0;
        double rarityHardcore = 25.0;
        QString author = QStringLiteral("Fake");
        qint64 created = 1700000000;
        qint64 modified = 1700000000;
    };

    struct Leaderboard
    {
        uint32_t id = 0;
        QString title;
        QString description;
        QString mem = QStringLiteral("STA:0xH0000=1::CAN:0xH0000=2::SUB:0xH0000=3::VAL:0xH0001");
        QString format = QStringLiteral("SCORE");
        bool lowerIsBetter = false;
        bool hidden = false;
    };

    struct Game
    {
        uint32_t id = 0;
        QString title;
        uint32_t consoleId = 4; // Game Boy
        QString imageName = QStringLiteral("000001");
        QString richPresence;
        QList<Achievement> achievements;
        QList<Leaderboard> leaderboards;
    };

    struct User
    {
        QString name;
        QString password;
        QString token;
        QString displayName;
        uint32_t score = 0;
        uint32_t softcoreScore = 0;
        uint32_t messages = 0;
        QSet<uint32_t> softcoreUnlocks;
        QSet<uint32_t> hardcoreUnlocks;
    };

    struct Fault
    {
        int delayMs = 0;
        bool silent = false;
        int status = 0; // non-zero: answer with this status and replacementBody
        bool replaceBody = false;
        QByteArray replacementBody;
    };

    struct Call
    {
        QString api;                   // the "r" parameter, or "image"
        QMap<QString, QString> params; // query and form, decoded
        LoopbackHttpServer::Request request;
    };

    explicit FakeAchievementsService(QObject* parent = nullptr);

    bool start();
    QUrl baseUrl() const { return m_server.baseUrl(); }
    LoopbackHttpServer& server() { return m_server; }

    void addUser(const User& user);
    User user(const QString& name) const;
    // The hashes identify the game in "gameid".
    void addGame(const Game& game, const QStringList& hashes);
    void setImage(const QString& path, const QByteArray& bytes);

    void setDelay(const QString& api, int delayMs);
    void setStatus(const QString& api, int status, const QByteArray& body = {});
    void setSilent(const QString& api, bool silent = true);
    void setBody(const QString& api, const QByteArray& body);
    void clearFaults();

    QList<Call> calls() const { return m_calls; }
    QList<Call> calls(const QString& api) const;
    int callCount(const QString& api) const { return calls(api).size(); }
    void clearCalls() { m_calls.clear(); }

    // A valid RGBA PNG of one colour (0xRRGGBBAA), made without Qt Gui.
    static QByteArray makePng(int width, int height, uint32_t rgba);

private:
    LoopbackHttpServer::Response handleRequest(const LoopbackHttpServer::Request& request);
    LoopbackHttpServer::Response handleImage(const LoopbackHttpServer::Request& request);
    QByteArray answer(const QString& api, const QMap<QString, QString>& params, int& status);
    LoopbackHttpServer::Response applyFault(const QString& api, LoopbackHttpServer::Response response) const;
    QString userFor(const QMap<QString, QString>& params) const;

    LoopbackHttpServer m_server;
    QHash<QString, User> m_users;
    QHash<uint32_t, Game> m_games;
    QHash<QString, uint32_t> m_hashes;
    QHash<QString, QByteArray> m_images;
    QHash<QString, Fault> m_faults;
    QHash<uint32_t, QList<QPair<QString, int>>> m_leaderboardEntries;
    QList<Call> m_calls;
};
