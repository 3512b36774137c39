// test-labels: integration
// test-cost: 90
// test-timeout: 300
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceFactory.h"
#include "device/DeviceManager.h"
#include "device/DeviceSharedMemory.h"
#include "romgen/RomGenerator.h"
#include "services/NotificationService.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/LoopbackHttpServer.h"
#include "support/ReaderEmulator.h"
#include "support/ThreadDrain.h"
#include "support/UmockdevTestbed.h"
#include "update/UpdateManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace {

// Upper bound for the polling waits. They return as soon as their condition holds, so a generous
// value costs time only when a test fails.
constexpr int FindTimeoutMs = 20000;

// Chooses platform and game image to suit the reader's USB product id. Any id other than 0x134D
// and 0x123E gets a Game Boy cartridge.
ReaderEmulator::CartridgeImage cartridgeFor(quint16 productId)
{
    ReaderEmulator::CartridgeImage cartridge;
    if (productId == 0x134D) {
        cartridge.platform = ReaderEmulator::Platform::Nintendo64;
        cartridge.image = RomGenerator::generate(RomGenerator::Kind::Nintendo64);
    } else if (productId == 0x123E) {
        cartridge.platform = ReaderEmulator::Platform::SuperNintendo;
        cartridge.image = RomGenerator::generate(RomGenerator::Kind::SnesLoRom);
    } else {
        cartridge.platform = ReaderEmulator::Platform::GameBoy;
        cartridge.image = RomGenerator::generate(RomGenerator::Kind::GameBoy);
    }
    return cartridge;
}

// One USB reader in the testbed with an emulator serving it.
struct PluggedReader
{
    // Empty if the testbed could not add the reader; plug() then leaves the emulator unstarted.
    QString tty;
    // Held by pointer, so the emulator keeps its address when plug() returns the struct by value.
    std::unique_ptr<ReaderEmulator> emulator;
};

// Version 9.6.0 serves as the default for plug(). The tests change single fields of the returned
// copy, for example the minor number to 4 for a legacy reader.
ReaderEmulator::FirmwareVersions streamingFirmware()
{
    ReaderEmulator::FirmwareVersions firmware;
    firmware.readerMajor = 9;
    firmware.readerMinor = 6;
    firmware.readerPatch = 0;
    return firmware;
}

// Adds the device first, since its tty name is needed to find the descriptor the emulator serves.
// Firmware and cartridge are set before start(), so that the first command is already answered
// with them.
PluggedReader plug(UmockdevTestbed& bed, quint16 productId, const QString& serial,
                   const ReaderEmulator::FirmwareVersions& firmware = streamingFirmware(),
                   ReaderEmulator::Dialect dialect = ReaderEmulator::Dialect::Streaming)
{
    PluggedReader reader;
    // Product 0x6018 is paired with vendor 0x1D50, other products with 0x16D0. The casts keep the
    // choice a quint16, as a braced initialiser does not accept narrowing.
    reader.tty = bed.addReader({productId == 0x6018 ? quint16(0x1D50) : quint16(0x16D0), productId, serial});
    reader.emulator = std::make_unique<ReaderEmulator>(dialect);
    reader.emulator->setFirmware(firmware);
    reader.emulator->setCartridge(cartridgeFor(productId));
    if (!reader.tty.isEmpty())
        reader.emulator->start(bed.masterFd(reader.tty));
    return reader;
}

// The emulator is stopped before the device goes, because it works on a descriptor that belongs to
// the testbed. The emulator object itself stays, so its records can still be read afterwards.
void unplug(UmockdevTestbed& bed, PluggedReader& reader)
{
    reader.emulator->stop();
    bed.removeReader(reader.tty);
}

// Gives an empty string when no reader is active, so a comparison with a tty name fails cleanly
// where a null pointer would crash.
QString activePort(DeviceManager& manager)
{
    DeviceBase* device = manager.getActiveDevice();
    return device ? device->getPortName() : QString();
}

// Linux shows POSIX shared memory objects as files under /dev/shm, which lets the tests see from
// outside whether a segment is still there.
QString segmentPath(const QString& base)
{
    return QStringLiteral("/dev/shm/") + DeviceSharedMemory::segmentName(base);
}

// The manager's port scan runs on the pool and reports through this watcher, whose finished signal reaches the
// manager's own slot first.
QFutureWatcherBase* portScans(DeviceManager* manager)
{
    // The search goes by type, so it finds the watcher only while that is a child object of the
    // manager. It yields null otherwise, which is why the tests check the result before they put a
    // spy on it.
    return manager->findChild<QFutureWatcherBase*>();
}

// Builds a line such as "devices A=1,B=0 active=A", where 1 means busy and the ports follow the
// map's key order. A null device counts as not busy, and "-" means that none is active. The child
// process prints this text and tests compare it literally, so a change of format has to be made on
// both sides.
QString describeDevices(const QMap<QString, DeviceBase*>& devices, DeviceBase* active)
{
    QStringList parts;
    for (auto it = devices.cbegin(); it != devices.cend(); ++it)
        parts.append(it.key() + QLatin1Char('=') + QLatin1Char(it.value() && it.value()->isBusy() ? '1' : '0'));
    // The form of arg() with two arguments fills both places in one pass, so a percent sign in a
    // port name is not taken for another placeholder.
    return QStringLiteral("devices %1 active=%2")
        .arg(parts.join(QLatin1Char(',')), active ? active->getPortName() : QStringLiteral("-"));
}

// Another instance of the program, as far as readers go: this test binary run with --manager-child. It reports on
// stdout and ends its manager the normal way when stdin says "quit" or closes.
int runManagerChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    UpdateManager updates;
    // Created on the heap so that it can be deleted at a chosen point: after the event loop and
    // before the final "bye".
    auto* manager = new DeviceManager(&updates);
    // std::endl flushes, so the waiting parent gets a line at once even though stdout is a pipe.
    const auto say = [](const QString& text) { std::cout << text.toStdString() << std::endl; };
    // The lambdas keep references to this string and to scansToReport. That holds because the
    // manager is deleted before this function returns.
    QString lastDevices;
    QObject::connect(manager, &DeviceManager::onActiveDeviceChanged, manager,
                     [say](DeviceBase*, DeviceBase* newDevice) {
                         if (newDevice)
                             say(QStringLiteral("active ") + newDevice->getPortName());
                     });
    QObject::connect(manager, &DeviceManager::onUpdateConnectedDevices, manager,
                     [say, &lastDevices](QMap<QString, DeviceBase*> devices, DeviceBase* active) {
                         const QString text = describeDevices(devices, active);
                         // The list signal can repeat with unchanged content, so a line is printed
                         // when the text differs from the last one.
                         if (text != lastDevices)
                             say(text);
                         lastDevices = text;
                     });
    QObject::connect(manager, &DeviceManager::onLost, manager,
                     [say](QString portName) { say(QStringLiteral("lost ") + portName); });
    // "scans" asks for a "scanned" line once three more port scans have ended (the last two started after asking).
    int scansToReport = 0;
    // While the counter is 0, finished scans go unreported. A request sets it to 3, the scans take
    // it through 2 and 1, and the third prints the line.
    QObject::connect(portScans(manager), &QFutureWatcherBase::finished, manager, [say, &scansToReport]() {
        if (scansToReport > 0 && --scansToReport == 0)
            say(QStringLiteral("scanned"));
    });
    // Watching stdin through the event loop keeps this thread free for the manager's timer and
    // signals; a blocking read would hold them up.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app, &input, &scansToReport]() {
        char buffer[256];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof(buffer));
        // Searches the chunk for the word, since one read can deliver several requests together.
        // Both requests are looked for in the same data.
        if (count > 0 && QByteArray(buffer, int(count)).contains("scans"))
            scansToReport = 3;
        // Zero bytes means that the parent closed the pipe and a negative count is a read error.
        // Both end the child in the same way as "quit".
        if (count <= 0 || QByteArray(buffer, int(count)).contains("quit")) {
            // A closed pipe stays readable, so without this the notifier would go on firing until
            // the loop ends.
            input.setEnabled(false);
            app.quit();
        }
    });
    // The timer starts after the connections are made, so that reports of the first scan are
    // printed too.
    manager->startTimer();
    say(QStringLiteral("started"));
    const int status = app.exec();
    // Deleting the manager before the last line makes "bye" mean that its teardown is complete,
    // which the parent relies on in quit().
    delete manager;
    say(QStringLiteral("bye"));
    return status;
}

