/*
 * Plays the device end of a serial link on a thread of its own, so that a host program can read
 * and write cartridges without hardware. Private::run() polls the descriptor and appends the
 * host's bytes to `in`, where consumeOne() turns them into commands, go packets, data blocks and
 * aborts according to the state. Handlers write nothing themselves: they queue items with delays,
 * which writeOutput() sends in order once due. Faults set beforehand are taken when a command
 * arrives and hold for that transaction. The public methods share the state with the thread under
 * one mutex, and `changed` wakes those that wait.
 */
#include "support/ReaderEmulator.h"

#include <QLoggingCategory>

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

// Violations are logged at debug level, below this threshold, so they show up only when a logging
// rule enables the category.
Q_LOGGING_CATEGORY(lcReaderEmulator, "vistrel.test.readeremulator", QtWarningMsg)

namespace {

constexpr int CommandPacketSize = 64;
constexpr int LegacyPacketSize = 256;
constexpr int StreamUnitSize = 512;
constexpr int BlockSize = 64;
// Divides evenly in both dialects: 14 packets of 256 bytes or 7 units of 512.
constexpr int CameraFrameSize = 3584;

// Taken from the steady clock, so that setting the system time cannot disturb delays and
// time-outs.
qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Reads outside the data give 0, so callers can parse short packets and short images without
// checking sizes first.
quint8 byteAt(const QByteArray& data, qint64 offset)
{
    return offset >= 0 && offset < data.size() ? quint8(data.at(offset)) : 0;
}

// Little-endian: the bytes 34 12 give 0x1234.
quint16 wordAt(const QByteArray& data, qint64 offset)
{
    return quint16(byteAt(data, offset) | (byteAt(data, offset + 1) << 8));
}

// Writes in place, so the array has to hold offset + 4 bytes already.
void putLe32(QByteArray& data, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        data[offset + i] = char((value >> (8 * i)) & 0xFF);
}

// The smallest exponent whose power of two holds the value: 32768 gives 15, 40000 gives 16. Both 0
// and 1 give 0.
int ceilLog2(quint64 value)
{
    if (value == 0)
        return 0;
    int exponent = 0;
    while ((quint64(1) << exponent) < value)
        ++exponent;
    return exponent;
}

// Brings data to exactly the given size, cutting the end or appending the fill byte.
QByteArray padded(QByteArray data, qint64 size, char fill)
{
    if (data.size() > size)
        data.truncate(size);
    else if (data.size() < size)
        data.append(QByteArray(size - data.size(), fill));
    return data;
}

QString hexStart(const QByteArray& bytes, int count = 16)
{
    return QString::fromLatin1(bytes.left(count).toHex(' '));
}

// judgeLogo() compares these 48 bytes with the bytes 0x104 to 0x133 of an image.
const quint8 gbLogo[48] = {0xCE, 0xED, 0x66, 0x66, 0xCC, 0x0D, 0x00, 0x0B, 0x03, 0x73, 0x00, 0x83,
                           0x00, 0x0C, 0x00, 0x0D, 0x00, 0x08, 0x11, 0x1F, 0x88, 0x89, 0x00, 0x0E,
                           0xDC, 0xCC, 0x6E, 0xE6, 0xDD, 0xDD, 0xD9, 0x99, 0xBB, 0xBB, 0x67, 0x63,
                           0x6E, 0x0E, 0xEC, 0xCC, 0xDD, 0xDC, 0x99, 0x9F, 0xBB, 0xB9, 0x33, 0x3E};

// Finds which of two places holds the header and returns the mask that lookupBytes() ORs into its
// offsets, so that 0xD9 becomes 0x7FD9 or 0xFFD9. 0 means no header was recognised. The lower
// place is tried first.
quint16 snesMapMask(const QByteArray& image)
{
    // A checksum and its complement fill all sixteen bits, as 0x1234 and 0xEDCB do. A blank area
    // of 0xFF bytes passes this test as well; the mode byte is what rules it out.
    if ((wordAt(image, 0x7FDC) | wordAt(image, 0x7FDE)) == 0xFFFF) {
        const quint8 mode = byteAt(image, 0x7FD5);
        if (mode == 0x20 || mode == 0x30)
            return 0x7F00;
    }
    if ((wordAt(image, 0xFFDC) | wordAt(image, 0xFFDE)) == 0xFFFF) {
        const quint8 mode = byteAt(image, 0xFFD5);
        for (quint8 known : {0x21, 0x23, 0x25, 0x31, 0x35, 0x3A, 0x32, 0xF0}) {
            if (mode == known)
                return 0xFF00;
        }
    }
    return 0;
}

bool gbHeaderChecksumValid(const QByteArray& image)
{
    if (image.size() <= 0x14D)
        return false;
    quint8 x = 0;
    // Each byte and a further 1 are subtracted modulo 256. For 25 zero bytes the result is -25,
    // which is 0xE7.
    for (int i = 0x134; i <= 0x14C; ++i)
        x = quint8(x - byteAt(image, i) - 1);
    return x == byteAt(image, 0x14D);
}

bool gbaHeaderComplementValid(const QByteArray& image)
{
    if (image.size() <= 0xBD)
        return false;
    quint8 sum = 0;
    for (int i = 0xA0; i <= 0xBC; ++i)
        sum = quint8(sum + byteAt(image, i));
    // The complement modulo 256: a byte sum of 0x10 gives -(0x29), which is 0xD7.
    return quint8(-(sum + 0x19)) == byteAt(image, 0xBD);
}

} // namespace

// The mutex guards what both sides use; the thread also reads the two descriptors without it,
// which works because start() sets them before the thread exists and stop() resets them after the
// join.
struct ReaderEmulator::Private
{
    // Idle says only what the next input means, not that the transaction is over: a whole read can
    // still wait in `out`. Code that needs the end has to look at the pending output too.
    enum class State
    {
        Idle,     // next host bytes are a command packet
        AwaitGo,  // legacy game read between runs of 64 packets
        Receive,  // host writes data blocks
        Erasing,  // streaming/legacy erase that never ends by itself
        Hung,     // a fault silenced this transaction; only a new command packet is answered
        Rebooted, // the reader left serial mode
    };
    enum class Target
    {
        Save,
        Game,
        Clock,
        Led
    };

    // One piece of output. The transaction number and dataUnit let an abort drop the rest of a
    // read without touching acknowledgements or framing packets.
    struct OutItem
    {
        QByteArray bytes;
        // Counted from the moment the item reaches the head of the queue, not from when it was
        // queued.
        qint64 delayUs = 0;
        int transaction = 0;
        bool dataUnit = false; // dropped when the host aborts
        bool reboot = false;   // the reader leaves serial mode once this is written
        // Marks the done packet, so that an abort can tell whether one is already on its way and
        // does not send a second.
        bool finishesTransaction = false;
    };

    // Hits the next `count` matching transactions and is then removed. AnyCommand matches every
    // command.
    struct CountFault
    {
        int command;
        int count;
    };
    struct ByteFault
    {
        int command;
        qint64 offset;
        QByteArray bytes; // written over the data
        quint8 xorMask;   // used when bytes is empty
    };
    // `units` is the number of data units still sent before the transaction falls silent; the
    // fault is used up by one transaction.
    struct StopFault
    {
        int command;
        int units;
    };

    struct RawReply
    {
        int command;
        QByteArray bytes;
    };

    // The faults one command picked up when it arrived. They stay fixed for its whole transaction,
    // whatever the test sets meanwhile.
    struct TransactionFaults
    {
        bool drop = false;
        bool raw = false;
        QByteArray rawBytes;
        bool omitDone = false;
        bool corruptReady = false;
        // -1 is no limit, while 0 sends no data unit at all.
        int stopAfterUnits = -1;
        QList<ByteFault> byteFaults;
    };

    mutable std::mutex mutex;
    mutable std::condition_variable changed;

    // Configuration.
    FirmwareVersions firmware;
    CartridgeImage cartridge;
    QByteArray signatureCache;
    // The signature is built again at the next request after this is set. Until then the cached
    // one is served, whatever has happened to the cartridge.
    bool signatureDirty = true;
    QByteArray legacyAck = QByteArray(BlockSize, '\0');
    bool rebuildSignatureAfterWrite = true;
    qint64 replyDelayUs = 0;
    qint64 unitDelayUs = 0;
    qint64 paceBytesPerSecond = 0;
    qint64 turnaroundUs = 0;
    QList<QByteArray> eraseSequence;
    bool eraseSequenceSet = false;
    qint64 eraseIntervalUs = 20000;
    // 1.2 seconds, measured from the later of the last input and the last output.
    qint64 receiveTimeoutNs = 1200LL * 1000 * 1000;
    qint64 saveBlockDelayUs = 0;
    bool recordDataBlocks = true;
    QList<CountFault> dropFaults;
    QList<CountFault> omitDoneFaults;
    QList<CountFault> corruptReadyFaults;
    QList<StopFault> stopFaults;
    QList<ByteFault> byteFaults;
    QList<RawReply> rawReplies;
    std::function<void(int)> rebootHandler;

    // Records.
    QList<HostPacket> packets;
    QStringList violations;
    qint64 bytesSent = 0;
    qint64 bytesReceived = 0;
    int hangupCount = 0;
    QByteArray lastClockWrite;
    QByteArray lastCaptureBlock;
    QList<QByteArray> lastLedBlocks;
    bool peripheralRunning = false;
    // Outlasts a hangup: resetSession() goes back to Rebooted rather than Idle while this is set,
    // and start() clears it.
    bool rebooted = false;

