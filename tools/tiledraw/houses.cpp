// A house front from the pavement up to its cornice and roof, put together
// from its parts as its layout line asks.
#include "tools/tiledraw/house_parts.h"
#include "tools/tiledraw/painters.h"
#include "tools/tiledraw/textures.h"

namespace tiledraw {

namespace {

// The lit face of the pilasters at the edges of a front.
int Lighter(Mat m) {
  switch (m) {
    case Mat::kBrick:
      return kStone0 + 6;
    case Mat::kOchre:
      return kOchre0 + 4;
    case Mat::kCool:
      return kCool0 + 3;
    case Mat::kStone:
      return kStone0 + 6;
  }
  return 0;
}

// Where the parts of one house front lie.
struct Plan {
  int x0;          // the front's left edge
  int width;       // in pixels
  int corniceRow;  // the map row of its cornice
  int slots;       // window slots across each floor

  explicit Plan(const Building& b)
      : x0(b.col * 16),
        width(b.cols * 16),
        corniceRow(7 - 2 * b.storeys),
        slots((b.cols - 1) / 3) {}
  int SlotX(int slot) const { return x0 + 16 + 48 * slot; }
};

// Balconies stand only over plain ground-floor windows and galleries only
// on plastered houses, so that the tile set stays small.
Building Simplified(Building b) {
  if (b.ground == Ground::kShop) b.balconies &= ~0xFFu;
  b.balconies &= ~(1u << b.doorAt);
  if (b.mat != Mat::kCool) b.gallery = 0;
  b.flowers &= ~b.balconies;
  return b;
}

// The wall from under the cornice down to the pavement.
void PaintWall(World& w, const Building& b, const Plan& p) {
  for (int y = (p.corniceRow + 1) * 16; y < 11 * 16; ++y) {
    for (int i = 0; i < p.width; ++i) {
      int c = WallTex(b.mat, p.x0 + i, y);
      w.Put(p.x0 + i, y, c);
    }
  }
}

// Edge columns: stone quoins on brick, pilasters on plaster.
void PaintCorners(World& w, const Building& b, const Plan& p) {
  for (int side = 0; side < 2; ++side) {
    const int ex = side == 0 ? p.x0 : p.x0 + p.width - 16;
    for (int y = (p.corniceRow + 1) * 16; y < 11 * 16; ++y) {
      for (int i = 0; i < 16; ++i) {
        const int li = side == 0 ? i : 15 - i;
        if (b.mat == Mat::kBrick) {
          const int block = (y / 8) % 2;
          const int len = block == 0 ? 12 : 8;
          if (li >= len) continue;
          int c = kStone0 + 5;
          if (y % 8 == 0) c = kStone0 + 7;
          if (y % 8 == 7) c = kStone0 + 2;
          if (li == len - 1) c = kStone0 + 3;
          if (li == 0 && side == 0) c = kStone0 + 6;
          w.Put(ex + i, y, c);
        } else {
          if (li >= 6) continue;
          int c = Lighter(b.mat);
          if (li == 5) c = b.mat == Mat::kOchre ? kOchre0 + 2 : kCool0 + 1;
          if (li == 0) c = side == 0 ? Lighter(b.mat) + 1 : Lighter(b.mat) - 2;
          w.Put(ex + i, y, c);
        }
      }
    }
  }
}

// The plinth along the foot of the wall.
void PaintPlinth(World& w, const Plan& p) {
  for (int i = 0; i < p.width; ++i) {
    w.Put(p.x0 + i, 10 * 16 + 10, kStone0 + 7);
    w.Put(p.x0 + i, 10 * 16 + 11, kStone0 + 5);
    w.Put(p.x0 + i, 10 * 16 + 12, kStone0 + 5);
    w.Put(p.x0 + i, 10 * 16 + 13, kStone0 + 4);
    w.Put(p.x0 + i, 10 * 16 + 14, kStone0 + 4);
    w.Put(p.x0 + i, 10 * 16 + 15, kStone0 + 2);
  }
  w.Carries(p.x0, 10 * 16 + 10, p.width);
}

// A shop front, or the door among windows with cellar grates under them.
void PaintGroundFloor(World& w, const Building& b, const Plan& p) {
  if (b.ground == Ground::kShop) {
    // Each shop colour goes with its own wares.
    const int goods = b.shopPaint == kBlue0 ? 3 : b.shopPaint == kRed0 ? 2 : 1;
    ShopFront(w, p.x0 + 16, 8 * 16, b.cols - 2, b.shopPaint, b.doorAt, goods);
    return;
  }
  for (int s = 0; s < p.slots; ++s) {
    const int sx = p.SlotX(s);
    if (s == b.doorAt) {
      Door(w, sx, 8 * 16, b.doorPaint);
      continue;
    }
    Window(w, sx, 8 * 16, 0);
    // A cellar grate in the plinth under it.
    w.Rect(sx + 6, 10 * 16 + 2, 20, 7, kStone0 + 3);
    for (int i = 0; i < 18; ++i)
      for (int j = 0; j < 5; ++j)
        w.Put(sx + 7 + i, 10 * 16 + 3 + j, (i % 3 == 0) ? kIron0 + 1 : kInk);
  }
}

// The windows of the upper floors, bottom up, with their window boxes.
void PaintUpperWindows(World& w, const Building& b, const Plan& p) {
  for (int f = 1; f <= b.storeys; ++f) {
    const int row = 8 - 2 * f;
    for (int s = 0; s < p.slots; ++s) {
      const int sx = p.SlotX(s);
      const int style = (b.style == 1 && ((s + f) % 2 == 0)) ? 2 : b.style;
      Window(w, sx, row * 16, style);
      if (b.flowers & (1u << ((f - 1) * 8 + s))) FlowerBox(w, sx, row * 16);
    }
  }
}

// Balconies and galleries, standing on top of the row below their floor.
void PaintBalconies(World& w, const Building& b, const Plan& p) {
  for (int f = 1; f <= b.storeys; ++f) {
    const int row = 8 - 2 * f;
    if (f == b.gallery) {
      Railing(w, p.x0, (row + 1) * 16, p.width);
      Slab(w, p.x0, (row + 2) * 16, p.width);
      for (int c = 0; c < b.cols; ++c) w.SetAttr(b.col + c, row + 2, kSolid);
      continue;
    }
    for (int s = 0; s < p.slots; ++s) {
      if (!(b.balconies & (1u << ((f - 1) * 8 + s)))) continue;
      const int sx = p.SlotX(s);
      Railing(w, sx, (row + 1) * 16, 32);
      Slab(w, sx, (row + 2) * 16, 32);
      w.SetAttr(b.col + 1 + 3 * s, row + 2, kSolid);
      w.SetAttr(b.col + 2 + 3 * s, row + 2, kSolid);
    }
  }
}

// The cornice and what stands on it: a pitched roof or a balustrade.
void PaintTop(World& w, const Building& b, const Plan& p) {
  Cornice(w, p.x0, p.corniceRow * 16, p.width);
  const bool pitched = b.roof == Roof::kSlate || b.roof == Roof::kPantiles;
  if (p.corniceRow >= 2) {
    if (pitched) {
      PitchedRoof(w, p.x0, (p.corniceRow - 2) * 16, p.width, b.roof == Roof::kPantiles,
                  b.chimney ? b.cols - 3 : -1);
    } else if (b.roof == Roof::kBalustrade) {
      Balustrade(w, p.x0, (p.corniceRow - 1) * 16, p.width);
    }
  } else if (p.corniceRow == 1 && b.roof == Roof::kBalustrade) {
    Balustrade(w, p.x0, 0, p.width);
  }
}

// The drainpipe down one edge, climbed up to the cornice, where the hero
// steps off onto it.
void PaintDrainpipe(World& w, const Building& b, const Plan& p) {
  if (b.pipe == Pipe::kNone) return;
  const int col = b.pipe == Pipe::kRight ? b.col + b.cols - 1 : b.col;
  Drainpipe(w, col, p.corniceRow + 1, 10);
  w.SetAttr(col, p.corniceRow, kSolid | kLadder);
}

}  // namespace

void PaintBuilding(World& w, const Building& asked) {
  const Building b = Simplified(asked);
  const Plan p(b);
  PaintWall(w, b, p);
  PaintCorners(w, b, p);
  PaintPlinth(w, p);
  PaintGroundFloor(w, b, p);
  PaintUpperWindows(w, b, p);
  PaintBalconies(w, b, p);
  PaintTop(w, b, p);
  PaintDrainpipe(w, b, p);
}

}  // namespace tiledraw
