/*
 * Runs the hardware test asked for on the command line and turns its outcome into the process exit
 * status: 0 when all passes succeed, 1 when an option is refused or anything fails. start()
 * schedules the run on the event loop; runDeviceTest() checks the options, and performTest() finds
 * a reader, prepares the bytes to write and drives the passes. Each pass posts its work to the
 * reader and waits in a nested event loop, so signals and timers keep running and the reader may
 * vanish between two steps. Every such wait ends in runLoop(), which records a quit request in
 * m_interrupted, and that flag stops the whole test.
 */
#include "device/DeviceTestRunner.h"

#include "device/Cartridge.h"
#include "device/DeviceBase.h"
#include "device/DeviceManager.h"
#include "services/util.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QRandomGenerator64>
#include <QSaveFile>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// Serves both directions: the required source of a write of given data, and the optional
// destination of the bytes a read returns.
const QString testFilePathOption = QStringLiteral("test-file-path");

// Exit codes of the runner's own waits, apart from the statuses the application itself ends its loops with (a quit
// request ends them with 0, an exit with its status).
constexpr int LoopDone = 0x7D01;
// runLoop() treats this as a normal ending, not as an interruption; runOperation() recognises the
// lost reader by the result that never arrived.
constexpr int LoopReaderGone = 0x7D02;

// Held through a shared pointer by the waiting runOperation() and by the calls it posts, so an
// answer that comes after the wait has ended still writes to live memory.
struct OperationResult
{
    // Tells an operation that failed (done, no success) from one that never answered.
    bool done = false;
    bool success = false;
    bool integrity = false;
    QByteArray data;
    QString reason;
};

// Returned by value from the worker thread, which therefore touches none of the waiting caller's
// variables, even if the caller gives up first.
struct FileRead
{
    bool ok = false;
    QByteArray data;
    QString error;
};

// Why a game read that succeeded is still a failed pass: the database does not know the game, or its checksum
// differs.
QString gameMismatchReason(const Cartridge& cartridge, const QByteArray& game)
{
    if (cartridge.romHashMD5.isEmpty()) {
        return QStringLiteral("the game is not in the game database");
    }
    // This hash only feeds the message. The mismatch itself was decided by the caller from the
    // cartridge's isIntegrityVerified flag.
    const QString computed =
        QString::fromLatin1(QCryptographicHash::hash(game, QCryptographicHash::Md5).toHex().toUpper());
    return QStringLiteral("its checksum %1 differs from the game database's %2").arg(computed, cartridge.romHashMD5);
}

} // namespace

DeviceTestRunner::DeviceTestRunner(const CLI* cli, DeviceManager* deviceManager, QObject* parent)
    : QObject(parent), m_cli(cli), m_deviceManager(deviceManager)
{
}

// True means that a test was scheduled, not that it passed; false means there is nothing to run.
// The outcome arrives later, as the exit status of the main loop.
bool DeviceTestRunner::start(const CLI* cli, DeviceManager* deviceManager)
{
    if (!cli || !cli->requestedDeviceTest() || !QCoreApplication::instance()) {
        return false;
    }
    // The application owns the runner in case the timer never fires; otherwise the runner deletes
    // itself after the run.
    auto* runner = new DeviceTestRunner(cli, deviceManager, QCoreApplication::instance());
    // The run has to start from inside the main loop, because QCoreApplication::exit() has no
    // effect before that loop is running.
    QTimer::singleShot(0, runner, [runner] {
        const std::optional<int> status = runner->runDeviceTest();
        runner->deleteLater();
        // Also after a quit request: the main loop is ending then, and a test it cut short did not pass.
        if (status) {
            QCoreApplication::exit(*status);
        }
    });
    return true;
}

// The upper bound in KiB for binary-data-size; anything but a random game gets the save limit.
int DeviceTestRunner::maxRandomSizeKiB(DataTestType data)
{
    return static_cast<int>((data == DataTestType::RandomGame ? Cartridge::MaxRomSize : Cartridge::MaxSaveSize) / 1024);
}

// In bytes, and 0 without a cartridge, which makes prepareWriteData() refuse any random size. With
// a 1 MiB game on a 4 MiB flash cartridge, a game may take 4 MiB.
qint64 DeviceTestRunner::cartridgeCapacity(const Cartridge* cartridge, DataTestType data)
{
    if (!cartridge) {
        return 0;
    }
    switch (data) {
    case DataTestType::Game:
    case DataTestType::RandomGame:
        // A flash cartridge takes a game up to its flash size, whatever the game on it now.
        return std::max<qint64>(cartridge->romSize, cartridge->flashSize);
    case DataTestType::Save:
    case DataTestType::RandomSave:
        return cartridge->saveSize;
    case DataTestType::RTC:
        return Cartridge::GbRtcSize;
    }
    return 0;
}

