// test-labels: unit
// test-timeout: 120
#include "romgen/RomGenerator.h"
#include "support/ReaderEmulator.h"

#include <QtTest>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

namespace {

// The host end of a socketpair; the emulator serves the other end.
class WireHost
{
public:
    // A stream socket keeps no packet borders, so the tests cut the replies apart by byte count
    // through receive().
    WireHost() { m_ok = ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_fds) == 0; }
    // Closes both ends, the emulator's included. The tests declare the host before the reader, so
    // the reader is destroyed first and the descriptor it was given outlives it.
    ~WireHost()
    {
        if (m_ok) {
            ::close(m_fds[0]);
            ::close(m_fds[1]);
        }
    }
    bool isOk() const { return m_ok; }
    int readerFd() const { return m_fds[1]; }

    // A short write counts as a failure just as an error does, because either would leave the
    // emulator without the rest of a packet.
    bool send(const QByteArray& data)
    {
        return ::write(m_fds[0], data.constData(), size_t(data.size())) == data.size();
    }

    // Exactly size bytes, or what arrived before the time-out.
    QByteArray receive(qsizetype size, int timeoutMs = 5000)
    {
        QByteArray data;
        QElapsedTimer timer;
        timer.start();
        while (data.size() < size) {
            // The time-out covers the whole call and not a single read: with 5000 ms allowed and
            // 1200 gone, the next poll() waits 3800 at the most.
            const qint64 left = timeoutMs - timer.elapsed();
            if (left <= 0)
                break;
            pollfd pfd{m_fds[0], POLLIN, 0};
            // 0 is a time-out and a negative result an error. Both return what has come so far, so
            // callers have to check the size or the content.
            if (::poll(&pfd, 1, int(left)) <= 0)
                break;
            char buffer[65536];
            // Asks for no more than is missing, so that bytes of the next unit stay in the socket:
            // with 100 of 512 bytes in hand, at most 412 are read.
            const ssize_t n = ::read(m_fds[0], buffer, size_t(std::min<qsizetype>(size - data.size(), sizeof buffer)));
            // 0 means that the other end has been closed, so waiting longer would bring nothing.
            if (n <= 0)
                break;
            data.append(buffer, n);
        }
        return data;
    }

    // Takes nothing from the socket. Unread bytes of an earlier reply break the silence too, so a
    // caller must first receive all it expects; a silence that holds then also proves that no
    // surplus was sent.
    bool silentFor(int ms)
    {
        pollfd pfd{m_fds[0], POLLIN, 0};
        return ::poll(&pfd, 1, ms) == 0;
    }

private:
    int m_fds[2] = {-1, -1};
    bool m_ok = false;
};

// Recognises the READY (done is false) and DONE units of the streaming dialect: 512 bytes opening
// with C0 DE, the done flag, the command and the command's complement. For ReadSignature, which is
// 4, the bytes 3 and 4 are 04 FB, and their sum is FF.
bool isFraming(const QByteArray& unit, bool done, quint8 command)
{
    return unit.size() == 512 && quint8(unit.at(0)) == 0xC0 && quint8(unit.at(1)) == 0xDE &&
           quint8(unit.at(2)) == (done ? 1 : 0) && quint8(unit.at(3)) == command &&
           quint8(quint8(unit.at(3)) + quint8(unit.at(4))) == 0xFF;
}

// A Game Boy cartridge with a generated image of 32768 bytes and a save of the given size, the
// base that most tests alter for their own case.
ReaderEmulator::CartridgeImage gbCartridge(qsizetype saveSize = 8192)
{
    ReaderEmulator::CartridgeImage cartridge;
    cartridge.platform = ReaderEmulator::Platform::GameBoy;
    cartridge.image = RomGenerator::generate(RomGenerator::Kind::GameBoy);
    QByteArray save(saveSize, '\0');
    // Save bytes run 5, 18, 31 and so on, modulo 256. As 13 is odd, the pattern repeats only after
    // 256 bytes, so a shift by less than that shows up in a comparison.
    for (qsizetype i = 0; i < save.size(); ++i)
        save[i] = char((i * 13 + 5) & 0xFF);
    cartridge.save = save;
    return cartridge;
}

// Reads four bytes, lowest first: 00 80 00 00 gives 32768. The quint8 casts keep a byte of 0x80 or
// more from being sign-extended into the higher ones. The caller must see to it that offset + 3
// lies within the data.
quint32 le32(const QByteArray& data, int offset)
{
    return quint32(quint8(data.at(offset))) | quint32(quint8(data.at(offset + 1))) << 8 |
           quint32(quint8(data.at(offset + 2))) << 16 | quint32(quint8(data.at(offset + 3))) << 24;
}

} // namespace

class TstReaderEmulator : public QObject
{
    Q_OBJECT

private slots:
    void crcMatchesMpeg2CheckValue();
    void commandPacketLayout();
    void abortPacketLayout();
    void legacySignatureDescribesImage();
    void signatureLookupBytesMatchGenerator_data();
    void signatureLookupBytesMatchGenerator();
    void streamingSignatureUsesSizeExponents();
    void missingCartridgeReportsTypeZero();

    void legacyGameReadIsPacedByGoPackets();
    void legacyAbortEndsGameReadAtGoBoundary();
    void legacySaveReadAndWrite();
    void legacyMarkerLandsInChosenPacket();
    void legacyBadCrcIsRecordedAndAcknowledged();
    void legacyGameWriteErasesThenTakesBlocks();
    void slowedSaveWriteStoresEachBlockAsTaken_data();
    void slowedSaveWriteStoresEachBlockAsTaken();

    void streamingSignatureIsFramedByReadyAndDone();
    void streamingAbortDrainsToDone();
    void streamingSaveWriteTakesShortLastBlock();
    void streamingGameWriteReportsEraseThenTakesData();
    void streamingFaultsOmitDoneAndCorruptReady();
    void streamingFlashcartCameraClockAndLed();
    void rebootLeavesSerialMode();
    void dropAndStopFaultsSilenceOneTransaction();
    void rawReplyReplacesOneAnswer();
};

