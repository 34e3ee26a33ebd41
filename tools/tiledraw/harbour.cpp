// The harbour's painters: wooden galleries laid over house fronts, the
// steamer moored at the quay with the water beside it, and the stone landing
// at the basin's end.
#include <algorithm>
#include <cmath>

#include "tools/tiledraw/house_parts.h"
#include "tools/tiledraw/painters.h"
#include "tools/tiledraw/textures.h"

namespace tiledraw {

namespace {

constexpr int kDeckY = 5 * 16;
// The water's surface in the basin, and the top of the quay's edge in front
// of it.
constexpr int kWaterY = 10 * 16 + 2;
constexpr int kQuayY = 10 * 16 + 8;
// How far a landing's coping projects past its wall over the water: far
// enough that what rolls to its end still has stone under its wheel.
constexpr int kLandingLip = 3;

// Where the parts of a ship lie, from its stern and bow columns: the saloon
// aft with the funnel on it, the wheelhouse forward (first and one past the
// last column).
struct ShipPlan {
  int stern, bow;
  int SaloonLeft() const { return stern + 8; }
  int SaloonRight() const { return stern + 26; }
  int WheelhouseLeft() const { return bow - 42; }
  int WheelhouseRight() const { return bow - 30; }
};

// Water between the quay and the hull, rows of ripples in the tile's period.
void Water(World& w, int col, int cols, int top, int bottom) {
  for (int y = top; y < bottom; ++y)
    for (int x = col * kTile; x < (col + cols) * kTile; ++x) {
      const int band = (y - top) % 4;
      int c = kBlue0 + (band == 0 ? 2 : 1);
      if (band == 2 && ((x + y * 3) & 7) < 2) c = kBlue0 + 3;
      if (band == 3 && ((x + y) & 15) > 11) c = kBlue0;
      w.Put(x, y, c);
    }
}

// The near edge of the quay along the basin: coping stones over the top of
// the quay wall, in front of the water and lit along the top, where the
// bollards stand and where a thing that comes to rest on the pavement in
// front of the water is seen to stand.
void QuayEdge(World& w, int col, int cols) {
  for (int x = col * kTile; x < (col + cols) * kTile; ++x)
    for (int y = kQuayY + 4; y < kQuayY + 8; ++y) w.Put(x, y, WallTex(Mat::kStone, x, y));
  Coping(w, col * kTile, kQuayY, cols * kTile);
}

// Where the basin ends, two cells of the town's low stone wall close it from
// column `col`.
void BasinEnd(World& w, int col) { LowWall(w, col, 2); }

// The hull's outline at height y: the first and last pixel columns it covers.
// The stern is rounded, the bow rakes forward.
void HullSpan(const ShipPlan& ship, int y, int& left, int& right) {
  const int top = kDeckY;
  const int depth = y - top;  // 0 at the deck
  const double r = 40.0;
  const double dy = std::max(0.0, depth - 32.0);
  left = ship.stern * kTile + static_cast<int>(r - std::sqrt(std::max(0.0, r * r - dy * dy)) + 0.5);
  right = ship.bow * kTile - 1 - depth * 3 / 4;
}

void Hull(World& w, const ShipPlan& ship) {
  const int waterline = 11 * kTile - 8;
  for (int y = kDeckY; y < waterline; ++y) {
    int left = 0, right = 0;
    HullSpan(ship, y, left, right);
    for (int x = left; x <= right; ++x) {
      int c = (x & 15) == 0 && y > kDeckY + 6 ? kIron0 + 1 : kIron0;
      // Rivet rows and the plate seams.
      if ((y - kDeckY) % 12 == 9 && (x & 3) == 1) c = kIron0 + 2;
      if (y < kDeckY + 4) c = y == kDeckY ? kWhite : kStone0 + 6;             // gunwale
      if (y >= waterline - 14) c = (y == waterline - 14) ? kDarkRed : kRed0;  // boot topping
      if (x == left || x == right) c = kInk;
      w.Put(x, y, c);
    }
  }
  // Portholes along the hull.
  for (int x = ship.stern * kTile + 40; x < ship.bow * kTile - 56; x += 32) {
    const int cy = kDeckY + 20;
    for (int j = -3; j <= 3; ++j)
      for (int i = -3; i <= 3; ++i) {
        const int d = i * i + j * j;
        if (d > 12) continue;
        int c = d > 6 ? kStone0 + 5 : (i + j < 0 ? kGlass0 + 3 : kGlass0 + 1);
        if (d <= 6 && (x / 32) % 4 == 0) c = kGold0 + 1;  // a lit cabin
        w.Put(x + i, cy + j, c);
      }
  }
  // The ship's name on a board at the bow, two cells wide, in white letters
  // of 3 x 5 pixels inside a gilt edge.
  static const char* const kName[5] = {
      "110 111 111 110 111 100",
      "101 100 010 101 100 100",
      "110 110 010 110 110 100",
      "100 100 010 101 100 100",
      "100 111 010 101 111 111",
  };
  const int bx = (ship.bow - 6) * kTile, by = kDeckY + 33;
  w.Rect(bx, by, 2 * kTile, 9, kGold0);
  w.Rect(bx + 1, by + 1, 2 * kTile - 2, 7, kIron0 + 1);
  for (int j = 0; j < 5; ++j)
    for (int i = 0; kName[j][i] != '\0'; ++i)
      if (kName[j][i] == '1') w.Put(bx + 5 + i, by + 2 + j, kWhite);
  // The deck to stand on.
  int left = 0, right = 0;
  HullSpan(ship, kDeckY, left, right);
  w.Carries(left, kDeckY, right - left + 1);
  for (int c = ship.stern; c < ship.bow; ++c) w.SetAttr(c, 5, kSolid);
}

// The railing along the deck's edge, in front of the deckhouses.
void Rail(World& w, const ShipPlan& ship) {
  for (int x = ship.stern * kTile + 6; x < ship.bow * kTile - 4; ++x) {
    // Painted white, with a shadow under the handrail, it shows against
    // the sky and against the deckhouses' walls.
    if ((x & 7) == 3)
      for (int y = kDeckY - 9; y < kDeckY; ++y) w.Put(x, y, kStone0 + 4);
    w.Put(x, kDeckY - 10, kWhite);
    w.Put(x, kDeckY - 9, kStone0 + 3);
    w.Put(x, kDeckY - 5, kStone0 + 6);
    w.Put(x, kDeckY - 4, kStone0 + 3);
  }
  // The handrail and the lower rail, on which what bounces along the deck
  // comes to rest.
  const int x0 = ship.stern * kTile + 6, width = (ship.bow - ship.stern) * kTile - 10;
  w.Carries(x0, kDeckY - 10, width);
  w.Carries(x0, kDeckY - 5, width);
}

// How far a deckhouse's roof overhangs its walls on either side.
constexpr int kEaves = 3;

// A deckhouse from column `left` to before `right`, its roof on row 2 (solid)
// overhanging the walls, two rows of windows and a door.
void DeckHouse(World& w, int left, int right) {
  const int x0 = left * kTile, x1 = right * kTile;
  const int top = 2 * kTile;
  for (int y = top; y < kDeckY; ++y)
    for (int x = x0; x < x1; ++x) {
      int c = (x - x0) < 2 ? kWhite : kStone0 + 6;
      if ((x & 15) == 15) c = kStone0 + 4;
      if (y < top + 3) c = y == top ? kWhite : kStone0 + 3;
      if (x == x1 - 1) c = kStone0 + 2;
      w.Put(x, y, c);
    }
  // Windows of the upper deck and the saloon below it.
  for (int x = x0 + 6; x + 10 < x1; x += 16) {
    w.Rect(x, top + 8, 10, 8, kGlass0 + 1);
    w.Rect(x, top + 8, 10, 2, kGlass0 + 3);
    w.Rect(x + 1, top + 10, 3, 2, kGlint0 + 1);
    w.Rect(x, top + 28, 10, 6, kGlass0);
    w.Rect(x, top + 28, 10, 1, kGlass0 + 2);
  }
  w.Rect(x0 + 132, top + 26, 10, 22, kTeal0 + 1);
  w.Rect(x0 + 133, top + 27, 1, 20, kTeal0 + 3);
  // The roof's edge runs on past the walls, with its shadow under it.
  for (int k = 1; k <= kEaves; ++k) {
    for (const int x : {x0 - k, x1 - 1 + k}) {
      w.Put(x, top, kWhite);
      w.Put(x, top + 1, kStone0 + 3);
      w.Put(x, top + 2, k == kEaves ? kStone0 + 3 : kStone0 + 2);
    }
    w.Put(x1 - 1 + k, top + 3, kStone0 + 1);
  }
  w.Carries(x0 - kEaves, top, x1 - x0 + 2 * kEaves);  // the roof
  for (int c = left; c < right; ++c) w.SetAttr(c, 2, kSolid);
}

// The funnel on the saloon: red with a black top and a white band; the mast
// forward with its yard and light.
void FunnelAndMast(World& w, const ShipPlan& ship) {
  const int x0 = (ship.SaloonLeft() + 11) * kTile, width = 40;
  for (int y = 4; y < 2 * kTile; ++y)
    for (int x = x0; x < x0 + width; ++x) {
      int c = kRed0 + 1;
      if (x < x0 + 6) c = kRed0 + 2;
      if (x > x0 + width - 8) c = kRed0;
      if (y < 12) c = x < x0 + 6 ? kIron0 + 1 : kIron0;
      if (y >= 16 && y < 20) c = kWhite;
      w.Put(x, y, c);
    }
  // Wisps of smoke.
  for (int i = 0; i < 40; ++i) {
    const int x = x0 + 12 - i;
    const int y = 3 - i / 14;
    w.Put(x, y, kStone0 + 4 + (i & 1));
  }
  const int mx = (ship.bow - 14) * kTile + 7;
  for (int y = 8; y < kDeckY; ++y) {
    w.Put(mx, y, kWood0 + 1);
    w.Put(mx + 1, y, kWood0 + 3);
  }
  w.Rect(mx - 10, 24, 22, 2, kWood0 + 1);
  w.Rect(mx - 2, 8, 6, 3, kGold0 + 1);  // the masthead light
}

// Iron bollards standing on the quay's edge, each with its mooring line
// rising to the ship.
void Bollards(World& w, const ShipPlan& ship) {
  for (int c = ship.stern + 4; c < ship.bow; c += 18) {
    const int x = c * kTile + 4;
    const int y = kQuayY - 8;
    w.Rect(x, y + 2, 8, 6, kIron0);
    w.Rect(x + 1, y + 2, 2, 6, kIron0 + 2);
    w.Rect(x - 1, y, 10, 2, kIron0 + 1);  // the head
    w.Rect(x - 1, y, 10, 1, kIron0 + 2);
    w.Carries(x - 1, y, 10);
    for (int i = 0; i < 18; ++i) w.Put(x + 8 + i, y + 2 - i / 6, kWood0 + 2);
  }
}

}  // namespace

// A wooden gallery along the top of row `row`: a plank with its lit edge,
// the shadow beneath it and an iron bracket every other column.
void Gallery(World& w, int col, int cols, int row) {
  const int y = row * kTile;
  for (int i = 0; i < cols * kTile; ++i) {
    const int x = col * kTile + i;
    const int seam = (x & 15) == 0;
    w.Put(x, y, kWood0 + 4);
    w.Put(x, y + 1, seam ? kWood0 + 1 : kWood0 + 3);
    w.Put(x, y + 2, seam ? kWood0 : kWood0 + 2);
    w.Put(x, y + 3, kWood0);
    w.Put(x, y + 4, kInk);
    if ((x & 31) == 6) {
      for (int j = 5; j < 12; ++j) w.Put(x + (j - 5) / 2, y + j, kIron0 + 1);
      w.Put(x, y + 5, kIron0 + 2);
    }
  }
  w.Carries(col * kTile, y, cols * kTile);
  // A drainpipe behind the gallery is still climbed through it.
  for (int c = 0; c < cols; ++c) w.SetAttr(col + c, row, w.Attr(col + c, row) | kSolid);
}

void Landing(World& w, int col, int cols, int row) {
  Terrace(w, col, cols, 11 - row);
  // At the water end the coping runs on past the wall as a moulded lip, lit
  // on top and rounding back under.
  const int x0 = col * kTile, top = row * kTile;
  for (int k = 1; k <= kLandingLip; ++k) {
    w.Put(x0 - k, top, k == kLandingLip ? kStone0 + 6 : kStone0 + 7);
    w.Put(x0 - k, top + 1, kStone0 + 6);
    w.Put(x0 - k, top + 2, kStone0 + 3);
    if (k < kLandingLip) w.Put(x0 - k, top + 3, kStone0 + 2);
  }
  w.Carries(x0 - kLandingLip, top, kLandingLip);
}

void Ship(World& w, int stern, int bow) {
  const ShipPlan ship{stern, bow};
  FunnelAndMast(w, ship);
  Hull(w, ship);
  DeckHouse(w, ship.SaloonLeft(), ship.SaloonRight());
  DeckHouse(w, ship.WheelhouseLeft(), ship.WheelhouseRight());
  Rail(w, ship);
  // The basin: the water over the foot of the hull, the quay's edge in front
  // of it, and walls across its ends.
  Water(w, stern - 4, bow - stern + 8, kWaterY, kQuayY);
  QuayEdge(w, stern - 4, bow - stern + 8);
  Bollards(w, ship);
  BasinEnd(w, stern - 6);
  BasinEnd(w, bow + 4);
}

}  // namespace tiledraw
