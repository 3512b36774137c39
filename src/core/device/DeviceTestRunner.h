#pragma once

#include "device/DataIntegrity.h"
#include "services/CLI.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <utility>

class Cartridge;
class DeviceBase;
class DeviceManager;
class QEventLoop;

// The command line's device tests: waits for a reader with a cartridge, runs one read or write a given number of
// times with a pause between passes, logs every pass and ends the event loop with status 0 or 1, so that the normal
// shutdown still frees the reader in the registry shared with other instances.
//
// It runs on the GUI thread inside the event loop and keeps events flowing while it waits. Every reader call runs on
// the reader's own thread (a queued call whose result is posted back), so it never overlaps the reader's probe timer
// or an operation the interface started.
class DeviceTestRunner : public QObject
{
    Q_OBJECT

public:
    static constexpr int DeviceWaitMs = 5000;
    static constexpr int MaxIterations = 100000;
    static constexpr int MaxDelayMs = 3600000;

    DeviceTestRunner(const CLI* cli, DeviceManager* deviceManager, QObject* parent = nullptr);

    // When the command line names a device test, runs it from the event loop once that starts. True when a test was
    // scheduled.
    static bool start(const CLI* cli, DeviceManager* deviceManager);
    // How long the runners made from now on wait for a reader with a cartridge; for tests of the whole program.
    static void setDeviceWaitTimeout(int milliseconds) { s_deviceWaitMs = milliseconds; }

    // Runs the test option given and answers its exit status; nothing when no test option is set. Two or more test
    // options are refused.
    std::optional<int> runDeviceTest();
    int performTest(const OperationTestType& operation, const DataTestType& data, const int& iterations,
                    const int& delayMs, const int& sizeKiB);
    // Null after the time-out (0 or less: no time-out).
    DeviceBase* getActiveDevice(const int& timeoutMs);
    // The whole file, read on a pool thread, when it is a regular file of at most maxBytes; false with `error` set
    // otherwise.
    bool getFileData(const QString& path, qint64 maxBytes, QByteArray& data, QString& error);
    static QByteArray generateRandomData(int sizeKiB);
    // (success, integrity); the bytes read land in `readData`, and why a pass failed in `reason`.
    std::pair<bool, bool> runOperation(DeviceBase* device, const OperationTestType& operation, const DataTestType& data,
                                       const QByteArray& writeData, QByteArray* readData, QString* reason = nullptr);

    // Largest random test in KiB accepted on the command line, before any cartridge is known.
    static int maxRandomSizeKiB(DataTestType data);
    // How many bytes a write of this kind may carry to the cartridge: its save, game (or flash) or clock size.
    static qint64 cartridgeCapacity(const Cartridge* cartridge, DataTestType data);

    // True once a quit request for the application ended one of the runner's waits.
    bool isInterrupted() const { return m_interrupted; }

private:
    bool readNumber(const QString& option, int defaultValue, int minimum, int maximum, int& value);
    bool prepareWriteData(const Cartridge* cartridge, DataTestType data, int sizeKiB, const QString& path,
                          QByteArray& writeData);
    // Waits for `loop` to be ended by the runner's own code; false when a quit request ended it.
    bool runLoop(QEventLoop& loop);
    bool saveReadData(const QString& path, const QByteArray& data);
    // Keeps the thread's events flowing; false when a quit request ended the wait.
    bool waitWithEvents(int milliseconds);

    static inline int s_deviceWaitMs = DeviceWaitMs;
    const CLI* m_cli = nullptr;
    QPointer<DeviceManager> m_deviceManager;
    bool m_interrupted = false;
    bool m_sizeGiven = false;
    QString m_backupFailure;
};
