#pragma once

#include "DfuTestBench.h"
#include "UpdateTestSupport.h"
#include "device/DeviceBase.h"
#include "device/DeviceManager.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/LoopbackHttpServer.h"
#include "support/ReaderEmulator.h"
#include "support/UmockdevTestbed.h"
#include "update/DFUDevice.h"
#include "update/DFUDeviceManager.h"
#include "update/DeviceUpdateManager.h"
#include "update/UpdateManager.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QMap>
#include <QStringList>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <memory>

// The whole road of an accepted reader update with every part real: the manifest and the enciphered images on a
// loopback server, an emulated GB reader on the umockdev bench, the fake USB bus for its DFU modes, and the reader,
// DFU and update managers wired as the application wires them, the queue on a worker thread of its own. The rig
// plays the reader's hardware: on a reboot command the serial reader leaves and its DFU device comes up; when that
// run has ended the DFU device leaves and the serial reader comes back with the firmware the rig chooses.
// The process runs with LD_PRELOAD = pty shim, umockdev, fake USB bus.
class ReaderUpdateRig
{
public:
    static inline const QString Serial = QStringLiteral("CVGB0048");
    static inline const QString BystanderSerial = QStringLiteral("CVGB0049");
    static inline const QString CoreImagePath = QStringLiteral("/fw/gb-core.bin");
    static inline const QString AppImagePath = QStringLiteral("/fw/gb-app.bin");

    struct Firmware
    {
        int core[3] = {1, 0, 0};
        int reader[3] = {9, 6, 0};
    };

    // What the reader's hardware does in this run.
    struct Behaviour
    {
        // Keys added to the fake DFU device, per reboot command (5 core, 53 reader firmware).
        QMap<int, QString> dfuExtra;
        bool ignoresReboot = false;
        bool returnsAfterRun = true;
        // The firmware the reader reports when it comes back: unchanged when false.
        bool flashTakes = true;
        // Timing model of the fake bus; empty: no real time spent.
        QString timing;
        // An image the server answers with 404.
        QString missingImage;
        // An image the server answers with no bytes: nothing to decipher.
        QString emptyImage;
        // The manifest lists the digest of another core image.
        bool wrongCoreDigest = false;
        // The manifest lists no reader firmware.
        bool noReaderFirmwareListed = false;
        // The reader's board revision, for which the manifest lists its images.
        int boardRevision = 2;
        // A run that wrote nothing leaves the reader in DFU mode: no reset reached it.
        bool unwrittenStaysInDfuMode = false;
        // The DFU device comes up only once the reader manager has seen the serial reader go, as after a slow USB
        // re-enumeration: a run that then ends at once finds no reader present.
        bool dfuAfterReaderGone = false;
        // What the reader reports before its first update.
        Firmware firmware;
        // Another reader, needing nothing, is plugged while the updated one is away, and the updated one comes back
        // only once the other has become the active reader.
        bool bystander = false;
    };

    // The moments the road passes, in ms since the rig started.
    struct Stamp
    {
        QString event;
        qint64 atMs = 0;
    };

    // One testbed serves every rig of a process: a reader thread that the reader manager leaves running at its end
    // still asks the testbed when it closes its port.
    explicit ReaderUpdateRig(UmockdevTestbed& bed) : m_bed(bed) { m_clock.start(); }
    ~ReaderUpdateRig() { stop(); }

