// test-labels: integration
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "device/Archive.h"
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "device/Encryptor.h"
#include "emulation/AudioDevice.h"
#include "emulation/RetroCore.h"
#include "emulation/RetroCoreCallbacks.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ThreadHold.h"
#include "support/emulation/FakeEmulatorView.h"
#include "update/UpdateManager.h"

#include "RetroCoreRig.h"
#include "core/device/FullDisk.h"
#include "support/ConnectionWarnings.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace RetroCoreRig;

// Changed saves leaving the core: to the cartridge (whole, never zeros), to the vault, and never as nothing. The
// simulated reader holds a clock cartridge of 32 KiB save; the test core's save is 8 KiB.
class TstRetroCoreSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void saveChangeWritesCartridgeOnceWithItsOwnBytes();
    void autosaveOffStoresSaveInVault();
    void refusedWriteReachesVaultAtNextBackup();
    void writeAskedDuringWriteFollowsIt();
    void cameraCartridgeSaveGoesOnlyToVault();
    void emptySaveIsNeverSent_data();
    void emptySaveIsNeverSent();
    void vaultOnlyExitSaveIsKeptOnlyWhenItsCopyIs_data();
    void vaultOnlyExitSaveIsKeptOnlyWhenItsCopyIs();

private:
    QStringList testCoreLog() const { return readLines(mDir.filePath(QStringLiteral("testcore.log"))); }
    // Loads the test core afresh with the current options, then the simulated cartridge's game into it.
    bool loadTestGame();
    void startFrames();
    QStringList vaultFiles() const;
    QByteArray decipher(const QString& file) const;
    static bool isAllZero(const QByteArray& data)
    {
        return std::all_of(data.cbegin(), data.cend(), [](char c) { return c == 0; });
    }

    QTemporaryDir mDir;
    QByteArray mSave;
    std::unique_ptr<UpdateManager> mUpdates;
    std::unique_ptr<DeviceManager> mManager;
    std::unique_ptr<FakeEmulatorView> mView;
    std::unique_ptr<QSignalSpy> mWrites;
    std::unique_ptr<QSignalSpy> mClockWrites;
    std::unique_ptr<QSignalSpy> mArchived;
    EventLog mLog;
};

void TstRetroCoreSave::initTestCase()
{
    failOnConnectionWarnings();
    QThread::currentThread()->setObjectName(QStringLiteral("GUI"));
    QVERIFY(mDir.isValid());
    mSave = patternedSave(32768, 3);
    mUpdates = std::make_unique<UpdateManager>();
    // Region lock on: the vault keeps its saves enciphered.
    mManager = mockManager(mUpdates.get(), QDir(mDir.path()), QStringLiteral("gb-tessik"),
                           RomGenerator::Kind::GameBoyClock, mSave, true);
    QVERIFY(mManager);
    QVERIFY(readCartridge(mManager.get()));
    QCOMPARE(mManager->getActiveDevice()->getCartridge()->saveSize, 32768u);
    mView = std::make_unique<FakeEmulatorView>();
    SettingsStore::instance()->setValue(SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::GbTessik),
                                        3);
    chooseTestCore(VidPidPairs::GbTessik, mDir.filePath(QStringLiteral("testcore.log")));
    captureMessages(&mLog);
    RetroCore* core = RetroCore::instance();
    core->setup(mManager.get(), mView.get());
    activate(mManager->getActiveDevice());
}

void TstRetroCoreSave::cleanupTestCase()
{
    stopHost();
}

void TstRetroCoreSave::init()
{
    failOnConnectionWarnings();
    RetroCore* core = RetroCore::instance();
    mWrites = std::make_unique<QSignalSpy>(core, &RetroCore::writeSaveReady);
    mClockWrites = std::make_unique<QSignalSpy>(core, &RetroCore::writeSaveAndRTCReady);
    mArchived = std::make_unique<QSignalSpy>(core, &RetroCore::onRequestArchiveSave);
    SettingsStore::instance()->remove(SettingsKeys::TESSIK_AUTOSAVE);
    setTestCoreOption(QStringLiteral("testcore_save"), QStringLiteral("normal"));
    setTestCoreOption(QStringLiteral("testcore_save_change"), QStringLiteral("OFF"));
}

