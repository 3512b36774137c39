#pragma once

#include <libretro.h>

// Additions of this program to the published libretro interface.

// Environment command: the core registers a function to call whenever its save memory changed.
#define RETRO_ENVIRONMENT_SET_SAVE_UPDATED_CALLBACK 0x10370

typedef void (*retro_save_updated_t)(void);

// Published after the libretro header this program builds against.
#ifndef RETRO_ENVIRONMENT_GET_JIT_CAPABLE
#define RETRO_ENVIRONMENT_GET_JIT_CAPABLE 74
#endif

// Optional core entry point: the save bytes from the cartridge, given right before retro_load_game with the same
// game description; the core copies what it needs before it returns.
typedef void (*retro_load_external_save_t)(struct retro_game_info* game, char* data, unsigned size);
