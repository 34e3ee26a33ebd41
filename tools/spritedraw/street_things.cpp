// Things of the town street: the locomotive, drips and splashes, face balls,
// the hydrant, juggling balls, the market stall, the fountain, fruit, the
// bottle and its dot, the pennant, the spinning tile, the bucket and its
// drop, the small orb and the scissors.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tools/spritedraw/level2_kit.h"
#include "tools/spritedraw/palette.h"
#include "tools/spritedraw/sets.h"
#include "tools/spritedraw/shapes.h"

namespace spritedraw {
namespace {

std::vector<Canvas> Mirror(const std::vector<Canvas>& in) {
  std::vector<Canvas> out;
  for (const Canvas& c : in) out.push_back(c.Mirrored());
  return out;
}

}  // namespace

// A little tank engine facing right: red cab, green boiler, two wheels whose
// spokes turn between the two frames of each direction.
std::vector<Canvas> DrawLocomotive() {
  std::vector<Canvas> right;
  for (int k = 0; k < 2; ++k) {
    Canvas c(16, 23);
    Layer(c, [](Canvas& l) {
      l.FillRect(1, 1, 7, 2, kGreyDark);  // roof
      l.FillRect(2, 3, 6, 16, kRed);      // cab
      l.FillRect(2, 3, 2, 16, kRedDark);
      l.FillRect(4, 5, 5, 8, kBlueLight);   // window
      l.FillRect(10, 1, 14, 2, kGreyDark);  // chimney cap
      l.FillRect(11, 3, 13, 7, kGreyDark);
      l.FillRect(11, 3, 11, 7, kGrey);
    });
    Layer(c, [](Canvas& l) {
      l.FillRect(8, 8, 14, 15, kGreen);  // boiler
      l.FillRect(8, 14, 14, 15, kGreenDark);
      l.FillRect(8, 8, 14, 8, kGreenLight);
      l.FillRect(11, 8, 11, 15, kGold);  // band
      l.Set(14, 10, kYellow);            // lamp
    });
    Layer(c, [](Canvas& l) { l.FillRect(1, 16, 14, 16, kRedDark); });
    for (double wx : {4.0, 11.0}) {
      Layer(c, [&](Canvas& l) {
        l.FillEllipse(wx, 19.0, 2.4, 2.4, kGrey);
        const double a = (k * 45 + (wx > 5 ? 22 : 0)) * std::numbers::pi / 180;
        for (int s = -2; s <= 2; ++s)
          l.Set(static_cast<int>(std::lround(wx + std::cos(a) * s)),
                static_cast<int>(std::lround(19 + std::sin(a) * s)), kGreyDark);
        l.Set(static_cast<int>(wx), 19, kGreyLight);
      });
    }
    right.push_back(c);
  }
  std::vector<Canvas> f = right;
  for (const Canvas& c : Mirror(right)) f.push_back(c);
  return f;
}

// A drip that swells, lets go and bursts.
std::vector<Canvas> DrawSplash() {
  const std::vector<std::vector<std::string>> frames = {
      {"...KK...", "..KcK...", "..KlBK..", ".KclBBK.", "KclBBBBK", "KlBBBBbK", "KBBBBBbK",
       ".KBBbbK.", "..KKKK.."},
      {"....K...", "...KcK..", "...KlK..", "..KlBBK.", "..KlBBK.", ".KclBBbK", ".KBBBBbK",
       "..KBbbK.", "...KKK.."},
      {"........", "....K...", "...KcK..", "..KlBBK.", ".KclBBbK", ".KBBBBbK", "..KBbbK.",
       "...KKK..", "........"},
      {"........", "........", "........", ".c..l..c", ".KlBBbK.", "..KKKK..", "........",
       "........", "........"},
      {"........", "........", "........", ".c...l..", "...c..c.", ".l....c.", "..c..l..",
       "........", "........"},
      {"........", "........", "..c.....", "......l.", "....c...", "..l.....", "......c.",
       "....l...", "........"},
  };
  std::vector<Canvas> f;
  for (const auto& rows : frames) {
    Canvas c(8, 9);
    Paint(c, 0, 0, rows);
    f.push_back(c);
  }
  return f;
}

namespace {

// A ball with a face, turned by quarter turns: frame k is turned k quarter
// turns clockwise, so playing 3 down to 0 rolls it to the left.
std::vector<Canvas> FaceBall(uint8_t base, uint8_t shade, uint8_t light, bool angry) {
  std::vector<Canvas> f;
  for (int k = 0; k < 4; ++k) {
    Canvas c(15, 15);
    Layer(c, [&](Canvas& l) {
      for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
          const double dx = x - 7.0, dy = y - 7.0;
          if (dx * dx + dy * dy > 6.3 * 6.3) continue;
          const int tone = BallTone(dx, dy, 6.3);
          l.Set(x, y, tone == 2 ? light : tone == 1 ? base : shade);
        }
    });
    // The face, 9 x 9 about the ball's middle, turned with it.
    Canvas face(9, 9);
    Paint(face, 0, 0,
          angry ? std::vector<std::string>{".........", ".K.....K.", "..KK.KK..", "..KK.KK..",
                                           ".........", "...KKK...", "..K...K..", ".........",
                                           "........."}
                : std::vector<std::string>{".........", "..KK.KK..", "..KK.KK..", ".........",
                                           ".K.....K.", "..K...K..", "...KKK...", ".........",
                                           "........."});
    c.Blit(Rotate90(face, 4 - k), 3, 3);
    f.push_back(c);
  }
  return f;
}

}  // namespace