// Runs this test binary as a second process and talks to it in text lines: requests go to its
// stdin, reports come from its stdout. Lines are used up as they are read, so waits have to follow
// the order in which the child prints.
class ManagerChild
{
public:
    explicit ManagerChild(const QProcessEnvironment& environment)
    {
        m_process.setProgram(QCoreApplication::applicationFilePath());
        m_process.setArguments({QStringLiteral("--manager-child")});
        m_process.setProcessEnvironment(environment);
        // The child's warnings go straight to the test's stderr, which leaves stdout to the report
        // lines.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // start() does not wait for the program. If it cannot run, the next waitForLine() finds it
        // not running and returns false.
        m_process.start();
    }
    ~ManagerChild()
    {
        // A test that stops at a failed check may leave the child running or frozen by SIGSTOP, so
        // it is continued and then killed. The wait lets QProcess collect it before it is
        // destroyed.
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_process.processId()), SIGCONT);
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    // Use this while the child runs. QProcess gives 0 otherwise, and kill() takes 0 as the
    // caller's own process group.
    qint64 pid() const { return m_process.processId(); }

    // Waits for a reported line that equals `line`; earlier lines are kept in the log.
    bool waitForLine(const QString& line, int timeoutMs = FindTimeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (true) {
            // Buffered lines are read before the deadline and the process state are looked at, so
            // output that was already received still counts when the child has ended.
            while (m_process.canReadLine()) {
                const QString received = QString::fromUtf8(m_process.readLine()).trimmed();
                m_log.append(received);
                if (received == line)
                    return true;
            }
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return false;
            // Waits in slices of at most 200 ms so that the state is looked at again regularly.
            // The lower limit of 1 keeps the argument positive, because a negative one would wait
            // without end.
            m_process.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 200)));
        }
    }

    // Returns after three scans have ended since the child took the request. The first may have
    // been under way already; the others reflect the state after the request.
    bool waitForScans()
    {
        m_process.write("scans\n");
        return waitForLine(QStringLiteral("scanned"));
    }

    // True needs all three: the "bye" after the manager's teardown, the end of the process in
    // time, and exit code 0.
    bool quit()
    {
        m_process.write("quit\n");
        return waitForLine(QStringLiteral("bye")) && m_process.waitForFinished(20000) && m_process.exitCode() == 0;
    }

    // On Unix kill() sends SIGKILL, so no destructor runs and the child cannot give back its
    // reader or its shared memory itself.
    void crash()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }

    QString log() const { return m_log.join(QLatin1Char('\n')); }

private:
    QProcess m_process;
    // Keeps the received lines, matched or not, so that a failed wait can print what the child did
    // report.
    QStringList m_log;
};

// Builds one manifest entry. The text is derived from the version, so the two cannot disagree, and
// the default minimum of 0.0.0 asks nothing of the application.
UpdateMetadata::Device entry(int major, int minor, int patch, bool mandatory = false,
                             VersionProperties::Version minimum = {VersionProperties::Application, 0, 0, 0})
{
    UpdateMetadata::Device device;
    device.version = {VersionProperties::CoreFirmware, major, minor, patch};
    device.versionText = device.version.toString();
    device.mandatory = mandatory;
    device.minimumAppVersion = minimum;
    return device;
}

} // namespace

// Exercises DeviceManager against emulated USB readers in a umockdev testbed, or against a
// simulated reader in mock mode. The usual course is to plug readers in, start the scan timer and
// poll until the manager's signals and device list show the expected state. Busy ports are shared
// through a memory segment whose name comes from m_registryBase. Where a testbed is used it is
// declared before the manager, so C++ destroys the manager while the ports still exist.
class TstDeviceManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void noReaderReportsMissing();
    void readerBecomesActiveAndBusy();
    void firstOfTwoReadersBecomesActive();
    void lostActiveReaderHandsOverToTheOther();
    void nonActiveReaderLeavesQuietly();
    void readersAddedAndRemovedWhileRunning();
    void userSwitchesReaders();
    void failingReaderIsRemovedAndMadeAgain();
    void silentReaderIsLeftAloneUntilPluggedAgain();
    void simulatedReaderInMockMode();
    void removedReaderIsNotReportedConnected();
    void scanFinishingDuringShutdownIsIgnored();
    void readerRemovedDuringItsReadOutlivesTheRead();
    void gameSaveWriteCutByTheReaderIsTold_data();
    void gameSaveWriteCutByTheReaderIsTold();
    void updateOffers_data();
    void updateOffers();
    void updateCheckRunsOncePerConnection();
    void updateRequestRebootsIntoDfu_data();
    void updateRequestRebootsIntoDfu();
    void shutdownLeavesAStuckReaderThreadToFinish();
    void twoInstancesShareOneReader_data();
    void twoInstancesShareOneReader();

private:
    // Contains the process id, so test programs running side by side do not share a segment.
    QString m_registryBase;
};

// The environment variable is set before any test creates a manager, so that the managers of this
// process use the test's own segment name.
void TstDeviceManager::initTestCase()
{
    m_registryBase = QStringLiteral("VistrelTestManager_%1").arg(QCoreApplication::applicationPid());
    qputenv("VISTREL_SHARED_MEMORY_NAME", m_registryBase.toUtf8());
}

// Qt Test runs this before every test function and skips the function if the check fails, so
// without the preload no test goes on to touch devices.
void TstDeviceManager::init()
{
    QVERIFY2(
        UmockdevTestbed::isPreloadActive(),
        qPrintable(
            QStringLiteral("the umockdev preload is not active (LD_PRELOAD=%1)").arg(UmockdevTestbed::preloadValue())));
}

void TstDeviceManager::noReaderReportsMissing()
{
    UmockdevTestbed bed;
    UpdateManager updates;
    {
        DeviceManager manager(&updates);
        QSignalSpy missing(&manager, &DeviceManager::onMissing);
        QSignalSpy listed(&manager, &DeviceManager::onUpdateConnectedDevices);
        manager.startTimer();
        // A second report shows that scanning goes on after a scan that found nothing.
        QTRY_VERIFY_WITH_TIMEOUT(missing.count() >= 2, FindTimeoutMs);
        QVERIFY(listed.count() >= 2);
        QVERIFY(manager.getDeviceList().isEmpty());
        QVERIFY(!manager.getActiveDevice());
        // With no reader the manager scans every 100 ms; once one is active the interval is 1000
        // ms.
        QCOMPARE(manager.getScanInterval(), 100);
        QVERIFY(QFileInfo::exists(segmentPath(m_registryBase)));
    }
    // The inner scope has destroyed the manager, and the last user of the segment removes it.
    QVERIFY(!QFileInfo::exists(segmentPath(m_registryBase)));
}

void TstDeviceManager::readerBecomesActiveAndBusy()
{
    UmockdevTestbed bed;
    PluggedReader reader = plug(bed, 0x134D, QStringLiteral("CVN640001"));
    UpdateManager updates;
    DeviceManager manager(&updates);
    QSignalSpy changed(&manager, &DeviceManager::onActiveDeviceChanged);
    QSignalSpy connected(&manager, &DeviceManager::onConnected);
    manager.startTimer();

    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, FindTimeoutMs);
    DeviceBase* active = manager.getActiveDevice();
    QVERIFY(active);
    QCOMPARE(active->getPortName(), reader.tty);
    // The first argument is the previous reader, which is null for the first activation.
    QCOMPARE(changed.first().at(0).value<DeviceBase*>(), nullptr);
    QCOMPARE(changed.first().at(1).value<DeviceBase*>(), active);
    QVERIFY(active->isBusy());
    QCOMPARE(manager.getDeviceController()->getActiveDevice(), active);
    // The port is marked busy in shared memory as well as in the object; this is the mark that
    // other instances see.
    QCOMPARE(manager.getSharedMemory()->getBusyPorts().value(reader.tty), true);
    QCOMPARE(manager.getScanInterval(), 1000);
    // Awaited separately, because the reader becomes active before its port has been opened and
    // the connection is reported.
    QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, FindTimeoutMs);
    QCOMPARE(connected.first().at(0).value<DeviceBase*>(), active);
    QVERIFY(reader.emulator->countCommands(ReaderEmulator::ReadSignature) > 0);
}