void TstRetroCoreSave::cleanup()
{
    RetroCore* core = RetroCore::instance();
    core->pause();
    emit mView->onShutdown();
    runOn(core, [core] { core->unloadGame(); });
    // Whatever reached the host, no empty or zero-filled save ever left it.
    for (const QSignalSpy* spy : {mWrites.get(), mClockWrites.get(), mArchived.get()}) {
        for (const QList<QVariant>& call : *spy) {
            const QByteArray data = call.at(0).toByteArray();
            QVERIFY(!data.isEmpty());
            QVERIFY(!isAllZero(data));
            QCOMPARE(qulonglong(data.size()), call.at(1).toULongLong());
        }
    }
}

bool TstRetroCoreSave::loadTestGame()
{
    RetroCore* core = RetroCore::instance();
    runOn(core, [] {});
    QCoreApplication::processEvents();
    mView->setRunning(false);
    bool loaded = false;
    runOn(core, [core, &loaded] {
        core->init();
        loaded = core->isCoreLoaded() && core->loadCartridgeData();
    });
    return loaded;
}

void TstRetroCoreSave::startFrames()
{
    RetroCore* core = RetroCore::instance();
    runOn(core, [core] { core->resume(); });
    emit mView->onReady();
}

QStringList TstRetroCoreSave::vaultFiles() const
{
    QStringList files;
    const QString vault = mManager->getActiveDevice()->getArchive()->getVaultPath();
    QDirIterator it(vault, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

QByteArray TstRetroCoreSave::decipher(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Encryptor::instance()->decrypt(file.readAll(), mManager->getActiveDevice()->getSerialNumber());
}

void TstRetroCoreSave::saveChangeWritesCartridgeOnceWithItsOwnBytes()
{
    // Autosave never set: on by default when the core reports a change.
    setTestCoreOption(QStringLiteral("testcore_save_change"), QStringLiteral("3"));
    QVERIFY(loadTestGame());
    QCOMPARE(coreMemory(RETRO_MEMORY_SAVE_RAM), mSave.left(8192));
    DeviceController* controller = mManager->getDeviceController();
    QSignalSpy started(controller, &DeviceController::onOperationStart);
    QSignalSpy ended(controller, &DeviceController::onOperationEnd);
    QSignalSpy frames(RetroCore::instance(), &RetroCore::onFrame);

    startFrames();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);
    QCOMPARE(ended.first().at(0).value<DeviceProperties::Command>(), DeviceProperties::WriteSave);
    const QByteArray coreSave = coreMemory(RETRO_MEMORY_SAVE_RAM);
    QVERIFY(coreSave != mSave.left(8192));
    QCOMPARE(mWrites->count(), 1);
    const QByteArray sent = mWrites->first().at(0).toByteArray();
    QCOMPARE(mWrites->first().at(1).toULongLong(), 32768ull);
    QCOMPARE(mWrites->first().at(2).toBool(), true);
    QCOMPARE(sent, coreSave + mSave.mid(8192));
    QCOMPARE(mManager->getActiveDevice()->getCartridge()->saveData, sent);
    QVERIFY(
        mLog.entries().contains(QStringLiteral("RetroThread|Autosaving is enabled, writing to cartridge and Vault.")));

    // The cartridge holds the save now: the periodic backup finds nothing to keep, and nothing is written again. The
    // one vault copy is the one made before the write.
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 400, 20000);
    QCOMPARE(started.count(), 1);
    QCOMPARE(mWrites->count(), 1);
    QCOMPARE(mArchived->count(), 1);
    QCOMPARE(mArchived->first().at(0).toByteArray(), coreSave);
    QCOMPARE(mClockWrites->count(), 0);
}

