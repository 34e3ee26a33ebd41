// The painters of the town street: house fronts, shops, a church, a railway
// viaduct, scaffolding, lamps, trees and the pavement. Light comes from the
// low sun on the left: lit edges face up and left, shadows fall right and down.
#include <algorithm>
#include <cmath>

#include "tools/tiledraw/painters.h"

namespace tiledraw {

namespace {

int Hash(int a, int b) {
  uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<int>(h & 0x7fffffff);
}

int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }


// Wall texture, one tile period, by world pixel.
int WallTex(Mat m, int x, int y) {
  const int tx = x & 15;
  const int ty = y & 15;
  switch (m) {
    case Mat::kBrick: {
      const int course = ty / 4;
      const int r = ty % 4;
      const int off = (course & 1) ? 4 : 0;
      const int bx = (tx + 16 - off) & 15;
      if (r == 3) return kOchre0 + 1;
      if (bx % 8 == 0) return kOchre0 + 1;
      const int id = course * 2 + bx / 8;
      const int vary = (Hash(id, 7) % 5 == 0) ? -1 : (Hash(id, 3) % 6 == 0 ? 1 : 0);
      int tone = (r == 0 ? 4 : r == 1 ? 3 : 2) + vary;
      if (r == 0 && bx % 8 == 1) tone += 1;
      if (r == 2 && bx % 8 == 7) tone -= 1;
      return kBrick0 + Clamp(tone, 1, 5);
    }
    case Mat::kOchre:
    case Mat::kCool: {
      const int base = m == Mat::kOchre ? kOchre0 + 3 : kCool0 + 2;
      const int hi = m == Mat::kOchre ? kOchre0 + 5 : kCool0 + 4;
      const int h = Hash(tx, ty) % 23;
      if (h == 0) return base + 1;
      if (h == 1) return base - 1;
      return std::min(base, hi);
    }
    case Mat::kStone: {
      const int course = ty / 8;
      const int by = ty % 8;
      const int bx = (tx + (course ? 8 : 0)) & 15;
      if (by == 7 || bx == 15) return kStone0 + 2;
      if (by == 0 || bx == 0) return kStone0 + 6;
      if (by == 6 || bx == 14) return kStone0 + 4;
      const int vary = Hash(course, bx / 16) % 3 == 0 ? 1 : 0;
      return kStone0 + 5 - vary + ((Hash(tx, ty) % 19 == 0) ? -1 : 0);
    }
  }
  return kInk;
}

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

// ---- Building parts ----------------------------------------------------

// A 32 x 32 window at (x, y): stone surround with keystone, sill, glazing.
// style 0: sash window with glass; 1: green shutters; 2: curtains.
void Window(World& w, int x, int y, int style) {
  // Surround.
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 32; ++i) w.Put(x + i, y + j, kStone0 + 5);
  for (int j = 0; j < 32; ++j) {
    w.Put(x, y + j, kStone0 + 7);
    w.Put(x + 1, y + j, kStone0 + 6);
    w.Put(x + 30, y + j, kStone0 + 3);
    w.Put(x + 31, y + j, kStone0 + 2);
  }
  // Lintel with keystone.
  w.Rect(x, y, 32, 1, kStone0 + 7);
  w.Rect(x, y + 4, 32, 1, kStone0 + 3);
  w.Rect(x + 13, y, 6, 6, kStone0 + 6);
  w.Rect(x + 13, y, 1, 6, kStone0 + 7);
  w.Rect(x + 18, y, 1, 6, kStone0 + 3);
  w.Rect(x + 13, y + 6, 6, 1, kStone0 + 2);
  // Frame and glass: x + 3 .. x + 28, y + 7 .. y + 26.
  const int gx = x + 3;
  const int gy = y + 7;
  const int gw = 26;
  const int gh = 20;
  w.Rect(gx - 1, gy - 1, gw + 2, gh + 2, kWhite);
  for (int j = 0; j < gh; ++j) {
    for (int i = 0; i < gw; ++i) {
      int c;
      if (j < 2) {
        c = kGlass0;
      } else if (j < 7) {
        c = kGlass0 + 1;
      } else if (j < 14) {
        c = kGlass0 + 2;
      } else {
        c = kGlass0 + 1;
      }
      const int d = (i + j) % 22;
      if (d == 8 || d == 9) c = std::min(c + 2, kGlass0 + 4);
      if (d == 11) c = std::min(c + 1, kGlass0 + 4);
      w.Put(gx + i, gy + j, c);
    }
  }
  // Sun glints in the upper panes.
  w.Put(gx + 2, gy + 2, kGlint0 + 1);
  w.Put(gx + 3, gy + 2, kGlint0);
  w.Put(gx + 2, gy + 3, kGlint0);
  w.Put(gx + 16, gy + 2, kGlint0 + 1);
  w.Put(gx + 17, gy + 2, kGlint0);
  w.Put(gx + 16, gy + 3, kGlint0);
  // Glazing bars.
  w.Rect(gx + 12, gy, 2, gh, kWhite);
  w.Rect(gx + 14, gy, 1, gh, kStone0 + 5);
  w.Rect(gx, gy + 9, gw, 2, kWhite);
  w.Rect(gx, gy + 11, gw, 1, kStone0 + 5);
  if (style == 1) {
    // Louvred shutters folded back against the surround.
    for (int side = 0; side < 2; ++side) {
      const int sx = side == 0 ? x + 1 : x + 25;
      for (int j = 0; j < 24; ++j)
        for (int i = 0; i < 6; ++i) {
          int c = (j % 3 == 0) ? kGreen0 + 1 : (j % 3 == 1 ? kGreen0 + 3 : kGreen0 + 2);
          if (i == 0) c = kGreen0 + 4;
          if (i == 5) c = kGreen0;
          w.Put(sx + i, y + 5 + j, c);
        }
    }
  } else if (style == 2) {
    // Curtains drawn to the sides.
    for (int j = 0; j < gh; ++j) {
      const int reach = j < 12 ? 10 - (j * 7) / 12 : 3 + (j - 12) / 3;  // tied back
      for (int i = 0; i < reach; ++i) {
        const int c = (i % 3 == 1) ? kRed0 + 2 : (i == reach - 1 ? kDarkRed : kRed0 + 1);
        w.Put(gx + i, gy + j, c);
        w.Put(gx + gw - 1 - i, gy + j, c == kRed0 + 2 ? kRed0 + 1 : c);
      }
    }
    w.Rect(gx, gy, gw, 1, kDarkRed);
  }
  // Sill: lit top, face, shadow under.
  w.Rect(x, y + 27, 32, 1, kStone0 + 7);
  w.Rect(x, y + 28, 32, 2, kStone0 + 5);
  w.Rect(x, y + 30, 32, 1, kStone0 + 3);
  w.Rect(x, y + 31, 32, 1, kStone0 + 1);
}

