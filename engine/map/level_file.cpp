#include "engine/map/level_file.h"

#include <cstdio>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/core/game_state.h"
#include "engine/core/main_state.h"
#include "engine/core/vga_layer.h"
#include "engine/early_exit/early_exit.h"

uint8_t GroupMaskTable[MaxTileGroups] = {};
uint16_t TileTable[16385] = {};
int16_t LevelScreens = 0;
uint8_t TileAttributeTable[256] = {};

namespace {

// The map size the file gave: cells beyond it read as tile 0.
uint16_t MapBytes = 0;

uint16_t ReadWord(int16_t handle) {
  uint8_t bytes[2] = {0, 0};
  FileRead(handle, bytes, 2);
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

[[noreturn]] void BadLevelFile(int16_t handle, const char* fileName, const char* why) {
  std::fprintf(stderr, "%s: %s\n", fileName, why);
  FileClose(handle);
  EndProgramEarly();
}

}  // namespace

uint16_t LoadLevel(const char* fileName) {
  const int16_t handle = FileOpen(fileName);
  if (handle < 0) BadLevelFile(handle, fileName, "cannot open the level file");
  const uint16_t groups = ReadWord(handle);
  if (groups > MaxTileGroups) BadLevelFile(handle, fileName, "more than 2905 tile pixel groups");

  std::vector<uint8_t> pixels(size_t{groups} * 4, 0);
  FileRead(handle, pixels.data(), static_cast<uint16_t>(pixels.size()));
  FileRead(handle, GroupMaskTable, groups);
  FileRead(handle, TileTable, sizeof TileTable);
  for (uint16_t k = 0; k < groups; ++k)
    GroupMaskTable[k] = static_cast<uint8_t>(15 - (GroupMaskTable[k] & 15));
  for (uint16_t k = 0; k < groups; ++k) {
    PutPlaneBytes(static_cast<uint16_t>(TileGroupBase + k), pixels[4 * k], pixels[4 * k + 1],
                  pixels[4 * k + 2], pixels[4 * k + 3], 0);
  }
  // Group numbers become video addresses once, so the renderer needs no
  // arithmetic per row. A number past the groups the file has names group 0.
  for (int i = 0; i < 16384; ++i) {
    const uint16_t group = TileTable[i] < groups ? TileTable[i] : uint16_t{0};
    TileTable[i] = static_cast<uint16_t>(TileGroupBase + group);
  }

  const uint16_t mapBytes = ReadWord(handle);
  if (mapBytes > MaxMapBytes) BadLevelFile(handle, fileName, "map larger than 9120 bytes");
  LevelScreens = static_cast<int16_t>(ReadWord(handle));
  // A level without screens has no length to scroll through or to measure
  // progress against.
  if (LevelScreens <= 0) BadLevelFile(handle, fileName, "the level has no screens");
  MapBytes = FileRead(handle, LevelMap, mapBytes);
  // At most 256 attributes fit the table; the excess is read and dropped.
  const uint16_t attributes = ReadWord(handle);
  const uint16_t kept = attributes < 256 ? attributes : uint16_t{256};
  FileRead(handle, TileAttributeTable, kept);
  FileSkip(handle, uint32_t{attributes} - kept);
  FileClose(handle);
  return groups;
}

uint8_t MapCell(int16_t row, int16_t col) {
  const int32_t width = int32_t{LevelScreens} * 20;
  if (row < 0 || row >= 12 || col < 0 || col >= width) return 0;
  const int32_t index = row * width + col;
  return index < MapBytes ? LevelMap[index] : uint8_t{0};
}

uint8_t TileAttributeAt(int16_t row, int16_t col) { return TileAttributeTable[MapCell(row, col)]; }