void TstReaderEmulator::crcMatchesMpeg2CheckValue()
{
    QCOMPARE(ReaderEmulator::crc32Mpeg2("123456789"), 0x0376E6E7u);
    // Empty input leaves the start value as it is, which also shows that no final inversion is
    // applied.
    QCOMPARE(ReaderEmulator::crc32Mpeg2(QByteArray()), 0xFFFFFFFFu);
}

void TstReaderEmulator::commandPacketLayout()
{
    const QByteArray packet = ReaderEmulator::commandPacket(ReaderEmulator::ReadSave, 2, 0x00100000, 0x8000);
    QCOMPARE(packet.size(), 64);
    // Command and parameter take one byte each, then address and size follow as little-endian
    // words: 0x00100000 becomes 00 00 10 00, and 0x8000 becomes 00 80 00 00.
    QCOMPARE(packet.left(10), QByteArray::fromHex("02020000100000800000"));
    QCOMPARE(packet.mid(10, 50), QByteArray(50, '\0'));
    // The checksum fills the last four bytes and covers the 60 before it, the zero padding
    // included.
    QCOMPARE(le32(packet, 60), ReaderEmulator::crc32Mpeg2(packet.left(60)));

    // The form with a data block puts 58 bytes right after the command. One zero byte remains
    // before the checksum: 1 + 58 + 1 + 4 = 64.
    const QByteArray block(58, char(0x11));
    const QByteArray withData = ReaderEmulator::commandPacket(ReaderEmulator::UsePeripheral, block);
    QCOMPARE(withData.mid(1, 58), block);
    QCOMPARE(withData.at(59), '\0');
    QCOMPARE(le32(withData, 60), ReaderEmulator::crc32Mpeg2(withData.left(60)));
}

void TstReaderEmulator::abortPacketLayout()
{
    const QByteArray abort = ReaderEmulator::streamAbortPacket();
    QCOMPARE(abort.size(), 64);
    QCOMPARE(abort.left(8), QByteArray("CVNABORT"));
    // Bytes 8 to 15 are the inverted letters: 'C' is 0x43, so byte 8 is 0xBC. With the 48 zeros
    // the packet reaches 64 bytes and carries no checksum.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(quint8(abort.at(8 + i)), quint8(~quint8(abort.at(i))));
    QCOMPARE(abort.mid(16), QByteArray(48, '\0'));
    QCOMPARE(ReaderEmulator::unstableMarker(), QByteArray::fromHex("55DEC0DEDBA11AD5"));
}

// Checks the 256-byte signature field by field. The version numbers differ from one another where
// possible, so that swapped fields are noticed.
void TstReaderEmulator::legacySignatureDescribesImage()
{
    ReaderEmulator::FirmwareVersions firmware;
    firmware.readerMajor = 9;
    firmware.readerMinor = 5;
    firmware.readerPatch = 0;
    firmware.coreMajor = 2;
    firmware.coreMinor = 1;
    firmware.corePatch = 0x80;
    firmware.boardRevision = 3;
    const ReaderEmulator::CartridgeImage cartridge = gbCartridge();
    const QByteArray signature = ReaderEmulator::buildSignature(ReaderEmulator::Dialect::Legacy, cartridge, firmware);
    QCOMPARE(signature.size(), 256);
    // With no legacy firmware number set, byte 0 falls back to the reader's major version; the end
    // of this test sets the number to 7 and finds that instead.
    QCOMPARE(quint8(signature.at(0)), 9);
    QCOMPARE(quint8(signature.at(1)), 0);
    QCOMPARE(quint8(signature.at(2)), 0x20);
    QCOMPARE(quint8(signature.at(3)), 1);
    QCOMPARE(quint8(signature.at(4)), 1);
    // The legacy dialect gives image and save size as plain byte counts;
    // streamingSignatureUsesSizeExponents() shows the other form.
    QCOMPARE(le32(signature, 5), quint32(cartridge.image.size()));
    QCOMPARE(le32(signature, 9), 8192u);
    QCOMPARE(signature.mid(13, 7), RomGenerator::lookupBytes(cartridge.image, RomGenerator::Platform::GameBoy));
    // Reader version 9.5.0, core version 2.1.0x80 and board revision 3, one byte for each part.
    QCOMPARE(signature.mid(26, 7), QByteArray::fromHex("09050002018003"));
    // Stays 0 because this cartridge is no flashcart, so there is no flash size to give.
    QCOMPARE(quint8(signature.at(25)), 0);

    ReaderEmulator::CartridgeImage flash = cartridge;
    flash.flashcart = true;
    flash.flashSize = 4 * 1024 * 1024;
    const QByteArray flashSignature = ReaderEmulator::buildSignature(ReaderEmulator::Dialect::Legacy, flash, firmware);
    // The flashcart flag turns the type byte from 0x20 into 0x21.
    QCOMPARE(quint8(flashSignature.at(2)), 0x21);
    // The flash size is given as a power of two: 4 MiB is 2 to the power of 22.
    QCOMPARE(quint8(flashSignature.at(25)), 22);

    firmware.legacyFirmwareNumber = 7;
    QCOMPARE(quint8(ReaderEmulator::buildSignature(ReaderEmulator::Dialect::Legacy, cartridge, firmware).at(0)), 7);
}

// Several kinds of image share one platform: gb and gbc both report type 0x20, and the two SNES
// layouts both report 0x50. They differ in the header the lookup bytes are read from.
void TstReaderEmulator::signatureLookupBytesMatchGenerator_data()
{
    QTest::addColumn<RomGenerator::Kind>("kind");
    QTest::addColumn<int>("platform");
    QTest::addColumn<int>("typeByte");
    QTest::newRow("gb") << RomGenerator::Kind::GameBoy << int(ReaderEmulator::Platform::GameBoy) << 0x20;
    QTest::newRow("gbc") << RomGenerator::Kind::GameBoyColor << int(ReaderEmulator::Platform::GameBoy) << 0x20;
    QTest::newRow("gba") << RomGenerator::Kind::GameBoyAdvance << int(ReaderEmulator::Platform::GameBoyAdvance) << 0x30;
    QTest::newRow("snes-lorom") << RomGenerator::Kind::SnesLoRom << int(ReaderEmulator::Platform::SuperNintendo)
                                << 0x50;
    QTest::newRow("snes-hirom") << RomGenerator::Kind::SnesHiRom << int(ReaderEmulator::Platform::SuperNintendo)
                                << 0x50;
    QTest::newRow("n64") << RomGenerator::Kind::Nintendo64 << int(ReaderEmulator::Platform::Nintendo64) << 0x60;
}

