// The high street's own furniture: crates hoisted on to the building site's
// scaffold, the iron standards that signs stand on, dormers in the roofs,
// stone balconies, a brick yard wall and the market stalls by the bus stop.
// Each lines up with the tile grid the way the house fronts do, so that
// equal cells cut into equal tiles.
#include <cstdlib>
#include <initializer_list>

#include "tools/tiledraw/house_parts.h"
#include "tools/tiledraw/painters.h"
#include "tools/tiledraw/textures.h"

namespace tiledraw {

namespace {

// The rows of a two-storey house's roof where a dormer's flat top and its
// sill lie: one row over the ridge, and low in the roof.
constexpr int kDormerTop = 23;
constexpr int kDormerSill = 39;
// A stone balcony's coping, down from the top of its row.
constexpr int kCoping = 7;
// The top of a yard wall's coping, as high as a shop's awning hangs.
constexpr int kYardWallTop = 8 * 16 + 4;
// The plinth along the foot of a front, as the houses have it.
constexpr int kPlinthTop = 10 * 16 + 10;
// A market stall's trestle table, and the produce heaped on it.
constexpr int kTableTop = 10 * 16;
constexpr int kHeap = 9 * 16 + 9;

// The profile of a moulding: `shades` down the pixel column x from row y.
void Profile(World& w, int x, int y, std::initializer_list<int> shades) {
  for (const int c : shades) w.Put(x, y++, c);
}

// A stall's back cloth, poles, table and produce under its awning, 32
// pixels from x: apples on the left, oranges on the right.
void StallBelowAwning(World& w, int x) {
  for (int y = 9 * 16; y < 11 * 16; ++y)
    for (int i = 0; i < 32; ++i) w.Clear(x + i, y);
  // The back cloth, in the awning's shadow at the top, hung in folds.
  for (int y = 9 * 16; y < kTableTop; ++y)
    for (int i = 3; i < 29; ++i) {
      int c = y < 9 * 16 + 3 ? kOchre0 : (i % 5 == 0 ? kOchre0 + 1 : kOchre0 + 2);
      if (y >= 9 * 16 + 3 && i % 5 == 1) c = kOchre0 + 3;
      w.Put(x + i, y, c);
    }
  // The produce: round fruit in two heaps, lit from the upper left.
  for (int half = 0; half < 2; ++half) {
    const int cx = x + 9 + half * 14;
    const int dark = half == 0 ? kRed0 : kOrange;
    const int mid = half == 0 ? kRed0 + 1 : kOrange;
    const int lit = half == 0 ? kRed0 + 2 : kGold0 + 1;
    for (int y = kHeap; y < kTableTop; ++y)
      for (int i = -7; i <= 6; ++i) {
        const int rise = kTableTop - y;                 // 1 .. 7 above the table
        if (std::abs(2 * i + 1) > 15 - rise) continue;  // the heap narrows upwards
        const int fx = (i + 8) % 3;                     // fruit in rows of three pixels
        const int fy = (y + (((i + 8) / 3) % 2)) % 3;
        int c = mid;
        if (fx == 2 || fy == 2) c = dark;
        if (fx == 0 && fy == 0) c = lit;
        if (half == 1 && c == mid && (i + y) % 2 == 0) c = kGold0;
        w.Put(cx + i, y, c);
      }
  }
  // The price card on a stick between the heaps, its price in red.
  w.Rect(x + 14, kHeap - 6, 5, 4, kWhite);
  w.Rect(x + 15, kHeap - 5, 3, 1, kRed0 + 1);
  w.Rect(x + 15, kHeap - 3, 3, 1, kStone0 + 5);
  w.Rect(x + 16, kHeap - 2, 1, 4, kWood0);
  // The trestle table: top, front board in planks, shadow under it.
  w.Rect(x + 1, kTableTop, 30, 1, kWood0 + 4);
  w.Rect(x + 1, kTableTop + 1, 30, 1, kWood0 + 3);
  for (int y = kTableTop + 2; y < kTableTop + 12; ++y)
    for (int i = 2; i < 30; ++i) w.Put(x + i, y, (y - kTableTop) % 5 == 1 ? kWood0 : kWood0 + 2);
  w.Rect(x + 2, kTableTop + 12, 28, 4, kInk);
  // The poles at either side, from the awning to the pavement.
  for (int y = 9 * 16; y < 11 * 16; ++y) {
    for (int px : {x + 1, x + 29}) {
      w.Put(px, y, kWood0 + 4);
      w.Put(px + 1, y, kWood0 + 1);
    }
  }
}

}  // namespace

void Load(World& w, int col, int cols, int row) {
  for (int c = 0; c < cols; ++c) {
    Crate(w, col + c, row);
    w.SetAttr(col + c, row, kSolid);
  }
  w.Carries(col * 16, row * 16, cols * 16);
}

void Standard(World& w, int x, int top) {
  // The standard, 3 pixels wide round `x`, lit on the left.
  for (int y = top + 2; y < 11 * 16; ++y) {
    w.Put(x - 1, y, kIron0 + 2);
    w.Put(x, y, kIron0 + 1);
    w.Put(x + 1, y, kIron0);
  }
  // The bracket plate and its two stays.
  w.Rect(x - 6, top, 13, 1, kIron0 + 2);
  w.Rect(x - 6, top + 1, 13, 1, kIron0);
  for (int k = 0; k < 4; ++k) {
    w.Put(x - 5 + k, top + 2 + k, kIron0 + 1);
    w.Put(x + 5 - k, top + 2 + k, kIron0 + 1);
  }
  // A collar halfway down and the foot on the pavement.
  w.Rect(x - 2, (top + 11 * 16) / 2, 5, 2, kIron0 + 1);
  w.Rect(x - 3, 11 * 16 - 3, 7, 3, kIron0);
  w.Rect(x - 3, 11 * 16 - 3, 1, 3, kIron0 + 2);
  w.Carries(x - 6, top, 13);  // the bracket plate
}

void SignPost(World& w, int col, int top) { Standard(w, col * 16 + 9, top); }

void Dormer(World& w, int col) {
  const int x = col * 16;
  // The flat top in stone like the cornice under it, the shadow it casts.
  w.Rect(x, kDormerTop, 16, 1, kStone0 + 7);
  w.Rect(x, kDormerTop + 1, 16, 1, kStone0 + 5);
  w.Rect(x, kDormerTop + 2, 16, 1, kStone0 + 3);
  w.Rect(x + 1, kDormerTop + 3, 14, 1, kStone0 + 1);
  // The cheeks, lit on the left, and the white frame of the sash.
  const int face = kDormerTop + 4;
  const int sill = kDormerSill;
  for (int y = face; y < sill; ++y) {
    w.Put(x + 1, y, kStone0 + 6);
    w.Put(x + 2, y, kStone0 + 5);
    w.Put(x + 13, y, kStone0 + 3);
    w.Put(x + 14, y, kStone0 + 2);
  }
  w.Rect(x + 3, face, 10, sill - face, kWhite);
  // The glass: dark at the top under the lintel, a gleam across it.
  for (int y = face + 1; y < sill - 1; ++y)
    for (int i = 4; i < 12; ++i) {
      int c = y < face + 3 ? kGlass0 : (y < face + 7 ? kGlass0 + 1 : kGlass0 + 2);
      if ((i + y) % 11 == 3) c = kGlass0 + 3;
      w.Put(x + i, y, c);
    }
  w.Put(x + 5, face + 2, kGlint0 + 1);
  w.Put(x + 6, face + 2, kGlint0);
  w.Put(x + 5, face + 3, kGlint0);
  // The glazing bars.
  w.Rect(x + 7, face + 1, 2, sill - face - 2, kWhite);
  w.Rect(x + 9, face + 1, 1, sill - face - 2, kStone0 + 5);
  w.Rect(x + 4, face + 5, 8, 1, kWhite);
  // The sill, a pixel proud of the cheeks either side, its shadow on the
  // roof under it.
  w.Rect(x, sill, 16, 1, kStone0 + 7);
  w.Rect(x, sill + 1, 16, 1, kStone0 + 5);
  w.Rect(x, sill + 2, 16, 1, kStone0 + 3);
  w.Rect(x + 1, sill + 3, 14, 1, kStone0 + 1);
  w.Carries(x, kDormerTop, 16);
  w.Carries(x, sill, 16);
}

void StoneBalcony(World& w, int col, int cols, int row) {
  const int x0 = col * 16;
  const int y = row * 16 + kCoping;
  const int width = cols * 16;
  for (int i = 0; i < width; ++i) {
    const int x = x0 + i;
    // Coping, balusters like the roofs' but shorter, and the bottom rail.
    Profile(w, x, y, {kStone0 + 7, kStone0 + 5, kStone0 + 3});
    // Between the balusters the balcony's inside, in the coping's shade.
    const int d = i % 8 - 4;
    for (int j = 3; j < 8; ++j) {
      const int half = (j == 4 || j == 5) ? 2 : 1;
      int c = j == 3 ? kStone0 : kStone0 + 1;
      if (d >= -half && d <= half - 1) c = d < 0 ? kStone0 + 6 : kStone0 + 4;
      w.Put(x, y + j, c);
    }
    w.Put(x, y + 8, kStone0 + 6);
  }
  // A pier at either end and either side of every third cell, where the
  // balcony passes the wall between two windows of a house front.
  auto pier = [&](int px) {
    w.Rect(px, y + 3, 3, 6, kStone0 + 5);
    w.Rect(px, y + 3, 1, 6, kStone0 + 7);
    w.Rect(px + 2, y + 3, 1, 6, kStone0 + 3);
  };
  for (int c = 0; c < cols; ++c) {
    if (c % 3 == 2) continue;
    if (c % 3 == 0) pier(x0 + c * 16);
    if (c % 3 == 1 || c == cols - 1) pier(x0 + c * 16 + 13);
  }
  Slab(w, x0, (row + 1) * 16, width);
  for (int c = 0; c < cols; ++c) w.SetAttr(col + c, row + 1, kSolid);
  w.Carries(x0, y, width);
}

void YardWall(World& w, int col, int cols) {
  const int x0 = col * 16;
  const int width = cols * 16;
  Coping(w, x0, kYardWallTop, width);
  for (int i = 0; i < width; ++i) {
    const int x = x0 + i;
    for (int y = kYardWallTop + 4; y < kPlinthTop; ++y) w.Put(x, y, WallTex(Mat::kBrick, x, y));
    // The plinth, as along the house fronts either side.
    Profile(w, x, kPlinthTop,
            {kStone0 + 7, kStone0 + 5, kStone0 + 5, kStone0 + 4, kStone0 + 4, kStone0 + 2});
  }
  w.Carries(x0, kPlinthTop, width);
}

void Market(World& w, int col, int stalls) {
  // The awnings in the three colours of the shops' paint, the first red.
  const int paints[] = {kRed0, kTeal0, kBlue0};
  for (int k = 0; k < stalls; ++k) {
    const int x = (col + 2 * k) * 16;
    ShopFront(w, x, 8 * 16, 2, paints[k % 3], -1, 0);
    StallBelowAwning(w, x);
  }
}

}  // namespace tiledraw
