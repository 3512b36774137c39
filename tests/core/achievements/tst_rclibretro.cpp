// test-labels: unit
#include "achievements/rc_libretro.h"

#include <rcheevos/rc_consoles.h>

#include <QTest>

#include <cstring>
#include <vector>

namespace {

// These sit at file scope because coreMemory receives only an id and an output struct, so it has
// no other way to reach a test's buffers.
std::vector<uint8_t> g_systemRam;
std::vector<uint8_t> g_saveRam;

// Stands in for the core's memory query. An id other than system or save RAM, or a buffer that is
// still empty, is answered with a null pointer and size 0.
void coreMemory(uint32_t id, rc_libretro_core_memory_info_t* info)
{
    std::vector<uint8_t>* source = id == RETRO_MEMORY_SYSTEM_RAM ? &g_systemRam
                                   : id == RETRO_MEMORY_SAVE_RAM ? &g_saveRam
                                                                 : nullptr;
    info->data = source && !source->empty() ? source->data() : nullptr;
    info->size = source ? source->size() : 0;
}

// Values wrap at 256: seed 1 gives 1, 8, 15 and so on. As 7 is odd, a sequence repeats only after
// 256 bytes, so a read that is off by a few bytes shows up as a mismatch.
std::vector<uint8_t> pattern(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

} // namespace

class TestRcLibretro : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and data row, so RAM filled by one test can't
    // leak into the next.
    void init();
    void mapsTheCoreMemoryMap();
    void readsNeverLeaveARegion_data();
    void readsNeverLeaveARegion();
    void fallsBackToSystemAndSaveRam();
    void keepsAtMostThirtyTwoRegions();
    void refusesWithoutAnyMemory();
};

void TestRcLibretro::init()
{
    g_systemRam.clear();
    g_saveRam.clear();
}

// Every test reads through rc_libretro_memory_read, which only our object defines: the link then takes our
// rc_libretro_memory_init with it, and a stray pull of the packaged archive's object of that name would fail the link
// as a duplicate instead of mixing the two.

// Game Boy Advance: the first console region is the 32 KiB at 0x3000000, the second the 256 KiB at 0x2000000.
void TestRcLibretro::mapsTheCoreMemoryMap()
{
    std::vector<uint8_t> iwram = pattern(0x8000, 1);
    // The extra 0x10 bytes keep offset plus length inside the buffer.
    std::vector<uint8_t> ewram = pattern(0x40000 + 0x10, 2);
    retro_memory_descriptor descriptors[2] = {};
    descriptors[0].ptr = ewram.data();
    descriptors[0].offset = 0x10;
    // The descriptors are deliberately not in console order: this one comes first here but must
    // end up as region 1.
    descriptors[0].start = 0x2000000;
    descriptors[0].len = 0x40000;
    descriptors[1].ptr = iwram.data();
    descriptors[1].start = 0x3000000;
    descriptors[1].len = 0x8000;
    const retro_memory_map map{descriptors, 2};

    rc_libretro_memory_regions_t regions;
    QVERIFY(rc_libretro_memory_init(&regions, &map, coreMemory, RC_CONSOLE_GAMEBOY_ADVANCE));
    QCOMPARE(regions.count, 2u);
    QCOMPARE(regions.data[0], iwram.data());
    QCOMPARE(regions.size[0], size_t(0x8000));
    QCOMPARE(regions.data[1], ewram.data() + 0x10);
    QCOMPARE(regions.size[1], size_t(0x40000));
    QCOMPARE(regions.total_size, size_t(0x48000));

    uint8_t bytes[4] = {};
    QCOMPARE(rc_libretro_memory_read(&regions, 0x10, bytes, 4), 4u);
    QVERIFY(std::memcmp(bytes, iwram.data() + 0x10, 4) == 0);
    // Read addresses are flat offsets across the regions, not console addresses. 0x8004 lies 4
    // bytes into the second region, which itself starts 0x10 into ewram, hence index 0x14.
    QCOMPARE(rc_libretro_memory_read(&regions, 0x8004, bytes, 2), 2u);
    QVERIFY(std::memcmp(bytes, ewram.data() + 0x14, 2) == 0);
    QCOMPARE(rc_libretro_memory_find(&regions, 0x8000), ewram.data() + 0x10);
    rc_libretro_memory_destroy(&regions);
    QCOMPARE(regions.count, 0u);
}

void TestRcLibretro::readsNeverLeaveARegion_data()
{
    QTest::addColumn<uint32_t>("address");
    QTest::addColumn<uint32_t>("expected");
    QTest::newRow("inside") << 0x7ff0u << 4u;
    // Four bytes are requested, but only 0x7ffe and 0x7fff remain in the first region. The read
    // must stop there rather than continue into the second.
    QTest::newRow("two before the end of the first") << 0x7ffeu << 2u;
    // The regions add up to 0x8000 + 0x40000 = 0x48000 bytes, so 0x47fff is the last valid
    // address.
    QTest::newRow("last byte of the second") << 0x47fffu << 1u;
    QTest::newRow("past every region") << 0x48000u << 0u;
}