void TstReaderEmulator::signatureLookupBytesMatchGenerator()
{
    QFETCH(RomGenerator::Kind, kind);
    QFETCH(int, platform);
    QFETCH(int, typeByte);
    ReaderEmulator::CartridgeImage cartridge;
    cartridge.platform = ReaderEmulator::Platform(platform);
    cartridge.image = RomGenerator::generate(kind);
    // Without this, two readings of an empty image could agree and prove nothing.
    QVERIFY(!cartridge.image.isEmpty());
    // Two independent readings of the same header must agree.
    QCOMPARE(ReaderEmulator::lookupBytes(cartridge.platform, cartridge.image),
             RomGenerator::lookupBytes(cartridge.image, RomGenerator::platformOf(kind)));
    QVERIFY(ReaderEmulator::judgeLogo(cartridge.platform, cartridge.image));
    const QByteArray signature = ReaderEmulator::buildSignature(ReaderEmulator::Dialect::Streaming, cartridge, {});
    QCOMPARE(quint8(signature.at(2)), quint8(typeByte));
    // Byte 1 depends on the platform: 1 for the SNES, 2 for the N64 and 0 for the others in the
    // table.
    QCOMPARE(quint8(signature.at(1)), quint8(platform == int(ReaderEmulator::Platform::SuperNintendo) ? 1
                                             : platform == int(ReaderEmulator::Platform::Nintendo64)  ? 2
                                                                                                      : 0));
}

void TstReaderEmulator::streamingSignatureUsesSizeExponents()
{
    ReaderEmulator::CartridgeImage cartridge = gbCartridge(32768);
    // The padding doubles the image to 65536 bytes, 2 to the power of 16, while the save of 32768
    // is 2 to the power of 15. These exponents are expected in bytes 5 and 6.
    cartridge.image = cartridge.image + QByteArray(32768, char(0xFF));
    const QByteArray signature = ReaderEmulator::buildSignature(ReaderEmulator::Dialect::Streaming, cartridge, {});
    QCOMPARE(signature.size(), 512);
    QCOMPARE(quint8(signature.at(5)), 16);
    QCOMPARE(quint8(signature.at(6)), 15);
    // No firmware is passed, so 9.5.0 is the default version; it stands at byte 26 as in the
    // legacy signature.
    QCOMPARE(signature.mid(26, 3), QByteArray::fromHex("090500"));
}

void TstReaderEmulator::missingCartridgeReportsTypeZero()
{
    ReaderEmulator::CartridgeImage cartridge = gbCartridge();
    cartridge.present = false;
    for (auto dialect : {ReaderEmulator::Dialect::Legacy, ReaderEmulator::Dialect::Streaming}) {
        const QByteArray signature = ReaderEmulator::buildSignature(dialect, cartridge, {});
        QCOMPARE(quint8(signature.at(2)), 0);
        // Some byte must differ from zero, so a reader without a cartridge can still be told from
        // an empty reply.
        QVERIFY(signature.count('\0') < signature.size());
    }
}

// Follows a whole legacy read: the command is acknowledged with 64 zero bytes, and then each go
// packet from the host releases one acknowledgement and a run of 64 packets of 256 bytes.
void TstReaderEmulator::legacyGameReadIsPacedByGoPackets()
{
    WireHost host;
    QVERIFY(host.isOk());
    ReaderEmulator reader(ReaderEmulator::Dialect::Legacy);
    const ReaderEmulator::CartridgeImage cartridge = gbCartridge();
    reader.setCartridge(cartridge);
    QVERIFY(reader.start(host.readerFd()));

    const quint32 size = quint32(cartridge.image.size());
    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::ReadGame, 0, size, 8192)));
    QCOMPARE(host.receive(64), QByteArray(64, '\0'));
    QVERIFY2(host.silentFor(100), "game packets came before the go packet");

    QByteArray game;
    // The image of 32768 bytes makes 128 packets and so two runs of 64, each 16384 bytes long.
    for (quint32 run = 0; run < size / 256 / 64; ++run) {
        QVERIFY(host.send(QByteArray(64, '\0')));
        QCOMPARE(host.receive(64), QByteArray(64, '\0'));
        game += host.receive(64 * 256);
    }
    QCOMPARE(game, cartridge.image);
    // The legacy dialect has no closing unit, so nothing may follow the last run.
    QVERIFY(host.silentFor(100));

    QCOMPARE(reader.countCommands(ReaderEmulator::ReadGame), 1);
    QCOMPARE(reader.countPackets(ReaderEmulator::PacketKind::Go), 2);
    const auto packets = reader.hostPackets();
    // The command packet and the two go packets. The offset of a go packet counts the 256-byte
    // packets sent before it: 0 for the first and 64 for the second.
    QCOMPARE(packets.size(), 3);
    QCOMPARE(packets.at(1).offset, 0);
    QCOMPARE(packets.at(2).offset, 64);
    QVERIFY2(reader.protocolViolations().isEmpty(), qPrintable(reader.protocolViolations().join('\n')));
    QVERIFY(reader.waitUntilIdle(2000));
}

