// test-labels: integration
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "emulation/CoreLibrary.h"
#include "emulation/RetroCoreFunctions.h"
#include "emulation/RewindManager.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ConnectionWarnings.h"
#include "support/emulation/HeadlessCore.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

namespace {

// The test core's state starts with its frame counter.
quint32 frameCounter(const HeadlessCore& core)
{
    // Copying the bytes avoids an unaligned read through a cast pointer. Nothing checks the
    // length, so the state must have at least four bytes.
    quint32 counter = 0;
    std::memcpy(&counter, core.serializedState().constData(), sizeof(counter));
    return counter;
}

// Changes only the store. The tests call loadSettings() afterwards to bring the value into the
// manager.
void setSetting(const QString& key, const QVariant& value)
{
    SettingsStore::instance()->setValue(key, value);
}

} // namespace

// The manager is a singleton that outlives each test, so init() and cleanup() have to bring its
// settings, history and core back to a known state. Several tests also read or rewrite its ring
// fields directly, so they depend on the entry layout: a 16-byte header that starts with the
// big-endian entry length, then the delta records.
class TstRewindManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstCaptureOnlyStoresBase();
    void identicalStatesGiveEndRecordOnly();
    void deltaRecordsRestoreOlderState();
    void largeDeltaIsKeptCompressed();
    void corruptDeltaStopsInsideState_data();
    void corruptDeltaStopsInsideState();
    void mebibyteRingEvictsOldestOnceCapped();
    void intervalCapturesEveryThirdCall();
    void speedsStepStatesPerFrame_data();
    void speedsStepStatesPerFrame();
    void rewindStepsBackOneFramePerFrame();
    void failingUnserializeEndsRewind();
    void settingsAreKeptInRange_data();
    void settingsAreKeptInRange();
    void zeroBufferKeepsOnlyBase();
    void newBufferSizeStartsRingAfresh();
    void settingAndPermissionBothNeeded();
    void mgbaHistoryReturnsEachCapturedState();
    void mgbaStaticScreenStatesAreSmall();
    void callFromOtherThreadOnlyLogs();

private:
    void captureFrames(int frames);
    QByteArray newestEntry() const;

    RewindManager* mManager = RewindManager::instance();
    // The manager works through this core's functions, so it has to let go of them before the core
    // is destroyed.
    std::unique_ptr<HeadlessCore> mCore;
};

void TstRewindManager::init()
{
    failOnConnectionWarnings();
    // A test that stops at a failed check may leave its failure mode set, and the core would then
    // start with it.
    qunsetenv("VISTREL_TESTCORE_SERIALIZE");
    // An empty value selects the default, as the "defaults" row of settingsAreKeptInRange_data()
    // shows: 32 MiB, every frame, speed 1.0.
    for (const QString& key : {SettingsKeys::TESSIK_REWIND_BUFFER_SIZE, SettingsKeys::TESSIK_REWIND_FRAME_INTERVAL,
                               SettingsKeys::TESSIK_REWIND_SPEED})
        setSetting(key, QString());
    setSetting(SettingsKeys::REWIND_ENABLED, true);
    mCore = std::make_unique<HeadlessCore>();
    QVERIFY(mCore->load(qEnvironmentVariable("VISTREL_TESTCORE")));
    QVERIFY(mCore->loadGame(RomGenerator::generate(RomGenerator::Kind::GameBoy), QStringLiteral("game.gb")));
    // The thread given here is the one whose calls the manager accepts;
    // callFromOtherThreadOnlyLogs() covers the others.
    mManager->initialize(mCore->functions(), QThread::currentThread());
    // Capturing needs this permission and the REWIND_ENABLED setting together, so both are given
    // before the history is reset.
    mManager->setEnabled(true);
    mManager->loadSettings();
    mManager->reset();
}

void TstRewindManager::cleanup()
{
    // The order matters. Binding to this thread makes the reset acceptable, the reset drops the
    // history, and the functions are taken away before the core that owns them goes. The null
    // check covers a run in which no core was created.
    mManager->initialize(mCore ? mCore->functions() : nullptr, QThread::currentThread());
    mManager->reset();
    mManager->initialize(nullptr, QThread::currentThread());
    mCore.reset();
    qunsetenv("VISTREL_TESTCORE_SERIALIZE");
}

