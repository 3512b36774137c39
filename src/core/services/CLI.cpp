/*
 * Parses the command line and answers questions about it: which options were given, which device
 * test was asked for and whether the settings are to be emptied. The constructors lead to the one
 * taking Unprocessed, which fills the test table and registers the options without reading an
 * argument; the public ones then process the arguments, which may end the program. Device tests
 * are looked up through that table. The device manager and the starter must both be set before
 * process() is called, or it starts nothing.
 */
#include "services/CLI.h"

#include "services/SettingsStore.h"

#include <QCoreApplication>
#include <QDebug>

CLI::CLI() : CLI(QCoreApplication::arguments())
{
}

// Delegating first makes the options known before parsing; one registered later would be rejected
// as unknown.
CLI::CLI(const QStringList& arguments) : CLI(Unprocessed{})
{
    // The qualified name is needed because CLI::process() hides the base class functions. Qt ends
    // the program here for help, version or a malformed argument.
    QCommandLineParser::process(arguments);
}

// Leaves the parser ready but unused, so that asksForHelpOrVersion can choose parse(), which
// reports errors by its result instead of ending the program.
CLI::CLI(Unprocessed)
{
    // A value without an entry here gets an empty name from operationName or dataName, so a new
    // enum value needs one.
    m_operationNames = {{OperationTestType::Read, QStringLiteral("Read")},
                        {OperationTestType::Write, QStringLiteral("Write")}};
    m_dataNames = {{DataTestType::Game, QStringLiteral("Game")},
                   {DataTestType::Save, QStringLiteral("Save")},
                   {DataTestType::RTC, QStringLiteral("RTC")},
                   {DataTestType::RandomGame, QStringLiteral("Random Game")},
                   {DataTestType::RandomSave, QStringLiteral("Random Save")}};
    // The order decides precedence, as requestedDeviceTest returns the first entry that is set.
    // Each name must also be registered in registerExtraOptions, since isSet answers false for an
    // unknown option.
    m_deviceTests = {{QStringLiteral("read-game"), OperationTestType::Read, DataTestType::Game},
                     {QStringLiteral("write-game"), OperationTestType::Write, DataTestType::Game},
                     {QStringLiteral("read-save"), OperationTestType::Read, DataTestType::Save},
                     {QStringLiteral("write-save"), OperationTestType::Write, DataTestType::Save},
                     {QStringLiteral("read-rtc"), OperationTestType::Read, DataTestType::RTC},
                     {QStringLiteral("write-rtc"), OperationTestType::Write, DataTestType::RTC},
                     {QStringLiteral("binary-game-test"), OperationTestType::Write, DataTestType::RandomGame},
                     {QStringLiteral("binary-save-test"), OperationTestType::Write, DataTestType::RandomSave}};

    // Qt's help option brings help-all with it, which is why asksForHelpOrVersion tests three
    // names.
    addHelpOption();
    addVersionOption();
    registerOptions();
    // The second group is registered as well, so that the options it names are accepted now and can be wired one
    // by one; until then they are parsed and otherwise ignored.
    registerExtraOptions();
}

bool CLI::asksForHelpOrVersion(const QStringList& arguments)
{
    // The list must start with the program name, which parse() skips. An unknown option makes
    // parse() fail, so --version together with --bogus gives false here, and the error is left to
    // the processing constructor.
    CLI parser{Unprocessed{}};
    return parser.parse(arguments) &&
           (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")) ||
            parser.isSet(QStringLiteral("version")));
}

void CLI::registerOptions()
{
    addOption({QStringLiteral("hide-debug-labels"),
               QStringLiteral("Hide UI indicators for Debug or Nightly mode, imitating Release mode.")});
    addOption({QStringLiteral("verbose"), QStringLiteral("Enable verbose debug logs.")});
    addOption({QStringLiteral("tos"), QStringLiteral("Force the Terms of Service dialog to be shown.")});
    addOption({QStringLiteral("app-tour"), QStringLiteral("Start the application tour.")});
    addOption({QStringLiteral("reset-settings"), QStringLiteral("Reset all application settings to default values.")});
}