std::vector<Canvas> DrawFaceBallA() { return FaceBall(kOrange, kRed, kYellow, false); }
std::vector<Canvas> DrawFaceBallB() { return FaceBall(kGreen, kGreenDark, kGreenLight, true); }

// A red fire hydrant with its two side outlets.
std::vector<Canvas> DrawHydrant() {
  Canvas c(16, 24);
  Paint(c, 0, 0,
        {
            "......KKKK......", ".....KLRRrK.....", "....KLRRRRrK....", "..KKKKKKKKKKKK..",
            "..KLLRRRRRRrrK..", "..KKKKKKKKKKKK..", "...KLRRRRRRrK...", "...KLRRRRRRrK...",
            ".KKKLRRRRRRrKKK.", "KwwKLRRRRRRrKedK", "KweKLRRddRRrKedK", "KwdKLRRRRRRrKddK",
            ".KKKLRRRRRRrKKK.", "...KLRRRRRRrK...", "...KLRRRRRRrK...", "...KLRRRRRRrK...",
            "...KLRRRRRRrK...", "...KLRRRRRRrK...", "...KLRRRRRRrK...", "..KKKKKKKKKKKK..",
            "..KLLRRRRRRrrK..", ".KKKKKKKKKKKKKK.", ".KwwwwweeeeeddK.", ".KKKKKKKKKKKKKK.",
        });
  return {c};
}

namespace {

void JuggleBall(Canvas& c, int x, int y, int colour) {
  static const char* rows[] = {"..KKK..", ".KWAAK.", "KWAAABK", "KAAAABK",
                               "KAAABBK", ".KBBBK.", "..KKK.."};
  const uint8_t ramps[3][2] = {{kRed, kRedDark}, {kBlue, kBlueDark}, {kYellow, kGold}};
  for (int r = 0; r < 7; ++r)
    for (int q = 0; q < 7; ++q) {
      const char ch = rows[r][q];
      if (ch == '.') continue;
      const uint8_t col = ch == 'K'   ? static_cast<uint8_t>(kInk)
                          : ch == 'W' ? static_cast<uint8_t>(kWhite)
                          : ch == 'A' ? ramps[colour][0]
                                      : ramps[colour][1];
      c.Set(x + q, y + r, col);
    }
}

}  // namespace

