// test-labels: unit
#include "emulation/RAController.h"

#include <QTest>

#include <libretro.h>

// The controller's memory reads, through the reader the host gives it, with no host behind it.
class TstRAControllerMemory : public QObject
{
    Q_OBJECT

private slots:
    void memoryIsReadThroughTheHostReader_data();
    void memoryIsReadThroughTheHostReader();
    void memoryReadWithoutReaderOrRegionFindsNothing_data();
    void memoryReadWithoutReaderOrRegionFindsNothing();
};

void TstRAControllerMemory::memoryIsReadThroughTheHostReader_data()
{
    // QTest checks the type of each value in a row against its column, and libretro's memory ids
    // are plain int macros, so the rows cast them to unsigned.
    QTest::addColumn<unsigned>("memoryId");
    QTest::addColumn<QByteArray>("region");

    QTest::newRow("system RAM") << unsigned(RETRO_MEMORY_SYSTEM_RAM) << QByteArray("01234567");
    QTest::newRow("save RAM") << unsigned(RETRO_MEMORY_SAVE_RAM) << QByteArray("ab");
    QTest::newRow("video RAM") << unsigned(RETRO_MEMORY_VIDEO_RAM) << QByteArray(4096, 'v');
}

void TstRAControllerMemory::memoryIsReadThroughTheHostReader()
{
    QFETCH(unsigned, memoryId);
    QFETCH(QByteArray, region);

    // Holds each id the reader is asked for, so a wrong id or a second question fails the
    // comparison.
    QList<unsigned> askedIds;
    RAController controller;
    controller.setMemoryReader([&](unsigned id) {
        askedIds.append(id);
        // data() detaches the fetched copy from the row's shared bytes on its first call.
        // constData() is read after that, so both give the same address and the test can compare
        // pointers, not only contents.
        return QPair<qulonglong, void*>(region.size(), region.data());
    });

    const rc_libretro_core_memory_info_t info = controller.memoryInfo(memoryId);
    // Compared before the static callback runs, so the list covers memoryInfo() alone.
    QCOMPARE(askedIds, QList<unsigned>{memoryId});
    QCOMPARE(info.size, size_t(region.size()));
    QCOMPARE(static_cast<const void*>(info.data), static_cast<const void*>(region.constData()));
    // The library's region callback answers for the same controller.
    rc_libretro_core_memory_info_t throughCallback{};
    RAController::getMemoryInfo(memoryId, &throughCallback);
    QCOMPARE(throughCallback.size, info.size);
    QCOMPARE(throughCallback.data, info.data);
}

void TstRAControllerMemory::memoryReadWithoutReaderOrRegionFindsNothing_data()
{
    QTest::addColumn<bool>("wired");
    QTest::addColumn<qulonglong>("size");
    QTest::addColumn<bool>("hasAddress");

    QTest::newRow("no reader") << false << qulonglong(0) << false;
    QTest::newRow("no region") << true << qulonglong(0) << false;
    // Half an answer counts as none: the reader returns 4 bytes at a null address, and the
    // expected result is null with size 0. The next row is the opposite half.
    QTest::newRow("size without address") << true << qulonglong(4) << false;
    QTest::newRow("address without size") << true << qulonglong(0) << true;
}

void TstRAControllerMemory::memoryReadWithoutReaderOrRegionFindsNothing()
{
    QFETCH(bool, wired);
    QFETCH(qulonglong, size);
    QFETCH(bool, hasAddress);

    uint8_t region[4] = {1, 2, 3, 4};
    RAController controller;
    // In the "no reader" row setMemoryReader() is not called at all, so size and hasAddress have
    // no effect there.
    if (wired)
        controller.setMemoryReader(
            [&](unsigned) { return QPair<qulonglong, void*>(size, hasAddress ? region : nullptr); });

    const rc_libretro_core_memory_info_t info = controller.memoryInfo(RETRO_MEMORY_SAVE_RAM);
    QCOMPARE(info.data, nullptr);
    QCOMPARE(info.size, size_t(0));
    // Starts out filled with a real address and size 4, so a callback that left the struct
    // untouched would fail the two checks below.
    rc_libretro_core_memory_info_t throughCallback{region, 4};
    RAController::getMemoryInfo(RETRO_MEMORY_SAVE_RAM, &throughCallback);
    QCOMPARE(throughCallback.data, nullptr);
    QCOMPARE(throughCallback.size, size_t(0));
    // There is nothing to compare here: the check is that a null result pointer is tolerated.
    RAController::getMemoryInfo(RETRO_MEMORY_SAVE_RAM, nullptr);
}

QTEST_GUILESS_MAIN(TstRAControllerMemory)
#include "tst_racontrollermemory.moc"
