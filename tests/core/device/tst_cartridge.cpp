// test-labels: unit
#include "device/Cartridge.h"
#include "device/CartridgeHolder.h"
#include "romgen/RomGenerator.h"
#include "services/CrashReportScope.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/VGDB.h"
#include "services/util.h"
#include "support/TestGameDatabase.h"

#include "dbpack/GameDatabasePacker.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

// A legacy 256-byte signature reply with the fields at the offsets the reader sends them.
QByteArray legacyReply(uint8_t family, uint8_t type, bool logo, uint32_t romSize, uint32_t saveSize,
                       const QByteArray& lookup, uint8_t flashShift = 0)
{
    // Bytes that get no field below stay zero, so a test that passes an empty lookup sends seven
    // zero lookup bytes.
    QByteArray reply(256, '\0');
    reply[1] = static_cast<char>(family);
    reply[2] = static_cast<char>(type);
    reply[3] = logo ? 1 : 0;
    reply[4] = 0;
    // Sizes go out least significant byte first: 0x00400000 is stored at offsets 5 to 8 as 00 00
    // 40 00. The save size follows directly at 9 to 12, and the lookup bytes start at 13.
    qToLittleEndian<quint32>(romSize, reply.data() + 5);
    qToLittleEndian<quint32>(saveSize, reply.data() + 9);
    for (int i = 0; i < 7 && i < lookup.size(); ++i)
        reply[13 + i] = lookup.at(i);
    // The flash size travels as an exponent, not as a byte count: 25 stands for 1u << 25, and 0
    // stands for no size.
    reply[25] = static_cast<char>(flashShift);
    return reply;
}

// Builds signature data without going through the reply parser. The fixed lookup bytes match no
// row of the test database, so a cartridge made from it shows what the signature alone decides.
// The second lookup byte is the Game Boy header type, which the clock tests vary.
SignatureData signature(uint8_t type, uint32_t romSize = 0, uint32_t saveSize = 0, bool logo = true,
                        uint8_t gbHeaderType = 0x00)
{
    SignatureData data;
    data.cartridgeType = type;
    data.hasNintendoLogo = logo;
    data.romSize = romSize;
    data.saveSize = saveSize;
    data.lookupBytes = {0x01, gbHeaderType, 0x03, 0x04, 0x05, 0x06, 0x07};
    return data;
}

// Builds the 48-byte Game Boy clock block: five live words, five latched words, then a 64-bit time
// stamp at offset 40. The day counter has nine bits, with the low eight in word 3 and bit 8 in bit
// 0 of the flag word. Day 511 with flags 0x40 gives word 3 = 255 and word 4 = 0x41.
QByteArray gbClock(uint32_t seconds, uint32_t minutes, uint32_t hours, uint32_t days, uint32_t flags, quint64 timestamp)
{
    QByteArray block(48, '\0');
    const uint32_t words[5] = {seconds, minutes, hours, days & 0xFF, flags | ((days >> 8) & 1)};
    for (int i = 0; i < 5; ++i) {
        qToLittleEndian<quint32>(words[i], block.data() + i * 4);
        // The latched words get a value that no live word has in these tests, so a check can tell
        // whether an adjustment copied the live words over them.
        qToLittleEndian<quint32>(0xDEAD, block.data() + 20 + i * 4);
    }
    qToLittleEndian<quint64>(timestamp, block.data() + 40);
    return block;
}

// Index 0 to 4 reads the live words and 5 to 9 the latched ones. The time stamp is 64 bits wide
// and has to be read separately at offset 40.
uint32_t gbWord(const QByteArray& block, int index)
{
    return qFromLittleEndian<quint32>(block.constData() + index * 4);
}

// Builds the 16-byte Game Boy Advance block: eight clock bytes, then the 64-bit time stamp. The
// first argument must be exactly eight bytes long, because replace() would otherwise change the
// block's length and leave the stamp in the wrong place.
QByteArray gbaClock(const QByteArray& first8, quint64 timestamp)
{
    QByteArray block(16, '\0');
    block.replace(0, 8, first8);
    qToLittleEndian<quint64>(timestamp, block.data() + 8);
    return block;
}

// Counterpart of signature() for database hits. It takes the lookup bytes from the same generated
// ROM that dumpRow() uses for its row, so both sides of the lookup agree by construction.
SignatureData signatureOf(RomGenerator::Kind kind, uint8_t type, uint32_t romSize = 0, uint32_t saveSize = 0)
{
    const QByteArray lookup = RomGenerator::lookupBytes(RomGenerator::generate(kind), RomGenerator::platformOf(kind));
    SignatureData data;
    // The family follows from the platform of the generated ROM: 1 for SNES, 2 for Nintendo 64 and
    // 0 for the Game Boy kinds.
    data.systemFamily = RomGenerator::platformOf(kind) == RomGenerator::Platform::Snes         ? 1
                        : RomGenerator::platformOf(kind) == RomGenerator::Platform::Nintendo64 ? 2
                                                                                               : 0;
    data.cartridgeType = type;
    data.hasNintendoLogo = true;
    data.romSize = romSize;
    data.saveSize = saveSize;
    for (int i = 0; i < 7 && i < lookup.size(); ++i)
        data.lookupBytes[i] = static_cast<uint8_t>(lookup.at(i));
    return data;
}

// The same string has to encrypt the database and be in the settings when VGDB opens it. Both uses
// are in initTestCase().
const QString kTestSecret = QStringLiteral("CARTRIDGETEST0123456789ABCDEFGHI");

// The build number goes into both the passphrase and the salt of the packed database. The
// environment variable lets the build supply it, and an unset or empty variable falls back to the
// fixed value.
QString buildNumber()
{
    const QString fromBuild = qEnvironmentVariable("VISTREL_TEST_BUILD_NUMBER");
    return fromBuild.isEmpty() ? QStringLiteral("2493228") : fromBuild;
}

// Writes the row that ties a ROM hash to the lookup bytes a reader would report for the generated
// game. The values are pasted into the SQL without escaping, so a hash with a quote in it would
// break the statement.
QString dumpRow(const QString& hash, int systemId, RomGenerator::Kind kind, qint64 size)
{
    const QByteArray lookup = RomGenerator::lookupBytes(RomGenerator::generate(kind), RomGenerator::platformOf(kind));
    QStringList bytes;
    // Plain char may be signed. The cast makes a byte such as 0xFF come out as 255 and not as -1,
    // which would not match the unsigned bytes of a signature.
    for (char b : lookup)
        bytes << QString::number(static_cast<uint8_t>(b));
    return QStringLiteral("INSERT INTO Dump VALUES ('%1', %2, %3, %4);\n")
        .arg(hash)
        .arg(systemId)
        .arg(bytes.join(QStringLiteral(", ")))
        .arg(size);
}

