// test-labels: unit
// test-timeout: 180
#include "device/DeviceController.h"
#include "device/DeviceMocked.h"
#include "device/OperationScope.h"
#include "romgen/RomGenerator.h"

#include <QFile>
#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

// Checks that the device controller runs one operation at a time, reports each stage in a fixed
// order and recovers when a reader fails, is swapped or disappears. A typical test keeps the
// controller on the test thread, puts a simulated reader on a shared worker thread and binds the
// two before issuing requests. Results come back through the event loop, so tests wait on signal
// spies or on the controller becoming idle, then compare the signal journal and the reader's
// recorded calls. A held write freezes the worker thread mid-operation, which gives a steady point
// at which to try competing requests. Readers have to be deleted while the worker thread still
// runs, because their deletion is carried out there.
Q_DECLARE_METATYPE(RomGenerator::Kind)

namespace {

// The simulated reader with a record of the slots the front invoked, and a gate that holds a save write inside the
// reader until the test opens it, so the test decides when the reader's operation ends.
class RecordingReader : public DeviceMocked
{
    Q_OBJECT

public:
    using DeviceMocked::DeviceMocked;

    // Slots append to the list on the reader thread while the test thread reads it, so the copy is
    // taken under the lock and the caller gets a snapshot that later calls don't change.
    QStringList calls() const
    {
        QMutexLocker locker(&m_lock);
        return m_calls;
    }
    QByteArray lastLaunchData() const
    {
        QMutexLocker locker(&m_lock);
        return m_lastLaunchData;
    }
    // Set this before requesting the write, since the flag is read once as the slot starts. It
    // stays on after release(), so a further write would be held as well.
    void holdWrites(bool on) { m_holdWrites = on; }
    // Takes the one permit that a held write gives, so each successful wait matches one write. It
    // returns false if no write arrives within 30 seconds, which lets the test fail instead of
    // hanging.
    bool waitUntilHeld() { return m_entered.tryAcquire(1, 30000); }
    void release() { m_gate.release(); }

public slots:
    // When held, the slot opens its own operation before stopping at the gate, then runs the
    // simulated write inside a nesting scope and closes the operation with the result. The journal
    // tests rely on a held write still showing a single start and a single end.
    DataIntegrity writeSave(QByteArray data, qulonglong size) override
    {
        record(QStringLiteral("writeSave"));
        if (m_holdWrites) {
            OperationScope operation(this, DeviceProperties::WriteSave);
            // Signalled only after the operation scope exists, so a test that wakes from
            // waitUntilHeld() knows the reader is already inside its operation.
            m_entered.release();
            // This blocks the whole reader thread, so nothing queued to the reader runs until
            // release(). A blocking call to the reader, including its deletion, must therefore
            // come after the release.
            m_gate.acquire();
            DataIntegrity result;
            {
                const OperationScope::Nesting inner(this);
                result = DeviceMocked::writeSave(data, size);
            }
            return operation.finish(result);
        }
        return DeviceMocked::writeSave(data, size);
    }
    DataIntegrity readSaveAndVerify() override
    {
        record(QStringLiteral("readSaveAndVerify"));
        return DeviceMocked::readSaveAndVerify();
    }
    DataIntegrity readSaveAndRTC() override
    {
        record(QStringLiteral("readSaveAndRTC"));
        return DeviceMocked::readSaveAndRTC();
    }
    // The name and the payload are stored under one lock, so they belong to the same call. The
    // inner block drops the lock before the base launch runs: the mutex is not recursive, and
    // another recording slot called from there would deadlock.
    void launch(DeviceProperties::Command command, QByteArray data, qlonglong size) override
    {
        {
            QMutexLocker locker(&m_lock);
            m_calls << QStringLiteral("launch");
            m_lastLaunchData = data;
        }
        DeviceMocked::launch(command, data, size);
    }
    bool writeSaveJustToArchive(QByteArray data, qulonglong size) override
    {
        record(QStringLiteral("writeSaveJustToArchive"));
        return DeviceMocked::writeSaveJustToArchive(data, size);
    }
    void stopReadGame()
    {
        record(QStringLiteral("stopReadGame"));
        DeviceMocked::stopReadGame();
    }
    bool factoryReset() override
    {
        record(QStringLiteral("factoryReset"));
        return DeviceMocked::factoryReset();
    }

private:
    // Slots call this before their real work, so a call is listed as soon as it begins, even if it
    // is then held or fails.
    void record(const QString& call)
    {
        QMutexLocker locker(&m_lock);
        m_calls << call;
    }

