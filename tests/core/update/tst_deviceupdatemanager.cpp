// test-labels: unit
#include "UpdateTestSupport.h"
#include "device/DeviceManager.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "update/DFUDevice.h"
#include "update/DFUDeviceManager.h"
#include "update/DeviceUpdateManager.h"
#include "update/UpdateManager.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// Port goes with Serial and OtherPort with OtherSerial, as init() announces them. Some tests then
// bring a reader back at a different port on purpose.
const QString Port = QStringLiteral("ttyACM0");
const QString OtherPort = QStringLiteral("ttyACM1");
const QString ReaderType = QStringLiteral("gb-tessik");
const QString Serial = QStringLiteral("CVGB0001");
const QString OtherSerial = QStringLiteral("CVGB0002");

// Gives the form the tests compare, such as "ttyACM0:1". The number is the enum value: 1 for
// CoreFirmware and 2 for DeviceFirmware.
QString describe(const UpdateItem& item)
{
    return item.portName + u':' + QString::number(item.type);
}

} // namespace

// The queue on a worker thread of its own, beside the real reader and DFU managers on the test's thread. The
// readers' comings and goings are the managers' own signals, emitted here as their scans would.
class TstDeviceUpdateManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, and init() and cleanup() around each test function and
    // each data row, so every row gets a new queue and a new run of the worker thread.
    void initTestCase();
    void init();
    void cleanup();

    void firstItemStartsAtOnceAndBothSplits();
    void itemsRunInOrderEachAfterAReaderIsBack();
    void failedRunDropsTheRestAndReportsOnce();
    void refusedRunEndsTheItemAtOnce_data();
    void refusedRunEndsTheItemAtOnce();
    void rebootReachingNoReaderFailsAtTheBound();
    void noReaderAfterTheRunFailsAtTheBound();
    void runEndingWhileIdleReportsItsOutcome();
    void missingKeyMaterialFailsBeforeTheRebootRequest();
    void itemAcceptedWhileAnIdleRunWaitsStartsAfterIt();
    void returningReaderDecidesTheItem_data();
    void returningReaderDecidesTheItem();
    void uncheckedReaderAfterTheRunFailsAtTheBound();
    void remainingItemsFollowTheReaderToItsNewPort();

private:
    void enqueue(const UpdateItem& item);
    QStringList queue();
    QString current();
    // Everything queued to the worker so far has run and what it emitted has reached this thread.
    void drain();
    void serialReaders(const QStringList& ports);
    // The device pointer is null in both DFU signals, so the queue under test must go by the
    // signal itself. They are emitted on the test's thread; call drain() before comparing what
    // they caused.
    void dfuReaderUp() { emit dfu->onConnected(nullptr); }
    void runEnded(bool success) { emit dfu->onUpdateEnded(nullptr, success); }
    // The reader manager's firmware check of a reader that has come up at port.
    void firmwareChecked(const QString& port, const QString& serial, UpdateMetadata::DeviceUpdateType required)
    {
        // The two version texts are fixed because returningReaderDecidesTheItem() looks for them
        // in the log when the item fails.
        emit devices->onReaderFirmwareChecked(port, ReaderType, serial, required, QStringLiteral("1.2.0+10.0.1"),
                                              QStringLiteral("core 1.0.0, reader 9.6.0"));
    }
    // The reader comes back at its port with firmware that needs nothing more.
    void readerBack(const QString& port, const QString& serial)
    {
        // Listing comes first and the check second. The listing alone does not end a queued item
        // after a successful run; the check does.
        serialReaders({port});
        firmwareChecked(port, serial, UpdateMetadata::NoUpdate);
    }

    // Declared before the two managers that are given its raw pointer, so it is destroyed after
    // them.
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> devices;
    std::unique_ptr<DFUDeviceManager> dfu;
    // One thread object for the whole class, started in init() and stopped in cleanup().
    QThread worker;
    // Valid from init() to cleanup() only. It lives on the worker thread, so its queue and current
    // item are read there through queue() and current().
    DeviceUpdateManager* queueManager = nullptr;
    // These records are filled by lambdas that have the test object as context, so they run on the
    // test's thread and need no lock.
    QStringList started;
    QStringList ended;
    // Grows together with reasons: the same index in both describes one emptying of the queue.
    QList<bool> emptied;
    QList<DeviceUpdateManager::FailureReason> reasons;
    QStringList rebootRequests;
};