// Window box of flowers on the sill (bottom rows of a window).
void FlowerBox(World& w, int x, int y) {
  w.Rect(x + 2, y + 22, 28, 5, kWood0 + 2);
  w.Rect(x + 2, y + 22, 28, 1, kWood0 + 4);
  w.Rect(x + 2, y + 26, 28, 1, kWood0);
  for (int i = 0; i < 28; ++i) {
    const int h = 2 + Hash(i, 11) % 3;
    for (int j = 0; j < h; ++j)
      w.Put(x + 2 + i, y + 21 - j, (i + j) % 3 == 0 ? kGreen0 + 3 : kGreen0 + 2);
    if (i % 4 == 1) w.Put(x + 2 + i, y + 21 - h, i % 8 == 1 ? kPink0 + 1 : kRed0 + 2);
    if (i % 4 == 2) w.Put(x + 2 + i, y + 21 - h, i % 8 == 2 ? kPink0 : kYellow);
  }
}

// Iron railing over the lower part of a 32-pixel-wide cell span.
void Railing(World& w, int x, int y, int width) {
  for (int i = 0; i < width; ++i) {
    w.Put(x + i, y + 3, kIron0 + 2);
    w.Put(x + i, y + 4, kIron0);
    w.Put(x + i, y + 14, kIron0 + 1);
    if (i % 4 == 1) {
      for (int j = 5; j < 14; ++j) w.Put(x + i, y + j, kIron0);
    }
    if (i % 8 == 5) {
      w.Put(x + i, y + 8, kIron0 + 1);
      w.Put(x + i - 1, y + 9, kIron0 + 1);
      w.Put(x + i + 1, y + 9, kIron0 + 1);
      w.Put(x + i, y + 10, kIron0 + 1);
    }
  }
}

