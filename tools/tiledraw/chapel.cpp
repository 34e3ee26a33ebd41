// The chapel: a stone nave with lancet windows between buttresses, and its
// tower with the door, the clock, the belfry and a slated spire.
#include <algorithm>
#include <cmath>

#include "tools/tiledraw/house_parts.h"
#include "tools/tiledraw/painters.h"
#include "tools/tiledraw/textures.h"

namespace tiledraw {

namespace {

// A pointed arch window 32 wide, h high, with tracery and coloured glass.
void LancetWindow(World& w, int x, int y, int h) {
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < 32; ++i) {
      const double dx = i - 15.5;
      const bool inArch = j >= 16 || std::fabs(dx) <= 14.0 * std::sqrt(j / 16.0) + 1.0;
      if (!inArch) continue;
      const bool inner = std::fabs(dx) <= 14.0 * std::sqrt(std::max(0.0, (j - 3) / 16.0)) - 2.0 &&
                         j > 3 && j < h - 4 && std::fabs(dx) < 12;
      int c = kStone0 + 6;
      if (dx > 10) c = kStone0 + 4;
      if (inner) {
        const int pane = (i / 4 + j / 5) % 4;
        const int cols[] = {kBlue0 + 1, kRed0, kBlue0 + 2, kGold0};
        c = cols[pane];
        if (i % 4 == 0 || j % 5 == 0) c = kInk;
        if (std::fabs(dx) < 1.0) c = kStone0 + 5;
      }
      w.Put(x + i, y + j, c);
    }
  }
  w.Rect(x, y + h - 3, 32, 1, kStone0 + 7);
  w.Rect(x, y + h - 2, 32, 1, kStone0 + 5);
  w.Rect(x, y + h - 1, 32, 1, kStone0 + 2);
  w.Carries(x, y + h - 3, 32);  // the sill
}

// The stone wall of nave and tower from row 4 down, the buttresses and the
// nave's three lancet windows.
void PaintNave(World& w, int x0) {
  for (int y = 4 * 16; y < 11 * 16; ++y)
    for (int i = 0; i < 14 * 16; ++i) w.Put(x0 + i, y, WallTex(Mat::kStone, x0 + i, y));
  for (int b = 0; b < 4; ++b) {
    const int bx = x0 + b * 48;
    for (int y = 4 * 16 + 8; y < 11 * 16; ++y)
      for (int i = 0; i < 12; ++i) {
        int c = WallTex(Mat::kStone, bx + i + 2, y) + 1;
        if (c > kStone0 + 7) c = kStone0 + 7;
        if (i == 0) c = kStone0 + 7;
        if (i >= 10) c = kStone0 + 2;
        if ((y % 32) < 2 && i < 10) c = kStone0 + 7;
        w.Put(bx + i, y, c);
      }
  }
  for (int s = 0; s < 3; ++s) LancetWindow(w, x0 + 16 + s * 48, 5 * 16, 64);
}

// The tower's wall, 4 cells wide from row 2 down, lit on its left edge.
void PaintTowerWall(World& w, int tx) {
  for (int y = 2 * 16; y < 11 * 16; ++y)
    for (int i = 0; i < 64; ++i) w.Put(tx + i, y, WallTex(Mat::kStone, tx + i, y));
  for (int y = 2 * 16; y < 11 * 16; ++y) {
    w.Put(tx, y, kStone0 + 7);
    w.Put(tx + 63, y, kStone0 + 2);
  }
}

// The arched door under the tower, cols 11..12, rows 8..10.
void PaintTowerDoor(World& w, int tx) {
  for (int j = 0; j < 48; ++j)
    for (int i = 0; i < 32; ++i) {
      const double dx = i - 15.5;
      if (j < 16 && std::hypot(dx, 16 - j) > 15.5) continue;
      int c = kStone0 + 4;
      const bool inner = j >= 4 && (j >= 16 || std::hypot(dx, 16 - j) < 12.0) && std::fabs(dx) < 12;
      if (!inner) {
        c = std::hypot(dx, 16 - j) > 13.5 || j >= 16 ? kStone0 + 6 : kStone0 + 3;
        if (dx > 12) c = kStone0 + 3;
      } else {
        c = (static_cast<int>(dx + 16) % 6 == 0) ? kWood0 : kWood0 + 2;
        if (j % 12 == 0) c = kIron0;
        if (dx < -10) c = kWood0 + 3;
      }
      w.Put(tx + 16 + i, 8 * 16 + j, c);
    }
}