// An option with a third text takes a value, and that text names the value in the help; the others
// are flags. Renaming a device test option means changing m_deviceTests too.
void CLI::registerExtraOptions()
{
    addOption({QStringLiteral("mock-mode"), QStringLiteral("Enable mock mode to create a mocked device.")});
    addOption({QStringLiteral("device"), QStringLiteral("Specify the mocked device type: 'gb-tessik' or 'sn-tessik'."),
               QStringLiteral("type")});
    addOption(
        {QStringLiteral("rom-path"), QStringLiteral("Absolute path to the ROM to be loaded."), QStringLiteral("path")});
    addOption({QStringLiteral("region-lock"), QStringLiteral("Enable region lock mode for all connected devices.")});
    addOption({QStringLiteral("perf-profile"),
               QStringLiteral("Enable GPU performance profiling for development and debugging purposes. Measures "
                              "rendering time and logs statistics to console output.")});
    addOption({QStringLiteral("read-game"), QStringLiteral("Read game data from cartridge")});
    addOption({QStringLiteral("write-game"), QStringLiteral("Write data to game cartridge")});
    addOption({QStringLiteral("binary-save-test"),
               QStringLiteral("Generate random data and attempt to write it to the save data")});
    addOption({QStringLiteral("binary-game-test"),
               QStringLiteral("Generate random data and attempt to write it to the game data")});
    addOption({QStringLiteral("read-save"), QStringLiteral("Read save data from cartridge")});
    addOption({QStringLiteral("write-save"), QStringLiteral("Write save data to cartridge")});
    addOption({QStringLiteral("read-rtc"), QStringLiteral("Read RTC data from cartridge")});
    addOption({QStringLiteral("write-rtc"), QStringLiteral("Write RTC data to cartridge")});
    addOption(
        {QStringLiteral("test-file-path"), QStringLiteral("File path to read/write data"), QStringLiteral("path")});
    addOption({QStringLiteral("iterations"), QStringLiteral("Number of iterations to run the test"),
               QStringLiteral("count=1")});
    addOption({QStringLiteral("delay"), QStringLiteral("Delay between iterations in milliseconds"),
               QStringLiteral("ms=5000")});
    addOption({QStringLiteral("binary-data-size"), QStringLiteral("Size of the binary data to be generated"),
               QStringLiteral("size=1024")});
    addOption({QStringLiteral("skip-tos"), QStringLiteral("Skip the Terms of Service dialog.")});
    addOption({QStringLiteral("skip-app-tour"), QStringLiteral("Skip the application tour.")});
}

// Stores the bare pointer without taking ownership; the manager must still exist when process()
// hands it to the starter.
void CLI::setDeviceManager(DeviceManager* deviceManager)
{
    m_deviceManager = deviceManager;
}

// Walks the table, not the arguments, so the typed order does not matter: write-game followed by
// read-game still yields read-game. The pointer refers into m_deviceTests and must not outlive
// this object; null means that no test was asked for.
const CLI::DeviceTest* CLI::requestedDeviceTest() const
{
    for (const DeviceTest& test : m_deviceTests) {
        if (isSet(test.option)) {
            return &test;
        }
    }
    return nullptr;
}

// Goes on where requestedDeviceTest stops: the same two options give read-game and write-game. An
// option typed twice is listed once, because each table entry is tested once.
QStringList CLI::requestedDeviceTestOptions() const
{
    QStringList options;
    for (const DeviceTest& test : m_deviceTests) {
        if (isSet(test.option)) {
            options.append(test.option);
        }
    }
    return options;
}

// Calls the starter even when no test option was given, so the starter has to find out itself
// which test, if any, is wanted.
bool CLI::process()
{
    // A device test runs from the event loop and ends it with the test's status, so the normal shutdown follows.
    if (m_deviceManager && m_deviceTestStarter) {
        m_deviceTestStarter(this, m_deviceManager);
    }
    return true;
}

// Without the option the store stays untouched and the result is true, so the call needs no check
// beforehand.
bool CLI::applyResetSettings()
{
    if (!isSet(QStringLiteral("reset-settings"))) {
        return true;
    }
    qDebug() << "Resetting all application settings";
    SettingsStore* store = SettingsStore::instance();
    store->clear();
    // The status is read after this, because a failed write shows only once it has been tried.
    store->sync();
    // Only a write error counts: a file that could not be parsed (FormatError) has just been replaced.
    if (store->status() == QSettings::AccessError) {
        qCritical() << "Failed to reset application settings: the settings file cannot be written";
        return false;
    }
    qInfo() << "All application settings have been reset to defaults";
    return true;
}