// Captures before it runs the core, so the core ends one frame past the newest capture. From a
// fresh core, captureFrames(20) stores counters 0 to 19 and leaves the core at 20.
void TstRewindManager::captureFrames(int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        mManager->captureState();
        mCore->runFrame();
    }
}

// Returns a deep copy of the entry, header included, so later captures cannot change what a test
// compares. At least two captures are needed first, because the first one fills only the base
// state and writes no ring entry.
QByteArray TstRewindManager::newestEntry() const
{
    const char* entry = mManager->mRing + mManager->mHead;
    return QByteArray(entry, mManager->entryLength(mManager->mHead));
}

void TstRewindManager::firstCaptureOnlyStoresBase()
{
    QSignalSpy started(mManager, &RewindManager::onStartRewind);
    mManager->captureState();
    QCOMPARE(mManager->getEntryCount(), 1);
    // The base is the whole state: the 4-byte counter and 8192 bytes of save RAM.
    QCOMPARE(mManager->getHistoryBytes(), qint64(4 + 8192));
    mManager->startRewind();
    // The base counts as an entry, but there is no older state to step to, so the rewind does not
    // begin and sends no signal.
    QVERIFY(!mManager->isRewinding());
    QCOMPARE(started.size(), 0);
}

void TstRewindManager::identicalStatesGiveEndRecordOnly()
{
    mManager->captureState();
    mManager->captureState();
    QCOMPARE(mManager->getEntryCount(), 2);
    const QByteArray entry = newestEntry();
    // 16 bytes of header and the 6-byte end record. The length field counts itself and the header:
    // 0x16 is 22.
    QCOMPARE(entry.size(), 22);
    QCOMPARE(entry.left(8), QByteArray::fromHex("0000000000000016"));
    QCOMPARE(entry.right(6), QByteArray(6, '\0'));
}

// Pins the exact bytes of a delta, then checks that one rewind step turns the newer state back
// into the older one. Positions and counts are in 16-bit words.
void TstRewindManager::deltaRecordsRestoreOlderState()
{
    size_t saveSize = 0;
    auto* save = static_cast<uchar*>(mCore->memory(RETRO_MEMORY_SAVE_RAM, &saveSize));
    QVERIFY(save);
    std::memset(save, 0, saveSize);
    mManager->captureState();
    const QByteArray older = mCore->serializedState();
    // One changed word, a group of four, a run past the group, and the last word of the state.
    save[10] = 1;
    // With the counter in front, save[100] is state byte 104, or word 52. The first record ended
    // after word 10, so its skip is 52 - 11 = 41, or 0x29.
    std::memset(save + 100, 7, 8);
    // 13 bytes from state byte 304 touch words 152 to 158. Words are copied in fours, so the run
    // grows from seven to eight: 16 bytes.
    std::memset(save + 300, 9, 13);
    // The last word is number 4097 of 4098. After word 159 the skip is 4097 - 160 = 3937, or
    // 0x0F61, and the group of four is cut to the one word that exists.
    save[saveSize - 1] = 3;
    mManager->captureState();
    const QByteArray entry = newestEntry();
    // Records: (changed, skip) little-endian, then the older words; the state starts with the 4-byte counter.
    const QByteArray expected = QByteArray::fromHex("04000700") + older.mid(14, 8) + QByteArray::fromHex("04002900") +
                                older.mid(104, 8) + QByteArray::fromHex("08006000") + older.mid(304, 16) +
                                QByteArray::fromHex("0100610f") + older.right(2) + QByteArray(6, '\0');
    QCOMPARE(entry.mid(16).toHex(), expected.toHex());

    // Moves the core away from both captures, so the final match can come only from the restored
    // state.
    mCore->runFrame();
    mManager->startRewind();
    mManager->rewindToState();
    QCOMPARE(mCore->serializedState(), older);
}