// The balcony slab: a lit top surface at row top y, consoles under it.
void Slab(World& w, int x, int y, int width) {
  w.Rect(x, y, width, 1, kStone0 + 7);
  w.Rect(x, y + 1, width, 2, kStone0 + 5);
  w.Rect(x, y + 3, width, 1, kStone0 + 2);
  w.Rect(x, y + 4, width, 1, kStone0 + 1);
  for (int i = 2; i < width; i += 16) {
    w.Rect(x + i, y + 5, 4, 3, kStone0 + 4);
    w.Rect(x + i, y + 5, 1, 3, kStone0 + 6);
    w.Rect(x + i + 3, y + 5, 1, 3, kStone0 + 2);
    w.Rect(x + i + 1, y + 8, 2, 1, kStone0 + 2);
  }
}

// A panelled door with a fanlight, 32 x 48, in a stone surround, with a step.
void Door(World& w, int x, int y, int paint) {
  const int p0 = paint;  // ramp of 4: dark .. light
  w.Rect(x, y, 32, 48, kStone0 + 5);
  for (int j = 0; j < 48; ++j) {
    w.Put(x, y + j, kStone0 + 7);
    w.Put(x + 1, y + j, kStone0 + 6);
    w.Put(x + 30, y + j, kStone0 + 3);
    w.Put(x + 31, y + j, kStone0 + 2);
  }
  w.Rect(x, y, 32, 1, kStone0 + 7);
  // Opening x + 4 .. x + 27, from y + 4 down; the arched fanlight on top.
  const int cx = x + 16;
  for (int j = 3; j < 44; ++j) {
    for (int i = 4; i < 28; ++i) {
      const int px = x + i;
      const int dy = 15 - j;
      const double dist = std::sqrt((px - cx + 0.5) * (px - cx + 0.5) + dy * dy);
      if (j < 15 && dist > 12.0) continue;
      if (j < 15) {
        // Fanlight: glass with radial bars.
        int c = dist > 10.5 ? kWhite : (j < 9 ? kGlass0 + 1 : kGlass0 + 2);
        const double ang = std::atan2(dy, px - cx + 0.5);
        const int spoke = static_cast<int>(std::lround(ang / (3.14159265 / 5)));
        if (std::fabs(ang - spoke * (3.14159265 / 5)) < 0.09 && dist > 2.5 && dist < 10.5)
          c = kWhite;
        if (dist < 3.0) c = kWhite;
        w.Put(px, y + j, c);
      } else if (j == 15) {
        w.Put(px, y + j, kWhite);
      } else {
        // Door leaves with raised panels.
        const int li = (i - 4) % 12;
        const int lj = j - 16;
        int c = p0 + 2;
        if (li == 0) c = p0 + 3;
        if (li == 11) c = p0;
        const bool panel = li >= 2 && li <= 9 && ((lj >= 2 && lj <= 11) || (lj >= 15 && lj <= 25));
        if (panel) {
          const int pj = lj >= 15 ? lj - 15 : lj - 2;
          const int ph = lj >= 15 ? 10 : 9;
          c = p0 + 1;
          if (li == 2 || pj == 0) c = p0;
          if (li == 9 || pj == ph) c = p0 + 3;
        }
        w.Put(px, y + j, c);
      }
    }
  }
  // Brass knob and letter plate.
  w.Put(x + 13, y + 30, kGold0 + 1);
  w.Put(x + 18, y + 30, kGold0 + 1);
  w.Rect(x + 13, y + 26, 6, 1, kGold0);
  // Step.
  w.Rect(x + 1, y + 44, 30, 1, kStone0 + 7);
  w.Rect(x + 1, y + 45, 30, 2, kStone0 + 5);
  w.Rect(x + 1, y + 47, 30, 1, kStone0 + 3);
}