// The clock face, cols 11..12, rows 4..5, its hands at twenty past four.
void PaintClock(World& w, int tx) {
  const int ccx = tx + 32;
  const int ccy = 5 * 16;
  for (int j = -15; j < 16; ++j)
    for (int i = -15; i < 16; ++i) {
      const double d = std::hypot(i + 0.5, j + 0.5);
      if (d > 15.5) continue;
      int c = kWhite;
      if (d > 13.5)
        c = kGold0;
      else if (d > 12.5)
        c = kIron0;
      else if (d > 11 && ((i + 16) % 4 == 0 || (j + 16) % 4 == 0) && std::abs(i) + std::abs(j) > 14)
        c = kIron0;
      else if (d > 10)
        c = kStone0 + 7;
      w.Put(ccx + i, ccy + j, c);
    }
  for (int k = 0; k < 9; ++k) w.Put(ccx + k * 7 / 9, ccy + k * 5 / 9, kInk);
  for (int k = 0; k < 11; ++k) w.Put(ccx + k * 9 / 11, ccy - k * 6 / 11, kInk);
  w.Rect(ccx - 1, ccy - 1, 2, 2, kInk);
}

// The belfry's two louvred openings, rows 2..3.
void PaintBelfry(World& w, int tx) {
  for (int s = 0; s < 2; ++s) {
    const int bx = tx + 8 + s * 28;
    for (int j = 0; j < 24; ++j)
      for (int i = 0; i < 20; ++i) {
        const double dx = i - 9.5;
        if (j < 10 && std::hypot(dx, 10 - j) > 10) continue;
        int c = (j % 3 == 0) ? kStone0 + 1 : kWood0 + 1;
        if (j < 4) c = kInk;
        w.Put(bx + i, 2 * 16 + 4 + j, c);
      }
  }
}

// The tower's cornice and a steep slated spire on it, its sunny face on the
// left, with a gilt finial.
void PaintSpire(World& w, int tx) {
  Cornice(w, tx, 1 * 16, 64);
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 64; ++i) {
      const double half = 1 + (j * 29.0) / 15.0;
      const double dx = i - 31.5;
      if (std::fabs(dx) > half) {
        w.Clear(tx + i, j);
        continue;
      }
      int c = dx < 0 ? kSlate0 + 2 : kSlate0 + 1;
      if (dx < 0 && (j + static_cast<int>(dx + 40)) % 4 == 0) c = kSlate0 + 3;
      if (dx >= 0 && (j + static_cast<int>(40 - dx)) % 4 == 0) c = kSlate0;
      if (dx < -half + 1.5) c = kSlate0 + 3;
      if (dx > half - 1.5) c = kInk;
      w.Put(tx + i, j, c);
    }
  w.Rect(tx + 31, 0, 1, 4, kGold0 + 1);
  w.Rect(tx + 32, 0, 1, 4, kGold0);
}

// The nave's cornice (solid) and its slated roof rising to the tower.
void PaintNaveRoof(World& w, int x0) {
  Cornice(w, x0, 3 * 16, 10 * 16);
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 160; ++i) {
      if (j < 10 || i < 31 - j) continue;
      const int course = j / 4;
      const int si = (i + (course & 1) * 4) % 8;
      int c = (j % 4 == 0) ? kSlate0 + 3 : kSlate0 + 2;
      if (si == 0 || j % 4 == 3) c = kSlate0;
      if (j == 10) c = kSlate0 + 1;
      w.Put(x0 + i, 16 + j, c);
    }
  w.Carries(x0 + 21, 16 + 10, 160 - 21);  // the ridge
}

}  // namespace

// The nave is cols col..col+9 (its cornice on row 3), the tower cols
// col+10..col+13.
void Church(World& w, int col) {
  const int x0 = col * 16;
  const int tx = x0 + 10 * 16;
  PaintNave(w, x0);
  PaintTowerWall(w, tx);
  PaintTowerDoor(w, tx);
  PaintClock(w, tx);
  PaintBelfry(w, tx);
  PaintSpire(w, tx);
  PaintNaveRoof(w, x0);
}

}  // namespace tiledraw