    // Mutable so that the const getters can lock it. It guards the call list and the last launch
    // data.
    mutable QMutex m_lock;
    QStringList m_calls;
    QByteArray m_lastLaunchData;
    std::atomic<bool> m_holdWrites{false};
    // The two semaphores form a handshake: m_entered tells the test that the reader has arrived,
    // and m_gate lets the reader go on. Both start with no permits, so whichever side acquires
    // first waits for the other.
    QSemaphore m_entered;
    QSemaphore m_gate;
};

// Every controller signal in arrival order, as short text.
class Journal : public QObject
{
public:
    // Controller and journal live on the same thread, so these connections are direct and an entry
    // is added while the signal is being emitted. That is why tests may compare entries straight
    // after a call. Numbers are the command's enum value: in the tests below 0 is ReadGame, 2 is
    // ReadSave, 3 is WriteSave and 4 is ReadSignature.
    explicit Journal(DeviceController* controller)
    {
        const auto add = [this](const QString& entry) { entries << entry; };
        connect(controller, &DeviceController::onOperationStart, this,
                [add](DeviceProperties::Command c) { add(QStringLiteral("start %1").arg(int(c))); });
        connect(controller, &DeviceController::onOperationFail, this,
                [add](DeviceProperties::Command c) { add(QStringLiteral("fail %1").arg(int(c))); });
        connect(controller, &DeviceController::onOperationEnd, this,
                [add](DeviceProperties::Command c) { add(QStringLiteral("end %1").arg(int(c))); });
        connect(controller, &DeviceController::onCartridgeConnected, this, [add] { add(QStringLiteral("connected")); });
        connect(controller, &DeviceController::onCartridgeDisconnected, this,
                [add] { add(QStringLiteral("disconnected")); });
        connect(controller, &DeviceController::onCartridgeCameraDetected, this,
                [add] { add(QStringLiteral("camera")); });
        connect(controller, &DeviceController::onCartridgeDataReady, this, [add] { add(QStringLiteral("ready")); });
    }
    QStringList entries;
};

using ReaderPtr = std::unique_ptr<RecordingReader, void (*)(RecordingReader*)>;

} // namespace

