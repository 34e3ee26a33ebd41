// The level file: tile pixel groups, their masks, the tile table, the map
// and the tile attributes, then every cell of the map as the level reads it.
#include <algorithm>

#include "engine/core/game_state.h"
#include "engine/map/level_file.h"
#include "platform/pc.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qbt::fuzz::FuzzMachine();
  qbt::fuzz::WriteInput("level.dat", data, size);
  try {
    LoadLevel("level.dat");
  } catch (const pc::ProgramExit&) {
    return 0;  // a bad file ends the program with one line
  }
  const int width = std::min(LevelScreens * 20, 1000);
  static volatile unsigned sink = 0;
  for (int16_t row = -1; row <= 12; ++row) {
    for (int16_t col = -1; col <= width; ++col) sink = sink + TileAttributeAt(row, col);
  }
  return 0;
}