    // Serving.
    std::thread thread;
    int fd = -1;
    int wakeFd = -1;
    bool isPty = false;
    bool isSocket = false;
    std::atomic<bool> stopping{false};
    std::atomic<bool> running{false};
    // Polled passes of the serving thread, and the last one that left nothing of the host's unread.
    quint64 polledPasses = 0;
    quint64 emptiedPass = 0;
    qint64 startNs = 0;

    // Session (thread side, under the mutex).
    State state = State::Idle;
    int transaction = 0;
    int currentCommand = -1;
    TransactionFaults faults;
    // Host bytes not consumed yet; it can end in the middle of a packet.
    QByteArray in;
    qint64 lastInputNs = 0;
    qint64 lastOutputNs = 0;
    std::deque<OutItem> out;
    // How much of the first item in `out` has gone out, for writes the descriptor took in part.
    qint64 headWritten = 0;
    // When the first item may go out: -1 means its delay has not begun, 0 that part of it is
    // already written.
    qint64 headReadyNs = -1;
    // The time at which the paced link has finished sending what was written and is free again.
    qint64 paceNextNs = 0;
    // The host left the pty full: the link waited for the host, not for this thread.
    bool outputBlocked = false;
    qint64 paceInNextNs = 0;
    bool hungUp = false;

    // Legacy game read.
    QByteArray readData;
    qint64 readTotalPackets = 0;
    qint64 readNextPacket = 0;
    qint64 readUnitLimit = -1;

    // Host writes.
    Target target = Target::Save;
    // For a game write it also carries the size from the command through queueErase() to
    // startReceive().
    qint64 receiveTotal = 0;
    qint64 receiveDone = 0;
    int receiveBlockSize = BlockSize;
    qint64 receiveBlockIndex = 0;
    // Set for legacy game writes, which need a go packet before every 256 blocks of 64 bytes, that
    // is before every 16 KiB.
    bool receiveGoEvery256 = false;
    bool goSeenForBlock = false;
    // A whole save block waits in the input until then (a slowed save write); -1: none waits.
    qint64 blockDueNs = -1;
    QList<QByteArray> ledBlocks;

    ReaderEmulator::Dialect dialect;

    explicit Private(ReaderEmulator::Dialect d) : dialect(d) {}

    qint64 elapsedMs() const { return (nowNs() - startNs) / 1000000; }

    // Makes the serving thread's ppoll() return at once, so that a changed setting or a stop is
    // noticed without waiting for the time-out.
    void wake()
    {
        if (wakeFd >= 0) {
            const quint64 one = 1;
            [[maybe_unused]] ssize_t n = ::write(wakeFd, &one, sizeof one);
        }
    }

    QByteArray signature()
    {
        if (signatureDirty) {
            signatureCache = ReaderEmulator::buildSignature(dialect, cartridge, firmware);
            signatureDirty = false;
        }
        return signatureCache;
    }

    // Only notes the text; what becomes of the transaction is up to the caller.
    void violation(const QString& text)
    {
        qCDebug(lcReaderEmulator) << "protocol violation:" << text;
        violations.append(text);
    }

    void record(PacketKind kind, const QByteArray& bytes, int command, bool crcValid, qint64 offset)
    {
        HostPacket packet;
        packet.kind = kind;
        packet.command = command;
        packet.transaction = transaction;
        packet.crcValid = crcValid;
        packet.offset = offset;
        // With recording off the block still gets its entry, so counts and waits keep working;
        // only the bytes are left out, and a large write does not pile up in memory.
        if (kind != PacketKind::DataBlock || recordDataBlocks)
            packet.bytes = bytes;
        packet.receivedAtMs = elapsedMs();
        packets.append(packet);
        changed.notify_all();
    }

    // Under the mutex.
    int countPackets(PacketKind kind, int command) const
    {
        // Counts command packets with a bad CRC too, unlike countCommands().
        return int(std::count_if(packets.begin(), packets.end(), [&](const HostPacket& packet) {
            return packet.kind == kind && (command == AnyCommand || packet.command == command);
        }));
    }

    // Uses up one hit of the first matching entry. Several entries for one command are worked off
    // one after the other, and an entry whose count is 0 or less still fires once.
    static bool takeCountFault(QList<CountFault>& list, int command)
    {
        for (int i = 0; i < list.size(); ++i) {
            if (list[i].command == AnyCommand || list[i].command == command) {
                if (--list[i].count <= 0)
                    list.removeAt(i);
                return true;
            }
        }
        return false;
    }

    // Each kind of fault is taken independently, so a command whose reply is dropped also uses up
    // the stop, raw and byte faults waiting for it.
    TransactionFaults takeFaults(int command)
    {
        TransactionFaults taken;
        taken.drop = takeCountFault(dropFaults, command);
        taken.omitDone = takeCountFault(omitDoneFaults, command);
        taken.corruptReady = takeCountFault(corruptReadyFaults, command);
        for (int i = 0; i < stopFaults.size(); ++i) {
            if (stopFaults[i].command == AnyCommand || stopFaults[i].command == command) {
                taken.stopAfterUnits = stopFaults[i].units;
                stopFaults.removeAt(i);
                break;
            }
        }
        for (int i = 0; i < rawReplies.size(); ++i) {
            if (rawReplies[i].command == AnyCommand || rawReplies[i].command == command) {
                taken.raw = true;
                taken.rawBytes = rawReplies.takeAt(i).bytes;
                break;
            }
        }
        // Unlike the other kinds, all matching byte faults apply to the same transaction. The
        // index stands still after a removal because the next entry has moved into its place.
        for (int i = 0; i < byteFaults.size();) {
            if (byteFaults[i].command == AnyCommand || byteFaults[i].command == command)
                taken.byteFaults.append(byteFaults.takeAt(i));
            else
                ++i;
        }
        return taken;
    }

    // Runs over the whole stream before it is cut into units, so an offset counts from the start
    // of the data: in the streaming dialect offset 1000 is byte 488 of the second unit. Positions
    // outside the data are ignored.
    QByteArray applyByteFaults(QByteArray data) const
    {
        for (const ByteFault& fault : faults.byteFaults) {
            if (fault.bytes.isEmpty()) {
                if (fault.offset >= 0 && fault.offset < data.size())
                    data[fault.offset] = char(quint8(data.at(fault.offset)) ^ fault.xorMask);
                continue;
            }
            for (int i = 0; i < fault.bytes.size(); ++i) {
                const qint64 at = fault.offset + i;
                if (at >= 0 && at < data.size())
                    data[at] = fault.bytes.at(i);
            }
        }
        return data;
    }

    void queue(const QByteArray& bytes, qint64 delayUs, bool dataUnit = false, bool finishes = false)
    {
        OutItem item;
        item.bytes = bytes;
        item.delayUs = delayUs;
        // Stamped now, since `transaction` may have moved on by the time the item is sent.
        item.transaction = transaction;
        item.dataUnit = dataUnit;
        item.finishesTransaction = finishes;
        out.push_back(std::move(item));
    }

    // The link's own turnaround and the delay a test asks for add up, before the first answer to a
    // command.
    qint64 firstReplyDelayUs() const { return turnaroundUs + replyDelayUs; }

    void queueAck() { queue(padded(legacyAck, BlockSize, '\0'), firstReplyDelayUs()); }

    // Queues data units; returns false when a stop fault cut them short (the transaction then hangs).
    bool queueUnits(const QByteArray& data, int unitSize, qint64 firstUnit, qint64 count, qint64 firstDelayUs)
    {
        for (qint64 i = 0; i < count; ++i) {
            const qint64 unit = firstUnit + i;
            // The unit number counts through the whole read, not through this call. With a limit
            // of 100, the legacy run that starts at packet 64 still sends 36 packets and then
            // stops.
            if (faults.stopAfterUnits >= 0 && unit >= faults.stopAfterUnits)
                return false;
            const qint64 delay = (i == 0 ? firstDelayUs : 0) + unitDelayUs;
            queue(data.mid(unit * unitSize, unitSize), delay, true);
        }
        return true;
    }

    bool hasPendingOutputOf(int tx) const
    {
        return std::any_of(out.begin(), out.end(), [tx](const OutItem& item) { return item.transaction == tx; });
    }

    void dropPendingDataUnits()
    {
        // The unit being written goes out whole; a reader cannot take back half a USB transfer either.
        auto first = out.begin();
        // Taking out a half-written head would also leave headWritten pointing into the next item.
        if (first != out.end() && headWritten > 0)
            ++first;
        out.erase(
            std::remove_if(first, out.end(),
                           [this](const OutItem& item) { return item.transaction == transaction && item.dataUnit; }),
            out.end());
    }

    // Queued behind the data units, so the host sees it after the last of them. With the omitDone
    // fault the host waits in vain.
    void queueDone(int command, qint64 delayUs)
    {
        if (faults.omitDone)
            return;
        queue(ReaderEmulator::framingPacket(true, quint8(command)), delayUs, false, true);
    }

    // An image shorter than the size the host asked for is filled up with 0xFF, a longer one is
    // cut.
    QByteArray romStream(qint64 length) { return applyByteFaults(padded(cartridge.image, length, char(0xFF))); }

    QByteArray saveStream(qint64 length) { return applyByteFaults(padded(cartridge.save, length, char(0xFF))); }

    QByteArray cameraStream()
    {
        const QByteArray frame = cartridge.cameraFrame.isEmpty() ? ReaderEmulator::testCameraFrame()
                                                                 : padded(cartridge.cameraFrame, CameraFrameSize, 0);
        return applyByteFaults(frame);
    }