void TstDeviceManager::firstOfTwoReadersBecomesActive()
{
    UmockdevTestbed bed;
    PluggedReader first = plug(bed, 0x134D, QStringLiteral("CVN640001"));
    // Product 0x123E can be listed without a byte being sent to it, unlike 0x123D, whose dialect
    // has to be probed.
    PluggedReader second = plug(bed, 0x123E, QStringLiteral("CVSN0002"));
    UpdateManager updates;
    // Declared before the manager because the lambda below refers to it, so it also outlives the
    // manager.
    QStringList lists;
    DeviceManager manager(&updates);
    connect(&manager, &DeviceManager::onUpdateConnectedDevices, this,
            [&lists](QMap<QString, DeviceBase*> devices, DeviceBase* active) {
                lists.append(describeDevices(devices, active));
            });
    QSignalSpy changed(&manager, &DeviceManager::onActiveDeviceChanged);
    manager.startTimer();
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, FindTimeoutMs);
    QCOMPARE(activePort(manager), first.tty);
    const QString expected = QStringLiteral("devices %1=1,%2=0 active=%1").arg(first.tty, second.tty);
    // Searches all reports so far, since the second reader may appear in a later report than the
    // one that came with the activation.
    QTRY_VERIFY2_WITH_TIMEOUT(lists.contains(expected), qPrintable(lists.join(QLatin1Char('\n'))), FindTimeoutMs);
    QVERIFY(!manager.getDeviceList().value(second.tty)->isBusy());
    // The other reader is never spoken to while it is not active.
    QCOMPARE(second.emulator->bytesReceived(), 0);
}

void TstDeviceManager::lostActiveReaderHandsOverToTheOther()
{
    UmockdevTestbed bed;
    PluggedReader first = plug(bed, 0x134D, QStringLiteral("CVN640001"));
    PluggedReader second = plug(bed, 0x134D, QStringLiteral("CVN640002"));
    UpdateManager updates;
    DeviceManager manager(&updates);
    QSignalSpy changed(&manager, &DeviceManager::onActiveDeviceChanged);
    QSignalSpy lost(&manager, &DeviceManager::onLost);
    manager.startTimer();
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, FindTimeoutMs);
    QCOMPARE(activePort(manager), first.tty);

    unplug(bed, first);
    // The count goes from 1 to 2 for the whole handover, so there is no separate change to "no
    // reader" in between.
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, FindTimeoutMs);
    QCOMPARE(lost.count(), 1);
    QCOMPARE(lost.first().at(0).toString(), first.tty);
    QCOMPARE(activePort(manager), second.tty);
    QCOMPARE(manager.getDeviceList().keys(), QStringList{second.tty});
    // Retried, because the lost reader's entry may leave the shared list some time after the
    // handover.
    QTRY_VERIFY_WITH_TIMEOUT(!manager.getSharedMemory()->getBusyPorts().contains(first.tty), FindTimeoutMs);
    QCOMPARE(manager.getSharedMemory()->getBusyPorts().value(second.tty), true);
}

void TstDeviceManager::nonActiveReaderLeavesQuietly()
{
    UmockdevTestbed bed;
    PluggedReader first = plug(bed, 0x134D, QStringLiteral("CVN640001"));
    PluggedReader second = plug(bed, 0x134D, QStringLiteral("CVN640002"));
    UpdateManager updates;
    DeviceManager manager(&updates);
    QSignalSpy changed(&manager, &DeviceManager::onActiveDeviceChanged);
    QSignalSpy lost(&manager, &DeviceManager::onLost);
    manager.startTimer();
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, FindTimeoutMs);
    // Both readers have to be listed first; unplugging one the manager had not seen yet would
    // prove nothing.
    QTRY_COMPARE_WITH_TIMEOUT(manager.getDeviceList().size(), 2, FindTimeoutMs);

    unplug(bed, second);
    QTRY_COMPARE_WITH_TIMEOUT(manager.getDeviceList().size(), 1, FindTimeoutMs);
    // The lost signal is meant for the active reader. Here the list shrinks and nothing else is
    // reported.
    QCOMPARE(lost.count(), 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(activePort(manager), first.tty);
}

void TstDeviceManager::readersAddedAndRemovedWhileRunning()
{
    UmockdevTestbed bed;
    UpdateManager updates;
    DeviceManager manager(&updates);
    QSignalSpy changed(&manager, &DeviceManager::onActiveDeviceChanged);
    QSignalSpy lost(&manager, &DeviceManager::onLost);
    QSignalSpy missing(&manager, &DeviceManager::onMissing);
    manager.startTimer();
    QTRY_VERIFY_WITH_TIMEOUT(missing.count() > 0, FindTimeoutMs);

    PluggedReader first = plug(bed, 0x134D, QStringLiteral("CVN640001"));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, FindTimeoutMs);
    QCOMPARE(activePort(manager), first.tty);
    PluggedReader second = plug(bed, 0x123E, QStringLiteral("CVSN0002"));
    QTRY_COMPARE_WITH_TIMEOUT(manager.getDeviceList().size(), 2, FindTimeoutMs);
    // A reader that arrives later joins the list but does not take over from the active one.
    QCOMPARE(activePort(manager), first.tty);

    unplug(bed, first);
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, FindTimeoutMs);
    QCOMPARE(activePort(manager), second.tty);

    // Cleared so that the wait below counts reports made after the last reader has gone.
    missing.clear();
    unplug(bed, second);
    QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 2, FindTimeoutMs);
    QCOMPARE(lost.last().at(0).toString(), second.tty);
    QTRY_VERIFY_WITH_TIMEOUT(missing.count() >= 2, FindTimeoutMs);
    QVERIFY(!manager.getActiveDevice());
    QVERIFY(manager.getDeviceList().isEmpty());
    // With no active reader left, the interval falls back from 1000 ms to 100 ms.
    QCOMPARE(manager.getScanInterval(), 100);

    // The freed port name gets a new reader object when a reader is plugged in again.
    PluggedReader again = plug(bed, 0x134D, QStringLiteral("CVN640003"));
    // The three changes are the first activation, the handover to the second reader and this one.
    // Losing the last reader does not count as a change.
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 3, FindTimeoutMs);
    QCOMPARE(activePort(manager), again.tty);
}

