// test-labels: unit
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QCoreApplication>
#include <QTest>

// Checks the texts and defaults in SettingsKeys, mostly against literal strings and, in the tests
// that clear the store, through SettingsStore itself. The literals are the point: a stored value
// is found again only under the same text, so a changed constant would leave existing settings
// unread.
class TestSettingsKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set before the first use of the store, because QSettings picks its file by these names.
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    }

    void keysThatOtherPartsOfTheProgramShare()
    {
        QCOMPARE(SettingsKeys::TESSIK_VERBOSE_DEBUG_LOGS, QStringLiteral("vistrel_option:tessik_verbose_debug_logs"));
        QCOMPARE(SettingsKeys::TESSIK_RTC_IN_SAVE_FILE, QStringLiteral("vistrel_option:tessik_rtc_in_save_file"));
        QCOMPARE(SettingsKeys::EMULATOR_SAVE_VERIFICATIONS,
                 QStringLiteral("retro_core_option:emulator_save_verifications"));
        QCOMPARE(SettingsKeys::SHOW_CHALLENGE_INDICATORS, QStringLiteral("integrations:show_challenge_indicators"));
        QCOMPARE(SettingsKeys::ACTIVE_INPUT_DEVICE_PREFIX, QStringLiteral("controlsSettings/activeInputDevice/"));
        QCOMPARE(SettingsKeys::CRASH_REPORT_UPLOAD_URL, QStringLiteral("vistrel_option:crash_report_upload_url"));
        QCOMPARE(SettingsKeys::UPDATE_MANIFEST_URL, QStringLiteral("vistrel_option:update_manifest_url"));
        QCOMPARE(SettingsKeys::SHARED_MEMORY_NAME, QStringLiteral("Vistrel_devices"));
        QCOMPARE(SettingsKeys::SHARED_MEMORY_USER_NAME, QStringLiteral("Vistrel_devices_user"));
        // The order matters as much as the names: the position is the action number, so 0 is play
        // and 5 is fullscreen, as hotkeyKeys checks.
        QCOMPARE(SettingsKeys::ACTION_HOTKEY_IDS,
                 QStringList({"play", "pause_resume", "restart", "fast_forward", "rewind", "fullscreen"}));
    }

    // One default per option: the value the settings screen shows for a missing key.
    void sharedDefaultsAreWhatTheSettingsScreenShows()
    {
        QCOMPARE(SettingsKeys::DEFAULT_TESSIK_AUTOSAVE, SettingsKeys::ON);
        QCOMPARE(SettingsKeys::DEFAULT_TESSIK_RTC_IN_SAVE_FILE, SettingsKeys::OFF);
        QCOMPARE(SettingsKeys::DEFAULT_SHOW_LEADERBOARDS_NOTIFICATIONS, SettingsKeys::ON);
        QCOMPARE(SettingsKeys::DEFAULT_SHOW_PROGRESS_INDICATOR, SettingsKeys::ON);
        QCOMPARE(SettingsKeys::DEFAULT_SHOW_CHALLENGE_INDICATORS, SettingsKeys::ON);
        QCOMPARE(SettingsKeys::DEFAULT_SHOW_LEADERBOARDS_TRACKER, SettingsKeys::ON);
        QCOMPARE(SettingsKeys::DEFAULT_TESSIK_SAVE_READ_INTEGRITY_CHECK, SettingsKeys::ON);
        // The emulator screen's defaults, stored the first time it builds its rows.
        QCOMPARE(SettingsKeys::DEFAULT_TESSIK_RUMBLE, SettingsKeys::ON);
        QCOMPARE(SettingsKeys::DEFAULT_EMULATOR_SAVE_VERIFICATIONS, SettingsKeys::ON);
        QCOMPARE(SettingsKeys::DEFAULT_LANGUAGE, QStringLiteral("0"));
        QCOMPARE(SettingsKeys::DEFAULT_PHOTO_SCALING, QStringLiteral("10x"));
        QVERIFY(SettingsKeys::DEFAULT_CRASH_REPORT_UPLOAD_URL.isEmpty());
    }

    void absentKeysGiveTheSharedDefaults()
    {
        SettingsStore* store = SettingsStore::instance();
        // Emptying the store makes each read below fall back to the default passed in.
        store->clear();
        QVERIFY(store->isOn(SettingsKeys::TESSIK_AUTOSAVE, SettingsKeys::DEFAULT_TESSIK_AUTOSAVE));
        QVERIFY(store->isOff(SettingsKeys::TESSIK_RTC_IN_SAVE_FILE, SettingsKeys::DEFAULT_TESSIK_RTC_IN_SAVE_FILE));
        // Asserts only that the default is not OFF; any other text would pass as well.
        QVERIFY(!store->isOff(SettingsKeys::TESSIK_SAVE_WRITE_INTEGRITY_CHECK,
                              SettingsKeys::DEFAULT_TESSIK_SAVE_WRITE_INTEGRITY_CHECK));
        QCOMPARE(store->getString(SettingsKeys::CRASH_REPORT_UPLOAD_URL, SettingsKeys::DEFAULT_CRASH_REPORT_UPLOAD_URL),
                 QString());
    }

    void cheatKeysSubstituteOnce()
    {
        QCOMPARE(SettingsKeys::cheatCodeKey(QStringLiteral("POKEMON RED"), QStringLiteral("3")),
                 QStringLiteral("vistrel_cheat_code_POKEMON RED_3"));
        QCOMPARE(SettingsKeys::cheatEnabledKey(QStringLiteral("G"), QStringLiteral("0")),
                 QStringLiteral("vistrel_cheat_enabled_G_0"));
        QCOMPARE(SettingsKeys::cheatDescriptionKey(QStringLiteral("G"), QStringLiteral("12")),
                 QStringLiteral("vistrel_cheat_description_G_12"));
        // A "%1" in the game text must not pick up the index: it is kept, encoded, and the index follows.
        const QString key = SettingsKeys::cheatCodeKey(QStringLiteral("a%1b"), QStringLiteral("7"));
        // The percent sign becomes %25, so "a%1b" turns into "a%251b". If the raw title were
        // filled in by chained arg() calls, the second call would replace the %1 from the title
        // with 7.
        QCOMPARE(key, QStringLiteral("vistrel_cheat_code_a%251b_7"));
    }

    void hotkeyKeys_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("keyboardKey");
        QTest::newRow("play") << 0 << "actionHotkeys/play_device_"
                              << "actionHotkeys/play_device_kbd_keyboard";
        QTest::newRow("fast forward") << 3 << "actionHotkeys/fast_forward_device_"
                                      << "actionHotkeys/fast_forward_device_kbd_keyboard";
        QTest::newRow("fullscreen") << 5 << "actionHotkeys/fullscreen_device_"
                                    << "actionHotkeys/fullscreen_device_kbd_keyboard";
        // ACTION_HOTKEY_IDS has six entries, so 6 is the first number past the end. Such an action
        // has an empty prefix, and the keyboard key shrinks to its bare suffix.
        QTest::newRow("no action") << 6 << ""
                                   << "_keyboard";
        QTest::newRow("negative") << -1 << ""
                                  << "_keyboard";
    }

    void hotkeyKeys()
    {
        QFETCH(int, action);
        QFETCH(QString, prefix);
        QFETCH(QString, keyboardKey);
        const QString device = QStringLiteral("kbd");
        QCOMPARE(SettingsKeys::actionHotkeyPrefix(action), prefix);
        // With no valid action the plain key is empty rather than just the device name, unlike the
        // suffixed keys, which keep their suffix.
        QCOMPARE(SettingsKeys::actionHotkeyKey(action, device), prefix.isEmpty() ? QString() : prefix + device);
        QCOMPARE(SettingsKeys::actionHotkeyKeyboardKey(action, device), keyboardKey);
        // Only the endings are compared from here on, so these checks hold for the invalid actions
        // too.
        QVERIFY(SettingsKeys::actionHotkeyControllerKey(action, device).endsWith(QStringLiteral("_controller")));
        QVERIFY(
            SettingsKeys::actionHotkeyControllerTypeKey(action, device).endsWith(QStringLiteral("_controllertype")));
        QVERIFY(SettingsKeys::actionHotkeyTakenFromKey(action, device).endsWith(QStringLiteral("_takenfrom")));
    }

    void inputDeviceKeys()
    {
        QVERIFY(SettingsKeys::controllerMappingKey(4669, 0, QStringLiteral("Pad"), QStringLiteral("A"))
                    .startsWith(QStringLiteral("controlsSettings/4669_0_")));
        QCOMPARE(SettingsKeys::controllerMappingKey(4669, 0, QStringLiteral("Pad"), QStringLiteral("A")),
                 QStringLiteral("controlsSettings/4669_0_Pad_A"));
        QCOMPARE(SettingsKeys::activeInputDeviceKey(4670, 1),
                 QStringLiteral("controlsSettings/activeInputDevice/4670_1"));
        // The sign of a negative number is kept, so -1 gives a key of its own.
        QCOMPARE(SettingsKeys::preferredInputDeviceKey(24600, -1),
                 QStringLiteral("controlsSettings/preferredInputDevice/24600_-1"));
    }

    void notificationKeys()
    {
        QCOMPARE(SettingsKeys::notificationDismissedKey(QString()), QStringLiteral("notification:_dismissed"));
        QCOMPARE(SettingsKeys::notificationReadKey(QStringLiteral("news-42")),
                 QStringLiteral("notification:news-42_read"));
        // The colons of a device update key pass through unchanged, so it stays readable inside
        // the notification key.
        QCOMPARE(SettingsKeys::notificationDismissedKey(QStringLiteral("device-update:gb-tessik:ABC:hw2:1.2")),
                 QStringLiteral("notification:device-update:gb-tessik:ABC:hw2:1.2_dismissed"));
    }

    void deviceUpdatePrefixBeginsEveryKeyOfTheSameReader()
    {
        // The prefix covers all keys of one reader, whatever follows the serial. Its closing colon
        // is essential: without it, serial 0A1B would also match the keys of a reader with serial
        // 0A1B2.
        const QString prefix = SettingsKeys::deviceUpdatePrefix(QStringLiteral("gb-tessik"), QStringLiteral("0A1B"));
        QCOMPARE(prefix, QStringLiteral("device-update:gb-tessik:0A1B:"));
        const QString key = SettingsKeys::deviceUpdateKey(QStringLiteral("gb-tessik"), QStringLiteral("0A1B"),
                                                          QStringLiteral("hw3"), QStringLiteral("1.4.0-2.0.1"));
        QCOMPARE(key, QStringLiteral("device-update:gb-tessik:0A1B:hw3:1.4.0-2.0.1"));
        QVERIFY(key.startsWith(prefix));
    }

    // Serial numbers come from the reader: they must not open settings groups nor reach another reader's keys.
    void outsideTextCannotChangeWhichKeyIsMeant_data()
    {
        QTest::addColumn<QString>("serial");
        // Each row tries to change the structure of the key. Unescaped, "0A1B:hw9" would build
        // "device-update:gb-tessik:0A1B:hw9:hw1:1", which begins with the prefix of reader 0A1B.
        // The percent row already looks escaped and must still count as a serial of its own.
        QTest::newRow("slash") << "../legal/tosAccepted";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("colon") << "0A1B:hw9";
        QTest::newRow("percent") << "0A1B%3Ahw9";
    }

    void outsideTextCannotChangeWhichKeyIsMeant()
    {
        QFETCH(QString, serial);
        const QString prefix = SettingsKeys::deviceUpdatePrefix(QStringLiteral("gb-tessik"), serial);
        const QString key = SettingsKeys::deviceUpdateKey(QStringLiteral("gb-tessik"), serial, QStringLiteral("hw1"),
                                                          QStringLiteral("1"));
        // QSettings treats a slash as a group separator, so one coming from a serial would move
        // the key into another group.
        QVERIFY2(!prefix.contains(QLatin1Char('/')) && !prefix.contains(QLatin1Char('\\')), qPrintable(prefix));
        QVERIFY(key.startsWith(prefix));
        // One colon after each of three parts: the fixed word, "gb-tessik" and the serial. A
        // fourth could only come from the serial itself.
        QCOMPARE(prefix.count(QLatin1Char(':')), 3);
        QVERIFY(!key.startsWith(SettingsKeys::deviceUpdatePrefix(QStringLiteral("gb-tessik"), QStringLiteral("0A1B"))));

        QVERIFY(!SettingsKeys::notificationDismissedKey(serial).contains(QLatin1Char('/')));
        // The fixed prefix ends in a slash of its own, so it is cut off before the search.
        QVERIFY(!SettingsKeys::actionHotkeyKey(0, serial)
                     .mid(SettingsKeys::ACTION_HOTKEYS_PREFIX.size())
                     .contains(QLatin1Char('/')));
        QVERIFY(!SettingsKeys::controllerMappingKey(4669, 0, serial, QStringLiteral("A"))
                     .mid(SettingsKeys::CONTROLS_SETTINGS_PREFIX.size())
                     .contains(QLatin1Char('/')));
        QVERIFY(!SettingsKeys::cheatCodeKey(serial, QStringLiteral("1")).contains(QLatin1Char('/')));
    }

    void escapingIsInjectiveAndLeavesOrdinaryNamesAlone()
    {
        QCOMPARE(SettingsKeys::escapeKeyPart(QStringLiteral("Xbox Series X Controller")),
                 QStringLiteral("Xbox Series X Controller"));
        // The slash becomes %2F, the backslash %5C and the percent sign %25, while the letters
        // stay.
        QCOMPARE(SettingsKeys::escapeKeyPart(QStringLiteral("a/b\\c%d")), QStringLiteral("a%2Fb%5Cc%25d"));
        // Escaping the percent sign is what keeps these apart: "a/b" gives "a%2Fb", while "a%2Fb"
        // gives "a%252Fb". Otherwise both would share one key.
        QVERIFY(SettingsKeys::escapeKeyPart(QStringLiteral("a/b")) !=
                SettingsKeys::escapeKeyPart(QStringLiteral("a%2Fb")));
    }

    void escapedSerialStaysOneTopLevelKeyInTheStore()
    {
        SettingsStore* store = SettingsStore::instance();
        // allKeys() below must return exactly one key, so nothing may be left from an earlier
        // test.
        store->clear();
        const QString key = SettingsKeys::notificationDismissedKey(SettingsKeys::deviceUpdateKey(
            QStringLiteral("gb-tessik"), QStringLiteral("x/../y"), QStringLiteral("hw1"), QStringLiteral("2")));
        store->setValue(key, true);
        store->sync();
        QVERIFY(store->getBool(key, false));
        // The empty group name means the top level. A raw slash from the serial "x/../y" would
        // show up here as a child group.
        QVERIFY(store->getGroupChildGroups(QString()).isEmpty());
        QCOMPARE(store->allKeys(), QStringList{key});
    }
};

// Generates a main with a QCoreApplication, which is enough as no GUI is used. QTest runs each
// private slot as a test, except initTestCase, which runs once at the start, and the _data slots,
// which supply the rows of their namesakes.
QTEST_GUILESS_MAIN(TestSettingsKeys)
#include "tst_settingskeys.moc"
