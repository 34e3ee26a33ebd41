// The latch store: sprite pixel blocks in video memory, placed once per level
// and filled from the sprite data file.
#pragma once

#include <cstdint>

void AllocateLatchStore(uint16_t& next);
void LoadSprites(const char* fileName);
