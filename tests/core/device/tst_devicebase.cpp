// test-labels: unit
// test-timeout: 120
#include "device/DeviceBase.h"
#include "device/GBCameraController.h"
#include "device/OperationScope.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/VGDB.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <atomic>
#include <deque>
#include <memory>
#include <thread>

namespace {

// A reader without a wire: the dialect operations answer from queues and record their calls, so the composite
// operations of the base can be followed step by step. The real dialect runs end to end in tst_devicehardware.
class MemoryReader : public DeviceBase
{
    Q_OBJECT

public:
    // openPort() does nothing in this class, so the port is marked open here, once, and stays open
    // for the reader's life.
    explicit MemoryReader(VGDB* database) : DeviceBase(false), m_database(database) { setPortOpen(true); }

    // The file name is set before replaceCartridge(), so the base gets a cartridge that already
    // has its name. The vault uses that name for the game's folder: the backup failure test puts
    // its blocking file at vault/Memory Game, so the two strings must stay equal.
    void insert(const SignatureData& signature)
    {
        auto cart = Cartridge::create(signature, m_database);
        cart->extensionlessFilename = QStringLiteral("Memory Game");
        replaceCartridge(cart);
        connectCartridgeSignals();
    }
    // With a null cartridge, readGame() and readSave() still record their call but return an empty
    // result and open no OperationScope.
    void eject() { replaceCartridge(nullptr); }
    Cartridge::Ptr cart() const { return cartridge(); }
    void setFirmware(int major, int minor)
    {
        setDeviceFirmwareVersion({VersionProperties::ReaderFirmware, major, minor, 0});
    }
    using DeviceBase::setRtcSupported;
    void setSerial(const QString& serial) { setSerialNumber(serial); }
    // As the reader does when a camera cartridge arrives and when it leaves.
    void attachCamera(const QByteArray& tiles)
    {
        // The reader is the controller's parent, which is how findChildren() can later tell
        // whether a controller is still alive. The frame is decoded before the member is set, so
        // getCameraFrame() does not meet a controller without a picture through it.
        auto* controller = new GBCameraController(this);
        controller->decodeFrame(tiles);
        m_cameraController = controller;
    }
    void dropCamera()
    {
        if (m_cameraController) {
            // deleteLater() only posts an event, so the object outlives this call. The member is
            // null again before control gets back to the code that delivers the event, and the
            // deletion happens there.
            m_cameraController->deleteLater();
            m_cameraController = nullptr;
        }
    }
    void setIds(quint16 vid, quint16 pid)
    {
        setVendorId(vid);
        setProductId(static_cast<VidPidPairs::Pid>(pid));
    }

    QString getPortName() const override { return QStringLiteral("/dev/ttyMEM0"); }
    void openPort() override {}
    void closePort() override {}
    bool probeCartridge() override { return true; }

