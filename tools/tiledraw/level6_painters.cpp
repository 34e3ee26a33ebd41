// The wet quarter's own painters: flagpoles on the roofs, the bunting strung
// from one of them, a raised stone terrace, the bath house with the fountain
// on its roof terrace, a board hung on a balcony's rail, the clamp that
// holds a sign on a scaffold's pole, a gallery's end past a corner and a
// basket of flowers that drips on the gallery under it. Light from the upper
// left, as on the rest of the town.
#include "tools/tiledraw/house_parts.h"
#include "tools/tiledraw/painters.h"
#include "tools/tiledraw/textures.h"

namespace tiledraw {

namespace {

// The pole's two pixel columns, near the right edge of its column.
constexpr int kPoleX = 11;
// A scaffold's last pole, in the last two pixel columns of its last column.
constexpr int kScaffoldEndPoleX = 14;
// A board hung on a balcony's rail: as wide as a bucket's rim, from the left
// edge of its column.
constexpr int kRailShelfWidth = 12;
// How far a gallery's slab reaches past the corner of its house.
constexpr int kGalleryEndWidth = 3;
// The bath house: its cornice, the roof terrace's floor, along this row.
constexpr int kBathCorniceRow = 6;
// The piers either side of the opening in its balustrade.
constexpr int kPierWidth = 5;
// Its door and windows stand in slots three columns apart, as on a house.
constexpr int kSlotPitch = 3 * kTile;
// The bunting's cord, under the flag and level with a roof terrace's rail.
constexpr int kCordY = 7;

// Dressed stone from map pixel row `top` down to the pavement.
void StoneWall(World& w, int col, int cols, int top) {
  for (int x = col * kTile; x < (col + cols) * kTile; ++x)
    for (int y = top; y < 11 * kTile; ++y) w.Put(x, y, Ashlar(x, y));
}

// A stone pier ending a balustrade on the bath house's roof, its left edge
// at pixel column x: a capped shaft on a base, lit on the left.
void BalustradePier(World& w, int x) {
  const int floor = kBathCorniceRow * kTile;
  for (int y = floor - 12; y < floor; ++y)
    for (int i = 0; i < kPierWidth; ++i) {
      int c = kStone0 + 5;
      if (i == 0) c = kStone0 + 7;
      if (i == 1) c = kStone0 + 6;
      if (i == kPierWidth - 1) c = kStone0 + 3;
      w.Put(x + i, y, c);
    }
  // The cap overhangs the shaft by a pixel either side, a shadow under it;
  // the base is the balustrade's plinth.
  w.Rect(x - 1, floor - 14, kPierWidth + 2, 1, kStone0 + 7);
  w.Rect(x - 1, floor - 13, kPierWidth + 2, 1, kStone0 + 4);
  w.Rect(x, floor - 12, kPierWidth, 1, kStone0 + 2);
  w.Rect(x - 1, floor - 2, kPierWidth + 2, 1, kStone0 + 6);
  w.Rect(x - 1, floor - 1, kPierWidth + 2, 1, kStone0 + 4);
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
  StoneWall(w, col, cols, top);
  Coping(w, col * kTile, top, cols * kTile);
  for (int c = 0; c < cols; ++c) w.SetAttr(col + c, 11 - rows, kSolid);
}

void BathHouse(World& w, int col, int cols) {
  const int x0 = col * kTile;
  const int width = cols * kTile;
  StoneWall(w, col, cols, kBathCorniceRow * kTile);
  Cornice(w, x0, kBathCorniceRow * kTile, width);
  // The balustrade either side of the middle two columns, open where the
  // fountain stands at the head of the terrace.
  const int gap = x0 + (cols / 2 - 1) * kTile;
  Balustrade(w, x0, (kBathCorniceRow - 1) * kTile, gap - x0);
  Balustrade(w, gap + 2 * kTile, (kBathCorniceRow - 1) * kTile, x0 + width - gap - 2 * kTile);
  BalustradePier(w, gap - kPierWidth - 1);
  BalustradePier(w, gap + 2 * kTile + 1);
  // The door in the middle and a window in every other slot, as on a house
  // front, on the ground floor.
  const int slots = (cols - 1) / 3;
  for (int s = 0; s < slots; ++s) {
    const int sx = x0 + kTile + kSlotPitch * s;
    if (s == slots / 2)
      Door(w, sx, 8 * kTile, kBlue0);
    else
      Window(w, sx, 8 * kTile, 0);
  }
}

void RailShelf(World& w, int col, int top) {
  const int x = col * kTile;
  const int width = kRailShelfWidth;
  w.Rect(x, top, width, 1, kWood0 + 4);
  w.Rect(x, top + 1, width, 1, kWood0 + 2);
  w.Rect(x, top + 2, width, 1, kWood0);
  // Two iron hooks over the handrail under it, seen where they bend round
  // its front.
  for (int hx : {x + 2, x + width - 3}) {
    w.Rect(hx, top + 3, 1, 3, kIron0 + 2);
    w.Put(hx + 1, top + 5, kIron0 + 1);
  }
  w.Carries(x, top, width);
}

void SignClamp(World& w, int col, int top) {
  const int x = col * kTile + kScaffoldEndPoleX;
  // A socket for the sign's post, bolted round the pole's top: lit top edge,
  // band, bolt heads, shadowed lower edge.
  w.Rect(x - 2, top, 6, 1, kIron0 + 2);
  w.Rect(x - 2, top + 1, 6, 2, kIron0 + 1);
  w.Put(x - 2, top + 1, kIron0 + 2);
  w.Put(x + 3, top + 2, kIron0);
  w.Rect(x - 1, top + 3, 4, 1, kIron0);
  // The pole carried up from what stands under it to the socket.
  int foot = top + 4;
  while (foot < w.Height() && w.Get(x, foot) == 0) ++foot;
  for (int y = top + 4; y < foot; ++y) {
    w.Put(x, y, kWood0 + 4);
    w.Put(x + 1, y, kWood0 + 2);
  }
  w.Carries(x - 2, top, 6);
}

void GalleryEnd(World& w, int col, int row) {
  const int x = (col + 1) * kTile - kGalleryEndWidth;
  const int y = row * kTile;
  // The slab's lit top, face and shadowed underside, as the gallery's own.
  w.Rect(x, y, kGalleryEndWidth, 1, kStone0 + 7);
  w.Rect(x, y + 1, kGalleryEndWidth, 2, kStone0 + 5);
  w.Rect(x, y + 3, kGalleryEndWidth, 1, kStone0 + 2);
  w.Rect(x, y + 4, kGalleryEndWidth, 1, kStone0 + 1);
  w.Put(x, y + 1, kStone0 + 6);
  w.Carries(x, y, kGalleryEndWidth);
}

void HangingBasket(World& w, int col, int top) {
  const int x0 = col * kTile;
  // The wall bracket: a plate, an arm with a curl under it, the hook.
  w.Rect(x0 + 4, top, 2, 3, kIron0);
  w.Rect(x0 + 5, top, 7, 1, kIron0 + 1);
  w.Put(x0 + 6, top + 1, kIron0 + 2);
  w.Put(x0 + 7, top + 2, kIron0 + 1);
  w.Put(x0 + 10, top + 1, kIron0 + 1);
  // Three chains to the rim.
  for (int j = 1; j <= 3; ++j) {
    w.Put(x0 + 10 - j, top + 1 + j, kIron0 + 2);
    w.Put(x0 + 10, top + 1 + j, kIron0 + 2);
    w.Put(x0 + 10 + j, top + 1 + j, kIron0 + 2);
  }
  // The flowers heaped over the rim, lit from the upper left.
  const int bloom = top + 5;
  for (int j = 0; j < 3; ++j)
    for (int i = 5 - j; i <= 15 + j && i < kTile; ++i) {
      int c = (i + j) % 3 == 0 ? kGreen0 + 4 : kGreen0 + 2;
      if (j == 2) c = kGreen0 + 1;
      w.Put(x0 + i, bloom + j, c);
    }
  for (int i : {6, 9, 12}) w.Put(x0 + i, bloom, kPink0 + 1);
  for (int i : {8, 13}) w.Put(x0 + i, bloom + 1, kRed0 + 2);
  w.Put(x0 + 11, bloom + 1, kYellow);
  // The wire basket, lined with moss, rounding to its foot where the water
  // gathers and drips.
  const int bowl = bloom + 3;
  for (int j = 0; j < 4; ++j)
    for (int i = 4 + j; i <= 15 - j; ++i) {
      int c = (i - j) % 3 == 0 ? kWood0 + 1 : kGreen0;
      if (i == 4 + j) c = kWood0 + 3;
      if (i == 15 - j) c = kWood0;
      w.Put(x0 + i, bowl + j, c);
    }
  w.Put(x0 + 10, bowl + 4, kBlue0 + 2);
  // Trailing leaves down the sides.
  for (int j = 0; j < 4; ++j) {
    w.Put(x0 + 3 + (j & 1), bloom + 2 + j, kGreen0 + 2);
    if (j < 3) w.Put(x0 + 15, bloom + 3 + j, kGreen0 + 1);
  }
}

}  // namespace tiledraw
