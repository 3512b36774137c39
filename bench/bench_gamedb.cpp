// Time to decipher and load the game database, per MB of SQL, with a generated database of realistic size, against
// the time the sqlite3 command-line tool takes to run the same plain script inside one transaction.
//   bench_gamedb [games]     (default 40000 games: about 200000 rows; needs the sqlite3 tool on the PATH)
#include "services/BuildInfo.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/VGDB.h"
#include "services/util.h"

#include "dbpack/GameDatabasePacker.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

// Used twice in main: as an ingredient of the passphrase that encrypts the packed scripts, and as
// the setting stored before the first VGDB is built. Both must stay the same value, or the packed
// files would no longer match their key.
const QString kSecret = QStringLiteral("BENCHSECRET0123456789ABCDEFGHIJK");

QString schema()
{
    // The schema part of the shipped source: everything before the first INSERT. With ccache's base folder the
    // compiler records this file's path relative to the build folder, one above the executable.
    QFileInfo source(QStringLiteral(__FILE__));
    // An absolute path is used as it stands. A relative one would otherwise be resolved against
    // the current folder, which depends on where the bench is started.
    if (source.isRelative()) {
        source.setFile(QCoreApplication::applicationDirPath() + QStringLiteral("/../") + source.filePath());
    }
    // absolutePath() is the folder that holds this source, without the file name, so one step up
    // leads to the res folder beside it.
    QFile file(source.absolutePath() + QStringLiteral("/../res/data/gamedb.sql"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype insert = text.indexOf(QStringLiteral("INSERT INTO"));
    // A script without any INSERT is kept whole.
    QString head = insert < 0 ? text : text.left(insert);
    // generateSql ends the script with COMMIT, which needs an open transaction. Since this line is
    // added when absent, a file that could be opened never gives an empty result, and main can
    // take an empty schema as a failed open.
    if (!head.contains(QLatin1String("BEGIN TRANSACTION;"))) {
        head += QStringLiteral("BEGIN TRANSACTION;\n");
    }
    return head;
}

// Makes an SQL string literal by doubling each single quote, so that the text cannot end the
// literal early: maker's becomes 'maker''s'. The copy is needed because replace() changes the
// string it is called on.
QString quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Appends the rows of one game after another to the schema and closes the transaction. Every 97th
// game's signature also goes into signatures, if given, for main to look up later; 40000 games
// give 412 of them, fewer than 97 give none.
QString generateSql(int games, QList<QByteArray>* signatures)
{
    // The fixed seed gives the same script for the same number of games, so that times from
    // separate runs can be compared.
    QRandomGenerator random(20240601);
    QString sql = schema();
    // Reserves room for the whole script at once, 56 million characters for 40000 games, to spare
    // the repeated growing and copying of a very large string.
    sql.reserve(games * 1400);
    static const char* const chips[] = {"None", "SRAM", "FLASH", "EEPROM"};
    // main passes these same five ids to findGameBySignature. An id changed here must be changed
    // there too, or the lookups may miss its games and the bench then exits with 1.
    static const int systems[] = {19, 20, 21, 23, 26};
    int releaseId = 0;
    for (int game = 1; game <= games; ++game) {
        // number() drops leading zeros, so each half is padded to 16 digits and the hash always
        // has 32. The ROM row and the Dump row of a game are tied together by this value.
        const QString md5 = QString::number(random.generate64(), 16).rightJustified(16, QLatin1Char('0')) +
                            QString::number(random.generate64(), 16).rightJustified(16, QLatin1Char('0'));
        const QString title = QStringLiteral("Generated Homebrew Title %1").arg(game);
        const int system = systems[game % 5];
        // 0 stands for no cheats and is tested as such below. Games 20, 40, 60 and so on use their
        // own number as the cheat file id.
        const int cheatFile = game % 20 == 0 ? game : 0;
        // Save size and chip both follow game % 4: game 1 gets 16384 and SRAM, game 3 gets 65536
        // and EEPROM, game 4 gets 8192 and None.
        sql += QStringLiteral("INSERT INTO ROM (id, hashMD5, filename, extensionlessFilename, cheatFileId, "
                              "bypassSaveCheck, hasRTC, saveSize, saveChip)\nVALUES (%1, '%2', %3, %4, %5, 0, %6, "
                              "%7, '%8');\n")
                   .arg(game)
                   .arg(md5, quoted(title + QStringLiteral(" (World).bin")), quoted(title + QStringLiteral(" (World)")))
                   .arg(cheatFile)
                   .arg(game % 50 == 0 ? 1 : 0)
                   .arg(8192 << (game % 4))
                   .arg(QLatin1String(chips[game % 4]));
        // The same seven values are kept in two forms: raw bytes for the lookup and decimal texts
        // for the SQL. The text is made from the int, since a char may be signed and would turn
        // 200 into -56.
        QByteArray bytes;
        QStringList byteTexts;
        for (int i = 0; i < 7; ++i) {
            const int b = static_cast<int>(random.bounded(256));
            bytes.append(static_cast<char>(b));
            byteTexts.append(QString::number(b));
        }
        if (signatures && game % 97 == 0) {
            signatures->append(bytes);
        }
        // The joined list fills the seven byte columns through the single marker %3. Sizes run
        // from 131072 (game % 6 is 0) to 4194304 (game % 6 is 5).
        sql += QStringLiteral("INSERT INTO Dump (romHashMD5, systemId, bytes1, bytes2, bytes3, bytes4, bytes5, bytes6, "
                              "bytes7, sizeInBytes)\nVALUES ('%1', %2, %3, %4);\n")
                   .arg(md5)
                   .arg(system)
                   .arg(byteTexts.join(QStringLiteral(", ")))
                   .arg(1 << (17 + game % 6));
        const int releases = game % 3 == 0 ? 2 : 1;
        for (int r = 0; r < releases; ++r) {
            // Release ids run on their own, because every third game has two releases: games 1 and
            // 2 get ids 1 and 2, game 3 gets 3 and 4, game 4 gets 5.
            ++releaseId;
            // Both %6 markers are filled by one arg() call, so the two cover paths carry the
            // game's number. Odd games get a bare NULL as the second description, which is why the
            // quotes come from quoted() and not from the template.
            sql += QStringLiteral("INSERT INTO Release (id, romId, name, rating, themeColor, coverFront, coverBack, "
                                  "description, corvaneDescription, developer, date)\nVALUES (%1, %2, %3, %4, "
                                  "'#%5', 'covers/%6-front.png', 'covers/%6-back.png', %7, %8, 'Homebrew Studio "
                                  "%9', '2024-01-01');\n")
                       .arg(releaseId)
                       .arg(game)
                       .arg(quoted(title), QString::number(random.bounded(50) / 10.0))
                       .arg(random.bounded(0xFFFFFF), 6, 16, QLatin1Char('0'))
                       .arg(game)
                       .arg(quoted(QStringLiteral("A generated description of %1 that is about as long as the "
                                                  "descriptions of real entries, with a sentence or two of text "
                                                  "about the game and how it plays.")
                                       .arg(title)),
                            game % 2 ? QStringLiteral("NULL")
                                     : quoted(QStringLiteral("A maker's description of %1, a little longer than the "
                                                             "plain one, as kept for the launcher page.")
                                                  .arg(title)))
                       .arg(game % 200);
            // Only the first release of every fifth game is translated. releaseId still holds that
            // release's id here, as it is raised at the top of the loop.
            if (r == 0 && game % 5 == 0) {
                for (const char* language : {"de", "fr"}) {
                    sql += QStringLiteral("INSERT INTO ReleaseTranslation (releaseID, languageCode, name, "
                                          "description, corvaneDescription)\nVALUES (%1, '%2', %3, %4, NULL);\n")
                               .arg(releaseId)
                               .arg(QLatin1String(language), quoted(title + QLatin1Char(' ') + QLatin1String(language)),
                                    quoted(QStringLiteral("Übersetzte Beschreibung / description traduite.")));
                }
            }
        }
        if (cheatFile) {
            for (int c = 0; c < 8; ++c) {
                sql += QStringLiteral("INSERT INTO Cheat (cheatFileId, name, code) VALUES (%1, 'Cheat %2', '01%3');\n")
                           .arg(cheatFile)
                           .arg(c)
                           .arg(random.bounded(0xFFFFFF), 6, 16, QLatin1Char('0'));
            }
        }
    }
    sql += QStringLiteral("COMMIT;\n");
    return sql;
}

// The sqlite3 tool running the plain script (which holds its own BEGIN and COMMIT) into an in-memory database.
qint64 sqliteToolMs(const QString& scriptPath)
{
    // The script is fed through standard input, which has to be set before start(). The clock
    // starts before the process does, so its launch counts towards the result.
    QProcess tool;
    tool.setStandardInputFile(scriptPath);
    QElapsedTimer timer;
    timer.start();
    tool.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), QStringLiteral(":memory:")});
    // -1 waits without a limit in place of the default 30 seconds, which a large script could
    // exceed. A tool that cannot be started also ends up here, because waitForFinished() then
    // returns false.
    if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        fprintf(stderr, "bench_gamedb: sqlite3 failed: %s %s\n", qPrintable(tool.errorString()),
                tool.readAllStandardError().constData());
        return -1;
    }
    // Taken before standard error is read, so that only the tool's run is measured. Any message
    // there voids the result even with exit code 0, since a script that ran only in part would
    // give too short a time.
    const qint64 elapsed = timer.elapsed();
    const QByteArray errors = tool.readAllStandardError();
    if (!errors.isEmpty()) {
        fprintf(stderr, "bench_gamedb: sqlite3 reported: %s\n", errors.constData());
        return -1;
    }
    return elapsed;
}