void TstReaderEmulator::legacyAbortEndsGameReadAtGoBoundary()
{
    WireHost host;
    ReaderEmulator reader(ReaderEmulator::Dialect::Legacy);
    reader.setCartridge(gbCartridge());
    QVERIFY(reader.start(host.readerFd()));

    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::ReadGame, 0, 32768, 0)));
    QCOMPARE(host.receive(64).size(), 64);
    QVERIFY(host.send(QByteArray(64, '\0')));
    QCOMPARE(host.receive(64 + 64 * 256).size(), 64 + 64 * 256);
    // A packet of 0x55 where the second go packet is due ends the read. It is acknowledged like a
    // go packet, but no data follows.
    QVERIFY(host.send(QByteArray(64, char(0x55))));
    QCOMPARE(host.receive(64), QByteArray(64, '\0'));
    QVERIFY(host.silentFor(100));

    // A new command right after the abort must be answered in full, which shows that the emulator
    // no longer waits for a go packet.
    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::ReadSignature)));
    QCOMPARE(host.receive(64).size(), 64);
    QCOMPARE(host.receive(256), reader.currentSignature());

    QCOMPARE(reader.countPackets(ReaderEmulator::PacketKind::LegacyAbort), 1);
    // The abort came after one run, so 64 packets had been sent and half of the image was left
    // out.
    QCOMPARE(reader.hostPackets().at(2).offset, 64);
    QCOMPARE(reader.commandSequence(), (QList<int>{ReaderEmulator::ReadGame, ReaderEmulator::ReadSignature}));
    QVERIFY(reader.protocolViolations().isEmpty());
}

void TstReaderEmulator::legacySaveReadAndWrite()
{
    WireHost host;
    ReaderEmulator reader(ReaderEmulator::Dialect::Legacy);
    const ReaderEmulator::CartridgeImage cartridge = gbCartridge();
    reader.setCartridge(cartridge);
    QVERIFY(reader.start(host.readerFd()));

    // A save read needs no go packet: the data follow the acknowledgement at once.
    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::ReadSave, 2, 32768, 8192)));
    QCOMPARE(host.receive(64).size(), 64);
    QCOMPARE(host.receive(8192), cartridge.save);

    // 100 bytes: one 64-byte block and one of 36, each acknowledged.
    const QByteArray data(100, char(0x5A));
    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::WriteSave, 2, 32768, 100)));
    QCOMPARE(host.receive(64).size(), 64);
    QVERIFY(host.send(data.left(64)));
    QCOMPARE(host.receive(64).size(), 64);
    QVERIFY(host.send(data.mid(64)));
    QCOMPARE(host.receive(64).size(), 64);
    // Waits until the emulator has finished the write, so that save() is not looked at halfway
    // through.
    QVERIFY(reader.waitUntilIdle(2000));
    QCOMPARE(reader.save().left(100), data);
    // A write shorter than the save replaces its beginning and must leave the other 8092 bytes
    // alone.
    QCOMPARE(reader.save().mid(100), cartridge.save.mid(100));

    // A save below 256 bytes still comes as one whole packet.
    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::ReadSave, 2, 32768, 100)));
    QCOMPARE(host.receive(64).size(), 64);
    QCOMPARE(host.receive(256).left(100), data);
    QVERIFY(host.silentFor(100));
    QVERIFY(reader.protocolViolations().isEmpty());
}

void TstReaderEmulator::legacyMarkerLandsInChosenPacket()
{
    WireHost host;
    ReaderEmulator reader(ReaderEmulator::Dialect::Legacy);
    const ReaderEmulator::CartridgeImage cartridge = gbCartridge();
    reader.setCartridge(cartridge);
    // Set before start(), so the fault is in place when the first command arrives. Offset 778 lies
    // in packet 3, counted from 0, at its byte 10.
    reader.injectUnstableMarker(ReaderEmulator::ReadGame, 3 * 256 + 10);
    QVERIFY(reader.start(host.readerFd()));

    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::ReadGame, 0, 32768, 0)));
    QCOMPARE(host.receive(64).size(), 64);
    QVERIFY(host.send(QByteArray(64, '\0')));
    QCOMPARE(host.receive(64).size(), 64);
    const QByteArray run = host.receive(64 * 256);
    QCOMPARE(run.indexOf(ReaderEmulator::unstableMarker()), 3 * 256 + 10);
    // The three packets before the marked one must come through unchanged.
    QCOMPARE(run.left(3 * 256), cartridge.image.left(3 * 256));
    // One-shot: the next read is clean again.
    QVERIFY(host.send(QByteArray(64, char(0x55))));
    // The acknowledgement of the abort has to be read off, or its 64 bytes would be taken for the
    // answer to the next command.
    QCOMPARE(host.receive(64).size(), 64);
    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::ReadGame, 0, 32768, 0)));
    QCOMPARE(host.receive(64).size(), 64);
    QVERIFY(host.send(QByteArray(64, '\0')));
    QCOMPARE(host.receive(64).size(), 64);
    QCOMPARE(host.receive(64 * 256), cartridge.image.left(64 * 256));
}

void TstReaderEmulator::legacyBadCrcIsRecordedAndAcknowledged()
{
    WireHost host;
    ReaderEmulator reader(ReaderEmulator::Dialect::Legacy);
    reader.setCartridge(gbCartridge());
    QVERIFY(reader.start(host.readerFd()));
    QByteArray packet = ReaderEmulator::commandPacket(ReaderEmulator::ReadSignature);
    // Flips one bit within the checksum itself, so the command bytes are still valid and the
    // mismatch alone makes the packet bad.
    packet[61] = char(packet.at(61) ^ 0x40);
    QVERIFY(host.send(packet));
    QCOMPARE(host.receive(64).size(), 64);
    // The signature must not follow the acknowledgement, since the command is not carried out.
    QVERIFY(host.silentFor(100));
    // A packet with a bad checksum is not counted as a command, but it stays in hostPackets() with
    // crcValid false and is noted as a protocol violation.
    QCOMPARE(reader.countCommands(ReaderEmulator::AnyCommand), 0);
    QCOMPARE(reader.hostPackets().size(), 1);
    QVERIFY(!reader.hostPackets().first().crcValid);
    QCOMPARE(reader.protocolViolations().size(), 1);
}

