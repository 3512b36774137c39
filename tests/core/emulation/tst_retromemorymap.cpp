// test-labels: unit
#include "emulation/RetroMemoryMap.h"
#include "support/ConnectionWarnings.h"

#include <QTest>

#include <vector>

namespace {

// Holds just the address fields a row sets and checks. completesDescriptors() puts null or zero in
// the rest of each descriptor.
struct Region
{
    uint64_t start;
    uint64_t len;
    uint64_t select;
    uint64_t disconnect;
};

} // namespace

// QTest keeps column values as QVariant, which needs a meta-type for the vector. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(std::vector<Region>)

class TstRetroMemoryMap : public QObject
{
    Q_OBJECT

private slots:
    void init() { failOnConnectionWarnings(); }
    void completesDescriptors_data();
    void completesDescriptors();
    void emptyMapIsRejected_data();
    void emptyMapIsRejected();
    void copyIsIndependentOfTheCore();
};

void TstRetroMemoryMap::completesDescriptors_data()
{
    QTest::addColumn<std::vector<Region>>("given");
    QTest::addColumn<std::vector<Region>>("completed");
    // Select 0xE000 leaves a window of 0x2000 addresses for 0x0800 bytes. The two spare bits,
    // 0x1000 and 0x0800, become disconnect 0x1800, so 0x0800, 0x1000 and 0x1800 mirror address 0.
    QTest::newRow("mirrored work RAM") << std::vector<Region>{{0x0000, 0x0800, 0xE000, 0}, {0x8000, 0x8000, 0, 0}}
                                       << std::vector<Region>{{0x0000, 0x0800, 0xE000, 0x1800},
                                                              {0x8000, 0x8000, 0x8000, 0}};
    // A zero select is made from the length: 0xFFFF & ~0x7FFF = 0x8000.
    QTest::newRow("two halves") << std::vector<Region>{{0, 0x8000, 0, 0}, {0x8000, 0x8000, 0, 0}}
                                << std::vector<Region>{{0, 0x8000, 0x8000, 0}, {0x8000, 0x8000, 0x8000, 0}};
    // A zero length is made from the select: 0xC000 leaves the low 14 bits free, which is 0x4000
    // addresses.
    QTest::newRow("length from select") << std::vector<Region>{{0x0000, 0x4000, 0xC000, 0}, {0xC000, 0, 0xC000, 0}}
                                        << std::vector<Region>{{0x0000, 0x4000, 0xC000, 0},
                                                               {0xC000, 0x4000, 0xC000, 0}};
    // The first region gets its select, 0x3000 ends the work, and the third keeps select 0
    // although its own length would give 0x8000. The map still holds all three.
    QTest::newRow("length not a power of two stops")
        << std::vector<Region>{{0x0000, 0x1000, 0, 0}, {0x4000, 0x3000, 0, 0}, {0x8000, 0x8000, 0, 0}}
        << std::vector<Region>{{0x0000, 0x1000, 0xF000, 0}, {0x4000, 0x3000, 0, 0}, {0x8000, 0x8000, 0, 0}};
}

void TstRetroMemoryMap::completesDescriptors()
{
    QFETCH(std::vector<Region>, given);
    QFETCH(std::vector<Region>, completed);
    std::vector<retro_memory_descriptor> descriptors;
    // The values are positional: len comes after disconnect in the libretro struct, but second in
    // Region.
    for (const Region& region : given)
        descriptors.push_back({0, nullptr, 0, region.start, region.select, region.disconnect, region.len, nullptr});
    const std::vector<retro_memory_descriptor> original = descriptors;
    RetroMemoryMap map;
    const retro_memory_map published{descriptors.data(), static_cast<unsigned>(descriptors.size())};
    map.setMemoryMap(&published);
    const retro_memory_map copy = map.getMemoryMap();
    QCOMPARE(copy.num_descriptors, unsigned(completed.size()));
    for (size_t i = 0; i < completed.size(); ++i) {
        QCOMPARE(copy.descriptors[i].start, completed[i].start);
        QCOMPARE(copy.descriptors[i].len, completed[i].len);
        QCOMPARE(copy.descriptors[i].select, completed[i].select);
        QCOMPARE(copy.descriptors[i].disconnect, completed[i].disconnect);
        // The core's own list is left as it was.
        QCOMPARE(descriptors[i].select, original[i].select);
    }
}

void TstRetroMemoryMap::emptyMapIsRejected_data()
{
    QTest::addColumn<bool>("nullMap");
    QTest::addColumn<bool>("nullDescriptors");
    QTest::addColumn<unsigned>("count");
    QTest::newRow("null map") << true << false << 1u;
    QTest::newRow("null descriptors") << false << true << 1u;
    QTest::newRow("no descriptors") << false << false << 0u;
    // Only one descriptor stands behind this count, so the limit has to be checked before the list
    // is read.
    QTest::newRow("too many descriptors") << false << false << RetroMemoryMap::MaxDescriptors + 1;
}

void TstRetroMemoryMap::emptyMapIsRejected()
{
    QFETCH(bool, nullMap);
    QFETCH(bool, nullDescriptors);
    QFETCH(unsigned, count);
    // A good map goes in first, so the zero count at the end shows that a bad map clears the old
    // one, not merely that nothing was stored.
    RetroMemoryMap map;
    retro_memory_descriptor valid{0, nullptr, 0, 0, 0, 0, 0x8000, nullptr};
    const retro_memory_map first{&valid, 1};
    map.setMemoryMap(&first);
    QCOMPARE(map.getMemoryMap().num_descriptors, 1u);
    const retro_memory_map bad{nullDescriptors ? nullptr : &valid, count};
    QTest::ignoreMessage(QtWarningMsg, "Invalid memory map provided");
    map.setMemoryMap(nullMap ? nullptr : &bad);
    QCOMPARE(map.getMemoryMap().num_descriptors, 0u);
    QCOMPARE(map.getMemoryMap().descriptors, nullptr);
}

void TstRetroMemoryMap::copyIsIndependentOfTheCore()
{
    RetroMemoryMap map;
    {
        retro_memory_descriptor transient{0, nullptr, 0, 0, 0, 0, 0x2000, nullptr};
        const retro_memory_map published{&transient, 1};
        map.setMemoryMap(&published);
        // A map that kept the core's pointer would show this value, or read a dead object once the
        // scope has closed.
        transient.len = 0x1234;
    }
    QCOMPARE(map.getMemoryMap().descriptors[0].len, uint64_t(0x2000));
}

QTEST_GUILESS_MAIN(TstRetroMemoryMap)
#include "tst_retromemorymap.moc"