void TstRetroCoreSave::autosaveOffStoresSaveInVault()
{
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_AUTOSAVE, SettingsKeys::OFF);
    setTestCoreOption(QStringLiteral("testcore_save_change"), QStringLiteral("3"));
    QVERIFY(loadTestGame());
    const QStringList before = vaultFiles();
    DeviceController* controller = mManager->getDeviceController();
    QSignalSpy started(controller, &DeviceController::onOperationStart);

    startFrames();
    QTRY_COMPARE_WITH_TIMEOUT(mArchived->count(), 1, 20000);
    const QByteArray coreSave = coreMemory(RETRO_MEMORY_SAVE_RAM);
    QCOMPARE(mArchived->first().at(0).toByteArray(), coreSave);
    QVERIFY(mLog.entries().contains(QStringLiteral("RetroThread|Autosaving is disabled, storing save in Vault.")));
    QStringList added;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            added = vaultFiles();
            for (const QString& file : before)
                added.removeAll(file);
            return !added.isEmpty();
        }(),
        20000);
    QCOMPARE(added.size(), 1);
    QCOMPARE(decipher(added.first()), coreSave);
    QCOMPARE(started.count(), 0);
    QCOMPARE(mWrites->count(), 0);
}

void TstRetroCoreSave::refusedWriteReachesVaultAtNextBackup()
{
    RetroCore* core = RetroCore::instance();
    setTestCoreOption(QStringLiteral("testcore_save_change"), QStringLiteral("3"));
    QVERIFY(loadTestGame());
    DeviceController* controller = mManager->getDeviceController();
    DeviceBase* reader = mManager->getActiveDevice();
    // The reader is busy with another operation: the save write is refused.
    ThreadHold readerHold;
    QVERIFY(readerHold.hold(reader->thread()));
    controller->readAllCartridgeData();
    QVERIFY(controller->isOperationInProgress());

    startFrames();
    QTRY_COMPARE_WITH_TIMEOUT(mWrites->count(), 1, 20000);
    QTRY_VERIFY(mLog.entries().contains(QStringLiteral("GUI|Cannot execute operation: operation in progress")));
    const QByteArray coreSave = coreMemory(RETRO_MEMORY_SAVE_RAM);

    // The next check of the periodic backup, after 3 s of play, keeps the save in the vault.
    QTRY_COMPARE_WITH_TIMEOUT(mArchived->count(), 1, 20000);
    QCOMPARE(mArchived->first().at(0).toByteArray(), coreSave);
    QCOMPARE(mWrites->count(), 1);

    // Asked before quitting, the host still reports the difference, although the core registered its function.
    QVERIFY(core->getCallbacks()->isSaveUpdateCallbackRegistered());
    emit mView->onRequestSaveDifferenceCheck();
    QTRY_VERIFY(mView->calls().contains(QStringLiteral("displayShutdownOptions 1")));
    QVERIFY(mLog.entries().contains(QStringLiteral("RetroThread|Emulator requested save difference check.")));

    core->pause();
    readerHold.release();
    QTRY_VERIFY_WITH_TIMEOUT(!controller->isOperationInProgress(), 20000);
}