void TstDeviceManager::userSwitchesReaders()
{
    UmockdevTestbed bed;
    PluggedReader first = plug(bed, 0x134D, QStringLiteral("CVN640001"));
    PluggedReader second = plug(bed, 0x134D, QStringLiteral("CVN640002"));
    UpdateManager updates;
    DeviceManager manager(&updates);
    QSignalSpy changed(&manager, &DeviceManager::onActiveDeviceChanged);
    manager.startTimer();
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, FindTimeoutMs);
    // Waits for both entries, as value() on the map would give a null pointer for a reader not yet
    // listed.
    QTRY_COMPARE_WITH_TIMEOUT(manager.getDeviceList().size(), 2, FindTimeoutMs);
    DeviceBase* a = manager.getDeviceList().value(first.tty);
    DeviceBase* b = manager.getDeviceList().value(second.tty);

    // The caller passes the current reader and the new one; the change signal carries them in the
    // same order.
    manager.setActiveDevice(a, b);
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, FindTimeoutMs);
    QCOMPARE(changed.last().at(0).value<DeviceBase*>(), a);
    QCOMPARE(changed.last().at(1).value<DeviceBase*>(), b);
    QVERIFY(!a->isBusy());
    QVERIFY(b->isBusy());
    // The busy flags change at once while the port closes a little later, so this check is
    // retried.
    QTRY_VERIFY_WITH_TIMEOUT(!a->isPortOpen(), FindTimeoutMs);
    const QMap<QString, bool> busy = manager.getSharedMemory()->getBusyPorts();
    QCOMPARE(busy.value(first.tty), false);
    QCOMPARE(busy.value(second.tty), true);

    manager.setActiveDevice(b, nullptr);
    QVERIFY(!manager.getActiveDevice());
    QVERIFY(!b->isBusy());
    QTRY_VERIFY_WITH_TIMEOUT(!b->isPortOpen(), FindTimeoutMs);
    // Deselecting the reader gives no change signal: the count stays at 2.
    QCOMPARE(changed.count(), 2);

    // The front lets go of the closed reader too: a request is not accepted, so it cannot wait for ever on an end
    // that the unbound reader would never deliver.
    DeviceController* controller = manager.getDeviceController();
    QCOMPARE(controller->getActiveDevice(), nullptr);
    QSignalSpy started(controller, &DeviceController::onOperationStart);
    controller->readAllCartridgeData();
    // No start signal means that the request was turned down at the door, not begun and then
    // failed.
    QCOMPARE(started.count(), 0);
    QVERIFY(!controller->isOperationInProgress());
}

void TstDeviceManager::failingReaderIsRemovedAndMadeAgain()
{
    UmockdevTestbed bed;
    PluggedReader reader = plug(bed, 0x134D, QStringLiteral("CVN640001"));
    UpdateManager updates;
    DeviceManager manager(&updates);
    QSignalSpy changed(&manager, &DeviceManager::onActiveDeviceChanged);
    QSignalSpy lost(&manager, &DeviceManager::onLost);
    QSignalSpy missing(&manager, &DeviceManager::onMissing);
    manager.startTimer();
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, FindTimeoutMs);
    // A QPointer turns null when the object is deleted, which later tells a new reader on the same
    // port from the old one.
    QPointer<DeviceBase> failing = manager.getActiveDevice();
    missing.clear();

    // A signature of zeros is a device error on the next cartridge probe.
    ReaderEmulator::CartridgeImage broken = cartridgeFor(0x134D);
    broken.signatureOverride = QByteArray(512, '\0');
    // Has to be set before the broken cartridge goes in. Qt Test also fails the test if the
    // announced warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Last available device errored:")));
    reader.emulator->setCartridge(broken);
    QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, FindTimeoutMs);
    QCOMPARE(lost.first().at(0).toString(), reader.tty);
    QVERIFY(missing.count() >= 1);
    // The good cartridge is put back straight after the loss, so that the reader object made by a
    // later scan can open normally.
    reader.emulator->setCartridge(cartridgeFor(0x134D));

    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, FindTimeoutMs);
    // The port name is the same as before, so the deleted old object is the proof that the reader
    // was made anew.
    QVERIFY(failing.isNull());
    QCOMPARE(activePort(manager), reader.tty);
    // The count of losses is still 1, so the recovery did not fail a second time.
    QCOMPARE(lost.count(), 1);
}

// A reader that never answers the dialect probe is not used with a guessed dialect, and the scans that follow do not
// hold the GUI thread probing it again; plugged in again, it is probed afresh.
void TstDeviceManager::silentReaderIsLeftAloneUntilPluggedAgain()
{
    // Each silent attempt lasts one probe time-out; the length is not what is tested.
    DeviceFactory::setProbeTimeout(300);
    // The time-out is static and shared by later tests. The guard restores it even when a failed
    // check leaves the function early.
    const auto restoreTimeout = qScopeGuard([] { DeviceFactory::setProbeTimeout(DeviceFactory::ProbeTimeoutMs); });
    UmockdevTestbed bed;
    PluggedReader reader = plug(bed, 0x123D, QStringLiteral("CVGB0001"));
    // Exactly one probe's worth of replies is dropped. A further probe would be answered and the
    // reader would show up in the list, so a repeated probe could not go unnoticed.
    reader.emulator->dropReply(ReaderEmulator::ReadSignature, DeviceFactory::ProbeAttempts);
    UpdateManager updates;
    DeviceManager manager(&updates);
    QSignalSpy changed(&manager, &DeviceManager::onActiveDeviceChanged);
    QVERIFY(portScans(&manager));
    QSignalSpy scans(portScans(&manager), &QFutureWatcherBase::finished);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("did not answer the firmware version probe")));
    manager.startTimer();
    QTRY_COMPARE_WITH_TIMEOUT(reader.emulator->countCommands(ReaderEmulator::ReadSignature),
                              DeviceFactory::ProbeAttempts, FindTimeoutMs);
    const int scansBefore = scans.count();
    // Three more finished scans give the manager enough occasions to probe again if it were going
    // to.
    QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= scansBefore + 3, FindTimeoutMs);
    // Waits until the emulator has taken all its input, so that a probe still in the pipe would be
    // counted below.
    QVERIFY(reader.emulator->waitUntilInputRead(10000));
    QCOMPARE(reader.emulator->countCommands(ReaderEmulator::ReadSignature), DeviceFactory::ProbeAttempts);
    QVERIFY(manager.getDeviceList().isEmpty());
    QCOMPARE(changed.count(), 0);

    unplug(bed, reader);
    const int scansUnplugged = scans.count();
    // The first scan to end may have begun before the unplugging; the second began after it. The
    // manager has to see the port missing, or the new reader could pass for the old one.
    QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= scansUnplugged + 2, FindTimeoutMs);
    PluggedReader again = plug(bed, 0x123D, QStringLiteral("CVGB0001"));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, FindTimeoutMs);
    QCOMPARE(activePort(manager), again.tty);
    QVERIFY(manager.getActiveDevice()->isStreaming());
}

void TstDeviceManager::simulatedReaderInMockMode()
{
    UmockdevTestbed bed;
    QTemporaryDir folder;
    const QString romPath = folder.filePath(QStringLiteral("Homebrew.gb"));
    QFile rom(romPath);
    QVERIFY(rom.open(QIODevice::WriteOnly));
    rom.write(RomGenerator::generate(RomGenerator::Kind::GameBoy));
    // Closing the file writes its buffered data out before the simulated reader opens it.
    rom.close();

    UpdateManager updates;
    DeviceManager manager(&updates);
    QSignalSpy changed(&manager, &DeviceManager::onActiveDeviceChanged);
    // The mode is chosen before the timer starts, so the first scan already offers the simulated
    // reader.
    manager.setMockMode(true, QStringLiteral("gb-tessik"), romPath);
    manager.startTimer();
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, FindTimeoutMs);
    QCOMPARE(activePort(manager), DeviceManager::MockedPortName);
    QCOMPARE(manager.getActiveDevice()->getSerialNumber(), QStringLiteral("CV_MOCKED_DEVICE"));

    // A scan never takes the simulated reader for lost; switching the mode off drops it.
    QVERIFY(portScans(&manager));
    QSignalSpy scans(portScans(&manager), &QFutureWatcherBase::finished);
    QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= 2, FindTimeoutMs);
    // The simulated reader has no port that a scan could find, so surviving two scans shows that
    // it is exempt from the check for lost readers.
    QCOMPARE(manager.getDeviceList().keys(), QStringList{DeviceManager::MockedPortName});
    manager.setMockMode(false);
    QTRY_VERIFY_WITH_TIMEOUT(manager.getDeviceList().isEmpty(), FindTimeoutMs);
}

