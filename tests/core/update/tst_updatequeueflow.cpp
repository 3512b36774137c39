// test-labels: integration
// test-cost: 68
// test-timeout: 300
// test-link: vistrel_fakeusb
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}:${VISTREL_FAKEUSB_PATH}
// test-env: ASAN_OPTIONS=verify_asan_link_order=0
#include "ReaderUpdateRig.h"
#include "device/DeviceManager.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsStore.h"
#include "support/ReaderEmulator.h"
#include "update/DeviceUpdateManager.h"

#include <QTest>

namespace {

constexpr int WaitMs = 60000;

} // namespace

Q_DECLARE_METATYPE(ReaderUpdateRig::Behaviour)

// An accepted update goes the whole way: offer, download from loopback, reboot into DFU mode, flash on the fake bus,
// the reader back on the umockdev bench; and each way it can break ends the item with a clear line.
class TstUpdateQueueFlow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bothFirmwaresRunOneAfterTheOther();
    void failedItemDropsTheRest_data();
    void failedItemDropsTheRest();
    void failureAtABoundEndsTheQueue_data();
    void failureAtABoundEndsTheQueue();
    void refusedRunEndsTheQueueAtOnce_data();
    void refusedRunEndsTheQueueAtOnce();
    void returningReaderBesideAnActiveOneIsChecked();
    void queueAfterAFailedOneStartsGood();

private:
    std::optional<UmockdevTestbed> m_bed;
    std::optional<LogCapture> m_log;
    std::unique_ptr<ReaderUpdateRig> m_rig;
};

void TstUpdateQueueFlow::initTestCase()
{
    QVERIFY2(
        UmockdevTestbed::isPreloadActive(),
        qPrintable(
            QStringLiteral("the umockdev preload is not active (LD_PRELOAD=%1)").arg(UmockdevTestbed::preloadValue())));
    if (!DfuTestBench::fakeLoaded())
        QFAIL("the fake USB bus is not preloaded (LD_PRELOAD)");
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    qputenv("VISTREL_SHARED_MEMORY_NAME",
            QStringLiteral("VistrelTestUpdateQueueFlow_%1").arg(QCoreApplication::applicationPid()).toUtf8());
    m_bed.emplace();
    QVERIFY(m_bed->isValid());
}

void TstUpdateQueueFlow::init()
{
    m_log.emplace();
    m_rig = std::make_unique<ReaderUpdateRig>(*m_bed);
}

void TstUpdateQueueFlow::cleanup()
{
    m_rig.reset();
    QCOMPARE(DfuTestBench::leftovers(), QStringList());
    m_log.reset();
}

void TstUpdateQueueFlow::bothFirmwaresRunOneAfterTheOther()
{
    QVERIFY(m_rig->start({}));
    ReaderUpdateRig& rig = *m_rig;
    QTRY_VERIFY2_WITH_TIMEOUT(!rig.emptied.isEmpty(), qPrintable(rig.timeline()), WaitMs);
    QVERIFY2(rig.emptied == QList<bool>{true}, qPrintable(rig.timeline()));
    // Between the two items the reader, at its new core, is offered what it still lacks.
    QCOMPARE(rig.offers,
             QList<UpdateMetadata::DeviceUpdateType>({UpdateMetadata::Both, UpdateMetadata::DeviceFirmware}));
    QCOMPARE(rig.rebootCommands(), QList<int>({ReaderEmulator::RebootSysDfu, ReaderEmulator::RebootAppDfu}));
    QCOMPARE(rig.started.size(), 2);
    QVERIFY(rig.started.at(0).endsWith(QStringLiteral(":1")));
    // The reader came back at another port; the second item followed it there.
    QVERIFY(rig.started.at(1).endsWith(QStringLiteral(":2")));
    QCOMPARE(rig.ended, QStringList({QStringLiteral("1 ok"), QStringLiteral("2 ok")}));
    QCOMPARE(rig.flashed(ReaderEmulator::RebootSysDfu), rig.coreImage);
    QCOMPARE(rig.flashed(ReaderEmulator::RebootAppDfu), rig.appImage);
    QVERIFY(m_log->contains(QStringLiteral("came back reporting core 1.2.0, reader 9.6.0")));
    QVERIFY(m_log->contains(QStringLiteral("came back reporting core 1.2.0, reader 10.0.1")));
    // The reader that left for its update is probed no more once a write to it fails: a wait for its answer would
    // hold the device thread, and the returning reader's opening behind it.
    QVERIFY2(!m_log->contains(QStringLiteral("Timeout waiting for ready packet")), qPrintable(m_log->text()));
    QVERIFY(!rig.queue->isUpdateInProgress());
    // The updated reader is offered nothing more.
    QCOMPARE(rig.offers.size(), 2);
}