void TestRcLibretro::readsNeverLeaveARegion()
{
    QFETCH(uint32_t, address);
    QFETCH(uint32_t, expected);
    std::vector<uint8_t> iwram = pattern(0x8000, 3);
    std::vector<uint8_t> ewram = pattern(0x40000, 4);
    retro_memory_descriptor descriptors[2] = {};
    descriptors[0].ptr = iwram.data();
    descriptors[0].start = 0x3000000;
    descriptors[0].len = 0x8000;
    descriptors[1].ptr = ewram.data();
    descriptors[1].start = 0x2000000;
    descriptors[1].len = 0x40000;
    const retro_memory_map map{descriptors, 2};
    rc_libretro_memory_regions_t regions;
    QVERIFY(rc_libretro_memory_init(&regions, &map, coreMemory, RC_CONSOLE_GAMEBOY_ADVANCE));

    uint8_t bytes[8];
    // The buffer is larger than the 4 bytes requested and pre-filled, so the loop below can detect
    // a write beyond the returned count.
    std::memset(bytes, 0xEE, sizeof(bytes));
    QCOMPARE(rc_libretro_memory_read(&regions, address, bytes, 4), expected);
    for (uint32_t i = expected; i < sizeof(bytes); ++i)
        QCOMPARE(bytes[i], uint8_t(0xEE));
}

// Super Nintendo: 128 KiB of system RAM, then 128 KiB of cartridge RAM of which the cartridge has 8 KiB.
void TestRcLibretro::fallsBackToSystemAndSaveRam()
{
    g_systemRam = pattern(0x20000, 5);
    g_saveRam = pattern(0x2000, 6);
    rc_libretro_memory_regions_t regions;
    QVERIFY(rc_libretro_memory_init(&regions, nullptr, coreMemory, RC_CONSOLE_SUPER_NINTENDO));
    // The total covers the full 128 KiB of cartridge RAM, although only 0x2000 bytes of it are
    // backed.
    QCOMPARE(regions.total_size, size_t(0x40000));

    uint8_t byte = 0;
    QCOMPARE(rc_libretro_memory_read(&regions, 0x1ffff, &byte, 1), 1u);
    QCOMPARE(byte, g_systemRam[0x1ffff]);
    QCOMPARE(rc_libretro_memory_read(&regions, 0x20001, &byte, 1), 1u);
    QCOMPARE(byte, g_saveRam[1]);
    // 0x20000 + 0x2000 = 0x22000 is the first address past the save RAM: within the total size,
    // yet nothing can be read.
    QCOMPARE(rc_libretro_memory_read(&regions, 0x22000, &byte, 1), 0u);

    // A console without regions: system RAM, then save RAM.
    QVERIFY(rc_libretro_memory_init(&regions, nullptr, coreMemory, 0));
    QCOMPARE(regions.count, 2u);
    QCOMPARE(rc_libretro_memory_read(&regions, 0x20000, &byte, 1), 1u);
    QCOMPARE(byte, g_saveRam[0]);
}

void TestRcLibretro::keepsAtMostThirtyTwoRegions()
{
    // Every other 256 bytes of the Game Boy's address space, as a core with many small descriptors might map it.
    std::vector<uint8_t> memory = pattern(0x10000, 7);
    std::vector<retro_memory_descriptor> descriptors;
    // A step of 0x200 with a length of 0x100 yields 128 descriptors, each followed by an unmapped
    // gap of 0x100 bytes.
    for (size_t start = 0; start < 0x10000; start += 0x200) {
        retro_memory_descriptor descriptor{};
        descriptor.ptr = memory.data() + start;
        descriptor.start = start;
        descriptor.len = 0x100;
        descriptors.push_back(descriptor);
    }
    // The pointer is taken only after the loop, since push_back may move the vector's storage.
    const retro_memory_map map{descriptors.data(), static_cast<unsigned>(descriptors.size())};
    rc_libretro_memory_regions_t regions;
    QVERIFY(rc_libretro_memory_init(&regions, &map, coreMemory, RC_CONSOLE_GAMEBOY));
    QCOMPARE(regions.count, uint32_t(RC_LIBRETRO_MAX_MEMORY_REGIONS));
    // Reaching the region limit must not shrink the reported address space.
    QCOMPARE(regions.total_size, size_t(0x10000));
    uint8_t byte = 0;
    QCOMPARE(rc_libretro_memory_read(&regions, 0x0210, &byte, 1), 1u);
    QCOMPARE(byte, memory[0x210]);
    // 0x0200 to 0x02ff is mapped, while 0x0310 falls in the gap that follows.
    QCOMPARE(rc_libretro_memory_read(&regions, 0x0310, &byte, 1), 0u);
}

void TestRcLibretro::refusesWithoutAnyMemory()
{
    rc_libretro_memory_regions_t regions;
    // With no map and both RAM buffers cleared by init, there is nothing to map, so initialisation
    // must return false.
    QVERIFY(!rc_libretro_memory_init(&regions, nullptr, coreMemory, RC_CONSOLE_GAMEBOY));
    uint8_t byte = 0;
    // Even after a refusal the struct must be usable, with reads returning 0 bytes.
    QCOMPARE(rc_libretro_memory_read(&regions, 0xc000, &byte, 1), 0u);
}

// No GUI application is needed here. The moc include below is required because the Q_OBJECT class
// is declared in a source file.
QTEST_GUILESS_MAIN(TestRcLibretro)
#include "tst_rclibretro.moc"
