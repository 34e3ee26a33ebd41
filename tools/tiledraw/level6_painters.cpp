// The wet quarter's own painters: flagpoles on the roofs, the bunting strung
// from one of them, and a raised stone terrace. Light from the upper left,
// as on the rest of the town.
#include "tools/tiledraw/painters.h"

namespace tiledraw {

namespace {

// The pole's two pixel columns, near the right edge of its column.
constexpr int kPoleX = 11;
// The bunting's cord, under the flag and level with a roof terrace's rail.
constexpr int kCordY = 7;

// Dressed stone in courses of 8 rows, the joints offset by half a block.
int StoneBlock(int x, int y) {
  const int by = y % 8;
  const int bx = (x + ((y / 8) % 2) * 8) & 15;
  if (by == 7 || bx == 15) return kStone0 + 2;
  if (by == 0 || bx == 0) return kStone0 + 6;
  if (by == 6 || bx == 14) return kStone0 + 4;
  return kStone0 + 5;
}

}  // namespace

void Flagpole(World& w, int col) {
  const int x = col * kTile + kPoleX;
  int foot = 0;
  while (foot < w.Height() && w.Get(x, foot) == 0 && w.Get(x + 1, foot) == 0) ++foot;
  for (int y = 1; y < foot; ++y) {
    w.Put(x, y, kStone0 + 7);
    w.Put(x + 1, y, kStone0 + 4);
  }
  w.Rect(x, 0, 2, 1, kGold0 + 1);
  // A red and white flag in the breeze, its fly dipping a row.
  for (int i = 0; i < 10; ++i) {
    const int dip = i >= 4 && i < 8 ? 1 : 0;
    for (int j = 0; j < 5; ++j) {
      int c = j < 2 ? kRed0 + 1 : (j == 2 ? kWhite : kRed0);
      if (j == 0 && i < 6) c = kRed0 + 2;
      if (i == 9 && (j == 0 || j == 4)) continue;
      w.Put(x + 2 + i, 1 + j + dip, c);
    }
  }
}

void Bunting(World& w, int col, int cols) {
  for (int x = col * kTile + kPoleX + 2; x < (col + cols) * kTile; ++x) {
    w.Put(x, kCordY, kIron0 + 1);
    // A pennant every 8 pixels, red and yellow in turn, narrowing to its tip.
    const int s = x & 7;
    const bool red = (x & 8) == 0;
    for (int j = 0; j < 5; ++j) {
      const int half = 3 - (j + 1) / 2;
      if (s < 4 - half || s > 3 + half) continue;
      int c = red ? kRed0 + 1 : kYellow;
      if (s < 4) c = red ? kRed0 + 2 : kWhite;
      if (j == 4) c = red ? kRed0 : kOrange;
      w.Put(x, kCordY + 1 + j, c);
    }
  }
}

void Terrace(World& w, int col, int cols, int rows) {
  const int top = (11 - rows) * kTile;
  for (int x = col * kTile; x < (col + cols) * kTile; ++x) {
    for (int y = top; y < 11 * kTile; ++y) w.Put(x, y, StoneBlock(x, y));
    // Coping along the top, its lit edge first.
    w.Put(x, top, kStone0 + 7);
    w.Put(x, top + 1, kStone0 + 6);
    w.Put(x, top + 2, kStone0 + 4);
    w.Put(x, top + 3, kStone0 + 1);
  }
  w.Carries(col * kTile, top, cols * kTile);  // the coping
  for (int c = 0; c < cols; ++c) w.SetAttr(col + c, 11 - rows, kSolid);
}

}  // namespace tiledraw