void TstRewindManager::largeDeltaIsKeptCompressed()
{
    size_t saveSize = 0;
    auto* save = static_cast<uchar*>(mCore->memory(RETRO_MEMORY_SAVE_RAM, &saveSize));
    QVERIFY(save);
    // Each value fills 16 bytes in a row, and the second pattern is the first plus one. Every save
    // RAM byte therefore differs, yet the older bytes compress well.
    for (size_t i = 0; i < saveSize; ++i)
        save[i] = static_cast<uchar>(i / 16);
    mManager->captureState();
    const QByteArray older = mCore->serializedState();
    for (size_t i = 0; i < saveSize; ++i)
        save[i] = static_cast<uchar>(i / 16 + 1);
    mManager->captureState();
    const QByteArray entry = newestEntry();
    // Whole, the delta would copy every word of the state.
    QVERIFY2(entry.size() < older.size() / 4, qPrintable(QString::number(entry.size())));
    // These six bytes stand where a plain delta would begin. The "deflated garbage" row of
    // corruptDeltaStopsInsideState_data() starts with the same six.
    QCOMPARE(entry.mid(16, 6), QByteArray::fromHex("000001000000"));

    mManager->startRewind();
    mManager->rewindToState();
    QCOMPARE(mCore->serializedState(), older);
}

void TstRewindManager::corruptDeltaStopsInsideState_data()
{
    // Each delta replaces the body of a real entry. The first four rows begin with a valid record
    // that writes aaaa and bbbb to words 1 and 2, state bytes 2 to 5, so exactly four bytes may
    // change before the bad record stops the work.
    QTest::addColumn<QByteArray>("delta");
    QTest::addColumn<int>("changedBytes");
    // A copy of two words at word 1, then one whose skip leads past the end, then one that would be applied.
    QTest::newRow("skip past end") << QByteArray::fromHex("02000100aaaabbbb0100ffffcccc01000000dddd") << 4;
    // The second record asks for 0xFFFF words, far more than the 4098 of the state.
    QTest::newRow("run past end") << QByteArray::fromHex("02000100aaaabbbbffff0000") << 4;
    // The second record promises three words, but the entry ends after one.
    QTest::newRow("short run") << QByteArray::fromHex("02000100aaaabbbb03000000cccc") << 4;
    // A changed count of zero is followed by a 32-bit skip, here the largest one. Added to the
    // position in 32 bits, it would wrap round to a place inside the state.
    QTest::newRow("long skip past end") << QByteArray::fromHex("02000100aaaabbbb0000ffffffff01000000dddd") << 4;
    // The data cannot be unpacked, so no word is applied.
    QTest::newRow("deflated garbage") << QByteArray::fromHex("00000100000040000000789c0102030405") << 0;
}

void TstRewindManager::corruptDeltaStopsInsideState()
{
    QFETCH(QByteArray, delta);
    QFETCH(int, changedBytes);
    size_t saveSize = 0;
    auto* save = static_cast<uchar*>(mCore->memory(RETRO_MEMORY_SAVE_RAM, &saveSize));
    QVERIFY(save);
    // Zeros make sure that each of the bytes aa and bb counts as a change.
    std::memset(save, 0, saveSize);
    // Two equal captures give the smallest entry, 22 bytes, whose header can be used again.
    mManager->captureState();
    mManager->captureState();
    const QByteArray base = mManager->mBaseState;
    // The newest entry is rewritten in place; the ring has room past it.
    char* entry = mManager->mRing + mManager->mHead;
    // The length must match the new body, since the manager takes the entry's end from it. For the
    // first row it is 16 + 20 = 36.
    qToBigEndian<qint64>(16 + delta.size(), entry);
    std::memcpy(entry + 16, delta.constData(), size_t(delta.size()));
    // The total already counted the 6-byte end record that the new body replaces, so only the
    // difference is added: 20 - 6 = 14 for the first row.
    mManager->mEntryBytes += delta.size() - 6;
    mManager->startRewind();
    mManager->rewindToState();
    // Reads the manager's own copy of the state, where the delta is applied, rather than asking
    // the core.
    const QByteArray reached = mManager->mBaseState;
    QCOMPARE(reached.size(), base.size());
    int changed = 0;
    for (qsizetype i = 0; i < base.size(); ++i)
        changed += reached.at(i) != base.at(i);
    QCOMPARE(changed, changedBytes);
    if (changedBytes > 0)
        QCOMPARE(reached.mid(2, 4), QByteArray::fromHex("aaaabbbb"));
}