// Both bounds are inclusive. An absent option yields the default and counts as success; a refused
// one prints the reason and leaves the default in value.
bool DeviceTestRunner::readNumber(const QString& option, int defaultValue, int minimum, int maximum, int& value)
{
    value = defaultValue;
    if (!m_cli->isSet(option)) {
        return true;
    }
    const QString text = m_cli->value(option);
    bool ok = false;
    // toInt() also clears ok when the number does not fit an int, so 99999999999 is refused in the
    // same way as a word.
    const int parsed = text.toInt(&ok, 10);
    if (!ok || parsed < minimum || parsed > maximum) {
        qInfo().noquote() << QStringLiteral("Invalid value for %1: %2 (expected a number from %3 to %4)")
                                 .arg(option, text)
                                 .arg(minimum)
                                 .arg(maximum);
        return false;
    }
    value = parsed;
    return true;
}

// No value means that no test was requested, and start() then leaves the exit status alone.
std::optional<int> DeviceTestRunner::runDeviceTest()
{
    const CLI::DeviceTest* test = m_cli->requestedDeviceTest();
    if (!test) {
        return std::nullopt;
    }
    const QStringList given = m_cli->requestedDeviceTestOptions();
    // The message format supplies the first pair of dashes and the join the others: options a and
    // b print as "--a, --b".
    if (given.size() > 1) {
        qInfo().noquote() << QStringLiteral("Conflicting device test options: --%1 (give only one)")
                                 .arg(given.join(QStringLiteral(", --")));
        return 1;
    }

    // Values that are not numbers, or that no test can use, are refused instead of running no pass and reporting
    // success, or of overflowing the byte count.
    int iterations = 1;
    int delayMs = 5000;
    int sizeKiB = 1024;
    // The size is used only when random data is written. Other tests still have the option
    // checked, against the random game limit, so a malformed value never passes unnoticed.
    const bool randomData = test->data == DataTestType::RandomGame || test->data == DataTestType::RandomSave;
    if (!readNumber(QStringLiteral("iterations"), 1, 1, MaxIterations, iterations) ||
        !readNumber(QStringLiteral("delay"), 5000, 0, MaxDelayMs, delayMs) ||
        !readNumber(QStringLiteral("binary-data-size"), 1024, 1,
                    randomData ? maxRandomSizeKiB(test->data) : maxRandomSizeKiB(DataTestType::RandomGame), sizeKiB)) {
        return 1;
    }
    // Kept because prepareWriteData() shrinks a default size that does not fit, but refuses one
    // the user asked for.
    m_sizeGiven = m_cli->isSet(QStringLiteral("binary-data-size"));
    return performTest(test->operation, test->data, iterations, delayMs, sizeKiB);
}

