/*
 * Compares each captured state with the base, stores the older side of the changed words as a
 * delta, and makes the new state the base. Rewinding takes deltas from the head, writes their old
 * words into the base and hands the result to the core, while new captures push old entries off
 * the tail. Entries are linked backwards by position, so mHead, mTail, mEntryCount and mEntryBytes
 * have to change together. The deltas form a chain that can only be undone newest first, from the
 * very base they were measured against.
 */
#include "emulation/RewindManager.h"

#include "emulation/RetroCoreFunctions.h"
#include "services/CrashReporter.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"

#include <QDebug>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>
#include <sys/mman.h>

namespace {

constexpr qint32 MaximumBufferMiB = 2047;
constexpr double MaximumStatesPerFrame = 60.0;
constexpr qint64 EntryHeaderSize = 16;
constexpr quint32 MaximumCopyWords = 65535;
constexpr quint32 MaximumShortSkip = 65535;
// A long skip of one word never occurs in a delta (short skips cover it), so it can mark a compressed delta.
const QByteArray CompressedMarker = QByteArray::fromHex("000001000000");
// The marker, then the delta's length (unsigned 32-bit, little-endian), then a raw deflate stream: the ring is our
// own memory, so zlib's header and checksum would only cost six bytes an entry.
constexpr qsizetype CompressedHeaderSize = 10;
// Below this a delta is stored as it is: zlib's own framing would eat most of the gain.
constexpr qsizetype SmallestCompressedDelta = 64;

quint64 groupOf(const uchar* words)
{
    quint64 group;
    std::memcpy(&group, words, sizeof(group));
    return group;
}

quint16 wordOf(const uchar* words)
{
    quint16 word;
    std::memcpy(&word, words, sizeof(word));
    return word;
}

// Compares four words at a time and then singly, so the result is exact: with words 0 to 4 equal
// and word 5 changed, the first group gives 4 and the single steps give 5.
qint64 countEqualWords(const uchar* older, const uchar* newer, qint64 remaining)
{
    qint64 same = 0;
    while (remaining - same >= 4 && groupOf(older + 2 * same) == groupOf(newer + 2 * same))
        same += 4;
    while (same < remaining && wordOf(older + 2 * same) == wordOf(newer + 2 * same))
        ++same;
    return same;
}

// Counts a whole group of four as changed when a single word in it differs, so equal words may be
// copied too; that does no harm, as the delta holds the older side's words. The limit keeps the
// count within 16 bits: groups stop at 65532, since 65536 would not fit. Called on a differing
// word it returns at least 1, which matters because a count of 0 announces a long skip.
qint64 countChangedWords(const uchar* older, const uchar* newer, qint64 remaining)
{
    qint64 changed = 0;
    while (remaining - changed >= 4 && changed + 4 <= MaximumCopyWords &&
           groupOf(older + 2 * changed) != groupOf(newer + 2 * changed))
        changed += 4;
    if (remaining - changed < 4) {
        while (changed < remaining && changed < MaximumCopyWords &&
               wordOf(older + 2 * changed) != wordOf(newer + 2 * changed))
            ++changed;
    }
    return changed;
}

class DeltaWriter
{
public:
    explicit DeltaWriter(QByteArray& out) : mOut(out) {}
    void u16(quint16 value)
    {
        const quint16 le = qToLittleEndian(value);
        mOut.append(reinterpret_cast<const char*>(&le), sizeof(le));
    }
    void u32(quint32 value)
    {
        const quint32 le = qToLittleEndian(value);
        mOut.append(reinterpret_cast<const char*>(&le), sizeof(le));
    }
    void raw(const uchar* data, qint64 size) { mOut.append(reinterpret_cast<const char*>(data), size); }

private:
    QByteArray& mOut;
};

} // namespace

RewindManager* RewindManager::instance()
{
    static RewindManager manager;
    return &manager;
}

RewindManager::RewindManager()
{
    loadSettings();
}

RewindManager::~RewindManager()
{
    releaseRing();
    // A zlib stream is set up at its first use, so it is ended only if that happened.
    if (mDeflaterReady)
        deflateEnd(&mDeflater);
    if (mInflaterReady)
        inflateEnd(&mInflater);
}

