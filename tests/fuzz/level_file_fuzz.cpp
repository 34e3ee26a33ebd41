// The level file: tile pixel groups, their masks, the tile table, the map
// and the tile attributes read into the level's tables (the step before the
// groups go to video memory), then every cell of the map as the level reads
// it.
#include <algorithm>
#include <span>

#include "engine/core/game_state.h"
#include "engine/map/level_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    InitLevelMapUnit();
    return true;
  }();
  (void)ready;
  const LevelFileContents level = ReadLevelTables(std::span(data, size));
  if (!level.stop.empty()) return 0;  // the level would not start
  const int width = std::min(LevelScreens * 20, 1000);
  static volatile unsigned sink = 0;
  for (int16_t row = -1; row <= 12; ++row) {
    for (int16_t col = -1; col <= width; ++col) sink = sink + TileAttributeAt(row, col);
  }
  return 0;
}