void TstDeviceManager::removedReaderIsNotReportedConnected()
{
    QTemporaryDir folder;
    const QString romPath = folder.filePath(QStringLiteral("Removed.gb"));
    QFile rom(romPath);
    QVERIFY(rom.open(QIODevice::WriteOnly));
    rom.write(RomGenerator::generate(RomGenerator::Kind::GameBoy));
    rom.close();

    UpdateManager updates;
    DeviceManager manager(&updates);
    QSignalSpy connected(&manager, &DeviceManager::onConnected);
    manager.setMockMode(true, QStringLiteral("gb-tessik"), romPath);
    QSet<QString> names;
    // Called directly, without the scan timer, so the reader is made at a known moment and no
    // later scan interferes with the steps below.
    manager.searchMockedDevices(names);
    QPointer<DeviceBase> reader = manager.getActiveDevice();
    QVERIFY(reader);

    // Hold the reader thread once the reader has opened (its connection signal is then queued to the manager), so
    // the removed reader's deletion is still pending when that signal arrives.
    QSemaphore entered;
    QSemaphore gate;
    // The object has no parent, as Qt does not move an object with a parent to another thread.
    auto* blocker = new QObject;
    blocker->moveToThread(reader->thread());
    // The call is queued behind the opening already posted to the reader's thread. Once it runs,
    // the opening is done and the thread stays held until the gate opens.
    QMetaObject::invokeMethod(
        blocker,
        [&entered, &gate, blocker] {
            entered.release();
            gate.acquire();
            // Runs on the thread the object now lives in, which also processes the deferred
            // deletion.
            blocker->deleteLater();
        },
        Qt::QueuedConnection);
    // From here on the reader's thread is known to stand at the gate.
    QVERIFY(entered.tryAcquire(1, FindTimeoutMs));
    QVERIFY(reader->isConnectionEstablished());

    manager.setMockMode(false);
    manager.closeConnections();
    QVERIFY(manager.getDeviceList().isEmpty());
    // Delivers the connection signal that was queued before the removal. The manager has to drop
    // it, since the reader is no longer in its list.
    QVERIFY(ThreadDrain::postedEvents());
    QCOMPARE(connected.count(), 0);
    // Lets the reader's thread go on, so that the pending deletion can take place.
    gate.release();
    QTRY_VERIFY_WITH_TIMEOUT(reader.isNull(), FindTimeoutMs);
    // Checked once more after the deletion, to catch a report made while the thread finished.
    QCOMPARE(connected.count(), 0);
}

void TstDeviceManager::scanFinishingDuringShutdownIsIgnored()
{
    QTemporaryDir folder;
    const QString romPath = folder.filePath(QStringLiteral("Shutdown.gb"));
    QFile rom(romPath);
    QVERIFY(rom.open(QIODevice::WriteOnly));
    rom.write(RomGenerator::generate(RomGenerator::Kind::GameBoy));
    rom.close();

    UpdateManager updates;
    // Created on the heap so that the teardown happens at the delete below, between the two sets
    // of checks.
    auto* manager = new DeviceManager(&updates);
    manager->setMockMode(true, QStringLiteral("gb-tessik"), romPath);
    QSet<QString> names;
    manager->searchMockedDevices(names);
    QVERIFY(manager->getActiveDevice());
    // An operation in progress makes the teardown let queued events run; a finished scan is among them.
    manager->getDeviceController()->readAllCartridgeData();
    QVERIFY(manager->getDeviceController()->isOperationInProgress());
    manager->searchDevices();
    // The scan itself has ended on the pool, but its finished signal still waits in this thread's
    // event queue. That is the state the teardown has to cope with.
    QThreadPool::globalInstance()->waitForDone();

    QSignalSpy missing(manager, &DeviceManager::onMissing);
    QSignalSpy listed(manager, &DeviceManager::onUpdateConnectedDevices);
    // The spies keep their recorded calls after the manager is gone, so they can be read below.
    delete manager;
    QCOMPARE(missing.count(), 0);
    // The single list report belongs to the teardown itself. A handled scan would have added
    // another and a missing report.
    QCOMPARE(listed.count(), 1);
}

void TstDeviceManager::readerRemovedDuringItsReadOutlivesTheRead()
{
    QTemporaryDir folder;
    const QString romPath = folder.filePath(QStringLiteral("Large.gba"));
    QFile rom(romPath);
    QVERIFY(rom.open(QIODevice::WriteOnly));
    // The 1 MiB file makes the read last long enough for the reader to be removed in its middle.
    rom.write(QByteArray(1024 * 1024, '\x5A'));
    rom.close();

    UpdateManager updates;
    DeviceManager manager(&updates);
    manager.setMockMode(true, QStringLiteral("gb-tessik"), romPath);
    QSet<QString> names;
    manager.searchMockedDevices(names);
    QPointer<DeviceBase> reader = manager.getActiveDevice();
    QVERIFY(reader);
    DeviceController* controller = manager.getDeviceController();
    QSignalSpy progress(controller, &DeviceController::onOperationProgress);
    QSignalSpy ended(controller, &DeviceController::onOperationEnd);
    controller->readAllCartridgeData();
    // The first progress report proves that the read has begun and is not just queued.
    QTRY_VERIFY_WITH_TIMEOUT(progress.count() >= 1, FindTimeoutMs);

    // The reader lets its queued events run while it reads; its removal must not delete it under the read.
    manager.setMockMode(false);
    manager.closeConnections();
    // The operation is already over when closeConnections() returns, with a single end signal, so
    // the controller is not left waiting.
    QVERIFY(!controller->isOperationInProgress());
    QCOMPARE(ended.count(), 1);
    // The object goes away later, once its read has returned on its own thread.
    QTRY_VERIFY_WITH_TIMEOUT(reader.isNull(), FindTimeoutMs);
}

// How the reader of the game's save write goes away in its middle.
enum class ReaderEnd
{
    Stays,
    // The port stays in the system but nothing answers on it, so the loss has to be noticed
    // through missing replies.
    FallsSilent,
    // The port itself disappears as well, which a scan can see.
    Unplugged,
};
// Lets QVariant carry the type, which addColumn() and QFETCH need for the test's data table.
Q_DECLARE_METATYPE(ReaderEnd)
Q_DECLARE_METATYPE(ReaderEmulator::Dialect)

void TstDeviceManager::gameSaveWriteCutByTheReaderIsTold_data()
{
    QTest::addColumn<ReaderEmulator::Dialect>("dialect");
    QTest::addColumn<ReaderEnd>("end");
    QTest::newRow("legacy, write ends well") << ReaderEmulator::Dialect::Legacy << ReaderEnd::Stays;
    QTest::newRow("legacy, reader stops answering") << ReaderEmulator::Dialect::Legacy << ReaderEnd::FallsSilent;
    QTest::newRow("legacy, reader unplugged") << ReaderEmulator::Dialect::Legacy << ReaderEnd::Unplugged;
    // The streaming reader gives up a silent write only after its 30 s end reply: the unplug tells the same.
    QTest::newRow("streaming, write ends well") << ReaderEmulator::Dialect::Streaming << ReaderEnd::Stays;
    QTest::newRow("streaming, reader unplugged") << ReaderEmulator::Dialect::Streaming << ReaderEnd::Unplugged;
}

