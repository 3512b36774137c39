#pragma once

// The memory functions of rcheevos' libretro helpers, under their names and signatures, written here: no rcheevos
// package installs them, and the packaged archive's own objects of that name have no read function.

#include <libretro.h>

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define RC_LIBRETRO_MAX_MEMORY_REGIONS 32

// Consecutive pieces of the console's address space; a piece with no data reads as nothing.
typedef struct rc_libretro_memory_regions_t
{
    uint8_t* data[RC_LIBRETRO_MAX_MEMORY_REGIONS];
    size_t size[RC_LIBRETRO_MAX_MEMORY_REGIONS];
    size_t total_size;
    uint32_t count;
} rc_libretro_memory_regions_t;

typedef struct rc_libretro_core_memory_info_t
{
    uint8_t* data;
    size_t size;
} rc_libretro_core_memory_info_t;

typedef void (*rc_libretro_get_core_memory_info_func)(uint32_t id, rc_libretro_core_memory_info_t* info);

// Maps the console's regions onto the core's memory map, or, without one, onto the core's system RAM and save RAM.
// Returns non-zero when some memory could be mapped.
int rc_libretro_memory_init(rc_libretro_memory_regions_t* regions, const struct retro_memory_map* mmap,
                            rc_libretro_get_core_memory_info_func get_core_memory_info, uint32_t console_id);
void rc_libretro_memory_destroy(rc_libretro_memory_regions_t* regions);
uint8_t* rc_libretro_memory_find(const rc_libretro_memory_regions_t* regions, uint32_t address);
uint8_t* rc_libretro_memory_find_avail(const rc_libretro_memory_regions_t* regions, uint32_t address, uint32_t* avail);
// Copies at most num_bytes, never past the end of the region that holds address; returns the bytes copied.
uint32_t rc_libretro_memory_read(const rc_libretro_memory_regions_t* regions, uint32_t address, uint8_t* buffer,
                                 uint32_t num_bytes);

#ifdef __cplusplus
}
#endif