    bool start(const Behaviour& behaviour, int coreImageSize = 20000, int appImageSize = 16000)
    {
        m_behaviour = behaviour;
        m_firmware = behaviour.firmware;
        fakeusb_reset();
        const QString secret =
            QString::fromLatin1(QCryptographicHash::hash("queue secret", QCryptographicHash::Sha256).toHex());
        const QString label = QStringLiteral("Qe48Lb");
        SettingsStore* settings = SettingsStore::instance();
        settings->clear();
        settings->setValue(SettingsKeys::FIRMWARE_MASTER_SECRET, secret);
        settings->setValue(SettingsKeys::FIRMWARE_LABEL_SECRET, label);
        if (!m_server.start())
            return false;
        settings->setValue(SettingsKeys::UPDATE_MANIFEST_URL, m_server.baseUrl().toString());
        coreImage = DfuTestBench::image(coreImageSize);
        appImage = DfuTestBench::image(appImageSize).mid(7) + "app";
        m_server.setResponse(CoreImagePath, LoopbackHttpServer::Response::withStatus(
                                                200, opensslcli::encipherImage(coreImage, Serial, secret, label)));
        m_server.setResponse(AppImagePath, LoopbackHttpServer::Response::withStatus(
                                               200, opensslcli::encipherImage(appImage, Serial, secret, label)));
        m_server.setResponse(QStringLiteral("/v1/manifest"), LoopbackHttpServer::Response::json(manifest()));
        if (!behaviour.missingImage.isEmpty())
            m_server.setResponse(behaviour.missingImage, LoopbackHttpServer::Response::withStatus(404));
        if (!behaviour.emptyImage.isEmpty())
            m_server.setResponse(behaviour.emptyImage, LoopbackHttpServer::Response::withStatus(200));

        if (!m_bed.isValid())
            return false;
        plugReader();

        updates = std::make_unique<UpdateManager>();
        devices = std::make_unique<DeviceManager>(updates.get());
        dfu = std::make_unique<DFUDeviceManager>(updates.get());
        dfu->setPollInterval(dfuPollMs);
        dfu->setTransferTimeout(2000);
        QObject::connect(updates.get(), &UpdateManager::onUpdateMetadataReady, devices.get(),
                         &DeviceManager::handleUpdateDataReady);
        QObject::connect(devices.get(), &DeviceManager::onConnected, dfu.get(), [this](DeviceBase* device) {
            if (device)
                dfu->handleReaderConnected(device->getDeviceType());
        });
        QObject::connect(devices.get(), &DeviceManager::onRequestDeviceUpdateUserNotification, &m_context,
                         [this](DeviceBase* device, UpdateMetadata::DeviceUpdateType type, QString) {
                             offers.append(type);
                             stamp(QStringLiteral("offer %1").arg(type));
                             // The first offer only: a reader that comes back unchanged is offered it again.
                             if (acceptOffers && device) {
                                 acceptOffers = false;
                                 accept({device->getPortName(), type});
                             }
                         });
        QObject::connect(devices.get(), &DeviceManager::onReaderFirmwareChecked, &m_context,
                         [this](QString, QString, QString, UpdateMetadata::DeviceUpdateType, QString,
                                QString reported) { stamp(QStringLiteral("checked ") + reported); });
        QObject::connect(dfu.get(), &DFUDeviceManager::onConnected, &m_context,
                         [this] { stamp(QStringLiteral("dfu reader found")); });
        QObject::connect(dfu.get(), &DFUDeviceManager::onUpdateEnded, &m_context,
                         [this](DFUDevice*, bool success) { runEnded(success); });

        m_worker.setObjectName(QStringLiteral("WorkerThread"));
        queue = new DeviceUpdateManager(devices.get(), dfu.get());
        queue->setRebootTimeout(rebootTimeoutMs);
        queue->setReturnTimeout(returnTimeoutMs);
        queue->moveToThread(&m_worker);
        QObject::connect(&m_worker, &QThread::finished, queue, &QObject::deleteLater);
        QObject::connect(queue, &DeviceUpdateManager::onUpdateStarted, &m_context,
                         [this](QString port, UpdateMetadata::DeviceUpdateType type) {
                             started.append(port + u':' + QString::number(type));
                             stamp(QStringLiteral("started %1").arg(type));
                         });
        QObject::connect(queue, &DeviceUpdateManager::onUpdateEnded, &m_context, [this](UpdateItem item, bool ok) {
            ended.append(QString::number(item.type) + (ok ? QStringLiteral(" ok") : QStringLiteral(" failed")));
            stamp(QStringLiteral("ended %1").arg(item.type));
        });
        QObject::connect(queue, &DeviceUpdateManager::onUpdateQueueEmpty, &m_context,
                         [this](bool success, DeviceUpdateManager::FailureReason reason) {
                             emptied.append(success);
                             reasons.append(reason);
                             stamp(QStringLiteral("queue empty"));
                         });
        m_worker.start();

        devices->startTimer();
        dfu->startTimer();
        updates->runUpdateCheck();
        return true;
    }