void TstRewindManager::mebibyteRingEvictsOldestOnceCapped()
{
    setSetting(SettingsKeys::TESSIK_REWIND_BUFFER_SIZE, QStringLiteral("1"));
    mManager->loadSettings();
    mManager->reset();
    size_t saveSize = 0;
    auto* save = static_cast<uchar*>(mCore->memory(RETRO_MEMORY_SAVE_RAM, &saveSize));
    QVERIFY(save);
    std::memset(save, 0, saveSize);
    QSignalSpy capped(mManager, &RewindManager::onBufferCapped);
    // The last 37 words change every time, to values that do not compress: one copy record of 4 + 74 bytes, the end
    // record and the header make 100 bytes.
    QRandomGenerator random(18);
    const auto changeLastWords = [&] {
        for (size_t word = saveSize - 74; word < saveSize; word += 2) {
            // Starting at 1 keeps the flip from being zero, so each of the 37 words really changes
            // and the run has no gap.
            const quint16 flip = static_cast<quint16>(random.bounded(1, 65536));
            save[word] ^= static_cast<uchar>(flip);
            save[word + 1] ^= static_cast<uchar>(flip >> 8);
        }
    };
    // This capture becomes the base and takes no room in the ring. The loop then adds 10485
    // entries of 100 bytes, 1048500 of the ring's 1048576 bytes, which leaves 76.
    changeLastWords();
    mManager->captureState();
    for (int entry = 1; entry <= 10485; ++entry) {
        changeLastWords();
        mManager->captureState();
    }
    QCOMPARE(newestEntry().size(), 100);
    QCOMPARE(mManager->getEntryCount(), 1 + 10485);
    QCOMPARE(capped.size(), 0);
    QCOMPARE(mManager->mTail, qint64(0));

    // The 76 bytes left cannot hold another entry, so it takes the place of the oldest one: the
    // count stays the same and the tail moves on by one entry.
    changeLastWords();
    mManager->captureState();
    QCOMPARE(mManager->getEntryCount(), 1 + 10485);
    QCOMPARE(capped.size(), 1);
    QCOMPARE(mManager->mTail, qint64(100));
    // Each further capture pushes out one entry, but the capped signal is not sent again.
    for (int entry = 0; entry < 50; ++entry) {
        changeLastWords();
        mManager->captureState();
    }
    QCOMPARE(mManager->getEntryCount(), 1 + 10485);
    QCOMPARE(capped.size(), 1);
    QCOMPARE(mManager->getHistoryBytes(), qint64(4 + 8192 + 10485 * 100));
}

void TstRewindManager::intervalCapturesEveryThirdCall()
{
    setSetting(SettingsKeys::TESSIK_REWIND_FRAME_INTERVAL, QStringLiteral("3"));
    mManager->loadSettings();
    QList<int> counts;
    for (int call = 1; call <= 9; ++call) {
        mManager->captureState();
        counts.append(mManager->getEntryCount());
    }
    // The first two calls only count. Calls 3, 6 and 9 capture, so the interval also delays the
    // first state.
    QCOMPARE(counts, QList<int>({0, 0, 1, 1, 1, 2, 2, 2, 3}));
}

void TstRewindManager::speedsStepStatesPerFrame_data()
{
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QList<int>>("steps");
    // The fraction carries over between frames: 0.5 makes a whole step on each second call, and
    // 1.5 gives 1, then 2 from the saved half.
    QTest::newRow("0.5") << "0.5" << QList<int>({0, 1, 0, 1, 0, 1});
    QTest::newRow("1.5") << "1.5" << QList<int>({1, 2, 1, 2, 1, 2});
    QTest::newRow("2.0") << "2.0" << QList<int>({2, 2, 2, 2, 2, 2});
    // Text that is no number reads as speed 0, so the rewind runs but never steps.
    QTest::newRow("not a number") << "fast" << QList<int>({0, 0, 0, 0, 0, 0});
}