    // Prepares the state for host data; from here on consumeOne() takes blocks until `total` bytes
    // have arrived.
    void startReceive(Target what, qint64 total, int blockSize, bool goEvery256)
    {
        target = what;
        receiveTotal = total;
        receiveDone = 0;
        receiveBlockSize = blockSize;
        receiveBlockIndex = 0;
        receiveGoEvery256 = goEvery256;
        goSeenForBlock = false;
        blockDueNs = -1;
        ledBlocks.clear();
        // Starts the receive time-out here; otherwise time that passed before the command would
        // count against the host.
        lastInputNs = nowNs();
        state = total > 0 ? State::Receive : State::Idle;
        // The old image is gone before the first block arrives, so a write that breaks off leaves
        // the blocks written so far followed by 0xFF.
        if (what == Target::Game && total > 0) {
            cartridge.image = QByteArray(total, char(0xFF));
            signatureDirty = true;
        }
        // No block will ever arrive to complete the write, so it is completed here and a streaming
        // host still gets its done packet.
        if (total == 0)
            finishReceive();
    }

    void finishReceive()
    {
        state = State::Idle;
        // Handed over only once all blocks are in, so a broken-off LED write leaves the result of
        // the previous one.
        if (target == Target::Led)
            lastLedBlocks = ledBlocks;
        if (target == Target::Game && rebuildSignatureAfterWrite && cartridge.signatureOverride.isEmpty())
            signatureDirty = true;
        // A legacy host needs nothing more: the last block's acknowledgement already ended the
        // write.
        if (dialect == Dialect::Streaming)
            queueDone(currentCommand, firstReplyDelayUs());
    }

    // receiveDone has to be this block's own offset here, so the caller advances it afterwards.
    void storeBlock(const QByteArray& block)
    {
        switch (target) {
        case Target::Save:
            // Grows a save that is too short. A longer one keeps its tail, as just the written
            // range is replaced.
            if (cartridge.save.size() < receiveDone + block.size())
                cartridge.save = padded(cartridge.save, receiveDone + block.size(), char(0xFF));
            cartridge.save.replace(receiveDone, block.size(), block);
            break;
        case Target::Game:
            if (cartridge.image.size() < receiveDone + block.size())
                cartridge.image = padded(cartridge.image, receiveDone + block.size(), char(0xFF));
            cartridge.image.replace(receiveDone, block.size(), block);
            break;
        case Target::Clock:
            lastClockWrite = block;
            cartridge.rtc = block;
            break;
        case Target::Led:
            ledBlocks.append(block);
            break;
        }
    }

    // Queues the erase reports and decides from their content how the erase ends: in data, in
    // failure or not at all. The caller has to put the image size into receiveTotal first.
    void queueErase()
    {
        const QList<QByteArray> sequence =
            eraseSequenceSet ? eraseSequence : ReaderEmulator::defaultEraseSequence(dialect, 3);
        bool terminal = false;
        for (int i = 0; i < sequence.size(); ++i) {
            const QByteArray packet = padded(sequence[i], BlockSize, '\0');
            const qint64 delay = i == 0 ? firstReplyDelayUs() + eraseIntervalUs : eraseIntervalUs;
            // Flagged as data so that an abort, or a legacy host's next command, removes reports
            // not sent yet.
            queue(packet, delay, true);
            const quint8 b0 = quint8(packet.at(0));
            const quint8 b1 = quint8(packet.at(1));
            // In the legacy dialect anything but 33 CC ends the erase. In the streaming one a
            // first byte of 00 ends it, 55 AA fails it, and other packets are progress. Packets
            // behind a deciding one are never queued.
            if (dialect == Dialect::Legacy) {
                terminal = !(b0 == 0x33 && b1 == 0xCC);
            } else if (b0 == 0x00) {
                terminal = true;
            } else if (b0 == 0x55 && b1 == 0xAA) {
                // The erase failed: the reader ends the transaction without taking data.
                queueDone(currentCommand, firstReplyDelayUs());
                state = State::Idle;
                return;
            }
            if (terminal)
                break;
        }
        // The state changes at once, while the reports still wait out their delays. The receive
        // time-out does not run during that time, because it holds off while this transaction has
        // output pending.
        if (terminal)
            startReceive(Target::Game, receiveTotal, BlockSize, dialect == Dialect::Legacy);
        else
            state = State::Erasing;
    }

    void handleLegacyCommand(quint8 command, const QByteArray& packet)
    {
        // Queued before any data, so the acknowledgement leads whatever the command answers with.
        // Unknown commands get it and nothing else.
        queueAck();
        const quint32 romSize = quint32(byteAt(packet, 2)) | quint32(byteAt(packet, 3)) << 8 |
                                quint32(byteAt(packet, 4)) << 16 | quint32(byteAt(packet, 5)) << 24;
        const quint32 saveSize = quint32(byteAt(packet, 6)) | quint32(byteAt(packet, 7)) << 8 |
                                 quint32(byteAt(packet, 8)) << 16 | quint32(byteAt(packet, 9)) << 24;
        switch (command) {
        case ReadGame:
            // Whole packets only; a remainder of the size is not sent. The packets themselves wait
            // for the host's go packets in AwaitGo.
            readTotalPackets = romSize / LegacyPacketSize;
            readNextPacket = 0;
            readData = romStream(readTotalPackets * LegacyPacketSize);
            state = readTotalPackets > 0 ? State::AwaitGo : State::Idle;
            break;
        case ReadSave: {
            // A size below one packet still gets a full packet, larger ones are rounded down: 0
            // gives none, 100 gives one, 600 gives two.
            const qint64 count = saveSize == 0 ? 0 : (saveSize <= 255 ? 1 : saveSize / LegacyPacketSize);
            const QByteArray data = saveStream(count * LegacyPacketSize);
            if (!queueUnits(data, LegacyPacketSize, 0, count, 0))
                state = State::Hung;
            break;
        }
        case WriteSave:
            startReceive(Target::Save, saveSize, BlockSize, false);
            break;
        case WriteGame:
            receiveTotal = romSize;
            queueErase();
            break;
        case ReadSignature:
            queue(applyByteFaults(padded(signature(), LegacyPacketSize, '\0')), unitDelayUs, true);
            break;
        case ReadRTC:
            queue(applyByteFaults(padded(cartridge.rtc, LegacyPacketSize, '\0')), unitDelayUs, true);
            break;
        case WriteRTC:
            startReceive(Target::Clock, BlockSize, BlockSize, false);
            break;
        // 192 bytes in six blocks of 32, half the usual block size.
        case SettingsWriteLed:
            startReceive(Target::Led, 6 * 32, 32, false);
            break;
        case StartPeripheral:
            peripheralRunning = true;
            break;
        case StopPeripheral:
            peripheralRunning = false;
            break;
        case UsePeripheral:
            lastCaptureBlock = packet.mid(1, 58);
            if (!queueUnits(cameraStream(), LegacyPacketSize, 0, CameraFrameSize / LegacyPacketSize, 0))
                state = State::Hung;
            break;
        case RebootSysDfu:
        case RebootAppDfu:
            // The last item is the acknowledgement queued above, so the host still receives it
            // before the reader leaves serial mode.
            out.back().reboot = true;
            break;
        default:
            break;
        }
    }

    // Frames each answer: a ready packet, then any data units, then a done packet. A write gets
    // its done packet later, from finishReceive(), or from queueErase() when the erase fails.
    void handleStreamingCommand(quint8 command, const QByteArray& packet)
    {
        if (command == RebootSysDfu || command == RebootAppDfu) {
            // No framing: the reader drops off the bus right away.
            OutItem item;
            // The item carries no bytes: writeOutput() writes nothing for it and goes straight to
            // the reboot.
            item.reboot = true;
            item.transaction = transaction;
            out.push_back(item);
            return;
        }
        QByteArray ready = ReaderEmulator::framingPacket(false, command);
        // Byte 4 is the complement of the command, so one flipped bit makes the packet contradict
        // itself.
        if (faults.corruptReady)
            ready[4] = char(quint8(ready.at(4)) ^ 0x01);
        queue(ready, firstReplyDelayUs());

        const quint32 romSize = quint32(byteAt(packet, 2)) | quint32(byteAt(packet, 3)) << 8 |
                                quint32(byteAt(packet, 4)) << 16 | quint32(byteAt(packet, 5)) << 24;
        const quint32 saveSize = quint32(byteAt(packet, 6)) | quint32(byteAt(packet, 7)) << 8 |
                                 quint32(byteAt(packet, 8)) << 16 | quint32(byteAt(packet, 9)) << 24;
        // Done follows only when every unit was queued; a read cut short by a fault goes silent
        // instead.
        auto sendUnits = [this, command](const QByteArray& data, qint64 count) {
            if (queueUnits(data, StreamUnitSize, 0, count, 0))
                queueDone(command, 0);
            else
                state = State::Hung;
        };
        switch (command) {
        case ReadGame: {
            const qint64 units = romSize / StreamUnitSize;
            sendUnits(romStream(units * StreamUnitSize), units);
            break;
        }
        case ReadSave: {
            // As in the legacy dialect, but with 512-byte units: 100 bytes give one unit, 1300
            // bytes give two.
            const qint64 units = saveSize == 0 ? 0 : (saveSize < StreamUnitSize ? 1 : saveSize / StreamUnitSize);
            sendUnits(saveStream(units * StreamUnitSize), units);
            break;
        }
        case ReadSignature:
            sendUnits(applyByteFaults(padded(signature(), StreamUnitSize, '\0')), 1);
            break;
        case DetectFlashcart: {
            const QByteArray reply = cartridge.flashcartReply.isEmpty() ? ReaderEmulator::buildFlashcartReply(cartridge)
                                                                        : cartridge.flashcartReply;
            sendUnits(applyByteFaults(padded(reply, StreamUnitSize, '\0')), 1);
            break;
        }
        case ReadRTC:
            sendUnits(applyByteFaults(padded(cartridge.rtc, StreamUnitSize, '\0')), 1);
            break;
        case UsePeripheral:
            lastCaptureBlock = packet.mid(1, 58);
            sendUnits(cameraStream(), CameraFrameSize / StreamUnitSize);
            break;
        case WriteSave:
            startReceive(Target::Save, saveSize, BlockSize, false);
            break;
        case WriteGame:
            receiveTotal = romSize;
            queueErase();
            break;
        case WriteRTC:
            startReceive(Target::Clock, BlockSize, BlockSize, false);
            break;
        case SettingsWriteLed:
            startReceive(Target::Led, 6 * 32, 32, false);
            break;
        case StartPeripheral:
            peripheralRunning = true;
            queueDone(command, 0);
            break;
        case StopPeripheral:
            peripheralRunning = false;
            queueDone(command, 0);
            break;
        default:
            // Commands without a case of their own still complete, with ready and done and nothing
            // between them.
            queueDone(command, 0);
            break;
        }
    }