// The first failed pass ends the run with 1. Bad paths are refused before the wait for a reader,
// so such a mistake shows at once.
int DeviceTestRunner::performTest(const OperationTestType& operation, const DataTestType& data, const int& iterations,
                                  const int& delayMs, const int& sizeKiB)
{
    const QString operationName = m_cli->operationName(operation);
    const QString dataName = m_cli->dataName(data);
    const bool writing = operation == OperationTestType::Write;
    const bool randomData = data == DataTestType::RandomGame || data == DataTestType::RandomSave;

    QString path;
    if (writing && !randomData) {
        if (!m_cli->isSet(testFilePathOption)) {
            qInfo().noquote() << QStringLiteral("Missing required option: test-file-path");
            return 1;
        }
        path = m_cli->value(testFilePathOption);
        // A FIFO or a device would block the read or never end it: refused before anything waits on it.
        const QFileInfo info(path);
        if (!info.isFile()) {
            qInfo().noquote() << QStringLiteral("Failed to read data from file: %1 (%2)")
                                     .arg(path, info.exists() ? QStringLiteral("not a regular file")
                                                              : QStringLiteral("no such file"));
            return 1;
        }
    }

    qInfo().noquote() << QStringLiteral("Running %1 %2 test: %3 iterations, %4ms delay")
                             .arg(operationName, dataName)
                             .arg(iterations)
                             .arg(delayMs);

    DeviceBase* device = getActiveDevice(s_deviceWaitMs);
    if (!device) {
        return 1;
    }
    // The reader can be destroyed while any of the nested loops below runs; the guard then turns
    // null and the next pass stops instead of using a dead pointer.
    QPointer<DeviceBase> guard(device);
    const Cartridge::ConstPtr cartridge = device->getCartridge();

    // Filled once before the loop, so all passes of a write send the same bytes.
    QByteArray writeData;
    if (writing && !prepareWriteData(cartridge.get(), data, sizeKiB, path, writeData)) {
        return 1;
    }

    // The vault copy is part of what a pass promises: a backup that failed fails the test.
    connect(device, &DeviceBase::onSaveBackupFailed, this,
            [this](const QString& vaultFolder) { m_backupFailure = vaultFolder; });

    for (int pass = 1; pass <= iterations; ++pass) {
        qInfo().noquote() << QStringLiteral("%1 %2 data iteration: %3")
                                 .arg(writing ? QStringLiteral("Writing") : QStringLiteral("Reading"), dataName)
                                 .arg(pass);
        if (!guard) {
            qInfo().noquote() << QStringLiteral("Failed to %1 %2 data").arg(operationName, dataName);
            return 1;
        }
        QByteArray readData;
        QString reason;
        const auto [success, integrity] = runOperation(guard, operation, data, writeData, &readData, &reason);
        // Tested before the result, so an interrupted pass prints only the message from runLoop()
        // and fails even if its answer came in time.
        if (m_interrupted) {
            return 1;
        }
        // Integrity can be false on its own for a plain game read: the bytes arrived, but the game
        // did not verify.
        if (!success || !integrity) {
            if (reason.isEmpty()) {
                qInfo().noquote() << QStringLiteral("Failed to %1 %2 data").arg(operationName, dataName);
            } else {
                qInfo().noquote() << QStringLiteral("Failed to %1 %2 data: %3").arg(operationName, dataName, reason);
            }
            return 1;
        }
        // Reached only by a read that passed its checks, so a bad read never replaces the file.
        // Each pass writes to the same path, and the last one remains.
        if (!writing && m_cli->isSet(testFilePathOption) && !saveReadData(m_cli->value(testFilePathOption), readData)) {
            return 1;
        }
        // A failure signalled during the operation is posted to this thread ahead of the
        // operation's result, so it is already recorded when the pass is judged here.
        if (!m_backupFailure.isEmpty()) {
            qInfo().noquote()
                << QStringLiteral("Failed to back up %1 data in the vault folder: %2").arg(dataName, m_backupFailure);
            return 1;
        }
        qInfo().noquote() << QStringLiteral("%1 data %2 successfully")
                                 .arg(dataName, writing ? QStringLiteral("written") : QStringLiteral("read"));
        // The delay follows the last pass too: 3 iterations at 5000 ms spend at least 15 seconds
        // waiting. A quit during it fails the test.
        if (!waitWithEvents(delayMs)) {
            return 1;
        }
    }
    return 0;
}

// On false the reason has already been printed, unless a quit came first, and no pass may run.
bool DeviceTestRunner::prepareWriteData(const Cartridge* cartridge, DataTestType data, int sizeKiB, const QString& path,
                                        QByteArray& writeData)
{
    const qint64 capacity = cartridgeCapacity(cartridge, data);
    if (data == DataTestType::RandomGame || data == DataTestType::RandomSave) {
        // Without a size given, the default is cut to what the cartridge holds.
        const int size = m_sizeGiven ? sizeKiB : static_cast<int>(std::min<qint64>(sizeKiB, capacity / 1024));
        // For a 32768-byte save, the default 1024 KiB becomes 32 and is accepted, while an
        // explicit 64 means 65536 bytes and is refused. A capacity under 1024 bytes cuts the
        // default to 0, which is refused as well. The product is computed in 64 bits so that it
        // cannot overflow.
        if (size <= 0 || qint64(size) * 1024 > capacity) {
            qInfo().noquote() << QStringLiteral("Invalid value for binary-data-size: %1 (the cartridge holds %2 bytes)")
                                     .arg(size)
                                     .arg(capacity);
            return false;
        }
        writeData = generateRandomData(size);
        return true;
    }
    QString error;
    if (!getFileData(path, capacity, writeData, error)) {
        qInfo().noquote() << QStringLiteral("Failed to read data from file: %1 (%2)").arg(path, error);
        return false;
    }
    // An empty file can be read without an error, yet gives nothing to write.
    if (writeData.isEmpty()) {
        qInfo().noquote() << QStringLiteral("Failed to read data from file: %1").arg(path);
        return false;
    }
    return true;
}