void TstRewindManager::speedsStepStatesPerFrame()
{
    QFETCH(QString, speed);
    QFETCH(QList<int>, steps);
    setSetting(SettingsKeys::TESSIK_REWIND_SPEED, speed);
    mManager->loadSettings();
    // 20 captures leave 19 older states, enough for the 12 steps of the fastest row, so the
    // history cannot run out midway.
    captureFrames(20);
    QSignalSpy stepped(mManager, &RewindManager::onStateRewind);
    mManager->startRewind();
    QList<int> taken;
    // The core ran on past the newest capture by one frame.
    quint32 counter = frameCounter(*mCore) - 1;
    for (int frame = 0; frame < steps.size(); ++frame) {
        stepped.clear();
        mManager->rewindToState();
        taken.append(int(stepped.size()));
        if (stepped.size() > 0) {
            const quint32 reached = frameCounter(*mCore);
            // One state was captured per frame, so the counter must fall by exactly the number of
            // steps signalled. The core does not run in between.
            QCOMPARE(counter - reached, quint32(stepped.size()));
            counter = reached;
        }
    }
    QCOMPARE(taken, steps);
}

// Walks a whole history back to its oldest state and one call beyond, where the rewind ends by
// itself.
void TstRewindManager::rewindStepsBackOneFramePerFrame()
{
    captureFrames(120);
    QCOMPARE(frameCounter(*mCore), 120u);
    QCOMPARE(mManager->getEntryCount(), 120);
    QSignalSpy started(mManager, &RewindManager::onStartRewind);
    QSignalSpy stepped(mManager, &RewindManager::onStateRewind);
    QSignalSpy empty(mManager, &RewindManager::onBufferEmpty);
    QSignalSpy stopped(mManager, &RewindManager::onStopRewind);
    mManager->startRewind();
    QVERIFY(mManager->isRewinding());
    QCOMPARE(started.size(), 1);
    QCOMPARE(started.first().at(0).toDouble(), 1.0);
    QCOMPARE(started.first().at(1).toString(), QStringLiteral(":/shaders/rewind.glslp"));

    // Each frame loads the next older state, then the core runs from it.
    for (quint32 frame = 1; frame <= 119; ++frame) {
        mManager->rewindToState();
        QCOMPARE(frameCounter(*mCore), 119u - frame);
        // Running the core puts it ahead again, so the next step has to come from the history and
        // not from what the core still holds.
        mCore->runFrame();
    }
    QCOMPARE(stepped.size(), 119);
    QCOMPARE(empty.size(), 0);
    // No older state is left. This call reports the empty buffer, stops the rewind and drops the
    // base as well, so the next capture starts a new history.
    mManager->rewindToState();
    QCOMPARE(empty.size(), 1);
    QCOMPARE(stopped.size(), 1);
    QVERIFY(!mManager->isRewinding());
    QCOMPARE(mManager->getEntryCount(), 0);
    QCOMPARE(mManager->getHistoryBytes(), qint64(0));
    mManager->captureState();
    QCOMPARE(mManager->getEntryCount(), 1);
}

void TstRewindManager::failingUnserializeEndsRewind()
{
    captureFrames(10);
    QSignalSpy stopped(mManager, &RewindManager::onStopRewind);
    mManager->startRewind();
    mManager->rewindToState();
    // Captures 0 to 9 were stored; one step back from 9 gives 8.
    QCOMPARE(frameCounter(*mCore), 8u);
    qputenv("VISTREL_TESTCORE_SERIALIZE", "unserialize-fail");
    mManager->rewindToState();
    QCOMPARE(stopped.size(), 1);
    QVERIFY(!mManager->isRewinding());
    // The failed step has already used up its entry: 10 captures less two steps leave 8, while the
    // core stays where the first step put it.
    QCOMPARE(mManager->getEntryCount(), 8);
    qunsetenv("VISTREL_TESTCORE_SERIALIZE");
    QCOMPARE(frameCounter(*mCore), 8u);
}