    void handleCommandPacket(const QByteArray& packet)
    {
        const quint8 command = quint8(packet.at(0));
        // The CRC covers the first 60 bytes and is stored little-endian in the last four.
        const quint32 expected = ReaderEmulator::crc32Mpeg2(packet.left(60));
        const quint32 carried = quint32(byteAt(packet, 60)) | quint32(byteAt(packet, 61)) << 8 |
                                quint32(byteAt(packet, 62)) << 16 | quint32(byteAt(packet, 63)) << 24;
        const bool crcValid = expected == carried;
        // Has to be checked before the number goes up, as it asks about the previous transaction.
        // Its output is not dropped: the new answer queues up behind it.
        if (dialect == Dialect::Streaming && state == State::Idle && hasPendingOutputOf(transaction))
            violation(QStringLiteral("command packet %1 while transaction %2 (command %3) was still being sent")
                          .arg(command)
                          .arg(transaction)
                          .arg(currentCommand));
        // Counts rejected packets as well, so each command packet in the records has a number of
        // its own.
        ++transaction;
        record(PacketKind::Command, packet, command, crcValid, 0);
        if (!crcValid) {
            violation(QStringLiteral("command packet with a bad CRC: %1").arg(hexStart(packet)));
            // A legacy reader still acknowledges the block; a streaming reader starts no transaction.
            if (dialect == Dialect::Legacy)
                queueAck();
            state = State::Idle;
            return;
        }
        currentCommand = command;
        // Taken after the CRC check, so a damaged command uses up no fault.
        faults = takeFaults(command);
        changed.notify_all();
        // Not even an acknowledgement or a ready packet goes out.
        if (faults.drop) {
            state = State::Hung;
            return;
        }
        // The given bytes stand in for the whole answer, framing and acknowledgement included;
        // empty bytes mean silence. Either way the transaction hangs afterwards.
        if (faults.raw) {
            if (!faults.rawBytes.isEmpty())
                queue(faults.rawBytes, firstReplyDelayUs(), true);
            state = State::Hung;
            return;
        }
        // The default for commands that are fully answered from the queue; the handlers set
        // another state where more host input belongs to the transaction.
        state = State::Idle;
        if (dialect == Dialect::Legacy)
            handleLegacyCommand(command, packet);
        else
            handleStreamingCommand(command, packet);
    }

    bool isAllBytes(const QByteArray& block, char value) const
    {
        return std::all_of(block.begin(), block.end(), [value](char c) { return c == value; });
    }

    // Stops sending or receiving and closes the transaction with a done packet. Blocks stored
    // before the abort stay in the cartridge.
    void abortStreamingTransaction(const QByteArray& packet)
    {
        record(PacketKind::StreamAbort, packet, currentCommand, false, receiveDone);
        dropPendingDataUnits();
        // A read has its done packet in the queue from the start, and dropping the data units
        // leaves it there. Writes and erases have none yet.
        const bool doneQueued = std::any_of(out.begin(), out.end(), [this](const OutItem& item) {
            return item.transaction == transaction && item.finishesTransaction;
        });
        if (!doneQueued)
            queueDone(currentCommand, firstReplyDelayUs());
        state = State::Idle;
    }

    // Consumes as much host input as the state allows; returns false when more bytes are needed.
    bool consumeOne()
    {
        const QByteArray abort = ReaderEmulator::streamAbortPacket();
        // Each case takes at most one packet or block and returns true, so that processInput()
        // calls again with the state the packet led to.
        switch (state) {
        case State::Rebooted:
            in.clear();
            return false;
        case State::Idle:
        case State::Hung: {
            if (in.size() < CommandPacketSize)
                return false;
            const QByteArray packet = in.left(CommandPacketSize);
            in.remove(0, CommandPacketSize);
            if (dialect == Dialect::Streaming && packet == abort) {
                // Idle with output pending is a read under way, the one case here in which there
                // is something to abort.
                if (state == State::Idle && hasPendingOutputOf(transaction)) {
                    abortStreamingTransaction(packet);
                } else {
                    // Nothing to stop, or a silenced transaction that stays silent.
                    record(PacketKind::StreamAbort, packet, currentCommand, false, 0);
                    dropPendingDataUnits();
                }
                return true;
            }
            // A host that was writing may go on sending data into the silence. Such a packet fails
            // the CRC and is kept as a data block; one that passes is a new command and ends the
            // hang.
            if (state == State::Hung) {
                const quint32 carried = quint32(byteAt(packet, 60)) | quint32(byteAt(packet, 61)) << 8 |
                                        quint32(byteAt(packet, 62)) << 16 | quint32(byteAt(packet, 63)) << 24;
                if (ReaderEmulator::crc32Mpeg2(packet.left(60)) != carried) {
                    record(PacketKind::DataBlock, packet, currentCommand, false, 0);
                    return true;
                }
            }
            // Tested before the command path, which would otherwise take these packets for damaged
            // commands. They are acknowledged all the same.
            if (dialect == Dialect::Legacy && (isAllBytes(packet, 0) || isAllBytes(packet, 0x55))) {
                const bool go = isAllBytes(packet, 0);
                record(go ? PacketKind::Go : PacketKind::LegacyAbort, packet, currentCommand, false, 0);
                violation(QStringLiteral("%1 packet outside a game read").arg(go ? "go" : "abort"));
                queueAck();
                return true;
            }
            handleCommandPacket(packet);
            return true;
        }
        case State::AwaitGo: {
            if (in.size() < CommandPacketSize)
                return false;
            const QByteArray packet = in.left(CommandPacketSize);
            in.remove(0, CommandPacketSize);
            if (isAllBytes(packet, 0)) {
                record(PacketKind::Go, packet, currentCommand, false, readNextPacket);
                // A host should have read the full run before it asks for the next one, so data
                // still queued means that it ran ahead.
                if (hasPendingOutputOf(transaction) && std::any_of(out.begin(), out.end(), [this](const OutItem& i) {
                        return i.transaction == transaction && i.dataUnit;
                    }))
                    violation(QStringLiteral("go packet before the previous run of game packets was sent"));
                queueAck();
                // Packets go out in runs of up to 64: a read of 150 packets takes three go
                // packets, for 64, 64 and 22.
                const qint64 count = std::min<qint64>(64, readTotalPackets - readNextPacket);
                const qint64 first = readNextPacket;
                readNextPacket += count;
                if (!queueUnits(readData, LegacyPacketSize, first, count, 0)) {
                    state = State::Hung;
                    return true;
                }
                // The last run is queued and no further go packet is due, so the next input is a
                // command.
                if (readNextPacket >= readTotalPackets)
                    state = State::Idle;
                return true;
            }
            // Packets of the current run that are already queued still go out, and the
            // acknowledgement comes after them.
            if (isAllBytes(packet, 0x55)) {
                record(PacketKind::LegacyAbort, packet, currentCommand, false, readNextPacket);
                queueAck();
                state = State::Idle;
                return true;
            }
            // The host gave up the read without an abort and starts over with a new command.
            state = State::Idle;
            handleCommandPacket(packet);
            return true;
        }
        case State::Erasing: {
            if (in.size() < CommandPacketSize)
                return false;
            const QByteArray packet = in.left(CommandPacketSize);
            in.remove(0, CommandPacketSize);
            if (dialect == Dialect::Streaming && packet == abort) {
                abortStreamingTransaction(packet);
                return true;
            }
            if (dialect == Dialect::Legacy) {
                // The legacy host has no abort for an erase: it gives up and sends its next command.
                dropPendingDataUnits();
                state = State::Idle;
                handleCommandPacket(packet);
                return true;
            }
            // The bytes are recorded and thrown away; the erase stays unfinished until an abort.
            record(PacketKind::DataBlock, packet, currentCommand, false, 0);
            violation(QStringLiteral("host wrote before the flash erase ended"));
            return true;
        }
        case State::Receive: {
            // Asks once at each block whose index is a multiple of 256. If the packet there is no
            // go packet, its bytes stay in the input and are taken as game data, so the write goes
            // on with the violation noted.
            if (dialect == Dialect::Legacy && receiveGoEvery256 && receiveBlockIndex % 256 == 0 && !goSeenForBlock) {
                if (in.size() < BlockSize)
                    return false;
                const QByteArray packet = in.left(BlockSize);
                goSeenForBlock = true;
                if (isAllBytes(packet, 0)) {
                    in.remove(0, BlockSize);
                    record(PacketKind::Go, packet, currentCommand, false, receiveBlockIndex);
                    queueAck();
                    return true;
                }
                violation(QStringLiteral("no go packet before game block %1").arg(receiveBlockIndex));
            }
            // The last block may be shorter: a save of 100 bytes arrives as 64 and 36.
            const qint64 expected = std::min<qint64>(receiveBlockSize, receiveTotal - receiveDone);
            if (dialect == Dialect::Streaming) {
                // Looked for before the data, at every block boundary; 64 data bytes equal to the
                // abort packet would count as one.
                if (in.size() >= BlockSize && in.left(BlockSize) == abort) {
                    in.remove(0, BlockSize);
                    abortStreamingTransaction(abort);
                    return true;
                }
                // Matters for blocks shorter than an abort packet, such as the 32-byte LED blocks.
                // When the input begins with the abort's first eight bytes, taking a block now
                // would split the abort, so it waits for 64 bytes.
                if (expected < BlockSize && in.size() < BlockSize && !in.isEmpty() && abort.startsWith(in.left(8)) &&
                    in.size() >= std::min<qint64>(expected, 8))
                    return false; // may still become an abort packet
            }
            if (in.size() < expected)
                return false;
            // The first pass sets the due time and leaves the block in the input; run() calls
            // again when it is reached. The acknowledgement follows the storing, so the host feels
            // the delay too.
            if (target == Target::Save && saveBlockDelayUs > 0) {
                const qint64 now = nowNs();
                if (blockDueNs < 0)
                    blockDueNs = now + saveBlockDelayUs * 1000;
                if (now < blockDueNs)
                    return false;
                blockDueNs = -1;
                // The host's time to send the next block starts now.
                lastInputNs = now;
            }
            const QByteArray block = in.left(expected);
            in.remove(0, expected);
            record(PacketKind::DataBlock, block, currentCommand, false, receiveDone);
            storeBlock(block);
            // Advanced after recording and storing, which both use the old value as the block's
            // offset.
            receiveDone += expected;
            ++receiveBlockIndex;
            goSeenForBlock = false;
            if (dialect == Dialect::Legacy)
                queueAck();
            if (receiveDone >= receiveTotal)
                finishReceive();
            return true;
        }
        }
        return false;
    }

