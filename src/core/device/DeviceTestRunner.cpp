#include "device/DeviceTestRunner.h"

#include "device/Cartridge.h"
#include "device/DeviceBase.h"
#include "device/DeviceManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator64>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

const QString testFilePathOption = QStringLiteral("test-file-path");

// Exit codes of the runner's own waits; a quit request for the application ends them with 0 (or -1 when it came
// before the wait).
constexpr int LoopDone = 1;
constexpr int LoopReaderGone = 2;

struct OperationResult
{
    bool done = false;
    bool success = false;
    bool integrity = false;
    QByteArray data;
};

} // namespace

DeviceTestRunner::DeviceTestRunner(const CLI* cli, DeviceManager* deviceManager, QObject* parent)
    : QObject(parent), m_cli(cli), m_deviceManager(deviceManager)
{
}

bool DeviceTestRunner::start(const CLI* cli, DeviceManager* deviceManager)
{
    if (!cli || !cli->requestedDeviceTest() || !QCoreApplication::instance()) {
        return false;
    }
    auto* runner = new DeviceTestRunner(cli, deviceManager, QCoreApplication::instance());
    QTimer::singleShot(0, runner, [runner] {
        const std::optional<int> status = runner->runDeviceTest();
        runner->deleteLater();
        // After a quit request the loop is already ending with its own status.
        if (status && !runner->isInterrupted()) {
            QCoreApplication::exit(*status);
        }
    });
    return true;
}

int DeviceTestRunner::maxRandomSizeKiB(DataTestType data)
{
    return static_cast<int>((data == DataTestType::RandomGame ? Cartridge::MaxRomSize : Cartridge::MaxSaveSize) / 1024);
}

