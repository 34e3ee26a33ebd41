// The town's own: stone parapets round flat roofs and window boxes that
// carry what is set on them (the bottles of the town stand on their tops,
// six pixels into a map row, where no cornice, lintel or sill lies), the
// raised stone squares the pogo man stands on and the pedestals the
// fountains stand on. Light from the upper left, as on the rest of the
// town.
#include <algorithm>
#include <cmath>

#include "tools/tiledraw/house_parts.h"
#include "tools/tiledraw/painters.h"
#include "tools/tiledraw/textures.h"

namespace tiledraw {

namespace {

// The coping's top, this far into the parapet's first row.
constexpr int kCopingDrop = 6;

// The ends of a block of dressed stone over the pixel columns left..right,
// its coping's top on row `top`, from row `from` down to row `bottom`: the
// left end catches the light, the right one lies in shadow, the coping's
// edge drawn round them.
void StoneEnds(World& w, int left, int right, int top, int from, int bottom) {
  for (int y = from; y < bottom; ++y) {
    if (y < top + kCopingRows) {
      w.Put(left, y, y < top + 3 ? kStone0 + 7 : kStone0 + 4);
      w.Put(right, y, kStone0 + 1);
      continue;
    }
    w.Put(left, y, kStone0 + 7);
    w.Put(left + 1, y, kStone0 + 6);
    w.Put(right - 1, y, kStone0 + 2);
    w.Put(right, y, kStone0 + 1);
  }
}

}  // namespace

void Parapet(World& w, int col, int cols, int row, int rows) {
  const int top = row * kTile + kCopingDrop;
  const int bottom = (row + rows) * kTile;
  for (int x = col * kTile; x < (col + cols) * kTile; ++x)
    for (int y = top + 4; y < bottom; ++y) w.Put(x, y, Ashlar(x, y));
  Coping(w, col * kTile, top, cols * kTile);
}

void Square(World& w, int col, int cols, int rows) {
  Terrace(w, col, cols, rows);
  const int top = (11 - rows) * kTile;
  const int left = col * kTile, right = (col + cols) * kTile - 1;
  StoneEnds(w, left, right, top, top, 11 * kTile);
  w.Carries(left, top, cols * kTile);  // the coping again, ends and all
}

void Pedestal(World& w, int col, int cols, int top) {
  // It stands on the first solid cell under its top (a raised square's
  // coping) or else on the pavement.
  int floor = top / kTile + 1;
  while (floor < 11 && (w.Attr(col, floor) & kSolid) == 0) ++floor;
  const int bottom = floor * kTile;
  const int left = col * kTile, right = (col + cols) * kTile - 1;
  Coping(w, left, top, cols * kTile, std::min(kCopingRows, bottom - top));
  for (int x = left; x <= right; ++x)
    for (int y = top + kCopingRows; y < bottom; ++y) w.Put(x, y, Ashlar(x, y));
  // The light falls on its whole top (which the coping marks as carrying),
  // the ends are drawn under it.
  StoneEnds(w, left, right, top, top + 1, bottom);
}

void Oculus(World& w, int col, int row) {
  const double cx = col * kTile + 7.5, cy = row * kTile + 7.5;
  for (int y = row * kTile; y < (row + 1) * kTile; ++y)
    for (int x = col * kTile; x < (col + 1) * kTile; ++x) {
      const double dx = x - cx, dy = y - cy;
      const double d = std::hypot(dx, dy);
      if (d > 6.5) continue;
      int c;
      if (d > 4.5) {
        // The stone ring: lit on the upper left, in shadow on the lower right.
        const double lit = -(dx + dy) / d;
        c = lit > 0.5 ? kStone0 + 7 : lit > -0.3 ? kStone0 + 5 : kStone0 + 2;
      } else {
        // Dark glass with the sky's gleam in its upper left and a cross bar.
        c = dx + dy < -2.5 ? kGlass0 + 3 : dx + dy < 1.5 ? kGlass0 + 1 : kGlass0;
        if (std::fabs(dx) < 0.6 || std::fabs(dy) < 0.6) c = kStone0 + 6;
      }
      w.Put(x, y, c);
    }
}

void FreeBalustrade(World& w, int col, int cols, int row) {
  Balustrade(w, col * kTile, row * kTile, cols * kTile);
}

void WindowBox(World& w, int col, int row) {
  const int x = col * kTile, y = row * kTile;
  FlowerBox(w, x, y);
  w.Carries(x + 2, y + 22, 28);  // the box's rim
}

}  // namespace tiledraw