QString gameDatabaseSql()
{
    using Kind = RomGenerator::Kind;
    // The hash links a ROM row to its Dump row, and the 7 in the first ROM row is the id that the
    // Cheat row uses. The two values after it are the save check bypass and the clock flag. The
    // clock flag is 0 for the Game Boy clock game and 1 for the Game Boy Advance game, which two
    // tests rely on.
    QString sql =
        testGameDatabaseSchema() +
        QStringLiteral(
            "INSERT INTO ROM VALUES (1, 'c10c4a5e', 'Clock Test (World).gbc', 'Clock Test (World)', 7, 1, 0, 32768, "
            "'SRAM');\n"
            "INSERT INTO Release VALUES (1, 1, 'Clock Test', 4.5, '#112233', 'covers/clock.png', 'covers/back.png', "
            "'plain', 'maker', 'Vistrel Team', '2024');\n"
            "INSERT INTO Cheat VALUES (7, 'Infinite time', '01FF-C0DE');\n"
            "INSERT INTO ROM VALUES (2, 'ca3e7a00', 'Pocket Camera (Japan).gb', 'Pocket Camera (Japan)', 0, 0, 0, "
            "131072, 'SRAM');\n"
            "INSERT INTO Release VALUES (2, 2, 'Pocket Camera', 3.0, '', '', '', '', '', '', '');\n"
            "INSERT INTO ROM VALUES (3, 'aa4b1c00', 'Flash Test.gba', 'Flash Test', 0, 0, 1, 65536, 'FLASH512_V131');\n"
            "INSERT INTO Release VALUES (3, 3, 'Flash Test', 2.0, '', '', '', '', '', '', '');\n"
            "INSERT INTO ROM VALUES (4, '5fc00000', 'Lo Test.sfc', 'Lo Test', 0, 0, 0, 8192, 'SRAM');\n"
            "INSERT INTO Release VALUES (4, 4, 'Lo Test', 2.0, '', '', '', '', '', '', '');\n"
            "INSERT INTO ROM VALUES (5, 'bad51ce0', 'Bad Size.n64', 'Bad Size', 0, 0, 0, 0, 'EEPROM');\n"
            "INSERT INTO Release VALUES (5, 5, 'Bad Size', 2.0, '', '', '', '', '', '', '');\n");
    sql += dumpRow(QStringLiteral("c10c4a5e"), 20, Kind::GameBoyClock, 65536);
    sql += dumpRow(QStringLiteral("ca3e7a00"), 19, Kind::GameBoyCamera, 1048576);
    // Four times the 1048576 that databaseSizes_data() puts in the signature, so the resulting
    // size shows which source won.
    sql += dumpRow(QStringLiteral("aa4b1c00"), 21, Kind::GameBoyAdvance, 4 * 1048576);
    sql += dumpRow(QStringLiteral("5fc00000"), 26, Kind::SnesLoRom, 1048576);
    // A negative size that must not reach the unsigned ROM size, where -5 would turn into
    // 4294967291.
    sql += dumpRow(QStringLiteral("bad51ce0"), 23, Kind::Nintendo64, -5);
    return sql;
}

} // namespace

// Tests the cartridge model from signature parsing to shared ownership across threads. The
// database is built once for the whole run, while each test makes its own cartridges. Settings are
// shared between tests, so a test that changes one depends on init() or on its own last line to
// put it back.
class TestCartridge : public QObject
{
    Q_OBJECT

private:
    // Owned here and handed to the cartridges as a raw pointer, so it has to outlive the ones the
    // tests create.
    std::unique_ptr<VGDB> m_gameDatabase;
    QTemporaryDir m_dir;

    // For tests in which one owner is enough. The holder tests use Cartridge::create() instead,
    // because snapshots share ownership.
    std::unique_ptr<Cartridge> make(const SignatureData& data)
    {
        return std::make_unique<Cartridge>(data, m_gameDatabase.get());
    }

private slots:
    // Prepares the time zone and the encrypted game database. A failed check in here makes Qt Test
    // skip the test functions, so none of them runs without a loaded database.
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
        // A zone with daylight saving: the cartridge clock must not notice it.
        qputenv("TZ", "Europe/Berlin");
        // qputenv() changes just the environment. localtime_r() is not required to look at TZ
        // again by itself, so the C library is told to reread it.
        tzset();

        QVERIFY(m_dir.isValid());
        // The application version is part of the salt. Packing the database at run time keeps it
        // in step with the version, where a stored file would stop opening after a version change.
        const VersionProperties::Version version = util::getAppVersionNumber();
        QString error;
        const QByteArray packed =
            dbpack::encrypt(gameDatabaseSql().toUtf8(), dbpack::composePassphrase(kTestSecret, buildNumber()),
                            dbpack::composeSalt(version.major, version.minor, version.patch, buildNumber()), &error);
        QVERIFY2(!packed.isEmpty(), qPrintable(error));
        QFile file(m_dir.filePath(QStringLiteral("games.sql")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(packed), packed.size());
        // Closing flushes the buffered bytes, so VGDB finds the complete file when it opens it by
        // name.
        file.close();
        // The passphrase is in the settings just while the VGDB constructor runs. The constructor
        // therefore has to read it and load the database itself, and isLoaded() is checked after
        // the setting is gone.
        SettingsStore::instance()->setValue(SettingsKeys::GAME_DATABASE_PASSPHRASE, kTestSecret);
        m_gameDatabase = std::make_unique<VGDB>(file.fileName());
        SettingsStore::instance()->remove(SettingsKeys::GAME_DATABASE_PASSPHRASE);
        QVERIFY(m_gameDatabase->isLoaded());
    }

    // Members are destroyed in reverse order, so m_dir would go first. Releasing the database here
    // makes sure it is gone before its file's directory is removed.
    void cleanupTestCase() { m_gameDatabase.reset(); }

    // The signature carries no sizes here, so the ROM size of 65536 can come just from the Dump
    // row and the save size of 32768 just from the ROM row. The remaining checks pin which
    // database column ends up in which field.
    void databaseRecordIsAttached()
    {
        Cartridge cartridge(signatureOf(RomGenerator::Kind::GameBoyClock, 0x20), m_gameDatabase.get());
        QCOMPARE(cartridge.name, QStringLiteral("Clock Test"));
        QCOMPARE(cartridge.filename, QStringLiteral("Clock Test (World).gbc"));
        QCOMPARE(cartridge.extensionlessFilename, QStringLiteral("Clock Test (World)"));
        QCOMPARE(cartridge.romSize, 65536u);
        QCOMPARE(cartridge.saveSize, 32768u);
        QCOMPARE(cartridge.saveType, QStringLiteral("SRAM"));
        QCOMPARE(int(cartridge.getSaveChipCode(cartridge.saveType)), int(CartridgeProperties::Chip::SRAM));
        QCOMPARE(cartridge.coverFront, QStringLiteral("covers/clock.png"));
        QCOMPARE(cartridge.coverBack, QStringLiteral("covers/back.png"));
        // The Release row has 'plain' and 'maker' in neighbouring columns. The description has to
        // come from the second of the two.
        QCOMPARE(cartridge.description, QStringLiteral("maker"));
        QCOMPARE(cartridge.developer, QStringLiteral("Vistrel Team"));
        QCOMPARE(cartridge.date, QStringLiteral("2024"));
        QCOMPARE(cartridge.rating, 4.5);
        QCOMPARE(cartridge.themeColor, QStringLiteral("#112233"));
        QCOMPARE(cartridge.systemId, 20);
        QCOMPARE(cartridge.romHashMD5, QStringLiteral("c10c4a5e"));
        QCOMPARE(cartridge.cheatFileId, uint64_t(7));
        QVERIFY(cartridge.bypassSaveCheck);
        QCOMPARE(cartridge.cheats.value(QStringLiteral("Infinite time")), QStringLiteral("01FF-C0DE"));
        // The name is built from the hash and the platform's extension, not from the record's file
        // name, which ends in .gbc.
        QCOMPARE(cartridge.getArchiveName(), QStringLiteral("c10c4a5e.gb"));
        QVERIFY(!cartridge.isCamera);
        // The record says no clock, but a Game Boy header of type 0x10 (MBC3+TIMER) has one.
        QVERIFY(cartridge.hasRtc);
    }