void RewindManager::initialize(RetroCoreFunctions* functions, QThread* thread)
{
    mRetroCoreFunctions = functions;
    mThread = thread;
}

void RewindManager::loadSettings()
{
    SettingsStore* settings = SettingsStore::instance();
    const QString size = settings->getString(SettingsKeys::TESSIK_REWIND_BUFFER_SIZE, QString());
    // An unset size means 32 MiB. Text that is no number parses as 0, and with no room for even an
    // entry header captureState then keeps a base but no deltas.
    const qint64 mebibytes = size.isEmpty() ? 32 : size.toLongLong();
    // The byte count is 32-bit: 2048 MiB and more would overflow it.
    mBufferSize = static_cast<qint32>(qBound(qint64(0), mebibytes, qint64(MaximumBufferMiB)) * 1048576);

    const QString interval = settings->getString(SettingsKeys::TESSIK_REWIND_FRAME_INTERVAL, QString());
    mFrameInterval = qMax(1, interval.isEmpty() ? 1 : interval.toInt());

    const QString speed = settings->getString(SettingsKeys::TESSIK_REWIND_SPEED, QString());
    double statesPerFrame = speed.isEmpty() ? 1.0 : speed.toDouble();
    if (!std::isfinite(statesPerFrame))
        statesPerFrame = 1.0;
    mRewindSpeed = qMin(statesPerFrame, MaximumStatesPerFrame);

    mEnabled = settings->getBool(SettingsKeys::REWIND_ENABLED, true);
}

void RewindManager::captureState()
{
    if (!VISTREL_ON_THREAD("captureState"))
        return;
    if (!isEnabled() || mRewinding)
        return;
    if (++mFrameCounter < mFrameInterval)
        return;
    mFrameCounter = 0;
    if (!serializeCurrentState())
        return;
    // The first state has nothing to be compared with, so it only becomes the base. It counts as
    // one entry although the ring holds none, which is why the other methods test for more than 1.
    if (!mHasBase) {
        std::swap(mBaseState, mCurrentState);
        mHasBase = true;
        mEntryCount = 1;
        return;
    }
    computeDelta(mBaseState, mCurrentState, mDelta);
    compressDelta(mDelta);
    const qint64 length = mDelta.size() + EntryHeaderSize;
    // A delta that cannot be stored is dropped before the swap, so the base stays as it was and
    // the next delta is measured from it. The chain stays whole, with a wider gap in time.
    if (length > mBufferSize || !prepareRing())
        return;
    const qint64 position = nextWritePosition();
    makeRoom(position, length);
    writeEntry(position, mDelta);
    // The old base's buffer receives the next serialisation.
    std::swap(mBaseState, mCurrentState);
}

void RewindManager::rewindToState()
{
    if (!VISTREL_ON_THREAD("rewindToState"))
        return;
    if (!mRewinding)
        return;
    // Only the base is left, so there is nothing older to go to. stopRewind comes before reset
    // because reset clears mRewinding, after which stopRewind would return without emitting
    // onStopRewind.
    if (mEntryCount <= 1) {
        emit onBufferEmpty();
        stopRewind();
        reset();
        return;
    }
    // The fraction carries over between calls: at speed 0.5 every second call goes back one state,
    // and at 2.5 the calls take 2 and 3 in turn.
    mStepAccumulator += mRewindSpeed;
    const double steps = std::trunc(mStepAccumulator);
    if (steps <= 0)
        return;
    mStepAccumulator -= steps;
    for (int step = 0; step < static_cast<int>(steps) && mEntryCount > 1; ++step) {
        const char* entry = mRing + mHead;
        const qint64 length = entryLength(mHead);
        const qint64 previous = qFromBigEndian<qint64>(entry + 8);
        const char* delta = entry + EntryHeaderSize;
        const qint64 deltaSize = length - EntryHeaderSize;
        if (isCompressed(delta, deltaSize)) {
            if (expandDelta(delta, deltaSize))
                applyDelta(mBaseState, mExpanded.constData(), mExpanded.size());
        } else {
            applyDelta(mBaseState, delta, deltaSize);
        }
        // The entry's bytes stay in the ring. Moving the head back is what frees their place, as
        // the next capture is written right behind the new head.
        mHead = previous;
        --mEntryCount;
        mEntryBytes -= length;
        emit onStateRewind();
    }
    // The core is loaded once, after all the steps, since the states in between are only stages of
    // the base.
    if (!mRetroCoreFunctions || !mRetroCoreFunctions->callFunction<RetroCoreFunctions::Unserialize, bool>(
                                    mBaseState.constData(), static_cast<size_t>(mBaseState.size())))
        stopRewind();
}

