// The level builder: sources in, level file out, read back field by field.
#include "tools/levelbuild/level_builder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tools::IndexedImage;

constexpr uint8_t kClear = 0;  // the transparency colour of the test sheets

// A sheet of `tiles` 16 x 16 tiles side by side, every pixel clear and the palette left empty.
IndexedImage Sheet(int tiles) {
  IndexedImage sheet;
  sheet.width = 16 * tiles;
  sheet.height = 16;
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * 16, kClear);
  return sheet;
}

void FillTile(IndexedImage& sheet, int tile, uint8_t v) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) sheet.at(16 * tile + x, y) = v;
}

// The level file read back.
struct Level {
  // Read first; Parse then takes this many four-byte groups and the same number of mask bytes.
  int g = 0;
  std::vector<std::array<uint8_t, 4>> groups;
  std::vector<uint8_t> masks;
  // kTileTableEntries group indices; the test addresses entry 64 * tile + 16 * column + row.
  std::vector<uint16_t> table;
  // The map and attribute byte counts as stored in the file, and the screen count stored between
  // the map count and the map.
  int m = 0, screens = 0, k = 0;
  std::vector<uint8_t> map, attributes;
};

// Reads little-endian in this order: group count, groups, masks, tile table, map count, screen
// count, map bytes, attribute count, attributes. False if any part runs past the end or the
// attributes do not end exactly at the file's end.
bool Parse(const std::vector<uint8_t>& f, Level& level) {
  size_t pos = 0;
  auto u16 = [&](int& v) {
    if (pos + 2 > f.size()) return false;
    v = f[pos] | f[pos + 1] << 8;
    pos += 2;
    return true;
  };
  // 5 * g covers the four group bytes and the one mask byte of every group in one check.
  if (!u16(level.g) || pos + 5 * level.g > f.size()) return false;
  for (int i = 0; i < level.g; ++i, pos += 4)
    level.groups.push_back({f[pos], f[pos + 1], f[pos + 2], f[pos + 3]});
  level.masks.assign(f.begin() + pos, f.begin() + pos + level.g);
  pos += level.g;
  for (int i = 0; i < tools::kTileTableEntries; ++i) {
    int v;
    if (!u16(v)) return false;
    level.table.push_back(static_cast<uint16_t>(v));
  }
  if (!u16(level.m) || !u16(level.screens) || pos + level.m > f.size()) return false;
  level.map.assign(f.begin() + pos, f.begin() + pos + level.m);
  pos += level.m;
  // The != rejects trailing bytes as well as a short file.
  if (!u16(level.k) || pos + level.k != f.size()) return false;
  level.attributes.assign(f.begin() + pos, f.end());
  return true;
}

// Twelve rows of 20 cells per screen, all `fill`, after the legend and a "map" line; with two
// screens a row is 40 cells plus the newline, the 41 used below.
std::string MapText(int screens, char fill, const std::string& legend) {
  std::string text = "# test map\nscreens " + std::to_string(screens) + "\n" + legend + "map\n";
  for (int r = 0; r < 12; ++r) text += std::string(20 * screens, fill) + "\n";
  return text;
}

