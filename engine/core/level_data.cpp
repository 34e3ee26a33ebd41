/*
 * Holds the level block's published values and keeps offset lookups inside the block's length.
 */
#include "engine/core/level_data.h"

uint8_t* LevelDataSegment = nullptr;
uint16_t LevelDataSize = 0;
uint16_t PlacementListPtr = 0;
uint16_t ScriptTablePtr = 0;

uint8_t* LevelDataAt(uint32_t offset, uint32_t bytes) {
  if (LevelDataSegment == nullptr || offset == 0 || offset + bytes > LevelDataSize) return nullptr;
  return LevelDataSegment + offset;
}
