#include "engine/map/level_file.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/early_exit.h"
#include "engine/core/file_io.h"
#include "engine/core/game_state.h"
#include "engine/core/main_state.h"
#include "engine/core/vga_layer.h"

uint8_t GroupMaskTable[MaxTileGroups] = {};
uint16_t TileTable[16385] = {};
int16_t LevelScreens = 0;
uint8_t TileAttributeTable[256] = {};

namespace {

// The bytes of the map the file had: cells beyond them read as tile 0.
uint16_t MapBytes = 0;

// Reads the level file's fields in order. A read that the file cannot fill
// leaves what it did not get as it was; the first such read is remembered,
// so that one line can say where the file ends.
struct LevelReader {
  int16_t handle;
  const char* cut = nullptr;  // the field the file ended in

  // Reads up to `count` bytes into `into`; returns the bytes read.
  uint16_t Read(void* into, uint16_t count, const char* field) {
    const uint16_t got = FileRead(handle, into, count);
    if (got < count && cut == nullptr) cut = field;
    return got;
  }
  // A word; `value` keeps what it held when the file has no whole word.
  void Word(uint16_t& value, const char* field) {
    uint8_t bytes[2] = {0, 0};
    if (Read(bytes, 2, field) == 2) value = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
  }
};

[[noreturn]] void BadLevelFile(int16_t handle, const char* fileName, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", fileName, why.c_str());
  FileClose(handle);
  EndProgramEarly();
}

}  // namespace

uint16_t LoadLevel(const char* fileName) {
  const int16_t handle = FileOpen(fileName);
  if (handle < 0) BadLevelFile(handle, fileName, "cannot open the level file");
  LevelReader file{handle};
  uint16_t groups = 0;
  file.Word(groups, "group count");
  if (groups > MaxTileGroups) BadLevelFile(handle, fileName, "more than 2905 tile pixel groups");

  std::vector<uint8_t> pixels(size_t{groups} * 4, 0);
  file.Read(pixels.data(), static_cast<uint16_t>(pixels.size()), "tile pixel groups");
  file.Read(GroupMaskTable, groups, "group masks");
  file.Read(TileTable, sizeof TileTable, "tile table");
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

  uint16_t mapBytes = 0;
  file.Word(mapBytes, "map size");
  if (mapBytes > MaxMapBytes) BadLevelFile(handle, fileName, "map larger than 9120 bytes");
  uint16_t screens = static_cast<uint16_t>(LevelScreens);
  file.Word(screens, "screen count");
  LevelScreens = static_cast<int16_t>(screens);
  // Without its map's size and length the level cannot be laid out.
  if (file.cut != nullptr)
    BadLevelFile(handle, fileName,
                 std::string("the file ends in the ") + file.cut + ", before the map");
  // A level without screens has no length to scroll through or to measure
  // progress against.
  if (LevelScreens <= 0) BadLevelFile(handle, fileName, "the level has no screens");
  MapBytes = file.Read(LevelMap, mapBytes, "map");
  // At most 256 attributes fit the table; the excess is read and dropped.
  uint16_t attributes = 0;
  file.Word(attributes, "tile attribute count");
  const uint16_t kept = attributes < 256 ? attributes : uint16_t{256};
  const uint16_t attributesRead = file.Read(TileAttributeTable, kept, "tile attributes");
  FileSkip(handle, uint32_t{attributes} - kept);
  FileClose(handle);
  // The level runs on with what the file had: the rest of the map is tile 0,
  // and the attributes it lacks stay as they were.
  if (MapBytes < mapBytes) {
    std::fprintf(stderr,
                 "%s: the file ends inside the map (%u of %u bytes), without tile attributes\n",
                 fileName, unsigned{MapBytes}, unsigned{mapBytes});
  } else if (attributesRead < kept) {
    std::fprintf(stderr, "%s: the file ends inside the tile attributes (%u of %u)\n", fileName,
                 unsigned{attributesRead}, unsigned{kept});
  } else if (file.cut != nullptr) {
    std::fprintf(stderr, "%s: the file ends after the map, without tile attributes\n", fileName);
  }
  return groups;
}

uint8_t MapCell(int16_t row, int16_t col) {
  const int32_t width = int32_t{LevelScreens} * 20;
  if (row < 0 || row >= 12 || col < 0 || col >= width) return 0;
  const int32_t index = row * width + col;
  return index < MapBytes ? LevelMap[index] : uint8_t{0};
}

uint8_t TileAttributeAt(int16_t row, int16_t col) { return TileAttributeTable[MapCell(row, col)]; }