    // One read can bring several packets or just part of one, so this goes on until consumeOne()
    // asks for more bytes.
    void processInput()
    {
        while (!in.isEmpty() && consumeOne()) {
        }
    }

    // Drops what was under way but leaves the records, the cartridge, the configured faults and
    // the transaction counter.
    void resetSession()
    {
        in.clear();
        out.clear();
        headWritten = 0;
        headReadyNs = -1;
        blockDueNs = -1;
        state = rebooted ? State::Rebooted : State::Idle;
        faults = TransactionFaults();
    }

    void flushSlaveInput()
    {
        // What the host had not read when it closed is lost on a real port too; a pty would keep it for the next
        // open, so discard it from the slave side.
        char name[128];
        if (!isPty || ptsname_r(fd, name, sizeof name) != 0)
            return;
        // Non-blocking, so that the open cannot stall the serving thread, and without taking the
        // terminal as the test's controlling one.
        const int slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (slave < 0)
            return;
        tcflush(slave, TCIFLUSH);
        ::close(slave);
    }

    void enterHangup(bool count)
    {
        // One closed port can be noticed several times, by a failed write and by a read; it counts
        // once until the host reopens.
        if (hungUp)
            return;
        hungUp = true;
        if (count)
            ++hangupCount;
        // Comes before the reset, which sets the state back and would hide that a write was under
        // way.
        if (state == State::Receive)
            violation(
                QStringLiteral("port closed during a host write (%1 of %2 bytes)").arg(receiveDone).arg(receiveTotal));
        resetSession();
        flushSlaveInput();
        changed.notify_all();
    }

    // Writes what may go out now; returns the time (ns) at which output may continue, 0 when waiting for POLLOUT,
    // -1 when nothing is pending. Consecutive items without a delay go out in one write, as they would in one USB
    // bulk transfer.
    qint64 writeOutput(std::vector<std::function<void()>>& callbacks)
    {
        while (!out.empty()) {
            OutItem& head = out.front();
            const qint64 now = nowNs();
            // The delay begins when the item becomes the head, so delays of successive items add
            // up: three units with 2 ms each leave at 2, 4 and 6 ms or later.
            if (headReadyNs < 0)
                headReadyNs = now + head.delayUs * 1000;
            if (now < headReadyNs)
                return headReadyNs;
            // Reached by items without bytes, such as a streaming reboot, which take effect
            // without a write.
            if (head.bytes.isEmpty() || headWritten >= head.bytes.size()) {
                finishHead(callbacks);
                continue;
            }
            if (paceBytesPerSecond > 0 && now < paceNextNs)
                return paceNextNs;
            // Smaller pieces on a paced link, so that the clock is consulted between them and the
            // rate stays even.
            const qint64 limit = paceBytesPerSecond > 0 ? 4096 : 16384;
            QByteArray chunk = head.bytes.mid(headWritten, limit);
            // Joins just whole items that are due together with the head. One with its own delay,
            // a reboot or no bytes has to become the head itself.
            for (size_t i = 1; i < out.size() && chunk.size() < limit; ++i) {
                const OutItem& next = out[i];
                if (next.delayUs != 0 || next.reboot || next.bytes.isEmpty() ||
                    chunk.size() + next.bytes.size() > limit)
                    break;
                chunk.append(next.bytes);
            }
            // The link sends on its own clock from the moment both it and the item were ready: this thread waking
            // later than planned is scheduling delay of the bench, not link time.
            const qint64 linkStart =
                outputBlocked ? now : std::max(paceNextNs, headReadyNs > 0 ? std::min(headReadyNs, now) : paceNextNs);
            const ssize_t n = ::write(fd, chunk.constData(), size_t(chunk.size()));
            if (n < 0) {
                // A full descriptor or an interrupted call is no hangup: the data stays queued and
                // goes out later.
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
                    outputBlocked = errno != EINTR;
                    return 0;
                }
                enterHangup(true);
                return -1;
            }
            outputBlocked = n < chunk.size();
            bytesSent += n;
            // At 1000000 bytes per second a write of 4096 bytes keeps the link busy for 4.096 ms
            // from linkStart.
            if (paceBytesPerSecond > 0)
                paceNextNs = linkStart + n * 1000000000LL / paceBytesPerSecond;
            // Spreads the written bytes over the joined items: with two items of 256 bytes and 300
            // written, the first is finished and headWritten is 44 in the second.
            qint64 left = n;
            while (left > 0 && !out.empty()) {
                const qint64 remaining = out.front().bytes.size() - headWritten;
                if (left >= remaining) {
                    left -= remaining;
                    finishHead(callbacks);
                } else {
                    headWritten += left;
                    left = 0;
                }
            }
            // An item that went out partly in this write is under way; any other waits for its own delay.
            headReadyNs = headWritten > 0 ? 0 : -1;
            // The descriptor took less than offered and is full, so the caller waits until it can
            // take more.
            if (n < chunk.size())
                return 0;
        }
        return -1;
    }

    void finishHead(std::vector<std::function<void()>>& callbacks)
    {
        // Copied, because pop_front() destroys the original and the reboot below clears the queue.
        const OutItem item = out.front();
        out.pop_front();
        headWritten = 0;
        headReadyNs = -1;
        lastOutputNs = nowNs();
        // After leaving serial mode nothing more is sent or understood, so both directions are
        // emptied.
        if (item.reboot) {
            rebooted = true;
            state = State::Rebooted;
            out.clear();
            in.clear();
            if (rebootHandler) {
                auto handler = rebootHandler;
                const int command = currentCommand;
                // Only collected here, under the mutex. run() calls it after unlocking, since a
                // handler that asks the emulator for something would otherwise wait for this same
                // mutex forever.
                callbacks.push_back([handler, command] { handler(command); });
            }
        }
        changed.notify_all();
    }

    // A hung transaction counts as idle, because nothing will move in it until the host sends a
    // new command. AwaitGo, Receive and Erasing do not.
    bool idle() const
    {
        return out.empty() && (state == State::Idle || state == State::Rebooted || state == State::Hung);
    }

    // One pass sends what is due, works out how long to sleep, polls without the mutex and then
    // handles the input under it. The mutex is held whenever the loop is left, as the lines after
    // it rely on that.
    void run()
    {
        // Timed waits (turnaround, pacing) end when asked, not up to the default 50 us later.
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        std::vector<std::function<void()>> callbacks;
        std::unique_lock lock(mutex);
        {
            // A pty whose host side is closed already starts out as hung up. This is not counted
            // as a hangup, as no session was lost.
            pollfd probe{fd, POLLIN, 0};
            if (isPty && ::poll(&probe, 1, 0) > 0 && (probe.revents & POLLHUP) && !(probe.revents & POLLIN))
                hungUp = true;
        }
        while (!stopping.load()) {
            // The longest sleep; each pending delay below shortens it.
            qint64 timeoutNs = 50LL * 1000000;
            short events = POLLIN;
            if (!hungUp) {
                const qint64 next = writeOutput(callbacks);
                // The descriptor is full: room for more output, not a point in time, is what to
                // wait for.
                if (next == 0)
                    events |= POLLOUT;
                else if (next > 0)
                    timeoutNs = std::clamp<qint64>(next - nowNs(), 0, timeoutNs);
                // A block held back by a slowed save write is this side's wait, not the host's.
                if (state == State::Receive && !hasPendingOutputOf(transaction) && blockDueNs < 0 &&
                    nowNs() - std::max(lastInputNs, lastOutputNs) > receiveTimeoutNs) {
                    violation(
                        QStringLiteral("host write stopped after %1 of %2 bytes").arg(receiveDone).arg(receiveTotal));
                    // Part of a block left here would be read as the beginning of the host's next
                    // command packet.
                    in.clear();
                    state = State::Idle;
                    changed.notify_all();
                }
                if (blockDueNs >= 0)
                    timeoutNs = std::clamp<qint64>(blockDueNs - nowNs(), 0, timeoutNs);
                // A paced link also takes the host's bytes no faster than the line rate.
                if (paceBytesPerSecond > 0 && nowNs() < paceInNextNs) {
                    // The bytes stay in the kernel's buffer, so a host that writes faster than the
                    // line in the end has to wait, as on a real link.
                    events = short(events & ~POLLIN);
                    timeoutNs = std::clamp<qint64>(paceInNextNs - nowNs(), 0, timeoutNs);
                }
            } else {
                // Nothing announces a reopened pty here, so it is looked for every 3 ms.
                timeoutNs = 3LL * 1000000;
            }
            const qint64 readLimit = paceBytesPerSecond > 0 ? 4096 : 65536;
            if (!callbacks.empty()) {
                // Moved out so that the list is empty again when the loop continues. The next pass
                // works everything out anew, because a handler may have changed settings while the
                // mutex was free.
                auto pending = std::move(callbacks);
                callbacks.clear();
                lock.unlock();
                for (auto& callback : pending)
                    callback();
                lock.lock();
                continue;
            }
            lock.unlock();
            // A hung-up pty master reports POLLHUP whatever is asked, so it is left out until the host reopens.
            pollfd fds[2] = {{hungUp ? -1 : fd, events, 0}, {wakeFd, POLLIN, 0}};
            // ppoll() takes nanoseconds; the milliseconds of poll() would be too coarse for delays
            // given in microseconds.
            const timespec timeout{time_t(timeoutNs / 1000000000), long(timeoutNs % 1000000000)};
            const int ready = ::ppoll(fds, 2, &timeout, nullptr);
            if (ready < 0 && errno != EINTR) {
                lock.lock();
                break;
            }
            // Reading resets the counter; otherwise the descriptor would stay readable and the
            // loop would spin.
            if (fds[1].revents & POLLIN) {
                quint64 value;
                [[maybe_unused]] ssize_t n = ::read(wakeFd, &value, sizeof value);
            }
            if (hungUp) {
                pollfd check{fd, POLLIN, 0};
                ::poll(&check, 1, 0);
                lock.lock();
                // The host is back when the hangup flag is gone, or when bytes are waiting
                // although it has already closed again.
                if (!(check.revents & POLLHUP) || (check.revents & POLLIN))
                    hungUp = false;
                continue;
            }
            QByteArray received;
            bool hangup = false;
            bool endOfFile = false;
            // Counts just when input was asked for: a pass that pacing kept from polling for it
            // says nothing about waiting bytes.
            bool emptied = (events & POLLIN) && !(fds[0].revents & (POLLIN | POLLHUP | POLLERR));
            if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
                // One read takes what is there up to the limit; asking again would mostly answer EAGAIN, and what
                // comes meanwhile wakes the next poll at once.
                char buffer[65536];
                const ssize_t n = ::read(fd, buffer, size_t(readLimit));
                if (n > 0)
                    received.append(buffer, n);
                else if (n == 0)
                    endOfFile = true;
                else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                    hangup = true;
                // After bytes, the next poll tells whether more wait.
                emptied = n == 0 || (n < 0 && errno != EINTR);
            }
            lock.lock();
            if (!received.isEmpty()) {
                // 4096 received bytes at 1000000 bytes per second keep input closed for 4.096 ms,
                // from now or from the end of the previous wait if that is later.
                if (paceBytesPerSecond > 0)
                    paceInNextNs =
                        std::max(paceInNextNs, nowNs()) + received.size() * 1000000000LL / paceBytesPerSecond;
                bytesReceived += received.size();
                lastInputNs = nowNs();
                in.append(received);
                processInput();
            } else if (blockDueNs >= 0 && nowNs() >= blockDueNs) {
                // No new bytes, but a slowed save block has been waiting in the input and its time
                // has come.
                processInput();
            }
            // Counted after the input was handled, so whoever sees the new number also sees the
            // effects of those bytes.
            ++polledPasses;
            if (emptied)
                emptiedPass = polledPasses;
            changed.notify_all();
            // A socket's other end cannot come back, so the thread ends. A pty can be opened again
            // and goes through the hangup instead.
            if (endOfFile && !isPty)
                break;
            if (hangup || endOfFile)
                enterHangup(true);
        }
        // Set before the notification, so that waitUntilInputRead() finds the thread gone and
        // returns instead of running into its time-out.
        running = false;
        changed.notify_all();
    }
};