// Three balls in the air: one at each far corner of the frame's box and the
// third passing between them.
std::vector<Canvas> DrawJugglingBalls() {
  const Box boxes[12] = {{3, 5, 17, 26}, {0, 5, 15, 24}, {1, 8, 16, 19}, {2, 10, 16, 19},
                         {1, 6, 16, 23}, {5, 3, 17, 21}, {8, 0, 21, 21}, {9, 3, 23, 20},
                         {8, 8, 22, 18}, {8, 6, 23, 16}, {8, 4, 23, 20}, {6, 4, 20, 24}};
  std::vector<Canvas> f;
  for (int k = 0; k < 12; ++k) {
    const Box b = boxes[k];
    Canvas c(24, 27);
    const double ph = k * std::numbers::pi / 6;
    // The passing ball follows a loop through the box, or, where that
    // would cover another ball, waits at a free corner.
    const int cand[3][2] = {
        {b.l + static_cast<int>(std::lround((b.r - b.l - 6) * (0.5 + 0.5 * std::cos(ph)))),
         b.t + static_cast<int>(std::lround((b.b - b.t - 6) * (0.5 - 0.5 * std::sin(ph))))},
        {b.r - 6, b.t},
        {b.l, b.b - 6}};
    auto clear = [&](int x, int y) {
      return (std::abs(x - b.l) >= 6 || std::abs(y - b.t) >= 6) &&
             (std::abs(x - (b.r - 6)) >= 6 || std::abs(y - (b.b - 6)) >= 6);
    };
    int x3 = cand[0][0], y3 = cand[0][1];
    for (const auto& q : cand)
      if (clear(q[0], q[1])) {
        x3 = q[0], y3 = q[1];
        break;
      }
    JuggleBall(c, x3, y3, 0);
    JuggleBall(c, b.r - 6, b.b - 6, 1);
    JuggleBall(c, b.l, b.t, 2);
    f.push_back(c);
  }
  return f;
}

// A market stall: a red and white striped awning on two posts over a
// counter of fruit crates.
std::vector<Canvas> DrawMarketStall() {
  Canvas c(47, 45);
  // Back wall and posts.
  Layer(c, [](Canvas& l) {
    l.FillRect(4, 12, 42, 27, kBrownDark);
    l.FillRect(4, 18, 42, 18, kBrown);  // shelf
    for (int x = 6; x < 42; x += 8) {
      l.FillRect(x, 15, x + 2, 17, x % 16 == 6 ? kGreen : kYellow);  // jars on the shelf
    }
  });
  Layer(c, [](Canvas& l) {
    l.FillRect(2, 10, 3, 43, kBrown);
    l.FillRect(43, 10, 44, 43, kBrown);
  });
  // Awning: stripes four pixels wide, each ending in a rounded flap.
  Layer(c, [](Canvas& l) {
    for (int x = 1; x <= 45; ++x) {
      const bool red = (x / 4) % 2 == 0;
      const int bottom = (x % 4 == 0 || x % 4 == 3) ? 10 : 11;
      for (int y = 1; y <= bottom; ++y) {
        uint8_t col = red ? kRed : kWhite;
        if (y <= 2) col = red ? kRedDark : kGreyLight;
        l.Set(x, y, col);
      }
    }
  });
  // Counter with planks and crates of fruit on it.
  Layer(c, [](Canvas& l) {
    l.FillRect(1, 29, 45, 43, kBrown);
    l.FillRect(1, 29, 45, 29, kGold);
    for (int y = 33; y <= 41; y += 4) l.FillRect(1, y, 45, y, kBrownDark);
  });
  const uint8_t fruit[5][2] = {{kRed, kRedLight},
                               {kOrange, kYellow},
                               {kGreen, kGreenLight},
                               {kRed, kRedLight},
                               {kPurple, kPink}};
  for (int i = 0; i < 5; ++i) {
    const int x0 = 4 + i * 8;
    Layer(c, [&](Canvas& l) {
      for (int j = 0; j < 3; ++j)
        l.FillEllipse(x0 + 1.5 + j * 2, 23.5 - (j == 1), 1.6, 1.4, fruit[i][0]);
      l.Set(x0 + 1, 22, fruit[i][1]);
      l.Set(x0 + 5, 22, fruit[i][1]);
      l.Set(x0 + 3, 21, fruit[i][1]);
    });
    Layer(c, [&](Canvas& l) {
      l.FillRect(x0, 25, x0 + 6, 27, kGold);
      l.FillRect(x0, 27, x0 + 6, 27, kGoldDark);
    });
  }
  return {c};
}