    void stop()
    {
        if (m_worker.isRunning()) {
            m_worker.quit();
            m_worker.wait();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        queue = nullptr;
        // Unplugged before the managers go: a reader closing its port after the testbed has gone would wait for
        // the testbed's answer for ever.
        if (m_emulator)
            m_emulator->stop();
        unplugReader();
        if (m_bystander)
            m_bystander->stop();
        if (!m_bystanderTty.isEmpty())
            m_bed.removeReader(m_bystanderTty);
        m_bystanderTty.clear();
        dfu.reset();
        devices.reset();
        updates.reset();
        m_emulator.reset();
        m_bystander.reset();
        QThreadPool::globalInstance()->waitForDone();
        m_server.stop();
    }

    // As the main window's "Update" action does: posted to the queue's thread.
    void accept(const UpdateItem& item)
    {
        QMetaObject::invokeMethod(
            queue, [queue = queue, item] { queue->enqueueUpdate(item); }, Qt::QueuedConnection);
    }

    // What the hardware does from the next reboot on.
    Behaviour& behaviour() { return m_behaviour; }

    QByteArray flashed(int rebootCommand) const
    {
        return m_dfuDevices.contains(rebootCommand) ? DfuTestBench::received(m_dfuDevices.value(rebootCommand))
                                                    : QByteArray();
    }
    QList<int> rebootCommands() const { return m_reboots; }
    QString timeline() const
    {
        QStringList lines;
        for (const Stamp& s : m_stamps)
            lines.append(QStringLiteral("%1 ms %2").arg(s.atMs).arg(s.event));
        return lines.join(u'\n');
    }
    QList<Stamp> stamps() const { return m_stamps; }
    qint64 stampOf(const QString& event, int occurrence = 0) const
    {
        for (const Stamp& s : m_stamps)
            if (s.event == event && occurrence-- == 0)
                return s.atMs;
        return -1;
    }

    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> devices;
    std::unique_ptr<DFUDeviceManager> dfu;
    DeviceUpdateManager* queue = nullptr;
    bool acceptOffers = true;
    int dfuPollMs = 100;
    int rebootTimeoutMs = DeviceUpdateManager::RebootTimeoutMs;
    int returnTimeoutMs = DeviceUpdateManager::ReturnTimeoutMs;
    QByteArray coreImage;
    QByteArray appImage;
    QList<UpdateMetadata::DeviceUpdateType> offers;
    QStringList started;
    QStringList ended;
    QList<bool> emptied;
    QList<DeviceUpdateManager::FailureReason> reasons;

private:
    QByteArray manifest() const
    {
        const QString core = QStringLiteral("\"core\":{\"version\":\"1.2.0\",\"url\":\"%1\",\"sha256\":\"%2\"}")
                                 .arg(m_server.url(CoreImagePath).toString(),
                                      sha256Hex(m_behaviour.wrongCoreDigest ? coreImage + "x" : coreImage));
        const QString application =
            QStringLiteral(",\"application\":{\"version\":\"10.0.1\",\"url\":\"%1\",\"sha256\":\"%2\"}")
                .arg(m_server.url(AppImagePath).toString(), sha256Hex(appImage));
        return QStringLiteral("{\"hardware\":{\"gb-tessik\":[{\"revision\":%1,%2%3}]}}")
            .arg(QString::number(m_behaviour.boardRevision), core,
                 m_behaviour.noReaderFirmwareListed ? QString() : application)
            .toUtf8();
    }
    static QString sha256Hex(const QByteArray& data)
    {
        return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
    }

    void stamp(const QString& event) { m_stamps.append({event, m_clock.elapsed()}); }

    static std::unique_ptr<ReaderEmulator> makeEmulator(const Firmware& firmware, int boardRevision = 2)
    {
        auto emulator = std::make_unique<ReaderEmulator>(ReaderEmulator::Dialect::Streaming);
        ReaderEmulator::FirmwareVersions versions;
        versions.coreMajor = firmware.core[0];
        versions.coreMinor = firmware.core[1];
        versions.corePatch = firmware.core[2];
        versions.readerMajor = firmware.reader[0];
        versions.readerMinor = firmware.reader[1];
        versions.readerPatch = firmware.reader[2];
        versions.boardRevision = boardRevision;
        emulator->setFirmware(versions);
        ReaderEmulator::CartridgeImage cartridge;
        cartridge.platform = ReaderEmulator::Platform::GameBoy;
        cartridge.image = RomGenerator::generate(RomGenerator::Kind::GameBoy);
        emulator->setCartridge(cartridge);
        return emulator;
    }

    void plugReader()
    {
        m_tty = m_bed.addReader({quint16(0x16D0), quint16(0x123D), Serial});
        m_emulator = makeEmulator(m_firmware, m_behaviour.boardRevision);
        // Called on the emulator's thread: the hardware's part is played on this one.
        m_emulator->setRebootHandler([this](int command) {
            QMetaObject::invokeMethod(
                &m_context, [this, command] { rebooted(command); }, Qt::QueuedConnection);
        });
        m_emulator->start(m_bed.masterFd(m_tty));
        stamp(QStringLiteral("serial reader plugged"));
    }

    void plugBystander()
    {
        m_bystanderTty = m_bed.addReader({quint16(0x16D0), quint16(0x123D), BystanderSerial});
        Firmware current;
        current.core[1] = 2;
        current.reader[0] = 10;
        current.reader[1] = 0;
        current.reader[2] = 1;
        m_bystander = makeEmulator(current);
        m_bystander->start(m_bed.masterFd(m_bystanderTty));
        stamp(QStringLiteral("bystander plugged"));
    }

    void plugReaderOnceBystanderActive()
    {
        DeviceBase* active = devices ? devices->getActiveDevice() : nullptr;
        if (active && active->getPortName() == m_bystanderTty) {
            plugReader();
            return;
        }
        QTimer::singleShot(20, &m_context, [this] { plugReaderOnceBystanderActive(); });
    }

    void unplugReader()
    {
        if (!m_tty.isEmpty())
            m_bed.removeReader(m_tty);
        m_tty.clear();
    }

    void rebooted(int reported)
    {
        // The emulator's handler names the command in progress, which can be another one that overlapped the
        // reboot: the record of the commands it received says which reboot it was.
        int command = reported;
        if (m_emulator->countCommands(ReaderEmulator::RebootSysDfu) > 0)
            command = ReaderEmulator::RebootSysDfu;
        else if (m_emulator->countCommands(ReaderEmulator::RebootAppDfu) > 0)
            command = ReaderEmulator::RebootAppDfu;
        stamp(QStringLiteral("reboot %1").arg(command));
        m_reboots.append(command);
        m_emulator->stop();
        unplugReader();
        if (m_behaviour.ignoresReboot) {
            // A reader that does not come up in DFU mode comes back as it was.
            plugReader();
            return;
        }
        if (m_behaviour.bystander && m_bystanderTty.isEmpty())
            plugBystander();
        m_currentCommand = command;
        bringUpDfuDevice(command);
    }

    void bringUpDfuDevice(int command)
    {
        if (m_behaviour.dfuAfterReaderGone && devices && !devices->getDeviceList().isEmpty()) {
            QTimer::singleShot(20, &m_context, [this, command] { bringUpDfuDevice(command); });
            return;
        }
        QString spec =
            QStringLiteral("vid=16D0;pid=%1;serial=%2;alt0=Firmware;transfer=1024;vanish_on_reset=1")
                .arg(command == ReaderEmulator::RebootSysDfu ? QStringLiteral("123B") : QStringLiteral("123C"), Serial);
        if (!m_behaviour.dfuExtra.value(command).isEmpty())
            spec += u';' + m_behaviour.dfuExtra.value(command);
        if (!m_behaviour.timing.isEmpty())
            spec += u';' + m_behaviour.timing;
        m_dfuDevices.insert(command, fakeusb_add(spec.toUtf8().constData()));
    }

    void runEnded(bool success)
    {
        stamp(success ? QStringLiteral("run ok") : QStringLiteral("run failed"));
        if (m_behaviour.unwrittenStaysInDfuMode && flashed(m_currentCommand).isEmpty()) {
            stamp(QStringLiteral("nothing written, reader stays in DFU mode"));
            return;
        }
        fakeusb_remove(m_dfuDevices.value(m_currentCommand, -1));
        if (!m_behaviour.returnsAfterRun)
            return;
        if (success && m_behaviour.flashTakes) {
            const bool core = m_currentCommand == ReaderEmulator::RebootSysDfu;
            int* target = core ? m_firmware.core : m_firmware.reader;
            const int next[3] = {core ? 1 : 10, core ? 2 : 0, core ? 0 : 1};
            for (int part = 0; part < 3; ++part)
                target[part] = next[part];
        }
        if (m_behaviour.bystander)
            plugReaderOnceBystanderActive();
        else
            plugReader();
    }

    QObject m_context;
    QElapsedTimer m_clock;
    Behaviour m_behaviour;
    Firmware m_firmware;
    LoopbackHttpServer m_server;
    UmockdevTestbed& m_bed;
    QString m_tty;
    std::unique_ptr<ReaderEmulator> m_emulator;
    QString m_bystanderTty;
    std::unique_ptr<ReaderEmulator> m_bystander;
    QThread m_worker;
    QMap<int, int> m_dfuDevices;
    int m_currentCommand = 0;
    QList<int> m_reboots;
    QList<Stamp> m_stamps;
};
