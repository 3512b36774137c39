// test-labels: unit
// test-timeout: 300
// test-env: VISTREL_TEST_BUILD_NUMBER=${VISTREL_BUILD_NUMBER}
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/VGDB.h"
#include "services/util.h"
#include "support/TestGameDatabase.h"

#include "dbpack/GameDatabasePacker.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

// packDatabase enciphers with this by default and useTestPassphrase stores it in the settings.
// Both sides must use the same text, or a packed file cannot be read back.
const QString kTestSecret = QStringLiteral("TESTSECRET0123456789ABCDEFGHIJKL");

// The build number enters both the passphrase and the salt in packDatabase, so it has to be the
// one the loading code uses. The constant serves only when the environment variable is unset or
// empty.
QString buildNumber()
{
    const QString fromBuild = qEnvironmentVariable("VISTREL_TEST_BUILD_NUMBER");
    return fromBuild.isEmpty() ? QStringLiteral("2493228") : fromBuild;
}

// The scripts packed by the tests start with these statements, because their INSERT lines need the
// tables to exist.
const QString kSchema = testGameDatabaseSchema();

// Builds signature bytes from plain numbers. Values from 128 to 255 keep their bit pattern in the
// cast, and zeros are kept as data.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values) {
        bytes.append(static_cast<char>(v));
    }
    return bytes;
}

} // namespace

