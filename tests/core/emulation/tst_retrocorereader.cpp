// test-labels: integration
// test-timeout: 180
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "emulation/AudioDevice.h"
#include "emulation/RetroCore.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ReaderEmulator.h"
#include "support/UmockdevTestbed.h"
#include "support/emulation/FakeEmulatorView.h"
#include "update/UpdateManager.h"

#include "RetroCoreRig.h"
#include "support/ConnectionWarnings.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace RetroCoreRig;

namespace {

// Upper limit for one wait on the bench, in milliseconds. A wait ends as soon as its condition
// holds, so the full time is spent only on a failure.
constexpr int FindTimeoutMs = 20000;

// A simulated reader and the emulator that answers for it. An empty tty means the bench could not
// add the reader; its emulator then exists but was never started.
struct PluggedReader
{
    QString tty;
    std::unique_ptr<ReaderEmulator> emulator;
};

} // namespace

// Saves travelling from the core to a cartridge over the wire: real serial readers on the umockdev bench, served by
// the reader emulator, with and without the clock block, and the SN reader's save handed to the core before its game.
class TstRetroCoreReader : public QObject
{
    Q_OBJECT

private slots:
    void init() { failOnConnectionWarnings(); }
    void initTestCase();
    void cleanupTestCase();
    void saveReachesCartridgeWithClockFromFirmware95();
    void snReaderHandsSaveBeforeGame();
    void cameraPicturesReachCoreAfterEachRun();

private:
    PluggedReader plug(quint16 productId, const QString& serial, int firmwareMinor,
                       const ReaderEmulator::CartridgeImage& cartridge);
    QStringList testCoreLog() const { return readLines(mDir.filePath(QStringLiteral("testcore.log"))); }
    // The namespace has to be spelled out, as the plain name would find this member and call it
    // without end.
    void settleView() { RetroCoreRig::settleView(mView.get()); }

    QTemporaryDir mDir;
    // Declared before mReaders and so destroyed after them: the emulators work on file descriptors
    // that belong to the bench.
    std::unique_ptr<UmockdevTestbed> mBed;
    // Grows during the tests. Its entries may move when it does, but each emulator stays where it
    // is on the heap.
    std::vector<PluggedReader> mReaders;
    std::unique_ptr<UpdateManager> mUpdates;
    std::unique_ptr<DeviceManager> mManager;
    std::unique_ptr<FakeEmulatorView> mView;
    // What the cartridge in the first two readers holds at the start; the expected result of the
    // write is put together from it.
    QByteArray mSave;
    QByteArray mClock;
    EventLog mLog;
};

PluggedReader TstRetroCoreReader::plug(quint16 productId, const QString& serial, int firmwareMinor,
                                       const ReaderEmulator::CartridgeImage& cartridge)
{
    PluggedReader reader;
    reader.tty = mBed->addReader({0x16D0, productId, serial});
    // The product id picks the protocol: 0x123E speaks the streaming dialect, any other id the
    // legacy one.
    reader.emulator = std::make_unique<ReaderEmulator>(productId == 0x123E ? ReaderEmulator::Dialect::Streaming
                                                                           : ReaderEmulator::Dialect::Legacy);
    ReaderEmulator::FirmwareVersions firmware;
    // The major version is fixed, so the argument alone sets the two readers apart: 4 gives
    // firmware 9.4 and 5 gives 9.5.
    firmware.readerMajor = 9;
    firmware.readerMinor = firmwareMinor;
    reader.emulator->setFirmware(firmware);
    reader.emulator->setCartridge(cartridge);
    // Started last, with firmware and cartridge in place, so the very first request already gets
    // the right answers.
    if (!reader.tty.isEmpty())
        reader.emulator->start(mBed->masterFd(reader.tty));
    return reader;
}