// A fountain: a stone basin and a jet that spouts and falls back in two
// arcs; the three frames move the water along.
std::vector<Canvas> DrawFountain() {
  const Box boxes[3] = {{0, 0, 30, 45}, {0, 0, 29, 45}, {1, 2, 30, 45}};
  std::vector<Canvas> f;
  for (int k = 0; k < 3; ++k) {
    const Box b = boxes[k];
    Canvas c(31, 46);
    // Water, outlined in dark blue.
    Layer(
        c,
        [&](Canvas& l) {
          const int top = b.t + 1;
          l.FillRect(14, top + 2, 16, 37, kCyan);
          l.FillEllipse(15, top + 2.0, 3.2, 1.6, kCyan);
          const double left = 15 - (b.l + 1), right = (b.r - 1) - 15;
          for (int side = -1; side <= 1; side += 2) {
            const double reach = side < 0 ? left : right;
            for (double t = 0; t <= 1.0; t += 0.01) {
              const double x = 15 + side * reach * t;
              const double y = top + 2 + (36 - top - 2) * t * t;
              l.Set(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), kCyan);
              l.Set(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)) + 1, kCyan);
            }
          }
          // Bubbles running up the jet and down the arcs.
          for (int y = top + 3; y <= 36; ++y)
            if ((y + 2 * k) % 6 == 0)
              l.Set(15, y, kWhite);
            else
              l.Set(15, y, kCyanLight);
        },
        kBlue);
    // Basin.
    Layer(c, [](Canvas& l) {
      l.FillEllipse(15, 37.5, 14, 2.2, kGreyLight);
      l.FillEllipse(15, 37.5, 11, 1.2, kBlue);
      l.FillRect(3, 39, 27, 41, kGrey);
      l.FillRect(3, 41, 27, 41, kGreyDark);
      l.FillRect(10, 42, 20, 44, kGrey);
      l.FillRect(10, 44, 20, 44, kGreyDark);
    });
    // Droplets splashing at the rim.
    const int dropX[3][2] = {{3, 27}, {2, 26}, {4, 28}};
    for (int d : {0, 1}) c.Set(dropX[k][d], 34 - k, kCyanLight);
    f.push_back(c);
  }
  return f;
}

// An apple with a stalk and a leaf.
std::vector<Canvas> DrawFruit() {
  Canvas c(15, 14);
  Layer(c, [](Canvas& l) {
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 15; ++x) {
        const double dx = (x - 7.0) / 6.6, dy = (y - 8.0) / 4.6;
        if (dx * dx + dy * dy > 1.0) continue;
        const int tone = BallTone(x - 7.0, y - 8.0, 5.5);
        l.Set(x, y, tone == 2 ? kRedLight : tone == 1 ? kRed : kRedDark);
      }
    l.Set(7, 4, kRedDark);
  });
  Layer(c, [](Canvas& l) {
    l.Set(7, 3, kBrown);
    l.Set(7, 2, kBrown);
    l.Set(8, 1, kBrown);
  });
  Layer(c, [](Canvas& l) {
    l.FillRect(10, 1, 12, 2, kGreen);
    l.Set(10, 1, kGreenLight);
  });
  return {c};
}

// A small green glass bottle with a cork and a label.
std::vector<Canvas> DrawSmallBottle() {
  Canvas c(7, 11);
  Paint(c, 0, 0,
        {"..KKK..", "..KTK..", "..KKK..", "..KMK..", ".KMNnK.", "KMNNNnK", "KMWWWnK", "KMWWWnK",
         "KMNNNnK", "KMNNnnK", "KKKKKKK"});
  return {c};
}

// A green drop of what the bottles hold.
std::vector<Canvas> DrawDot() {
  Canvas c(4, 4);
  Paint(c, 0, 0, {".KK.", "KMNK", "KNnK", ".KK."});
  return {c};
}

