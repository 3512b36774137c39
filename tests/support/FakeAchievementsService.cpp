/*
 * Answers the achievements protocol from maps held in memory, so that a test can script users,
 * games, images and faults and then inspect what a client sent. A request to the one API path has
 * its parameters merged, is recorded, is answered by answer(), and passes through applyFault()
 * last; image requests take a shorter path of the same shape. Awards and leaderboard scores change
 * the stored users and entries, so later replies depend on earlier requests. Because faults are
 * applied after the answer is made, a request whose reply is delayed, replaced or withheld has
 * still taken effect. The PNG helpers stand apart from this and touch no service state.
 */
#include "support/FakeAchievementsService.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <algorithm>
#include <array>

namespace {

// Turns a query string or a form body into a map. If a key occurs twice, the later value replaces
// the earlier one.
QMap<QString, QString> decodeForm(QByteArray text)
{
    QMap<QString, QString> values;
    // QUrlQuery leaves "+" as it is, while forms use it for a space. This must come before the
    // decoding: "1+2%2B3" becomes "1%202%2B3" and then "1 2+3", so an encoded plus survives.
    text.replace('+', "%20");
    const QUrlQuery query(QString::fromLatin1(text));
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
        values.insert(key, value);
    return values;
}

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The status appears in the JSON only; the caller must set the HTTP status separately, which
// answer() does through its out parameter.
QByteArray failure(const QString& error, const QString& code, int status)
{
    return compact(QJsonObject{{QStringLiteral("Success"), false},
                               {QStringLiteral("Error"), error},
                               {QStringLiteral("Code"), code},
                               {QStringLiteral("Status"), status}});
}

// The CRC-32 that PNG puts after each chunk, taken byte by byte through a table that is built
// once, on the first call. The ASCII digits "123456789" give 0xCBF43926, and empty input gives 0.
uint32_t crc32(const QByteArray& data)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // Each round shifts out one bit, lowest first, and folds in the polynomial when that
            // bit was 1. The constant is the bit-reversed form, which is why the shifts go right
            // here and in the loop below.
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    // The cast to an unsigned byte matters where char is signed: a byte such as 0x89 would
    // otherwise be sign-extended before the XOR.
    for (const char byte : data)
        crc = table[(crc ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// PNG stores its integers with the highest byte first, whatever the host's order: 258 is written
// as 00 00 01 02.
void appendBigEndian(QByteArray& out, uint32_t value)
{
    out.append(static_cast<char>(value >> 24));
    out.append(static_cast<char>(value >> 16));
    out.append(static_cast<char>(value >> 8));
    out.append(static_cast<char>(value));
}

// Writes length, type, data and checksum in that order. The type must have at least four
// characters, as exactly four are read from it.
void appendChunk(QByteArray& out, const char* type, const QByteArray& data)
{
    appendBigEndian(out, static_cast<uint32_t>(data.size()));
    // The length above counts the data alone, but the checksum covers type and data together. A
    // chunk without data therefore has length 0 and still a checksum over its four type letters.
    const QByteArray typed = QByteArray(type, 4) + data;
    out.append(typed);
    appendBigEndian(out, crc32(typed));
}

} // namespace

FakeAchievementsService::FakeAchievementsService(QObject* parent) : QObject(parent)
{
    m_server.setHandler(QStringLiteral("/dorequest.php"),
                        [this](const LoopbackHttpServer::Request& request) { return handleRequest(request); });
}

bool FakeAchievementsService::start()
{
    return m_server.start();
}

// Stores a copy under the user's name and replaces an earlier user of that name together with its
// unlocks and scores. Awards change this copy, not the caller's object, so a test reads the
// progress back through user().
void FakeAchievementsService::addUser(const User& user)
{
    m_users.insert(user.name, user);
}

// Returns a snapshot; an unknown name gives a default User with an empty name.
FakeAchievementsService::User FakeAchievementsService::user(const QString& name) const
{
    return m_users.value(name);
}

// Hashes are kept in lower case and "gameid" lowers its parameter too, so the letter case doesn't
// matter on either side. A hash registered again points to the latest game.
void FakeAchievementsService::addGame(const Game& game, const QStringList& hashes)
{
    m_games.insert(game.id, game);
    for (const QString& hash : hashes)
        m_hashes.insert(hash.toLower(), game.id);
}

// The handler looks the bytes up when a request arrives, so calling this again for the same path
// changes what is served from then on.
void FakeAchievementsService::setImage(const QString& path, const QByteArray& bytes)
{
    m_images.insert(path, bytes);
    m_server.setHandler(path, [this](const LoopbackHttpServer::Request& request) { return handleImage(request); });
}

// The fault setters each change their own fields of one entry per request name, so they combine: a
// delay set here stays in force when setStatus() or setBody() follows. Names are matched exactly,
// so a fault on "login" doesn't touch "login2".
void FakeAchievementsService::setDelay(const QString& api, int delayMs)
{
    m_faults[api].delayMs = delayMs;
}

// The normal body is dropped even when none is given, so the reply is then empty. A status of 0
// keeps the normal status and replaces only the body.
void FakeAchievementsService::setStatus(const QString& api, int status, const QByteArray& body)
{
    Fault& fault = m_faults[api];
    fault.status = status;
    fault.replaceBody = true;
    fault.replacementBody = body;
}

void FakeAchievementsService::setSilent(const QString& api, bool silent)
{
    m_faults[api].silent = silent;
}

// Leaves the status alone: after setStatus() the reply keeps that status with this body, otherwise
// it keeps the normal one.
void FakeAchievementsService::setBody(const QString& api, const QByteArray& body)
{
    Fault& fault = m_faults[api];
    fault.replaceBody = true;
    fault.replacementBody = body;
}

void FakeAchievementsService::clearFaults()
{
    m_faults.clear();
}

// Keeps the order in which the requests arrived.
QList<FakeAchievementsService::Call> FakeAchievementsService::calls(const QString& api) const
{
    QList<Call> matching;
    std::copy_if(m_calls.cbegin(), m_calls.cend(), std::back_inserter(matching),
                 [&api](const Call& call) { return call.api == api; });
    return matching;
}

// Takes the finished reply by value and alters only what the fault names. Without an entry for
// this name the reply passes through unchanged.
LoopbackHttpServer::Response FakeAchievementsService::applyFault(const QString& api,
                                                                 LoopbackHttpServer::Response response) const
{
    const auto found = m_faults.constFind(api);
    if (found == m_faults.constEnd())
        return response;
    const Fault& fault = *found;
    // Silence wins over all other settings of the fault, the delay included.
    if (fault.silent)
        return LoopbackHttpServer::Response::silent();
    if (fault.status != 0)
        response.status = fault.status;
    if (fault.replaceBody)
        response.body = fault.replacementBody;
    response.delayMs = fault.delayMs;
    return response;
}

// Images are recorded and faulted under the one name "image", whatever their path, so a fault for
// it hits all of them.
LoopbackHttpServer::Response FakeAchievementsService::handleImage(const LoopbackHttpServer::Request& request)
{
    const QString path = request.path();
    m_calls.append(Call{QStringLiteral("image"), decodeForm(request.query().toUtf8()), request});
    LoopbackHttpServer::Response response;
    if (m_images.contains(path)) {
        response = LoopbackHttpServer::Response::withStatus(200, m_images.value(path));
        response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("image/png")));
    } else {
        response = LoopbackHttpServer::Response::withStatus(404);
    }
    return applyFault(QStringLiteral("image"), response);
}