TEST(LevelBuilder, MapTextToLevelFileAndBack) {
  // Tile 0 clear, tile 1 opaque, tile 2 clear on the left half, tile 3 with a
  // pattern so that every one of its places names a different group.
  IndexedImage sheet = Sheet(4);
  FillTile(sheet, 1, 100);
  // Tile 2 starts at x = 32; only its columns 8..15 get colour 101.
  for (int y = 0; y < 16; ++y)
    for (int x = 8; x < 16; ++x) sheet.at(32 + x, y) = 101;
  // Tile 3: the first pixel of every group tells the group's place.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      sheet.at(48 + x, y) = static_cast<uint8_t>(x % 4 == 0 ? 116 + (x / 4) * 16 + y : 96 + x % 4);
  // This is the first pixel of column 2's group in row 5, changed from 116 + 32 + 5 = 153 to 195;
  // clearing its third pixel next gives the group {195, 97, 0, 99} with mask 4, the bit for pixel
  // 2.
  sheet.at(48 + 8, 5) = 195;  // tile 3, column 2, row 5: pixels 8..11 of row 5
  sheet.at(48 + 10, 5) = kClear;

  std::string text = MapText(2, '.', "tile . 0\ntile = 1\ntile / 2\ntile @ 3\n");
  const size_t rowLength = 41;  // 40 cells and the line end
  // Offset of the first map character; cell (row, col) is at map + row * 41 + col.
  const size_t map = text.find("\nmap\n") + 5;
  text[map + 11 * rowLength + 0] = '=';  // street corner
  text[map + 11 * rowLength + 39] = '=';
  text[map + 5 * rowLength + 7] = '/';
  text[map + 0 * rowLength + 1] = '@';

  std::array<uint8_t, 256> attributes{};
  std::string error;
  // The text mixes a comment line, two flags on one line, a trailing comment, a blank line and a
  // tile with no flags.
  ASSERT_TRUE(tools::ParseTileAttributes("# tiles\n1 solid\n2 ladder harmful  # mixed\n\n3\n",
                                         attributes, error))
      << error;
  EXPECT_EQ(attributes[1], tools::kAttrSolid);
  EXPECT_EQ(attributes[2], tools::kAttrLadder | tools::kAttrHarmful);

  tools::LevelMapText parsed;
  ASSERT_TRUE(tools::ParseLevelMap(text, parsed, error)) << error;
  std::vector<uint8_t> file;
  tools::LevelStats stats;
  ASSERT_TRUE(tools::BuildLevelFile(sheet, kClear, attributes, parsed, file, stats, error))
      << error;

  Level level;
  ASSERT_TRUE(Parse(file, level));
  // 67 is the clear group, the all-100 group, the all-101 group (every right-half group of tile 2)
  // and tile 3's 64 groups, whose first pixels 116 + 16 * column + row all differ.
  EXPECT_EQ(level.g, 67);  // clear, all 100, all 101 and 64 of tile 3
  EXPECT_EQ(stats.groups, 67);
  EXPECT_EQ(level.m, 480);
  EXPECT_EQ(level.screens, 2);
  EXPECT_EQ(level.k, 256);
  // Tile 2's ladder and harmful flags together are stored as 12.
  EXPECT_EQ(level.attributes[2], 12);

  // Every group is distinct: no two share colours and mask.
  for (int a = 0; a < level.g; ++a)
    for (int b = a + 1; b < level.g; ++b)
      EXPECT_FALSE(level.groups[a] == level.groups[b] && level.masks[a] == level.masks[b]);

  struct Place {
    const char* name;
    int entry;
    std::array<uint8_t, 4> bytes;
    int mask;
  };
  // 229 = 3 * 64 + 2 * 16 + 5, column being the four-pixel group across the row. A mask bit is set
  // for each clear pixel, so 15 is all clear and 0 all opaque.
  const Place places[] = {
      {"clear tile", 0 * 64 + 3 * 16 + 15, {0, 0, 0, 0}, 15},
      {"opaque tile", 1 * 64 + 0 * 16 + 0, {100, 100, 100, 100}, 0},
      {"half tile, left", 2 * 64 + 1 * 16 + 4, {0, 0, 0, 0}, 15},
      {"half tile, right", 2 * 64 + 3 * 16 + 9, {101, 101, 101, 101}, 0},
      {"tile 3, column 2, row 5", 229, {195, 97, 0, 99}, 4},
      {"tile 3, column 1, row 15", 3 * 64 + 16 + 15, {116 + 16 + 15, 97, 98, 99}, 0},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    const int g = level.table[p.entry];
    ASSERT_LT(g, level.g);
    EXPECT_EQ(level.groups[g], p.bytes);
    EXPECT_EQ(level.masks[g], p.mask);
  }
  EXPECT_EQ(level.table[0], 0);       // group 0 is the clear group
  // Entry 256 is tile 4, past the four-tile sheet.
  EXPECT_EQ(level.table[4 * 64], 0);  // tiles beyond the sheet draw nothing

  struct Cell {
    int row, col, tile;
  };
  // The cells set in the text above, plus untouched ones; the map holds row * 40 + col.
  const Cell cells[] = {{11, 0, 1}, {11, 39, 1}, {11, 1, 0}, {5, 7, 2}, {0, 1, 3}, {0, 0, 0}};
  for (const Cell& c : cells)
    EXPECT_EQ(level.map[c.row * 40 + c.col], c.tile) << c.row << "," << c.col;
}

// A sheet with `unique` opaque groups, all different, and group 0 clear.
IndexedImage SheetWithGroups(int unique) {
  // 256 tiles hold 256 * 4 * 16 = 16,384 groups, filled tile by tile, column by column, row by
  // row; the rest stay clear.
  IndexedImage sheet = Sheet(256);
  int made = 0;
  for (int t = 0; t < 256 && made < unique; ++t)
    for (int c = 0; c < 4 && made < unique; ++c)
      for (int r = 0; r < 16 && made < unique; ++r, ++made) {
        // The four pixels are the base-100 digits of `made` plus 96, so every group differs and
        // all colours lie in 96..195; the first group is 96 96 96 96, opaque because kClear is 0.
        int n = made;
        for (int p = 0; p < 4; ++p, n /= 100)
          sheet.at(16 * t + 4 * c + p, r) = static_cast<uint8_t>(96 + n % 100);
      }
  return sheet;
}