void TstUpdateQueueFlow::failedItemDropsTheRest_data()
{
    QTest::addColumn<QString>("imagePath");
    QTest::addColumn<QString>("dfuExtra");
    QTest::addColumn<bool>("flashTakes");
    QTest::addColumn<QString>("logged");

    QTest::newRow("download fails") << ReaderUpdateRig::CoreImagePath << QString() << true
                                    << QStringLiteral("Firmware download failed for device");
    QTest::newRow("errWRITE") << QString() << QStringLiteral("err_write_after=2") << true
                              << QStringLiteral("dfu_run returned 74");
    QTest::newRow("good run, old core") << QString() << QString() << false
                                        << QStringLiteral("reporting core 1.0.0, reader 9.6.0 while 1.2.0+10.0.1 "
                                                          "was expected");
}

void TstUpdateQueueFlow::failedItemDropsTheRest()
{
    QFETCH(QString, imagePath);
    QFETCH(QString, dfuExtra);
    QFETCH(bool, flashTakes);
    QFETCH(QString, logged);

    ReaderUpdateRig::Behaviour behaviour;
    behaviour.dfuExtra.insert(ReaderEmulator::RebootSysDfu, dfuExtra);
    behaviour.flashTakes = flashTakes;
    behaviour.missingImage = imagePath;
    ReaderUpdateRig& rig = *m_rig;
    QVERIFY(rig.start(behaviour));
    QTRY_COMPARE_WITH_TIMEOUT(rig.emptied, QList<bool>{false}, WaitMs);
    QCOMPARE(rig.rebootCommands(), QList<int>{ReaderEmulator::RebootSysDfu});
    QCOMPARE(rig.ended, QStringList{QStringLiteral("1 failed")});
    QVERIFY2(m_log->contains(logged), qPrintable(m_log->text()));
    QVERIFY(m_log->contains(QStringLiteral("Firmware update failed")));
    QVERIFY(!rig.queue->isUpdateInProgress());
    // The reader is back at its old version and offered the update again, and nothing else runs.
    QTRY_COMPARE_WITH_TIMEOUT(rig.offers.size(), 2, WaitMs);
    QCOMPARE(rig.started.size(), 1);
}

void TstUpdateQueueFlow::failureAtABoundEndsTheQueue_data()
{
    QTest::addColumn<bool>("ignoresReboot");
    QTest::addColumn<QString>("logged");
    QTest::newRow("reboot ignored") << true << QStringLiteral("reboot request reached no reader");
    QTest::newRow("reader does not return") << false << QStringLiteral("no reader came back");
}

void TstUpdateQueueFlow::failureAtABoundEndsTheQueue()
{
    QFETCH(bool, ignoresReboot);
    QFETCH(QString, logged);

    ReaderUpdateRig::Behaviour behaviour;
    behaviour.ignoresReboot = ignoresReboot;
    behaviour.returnsAfterRun = false;
    ReaderUpdateRig& rig = *m_rig;
    rig.rebootTimeoutMs = 3000;
    rig.returnTimeoutMs = 3000;
    QVERIFY(rig.start(behaviour));
    QTRY_COMPARE_WITH_TIMEOUT(rig.emptied, QList<bool>{false}, WaitMs);
    QCOMPARE(rig.ended, QStringList{QStringLiteral("1 failed")});
    QCOMPARE(rig.started.size(), 1);
    QVERIFY2(m_log->contains(logged), qPrintable(m_log->text()));
    QVERIFY(!rig.queue->isUpdateInProgress());
}

void TstUpdateQueueFlow::refusedRunEndsTheQueueAtOnce_data()
{
    QTest::addColumn<ReaderUpdateRig::Behaviour>("behaviour");
    QTest::addColumn<DeviceUpdateManager::FailureReason>("reason");
    QTest::addColumn<QString>("logged");

    ReaderUpdateRig::Behaviour refused;
    refused.unwrittenStaysInDfuMode = true;
    refused.dfuAfterReaderGone = true;

    ReaderUpdateRig::Behaviour wrongDigest = refused;
    wrongDigest.wrongCoreDigest = true;
    QTest::newRow("image with the wrong digest") << wrongDigest << DeviceUpdateManager::FailureReason::DigestMismatch
                                                 << QStringLiteral("Firmware checksum mismatch");
    ReaderUpdateRig::Behaviour emptyImage = refused;
    emptyImage.emptyImage = ReaderUpdateRig::CoreImagePath;
    QTest::newRow("image that cannot be deciphered")
        << emptyImage << DeviceUpdateManager::FailureReason::ImageUndecipherable
        << QStringLiteral("UpdateDownloadDecryptor::decrypt - empty input");
    // Asked for the core firmware's DFU mode, the reader comes up in the reader firmware's, which the manifest does
    // not list.
    ReaderUpdateRig::Behaviour otherMode = refused;
    otherMode.noReaderFirmwareListed = true;
    otherMode.dfuExtra.insert(ReaderEmulator::RebootSysDfu, QStringLiteral("pid=123C"));
    QTest::newRow("no manifest entry for the reader")
        << otherMode << DeviceUpdateManager::FailureReason::NoManifestEntry
        << QStringLiteral("No update metadata found for device: gb-tessik hw2 - aborting update to avoid damage");
    // The reader reports board revision 0, which the manifest lists, but which says nothing of the board.
    ReaderUpdateRig::Behaviour revisionZero = refused;
    revisionZero.boardRevision = 0;
    QTest::newRow("no board revision") << revisionZero << DeviceUpdateManager::FailureReason::NoBoardRevision
                                       << QStringLiteral("Board revision is 0 for device: gb-tessik - aborting update "
                                                         "to avoid damage");
}

