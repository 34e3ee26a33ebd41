// The two sets that only the waterworks street has: the drip with its splash
// and ripple, and the riderless unicycle.

#include <cmath>
#include <vector>

#include "tools/spritedraw/level2_kit.h"
#include "tools/spritedraw/palette.h"
#include "tools/spritedraw/sets.h"
#include "tools/spritedraw/shapes.h"
#include "tools/spritedraw/unicycle.h"

namespace spritedraw {

namespace {

int R(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

Canvas UnicycleFrame(int k, uint8_t light, uint8_t base, uint8_t dark) {
  Canvas c(14, 25);
  const double cx = 6.5, cy = 18.0;
  const double turn = -k * kPiAsDrawn / 6;  // backward: the top of the wheel goes left
  // The wheel: a black tyre lit on its upper left, a chrome rim, four thin
  // spokes and the valve, open between the spokes.
  Layer(c, [&](Canvas& l) {
    for (int y = 11; y < 25; ++y)
      for (int x = 0; x < 14; ++x) {
        const double dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
        if (d > 6.0 || d <= 3.9) continue;
        const bool lit = dx + dy < -3;
        l.Set(x, y, d > 4.8 ? (lit ? kGrey : kGreyDark) : (lit ? kWhite : kGreyLight));
      }
  });
  for (int s = 0; s < 4; ++s) {
    const double a = turn + s * kPiAsDrawn / 2;
    c.Line(R(cx + std::cos(a) * 1.5), R(cy + std::sin(a) * 1.5), R(cx + std::cos(a) * 3.6),
           R(cy + std::sin(a) * 3.6), kGreyLight);
  }
  c.Set(R(cx + std::cos(turn + kPiAsDrawn / 4) * 5.2),
        R(cy + std::sin(turn + kPiAsDrawn / 4) * 5.2), kRed);
  // Post and fork in front of the wheel down to the hub, thin chrome.
  Layer(c, [&](Canvas& l) { l.FillRect(6, 3, 7, 8, kGreyLight), l.FillRect(7, 3, 7, 8, kGrey); });
  c.FillRect(5, 9, 8, 9, kGreyLight);
  c.Line(5, 10, 5, R(cy), kGreyLight);
  c.Line(8, 10, 8, R(cy), kGrey);
  // The crank and its pedal, turning with the wheel, and the hub.
  const double a = turn + kPiAsDrawn / 2;
  const int px = R(cx + std::cos(a) * 3.4), py = R(cy + std::sin(a) * 3.4);
  c.Line(R(cx), R(cy), px, py, kGreyDark);
  c.FillRect(px - 1, py, px + 1, py, kInk);
  c.Set(R(cx), R(cy), kWhite);
  // The saddle on top of the post.
  Layer(c, [&](Canvas& l) {
    l.FillEllipse(6.5, 1.5, 4.6, 1.4, base);
    l.FillRect(3, 1, 7, 1, light);
    l.FillRect(4, 2, 10, 2, dark);
  });
  return FitBox(c, {0, 0, 13, 24});
}

// A drop as it falls (0), its splash (1) and the ripple it leaves (2).
std::vector<Canvas> DrawDropSplash() {
  const std::vector<std::vector<std::string>> frames = {
      {"................", "....KK..........", "....KcK.........", "...KccK.........",
       "..KclBBK........", "..KlBBbK........", "..KBBbbK........", "...KKKK........."},
      {"..l..........l..", ".Kc.l......l.cK.", ".K..Kc....cK..K.", "....KlK..KlK....",
       "..KKclBKKBlcKK..", "KKclBBBBBBBBbbKK", "KlBBBBBBBBBBBbbK", "................"},
      {"................", "................", "................", "..KKKKKKKKKKKK..",
       "KKlccclllBBBbbKK", "KBBlllBBBBBBbbbK", ".KKKKKKKKKKKKKK.", "................"},
  };
  const Box boxes[3] = {{4, 0, 10, 7}, {0, 0, 15, 6}, {0, 3, 15, 6}};
  std::vector<Canvas> f;
  for (int k = 0; k < 3; ++k) {
    Canvas c(16, 8);
    Paint(c, 0, 0, frames[static_cast<size_t>(k)]);
    f.push_back(FitBox(c, boxes[k], k == 1));
  }
  return f;
}

// A riderless unicycle with a red saddle, rolling.
std::vector<Canvas> DrawUnicycle() {
  std::vector<Canvas> f;
  for (int k = 0; k < 12; ++k) f.push_back(UnicycleFrame(k, kRedLight, kRed, kRedDark));
  return f;
}

}  // namespace spritedraw