// A shop front across `cols` cells at (x, y = top of the awning row): fascia,
// striped awning (solid to stand on), display windows and a glazed door.
void ShopFront(World& w, int x, int y, int cols, int paint, int doorCol, int goods) {
  const int width = cols * 16;
  // Fascia board.
  w.Rect(x, y, width, 5, paint + 1);
  w.Rect(x, y, width, 1, paint + 3);
  w.Rect(x, y + 2, width, 1, kGold0);
  w.Rect(x, y + 4, width, 1, paint);
  // Awning: stripes of 8, shaded lighter at the top, scalloped edge.
  for (int j = 5; j < 16; ++j) {
    for (int i = 0; i < width; ++i) {
      const bool redStripe = (i / 8) % 2 == 0;  // the coloured stripe, in the shop's colour
      const int stripe = paint == kTeal0 ? kGreen0 + 1 : paint == kBlue0 ? kBlue0 + 1 : kRed0;
      int c;
      if (j >= 13) {
        const int s = i % 8;
        const int depth = (s == 0 || s == 7) ? 13 : (s == 1 || s == 6) ? 14 : 15;
        if (j > depth) {
          c = kInk;
        } else {
          c = redStripe ? stripe : kOchre0 + 3;
        }
      } else {
        const int shade = j < 7 ? 2 : j < 11 ? 1 : 0;
        c = redStripe ? stripe + shade : kOchre0 + 3 + shade;
      }
      w.Put(x + i, y + j, c);
    }
  }
  // Shop windows and door, rows below the awning.
  const int wy = y + 16;
  for (int j = 0; j < 32; ++j) {
    for (int i = 0; i < width; ++i) {
      const int cell = i / 16;
      const int li = i % 16;
      int c;
      if (cell == doorCol) {
        // Glazed door.
        if (li < 2 || li > 13 || j < 2) {
          c = li < 1 ? paint + 3 : paint + 1;
        } else if (j < 20) {
          c = j < 5 ? kGlass0 : kGlass0 + 1;
          if ((li + j) % 12 == 0) c = kGlass0 + 3;
        } else {
          c = (li == 2 || li == 13 || j == 20 || j == 30) ? paint : paint + 2;
        }
        if (li == 11 && j == 19) c = kGold0 + 1;
      } else {
        // Mullion every two cells, stall riser below the glass.
        const bool post = li < 2 && (cell % 2 == 0 || cell == 0);
        if (post) {
          c = li == 0 ? paint + 3 : paint + 1;
        } else if (j < 1) {
          c = paint;
        } else if (j < 21) {
          // Display: a shelf of goods on a dark interior.
          c = j < 4 ? kGlass0 : kGlass0 + 1;
          const int sj = j - 4;
          if (sj >= 0 && sj < 16) {
            const int shelf = sj / 8;
            const int k = sj % 8;
            if (k == 7) {
              c = kWood0 + 3;
            } else if (k >= 2) {
              const int item = (li / 4 + shelf + goods) % 4;
              const int ix = li % 4;
              if (ix != 3) {
                switch (item) {
                  case 0:
                    c = k < 4 ? kGreen0 + 3 : kGreen0 + 2;  // bottles
                    if (k == 2 && ix != 1) c = kGlass0 + 1;
                    break;
                  case 1:
                    c = k < 4 ? kOrange : kWood0 + 4;  // loaves
                    break;
                  case 2:
                    c = k < 5 ? kRed0 + 2 : kRed0 + 1;  // apples
                    if (k == 2 && ix == 1) c = kGreen0 + 3;
                    break;
                  default:
                    c = k < 4 ? kWhite : kPoster;  // tins
                    break;
                }
              }
            }
          }
          if ((li + j) % 16 == 5 && j < 14) c = kGlass0 + 3;
        } else if (j == 21) {
          c = kWhite;
        } else {
          c = (j == 22 || j == 31) ? paint : (li == 3 || li == 12 ? paint : paint + 2);
          if (j > 23 && j < 29 && li > 3 && li < 12) c = paint + 1;
          if (j == 23 && li > 3 && li < 12) c = paint + 3;
        }
      }
      w.Put(x + i, wy + j, c);
    }
  }
  for (int c = 0; c < cols; ++c) w.SetAttr(x / 16 + c, y / 16, kSolid);
}

