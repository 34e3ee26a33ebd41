// What stands between and in front of the houses: the far skyline in the
// gaps, low walls, railings, lamps, trees, scaffolding, crates and posts,
// and the pavement under everything.
#include <algorithm>
#include <cmath>

#include "tools/tiledraw/house_parts.h"
#include "tools/tiledraw/painters.h"
#include "tools/tiledraw/textures.h"

namespace tiledraw {

// Far rooftops in the haze, behind gaps between houses (rows 7..10).
void Skyline(World& w, int col, int cols) {
  for (int i = 0; i < cols * 16; ++i) {
    const int x = col * 16 + i;
    const int period = x % 16;
    int top;
    if (period < 9) {
      top = 8 * 16 + 4 - (period < 5 ? period : 8 - period);  // gable
    } else if (period < 12) {
      top = 7 * 16 + 12;  // chimney or tower
    } else {
      top = 8 * 16 + 6;
    }
    for (int y = top; y < 11 * 16; ++y) {
      int c = y < 9 * 16 ? kSky0 + 14 : kSky0 + 13;
      if (y == top) c = kSky0 + 16;
      if (x % 16 == 6 && (y == top + 5 || y == top + 6) && y < 10 * 16)
        c = kSky0 + 17;  // a lit window
      w.Put(x, y, c);
    }
  }
}

// A stone wall with coping along row 10, solid to stand on.
void LowWall(World& w, int col, int cols) {
  for (int x = col * 16; x < (col + cols) * 16; ++x)
    for (int j = 4; j < 16; ++j)
      w.Put(x, 10 * 16 + j, j % 8 == 3 ? kStone0 + 2 : WallTex(Mat::kStone, x, j));
  Coping(w, col * 16, 10 * 16, cols * 16);
  for (int c = 0; c < cols; ++c) w.SetAttr(col + c, 10, kSolid);
}

// Iron railings with stone posts along row 10 (not solid: spiked).
void Railings(World& w, int col, int cols) {
  for (int i = 0; i < cols * 16; ++i) {
    const int x = col * 16 + i;
    const int b = i % 4;
    w.Put(x, 10 * 16 + 3, kIron0 + 1);
    w.Put(x, 10 * 16 + 12, kIron0 + 1);
    w.Rect(x, 10 * 16 + 13, 1, 3, i % 16 == 0 ? kStone0 + 6 : kStone0 + 4);
    if (b == 1) {
      w.Put(x, 10 * 16, kIron0 + 2);
      for (int j = 1; j < 13; ++j) w.Put(x, 10 * 16 + j, kIron0);
    }
    if (b == 0 || b == 2) w.Put(x, 10 * 16 + 1, kIron0 + 1);
  }
}

// A street lamp: lantern in row 7, post through rows 8 and 9, base in row 10.
void Lamp(World& w, int col) {
  const int x = col * 16;
  // Post.
  for (int y = 7 * 16 + 14; y < 11 * 16; ++y) {
    w.Put(x + 7, y, kIron0 + 2);
    w.Put(x + 8, y, kIron0);
  }
  w.Rect(x + 5, 10 * 16 + 8, 6, 8, kIron0);
  w.Rect(x + 5, 10 * 16 + 8, 1, 8, kIron0 + 2);
  w.Rect(x + 4, 10 * 16 + 14, 8, 2, kIron0 + 1);
  w.Rect(x + 6, 9 * 16 + 4, 4, 2, kIron0 + 1);
  // Lantern: cap, glowing glass, base.
  w.Rect(x + 7, 7 * 16, 2, 2, kIron0);
  w.Rect(x + 4, 7 * 16 + 2, 8, 2, kIron0 + 1);
  w.Rect(x + 3, 7 * 16 + 4, 10, 1, kIron0);
  for (int j = 5; j < 12; ++j)
    for (int i = 4; i < 12; ++i) {
      int c = kGold0 + 1;
      if (i == 4 || i == 11)
        c = kIron0;
      else if (j < 7 && i < 8)
        c = kGold0 + 2;
      else if (i > 9)
        c = kGold0;
      w.Put(x + i, 7 * 16 + j, c);
    }
  w.Rect(x + 7, 7 * 16 + 5, 1, 7, kIron0);
  w.Rect(x + 4, 7 * 16 + 12, 8, 2, kIron0 + 1);
}

// A round-crowned street tree, 3 cells wide: crown rows 6..8, trunk to row 10.
void Tree(World& w, int col) {
  const int x = col * 16;
  const int cx = x + 24;
  const int cy = 7 * 16 + 4;
  for (int y = 5 * 16 + 8; y < 9 * 16 + 8; ++y) {
    for (int i = 0; i < 48; ++i) {
      const int px = x + i;
      // Three overlapping leaf balls.
      const double d1 = std::hypot(px - (cx - 9), y - (cy + 4)) / 13.0;
      const double d2 = std::hypot(px - (cx + 9), y - (cy + 5)) / 13.0;
      const double d3 = std::hypot(px - cx, y - (cy - 8)) / 14.0;
      const double d = std::min(d1, std::min(d2, d3));
      const int n =
          Hash((px & 15) / 2, (y & 15) / 2 + (y / 16) * 8) % 7;  // leaves in 2 x 2 clusters
      if (d > 1.0 || (d > 0.9 && n < 3)) continue;
      // Light from the upper left.
      const double lx = (px - cx) / 24.0;
      const double ly = (y - cy) / 24.0;
      const double light = -0.8 * lx - 1.0 * ly + (n - 3) * 0.12;
      int c = kGreen0 + 2;
      if (light > 0.55)
        c = kGreen0 + 4;
      else if (light > 0.15)
        c = kGreen0 + 3;
      else if (light < -0.6)
        c = kGreen0;
      else if (light < -0.2)
        c = kGreen0 + 1;
      w.Put(px, y, c);
    }
  }
  for (int y = 8 * 16 + 8; y < 11 * 16; ++y) {
    const int flare = y > 10 * 16 + 10 ? 1 : 0;
    for (int i = 21 - flare; i < 27 + flare; ++i) {
      int c = kWood0 + 2;
      if (i <= 21) c = kWood0 + 3;
      if (i >= 25) c = kWood0;
      if ((y + i) % 7 == 0) c = kWood0 + 1;
      w.Put(x + i, y, c);
    }
  }
  w.Rect(x + 17, 10 * 16 + 14, 14, 2, kIron0);  // grating round the foot
}

// Builders' scaffolding over `cols` cells: poles, braces, planks on the given
// rows (solid) and a ladder in cell `ladderCol` from row 10 up to the top plank.
void Scaffold(World& w, int col, int cols, int topRow, int ladderCol) {
  const int x0 = col * 16;
  for (int c = 0; c <= cols; c += 2) {
    const int px = x0 + c * 16 - (c == cols ? 3 : 0);
    for (int y = topRow * 16 - 6; y < 11 * 16; ++y) {
      w.Put(px + 1, y, kWood0 + 4);
      w.Put(px + 2, y, kWood0 + 2);
    }
  }
  for (int r = topRow; r <= 10; r += 2) {
    for (int i = 0; i < cols * 16; ++i) {
      const int x = x0 + i;
      w.Put(x, r * 16, kWood0 + 4);
      w.Put(x, r * 16 + 1, kWood0 + 3);
      w.Put(x, r * 16 + 2, kWood0 + 3);
      w.Put(x, r * 16 + 3, (i % 16 == 15) ? kWood0 : kWood0 + 1);
      // Braces between this plank and the next.
      if (r + 2 <= 10 && r + 1 < 11) {
        const int k = i % 32;
        const int y = r * 16 + 4 + (k * 28) / 32;
        w.Put(x, y, kWood0 + 2);
        w.Put(x, y + 1, kWood0);
      }
    }
    for (int c = 0; c < cols; ++c) w.SetAttr(col + c, r, kSolid);
  }
  for (int r = topRow; r <= 10; r += 2) w.Carries(x0, r * 16, cols * 16);
  // Ladder, through a gap in each plank: the hero climbs through it and
  // stands on the plank where the ladder ends.
  const int lx = x0 + ladderCol * 16 + 3;
  for (int y = topRow * 16 - 8; y < 11 * 16; ++y) {
    w.Put(lx, y, kWood0 + 4);
    w.Put(lx + 1, y, kWood0 + 2);
    w.Put(lx + 9, y, kWood0 + 3);
    w.Put(lx + 10, y, kWood0 + 1);
    if (y % 4 == 0) w.Rect(lx + 2, y, 7, 1, kWood0 + 3);
    if (y % 4 == 1) w.Rect(lx + 2, y, 7, 1, kWood0);
  }
  for (int r = topRow; r <= 10; ++r)
    w.SetAttr(col + ladderCol, r, (r - topRow) % 2 == 0 ? kSolid | kLadder : kLadder);
}

// One wooden crate filling the cell at column `col`, row `row`.
void Crate(World& w, int col, int row) {
  const int x = col * 16;
  const int y = row * 16;
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i) {
      int c = kWood0 + 3;
      if (j == 0 || i == 0) c = kWood0 + 4;
      if (j == 15 || i == 15) c = kWood0;
      if ((j == 5 || j == 10) && i > 0 && i < 15) c = kWood0 + 1;
      if (i + j == 15 || i + j == 16) c = kWood0 + 2;
      w.Put(x + i, y + j, c);
    }
}