    // The call is recorded before the cartridge check. An empty call list therefore proves that
    // the base refused the operation by itself, not that this method did.
    DataIntegrity readGame() override
    {
        calls << QStringLiteral("readGame");
        if (!hasCartridge())
            return {};
        OperationScope operation(this, DeviceProperties::ReadGame);
        cartridge()->romData = QByteArray(1024, 'g');
        return operation.finish(DataIntegrity{true, cartridge()->romData});
    }
    // Each call takes one entry from saveReads. An empty queue and an empty entry both abort the
    // operation, but the empty entry is used up: with {empty, 8192 bytes}, the first call fails
    // and a second one would succeed. A test thus fixes how many reads may succeed by how many
    // entries it queues.
    DataIntegrity readSave() override
    {
        calls << QStringLiteral("readSave");
        if (!hasCartridge())
            return {};
        OperationScope operation(this, DeviceProperties::ReadSave);
        if (saveReads.empty())
            return operation.abort();
        const QByteArray data = saveReads.front();
        saveReads.pop_front();
        if (data.isEmpty())
            return operation.abort();
        cartridge()->saveData = data;
        return operation.finish(DataIntegrity{true, data});
    }
    // The clock operations open no OperationScope of their own, so the start, end and fail signals
    // counted in the tests do not come from here. A good read gives 48 bytes, the size of the
    // block that gbClockBlock() builds.
    DataIntegrity readRTC() override
    {
        calls << QStringLiteral("readRTC");
        return {rtcReadOk, rtcReadOk ? QByteArray(48, 'c') : QByteArray()};
    }
    DataIntegrity writeGame(QByteArray data, qulonglong) override
    {
        calls << QStringLiteral("writeGame");
        return {true, data};
    }
    // Data and size are kept apart, so a test can check that both were cut down when a clock block
    // was split off the end of the input.
    DataIntegrity writeSave(QByteArray data, qulonglong size) override
    {
        calls << QStringLiteral("writeSave");
        writtenSave = data;
        writtenSize = size;
        OperationScope operation(this, DeviceProperties::WriteSave);
        return operation.finish(DataIntegrity{true, data});
    }
    // The block is recorded even when rtcWriteOk makes the write fail.
    DataIntegrity writeRTC(QByteArray rtcData) override
    {
        calls << QStringLiteral("writeRTC");
        writtenRtc = rtcData;
        return {rtcWriteOk, rtcData};
    }
    DataIntegrity startPeripheral() override { return {}; }
    DataIntegrity stopPeripheral() override { return {}; }
    DataIntegrity usePeripheral() override { return {}; }
    bool rebootSysDfu() override
    {
        calls << QStringLiteral("rebootSysDfu");
        return true;
    }
    bool rebootAppDfu() override
    {
        calls << QStringLiteral("rebootAppDfu");
        return true;
    }
    bool disableLed() override { return true; }
    bool factoryReset() override { return true; }
    void setInitialCartridgeProbeTimer() override {}
    void setDefaultDetectedCartridgeProbeTimer() override {}