ReaderEmulator::ReaderEmulator(Dialect dialect) : m_dialect(dialect), d(std::make_unique<Private>(dialect))
{
}

ReaderEmulator::~ReaderEmulator()
{
    stop();
}

// Serves a duplicate of the descriptor; the caller keeps its own and still has to close it. Both
// share one file description, so the caller's becomes non-blocking as well. Records and configured
// faults survive a restart.
bool ReaderEmulator::start(int fd)
{
    stop();
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return false;
    ::fcntl(copy, F_SETFL, ::fcntl(copy, F_GETFL) | O_NONBLOCK);
    struct stat info;
    ::fstat(copy, &info);
    std::lock_guard lock(d->mutex);
    d->fd = copy;
    d->isSocket = S_ISSOCK(info.st_mode);
    termios attributes;
    // Terminal attributes can be read from a pty but not from a pipe. The flag turns on the
    // handling of hangups and reopening.
    d->isPty = !d->isSocket && ::tcgetattr(copy, &attributes) == 0;
    d->wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    d->stopping = false;
    d->running = true;
    d->hungUp = false;
    d->rebooted = false;
    d->startNs = nowNs();
    // Has to follow the clearing of `rebooted`, or the session would begin in the Rebooted state.
    d->resetSession();
    d->thread = std::thread([this] { d->run(); });
    return true;
}

void ReaderEmulator::stop()
{
    std::thread thread;
    {
        std::lock_guard lock(d->mutex);
        if (!d->thread.joinable())
            return;
        // Flag first, wake-up second: a thread woken before the flag is set could go back to
        // sleep.
        d->stopping = true;
        d->wake();
        // Moved out so that the join happens without the mutex, which the thread needs in order to
        // finish.
        thread = std::move(d->thread);
    }
    thread.join();
    // After the join nothing polls the descriptors any more, so closing them cannot hit a number
    // in use.
    std::lock_guard lock(d->mutex);
    ::close(d->fd);
    ::close(d->wakeFd);
    d->fd = -1;
    d->wakeFd = -1;
    d->running = false;
}

// Turns false as well when the thread ends by itself, for example after a socket's other end
// closed. stop() still has work to do then.
bool ReaderEmulator::isRunning() const
{
    return d->running.load();
}

void ReaderEmulator::setFirmware(const FirmwareVersions& firmware)
{
    std::lock_guard lock(d->mutex);
    d->firmware = firmware;
    d->signatureDirty = true;
}

ReaderEmulator::FirmwareVersions ReaderEmulator::firmware() const
{
    std::lock_guard lock(d->mutex);
    return d->firmware;
}

// Applies from the next command on: data units already queued are copies of the old content.
void ReaderEmulator::setCartridge(const CartridgeImage& cartridge)
{
    std::lock_guard lock(d->mutex);
    d->cartridge = cartridge;
    d->signatureDirty = true;
}

void ReaderEmulator::removeCartridge()
{
    std::lock_guard lock(d->mutex);
    // The image and save stay stored; it is the signature and the built flashcart reply that look
    // at this flag.
    d->cartridge.present = false;
    d->signatureDirty = true;
}

ReaderEmulator::CartridgeImage ReaderEmulator::cartridge() const
{
    std::lock_guard lock(d->mutex);
    return d->cartridge;
}

QByteArray ReaderEmulator::image() const
{
    std::lock_guard lock(d->mutex);
    return d->cartridge.image;
}

QByteArray ReaderEmulator::save() const
{
    std::lock_guard lock(d->mutex);
    return d->cartridge.save;
}

// The signature a read would get now, before byte faults. It may be built by this call.
QByteArray ReaderEmulator::currentSignature() const
{
    std::lock_guard lock(d->mutex);
    return d->signature();
}

QByteArray ReaderEmulator::lastClockWrite() const
{
    std::lock_guard lock(d->mutex);
    return d->lastClockWrite;
}

QByteArray ReaderEmulator::lastCaptureBlock() const
{
    std::lock_guard lock(d->mutex);
    return d->lastCaptureBlock;
}

QList<QByteArray> ReaderEmulator::lastLedBlocks() const
{
    std::lock_guard lock(d->mutex);
    return d->lastLedBlocks;
}

bool ReaderEmulator::isPeripheralRunning() const
{
    std::lock_guard lock(d->mutex);
    return d->peripheralRunning;
}

void ReaderEmulator::setLegacyAcknowledgement(const QByteArray& ack)
{
    std::lock_guard lock(d->mutex);
    d->legacyAck = padded(ack, BlockSize, '\0');
}

