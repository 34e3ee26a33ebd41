#include "engine/map/level_file.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/core/game_state.h"
#include "engine/core/main_state.h"
#include "engine/core/vga_layer.h"
#include "engine/early_exit/early_exit.h"

uint8_t GroupMaskTable[kMaxTileGroups] = {};
uint16_t TileTable[16385] = {};
int16_t LevelScreens = 0;
uint8_t TileAttributeTable[256] = {};

namespace {

// The bytes of the map the file had: cells beyond them read as tile 0.
uint16_t MapBytes = 0;

// The largest level file that is read: the most groups and the largest map,
// with every attribute that fits the table; a longer file's excess
// attributes are dropped unread.
constexpr uint32_t kMaxLevelFileBytes =
    2 + kMaxTileGroups * 5u + sizeof TileTable + 4 + kMaxMapBytes + 2 + sizeof TileAttributeTable;

// Reads the file's fields in order. A read that the file cannot fill leaves
// what it did not get as it was; the first such read is remembered, so that
// one line can say where the file ends.
struct LevelReader {
  std::span<const uint8_t> file;
  size_t at = 0;
  const char* cut = nullptr;  // the field the file ended in

  // Copies up to `count` bytes into `into`; returns the bytes copied.
  uint16_t Read(void* into, uint16_t count, const char* field) {
    const size_t got = std::min<size_t>(count, file.size() - at);
    std::copy_n(file.begin() + static_cast<ptrdiff_t>(at), got, static_cast<uint8_t*>(into));
    at += got;
    if (got < count && cut == nullptr) cut = field;
    return static_cast<uint16_t>(got);
  }
  // A word; `value` keeps what it held when the file has no whole word.
  void Word(uint16_t& value, const char* field) {
    uint8_t bytes[2] = {0, 0};
    if (Read(bytes, 2, field) == 2) value = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
  }
};

[[noreturn]] void BadLevelFile(const char* fileName, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", fileName, why.c_str());
  EndProgramEarly();
}

}  // namespace

LevelFileContents ReadLevelTables(std::span<const uint8_t> bytes) {
  LevelFileContents level;
  LevelReader file{bytes};
  file.Word(level.groups, "group count");
  if (level.groups > kMaxTileGroups) {
    level.stop = "more than 2905 tile pixel groups";
    return level;
  }
  const uint16_t groups = level.groups;
  level.pixels.assign(size_t{groups} * 4, 0);
  file.Read(level.pixels.data(), static_cast<uint16_t>(level.pixels.size()), "tile pixel groups");
  file.Read(GroupMaskTable, groups, "group masks");
  file.Read(TileTable, sizeof TileTable, "tile table");
  for (uint16_t k = 0; k < groups; ++k)
    GroupMaskTable[k] = static_cast<uint8_t>(15 - (GroupMaskTable[k] & 15));
  // Group numbers become video addresses once, so the renderer needs no
  // arithmetic per row. A number past the groups the file has names group 0.
  for (int i = 0; i < 16384; ++i) {
    const uint16_t group = TileTable[i] < groups ? TileTable[i] : uint16_t{0};
    TileTable[i] = static_cast<uint16_t>(TileGroupBase + group);
  }

  uint16_t mapBytes = 0;
  file.Word(mapBytes, "map size");
  if (mapBytes > kMaxMapBytes) {
    level.stop = "map larger than 9120 bytes";
    return level;
  }
  uint16_t screens = static_cast<uint16_t>(LevelScreens);
  file.Word(screens, "screen count");
  LevelScreens = static_cast<int16_t>(screens);
  // Without its map's size and length the level cannot be laid out.
  if (file.cut != nullptr) {
    level.stop = std::string("the file ends in the ") + file.cut + ", before the map";
    return level;
  }
  // A level without screens has no length to scroll through or to measure
  // progress against.
  if (LevelScreens <= 0) {
    level.stop = "the level has no screens";
    return level;
  }
  MapBytes = file.Read(LevelMap, mapBytes, "map");
  // At most 256 attributes fit the table; the excess is dropped.
  uint16_t attributes = 0;
  file.Word(attributes, "tile attribute count");
  const uint16_t kept = attributes < 256 ? attributes : uint16_t{256};
  const uint16_t attributesRead = file.Read(TileAttributeTable, kept, "tile attributes");
  // The level runs on with what the file had: the rest of the map is tile 0,
  // and the attributes it lacks stay as they were.
  if (MapBytes < mapBytes) {
    level.lacks = "the file ends inside the map (" + std::to_string(MapBytes) + " of " +
                  std::to_string(mapBytes) + " bytes), without tile attributes";
  } else if (attributesRead < kept) {
    level.lacks = "the file ends inside the tile attributes (" + std::to_string(attributesRead) +
                  " of " + std::to_string(kept) + ")";
  } else if (file.cut != nullptr) {
    level.lacks = "the file ends after the map, without tile attributes";
  }
  return level;
}

uint16_t LoadLevel(const char* fileName) {
  const int16_t handle = FileOpen(fileName);
  if (handle < 0) BadLevelFile(fileName, "cannot open the level file");
  const std::vector<uint8_t> bytes = FileReadAll(handle, kMaxLevelFileBytes);
  FileClose(handle);
  const LevelFileContents level = ReadLevelTables(bytes);
  if (level.groups > kMaxTileGroups) BadLevelFile(fileName, level.stop);
  for (uint16_t k = 0; k < level.groups; ++k) {
    const uint8_t* group = &level.pixels[4 * size_t{k}];
    PutPlaneBytes(static_cast<uint16_t>(TileGroupBase + k), group[0], group[1], group[2], group[3],
                  0);
  }
  if (!level.stop.empty()) BadLevelFile(fileName, level.stop);
  if (!level.lacks.empty()) std::fprintf(stderr, "%s: %s\n", fileName, level.lacks.c_str());
  return level.groups;
}

uint8_t MapCell(int16_t row, int16_t col) {
  const int32_t width = int32_t{LevelScreens} * kMapColumnsPerScreen;
  if (row < 0 || row >= kMapRows || col < 0 || col >= width) return 0;
  const int32_t index = row * width + col;
  return index < MapBytes ? LevelMap[index] : uint8_t{0};
}

uint8_t TileAttributeAt(int16_t row, int16_t col) { return TileAttributeTable[MapCell(row, col)]; }