    // The constructor alone fills the crash report scope, as nothing here calls detectCartridge().
    // Disconnecting has to take the tag and the context out again, so that a later report does not
    // describe a cartridge that has gone.
    void crashReportDescribesTheCartridge()
    {
        // The scope is a single instance shared by the whole process, so what cartridges of
        // earlier tests left in it has to go first.
        CrashReportScope::instance().clear();
        Cartridge cartridge(signatureOf(RomGenerator::Kind::GameBoyClock, 0x20), m_gameDatabase.get());
        QJsonObject scope = QJsonDocument::fromJson(CrashReportScope::instance().toJson()).object();
        QCOMPARE(scope.value(QStringLiteral("tags")).toObject().value(QStringLiteral("platform")).toString(),
                 QStringLiteral("GBC"));
        const QJsonObject context =
            scope.value(QStringLiteral("contexts")).toObject().value(QStringLiteral("cartridge")).toObject();
        QCOMPARE(context.value(QStringLiteral("title")).toString(), QStringLiteral("Clock Test"));
        // Numbers and flags are stored as strings. For a JSON number or boolean, toString() would
        // return an empty string and the comparison would fail.
        QCOMPARE(context.value(QStringLiteral("rom_size")).toString(), QStringLiteral("65536"));
        QCOMPARE(context.value(QStringLiteral("is_flashcart")).toString(), QStringLiteral("false"));
        const QJsonArray crumbs = scope.value(QStringLiteral("breadcrumbs")).toArray();
        QVERIFY(!crumbs.isEmpty());
        // Breadcrumbs are appended in order, so the newest one is at the end.
        const QJsonObject crumb = crumbs.last().toObject();
        QCOMPARE(crumb.value(QStringLiteral("category")).toString(), QStringLiteral("cartridge"));
        QCOMPARE(crumb.value(QStringLiteral("message")).toString(), QStringLiteral("Cartridge detected"));

        cartridge.disconnectCartridge();
        scope = QJsonDocument::fromJson(CrashReportScope::instance().toJson()).object();
        QVERIFY(!scope.value(QStringLiteral("tags")).toObject().contains(QStringLiteral("platform")));
        QVERIFY(!scope.value(QStringLiteral("contexts")).toObject().contains(QStringLiteral("cartridge")));
    }

    // Covers how the reader's size and the database size are combined. The uint columns need
    // literals with a u suffix, because Qt Test checks that the type of each value matches its
    // column.
    void databaseSizes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<uint>("signatureSize");
        QTest::addColumn<uint>("romSize");