LoopbackHttpServer::Response FakeAchievementsService::handleRequest(const LoopbackHttpServer::Request& request)
{
    QMap<QString, QString> params = decodeForm(request.query().toUtf8());
    const QMap<QString, QString> form = decodeForm(request.body);
    // The form is merged after the query, so a parameter given in both takes the form's value.
    for (auto it = form.cbegin(); it != form.cend(); ++it)
        params.insert(it.key(), it.value());
    const QString api = params.value(QStringLiteral("r"));
    // Recorded before the answer is made, so rejected, unknown and silenced requests show up in
    // calls() too.
    m_calls.append(Call{api, params, request});
    int status = 200;
    // This may already store an unlock or a score. With a fault of status 500 on
    // "awardachievement", for instance, the unlock is kept, and a retry is told that it is already
    // unlocked.
    const QByteArray body = answer(api, params, status);
    return applyFault(api, LoopbackHttpServer::Response::json(body, status));
}

// Returns the name when the token matches, else an empty string. A user stored without a token is
// refused; otherwise a request without "t" would match it, as both sides would be empty.
QString FakeAchievementsService::userFor(const QMap<QString, QString>& params) const
{
    const QString name = params.value(QStringLiteral("u"));
    const auto found = m_users.constFind(name);
    if (found == m_users.constEnd() || found->token.isEmpty() || found->token != params.value(QStringLiteral("t")))
        return {};
    return name;
}