// A run refused before anything was written reaches no reset, and the reader stays in DFU mode: the queue ends at
// the refusal and says why, instead of waiting for a reader to return.
void TstUpdateQueueFlow::refusedRunEndsTheQueueAtOnce()
{
    QFETCH(ReaderUpdateRig::Behaviour, behaviour);
    QFETCH(DeviceUpdateManager::FailureReason, reason);
    QFETCH(QString, logged);

    ReaderUpdateRig& rig = *m_rig;
    // Short, so that an item that waited for the reader's return would end within the test, at that bound.
    rig.returnTimeoutMs = 3000;
    QVERIFY(rig.start(behaviour));
    QTRY_VERIFY2_WITH_TIMEOUT(!rig.emptied.isEmpty(), qPrintable(rig.timeline() + u'\n' + m_log->text()), WaitMs);
    QCOMPARE(rig.emptied, QList<bool>{false});
    QCOMPARE(rig.reasons, QList<DeviceUpdateManager::FailureReason>{reason});
    QCOMPARE(rig.ended, QStringList{QStringLiteral("1 failed")});
    QCOMPARE(rig.rebootCommands(), QList<int>{ReaderEmulator::RebootSysDfu});
    QVERIFY(rig.flashed(ReaderEmulator::RebootSysDfu).isEmpty());
    // The run's end ended the queue, with no reader back in between and no bound reached.
    const qint64 runEnd = rig.stampOf(QStringLiteral("run failed"));
    QVERIFY2(runEnd >= 0 && runEnd <= rig.stampOf(QStringLiteral("queue empty")), qPrintable(rig.timeline()));
    QVERIFY(rig.stampOf(QStringLiteral("nothing written, reader stays in DFU mode")) >= 0);
    QCOMPARE(rig.stampOf(QStringLiteral("serial reader plugged"), 1), -1);
    QVERIFY2(!m_log->contains(QStringLiteral("no reader came back")), qPrintable(m_log->text()));
    QVERIFY2(m_log->contains(logged), qPrintable(m_log->text()));
    QVERIFY(!rig.queue->isUpdateInProgress());
}

// The updated reader comes back while another reader has become the active one: it is checked all the same, and its
// item counts as done without waiting for the bound.
void TstUpdateQueueFlow::returningReaderBesideAnActiveOneIsChecked()
{
    ReaderUpdateRig::Behaviour behaviour;
    behaviour.firmware.core[1] = 2;
    behaviour.bystander = true;
    ReaderUpdateRig& rig = *m_rig;
    QVERIFY(rig.start(behaviour));
    QTRY_VERIFY2_WITH_TIMEOUT(!rig.emptied.isEmpty(), qPrintable(rig.timeline()), WaitMs);
    QVERIFY2(rig.emptied == QList<bool>{true}, qPrintable(rig.timeline() + u'\n' + m_log->text()));
    QCOMPARE(rig.ended, QStringList{QStringLiteral("2 ok")});
    QVERIFY(m_log->contains(QStringLiteral("CVGB0048 came back reporting core 1.2.0, reader 10.0.1")));
    QCOMPARE(rig.devices->getActiveDevice()->getSerialNumber(), ReaderUpdateRig::BystanderSerial);
    // The returning reader's port was opened for its check only: the bystander stays the active reader.
    QCOMPARE(rig.offers, QList<UpdateMetadata::DeviceUpdateType>{UpdateMetadata::DeviceFirmware});
}

void TstUpdateQueueFlow::queueAfterAFailedOneStartsGood()
{
    ReaderUpdateRig::Behaviour behaviour;
    behaviour.dfuExtra.insert(ReaderEmulator::RebootSysDfu, QStringLiteral("err_write_after=2"));
    ReaderUpdateRig& rig = *m_rig;
    QVERIFY(rig.start(behaviour));
    QTRY_COMPARE_WITH_TIMEOUT(rig.emptied, QList<bool>{false}, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(rig.offers.size(), 2, WaitMs);
    rig.behaviour().dfuExtra.clear();
    DeviceBase* reader = rig.devices->getActiveDevice();
    QVERIFY(reader);
    rig.accept({reader->getPortName(), rig.offers.last()});
    QTRY_COMPARE_WITH_TIMEOUT(rig.emptied.size(), 2, WaitMs);
    QVERIFY2(rig.emptied == QList<bool>({false, true}), qPrintable(rig.timeline() + u'\n' + m_log->text()));
    QCOMPARE(rig.ended, QStringList({QStringLiteral("1 failed"), QStringLiteral("1 ok"), QStringLiteral("2 ok")}));
}

QTEST_GUILESS_MAIN(TstUpdateQueueFlow)
#include "tst_updatequeueflow.moc"
