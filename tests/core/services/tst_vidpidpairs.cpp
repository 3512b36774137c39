// test-labels: unit
#include "services/VidPidPairs.h"

#include <QMetaType>
#include <QObject>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cstring>

// Checks the lookup tables keyed by vendor and product id, the memory layout and ordering of those
// keys, the marker bytes, and how Pid behaves as a Qt meta type. The table tests build keys and
// read the shared maps directly, so they need no device and no set order. The last test joins the
// two small helper objects across threads: the sender's signal is queued to a receiver living on a
// worker thread, which records the value and the thread it ran on for the test to compare.
class PidSender : public QObject
{
    Q_OBJECT
signals:
    void onPid(VidPidPairs::Pid pid);
};

class PidReceiver : public QObject
{
    Q_OBJECT
public:
    // Atomic because the slot writes on the worker thread while the test polls from its own.
    std::atomic<int> received{0};
    std::atomic<QThread*> receivedOn{nullptr};
public slots:
    void handlePid(VidPidPairs::Pid pid)
    {
        received = pid;
        receivedOn = QThread::currentThread();
    }
};

class TestVidPidPairs : public QObject
{
    Q_OBJECT

private slots:
    void bothGbReadersShareDeviceTypeButNotProductName()
    {
        const VidPidPairs::VidPid gb(VidPidPairs::VendorId, VidPidPairs::GbTessik);
        const VidPidPairs::VidPid legacy(VidPidPairs::LegacyVendorId, VidPidPairs::LegacyGbTessik);
        QCOMPARE(VidPidPairs::deviceTypes.value(gb), QStringLiteral("gb-tessik"));
        QCOMPARE(VidPidPairs::deviceTypes.value(legacy), QStringLiteral("gb-tessik"));
        QCOMPARE(VidPidPairs::shortProductNames.value(gb), QStringLiteral("GB"));
        QCOMPARE(VidPidPairs::shortProductNames.value(legacy), QStringLiteral("GB"));
        QCOMPARE(VidPidPairs::productNames.value(gb), QStringLiteral("GB Tessik"));
        QCOMPARE(VidPidPairs::productNames.value(legacy), QStringLiteral("GB Tessik (legacy)"));
        QCOMPARE(VidPidPairs::productNames.value({VidPidPairs::VendorId, VidPidPairs::N64Tessik}),
                 QStringLiteral("64 Tessik"));
        QCOMPARE(VidPidPairs::deviceTypes.value({VidPidPairs::VendorId, VidPidPairs::N64Tessik}),
                 QStringLiteral("n64-tessik"));
    }

    void productIdUnderTheOtherVendorIsUnknown()
    {
        const VidPidPairs::VidPid wrongVendor(VidPidPairs::LegacyVendorId, VidPidPairs::GbTessik);
        // Asks contains() because value() would answer an unknown key with an empty string instead
        // of showing that it is absent.
        QVERIFY(!VidPidPairs::productNames.contains(wrongVendor));
        QVERIFY(!VidPidPairs::deviceTypes.contains(wrongVendor));
        QVERIFY(!VidPidPairs::shortProductNames.contains(wrongVendor));
    }

    void keysOrderByVendorThenProduct()
    {
        const QList<VidPidPairs::VidPid> keys = VidPidPairs::productNames.keys();
        const QList<VidPidPairs::VidPid> expected{
            {0x16D0, 0x123D}, {0x16D0, 0x123E}, {0x16D0, 0x134D}, {0x1D50, 0x6018}};
        // Compared first so that at(i) below stays in range for both lists.
        QCOMPARE(keys.size(), expected.size());
        for (int i = 0; i < keys.size(); ++i)
            QVERIFY(keys.at(i) == expected.at(i));
        // Tells vendor-first ordering from comparing the raw 32 bits: on a little-endian machine
        // these keys read as 0xFFFF16D0 and 0x00011D50, which would sort the other way round.
        QVERIFY(VidPidPairs::VidPid(0x16D0, 0xFFFF) < VidPidPairs::VidPid(0x1D50, 0x0001));
    }

    void vendorIdOccupiesTheLowBytes()
    {
        const VidPidPairs::VidPid key(0x16D0, 0x123D);
        quint32 raw = 0;
        static_assert(sizeof(key) == sizeof(raw));
        std::memcpy(&raw, &key, sizeof(raw));
        // With the vendor in the first two bytes, a little-endian read gives product 0x123D above
        // vendor 0x16D0. Other byte orders give another number, so the value is checked only here.
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
            QCOMPARE(raw, quint32(0x123D16D0));
    }

    void unstableConnectionMarkerBytes()
    {
        QCOMPARE(VidPidPairs::unstableConnectionMarker.size(), 8);
        // The casts matter where char is signed: 0xD5 would otherwise widen to a negative number.
        QCOMPARE(quint8(VidPidPairs::unstableConnectionMarker.front()), quint8(0x55));
        QCOMPARE(quint8(VidPidPairs::unstableConnectionMarker.back()), quint8(0xD5));
        QCOMPARE(VidPidPairs::unstableConnectionMarker, QByteArray::fromHex("55DEC0DEDBA11AD5"));
    }

    void pidIsAnUnsignedTwoByteMetaType()
    {
        static_assert(sizeof(VidPidPairs::Pid) == 2);
        const QMetaType type = QMetaType::fromType<VidPidPairs::Pid>();
        QCOMPARE(QByteArray(type.name()), QByteArray("VidPidPairs::Pid"));
        QCOMPARE(type.sizeOf(), qsizetype(2));
        QVERIFY(type.flags().testFlag(QMetaType::IsEnumeration));
        QVERIFY(type.flags().testFlag(QMetaType::IsUnsignedEnumeration));
        QCOMPARE(QMetaType::fromName("VidPidPairs::Pid"), type);
    }

    void pidTravelsThroughAQueuedConnection()
    {
        QThread worker;
        PidSender sender;
        PidReceiver receiver;
        receiver.moveToThread(&worker);
        // The string form matches the parameter type by its written name, and a queued call needs
        // that meta type to store the argument until delivery.
        QVERIFY(connect(&sender, SIGNAL(onPid(VidPidPairs::Pid)), &receiver, SLOT(handlePid(VidPidPairs::Pid)),
                        Qt::QueuedConnection));
        worker.start();
        emit sender.onPid(VidPidPairs::N64Tessik);
        QTRY_COMPARE_WITH_TIMEOUT(receiver.received.load(), int(VidPidPairs::N64Tessik), 30000);
        QCOMPARE(receiver.receivedOn.load(), &worker);
        // Ends the thread before the locals are destroyed, since destroying a running QThread
        // aborts the process.
        worker.quit();
        QVERIFY(worker.wait(30000));
    }
};

QTEST_GUILESS_MAIN(TestVidPidPairs)
#include "tst_vidpidpairs.moc"