// The schema is cut before its first INSERT and each generated statement adds one row, so the
// number of matches is the number of rows.
qint64 countRows(const QString& sql)
{
    return sql.count(QStringLiteral("INSERT INTO"));
}

} // namespace

int main(int argc, char* argv[])
{
    // Keep the bench's passphrase setting out of the user's own settings.
    QTemporaryDir config;
    // Set before the application object and the first use of SettingsStore, so that the config
    // folder is not looked up under its old value.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("VistrelBench"));
    const int games = argc > 1 ? std::atoi(argv[1]) : 40000;
    QTextStream out(stdout);

    if (schema().isEmpty()) {
        fprintf(stderr, "bench_gamedb: cannot read res/data/gamedb.sql next to the sources\n");
        return 1;
    }
    QList<QByteArray> signatures;
    const QString sql = generateSql(games, &signatures);
    const QByteArray plaintext = sql.toUtf8();
    // Measured on the UTF-8 bytes that are packed and loaded, not on the QString, which holds two
    // bytes per character.
    const double megabytes = plaintext.size() / (1024.0 * 1024.0);

    const VersionProperties::Version version = util::getAppVersionNumber();
    const QString build = QString::fromLatin1(buildinfo::buildNumber);
    // Encrypts a script into the temporary folder and returns its path, or an empty string if the
    // file could not be opened or fully written. VGDB is later given only this path, and the
    // secret through the settings.
    const auto pack = [&](const QByteArray& text, const QString& name) {
        QFile file(QDir(config.path()).filePath(name));
        const QByteArray packed =
            dbpack::encrypt(text, dbpack::composePassphrase(kSecret, build),
                            dbpack::composeSalt(version.major, version.minor, version.patch, build));
        if (!file.open(QIODevice::WriteOnly) || file.write(packed) != packed.size()) {
            return QString();
        }
        return file.fileName();
    };
    const QString full = pack(plaintext, QStringLiteral("full.sql"));
    const QString empty = pack(QByteArray("SELECT 1;\n"), QStringLiteral("empty.sql"));
    if (full.isEmpty() || empty.isEmpty()) {
        fprintf(stderr, "bench_gamedb: packing failed\n");
        return 1;
    }
    QFile script(QDir(config.path()).filePath(QStringLiteral("plain.sql")));
    if (!script.open(QIODevice::WriteOnly) || script.write(plaintext) != plaintext.size()) {
        fprintf(stderr, "bench_gamedb: cannot write the plain script\n");
        return 1;
    }
    // Flushes the buffered script to disk before the sqlite3 tool reads it by name.
    script.close();
    SettingsStore::instance()->setValue(SettingsKeys::GAME_DATABASE_PASSPHRASE, kSecret);

    // Fixed cost: key derivation (100000 PBKDF2 rounds) and an empty database.
    QElapsedTimer timer;
    qint64 fixedMs = 0;
    for (int i = 0; i < 3; ++i) {
        timer.start();
        VGDB db(empty);
        // Read while db still exists, so tearing the database down is not part of the time.
        fixedMs += timer.elapsed();
    }
    fixedMs /= 3;

    // Load and tool alternate, so that a busy machine slows both alike; the best run of each counts.
    qint64 best = -1;
    // -1 means that no run has been timed yet, so the first result is taken as it is and later
    // ones only if they are lower.
    qint64 toolBest = -1;
    double lookupUs = 0;
    int found = 0;
    for (int run = 0; run < 3; ++run) {
        timer.start();
        VGDB db(full);
        const qint64 elapsed = timer.elapsed();
        if (!db.isLoaded()) {
            fprintf(stderr, "bench_gamedb: the generated database did not load\n");
            return 1;
        }
        best = best < 0 ? elapsed : qMin(best, elapsed);
        // One pass of lookups is enough, and it comes after elapsed was taken, so it does not
        // count as load time.
        if (run == 0) {
            QElapsedTimer lookups;
            lookups.start();
            for (const QByteArray& signature : std::as_const(signatures)) {
                found += db.findGameBySignature({19, 20, 21, 23, 26}, signature).name.isEmpty() ? 0 : 1;
            }
            // Average in microseconds. The lower bound of 1 avoids dividing by zero when there are
            // too few games for a signature.
            lookupUs = lookups.nsecsElapsed() / 1000.0 / qMax<qsizetype>(1, signatures.size());
        }
        const qint64 toolMs = sqliteToolMs(script.fileName());
        if (toolMs < 0) {
            return 1;
        }
        toolBest = toolBest < 0 ? toolMs : qMin(toolBest, toolMs);
    }
    SettingsStore::instance()->remove(SettingsKeys::GAME_DATABASE_PASSPHRASE);
    out << "games: " << games << ", rows: " << countRows(sql) << ", SQL: " << QString::number(megabytes, 'f', 1)
        << " MB, resource: " << QString::number(QFileInfo(full).size() / (1024.0 * 1024.0), 'f', 1) << " MB\n";
    out << "load (best of 3): " << best << " ms = " << QString::number(best / megabytes, 'f', 1)
        << " ms per MB of SQL; fixed cost (key derivation, empty database): " << fixedMs << " ms\n";
    out << "sqlite3 tool, same script in one transaction (best of 3): " << toolBest << " ms\n";
    out << "ratio load / sqlite3: " << QString::number(double(best) / qMax<qint64>(1, toolBest), 'f', 2)
        << " (aim: at most 1.30)\n";
    out << "lookups: " << found << "/" << signatures.size() << " found, " << QString::number(lookupUs, 'f', 1)
        << " us each\n";
    // The exit code reports whether every recorded signature was found; the ratio to the sqlite3
    // tool has no influence on it.
    return found == signatures.size() ? 0 : 1;
}