void TstRewindManager::settingsAreKeptInRange_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<qint32>("bufferSize");
    QTest::addColumn<qint32>("frameInterval");
    QTest::addColumn<double>("rewindSpeed");
    QTest::newRow("defaults") << ""
                              << ""
                              << "" << 33554432 << 1 << 1.0;
    QTest::newRow("as set") << "256"
                            << "4"
                            << "2.5" << 268435456 << 4 << 2.5;
    // 2047 MiB is the largest whole number of MiB that fits a qint32. One more would be
    // 2147483648, so 2048 is cut back to it.
    QTest::newRow("largest") << "2047"
                             << "1"
                             << "60" << 2146435072 << 1 << 60.0;
    QTest::newRow("too large") << "2048"
                               << "0"
                               << "61" << 2146435072 << 1 << 60.0;
    QTest::newRow("negative") << "-4"
                              << "-3"
                              << "-1" << 0 << 1 << -1.0;
    // Text reads as zero. That is a valid size and speed, but the interval is raised to its lowest
    // value, 1.
    QTest::newRow("not numbers") << "big"
                                 << "often"
                                 << "fast" << 0 << 1 << 0.0;
    // The size does not fit 32 bits, yet it has to end at the upper limit and not wrap round. A
    // speed of nan or inf falls back to 1.0.
    QTest::newRow("not finite") << "99999999999"
                                << "1"
                                << "nan" << 2146435072 << 1 << 1.0;
    QTest::newRow("infinite") << "1"
                              << "1"
                              << "inf" << 1048576 << 1 << 1.0;
}

void TstRewindManager::settingsAreKeptInRange()
{
    QFETCH(QString, size);
    QFETCH(QString, interval);
    QFETCH(QString, speed);
    setSetting(SettingsKeys::TESSIK_REWIND_BUFFER_SIZE, size);
    setSetting(SettingsKeys::TESSIK_REWIND_FRAME_INTERVAL, interval);
    setSetting(SettingsKeys::TESSIK_REWIND_SPEED, speed);
    mManager->loadSettings();
    // QTEST compares with the column of the given name, so these strings must match those in the
    // data function.
    QTEST(mManager->mBufferSize, "bufferSize");
    QTEST(mManager->mFrameInterval, "frameInterval");
    QTEST(mManager->mRewindSpeed, "rewindSpeed");
}

void TstRewindManager::zeroBufferKeepsOnlyBase()
{
    setSetting(SettingsKeys::TESSIK_REWIND_BUFFER_SIZE, QStringLiteral("0"));
    mManager->loadSettings();
    captureFrames(5);
    // The first capture becomes the base without needing the ring; the other four find no room and
    // are dropped.
    QCOMPARE(mManager->getEntryCount(), 1);
    QCOMPARE(frameCounter(*mCore), 5u);
    // The base follows no capture that was dropped: it is the first state.
    QCOMPARE(mManager->getHistoryBytes(), qint64(4 + 8192));
}

void TstRewindManager::newBufferSizeStartsRingAfresh()
{
    setSetting(SettingsKeys::TESSIK_REWIND_BUFFER_SIZE, QStringLiteral("1"));
    mManager->loadSettings();
    captureFrames(30);
    QCOMPARE(mManager->getEntryCount(), 30);
    // Read again while the history holds entries: positions of the old ring mean nothing in the new one.
    setSetting(SettingsKeys::TESSIK_REWIND_BUFFER_SIZE, QStringLiteral("2"));
    mManager->loadSettings();
    // The new ring drops the old entries but keeps the base, which holds counter 29. Captures 30,
    // 31 and 32 bring the count to four, and the third step back reaches that kept base.
    captureFrames(3);
    QCOMPARE(mManager->getEntryCount(), 4);
    QCOMPARE(mManager->mRingSize, qint64(2 * 1048576));
    mManager->startRewind();
    for (quint32 step = 1; step <= 3; ++step) {
        mManager->rewindToState();
        QCOMPARE(frameCounter(*mCore), 32u - step);
    }
}

void TstRewindManager::settingAndPermissionBothNeeded()
{
    setSetting(SettingsKeys::REWIND_ENABLED, false);
    mManager->setEnabled(true);
    mManager->loadSettings();
    mManager->captureState();
    QCOMPARE(mManager->getEntryCount(), 0);

    // The play view's refusal holds whichever of the two answers the view's ready signal first.
    setSetting(SettingsKeys::REWIND_ENABLED, true);
    mManager->setEnabled(false);
    mManager->loadSettings();
    mManager->captureState();
    QCOMPARE(mManager->getEntryCount(), 0);

    mManager->setEnabled(true);
    captureFrames(3);
    QCOMPARE(mManager->getEntryCount(), 3);
    // Taking the permission away also blocks a rewind through history that was captured while it
    // was given.
    mManager->setEnabled(false);
    QSignalSpy started(mManager, &RewindManager::onStartRewind);
    mManager->startRewind();
    QCOMPARE(started.size(), 0);
    QVERIFY(!mManager->isRewinding());
}