void TstReaderEmulator::legacyGameWriteErasesThenTakesBlocks()
{
    WireHost host;
    ReaderEmulator reader(ReaderEmulator::Dialect::Legacy);
    ReaderEmulator::CartridgeImage cartridge = gbCartridge();
    cartridge.flashcart = true;
    cartridge.flashSize = 1 << 20;
    reader.setCartridge(cartridge);
    // Asks for two busy reports before the erase ends; the loop below counts them.
    reader.setEraseSequence(ReaderEmulator::defaultEraseSequence(ReaderEmulator::Dialect::Legacy, 2), 5);
    QVERIFY(reader.start(host.readerFd()));

    QByteArray game = RomGenerator::generate(RomGenerator::Kind::GameBoyColor);
    game = game.left(257 * 64); // a go packet before block 0 and before block 256
    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::WriteGame, 0, quint32(game.size()), 0)));
    QCOMPARE(host.receive(64).size(), 64);
    int busy = 0;
    // Reads one 64-byte status after another as long as they open with 33 CC. The first other
    // status marks the end of the erase and is used up here. A time-out gives a short status, and
    // the size check then leaves the test.
    for (;;) {
        const QByteArray status = host.receive(64);
        QCOMPARE(status.size(), 64);
        if (quint8(status.at(0)) == 0x33 && quint8(status.at(1)) == 0xCC) {
            ++busy;
            continue;
        }
        break;
    }
    QCOMPARE(busy, 2);
    for (int block = 0; block < game.size() / 64; ++block) {
        // A go packet comes before each group of 256 blocks, which is 16384 bytes. With 257 blocks
        // the second group holds a single block, so the group border is crossed with little data.
        if (block % 256 == 0) {
            QVERIFY(host.send(QByteArray(64, '\0')));
            QCOMPARE(host.receive(64).size(), 64);
        }
        QVERIFY(host.send(game.mid(block * 64, 64)));
        QCOMPARE(host.receive(64).size(), 64);
    }
    QVERIFY(reader.waitUntilIdle(2000));
    // The written data replace the old image altogether: 16448 bytes remain, not the former 32768
    // with a new beginning.
    QCOMPARE(reader.image(), game);
    QCOMPARE(reader.countPackets(ReaderEmulator::PacketKind::Go), 2);
    QVERIFY2(reader.protocolViolations().isEmpty(), qPrintable(reader.protocolViolations().join('\n')));
    // The rewritten flash reads back with a signature of the new size.
    QCOMPARE(le32(reader.currentSignature(), 5), quint32(game.size()));
}

void TstReaderEmulator::slowedSaveWriteStoresEachBlockAsTaken_data()
{
    QTest::addColumn<ReaderEmulator::Dialect>("dialect");
    QTest::newRow("legacy") << ReaderEmulator::Dialect::Legacy;
    QTest::newRow("streaming") << ReaderEmulator::Dialect::Streaming;
}

// The host sends 8 blocks of a 16-block save at once and then stops: the reader takes one block every 40 ms, storing
// each as it takes it, and the cut write leaves the new blocks over the rest of the old save.
void TstReaderEmulator::slowedSaveWriteStoresEachBlockAsTaken()
{
    QFETCH(ReaderEmulator::Dialect, dialect);
    constexpr int DelayMs = 40;
    WireHost host;
    ReaderEmulator reader(dialect);
    const ReaderEmulator::CartridgeImage cartridge = gbCartridge(1024);
    reader.setCartridge(cartridge);
    reader.setSaveBlockDelay(DelayMs);
    // Shorter than the 8 blocks' wait: the reader's own wait is not taken for a host that stopped.
    reader.setReceiveTimeout(150);
    QVERIFY(reader.start(host.readerFd()));

    const QByteArray data(1024, char(0xC3));
    // Announces 1024 bytes, of which just 512 are sent below.
    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::WriteSave, 2, 32768, 1024)));
    // The legacy dialect opens with a 64-byte acknowledgement, the streaming one with a READY unit
    // of 512 bytes.
    const int opening = dialect == ReaderEmulator::Dialect::Legacy ? 64 : 512;
    QCOMPARE(host.receive(opening).size(), opening);
    QVERIFY(host.send(data.left(8 * 64)));
    QTRY_COMPARE_WITH_TIMEOUT(reader.countPackets(ReaderEmulator::PacketKind::DataBlock), 8, 5000);
    if (dialect == ReaderEmulator::Dialect::Legacy)
        QCOMPARE(host.receive(8 * 64).size(), 8 * 64);

    // The emulator notes the time at which it took each block, so the pace is measured there and
    // not by when the host sent them.
    QList<qint64> taken;
    for (const ReaderEmulator::HostPacket& packet : reader.hostPackets()) {
        if (packet.kind == ReaderEmulator::PacketKind::DataBlock)
            taken.append(packet.receivedAtMs);
    }
    // One millisecond less than the delay is let through, since the times are whole milliseconds
    // and rounding can shorten a gap of 40 to 39.
    for (int i = 1; i < taken.size(); ++i)
        QVERIFY2(taken.at(i) - taken.at(i - 1) >= DelayMs - 1,
                 qPrintable(QString::number(taken.at(i) - taken.at(i - 1))));

    // The message appears once the receive time-out has run out after the eighth block, hence the
    // repeated look instead of a single comparison.
    QTRY_COMPARE_WITH_TIMEOUT(reader.protocolViolations(),
                              QStringList{QStringLiteral("host write stopped after 512 of 1024 bytes")}, 5000);
    // The first 512 bytes are new and the remaining 512 are the old ones, so the cut write neither
    // clears nor undoes anything.
    QCOMPARE(reader.save(), data.left(512) + cartridge.save.mid(512));
}

