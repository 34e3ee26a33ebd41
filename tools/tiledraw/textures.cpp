// The wall textures the painters share, each with a period of one tile so
// that equal cells cut into equal tiles.
#include "tools/tiledraw/textures.h"

#include <algorithm>

namespace tiledraw {

// Multiplies each input by its own odd constant, xors the products, then mixes with shifts and a
// multiply. Masking off the sign bit keeps the result non-negative, so `% n` gives 0..n-1.
int Hash(int a, int b) {
  uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<int>(h & 0x7fffffff);
}

// Masking x and y to 0..15 repeats each material every 16 pixels.
int WallTex(Mat m, int x, int y) {
  const int tx = x & 15;
  const int ty = y & 15;
  switch (m) {
    case Mat::kBrick: {
      // Brick has four 4-row courses per tile, with odd courses shifted 4 pixels; row 3 and every
      // eighth column are mortar. A brick's id, course * 2 + bx / 8, picks its tone shift, so all
      // its pixels share that shift. Example: r = 0 gives tone 4, plus 1 on its left column, then
      // the tone is clamped into 1..5.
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
      return kBrick0 + std::clamp(tone, 1, 5);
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
      // Stone has two 8-row courses per tile, the lower one shifted 8 pixels. Joint rows and
      // columns take fixed dark, lit or mid shades before the hashed face tones apply.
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

// Uses the same joints as WallTex's stone but an even face. It repeats every 16 rows through (y /
// 8) % 2 and every 16 columns through & 15.
int Ashlar(int x, int y) {
  const int by = y % 8;
  const int bx = (x + ((y / 8) % 2) * 8) & 15;
  if (by == 7 || bx == 15) return kStone0 + 2;
  if (by == 0 || bx == 0) return kStone0 + 6;
  if (by == 6 || bx == 14) return kStone0 + 4;
  return kStone0 + 5;
}

}  // namespace tiledraw
