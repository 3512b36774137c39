#pragma once

#include <QCommandLineParser>
#include <QList>
#include <QMap>
#include <QString>

#include <QStringList>
#include <functional>

class DeviceManager;

enum class OperationTestType : quint8
{
    Read = 0,
    Write = 1
};

enum class DataTestType : quint8
{
    Game = 0,
    Save = 1,
    RTC = 2,
    RandomGame = 3,
    RandomSave = 4
};

// The command line. Both option groups are registered and the arguments are processed in the constructor, so help,
// version and argument errors end the process before anything else is built; afterwards the object answers isSet.
class CLI : public QCommandLineParser
{
public:
    struct DeviceTest
    {
        QString option;
        OperationTestType operation;
        DataTestType data;
    };

    // Processes QCoreApplication::arguments(); needs the application object and its name and version.
    CLI();
    explicit CLI(const QStringList& arguments);

    // Whether the arguments are well formed and ask for help or the version: answers that need nothing else, not even
    // a display. Ends nothing.
    static bool asksForHelpOrVersion(const QStringList& arguments);

    void setDeviceManager(DeviceManager* deviceManager);
    DeviceManager* deviceManager() const { return m_deviceManager; }
    // The device tests live with the readers, a layer above this one: the application hands in how to start them.
    using DeviceTestStarter = std::function<void(const CLI* cli, DeviceManager* deviceManager)>;
    void setDeviceTestStarter(DeviceTestStarter starter) { m_deviceTestStarter = std::move(starter); }

    // The start-up check run before the event loop; false ends the program with status 1.
    bool process();

    // "reset-settings": empties the settings store and writes that to disk at once. False when the emptied store could
    // not be written (the program then ends with status 1).
    bool applyResetSettings();

    // The device tests in the order in which they are looked for; only the first one given runs.
    const QList<DeviceTest>& deviceTests() const { return m_deviceTests; }
    const DeviceTest* requestedDeviceTest() const;
    // Every device test option given, in list order; more than one is a conflict the runner refuses.
    QStringList requestedDeviceTestOptions() const;
    QString operationName(OperationTestType operation) const { return m_operationNames.value(operation); }
    QString dataName(DataTestType data) const { return m_dataNames.value(data); }

private:
    struct Unprocessed
    {
    };
    explicit CLI(Unprocessed);

    void registerOptions();
    void registerExtraOptions();

    DeviceManager* m_deviceManager = nullptr;
    DeviceTestStarter m_deviceTestStarter;
    QMap<OperationTestType, QString> m_operationNames;
    QMap<DataTestType, QString> m_dataNames;
    QList<DeviceTest> m_deviceTests;
};
