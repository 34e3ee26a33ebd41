// The harbour street's own furniture: stone fountains whose basins the water
// jets spray from, string courses that join a house's window heads, and
// fish boxes stacked on the pavement.
#include <algorithm>

#include "tools/tiledraw/painters.h"

namespace tiledraw {

namespace {

// How far the rim's lip of a big basin projects past the bowl on either side.
constexpr int kLip = 3;
// A basin this many cells wide or wider is a big one.
constexpr int kBigBasin = 4;
// A fish box's height; its width is a cell's.
constexpr int kBoxHeight = 8;

}  // namespace

// A stone basin `cols` cells wide with its rim on the top of row `row`
// (solid): a rounded bowl of water on a fluted column that stands on a
// plinth on the pavement, lit from the left.
void Fountain(World& w, int col, int cols, int row) {
  const int x0 = col * kTile, width = cols * kTile;
  const int top = row * kTile;
  const int mid = x0 + width / 2;
  const int ground = 11 * kTile;
  // The bowl is as deep as the room above the plinth lets it be.
  const int bowlEnd = std::min(13, ground - top - 7);
  // The column from under the bowl down to the plinth.
  for (int y = top + bowlEnd + 1; y < ground - 4; ++y)
    for (int i = -5; i < 5; ++i) {
      int c = kStone0 + 5;
      if (i == -5) c = kStone0 + 7;
      if (i == -4 || i == -1) c = kStone0 + 6;
      if (i == 2) c = kStone0 + 4;
      if (i >= 3) c = i == 4 ? kStone0 + 2 : kStone0 + 3;
      w.Put(mid + i, y, c);
    }
  // The plinth on the pavement.
  w.Rect(mid - 8, ground - 4, 16, 4, kStone0 + 5);
  w.Rect(mid - 8, ground - 4, 16, 1, kStone0 + 7);
  w.Rect(mid - 8, ground - 3, 1, 3, kStone0 + 6);
  w.Rect(mid + 6, ground - 3, 2, 3, kStone0 + 2);
  // The rim with the water inside it, then the bowl rounding in to the
  // column.
  const int half = width / 2;
  for (int j = 0; j <= bowlEnd; ++j) {
    int inset = 0;
    if (j > 3) {
      const int t = (j - 3) * 10 / std::max(1, bowlEnd - 3);  // 0..10
      inset = (half - 7) * t * t / 100;
    }
    for (int x = x0 + inset; x < x0 + width - inset; ++x) {
      const int fromLeft = x - x0 - inset, fromRight = x0 + width - inset - 1 - x;
      int c = kStone0 + 5;
      if (j == 0) c = kStone0 + 7;
      if (j == 1) c = fromLeft > 1 && fromRight > 1 ? kBlue0 + 3 : kStone0 + 6;
      if (j == 2) c = fromLeft > 1 && fromRight > 1 ? kBlue0 + 2 : kStone0 + 6;
      if (j == 3) c = kStone0 + 3;
      if (j > 3 && fromLeft < 2) c = kStone0 + 6;
      if (j > 3 && fromRight < 2) c = kStone0 + 2;
      if (j == bowlEnd) c = kStone0 + 2;
      w.Put(x, top + j, c);
    }
  }
  // A big basin's rim has a moulded lip that projects past the bowl on either
  // side, its top lit and its underside rounding back in shadow, so that what
  // rolls to the end of the rim still has stone under it.
  const int lip = cols >= kBigBasin ? kLip : 0;
  for (int side = 0; side < 2; ++side)
    for (int k = 1; k <= lip; ++k) {
      const int x = side == 0 ? x0 - k : x0 + width - 1 + k;
      const bool lit = side == 0;
      w.Put(x, top, k == lip ? kStone0 + 6 : kStone0 + 7);
      w.Put(x, top + 1, lit ? kStone0 + 6 : kStone0 + 4);
      w.Put(x, top + 2, lit ? kStone0 + 5 : kStone0 + 3);
      if (k < lip) w.Put(x, top + 3, kStone0 + 2);
    }
  w.Carries(x0 - lip, top, width + 2 * lip);  // the rim
  for (int c = 0; c < cols; ++c) w.SetAttr(col + c, row, kSolid);
}

// The course runs between the window heads of a house front laid out as the
// house painter lays it: a window of 32 pixels every 48 from 16 in. Where
// it meets a window it is that window's lintel, so the windows keep their
// own tiles.
void StringCourse(World& w, int col, int cols, int row) {
  const int y = row * kTile;
  const int slots = (cols - 1) / 3;
  for (int s = 0; s + 1 < slots; ++s) {
    const int x = col * kTile + 48 + 48 * s;
    for (int i = 0; i < 16; ++i) {
      // The wall under it a step darker in its ramp: the course's shadow.
      const int under = w.Get(x + i, y + 5);
      w.Put(x + i, y, kStone0 + 7);
      w.Rect(x + i, y + 1, 1, 3, kStone0 + 5);
      w.Put(x + i, y + 4, kStone0 + 3);
      if (under > kBackDacBase) w.Put(x + i, y + 5, under - kBackDacBase - 1);
    }
    w.Carries(x, y, 16);
  }
}

void FishBoxes(World& w, int col, int cols, int high) {
  const int ground = 11 * kTile;
  for (int b = 0; b < high; ++b) {
    const int y0 = ground - (b + 1) * kBoxHeight;
    // Boxes from different boats: their wood weathered lighter or darker.
    const int wood = b % 2 == 0 ? kWood0 + 3 : kWood0 + 2;
    for (int i = 0; i < cols * kTile; ++i) {
      const int x = col * kTile + i;
      const int li = i % kTile;
      for (int j = 0; j < kBoxHeight; ++j) {
        // Two slats with a gap between them, the rim lit along the top and
        // the box's shadow along its foot.
        int c = j == 0 ? kWood0 + 4 : j == 4 ? kWood0 + 1 : wood;
        if (j == kBoxHeight - 1) c = kWood0;
        // The end posts, the left one lit, the right one in shadow, each
        // nailed to the slats.
        if (j > 0 && j < kBoxHeight - 1) {
          if (li == 0) c = kWood0 + 4;
          if (li == kTile - 1) c = kWood0;
          if ((li == 1 || li == kTile - 2) && (j == 2 || j == 5)) c = kIron0 + 1;
        }
        w.Put(x, y0 + j, c);
      }
    }
  }
  w.Carries(col * kTile, ground - high * kBoxHeight, cols * kTile);
}

}  // namespace tiledraw