TEST(LevelBuilder, RefusesWhatTheLevelProgramWouldRefuse) {
  struct Case {
    const char* name;
    int uniqueGroups;
    int screens;
    bool ok;
    const char* message;
  };
  // The leftover clear groups add one to uniqueGroups, so 2904 gives the accepted 2905 and 2905
  // the refused 2906; a screen holds 240 cells, so 38 screens make 9120 and 39 make 9360.
  const Case cases[] = {
      {"2905 groups", 2904, 33, true, ""},
      {"2906 groups", 2905, 33, false, "2906 distinct pixel groups"},
      {"9120 map bytes", 10, 38, true, ""},
      {"9360 map bytes", 10, 39, false, "9360 cells"},
  };
  std::array<uint8_t, 256> attributes{};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tools::LevelMapText map;
    map.screens = c.screens;
    // The map is filled in directly with tile 1 in every cell, so ParseLevelMap plays no part
    // here.
    map.cells.assign(240 * c.screens, 1);
    std::vector<uint8_t> file;
    tools::LevelStats stats;
    std::string error;
    const bool ok = tools::BuildLevelFile(SheetWithGroups(c.uniqueGroups), kClear, attributes, map,
                                          file, stats, error);
    EXPECT_EQ(ok, c.ok) << error;
    if (ok) {
      Level level;
      ASSERT_TRUE(Parse(file, level));
      EXPECT_EQ(level.g, c.uniqueGroups + 1);
      EXPECT_EQ(level.m, 240 * c.screens);
    } else {
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
  }
}

TEST(LevelBuilder, SheetPaletteMustBeTheBackPictures) {
  IndexedImage back;
  for (int i = 0; i < 100; ++i)
    back.palette.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(2 * i), 7});
  IndexedImage sheet = Sheet(1);
  sheet.palette.assign(256, {0, 0, 0});
  // Sheet entries 96..195 must repeat the back picture's 100 colours in order.
  for (int i = 0; i < 100; ++i) sheet.palette[96 + i] = back.palette[i];
  std::string error;
  EXPECT_TRUE(tools::CheckSheetPalette(sheet, back, error)) << error;
  // Entry 195 holds back colour 99; its blue goes from 7 to 8.
  sheet.palette[195][2] = 8;
  EXPECT_FALSE(tools::CheckSheetPalette(sheet, back, error));
  EXPECT_NE(error.find("palette entry 195"), std::string::npos) << error;
  // With 150 entries, sheet entries 150..195 are missing.
  sheet.palette.resize(150);
  EXPECT_FALSE(tools::CheckSheetPalette(sheet, back, error));
}

TEST(LevelBuilder, BadSourcesGiveOneClearReason) {
  struct Case {
    const char* name;
    std::string map;
    std::string attributes;
    int sheetColour;
    const char* message;
  };
  const std::string legend = "tile . 0\ntile = 1\n";
  std::string shortRow = MapText(1, '.', legend);
  // Erasing the first map character leaves the first row 19 cells.
  shortRow.erase(shortRow.find("\nmap\n") + 5, 1);
  std::string unknown = MapText(1, '.', legend);
  // Rows are 21 characters with the newline, so this is row 3, column 5.
  unknown[unknown.find("\nmap\n") + 5 + 21 * 3 + 5] = 'x';
  // Dropping the last 21 characters removes the final row; tile 9 lies beyond the two-tile sheet;
  // colours 95 and 196 lie just outside 96..195.
  const Case cases[] = {
      {"short map row", shortRow, "", 100, "has 19 cells"},
      {"character not in the legend", unknown, "", 100, "not in the legend"},
      {"eleven rows", MapText(1, '.', legend).substr(0, MapText(1, '.', legend).size() - 21), "",
       100, "11 rows"},
      {"legend names a tile beyond the sheet", MapText(1, '@', legend + "tile @ 9\n"), "", 100,
       "names tile 9"},
      {"unknown flag", MapText(1, '.', legend), "1 slippery\n", 100, "unknown flag"},
      {"tile pixel outside the back palette", MapText(1, '.', legend), "", 196, "colour 196"},
      {"tile pixel below the back palette", MapText(1, '.', legend), "", 95, "colour 95"},
      {"a legend's '#' opens a comment", MapText(1, '.', "tile . 0\ntile # 1\n"), "", 100,
       "a legend line is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    std::array<uint8_t, 256> attributes{};
    tools::LevelMapText map;
    std::vector<uint8_t> file;
    tools::LevelStats stats;
    IndexedImage sheet = Sheet(2);
    FillTile(sheet, 1, static_cast<uint8_t>(c.sheetColour));
    // The stages run in order and stop at the first failure, so the error comes from the first bad
    // source; empty attribute text must parse for the later stages to be reached.
    const bool ok = tools::ParseTileAttributes(c.attributes, attributes, error) &&
                    tools::ParseLevelMap(c.map, map, error) &&
                    tools::BuildLevelFile(sheet, kClear, attributes, map, file, stats, error);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
