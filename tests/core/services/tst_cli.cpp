// test-labels: unit
#include "services/CLI.h"
#include "services/SettingsStore.h"

#include <QCoreApplication>
#include <QTest>

class TestCLI : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.9.0"));
    }

    void registeredOptionsAreAccepted_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        const auto row = [](const char* name, const QStringList& arguments, const QString& option,
                            const QString& value = QString()) {
            QTest::newRow(name) << (QStringList{QStringLiteral("vistrel")} + arguments) << option << value;
        };
        row("hide-debug-labels", {"--hide-debug-labels"}, "hide-debug-labels");
        row("verbose", {"--verbose"}, "verbose");
        row("tos", {"--tos"}, "tos");
        row("app-tour", {"--app-tour"}, "app-tour");
        row("reset-settings", {"--reset-settings"}, "reset-settings");
        row("mock-mode", {"--mock-mode"}, "mock-mode");
        row("device", {"--device", "gb-tessik"}, "device", "gb-tessik");
        row("device with equals", {"--device=sn-tessik"}, "device", "sn-tessik");
        row("rom-path", {"--rom-path", "/tmp/game.gb"}, "rom-path", "/tmp/game.gb");
        row("region-lock", {"--region-lock"}, "region-lock");
        row("perf-profile", {"--perf-profile"}, "perf-profile");
        row("read-game", {"--read-game"}, "read-game");
        row("write-game", {"--write-game"}, "write-game");
        row("binary-save-test", {"--binary-save-test"}, "binary-save-test");
        row("binary-game-test", {"--binary-game-test"}, "binary-game-test");
        row("read-save", {"--read-save"}, "read-save");
        row("write-save", {"--write-save"}, "write-save");
        row("read-rtc", {"--read-rtc"}, "read-rtc");
        row("write-rtc", {"--write-rtc"}, "write-rtc");
        row("test-file-path", {"--test-file-path", "/tmp/save.sav"}, "test-file-path", "/tmp/save.sav");
        row("iterations", {"--iterations", "3"}, "iterations", "3");
        row("delay", {"--delay", "250"}, "delay", "250");
        row("binary-data-size", {"--binary-data-size", "0"}, "binary-data-size", "0");
        row("skip-tos", {"--skip-tos"}, "skip-tos");
        row("skip-app-tour", {"--skip-app-tour"}, "skip-app-tour");
    }

    void registeredOptionsAreAccepted()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, option);
        QFETCH(QString, value);
        CLI cli(arguments);
        QVERIFY(cli.isSet(option));
        QCOMPARE(cli.value(option), value);
        QVERIFY(!cli.isSet(QStringLiteral("tos")) || option == QLatin1String("tos"));
        QVERIFY(cli.process());
    }

    void valueOptionsHaveNoDefaults()
    {
        CLI cli({QStringLiteral("vistrel")});
        QVERIFY(!cli.isSet(QStringLiteral("iterations")));
        QVERIFY(cli.value(QStringLiteral("iterations")).isEmpty());
        QVERIFY(cli.value(QStringLiteral("delay")).isEmpty());
        QVERIFY(cli.value(QStringLiteral("binary-data-size")).isEmpty());
        QCOMPARE(cli.requestedDeviceTest(), nullptr);
    }

    void firstDeviceTestInListOrderIsChosen()
    {
        CLI cli({QStringLiteral("vistrel"), QStringLiteral("--read-save"), QStringLiteral("--write-game")});
        const CLI::DeviceTest* test = cli.requestedDeviceTest();
        QVERIFY(test);
        QCOMPARE(test->option, QStringLiteral("write-game"));
        QCOMPARE(cli.operationName(test->operation), QStringLiteral("Write"));
        QCOMPARE(cli.dataName(test->data), QStringLiteral("Game"));
        QCOMPARE(cli.dataName(DataTestType::RandomSave), QStringLiteral("Random Save"));
        QCOMPARE(cli.deviceTests().size(), 8);
    }

    void everyDeviceTestOptionGivenIsListed_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("given");
        QTest::newRow("none") << QStringList{"--iterations", "2"} << QStringList{};
        QTest::newRow("one") << QStringList{"--read-save"} << QStringList{"read-save"};
        QTest::newRow("read and write") << QStringList{"--write-save", "--read-save"}
                                        << QStringList{"read-save", "write-save"};
        QTest::newRow("three") << QStringList{"--binary-save-test", "--read-rtc", "--write-game"}
                               << QStringList{"write-game", "read-rtc", "binary-save-test"};
    }
    void everyDeviceTestOptionGivenIsListed()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, given);
        CLI cli(QStringList{QStringLiteral("vistrel")} + arguments);
        QCOMPARE(cli.requestedDeviceTestOptions(), given);
    }

    void helpAndVersionAreToldApart_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("asked");
        QTest::newRow("version") << QStringList{"--version"} << true;
        QTest::newRow("short version") << QStringList{"-v"} << true;
        QTest::newRow("help") << QStringList{"--help"} << true;
        QTest::newRow("short help") << QStringList{"-h"} << true;
        QTest::newRow("help with Qt's options") << QStringList{"--help-all"} << true;
        QTest::newRow("version among other options") << QStringList{"--verbose", "--version"} << true;
        QTest::newRow("a start") << QStringList{"--skip-tos"} << false;
        QTest::newRow("no arguments") << QStringList{} << false;
        QTest::newRow("version as an option's value") << QStringList{"--rom-path", "--version"} << false;
        QTest::newRow("version beside an unknown option") << QStringList{"--bogus", "--version"} << false;
    }

    void helpAndVersionAreToldApart()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, asked);
        QCOMPARE(CLI::asksForHelpOrVersion(QStringList{QStringLiteral("vistrel")} + arguments), asked);
    }

    void resetSettingsEmptiesTheStore_data()
    {
        QTest::addColumn<bool>("reset");
        QTest::newRow("given") << true;
        QTest::newRow("not given") << false;
    }

    void resetSettingsEmptiesTheStore()
    {
        QFETCH(bool, reset);
        SettingsStore* store = SettingsStore::instance();
        store->setValue(QStringLiteral("vistrel_option:tessik_autosave"), QStringLiteral("ON"));
        store->setValue(QStringLiteral("legal/tosAccepted"), true);
        store->sync();
        QStringList arguments{QStringLiteral("vistrel")};
        if (reset) {
            arguments.append(QStringLiteral("--reset-settings"));
        }
        CLI cli(arguments);
        if (reset) {
            QTest::ignoreMessage(QtInfoMsg, "All application settings have been reset to defaults");
        }
        cli.applyResetSettings();
        QCOMPARE(store->allKeys().isEmpty(), reset);
        store->clear();
        store->sync();
    }
};

QTEST_GUILESS_MAIN(TestCLI)
#include "tst_cli.moc"