void RewindManager::startRewind()
{
    if (!VISTREL_ON_THREAD("startRewind"))
        return;
    // Two entries mean the base and one delta, the least that gives a step back.
    if (!isEnabled() || mEntryCount < 2)
        return;
    mRewinding = true;
    setCrashContext(true);
    emit onStartRewind(mRewindSpeed, QStringLiteral(":/shaders/rewind.glslp"));
}

void RewindManager::stopRewind()
{
    if (!VISTREL_ON_THREAD("stopRewind"))
        return;
    if (!mRewinding)
        return;
    mRewinding = false;
    setCrashContext(false);
    emit onStopRewind();
}

void RewindManager::reset()
{
    if (!VISTREL_ON_THREAD("reset"))
        return;
    mRewinding = false;
    mFrameCounter = 0;
    mStepAccumulator = 0.0;
    mCapped = false;
    mBaseState.clear();
    mCurrentState.clear();
    mDelta.clear();
    mHasBase = false;
    // Zero makes the next capture ask the core for its size again, as another game may need a
    // different one.
    mStateSize = 0;
    // Unmapping gives the pages back; the next entry maps a fresh zero-filled ring of the current size.
    releaseRing();
    mHead = 0;
    mTail = 0;
    mEntryCount = 0;
    mEntryBytes = 0;
    setCrashContext(false);
}

bool RewindManager::serializeCurrentState()
{
    if (!mRetroCoreFunctions)
        return false;
    // A loaded game's state never grows (the libretro contract), and some cores serialise whole just to tell the
    // size: it is asked once per history.
    if (mStateSize == 0)
        mStateSize = mRetroCoreFunctions->callFunction<RetroCoreFunctions::GetSerializeSize, size_t>();
    if (mStateSize == 0)
        return false;
    mCurrentState.resize(static_cast<qsizetype>(mStateSize));
    return mRetroCoreFunctions->callFunction<RetroCoreFunctions::Serialize, bool>(mCurrentState.data(), mStateSize);
}

// Makes the mapping fit the configured size, so a size changed by loadSettings takes effect at the
// next delta that fits it. When mapping fails, mRing stays null and the history is down to its
// base, and the next delta tries again.
bool RewindManager::prepareRing()
{
    if (mRing && mRingSize == mBufferSize)
        return true;
    // Entries laid out for another size cannot be walked at this one: only the base is kept.
    if (mEntryCount > 1) {
        mEntryCount = 1;
        mEntryBytes = 0;
        mHead = 0;
        mTail = 0;
    }
    releaseRing();
    // An entry is at most the ring's size and starts inside it, so it ends before twice the size.
    const qint64 capacity = 2 * static_cast<qint64>(mBufferSize);
    void* memory = ::mmap(nullptr, static_cast<size_t>(capacity), PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED) {
        qWarning() << "Failed to allocate the rewind buffer of" << mBufferSize << "bytes";
        return false;
    }
    mRing = static_cast<char*>(memory);
    mRingCapacity = capacity;
    mRingSize = mBufferSize;
    return true;
}

void RewindManager::releaseRing()
{
    if (mRing)
        ::munmap(mRing, static_cast<size_t>(mRingCapacity));
    mRing = nullptr;
    mRingCapacity = 0;
    mRingSize = 0;
}

// Entries start right behind the head, wrapped by the ring's size, while their bytes run on
// without wrapping: a head at 900 with length 300 in a ring of 1000 ends at 1200 in the doubled
// mapping and puts the next entry at 200. With only the base left, writing starts again at 0.
qint64 RewindManager::nextWritePosition() const
{
    if (mEntryCount <= 1)
        return 0;
    return (mHead + entryLength(mHead)) % mRingSize;
}