// The order of the checks decides which error a request gets: "gameid" needs no user, login has
// its own check, an unknown name gets 400 before credentials are looked at, and the rest need a
// token. The status keeps the caller's 200 unless an error sets it.
QByteArray FakeAchievementsService::answer(const QString& api, const QMap<QString, QString>& params, int& status)
{
    const QString imageBase = m_server.baseUrl().toString();
    if (api == QLatin1String("gameid")) {
        const uint32_t id = m_hashes.value(params.value(QStringLiteral("m")).toLower(), 0);
        // An unknown hash is still a success, with id 0. QJsonValue has no constructor for
        // uint32_t, and qint64 holds its full range, hence the casts here and below.
        return compact(QJsonObject{{QStringLiteral("Success"), true}, {QStringLiteral("GameID"), qint64(id)}});
    }

    if (api == QLatin1String("login") || api == QLatin1String("login2")) {
        const auto found = m_users.constFind(params.value(QStringLiteral("u")));
        const QString password = params.value(QStringLiteral("p"));
        const QString token = params.value(QStringLiteral("t"));
        // Either credential is enough. The empty checks keep a missing parameter from matching a
        // user whose password or token was left empty.
        const bool accepted = found != m_users.constEnd() && ((!password.isEmpty() && password == found->password) ||
                                                              (!token.isEmpty() && token == found->token));
        if (!accepted) {
            status = 401;
            return failure(QStringLiteral("Wrong user name, password or token."), QStringLiteral("invalid_credentials"),
                           401);
        }
        const User& user = *found;
        return compact(
            QJsonObject{{QStringLiteral("Success"), true},
                        {QStringLiteral("User"), user.name},
                        {QStringLiteral("DisplayName"), user.displayName.isEmpty() ? user.name : user.displayName},
                        {QStringLiteral("Token"), user.token},
                        {QStringLiteral("Score"), qint64(user.score)},
                        {QStringLiteral("SoftcoreScore"), qint64(user.softcoreScore)},
                        {QStringLiteral("Messages"), qint64(user.messages)},
                        {QStringLiteral("AvatarUrl"),
                         imageBase + QStringLiteral("/UserPic/") + user.name + QStringLiteral(".png")}});
    }

    const QString known = QStringLiteral("patch startsession postactivity unlocks awardachievement submitlbentry ping");
    // Splitting compares whole names, so a fragment such as "lock" isn't accepted. A request
    // without "r" has an empty name and ends here too.
    if (!known.split(QLatin1Char(' ')).contains(api)) {
        status = 400;
        return failure(QStringLiteral("Unknown request."), QStringLiteral("unknown_request"), 400);
    }
    const QString name = userFor(params);
    if (name.isEmpty()) {
        status = 401;
        return failure(QStringLiteral("Wrong user name or token."), QStringLiteral("invalid_credentials"), 401);
    }
    // userFor() has just found this name, so the lookup adds no user. It is a reference because
    // awards must change the stored user.
    User& user = m_users[name];
    const bool hardcore = params.value(QStringLiteral("h")) == QLatin1String("1");

    if (api == QLatin1String("patch")) {
        // A missing or non-numeric "g" reads as 0, which gives the 404 unless a game with id 0 was
        // added.
        const auto found = m_games.constFind(params.value(QStringLiteral("g")).toUInt());
        if (found == m_games.constEnd()) {
            status = 404;
            return failure(QStringLiteral("No such game."), QStringLiteral("not_found"), 404);
        }
        const Game& game = *found;
        QJsonArray achievements;
        for (const Achievement& a : game.achievements) {
            const QString badge = imageBase + QStringLiteral("/Badge/") + a.badgeName;
            // An empty type is sent as JSON null, not as an empty string.
            achievements.append(QJsonObject{{QStringLiteral("ID"), qint64(a.id)},
                                            {QStringLiteral("Title"), a.title},
                                            {QStringLiteral("Description"), a.description},
                                            {QStringLiteral("Flags"), a.flags},
                                            {QStringLiteral("Points"), qint64(a.points)},
                                            {QStringLiteral("MemAddr"), a.memAddr},
                                            {QStringLiteral("Author"), a.author},
                                            {QStringLiteral("BadgeName"), a.badgeName},
                                            {QStringLiteral("BadgeURL"), badge + QStringLiteral(".png")},
                                            {QStringLiteral("BadgeLockedURL"), badge + QStringLiteral("_lock.png")},
                                            {QStringLiteral("Created"), a.created},
                                            {QStringLiteral("Modified"), a.modified},
                                            {QStringLiteral("Type"), a.type.isEmpty() ? QJsonValue() : a.type},
                                            {QStringLiteral("Rarity"), a.rarity},
                                            {QStringLiteral("RarityHardcore"), a.rarityHardcore}});
        }
        QJsonArray leaderboards;
        for (const Leaderboard& l : game.leaderboards) {
            leaderboards.append(QJsonObject{{QStringLiteral("ID"), qint64(l.id)},
                                            {QStringLiteral("Title"), l.title},
                                            {QStringLiteral("Description"), l.description},
                                            {QStringLiteral("Mem"), l.mem},
                                            {QStringLiteral("Format"), l.format},
                                            {QStringLiteral("LowerIsBetter"), l.lowerIsBetter},
                                            {QStringLiteral("Hidden"), l.hidden}});
        }
        // Sent both as a bare path and as a full URL. The default image name gives
        // "/Images/000001.png", which is the path to pass to setImage().
        const QString icon = QStringLiteral("/Images/") + game.imageName + QStringLiteral(".png");
        return compact(QJsonObject{
            {QStringLiteral("Success"), true},
            {QStringLiteral("PatchData"), QJsonObject{{QStringLiteral("ID"), qint64(game.id)},
                                                      {QStringLiteral("Title"), game.title},
                                                      {QStringLiteral("ConsoleID"), qint64(game.consoleId)},
                                                      {QStringLiteral("ImageIcon"), icon},
                                                      {QStringLiteral("ImageIconURL"), imageBase + icon},
                                                      {QStringLiteral("RichPresencePatch"), game.richPresence},
                                                      {QStringLiteral("Achievements"), achievements},
                                                      {QStringLiteral("Leaderboards"), leaderboards}}}});
    }

    if (api == QLatin1String("startsession")) {
        // Read once, so that each unlock's time equals ServerNow; the service keeps no unlock
        // times of its own.
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        auto unlockList = [now](const QSet<uint32_t>& ids) {
            // A QSet has no defined order; sorting keeps the replies the same from run to run.
            QList<uint32_t> sorted(ids.cbegin(), ids.cend());
            std::sort(sorted.begin(), sorted.end());
            QJsonArray list;
            for (const uint32_t id : sorted)
                list.append(QJsonObject{{QStringLiteral("ID"), qint64(id)}, {QStringLiteral("When"), now}});
            return list;
        };
        return compact(QJsonObject{{QStringLiteral("Success"), true},
                                   {QStringLiteral("Unlocks"), unlockList(user.softcoreUnlocks)},
                                   {QStringLiteral("HardcoreUnlocks"), unlockList(user.hardcoreUnlocks)},
                                   {QStringLiteral("ServerNow"), now}});
    }

    if (api == QLatin1String("unlocks")) {
        const QSet<uint32_t>& ids = hardcore ? user.hardcoreUnlocks : user.softcoreUnlocks;
        QList<uint32_t> sorted(ids.cbegin(), ids.cend());
        std::sort(sorted.begin(), sorted.end());
        QJsonArray list;
        for (const uint32_t id : sorted)
            list.append(qint64(id));
        return compact(QJsonObject{{QStringLiteral("Success"), true},
                                   {QStringLiteral("UserUnlocks"), list},
                                   {QStringLiteral("GameID"), params.value(QStringLiteral("g")).toLongLong()},
                                   {QStringLiteral("HardcoreMode"), hardcore}});
    }

    if (api == QLatin1String("awardachievement")) {
        const uint32_t id = params.value(QStringLiteral("a")).toUInt();
        const Achievement* found = nullptr;
        uint32_t total = 0;
        // The achievement is looked up by its id alone, through all games. The const view keeps
        // the hash from detaching, and nothing changes the games before the pointer is last used.
        for (const Game& game : std::as_const(m_games)) {
            for (const Achievement& a : game.achievements) {
                if (a.id == id) {
                    found = &a;
                    total = static_cast<uint32_t>(game.achievements.size());
                }
            }
        }
        QSet<uint32_t>& unlocks = hardcore ? user.hardcoreUnlocks : user.softcoreUnlocks;
        // Must be read before the insert below, or a first unlock would look like a repeated one.
        const bool repeated = unlocks.contains(id);
        if (found && !repeated) {
            unlocks.insert(id);
            if (hardcore) {
                // A hardcore unlock counts as a softcore one too, so a later softcore award of the
                // same id is reported as repeated. The other way round, a softcore unlock can
                // still be raised to hardcore and then adds its points to the hardcore score.
                user.softcoreUnlocks.insert(id);
                user.score += found->points;
            } else {
                user.softcoreScore += found->points;
            }
        }
        // Unknown and repeated awards both answer Success false under HTTP status 200. For an
        // unknown id the total stays 0; the signed arithmetic and the clamp then give 0 remaining
        // where unsigned subtraction would wrap.
        QJsonObject reply{
            {QStringLiteral("Success"), found && !repeated},
            {QStringLiteral("Score"), qint64(user.score)},
            {QStringLiteral("SoftcoreScore"), qint64(user.softcoreScore)},
            {QStringLiteral("AchievementID"), qint64(id)},
            {QStringLiteral("AchievementsRemaining"), qint64(std::max<int>(0, int(total) - int(unlocks.size())))}};
        if (!found)
            reply.insert(QStringLiteral("Error"), QStringLiteral("No such achievement."));
        else if (repeated)
            reply.insert(QStringLiteral("Error"), QStringLiteral("Achievement already unlocked."));
        return compact(reply);
    }

    if (api == QLatin1String("submitlbentry")) {
        const uint32_t id = params.value(QStringLiteral("i")).toUInt();
        const int score = params.value(QStringLiteral("s")).toInt();
        // Each user has at most one entry per leaderboard, and the list is created at the first
        // submission.
        QList<QPair<QString, int>>& entries = m_leaderboardEntries[id];
        auto mine = std::find_if(entries.begin(), entries.end(), [&name](const auto& e) { return e.first == name; });
        if (mine == entries.end())
            entries.append(qMakePair(name, score));
        else
            mine->second = std::max(mine->second, score);
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        // The sort has moved the entries, so the user is found again by name. Ranks are positions
        // counted from 1, and equal scores may come in either order because std::sort isn't
        // stable.
        int rank = 0;
        int best = score;
        QJsonArray top;
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).first == name) {
                rank = i + 1;
                best = entries.at(i).second;
            }
            // Only the first ten are listed, but the loop runs on: a user in twelfth place gets
            // rank 12 without appearing in TopEntries.
            if (i < 10) {
                top.append(QJsonObject{{QStringLiteral("User"), entries.at(i).first},
                                       {QStringLiteral("Score"), entries.at(i).second},
                                       {QStringLiteral("Rank"), i + 1}});
            }
        }
        return compact(QJsonObject{
            {QStringLiteral("Success"), true},
            {QStringLiteral("Response"),
             QJsonObject{{QStringLiteral("Score"), score},
                         {QStringLiteral("BestScore"), best},
                         {QStringLiteral("RankInfo"),
                          QJsonObject{{QStringLiteral("Rank"), rank}, {QStringLiteral("NumEntries"), entries.size()}}},
                         {QStringLiteral("TopEntries"), top}}}});
    }

    // Reached by "postactivity" and "ping", which need valid credentials but change nothing.
    return compact(QJsonObject{{QStringLiteral("Success"), true}});
}

