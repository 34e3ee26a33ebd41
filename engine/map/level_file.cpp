#include "engine/map/level_file.h"

#include <cstdio>

#include "engine/core/dos_file.h"
#include "engine/core/game_state.h"
#include "engine/core/level_main.h"

uint8_t GroupMaskTable[MaxTileGroups] = {};
uint16_t TileTable[16385] = {};
int16_t LevelScreens = 0;
uint8_t TileAttributeTable[256] = {};

namespace {

constexpr uint32_t TileTableBytes = 32770;

uint16_t ReadWord(int16_t handle) {
  uint8_t bytes[2] = {0, 0};
  DosRead(handle, bytes, 2);  // a short file leaves the rest 0
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

[[noreturn]] void BadLevelFile(int16_t handle, const char* fileName, const char* why) {
  std::fprintf(stderr, "%s: %s\n", fileName, why);
  DosClose(handle);
  EndProgramEarly();
}

}  // namespace

uint16_t LoadLevel(const char* fileName) {
  const int16_t handle = DosOpen(fileName);
  if (handle < 0) BadLevelFile(handle, fileName, "cannot open the level file");
  const uint16_t groups = ReadWord(handle);
  if (groups > MaxTileGroups) BadLevelFile(handle, fileName, "too many tile groups");
  // The tile graphics are placed by the renderer's loader, which is not built
  // yet: the pixel groups, their masks and the tile table are passed over.
  DosSkip(handle, uint32_t{groups} * 5 + TileTableBytes);
  const uint16_t mapBytes = ReadWord(handle);
  if (mapBytes > static_cast<uint16_t>(MaxMapBytes))
    BadLevelFile(handle, fileName, "map too large");
  LevelScreens = static_cast<int16_t>(ReadWord(handle));
  // Without screens the level has no length to measure progress against.
  if (LevelScreens <= 0) BadLevelFile(handle, fileName, "the level has no screens");
  DosRead(handle, LevelMap, mapBytes);
  const uint16_t attributes = ReadWord(handle);
  const uint16_t kept = attributes < 256 ? attributes : uint16_t{256};
  DosRead(handle, TileAttributeTable, kept);
  DosClose(handle);
  return groups;
}

uint8_t MapCell(int16_t row, int16_t col) {
  const int32_t width = int32_t{LevelScreens} * 20;
  if (row < 0 || row >= 12 || col < 0 || col >= width) return 0;
  const int32_t index = row * width + col;
  return index < MaxMapBytes ? LevelMap[index] : uint8_t{0};
}

uint8_t TileAttributeAt(int16_t row, int16_t col) {
  return TileAttributeTable[MapCell(row, col)];
}
