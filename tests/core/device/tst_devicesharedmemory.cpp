// test-labels: unit
// test-timeout: 180
#include "device/DeviceSharedMemory.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Process id plus counter keep test runs in parallel and tests within one run on separate
// segments: the third call in process 4711 gives VistrelTest_4711_3.
QString uniqueBase()
{
    static int counter = 0;
    return QStringLiteral("VistrelTest_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

// On Linux a POSIX shared memory object shows up as a file in /dev/shm, so the tests can check its
// existence, owner and mode with ordinary file calls.
QString segmentPath(const QString& base)
{
    return QStringLiteral("/dev/shm/") + DeviceSharedMemory::segmentName(base);
}

// Follows the key order of the map, for example "/dev/ttyACM0=1,/dev/ttyACM1=0". An empty map
// gives an empty text, and the reply "ports " then reaches the test as "ports" because receive()
// trims it.
QString formatPorts(const QMap<QString, bool>& ports)
{
    QStringList parts;
    for (auto it = ports.cbegin(); it != ports.cend(); ++it)
        parts.append(it.key() + QLatin1Char('=') + (it.value() ? QLatin1Char('1') : QLatin1Char('0')));
    return parts.join(QLatin1Char(','));
}

// The registry in another process: this test binary run with --registry-child, driven line by line over stdin.
int runRegistryChild()
{
    // Empty until the first join. The commands that use the registry test for it, so sending them
    // too early gives "error" instead of a null access.
    std::unique_ptr<DeviceSharedMemory> registry;
    std::string line;
    // std::endl also flushes. Without the flush the reply could stay in the buffer of the pipe
    // while the parent waits for it.
    const auto reply = [](const QString& text) { std::cout << text.toStdString() << std::endl; };
    // The loop also ends when the parent closes stdin; the registry is then destroyed on the way
    // out like after a normal quit.
    while (std::getline(std::cin, line)) {
        const QStringList words = QString::fromStdString(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const QString& command = words.first();
        if (command == QLatin1String("join") && words.size() == 2) {
            // The second argument is the fallback base, built the same way as in the tests. The
            // reply carries the name really used and the instance count, such as "joined NAME 2",
            // so the parent can check both.
            registry = std::make_unique<DeviceSharedMemory>(words.at(1), words.at(1) + QStringLiteral("_user"));
            reply(QStringLiteral("joined %1 %2").arg(registry->getSharedMemoryName()).arg(registry->getRefCount()));
        } else if (command == QLatin1String("busy") && words.size() == 4 && registry) {
            // The words are port, busy and only-if-absent, with "1" meaning true: "busy
            // /dev/ttyACM0 1 0" marks the port busy and may overwrite an existing entry. The reply
            // is "ok 0" if the registry refused.
            const bool ok = registry->setPortBusy(words.at(1), words.at(2) == QLatin1String("1"),
                                                  words.at(3) == QLatin1String("1"));
            reply(QStringLiteral("ok %1").arg(ok ? 1 : 0));
        } else if (command == QLatin1String("fill") && words.size() == 3 && registry) {
            // "fill w0 40" writes w0-0 to w0-39 with the even numbers busy, and answers with how
            // many were accepted. One command for many writes keeps the pipe from slowing the
            // writers down to one entry per exchange.
            const int count = words.at(2).toInt();
            int written = 0;
            for (int index = 0; index < count; ++index)
                written +=
                    registry->setPortBusy(QStringLiteral("%1-%2").arg(words.at(1)).arg(index), index % 2 == 0, false)
                        ? 1
                        : 0;
            reply(QStringLiteral("ok %1").arg(written));
        } else if (command == QLatin1String("list") && registry) {
            reply(QStringLiteral("ports ") + formatPorts(registry->getBusyPorts()));
        } else if (command == QLatin1String("clear") && registry) {
            registry->clearBusyFlags();
            reply(QStringLiteral("ok"));
        } else if (command == QLatin1String("quit")) {
            // The registry is left before "bye" is sent, so a parent that has read the reply can
            // already check what became of the segment.
            registry.reset();
            reply(QStringLiteral("bye"));
            return 0;
        } else {
            // Reached for an unknown word, a wrong number of words or a missing join. Every line
            // with words in it gets exactly one reply, which keeps the parent's requests and
            // replies in step.
            reply(QStringLiteral("error"));
        }
    }
    return 0;
}

// Drives one child process with its own registry. Commands go out over stdin and each answer comes
// back as one line, so a test decides exactly when the other instance joins, writes, leaves or
// dies.
class RegistryChild
{
public:
    RegistryChild()
    {
        // Starts this same binary again; main() sees the argument and runs the command loop
        // instead of the tests. Stdout is kept for the replies, while stderr is passed through to
        // the test's own output.
        m_process.setProgram(QCoreApplication::applicationFilePath());
        m_process.setArguments({QStringLiteral("--registry-child")});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    // A failing check leaves the test function early, so a child may still be running here. It is
    // killed so that it does not outlive the test.
    ~RegistryChild()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool started() { return m_process.waitForStarted(10000); }

    // Does not wait for the reply, so several children can be given work before any answer is
    // read. The newline is needed because the child reads whole lines.
    void send(const QString& line) { m_process.write((line + QLatin1Char('\n')).toUtf8()); }

    // Returns one reply without its line end, or a null string on timeout or when the child has
    // ended. A comparison with the expected text fails in both cases.
    QString receive(int timeoutMs = 20000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!m_process.canReadLine()) {
            // A wait may end with only part of a line, so the loop goes round again with the time
            // left. The limit thus covers the whole reply, not each single wait.
            const qint64 remaining = deadline.remainingTime();
            if (remaining <= 0)
                return QString();
            m_process.waitForReadyRead(int(remaining));
            // A child that has ended may still have left a complete line in the buffer, so an
            // ended process alone is no reason to give up.
            if (m_process.state() == QProcess::NotRunning && !m_process.canReadLine())
                return QString();
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    // Fits only when no earlier reply is outstanding; after a bare send() it would return the
    // answer to that older line.
    QString command(const QString& line)
    {
        send(line);
        return receive();
    }

    // True needs the "bye", an end within 10 seconds and exit code 0, so a child that fails while
    // shutting down also fails the test.
    bool quit()
    {
        if (command(QStringLiteral("quit")) != QLatin1String("bye"))
            return false;
        return m_process.waitForFinished(10000) && m_process.exitCode() == 0;
    }

    // On Unix kill() sends SIGKILL, so no destructor runs in the child and its registry entries
    // stay behind. The wait makes sure that the process is gone before the test looks at the
    // registry again.
    void crash()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }

    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
};

} // namespace

// Checks the registry of busy ports that several processes share. Every test takes its own base
// name, so none sees another's entries. Instances in other processes are played by RegistryChild,
// and most checks compare what one instance reads after another has written, left or been killed.
class TstDeviceSharedMemory : public QObject
{
    Q_OBJECT

private slots:
    void segmentCarriesUserIdAndIsPrivate();
    void onlyIfAbsentKeepsAnExistingEntry();
    void portsComeBackInKeyOrderWithTheirNames();
    void joiningKeepsEntriesOfLiveInstances();
    void busyEntryOfLiveInstanceCannotBeTakenOrFreed();
    void entriesOfCrashedInstanceAreDropped();
    void concurrentWritersLoseNothing();
    void lastInstanceToLeaveRemovesSegment();
    void unfinishedSegmentDoesNotHang();
    void damagedSegmentOfEndedInstancesIsRebuilt_data();
    void damagedSegmentOfEndedInstancesIsRebuilt();
    void segmentOfAnotherUserIsNeverUsed();
};

void TstDeviceSharedMemory::segmentCarriesUserIdAndIsPrivate()
{
    const QString base = uniqueBase();
    {
        // The inner block limits the life of the registry: the checks inside see the segment in
        // use, the one after the block sees that its only user removed it.
        DeviceSharedMemory registry(base, base + QStringLiteral("_user"));
        QVERIFY(registry.isShared());
        QCOMPARE(registry.getSharedMemoryName(), base + QLatin1Char('_') + QString::number(::geteuid()));
        QCOMPARE(registry.getRefCount(), 1);
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(segmentPath(base)).constData(), &info), 0);
        QCOMPARE(info.st_uid, ::geteuid());
        // The mask drops the file type bits. 0600 leaves reading and writing to the owner and
        // nothing to group or others.
        QCOMPARE(int(info.st_mode & 0777), 0600);
    }
    QVERIFY(!QFileInfo::exists(segmentPath(base)));
}

void TstDeviceSharedMemory::onlyIfAbsentKeepsAnExistingEntry()
{
    const QString base = uniqueBase();
    DeviceSharedMemory registry(base, base + QStringLiteral("_user"));
    const QString port = QStringLiteral("/dev/ttyACM5");
    // The third argument is only-if-absent. Without it the entry is created; with it the next call
    // is refused and the port stays busy; without it again the same instance may change its own
    // entry to free.
    QVERIFY(registry.setPortBusy(port, true, false));
    QVERIFY(!registry.setPortBusy(port, false, true));
    QCOMPARE(registry.getBusyPorts().value(port), true);
    QVERIFY(registry.setPortBusy(port, false, false));
    // The default given here is true, so a missing entry would fail the check. A freed port stays
    // listed with the value false.
    QCOMPARE(registry.getBusyPorts().value(port, true), false);

    // Removing a port that was never entered must leave the existing entry alone, so the count
    // stays 1.
    registry.removePort(QStringLiteral("/dev/ttyACM9"));
    QCOMPARE(registry.getBusyPorts().size(), 1);
    registry.removePort(port);
    QVERIFY(registry.getBusyPorts().isEmpty());
}

void TstDeviceSharedMemory::portsComeBackInKeyOrderWithTheirNames()
{
    const QString base = uniqueBase();
    DeviceSharedMemory registry(base, base + QStringLiteral("_user"));
    // The names are given out of order, and one has letters that take two bytes each in UTF-8,
    // which would expose a mix-up of character and byte lengths.
    const QStringList names{QStringLiteral("/dev/ttyACM1"), QStringLiteral("/dev/ttyACM0"),
                            QStringLiteral("/dev/lecteur-\u00e9t\u00e9"), QStringLiteral("/dev/ttyUSB0")};
    for (const QString& name : names)
        QVERIFY(registry.setPortBusy(name, name.endsWith(QLatin1Char('0')), false));
    // An oversized name from the port list is refused instead of filling the segment.
    QVERIFY(!registry.setPortBusy(QString(600, QLatin1Char('x')), true, false));

    // The refused name of 600 characters must leave no trace, so the count equals the number of
    // accepted names.
    const QMap<QString, bool> ports = registry.getBusyPorts();
    QCOMPARE(ports.size(), names.size());
    // The default is the opposite of the expected value, so a name that is missing or came back
    // altered fails as well.
    for (const QString& name : names)
        QCOMPARE(ports.value(name, !name.endsWith(QLatin1Char('0'))), name.endsWith(QLatin1Char('0')));
    QStringList sorted = names;
    // Expected order is by UTF-8 bytes: the name with "lecteur" comes first because 'l' sorts
    // before 't', then ttyACM0, ttyACM1 and ttyUSB0.
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    QCOMPARE(ports.keys(), sorted);
}

// The second instance must find the entries of the first instead of starting with a cleared
// segment. Then the two leave one after the other to show what goes with each.
void TstDeviceSharedMemory::joiningKeepsEntriesOfLiveInstances()
{
    const QString base = uniqueBase();
    RegistryChild first;
    QVERIFY(first.started());
    QCOMPARE(first.command(QStringLiteral("join ") + base),
             QStringLiteral("joined %1 1").arg(DeviceSharedMemory::segmentName(base)));
    QCOMPARE(first.command(QStringLiteral("busy /dev/ttyACM0 1 0")), QStringLiteral("ok 1"));
    QCOMPARE(first.command(QStringLiteral("busy /dev/ttyACM1 0 0")), QStringLiteral("ok 1"));

    RegistryChild second;
    QVERIFY(second.started());
    QCOMPARE(second.command(QStringLiteral("join ") + base),
             QStringLiteral("joined %1 2").arg(DeviceSharedMemory::segmentName(base)));
    // Both entries are visible to the other process, the free one too, so free and unknown ports
    // can be told apart.
    QCOMPARE(second.command(QStringLiteral("list")), QStringLiteral("ports /dev/ttyACM0=1,/dev/ttyACM1=0"));

    // Leaving drops only the leaver's entries.
    QCOMPARE(second.command(QStringLiteral("busy /dev/ttyACM2 1 0")), QStringLiteral("ok 1"));
    // The clear removes both entries of the first child, the busy and the free one, while ttyACM2
    // belongs to the second and stays.
    QCOMPARE(first.command(QStringLiteral("clear")), QStringLiteral("ok"));
    QCOMPARE(second.command(QStringLiteral("list")), QStringLiteral("ports /dev/ttyACM2=1"));
    QVERIFY(first.quit());
    QCOMPARE(second.command(QStringLiteral("list")), QStringLiteral("ports /dev/ttyACM2=1"));
    // The first child is gone but the second is still attached, so the segment has to remain until
    // that one quits as well.
    QVERIFY(QFileInfo::exists(segmentPath(base)));
    QVERIFY(second.quit());
    QVERIFY(!QFileInfo::exists(segmentPath(base)));
}

// One instance runs in a child and one in the test itself. As long as the child holds the port
// busy, each way the test has of changing the entry must leave it as it is.
void TstDeviceSharedMemory::busyEntryOfLiveInstanceCannotBeTakenOrFreed()
{
    const QString base = uniqueBase();
    RegistryChild other;
    QVERIFY(other.started());
    QVERIFY(other.command(QStringLiteral("join ") + base).startsWith(QLatin1String("joined")));
    QCOMPARE(other.command(QStringLiteral("busy /dev/ttyACM0 1 0")), QStringLiteral("ok 1"));

    {
        DeviceSharedMemory registry(base, base + QStringLiteral("_user"));
        QCOMPARE(registry.getRefCount(), 2);
        const QString port = QStringLiteral("/dev/ttyACM0");
        QVERIFY(!registry.setPortBusy(port, true, false));
        QVERIFY(!registry.setPortBusy(port, false, false));
        // These two calls give no result to check, so the comparison of the whole map afterwards
        // shows that they changed nothing.
        registry.removePort(port);
        registry.clearBusyFlags();
        // The extra parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        QCOMPARE(registry.getBusyPorts(), (QMap<QString, bool>{{port, true}}));

        // Once the holder frees it, the reader can be taken.
        QCOMPARE(other.command(QStringLiteral("busy /dev/ttyACM0 0 0")), QStringLiteral("ok 1"));
        // Marking the free port busy makes this instance its holder, so the roles are now
        // reversed: the child gets "ok 0" for the same request.
        QVERIFY(registry.setPortBusy(port, true, false));
        QCOMPARE(other.command(QStringLiteral("busy /dev/ttyACM0 1 0")), QStringLiteral("ok 0"));
        QCOMPARE(other.command(QStringLiteral("list")), QStringLiteral("ports /dev/ttyACM0=1"));
    }
    // The registry in the block is destroyed by now and took its busy entry along, which leaves an
    // empty list for the child.
    QCOMPARE(other.command(QStringLiteral("list")), QStringLiteral("ports"));
    QVERIFY(other.quit());
    QVERIFY(!QFileInfo::exists(segmentPath(base)));
}

// A killed process cannot clean up, so the survivor has to notice that the owner is gone and
// discard its entries.
void TstDeviceSharedMemory::entriesOfCrashedInstanceAreDropped()
{
    const QString base = uniqueBase();
    DeviceSharedMemory registry(base, base + QStringLiteral("_user"));
    {
        RegistryChild crashing;
        QVERIFY(crashing.started());
        QVERIFY(crashing.command(QStringLiteral("join ") + base).endsWith(QLatin1String(" 2")));
        QCOMPARE(crashing.command(QStringLiteral("busy /dev/ttyACM0 1 0")), QStringLiteral("ok 1"));
        // Confirms that the entry had really arrived before the crash; otherwise the empty map
        // afterwards would prove nothing.
        QCOMPARE(registry.getBusyPorts().value(QStringLiteral("/dev/ttyACM0")), true);
        crashing.crash();
    }
    // Reading the ports is enough to drop the dead instance's entry; no write is needed first. The
    // count falls back from 2 to 1, and the port can be taken again.
    QVERIFY(registry.getBusyPorts().isEmpty());
    QCOMPARE(registry.getRefCount(), 1);
    QVERIFY(registry.setPortBusy(QStringLiteral("/dev/ttyACM0"), true, false));
}

// Four processes add 40 entries each to the same segment. If two updates overlapped without
// locking, one could overwrite the other and the total would be below 160.
void TstDeviceSharedMemory::concurrentWritersLoseNothing()
{
    const QString base = uniqueBase();
    constexpr int writers = 4;
    constexpr int portsEach = 40;
    DeviceSharedMemory registry(base, base + QStringLiteral("_user"));
    std::vector<std::unique_ptr<RegistryChild>> children;
    // All children join before the first fill is sent, so starting up takes no time away from the
    // writing. With the test's own registry that makes 5 instances.
    for (int index = 0; index < writers; ++index) {
        children.push_back(std::make_unique<RegistryChild>());
        QVERIFY(children.back()->started());
        QVERIFY(children.back()->command(QStringLiteral("join ") + base).startsWith(QLatin1String("joined")));
    }
    QCOMPARE(registry.getRefCount(), writers + 1);
    // The work is handed out in one loop and the replies are collected in another. Waiting inside
    // the first loop would let the writers run strictly one after another.
    for (int index = 0; index < writers; ++index)
        children[index]->send(QStringLiteral("fill w%1 %2").arg(index).arg(portsEach));
    for (int index = 0; index < writers; ++index)
        QCOMPARE(children[index]->receive(60000), QStringLiteral("ok %1").arg(portsEach));

    // The "ok 40" replies only say that each write was accepted. The count and the values read
    // here show that the entries also survived the other writers.
    const QMap<QString, bool> ports = registry.getBusyPorts();
    QCOMPARE(ports.size(), writers * portsEach);
    for (int writer = 0; writer < writers; ++writer)
        for (int index = 0; index < portsEach; ++index)
            QCOMPARE(ports.value(QStringLiteral("w%1-%2").arg(writer).arg(index), index % 2 != 0), index % 2 == 0);

    // Each child takes its own entries along when it quits, so the map ends up empty while the
    // test's registry is still attached.
    for (auto& child : children)
        QVERIFY(child->quit());
    QVERIFY(registry.getBusyPorts().isEmpty());
    QCOMPARE(registry.getRefCount(), 1);
}

void TstDeviceSharedMemory::lastInstanceToLeaveRemovesSegment()
{
    const QString base = uniqueBase();
    RegistryChild first;
    RegistryChild second;
    QVERIFY(first.started());
    QVERIFY(second.started());
    // Waiting for each reply fixes the join order, which is why the counts 1, 2 and 3 can be
    // expected exactly. The leading space in the compared text makes sure the whole number
    // matches.
    QVERIFY(first.command(QStringLiteral("join ") + base).endsWith(QLatin1String(" 1")));
    QVERIFY(second.command(QStringLiteral("join ") + base).endsWith(QLatin1String(" 2")));
    {
        RegistryChild crashed;
        QVERIFY(crashed.started());
        QVERIFY(crashed.command(QStringLiteral("join ") + base).endsWith(QLatin1String(" 3")));
        crashed.crash();
    }
    // One live instance is left after this, so the segment must still be there.
    QVERIFY(first.quit());
    QVERIFY(QFileInfo::exists(segmentPath(base)));
    // The crashed instance never left; it must not keep the segment alive.
    QVERIFY(second.quit());
    QVERIFY(!QFileInfo::exists(segmentPath(base)));
}

void TstDeviceSharedMemory::unfinishedSegmentDoesNotHang()
{
    const QString base = uniqueBase();
    // shm_open takes the name with a leading slash, which segmentName() leaves out. Creating the
    // object without setting its size leaves it at length zero, and closing the descriptor does
    // not remove it.
    const QByteArray name = QFile::encodeName(QLatin1Char('/') + DeviceSharedMemory::segmentName(base));
    // What an instance killed between creating and sizing the segment leaves behind.
    const int fd = ::shm_open(name.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
    QVERIFY(fd >= 0);
    ::close(fd);
    {
        DeviceSharedMemory registry(base, base + QStringLiteral("_user"));
        QVERIFY(registry.isShared());
        // The registry must take over the unfinished segment under the normal name, not move to
        // the fallback, and it removes the segment at the end as if it had created it.
        QCOMPARE(registry.getSharedMemoryName(), DeviceSharedMemory::segmentName(base));
        QVERIFY(registry.setPortBusy(QStringLiteral("/dev/ttyACM0"), true, false));
    }
    QVERIFY(!QFileInfo::exists(segmentPath(base)));
}

void TstDeviceSharedMemory::damagedSegmentOfEndedInstancesIsRebuilt_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("bytes changed after the header") << QStringLiteral("scramble");
    QTest::newRow("cut short") << QStringLiteral("truncate");
}

void TstDeviceSharedMemory::damagedSegmentOfEndedInstancesIsRebuilt()
{
    QFETCH(QString, damage);
    const QString base = uniqueBase();
    {
        // The killed child is the only user, so its segment stays behind with one busy entry for
        // the test to damage.
        RegistryChild killed;
        QVERIFY(killed.started());
        QVERIFY(killed.command(QStringLiteral("join ") + base).endsWith(QLatin1String(" 1")));
        QCOMPARE(killed.command(QStringLiteral("busy /dev/ttyACM0 1 0")), QStringLiteral("ok 1"));
        killed.crash();
    }
    const QByteArray name = QFile::encodeName(QLatin1Char('/') + DeviceSharedMemory::segmentName(base));
    // Opened without O_CREAT, so this fails if the segment did not outlive the killed child. The
    // mode argument has no effect then.
    const int fd = ::shm_open(name.constData(), O_RDWR, 0);
    QVERIFY(fd >= 0);
    // The first word still says "finished": only what follows it is damaged.
    if (damage == QLatin1String("scramble")) {
        // 0x10000 - 4 is 65532 bytes, written from offset 4 up to offset 65536. The first four
        // bytes keep their value.
        const QByteArray junk(0x10000 - 4, '\xA5');
        QCOMPARE(::pwrite(fd, junk.constData(), size_t(junk.size()), 4), ssize_t(junk.size()));
    } else {
        // Cuts the segment to 4096 bytes. Touching a mapped page beyond the new end would raise
        // SIGBUS, so the length has to be checked before the contents are used.
        QCOMPARE(::ftruncate(fd, 4096), 0);
    }
    ::close(fd);

    // In another process: a crash there fails this test instead of ending it.
    RegistryChild next;
    QVERIFY(next.started());
    // The normal name and a count of 1 show that the segment was set up anew; the empty list shows
    // that the old ttyACM0 entry is gone. The write after that proves that the rebuilt segment is
    // usable.
    QCOMPARE(next.command(QStringLiteral("join ") + base),
             QStringLiteral("joined %1 1").arg(DeviceSharedMemory::segmentName(base)));
    QCOMPARE(next.command(QStringLiteral("list")), QStringLiteral("ports"));
    QCOMPARE(next.command(QStringLiteral("busy /dev/ttyACM1 1 0")), QStringLiteral("ok 1"));
    QCOMPARE(next.command(QStringLiteral("list")), QStringLiteral("ports /dev/ttyACM1=1"));
    QVERIFY(next.quit());
    QVERIFY(!QFileInfo::exists(segmentPath(base)));
}

void TstDeviceSharedMemory::segmentOfAnotherUserIsNeverUsed()
{
    // Giving a file to another user needs root on Linux. QSKIP also leaves the function, so
    // nothing below runs without it.
    if (::geteuid() != 0)
        QSKIP("needs root to make a segment that belongs to another user");
    const QString base = uniqueBase();
    const QString fallbackBase = base + QStringLiteral("_user");
    // Makes a segment of 64 KiB that belongs to user 65534 and is open to everyone. The mode is
    // set once more at the end because the umask may have reduced it at creation: 0666 with umask
    // 022 becomes 0644. False means that one of the steps failed.
    const auto squat = [](const QString& segment) {
        const QByteArray name = QFile::encodeName(QLatin1Char('/') + segment);
        const int fd = ::shm_open(name.constData(), O_RDWR | O_CREAT | O_EXCL, 0666);
        if (fd < 0)
            return false;
        // Looks finished to the library; a crafted map would follow.
        const bool ok = ::ftruncate(fd, 0x10000) == 0 && ::pwrite(fd, "\x02\0\0\0", 4, 0) == 4 &&
                        ::fchown(fd, 65534, 65534) == 0 && ::fchmod(fd, 0666) == 0;
        ::close(fd);
        return ok;
    };
    QVERIFY(squat(DeviceSharedMemory::segmentName(base)));
    {
        DeviceSharedMemory registry(base, fallbackBase);
        QVERIFY(registry.isShared());
        // With the first name held by another user, the registry turns to the fallback name and is
        // still shared.
        QCOMPARE(registry.getSharedMemoryName(), DeviceSharedMemory::segmentName(fallbackBase));
    }
    QVERIFY(squat(DeviceSharedMemory::segmentName(fallbackBase)));
    {
        DeviceSharedMemory registry(base, fallbackBase);
        // With both names taken, the registry reports that it is not shared but goes on working
        // within its own process, so callers need no special case.
        QVERIFY(!registry.isShared());
        QVERIFY(registry.setPortBusy(QStringLiteral("/dev/ttyACM0"), true, false));
        QCOMPARE(registry.getBusyPorts().value(QStringLiteral("/dev/ttyACM0")), true);
    }
    // Segments of another user must be left in place as well as unused, so the test removes them
    // itself afterwards.
    QVERIFY(QFileInfo::exists(segmentPath(base)));
    QVERIFY(QFileInfo::exists(segmentPath(fallbackBase)));
    ::shm_unlink(QFile::encodeName(QLatin1Char('/') + DeviceSharedMemory::segmentName(base)).constData());
    ::shm_unlink(QFile::encodeName(QLatin1Char('/') + DeviceSharedMemory::segmentName(fallbackBase)).constData());
}

// A main() of its own is needed because the binary has two roles: running the tests, or acting as
// the other instance for one of them.
int main(int argc, char* argv[])
{
    // Checked before Qt Test sees the arguments, as it would not know this one. The child needs no
    // application object, since its loop just reads stdin and writes stdout.
    if (argc >= 2 && qstrcmp(argv[1], "--registry-child") == 0)
        return runRegistryChild();
    // Must exist before the tests run, because RegistryChild asks it for the path of this binary.
    QCoreApplication app(argc, argv);
    TstDeviceSharedMemory test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_devicesharedmemory.moc"