void TstRetroCoreSave::writeAskedDuringWriteFollowsIt()
{
    RetroCore* core = RetroCore::instance();
    setTestCoreOption(QStringLiteral("testcore_save_change"), QStringLiteral("3"));
    QVERIFY(loadTestGame());
    DeviceController* controller = mManager->getDeviceController();
    DeviceBase* reader = mManager->getActiveDevice();
    QSignalSpy ended(controller, &DeviceController::onOperationEnd);
    // The first write is accepted but waits on the reader's thread.
    ThreadHold readerHold;
    QVERIFY(readerHold.hold(reader->thread()));
    startFrames();
    QTRY_COMPARE_WITH_TIMEOUT(mWrites->count(), 1, 20000);
    QTRY_VERIFY(controller->isOperationInProgress());
    core->pause();

    // The save changes again and the user asks to save before quitting: the vault keeps it at once, the cartridge
    // gets it once the running write has ended.
    runOn(core, [core] {
        auto* save = static_cast<uint8_t*>(core->getMemoryData(RETRO_MEMORY_SAVE_RAM).second);
        save[100] ^= 0xFF;
    });
    // The first write had its own vault copy.
    QCOMPARE(mArchived->count(), 1);
    emit mView->onRequestWriteSave();
    QTRY_COMPARE(mArchived->count(), 2);
    QCOMPARE(mWrites->count(), 1);
    const QByteArray latest = coreMemory(RETRO_MEMORY_SAVE_RAM);
    QCOMPARE(mArchived->last().at(0).toByteArray(), latest);

    readerHold.release();
    QTRY_COMPARE_WITH_TIMEOUT(mWrites->count(), 2, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, 20000);
    QCOMPARE(mWrites->at(1).at(0).toByteArray(), latest + mSave.mid(8192));
    QCOMPARE(reader->getCartridge()->saveData, latest + mSave.mid(8192));
    bool different = true;
    runOn(core, [core, &different] { different = core->isSaveDifferentFromCartridge(); });
    QVERIFY(!different);
}

void TstRetroCoreSave::cameraCartridgeSaveGoesOnlyToVault()
{
    std::unique_ptr<DeviceManager> camera =
        mockManager(mUpdates.get(), QDir(mDir.path()), QStringLiteral("gb-tessik"), RomGenerator::Kind::GameBoyCamera);
    QVERIFY(camera);
    QVERIFY(readCartridge(camera.get()));
    QVERIFY(camera->getActiveDevice()->getCartridge()->isCamera);
    activate(camera->getActiveDevice());
    setTestCoreOption(QStringLiteral("testcore_save_change"), QStringLiteral("1"));
    QVERIFY(loadTestGame());
    RetroCore* core = RetroCore::instance();
    runOn(core, [core] {
        core->emulatorReady();
        core->frame();
    });
    QVERIFY(testCoreLog().contains(QStringLiteral("save_changed")));
    QCOMPARE(mArchived->count(), 1);
    QCOMPARE(mWrites->count(), 0);
    QCOMPARE(mClockWrites->count(), 0);
    QVERIFY(mLog.entries().contains(QStringLiteral("RetroThread|Autosaving is disabled, storing save in Vault.")));
    runOn(core, [core] { core->unloadGame(); });
    activate(mManager->getActiveDevice());
}

void TstRetroCoreSave::emptySaveIsNeverSent_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("save of size 0") << QStringLiteral("empty");
    QTest::newRow("null save memory") << QStringLiteral("null");
}

void TstRetroCoreSave::emptySaveIsNeverSent()
{
    QFETCH(QString, mode);
    // A null save with a size fails the load of a cartridge with a save, so that one plays a cartridge without.
    std::unique_ptr<DeviceManager> plain;
    if (mode == QLatin1String("null")) {
        plain =
            mockManager(mUpdates.get(), QDir(mDir.path()), QStringLiteral("gb-tessik"), RomGenerator::Kind::GameBoy);
        QVERIFY(plain);
        QVERIFY(readCartridge(plain.get()));
        activate(plain->getActiveDevice());
    }
    setTestCoreOption(QStringLiteral("testcore_save"), mode);
    QVERIFY(loadTestGame());
    RetroCore* core = RetroCore::instance();
    mLog.clear();
    bool written = true;
    bool different = true;
    runOn(core, [&] {
        written = core->writeSaveToCartridge();
        core->writeSaveToArchive();
        core->saveUpdated();
        different = core->isSaveDifferentFromCartridge();
        core->unloadGame();
    });
    activate(mManager->getActiveDevice());
    QVERIFY(!written);
    QVERIFY(!different);
    QCOMPARE(mLog.entries().count(QStringLiteral("RetroThread|Core reported a save size of 0.")), 3);
    QCOMPARE(mWrites->count(), 0);
    QCOMPARE(mClockWrites->count(), 0);
    QCOMPARE(mArchived->count(), 0);
}