void TstRetroCoreReader::initTestCase()
{
    failOnConnectionWarnings();
    QThread::currentThread()->setObjectName(QStringLiteral("GUI"));
    QVERIFY(mDir.isValid());
    // The umockdev library has to be preloaded when the process starts, so it can only be checked
    // here and not switched on.
    QVERIFY2(UmockdevTestbed::isPreloadActive(), "the umockdev preload is not active");
    mBed = std::make_unique<UmockdevTestbed>();
    QVERIFY(mBed->isValid());

    // Larger than the 8192 bytes the core will hold, so the test can tell the part that comes back
    // from the core from the part that must stay as it was.
    mSave = patternedSave(32768, 9);
    mClock = QByteArray::fromHex("0c1e05010000");
    ReaderEmulator::CartridgeImage clock;
    clock.platform = ReaderEmulator::Platform::GameBoy;
    clock.image = RomGenerator::generate(RomGenerator::Kind::GameBoyClock);
    clock.save = mSave;
    clock.rtc = mClock;
    // Two readers with the same product and the same cartridge. Only the firmware's minor version
    // and the serial differ, so a difference in clock handling comes from the firmware.
    mReaders.push_back(plug(0x123D, QStringLiteral("CVRTC00094"), 4, clock));
    mReaders.push_back(plug(0x123D, QStringLiteral("CVRTC00095"), 5, clock));
    for (const PluggedReader& reader : mReaders)
        QVERIFY(!reader.tty.isEmpty());

    SettingsStore::instance()->setValue(SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::GbTessik),
                                        3);
    SettingsStore::instance()->setValue(SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::SnTessik),
                                        8);
    const QString log = mDir.filePath(QStringLiteral("testcore.log"));
    chooseTestCore(VidPidPairs::GbTessik, log);
    // Both platforms use the same core and write to one log, so testCoreLog() covers the readers
    // of all tests.
    chooseTestCore(VidPidPairs::SnTessik, log);
    setTestCoreOption(QStringLiteral("testcore_save"), QStringLiteral("rtc"));
    // Makes the core alter its save during play. Without a change there would be nothing to write
    // back, and the first test would wait in vain.
    setTestCoreOption(QStringLiteral("testcore_save_change"), QStringLiteral("3"));

    mUpdates = std::make_unique<UpdateManager>();
    mManager = std::make_unique<DeviceManager>(mUpdates.get());
    mView = std::make_unique<FakeEmulatorView>();
    captureMessages(&mLog);
    RetroCore* core = RetroCore::instance();
    core->setup(mManager.get(), mView.get());
    // The main window loads the core of every reader that becomes active.
    connect(
        mManager.get(), &DeviceManager::onActiveDeviceChanged, core, [core] { core->init(); }, Qt::QueuedConnection);
    // Searching starts only after the core is set up and connected, so that the first reader found
    // also gets its core loaded.
    mManager->startTimer();
    // The device pointer is tested first because it stays null until a reader is found; the
    // properties arrive later still.
    QTRY_VERIFY_WITH_TIMEOUT(mManager->getActiveDevice() && mManager->getActiveDevice()->propertiesRead(),
                             FindTimeoutMs);
}