// The tests work on two kinds of database: the shared VGDB::instance(), and local VGDB objects,
// mostly built on scripts or damaged files written to m_dir. For a packed script the order is
// fixed: store the passphrase, pack the file, then construct the VGDB, whose load result
// isLoaded() reports. The slot order matters too, as the concurrency test has to make the first
// call to instance().
class TestVGDB : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests and deleted with its contents when the test object goes. Files stay
    // between tests, so each test picks its own names, and "absent.sql" must never be written.
    QTemporaryDir m_dir;

    // Enciphers sql under the test passphrase (which the test puts into the setting) and returns the file's path.
    QString packDatabase(const QString& name, const QString& sql, const QString& secret = kTestSecret)
    {
        // Version and build number form the salt, so a packed file fits only a program with the
        // same values.
        const VersionProperties::Version version = util::getAppVersionNumber();
        QString error;
        const QByteArray packed =
            dbpack::encrypt(sql.toUtf8(), dbpack::composePassphrase(secret, buildNumber()),
                            dbpack::composeSalt(version.major, version.minor, version.patch, buildNumber()), &error);
        // QVERIFY cannot be used here, as it returns without a value. Failure is reported as an
        // empty path instead.
        if (packed.isEmpty()) {
            qWarning() << "packing failed:" << error;
            return {};
        }
        QFile file(m_dir.filePath(name));
        // A short write counts as a failure too, as a cut file would look like a decryption fault
        // later.
        if (!file.open(QIODevice::WriteOnly) || file.write(packed) != packed.size()) {
            return {};
        }
        // The path is copied out first, then the QFile destructor flushes and closes the file, so
        // it is complete when the caller opens it.
        return file.fileName();
    }

    // Enough games to push the script past the 1 MiB that
    // damageFoundAfterStatementsRanLoadsNothing checks for.
    static constexpr int kManyGames = 8000;

    // Game i is tied together by the hash 'h' plus i in ROM and Dump and by the number i in ROM
    // and Release. Its signature starts with the low and high byte of i, so no two games share
    // one: game 8000 has 64 and 31, as 31 * 256 + 64 = 8000.
    QString manyGamesSql()
    {
        QString sql = kSchema + QStringLiteral("BEGIN TRANSACTION;\n");
        for (int i = 1; i <= kManyGames; ++i) {
            // Each arg() call replaces every occurrence of the lowest marker left, so the first
            // call fills all the %1 places and the next two fill %2 and %3.
            sql += QStringLiteral("INSERT INTO ROM VALUES (%1, 'h%1', 'Game %1.gb', 'Game %1', 0, 0, 0, 0, 'None');\n"
                                  "INSERT INTO Dump VALUES ('h%1', 19, %2, %3, 0, 0, 0, 0, 0, 100);\n"
                                  "INSERT INTO Release VALUES (%1, %1, 'Game %1', 1, '', '', '', '', '', '', '');\n")
                       .arg(i)
                       .arg(i & 0xFF)
                       .arg(i >> 8);
            // After game 4000 the transaction is committed and a new one opened, so the script
            // holds two. The COMMIT added at the end closes the second.
            if (i == kManyGames / 2) {
                sql += QStringLiteral("COMMIT;\nBEGIN TRANSACTION;\n");
            }
        }
        return sql + QStringLiteral("COMMIT;\n");
    }

    // Has to run before the VGDB under test is constructed. cleanup() removes the setting again.
    void useTestPassphrase()
    {
        SettingsStore::instance()->setValue(SettingsKeys::GAME_DATABASE_PASSPHRASE, kTestSecret);
    }

    // Gives an empty array if the resource cannot be opened. The caller notices that through its
    // size check.
    QByteArray builtInResource()
    {
        QFile file(QStringLiteral(":/binary/encrypted.sql"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A passphrase left in the settings store would otherwise be applied when the built-in
        // database loads.
        SettingsStore::instance()->remove(SettingsKeys::GAME_DATABASE_PASSPHRASE);
    }

    // Qt Test calls this after each test function and each data row, also after a failure, so a
    // test that leaves early does not pass its passphrase on to the next.
    void cleanup() { SettingsStore::instance()->remove(SettingsKeys::GAME_DATABASE_PASSPHRASE); }

    // First, so that the process-wide object is built by racing pool threads, as the application does.
    void concurrentCallersWaitForTheLoadAndShareOneDatabase()
    {
        const QByteArray image = RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam);
        const QByteArray lookup = RomGenerator::lookupBytes(image, RomGenerator::Platform::GameBoy);
        // The workers only count, and the test thread does the comparing after they have finished.
        // QCOMPARE in a worker would merely leave the lambda.
        std::atomic<int> mismatches{0};
        std::atomic<int> lookups{0};
        QList<QFuture<void>> futures;
        // Six tasks of 150 rounds make the 900 lookups expected below. Even tasks look up games,
        // odd ones cheats and translations, so different queries overlap.
        for (int t = 0; t < 6; ++t) {
            // t is captured by value because the loop changes it while tasks run. The rest is
            // captured by reference and stays valid because each future is waited for before the
            // function ends.
            futures.append(QtConcurrent::run([&, t] {
                for (int i = 0; i < 150; ++i) {
                    // Fetched inside the worker, so that the first calls really compete for the
                    // construction. Calling instance() earlier in the test thread would defeat
                    // this.
                    VGDB* db = VGDB::instance();
                    if (t % 2 == 0) {
                        if (db->findGameBySignature({19, 20, 21}, lookup).name != QLatin1String("Save Counter")) {
                            ++mismatches;
                        }
                    } else if (db->findCheatsForGame(7001).size() != 3 ||
                               db->getTranslatedText(
                                     RomGenerator::md5(RomGenerator::generate(RomGenerator::Kind::GameBoy)),
                                     QStringLiteral("de"))
                                       .first != QStringLiteral("Schachbrett-Demo")) {
                        ++mismatches;
                    }
                    ++lookups;
                }
            }));
        }
        // No check may come before this loop: a failing one would return and destroy variables
        // that the tasks still use.
        for (QFuture<void>& f : futures) {
            f.waitForFinished();
        }
        QCOMPARE(lookups.load(), 900);
        QCOMPARE(mismatches.load(), 0);
        QVERIFY(VGDB::instance()->isLoaded());
        QVERIFY(VGDB::instance()->connectionName().startsWith(QLatin1String("conn_")));
    }

    // The enum travels through the table as an int and is cast back in the test. systemId is the
    // one system expected in the record, while the lookup is given the list from
    // RomGenerator::systemIds.
    void builtInDatabaseKnowsEveryGeneratedImage_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("systemId");
        using K = RomGenerator::Kind;
        QTest::newRow("gb") << int(K::GameBoy) << "Checker Demo" << 19;
        QTest::newRow("gbc") << int(K::GameBoyColor) << "Color Checker" << 20;
        QTest::newRow("gb-battery") << int(K::GameBoyBatteryRam) << "Save Counter" << 19;
        QTest::newRow("gb-camera") << int(K::GameBoyCamera) << "Vistrel Pocket Camera Test" << 19;
        QTest::newRow("gbc-clock") << int(K::GameBoyClock) << "Clock Tower" << 20;
        QTest::newRow("gba") << int(K::GameBoyAdvance) << "Advance Demo" << 21;
        QTest::newRow("snes-lorom") << int(K::SnesLoRom) << "Vistrel LoROM Demo" << 26;
        QTest::newRow("snes-hirom") << int(K::SnesHiRom) << "Vistrel HiROM Demo" << 26;
        QTest::newRow("n64") << int(K::Nintendo64) << "Vistrel N64 Demo" << 23;
    }

    void builtInDatabaseKnowsEveryGeneratedImage()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(int, systemId);
        const auto k = static_cast<RomGenerator::Kind>(kind);
        const QByteArray image = RomGenerator::generate(k);
        const QByteArray lookup = RomGenerator::lookupBytes(image, RomGenerator::platformOf(k));

        // The lookup sees only the system list and the signature bytes. Comparing the MD5 and the
        // size afterwards shows that the record belongs to exactly this image.
        const VGDB::Record record = VGDB::instance()->findGameBySignature(RomGenerator::systemIds(k), lookup);
        QCOMPARE(record.name, name);
        QCOMPARE(record.romHashMD5, RomGenerator::md5(image));
        QCOMPARE(record.sizeInBytes, int(image.size()));
        QCOMPARE(record.systemId, systemId);
        QVERIFY(record.filename.endsWith(QLatin1Char('.') + RomGenerator::fileSuffix(k)));
        QCOMPARE(record.filename, record.extensionlessFilename + QLatin1Char('.') + RomGenerator::fileSuffix(k));

        // The reader families never see each other's games.
        const QList<int> otherFamily = systemId == 26 ? QList<int>{23} : QList<int>{26};
        // A SNES row is looked up under system 23 and the other rows under 26. The bytes are
        // unchanged, so only the system filter can reject them.
        QCOMPARE(VGDB::instance()->findGameBySignature(otherFamily, lookup).name, QString());
    }

    void recordCarriesTheDatabaseColumns()
    {
        VGDB* db = VGDB::instance();
        // Generates the image, takes its signature and looks it up in the shared database, the
        // same path as in the test above.
        const auto find = [db](RomGenerator::Kind kind) {
            const QByteArray image = RomGenerator::generate(kind);
            return db->findGameBySignature(RomGenerator::systemIds(kind),
                                           RomGenerator::lookupBytes(image, RomGenerator::platformOf(kind)));
        };

        const VGDB::Record save = find(RomGenerator::Kind::GameBoyBatteryRam);
        // The sizes are in bytes: 8192 is 8 KiB, 32768 is 32 KiB and 131072 is 128 KiB.
        QCOMPARE(save.saveSize, 8192u);
        QCOMPARE(save.saveChip, QStringLiteral("SRAM"));
        // This number is the key for findCheatsForGame; cheatsComeBackAsAMap reads the entries
        // stored under it.
        QCOMPARE(save.cheatFileId, uint64_t(7001));
        QCOMPARE(save.coverFront, QStringLiteral("covers/gb/save-counter-front.png"));
        QCOMPARE(save.description, QStringLiteral("Counts how often it was started, in battery-backed memory."));
        QCOMPARE(save.developer, QStringLiteral("Vistrel Homebrew"));
        QCOMPARE(save.date, QStringLiteral("2024-03-05"));
        QCOMPARE(save.rating, 3.5);
        QVERIFY(!save.hasRTC);

        const VGDB::Record clock = find(RomGenerator::Kind::GameBoyClock);
        QVERIFY(clock.hasRTC);
        QCOMPARE(clock.themeColor, QStringLiteral("#00838F"));
        QCOMPARE(clock.saveSize, 32768u);
        QCOMPARE(clock.description, QStringLiteral("A tower whose bell follows the real-time clock on the cartridge."));

        const VGDB::Record camera = find(RomGenerator::Kind::GameBoyCamera);
        QVERIFY(camera.name.contains(QLatin1String("Pocket Camera"), Qt::CaseInsensitive));
        QVERIFY(camera.bypassSaveCheck);
        QCOMPARE(camera.saveSize, 131072u);
        QCOMPARE(camera.coverBack, QString());

        // An empty maker description falls back on the plain one in the game lookup.
        QCOMPARE(find(RomGenerator::Kind::GameBoyColor).description,
                 QStringLiteral("The checkerboard in colour mode."));
        // A game without a save chip carries the text "None", not an empty string. The default
        // record has the same text.
        QCOMPARE(find(RomGenerator::Kind::GameBoy).saveChip, QStringLiteral("None"));
    }

    void bestRatedReleaseWins()
    {
        const QByteArray image = RomGenerator::generate(RomGenerator::Kind::GameBoy);
        const VGDB::Record builtIn = VGDB::instance()->findGameBySignature(
            {19, 20, 21}, RomGenerator::lookupBytes(image, RomGenerator::Platform::GameBoy));
        QCOMPARE(builtIn.name, QStringLiteral("Checker Demo"));
        QCOMPARE(builtIn.rating, 4.5);

        // Several dumps with the same seven bytes, in several systems.
        const QString sql =
            kSchema + QStringLiteral("INSERT INTO ROM VALUES (1, 'aaa', 'Low.gb', 'Low', 0, 0, 0, 0, 'None');\n"
                                     "INSERT INTO ROM VALUES (2, 'bbb', 'High.gbc', 'High', 0, 0, 0, 0, 'None');\n"
                                     "INSERT INTO ROM VALUES (3, 'ccc', 'Other.gba', 'Other', 0, 0, 0, 0, 'None');\n"
                                     "INSERT INTO Dump VALUES ('aaa', 19, 1, 2, 3, 4, 5, 6, 7, 100);\n"
                                     "INSERT INTO Dump VALUES ('bbb', 20, 1, 2, 3, 4, 5, 6, 7, 200);\n"
                                     "INSERT INTO Dump VALUES ('ccc', 26, 1, 2, 3, 4, 5, 6, 7, 300);\n"
                                     "INSERT INTO Release VALUES (1, 1, 'Low', 1.5, '', '', '', '', '', '', '');\n"
                                     "INSERT INTO Release VALUES (2, 2, 'High', 4.75, '', '', '', '', '', '', '');\n"
                                     "INSERT INTO Release VALUES (3, 3, 'Other', 9.0, '', '', '', '', '', '', '');\n");
        useTestPassphrase();
        VGDB db(packDatabase(QStringLiteral("ratings.sql"), sql));
        QVERIFY(db.isLoaded());
        const QByteArray lookup = bytesOf({1, 2, 3, 4, 5, 6, 7});
        // Of systems 19 and 20, High wins with 4.75 against 1.5. Low was inserted first, so simply
        // taking the first match would fail here.
        QCOMPARE(db.findGameBySignature({19, 20, 21}, lookup).name, QStringLiteral("High"));
        // The rating ranks only games of the requested systems: 19 alone leaves Low, and adding 26
        // brings in Other with 9.0.
        QCOMPARE(db.findGameBySignature({19}, lookup).name, QStringLiteral("Low"));
        QCOMPARE(db.findGameBySignature({19, 20, 21, 26}, lookup).name, QStringLiteral("Other"));
    }

    void unmatchedLookupsGiveTheDefaultRecord()
    {
        const QString sql =
            kSchema +
            QStringLiteral("INSERT INTO ROM VALUES (1, 'aaa', NULL, NULL, 0, 0, 0, 0, 'None');\n"
                           "INSERT INTO Dump VALUES ('aaa', 19, 9, 9, 9, 9, 9, 9, 9, 100);\n"
                           "INSERT INTO Release VALUES (1, 1, 'Nameless file', 5, '', '', '', '', '', '', '');\n");
        useTestPassphrase();
        VGDB db(packDatabase(QStringLiteral("unmatched.sql"), sql));
        QVERIFY(db.isLoaded());

        // The signature and system do match a dump, but the ROM row has NULL names. Such a row
        // must give the default record, not a half-filled one.
        const VGDB::Record none = db.findGameBySignature({19}, bytesOf({9, 9, 9, 9, 9, 9, 9}));
        QCOMPARE(none.name, QString());
        QCOMPARE(none.saveChip, QStringLiteral("None"));
        QCOMPARE(none.sizeInBytes, 0);
        // An empty system list matches nothing, although the bytes are in the table.
        QCOMPARE(db.findGameBySignature({}, bytesOf({9, 9, 9, 9, 9, 9, 9})).saveChip, QStringLiteral("None"));

        const QByteArray image = RomGenerator::generate(RomGenerator::Kind::GameBoy);
        const QByteArray lookup = RomGenerator::lookupBytes(image, RomGenerator::Platform::GameBoy);
        QCOMPARE(VGDB::instance()->findGameBySignature({23, 26}, lookup).name, QString());
        QCOMPARE(VGDB::instance()->findGameBySignature({}, lookup).name, QString());

        // ignoreMessage has to come before the call that logs. It also demands the message: the
        // test fails if it does not arrive.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Game lookup needs seven signature bytes"));
        // Three bytes instead of seven: the lookup warns and gives the default record.
        QCOMPARE(VGDB::instance()->findGameBySignature({19}, lookup.left(3)).saveChip, QStringLiteral("None"));
    }

    void translationsFallBackAsStored()
    {
        VGDB* db = VGDB::instance();
        // Translations are found by the MD5 of the whole image, not by its signature.
        const QString checker = RomGenerator::md5(RomGenerator::generate(RomGenerator::Kind::GameBoy));
        const QString color = RomGenerator::md5(RomGenerator::generate(RomGenerator::Kind::GameBoyColor));

        const auto de = db->getTranslatedText(checker, QStringLiteral("de"));
        QCOMPARE(de.first, QStringLiteral("Schachbrett-Demo"));
        QCOMPARE(de.second, QStringLiteral("Die erste Kassette des Vistrel-Prüfstands: Quadrate von acht Pixeln, "
                                           "sonst nichts."));
        // No maker description (NULL): the plain one.
        const auto fr = db->getTranslatedText(checker, QStringLiteral("fr"));
        QCOMPARE(fr.first, QStringLiteral("Démo Damier"));
        QCOMPARE(fr.second, QStringLiteral("Un damier qui prouve que l'écran fonctionne."));
        // An empty maker description is answered empty.
        const auto colorFr = db->getTranslatedText(color, QStringLiteral("fr"));
        QCOMPARE(colorFr.first, QStringLiteral("Damier en couleur"));
        QCOMPARE(colorFr.second, QString());
        // Null and empty strings compare equal in Qt, and either is accepted here.
        QCOMPARE(colorFr.second.isNull() || colorFr.second.isEmpty(), true);

        // A known game without a text in the language gives two empty strings, with no fallback to
        // another language. An unknown hash gives the same. The extra parentheses keep the comma
        // in the type from splitting the macro arguments.
        QCOMPARE(db->getTranslatedText(checker, QStringLiteral("es")), (QPair<QString, QString>()));
        QCOMPARE(db->getTranslatedText(QStringLiteral("nope"), QStringLiteral("de")), (QPair<QString, QString>()));
    }

    void cheatsComeBackAsAMap()
    {
        const QMap<QString, QString> cheats = VGDB::instance()->findCheatsForGame(7001);
        // The map orders itself by name, so the comparison does not depend on the order of the
        // rows.
        const QMap<QString, QString> expected{{QStringLiteral("Counter at 255"), QStringLiteral("01FF04A0")},
                                              {QStringLiteral("Counter at zero"), QStringLiteral("010004A0")},
                                              {QStringLiteral("Erase marker"), QStringLiteral("010000A0")}};
        QCOMPARE(cheats, expected);
        QVERIFY(VGDB::instance()->findCheatsForGame(0).isEmpty());

        // Two rows share the name 'Lives', and a map keeps one value per key, so the later row
        // replaces the earlier. 5000000000 does not fit into 32 bits: cut down it would become
        // 705032704, and the lookup would miss.
        const QString sql = kSchema + QStringLiteral("INSERT INTO Cheat VALUES (5, 'Lives', 'first');\n"
                                                     "INSERT INTO Cheat VALUES (5, 'Lives', 'second');\n"
                                                     "INSERT INTO Cheat VALUES (5000000000, 'Big id', 'x');\n");
        useTestPassphrase();
        VGDB db(packDatabase(QStringLiteral("cheats.sql"), sql));
        QCOMPARE(db.findCheatsForGame(5).value(QStringLiteral("Lives")), QStringLiteral("second"));
        QCOMPARE(db.findCheatsForGame(5000000000ull).value(QStringLiteral("Big id")), QStringLiteral("x"));
    }

    void failingStatementIsLoggedAndTheRestLoads()
    {
        // The faulty statement stands before the game's rows, so finding Survivor proves that
        // loading went on after the error.
        const QString sql =
            kSchema + QStringLiteral("INSERT INTO Nowhere VALUES (1);\n"
                                     "INSERT INTO ROM VALUES (1, 'aaa', 'A.gb', 'A', 0, 0, 0, 0, 'None');\n"
                                     "INSERT INTO Dump VALUES ('aaa', 19, 1, 1, 1, 1, 1, 1, 1, 100);\n"
                                     "INSERT INTO Release VALUES (1, 1, 'Survivor', 1, '', '', '', '', '', '', '');\n");
        useTestPassphrase();
        const QString path = packDatabase(QStringLiteral("bad-statement.sql"), sql);
        // Registered before the constructor because the load logs there. The pattern requires the
        // failing statement itself to be quoted in the message.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Error executing SQL command: \".*Nowhere.*\"$"));
        VGDB db(path);
        QCOMPARE(db.findGameBySignature({19}, bytesOf({1, 1, 1, 1, 1, 1, 1})).name, QStringLiteral("Survivor"));
    }

    void wrongPassphraseLoadsNothing()
    {
        SettingsStore::instance()->setValue(SettingsKeys::GAME_DATABASE_PASSPHRASE,
                                            QStringLiteral("NOTTHEPASSPHRASE0000000000000000"));
        QTest::ignoreMessage(QtCriticalMsg, "Decryption error.");
        // A separate object on the built-in resource, because the shared instance has already been
        // loaded and would not read the changed setting.
        VGDB db;
        QVERIFY(!db.isLoaded());

        // Each ignoreMessage covers one message, and a failed query logs two: the error and the
        // query text. The cheat lookup below needs its own pair.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can't run query:"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Executed query: \"SELECT romHashMD5"));
        const QByteArray image = RomGenerator::generate(RomGenerator::Kind::GameBoy);
        const VGDB::Record record =
            db.findGameBySignature({19, 20, 21}, RomGenerator::lookupBytes(image, RomGenerator::Platform::GameBoy));
        QCOMPARE(record.name, QString());
        QCOMPARE(record.saveChip, QStringLiteral("None"));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can't run query:"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Executed query: \"SELECT \\* FROM Cheat"));
        QVERIFY(db.findCheatsForGame(7001).isEmpty());
        QCOMPARE(db.getTranslatedText(RomGenerator::md5(image), QStringLiteral("de")), (QPair<QString, QString>()));
    }

    void damagedResourceLoadsNothing_data()
    {
        QTest::addColumn<int>("damage");
        QTest::newRow("last block flipped") << 0;
        QTest::newRow("cut inside a block") << 1;
        QTest::newRow("only the vector") << 2;
        QTest::newRow("not base64 at all") << 3;
    }

    void damagedResourceLoadsNothing()
    {
        QFETCH(int, damage);
        // The resource is Base64 text. Decoded, it starts with a 16 byte vector followed by the
        // ciphertext. No passphrase is set in this test, so the damage is the only reason for the
        // load to fail.
        QByteArray raw = QByteArray::fromBase64(builtInResource());
        // Guards the index arithmetic below and catches a resource that could not be read.
        QVERIFY(raw.size() > 64);
        switch (damage) {
        case 0:
            raw[raw.size() - 1] = static_cast<char>(raw.at(raw.size() - 1) ^ 0x5A);
            break;
        case 1:
            // Taking off five bytes leaves a last block of 11 of its 16 bytes.
            raw.chop(5);
            break;
        case 2:
            // Keeps the vector and no ciphertext at all.
            raw.truncate(16);
            break;
        default:
            raw = QByteArray("!!!!");
            break;
        }
        QFile file(m_dir.filePath(QStringLiteral("damaged-%1.sql").arg(damage)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The last case is written as it is, since encoding "!!!!" would turn it into valid
        // Base64.
        file.write(damage == 3 ? raw : raw.toBase64());
        // Closing flushes the data before the VGDB opens the same file.
        file.close();

        QTest::ignoreMessage(QtCriticalMsg, "Decryption error.");
        VGDB db(file.fileName());
        QVERIFY(!db.isLoaded());
    }

    // Larger than one piece of the load, with the transaction statements the shipped script carries.
    void damageFoundAfterStatementsRanLoadsNothing()
    {
        const QString sql = manyGamesSql();
        // Keeps the test meaningful: a script that fits into one piece would show its damage
        // before a statement had run.
        QVERIFY(sql.size() > 1024 * 1024);
        useTestPassphrase();
        const QString path = packDatabase(QStringLiteral("large.sql"), sql);
        const QByteArray first = bytesOf({1, 0, 0, 0, 0, 0, 0});
        // For 8000 these are 64 and 31, the signature manyGamesSql gives the last game.
        const QByteArray last = bytesOf({kManyGames & 0xFF, kManyGames >> 8, 0, 0, 0, 0, 0});

        QStringList messages;
        // A lambda converts to a handler pointer only if it captures nothing, so it reaches the
        // local list through this static pointer.
        static QStringList* sink = nullptr;
        sink = &messages;
        {
            const QtMessageHandler previous = qInstallMessageHandler(
                [](QtMsgType, const QMessageLogContext&, const QString& text) { sink->append(text); });
            // Puts the handler back even if a check in this block returns early. The VGDB is
            // declared later and so destroyed first, which means messages from its destruction are
            // captured too.
            const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
            VGDB whole(path);
            QVERIFY(whole.isLoaded());
            QCOMPARE(whole.findGameBySignature({19}, first).name, QStringLiteral("Game 1"));
            QCOMPARE(whole.findGameBySignature({19}, last).name, QStringLiteral("Game %1").arg(kManyGames));
        }
        // The intact file must load without a single message, so the failure further down comes
        // from the damage alone.
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));

        QFile packed(path);
        QVERIFY(packed.open(QIODevice::ReadOnly));
        QByteArray raw = QByteArray::fromBase64(packed.readAll());
        packed.close();
        // Bit 7 of a ciphertext byte garbles its block and puts a byte above 0x7F into the next one.
        const qsizetype damage = 16 + (raw.size() - 16) * 3 / 4;
        // The changed byte lies three quarters into the ciphertext, so much of the script has been
        // deciphered before the fault turns up.
        raw[damage] = static_cast<char>(raw.at(damage) ^ 0x80);
        QFile damaged(m_dir.filePath(QStringLiteral("large-damaged.sql")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(raw.toBase64());
        damaged.close();

        QTest::ignoreMessage(QtCriticalMsg, "Decryption error.");
        VGDB db(damaged.fileName());
        QVERIFY(!db.isLoaded());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can't run query:"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Executed query:"));
        // Game 1 stands well before the damage. It must still be missing, because a load that
        // fails late may not leave the rows of its earlier statements behind.
        QCOMPARE(db.findGameBySignature({19}, first).name, QString());
    }

    void charactersOutsideTheBase64AlphabetAreSkipped()
    {
        useTestPassphrase();
        QFile packed(packDatabase(QStringLiteral("wrapped.sql"), manyGamesSql()));
        QVERIFY(packed.open(QIODevice::ReadOnly));
        const QByteArray text = packed.readAll();
        packed.close();
        QByteArray wrapped;
        // 77 is not a multiple of 4, so the breaks also fall inside Base64 groups, and the decoder
        // has to carry a partial group across them.
        for (qsizetype i = 0; i < text.size(); i += 77) {
            // 1001 is 13 * 77, so the first piece and each 13th after it end in "=*" and the
            // others in a line break. An equals sign in the middle must not end the decoding.
            wrapped += text.mid(i, 77) + (i % 1001 ? "\r\n" : "=*");
        }
        // Replaces the file packDatabase wrote under this name; its text has already been read and
        // the file closed.
        QFile file(m_dir.filePath(QStringLiteral("wrapped.sql")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(wrapped);
        file.close();

        VGDB db(file.fileName());
        QVERIFY(db.isLoaded());
        // Finding the last game shows that the text was decoded to its end.
        QCOMPARE(db.findGameBySignature({19}, bytesOf({kManyGames & 0xFF, kManyGames >> 8, 0, 0, 0, 0, 0})).name,
                 QStringLiteral("Game %1").arg(kManyGames));
    }

    void missingResourceIsReportedOnce()
    {
        QTest::ignoreMessage(QtCriticalMsg, "Unable to open encrypted SQL file.");
        VGDB db(m_dir.filePath(QStringLiteral("absent.sql")));
        QVERIFY(!db.isLoaded());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can't run query:"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Executed query:"));
        // Seven zero bytes pass the length check, so the query really runs and fails on the empty
        // database, which gives the two messages above.
        QCOMPARE(db.findGameBySignature({19}, QByteArray(7, '\0')).saveChip, QStringLiteral("None"));
    }

    void failingQueryLogsAndGivesTheDefaultRecord()
    {
        // A query that was never prepared fails when executed. Passing it in directly tests the
        // error path while the shared database stays intact.
        QSqlQuery unprepared;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can't run query:"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Executed query:"));
        const VGDB::Record record = VGDB::instance()->executeFindGameBySignatureQuery(unprepared);
        QCOMPARE(record.name, QString());
        QCOMPARE(record.saveChip, QStringLiteral("None"));
    }

    void passphraseNeverReachesTheLog()
    {
        QStringList messages;
        static QStringList* sink = nullptr;
        sink = &messages;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { sink->append(text); });
        SettingsStore::instance()->setValue(SettingsKeys::GAME_DATABASE_PASSPHRASE, kTestSecret);
        {
            // Two failing loads provide the messages: the built-in resource with a passphrase that
            // does not fit it, and a file that does not exist.
            VGDB wrong;
            VGDB missing(m_dir.filePath(QStringLiteral("absent.sql")));
        }
        // Restored before the checks, so that a failing one cannot leave a handler that writes to
        // a destroyed list.
        qInstallMessageHandler(previous);
        // Without this the loop below would pass on an empty list and prove nothing.
        QVERIFY(!messages.isEmpty());
        for (const QString& message : std::as_const(messages)) {
            QVERIFY2(!message.contains(kTestSecret), qPrintable(message));
        }
    }
};

QTEST_GUILESS_MAIN(TestVGDB)
#include "tst_vgdb.moc"