// Builds the file by hand from three chunks. Width and height must be at least 1, as PNG doesn't
// allow empty images.
QByteArray FakeAchievementsService::makePng(int width, int height, uint32_t rgba)
{
    QByteArray header;
    appendBigEndian(header, static_cast<uint32_t>(width));
    appendBigEndian(header, static_cast<uint32_t>(height));
    header.append(char(8)); // bit depth
    header.append(char(6)); // RGBA
    // Compression, filter and interlace method, all at their standard value; they complete the 13
    // bytes that the header chunk must have.
    header.append(3, char(0));
    QByteArray row(1, char(0)); // filter: none
    // Big-endian order turns 0xRRGGBBAA into the bytes R, G, B, A that PNG expects. With the
    // filter byte in front, a row two pixels wide takes 1 + 2 * 4 = 9 bytes.
    for (int x = 0; x < width; ++x)
        appendBigEndian(row, rgba);
    QByteArray pixels;
    for (int y = 0; y < height; ++y)
        pixels.append(row);
    // qCompress puts the length in front of the zlib stream that PNG wants.
    const QByteArray zlib = qCompress(pixels).mid(4);

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The header chunk must come first and the empty end chunk last.
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", zlib);
    appendChunk(png, "IEND", QByteArray());
    return png;
}