void TstDeviceManager::gameSaveWriteCutByTheReaderIsTold()
{
    QFETCH(ReaderEmulator::Dialect, dialect);
    QFETCH(ReaderEnd, end);

    UmockdevTestbed bed;
    ReaderEmulator::FirmwareVersions firmware = streamingFirmware();
    // Turns the default 9.6.0 into 9.4.0, so that the reported version fits the legacy dialect.
    if (dialect == ReaderEmulator::Dialect::Legacy)
        firmware.readerMinor = 4;
    PluggedReader reader = plug(bed, 0x123D, QStringLiteral("CVGB0001"), firmware, dialect);
    ReaderEmulator::CartridgeImage cartridge;
    cartridge.platform = ReaderEmulator::Platform::GameBoy;
    cartridge.image = RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam);
    // The old save is filled with 0x11 and the new one with 0x22, so a finished write can be told
    // from an untouched save.
    cartridge.save = QByteArray(8192, '\x11');
    // Replaces the cartridge given by plug() with one that has save memory. The manager does not
    // exist yet, so the reader sees just this one.
    reader.emulator->setCartridge(cartridge);
    // A block every 100 ms gives the test time to end the reader after the first blocks of the 128.
    if (end != ReaderEnd::Stays)
        reader.emulator->setSaveBlockDelay(100);
    UpdateManager updates;
    DeviceManager manager(&updates);
    QSignalSpy lost(&manager, &DeviceManager::onLost);
    manager.startTimer();
    // An active reader alone is not enough: the save write needs a cartridge that has been
    // recognised.
    QTRY_VERIFY_WITH_TIMEOUT(manager.getActiveDevice() && manager.getActiveDevice()->getCartridge(), FindTimeoutMs);
    NotificationService* notifications = NotificationService::instance();
    // The service is one object for the whole process, so messages from earlier rows are removed
    // before the counts below.
    notifications->clearNotifications();
    DeviceController* controller = manager.getDeviceController();
    QSignalSpy ended(controller, &DeviceController::onOperationEnd);
    QSignalSpy failed(controller, &DeviceController::onOperationFail);

    // As the game's host sends a changed save: a copy to the vault, then the write.
    const QByteArray save(8192, '\x22');
    // The vault copy is asked for before the write, so the player's save is kept even when the
    // write is cut short.
    controller->writeSaveToArchive(save, 8192);
    controller->writeSave(save, 8192, true);

    if (end == ReaderEnd::Stays) {
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, FindTimeoutMs);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(reader.emulator->save(), save);
        // Lets queued notifications arrive first; otherwise the count of zero could be read too
        // early.
        QVERIFY(ThreadDrain::postedEvents());
        QCOMPARE(notifications->getNotifications().size(), 0);
        return;
    }
    // Counts the save blocks the emulator has recorded so far, fetching a new copy of the packet
    // list on each call.
    const auto blocksTaken = [&reader] {
        const QList<ReaderEmulator::HostPacket> packets = reader.emulator->hostPackets();
        return std::count_if(packets.cbegin(), packets.cend(), [](const ReaderEmulator::HostPacket& packet) {
            return packet.kind == ReaderEmulator::PacketKind::DataBlock && packet.command == ReaderEmulator::WriteSave;
        });
    };
    // Three of 128 blocks at 100 ms apart come after roughly 0.3 s of a write that would take
    // about 12.8 s, so the cut falls inside the write.
    QTRY_VERIFY_WITH_TIMEOUT(blocksTaken() >= 3, FindTimeoutMs);
    if (end == ReaderEnd::FallsSilent)
        reader.emulator->stop();
    else
        unplug(bed, reader);

    QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, FindTimeoutMs);
    // The loss and the end of the operation are awaited separately, as either may be reported
    // first.
    QTRY_VERIFY_WITH_TIMEOUT(!controller->isOperationInProgress(), FindTimeoutMs);
    QCOMPARE(failed.count(), 1);
    QVERIFY(ThreadDrain::postedEvents());
    // The failed write and the lost reader together give one message, not one each.
    QCOMPARE(notifications->getUnreadCount(), 1);
    QCOMPARE(notifications->getNotifications().size(), 1);
    const QDir vault(QDir(Paths::getAppDataPath()).filePath(QStringLiteral("vault")));
    const QStringList folders = vault.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The rows use the same game image, so one folder is expected however many of them have run
    // before.
    QCOMPARE(folders.size(), 1);
    const QString message = notifications->getNotifications().first().message;
    // The message has to name the folder that holds the vault copy, written the way the platform
    // writes paths.
    QVERIFY2(message.contains(QDir::toNativeSeparators(vault.filePath(folders.first()))), qPrintable(message));
}

void TstDeviceManager::updateOffers_data()
{
    QTest::addColumn<int>("productId");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QList<int>>("readerFirmware");
    QTest::addColumn<QList<int>>("coreFirmware");
    QTest::addColumn<int>("boardRevision");
    QTest::addColumn<bool>("hasCoreEntry");
    QTest::addColumn<UpdateMetadata::Device>("coreEntry");
    QTest::addColumn<bool>("hasDeviceEntry");
    QTest::addColumn<UpdateMetadata::Device>("deviceEntry");
    QTest::addColumn<bool>("manifestFirst");
    // Holds the update type as a number: 1 for core firmware alone and 3 for core and reader
    // firmware together. 0 means that the offer is withdrawn.
    QTest::addColumn<int>("expectedFlags");
    QTest::addColumn<QString>("expectedVersions");

    const QList<int> fw960{9, 6, 0};
    const VersionProperties::Version app191{VersionProperties::Application, 1, 9, 1};
    // The core reports 2.0.9 and the manifest has 2.1.0, so the core alone is offered.
    QTest::newRow("core newer") << 0x134D << "CVN640001" << fw960 << QList<int>{2, 0, 9} << 1 << true << entry(2, 1, 0)
                                << false << UpdateMetadata::Device() << false << 1 << "2.1.0";
    // The core goes from 2.0.9 to 2.1.0 and the reader from 9.6.0 to 9.6.1. The version text joins
    // the two with a plus sign.
    QTest::newRow("both newer, manifest first")
        << 0x134D << "CVN640001" << fw960 << QList<int>{2, 0, 9} << 1 << true << entry(2, 1, 0) << true
        << entry(9, 6, 1) << true << 3 << "2.1.0+9.6.1";
    QTest::newRow("equal versions") << 0x134D << "CVN640001" << fw960 << QList<int>{2, 1, 0} << 1 << true
                                    << entry(2, 1, 0) << true << entry(9, 6, 0) << false << 0 << "";
    // The entry asks for application 1.9.1. For a mandatory update that the running application is
    // too old for, nothing is offered.
    QTest::newRow("mandatory needs newer app")
        << 0x134D << "CVN640001" << fw960 << QList<int>{2, 0, 9} << 1 << true << entry(2, 1, 0, true, app191) << false
        << UpdateMetadata::Device() << true << 0 << "";
    // The same minimum does not hold back an optional update, so the difference to the row above
    // is the mandatory flag alone.
    QTest::newRow("optional with the same minimum")
        << 0x134D << "CVN640001" << fw960 << QList<int>{2, 0, 9} << 1 << true << entry(2, 1, 0, false, app191) << false
        << UpdateMetadata::Device() << false << 1 << "2.1.0";
    // The board reports revision 2 while the manifest is filled in for "hw1" only, so no entry
    // applies.
    QTest::newRow("no entry for the board") << 0x134D << "CVN640001" << fw960 << QList<int>{2, 0, 9} << 2 << true
                                            << entry(2, 1, 0) << false << UpdateMetadata::Device() << false << 0 << "";
    // The slash and the colon in the serial number put the key checks at the end of updateOffers()
    // to the test.
    QTest::newRow("serial with separators")
        << 0x134D << "CV/N64:01" << fw960 << QList<int>{2, 0, 9} << 1 << true << entry(2, 1, 0) << false
        << UpdateMetadata::Device() << true << 1 << "2.1.0";
    QTest::newRow("old SN firmware gets nothing")
        << 0x123E << "CVSN0001" << QList<int>{8, 2, 0} << QList<int>{2, 1, 0} << 1 << true << entry(2, 1, 0) << false
        << UpdateMetadata::Device() << false << 0 << "";
    // The core already has the offered version 2.1.0, yet the update is offered because the reader
    // firmware is 8.2.0.
    QTest::newRow("old GB firmware always gets the core")
        << 0x123D << "CVGB0001" << QList<int>{8, 2, 0} << QList<int>{2, 1, 0} << 1 << true << entry(2, 1, 0) << false
        << UpdateMetadata::Device() << false << 1 << "2.1.0";
}

