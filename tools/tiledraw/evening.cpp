// LEVEL1's back picture: the same colours as the town's, an evening sky that
// stays deep blue high up and glows warm only near the horizon, and the
// skyline of the works district across the river: sawtooth sheds, chimneys,
// a gasholder, a water tower, tower blocks and a spire, with a few windows
// still lit. Only the left column reaches the playfield; the rest is the
// picture as a paint program shows it.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/tiledraw/palette.h"
#include "tools/tiledraw/pictures.h"

namespace tiledraw {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
// The skyline keeps off the sky column and the few columns beside it.
constexpr int kSkylineLeft = 8;

// A small fixed hash: the same picture on every run.
uint32_t Hash(uint32_t x, uint32_t y) {
  uint32_t h = x * 374761393u + y * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

class Painter {
 public:
  explicit Painter(tools::IndexedImage& im) : im_(im) {}

  void Put(int x, int y, int c) {
    if (x >= kSkylineLeft && x < kWidth && y >= 0 && y < kHeight) {
      im_.at(x, y) = static_cast<uint8_t>(c);
    }
  }
  void Rect(int x, int y, int w, int h, int c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Put(i, j, c);
  }
  // A block of the given face colour with a lit edge on the left (the
  // afterglow comes from the west) and windows of which some are lit.
  void Block(int x, int top, int w, int bottom, int face, int windowStep) {
    Rect(x, top, w, bottom - top, face);
    Rect(x, top, 1, bottom - top, face + 1);
    if (windowStep == 0) return;
    for (int y = top + 3; y + 2 < bottom - 2; y += windowStep)
      for (int i = x + 2; i + 1 < x + w - 1; i += 3) {
        const uint32_t h = Hash(static_cast<uint32_t>(i), static_cast<uint32_t>(y));
        if (h % 7 == 0) {
          Rect(i, y, 2, 2, h % 3 == 0 ? kGold0 + 1 : kGold0);
        } else if (h % 5 == 0) {
          Rect(i, y, 2, 2, face - 1 < kSlate0 ? face : face - 1);
        }
      }
  }

 private:
  tools::IndexedImage& im_;
};

}  // namespace

// The evening sky holds its dark colours longer than the town's afternoon.
int EveningSkyIndex(int row) { return DitheredSkyIndex(row, 1.7); }

tools::IndexedImage EveningBackPicture() {
  tools::IndexedImage im;
  im.width = kWidth;
  im.height = kHeight;
  im.pixels.assign(static_cast<size_t>(kWidth) * kHeight, 0);
  im.palette = BackPalette();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) im.at(x, y) = static_cast<uint8_t>(EveningSkyIndex(y));
  Painter p(im);

  // First stars high up, where the sky is darkest.
  for (int i = 0; i < 40; ++i) {
    const uint32_t h = Hash(static_cast<uint32_t>(i), 77u);
    const int x = kSkylineLeft + static_cast<int>(h % (kWidth - kSkylineLeft));
    const int y = static_cast<int>((h >> 9) % 60);
    p.Put(x, y, i % 5 == 0 ? kWhite : kSky0 + 6);
  }
  // Long thin streaks of cloud lit from below by the set sun.
  struct Streak {
    int x, y, length;
  };
  const Streak streaks[] = {{30, 118, 90}, {150, 126, 120}, {60, 136, 70}, {220, 112, 60}};
  for (const Streak& s : streaks) {
    for (int i = 0; i < s.length; ++i) {
      const int taper = std::min(i, s.length - 1 - i);
      p.Put(s.x + i, s.y, taper < 4 ? EveningSkyIndex(s.y) + 2 : kGlint0);
      if (taper >= 6) p.Put(s.x + i, s.y - 1, EveningSkyIndex(s.y) + 3);
    }
  }

  const int ground = 186;
  // The far bank: a low haze band and the river below it, catching the glow.
  p.Rect(0, ground, kWidth, kHeight - ground, kSlate0);
  for (int y = ground + 4; y < kHeight; y += 3)
    for (int x = kSkylineLeft; x < kWidth; ++x)
      if (Hash(static_cast<uint32_t>(x / 5), static_cast<uint32_t>(y)) % 4 == 0)
        p.Put(x, y, y % 2 == 0 ? kGlint0 : kSky0 + 16);

