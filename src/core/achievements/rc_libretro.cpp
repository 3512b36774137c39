/*
 * Translates the flat addresses that achievements use into pointers into the libretro core's
 * memory. Initialisation lays out the console's regions in order as a list of pieces, taken from
 * the core's memory map or else from its system and save RAM blocks. Lookups then walk that list,
 * subtracting piece sizes until the address falls inside one. Parts without memory are kept as
 * pieces with a null pointer, because dropping one would shift every later address. The pieces
 * point into the core's own memory, so they have to be rebuilt when the core moves or frees it.
 */
#include "achievements/rc_libretro.h"

#include <rcheevos/rc_consoles.h>

#include <algorithm>
#include <cstring>

namespace {

void addRegion(rc_libretro_memory_regions_t* regions, uint8_t* data, size_t size)
{
    // Callers may pass an empty remainder; it must not use up one of the limited slots.
    if (size == 0)
        return;
    if (regions->count == RC_LIBRETRO_MAX_MEMORY_REGIONS) {
        // Out of slots: the last piece grows so that later addresses keep their place, reading as nothing.
        regions->size[regions->count - 1] += size;
        regions->data[regions->count - 1] = nullptr;
    } else {
        regions->data[regions->count] = data;
        regions->size[regions->count] = size;
        ++regions->count;
    }
    regions->total_size += size;
}

// Finds the first descriptor that has memory and covers the address. Bits set in select must match
// those of start: with start 0x02000000 and select 0xFF000000, address 0x02000010 passes and
// 0x03000010 does not.
const retro_memory_descriptor* findDescriptor(const retro_memory_map* mmap, size_t realAddress)
{
    for (unsigned i = 0; i < mmap->num_descriptors; ++i) {
        const retro_memory_descriptor& descriptor = mmap->descriptors[i];
        if (!descriptor.ptr || descriptor.len == 0)
            continue;
        if (descriptor.select != 0 && (realAddress & descriptor.select) != (descriptor.start & descriptor.select))
            continue;
        // Comparing the distance from start, not start + len, avoids overflow for a descriptor
        // that ends at the top of the address range.
        if (realAddress >= descriptor.start && realAddress - descriptor.start < descriptor.len)
            return &descriptor;
    }
    return nullptr;
}

// The console region [real, real + size) as pieces of the descriptors that hold it; gaps read as nothing.
void mapFromMemoryMap(rc_libretro_memory_regions_t* regions, const retro_memory_map* mmap, size_t real, size_t size)
{
    // Each pass consumes at least one byte, either a gap or a piece, so the loop ends.
    while (size > 0) {
        const retro_memory_descriptor* descriptor = findDescriptor(mmap, real);
        // With real 0x1000, size 0x3000 and the next descriptor at 0x2000, the gap is 0x1000 and
        // 0x2000 bytes remain to be mapped.
        if (!descriptor) {
            // Up to the next descriptor's start, or the end of the region.
            size_t gap = size;
            for (unsigned i = 0; i < mmap->num_descriptors; ++i) {
                const size_t start = mmap->descriptors[i].start;
                if (mmap->descriptors[i].ptr && start > real && start - real < gap)
                    gap = start - real;
            }
            addRegion(regions, nullptr, gap);
            real += gap;
            size -= gap;
            continue;
        }
        const size_t into = real - descriptor->start;
        const size_t piece = std::min(size, descriptor->len - into);
        addRegion(regions, static_cast<uint8_t*>(descriptor->ptr) + descriptor->offset + into, piece);
        real += piece;
        size -= piece;
    }
}

} // namespace