// A pennant on a staff turning about its long axis: the box gives its height
// in each frame; the second half of the turn shows its back.
std::vector<Canvas> DrawPennant() {
  const Box boxes[12] = {{0, 0, 15, 24}, {0, 1, 15, 22}, {0, 3, 15, 21},  {0, 4, 15, 19},
                         {0, 6, 15, 18}, {0, 8, 15, 16}, {0, 10, 15, 14}, {0, 8, 15, 16},
                         {0, 6, 15, 18}, {0, 5, 15, 20}, {0, 3, 15, 21},  {0, 2, 15, 23}};
  // The flat pennant, 23 rows between the outline rows.
  auto source = [](int x, int v, bool back) -> uint8_t {
    if (x == 1) return v == 0 ? kYellow : kBrown;  // staff with a knob
    if (x < 2 || x > 14) return 0;
    const double half = 11.0 * (1.0 - (x - 2) / 13.5);
    const double d = std::abs(v - 11.0);
    if (d > half) return 0;
    const bool stripe = std::abs(d - half * 0.45) < 1.3;
    if (back) return stripe ? kGold : kRedDark;
    return stripe ? kYellow : kRed;
  };
  std::vector<Canvas> f;
  for (int k = 0; k < 12; ++k) {
    const Box b = boxes[k];
    const bool back = k > 6;
    Canvas c(16, 25);
    Layer(c, [&](Canvas& l) {
      const int rows = b.b - b.t - 1;
      for (int y = 0; y < rows; ++y) {
        int v = static_cast<int>(std::lround((y + 0.5) * 23.0 / rows - 0.5));
        v = std::clamp(v, 0, 22);
        if (back) v = 22 - v;
        for (int x = 0; x < 16; ++x)
          if (uint8_t col = source(x, v, back)) l.Set(x, b.t + 1 + y, col);
      }
    });
    f.push_back(c);
  }
  return f;
}

// A flat blue square turning about its upright axis; the far half of the
// turn shows its darker back.
std::vector<Canvas> DrawSpinningTile() {
  const Box boxes[10] = {{0, 0, 15, 15}, {0, 0, 14, 15}, {0, 0, 13, 15}, {1, 0, 11, 15},
                         {2, 0, 9, 15},  {6, 0, 9, 15},  {4, 0, 11, 15}, {3, 0, 13, 15},
                         {1, 0, 14, 15}, {0, 0, 14, 15}};
  std::vector<Canvas> f;
  for (int k = 0; k < 10; ++k) {
    const Box b = boxes[k];
    const bool back = k >= 5;
    Canvas c(16, 16);
    Layer(c, [&](Canvas& l) {
      const int w = b.r - b.l - 1;
      for (int y = 1; y <= 14; ++y)
        for (int i = 0; i < w; ++i) {
          const int u = std::clamp(static_cast<int>((i + 0.5) * 14.0 / w), 0, 13);
          const int v = y - 1;
          const int d = std::abs(u - 6) + std::abs(v - 6);  // diamond in the middle
          uint8_t col = back ? kBlueDark : kBlue;
          if (d <= 4) col = back ? kBlue : kBlueLight;
          if (d <= 1) col = back ? kBlueLight : kWhite;
          l.Set(b.l + 1 + i, y, col);
        }
      // The edge that turns toward us.
      if (k != 0 && k != 5)
        l.FillRect(back ? b.l + 1 : b.r - 1, 1, back ? b.l + 1 : b.r - 1, 14, kBlueDark);
      if (k == 5) l.FillRect(b.l + 1, 1, b.r - 1, 14, kGrey);
    });
    f.push_back(c);
  }
  return f;
}