// Repeats the round trip with a real core, whose state is far larger than the test core's, and
// compares every step with a state saved on the side.
void TstRewindManager::mgbaHistoryReturnsEachCapturedState()
{
    mManager->reset();
    // The manager must drop the test core's functions before that core is replaced.
    mManager->initialize(nullptr, QThread::currentThread());
    mCore.reset();
    mCore = std::make_unique<HeadlessCore>();
    const QString mgba = CoreLibrary().get(QStringLiteral("mgba"));
    QVERIFY(!mgba.isEmpty());
    QVERIFY2(mCore->load(mgba), qPrintable(mCore->errorString()));
    QVERIFY(mCore->loadGame(RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam), QStringLiteral("game.gb")));
    mManager->initialize(mCore->functions(), QThread::currentThread());

    QList<QByteArray> states;
    for (int frame = 0; frame < 40; ++frame) {
        states.append(mCore->serializedState());
        QCOMPARE(states.last().size(), 202816);
        mManager->captureState();
        mCore->runFrame();
    }
    // Were the states all alike, the comparisons below would pass even if no delta were applied.
    QVERIFY(states.first() != states.last());
    mManager->startRewind();
    for (int step = 1; step < 40; ++step) {
        mManager->rewindToState();
        // Reaching the oldest state does not end the rewind; only a further call would.
        QVERIFY(mManager->isRewinding());
        // Index 39 is the newest capture, so step 1 must give 38 and step 39 the first state.
        QVERIFY2(mManager->mBaseState == states.at(39 - step), qPrintable(QString::number(step)));
        mCore->runFrame();
    }
}

void TstRewindManager::mgbaStaticScreenStatesAreSmall()
{
    // A screen that does not change leaves only the core's counters to store: a state of 200 KiB costs a few
    // hundred bytes at most, a minute of states at 60 a second well under 1 MiB.
    mManager->reset();
    mManager->initialize(nullptr, QThread::currentThread());
    mCore.reset();
    mCore = std::make_unique<HeadlessCore>();
    const QString mgba = CoreLibrary().get(QStringLiteral("mgba"));
    QVERIFY(!mgba.isEmpty());
    QVERIFY2(mCore->load(mgba), qPrintable(mCore->errorString()));
    QVERIFY(mCore->loadGame(RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam), QStringLiteral("game.gb")));
    mManager->initialize(mCore->functions(), QThread::currentThread());
    // Runs past the start of the game first, so that its changes do not count towards the average.
    for (int frame = 0; frame < 60; ++frame)
        mCore->runFrame();
    // The one capture is the base; its size is subtracted below so that only deltas are measured.
    captureFrames(1);
    const qint64 base = mManager->getHistoryBytes();
    captureFrames(120);
    QCOMPARE(mManager->getEntryCount(), 121);
    const qint64 perState = (mManager->getHistoryBytes() - base) / 120;
    // 3600 states of 256 bytes are 921600 bytes, which is below 1 MiB.
    QVERIFY2(perState < 256, qPrintable(QString::number(perState)));
}

void TstRewindManager::callFromOtherThreadOnlyLogs()
{
    captureFrames(3);
    QSignalSpy started(mManager, &RewindManager::onStartRewind);
    // Each expected message must really arrive, or QTest fails the test. This proves that each of
    // the three calls was noticed.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Thread affinity violation .* in "
                                                                          "captureState")));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("in startRewind")));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("in reset")));
    std::thread other([this] {
        mManager->captureState();
        mManager->startRewind();
        mManager->reset();
    });
    // Joining first means that nothing else touches the manager while its state is checked.
    other.join();
    QCOMPARE(mManager->getEntryCount(), 3);
    QCOMPARE(started.size(), 0);
    QVERIFY(!mManager->isRewinding());
}

QTEST_GUILESS_MAIN(TstRewindManager)
#include "tst_rewindmanager.moc"