        const int gba = int(RomGenerator::Kind::GameBoyAdvance);
        // The low four bits of the type mark 0x31 as a flash cartridge. The reader reports
        // 1048576, the database knows 4194304, and the larger one is used.
        QTest::newRow("flash cartridge takes the larger database size") << gba << 0x31 << 1048576u << 4194304u;
        QTest::newRow("plain cartridge keeps its own size") << gba << 0x30 << 1048576u << 1048576u;
        QTest::newRow("no size from the reader") << gba << 0x30 << 0u << 4194304u;
        // The database wins here although the reader's 4194304 is larger than its 1048576, so this
        // rule is not simply the maximum of the two.
        QTest::newRow("snes always takes the database size")
            << int(RomGenerator::Kind::SnesLoRom) << 0x50 << 4194304u << 1048576u;
        QTest::newRow("negative database size ignored") << int(RomGenerator::Kind::Nintendo64) << 0x60 << 0u << 0u;
    }

    void databaseSizes()
    {
        QFETCH(int, kind);
        QFETCH(int, type);
        QFETCH(uint, signatureSize);
        QFETCH(uint, romSize);
        Cartridge cartridge(signatureOf(RomGenerator::Kind(kind), static_cast<uint8_t>(type), signatureSize),
                            m_gameDatabase.get());
        // Proves that the record was found. Without it, the rows for the plain cartridge and the
        // negative size would also pass on a database miss, since their expected size equals the
        // reader's.
        QVERIFY(!cartridge.name.isEmpty());
        QCOMPARE(cartridge.romSize, romSize);
    }

    // On the Game Boy Advance the clock flag comes from the database record, not from a header
    // byte as on the Game Boy. The save type of this record, FLASH512_V131, is matched by the
    // FLASH inside it.
    void gameBoyAdvanceClockFlagFromDatabase()
    {
        Cartridge cartridge(signatureOf(RomGenerator::Kind::GameBoyAdvance, 0x30), m_gameDatabase.get());
        QVERIFY(cartridge.hasRtc);
        QCOMPARE(int(cartridge.getSaveChipCode(cartridge.saveType)), int(CartridgeProperties::Chip::FLASH));
    }

    void cameraFromDatabaseName()
    {
        Cartridge cartridge(signatureOf(RomGenerator::Kind::GameBoyCamera, 0x20), m_gameDatabase.get());
        QVERIFY(cartridge.isCamera);
        QCOMPARE(cartridge.saveSize, 131072u);
        // The spy can exist only after the constructor has run, so the one signal it counts comes
        // from detectCartridge(), while isCamera was already set before.
        QSignalSpy cameraSpy(&cartridge, &Cartridge::cameraDetected);
        cartridge.detectCartridge();
        QVERIFY(cartridge.isConnected);
        QCOMPARE(cameraSpy.count(), 1);
    }

    // Qt Test calls this before each test function and each data row. It stops the battery setting
    // that stoppedClockUsesSystemClock() turns on from reaching the next test.
    void init() { SettingsStore::instance()->setValue(SettingsKeys::TESSIK_RTC_BATTERY_EMULATION, SettingsKeys::OFF); }

    // The high four bits of the type select the platform and the low four bits the kind. Known
    // platforms keep the high part as their code, such as 0x25 giving 0x20 = 32, and unknown ones
    // share 0xE0 = 224. The flash kinds covered are 1, 2, 5 and 6, and kind 8 means unrecognised.
    void platformFromSignature_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("platformCode");
        QTest::addColumn<bool>("flashcart");
        QTest::addColumn<bool>("unrecognized");

        QTest::newRow("gb") << 0x20 << "GBC"
                            << "gb" << 32 << false << false;
        QTest::newRow("gb flash kind 5") << 0x25 << "GBC"
                                         << "gb" << 32 << true << false;
        QTest::newRow("gb unrecognised") << 0x28 << "GBC"
                                         << "gb" << 32 << false << true;
        QTest::newRow("gba") << 0x30 << "GBA"
                             << "gba" << 48 << false << false;
        QTest::newRow("gba flash kind 1") << 0x31 << "GBA"
                                          << "gba" << 48 << true << false;
        QTest::newRow("gba flash kind 2") << 0x32 << "GBA"
                                          << "gba" << 48 << true << false;
        // Kind 3 lies between flash kinds but is not one, so the check cannot be written as a
        // range.
        QTest::newRow("gba kind 3") << 0x33 << "GBA"
                                    << "gba" << 48 << false << false;
        QTest::newRow("gba flash kind 6") << 0x36 << "GBA"
                                          << "gba" << 48 << true << false;
        QTest::newRow("snes") << 0x50 << "SNES"
                              << "sfc" << 80 << false << false;
        QTest::newRow("n64") << 0x60 << "N64"
                             << "n64" << 96 << false << false;
        QTest::newRow("unknown platform") << 0x70 << "Unknown"
                                          << "bin" << 224 << false << false;
        // The two decisions are independent: 0x48 has no known platform, yet its kind 8 still
        // marks it as unrecognised.
        QTest::newRow("unknown unrecognised") << 0x48 << "Unknown"
                                              << "bin" << 224 << false << true;
        QTest::newRow("zero type read as 0xE0") << 0x00 << "Unknown"
                                                << "bin" << 224 << false << false;
    }

    // Goes through the reply parser instead of signature(), because the last row depends on the
    // parser turning type 0 into 0xE0.
    void platformFromSignature()
    {
        QFETCH(int, type);
        QFETCH(QString, platform);
        QFETCH(QString, extension);
        QFETCH(int, platformCode);
        QFETCH(bool, flashcart);
        QFETCH(bool, unrecognized);

        const auto data =
            Cartridge::signatureFromLegacyReply(legacyReply(0, static_cast<uint8_t>(type), true, 0, 0, {}));
        QVERIFY(data.has_value());
        auto cartridge = make(*data);
        QCOMPARE(cartridge->platform, platform);
        QCOMPARE(cartridge->extension, extension);
        QCOMPARE(cartridge->platformCode, platformCode);
        QCOMPARE(cartridge->isFlashcart, flashcart);
        QCOMPARE(cartridge->isUnrecognized, unrecognized);
        // The reply has its logo flag set, and still construction does not connect the cartridge.
        // That is left to detectCartridge().
        QVERIFY(!cartridge->isConnected);
    }

    // Gives the fields recognisable values, so that reading one from a wrong offset shows up. The
    // second half checks that the constructor carries the parsed values over into the cartridge.
    void legacyReplyFillsSignatureData()
    {
        const QByteArray lookup("\x11\x10\x22\x33\x44\x55\x66", 7);
        QByteArray reply = legacyReply(2, 0x31, true, 0x00400000, 0x10000, lookup, 25);
        // The helper leaves the header flag at 0, so it is set by hand to show that it is read
        // from byte 4.
        reply[4] = 1;
        const auto data = Cartridge::signatureFromLegacyReply(reply);
        QVERIFY(data.has_value());
        QCOMPARE(data->systemFamily, 2);
        QCOMPARE(data->cartridgeType, 0x31);
        QVERIFY(data->hasNintendoLogo);
        QVERIFY(data->headerFlag);
        QCOMPARE(data->romSize, 0x00400000u);
        QCOMPARE(data->saveSize, 0x10000u);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(data->lookupBytes.data()), 7), lookup);
        QCOMPARE(data->flashSize, 1u << 25);
        // ORing the three bytes gives 0 just when all three are 0, so one comparison covers them.
        QCOMPARE(data->extra[0] | data->extra[1] | data->extra[2], 0);

        auto cartridge = make(*data);
        QCOMPARE(cartridge->systemFamily, 2);
        QCOMPARE(cartridge->lookupBytes, lookup);
        QCOMPARE(cartridge->flashSize, 1u << 25);
        QVERIFY(cartridge->headerFlag);
    }

    // Covers replies that are too short, the special type 0 and the limits of the flash size
    // exponent.
    void legacyReplyEdgeCases()
    {
        // With 25 bytes the last index is 24, so the flash size exponent at offset 25 would lie
        // outside the reply.
        QVERIFY(!Cartridge::signatureFromLegacyReply(QByteArray(25, '\x01')).has_value());
        QVERIFY(!Cartridge::signatureFromLegacyReply(QByteArray()).has_value());

        const auto zeroType = Cartridge::signatureFromLegacyReply(legacyReply(0, 0x00, false, 0, 0, {}));
        QCOMPARE(zeroType->cartridgeType, 0xE0);
        // The second argument turns off the replacement of type 0 by 0xE0, for callers that need
        // to see the raw zero.
        const auto keptZero = Cartridge::signatureFromLegacyReply(legacyReply(0, 0x00, false, 0, 0, {}), true);
        QCOMPARE(keptZero->cartridgeType, 0);

        // Exponent 0 has to give 0 and not 1u << 0 = 1. The largest exponent that fits 32 bits is
        // 31. From 32 on, the shift would be undefined behaviour in C++, so the result is 0.
        QCOMPARE(Cartridge::signatureFromLegacyReply(legacyReply(0, 0x30, true, 0, 0, {}, 0))->flashSize, 0u);
        QCOMPARE(Cartridge::signatureFromLegacyReply(legacyReply(0, 0x30, true, 0, 0, {}, 31))->flashSize, 1u << 31);
        QCOMPARE(Cartridge::signatureFromLegacyReply(legacyReply(0, 0x30, true, 0, 0, {}, 32))->flashSize, 0u);
        QCOMPARE(Cartridge::signatureFromLegacyReply(legacyReply(0, 0x30, true, 0, 0, {}, 255))->flashSize, 0u);
    }

    void signatureSizesKeptWhenDatabaseMisses_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("game boy advance") << 0x30;
        QTest::newRow("super nintendo") << 0x50;
    }

    // On a database miss the reader's sizes stay as they are. This matters most for the SNES,
    // where a hit would have replaced the ROM size. The name stays empty and the save type becomes
    // the text None, which getSaveChipCode() maps to no chip.
    void signatureSizesKeptWhenDatabaseMisses()
    {
        QFETCH(int, type);
        auto cartridge = make(signature(static_cast<uint8_t>(type), 4 * 1024 * 1024, 64 * 1024));
        QCOMPARE(cartridge->romSize, 4u * 1024 * 1024);
        QCOMPARE(cartridge->saveSize, 64u * 1024);
        QCOMPARE(cartridge->name, QString());
        QCOMPARE(cartridge->saveType, QStringLiteral("None"));
        QVERIFY(!cartridge->isIntegrityVerified);
    }

    // Sizes beyond what is plausible become 0, meaning unknown, and are not cut down to a limit.
    // The constructor does this. The parser itself still returns a flash size as large as 1u <<
    // 31.
    void implausibleSizesAreDropped()
    {
        auto cartridge = make(signature(0x30, 0xFFFFFFFFu, 0x80000000u));
        QCOMPARE(cartridge->romSize, 0u);
        QCOMPARE(cartridge->saveSize, 0u);

        SignatureData data = signature(0x31);
        data.flashSize = 0xFFFFFFFFu;
        QCOMPARE(make(data)->flashSize, 0u);
    }

    // On the Game Boy the header type decides: 0x0F and 0x10 are the MBC3 types with a timer. 0x13
    // is also MBC3 but has none, so testing for MBC3 alone would give the wrong answer.
    void gameBoyClockFlagFromHeaderType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("headerType");
        QTest::addColumn<bool>("hasRtc");

        QTest::newRow("mbc3 timer battery") << 0x20 << 0x0F << true;
        QTest::newRow("mbc3 timer ram battery") << 0x20 << 0x10 << true;
        QTest::newRow("mbc3 ram battery") << 0x20 << 0x13 << false;
        QTest::newRow("rom only") << 0x20 << 0x00 << false;
        // Not a Game Boy: the record decides, and a database miss has no clock.
        QTest::newRow("gba ignores header byte") << 0x30 << 0x10 << false;
    }

    void gameBoyClockFlagFromHeaderType()
    {
        QFETCH(int, type);
        QFETCH(int, headerType);
        QFETCH(bool, hasRtc);
        auto cartridge = make(signature(static_cast<uint8_t>(type), 0, 0, true, static_cast<uint8_t>(headerType)));
        QCOMPARE(cartridge->hasRtc, hasRtc);
    }

    // The chip is found by searching the save type text, so suffixes such as _V124 do not matter,
    // but upper case does. The order of the search is part of the rule: EEPROM wins over FLASH,
    // and FLASH wins over SRAM, whatever their order in the text.
    void saveChipCode_data()
    {
        QTest::addColumn<QString>("saveType");
        QTest::addColumn<int>("chip");

        QTest::newRow("flash512") << "FLASH512" << int(CartridgeProperties::Chip::FLASH);
        QTest::newRow("flash1m") << "FLASH1M" << int(CartridgeProperties::Chip::FLASH);
        QTest::newRow("eeprom") << "EEPROM_V124" << int(CartridgeProperties::Chip::EEPROM);
        QTest::newRow("sram") << "SRAM_V113" << int(CartridgeProperties::Chip::SRAM);
        QTest::newRow("eeprom before flash") << "EEPROM FLASH" << int(CartridgeProperties::Chip::EEPROM);
        QTest::newRow("flash before sram") << "SRAM FLASH" << int(CartridgeProperties::Chip::FLASH);
        QTest::newRow("none") << "None" << int(CartridgeProperties::Chip::None);
        QTest::newRow("lower case") << "flash" << int(CartridgeProperties::Chip::None);
        QTest::newRow("empty") << "" << int(CartridgeProperties::Chip::None);
    }

    void saveChipCode()
    {
        QFETCH(QString, saveType);
        QFETCH(int, chip);
        // The save type is passed as an argument, so the cartridge's own save type has no
        // influence on the result.
        auto cartridge = make(signature(0x30));
        QCOMPARE(int(cartridge->getSaveChipCode(saveType)), chip);
    }

    // A logo is enough to connect. Without one, a cartridge still connects if it is a flash
    // cartridge or unrecognised, so just the plain cartridge without a logo stays disconnected.
    void detectCartridgeConnects_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("logo");
        QTest::addColumn<bool>("connected");

        QTest::newRow("logo") << 0x30 << true << true;
        QTest::newRow("no logo, plain cartridge") << 0x30 << false << false;
        QTest::newRow("no logo, flash cartridge") << 0x31 << false << true;
        QTest::newRow("no logo, unrecognised") << 0x38 << false << true;
    }

    void detectCartridgeConnects()
    {
        QFETCH(int, type);
        QFETCH(bool, logo);
        QFETCH(bool, connected);
        auto cartridge = make(signature(static_cast<uint8_t>(type), 0, 0, logo));
        QSignalSpy connectedSpy(cartridge.get(), &Cartridge::onConnected);
        QSignalSpy cameraSpy(cartridge.get(), &Cartridge::cameraDetected);
        cartridge->detectCartridge();
        QCOMPARE(cartridge->isConnected, connected);
        QCOMPARE(connectedSpy.isEmpty(), !connected);
        // None of these cartridges has isCamera set, so connecting must not report a camera.
        QCOMPARE(cameraSpy.count(), 0);
    }

    // The camera signal needs both the flag and a successful connection. The second cartridge has
    // the flag but no logo, so it does not connect and stays silent.
    void detectCartridgeReportsCamera()
    {
        auto cartridge = make(signature(0x20, 0, 0, true, 0xFC));
        // These lookup bytes find no database record, so the flag is set by hand.
        cartridge->isCamera = true;
        QSignalSpy cameraSpy(cartridge.get(), &Cartridge::cameraDetected);
        cartridge->detectCartridge();
        QCOMPARE(cameraSpy.count(), 1);

        auto unplugged = make(signature(0x20, 0, 0, false, 0xFC));
        unplugged->isCamera = true;
        QSignalSpy noCamera(unplugged.get(), &Cartridge::cameraDetected);
        unplugged->detectCartridge();
        QCOMPARE(noCamera.count(), 0);
    }

    void disconnectCartridge()
    {
        auto cartridge = make(signature(0x30));
        cartridge->connectCartridge();
        // Created after connecting, so it counts what the disconnect alone emits.
        QSignalSpy spy(cartridge.get(), &Cartridge::onDisconnected);
        cartridge->disconnectCartridge();
        QVERIFY(!cartridge->isConnected);
        QCOMPARE(spy.count(), 1);
    }

    // A size above 1024 is enough to make a plain type a flash cartridge. For kind 8 the type
    // takes precedence: even with 4096 it stays unrecognised and is not counted as flash. An
    // implausible size is treated as if none had been reported.
    void updateFlashcartInfo_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<uint>("size");
        QTest::addColumn<bool>("flashcart");
        QTest::addColumn<bool>("unrecognized");
        QTest::addColumn<bool>("connected");

        QTest::newRow("flash by size") << 0x30 << 2048u << true << false << true;
        QTest::newRow("size 1024 is not enough") << 0x30 << 1024u << false << false << false;
        QTest::newRow("flash kind") << 0x32 << 0u << true << false << true;
        QTest::newRow("unrecognised kind") << 0x38 << 4096u << false << true << true;
        QTest::newRow("implausible size ignored") << 0x30 << 0xFFFFFFFFu << false << false << false;
    }

    void updateFlashcartInfo()
    {
        QFETCH(int, type);
        QFETCH(uint, size);
        QFETCH(bool, flashcart);
        QFETCH(bool, unrecognized);
        QFETCH(bool, connected);

        // Starts without a logo and so disconnected. A connection seen afterwards is the work of
        // updateFlashcartInfo().
        auto cartridge = make(signature(0x30, 0, 0, false));
        QSignalSpy updateSpy(cartridge.get(), &Cartridge::update);
        QSignalSpy connectedSpy(cartridge.get(), &Cartridge::onConnected);
        cartridge->updateFlashcartInfo(static_cast<uint8_t>(type), size);
        QCOMPARE(cartridge->isFlashcart, flashcart);
        QCOMPARE(cartridge->isUnrecognized, unrecognized);
        QCOMPARE(cartridge->isConnected, connected);
        QCOMPARE(connectedSpy.count(), connected ? 1 : 0);
        // The update signal comes once in each row, even in those where neither the kind nor the
        // connection changes.
        QCOMPARE(updateSpy.count(), 1);
    }

    // A cartridge that is already connected must not announce itself again when its flash details
    // arrive later. The new size of 1u << 22 = 4194304 still has to be stored.
    void updateFlashcartInfoDoesNotReconnect()
    {
        auto cartridge = make(signature(0x31, 0, 0, true));
        cartridge->detectCartridge();
        QSignalSpy connectedSpy(cartridge.get(), &Cartridge::onConnected);
        cartridge->updateFlashcartInfo(0x31, 1u << 22);
        QCOMPARE(connectedSpy.count(), 0);
        QCOMPARE(cartridge->flashSize, 1u << 22);
    }

    void archiveNameOfUnknownGame()
    {
        auto cartridge = make(signature(0x20));
        QCOMPARE(cartridge->getArchiveName(), QStringLiteral("UNKNOWN.gb"));
        cartridge->romHashMD5 = QStringLiteral("0123456789abcdef0123456789abcdef");
        QCOMPARE(cartridge->getArchiveName(), QStringLiteral("0123456789abcdef0123456789abcdef.gb"));
        // The hash becomes part of a file name, so path separators and parent directory steps must
        // not survive in the result.
        cartridge->romHashMD5 = QStringLiteral("../../etc/passwd");
        QVERIFY(!cartridge->getArchiveName().contains(QLatin1Char('/')));
        QVERIFY(!cartridge->getArchiveName().contains(QLatin1String("..")));
    }

    // Separators, NUL and pairs of dots each become an underscore, then leading dots and spaces
    // are removed, and an empty result becomes UNKNOWN. In "../x" the pair and the slash each turn
    // into one underscore, which gives "__x".
    void sanitizePathComponent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");

        QTest::newRow("plain") << "Pokemon - Crystal Version (USA)"
                               << "Pokemon - Crystal Version (USA)";
        QTest::newRow("slash") << "a/b"
                               << "a_b";
        QTest::newRow("backslash") << "a\\b"
                                   << "a_b";
        QTest::newRow("parent") << "../x"
                                << "__x";
        // Pairs are replaced from the left: the first two of the three dots become one underscore
        // and the third one stays.
        QTest::newRow("dots inside") << "a...b"
                                     << "a_.b";
        QTest::newRow("leading dot") << ".hidden"
                                     << "hidden";
        // Joined from pieces because a plain C string literal with a NUL inside would end at the
        // NUL when converted to QString.
        QTest::newRow("nul") << QString(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")) << "a_b";
        // The pair is replaced before leading dots are removed. In the opposite order nothing
        // would be left and the result would be UNKNOWN.
        QTest::newRow("only dots") << ".."
                                   << "_";
        QTest::newRow("single dot") << "."
                                    << "UNKNOWN";
        QTest::newRow("dot behind space") << " .hidden"
                                          << "hidden";
        // Dots and spaces have to be removed together until another character comes. Removing
        // first the dots and then the spaces would leave ".x", again a hidden file.
        QTest::newRow("space behind dot") << ". .x"
                                          << "x";
        QTest::newRow("dot and spaces") << ". . "
                                        << "UNKNOWN";
        QTest::newRow("empty") << ""
                               << "UNKNOWN";
    }

    void sanitizePathComponent()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(Cartridge::sanitizePathComponent(name), safe);
    }

    // Without a front cover there is no URL at all, so a caller does not end up requesting the
    // bare base address. With one, the scaling options go between the base and the cover's path.
    void coverArtUrl()
    {
        auto cartridge = make(signature(0x30));
        QCOMPARE(cartridge->getCoverArtUrl(), QString());
        cartridge->coverFront = QStringLiteral("covers/gba/front.png");
        QCOMPARE(cartridge->getCoverArtUrl(),
                 Cartridge::coverArtBaseUrl() + QStringLiteral("/w=600,h=600,fit=scale-down/covers/gba/front.png"));
    }

    void coverArtBaseFromSetting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("base");
        // The null string stands for a setting that does not exist. The test removes the key for
        // this row instead of storing a value.
        QTest::newRow("default") << QString() << "https://images.corvane.com/cdn-cgi/image";
        QTest::newRow("loopback") << "http://127.0.0.1:8080"
                                  << "http://127.0.0.1:8080";
        // Both slashes have to go, because the part that is appended starts with its own.
        QTest::newRow("trailing slashes") << "http://127.0.0.1:8080/images//"
                                          << "http://127.0.0.1:8080/images";
    }

    void coverArtBaseFromSetting()
    {
        QFETCH(QString, stored);
        QFETCH(QString, base);
        if (stored.isNull())
            SettingsStore::instance()->remove(SettingsKeys::COVER_ART_URL);
        else
            SettingsStore::instance()->setValue(SettingsKeys::COVER_ART_URL, stored);
        auto cartridge = make(signature(0x30));
        cartridge->coverFront = QStringLiteral("covers/gba/front.png");
        QCOMPARE(cartridge->getCoverArtUrl(),
                 base + QStringLiteral("/w=600,h=600,fit=scale-down/covers/gba/front.png"));
        // Removes the override so that it does not stay behind in the settings store.
        SettingsStore::instance()->remove(SettingsKeys::COVER_ART_URL);
    }

    // A cartridge keeps one temporary file at a time: creating the next deletes the previous one,
    // and destroying the cartridge deletes the last. Callers must not hold on to an older path.
    void temporaryRomFileHoldsGame()
    {
        auto cartridge = make(signature(0x30));
        cartridge->romData = QByteArray(70000, '\x5A');
        const QString first = cartridge->createTemporaryRomFile();
        QVERIFY(!first.isEmpty());
        // A leading dot hides the file in directory listings on Unix systems.
        QVERIFY(QFileInfo(first).fileName().startsWith(QLatin1Char('.')));
        QVERIFY(first.endsWith(QStringLiteral(".gba")));
        QFile file(first);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), cartridge->romData);
        file.close();

        cartridge->romData = QByteArray("second");
        const QString second = cartridge->createTemporaryRomFile();
        QVERIFY(!second.isEmpty());
        QVERIFY(second != first);
        QVERIFY(!QFile::exists(first));

        cartridge.reset();
        QVERIFY(!QFile::exists(second));
    }

    // A reply must have exactly the block's size, and a refused one must leave the stored clock as
    // it was. An accepted one keeps its ten words, but its time stamp is replaced by the host's
    // current time.
    void processGameBoyClock()
    {
        auto cartridge = make(signature(0x20, 0, 0, true, 0x10));
        const QByteArray before = cartridge->gbRtc;
        QVERIFY(!cartridge->processRTCData(QByteArray()));
        // 40 bytes would hold the ten words but no time stamp.
        QVERIFY(!cartridge->processRTCData(QByteArray(40, '\x01')));
        QCOMPARE(cartridge->gbRtc, before);

        QByteArray reply(48, '\0');
        // Ten different values, so that swapped or misplaced words are noticed. They also make the
        // live time non-zero, which keeps this case apart from the stopped clock below.
        for (int i = 0; i < 10; ++i)
            qToLittleEndian<quint32>(static_cast<quint32>(i + 1), reply.data() + i * 4);
        qToLittleEndian<quint64>(12345, reply.data() + 40);
        const qint64 start = QDateTime::currentSecsSinceEpoch();
        QVERIFY(cartridge->processRTCData(reply));
        const QByteArray rtc = cartridge->getRTC();
        QCOMPARE(rtc.size(), 48);
        QCOMPARE(rtc.left(40), reply.left(40));
        const quint64 stamp = qFromLittleEndian<quint64>(rtc.constData() + 40);
        // The second may change while the test runs, so the stamp is compared with readings from
        // before and after the call instead of one exact value.
        QVERIFY(stamp >= quint64(start) && stamp <= quint64(QDateTime::currentSecsSinceEpoch()));
    }

    // With an all-zero live time, the battery emulation setting decides whether the block gets a
    // time stamp. A stamp of 0 matters later, because the adjustment functions then leave the
    // block alone.
    void stoppedClockUsesSystemClock_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("battery");
        QTest::addColumn<bool>("stampZero");

        QTest::newRow("gb, no battery emulation") << 0x20 << SettingsKeys::OFF << true;
        QTest::newRow("gb, battery emulation") << 0x20 << SettingsKeys::ON << false;
        QTest::newRow("gba, no battery emulation") << 0x30 << SettingsKeys::OFF << true;
        QTest::newRow("gba, battery emulation") << 0x30 << SettingsKeys::ON << false;
    }

    void stoppedClockUsesSystemClock()
    {
        QFETCH(int, type);
        QFETCH(QString, battery);
        QFETCH(bool, stampZero);
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_RTC_BATTERY_EMULATION, battery);

        auto cartridge = make(signature(static_cast<uint8_t>(type), 0, 0, true, 0x10));
        const int size = type == 0x20 ? 48 : 16;
        QByteArray reply(size, '\0');
        // The one non-zero byte lies outside the time that the check looks at: the first latched
        // word on the Game Boy, the weekday on the Game Boy Advance. A check that simply asks for
        // an all-zero reply would take this clock for a running one.
        if (type == 0x20)
            reply[20] = 7; // latched words are not part of the test
        else
            reply[3] = 3; // the weekday is not part of the test
        QVERIFY(cartridge->processRTCData(reply));
        const QByteArray rtc = cartridge->getRTC();
        const quint64 stamp = qFromLittleEndian<quint64>(rtc.constData() + (type == 0x20 ? 40 : 8));
        QCOMPARE(stamp == 0, stampZero);
    }

    void processGameBoyAdvanceClock()
    {
        auto cartridge = make(signature(0x30));
        QVERIFY(!cartridge->processRTCData(QByteArray(8, '\x01')));
        QCOMPARE(cartridge->gbaRtc, QByteArray(16, '\0'));

        // The literal is split because a hex escape takes in as many hex digits as follow. Written
        // in one piece, the letters A to F would become part of \x77.
        const QByteArray reply("\x24\x02\x28\x03\xA3\x59\x50\x77"
                               "ABCDEFGH",
                               16);
        QVERIFY(cartridge->processRTCData(reply));
        const QByteArray rtc = cartridge->getRTC();
        QCOMPARE(rtc.size(), 16);
        QCOMPARE(rtc.left(8), reply.left(8));
        QVERIFY(qFromLittleEndian<quint64>(rtc.constData() + 8) > 0);
    }

    // Platforms without a supported clock refuse the data, even at the size of a Game Boy block.
    // They report an empty clock, and the adjustment hands back its input unchanged.
    void clockRefusedOnOtherPlatforms()
    {
        auto cartridge = make(signature(0x50));
        QVERIFY(!cartridge->processRTCData(QByteArray(48, '\x01')));
        QVERIFY(cartridge->getRTC().isEmpty());
        const QByteArray block(48, '\x02');
        QCOMPARE(cartridge->adjustRTCForTimeDifference(block), block);
    }

    void gameBoyClockRollsOverDay511()
    {
        const qint64 now = 1700000000;
        // Halted clock at 23:59:59 on day 511 (bit 8 of the day counter in the flag word).
        const QByteArray block = gbClock(59, 59, 23, 511, 0x40, now - 1);
        // One second has passed, so the time rolls over to 00:00:00 and the day from 511 to 512,
        // which does not fit nine bits. The day becomes 0, bit 8 in the flag word is cleared and
        // the overflow flag 0x80 is set. Together with the halt flag 0x40 this makes 0xC0. The
        // halt flag does not stop the adjustment.
        const QByteArray adjusted = Cartridge::adjustGBRTCForTimeDifference(block, now);
        QCOMPARE(adjusted.size(), 48);
        QCOMPARE(gbWord(adjusted, 0), 0u);
        QCOMPARE(gbWord(adjusted, 1), 0u);
        QCOMPARE(gbWord(adjusted, 2), 0u);
        QCOMPARE(gbWord(adjusted, 3), 0u);
        QCOMPARE(gbWord(adjusted, 4), 0xC0u);
        // The latched words must follow the live ones, replacing the filler that gbClock() wrote
        // there.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(gbWord(adjusted, 5 + i), gbWord(adjusted, i));
        QCOMPARE(qFromLittleEndian<quint64>(adjusted.constData() + 40), quint64(now));
    }

    void gameBoyClockAdvances_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<uint>("seconds");
        QTest::addColumn<uint>("minutes");
        QTest::addColumn<uint>("hours");
        QTest::addColumn<uint>("dayLow");
        QTest::addColumn<uint>("flags");

        // 90061 is 86400 + 3600 + 60 + 1, so each of the four counters goes up by one without a
        // carry.
        QTest::newRow("one day one hour one minute one second")
            << gbClock(10, 20, 5, 3, 0, 0) << qint64(90061) << 11u << 21u << 6u << 4u << 0u;
        // 23:00 on day 255 plus one hour is day 256. Its low eight bits are 0, and bit 8 appears
        // as 1 in the flag word.
        QTest::newRow("into day 256 sets bit 8")
            << gbClock(0, 0, 23, 255, 0, 0) << qint64(3600) << 0u << 0u << 0u << 0u << 1u;
        // The overflow flag is sticky. An adjustment that does not overflow has to leave an
        // earlier one set.
        QTest::newRow("earlier overflow stays")
            << gbClock(0, 0, 0, 10, 0x80, 0) << qint64(60) << 0u << 1u << 0u << 10u << 0x80u;
        // Day 500 plus 20 is 520, and 520 - 512 leaves day 8 with the overflow flag set.
        QTest::newRow("many days wrap") << gbClock(0, 0, 0, 500, 0, 0) << qint64(20 * 86400) << 0u << 0u << 0u << 8u
                                        << 0x80u;
    }

    void gameBoyClockAdvances()
    {
        QFETCH(QByteArray, block);
        QFETCH(qint64, elapsed);
        const qint64 now = 1700000000;
        // The table passes 0 as time stamp and states the elapsed time instead. The real stamp is
        // filled in here, which keeps the rows independent of the chosen current time.
        qToLittleEndian<quint64>(quint64(now - elapsed), block.data() + 40);
        const QByteArray adjusted = Cartridge::adjustGBRTCForTimeDifference(block, now);
        // QTEST compares with the column of that name in the current row, so these columns need no
        // QFETCH.
        QTEST(gbWord(adjusted, 0), "seconds");
        QTEST(gbWord(adjusted, 1), "minutes");
        QTEST(gbWord(adjusted, 2), "hours");
        QTEST(gbWord(adjusted, 3), "dayLow");
        QTEST(gbWord(adjusted, 4), "flags");
    }

    // A stamp of 0 means that the time is unknown. Taken literally, it would add 1700000000
    // seconds. A stamp at or after the current time leaves nothing to add, and blocks of 40 or 49
    // bytes have the wrong size.
    void gameBoyClockLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("block");
        const qint64 now = 1700000000;
        QTest::newRow("no time stamp") << gbClock(1, 2, 3, 4, 0, 0);
        QTest::newRow("time stamp now") << gbClock(1, 2, 3, 4, 0, now);
        QTest::newRow("time stamp in the future") << gbClock(1, 2, 3, 4, 0, now + 100);
        QTest::newRow("short block") << gbClock(1, 2, 3, 4, 0, now - 100).left(40);
        QTest::newRow("long block") << gbClock(1, 2, 3, 4, 0, now - 100) + QByteArray(1, '\0');
    }

    void gameBoyClockLeftAlone()
    {
        QFETCH(QByteArray, block);
        // Comparing the whole block also shows that the filler in the latched words was not
        // touched.
        QCOMPARE(Cartridge::adjustGBRTCForTimeDifference(block, 1700000000), block);
    }

    // The clock bytes are year, month, day, weekday, hour, minute and second in BCD, and an eighth
    // byte that is passed through. Hour 0xA3 is 23 with the pm flag 0x80. Twenty seconds after
    // 23:59:50 on 28 February 2024 it is 00:00:10 on the 29th, the weekday goes from 3 to 4 and
    // the pm flag is cleared.
    void gameBoyAdvanceClockCrossesLeapDay()
    {
        const qint64 now = 1710000000;
        const QByteArray block = gbaClock(QByteArray("\x24\x02\x28\x03\xA3\x59\x50\x77", 8), now - 20);
        const QByteArray adjusted = Cartridge::adjustGBARTCForTimeDifference(block, now);
        QCOMPARE(adjusted.left(8), QByteArray("\x24\x02\x29\x04\x00\x00\x10\x77", 8));
        QCOMPARE(qFromLittleEndian<quint64>(adjusted.constData() + 8), quint64(now));
    }

    void gameBoyAdvanceClockIgnoresDaylightSaving_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<QByteArray>("expected");

        // 2024-03-31 01:59:50 in Berlin is right before the clocks go forward; 2024-10-27 02:59:50 before they go back.
        QTest::newRow("spring forward") << QByteArray("\x24\x03\x31\x00\x01\x59\x50\x00", 8) << qint64(20)
                                        << QByteArray("\x24\x03\x31\x00\x02\x00\x10\x00", 8);
        // Calculated in Berlin time, the result could be 02:00:10, because the hour from two to
        // three is repeated that night. The cartridge simply counts on to 03:00:10.
        QTest::newRow("fall back") << QByteArray("\x24\x10\x27\x00\x02\x59\x50\x00", 8) << qint64(20)
                                   << QByteArray("\x24\x10\x27\x00\x03\x00\x10\x00", 8);
        // Hour 0x92 is 12 with the pm flag. Twelve hours later it is midnight, which also moves
        // the day, the month, the year and the weekday.
        QTest::newRow("pm hour and year end") << QByteArray("\x24\x12\x31\x02\x92\x00\x00\x00", 8) << qint64(12 * 3600)
                                              << QByteArray("\x25\x01\x01\x03\x00\x00\x00\x00", 8);
        // The year has just two BCD digits, so 99 is followed by 00.
        QTest::newRow("century wraps") << QByteArray("\x99\x12\x31\x04\xA3\x59\x59\x00", 8) << qint64(1)
                                       << QByteArray("\x00\x01\x01\x05\x00\x00\x00\x00", 8);
    }

    void gameBoyAdvanceClockIgnoresDaylightSaving()
    {
        QFETCH(QByteArray, start);
        QFETCH(qint64, elapsed);
        QFETCH(QByteArray, expected);
        // The result depends on the elapsed time, not on this value, since the stamp is calculated
        // back from it.
        const qint64 now = 1730000000;
        const QByteArray adjusted = Cartridge::adjustGBARTCForTimeDifference(gbaClock(start, now - elapsed), now);
        QCOMPARE(adjusted.left(8), expected);
    }

    void gameBoyAdvanceClockLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("block");
        const qint64 now = 1700000000;
        const QByteArray valid("\x24\x02\x28\x03\xA3\x59\x50\x00", 8);
        QTest::newRow("no time stamp") << gbaClock(valid, 0);
        QTest::newRow("time stamp in the future") << gbaClock(valid, now + 5);
        QTest::newRow("wrong size") << gbaClock(valid, now - 5).left(15);
        // Month 13, day 45, hour 25 and minute 61 do not form a date. The block has to come back
        // as it was and must not be normalised into some other date.
        QTest::newRow("not a date") << gbaClock(QByteArray("\x24\x13\x45\x03\x25\x61\x50\x00", 8), now - 5);
    }

    void gameBoyAdvanceClockLeftAlone()
    {
        QFETCH(QByteArray, block);
        QCOMPARE(Cartridge::adjustGBARTCForTimeDifference(block, 1700000000), block);
    }

    // The member function picks the calculation by platform and reads the real current time, so
    // the expectations have to allow for time that passes during the test.
    void adjustUsesThePlatformsBlock()
    {
        auto gb = make(signature(0x20, 0, 0, true, 0x10));
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const QByteArray gbBlock = gbClock(0, 0, 0, 0, 0, quint64(now - 3600));
        const QByteArray gbAdjusted = gb->adjustRTCForTimeDifference(gbBlock);
        QVERIFY(gbWord(gbAdjusted, 2) >= 1u);
        // A GBA-sized block on a Game Boy cartridge is refused whole.
        const QByteArray gbaBlock = gbaClock(QByteArray("\x24\x02\x28\x03\xA3\x59\x50\x00", 8), quint64(now - 20));
        // The size check keeps the Game Boy calculation from reading clock words beyond the end of
        // a 16-byte block.
        QCOMPARE(gb->adjustRTCForTimeDifference(gbaBlock), gbaBlock);

        auto gba = make(signature(0x30));
        // Just the date is compared. The 20 seconds already lead past midnight to 29 February,
        // while the exact time depends on when the call runs.
        QCOMPARE(gba->adjustRTCForTimeDifference(gbaBlock).left(3), QByteArray("\x24\x02\x29", 3));
    }

    // A snapshot shares ownership of the cartridge. Replacing the holder's cartridge therefore
    // affects later snapshots, while code that still works with the old one keeps a valid object.
    void snapshotOutlivesReplacement()
    {
        CartridgeHolder holder;
        QVERIFY(!holder.snapshot());

        holder.replace(Cartridge::create(signature(0x30), m_gameDatabase.get()));
        const Cartridge::ConstPtr snapshot = holder.snapshot();
        QVERIFY(snapshot);
        // A QPointer does not keep the object alive and becomes null when it is destroyed, so it
        // shows at the end whether the replaced cartridge still exists.
        QPointer<const Cartridge> watch(snapshot.get());

        const Cartridge::Ptr previous = holder.replace(Cartridge::create(signature(0x20), m_gameDatabase.get()));
        QCOMPARE(previous.get(), snapshot.get());
        QCOMPARE(holder.snapshot()->platform, QStringLiteral("GBC"));
        QCOMPARE(snapshot->platform, QStringLiteral("GBA"));
        QVERIFY(!watch.isNull());
    }

    // A cartridge must be destroyed on the thread it belongs to, even if the last reference is
    // dropped on another one. The test creates it on the reader thread, keeps the last snapshot on
    // the test thread and records where the destructor runs.
    void lastOwnerReleasesOnTheReaderThread()
    {
        QThread readerThread;
        readerThread.setObjectName(QStringLiteral("ActiveDeviceThread"));
        readerThread.start();

        // Serves as the target that makes the lambdas below run on the reader thread. It has no
        // parent, because moveToThread() refuses objects that have one.
        auto* context = new QObject;
        context->moveToThread(&readerThread);
        CartridgeHolder holder;
        VGDB* database = m_gameDatabase.get();
        // The blocking call returns after the lambda has finished. This keeps the captured
        // reference to the holder valid and makes the new cartridge visible to the lines that
        // follow.
        QMetaObject::invokeMethod(
            context, [&holder, database] { holder.replace(Cartridge::create(signature(0x30), database)); },
            Qt::BlockingQueuedConnection);

        Cartridge::ConstPtr snapshot = holder.snapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->thread(), &readerThread);
        std::atomic<QThread*> destroyedOn{nullptr};
        // A direct connection runs the lambda in the thread that emits destroyed(), which is the
        // one running the destructor. A queued one would not record that thread.
        connect(
            snapshot.get(), &QObject::destroyed, snapshot.get(),
            [&destroyedOn] { destroyedOn = QThread::currentThread(); }, Qt::DirectConnection);

        QMetaObject::invokeMethod(
            context, [&holder] { holder.clear(); }, Qt::BlockingQueuedConnection);
        // The holder has let go, but the snapshot is still an owner, so nothing may have been
        // destroyed yet.
        QVERIFY(destroyedOn.load() == nullptr);
        // Drops the last reference on the test thread. The destruction happens on the reader
        // thread some time later, so the next line waits for it instead of checking once.
        snapshot.reset();
        QTRY_VERIFY_WITH_TIMEOUT(destroyedOn.load() != nullptr, 10000);
        QCOMPARE(destroyedOn.load(), &readerThread);

        // The thread may stop just now, since the destruction before needed its event loop. The
        // context object is deleted after wait(), when its thread no longer runs and can no longer
        // deliver events to it.
        readerThread.quit();
        QVERIFY(readerThread.wait(10000));
        delete context;
    }

    // One thread keeps taking snapshots and reading from them while this one replaces the
    // cartridge 50 times. A snapshot that did not keep its object alive could be read after its
    // destruction.
    void snapshotsAreSafeUnderConcurrentReplacement()
    {
        CartridgeHolder holder;
        VGDB* database = m_gameDatabase.get();
        holder.replace(Cartridge::create(signature(0x30), database));
        std::atomic<bool> stop{false};
        std::atomic<int> reads{0};
        // The lambda captures the locals by reference, so the thread has to end before this
        // function returns.
        std::unique_ptr<QThread> reader(QThread::create([&] {
            while (!stop.load()) {
                const Cartridge::ConstPtr snapshot = holder.snapshot();
                if (snapshot && !snapshot->platform.isEmpty())
                    reads.fetch_add(1);
            }
        }));
        reader->start();
        // Alternates between the Game Boy for even and the Game Boy Advance for odd values of i.
        for (int i = 0; i < 50; ++i)
            holder.replace(Cartridge::create(signature(i % 2 ? 0x30 : 0x20), database));
        // The loop may be over before the reader has been scheduled at all. Waiting for a first
        // read ensures that the thread did some work before it is told to stop.
        QTRY_VERIFY_WITH_TIMEOUT(reads.load() > 0, 10000);
        stop = true;
        QVERIFY(reader->wait(10000));
    }
};

// Creates a QCoreApplication without GUI support, so the test runs on machines without a display.
// The moc file is included after it because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestCartridge)
#include "tst_cartridge.moc"
