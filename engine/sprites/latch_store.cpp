#include "engine/sprites/latch_store.h"

// The latch store is not built yet: nothing is placed and nothing is loaded.
void AllocateLatchStore(uint16_t&) {}
void LoadSprites(const char*) {}
