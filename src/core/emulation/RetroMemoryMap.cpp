/*
 * Takes a private copy of a core's descriptor table and works out the fields the core left at
 * zero. Each new map first discards the old one, so a rejected map leaves none behind. The static
 * bit helpers do the address arithmetic: one pair spreads and closes up addresses around
 * disconnected lines, the other finds mask widths and top bits.
 */
#include "emulation/RetroMemoryMap.h"

#include <QDebug>

#include <cstdlib>
#include <cstring>

RetroMemoryMap::RetroMemoryMap(QObject* parent) : QObject(parent)
{
}

RetroMemoryMap::~RetroMemoryMap()
{
    clear();
}

void RetroMemoryMap::clear()
{
    std::free(mDescriptors);
    mDescriptors = nullptr;
    mCount = 0;
}

void RetroMemoryMap::setMemoryMap(const retro_memory_map* map)
{
    clear();
    if (!map || !map->descriptors || map->num_descriptors == 0 || map->num_descriptors > MaxDescriptors) {
        qWarning() << "Invalid memory map provided";
        return;
    }
    auto* copy =
        static_cast<retro_memory_descriptor*>(std::calloc(map->num_descriptors, sizeof(retro_memory_descriptor)));
    if (!copy) {
        qWarning() << "Failed to allocate memory for retro memory descriptors";
        return;
    }
    std::memcpy(copy, map->descriptors, map->num_descriptors * sizeof(retro_memory_descriptor));
    mDescriptors = copy;
    mCount = map->num_descriptors;
    preprocessDescriptors();
}

uint64_t RetroMemoryMap::fillLowerBits(uint64_t n)
{
    n |= n >> 1;
    n |= n >> 2;
    n |= n >> 4;
    n |= n >> 8;
    n |= n >> 16;
    n |= n >> 32;
    return n;
}

uint64_t RetroMemoryMap::highestSetBit(uint64_t n)
{
    const uint64_t filled = fillLowerBits(n);
    return filled ^ (filled >> 1);
}

// Opens a zero bit in addr at each bit set in mask, lowest first, moving the higher bits up: addr
// 0b101 with mask 0b010 becomes 0b1001.
uint64_t RetroMemoryMap::expandAroundMask(uint64_t addr, uint64_t mask)
{
    while (mask) {
        const uint64_t below = (mask - 1) & ~mask;
        addr = ((addr & ~below) << 1) | (addr & below);
        mask &= mask - 1;
    }
    return addr;
}

uint64_t RetroMemoryMap::compressAroundMask(uint64_t addr, uint64_t mask)
{
    while (mask) {
        const uint64_t below = (mask - 1) & ~mask;
        addr = (addr & below) | ((addr >> 1) & ~below);
        // The address has just lost a bit, so the mask bits still to be handled move down by one
        // with it.
        mask = (mask & (mask - 1)) >> 1;
    }
    return addr;
}

void RetroMemoryMap::preprocessDescriptors()
{
    uint64_t top = 1;
    for (unsigned i = 0; i < mCount; ++i) {
        const retro_memory_descriptor& d = mDescriptors[i];
        top |= d.select != 0 ? d.select : d.start + d.len - 1;
    }
    top = fillLowerBits(top);

    for (unsigned i = 0; i < mCount; ++i) {
        retro_memory_descriptor& d = mDescriptors[i];
        if (d.select == 0) {
            if (d.len == 0 || (d.len & (d.len - 1)) != 0)
                return;
            // With top 0xFFFF, a length of 0x2000 and no disconnected bits, the offset bits are
            // 0x1FFF and select becomes 0xE000.
            d.select = top & ~expandAroundMask(fillLowerBits(d.len - 1), d.disconnect);
        }
        if (d.len == 0)
            d.len = fillLowerBits(compressAroundMask(top & ~d.select, d.disconnect)) + 1;
        if ((d.start & ~d.select) != 0)
            return;
        const uint64_t covered = expandAroundMask(d.len - 1, d.disconnect);
        // Address bits above the region's length that select does not decode become disconnected,
        // so the region mirrors: top 0xFFFF, select 0xE000 and length 0x800 add 0x1000 and 0x800,
        // and stop at 0x400.
        while (highestSetBit(covered) < highestSetBit(top & ~d.select & ~d.disconnect))
            d.disconnect |= highestSetBit(top & ~d.select & ~d.disconnect);
    }
}
