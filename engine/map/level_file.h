// The level file: tile pixel groups, their masks, the tile table, the level
// map and the tile attributes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/geometry/video_geometry.h"

inline constexpr uint16_t kMaxTileGroups = 2905;
// A tile covers 16 x 16 pixels of the playfield.
inline constexpr int16_t kTileSize = 16;
// The map: kMapRows rows of tiles, each kMapColumnsPerScreen tiles for every
// screen of the level.
inline constexpr int16_t kMapRows = 12;
inline constexpr int16_t kMapColumnsPerScreen = kScreenWidth / kTileSize;
// TileTable holds a tile's group numbers byte column by byte column (four
// pixels each), kTileSize rows a column.
inline constexpr int16_t kTileTableEntries = kTileSize / 4 * kTileSize;
// Tile attribute bits.
inline constexpr uint8_t kTileSolid = 1;
inline constexpr uint8_t kTileLadder = 4;
inline constexpr uint8_t kTileHarmful = 8;

extern uint8_t GroupMaskTable[kMaxTileGroups];
extern uint16_t TileTable[16385];
extern int16_t LevelScreens;
extern uint8_t TileAttributeTable[256];

// Reads the level file; returns the number of tile pixel groups it holds.
// A missing or bad file ends the program (exit code 0); one cut short
// inside its map or tile attributes runs on, said in one line on stderr.
uint16_t LoadLevel(const char* fileName);

// LoadLevel's reading step: the file's bytes into GroupMaskTable, TileTable,
// LevelScreens, the level map and TileAttributeTable, in the file's order,
// and the tile pixel groups for video memory.
struct LevelFileContents {
  uint16_t groups = 0;
  std::vector<uint8_t> pixels;  // 4 per group: the bytes of planes 0..3
  std::string stop;             // why the level cannot run (empty: it can)
  std::string lacks;            // what the file lacked while the level runs on
};
LevelFileContents ReadLevelTables(std::span<const uint8_t> bytes);

// The one bounded accessor of the map: 0 outside it.
uint8_t MapCell(int16_t row, int16_t col);
uint8_t TileAttributeAt(int16_t row, int16_t col);
