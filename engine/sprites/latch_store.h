// The latch store: every frame's latch block gets a place in video memory
// once per level (the 32 runs beside the status panel, then the overflow
// area after the level's tile groups), and the sprite data file fills them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/sprites/latch_placement.h"
#include "engine/sprites/sprite_registry.h"

// Appends one request per frame of the set; every frame's latch word first
// points at the cursor.
void CollectLatchRequests(const SpriteSetDescriptor& set, uint16_t cursor,
                          std::vector<uint16_t>& latchBytes);
// Places every frame of sets 1..SpriteSetCount; `next` comes in as the first
// offset after the tile groups and goes out past the overflow area.
void AllocateLatchStore(uint16_t& next);
// Reads the panel rows and the overflow image of the sprite data file into
// video memory.
void LoadSprites(const char* fileName);

// LoadSprites' reading step: what of the file's bytes goes to video memory.
// Parts that the file does not hold whole are left out.
struct SpriteFileContents {
  std::span<const uint8_t> panel;                // 4 bytes per offset from 0: planes 0..3
  uint16_t start = 0;                            // the overflow area's first offset
  std::vector<std::span<const uint8_t>> planes;  // its images, plane 0 first
  bool whole = false;                            // false: the file ends before all of that
};
SpriteFileContents ReadSpriteFile(std::span<const uint8_t> bytes);