void TstDeviceUpdateManager::initTestCase()
{
    // An item is started only when key material is present;
    // missingKeyMaterialFailsBeforeTheRebootRequest() covers the other case.
    SettingsStore::instance()->setValue(SettingsKeys::FIRMWARE_MASTER_SECRET,
                                        QStringLiteral("00112233445566778899aabbccddeeff"));
    SettingsStore::instance()->setValue(SettingsKeys::FIRMWARE_LABEL_SECRET, QStringLiteral("label1"));
    updates = std::make_unique<UpdateManager>();
    devices = std::make_unique<DeviceManager>(updates.get());
    dfu = std::make_unique<DFUDeviceManager>(updates.get());
    // Connected once, because the device manager outlives the single tests. Connecting in init()
    // would record each request several times from the second test on.
    connect(devices.get(), &DeviceManager::onRequestDFUModeEntry, this,
            [this](QString port, UpdateMetadata::DeviceUpdateType type) {
                rebootRequests.append(port + u':' + QString::number(type));
            });
}

void TstDeviceUpdateManager::init()
{
    // The test object is shared by all test functions, so records of the previous one have to go.
    started.clear();
    ended.clear();
    emptied.clear();
    reasons.clear();
    rebootRequests.clear();
    worker.setObjectName(QStringLiteral("WorkerThread"));
    // Created without a parent, as an object with a parent cannot be moved to another thread. The
    // move and the connections are done before the worker starts.
    queueManager = new DeviceUpdateManager(devices.get(), dfu.get());
    queueManager->moveToThread(&worker);
    // The deletion is requested on the worker as it finishes, and QThread carries out such
    // deferred deletions before wait() returns.
    connect(&worker, &QThread::finished, queueManager, &QObject::deleteLater);
    connect(queueManager, &DeviceUpdateManager::onUpdateStarted, this,
            [this](QString port, UpdateMetadata::DeviceUpdateType type) {
                started.append(port + u':' + QString::number(type));
            });
    connect(queueManager, &DeviceUpdateManager::onUpdateEnded, this, [this](UpdateItem item, bool success) {
        ended.append(describe(item) + (success ? QStringLiteral(" ok") : QStringLiteral(" failed")));
    });
    connect(queueManager, &DeviceUpdateManager::onUpdateQueueEmpty, this,
            [this](bool success, DeviceUpdateManager::FailureReason reason) {
                emptied.append(success);
                reasons.append(reason);
            });
    worker.start();
    // Gives the queue its starting picture before an item is added: a reader present at Port, and
    // the serial numbers by which a returning reader is recognised later.
    serialReaders({Port});
    // The checks that offered the updates.
    firmwareChecked(Port, Serial, UpdateMetadata::Both);
    firmwareChecked(OtherPort, OtherSerial, UpdateMetadata::DeviceFirmware);
}