// Drops entries from the tail, oldest first, so the ones that remain still form an unbroken chain
// to the base. In a ring of 1000, an entry of 300 at 900 wraps to 200 and drops entries while the
// tail lies at 200 or below.
void RewindManager::makeRoom(qint64 position, qint64 length)
{
    while (mEntryCount > 1) {
        const qint64 end = position + length;
        const bool reachesOldest =
            (position < mTail && end >= mTail) || (position >= mTail && end > mRingSize && end % mRingSize >= mTail);
        if (!reachesOldest)
            return;
        // Announced once per history; reset arms it again.
        if (!mCapped) {
            mCapped = true;
            emit onBufferCapped();
        }
        const qint64 oldest = entryLength(mTail);
        mTail = (mTail + oldest) % mRingSize;
        --mEntryCount;
        mEntryBytes -= oldest;
    }
}

// Lays out an entry as two big-endian 64-bit numbers, its length with the header and the position
// of the entry before it, followed by the delta. The length leads makeRoom from the tail to newer
// entries, the link leads rewindToState from the head to older ones. The oldest entry's link is
// not followed: once that entry is undone the count is 1.
void RewindManager::writeEntry(qint64 position, const QByteArray& delta)
{
    char* entry = mRing + position;
    qToBigEndian<qint64>(delta.size() + EntryHeaderSize, entry);
    qToBigEndian<qint64>(mHead, entry + 8);
    std::memcpy(entry + EntryHeaderSize, delta.constData(), static_cast<size_t>(delta.size()));
    mHead = position;
    if (mEntryCount == 1)
        mTail = position;
    ++mEntryCount;
    mEntryBytes += delta.size() + EntryHeaderSize;
}

qint64 RewindManager::entryLength(qint64 position) const
{
    return qFromBigEndian<qint64>(mRing + position);
}

void RewindManager::setCrashContext(bool rewinding)
{
    CrashReporter::setContext(QStringLiteral("rewind"), {{QStringLiteral("enabled"), isEnabled()},
                                                         {QStringLiteral("rewinding"), rewinding},
                                                         {QStringLiteral("entries"), mEntryCount}});
}

// Writes records of a changed-word count, a count of equal words to skip first, and the older
// words. A count of 0 is followed by a 32-bit skip instead, and a skip of 0 ends the delta. For
// eight words where only word 5 differs the output is 1, 5, the old word, then 0 and 0: 12 bytes
// in all. Odd sizes are padded with a zero byte, so 5 bytes count as 3 words.
void RewindManager::computeDelta(const QByteArray& older, const QByteArray& newer, QByteArray& delta)
{
    // Emptied, not released: the buffer serves every frame.
    delta.resize(0);
    const qint64 words = (newer.size() + 1) / 2;
    const qint64 bytes = 2 * words;
    QByteArray olderPadded;
    QByteArray newerPadded;
    const QByteArray* from = &older;
    const QByteArray* to = &newer;
    if (older.size() != bytes) {
        olderPadded = older.left(bytes);
        olderPadded.append(QByteArray(bytes - olderPadded.size(), '\0'));
        from = &olderPadded;
    }
    if (newer.size() != bytes) {
        newerPadded = newer;
        newerPadded.append('\0');
        to = &newerPadded;
    }
    const auto* a = reinterpret_cast<const uchar*>(from->constData());
    const auto* b = reinterpret_cast<const uchar*>(to->constData());
    DeltaWriter out(delta);
    qint64 at = 0;
    for (;;) {
        qint64 remaining = words - at;
        const qint64 same = countEqualWords(a + 2 * at, b + 2 * at, remaining);
        // An equal tail needs no record, because applyDelta leaves what follows the last one
        // untouched.
        if (same >= remaining)
            break;
        at += same;
        remaining -= same;
        if (same <= MaximumShortSkip) {
            const qint64 changed = countChangedWords(a + 2 * at, b + 2 * at, remaining);
            out.u16(static_cast<quint16>(changed));
            out.u16(static_cast<quint16>(same));
            out.raw(a + 2 * at, 2 * changed);
            at += changed;
        } else {
            // The changed words behind a long skip come in the next round, which finds 0 equal
            // words and writes an ordinary record.
            out.u16(0);
            out.u32(static_cast<quint32>(same));
        }
    }
    out.u16(0);
    out.u32(0);
}

bool RewindManager::isCompressed(const char* delta, qint64 size)
{
    return size > CompressedHeaderSize &&
           std::memcmp(delta, CompressedMarker.constData(), size_t(CompressedMarker.size())) == 0;
}