    // Names of the dialect operations in the order they were called; comparing the whole list
    // checks both the order and that nothing extra ran.
    QStringList calls;
    std::deque<QByteArray> saveReads;
    bool rtcReadOk = true;
    bool rtcWriteOk = true;
    QByteArray writtenSave;
    qulonglong writtenSize = 0;
    QByteArray writtenRtc;

protected:
    void startPeripheralTimer() override {}
    void stopPeripheralTimer() override {}

private:
    // Not owned. The fixture holds the database, and the readers are locals of its tests, so the
    // database outlives them.
    VGDB* m_database;
};

// The type decides which path a save read takes: tests use 0x20 for an ordinary cartridge and 0x21
// for one that reports isFlashcart. The save size of 8192 is the length that the tests' save
// buffers must match.
SignatureData gbSignature(uint32_t saveSize = 8192, uint8_t type = 0x20)
{
    SignatureData data;
    data.cartridgeType = type;
    data.hasNintendoLogo = true;
    data.romSize = 32768;
    data.saveSize = saveSize;
    data.lookupBytes = {0x01, 0x10, 0x03, 0x04, 0x05, 0x06, 0x07};
    return data;
}

// Builds a 48 byte block that is zero except for its last 8 bytes, where the timestamp is stored
// in little endian order from offset 40. A timestamp of 258 (0x0102) gives 0x02 at offset 40 and
// 0x01 at offset 41.
QByteArray gbClockBlock(qint64 timestamp)
{
    QByteArray block(48, '\0');
    qToLittleEndian<quint64>(quint64(timestamp), block.data() + 40);
    return block;
}

// Counts files at any depth and leaves folders out, so an empty game folder does not count as a
// stored save. A vault folder that does not exist gives 0.
int vaultFileCount()
{
    int count = 0;
    QDirIterator it(Paths::getAppDataPath() + QStringLiteral("/vault"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

void clearVault()
{
    QDir(Paths::getAppDataPath() + QStringLiteral("/vault")).removeRecursively();
}

} // namespace

// Qt Test runs initTestCase() once, then init() before each test function and again before each of
// its data rows. A test builds its own reader; what the tests share is the settings store and the
// vault on disk, and init() empties both. Most checks count signals with QSignalSpy, because a
// composite operation has to look like a single one from outside.
class TestDeviceBase : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<VGDB> m_database;

    // hasRtc is set after insert(), since the cartridge object exists only from then on. Tests
    // that depend on a setting store it before calling this, because they check the operation
    // flags or their effect without a reload in between.
    std::unique_ptr<MemoryReader> makeReader()
    {
        auto reader = std::make_unique<MemoryReader>(m_database.get());
        reader->insert(gbSignature());
        reader->cart()->hasRtc = true;
        reader->setRtcSupported(true);
        return reader;
    }

private slots:
    void initTestCase()
    {
        // Qt derives its default settings and application data locations from these two names, so
        // they are set before init() first touches the settings store and the vault.
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
        m_database = std::make_unique<VGDB>(QStringLiteral("/nonexistent/vistrel-test.sql"));
    }

    // Without this, a stored option or a vault file from one test would change the flags or the
    // file counts of the next.
    void init()
    {
        SettingsStore::instance()->clear();
        clearVault();
    }

    // The flags are inverted against the options: a bit is set when its option is OFF. The clock
    // option is stored as ON because a missing value counts as off and would add RtcInSaveFileOff
    // to the expected value. Reloading with false then gives 0 although the stored options have
    // not changed.
    void settingsOffOptionsBecomeOperationFlags()
    {
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_SAVE_READ_INTEGRITY_CHECK, SettingsKeys::OFF);
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_SAVE_WRITE_INTEGRITY_CHECK, SettingsKeys::OFF);
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_RTC_IN_SAVE_FILE, SettingsKeys::ON);
        auto reader = makeReader();
        QCOMPARE(reader->getOperationFlags(), uint16_t(DeviceBase::SaveReadVerifyOff | DeviceBase::SaveWriteVerifyOff));
        reader->reloadOperationFlags(false);
        QCOMPARE(reader->getOperationFlags(), uint16_t(0));
    }

    // The old save is read before the new one is written. The input is exactly the cartridge's
    // 8192 bytes, so nothing is left over to be a clock. One queued entry is enough, which shows
    // that the old save is read once here and not twice.
    void launchWriteSaveOfExactSaveSizeWritesSaveOnly()
    {
        auto reader = makeReader();
        reader->saveReads.push_back(QByteArray(8192, 'o'));
        reader->launch(DeviceProperties::WriteSave, QByteArray(8192, 's'), 8192);
        QCOMPARE(reader->calls, (QStringList{QStringLiteral("readSave"), QStringLiteral("writeSave")}));
    }

    // saveReads stays empty, so the read of the old save aborts and writeSave() is not reached.
    // The signals must name WriteSave, the operation that was launched, and not the inner read
    // that failed.
    void launchWriteSaveWhoseOldSaveCannotBeReadWritesNothing()
    {
        auto reader = makeReader();
        QSignalSpy ends(reader.get(), &DeviceBase::onOperationEnd);
        QSignalSpy fails(reader.get(), &DeviceBase::onOperationFail);
        reader->launch(DeviceProperties::WriteSave, QByteArray(8192, 's'), 8192);
        QCOMPARE(reader->calls, QStringList{QStringLiteral("readSave")});
        QVERIFY(fails.contains(QVariantList{QVariant::fromValue(DeviceProperties::WriteSave)}));
        QVERIFY(ends.contains(QVariantList{QVariant::fromValue(DeviceProperties::WriteSave)}));
    }

    // The input is 8192 + 48 = 8240 bytes: the first 8192 go to writeSave() with the size reduced
    // to match, and the last 48 go to writeRTC(). Of the clock block only the length is compared.
    void launchWriteSaveWithGbClockSplitsSaveAndClock()
    {
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_RTC_IN_SAVE_FILE, SettingsKeys::ON);
        auto reader = makeReader();
        QSignalSpy ends(reader.get(), &DeviceBase::onOperationEnd);
        QSignalSpy fails(reader.get(), &DeviceBase::onOperationFail);
        const QByteArray clock = gbClockBlock(QDateTime::currentSecsSinceEpoch() - 60);
        reader->saveReads.push_back(QByteArray(8192, 'o'));
        reader->launch(DeviceProperties::WriteSave, QByteArray(8192, 's') + clock, 8192 + 48);
        QCOMPARE(reader->calls,
                 (QStringList{QStringLiteral("readSave"), QStringLiteral("writeSave"), QStringLiteral("writeRTC")}));
        QCOMPARE(reader->writtenSave, QByteArray(8192, 's'));
        QCOMPARE(reader->writtenSize, 8192ull);
        QCOMPARE(reader->writtenRtc.size(), 48);
        // Three dialect calls ran, two of them with their own OperationScope, yet listeners must
        // see a single end.
        QCOMPARE(ends.size(), 1);
        QCOMPARE(fails.size(), 0);
    }

    // Two equal reads are queued because save verification is on by default and compares a second
    // read with the first.
    void launchReadSaveWithClockOptionOffReadsSaveAlone()
    {
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_RTC_IN_SAVE_FILE, SettingsKeys::OFF);
        auto reader = makeReader();
        reader->saveReads = {QByteArray(8192, 'a'), QByteArray(8192, 'a')};
        reader->launch(DeviceProperties::ReadSave, {}, 0);
        QVERIFY(!reader->calls.contains(QStringLiteral("readRTC")));
        QCOMPARE(reader->calls.count(QStringLiteral("readSave")), 2);
    }

    void launchReadSaveOnClockCartridgeAppendsClock()
    {
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_RTC_IN_SAVE_FILE, SettingsKeys::ON);
        auto reader = makeReader();
        QSignalSpy ends(reader.get(), &DeviceBase::onOperationEnd);
        reader->saveReads = {QByteArray(8192, 'a'), QByteArray(8192, 'a')};
        reader->launch(DeviceProperties::ReadSave, {}, 0);
        QCOMPARE(reader->calls.count(QStringLiteral("readRTC")), 1);
        QCOMPARE(ends.size(), 1);
    }

    // Here nothing is stored for the clock option, unlike the test with an explicit OFF: a missing
    // value has to behave the same way and set RtcInSaveFileOff.
    void launchReadSaveWithoutClockOptionReadsSaveAlone()
    {
        auto reader = makeReader();
        reader->saveReads = {QByteArray(8192, 'a'), QByteArray(8192, 'a')};
        reader->launch(DeviceProperties::ReadSave, {}, 0);
        QVERIFY(!reader->calls.contains(QStringLiteral("readRTC")));
        QVERIFY(reader->testOperationFlag(DeviceBase::RtcInSaveFileOff));
    }

    // launch() refuses before any operation starts, so there is a fail signal without an end.
    // readAllCartridgeData() differs: without a cartridge it sends both.
    void launchWithoutCartridgeOnlyFails()
    {
        auto reader = makeReader();
        reader->eject();
        QSignalSpy fails(reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy ends(reader.get(), &DeviceBase::onOperationEnd);
        reader->launch(DeviceProperties::ReadGame, {}, 0);
        QCOMPARE(fails.size(), 1);
        QCOMPARE(ends.size(), 0);
        QVERIFY(reader->calls.isEmpty());
    }

    // Only one entry is queued, so a second read would abort and the result would not be ok. A
    // save that was not verified is not copied to the vault.
    void verifyOffReadsOnceAndArchivesNothing()
    {
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_SAVE_READ_INTEGRITY_CHECK, SettingsKeys::OFF);
        auto reader = makeReader();
        reader->saveReads = {QByteArray(8192, 'a')};
        const DataIntegrity result = reader->readSaveAndVerify();
        QVERIFY(result.ok);
        QCOMPARE(result.data, QByteArray(8192, 'a'));
        QCOMPARE(reader->calls.count(QStringLiteral("readSave")), 1);
        QCOMPARE(vaultFileCount(), 0);
    }

    // Both reads succeed by themselves and differ only in byte 100, so the failure can come only
    // from the comparison. The Nested flag must be down again afterwards on this failing path too,
    // as it marks the reader's state beyond this one call.
    void differingSaveReadsRaiseIntegrityAlertAndStoreNothing()
    {
        auto reader = makeReader();
        QByteArray second(8192, 'a');
        second[100] = 'b';
        reader->saveReads = {QByteArray(8192, 'a'), second};
        QSignalSpy alerts(reader.get(), &DeviceBase::onOperationAlert);
        QSignalSpy fails(reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy ends(reader.get(), &DeviceBase::onOperationEnd);
        QVERIFY(!reader->readSaveAndVerify().ok);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.at(0).at(0).toString(), QStringLiteral("Save data integrity check failed!"));
        // Argument 2 of the alert carries the hint shown with the message in argument 0.
        QCOMPARE(alerts.at(0).at(2).value<ErrorMessages::ExtraMessage>(), ErrorMessages::CleanCartridgePins);
        QCOMPARE(fails.size(), 1);
        QCOMPARE(ends.size(), 1);
        QCOMPARE(vaultFileCount(), 0);
        QVERIFY(!reader->testOperationFlag(DeviceBase::Nested));
    }

    // Two reads of the same data must leave one file, not one for each read.
    void matchingSaveReadsStoreExactlyOneVaultFile()
    {
        auto reader = makeReader();
        reader->saveReads = {QByteArray(8192, 'a'), QByteArray(8192, 'a')};
        QSignalSpy ends(reader.get(), &DeviceBase::onOperationEnd);
        QSignalSpy fails(reader.get(), &DeviceBase::onOperationFail);
        QVERIFY(reader->readSaveAndVerify().ok);
        QCOMPARE(vaultFileCount(), 1);
        QCOMPARE(ends.size(), 1);
        QCOMPARE(fails.size(), 0);
    }

    // A flash cartridge's save is read once even with verification on. The option still decides
    // about the vault: on stores 1 file, off stores 0.
    void flashCartridgeSaveReadIsStoredOnce_data()
    {
        QTest::addColumn<bool>("verifyOff");
        QTest::addColumn<int>("vaultFiles");
        QTest::newRow("verification on") << false << 1;
        QTest::newRow("verification turned off by the user") << true << 0;
    }
    void flashCartridgeSaveReadIsStoredOnce()
    {
        QFETCH(bool, verifyOff);
        QFETCH(int, vaultFiles);
        if (verifyOff)
            SettingsStore::instance()->setValue(SettingsKeys::TESSIK_SAVE_READ_INTEGRITY_CHECK, SettingsKeys::OFF);
        auto reader = std::make_unique<MemoryReader>(m_database.get());
        reader->insert(gbSignature(8192, 0x21));
        QVERIFY(reader->cart()->isFlashcart);
        reader->saveReads = {QByteArray(8192, 'f')};
        QVERIFY(reader->readSaveAndVerify().ok);
        QCOMPARE(reader->calls.count(QStringLiteral("readSave")), 1);
        QCOMPARE(vaultFileCount(), vaultFiles);
    }

    // The rows cover three ways into the vault: a read confirmed by a second one, a single read
    // from a flash cartridge, and a write that goes to the vault alone.
    void failedVaultBackupIsReportedAndTheOperationStands_data()
    {
        QTest::addColumn<uint8_t>("cartridgeType");
        QTest::addColumn<bool>("justToArchive");
        QTest::newRow("verified read") << uint8_t(0x20) << false;
        QTest::newRow("flash cartridge read") << uint8_t(0x21) << false;
        QTest::newRow("save kept only in the vault") << uint8_t(0x20) << true;
    }
    void failedVaultBackupIsReportedAndTheOperationStands()
    {
        QFETCH(uint8_t, cartridgeType);
        QFETCH(bool, justToArchive);
        auto reader = std::make_unique<MemoryReader>(m_database.get());
        reader->insert(gbSignature(8192, cartridgeType));
        // A file where the game's vault folder belongs: no folder can be made there, whoever runs the test.
        const QString folder = Paths::getAppDataPath() + QStringLiteral("/vault/Memory Game");
        // Only the parent, the vault folder itself, is created. init() has removed it, and opening
        // a file for writing does not create missing folders.
        QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QSignalSpy failures(reader.get(), &DeviceBase::onSaveBackupFailed);
        QSignalSpy stored(reader.get(), &DeviceBase::onSaveBackedUp);
        QSignalSpy fails(reader.get(), &DeviceBase::onOperationFail);
        if (justToArchive) {
            reader->writeSaveJustToArchive(QByteArray(8192, 's'), 8192);
        } else {
            // The ordinary cartridge uses both entries; the flash cartridge uses the first and
            // leaves the second in the queue.
            reader->saveReads = {QByteArray(8192, 's'), QByteArray(8192, 's')};
            QVERIFY(reader->readSaveAndVerify().ok);
        }
        // A failed backup has its own signal, which carries the folder's path. It must not turn
        // the read or write itself into a failed operation.
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.at(0).at(0).toString(), folder);
        QCOMPARE(fails.size(), 0);
        QCOMPARE(stored.size(), 0);
        // The next copy that is stored says so, which ends the failure's notice.
        QFile::remove(folder);
        reader->writeSaveJustToArchive(QByteArray(8192, 't'), 8192);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(failures.size(), 1);
    }

    // The cancel flag is already set when the read starts. The inner readSave() aborts in its own
    // OperationScope, and still only one fail and one end may reach listeners.
    void failedInnerSaveReadEndsTheOperationOnce()
    {
        auto reader = makeReader();
        reader->saveReads = {QByteArray()};
        reader->requestCancel();
        QSignalSpy fails(reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy ends(reader.get(), &DeviceBase::onOperationEnd);
        QVERIFY(!reader->readSaveAndVerify().ok);
        QCOMPARE(fails.size(), 1);
        QCOMPARE(ends.size(), 1);
    }

    // The second entry is good data, so a retry would succeed and show up as a second readSave.
    // There is no alert, because with one failed read there is nothing to compare.
    void failedFirstSaveReadIsNotReadAgain()
    {
        auto reader = makeReader();
        reader->saveReads = {QByteArray(), QByteArray(8192, 'a')};
        QSignalSpy fails(reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy ends(reader.get(), &DeviceBase::onOperationEnd);
        QSignalSpy alerts(reader.get(), &DeviceBase::onOperationAlert);
        QVERIFY(!reader->readSaveAndVerify().ok);
        QCOMPARE(fails.size(), 1);
        QCOMPARE(ends.size(), 1);
        QCOMPARE(alerts.size(), 0);
        QCOMPARE(reader->calls.count(QStringLiteral("readSave")), 1);
        QCOMPARE(vaultFileCount(), 0);
    }

    // The rows sit on both sides of the limit: 7.9 is the last version tried without the clock
    // read, 8.0 the first with it.
    void readAllCartridgeDataReadsClockFromFirmware8_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<bool>("clockRead");
        QTest::newRow("7.9") << 7 << false;
        QTest::newRow("8.0") << 8 << true;
    }

    void readAllCartridgeDataReadsClockFromFirmware8()
    {
        QFETCH(int, major);
        QFETCH(bool, clockRead);
        auto reader = makeReader();
        reader->setFirmware(major, major == 7 ? 9 : 0);
        reader->saveReads = {QByteArray(8192, 'a'), QByteArray(8192, 'a')};
        QSignalSpy ready(reader.get(), &DeviceBase::onCartridgeDataReady);
        QSignalSpy starts(reader.get(), &DeviceBase::onOperationStart);
        reader->readAllCartridgeData();
        QCOMPARE(reader->calls.contains(QStringLiteral("readRTC")), clockRead);
        QCOMPARE(ready.size(), 1);
        // One start belongs to the game read and one to the save read. The two reads that verify
        // the save count as one operation, and the clock adds none, so both rows expect 2.
        QCOMPARE(starts.size(), 2);
        QVERIFY(reader->testOperationFlag(DeviceBase::ArchiveFirst));
    }

    // The missing cartridge stops the sequence at its first step, so the one end signal names
    // ReadGame.
    void readAllCartridgeDataWithoutCartridgeEndsTheGameRead()
    {
        auto reader = makeReader();
        reader->eject();
        QSignalSpy fails(reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy ends(reader.get(), &DeviceBase::onOperationEnd);
        reader->readAllCartridgeData();
        QCOMPARE(fails.size(), 1);
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.at(0).at(0).value<DeviceProperties::Command>(), DeviceProperties::ReadGame);
    }

    // 20 bytes is not the 48 of a clock block, so the clock is left out with a warning while the
    // save is still written. ignoreMessage() also fails the test if the warning does not appear.
    void writeSaveAndRTCWithOddClockSizeWarnsAndSucceeds()
    {
        auto reader = makeReader();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid RTC data size"));
        const DataIntegrity result = reader->writeSaveAndRTC(QByteArray(8192, 's'), 8192, QByteArray(20, 'c'));
        QVERIFY(result.ok);
        QVERIFY(!reader->calls.contains(QStringLiteral("writeRTC")));
        QVERIFY(!reader->testOperationFlag(DeviceBase::Nested));
    }

    // The save is already on the cartridge when the clock write fails, so the user is told through
    // an alert, and the operation still ends once.
    void failedClockWriteAfterGoodSaveWriteRaisesAlert()
    {
        auto reader = makeReader();
        reader->rtcWriteOk = false;
        QSignalSpy alerts(reader.get(), &DeviceBase::onOperationAlert);
        QSignalSpy ends(reader.get(), &DeviceBase::onOperationEnd);
        const QByteArray clock = gbClockBlock(QDateTime::currentSecsSinceEpoch() - 5);
        reader->writeSaveAndRTC(QByteArray(8192, 's'), 8192, clock);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(ends.size(), 1);
    }

    // The clock has the right length, so only the missing cartridge can be the cause. The failure
    // is reported for WriteSave without any dialect call.
    void writeSaveAndRTCWithoutCartridgeEndsTheWrite()
    {
        auto reader = makeReader();
        reader->eject();
        QSignalSpy fails(reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy ends(reader.get(), &DeviceBase::onOperationEnd);
        QVERIFY(!reader->writeSaveAndRTC(QByteArray(8192, 's'), 8192, QByteArray(48, 'c')).ok);
        QCOMPARE(fails.size(), 1);
        QCOMPARE(fails.at(0).at(0).value<DeviceProperties::Command>(), DeviceProperties::WriteSave);
        QCOMPARE(ends.size(), 1);
        QVERIFY(reader->calls.isEmpty());
    }

    // The two save reads match, so the failed clock read alone makes the combined result fail.
    void readSaveAndRTCFailsWhenClockFails()
    {
        auto reader = makeReader();
        reader->rtcReadOk = false;
        reader->saveReads = {QByteArray(8192, 'a'), QByteArray(8192, 'a')};
        QSignalSpy fails(reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy ends(reader.get(), &DeviceBase::onOperationEnd);
        QVERIFY(!reader->readSaveAndRTC().ok);
        QCOMPARE(fails.size(), 1);
        QCOMPARE(ends.size(), 1);
    }

    // The port must equal getPortName(), /dev/ttyMEM0. Type 1 reboots into the system mode and
    // type 2 into the application mode; 3 is both bits together (1 | 2), matches neither and
    // reboots nothing.
    void dfuRequestRebootsOnlyThisPortIntoTheMatchingMode_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("other port") << "/dev/ttyACM9" << 1 << QStringList{};
        QTest::newRow("core") << "/dev/ttyMEM0" << 1 << QStringList{"rebootSysDfu"};
        QTest::newRow("reader") << "/dev/ttyMEM0" << 2 << QStringList{"rebootAppDfu"};
        QTest::newRow("both") << "/dev/ttyMEM0" << 3 << QStringList{};
    }

    void dfuRequestRebootsOnlyThisPortIntoTheMatchingMode()
    {
        QFETCH(QString, port);
        QFETCH(int, type);
        QFETCH(QStringList, calls);
        auto reader = makeReader();
        reader->handleDFUModeEntryRequest(port, static_cast<UpdateMetadata::DeviceUpdateType>(type));
        QCOMPARE(reader->calls, calls);
    }

    // The unknown row shares its vendor id, 0x1D50, with the legacy row, so it shows that the
    // vendor alone does not select a product.
    void identityLookups_data()
    {
        QTest::addColumn<int>("vid");
        QTest::addColumn<int>("pid");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("legacy gb") << 0x1D50 << 0x6018 << "GB Tessik (legacy)"
                                   << "gb-tessik"
                                   << "GB"
                                   << "gb";
        QTest::newRow("n64") << 0x16D0 << 0x134D << "64 Tessik"
                             << "n64-tessik"
                             << "N64"
                             << "n64";
        QTest::newRow("unknown") << 0x1D50 << 0x123D << "Unknown Product"
                                 << "unknown"
                                 << "Unknown"
                                 << "unknown";
    }

    void identityLookups()
    {
        QFETCH(int, vid);
        QFETCH(int, pid);
        auto reader = makeReader();
        reader->setIds(quint16(vid), quint16(pid));
        QTEST(reader->getProductName(), "product");
        QTEST(reader->getDeviceType(), "type");
        QTEST(reader->getShortProductName(), "shortName");
        QTEST(reader->getDeviceTypePrefix(), "prefix");
    }

    // The second case tells OR from addition: 1 | 1 stays 1, while a sum would give 2.
    void combineUpdateTypesOrsTheFlags()
    {
        QCOMPARE(UpdateMetadata::combineUpdateTypes(UpdateMetadata::CoreFirmware, UpdateMetadata::DeviceFirmware), 3);
        QCOMPARE(UpdateMetadata::combineUpdateTypes(UpdateMetadata::CoreFirmware, UpdateMetadata::CoreFirmware), 1);
    }

    // shouldAbort() has two separate causes. The cancel request is cleared before the cartridge is
    // ejected, so the last check can pass only because of the missing cartridge.
    void cancelFlagIsSharedAndCleared()
    {
        auto reader = makeReader();
        QVERIFY(!reader->isCancelRequested());
        reader->requestCancel();
        QVERIFY(reader->isCancelRequested());
        QVERIFY(reader->shouldAbort());
        reader->clearCancel();
        QVERIFY(!reader->shouldAbort());
        reader->eject();
        QVERIFY(reader->shouldAbort());
    }

    // This reader has no serial number and no camera controller, and still gets a full frame:
    // 57344 bytes are 14336 pixels of 4 bytes. The next test sets a serial number, and then a
    // reader without a controller gives an empty frame.
    void mockedReaderServesBuiltInCameraFrame()
    {
        auto reader = makeReader();
        QCOMPARE(reader->getCameraFrame().size(), 57344);
    }

    // The emulation thread keeps asking for frames while the reader's thread swaps and deletes controllers; a
    // frame copy must never run inside a deleted controller (a memory checker turns that into a hard failure).
    void cameraFrameReadsSurviveControllersBeingDropped()
    {
        auto reader = makeReader();
        reader->setSerial(QStringLiteral("CVTEST0001"));
        QVERIFY(reader->getCameraFrame().isEmpty());

        std::atomic<bool> done{false};
        std::atomic<int> misshapen{0};
        // The lambda holds references to locals of this test, so the thread has to be joined
        // before they go out of scope.
        std::thread emulation([&] {
            while (!done.load()) {
                const QByteArray frame = reader->getCameraFrame();
                // An empty frame is a normal answer in the gap between dropCamera() and the next
                // attachCamera().
                if (frame.isEmpty())
                    continue;
                // Wrong sizes are only counted here and checked after the join, since QCOMPARE
                // works by returning from the function it stands in and would merely leave the
                // lambda.
                if (frame.size() != GBCameraController::frameWidth * GBCameraController::frameHeight * 4)
                    ++misshapen;
            }
        });
        for (int i = 0; i < 2000; ++i) {
            // char(i) changes the tile bytes on each pass and repeats after 256 passes.
            reader->attachCamera(QByteArray(GBCameraController::tileBytes, char(i)));
            reader->dropCamera();
            // No event loop runs in this test, so the deletions posted by dropCamera() are
            // delivered by hand. Without this line the controllers would pile up until the end and
            // none would be deleted while the other thread reads.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The thread is stopped and joined before the first check below. A failing check returns
        // at once, and destroying a std::thread that is still joinable ends the whole program.
        done = true;
        emulation.join();

        QCOMPARE(misshapen.load(), 0);
        // No child is left, so the controllers really were deleted and not just detached from the
        // member.
        QVERIFY(reader->findChildren<GBCameraController*>().isEmpty());
        QVERIFY(reader->getCameraFrame().isEmpty());
        reader->attachCamera(QByteArray(GBCameraController::tileBytes, '\x0F'));
        QCOMPARE(reader->getCameraFrame().size(), GBCameraController::frameWidth * GBCameraController::frameHeight * 4);
    }
};

// This main creates a QCoreApplication, which the posted deletions need, and works without a
// display. The moc include below it is required because both classes with Q_OBJECT are defined in
// this source file.
QTEST_GUILESS_MAIN(TestDeviceBase)
#include "tst_devicebase.moc"
