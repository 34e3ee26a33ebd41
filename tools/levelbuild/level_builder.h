// Builds a level file (levelN.dat) from its editable sources: an indexed PNG
// tile sheet, a text list of tile attributes and a text map.
//
// The level file, little-endian, fields back to back:
//   u16 G, G x 4 pixel-group bytes, G transparency masks,
//   16385 u16 tile-table group numbers (entry tile*64 + column*16 + row),
//   u16 M, u16 LevelScreens, M map bytes (12 rows of 20*LevelScreens cells),
//   u16 K, K attribute bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/common/png_image.h"

namespace tools {

constexpr int kTileSize = 16;
constexpr int kMaxTiles = 256;
constexpr int kMapRows = 12;
constexpr int kMaxTileGroups = 2905;  // the groups must fit between the tile store and the latches
constexpr int kMaxMapBytes = 9120;    // the size of the level program's map buffer
constexpr int kTileTableEntries = 16385;
constexpr int kBackPaletteFirst = 96;  // tile pixels are DAC entries 96..195
constexpr int kBackPaletteCount = 100;

// Attribute bits of a tile.
constexpr uint8_t kAttrSolid = 1;
constexpr uint8_t kAttrLadder = 4;
constexpr uint8_t kAttrHarmful = 8;

// Parses "NUMBER [solid] [ladder] [harmful]" lines (comments as in every
// text source: tools/common/text_source.h).
// Tiles not listed get attribute 0.
bool ParseTileAttributes(const std::string& text, std::array<uint8_t, kMaxTiles>& attributes,
                         std::string& error);

struct LevelMapText {
  int screens = 0;
  std::vector<uint8_t> cells;  // kMapRows x 20*screens tile numbers, row by row
};

// The map file:
//   screens N
//   tile C NUMBER      (legend: map character C stands for tile NUMBER)
//   map
//   12 lines of 20*N characters
// Outside the grid, comments are those of every text source (so '#' is no
// map character); the grid's rows are taken as they stand. Characters may be
// any UTF-8 code point, so a legend is not limited to ASCII.
bool ParseLevelMap(const std::string& text, LevelMapText& map, std::string& error);

struct LevelStats {
  int groups = 0;    // G
  int mapBytes = 0;  // M
  int screens = 0;   // LevelScreens
  int tiles = 0;     // tiles in the sheet
};

// Cuts the sheet into 16 x 16 tiles (row by row, at most 256), deduplicates the
// 4-pixel groups (equal colours of the opaque pixels and equal transparency
// mask), checks the limits and writes the file bytes. Pixel value
// `transparent` marks pixels that show the sky; every other pixel must be a
// back-palette entry 96..195. Group 0 is always the fully transparent group,
// so tiles that the sheet does not hold draw nothing.
bool BuildLevelFile(const IndexedImage& sheet, int transparent,
                    const std::array<uint8_t, kMaxTiles>& attributes, const LevelMapText& map,
                    std::vector<uint8_t>& file, LevelStats& stats, std::string& error);

// The sheet's palette entries 96..195 must be the back picture's colours 0..99.
bool CheckSheetPalette(const IndexedImage& sheet, const IndexedImage& backPicture,
                       std::string& error);

}  // namespace tools
