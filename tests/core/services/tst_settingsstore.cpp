// test-labels: unit
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

// A value of a type this build does not know, as a newer version or a hand edit leaves it.
const QByteArray unknownTypeValue = R"(@Variant(\0\0\0\x7f\0\0\0\x4\x46oo\0\0\0\0\x5))";

// Filled by captureWarnings, which Qt calls on whichever thread logs, so each access takes the
// lock below.
QStringList capturedWarnings;
QMutex capturedWarningsLock;

// Keeps warnings only. Other messages are swallowed while it is installed, as nothing is passed on
// to the previous handler.
void captureWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg) {
        QMutexLocker locker(&capturedWarningsLock);
        capturedWarnings.append(message);
    }
}

} // namespace

// Checks SettingsStore through its single shared instance and the settings file behind it. Because
// the tests all work on that one store, init empties it before each of them. The cases cover
// defaults and conversions, values QSettings cannot decode, slashes in group and key names,
// removals that must not reach too far, and use from two threads.
class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSettings derives its file path from these names, and two tests below build the same
        // path by hand.
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    }

    void init()
    {
        // QTest runs init before each test and again before each data row. sync() carries the
        // clearing to the file on disk, which some tests look at directly.
        SettingsStore::instance()->clear();
        SettingsStore::instance()->sync();
    }

    void instanceIsOneStore() { QCOMPARE(SettingsStore::instance(), SettingsStore::instance()); }

    void freshProfileYieldsCallerDefaults()
    {
        SettingsStore* store = SettingsStore::instance();
        const QString key = QStringLiteral("some/absent_key");
        QCOMPARE(store->getString(key, QStringLiteral("fallback")), QStringLiteral("fallback"));
        QCOMPARE(store->getBool(key, true), true);
        QCOMPARE(store->getInt(key, -7), -7);
        QCOMPARE(store->getUInt(key, 42u), 42u);
        // Two to the power of 40 does not fit in 32 bits, so a getter that narrowed the value on
        // the way would fail here.
        QCOMPARE(store->getInt64(key, Q_INT64_C(1) << 40), Q_INT64_C(1) << 40);
        QCOMPARE(store->getDouble(key, 2.5), 2.5);
        QCOMPARE(store->getByteArray(key, QByteArray("\x01\x02", 2)), QByteArray("\x01\x02", 2));
        QCOMPARE(store->getValue(key, QVariant()), QVariant());
        // For an absent key the default is what gets compared, so the answer follows the default
        // passed in.
        QVERIFY(!store->isOn(key, SettingsKeys::OFF));
        QVERIFY(store->isOff(key, SettingsKeys::OFF));
        QVERIFY(store->isOn(key, SettingsKeys::ON));
        QVERIFY(!store->isOff(key, SettingsKeys::ON));
        // Asked after all the reads above: returning a default must not store it.
        QVERIFY(!store->contains(key));
        QVERIFY(store->getGroupChildKeys(QStringLiteral("nothing")).isEmpty());
        QVERIFY(store->getGroupChildGroups(QStringLiteral("nothing")).isEmpty());
    }

    void onOffTestsAreCaseSensitive_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("defaultValue");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("off");
        QTest::newRow("ON, default OFF") << "ON"
                                         << "OFF" << true << false;
        QTest::newRow("OFF, default ON") << "OFF"
                                         << "ON" << false << true;
        // Neither on nor off: both tests want the exact upper-case word, so "not on" does not mean
        // "off". The default plays no part once a value is stored, even an odd one.
        QTest::newRow("lower on") << "on"
                                  << "ON" << false << false;
        QTest::newRow("lower off") << "off"
                                   << "OFF" << false << false;
        QTest::newRow("empty text") << ""
                                    << "ON" << false << false;
    }

    void onOffTestsAreCaseSensitive()
    {
        QFETCH(QString, stored);
        QFETCH(QString, defaultValue);
        QFETCH(bool, on);
        QFETCH(bool, off);
        SettingsStore* store = SettingsStore::instance();
        const QString key = SettingsKeys::TESSIK_FPS_COUNTER;
        store->setValue(key, stored);
        QCOMPARE(store->isOn(key, defaultValue), on);
        QCOMPARE(store->isOff(key, defaultValue), off);
    }

    void storedTextThatIsNotANumberReadsAsZero()
    {
        SettingsStore* store = SettingsStore::instance();
        store->setValue(QStringLiteral("volume"), QStringLiteral("loud"));
        // The default replaces a missing key, not a bad value: "loud" gives 0 and not 100.
        // QVariant reads a text as true unless it is empty, "0" or "false", hence true for "loud"
        // and false for "false" below.
        QCOMPARE(store->getInt(QStringLiteral("volume"), 100), 0);
        QCOMPARE(store->getBool(QStringLiteral("volume"), false), true);
        store->setValue(QStringLiteral("flag"), QStringLiteral("false"));
        QCOMPARE(store->getBool(QStringLiteral("flag"), true), false);
    }

    void valuesSurviveAWriteToDiskAndReload()
    {
        SettingsStore* store = SettingsStore::instance();
        // The length is given because the first byte is zero and would otherwise end the string at
        // once.
        const QByteArray token("\x00\xff\x10zz", 5);
        store->setValue(SettingsKeys::DISCORD_TOKEN_EXPIRES, Q_INT64_C(9000000000));
        store->setValue(SettingsKeys::DISCORD_REFRESH_TOKEN, token);
        store->setValue(SettingsKeys::WINDOW_WIDTH, 1280);
        store->setValue(SettingsKeys::TESSIK_REWIND_SPEED, 1.5);
        store->sync();

        const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                             QStringLiteral("/Corvane/Vistrel.conf");
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));

        // The defaults passed here differ from the stored values, so a lost value cannot go
        // unnoticed: a missing width would read 1100, not 1280.
        QCOMPARE(store->getInt64(SettingsKeys::DISCORD_TOKEN_EXPIRES, 0), Q_INT64_C(9000000000));
        QCOMPARE(store->getByteArray(SettingsKeys::DISCORD_REFRESH_TOKEN, {}), token);
        QCOMPARE(store->getInt(SettingsKeys::WINDOW_WIDTH, 1100), 1280);
        QCOMPARE(store->getDouble(SettingsKeys::TESSIK_REWIND_SPEED, 0), 1.5);
        QVERIFY(store->allKeys().contains(QStringLiteral("window/width")));
    }

    void unreadableValueReadsAsDefaultWithOneWarning_data()
    {
        QTest::addColumn<QString>("group");
        QTest::newRow("top level") << QString();
        QTest::newRow("inside a group") << QStringLiteral("window");
    }

    void unreadableValueReadsAsDefaultWithOneWarning()
    {
        QFETCH(QString, group);
        SettingsStore* store = SettingsStore::instance();
        // Written and synced first so that the file has a readable entry, which must survive next
        // to the broken one.
        store->setValue(QStringLiteral("kept"), QStringLiteral("readable"));
        store->sync();
        const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                             QStringLiteral("/Corvane/Vistrel.conf");
        QFile settingsFile(file);
        QVERIFY(settingsFile.open(QIODevice::Append));
        // The line goes straight into the file, past the store. A top-level key belongs under
        // [General], the section QSettings uses for keys without a group.
        settingsFile.write((group.isEmpty() ? QByteArray("[General]") : "[" + group.toUtf8() + "]") +
                           "\nunreadable=" + unknownTypeValue + "\n");
        settingsFile.close();
        // Makes QSettings pick up the change made to the file from outside. The file is closed
        // first, so the line has left QFile's buffer by now.
        store->sync();

        {
            // The block releases the lock before the reads. captureWarnings takes the same
            // non-recursive lock for each warning, so still holding it then would deadlock.
            QMutexLocker locker(&capturedWarningsLock);
            capturedWarnings.clear();
        }
        const QtMessageHandler previous = qInstallMessageHandler(captureWarnings);
        const QString key = QStringLiteral("unreadable");
        QStringList reads;
        for (int i = 0; i < 3; ++i) {
            reads.append(group.isEmpty() ? store->getString(key, QStringLiteral("fallback"))
                                         : store->getGroupString(group, key, QStringLiteral("fallback")));
        }
        // The fourth read of the key, now as a number: it gets its default too and must not add a
        // second warning.
        const int width = group.isEmpty() ? store->getInt(key, 7) : store->getGroupValue(group, key, 7).toInt();
        // Restored before the checks, because a failing QCOMPARE returns at once and would leave
        // the capturing handler in place.
        qInstallMessageHandler(previous);

        QCOMPARE(reads, QStringList(3, QStringLiteral("fallback")));
        QCOMPARE(width, 7);
        QCOMPARE(store->getString(QStringLiteral("kept"), QString()), QStringLiteral("readable"));
        QMutexLocker locker(&capturedWarningsLock);
        const QStringList ours = capturedWarnings.filter(QStringLiteral("Settings value cannot be read"));
        QCOMPARE(ours.size(), 1);
        // The warning names the full key, which is "window/unreadable" for the second row.
        QVERIFY2(ours.first().contains(SettingsStore::joinKey(group, key)), qPrintable(ours.first()));
    }

    void trimSlashes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "group"
                               << "group";
        QTest::newRow("both ends") << "//a/b//"
                                   << "a/b";
        QTest::newRow("slashes only") << "///"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void trimSlashes()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(SettingsStore::trimSlashes(text), expected);
    }

    void joinKey_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // An empty part adds no separator, so the other part stands alone with its outer slashes
        // trimmed.
        QTest::newRow("empty group") << ""
                                     << "/key/"
                                     << "key";
        QTest::newRow("empty key") << "/group/"
                                   << ""
                                   << "group";
        QTest::newRow("both slashed") << "//group//"
                                      << "//key//"
                                      << "group/key";
        QTest::newRow("inner slash stays") << "a/b"
                                           << "c"
                                           << "a/b/c";
        QTest::newRow("both empty") << "/"
                                    << "/"
                                    << "";
    }

    void joinKey()
    {
        QFETCH(QString, group);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(SettingsStore::joinKey(group, key), expected);
    }

    void slashedGroupNameReachesTheSameKeys()
    {
        SettingsStore* store = SettingsStore::instance();
        // Stored with slashes around the group name, the value must be found under
        // "RACredentials/username" however the group is written: bare, as part of a full key, or
        // with leading slashes.
        store->setGroupValue(QStringLiteral("/RACredentials/"), SettingsKeys::RA_CREDENTIALS_USERNAME,
                             QStringLiteral("player"));
        QCOMPARE(store->getGroupString(SettingsKeys::RA_CREDENTIALS, SettingsKeys::RA_CREDENTIALS_USERNAME, {}),
                 QStringLiteral("player"));
        QCOMPARE(store->getString(QStringLiteral("RACredentials/username"), {}), QStringLiteral("player"));
        QCOMPARE(store->getGroupChildKeys(QStringLiteral("//RACredentials")), QStringList{QStringLiteral("username")});

        store->removeGroupKey(QStringLiteral("RACredentials/"), SettingsKeys::RA_CREDENTIALS_USERNAME);
        QVERIFY(!store->contains(QStringLiteral("RACredentials/username")));
    }

    void removeGroupRemovesEveryDepthAndNothingElse()
    {
        SettingsStore* store = SettingsStore::instance();
        store->setValue(QStringLiteral("InputDeviceProfiles/pad/name"), QStringLiteral("Pad"));
        store->setValue(QStringLiteral("InputDeviceProfiles/pad/ButtonMap/a"), 1);
        store->setValue(QStringLiteral("InputDeviceProfiles/top"), 2);
        // This group and the next key begin with the same letters as the removed group but are not
        // inside it, so a removal by bare text prefix would wrongly take them.
        store->setValue(QStringLiteral("InputDeviceProfilesBackup/name"), QStringLiteral("kept"));
        store->setValue(QStringLiteral("InputDeviceProfilesKey"), 3);
        // Direct child groups only: "top" is a key, and ButtonMap lies one level deeper.
        QCOMPARE(store->getGroupChildGroups(QStringLiteral("InputDeviceProfiles")), QStringList{QStringLiteral("pad")});

        store->removeGroup(QStringLiteral("/InputDeviceProfiles/"));

        const QStringList expected{QStringLiteral("InputDeviceProfilesBackup/name"),
                                   QStringLiteral("InputDeviceProfilesKey")};
        QStringList keys = store->allKeys();
        keys.sort();
        QCOMPARE(keys, expected);
    }

    void emptyNamesNeverWipeTheStore()
    {
        SettingsStore* store = SettingsStore::instance();
        store->setValue(QStringLiteral("top"), 1);
        store->setValue(QStringLiteral("group/inner"), 2);

        // Each call swallows one matching warning, and an expected warning that does not appear
        // fails the test, so all three removals below must warn.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Ignoring removal of an empty")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Ignoring removal of an empty")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Ignoring removal of an empty")));
        // QSettings takes an empty name in remove() as everything in the current group, so passing
        // these through would wipe the whole store or, in the last case, the group.
        store->remove(QString());
        store->removeGroup(QStringLiteral("//"));
        store->removeGroupKey(QStringLiteral("group"), QString());

        QCOMPARE(store->allKeys().size(), 2);
        // A real name still works and takes the keys below it along, so "group/inner" goes too.
        store->remove(QStringLiteral("group"));
        QCOMPARE(store->allKeys(), QStringList{QStringLiteral("top")});
    }

    void clearAndSyncLeaveNoKeys()
    {
        SettingsStore* store = SettingsStore::instance();
        store->setValue(QStringLiteral("a"), 1);
        store->setGroupValue(QStringLiteral("g"), QStringLiteral("b"), 2);
        store->clear();
        store->sync();
        QVERIFY(store->allKeys().isEmpty());
    }

    // beginGroup() is state of the shared QSettings: a group call on one thread must never redirect a plain call on
    // another.
    void groupPrefixNeverLeaksAcrossThreads()
    {
        SettingsStore* store = SettingsStore::instance();
        const QString name = QStringLiteral("shared_name");
        // One name with two values: a read that runs under another thread's group prefix would
        // give "grouped" instead of "top".
        store->setValue(name, QStringLiteral("top"));
        store->setGroupValue(QStringLiteral("grp"), name, QStringLiteral("grouped"));

        std::atomic<bool> stop{false};
        std::atomic<int> wrongReads{0};
        std::atomic<int> reads{0};
        QThread* writer = QThread::create([&] {
            int i = 0;
            while (!stop.load()) {
                store->setGroupValue(QStringLiteral("grp"), name, QStringLiteral("grouped"));
                // Every second pass also reads through the group, so both kinds of group call run
                // against the plain reads.
                if (++i % 2)
                    store->getGroupValue(QStringLiteral("grp"), name, {});
            }
        });
        QThread* reader = QThread::create([&] {
            for (int i = 0; i < 20000; ++i) {
                if (store->getString(name, QStringLiteral("missing")) != QStringLiteral("top"))
                    ++wrongReads;
                ++reads;
            }
        });
        writer->start();
        reader->start();
        // The reader is awaited first, while the writer still runs, so group calls go on until the
        // plain reads are done. The writer loops until stop is set, so the flag has to come before
        // its wait.
        QVERIFY(reader->wait(120000));
        stop = true;
        QVERIFY(writer->wait(120000));
        delete reader;
        delete writer;

        QCOMPARE(reads.load(), 20000);
        QCOMPARE(wrongReads.load(), 0);
        QCOMPARE(store->getString(name, {}), QStringLiteral("top"));
        QCOMPARE(store->getString(QStringLiteral("grp/shared_name"), {}), QStringLiteral("grouped"));
        // A group write that began under a leftover prefix would have landed here.
        QVERIFY(!store->contains(QStringLiteral("grp/grp/shared_name")));
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