void TstDeviceUpdateManager::cleanup()
{
    worker.quit();
    // A worker that does not stop within 10 seconds fails the test here, instead of leaving a
    // running thread to the next one.
    QVERIFY(worker.wait(10000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    queueManager = nullptr;
}

void TstDeviceUpdateManager::enqueue(const UpdateItem& item)
{
    // The blocking call returns once enqueueUpdate() has run on the worker; drain() then delivers
    // what it emitted, so a test may compare started and ended right after. Must not be called
    // from the worker, which would wait for itself.
    QMetaObject::invokeMethod(
        queueManager, [this, item] { queueManager->enqueueUpdate(item); }, Qt::BlockingQueuedConnection);
    drain();
}

QStringList TstDeviceUpdateManager::queue()
{
    // Filled on the worker while this thread is blocked, which makes the capture by reference
    // valid and keeps the read apart from changes. The item in progress is not in this list; see
    // current().
    QList<UpdateItem> items;
    QMetaObject::invokeMethod(
        queueManager, [this, &items] { items = queueManager->getQueue(); }, Qt::BlockingQueuedConnection);
    QStringList described;
    for (const UpdateItem& item : items)
        described.append(describe(item));
    return described;
}

QString TstDeviceUpdateManager::current()
{
    std::optional<UpdateItem> item;
    QMetaObject::invokeMethod(
        queueManager, [this, &item] { item = queueManager->getCurrentItem(); }, Qt::BlockingQueuedConnection);
    // An empty string means that no item is in progress.
    return item ? describe(*item) : QString();
}

void TstDeviceUpdateManager::drain()
{
    // The empty call waits its turn behind what was posted to the worker before it, so its return
    // shows that those events have run. Timers that have yet to fire are not covered, which is why
    // the tests with a 50 ms bound poll with QTRY_COMPARE.
    QMetaObject::invokeMethod(
        queueManager, [] {}, Qt::BlockingQueuedConnection);
    // Runs the recording lambdas whose signals the worker has queued to this thread.
    QCoreApplication::sendPostedEvents();
}

void TstDeviceUpdateManager::serialReaders(const QStringList& ports)
{
    // The map is the complete list of serial readers, not a change to it: {} means that none is
    // left. The tests use the ports alone, so the devices are null.
    QMap<QString, DeviceBase*> map;
    for (const QString& port : ports)
        map.insert(port, nullptr);
    emit devices->onUpdateConnectedDevices(map, nullptr);
}

void TstDeviceUpdateManager::firstItemStartsAtOnceAndBothSplits()
{
    // Both is split into core firmware, then reader firmware: item 1 starts immediately and item 2
    // stays queued.
    enqueue({Port, UpdateMetadata::Both});
    QCOMPARE(started, QStringList{Port + QStringLiteral(":1")});
    QCOMPARE(current(), Port + QStringLiteral(":1"));
    QCOMPARE(queue(), QStringList{Port + QStringLiteral(":2")});
    QVERIFY(queueManager->isUpdateInProgress());
    // Turns the event loop until the request arrives, so this does not depend on the drain()
    // inside enqueue().
    QTRY_COMPARE(rebootRequests, QStringList{Port + QStringLiteral(":1")});

    // A further item joins the end of the queue and starts nothing while one is in progress.
    enqueue({OtherPort, UpdateMetadata::DeviceFirmware});
    QCOMPARE(started.size(), 1);
    QCOMPARE(queue(), QStringList({Port + QStringLiteral(":2"), OtherPort + QStringLiteral(":2")}));
}

void TstDeviceUpdateManager::itemsRunInOrderEachAfterAReaderIsBack()
{
    enqueue({Port, UpdateMetadata::Both});
    enqueue({OtherPort, UpdateMetadata::DeviceFirmware});
    const QStringList expected{Port + QStringLiteral(":1"), Port + QStringLiteral(":2"),
                               OtherPort + QStringLiteral(":2")};
    // Each pass plays one item through. At index 1, for example, two items have started and one
    // has ended; the successful run and the listed port leave both counts alone, and the firmware
    // check raises ended to 2 and starts the third item.
    for (int index = 0; index < expected.size(); ++index) {
        QCOMPARE(started.size(), index + 1);
        QCOMPARE(started.last(), expected.at(index));
        // The reader reboots: it leaves the serial list and comes up in DFU mode.
        serialReaders({});
        dfuReaderUp();
        runEnded(true);
        drain();
        QCOMPARE(ended.size(), index);
        QCOMPARE(started.size(), index + 1);
        QVERIFY(queueManager->isUpdateInProgress());
        serialReaders({Port});
        drain();
        QCOMPARE(ended.size(), index);
        // The third item was queued for OtherPort, yet its reader is checked at Port. It still
        // counts, because the serial number identifies the reader.
        firmwareChecked(Port, expected.at(index).startsWith(OtherPort) ? OtherSerial : Serial,
                        UpdateMetadata::NoUpdate);
        drain();
        QCOMPARE(ended.size(), index + 1);
        QCOMPARE(ended.last(), expected.at(index) + QStringLiteral(" ok"));
    }
    QCOMPARE(started, expected);
    // Reported once, after the last item, not after each one.
    QCOMPARE(emptied, QList<bool>{true});
    QVERIFY(!queueManager->isUpdateInProgress());
    QCOMPARE(current(), QString());
}

void TstDeviceUpdateManager::failedRunDropsTheRestAndReportsOnce()
{
    enqueue({Port, UpdateMetadata::Both});
    serialReaders({});
    dfuReaderUp();
    runEnded(false);
    // After a failed run the listed reader is enough to end the item; no firmware check is sent
    // here.
    serialReaders({Port});
    drain();
    QCOMPARE(started, QStringList{Port + QStringLiteral(":1")});
    // The dropped second half gets neither a start nor an end of its own.
    QCOMPARE(ended, QStringList{Port + QStringLiteral(":1 failed")});
    QCOMPARE(emptied, QList<bool>{false});
    QCOMPARE(queue(), QStringList());
    QVERIFY(!queueManager->isUpdateInProgress());

    // The next queue starts afresh: every run counts good until one fails.
    enqueue({Port, UpdateMetadata::DeviceFirmware});
    dfuReaderUp();
    runEnded(true);
    readerBack(Port, Serial);
    drain();
    QCOMPARE(emptied, QList<bool>({false, true}));
}

void TstDeviceUpdateManager::refusedRunEndsTheItemAtOnce_data()
{
    // Each row pairs a refusal by the DFU device with the reason the queue must hand on in
    // onUpdateQueueEmpty.
    QTest::addColumn<DFUDevice::Refusal>("refusal");
    QTest::addColumn<DeviceUpdateManager::FailureReason>("reason");
    QTest::newRow("digest") << DFUDevice::Refusal::DigestMismatch << DeviceUpdateManager::FailureReason::DigestMismatch;
    QTest::newRow("not deciphered") << DFUDevice::Refusal::Undecipherable
                                    << DeviceUpdateManager::FailureReason::ImageUndecipherable;
    QTest::newRow("no manifest entry") << DFUDevice::Refusal::NoManifestEntry
                                       << DeviceUpdateManager::FailureReason::NoManifestEntry;
    QTest::newRow("no board revision") << DFUDevice::Refusal::NoBoardRevision
                                       << DeviceUpdateManager::FailureReason::NoBoardRevision;
}

// The refused run wrote nothing: the reader stays as it was, so the item ends at the refusal with its reason, with no
// reader present.
void TstDeviceUpdateManager::refusedRunEndsTheItemAtOnce()
{
    QFETCH(DFUDevice::Refusal, refusal);
    QFETCH(DeviceUpdateManager::FailureReason, reason);

    enqueue({Port, UpdateMetadata::Both});
    serialReaders({});
    dfuReaderUp();
    // The refusal must precede the end of the run. A failed end without one waits for a reader, as
    // the second half of this test shows.
    emit dfu->onRefused(QStringLiteral("5840:4667"), refusal);
    runEnded(false);
    drain();
    QCOMPARE(ended, QStringList{Port + QStringLiteral(":1 failed")});
    QCOMPARE(emptied, QList<bool>{false});
    QCOMPARE(reasons, QList<DeviceUpdateManager::FailureReason>{reason});
    QCOMPARE(queue(), QStringList());
    QVERIFY(!queueManager->isUpdateInProgress());

    // The refusal belonged to that run: the next one that fails waits for its reader and gives no reason.
    enqueue({Port, UpdateMetadata::CoreFirmware});
    dfuReaderUp();
    runEnded(false);
    drain();
    // Still 1 from the refused run: this failure is held back until the serial list names a
    // reader.
    QCOMPARE(emptied.size(), 1);
    serialReaders({Port});
    drain();
    QCOMPARE(emptied, QList<bool>({false, false}));
    QCOMPARE(reasons.last(), DeviceUpdateManager::FailureReason::Unspecified);
}

void TstDeviceUpdateManager::rebootReachingNoReaderFailsAtTheBound()
{
    // The short bound is set on the worker before the item starts, and lasts only for this test's
    // queue object.
    QMetaObject::invokeMethod(
        queueManager, [this] { queueManager->setRebootTimeout(50); }, Qt::BlockingQueuedConnection);
    LogCapture log;
    enqueue({Port, UpdateMetadata::Both});
    // No DFU reader is announced, so the timer alone ends the item; polling gives it time to fire.
    QTRY_COMPARE(emptied, QList<bool>{false});
    QCOMPARE(ended, QStringList{Port + QStringLiteral(":1 failed")});
    QCOMPARE(started.size(), 1);
    QVERIFY(!queueManager->isUpdateInProgress());
    QVERIFY(log.contains(QStringLiteral("reboot request reached no reader")));

    // The queue takes the next item as usual after a failure at the bound.
    QMetaObject::invokeMethod(
        queueManager, [this] { queueManager->setRebootTimeout(DeviceUpdateManager::RebootTimeoutMs); },
        Qt::BlockingQueuedConnection);
    // With the normal bound back in force, this item is not up against 50 ms while the test
    // announces the DFU reader.
    enqueue({Port, UpdateMetadata::CoreFirmware});
    dfuReaderUp();
    runEnded(true);
    readerBack(Port, Serial);
    drain();
    QCOMPARE(emptied, QList<bool>({false, true}));
}

void TstDeviceUpdateManager::noReaderAfterTheRunFailsAtTheBound()
{
    QMetaObject::invokeMethod(
        queueManager, [this] { queueManager->setReturnTimeout(50); }, Qt::BlockingQueuedConnection);
    LogCapture log;
    enqueue({Port, UpdateMetadata::Both});
    // From here on no serial reader is announced again, so after the successful run only the
    // return bound can end the item.
    serialReaders({});
    dfuReaderUp();
    runEnded(true);
    QTRY_COMPARE(emptied, QList<bool>{false});
    QCOMPARE(ended, QStringList{Port + QStringLiteral(":1 failed")});
    // The second half of Both is dropped, though the run itself reported success.
    QCOMPARE(started.size(), 1);
    QVERIFY(!queueManager->isUpdateInProgress());
    QVERIFY(log.contains(QStringLiteral("no reader came back")));
}

void TstDeviceUpdateManager::runEndingWhileIdleReportsItsOutcome()
{
    // No item is queued, as when a run was begun outside the queue. Port is still listed from
    // init(), so the outcome is reported without waiting for a reader.
    for (const bool success : {true, false}) {
        // Both passes share one queue object, so the first report must not count in the second.
        emptied.clear();
        runEnded(success);
        drain();
        QCOMPARE(emptied, QList<bool>{success});
        QCOMPARE(started, QStringList());
        QVERIFY(!queueManager->isUpdateInProgress());
    }
}

void TstDeviceUpdateManager::missingKeyMaterialFailsBeforeTheRebootRequest()
{
    SettingsStore* settings = SettingsStore::instance();
    const QString secret = settings->getString(SettingsKeys::FIRMWARE_MASTER_SECRET, QString());
    settings->setValue(SettingsKeys::FIRMWARE_MASTER_SECRET, QString());
    LogCapture log;
    enqueue({Port, UpdateMetadata::Both});
    drain();
    // Restored before the first comparison: a failing QCOMPARE returns from the function at once,
    // and the tests that follow need the setting.
    settings->setValue(SettingsKeys::FIRMWARE_MASTER_SECRET, secret);
    // The item ends as failed without having started, and no reboot is requested, so the reader is
    // left in its normal mode.
    QCOMPARE(started, QStringList());
    QCOMPARE(rebootRequests, QStringList());
    QCOMPARE(ended, QStringList{Port + QStringLiteral(":1 failed")});
    QCOMPARE(emptied, QList<bool>{false});
    QVERIFY(!queueManager->isUpdateInProgress());
    QVERIFY(log.contains(QStringLiteral("no firmware key material")));
}

void TstDeviceUpdateManager::itemAcceptedWhileAnIdleRunWaitsStartsAfterIt()
{
    // With the list empty, the end of the idle run is held until a reader is listed; the new item
    // has to wait behind it.
    serialReaders({});
    runEnded(true);
    drain();
    enqueue({Port, UpdateMetadata::DeviceFirmware});
    QCOMPARE(started, QStringList());
    QCOMPARE(current(), QString());
    serialReaders({Port});
    drain();
    // The idle run has no queued item behind it, so its port is empty and the text begins with the
    // colon. Its end is what lets the accepted item start.
    QCOMPARE(ended, QStringList{QStringLiteral(":1 ok")});
    QCOMPARE(started, QStringList{Port + QStringLiteral(":2")});
    QCOMPARE(current(), Port + QStringLiteral(":2"));
    QVERIFY(queueManager->isUpdateInProgress());
}

void TstDeviceUpdateManager::returningReaderDecidesTheItem_data()
{
    QTest::addColumn<UpdateMetadata::DeviceUpdateType>("item");
    QTest::addColumn<QString>("returnPort");
    QTest::addColumn<UpdateMetadata::DeviceUpdateType>("stillRequired");
    QTest::addColumn<bool>("inDfuMode");
    QTest::addColumn<bool>("success");

    // The outcome depends on whether the item's own part is still required. After a core update,
    // DeviceFirmware remaining is success, while Both still includes the core and is failure.
    QTest::newRow("core updated") << UpdateMetadata::CoreFirmware << Port << UpdateMetadata::DeviceFirmware << false
                                  << true;
    QTest::newRow("reader firmware updated at another port")
        << UpdateMetadata::DeviceFirmware << OtherPort << UpdateMetadata::NoUpdate << false << true;
    QTest::newRow("old core") << UpdateMetadata::CoreFirmware << Port << UpdateMetadata::Both << false << false;
    QTest::newRow("old reader firmware") << UpdateMetadata::DeviceFirmware << Port << UpdateMetadata::DeviceFirmware
                                         << false << false;
    // Here the DFU signal decides and no check for this serial number is sent, so the
    // stillRequired column is not used.
    QTest::newRow("still in DFU mode") << UpdateMetadata::CoreFirmware << Port << UpdateMetadata::NoUpdate << true
                                       << false;
}

void TstDeviceUpdateManager::returningReaderDecidesTheItem()
{
    QFETCH(UpdateMetadata::DeviceUpdateType, item);
    QFETCH(QString, returnPort);
    QFETCH(UpdateMetadata::DeviceUpdateType, stillRequired);
    QFETCH(bool, inDfuMode);
    QFETCH(bool, success);

    LogCapture log;
    enqueue({Port, item});
    serialReaders({});
    dfuReaderUp();
    runEnded(true);
    // The engine's word alone, and another reader's check, decide nothing.
    serialReaders({returnPort});
    firmwareChecked(returnPort, OtherSerial, UpdateMetadata::NoUpdate);
    drain();
    QCOMPARE(ended, QStringList());
    QVERIFY(queueManager->isUpdateInProgress());

    // Either the reader shows up in DFU mode again, which fails the item, or its own check arrives
    // and is judged by what it still requires.
    if (inDfuMode)
        dfuReaderUp();
    else
        firmwareChecked(returnPort, Serial, stillRequired);
    drain();
    const QString outcome = success ? QStringLiteral(" ok") : QStringLiteral(" failed");
    QCOMPARE(ended, QStringList{Port + u':' + QString::number(item) + outcome});
    QCOMPARE(emptied, QList<bool>{success});
    QVERIFY(!queueManager->isUpdateInProgress());
    // A failure decided by the check must log both the versions found and the version offered.
    if (!success && !inDfuMode) {
        QVERIFY(log.contains(QStringLiteral("core 1.0.0, reader 9.6.0")));
        QVERIFY(log.contains(QStringLiteral("1.2.0+10.0.1")));
    }
}

void TstDeviceUpdateManager::uncheckedReaderAfterTheRunFailsAtTheBound()
{
    QMetaObject::invokeMethod(
        queueManager, [this] { queueManager->setReturnTimeout(50); }, Qt::BlockingQueuedConnection);
    LogCapture log;
    enqueue({Port, UpdateMetadata::CoreFirmware});
    serialReaders({});
    dfuReaderUp();
    runEnded(true);
    // The reader is listed but its firmware check never comes. Being present is not enough, so the
    // return bound ends the item, with a different log message from the case where no reader came
    // back.
    serialReaders({Port});
    QTRY_COMPARE(emptied, QList<bool>{false});
    QCOMPARE(ended, QStringList{Port + QStringLiteral(":1 failed")});
    QVERIFY(log.contains(QStringLiteral("confirmed its new firmware")));
}

void TstDeviceUpdateManager::remainingItemsFollowTheReaderToItsNewPort()
{
    enqueue({Port, UpdateMetadata::Both});
    enqueue({OtherPort, UpdateMetadata::DeviceFirmware});
    serialReaders({});
    dfuReaderUp();
    runEnded(true);
    // The same serial number turns up at a third port, which no queued item names.
    readerBack(QStringLiteral("ttyACM2"), Serial);
    drain();
    // The waiting second half is moved to ttyACM2 and started there, while the item of the other
    // reader keeps OtherPort.
    QCOMPARE(started, QStringList({Port + QStringLiteral(":1"), QStringLiteral("ttyACM2:2")}));
    QCOMPARE(queue(), QStringList{OtherPort + QStringLiteral(":2")});
}

// Supplies a QCoreApplication without a GUI, which the queued signals and QTRY_COMPARE need. The
// moc file is included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstDeviceUpdateManager)
#include "tst_deviceupdatemanager.moc"