void TstRetroCoreSave::vaultOnlyExitSaveIsKeptOnlyWhenItsCopyIs_data()
{
    QTest::addColumn<bool>("otherWrite");
    QTest::addColumn<bool>("vaultFull");
    QTest::newRow("vault takes the copy") << false << false;
    QTest::newRow("vault full") << false << true;
    QTest::newRow("beside another write, vault takes the copy") << true << false;
    QTest::newRow("beside another write, vault full") << true << true;
}

// With autosave off, or while a save write the host did not send (an Upload Save) holds the reader, the exit keeps the
// game's save only in the vault: the answer is whether the copy is there, so that a copy the disk refused is told as a
// save not kept, and a copy that is there as a save kept.
void TstRetroCoreSave::vaultOnlyExitSaveIsKeptOnlyWhenItsCopyIs()
{
    QFETCH(bool, otherWrite);
    QFETCH(bool, vaultFull);
    if (!otherWrite)
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_AUTOSAVE, SettingsKeys::OFF);
    QVERIFY(loadTestGame());
    RetroCore* core = RetroCore::instance();
    startFrames();
    core->pause();
    // A byte of its own in each row: the game may start from the save of the row before, and flipping the same byte
    // again would give back the cartridge's save.
    const int changedByte = (otherWrite ? 500 : 200) + (vaultFull ? 100 : 0);
    runOn(core, [core, changedByte] {
        auto* save = static_cast<uint8_t*>(core->getMemoryData(RETRO_MEMORY_SAVE_RAM).second);
        save[changedByte] ^= 0xFF;
    });
    const QByteArray changed = coreMemory(RETRO_MEMORY_SAVE_RAM);
    const QStringList before = vaultFiles();
    mLog.clear();

    DeviceController* controller = mManager->getDeviceController();
    bool kept = false;
    {
        std::optional<fulldisk::FileSizeLimit> full;
        if (vaultFull) {
            full.emplace(0);
            QVERIFY(full->isActive());
        }
        // Sent as the manage page sends an Upload Save: the reader takes it before the exit's copy.
        if (otherWrite) {
            QByteArray upload = mManager->getActiveDevice()->getCartridge()->saveData;
            controller->launch(DeviceProperties::WriteSave, &upload, upload.size());
            QVERIFY(controller->isOperationInProgress());
        }
        kept = core->keepSaveBeforeExit(std::chrono::seconds(20));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!controller->isOperationInProgress(), 20000);

    QStringList added = vaultFiles();
    for (const QString& file : before)
        added.removeAll(file);
    QCOMPARE(kept, !vaultFull);
    const int copies = int(std::count_if(added.cbegin(), added.cend(),
                                         [this, &changed](const QString& file) { return decipher(file) == changed; }));
    QCOMPARE(copies, vaultFull ? 0 : 1);
    // Beside it, the upload may keep copies of the cartridge's own save.
    if (!otherWrite || vaultFull)
        QCOMPARE(int(added.size()), copies);
    QCOMPARE(
        mLog.entries().contains(QStringLiteral("GUI|The game's save could not be kept in the vault before the exit")),
        vaultFull);
    QCOMPARE(mLog.entries().count(QStringLiteral(
                 "GUI|The game's save was kept in the vault only: the reader was busy with another operation")),
             otherWrite && !vaultFull ? 1 : 0);
    QCOMPARE(mWrites->count(), 0);
}

QTEST_GUILESS_MAIN(TstRetroCoreSave)
#include "tst_retrocoresave.moc"