// Stone cornice, solid along the top.
void Cornice(World& w, int x, int y, int width) {
  for (int i = 0; i < width; ++i) {
    w.Put(x + i, y, kStone0 + 7);
    w.Put(x + i, y + 1, kStone0 + 6);
    w.Put(x + i, y + 2, kStone0 + 5);
    w.Put(x + i, y + 3, kStone0 + 3);
    w.Put(x + i, y + 4, (i % 4 < 2) ? kStone0 + 5 : kStone0 + 1);  // dentils
    w.Put(x + i, y + 5, (i % 4 < 2) ? kStone0 + 4 : kStone0 + 1);
    w.Put(x + i, y + 6, kStone0 + 6);
    w.Put(x + i, y + 7, kStone0 + 4);
    for (int j = 8; j < 14; ++j) w.Put(x + i, y + j, kStone0 + 5);
    w.Put(x + i, y + 14, kStone0 + 3);
    w.Put(x + i, y + 15, kStone0 + 1);
  }
  for (int c = 0; c < width / 16; ++c) w.SetAttr(x / 16 + c, y / 16, kSolid);
}

// Pitched roof in front view over `width` pixels, 32 rows high, with hipped
// ends; slate (terra = false) or pantiles.
void Roof(World& w, int x, int y, int width, bool terra, int chimneyCell) {
  for (int j = 0; j < 32; ++j) {
    for (int i = 0; i < width; ++i) {
      const int fromEdge = std::min(i, width - 1 - i);
      if (j < 9) continue;
      if (fromEdge < 31 - j) continue;
      int c;
      if (j < 11) {
        c = terra ? kTerra0 + 1 : kSlate0;  // ridge
        if (j == 9) c = terra ? kTerra0 + 2 : kSlate0 + 1;
      } else if (terra) {
        const int ri = i % 8;
        c = ri < 2 ? kTerra0 + 3 : (ri < 5 ? kTerra0 + 2 : kTerra0 + 1);
        if ((j - 11) % 8 == 7) c = kTerra0;
        if (ri == 7) c = kTerra0;
      } else {
        const int course = (j - 11) / 4;
        const int r = (j - 11) % 4;
        const int off = (course & 1) ? 4 : 0;
        const int si = (i + off) % 8;
        c = r == 0 ? kSlate0 + 3 : (r == 3 ? kSlate0 : kSlate0 + 2);
        if (si == 0) c = kSlate0;
        if (si == 1 && r != 3) c = kSlate0 + 3;
        if (r == 2 && si > 4) c = kSlate0 + 1;
      }
      if (fromEdge == 31 - j) c = terra ? kTerra0 : kSlate0;
      if (j == 31) c = kInk;
      w.Put(x + i, y + j, c);
    }
  }
  if (chimneyCell >= 0) {
    // Brick stack with two pots standing on the ridge.
    const int cx = x + chimneyCell * 16 + 3;
    for (int j = 0; j < 14; ++j)
      for (int i = 0; i < 10; ++i) {
        int c = WallTex(Mat::kBrick, cx + i, y + j);
        if (i == 0) c = kBrick0 + 5;
        if (i >= 8) c = kBrick0 + 1;
        w.Put(cx + i, y + 2 + j, c);
      }
    w.Rect(cx - 1, y + 2, 12, 2, kStone0 + 6);
    w.Rect(cx - 1, y + 4, 12, 1, kStone0 + 2);
    for (int pot = 0; pot < 2; ++pot) {
      const int px = cx + 1 + pot * 5;
      w.Rect(px, y - 2, 3, 4, kTerra0 + 2);
      w.Rect(px, y - 2, 1, 4, kTerra0 + 3);
      w.Rect(px + 2, y - 2, 1, 4, kTerra0);
      w.Rect(px - 1 + 0, y - 3, 4, 1, kTerra0 + 3);
    }
  }
}

// Balustrade in front of the sky: rail, vase-shaped balusters, plinth.
void Balustrade(World& w, int x, int y, int width) {
  for (int i = 0; i < width; ++i) {
    w.Put(x + i, y + 4, kStone0 + 7);
    w.Put(x + i, y + 5, kStone0 + 5);
    w.Put(x + i, y + 6, kStone0 + 3);
    const int b = i % 8;
    for (int j = 7; j < 14; ++j) {
      const int half = (j == 9 || j == 10) ? 2 : 1;
      const int d = b - 4;
      if (d >= -half && d <= half - 1) w.Put(x + i, y + j, d < 0 ? kStone0 + 6 : kStone0 + 4);
    }
    w.Put(x + i, y + 14, kStone0 + 6);
    w.Put(x + i, y + 15, kStone0 + 4);
  }
}