void TstReaderEmulator::streamingSignatureIsFramedByReadyAndDone()
{
    WireHost host;
    ReaderEmulator reader(ReaderEmulator::Dialect::Streaming);
    reader.setCartridge(gbCartridge());
    QVERIFY(reader.start(host.readerFd()));
    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::ReadSignature)));
    // A streaming answer is READY, the payload in units of 512 bytes, and DONE. The signature
    // fills exactly one unit.
    QVERIFY(isFraming(host.receive(512), false, ReaderEmulator::ReadSignature));
    QCOMPARE(host.receive(512), reader.currentSignature());
    QVERIFY(isFraming(host.receive(512), true, ReaderEmulator::ReadSignature));
    QVERIFY(host.silentFor(100));
}

void TstReaderEmulator::streamingAbortDrainsToDone()
{
    WireHost host;
    ReaderEmulator reader(ReaderEmulator::Dialect::Streaming);
    ReaderEmulator::CartridgeImage cartridge = gbCartridge();
    // Brings the image to 131072 bytes, which is 256 units. At 5 ms a unit the whole read would
    // take more than a second, so the abort arrives well before its end.
    cartridge.image = cartridge.image + QByteArray(96 * 1024, char(0x42));
    reader.setCartridge(cartridge);
    reader.setUnitDelay(5);
    QVERIFY(reader.start(host.readerFd()));

    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::ReadGame, 0, quint32(cartridge.image.size()), 0)));
    QVERIFY(isFraming(host.receive(512), false, ReaderEmulator::ReadGame));
    QCOMPARE(host.receive(512 * 4), cartridge.image.left(512 * 4));
    QVERIFY(host.send(ReaderEmulator::streamAbortPacket()));
    // Counts payload units, starting with the four already read. Units sent before the abort took
    // effect still arrive, and the host has to read past them up to DONE.
    int units = 4;
    bool done = false;
    while (!done) {
        const QByteArray unit = host.receive(512, 3000);
        QCOMPARE(unit.size(), 512);
        done = isFraming(unit, true, ReaderEmulator::ReadGame);
        if (!done)
            ++units;
    }
    // Fewer than 256 units show that the abort really cut the read short and did not just come
    // before a normal end.
    QVERIFY(units < cartridge.image.size() / 512);
    QCOMPARE(reader.countPackets(ReaderEmulator::PacketKind::StreamAbort), 1);

    // The next answer must start exactly at its READY unit; a payload unit left over from the
    // aborted read would shift it.
    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::ReadSignature)));
    QVERIFY(isFraming(host.receive(512), false, ReaderEmulator::ReadSignature));
    QCOMPARE(host.receive(512), reader.currentSignature());
    QVERIFY(isFraming(host.receive(512), true, ReaderEmulator::ReadSignature));
    QVERIFY2(reader.protocolViolations().isEmpty(), qPrintable(reader.protocolViolations().join('\n')));
}

void TstReaderEmulator::streamingSaveWriteTakesShortLastBlock()
{
    WireHost host;
    ReaderEmulator reader(ReaderEmulator::Dialect::Streaming);
    const ReaderEmulator::CartridgeImage cartridge = gbCartridge(1024);
    reader.setCartridge(cartridge);
    QVERIFY(reader.start(host.readerFd()));

    // 300 bytes make four blocks of 64 and one of 44. Unlike in the legacy dialect, the blocks are
    // not acknowledged one by one; DONE answers for all of them.
    const QByteArray data(300, char(0xA5));
    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::WriteSave, 2, 32768, 300)));
    QVERIFY(isFraming(host.receive(512), false, ReaderEmulator::WriteSave));
    for (int offset = 0; offset < data.size(); offset += 64)
        QVERIFY(host.send(data.mid(offset, 64)));
    // DONE comes after the last block has been stored, so the save can be compared without another
    // wait.
    QVERIFY(isFraming(host.receive(512), true, ReaderEmulator::WriteSave));
    QCOMPARE(reader.save().left(300), data);
    QCOMPARE(reader.countPackets(ReaderEmulator::PacketKind::DataBlock), 5);
    QCOMPARE(reader.hostPackets().last().bytes.size(), 300 - 4 * 64);

    // Save of 300 bytes: one whole unit.
    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::ReadSave, 2, 32768, 300)));
    QVERIFY(isFraming(host.receive(512), false, ReaderEmulator::ReadSave));
    // Just the first 300 bytes are compared; the rest of the unit is filling.
    QCOMPARE(host.receive(512).left(300), data);
    QVERIFY(isFraming(host.receive(512), true, ReaderEmulator::ReadSave));
    QVERIFY(reader.protocolViolations().isEmpty());
}