void TstRetroCoreReader::cleanupTestCase()
{
    // The readers leave while their thread still runs, so everything they hand back to it is released there.
    const QPointer<DeviceBase> last = mManager ? mManager->getActiveDevice() : nullptr;
    // Readers already pulled out by a test have a stopped emulator and are passed over, so none is
    // removed twice.
    for (PluggedReader& reader : mReaders) {
        if (reader.emulator->isRunning()) {
            reader.emulator->stop();
            mBed->removeReader(reader.tty);
        }
    }
    if (mManager) {
        // Two separate waits: first the manager lets go of the device, then the QPointer turns
        // null once the object itself is deleted. Both keep the event loop running, which a
        // deferred deletion needs.
        QTRY_VERIFY_WITH_TIMEOUT(!mManager->getActiveDevice(), FindTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(last.isNull(), FindTimeoutMs);
        mManager->stopTimer();
    }
    stopHost();
}

void TstRetroCoreReader::saveReachesCartridgeWithClockFromFirmware95()
{
    RetroCore* core = RetroCore::instance();
    DeviceController* controller = mManager->getDeviceController();
    // One round for each reader plugged in so far. Which of them comes first is left open; each
    // round looks at the active reader and expects what its firmware calls for.
    for (int round = 0; round < 2; ++round) {
        DeviceBase* reader = mManager->getActiveDevice();
        QVERIFY(reader);
        QTRY_VERIFY_WITH_TIMEOUT(reader->propertiesRead(), FindTimeoutMs);
        // The major version is 9 for both, so the minor one decides: 9.4 writes the save alone,
        // 9.5 the save and the clock.
        const bool withClock = reader->getDeviceFirmwareVersion().minor >= 5;
        // The port name is what the manager's device and the bench's entry have in common, so it
        // leads to the emulator behind the active reader.
        const auto found = std::find_if(mReaders.begin(), mReaders.end(), [reader](const PluggedReader& plugged) {
            return plugged.tty == reader->getPortName();
        });
        QVERIFY(found != mReaders.end());
        ReaderEmulator* emulator = found->emulator.get();

        QTRY_VERIFY_WITH_TIMEOUT(core->isCoreLoaded(), FindTimeoutMs);
        settleView();
        QSignalSpy loaded(core, &RetroCore::onCartridgeDataLoaded);
        QSignalSpy writes(core, &RetroCore::writeSaveReady);
        QSignalSpy clockWrites(core, &RetroCore::writeSaveAndRTCReady);
        QSignalSpy ended(controller, &DeviceController::onOperationEnd);
        QVERIFY(readCartridge(mManager.get()));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, FindTimeoutMs);
        // The core's save memory is 8192 bytes, so it gets just the first quarter of the
        // cartridge's 32768.
        QCOMPARE(coreMemory(RETRO_MEMORY_SAVE_RAM), mSave.left(8192));
        const QByteArray cartridgeClock = reader->getCartridge()->getRTC();
        if (withClock)
            QCOMPARE(coreMemory(RETRO_MEMORY_RTC), cartridgeClock);
        else
            QCOMPARE(coreMemory(RETRO_MEMORY_RTC), QByteArray(48, '\0'));

        // Reading the cartridge was an operation as well. With its end cleared away, the next one
        // counted belongs to the write during play.
        ended.clear();
        runOn(core, [core] { core->resume(); });
        emit mView->onReady();
        // The test core changes its save after some frames, and the host writes it to the
        // cartridge unasked; the test only lets the game run until that operation ends.
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() >= 1, FindTimeoutMs);
        core->pause();
        QCOMPARE(ended.last().at(0).value<DeviceProperties::Command>(), DeviceProperties::WriteSave);
        const QByteArray coreSave = coreMemory(RETRO_MEMORY_SAVE_RAM);
        // The core supplies the first 8192 bytes and the cartridge's own remaining 24576 follow,
        // so the write has the full 32768 again. Sending the core's part alone would lose the
        // rest.
        const QByteArray expected = coreSave + mSave.mid(8192);
        // Exactly one of the two signals may fire. The clock travels only with the combined one,
        // as its fourth argument, and must match what the core holds.
        if (withClock) {
            QCOMPARE(writes.count(), 0);
            QCOMPARE(clockWrites.count(), 1);
            QCOMPARE(clockWrites.first().at(0).toByteArray(), expected);
            QCOMPARE(clockWrites.first().at(3).toByteArray(), coreMemory(RETRO_MEMORY_RTC));
            QVERIFY(!emulator->lastClockWrite().isEmpty());
        } else {
            QCOMPARE(clockWrites.count(), 0);
            QCOMPARE(writes.count(), 1);
            QCOMPARE(writes.first().at(0).toByteArray(), expected);
            QVERIFY(emulator->lastClockWrite().isEmpty());
        }
        // Compares what arrived in the emulated cartridge, after the trip over the serial line,
        // and not only what the signal carried.
        QCOMPARE(emulator->save(), expected);

        emit mView->onShutdown();
        runOn(core, [core] { core->unloadGame(); });
        // The next reader takes over when this one is unplugged.
        emulator->stop();
        QVERIFY(mBed->removeReader(found->tty));
        // After the second round no reader is left to take over, so only the first one waits for a
        // new active device.
        if (round == 0)
            QTRY_VERIFY_WITH_TIMEOUT(mManager->getActiveDevice() && mManager->getActiveDevice() != reader,
                                     FindTimeoutMs);
    }
}

void TstRetroCoreReader::snReaderHandsSaveBeforeGame()
{
    const QByteArray save = patternedSave(8192, 21);
    ReaderEmulator::CartridgeImage snes;
    snes.platform = ReaderEmulator::Platform::SuperNintendo;
    snes.image = RomGenerator::generate(RomGenerator::Kind::SnesLoRom);
    snes.save = save;
    // Qt Test runs the functions in the order they are declared, and the test before has unplugged
    // both GB readers. This one is therefore the only candidate to become active.
    mReaders.push_back(plug(0x123E, QStringLiteral("CVSN000001"), 6, snes));
    QVERIFY(!mReaders.back().tty.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(mManager->getActiveDevice() &&
                                 mManager->getActiveDevice()->getProductId() == VidPidPairs::SnTessik &&
                                 mManager->getActiveDevice()->propertiesRead(),
                             FindTimeoutMs);
    RetroCore* core = RetroCore::instance();
    QTRY_VERIFY_WITH_TIMEOUT(core->isCoreLoaded(), FindTimeoutMs);
    settleView();
    setTestCoreOption(QStringLiteral("testcore_save"), QStringLiteral("normal"));
    setTestCoreOption(QStringLiteral("testcore_save_change"), QStringLiteral("OFF"));
    // The core was already loaded when the reader became active, under the options of the test
    // before. It is loaded again here so that the new ones apply.
    runOn(core, [core] { core->init(); });

    QSignalSpy loaded(core, &RetroCore::onCartridgeDataLoaded);
    // Marks the log before the cartridge is read, so only calls caused by this load are searched
    // below.
    const int before = testCoreLog().size();
    QVERIFY(readCartridge(mManager.get()));
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, FindTimeoutMs);
    QCOMPARE(mManager->getActiveDevice()->getCartridge()->saveData, save);
    const QStringList calls = testCoreLog().mid(before);
    const qsizetype external = calls.indexOf(QStringLiteral("retro_load_external_save 8192"));
    QVERIFY(external >= 0);
    // The load has to be the very next line after the save. If there is none, value() gives an
    // empty string and the check fails instead of reading past the end.
    QVERIFY(calls.value(external + 1).startsWith(QStringLiteral("retro_load_game ")));
    // The save is copied into the core's memory as well, after the game was loaded.
    QCOMPARE(coreMemory(RETRO_MEMORY_SAVE_RAM), save);
    runOn(core, [core] { core->unloadGame(); });
}

