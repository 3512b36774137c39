// test-labels: unit
#include "support/ThreadDrain.h"
#include "update/UpdateManager.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>

namespace {

UpdateMetadata::Device entry(int major, int minor, int patch)
{
    UpdateMetadata::Device device;
    device.version = {VersionProperties::CoreFirmware, major, minor, patch};
    device.versionText = device.version.toString();
    return device;
}

UpdateManager::Manifest manifest(int patch)
{
    UpdateManager::Manifest manifest;
    manifest.application.version = {VersionProperties::Application, 1, 9, patch};
    manifest.core[QStringLiteral("gb-tessik")][QStringLiteral("hw1")] = entry(2, 1, patch);
    manifest.device[QStringLiteral("gb-tessik")][QStringLiteral("hw1")] = entry(9, 6, patch);
    return manifest;
}

} // namespace

class TstUpdateManager : public QObject
{
    Q_OBJECT

private slots:
    void emptyUntilAManifestIsPublished();
    void stagedManifestIsPublishedFromThePool();
    void readersSeeWholeManifests();
    void revisionAndSerialAreKeptPerDeviceType();
};

void TstUpdateManager::emptyUntilAManifestIsPublished()
{
    UpdateManager updates;
    QSignalSpy ready(&updates, &UpdateManager::onUpdateMetadataReady);
    QVERIFY(!updates.isMetadataFetched());
    QVERIFY(updates.getCoreMetadata().isEmpty());
    QVERIFY(updates.getDeviceMetadata().isEmpty());
    updates.runUpdateCheck();
    QVERIFY(ThreadDrain::pool(QThreadPool::globalInstance()));
    QCOMPARE(ready.count(), 0);
    QVERIFY(!updates.isMetadataFetched());

    updates.setManifest(manifest(0));
    QCOMPARE(ready.count(), 1);
    QVERIFY(updates.isMetadataFetched());
    QCOMPARE(updates.getApplicationMetadata().version, (VersionProperties::Version{2, 1, 9, 0}));
    QCOMPARE(updates.getCoreMetadata().value(QStringLiteral("gb-tessik")).value(QStringLiteral("hw1")).versionText,
             QStringLiteral("2.1.0"));
    QCOMPARE(updates.getDeviceMetadata().value(QStringLiteral("gb-tessik")).value(QStringLiteral("hw1")).version,
             (VersionProperties::Version{0, 9, 6, 0}));
}

void TstUpdateManager::stagedManifestIsPublishedFromThePool()
{
    UpdateManager updates;
    updates.stageManifest(manifest(4));
    QThread* emittedOn = nullptr;
    bool fetchedWhenEmitted = false;
    connect(
        &updates, &UpdateManager::onUpdateMetadataReady, this,
        [&]() {
            emittedOn = QThread::currentThread();
            fetchedWhenEmitted = updates.isMetadataFetched();
        },
        Qt::DirectConnection);
    QSignalSpy ready(&updates, &UpdateManager::onUpdateMetadataReady);
    updates.runUpdateCheck();
    // The spy and the two variables are written on the pool thread: read them once the pool has drained.
    QVERIFY(ThreadDrain::pool(QThreadPool::globalInstance()));
    QCOMPARE(ready.count(), 1);
    QVERIFY(emittedOn && emittedOn != QThread::currentThread());
    QVERIFY(fetchedWhenEmitted);
    QCOMPARE(updates.getCoreMetadata().value(QStringLiteral("gb-tessik")).value(QStringLiteral("hw1")).versionText,
             QStringLiteral("2.1.4"));
}

void TstUpdateManager::readersSeeWholeManifests()
{
    UpdateManager updates;
    updates.setManifest(manifest(0));
    std::atomic<bool> stop{false};
    std::atomic<int> mixed{0};
    QThread* writer = QThread::create([&]() {
        for (int round = 1; round < 2000 && !stop; ++round)
            updates.setManifest(manifest(round % 2));
    });
    writer->start();
    for (int read = 0; read < 2000; ++read) {
        const auto core = updates.getCoreMetadata();
        const auto device = updates.getDeviceMetadata();
        Q_UNUSED(device);
        if (core.value(QStringLiteral("gb-tessik")).size() != 1)
            ++mixed;
    }
    stop = true;
    writer->wait();
    delete writer;
    QCOMPARE(mixed.load(), 0);
}

void TstUpdateManager::revisionAndSerialAreKeptPerDeviceType()
{
    UpdateManager updates;
    QVERIFY(!updates.getDeviceBoardRevision(QStringLiteral("gb-tessik")));
    updates.setDeviceBoardRevision(QStringLiteral("gb-tessik"), 1);
    updates.setDeviceSerialNumber(QStringLiteral("gb-tessik"), QStringLiteral("CVGB0001"));
    updates.setDeviceBoardRevision(QStringLiteral("sn-tessik"), 2);
    // A later reader of the same type replaces the values.
    updates.setDeviceBoardRevision(QStringLiteral("gb-tessik"), 3);
    updates.setDeviceSerialNumber(QStringLiteral("gb-tessik"), QStringLiteral("CVGB0002"));
    QCOMPARE(updates.getDeviceBoardRevision(QStringLiteral("gb-tessik")), std::optional<uint8_t>(3));
    QCOMPARE(updates.getDeviceSerialNumber(QStringLiteral("gb-tessik")), QStringLiteral("CVGB0002"));
    QCOMPARE(updates.getDeviceBoardRevision(QStringLiteral("sn-tessik")), std::optional<uint8_t>(2));
    QVERIFY(updates.getDeviceSerialNumber(QStringLiteral("sn-tessik")).isEmpty());
}

QTEST_GUILESS_MAIN(TstUpdateManager)
#include "tst_updatemanager.moc"