void TstReaderEmulator::streamingGameWriteReportsEraseThenTakesData()
{
    WireHost host;
    ReaderEmulator reader(ReaderEmulator::Dialect::Streaming);
    ReaderEmulator::CartridgeImage cartridge = gbCartridge();
    cartridge.flashcart = true;
    cartridge.flashSize = 1 << 22;
    reader.setCartridge(cartridge);
    reader.setEraseSequence(ReaderEmulator::defaultEraseSequence(ReaderEmulator::Dialect::Streaming, 4), 2);
    QVERIFY(reader.start(host.readerFd()));

    const QByteArray game(100, char(0x3C));
    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::WriteGame, 0, 100, 0)));
    QVERIFY(isFraming(host.receive(512), false, ReaderEmulator::WriteGame));
    QList<int> phases;
    // Erase reports are 64 bytes long and open with EE, followed by the phase. A first byte of 00
    // tells the host that the data may be sent.
    for (;;) {
        const QByteArray status = host.receive(64);
        QCOMPARE(status.size(), 64);
        if (quint8(status.at(0)) == 0x00)
            break;
        QCOMPARE(quint8(status.at(0)), 0xEE);
        phases.append(status.at(1));
    }
    // One report of phase 2 and then four of phase 3, matching the 4 passed to
    // defaultEraseSequence().
    QCOMPARE(phases, (QList<int>{2, 3, 3, 3, 3}));
    QVERIFY(host.send(game.left(64)));
    QVERIFY(host.send(game.mid(64)));
    QVERIFY(isFraming(host.receive(512), true, ReaderEmulator::WriteGame));
    QCOMPARE(reader.image(), game);

    // A failing erase ends the transaction without data.
    reader.setEraseSequence(ReaderEmulator::defaultEraseSequence(ReaderEmulator::Dialect::Streaming, 1, true), 1);
    // Two reports of progress come first, then 55 AA for the failure. DONE still closes the
    // transaction, so the host must not send data in between.
    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::WriteGame, 0, 100, 0)));
    QVERIFY(isFraming(host.receive(512), false, ReaderEmulator::WriteGame));
    QCOMPARE(quint8(host.receive(64).at(0)), 0xEE);
    QCOMPARE(quint8(host.receive(64).at(0)), 0xEE);
    QCOMPARE(host.receive(64).left(2), QByteArray::fromHex("55AA"));
    QVERIFY(isFraming(host.receive(512), true, ReaderEmulator::WriteGame));

    // An erase that never ends is stopped by the abort packet, and the reader closes with DONE.
    reader.setEraseSequence({ReaderEmulator::defaultEraseSequence(ReaderEmulator::Dialect::Streaming, 0).first()}, 1);
    // The sequence now holds just its first step: one report is sent, and then neither an end nor
    // a failure follows.
    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::WriteGame, 0, 100, 0)));
    QVERIFY(isFraming(host.receive(512), false, ReaderEmulator::WriteGame));
    QCOMPARE(quint8(host.receive(64).at(0)), 0xEE);
    // The emulator is now waiting inside the erase, so the DONE read below can be due to nothing
    // but the abort.
    QVERIFY(host.silentFor(100));
    QVERIFY(host.send(ReaderEmulator::streamAbortPacket()));
    QVERIFY(isFraming(host.receive(512), true, ReaderEmulator::WriteGame));
    // Neither the failed nor the aborted erase counts as a mistake of the host.
    QVERIFY2(reader.protocolViolations().isEmpty(), qPrintable(reader.protocolViolations().join('\n')));
}

void TstReaderEmulator::streamingFaultsOmitDoneAndCorruptReady()
{
    WireHost host;
    ReaderEmulator reader(ReaderEmulator::Dialect::Streaming);
    const ReaderEmulator::CartridgeImage cartridge = gbCartridge(4096);
    reader.setCartridge(cartridge);
    reader.omitDone(ReaderEmulator::ReadSave);
    reader.corruptReady(ReaderEmulator::ReadSignature);
    // Offset 1532 leaves four bytes of the 8-byte marker at the end of unit 2 and puts four at the
    // start of unit 3, so a search within single units would miss it.
    reader.injectUnstableMarker(ReaderEmulator::ReadSave, 1024 + 508);
    QVERIFY(reader.start(host.readerFd()));

    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::ReadSave, 2, 32768, 4096)));
    QVERIFY(isFraming(host.receive(512), false, ReaderEmulator::ReadSave));
    const QByteArray save = host.receive(4096);
    QCOMPARE(save.size(), 4096);
    // Straddles units 2 and 3.
    QCOMPARE(save.indexOf(ReaderEmulator::unstableMarker()), 1024 + 508);
    // All 4096 bytes have been read, so a DONE unit would be the next thing to arrive.
    QVERIFY2(host.silentFor(200), "DONE was sent although it was to be left out");

    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::ReadSignature)));
    const QByteArray ready = host.receive(512);
    QVERIFY(!isFraming(ready, false, ReaderEmulator::ReadSignature));
    // The first four bytes are intact, so it is the complement in byte 4 that makes isFraming()
    // refuse this unit.
    QCOMPARE(ready.left(4), QByteArray::fromHex("C0DE0004"));
    // The signature and DONE still follow in their normal places, so a corrupted READY does not
    // shift the stream.
    QCOMPARE(host.receive(512).size(), 512);
    QVERIFY(isFraming(host.receive(512), true, ReaderEmulator::ReadSignature));
}

// Sends the commands with their own payload shapes one after another over one connection; a byte
// too many or too few in one answer would upset the framing of the next.
void TstReaderEmulator::streamingFlashcartCameraClockAndLed()
{
    WireHost host;
    ReaderEmulator reader(ReaderEmulator::Dialect::Streaming);
    ReaderEmulator::CartridgeImage cartridge = gbCartridge();
    cartridge.flashcart = true;
    cartridge.flashSize = 1 << 21;
    cartridge.rtc = QByteArray::fromHex("0102030405060708");
    reader.setCartridge(cartridge);
    QVERIFY(reader.start(host.readerFd()));

    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::DetectFlashcart)));
    QVERIFY(isFraming(host.receive(512), false, ReaderEmulator::DetectFlashcart));
    // The first byte is the flashcart type 0x21 and the second is 0x15, which is 21, the exponent
    // of the 2 MiB flash size.
    QCOMPARE(host.receive(512).left(4), QByteArray::fromHex("21150100"));
    QVERIFY(isFraming(host.receive(512), true, ReaderEmulator::DetectFlashcart));

    // The first and last of the 58 bytes are marked, so a block that is shifted or cut on its way
    // would not compare equal.
    QByteArray capture(58, '\0');
    capture[0] = char(0x34);
    capture[57] = char(0x77);
    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::UsePeripheral, capture)));
    QVERIFY(isFraming(host.receive(512), false, ReaderEmulator::UsePeripheral));
    // The camera frame is seven units long, 3584 bytes in all.
    QCOMPARE(host.receive(7 * 512), ReaderEmulator::testCameraFrame());
    QVERIFY(isFraming(host.receive(512), true, ReaderEmulator::UsePeripheral));
    QCOMPARE(reader.lastCaptureBlock(), capture);

    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::ReadRTC)));
    QVERIFY(isFraming(host.receive(512), false, ReaderEmulator::ReadRTC));
    // Eight clock bytes and then a zero: the rest of the unit is not taken from the cartridge's
    // clock.
    QCOMPARE(host.receive(512).left(9), QByteArray::fromHex("010203040506070800"));
    QVERIFY(isFraming(host.receive(512), true, ReaderEmulator::ReadRTC));

    // The clock block is 64 bytes, eight of them set. It follows READY as a packet of its own, not
    // inside the command packet.
    const QByteArray clock = QByteArray(8, char(0x09)) + QByteArray(56, '\0');
    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::WriteRTC)));
    QVERIFY(isFraming(host.receive(512), false, ReaderEmulator::WriteRTC));
    QVERIFY(host.send(clock));
    QVERIFY(isFraming(host.receive(512), true, ReaderEmulator::WriteRTC));
    QCOMPARE(reader.lastClockWrite(), clock);

    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::SettingsWriteLed)));
    QVERIFY(isFraming(host.receive(512), false, ReaderEmulator::SettingsWriteLed));
    // The emulator takes six blocks of 32 bytes before it sends DONE; with one block fewer the
    // check below would time out.
    for (int i = 0; i < 6; ++i)
        QVERIFY(host.send(QByteArray(32, '\0')));
    QVERIFY(isFraming(host.receive(512), true, ReaderEmulator::SettingsWriteLed));
    QCOMPARE(reader.lastLedBlocks().size(), 6);

    // These commands carry no data either way, so DONE follows READY directly.
    for (quint8 command : {ReaderEmulator::StartPeripheral, ReaderEmulator::FactoryReset}) {
        QVERIFY(host.send(ReaderEmulator::commandPacket(command)));
        QVERIFY(isFraming(host.receive(512), false, command));
        QVERIFY(isFraming(host.receive(512), true, command));
    }
    // Checked after the factory reset, which therefore leaves the started peripheral running.
    QVERIFY(reader.isPeripheralRunning());
    QVERIFY2(reader.protocolViolations().isEmpty(), qPrintable(reader.protocolViolations().join('\n')));
}