// Crates stacked on the pavement, `rows` high: the top is solid.
void Crates(World& w, int col, int cols, int rows) {
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r) {
      Crate(w, col + c, 10 - r);
      w.SetAttr(col + c, 10 - r, r == rows - 1 ? kSolid : 0);
    }
  w.Carries(col * 16, (11 - rows) * 16, cols * 16);
}

// A post in the middle of column `col` from map pixel row `top` down to the
// pavement, with a cap: what a sign or a notice stands on.
void Post(World& w, int col, int top) {
  const int x = col * 16 + 6;
  for (int y = top; y < 11 * 16; ++y) {
    w.Put(x, y, kWood0 + 4);
    w.Put(x + 1, y, kWood0 + 2);
    w.Put(x + 2, y, kWood0);
  }
  w.Rect(x - 1, top, 5, 2, kIron0 + 1);
  w.Rect(x - 1, 11 * 16 - 3, 5, 3, kIron0);
  w.Carries(x - 1, top, 5);  // the cap
}

void Pavement(World& w) {
  for (int x = 0; x < w.Width(); ++x) {
    const int sx = x % 32;
    for (int j = 0; j < 16; ++j) {
      int c;
      if (j == 0) {
        c = kPave0 + 4;
      } else if (j < 8) {
        c = kPave0 + 3;
        if (Hash(x & 31, j) % 13 == 0) c = kPave0 + 2;
        if (sx == 0) c = kPave0 + 1;
        if (sx == 1) c = kPave0 + 4;
      } else if (j == 8) {
        c = kPave0 + 1;
      } else if (j == 9) {
        c = kStone0 + 6;
      } else if (j < 12) {
        c = kStone0 + 4;
        if (x % 32 == 0) c = kStone0 + 2;
      } else if (j == 12) {
        c = kPave0;
      } else {
        // Cobbles.
        const int cx = (x + (j >= 14 ? 4 : 0)) % 8;
        c = cx == 0 ? kPave0 : (j == 13 || j == 14 ? kPave0 + 2 : kPave0 + 1);
        if (j == 15) c = cx == 0 ? kPave0 : kPave0 + 1;
        if (j == 13 && cx == 1) c = kPave0 + 3;
      }
      w.Put(x, 11 * 16 + j, c);
    }
  }
  w.Carries(0, 11 * 16, w.Width());
  for (int c = 0; c < w.columns; ++c) w.SetAttr(c, 11, kSolid);
}

}  // namespace tiledraw