void RewindManager::compressDelta(QByteArray& delta)
{
    if (delta.size() < SmallestCompressedDelta)
        return;
    // One stream kept for all deltas: setting zlib up anew costs milliseconds, resetting it microseconds.
    if (!mDeflaterReady) {
        // Level 1 is zlib's fastest, which suits work done during a capture. The negative window
        // bits select the raw format, and the inflater has to be set up with the same value.
        if (deflateInit2(&mDeflater, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return;
        mDeflaterReady = true;
    } else if (deflateReset(&mDeflater) != Z_OK) {
        return;
    }
    // One byte less than would break even, so a finished stream always saves something: a delta of
    // 100 bytes leaves 89 for the stream, 99 with the header. If deflate runs out of room it does
    // not report Z_STREAM_END, and the delta stays as it was.
    const qsizetype room = delta.size() - CompressedHeaderSize - 1;
    mCompressed.resize(CompressedHeaderSize + room);
    char* out = mCompressed.data();
    std::memcpy(out, CompressedMarker.constData(), size_t(CompressedMarker.size()));
    qToLittleEndian<quint32>(static_cast<quint32>(delta.size()), out + CompressedMarker.size());
    mDeflater.next_in = reinterpret_cast<Bytef*>(delta.data());
    mDeflater.avail_in = static_cast<uInt>(delta.size());
    mDeflater.next_out = reinterpret_cast<Bytef*>(out + CompressedHeaderSize);
    mDeflater.avail_out = static_cast<uInt>(room);
    if (deflate(&mDeflater, Z_FINISH) != Z_STREAM_END)
        return;
    mCompressed.resize(CompressedHeaderSize + room - mDeflater.avail_out);
    // The swap also leaves the plain delta's buffer in mCompressed, ready for the next call.
    std::swap(delta, mCompressed);
}

bool RewindManager::expandDelta(const char* delta, qint64 size)
{
    const quint32 expandedSize = qFromLittleEndian<quint32>(delta + CompressedMarker.size());
    if (expandedSize > static_cast<quint32>(std::numeric_limits<qint32>::max()))
        return false;
    if (!mInflaterReady) {
        if (inflateInit2(&mInflater, -MAX_WBITS) != Z_OK)
            return false;
        mInflaterReady = true;
    } else if (inflateReset(&mInflater) != Z_OK) {
        return false;
    }
    mExpanded.resize(static_cast<qsizetype>(expandedSize));
    mInflater.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(delta + CompressedHeaderSize));
    mInflater.avail_in = static_cast<uInt>(size - CompressedHeaderSize);
    mInflater.next_out = reinterpret_cast<Bytef*>(mExpanded.data());
    mInflater.avail_out = expandedSize;
    // Both must hold: the stream has come to its end, and it has filled exactly the length given
    // in the header.
    return inflate(&mInflater, Z_FINISH) == Z_STREAM_END && mInflater.avail_out == 0;
}

// Overwrites words of the state with the older ones from the delta, which turns a newer state into
// the one before it. A record that would read past the delta or write past the state ends the work
// at once, with the records before it already applied.
void RewindManager::applyDelta(QByteArray& state, const char* delta, qint64 size)
{
    const qint64 end = 2 * ((state.size() + 1) / 2);
    if (state.size() < end)
        state.append('\0');
    char* target = state.data();
    const char* read = delta;
    const char* const last = delta + size;
    qint64 position = 0;
    while (last - read >= 2) {
        const quint16 count = qFromLittleEndian<quint16>(read);
        read += 2;
        if (count != 0) {
            if (last - read < 2)
                return;
            position += 2 * qint64(qFromLittleEndian<quint16>(read));
            read += 2;
            const qint64 run = 2 * qint64(count);
            if (position > end || position + run > end || last - read < run)
                return;
            std::memcpy(target + position, read, static_cast<size_t>(run));
            read += run;
            position += run;
        } else {
            if (last - read < 4)
                return;
            const quint32 skip = qFromLittleEndian<quint32>(read);
            read += 4;
            if (skip == 0 || position + 2 * qint64(skip) > end)
                return;
            position += 2 * qint64(skip);
        }
    }
}