void TstReaderEmulator::rebootLeavesSerialMode()
{
    for (auto dialect : {ReaderEmulator::Dialect::Legacy, ReaderEmulator::Dialect::Streaming}) {
        WireHost host;
        ReaderEmulator reader(dialect);
        reader.setCartridge(gbCartridge());
        // Atomic because receive() blocks without an event loop, so the emulator, and with it the
        // handler, has to work on another thread. -1 stands for no call yet.
        std::atomic<int> rebootedWith{-1};
        reader.setRebootHandler([&rebootedWith](int command) { rebootedWith = command; });
        QVERIFY(reader.start(host.readerFd()));
        QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::RebootAppDfu)));
        // The legacy dialect acknowledges the reboot command first. The streaming one sends no
        // READY; if it did, the silence checked below would be broken.
        if (dialect == ReaderEmulator::Dialect::Legacy)
            QCOMPARE(host.receive(64).size(), 64);
        QTRY_COMPARE(rebootedWith.load(), int(ReaderEmulator::RebootAppDfu));
        QVERIFY(reader.hasRebooted());
        // The write still succeeds because the host holds both ends of the socket open, but the
        // emulator no longer answers.
        QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::ReadSignature)));
        QVERIFY(host.silentFor(150));
    }
}

void TstReaderEmulator::dropAndStopFaultsSilenceOneTransaction()
{
    WireHost host;
    ReaderEmulator reader(ReaderEmulator::Dialect::Streaming);
    const ReaderEmulator::CartridgeImage cartridge = gbCartridge();
    reader.setCartridge(cartridge);
    reader.dropReply(ReaderEmulator::ReadSignature);
    // READY and three units are sent, and then the read stops without DONE.
    reader.stopAfterUnits(ReaderEmulator::ReadGame, 3);
    QVERIFY(reader.start(host.readerFd()));

    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::ReadSignature)));
    // The dropped command gets no READY either, so a host sees nothing but its own time-out.
    QVERIFY(host.silentFor(150));
    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::ReadGame, 0, 32768, 0)));
    QVERIFY(isFraming(host.receive(512), false, ReaderEmulator::ReadGame));
    QCOMPARE(host.receive(3 * 512), cartridge.image.left(3 * 512));
    QVERIFY(host.silentFor(150));
    // The drain's abort changes nothing; the next command is answered in full.
    QVERIFY(host.send(ReaderEmulator::streamAbortPacket()));
    QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::ReadSignature)));
    QVERIFY(isFraming(host.receive(512), false, ReaderEmulator::ReadSignature));
    QCOMPARE(host.receive(512), reader.currentSignature());
    QVERIFY(isFraming(host.receive(512), true, ReaderEmulator::ReadSignature));
    // The dropped command is still on record, so a test can tell a request left unanswered from
    // one that was not sent.
    QCOMPARE(reader.commandSequence(),
             (QList<int>{ReaderEmulator::ReadSignature, ReaderEmulator::ReadGame, ReaderEmulator::ReadSignature}));
}

void TstReaderEmulator::rawReplyReplacesOneAnswer()
{
    for (auto dialect : {ReaderEmulator::Dialect::Legacy, ReaderEmulator::Dialect::Streaming}) {
        WireHost host;
        ReaderEmulator reader(dialect);
        reader.setCartridge(gbCartridge());
        // The four bytes are the start of a READY unit for ReadSignature. They are sent alone,
        // without the normal acknowledgement or framing around them.
        reader.replyWith(ReaderEmulator::ReadSignature, QByteArray::fromHex("C0DE0004"));
        QVERIFY(reader.start(host.readerFd()));
        QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::ReadSignature)));
        QCOMPARE(host.receive(4), QByteArray::fromHex("C0DE0004"));
        QVERIFY(host.silentFor(150));
        QVERIFY(host.send(ReaderEmulator::commandPacket(ReaderEmulator::ReadSignature)));
        // The second request gets the normal answer again, which shows that the scripted reply was
        // used up by the first.
        const int ackOrReady = dialect == ReaderEmulator::Dialect::Legacy ? 64 : 512;
        QCOMPARE(host.receive(ackOrReady).size(), ackOrReady);
        QCOMPARE(host.receive(reader.currentSignature().size()), reader.currentSignature());
    }
}

QTEST_GUILESS_MAIN(TstReaderEmulator)
#include "tst_readeremulator.moc"