void ReaderEmulator::setRebuildSignatureAfterGameWrite(bool rebuild)
{
    std::lock_guard lock(d->mutex);
    d->rebuildSignatureAfterWrite = rebuild;
}

// Comes once per answer, before its first packet; setUnitDelay() applies before every data unit.
void ReaderEmulator::setReplyDelay(int ms)
{
    std::lock_guard lock(d->mutex);
    d->replyDelayUs = qint64(ms) * 1000;
}

void ReaderEmulator::setUnitDelay(int ms)
{
    std::lock_guard lock(d->mutex);
    d->unitDelayUs = qint64(ms) * 1000;
}

// A rate of 0 or less turns pacing off. The wake-up lets the thread drop a sleep it worked out
// from the old rate.
void ReaderEmulator::setPacing(qint64 bytesPerSecond, int turnaroundUs)
{
    std::lock_guard lock(d->mutex);
    d->paceBytesPerSecond = std::max<qint64>(0, bytesPerSecond);
    d->turnaroundUs = std::max(0, turnaroundUs);
    d->wake();
}

// Replaces the built-in sequence for every later erase. An empty list gives an erase that reports
// nothing and never ends by itself.
void ReaderEmulator::setEraseSequence(const QList<QByteArray>& packets, int intervalMs)
{
    std::lock_guard lock(d->mutex);
    d->eraseSequence = packets;
    d->eraseSequenceSet = true;
    d->eraseIntervalUs = qint64(std::max(0, intervalMs)) * 1000;
}

QList<QByteArray> ReaderEmulator::defaultEraseSequence(Dialect dialect, int progressSteps, bool fail)
{
    QList<QByteArray> sequence;
    if (dialect == Dialect::Legacy) {
        QByteArray busy(BlockSize, '\0');
        busy[0] = char(0x33);
        busy[1] = char(0xCC);
        for (int i = 0; i < progressSteps; ++i)
            sequence.append(busy);
        // A failed legacy erase has no packet of its own: the busy packets simply stop and the
        // host has to give up.
        if (!fail)
            sequence.append(QByteArray(BlockSize, '\0'));
        return sequence;
    }
    // Keeps the total at 1 or more even without progress steps. Three steps give five packets: an
    // opening one with 0 of 3, then 1, 2 and 3 of 3 at 10, 20 and 30 ms, and the end.
    const int total = std::max(1, progressSteps);
    auto status = [](quint8 phase, quint16 erased, quint16 sectors, quint32 elapsedMs) {
        QByteArray packet(BlockSize, '\0');
        packet[0] = char(0xEE);
        packet[1] = char(phase);
        packet[2] = char(erased & 0xFF);
        packet[3] = char(erased >> 8);
        packet[4] = char(sectors & 0xFF);
        packet[5] = char(sectors >> 8);
        putLe32(packet, 7, elapsedMs);
        return packet;
    };
    sequence.append(status(2, 0, quint16(total), 0));
    for (int i = 1; i <= progressSteps; ++i)
        sequence.append(status(3, quint16(i), quint16(total), quint32(i * 10)));
    QByteArray end(BlockSize, '\0');
    if (fail) {
        end[0] = char(0x55);
        end[1] = char(0xAA);
    }
    sequence.append(end);
    return sequence;
}

void ReaderEmulator::setReceiveTimeout(int ms)
{
    std::lock_guard lock(d->mutex);
    d->receiveTimeoutNs = qint64(ms) * 1000000;
}

void ReaderEmulator::setSaveBlockDelay(int ms)
{
    std::lock_guard lock(d->mutex);
    d->saveBlockDelayUs = qint64(std::max(0, ms)) * 1000;
    d->wake();
}

void ReaderEmulator::setRecordDataBlocks(bool record)
{
    std::lock_guard lock(d->mutex);
    d->recordDataBlocks = record;
}

void ReaderEmulator::dropReply(int command, int count)
{
    std::lock_guard lock(d->mutex);
    d->dropFaults.append({command, count});
}

// With 0 the host still gets the acknowledgement or ready packet, but no data.
void ReaderEmulator::stopAfterUnits(int command, int units)
{
    std::lock_guard lock(d->mutex);
    d->stopFaults.append({command, units});
}

void ReaderEmulator::corruptByte(int command, qint64 offset, quint8 xorMask)
{
    std::lock_guard lock(d->mutex);
    d->byteFaults.append({command, offset, QByteArray(), xorMask});
}

// Overwrites the data from this offset instead of inserting, so the length of the stream does not
// change.
void ReaderEmulator::injectUnstableMarker(int command, qint64 offset)
{
    std::lock_guard lock(d->mutex);
    d->byteFaults.append({command, offset, unstableMarker(), 0});
}

void ReaderEmulator::omitDone(int command, int count)
{
    std::lock_guard lock(d->mutex);
    d->omitDoneFaults.append({command, count});
}

void ReaderEmulator::corruptReady(int command, int count)
{
    std::lock_guard lock(d->mutex);
    d->corruptReadyFaults.append({command, count});
}

// The bytes go out exactly as given and replace the answer of one matching command.
void ReaderEmulator::replyWith(int command, const QByteArray& bytes)
{
    std::lock_guard lock(d->mutex);
    d->rawReplies.append({command, bytes});
}

// Removes faults still waiting for a command. What the running transaction has already taken stays
// in force.
void ReaderEmulator::clearFaults()
{
    std::lock_guard lock(d->mutex);
    d->rawReplies.clear();
    d->dropFaults.clear();
    d->omitDoneFaults.clear();
    d->corruptReadyFaults.clear();
    d->stopFaults.clear();
    d->byteFaults.clear();
}

QList<ReaderEmulator::HostPacket> ReaderEmulator::hostPackets() const
{
    std::lock_guard lock(d->mutex);
    return d->packets;
}

QList<int> ReaderEmulator::commandSequence() const
{
    std::lock_guard lock(d->mutex);
    QList<int> commands;
    for (const HostPacket& packet : d->packets) {
        if (packet.kind == PacketKind::Command && packet.crcValid)
            commands.append(packet.command);
    }
    return commands;
}

// Packets with a bad CRC are left out, as their command byte cannot be relied on.
int ReaderEmulator::countCommands(int command) const
{
    std::lock_guard lock(d->mutex);
    return int(std::count_if(d->packets.begin(), d->packets.end(), [command](const HostPacket& packet) {
        return packet.kind == PacketKind::Command && packet.crcValid &&
               (command == AnyCommand || packet.command == command);
    }));
}

int ReaderEmulator::countPackets(PacketKind kind) const
{
    std::lock_guard lock(d->mutex);
    return d->countPackets(kind, AnyCommand);
}

QStringList ReaderEmulator::protocolViolations() const
{
    std::lock_guard lock(d->mutex);
    return d->violations;
}

qint64 ReaderEmulator::bytesSent() const
{
    std::lock_guard lock(d->mutex);
    return d->bytesSent;
}

qint64 ReaderEmulator::bytesReceived() const
{
    std::lock_guard lock(d->mutex);
    return d->bytesReceived;
}

int ReaderEmulator::hangups() const
{
    std::lock_guard lock(d->mutex);
    return d->hangupCount;
}

// Later waits and counts begin from zero here. Transaction numbers go on, and the last clock,
// capture and LED blocks are kept.
void ReaderEmulator::clearRecords()
{
    std::lock_guard lock(d->mutex);
    d->packets.clear();
    d->violations.clear();
    d->bytesSent = 0;
    d->bytesReceived = 0;
    d->hangupCount = 0;
}

// Counts what is already recorded, so it returns at once if the command came earlier. To wait for
// a new one, clear the records first or raise `occurrences`.
bool ReaderEmulator::waitForCommand(int command, int occurrences, int timeoutMs) const
{
    std::unique_lock lock(d->mutex);
    return d->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        const auto count = std::count_if(d->packets.begin(), d->packets.end(), [command](const HostPacket& packet) {
            return packet.kind == PacketKind::Command && packet.crcValid &&
                   (command == AnyCommand || packet.command == command);
        });
        return count >= occurrences;
    });
}

bool ReaderEmulator::waitForPackets(PacketKind kind, int count, int timeoutMs, int command) const
{
    std::unique_lock lock(d->mutex);
    return d->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [&] { return d->countPackets(kind, command) >= count; });
}

// Looks at the queue and the state, not at bytes the thread has yet to read: right after a host
// write it can still see the old idleness, which waitUntilInputRead() rules out.
bool ReaderEmulator::waitUntilIdle(int timeoutMs) const
{
    std::unique_lock lock(d->mutex);
    return d->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return d->idle(); });
}

bool ReaderEmulator::waitUntilInputRead(int timeoutMs) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock lock(d->mutex);
    for (;;) {
        if (!d->running)
            return true;
        // The pass under way may have polled before the host wrote; the one after it polls after this wake-up.
        const quint64 target = d->polledPasses + 2;
        d->wake();
        if (!d->changed.wait_until(lock, deadline,
                                   [&] { return d->polledPasses >= target || !d->running || d->hungUp; }))
            return false;
        // When the thread has ended or the port is closed there is no more input to wait for,
        // which counts as success.
        if (!d->running || d->hungUp || d->emptiedPass >= target)
            return true;
    }
}

// The handler gets the command that caused the reboot and runs on the serving thread without the
// mutex. It may call the getters, but not start() or stop(), which would make the thread join
// itself.
void ReaderEmulator::setRebootHandler(std::function<void(int)> handler)
{
    std::lock_guard lock(d->mutex);
    d->rebootHandler = std::move(handler);
}

