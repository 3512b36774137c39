// test-labels: integration
// test-timeout: 180
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}
#include "device/DeviceBase.h"
#include "device/DeviceManager.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/LoopbackHttpServer.h"
#include "support/ReaderEmulator.h"
#include "support/UmockdevTestbed.h"
#include "update/UpdateManager.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Upper bound for one wait, not a delay: the QTRY macros poll and go on as soon as the condition
// holds. The test has four such waits, so at worst they take 80 s, which stays below the 180 s
// test timeout.
constexpr int FindTimeoutMs = 20000;

// A GB reader with both firmware kinds on revision 2, an SN reader with core firmware only, a release per platform.
const QByteArray manifest =
    "{\"hardware\":{\"gb-tessik\":[{\"revision\":2,\"core\":{\"version\":\"1.2.0\",\"url\":\"https://firmware.example/"
    "gb"
    "-core.bin\",\"sha256\":\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"},\"application"
    "\":{\"version\":\"10.0.1\",\"url\":\"https://firmware.example/gb-app.bin\",\"sha256\":\"bbbbbbbbbbbbbbbbbbbbbbbb"
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\"}}],\"sn-tessik\":[{\"revision\":1,\"core\":{\"version\":\"2.1.0\",\"u"
    "rl\":\"https://firmware.example/sn-core.bin\",\"sha256\":\"ccccccccccccccccccccccccccccccccccccccccccccccc"
    "ccccccccccccccccc\"}}]},\"desktop\":{\"vistrel\":[{\"platform\":\"windows\",\"version\":\"9.9.9\",\"url\":\"https:"
    "//"
    "vistrel.example/windows\"},{\"platform\":\"linux\",\"version\":\"1.10.0\",\"url\":\"https://vistrel.example/linu"
    "x\"}]}}";

} // namespace

class TstUpdateOffer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fetchedManifestOffersTheReaderItsFirmware();
};

void TstUpdateOffer::initTestCase()
{
    // A default-constructed QSettings takes its location from these two names, so they are set
    // before the test first touches the settings store.
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    // The process id keeps the name unique, so two runs at the same time do not meet in one shared
    // memory segment.
    qputenv("VISTREL_SHARED_MEMORY_NAME",
            QStringLiteral("VistrelTestUpdateOffer_%1").arg(QCoreApplication::applicationPid()).toUtf8());
    // The dynamic loader reads LD_PRELOAD at process start, so the test cannot set it here. A
    // failure in initTestCase() makes Qt Test skip the test functions.
    QVERIFY2(
        UmockdevTestbed::isPreloadActive(),
        qPrintable(
            QStringLiteral("the umockdev preload is not active (LD_PRELOAD=%1)").arg(UmockdevTestbed::preloadValue())));
}

void TstUpdateOffer::fetchedManifestOffersTheReaderItsFirmware()
{
    LoopbackHttpServer service;
    QVERIFY(service.start());
    service.setResponse(QStringLiteral("/v1/manifest"), LoopbackHttpServer::Response::json(manifest));
    // Must be stored before runUpdateCheck(), and after start(), since the address comes from the
    // running server.
    SettingsStore::instance()->setValue(SettingsKeys::UPDATE_MANIFEST_URL, service.baseUrl().toString());

    UmockdevTestbed bed;
    QVERIFY(bed.isValid());
    const QString serial = QStringLiteral("CVGB0002");
    // The returned port name is kept because the firmware check must later report the same port;
    // an empty one means no reader was added.
    const QString tty = bed.addReader({quint16(0x16D0), quint16(0x123D), serial});
    QVERIFY(!tty.isEmpty());
    ReaderEmulator emulator(ReaderEmulator::Dialect::Streaming);
    ReaderEmulator::FirmwareVersions firmware;
    // Both installed versions are older than the manifest's: core 1.0.0 against 1.2.0, reader
    // 9.6.0 against 10.0.1. The second pair needs a numeric comparison, since as text "10" sorts
    // before "9".
    firmware.readerMajor = 9;
    firmware.readerMinor = 6;
    firmware.readerPatch = 0;
    firmware.coreMajor = 1;
    firmware.coreMinor = 0;
    firmware.corePatch = 0;
    // Matches the manifest entry with revision 2 and comes back as "hw2" in the notification key.
    firmware.boardRevision = 2;
    emulator.setFirmware(firmware);
    ReaderEmulator::CartridgeImage cartridge;
    cartridge.platform = ReaderEmulator::Platform::GameBoy;
    cartridge.image = RomGenerator::generate(RomGenerator::Kind::GameBoy);
    emulator.setCartridge(cartridge);
    // The emulator has to answer on the port before the manager starts looking for readers.
    emulator.start(bed.masterFd(tty));

    UpdateManager updates;
    DeviceManager manager(&updates);
    // The managers are joined here by hand: without this connection a fetched manifest would not
    // reach the device manager and no offer would follow.
    connect(&updates, &UpdateManager::onUpdateMetadataReady, &manager, &DeviceManager::handleUpdateDataReady);
    // The spies exist before startTimer(), so they also count a signal sent too early.
    QSignalSpy offered(&manager, &DeviceManager::onRequestDeviceUpdateUserNotification);
    QSignalSpy checked(&manager, &DeviceManager::onReaderFirmwareChecked);
    QSignalSpy changed(&manager, &DeviceManager::onActiveDeviceChanged);
    manager.startTimer();
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, FindTimeoutMs);
    // The check runs only once the reader's versions are known, so the offer must come from the
    // arriving manifest.
    QTRY_VERIFY_WITH_TIMEOUT(manager.getActiveDevice()->propertiesRead(), FindTimeoutMs);

    QSignalSpy ready(&updates, &UpdateManager::onUpdateMetadataReady);
    updates.runUpdateCheck();
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, FindTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(offered.count(), 1, FindTimeoutMs);
    // Compared as int so that a mismatch prints numbers.
    QCOMPARE(int(offered.first().at(1).value<UpdateMetadata::DeviceUpdateType>()), int(UpdateMetadata::Both));
    QCOMPARE(offered.first().at(2).toString(),
             SettingsKeys::deviceUpdateKey(QStringLiteral("gb-tessik"), serial, QStringLiteral("hw2"),
                                           QStringLiteral("1.2.0+10.0.1")));
    // The count covers the whole run: finding the reader before the manifest arrived reported no
    // check of its own.
    QCOMPARE(checked.count(), 1);
    QCOMPARE(checked.first().at(0).toString(), tty);
    QCOMPARE(checked.first().at(1).toString(), QStringLiteral("gb-tessik"));
    QCOMPARE(checked.first().at(2).toString(), serial);
    QCOMPARE(int(checked.first().at(3).value<UpdateMetadata::DeviceUpdateType>()), int(UpdateMetadata::Both));
    // Offered versions are joined as core, plus sign, reader; the next argument spells out the
    // installed ones.
    QCOMPARE(checked.first().at(4).toString(), QStringLiteral("1.2.0+10.0.1"));
    QCOMPARE(checked.first().at(5).toString(), QStringLiteral("core 1.0.0, reader 9.6.0"));
    // The release for this platform, not the first one listed.
    QCOMPARE(updates.getApplicationMetadata().versionText, QStringLiteral("1.10.0"));
    emulator.stop();
}

QTEST_GUILESS_MAIN(TstUpdateOffer)
#include "tst_updateoffer.moc"