// A bucket hanging by its handle; a drop swells under its bottom and falls.
std::vector<Canvas> DrawDrippingBucket() {
  std::vector<Canvas> f;
  for (int k = 0; k < 4; ++k) {
    Canvas c(16, 26);
    Layer(c, [](Canvas& l) {
      for (int y = 7; y <= 18; ++y) {
        const int inset = (y - 7) / 4;
        for (int x = 2 + inset; x <= 13 - inset; ++x) {
          uint8_t col = kBlue;
          if (x <= 4 + inset) col = kBlueLight;
          if (x >= 12 - inset) col = kBlueDark;
          l.Set(x, y, col);
        }
      }
      l.FillRect(1, 5, 14, 6, kGreyLight);
      l.FillRect(1, 6, 14, 6, kGrey);
      l.FillRect(3, 11, 12, 11, kBlueDark);  // hoop
    });
    // The handle, a thin wire.
    for (int x = 1; x <= 14; ++x) {
      const double dx = (x - 7.5) / 6.5;
      const int y =
          static_cast<int>(std::lround(4.0 - 4.0 * std::sqrt(std::max(0.0, 1 - dx * dx))));
      c.Set(x, y, kGreyDark);
      if (x == 1 || x == 14) c.Set(x, y + 1, kGreyDark);
    }
    c.Set(0, 5, kInk), c.Set(15, 5, kInk);
    if (k == 0) c.Set(7, 19, kCyan), c.Set(8, 19, kCyan);
    if (k == 1) Paint(c, 6, 19, {".KK.", "KclK", "KBbK", ".KK."});
    if (k == 2)
      Paint(c, 5, 19, {"..KK..", ".KclK.", ".KlBK.", "KclBbK", "KBBBbK", ".KbbK.", "..KK.."});
    f.push_back(c);
  }
  return f;
}

// A falling drop of water.
std::vector<Canvas> DrawDrop() {
  Canvas c(5, 7);
  Paint(c, 0, 0, {"..K..", ".KcK.", ".KlK.", "KclBK", "KlBBK", "KBBbK", ".KKK."});
  return {c};
}

// A small purple orb that swells and squashes as it bounces.
std::vector<Canvas> DrawSmallOrb() {
  const Box boxes[3] = {{0, 0, 14, 14}, {1, 0, 13, 14}, {0, 1, 14, 13}};
  std::vector<Canvas> f;
  for (const Box& b : boxes) {
    Canvas c(15, 15);
    const double cx = (b.l + b.r) / 2.0, cy = (b.t + b.b) / 2.0;
    const double rx = (b.r - b.l) / 2.0 - 0.6, ry = (b.b - b.t) / 2.0 - 0.6;
    Layer(c, [&](Canvas& l) {
      for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
          const double dx = (x - cx) / rx, dy = (y - cy) / ry;
          if (dx * dx + dy * dy > 1.0) continue;
          const int tone = BallTone(dx * 6, dy * 6, 6);
          l.Set(x, y, tone == 2 ? kPink : tone == 1 ? kPurple : kPurpleDark);
        }
      l.Set(static_cast<int>(cx - rx * 0.45), static_cast<int>(cy - ry * 0.45), kWhite);
    });
    f.push_back(c);
  }
  return f;
}

// Scissors pointing up: open, then shut.
std::vector<Canvas> DrawScissors() {
  std::vector<Canvas> f;
  for (int k = 0; k < 2; ++k) {
    const bool open = k == 0;
    Canvas c(16, 19);
    const Pt pivot{7.5, 11};
    const Pt tipL = open ? Pt{1.6, 5.6} : Pt{7.0, 1.4};
    const Pt tipR = open ? Pt{13.4, 5.6} : Pt{8.0, 1.4};
    // Each blade runs from its handle through the pivot to its tip.
    Layer(c, [&](Canvas& l) {
      l.Capsule(10, 14, pivot.x, pivot.y, 1.0, kGrey);
      l.Capsule(pivot.x, pivot.y, tipL.x, tipL.y, 1.1, kGreyLight);
    });
    Layer(c, [&](Canvas& l) {
      l.Capsule(5, 14, pivot.x, pivot.y, 1.0, kGrey);
      l.Capsule(pivot.x, pivot.y, tipR.x, tipR.y, 1.1, kWhite);
    });
    for (double hx : {5.0, 10.0}) {
      Layer(c, [&](Canvas& l) {
        for (int y = 12; y <= 18; ++y)
          for (int x = 1; x <= 14; ++x) {
            const double dx = x - hx, dy = y - 15.5;
            const double d2 = dx * dx + dy * dy;
            if (d2 <= 2.4 * 2.4 && d2 > 1.0) l.Set(x, y, hx < 7 ? kRed : kRedDark);
          }
      });
    }
    c.Set(7, 11, kGreyDark);
    f.push_back(c);
  }
  return f;
}

}  // namespace spritedraw