// Drainpipe with brackets and a hopper head: climbable.
void Drainpipe(World& w, int col, int rowTop, int rowBottom) {
  const int x = col * 16 + 11;
  for (int y = rowTop * 16; y < (rowBottom + 1) * 16; ++y) {
    w.Put(x, y, kIron0 + 2);
    w.Put(x + 1, y, kIron0 + 1);
    w.Put(x + 2, y, kIron0);
    w.Put(x + 3, y, kInk);
    if ((y & 15) == 6) w.Rect(x - 1, y, 5, 2, kIron0 + 1);
  }
  w.Rect(x - 2, rowTop * 16, 8, 4, kIron0 + 1);
  w.Rect(x - 2, rowTop * 16, 8, 1, kIron0 + 2);
  for (int r = rowTop; r <= rowBottom; ++r) w.SetAttr(col, r, kLadder);
}


}  // namespace

void PaintBuilding(World& w, Building b) {
  // Balconies stand only over plain ground-floor windows and galleries only
  // on plastered houses, so that the tile set stays small.
  if (b.ground == 1) b.balconies &= ~0xFFu;
  b.balconies &= ~(1u << b.doorAt);
  if (b.mat != Mat::kCool) b.gallery = 0;
  b.flowers &= ~b.balconies;
  const int x0 = b.col * 16;
  const int width = b.cols * 16;
  const int corniceRow = 7 - 2 * b.storeys;
  const int slots = (b.cols - 1) / 3;
  // Wall with rustication on the ground floor of plastered houses.
  for (int y = (corniceRow + 1) * 16; y < 11 * 16; ++y) {
    for (int i = 0; i < width; ++i) {
      int c = WallTex(b.mat, x0 + i, y);
      w.Put(x0 + i, y, c);
    }
  }
  // Edge columns: stone quoins on brick, pilasters on plaster.
  for (int side = 0; side < 2; ++side) {
    const int ex = side == 0 ? x0 : x0 + width - 16;
    for (int y = (corniceRow + 1) * 16; y < 11 * 16; ++y) {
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
  // Plinth along the foot of the wall.
  for (int i = 0; i < width; ++i) {
    w.Put(x0 + i, 10 * 16 + 10, kStone0 + 7);
    w.Put(x0 + i, 10 * 16 + 11, kStone0 + 5);
    w.Put(x0 + i, 10 * 16 + 12, kStone0 + 5);
    w.Put(x0 + i, 10 * 16 + 13, kStone0 + 4);
    w.Put(x0 + i, 10 * 16 + 14, kStone0 + 4);
    w.Put(x0 + i, 10 * 16 + 15, kStone0 + 2);
  }
  // Ground floor.
  if (b.ground == 1) {
    // Each shop colour goes with its own wares.
    const int goods = b.shopPaint == kBlue0 ? 3 : b.shopPaint == kRed0 ? 2 : 1;
    ShopFront(w, x0 + 16, 8 * 16, b.cols - 2, b.shopPaint, b.doorAt, goods);
  } else {
    for (int s = 0; s < slots; ++s) {
      const int sx = x0 + 16 + 48 * s;
      if (s == b.doorAt) {
        Door(w, sx, 8 * 16, b.doorPaint);
      } else {
        Window(w, sx, 8 * 16, 0);
        // Cellar grate in the plinth.
        w.Rect(sx + 6, 10 * 16 + 2, 20, 7, kStone0 + 3);
        for (int i = 0; i < 18; ++i)
          for (int j = 0; j < 5; ++j)
            w.Put(sx + 7 + i, 10 * 16 + 3 + j, (i % 3 == 0) ? kIron0 + 1 : kInk);
      }
    }
  }
  // Upper floors, bottom up; balconies and galleries on top of the row below.
  for (int f = 1; f <= b.storeys; ++f) {
    const int row = 8 - 2 * f;
    for (int s = 0; s < slots; ++s) {
      const int sx = x0 + 16 + 48 * s;
      const int style = (b.style == 1 && ((s + f) % 2 == 0)) ? 2 : b.style;
      Window(w, sx, row * 16, style);
      if (b.flowers & (1u << ((f - 1) * 8 + s))) FlowerBox(w, sx, row * 16);
    }
  }
  for (int f = 1; f <= b.storeys; ++f) {
    const int row = 8 - 2 * f;
    if (f == b.gallery) {
      Railing(w, x0, (row + 1) * 16, width);
      Slab(w, x0, (row + 2) * 16, width);
      for (int c = 0; c < b.cols; ++c) w.SetAttr(b.col + c, row + 2, kSolid);
      continue;
    }
    for (int s = 0; s < slots; ++s) {
      if (!(b.balconies & (1u << ((f - 1) * 8 + s)))) continue;
      const int sx = x0 + 16 + 48 * s;
      Railing(w, sx, (row + 1) * 16, 32);
      Slab(w, sx, (row + 2) * 16, 32);
      w.SetAttr(b.col + 1 + 3 * s, row + 2, kSolid);
      w.SetAttr(b.col + 2 + 3 * s, row + 2, kSolid);
    }
  }
  // Top.
  Cornice(w, x0, corniceRow * 16, width);
  if (corniceRow >= 2) {
    if (b.roof <= 1) {
      Roof(w, x0, (corniceRow - 2) * 16, width, b.roof == 1, b.chimney ? b.cols - 3 : -1);
    } else if (b.roof == 2) {
      Balustrade(w, x0, (corniceRow - 1) * 16, width);
    }
  } else if (corniceRow == 1 && b.roof == 2) {
    Balustrade(w, x0, 0, width);
  }
  if (b.pipe != 0) {
    const int col = b.pipe == 1 ? b.col + b.cols - 1 : b.col;
    Drainpipe(w, col, corniceRow + 1, 10);
    // The pipe is climbed up to the cornice, and the hero steps off onto it.
    w.SetAttr(col, corniceRow, kSolid | kLadder);
  }
}

// ---- Open spaces --------------------------------------------------------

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
  for (int i = 0; i < cols * 16; ++i) {
    const int x = col * 16 + i;
    for (int j = 0; j < 16; ++j) {
      int c;
      if (j == 0)
        c = kStone0 + 7;
      else if (j == 1)
        c = kStone0 + 6;
      else if (j == 2)
        c = kStone0 + 4;
      else if (j == 3)
        c = kStone0 + 1;
      else
        c = WallTex(Mat::kStone, x, j + 4 - 4);
      if (j >= 4 && (j + 8) % 8 == 3) c = kStone0 + 2;
      w.Put(x, 10 * 16 + j, c);
    }
  }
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
}

// ---- Church --------------------------------------------------------------

namespace {

void LancetWindow(World& w, int x, int y, int h) {
  // Pointed arch window 32 wide, h high, tracery and coloured glass.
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
}

}  // namespace

void Church(World& w, int col) {
  // Nave cols col..col+9 (cornice row 3), tower cols col+10..col+13.
  const int x0 = col * 16;
  for (int y = 4 * 16; y < 11 * 16; ++y)
    for (int i = 0; i < 14 * 16; ++i) w.Put(x0 + i, y, WallTex(Mat::kStone, x0 + i, y));
  // Buttresses between the nave windows.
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
  // Door under the tower.
  const int tx = x0 + 10 * 16;
  for (int y = 2 * 16; y < 11 * 16; ++y)
    for (int i = 0; i < 64; ++i) w.Put(tx + i, y, WallTex(Mat::kStone, tx + i, y));
  for (int y = 2 * 16; y < 11 * 16; ++y) {
    w.Put(tx, y, kStone0 + 7);
    w.Put(tx + 63, y, kStone0 + 2);
  }
  // Arched door, cols 11..12, rows 8..10.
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
  // Clock face, cols 11..12, rows 4..5.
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
  // Hands at twenty past four.
  for (int k = 0; k < 9; ++k) w.Put(ccx + k * 7 / 9, ccy + k * 5 / 9, kInk);
  for (int k = 0; k < 11; ++k) w.Put(ccx + k * 9 / 11, ccy - k * 6 / 11, kInk);
  w.Rect(ccx - 1, ccy - 1, 2, 2, kInk);
  // Belfry louvres, rows 2..3.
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
  // Tower cornice and spire.
  Cornice(w, tx, 1 * 16, 64);
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 64; ++i) {
      // A steep slated cap on the tower, its sunny face on the left.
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
  // Nave top: cornice (solid) and roof.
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
}

// ---- Railway viaduct ---------------------------------------------------

// Stone viaduct over the street: piers of 2 cells and arches of 4, the deck
// along row 4 (solid), parapet railing in row 3, ladders up the piers.
void Viaduct(World& w, int col, int arches) {
  const int cols = arches * 6 + 2;
  const int x0 = col * 16;
  for (int y = 3 * 16; y < 11 * 16; ++y)
    for (int i = 0; i < cols * 16; ++i) {
      const int local = i % 96;  // pier 0..31, arch 32..95
      const int x = x0 + i;
      if (y >= 4 * 16 && y < 5 * 16) {
        // Deck girder band.
        int c = kIron0 + 1;
        const int j = y - 4 * 16;
        if (j == 0)
          c = kStone0 + 7;
        else if (j < 3)
          c = kStone0 + 5;
        else if (j == 3)
          c = kStone0 + 2;
        else if (j == 15)
          c = kInk;
        else if (j >= 4)
          c = (i % 8 == 0) ? kIron0 + 2 : ((j == 4) ? kIron0 + 2 : kIron0 + 1);
        if (j > 5 && j < 14 && i % 8 == 4) c = kIron0;
        w.Put(x, y, c);
        continue;
      }
      if (y < 4 * 16) continue;
      // Brick with stone dressings: voussoirs round the arches, impost bands
      // where they spring, quoins at the ends.
      int c = WallTex(Mat::kBrick, x, y);
      const bool end = i < 8 || i >= cols * 16 - 8;
      if (end) {
        const int li = i < 8 ? i : cols * 16 - 1 - i;
        c = (y % 8 == 0) ? kStone0 + 7 : (y % 8 == 7 ? kStone0 + 2 : kStone0 + 5);
        if (li == 0) c = i < 8 ? kStone0 + 6 : kStone0 + 3;
      }
      if (y >= 8 * 16 - 3 && y < 8 * 16 && !end) {
        c = y == 8 * 16 - 3 ? kStone0 + 7 : (y == 8 * 16 - 1 ? kStone0 + 2 : kStone0 + 5);
      }
      if (local >= 32) {
        const double ax = (local - 32) - 31.5;
        const double ay = y - 8 * 16.0;
        const double d = std::hypot(ax, std::min(0.0, ay));
        if (d < 25.0) continue;  // opening
        if (d < 27.0) {
          c = kStone0 + 1;  // the soffit in shadow
        } else if (d < 33.0 && ay <= 0) {
          const double ang = std::atan2(-ay, ax);
          const int k = static_cast<int>(ang / (3.14159265 / 14));
          c = ((k % 2) == 0) ? kStone0 + 6 : kStone0 + 5;
          if (d > 32.0) c = kStone0 + 2;
          if (k == 7 && d > 28.0) c = kStone0 + 7;  // keystone
        } else if (d < 27.0 + 1.0) {
          c = kStone0 + 2;
        }
      }
      w.Put(x, y, c);
    }
  // Parapet railing above the deck.
  for (int i = 0; i < cols * 16; ++i) {
    const int x = x0 + i;
    w.Put(x, 3 * 16 + 6, kIron0 + 2);
    w.Put(x, 3 * 16 + 7, kIron0);
    if (i % 6 == 0) w.Rect(x, 3 * 16 + 8, 1, 8, kIron0);
    if (i % 48 == 0) w.Rect(x, 3 * 16 + 4, 3, 12, kIron0 + 1);
  }
  for (int c = 0; c < cols; ++c) w.SetAttr(col + c, 4, kSolid);
  // Ladders up the first and last piers.
  for (int p : {0, cols - 2}) {
    const int lx = x0 + p * 16 + 19;
    for (int y = 4 * 16; y < 11 * 16; ++y) {
      w.Put(lx, y, kIron0 + 2);
      w.Put(lx + 9, y, kIron0);
      if (y % 4 == 0) w.Rect(lx + 1, y, 8, 1, kIron0 + 1);
    }
    for (int r = 4; r <= 10; ++r) w.SetAttr(col + p + 1, r, r == 4 ? kSolid | kLadder : kLadder);
  }
}

// ---- Street ---------------------------------------------------------------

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
  for (int c = 0; c < w.columns; ++c) w.SetAttr(c, 11, kSolid);
}

}  // namespace tiledraw
