// test-labels: unit
// Device code includes this for major()/minor(); the version record must still compile after it.
#include <sys/sysmacros.h>

#include "services/util.h"

#include <QLocale>
#include <QStringList>
#include <QTest>
#include <QThread>

namespace {

// The two lists grow together in captureMessage, so the same index in both belongs to one message.
// They outlive a test, which is why the tests that read them clear them first.
QStringList capturedMessages;
QList<QtMsgType> capturedTypes;

// While installed, this takes the place of Qt's default output, so captured messages are stored
// and not printed. A message handler is a plain function pointer without a context argument, hence
// the file-level lists.
void captureMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    capturedTypes.append(type);
    capturedMessages.append(message);
}

} // namespace

// Qt Test runs the private slots in declaration order. A slot whose name ends in _data fills the
// table for the slot of the same name without the suffix, which then runs once per row.
class TestUtil : public QObject
{
    Q_OBJECT

private slots:
    // These values fix the CRC variant: the register starts at 0xFFFFFFFF and is not inverted at
    // the end, so empty input returns the start value. The common zip CRC-32 would give 0xCBF43926
    // for "123456789".
    void crc32MatchesMpeg2CheckValues_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("123456789") << QByteArray("123456789") << quint32(0x0376E6E7);
        QTest::newRow("empty") << QByteArray() << quint32(0xFFFFFFFF);
        QTest::newRow("abc") << QByteArray("abc") << quint32(0x9B73448C);
        // Bytes above 0x7F must not be sign-extended into the register.
        QTest::newRow("high bytes") << QByteArray("\xff\x80\x00", 3) << quint32(0x82C4BCE5);
    }

    void crc32MatchesMpeg2CheckValues()
    {
        QFETCH(QByteArray, input);
        QFETCH(quint32, expected);
        // The length is passed explicitly, so a zero byte counts as data. The "high bytes" row
        // ends in one and also has to state its size of 3, or the literal would stop there.
        QCOMPARE(util::crc32(input.constData(), size_t(input.size())), expected);
    }

    // The round trip has its own column because the mapping is not one to one: 7 becomes
    // Portuguese and comes back as 8, 11 becomes Chinese and comes back as 12. Numbers without a
    // language become English and come back as 0.
    void languageTable_data()
    {
        QTest::addColumn<unsigned>("language");
        QTest::addColumn<QLocale::Language>("localeLanguage");
        QTest::addColumn<int>("roundTrip");
        QTest::addColumn<QString>("code");
        QTest::newRow("0 en") << 0u << QLocale::English << 0 << "en";
        QTest::newRow("1 ja") << 1u << QLocale::Japanese << 1 << "ja";
        QTest::newRow("2 fr") << 2u << QLocale::French << 2 << "fr";
        QTest::newRow("3 es") << 3u << QLocale::Spanish << 3 << "es";
        QTest::newRow("4 de") << 4u << QLocale::German << 4 << "de";
        QTest::newRow("5 it") << 5u << QLocale::Italian << 5 << "it";
        QTest::newRow("6 nl") << 6u << QLocale::Dutch << 6 << "nl";
        QTest::newRow("7 pt") << 7u << QLocale::Portuguese << 8 << "pt";
        QTest::newRow("8 pt") << 8u << QLocale::Portuguese << 8 << "pt";
        // 9 is a gap inside the known range, since 10 is Korean again. An upper bound check alone
        // would not catch it.
        QTest::newRow("9 unknown") << 9u << QLocale::English << 0 << "en";
        QTest::newRow("10 ko") << 10u << QLocale::Korean << 10 << "ko";
        QTest::newRow("11 zh") << 11u << QLocale::Chinese << 12 << "zh";
        QTest::newRow("12 zh") << 12u << QLocale::Chinese << 12 << "zh";
        QTest::newRow("17 el") << 17u << QLocale::Greek << 17 << "el";
        QTest::newRow("36 ro") << 36u << QLocale::Romanian << 36 << "ro";
        QTest::newRow("1000 unknown") << 1000u << QLocale::English << 0 << "en";
    }

    void languageTable()
    {
        QFETCH(unsigned, language);
        QFETCH(QLocale::Language, localeLanguage);
        QFETCH(int, roundTrip);
        QFETCH(QString, code);
        const QLocale locale = util::languageToLocale(language);
        QCOMPARE(locale.language(), localeLanguage);
        QCOMPARE(util::localeToLanguage(locale), roundTrip);
        QCOMPARE(util::languageCode(int(language)), code);
    }

    void localeVariantsMapToTheirLanguage()
    {
        QCOMPARE(util::localeToLanguage(QLocale(QStringLiteral("pt_BR"))), 8);
        QCOMPARE(util::localeToLanguage(QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan)), 12);
        // A language without a number of its own maps to 0, the same result as English.
        QCOMPARE(util::localeToLanguage(QLocale(QLocale::Swedish)), 0);
        // languageCode takes a signed int, so negative input has to fall back too.
        QCOMPARE(util::languageCode(-1), QStringLiteral("en"));
    }

    // Each hexadecimal digit holds one decimal digit: 0x59 is 89 as a plain number but stands for
    // 5 * 10 + 9 = 59. Each row is checked in both directions.
    void bcdConversions_data()
    {
        QTest::addColumn<int>("bcd");
        QTest::addColumn<int>("decimal");
        QTest::newRow("0") << 0x00 << 0;
        QTest::newRow("9") << 0x09 << 9;
        QTest::newRow("10") << 0x10 << 10;
        QTest::newRow("59") << 0x59 << 59;
        QTest::newRow("99") << 0x99 << 99;
    }

    void bcdConversions()
    {
        QFETCH(int, bcd);
        QFETCH(int, decimal);
        QCOMPARE(util::bcdToDecimal(uint8_t(bcd)), decimal);
        QCOMPARE(util::decimalToBcd(uint8_t(decimal)), bcd);
    }

    void fixedTextsNameThisBuild()
    {
        QCOMPARE(util::getArchiveExtension(), QStringLiteral(".cvae"));
        QCOMPARE(util::getLibraryExtension(), QStringLiteral(".so"));
        QCOMPARE(util::getPlatformName(), QStringLiteral("linux"));
        QCOMPARE(util::getReleaseChannel(), QStringLiteral("nightly"));
        // The text and the numeric version below must agree: "1.9.0" is 1, 9 and 0. A version bump
        // has to change both here.
        QCOMPARE(util::getAppVersion(), QStringLiteral("1.9.0"));
        const VersionProperties::Version version = util::getAppVersionNumber();
        QCOMPARE(version.major, 1);
        QCOMPARE(version.minor, 9);
        QCOMPARE(version.patch, 0);
        QCOMPARE(version.kind, int(VersionProperties::Application));
    }

    void versionsCompareOnNumbersOnly()
    {
        using VersionProperties::Version;
        const Version reader(VersionProperties::ReaderFirmware, 9, 5, 0);
        const Version core(VersionProperties::CoreFirmware, 9, 5, 0);
        // Equal numbers compare equal although the kinds differ, and neither side is less than the
        // other.
        QVERIFY(reader == core);
        QVERIFY(!(reader < core) && !(core < reader));
        // The parts compare as numbers, minor before patch: 9.10.0 is above 9.9.7, although text
        // order would put "10" before "9". The first argument is the kind.
        QVERIFY(Version(0, 9, 10, 0) > Version(0, 9, 9, 7));
        QVERIFY(Version(0, 9, 9, 7) < Version(0, 9, 10, 0));
        QVERIFY(util::getAppVersionNumber() < Version(VersionProperties::Application, 1, 10, 0));
        // Being legacy takes both the reader kind and a major number below 9: reader 8.9.9
        // qualifies, core 8.9.9 and reader 9.0.0 do not.
        QVERIFY(Version(VersionProperties::ReaderFirmware, 8, 9, 9).isLegacyReaderFirmware());
        QVERIFY(!Version(VersionProperties::CoreFirmware, 8, 9, 9).isLegacyReaderFirmware());
        QVERIFY(!Version(VersionProperties::ReaderFirmware, 9, 0, 0).isLegacyReaderFirmware());
        QCOMPARE(Version().kind, int(VersionProperties::ReaderFirmware));
    }

    void threadAffinityOnExpectedThreadIsSilent()
    {
        capturedMessages.clear();
        capturedTypes.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        const bool ok = util::checkThreadAffinity(QThread::currentThread(), __FILE__, __LINE__, Q_FUNC_INFO);
        // The handler is put back before the checks, because a failing QVERIFY returns at once and
        // would leave it installed.
        qInstallMessageHandler(previous);
        QVERIFY(ok);
        QVERIFY(capturedMessages.isEmpty());
    }

    void threadAffinityViolationIsLoggedAsCritical()
    {
        // The thread is never started. Its address merely has to differ from that of the current
        // thread, and its name has to show up in the message.
        QThread retroThread;
        retroThread.setObjectName(QStringLiteral("RetroThread"));
        capturedMessages.clear();
        capturedTypes.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        // Fixed file, line and function arguments make the start of the message predictable.
        const bool ok = util::checkThreadAffinity(&retroThread, "RewindManager.cpp", 42, "captureState");
        qInstallMessageHandler(previous);

        QVERIFY(!ok);
        // A failed comparison leaves the test here, so first() below is not called on an empty
        // list.
        QCOMPARE(capturedMessages.size(), 1);
        QCOMPARE(capturedTypes.first(), QtCriticalMsg);
        const QString message = capturedMessages.first();
        QVERIFY2(message.startsWith(QStringLiteral("Thread affinity violation in RewindManager.cpp at line 42 in "
                                                   "captureState : Function called from wrong thread! Expected: ")),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("RetroThread")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral(" Actual: QThread(")), qPrintable(message));
    }

    void threadAffinityFromAnotherThreadFails()
    {
        QThread* owner = QThread::currentThread();
        // Starts as true so that the test fails if the worker never stores a result.
        bool result = true;
        QThread* other = QThread::create([&] {
            // The message handler belongs to the whole process, not to one thread. The test thread
            // is waiting meanwhile, and the expected critical message stays out of the test
            // output.
            const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
            result = util::checkThreadAffinity(owner, __FILE__, __LINE__, Q_FUNC_INFO);
            qInstallMessageHandler(previous);
        });
        other->start();
        // The wait must succeed before result is read, as the worker writes it without a lock. The
        // limit of 60 seconds turns a hang into a failure.
        QVERIFY(other->wait(60000));
        // QThread::create leaves ownership with the caller.
        delete other;
        QVERIFY(!result);
    }
};

QTEST_GUILESS_MAIN(TestUtil)
#include "tst_util.moc"