bool ReaderEmulator::hasRebooted() const
{
    std::lock_guard lock(d->mutex);
    return d->rebooted;
}

quint32 ReaderEmulator::crc32Mpeg2(const QByteArray& data)
{
    // Built once, at the first call; C++ makes that initialisation safe for several threads.
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : c << 1;
            t[i] = c;
        }
        return t;
    }();
    // Starts from all ones, takes the highest bit first and does no final inversion. The text
    // "123456789" gives 0x0376E6E7.
    quint32 crc = 0xFFFFFFFFu;
    for (char c : data)
        crc = (crc << 8) ^ table[((crc >> 24) ^ quint8(c)) & 0xFF];
    return crc;
}

// Command, save chip, two little-endian sizes at bytes 2 and 6, zeros, and the CRC. A romSize of
// 0x8000 becomes the bytes 00 80 00 00.
QByteArray ReaderEmulator::commandPacket(quint8 command, quint8 saveChip, quint32 romSize, quint32 saveSize)
{
    QByteArray packet(CommandPacketSize, '\0');
    packet[0] = char(command);
    packet[1] = char(saveChip);
    putLe32(packet, 2, romSize);
    putLe32(packet, 6, saveSize);
    // Has to come last, as it covers everything before it.
    putLe32(packet, 60, crc32Mpeg2(packet.left(60)));
    return packet;
}

QByteArray ReaderEmulator::commandPacket(quint8 command, const QByteArray& data)
{
    QByteArray packet(CommandPacketSize, '\0');
    packet[0] = char(command);
    // The payload has the bytes 1 to 59. Longer data is cut, since it would otherwise run into the
    // CRC and lengthen the packet.
    packet.replace(1, std::min<qsizetype>(data.size(), 59), data.left(59));
    putLe32(packet, 60, crc32Mpeg2(packet.left(60)));
    return packet;
}

QByteArray ReaderEmulator::streamAbortPacket()
{
    QByteArray packet(CommandPacketSize, '\0');
    const QByteArray letters("CVNABORT");
    for (int i = 0; i < 8; ++i) {
        packet[i] = letters.at(i);
        // Eight letters, then their complements, then zeros: the first letter, 0x43, has 0xBC at
        // byte 8.
        packet[8 + i] = char(~quint8(letters.at(i)));
    }
    return packet;
}

QByteArray ReaderEmulator::framingPacket(bool done, quint8 command)
{
    QByteArray packet(StreamUnitSize, '\0');
    packet[0] = char(0xC0);
    packet[1] = char(0xDE);
    packet[2] = char(done ? 0x01 : 0x00);
    packet[3] = char(command);
    // The complement lets the receiver check the command byte: 0x10 comes with 0xEF.
    packet[4] = char(quint8(~command));
    return packet;
}

QByteArray ReaderEmulator::unstableMarker()
{
    return QByteArray::fromHex("55DEC0DEDBA11AD5");
}

// Picks seven bytes that differ by platform. Offsets beyond the image give 0, so the result has
// seven bytes even for an empty image.
QByteArray ReaderEmulator::lookupBytes(Platform platform, const QByteArray& image)
{
    QList<qint64> offsets;
    quint16 mask = 0;
    switch (platform) {
    case Platform::GameBoy:
        offsets = {0x134, 0x147, 0x148, 0x149, 0x14D, 0x14E, 0x14F};
        break;
    case Platform::GameBoyAdvance:
        offsets = {0xA0, 0xAC, 0xAD, 0xAE, 0xB0, 0xBC, 0xBD};
        break;
    case Platform::SuperNintendo:
        offsets = {0xDE, 0xDF, 0xD9, 0xD7, 0xC0, 0xC6, 0xB2};
        mask = snesMapMask(image);
        break;
    case Platform::Nintendo64:
        offsets = {0x3C, 0x3D, 0x3E, 0x3F, 0x10, 0x11, 0x14};
        break;
    }
    QByteArray bytes;
    // The mask is 0 except for a recognised Super Nintendo header, where 0xDE becomes 0x7FDE or
    // 0xFFDE.
    for (qint64 offset : offsets)
        bytes.append(char(byteAt(image, offset | mask)));
    return bytes;
}

bool ReaderEmulator::judgeLogo(Platform platform, const QByteArray& image)
{
    switch (platform) {
    case Platform::GameBoy:
        // 0x134 is the end of the 48 bytes from 0x104; a shorter image would be read past its end.
        if (image.size() < 0x134)
            return false;
        return std::equal(std::begin(gbLogo), std::end(gbLogo), image.constData() + 0x104,
                          [](quint8 a, char b) { return a == quint8(b); });
    case Platform::GameBoyAdvance:
        // This platform is judged by a fixed byte and the header complement, not by comparing logo
        // data.
        return byteAt(image, 0xB2) == 0x96 && gbaHeaderComplementValid(image);
    case Platform::SuperNintendo:
        return snesMapMask(image) != 0;
    case Platform::Nintendo64:
        return image.startsWith(QByteArray::fromHex("80371240"));
    }
    return false;
}

// The upper digit gives the platform, the lowest bit a flashcart: a Game Boy Advance flashcart is
// 0x31. 0 stands for no cartridge.
quint8 ReaderEmulator::cartridgeTypeByte(const CartridgeImage& cartridge)
{
    if (!cartridge.present)
        return 0;
    quint8 platform = 0x20;
    switch (cartridge.platform) {
    case Platform::GameBoy:
        platform = 0x20;
        break;
    case Platform::GameBoyAdvance:
        platform = 0x30;
        break;
    case Platform::SuperNintendo:
        platform = 0x50;
        break;
    case Platform::Nintendo64:
        platform = 0x60;
        break;
    }
    return quint8(platform | (cartridge.flashcart ? 0x01 : 0x00));
}

QByteArray ReaderEmulator::buildSignature(Dialect dialect, const CartridgeImage& cartridge,
                                          const FirmwareVersions& firmware)
{
    const int size = dialect == Dialect::Legacy ? LegacyPacketSize : StreamUnitSize;
    // An override is served as it is, apart from its length: none of the fields below are filled
    // in.
    if (!cartridge.signatureOverride.isEmpty())
        return padded(cartridge.signatureOverride, size, '\0');

    QByteArray signature(size, '\0');
    if (dialect == Dialect::Legacy)
        signature[0] = char(firmware.legacyFirmwareNumber >= 0 ? firmware.legacyFirmwareNumber : firmware.readerMajor);
    if (cartridge.present) {
        const Platform platform = cartridge.platform;
        signature[1] = char(platform == Platform::SuperNintendo ? 1 : (platform == Platform::Nintendo64 ? 2 : 0));
        signature[2] = char(cartridgeTypeByte(cartridge));
        // A negative hasLogo leaves the judgement to the image; 0 or more forces the answer.
        const bool logo = cartridge.hasLogo >= 0 ? cartridge.hasLogo != 0 : judgeLogo(platform, cartridge.image);
        // Super Nintendo and Nintendo 64 have no separate header check here, so their header
        // counts as valid when the logo does.
        bool headerValid = logo;
        if (platform == Platform::GameBoy)
            headerValid = gbHeaderChecksumValid(cartridge.image);
        else if (platform == Platform::GameBoyAdvance)
            headerValid = gbaHeaderComplementValid(cartridge.image);
        signature[3] = char(logo ? 1 : 0);
        signature[4] = char(headerValid ? 1 : 0);
        // The dialects encode sizes differently: legacy as full 32-bit numbers, streaming as
        // exponents, so that 1 MiB is 20 and 8 KiB is 13. An empty save gives 0.
        if (dialect == Dialect::Legacy) {
            putLe32(signature, 5, quint32(cartridge.image.size()));
            putLe32(signature, 9, quint32(cartridge.save.size()));
        } else {
            signature[5] = char(ceilLog2(quint64(cartridge.image.size())));
            signature[6] = char(ceilLog2(quint64(cartridge.save.size())));
        }
        signature.replace(13, 7, lookupBytes(platform, cartridge.image));
        if (dialect == Dialect::Legacy && cartridge.flashcart && cartridge.flashSize > 0)
            signature[25] = char(ceilLog2(cartridge.flashSize));
    }
    // Outside the cartridge block, so the host learns the reader's versions even with no cartridge
    // in it.
    signature[26] = char(firmware.readerMajor);
    signature[27] = char(firmware.readerMinor);
    signature[28] = char(firmware.readerPatch);
    signature[29] = char(firmware.coreMajor);
    signature[30] = char(firmware.coreMinor);
    signature[31] = char(firmware.corePatch);
    signature[32] = char(firmware.boardRevision);
    return signature;
}

QByteArray ReaderEmulator::buildFlashcartReply(const CartridgeImage& cartridge)
{
    QByteArray reply(StreamUnitSize, '\0');
    // Without a cartridge the unit is all zeros, matching a type byte of 0.
    if (!cartridge.present)
        return reply;
    reply[0] = char(cartridgeTypeByte(cartridge));
    if (cartridge.flashcart) {
        reply[1] = char(ceilLog2(cartridge.flashSize));
        reply[2] = char(1);
    }
    return reply;
}

QByteArray ReaderEmulator::testCameraFrame()
{
    QByteArray frame(CameraFrameSize, '\0');
    // i * 7 alone would repeat every 256 bytes; mixing in i >> 8 makes each such page different,
    // so swapped or repeated packets show. Byte 300 is 2100 ^ 1, whose low byte is 0x35.
    for (int i = 0; i < CameraFrameSize; ++i)
        frame[i] = char((i * 7) ^ (i >> 8));
    return frame;
}