void TstDeviceManager::updateOffers()
{
    QFETCH(int, productId);
    QFETCH(QString, serial);
    QFETCH(QList<int>, readerFirmware);
    QFETCH(QList<int>, coreFirmware);
    QFETCH(int, boardRevision);
    QFETCH(bool, hasCoreEntry);
    QFETCH(UpdateMetadata::Device, coreEntry);
    QFETCH(bool, hasDeviceEntry);
    QFETCH(UpdateMetadata::Device, deviceEntry);
    QFETCH(bool, manifestFirst);
    QFETCH(int, expectedFlags);
    QFETCH(QString, expectedVersions);

    ReaderEmulator::FirmwareVersions firmware;
    firmware.readerMajor = readerFirmware.at(0);
    firmware.readerMinor = readerFirmware.at(1);
    firmware.readerPatch = readerFirmware.at(2);
    firmware.coreMajor = coreFirmware.at(0);
    firmware.coreMinor = coreFirmware.at(1);
    firmware.corePatch = coreFirmware.at(2);
    firmware.boardRevision = boardRevision;
    // A Game Boy reader with firmware below major version 9 speaks the legacy dialect. The SN
    // reader in the table keeps the streaming one even with 8.2.0.
    const bool legacy = productId == 0x123D && readerFirmware.at(0) < 9;
    UmockdevTestbed bed;
    PluggedReader reader = plug(bed, quint16(productId), serial, firmware,
                                legacy ? ReaderEmulator::Dialect::Legacy : ReaderEmulator::Dialect::Streaming);

    const QString deviceType = productId == 0x134D   ? QStringLiteral("n64-tessik")
                               : productId == 0x123E ? QStringLiteral("sn-tessik")
                                                     : QStringLiteral("gb-tessik");
    // The manifest's key for board revision 1; a reader with another revision finds nothing under
    // it.
    const QString hardwareKey = QStringLiteral("hw1");
    UpdateManager::Manifest manifest;
    if (hasCoreEntry)
        manifest.core[deviceType][hardwareKey] = coreEntry;
    if (hasDeviceEntry)
        manifest.device[deviceType][hardwareKey] = deviceEntry;

    UpdateManager updates;
    DeviceManager manager(&updates);
    connect(&updates, &UpdateManager::onUpdateMetadataReady, &manager, &DeviceManager::handleUpdateDataReady);
    QSignalSpy offered(&manager, &DeviceManager::onRequestDeviceUpdateUserNotification);
    QSignalSpy withdrawn(&manager, &DeviceManager::onClearDeviceUpdateNotification);
    QSignalSpy changed(&manager, &DeviceManager::onActiveDeviceChanged);
    if (manifestFirst)
        updates.setManifest(manifest);
    // Without a reader, a manifest that has already arrived leads neither to an offer nor to a
    // withdrawal.
    QCOMPARE(offered.count() + withdrawn.count(), 0);
    manager.startTimer();
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, FindTimeoutMs);
    if (!manifestFirst) {
        // The reader's versions have to be known before the manifest arrives, so that the manifest
        // is what triggers the check in these rows.
        QTRY_VERIFY_WITH_TIMEOUT(manager.getActiveDevice()->propertiesRead(), FindTimeoutMs);
        updates.setManifest(manifest);
    }
    // Offers and withdrawals are added up, so the check has to give exactly one answer of either
    // kind.
    QTRY_COMPARE_WITH_TIMEOUT(offered.count() + withdrawn.count(), 1, FindTimeoutMs);

    const QString prefix = SettingsKeys::deviceUpdatePrefix(deviceType, serial);
    if (expectedFlags == 0) {
        QCOMPARE(withdrawn.count(), 1);
        QCOMPARE(withdrawn.first().at(0).toString(), prefix);
        return;
    }
    QCOMPARE(offered.count(), 1);
    QCOMPARE(offered.first().at(0).value<DeviceBase*>(), manager.getActiveDevice());
    QCOMPARE(int(offered.first().at(1).value<UpdateMetadata::DeviceUpdateType>()), expectedFlags);
    // The key has five fields parted by four colons: the fixed tag, the device type, a form of the
    // serial number, the hardware key and the offered versions.
    const QString key = offered.first().at(2).toString();
    QCOMPARE(key, SettingsKeys::deviceUpdateKey(deviceType, serial, hardwareKey, expectedVersions));
    QVERIFY(key.startsWith(prefix));
    // The reader's serial number cannot add fields or path separators to the key.
    QCOMPARE(key.count(QLatin1Char(':')), 4);
    QVERIFY(!key.contains(QLatin1Char('/')));
    QVERIFY(key.startsWith(QStringLiteral("device-update:") + deviceType + QLatin1Char(':')));
    QVERIFY(key.endsWith(QStringLiteral(":hw1:") + expectedVersions));
}

void TstDeviceManager::updateCheckRunsOncePerConnection()
{
    UpdateManager::Manifest manifest;
    manifest.core[QStringLiteral("n64-tessik")][QStringLiteral("hw1")] = entry(2, 1, 0);
    // Outlives both managers below and keeps the manifest, so the second manager can make its
    // offer on connection without a new delivery.
    UpdateManager updates;
    {
        // No reader: a manifest brings no offer and no withdrawal.
        UmockdevTestbed empty;
        DeviceManager manager(&updates);
        QSignalSpy offered(&manager, &DeviceManager::onRequestDeviceUpdateUserNotification);
        QSignalSpy withdrawn(&manager, &DeviceManager::onClearDeviceUpdateNotification);
        connect(&updates, &UpdateManager::onUpdateMetadataReady, &manager, &DeviceManager::handleUpdateDataReady);
        updates.setManifest(manifest);
        QCOMPARE(offered.count() + withdrawn.count(), 0);
    }

    UmockdevTestbed bed;
    ReaderEmulator::FirmwareVersions firmware = streamingFirmware();
    firmware.coreMajor = 2;
    PluggedReader reader = plug(bed, 0x134D, QStringLiteral("CVN640001"), firmware);
    DeviceManager manager(&updates);
    connect(&updates, &UpdateManager::onUpdateMetadataReady, &manager, &DeviceManager::handleUpdateDataReady);
    QSignalSpy offered(&manager, &DeviceManager::onRequestDeviceUpdateUserNotification);
    QSignalSpy changed(&manager, &DeviceManager::onActiveDeviceChanged);
    manager.startTimer();
    QTRY_COMPARE_WITH_TIMEOUT(offered.count(), 1, FindTimeoutMs);
    QCOMPARE(changed.count(), 1);

    // Through a fetch of the same manifest from the update service as well: the second arrival checks nothing.
    LoopbackHttpServer service;
    QVERIFY(service.start());
    service.setResponse(QStringLiteral("/v1/manifest"),
                        LoopbackHttpServer::Response::json(
                            "{\"hardware\":{\"n64-tessik\":[{\"revision\":1,\"core\":{\"version\":\"2.1.0\","
                            "\"url\":\"https://firmware.example/n64.bin\",\"sha256\":"
                            "\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"}}]}}"));
    // The address of the local server is stored before the check runs, so that the request goes
    // there.
    SettingsStore::instance()->setValue(SettingsKeys::UPDATE_MANIFEST_URL, service.baseUrl().toString());
    QSignalSpy ready(&updates, &UpdateManager::onUpdateMetadataReady);
    updates.runUpdateCheck();
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, FindTimeoutMs);
    QCOMPARE(service.requestCount(), 1);
    // The manifest was delivered again, as the ready signal shows, but the offer for this
    // connection had been made already.
    QCOMPARE(offered.count(), 1);

    // Plugged in again, the reader is checked again.
    unplug(bed, reader);
    // The manager has to notice the absence first; a reader returning too quickly could count as
    // the same connection.
    QTRY_VERIFY_WITH_TIMEOUT(manager.getDeviceList().isEmpty(), FindTimeoutMs);
    PluggedReader again = plug(bed, 0x134D, QStringLiteral("CVN640001"), firmware);
    QTRY_COMPARE_WITH_TIMEOUT(offered.count(), 2, FindTimeoutMs);
}

void TstDeviceManager::updateRequestRebootsIntoDfu_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("command");
    // A core update uses the system's reboot command and a reader update the application's, so the
    // two rows must not be satisfied by the same command.
    QTest::newRow("core firmware") << int(UpdateMetadata::CoreFirmware) << int(ReaderEmulator::RebootSysDfu);
    QTest::newRow("reader firmware") << int(UpdateMetadata::DeviceFirmware) << int(ReaderEmulator::RebootAppDfu);
}