  // Back row: tower blocks and the water tower, palest in the haze.
  p.Block(20, 132, 22, ground, kSlate0 + 2, 5);
  p.Block(46, 144, 18, ground, kSlate0 + 2, 5);
  p.Block(262, 128, 24, ground, kSlate0 + 2, 5);
  p.Block(290, 140, 20, ground, kSlate0 + 2, 5);
  p.Rect(206, 150, 3, ground - 150, kSlate0 + 1);  // water tower legs
  p.Rect(218, 150, 3, ground - 150, kSlate0 + 1);
  p.Rect(202, 138, 23, 12, kSlate0 + 2);
  p.Rect(202, 138, 23, 1, kSlate0 + 3);

  // The gasholder: a drum inside its frame of columns and rings.
  for (int y = 150; y < ground; ++y) {
    for (int x = 150; x < 196; ++x) p.Put(x, y, (x - 150) < 6 ? kSlate0 + 1 : kSlate0);
  }
  for (int x = 146; x <= 198; x += 13) p.Rect(x, 140, 2, ground - 140, kIron0);
  for (int y = 140; y < ground; y += 15) p.Rect(146, y, 54, 1, kIron0);

  // Front row: the works, sawtooth roofs with north lights, and the chimneys.
  for (int x = 70; x < 146; ++x) {
    const int tooth = (x - 70) % 12;
    const int top = 160 - std::min(tooth, 8);
    for (int y = top; y < ground; ++y) p.Put(x, y, kSlate0);
    if (tooth >= 9) p.Rect(x, 152, 1, 8, kGlass0 + 1);  // glazing on the steep side
  }
  for (int x = 74; x < 144; x += 4)
    if (Hash(static_cast<uint32_t>(x), 9u) % 3 == 0) p.Rect(x, 172, 2, 3, kGold0);
  struct Chimney {
    int x, top, width;
  };
  const Chimney chimneys[] = {{84, 104, 5}, {112, 96, 6}, {134, 116, 4}};
  for (const Chimney& c : chimneys) {
    p.Rect(c.x, c.top, c.width, 160 - c.top, kSlate0);
    p.Rect(c.x, c.top, 1, 160 - c.top, kSlate0 + 1);
    p.Rect(c.x - 1, c.top, c.width + 2, 2, kIron0);
    // Smoke drifting east, thinning out.
    for (int i = 0; i < 40; ++i) {
      const int sx = c.x + c.width / 2 + i;
      const int sy = c.top - 3 - i / 4 + static_cast<int>(std::lround(std::sin(i / 5.0) * 2));
      const int r = 1 + i / 14;
      for (int dy = -r; dy <= r; ++dy)
        if ((i + dy) % 3 != 0) p.Put(sx, sy + dy, kCool0 + 1 + (i > 24 ? 1 : 0));
    }
  }
  // The church of the works district: a nave and a needle spire.
  p.Block(232, 160, 26, ground, kSlate0 + 1, 0);
  p.Rect(240, 142, 10, 18, kSlate0 + 1);
  for (int y = 104; y < 142; ++y) {
    const int half = (y - 104) / 8 + 1;
    p.Rect(245 - half, y, 2 * half, 1, kSlate0 + 1);
  }
  p.Put(244, 100, kGold0 + 1);
  p.Rect(244, 101, 1, 3, kIron0);
  p.Rect(243, 150, 4, 5, kGold0);  // the clock face, lit
  // Terraces in front, roof after roof.
  for (int x = kSkylineLeft; x < kWidth; x += 14) {
    if (x >= 66 && x < 146) continue;
    const int top = 172 + static_cast<int>(Hash(static_cast<uint32_t>(x), 3u) % 5);
    p.Block(x, top, 14, ground, kSlate0, 4);
    p.Rect(x + 3, top - 4, 2, 4, kSlate0);  // chimney pots
  }
  return im;
}

}  // namespace tiledraw