void TstRetroCoreReader::cameraPicturesReachCoreAfterEachRun()
{
    // The SN reader leaves; a GB reader with a camera cartridge takes over.
    for (PluggedReader& reader : mReaders) {
        // Picks the reader that is active now; entries from the first test are stopped already.
        // The emulator again stops before its port goes away.
        if (reader.emulator->isRunning() && reader.tty == mManager->getActiveDevice()->getPortName()) {
            reader.emulator->stop();
            QVERIFY(mBed->removeReader(reader.tty));
        }
    }
    ReaderEmulator::CartridgeImage camera;
    camera.platform = ReaderEmulator::Platform::GameBoy;
    camera.image = RomGenerator::generate(RomGenerator::Kind::GameBoyCamera);
    camera.save = patternedSave(131072, 4);
    mReaders.push_back(plug(0x123D, QStringLiteral("CVCAM00095"), 5, camera));
    QVERIFY(!mReaders.back().tty.isEmpty());
    // Compares the port as well, as the device that has just been unplugged may still be the
    // active one for a moment.
    QTRY_VERIFY_WITH_TIMEOUT(mManager->getActiveDevice() &&
                                 mManager->getActiveDevice()->getPortName() == mReaders.back().tty &&
                                 mManager->getActiveDevice()->propertiesRead(),
                             FindTimeoutMs);
    RetroCore* core = RetroCore::instance();
    QTRY_VERIFY_WITH_TIMEOUT(core->isCoreLoaded(), FindTimeoutMs);
    settleView();
    runOn(core, [core] { core->init(); });
    QSignalSpy loaded(core, &RetroCore::onCartridgeDataLoaded);
    QVERIFY(readCartridge(mManager.get()));
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, FindTimeoutMs);
    QVERIFY(mManager->getActiveDevice()->getCartridge()->isCamera);

    // Playing starts the reader's camera; from its first picture on, every run is followed by one.
    const int mark = testCoreLog().size();
    runOn(core, [core] { core->resume(); });
    emit mView->onReady();
    // Shows on the reader's side that the camera was really started, before any picture is
    // expected in the core's log.
    QTRY_VERIFY_WITH_TIMEOUT(mReaders.back().emulator->isPeripheralRunning(), FindTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(testCoreLog().mid(mark).filter(QStringLiteral("camera_frame")).size() >= 5, FindTimeoutMs);
    // The pause and the empty call let a frame under way finish, so the log does not end between a
    // run and its picture through a half done frame.
    core->pause();
    runOn(core, [] {});
    QStringList lines = testCoreLog().mid(mark).filter(QRegularExpression(QStringLiteral("^(run|camera_frame) ")));
    // Runs from before the first picture have none to follow them. They are dropped, and then the
    // first picture too: run, run, picture, run, picture becomes run, picture, and each pair
    // starts with a run.
    while (!lines.isEmpty() && !lines.first().startsWith(QStringLiteral("camera_frame")))
        lines.removeFirst();
    lines.removeFirst();
    // At least five pictures were seen and one was dropped. If each of the other four follows a
    // run, eight lines remain.
    QVERIFY(lines.size() >= 8);
    // Goes through whole pairs; a single line left over at the end is not judged.
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        QVERIFY2(lines.at(i).startsWith(QStringLiteral("run ")), qPrintable(lines.at(i)));
        QVERIFY2(lines.at(i + 1).startsWith(QStringLiteral("camera_frame 128 112 512 ")), qPrintable(lines.at(i + 1)));
    }
    runOn(core, [core] { core->unloadGame(); });
}

QTEST_GUILESS_MAIN(TstRetroCoreReader)
#include "tst_retrocorereader.moc"