class TestDeviceController : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // One worker thread serves the readers of all tests, so a reader left blocked would stall any
    // other reader living there.
    QThread m_thread;

    // Writes the files the reader will find, then hands over a reader that already lives on the
    // worker thread. For the name "readall" it creates a ROM with the suffix of its kind and
    // readall.sav holding 8192 bytes of 's'. With withRom false neither file is written, and the
    // reader comes up without a cartridge.
    ReaderPtr makeReader(RomGenerator::Kind kind, const QString& name, bool withRom = true)
    {
        const QString path = m_dir.filePath(name + QLatin1Char('.') + RomGenerator::fileSuffix(kind));
        if (withRom) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(RomGenerator::generate(kind));
            QFile save(m_dir.filePath(name + QStringLiteral(".sav")));
            if (save.open(QIODevice::WriteOnly))
                save.write(QByteArray(8192, 's'));
        }
        auto* reader = new RecordingReader(QStringLiteral("gb-tessik"), path, false);
        // The delays are cleared while the reader still belongs to the test thread. After
        // moveToThread() its state should be touched on the worker thread, except for members that
        // are locked or atomic.
        reader->setPacketDelayMs(0);
        reader->setEraseDelayMs(0);
        reader->moveToThread(&m_thread);
        // A QObject has to be deleted on the thread it lives on, so the deleter posts the delete
        // there and waits for it. The worker's event loop must be running at that moment. Tests
        // declare the controller before the reader, so the reader goes first and the controller is
        // still there to see it.
        return {reader, [](RecordingReader* r) {
                    if (r)
                        QMetaObject::invokeMethod(
                            r, [r] { delete r; }, Qt::BlockingQueuedConnection);
                }};
    }

    // Binds as the reader discovery does, and waits for the reader's first probe.
    bool bind(DeviceController& controller, RecordingReader* reader)
    {
        // The spy exists before the port is opened, so an early onReady is still counted. wait()
        // only notices signals that arrive during the wait, hence the extra check of the count.
        // The reader must be active before opening, because the controller drops onReady from a
        // reader that isn't.
        QSignalSpy ready(&controller, &DeviceController::onReady);
        controller.connectDeviceSignals(reader);
        controller.setActiveDevice(reader);
        controller.openDevicePort(reader);
        return ready.wait(20000) || ready.count() == 1;
    }

    // Lets every signal the reader has posted so far reach the controller.
    void settle(QObject* reader)
    {
        // The empty call is queued behind whatever the reader already has to do, so when it
        // returns that work is done and its signals are posted. The first processEvents() delivers
        // them, and the second gives a turn to anything their handlers posted.
        QMetaObject::invokeMethod(
            reader, [] {}, Qt::BlockingQueuedConnection);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Runs the functor on the reader's thread and returns only when it has finished, so its effect
    // is in place before the test's next request.
    void emitFromReader(RecordingReader* reader, std::function<void()> emission)
    {
        QMetaObject::invokeMethod(reader, emission, Qt::BlockingQueuedConnection);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_thread.setObjectName(QStringLiteral("ActiveDeviceThread"));
        m_thread.start();
    }

    // wait() is needed after quit(), because destroying a QThread that is still running aborts the
    // program.
    void cleanupTestCase()
    {
        m_thread.quit();
        m_thread.wait();
    }

    void readAllCartridgeDataRunsOneOperationAtATime()
    {
        DeviceController controller;
        auto reader = makeReader(RomGenerator::Kind::GameBoyBatteryRam, QStringLiteral("readall"));
        QVERIFY(bind(controller, reader.get()));
        Journal journal(&controller);
        QSignalSpy dataReady(&controller, &DeviceController::onCartridgeDataReady);

        controller.readAllCartridgeData();
        // The busy state is set before readAllCartridgeData() returns, without waiting for the
        // reader's own start signal. This is what lets the controller refuse the second call
        // below.
        QVERIFY(controller.isOperationInProgress());
        QCOMPARE(controller.getCurrentCommand(), DeviceProperties::ReadGame);
        // ignoreMessage() also acts as a check: the test fails if the message never appears. Each
        // call covers one occurrence, so a message expected several times is registered several
        // times.
        QTest::ignoreMessage(QtWarningMsg, "Cannot execute operation: operation in progress");
        controller.readAllCartridgeData();
        QCOMPARE(journal.entries, QStringList{QStringLiteral("start 0")});

        QVERIFY(dataReady.wait(30000));
        // One request becomes two operations, the game and then the save. The second starts only
        // after the first has ended, and the ready signal follows the end of both.
        QCOMPARE(journal.entries, (QStringList{"start 0", "end 0", "start 2", "end 2", "ready"}));
        QVERIFY(!controller.isOperationInProgress());
        QCOMPARE(controller.getCurrentCommand(), DeviceProperties::Idle);
        const Cartridge::ConstPtr cartridge = reader->getCartridge();
        QCOMPARE(cartridge->romData, RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam));
        QCOMPARE(cartridge->saveData, QByteArray(8192, 's'));
    }

    void saveWrittenThroughControllerReadsBack()
    {
        DeviceController controller;
        auto reader = makeReader(RomGenerator::Kind::GameBoyBatteryRam, QStringLiteral("roundtrip"));
        QVERIFY(bind(controller, reader.get()));
        QSignalSpy end(&controller, &DeviceController::onOperationEnd);
        QSignalSpy fail(&controller, &DeviceController::onOperationFail);

        // The pattern differs from the 's' bytes that makeReader() stored, so reading it back
        // proves the write took place. Values wrap at 256: index 19 gives 247 and index 20 gives
        // 260, stored as 4.
        QByteArray save(8192, '\0');
        for (int i = 0; i < save.size(); ++i)
            save[i] = char(i * 13);
        controller.writeSave(save, qulonglong(save.size()), false);
        QTRY_COMPARE_WITH_TIMEOUT(end.count(), 1, 30000);
        QVERIFY(!controller.isOperationInProgress());

        controller.readSave();
        QTRY_COMPARE_WITH_TIMEOUT(end.count(), 2, 30000);
        QCOMPARE(fail.count(), 0);
        QCOMPARE(reader->getCartridge()->saveData, save);
        QVERIFY(reader->calls().contains(QStringLiteral("readSaveAndVerify")));
    }

    void cartridgeSignalsWaitForOperationEnd()
    {
        DeviceController controller;
        auto reader = makeReader(RomGenerator::Kind::GameBoyBatteryRam, QStringLiteral("deferred"));
        QVERIFY(bind(controller, reader.get()));
        Journal journal(&controller);
        reader->holdWrites(true);

        controller.writeSave(QByteArray(8192, 'w'), 8192, false);
        QVERIFY(reader->waitUntilHeld());
        // The reader thread is held inside the write, so these come from the test thread, as the reader's own.
        QTest::ignoreMessage(QtWarningMsg, "Deferring cartridge signal - operation in progress");
        QTest::ignoreMessage(QtWarningMsg, "Deferring cartridge signal - operation in progress");
        QTest::ignoreMessage(QtWarningMsg, "Deferring cartridge signal - operation in progress");
        QTest::ignoreMessage(QtWarningMsg, "Deferring cartridge signal - operation in progress");
        // A connection is made direct or queued by the thread that emits, not by the thread the
        // reader lives on. Emitted here, the signals reach the controller at once, so the journal
        // can be compared without running the event loop.
        emit reader->onCartridgeDisconnected();
        emit reader->onCartridgeConnected();
        emit reader->onCartridgeConnected();
        emit reader->onCartridgeDataReady();
        QCOMPARE(journal.entries, QStringList{QStringLiteral("start 3")});

        QTest::ignoreMessage(QtInfoMsg, "Replaying deferred cartridge disconnected signal");
        QTest::ignoreMessage(QtInfoMsg, "Replaying deferred cartridge connected signal");
        QTest::ignoreMessage(QtInfoMsg, "Replaying deferred cartridge connected signal");
        QTest::ignoreMessage(QtInfoMsg, "Replaying deferred cartridge data ready signal");
        reader->release();
        QTRY_COMPARE_WITH_TIMEOUT(journal.entries.size(), 6, 30000);
        // Deferred signals come after the end, in the order they arrived, and repeats are kept:
        // the two connected signals are not merged into one.
        QCOMPARE(journal.entries, (QStringList{"start 3", "end 3", "disconnected", "connected", "connected", "ready"}));

        // Idle again: a cartridge signal passes at once.
        emit reader->onCartridgeCameraDetected();
        QCOMPARE(journal.entries.last(), QStringLiteral("camera"));
    }

    void endIsSignalledWhileStillBusy()
    {
        DeviceController controller;
        auto reader = makeReader(RomGenerator::Kind::GameBoyBatteryRam, QStringLiteral("chain"));
        QVERIFY(bind(controller, reader.get()));
        QSignalSpy start(&controller, &DeviceController::onOperationStart);
        QSignalSpy end(&controller, &DeviceController::onOperationEnd);

        bool busyDuringEnd = false;
        bool directAccepted = true;
        int queuedRuns = 0;
        // The direct handler runs inside the emission of the end signal, while the controller
        // still counts as busy. Its readSave() is refused, so the number of starts doesn't change.
        const auto direct = connect(
            &controller, &DeviceController::onOperationEnd, this,
            [&](DeviceProperties::Command c) {
                if (c != DeviceProperties::WriteSave)
                    return;
                busyDuringEnd = controller.isOperationInProgress();
                const int before = start.count();
                controller.readSave();
                directAccepted = start.count() != before;
            },
            Qt::DirectConnection);
        // The queued handler runs on a later pass of the event loop, when the controller is idle,
        // so the same request is accepted. Code that chains operations from the end signal needs
        // this kind of connection.
        const auto queued = connect(
            &controller, &DeviceController::onOperationEnd, this,
            [&](DeviceProperties::Command c) {
                // Without this filter, the end of the chained save read would request another
                // read, and so on without end.
                if (c != DeviceProperties::WriteSave)
                    return;
                ++queuedRuns;
                controller.readSave();
            },
            Qt::QueuedConnection);

        QTest::ignoreMessage(QtWarningMsg, "Cannot execute operation: operation in progress");
        controller.writeSave(QByteArray(8192, 'q'), 8192, true);
        QTRY_COMPARE_WITH_TIMEOUT(end.count(), 2, 30000);
        // Both handlers capture local variables by reference, and the controller is destroyed
        // after those locals, so the connections are cut before the test function ends.
        disconnect(direct);
        disconnect(queued);
        QVERIFY(busyDuringEnd);
        QVERIFY(!directAccepted);
        QCOMPARE(queuedRuns, 1);
        QCOMPARE(start.count(), 2);
        QCOMPARE(start.at(1).at(0).value<DeviceProperties::Command>(), DeviceProperties::ReadSave);
        QCOMPARE(end.at(1).at(0).value<DeviceProperties::Command>(), DeviceProperties::ReadSave);
    }

    // A missing cartridge is noticed before an operation begins, so the failure comes
    // synchronously with neither a start nor an end. Code that waits only for the end signal would
    // not see this case.
    void readSaveWithoutCartridgeOnlyFails()
    {
        DeviceController controller;
        auto reader = makeReader(RomGenerator::Kind::GameBoy, QStringLiteral("nocart"), false);
        QVERIFY(bind(controller, reader.get()));
        QVERIFY(!reader->getCartridge());
        Journal journal(&controller);

        QTest::ignoreMessage(QtCriticalMsg, "Cannot read save: no cartridge present");
        controller.readSave();
        QCOMPARE(journal.entries, QStringList{QStringLiteral("fail 2")});
        QVERIFY(!controller.isOperationInProgress());
    }

    // Unlike a save read, a game read without a cartridge does start, so its failure must be
    // followed by an end or the controller would stay busy. The journal also shows that the save
    // read is not attempted after the failure and that no ready signal is sent.
    void gameReadWithoutCartridgeEndsTheOperation()
    {
        DeviceController controller;
        auto reader = makeReader(RomGenerator::Kind::GameBoy, QStringLiteral("nocartgame"), false);
        QVERIFY(bind(controller, reader.get()));
        Journal journal(&controller);
        QSignalSpy end(&controller, &DeviceController::onOperationEnd);

        controller.readAllCartridgeData();
        QTRY_COMPARE_WITH_TIMEOUT(end.count(), 1, 30000);
        QCOMPARE(journal.entries, (QStringList{"start 0", "fail 0", "end 0"}));
        QVERIFY(!controller.isOperationInProgress());

        QByteArray game = RomGenerator::generate(RomGenerator::Kind::GameBoy);
        // The same command sent through launch() must also finish and leave the controller idle.
        // The count of 2 includes the end from the request above.
        controller.launch(DeviceProperties::ReadGame, &game, game.size());
        QTRY_COMPARE_WITH_TIMEOUT(end.count(), 2, 30000);
        QVERIFY(!controller.isOperationInProgress());
    }

    void readSaveChoosesClockRead_data()
    {
        QTest::addColumn<RomGenerator::Kind>("kind");
        QTest::addColumn<bool>("clockOff");
        QTest::addColumn<QString>("expected");
        QTest::newRow("clock") << RomGenerator::Kind::GameBoyClock << false << QStringLiteral("readSaveAndRTC");
        QTest::newRow("clock-switched-off")
            << RomGenerator::Kind::GameBoyClock << true << QStringLiteral("readSaveAndVerify");
        QTest::newRow("no-clock") << RomGenerator::Kind::GameBoyBatteryRam << false
                                  << QStringLiteral("readSaveAndVerify");
    }

    // The clock read is chosen only when the cartridge has a clock and the flag that turns it off
    // is clear. A clock cartridge with the flag set falls back to readSaveAndVerify, as does one
    // without a clock.
    void readSaveChoosesClockRead()
    {
        QFETCH(RomGenerator::Kind, kind);
        QFETCH(bool, clockOff);
        QFETCH(QString, expected);
        DeviceController controller;
        auto reader = makeReader(kind, QStringLiteral("clock%1").arg(int(clockOff)));
        QVERIFY(bind(controller, reader.get()));
        QCOMPARE(reader->getCartridge()->hasRtc, kind == RomGenerator::Kind::GameBoyClock);
        RecordingReader* r = reader.get();
        emitFromReader(r, [r, clockOff] { r->setOperationFlag(DeviceBase::RtcInSaveFileOff, clockOff); });

        QSignalSpy end(&controller, &DeviceController::onOperationEnd);
        controller.readSave();
        QTRY_VERIFY_WITH_TIMEOUT(!controller.isOperationInProgress(), 30000);
        QVERIFY(reader->calls().contains(expected));
        // Whichever slot did the work, the controller reports the end as ReadSave, so listeners
        // need not know which variant ran.
        QCOMPARE(end.last().at(0).value<DeviceProperties::Command>(), DeviceProperties::ReadSave);
    }

    void writeSaveCarriesEmulatorRequestFlag()
    {
        DeviceController controller;
        auto reader = makeReader(RomGenerator::Kind::GameBoyBatteryRam, QStringLiteral("emulator"));
        QVERIFY(bind(controller, reader.get()));
        RecordingReader* r = reader.get();
        // The flag is read on the reader's own thread. Capturing the local by reference works
        // because the blocking call returns only after the lambda has written it.
        const auto flagOnReaderThread = [r] {
            bool on = false;
            QMetaObject::invokeMethod(
                r, [r, &on] { on = r->testOperationFlag(DeviceBase::EmulatorRequest); }, Qt::BlockingQueuedConnection);
            return on;
        };

        controller.writeSave(QByteArray(8192, 'e'), 8192, true);
        QTRY_VERIFY_WITH_TIMEOUT(!controller.isOperationInProgress(), 30000);
        QVERIFY(flagOnReaderThread());
        // The earlier write left the flag set, so passing false here has to clear it, not merely
        // leave it alone. It also shows that both write paths carry the flag.
        controller.writeSaveAndRTC(QByteArray(8192, 'f'), 8192, false, QByteArray());
        QTRY_VERIFY_WITH_TIMEOUT(!controller.isOperationInProgress(), 30000);
        QVERIFY(!flagOnReaderThread());
        QCOMPARE(reader->getCartridge()->saveData, QByteArray(8192, 'f'));
    }

    void launchCopiesCallerBuffer()
    {
        DeviceController controller;
        auto reader = makeReader(RomGenerator::Kind::GameBoy, QStringLiteral("launch"));
        QVERIFY(bind(controller, reader.get()));
        QSignalSpy end(&controller, &DeviceController::onOperationEnd);
        QSignalSpy fail(&controller, &DeviceController::onOperationFail);

        // A null buffer still reaches the reader, as empty data. The write then fails, but it also
        // ends, so the controller returns to idle.
        controller.launch(DeviceProperties::WriteGame, nullptr, 0);
        QTRY_COMPARE_WITH_TIMEOUT(end.count(), 1, 30000);
        QCOMPARE(fail.count(), 1);
        QVERIFY(reader->calls().contains(QStringLiteral("launch")));
        QCOMPARE(reader->lastLaunchData(), QByteArray());
        QVERIFY(!controller.isOperationInProgress());

        auto buffer = std::make_unique<QByteArray>(2048, 'g');
        controller.launch(DeviceProperties::WriteGame, buffer.get(), 2048);
        // The caller's buffer is destroyed right after the request, while the reader may not have
        // run yet. The 2048 bytes can only arrive intact if launch() took its own copy.
        buffer.reset();
        QTRY_COMPARE_WITH_TIMEOUT(end.count(), 2, 30000);
        QCOMPARE(fail.count(), 1);
        QCOMPARE(reader->lastLaunchData(), QByteArray(2048, 'g'));
        QCOMPARE(reader->getCartridge()->romSize, quint32(2048));
    }

    void completionForAnotherCommandIsIgnored()
    {
        DeviceController controller;
        auto reader = makeReader(RomGenerator::Kind::GameBoyBatteryRam, QStringLiteral("other"));
        QVERIFY(bind(controller, reader.get()));
        reader->holdWrites(true);
        controller.writeSave(QByteArray(8192, 'o'), 8192, false);
        QVERIFY(reader->waitUntilHeld());

        QTest::ignoreMessage(QtWarningMsg, "Completion signal ignored: no matching operation for command: 0");
        // An end for ReadGame arrives while WriteSave is running. The controller compares the
        // command before finishing, so the write stays current until its own end comes.
        emit reader->onOperationEnd(DeviceProperties::ReadGame);
        QVERIFY(controller.isOperationInProgress());
        QCOMPARE(controller.getCurrentCommand(), DeviceProperties::WriteSave);

        reader->release();
        QTRY_VERIFY_WITH_TIMEOUT(!controller.isOperationInProgress(), 30000);
    }

    void secondRequestsWhileRunning()
    {
        DeviceController controller;
        auto reader = makeReader(RomGenerator::Kind::GameBoyBatteryRam, QStringLiteral("requests"));
        QVERIFY(bind(controller, reader.get()));
        reader->holdWrites(true);
        controller.writeSave(QByteArray(8192, 'r'), 8192, false);
        QVERIFY(reader->waitUntilHeld());

        QTest::ignoreMessage(QtWarningMsg, "Cannot execute factoryReset: operation in progress");
        controller.factoryReset();
        QTest::ignoreMessage(QtWarningMsg, "Cannot execute disableLed: operation in progress");
        controller.disableLed();
        QTest::ignoreMessage(QtWarningMsg, "Cannot execute startPeripheral: operation in progress");
        controller.startPeripheral();
        QTest::ignoreMessage(QtWarningMsg, "Cannot execute stopPeripheral: operation in progress");
        controller.stopPeripheral();
        QTest::ignoreMessage(QtWarningMsg, "Cannot execute operation: operation in progress");
        QByteArray data(16, 'x');
        controller.launch(DeviceProperties::WriteGame, &data, 16);
        // Stopping a game read and writing to the archive are not subject to the busy check, so no
        // warning is expected for them. The calls are verified after the release, once the reader
        // thread can work again.
        controller.stopReadGame();
        controller.writeSaveToArchive(QByteArray(8192, 'v'), 8192);

        reader->release();
        QTRY_VERIFY_WITH_TIMEOUT(!controller.isOperationInProgress(), 30000);
        // The controller can become idle before the reader has run the requests that got through,
        // so the call list is read only after settling.
        settle(reader.get());
        const QStringList calls = reader->calls();
        QVERIFY(calls.contains(QStringLiteral("stopReadGame")));
        QVERIFY(calls.contains(QStringLiteral("writeSaveJustToArchive")));
        QVERIFY(!calls.contains(QStringLiteral("factoryReset")));
        QVERIFY(!calls.contains(QStringLiteral("launch")));

        controller.factoryReset();
        settle(reader.get());
        QVERIFY(reader->calls().contains(QStringLiteral("factoryReset")));
        QVERIFY(!controller.isOperationInProgress());
    }

    void switchingReaderDuringOperationEndsIt()
    {
        DeviceController controller;
        auto reader = makeReader(RomGenerator::Kind::GameBoyBatteryRam, QStringLiteral("switch"));
        QVERIFY(bind(controller, reader.get()));
        Journal journal(&controller);
        reader->holdWrites(true);
        controller.writeSave(QByteArray(8192, 's'), 8192, false);
        QVERIFY(reader->waitUntilHeld());
        QTest::ignoreMessage(QtWarningMsg, "Deferring cartridge signal - operation in progress");
        emit reader->onCartridgeDisconnected();

        QTest::ignoreMessage(QtWarningMsg, "Resetting operation state - operation was in progress");
        controller.setActiveDevice(nullptr);
        // Removing the active reader closes its operation with a fail and an end, and only then
        // replays the deferred disconnect. Listeners thus get a complete sequence even though the
        // reader is still inside its write.
        QCOMPARE(journal.entries, (QStringList{"start 3", "fail 3", "end 3", "disconnected"}));
        QVERIFY(!controller.isOperationInProgress());
        QVERIFY(reader->isCancelRequested());

        // The old reader's own end arrives later and changes nothing.
        QTest::ignoreMessage(QtWarningMsg, "Completion signal ignored: no matching operation for command: 3");
        reader->release();
        QTRY_COMPARE_WITH_TIMEOUT(reader->calls().count(QStringLiteral("writeSave")), 1, 30000);
        // The blocking call inside settle() can run only once the held write has returned, so the
        // late end signal has been handled before the journal is checked for extra entries.
        settle(reader.get());
        QCOMPARE(journal.entries.size(), 4);
        QVERIFY(!controller.isOperationInProgress());

        // A new reader is accepted at once.
        controller.disconnectDeviceSignals(reader.get());
        auto next = makeReader(RomGenerator::Kind::GameBoyBatteryRam, QStringLiteral("switchnext"));
        QVERIFY(bind(controller, next.get()));
        controller.readSave();
        QTRY_COMPARE_WITH_TIMEOUT(journal.entries.count(QStringLiteral("end 2")), 1, 30000);
    }

    void readerDestroyedDuringOperationEndsIt()
    {
        DeviceController controller;
        auto reader = makeReader(RomGenerator::Kind::GameBoy, QStringLiteral("destroyed"));
        QVERIFY(bind(controller, reader.get()));
        Journal journal(&controller);

        // The reader has nothing to do for this command and never reports an end.
        controller.launch(DeviceProperties::ReadSignature, nullptr, 0);
        settle(reader.get());
        QVERIFY(controller.isOperationInProgress());

        // The deletion is finished when reset() returns, but the controller may learn of it
        // through the event loop, so the test waits for idle instead of checking at once.
        reader.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!controller.isOperationInProgress(), 30000);
        QCOMPARE(journal.entries, (QStringList{"start 4", "fail 4", "end 4"}));
        controller.setActiveDevice(nullptr);
        QVERIFY(!controller.isOperationInProgress());
    }

    void operationStartedByReaderIsAdopted()
    {
        DeviceController controller;
        auto reader = makeReader(RomGenerator::Kind::GameBoyBatteryRam, QStringLiteral("adopted"));
        QVERIFY(bind(controller, reader.get()));
        Journal journal(&controller);

        QTest::ignoreMessage(QtWarningMsg, "Unexpected operation start from device (state not set synchronously): 2");
        // The slot is invoked directly on the reader, going round the controller, so the start
        // signal arrives with no operation recorded. The controller warns, takes the operation
        // over as its own and lets the matching end close it.
        QMetaObject::invokeMethod(reader.get(), "readSave", Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(journal.entries.size(), 2, 30000);
        QCOMPARE(journal.entries, (QStringList{"start 2", "end 2"}));
        QVERIFY(!controller.isOperationInProgress());
    }

    void signalsFromOtherReadersAreDropped()
    {
        DeviceController controller;
        auto active = makeReader(RomGenerator::Kind::GameBoy, QStringLiteral("active"));
        auto other = makeReader(RomGenerator::Kind::GameBoy, QStringLiteral("inactive"));
        QVERIFY(bind(controller, active.get()));
        // The second reader is connected but never made active, so the controller has to tell the
        // readers apart by sender, not by whether a connection exists.
        controller.connectDeviceSignals(other.get());
        Journal journal(&controller);
        QSignalSpy progress(&controller, &DeviceController::onOperationProgress);
        QSignalSpy ready(&controller, &DeviceController::onReady);

        emit other->onCartridgeConnected();
        emit other->onOperationStart(DeviceProperties::ReadGame);
        emit other->onOperationProgress(DeviceProperties::ReadGame, 50.0f, QByteArray("x"));
        emit other->onReady();
        QVERIFY(journal.entries.isEmpty());
        QCOMPARE(progress.count(), 0);
        QCOMPARE(ready.count(), 0);

        // Progress from the active reader is passed on even though no operation is running, so the
        // only filter seen here is which reader sent it.
        emit active->onOperationProgress(DeviceProperties::ReadGame, 50.0f, QByteArray("x"));
        QCOMPARE(progress.count(), 1);
        controller.disconnectDeviceSignals(other.get());
    }

    void requestsWithoutReaderDoNothing()
    {
        DeviceController controller;
        Journal journal(&controller);
        // Any warning from here on fails the test, so requests without a reader must return
        // silently as well as emit nothing.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        controller.readAllCartridgeData();
        controller.readSave();
        controller.writeSave(QByteArray(4, 'x'), 4, true);
        controller.factoryReset();
        controller.stopReadGame();
        QByteArray data(4, 'x');
        controller.launch(DeviceProperties::ReadGame, &data, 4);
        QVERIFY(journal.entries.isEmpty());
        QVERIFY(!controller.isOperationInProgress());
    }
};

// The guiless main creates a QCoreApplication, which supplies the event loop that queued signals
// and spy waits need, without a display. The moc file is included below because classes with
// Q_OBJECT are defined in this source file.
QTEST_GUILESS_MAIN(TestDeviceController)
#include "tst_devicecontroller.moc"