// Returns once a reader is active and its cartridge is known, or null after a timeout or a quit
// request. A timeout of 0 or less waits without limit.
DeviceBase* DeviceTestRunner::getActiveDevice(const int& timeoutMs)
{
    qInfo().noquote() << QStringLiteral("Waiting for device to be connected...");
    QElapsedTimer elapsed;
    elapsed.start();
    DeviceBase* device = nullptr;
    Cartridge::ConstPtr cartridge;
    while (!device || !cartridge) {
        if (timeoutMs > 0 && elapsed.elapsed() >= timeoutMs) {
            QStringList heldElsewhere;
            // Only when no reader is active are busy ones listed as the cause; an active reader
            // that merely lacks a cartridge gives the plain timeout message.
            if (m_deviceManager && !m_deviceManager->getActiveDevice()) {
                const QMap<QString, DeviceBase*> readers = m_deviceManager->getDeviceList();
                for (auto it = readers.cbegin(); it != readers.cend(); ++it) {
                    if (it.value() && it.value()->isBusy()) {
                        heldElsewhere.append(it.key());
                    }
                }
            }
            if (heldElsewhere.isEmpty()) {
                qInfo().noquote() << QStringLiteral("Timeout waiting for device connection");
            } else {
                qInfo().noquote() << QStringLiteral("Device in use by another running instance: %1")
                                         .arg(heldElsewhere.join(QStringLiteral(", ")));
            }
            return nullptr;
        }
        if (m_deviceManager) {
            m_deviceManager->searchDevices();
            // Reader and cartridge are both fetched afresh in each round, so a cartridge detected
            // later than its reader still ends the wait, and a reader that went away is not
            // returned.
            device = m_deviceManager->getActiveDevice();
            cartridge = device ? device->getCartridge() : nullptr;
        }
        // A short wait for events rather than a spin: the scan, the port opening and the cartridge probe all
        // arrive as events.
        if ((!device || !cartridge) && !waitWithEvents(20)) {
            return nullptr;
        }
    }
    return device;
}

// Reads on a pool thread while this one keeps handling events, so a slow disk does not block a
// quit request. After an interruption the worker finishes alone, and its result is dropped.
bool DeviceTestRunner::getFileData(const QString& path, qint64 maxBytes, QByteArray& data, QString& error)
{
    QFutureWatcher<FileRead> watcher;
    QEventLoop loop;
    connect(&watcher, &QFutureWatcherBase::finished, &loop, [&loop] { loop.exit(LoopDone); });
    watcher.setFuture(QtConcurrent::run([path, maxBytes] {
        FileRead read;
        read.ok = util::readRegularFile(path, maxBytes, read.data, read.error);
        return read;
    }));
    // A read that finishes just after this check still delivers its signal as an event inside the
    // loop, so the wait cannot miss it.
    if (!watcher.isFinished() && !runLoop(loop)) {
        error = QStringLiteral("interrupted");
        return false;
    }
    const FileRead read = watcher.result();
    data = read.data;
    error = read.error;
    return read.ok;
}

QByteArray DeviceTestRunner::generateRandomData(int sizeKiB)
{
    // The largest accepted size is 2097151 KiB, which makes 2147482624 bytes and still fits an
    // int; one more would overflow the count.
    if (sizeKiB <= 0 || sizeKiB > INT_MAX / 1024) {
        return QByteArray();
    }
    const int count = sizeKiB * 1024;
    // Left uninitialised because the loop below overwrites each byte.
    QByteArray data(count, Qt::Uninitialized);
    QRandomGenerator64* generator = QRandomGenerator64::global();
    for (int i = 0; i < count; ++i) {
        data[i] = static_cast<char>(generator->generate() & 0xFF);
    }
    return data;
}

