// test-labels: unit
#include "device/SerialCommandPacket.h"
#include "services/util.h"

#include <QTest>

// Builds 64-byte command packets and checks them byte by byte: the command in byte 0, the payload
// from byte 1 and a little-endian CRC-32 of the first 60 bytes in bytes 60 to 63. Expected bytes
// are written out as literals or computed with util::crc32, so the builder is not compared with
// itself. The last case covers the little-endian helpers at the edge of a buffer.
class TestSerialCommandPacket : public QObject
{
    Q_OBJECT

private slots:
    void readSavePacketLaysOutChipAndSizesLittleEndian()
    {
        const QByteArray packet =
            SerialCommandPacket::build(DeviceProperties::ReadSave, CartridgeProperties::Chip::SRAM, 0x00100000, 0x8000);
        QCOMPARE(packet.size(), 64);
        // Command 02 and chip 02 come first, then 0x00100000 as 00 00 10 00 and 0x8000 as 00 80 00
        // 00.
        QCOMPARE(packet.left(10), QByteArray::fromHex("02020000100000800000"));
        QCOMPARE(packet.mid(10, 50), QByteArray(50, '\0'));
        const uint32_t crc = util::crc32(packet.constData(), 60);
        QCOMPARE(uint8_t(packet[60]), uint8_t(crc & 0xFF));
        QCOMPARE(uint8_t(packet[63]), uint8_t(crc >> 24));
        QVERIFY(SerialCommandPacket::hasValidCrc(packet));
    }

    void bareCommandIsIdleWithZeros()
    {
        const QByteArray packet = SerialCommandPacket::build(DeviceProperties::Idle);
        QCOMPARE(uint8_t(packet[0]), uint8_t(0xFF));
        QCOMPARE(packet.mid(1, 59), QByteArray(59, '\0'));
        QVERIFY(SerialCommandPacket::hasValidCrc(packet));
    }

    void dataFormCarriesBlockAndLeavesByte59Zero()
    {
        // 58 bytes fill bytes 1 to 58. The values 1 to 58 are distinct and nonzero, so a shifted
        // or shortened copy shows up.
        QByteArray block(58, '\0');
        for (int i = 0; i < block.size(); ++i)
            block[i] = char(i + 1);
        const QByteArray packet = SerialCommandPacket::buildWithData(DeviceProperties::UsePeripheral, block);
        QCOMPARE(packet.size(), 64);
        QCOMPARE(uint8_t(packet[0]), uint8_t(18));
        QCOMPARE(packet.mid(1, 58), block);
        QCOMPARE(packet[59], '\0');
        QVERIFY(SerialCommandPacket::hasValidCrc(packet));
    }

    void dataFormRefusesBlockThatWouldReachTheCrc()
    {
        // 60 bytes would occupy bytes 1 to 60 and overwrite the first CRC byte. 59 end exactly at
        // byte 59, so that is the largest block accepted.
        QVERIFY(SerialCommandPacket::buildWithData(DeviceProperties::UsePeripheral, QByteArray(60, 'x')).isEmpty());
        QCOMPARE(SerialCommandPacket::buildWithData(DeviceProperties::UsePeripheral, QByteArray(59, 'x')).size(), 64);
    }

    void corruptedPacketFailsCrcCheck()
    {
        QByteArray packet =
            SerialCommandPacket::build(DeviceProperties::ReadGame, CartridgeProperties::Chip::None, 32768, 8192);
        packet[3] = char(packet[3] ^ 0x01);
        QVERIFY(!SerialCommandPacket::hasValidCrc(packet));
        QVERIFY(!SerialCommandPacket::hasValidCrc(packet.left(63)));
    }

    void littleEndianHelpersStayInsideTheBuffer()
    {
        QByteArray bytes(4, '\0');
        SerialCommandPacket::writeLe32(bytes, 0, 0x11223344);
        QCOMPARE(bytes, QByteArray::fromHex("44332211"));
        QCOMPARE(SerialCommandPacket::readLe32(bytes, 0), 0x11223344u);
        // Four bytes from offset 2 would end at 6 in a buffer of 4. The write must change nothing,
        // not even the two bytes that would fit, and the read from offset 1 gives 0.
        SerialCommandPacket::writeLe32(bytes, 2, 0xFFFFFFFF);
        QCOMPARE(bytes, QByteArray::fromHex("44332211"));
        QCOMPARE(SerialCommandPacket::readLe32(bytes, 1), 0u);
    }
};

QTEST_GUILESS_MAIN(TestSerialCommandPacket)
#include "tst_serialcommandpacket.moc"