void TstDeviceManager::updateRequestRebootsIntoDfu()
{
    QFETCH(int, type);
    QFETCH(int, command);
    UmockdevTestbed bed;
    ReaderEmulator::FirmwareVersions firmware = streamingFirmware();
    firmware.boardRevision = 3;
    PluggedReader reader = plug(bed, 0x134D, QStringLiteral("CVN640007"), firmware);
    UpdateManager updates;
    DeviceManager manager(&updates);
    QSignalSpy changed(&manager, &DeviceManager::onActiveDeviceChanged);
    QSignalSpy dfu(&manager, &DeviceManager::onRequestDFUModeEntry);
    manager.startTimer();
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, FindTimeoutMs);
    // The request stores the board revision and the serial number, and both come from the
    // properties read after opening.
    QTRY_VERIFY_WITH_TIMEOUT(manager.getActiveDevice()->propertiesRead(), FindTimeoutMs);

    // A port that is gone stores nothing, but the request still goes out.
    manager.handleDeviceUpdateRequest(QStringLiteral("/dev/ttyACM9"), UpdateMetadata::DeviceUpdateType(type));
    QCOMPARE(dfu.count(), 1);
    // An empty optional shows that the unknown port left no record for this device type.
    QVERIFY(!updates.getDeviceBoardRevision(QStringLiteral("n64-tessik")));

    manager.handleDeviceUpdateRequest(reader.tty, UpdateMetadata::DeviceUpdateType(type));
    QCOMPARE(dfu.count(), 2);
    QCOMPARE(dfu.last().at(0).toString(), reader.tty);
    QCOMPARE(int(dfu.last().at(1).value<UpdateMetadata::DeviceUpdateType>()), type);
    QCOMPARE(updates.getDeviceBoardRevision(QStringLiteral("n64-tessik")), std::optional<uint8_t>(3));
    // Board revision and serial number are stored under the device type, where they can still be
    // looked up once the reader has left its normal mode.
    QCOMPARE(updates.getDeviceSerialNumber(QStringLiteral("n64-tessik")), QStringLiteral("CVN640007"));
    // The command is sent after the request has returned, hence the retry. A count of exactly one
    // also shows that the first request did not reach this reader.
    QTRY_COMPARE_WITH_TIMEOUT(reader.emulator->countCommands(command), 1, FindTimeoutMs);
}

void TstDeviceManager::shutdownLeavesAStuckReaderThreadToFinish()
{
    UmockdevTestbed bed;
    PluggedReader reader = plug(bed, 0x134D, QStringLiteral("CVN640001"));
    // The reader never answers, so opening its port sits in a 5 s read on "ActiveDeviceThread".
    reader.emulator->dropReply(ReaderEmulator::ReadSignature, 10);
    UpdateManager updates;
    // Held in a smart pointer so that reset() can run the teardown at a chosen moment.
    auto manager = std::make_unique<DeviceManager>(&updates);
    manager->startTimer();
    // One signature command received means that the opening has been sent and is now waiting for
    // its reply.
    QTRY_COMPARE_WITH_TIMEOUT(reader.emulator->countCommands(ReaderEmulator::ReadSignature), 1, FindTimeoutMs);
    QPointer<DeviceBase> device = manager->getDeviceList().value(reader.tty);
    QVERIFY(device);

    // Given as plain text, so the whole message has to match. It must also appear, which shows
    // that the shutdown stopped waiting and did not sit out the read.
    QTest::ignoreMessage(QtWarningMsg,
                         "Thread still running after the shutdown wait; leaving it to end with the process");
    QElapsedTimer shutdown;
    shutdown.start();
    manager.reset();
    qInfo() << "Shutdown returned after" << shutdown.elapsed() << "ms";
    // The segment is gone even though the reader's thread is still busy, so its removal does not
    // depend on that thread.
    QVERIFY(!QFileInfo::exists(segmentPath(m_registryBase)));
    // Once the blocking read ends, the thread ends and takes the reader (and its port) with it.
    QTRY_VERIFY_WITH_TIMEOUT(device.isNull(), FindTimeoutMs);
}

void TstDeviceManager::twoInstancesShareOneReader_data()
{
    QTest::addColumn<int>("productId");
    QTest::newRow("streaming-only reader") << 0x134D;
    // The second instance cannot probe the dialect while the first holds the port; it makes the reader again later.
    QTest::newRow("reader with a dialect probe") << 0x123D;
}

void TstDeviceManager::twoInstancesShareOneReader()
{
    QFETCH(int, productId);
    UmockdevTestbed bed;
    PluggedReader reader = plug(bed, quint16(productId), QStringLiteral("CVTWO0001"));
    // A name of its own keeps the child processes apart from the managers in this process, which
    // use m_registryBase.
    const QString base = QStringLiteral("VistrelTestInstances_%1").arg(QCoreApplication::applicationPid());
    // Starts from the testbed's environment, so that the children see the same emulated devices.
    QProcessEnvironment environment = bed.processEnvironment();
    environment.insert(QStringLiteral("VISTREL_SHARED_MEMORY_NAME"), base);
    const QString activeLine = QStringLiteral("active ") + reader.tty;
    // The text is what describeDevices() gives for one busy reader when the reporting instance has
    // none active itself.
    const QString busyLine = QStringLiteral("devices %1=1 active=-").arg(reader.tty);

    ManagerChild first(environment);
    QVERIFY2(first.waitForLine(activeLine), qPrintable(first.log()));
    // Started after the first instance has taken the reader, so it is certain which of them holds
    // the port.
    ManagerChild second(environment);
    QVERIFY2(second.waitForLine(busyLine), qPrintable(second.log()));

    // With the first instance frozen, whatever reaches the reader can only come from the second, which keeps
    // scanning (every 100 ms, as it has no active reader).
    QCOMPARE(::kill(pid_t(first.pid()), SIGSTOP), 0);
    // Commands sent before the freeze may still be in the pipe. They are read first, so that the
    // byte count taken next stands still.
    QVERIFY(reader.emulator->waitUntilInputRead(FindTimeoutMs));
    const qint64 before = reader.emulator->bytesReceived();
    QVERIFY2(second.waitForScans(), qPrintable(second.log()));
    QVERIFY(reader.emulator->waitUntilInputRead(FindTimeoutMs));
    // An unchanged count after three scans shows that the second instance left the busy reader
    // alone.
    QCOMPARE(reader.emulator->bytesReceived(), before);
    // The first instance has to run again, or it could not take the "quit" that follows.
    QCOMPARE(::kill(pid_t(first.pid()), SIGCONT), 0);
    QVERIFY(QFileInfo::exists(segmentPath(base)));

    QElapsedTimer handover;
    // Returns after the process has ended, so the time measured below is the handover alone.
    QVERIFY(first.quit());
    handover.start();
    QVERIFY2(second.waitForLine(activeLine), qPrintable(second.log()));
    qInfo() << "Second instance took the reader" << handover.elapsed() << "ms after the first ended";

    // An instance that is killed leaves neither a busy reader nor the segment behind.
    ManagerChild third(environment);
    QVERIFY2(third.waitForLine(busyLine), qPrintable(third.log()));
    // The second instance dies as the owner of the reader, so its busy mark stays behind for the
    // third to deal with.
    second.crash();
    handover.restart();
    QVERIFY2(third.waitForLine(activeLine), qPrintable(third.log()));
    qInfo() << "Third instance took the reader" << handover.elapsed() << "ms after the second was killed";
    QVERIFY(third.quit());
    QVERIFY(!QFileInfo::exists(segmentPath(base)));
    // A segment with the suffix "_user" must not be left over either once the last instance has
    // ended.
    QVERIFY(!QFileInfo::exists(segmentPath(base + QStringLiteral("_user"))));
}

int main(int argc, char* argv[])
{
    // Handled before anything else, because runManagerChild() creates its own application object
    // and there can be just one per process. The child also inherits the environment its parent
    // prepared.
    if (argc >= 2 && qstrcmp(argv[1], "--manager-child") == 0)
        return runManagerChild(argc, argv);
    // Comes before the application object, so that the preload is dealt with ahead of any Qt
    // set-up.
    UmockdevTestbed::ensurePreloaded(argc, argv);
    QCoreApplication app(argc, argv);
    TstDeviceManager test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_devicemanager.moc"
