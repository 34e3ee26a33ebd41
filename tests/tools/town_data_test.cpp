// The committed town data as the level program will meet it: LEVEL2's level
// file as built into the game directory and the panel picture's free places.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/common/png_image.h"

namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(TownData, Level2StreetIsWalkableToTheExit) {
  const std::vector<uint8_t> f = ReadFile(std::string(QBT_GAME_DIR) + "/level2.dat");
  ASSERT_GT(f.size(), 2u);
  size_t pos = 0;
  auto u16 = [&] {
    const int v = f[pos] | f[pos + 1] << 8;
    pos += 2;
    return v;
  };
  const int g = u16();
  EXPECT_LT(g, 1800);  // leaves video memory to the sprites' latch store
  pos += 5 * g + 2 * 16385;
  ASSERT_LT(pos + 4, f.size());
  const int m = u16();
  const int screens = u16();
  EXPECT_EQ(screens, 33);
  ASSERT_EQ(m, 240 * screens);
  ASSERT_LE(pos + m + 2, f.size());
  const std::vector<uint8_t> map(f.begin() + pos, f.begin() + pos + m);
  pos += m;
  const int k = u16();
  ASSERT_EQ(k, 256);
  ASSERT_EQ(pos + k, f.size());
  const std::vector<uint8_t> attributes(f.begin() + pos, f.end());

  const int columns = 20 * screens;
  for (int c = 0; c < columns; ++c) {
    SCOPED_TRACE("column " + std::to_string(c));
    // The pavement is solid all along and nothing on it hurts or blocks.
    EXPECT_EQ(attributes[map[11 * columns + c]] & 1, 1);
    for (int r = 0; r < 12; ++r) EXPECT_EQ(attributes[map[r * columns + c]] & 8, 0);
  }
  // Ledges where things stand: rows 10, 8 and 6 each have solid cells.
  for (int row : {10, 8, 6, 4}) {
    int solid = 0;
    for (int c = 0; c < columns; ++c) solid += attributes[map[row * columns + c]] & 1;
    EXPECT_GT(solid, 40) << "row " << row;
  }
}

TEST(TownData, PanelLeavesRoomForItsCounters) {
  tools::IndexedImage panel;
  std::string error;
  ASSERT_TRUE(
      tools::ReadIndexedPng(std::string(QBT_ASSETS_DIR) + "/pictures/panel.png", panel, error))
      << error;
  struct Area {
    const char* name;
    int x0, y0, x1, y1;
  };
  // Where the panel draws digits, bars and icons: all glyph background.
  const Area areas[] = {
      {"score", 132, 6, 187, 13},      {"money", 202, 6, 233, 13},
      {"minutes", 140, 17, 155, 24},   {"seconds", 164, 17, 179, 24},
      {"pickups", 210, 17, 225, 24},   {"energy bar", 24, 5, 107, 15},
      {"health bar", 23, 17, 106, 26}, {"slot 1", 237, 9, 252, 24},
      {"slot 2", 257, 9, 272, 24},     {"slot 3", 277, 9, 292, 24},
      {"slot 4", 297, 9, 312, 24},
  };
  for (const Area& a : areas) {
    SCOPED_TRACE(a.name);
    int other = 0;
    for (int y = a.y0; y <= a.y1; ++y)
      for (int x = a.x0; x <= a.x1; ++x) other += panel.at(x, y) != 0;
    EXPECT_EQ(other, 0);
  }
}

}  // namespace
