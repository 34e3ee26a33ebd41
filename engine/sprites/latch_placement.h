// Placement of the frames' latch blocks in video memory.
//
// The placement depends only on the frames' latchBytes in collection order
// (set by set in id order, frame by frame) and on the first free offset
// after the level's tile groups. The level program and the tool that writes
// the sprite data file both call PlaceLatchRequests, so every block lands
// where the program will look for it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry/video_geometry.h"

// A latch run in each panel row: the bytes right of the panel picture.
inline constexpr int kLatchRuns = kPanelRows;
inline constexpr int kLatchRunBytes = kRowBytes - kPanelRowBytes;

struct LatchRun {
  uint16_t start;
  int16_t length;
};

struct LatchRequest {
  uint16_t latchBytes;
  uint16_t index;  // position in collection order
};

struct LatchPlacement {
  std::vector<uint16_t> address;  // per request, in collection order
  uint16_t start = 0;             // the overflow area: start .. cursor - 1
  uint16_t cursor = 0;
  uint32_t overflowBytes = 0;  // without wrapping at the end of video memory
  LatchRun runs[kLatchRuns];
};

// Largest first, by the plain double loop whose order among equal sizes is
// part of the sprite data file's layout.
void SortLatchRequests(std::vector<LatchRequest>& requests);
// Number (1..32) of the shortest run that still takes `size`, the lowest
// number among equals; -1 when none does.
int16_t FindBestLatchRun(const LatchRun (&runs)[kLatchRuns], int16_t size);
// Places one block: into a run, or at the cursor, which then moves on.
uint16_t PlaceLatchBlock(LatchRun (&runs)[kLatchRuns], uint16_t latchBytes, uint16_t& cursor);
LatchPlacement PlaceLatchRequests(const std::vector<uint16_t>& latchBytes, uint16_t next);