bool DeviceTestRunner::readNumber(const QString& option, int defaultValue, int minimum, int maximum, int& value)
{
    value = defaultValue;
    if (!m_cli->isSet(option)) {
        return true;
    }
    const QString text = m_cli->value(option);
    bool ok = false;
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

std::optional<int> DeviceTestRunner::runDeviceTest()
{
    const CLI::DeviceTest* test = m_cli->requestedDeviceTest();
    if (!test) {
        return std::nullopt;
    }

    // Values that are not numbers, or that no test can use, are refused instead of running no pass and reporting
    // success, or of overflowing the byte count.
    int iterations = 1;
    int delayMs = 5000;
    int sizeKiB = 1024;
    const bool randomData = test->data == DataTestType::RandomGame || test->data == DataTestType::RandomSave;
    if (!readNumber(QStringLiteral("iterations"), 1, 1, MaxIterations, iterations) ||
        !readNumber(QStringLiteral("delay"), 5000, 0, MaxDelayMs, delayMs) ||
        !readNumber(QStringLiteral("binary-data-size"), 1024, 1,
                    randomData ? maxRandomSizeKiB(test->data) : maxRandomSizeKiB(DataTestType::RandomGame), sizeKiB)) {
        return 1;
    }
    return performTest(test->operation, test->data, iterations, delayMs, sizeKiB);
}

int DeviceTestRunner::performTest(const OperationTestType& operation, const DataTestType& data, const int& iterations,
                                  const int& delayMs, const int& sizeKiB)
{
    const QString operationName = m_cli->operationName(operation);
    const QString dataName = m_cli->dataName(data);
    const bool writing = operation == OperationTestType::Write;

    QByteArray writeData;
    if (writing) {
        if (data == DataTestType::RandomGame || data == DataTestType::RandomSave) {
            writeData = generateRandomData(sizeKiB);
        } else if (!m_cli->isSet(testFilePathOption)) {
            qInfo().noquote() << QStringLiteral("Missing required option: test-file-path");
            return 1;
        } else {
            const QString path = m_cli->value(testFilePathOption);
            writeData = getFileData(path);
            if (writeData.isEmpty()) {
                qInfo().noquote() << QStringLiteral("Failed to read data from file: %1").arg(path);
                return 1;
            }
        }
    }

    qInfo().noquote() << QStringLiteral("Running %1 %2 test: %3 iterations, %4ms delay")
                             .arg(operationName, dataName)
                             .arg(iterations)
                             .arg(delayMs);

    DeviceBase* device = getActiveDevice(DeviceWaitMs);
    if (!device) {
        return 1;
    }
    QPointer<DeviceBase> guard(device);

    for (int pass = 1; pass <= iterations; ++pass) {
        qInfo().noquote() << QStringLiteral("%1 %2 data iteration: %3")
                                 .arg(writing ? QStringLiteral("Writing") : QStringLiteral("Reading"), dataName)
                                 .arg(pass);
        if (!guard) {
            qInfo().noquote() << QStringLiteral("Failed to %1 %2 data").arg(operationName, dataName);
            return 1;
        }
        QByteArray readData;
        const auto [success, integrity] = runOperation(guard, operation, data, writeData, &readData);
        if (m_interrupted) {
            return 1;
        }
        if (!success || !integrity) {
            qInfo().noquote() << QStringLiteral("Failed to %1 %2 data").arg(operationName, dataName);
            return 1;
        }
        if (!writing && m_cli->isSet(testFilePathOption) && !saveReadData(m_cli->value(testFilePathOption), readData)) {
            return 1;
        }
        qInfo().noquote() << QStringLiteral("%1 data %2 successfully")
                                 .arg(dataName, writing ? QStringLiteral("written") : QStringLiteral("read"));
        if (!waitWithEvents(delayMs)) {
            return 1;
        }
    }
    return 0;
}

DeviceBase* DeviceTestRunner::getActiveDevice(const int& timeoutMs)
{
    qInfo().noquote() << QStringLiteral("Waiting for device to be connected...");
    QElapsedTimer elapsed;
    elapsed.start();
    DeviceBase* device = nullptr;
    Cartridge::ConstPtr cartridge;
    while (!device || !cartridge) {
        if (timeoutMs > 0 && elapsed.elapsed() >= timeoutMs) {
            qInfo().noquote() << QStringLiteral("Timeout waiting for device connection");
            return nullptr;
        }
        if (m_deviceManager) {
            m_deviceManager->searchDevices();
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

QByteArray DeviceTestRunner::getFileData(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical() << "Failed to open file:" << path;
        return QByteArray();
    }
    return file.readAll();
}

QByteArray DeviceTestRunner::generateRandomData(int sizeKiB)
{
    if (sizeKiB <= 0 || sizeKiB > INT_MAX / 1024) {
        return QByteArray();
    }
    const int count = sizeKiB * 1024;
    QByteArray data(count, Qt::Uninitialized);
    QRandomGenerator64* generator = QRandomGenerator64::global();
    for (int i = 0; i < count; ++i) {
        data[i] = static_cast<char>(generator->generate() & 0xFF);
    }
    return data;
}

std::pair<bool, bool> DeviceTestRunner::runOperation(DeviceBase* device, const OperationTestType& operation,
                                                     const DataTestType& data, const QByteArray& writeData,
                                                     QByteArray* readData)
{
    if (!device) {
        return {false, false};
    }
    auto result = std::make_shared<OperationResult>();
    QEventLoop loop;
    QPointer<QEventLoop> loopGuard(&loop);

    const bool queued = QMetaObject::invokeMethod(
        device,
        [device, operation, data, writeData, result, loopGuard] {
            DataIntegrity outcome;
            bool integrity = true;
            if (operation == OperationTestType::Read) {
                switch (data) {
                case DataTestType::Game: {
                    outcome = device->readGame();
                    const Cartridge::ConstPtr cartridge = device->getCartridge();
                    integrity = cartridge && cartridge->isIntegrityVerified;
                    break;
                }
                case DataTestType::Save:
                case DataTestType::RandomSave:
                    outcome = device->readSaveAndVerify();
                    break;
                case DataTestType::RTC:
                    outcome = device->readRTC();
                    break;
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
            // The result crosses back to the GUI thread as a posted call; the wait below may already have ended.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [result, outcome, integrity, loopGuard] {
                    result->done = true;
                    result->success = outcome.ok;
                    result->integrity = integrity;
                    result->data = outcome.data;
                    if (loopGuard) {
                        loopGuard->exit(LoopDone);
                    }
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    if (!queued) {
        return {false, false};
    }

    // Destroying the reader (lost port, shutdown) drops the queued call: stop waiting then.
    const QMetaObject::Connection lost = connect(
        device, &QObject::destroyed, &loop, [&loop] { loop.exit(LoopReaderGone); }, Qt::QueuedConnection);
    if (!result->done) {
        const int ending = loop.exec();
        if (ending != LoopDone && ending != LoopReaderGone) {
            m_interrupted = true;
        }
    }
    disconnect(lost);
    if (!result->done) {
        return {false, false};
    }
    if (readData) {
        *readData = result->data;
    }
    return {result->success, result->integrity};
}

bool DeviceTestRunner::saveReadData(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        qCritical() << "Failed to write file:" << path << file.errorString();
        return false;
    }
    return true;
}

bool DeviceTestRunner::waitWithEvents(int milliseconds)
{
    if (m_interrupted) {
        return false;
    }
    QEventLoop loop;
    QTimer::singleShot(std::max(milliseconds, 0), &loop, [&loop] { loop.exit(LoopDone); });
    // Any other ending is a quit request for the whole application (it ends every running loop).
    if (loop.exec() != LoopDone) {
        m_interrupted = true;
        qInfo().noquote() << QStringLiteral("Device test interrupted");
        return false;
    }
    return true;
}
