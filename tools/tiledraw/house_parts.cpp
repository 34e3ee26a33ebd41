// The parts a house front is built from: windows, doors, shop fronts,
// balconies, the cornice, the roof and the drainpipe. Light comes from the
// low sun on the left: lit edges face up and left, shadows fall right and
// down.
#include "tools/tiledraw/house_parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/tiledraw/textures.h"

namespace tiledraw {

namespace {

// The stone surround of a window or a door, 32 wide and `height` high, its
// left edge lit and its right edge in shadow.
void Surround(World& w, int x, int y, int height) {
  // Fills the whole block in mid stone first, so the two columns at each side can overwrite it:
  // shades 7 and 6 on the left for the lit edge, 3 and 2 on the right for the shadow.
  w.Rect(x, y, 32, height, kStone0 + 5);
  for (int j = 0; j < height; ++j) {
    w.Put(x, y + j, kStone0 + 7);
    w.Put(x + 1, y + j, kStone0 + 6);
    w.Put(x + 30, y + j, kStone0 + 3);
    w.Put(x + 31, y + j, kStone0 + 2);
  }
}

}  // namespace

void Window(World& w, int x, int y, int style) {
  // Each later step paints over what came before, so the order of the steps below decides what
  // shows.
  Surround(w, x, y, 32);
  // Lintel with keystone.
  w.Rect(x, y, 32, 1, kStone0 + 7);
  w.Rect(x, y + 4, 32, 1, kStone0 + 3);
  // The keystone is 6 pixels wide at x + 13 .. x + 18, centred in the 32-pixel surround.
  w.Rect(x + 13, y, 6, 6, kStone0 + 6);
  w.Rect(x + 13, y, 1, 6, kStone0 + 7);
  w.Rect(x + 18, y, 1, 6, kStone0 + 3);
  w.Rect(x + 13, y + 6, 6, 1, kStone0 + 2);
  // Frame and glass: x + 3 .. x + 28, y + 7 .. y + 26.
  const int gx = x + 3;
  const int gy = y + 7;
  const int gw = 26;
  const int gh = 20;
  // The white frame is one pixel larger than the glass all round. The glass loop then overwrites
  // its inside, which leaves a one-pixel white border.
  w.Rect(gx - 1, gy - 1, gw + 2, gh + 2, kWhite);
  for (int j = 0; j < gh; ++j) {
    for (int i = 0; i < gw; ++i) {
      int c;
      // The glass is shaded in bands by row: darkest in the top two rows, brightest in rows 7 to
      // 13, and a step darker again below.
      if (j < 2) {
        c = kGlass0;
      } else if (j < 7) {
        c = kGlass0 + 1;
      } else if (j < 14) {
        c = kGlass0 + 2;
      } else {
        c = kGlass0 + 1;
      }
      // Diagonal streaks repeat every 22 pixels. For example, row 3 (kGlass0 + 1) at i = 5 gives d
      // = 8 and becomes kGlass0 + 3; the cap keeps every shade within kGlass0 + 4.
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
  // Any style other than 1 or 2 leaves plain glass.
  if (style == 1) {
    // Louvred shutters folded back against the surround.
    for (int side = 0; side < 2; ++side) {
      // The shutters are 6 pixels wide, at x + 1 and x + 25, and 24 rows tall from y + 5. They
      // cover the surround's edge columns and the frame's sides.
      const int sx = side == 0 ? x + 1 : x + 25;
      for (int j = 0; j < 24; ++j)
        for (int i = 0; i < 6; ++i) {
          // Louvres repeat every 3 rows. The leftmost column is lit and the rightmost is dark.
          int c = (j % 3 == 0) ? kGreen0 + 1 : (j % 3 == 1 ? kGreen0 + 3 : kGreen0 + 2);
          if (i == 0) c = kGreen0 + 4;
          if (i == 5) c = kGreen0;
          w.Put(sx + i, y + 5 + j, c);
        }
    }
  } else if (style == 2) {
    // Curtains drawn to the sides.
    for (int j = 0; j < gh; ++j) {
      // How far each curtain reaches into the glass: 10 pixels at row 0, narrowing to 4 at row 11
      // and 3 at row 12 where it is tied, then widening again to 5 by row 19.
      const int reach = j < 12 ? 10 - (j * 7) / 12 : 3 + (j - 12) / 3;  // tied back
      for (int i = 0; i < reach; ++i) {
        const int c = (i % 3 == 1) ? kRed0 + 2 : (i == reach - 1 ? kDarkRed : kRed0 + 1);
        w.Put(gx + i, gy + j, c);
        // The right curtain mirrors the left one, except that its highlight fold is drawn one
        // shade darker, because it faces away from the light.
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
  w.Carries(x, y, 32);  // the lintel
  w.Carries(x, y + 27, 32);
}

void FlowerBox(World& w, int x, int y) {
  w.Rect(x + 2, y + 22, 28, 5, kWood0 + 2);
  w.Rect(x + 2, y + 22, 28, 1, kWood0 + 4);
  w.Rect(x + 2, y + 26, 28, 1, kWood0);
  // The box spans x + 2 .. x + 29, just above the window's sill at y + 27, so it hides the bottom
  // rows of the glass.
  for (int i = 0; i < 28; ++i) {
    // Each column's stem is 2 or more pixels high, chosen by Hash. Stems grow up from y + 21, and
    // a bloom sits on the pixel above the stem.
    const int h = 2 + Hash(i, 11) % 3;
    for (int j = 0; j < h; ++j)
      w.Put(x + 2 + i, y + 21 - j, (i + j) % 3 == 0 ? kGreen0 + 3 : kGreen0 + 2);
    // Blooms come in pairs of neighbouring columns, every 4 pixels. Their colours alternate every
    // 8 pixels.
    if (i % 4 == 1) w.Put(x + 2 + i, y + 21 - h, i % 8 == 1 ? kPink0 + 1 : kRed0 + 2);
    if (i % 4 == 2) w.Put(x + 2 + i, y + 21 - h, i % 8 == 2 ? kPink0 : kYellow);
  }
}

void Railing(World& w, int x, int y, int width) {
  for (int i = 0; i < width; ++i) {
    w.Put(x + i, y + 3, kIron0 + 2);
    w.Put(x + i, y + 4, kIron0);
    w.Put(x + i, y + 14, kIron0 + 1);
    // Bars stand every 4 pixels, between the double handrail at y + 3 and y + 4 and the bottom
    // rail at y + 14.
    if (i % 4 == 1) {
      for (int j = 5; j < 14; ++j) w.Put(x + i, y + j, kIron0);
    }
    // Since 5 % 4 == 1, each diamond is centred on a bar. Its side pixels reach one column either
    // way.
    if (i % 8 == 5) {
      w.Put(x + i, y + 8, kIron0 + 1);
      w.Put(x + i - 1, y + 9, kIron0 + 1);
      w.Put(x + i + 1, y + 9, kIron0 + 1);
      w.Put(x + i, y + 10, kIron0 + 1);
    }
  }
  w.Carries(x, y + 3, width);  // the handrail
}

void Slab(World& w, int x, int y, int width) {
  w.Rect(x, y, width, 1, kStone0 + 7);
  w.Rect(x, y + 1, width, 2, kStone0 + 5);
  w.Rect(x, y + 3, width, 1, kStone0 + 2);
  w.Rect(x, y + 4, width, 1, kStone0 + 1);
  // Consoles go every 16 pixels from i = 2. For a width of 32 that puts them at x + 2 and x + 18,
  // each 4 wide, lit on the left with a shadow on the right and below.
  for (int i = 2; i < width; i += 16) {
    w.Rect(x + i, y + 5, 4, 3, kStone0 + 4);
    w.Rect(x + i, y + 5, 1, 3, kStone0 + 6);
    w.Rect(x + i + 3, y + 5, 1, 3, kStone0 + 2);
    w.Rect(x + i + 1, y + 8, 2, 1, kStone0 + 2);
  }
  w.Carries(x, y, width);
}

void Door(World& w, int x, int y, int paint) {
  // The four paint shades used are p0 .. p0 + 3.
  const int p0 = paint;  // ramp of 4: dark .. light
  Surround(w, x, y, 48);
  w.Rect(x, y, 32, 1, kStone0 + 7);
  // Opening x + 4 .. x + 27, from y + 4 down; the arched fanlight on top.
  const int cx = x + 16;
  for (int j = 3; j < 44; ++j) {
    for (int i = 4; i < 28; ++i) {
      const int px = x + i;
      const int dy = 15 - j;
      // The + 0.5 measures from pixel centres, so the arch is symmetric about x + 16.
      const double dist = std::sqrt((px - cx + 0.5) * (px - cx + 0.5) + dy * dy);
      if (j < 15 && dist > 12.0) continue;
      if (j < 15) {
        // Fanlight: glass with radial bars.
        int c = dist > 10.5 ? kWhite : (j < 9 ? kGlass0 + 1 : kGlass0 + 2);
        const double ang = std::atan2(dy, px - cx + 0.5);
        // Spokes lie every pi / 5 from the horizontal. dy grows upward, so the angles stay between
        // 0 and pi. A pixel within 0.09 rad of a spoke, and between radius 2.5 and 10.5, becomes a
        // white bar.
        const int spoke = static_cast<int>(std::lround(ang / (std::numbers::pi / 5)));
        if (std::fabs(ang - spoke * (std::numbers::pi / 5)) < 0.09 && dist > 2.5 && dist < 10.5)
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
        // Upper panels take leaf rows 2..11, lower panels rows 15..25, and columns 2..9 in each.
        // Their top and left edges are darkest, their bottom and right edges lightest.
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
  w.Carries(x, y, 32);  // the lintel
  w.Carries(x + 1, y + 44, 30);
}

void ShopFront(World& w, int x, int y, int cols, int paint, int doorCol, int goods) {
  // The front is 48 rows tall: fascia in rows 0..4, awning in rows 5..15, and shop windows in rows
  // 16..47.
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
      // Teal paint gives green stripes, blue gives blue, and any other paint gives red. The other
      // stripes are ochre.
      const int stripe = paint == kTeal0 ? kGreen0 + 1 : paint == kBlue0 ? kBlue0 + 1 : kRed0;
      int c;
      if (j >= 13) {
        const int s = i % 8;
        // Each 8-pixel stripe ends in a rounded tip. For example, s = 0 stops at row 13, so at row
        // 14 it shows ink between the tips.
        const int depth = (s == 0 || s == 7) ? 13 : (s == 1 || s == 6) ? 14 : 15;
        if (j > depth) {
          c = kInk;
        } else {
          c = redStripe ? stripe : kOchre0 + 3;
        }
      } else {
        // The shade steps down from +2 in rows 5..6 to +1 in rows 7..10 and 0 in rows 11..12, so
        // the awning is lighter at the top.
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
      // A doorCol that matches no cell, such as -1, leaves every cell as a window.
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
        // The handle is written after the glass, so it overrides it at row 19.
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
          // Two shelves of 8 rows, at j 4..11 and 12..19. In each, rows 0..1 are empty glass, rows
          // 2..6 hold goods, and row 7 is the board.
          const int sj = j - 4;
          if (sj >= 0 && sj < 16) {
            const int shelf = sj / 8;
            const int k = sj % 8;
            if (k == 7) {
              c = kWood0 + 3;
            } else if (k >= 2) {
              // Goods change every 4 pixels and shift by one on the lower shelf. With goods = 2 on
              // the top shelf, li 0..3 shows apples and li 4..7 shows tins. ix == 3 leaves a glass
              // gap between items.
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
          // A reflection streak overrides the goods above row 14.
          if ((li + j) % 16 == 5 && j < 14) c = kGlass0 + 3;
        } else if (j == 21) {
          c = kWhite;
        } else {
          // The riser below the white sill is a paint-coloured panel with dark edges, a light top
          // at row 23 and a mid-tone inside.
          c = (j == 22 || j == 31) ? paint : (li == 3 || li == 12 ? paint : paint + 2);
          if (j > 23 && j < 29 && li > 3 && li < 12) c = paint + 1;
          if (j == 23 && li > 3 && li < 12) c = paint + 3;
        }
      }
      w.Put(x + i, wy + j, c);
    }
  }
  w.Carries(x, y, width);  // the fascia over the awning
  for (int c = 0; c < cols; ++c) w.SetAttr(x / 16 + c, y / 16, kSolid);
}

void Coping(World& w, int x, int y, int width, int rows) {
  constexpr int kShades[kCopingRows] = {kStone0 + 7, kStone0 + 6, kStone0 + 4, kStone0 + 1};
  for (int i = x; i < x + width; ++i)
    for (int j = 0; j < rows && j < kCopingRows; ++j) w.Put(i, y + j, kShades[j]);
  w.Carries(x, y, width);
}

void Cornice(World& w, int x, int y, int width) {
  for (int i = 0; i < width; ++i) {
    w.Put(x + i, y, kStone0 + 7);
    w.Put(x + i, y + 1, kStone0 + 6);
    w.Put(x + i, y + 2, kStone0 + 5);
    w.Put(x + i, y + 3, kStone0 + 3);
    // The dentils alternate every 2 pixels between lit and dark.
    w.Put(x + i, y + 4, (i % 4 < 2) ? kStone0 + 5 : kStone0 + 1);  // dentils
    w.Put(x + i, y + 5, (i % 4 < 2) ? kStone0 + 4 : kStone0 + 1);
    w.Put(x + i, y + 6, kStone0 + 6);
    w.Put(x + i, y + 7, kStone0 + 4);
    for (int j = 8; j < 14; ++j) w.Put(x + i, y + j, kStone0 + 5);
    w.Put(x + i, y + 14, kStone0 + 3);
    w.Put(x + i, y + 15, kStone0 + 1);
  }
  w.Carries(x, y, width);
  // Only whole cells are marked solid. A width that is not a multiple of 16 leaves its last part
  // unmarked.
  for (int c = 0; c < width / 16; ++c) w.SetAttr(x / 16 + c, y / 16, kSolid);
}

void PitchedRoof(World& w, int x, int y, int width, bool pantiles, int chimneyCell) {
  for (int j = 0; j < 32; ++j) {
    for (int i = 0; i < width; ++i) {
      const int fromEdge = std::min(i, width - 1 - i);
      // Rows 0..8 are left empty for the chimney.
      if (j < 9) continue;
      // The hips: a pixel is drawn only when fromEdge >= 31 - j. At row 9 the roof therefore
      // starts 22 pixels in from each edge, and it widens by one pixel each row until it meets
      // both edges at row 31.
      if (fromEdge < 31 - j) continue;
      int c;
      if (j < 11) {
        c = pantiles ? kTerra0 + 1 : kSlate0;  // ridge
        if (j == 9) c = pantiles ? kTerra0 + 2 : kSlate0 + 1;
      } else if (pantiles) {
        // Pantiles form 8-pixel channels, lit on the left and dark at the join, with a course line
        // every 8 rows.
        const int ri = i % 8;
        c = ri < 2 ? kTerra0 + 3 : (ri < 5 ? kTerra0 + 2 : kTerra0 + 1);
        if ((j - 11) % 8 == 7) c = kTerra0;
        if (ri == 7) c = kTerra0;
      } else {
        const int course = (j - 11) / 4;
        const int r = (j - 11) % 4;
        // Alternate slate courses are offset by 4 pixels, so the joints stagger.
        const int off = (course & 1) ? 4 : 0;
        const int si = (i + off) % 8;
        c = r == 0 ? kSlate0 + 3 : (r == 3 ? kSlate0 : kSlate0 + 2);
        if (si == 0) c = kSlate0;
        if (si == 1 && r != 3) c = kSlate0 + 3;
        if (r == 2 && si > 4) c = kSlate0 + 1;
      }
      if (fromEdge == 31 - j) c = pantiles ? kTerra0 : kSlate0;
      if (j == 31) c = kInk;
      w.Put(x + i, y + j, c);
    }
  }
  // At row 9 the roof spans i = 22 .. width - 23, which is exactly width - 44 pixels.
  w.Carries(x + 22, y + 9, width - 44);  // the ridge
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
    // The cap is 12 wide, overhanging the 10-wide stack by a pixel on each side.
    w.Rect(cx - 1, y + 2, 12, 2, kStone0 + 6);
    w.Rect(cx - 1, y + 4, 12, 1, kStone0 + 2);
    for (int pot = 0; pot < 2; ++pot) {
      const int px = cx + 1 + pot * 5;
      // Each pot rises up to three rows above y, over the top of the roof's 32-row box.
      w.Rect(px, y - 2, 3, 4, kTerra0 + 2);
      w.Rect(px, y - 2, 1, 4, kTerra0 + 3);
      w.Rect(px + 2, y - 2, 1, 4, kTerra0);
      w.Rect(px - 1 + 0, y - 3, 4, 1, kTerra0 + 3);
    }
  }
}

void Balustrade(World& w, int x, int y, int width) {
  for (int i = 0; i < width; ++i) {
    w.Put(x + i, y + 4, kStone0 + 7);
    w.Put(x + i, y + 5, kStone0 + 5);
    w.Put(x + i, y + 6, kStone0 + 3);
    const int b = i % 8;
    for (int j = 7; j < 14; ++j) {
      // A baluster is 2 pixels wide, swelling to 4 in rows 9 and 10. Its left half is lit and its
      // right half shaded.
      const int half = (j == 9 || j == 10) ? 2 : 1;
      const int d = b - 4;
      if (d >= -half && d <= half - 1) w.Put(x + i, y + j, d < 0 ? kStone0 + 6 : kStone0 + 4);
    }
    w.Put(x + i, y + 14, kStone0 + 6);
    w.Put(x + i, y + 15, kStone0 + 4);
  }
  w.Carries(x, y + 4, width);   // the rail
  w.Carries(x, y + 14, width);  // the plinth between the balusters
}

void Drainpipe(World& w, int col, int rowTop, int rowBottom) {
  // The pipe takes pixels 11..14 of its cell and runs from the top of rowTop to the bottom of
  // rowBottom, inclusive.
  const int x = col * 16 + 11;
  for (int y = rowTop * 16; y < (rowBottom + 1) * 16; ++y) {
    w.Put(x, y, kIron0 + 2);
    w.Put(x + 1, y, kIron0 + 1);
    w.Put(x + 2, y, kIron0);
    w.Put(x + 3, y, kInk);
    // One bracket for each cell row, at its pixel row 6.
    if ((y & 15) == 6) w.Rect(x - 1, y, 5, 2, kIron0 + 1);
  }
  w.Rect(x - 2, rowTop * 16, 8, 4, kIron0 + 1);
  w.Rect(x - 2, rowTop * 16, 8, 1, kIron0 + 2);
  // Every cell the pipe passes is marked kLadder, so it can be climbed.
  for (int r = rowTop; r <= rowBottom; ++r) w.SetAttr(col, r, kLadder);
}

}  // namespace tiledraw