// Returns success and integrity. When no answer arrives both are false and the output arguments
// stay untouched, so the caller prints its message without a reason.
std::pair<bool, bool> DeviceTestRunner::runOperation(DeviceBase* device, const OperationTestType& operation,
                                                     const DataTestType& data, const QByteArray& writeData,
                                                     QByteArray* readData, QString* reason)
{
    if (!device) {
        return {false, false};
    }
    auto result = std::make_shared<OperationResult>();
    QEventLoop loop;
    // The loop lives on this stack frame. The guard turns null when the function returns, so a
    // late answer does not call exit() on a destroyed loop.
    QPointer<QEventLoop> loopGuard(&loop);

    const bool queued = QMetaObject::invokeMethod(
        device,
        [device, operation, data, writeData, result, loopGuard] {
            DataIntegrity outcome;
            bool integrity = true;
            QString why;
            if (operation == OperationTestType::Read) {
                switch (data) {
                case DataTestType::Game: {
                    outcome = device->readGame();
                    const Cartridge::ConstPtr cartridge = device->getCartridge();
                    // Read after the game, so it reflects the state the read left; a cartridge
                    // that is gone by then counts as not verified.
                    integrity = cartridge && cartridge->isIntegrityVerified;
                    if (outcome.ok && !integrity) {
                        why = cartridge ? gameMismatchReason(*cartridge, outcome.data)
                                        : QStringLiteral("the cartridge was removed");
                    }
                    break;
                }
                case DataTestType::Save:
                case DataTestType::RandomSave:
                    outcome = device->readSaveAndVerify();
                    break;
                case DataTestType::RTC:
                    outcome = device->readRTC();
                    break;
                // Integrity stays true here: random contents are not expected in the game
                // database, so only the read itself has to succeed.
                case DataTestType::RandomGame:
                    outcome = device->readGame();
                    break;
                }
            } else {
                switch (data) {
                case DataTestType::Game:
                case DataTestType::RandomGame:
                    outcome = device->writeGame(writeData, static_cast<qulonglong>(writeData.size()));
                    break;
                case DataTestType::Save:
                case DataTestType::RandomSave:
                    outcome = device->writeSave(writeData, static_cast<qulonglong>(writeData.size()));
                    break;
                case DataTestType::RTC:
                    outcome = device->writeRTC(writeData);
                    break;
                }
            }
            // An empty read is no read: it must neither pass nor replace the file the test writes the bytes to.
            if (operation == OperationTestType::Read && outcome.ok && outcome.data.isEmpty()) {
                outcome.ok = false;
                why = QStringLiteral("the cartridge returned no data");
            }
            // The result crosses back to the GUI thread as a posted call; the wait below may already have ended.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [result, outcome, integrity, why, loopGuard] {
                    // These writes run on the application's thread, which is also the one waiting
                    // below, so the fields need no lock.
                    result->done = true;
                    result->success = outcome.ok;
                    result->integrity = integrity;
                    result->data = outcome.data;
                    result->reason = why;
                    if (loopGuard) {
                        loopGuard->exit(LoopDone);
                    }
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    // Nothing was posted, so no result would ever end the wait.
    if (!queued) {
        return {false, false};
    }

    // Destroying the reader (lost port, shutdown) drops the queued call: stop waiting then.
    const QMetaObject::Connection lost = connect(
        device, &QObject::destroyed, &loop, [&loop] { loop.exit(LoopReaderGone); }, Qt::QueuedConnection);
    // The answer and the reader's destruction both arrive as queued calls, delivered only while
    // the loop runs, so neither exit can come before exec() and be lost.
    if (!result->done) {
        runLoop(loop);
    }
    disconnect(lost);
    // The reader went away or a quit ended the loop; m_interrupted tells the caller which.
    if (!result->done) {
        return {false, false};
    }
    if (readData) {
        *readData = result->data;
    }
    if (reason) {
        *reason = result->reason;
    }
    return {result->success, result->integrity};
}

// QSaveFile writes to a temporary file and replaces the target on commit, so a failed or short
// write leaves an earlier file intact.
bool DeviceTestRunner::saveReadData(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        qCritical() << "Failed to write file:" << path << file.errorString();
        return false;
    }
    return true;
}

// False means that the test must stop. A wait of 0 ms still enters the loop and lets pending
// events run.
bool DeviceTestRunner::waitWithEvents(int milliseconds)
{
    // A quit request ends only the loops running at that moment; a new loop would not notice it
    // and would wait its full time.
    if (m_interrupted) {
        return false;
    }
    QEventLoop loop;
    QTimer::singleShot(std::max(milliseconds, 0), &loop, [&loop] { loop.exit(LoopDone); });
    return runLoop(loop);
}

// Returns true for a lost reader as well as for a finished wait, so runOperation() must check
// whether a result is there.
bool DeviceTestRunner::runLoop(QEventLoop& loop)
{
    const int ending = loop.exec();
    // Any other ending is a quit request for the whole application (it ends every running loop).
    if (ending != LoopDone && ending != LoopReaderGone) {
        // Stays set for the rest of the run, so later waits give up at once.
        m_interrupted = true;
        qInfo().noquote() << QStringLiteral("Device test interrupted");
        return false;
    }
    return true;
}