extern "C" {

int rc_libretro_memory_init(rc_libretro_memory_regions_t* regions, const struct retro_memory_map* mmap,
                            rc_libretro_get_core_memory_info_func get_core_memory_info, uint32_t console_id)
{
    if (!regions)
        return 0;
    // Cleared before anything can fail, so a return of 0 still leaves a list that lookups can
    // walk.
    std::memset(regions, 0, sizeof(*regions));

    rc_libretro_core_memory_info_t systemRam{nullptr, 0};
    rc_libretro_core_memory_info_t saveRam{nullptr, 0};
    const bool useMap = mmap && mmap->descriptors && mmap->num_descriptors > 0;
    if (!useMap && get_core_memory_info) {
        get_core_memory_info(RETRO_MEMORY_SYSTEM_RAM, &systemRam);
        get_core_memory_info(RETRO_MEMORY_SAVE_RAM, &saveRam);
        // A size without data counts as no memory, so the offset test further down yields an empty
        // piece and no arithmetic is done on a null pointer.
        if (!systemRam.data)
            systemRam.size = 0;
        if (!saveRam.data)
            saveRam.size = 0;
    }

    const rc_memory_regions_t* console = rc_console_memory_regions(static_cast<int>(console_id));
    // Without a known layout, system RAM starts at address 0 and save RAM follows it directly. A
    // memory map alone gives no order to lay out, so nothing is mapped then.
    if (!console || console->num_regions == 0) {
        if (!useMap) {
            addRegion(regions, systemRam.data, systemRam.size);
            addRegion(regions, saveRam.data, saveRam.size);
        }
    } else {
        // Regions of one type take consecutive parts of the same block: two system RAM regions of
        // 0x1000 bytes start at offsets 0 and 0x1000.
        size_t systemOffset = 0;
        size_t saveOffset = 0;
        for (unsigned i = 0; i < console->num_regions; ++i) {
            const rc_memory_region_t& region = console->region[i];
            if (region.end_address < region.start_address)
                continue;
            // Both ends are inclusive, so 0x0000 to 0x7FFF gives 0x8000 bytes. An inverted region
            // is skipped above because this subtraction would wrap.
            const size_t size = size_t(region.end_address) - region.start_address + 1;
            if (useMap) {
                mapFromMemoryMap(regions, mmap, region.real_address, size);
                continue;
            }
            rc_libretro_core_memory_info_t* source = nullptr;
            size_t* offset = nullptr;
            if (region.type == RC_MEMORY_TYPE_SYSTEM_RAM) {
                source = &systemRam;
                offset = &systemOffset;
            } else if (region.type == RC_MEMORY_TYPE_SAVE_RAM) {
                source = &saveRam;
                offset = &saveOffset;
            }
            // Other memory types and used-up blocks still take their full size in the address
            // space.
            if (!source || *offset >= source->size) {
                addRegion(regions, nullptr, size);
                continue;
            }
            // A block of 0x6000 bytes under a region of 0x8000 gives a 0x6000 piece with data and
            // a 0x2000 piece without.
            const size_t piece = std::min(size, source->size - *offset);
            addRegion(regions, source->data + *offset, piece);
            addRegion(regions, nullptr, size - piece);
            *offset += piece;
        }
    }

    // Empty pieces alone do not count as success.
    for (uint32_t i = 0; i < regions->count; ++i) {
        if (regions->data[i])
            return 1;
    }
    return 0;
}

void rc_libretro_memory_destroy(rc_libretro_memory_regions_t* regions)
{
    if (regions)
        std::memset(regions, 0, sizeof(*regions));
}

// Sets avail to the bytes left in the piece from address on, or 0 when nothing is found. The next
// piece may lie elsewhere in host memory, so the pointer must not be followed beyond avail.
uint8_t* rc_libretro_memory_find_avail(const rc_libretro_memory_regions_t* regions, uint32_t address, uint32_t* avail)
{
    if (avail)
        *avail = 0;
    if (!regions)
        return nullptr;
    size_t offset = address;
    for (uint32_t i = 0; i < regions->count; ++i) {
        if (offset < regions->size[i]) {
            if (!regions->data[i])
                return nullptr;
            if (avail)
                *avail = static_cast<uint32_t>(std::min<size_t>(regions->size[i] - offset, UINT32_MAX));
            return regions->data[i] + offset;
        }
        offset -= regions->size[i];
    }
    return nullptr;
}

uint8_t* rc_libretro_memory_find(const rc_libretro_memory_regions_t* regions, uint32_t address)
{
    return rc_libretro_memory_find_avail(regions, address, nullptr);
}

uint32_t rc_libretro_memory_read(const rc_libretro_memory_regions_t* regions, uint32_t address, uint8_t* buffer,
                                 uint32_t num_bytes)
{
    uint32_t avail = 0;
    const uint8_t* data = rc_libretro_memory_find_avail(regions, address, &avail);
    if (!data || !buffer)
        return 0;
    // A read of 8 bytes that starts 2 bytes before the end of a piece returns 2, even when another
    // piece follows.
    const uint32_t count = std::min(avail, num_bytes);
    std::memcpy(buffer, data, count);
    return count;
}

} // extern "C"
