// The railway viaduct: brick piers and arches with stone dressings, the deck
// on an iron girder and the parapet railing over it.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/tiledraw/painters.h"
#include "tools/tiledraw/textures.h"

namespace tiledraw {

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
          const int k = static_cast<int>(ang / (std::numbers::pi / 14));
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
  // The deck carries; the railing's one-pixel rail carries nothing.
  w.Carries(x0, 4 * 16, cols * 16);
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

}  // namespace tiledraw
