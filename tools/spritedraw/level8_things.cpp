// Things of the harbour street: the water jet over a hydrant, the tumbling
// sheet of paper, the blue engine, the looping plane, a can, a bottle, the
// pink balls and their pyramid, the camera on its tripod, the spinning club
// and the hummingbird, the patterned ball and the unicycle.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/spritedraw/level2_kit.h"
#include "tools/spritedraw/palette.h"
#include "tools/spritedraw/sets.h"
#include "tools/spritedraw/shapes.h"
#include "tools/spritedraw/unicycle.h"

namespace spritedraw {
namespace {

int R(double v) { return static_cast<int>(std::lround(v)); }

// Paints every pixel of l whose point, taken into the shape's own axes
// (u along dir, v along the shape's up, 90 degrees counter-clockwise on
// screen), gets a colour from shape.
void PaintTurned(Canvas& l, Pt centre, double dir,
                 const std::function<uint8_t(double, double)>& shape) {
  const double cu = std::cos(dir), su = std::sin(dir);
  for (int y = 0; y < l.h; ++y)
    for (int x = 0; x < l.w; ++x) {
      const double dx = x + 0.5 - centre.x, dy = y + 0.5 - centre.y;
      const double u = dx * cu + dy * su;
      const double v = dy * cu - dx * su;
      if (uint8_t c = shape(u, v)) l.Set(x, y, c);
    }
}

// Inside a capsule from (u0, 0) to (u1, 0) of radius r.
bool InRod(double u, double v, double u0, double u1, double r) {
  const double cu = std::clamp(u, u0, u1);
  return (u - cu) * (u - cu) + v * v <= r * r;
}

// Clears what a turned drawing puts outside its frame's collision box.
Canvas ClipToBox(Canvas c, Box b) {
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (x < b.l || x > b.r || y < b.t || y > b.b) c.Set(x, y, 0);
  return c;
}

}  // namespace

// A jet of water standing over a hydrant: a column rising from the nozzle,
// a crown at the top and two arcs falling back on either side; the frames
// move the bubbles up the column and the spray along the arcs.
std::vector<Canvas> DrawWaterJet() {
  const Box boxes[4] = {{1, 1, 31, 46}, {0, 2, 29, 45}, {1, 0, 30, 45}, {2, 2, 31, 45}};
  std::vector<Canvas> f;
  for (int k = 0; k < 4; ++k) {
    const Box b = boxes[k];
    Canvas c(32, 47);
    const double mid = 16, top = b.t + 2, bottom = b.b - 1;
    Layer(
        c,
        [&](Canvas& l) {
          // The column, narrow at the nozzle and wider where it opens.
          for (int y = R(top); y <= R(bottom); ++y) {
            const double t = (y - top) / (bottom - top);
            const double half = 1.0 + (1 - t) * 1.2;
            for (int x = R(mid - half); x <= R(mid + half - 1); ++x)
              l.Set(x, y, x <= R(mid - half) ? kCyanLight : kCyan);
          }
          l.FillEllipse(mid - 0.5, top, 4.2, 1.7, kCyan);
          l.FillRect(R(mid - 3), R(top - 1), R(mid + 1), R(top - 1), kCyanLight);
          // The arcs, two pixels thick, from the crown down to the box's sides.
          for (int side = -1; side <= 1; side += 2) {
            const double reach = side < 0 ? mid - (b.l + 1) : (b.r - 1) - mid;
            for (double t = 0.15; t <= 1.0; t += 0.01) {
              const double x = mid - 0.5 + side * reach * t;
              const double y = top + 1 + (bottom - 4 - top) * t * t;
              const uint8_t col = (R(t * 40) + k * 3) % 9 == 0 ? kWhite : kCyan;
              l.Set(R(x), R(y), col);
              l.Set(R(x), R(y) + 1, side < 0 ? kCyanLight : kCyan);
            }
          }
        },
        kBlue);
    // Bubbles running up the column, spray falling off the arcs' ends.
    for (int y = R(top) + 2; y < R(bottom); ++y)
      if ((y + 3 * k) % 5 == 0) c.Set(R(mid - 1), y, kWhite);
    for (int side = -1; side <= 1; side += 2) {
      const int ex = side < 0 ? b.l + 1 : b.r - 1;
      c.Set(ex - side * (k % 2), R(bottom) - 1 + (k % 3 == 1), kCyanLight);
      c.Set(ex - side * (2 + k % 2), R(bottom) - (k % 2), kWhite);
    }
    f.push_back(FitBox(c, b, true));
  }
  return f;
}

// A sheet of paper tumbling in the wind: the front with lines of writing,
// the back plain, a corner turned over in between.
std::vector<Canvas> DrawFlyingPaper() {
  const Box boxes[8] = {{2, 1, 13, 15}, {4, 1, 12, 17}, {5, 4, 11, 15}, {5, 1, 10, 16},
                        {6, 1, 9, 15},  {6, 3, 10, 15}, {2, 4, 13, 14}, {0, 0, 15, 16}};
  // Each corner's shift along the box: the sheet leans one way and the other.
  const double lean[8] = {0.0, 0.3, -0.4, 0.5, 0.0, -0.5, 0.35, -0.2};
  std::vector<Canvas> f;
  for (int k = 0; k < 8; ++k) {
    const Box b = boxes[k];
    Canvas c(16, 18);
    const double l0 = b.l + 1, r0 = b.r, t0 = b.t + 1, b0 = b.b;
    const double sx = (r0 - l0) * 0.35 * lean[k], sy = (b0 - t0) * 0.2 * lean[k];
    const Pt a{l0 + std::max(0.0, sx), t0 + std::max(0.0, -sy)};
    const Pt q{r0 - std::max(0.0, -sx), t0 + std::max(0.0, sy)};
    const Pt d{r0 - std::max(0.0, sx), b0 - std::max(0.0, -sy)};
    const Pt e{l0 + std::max(0.0, -sx), b0 - std::max(0.0, sy)};
    const bool back = k >= 3 && k <= 5;
    Layer(c, [&](Canvas& l) {
      FillTri(l, a, q, d, back ? kGreyLight : kWhite);
      FillTri(l, a, d, e, back ? kGreyLight : kWhite);
      if (!back)  // lines of writing
        for (int y = R(t0) + 2; y < R(b0) - 1; y += 2)
          for (int x = 0; x < 16; ++x)
            if (l.Get(x, y) && l.Get(x - 1, y) && l.Get(x + 1, y) && (x + y) % 5 != 0)
              l.Set(x, y, kGrey);
      // The turned-over corner at the bottom right.
      if (k % 2 == 0) {
        const int cx = R(d.x) - 1, cy = R(d.y) - 1;
        l.Set(cx, cy, kGrey), l.Set(cx - 1, cy, kGreyLight), l.Set(cx, cy - 1, kGreyLight);
      }
    });
    f.push_back(c);
  }
  return f;
}

// A little blue tank engine with a tall funnel, a gold dome and a cow
// catcher; two frames of turning wheels each way, going right first.
std::vector<Canvas> DrawLocomotiveB() {
  std::vector<Canvas> right;
  for (int k = 0; k < 2; ++k) {
    Canvas c(16, 23);
    Layer(c, [](Canvas& l) {
      l.FillRect(1, 2, 6, 3, kRedDark);  // cab roof
      l.FillRect(2, 4, 6, 14, kBlue);    // cab
      l.FillRect(2, 4, 2, 14, kBlueLight);
      l.FillRect(6, 4, 6, 14, kBlueDark);
      l.FillRect(3, 6, 5, 8, kYellow);  // lit window
      l.FillRect(12, 1, 14, 1, kGreyDark);
      l.FillRect(12, 2, 13, 8, kGreyDark);  // funnel
      l.FillRect(12, 2, 12, 8, kGrey);
    });
    Layer(c, [](Canvas& l) {
      l.FillRect(7, 9, 14, 15, kBlue);  // boiler
      l.FillRect(7, 9, 14, 9, kBlueLight);
      l.FillRect(7, 14, 14, 15, kBlueDark);
      l.FillEllipse(9.5, 8.5, 1.6, 1.2, kGold);  // dome
      l.Set(9, 8, kYellow);
      l.FillRect(10, 10, 10, 15, kGold);  // bands
      l.FillRect(13, 10, 13, 15, kGold);
    });
    Layer(c, [](Canvas& l) {
      l.FillRect(1, 16, 13, 16, kRedDark);                         // frame
      FillTri(l, {12.5, 16.5}, {15.5, 20.5}, {12.5, 20.5}, kRed);  // cow catcher
    });
    for (double wx : {4.0, 9.5}) {
      Layer(c, [&](Canvas& l) {
        l.FillEllipse(wx, 19.0, 2.5, 2.5, kGrey);
        const double a = (k * 45 + (wx > 5 ? 20 : 0)) * kPiAsDrawn / 180;
        l.Line(R(wx - std::cos(a) * 2), R(19 - std::sin(a) * 2), R(wx + std::cos(a) * 2),
               R(19 + std::sin(a) * 2), kGreyDark);
        l.Set(R(wx), 19, kRed);
        l.Set(R(wx - 1), 17, kGreyLight);
      });
    }
    // A rod coupling the wheels, high or low as they turn.
    c.Line(4, 19 - k, 10, 19 - k, kGreyLight);
    right.push_back(FitBox(c, {0, 0, 15, 22}));
  }
  std::vector<Canvas> f = right;
  for (const Canvas& c : right) f.push_back(c.Mirrored());
  return f;
}

// A red propeller plane flying left that loops the loop: frame 0 level at
// the bottom of the loop, each further frame an eighth of a turn on.
std::vector<Canvas> DrawTumblingPlane() {
  const Box boxes[8] = {{6, 20, 35, 37}, {1, 13, 27, 36}, {0, 6, 17, 35},  {1, 1, 24, 27},
                        {3, 0, 32, 17},  {10, 0, 36, 23}, {20, 2, 37, 31}, {11, 10, 34, 36}};
  std::vector<Canvas> f;
  for (int k = 0; k < 8; ++k) {
    const Box b = boxes[k];
    const double dir = kPiAsDrawn + k * kPiAsDrawn / 4;  // the nose: left, then climbing
    Canvas c(38, 38);
    const Pt centre{19, 19};
    const double blade = (k % 2) ? 5.0 : 7.0;  // the propeller's blur
    Layer(c, [&](Canvas& l) {
      PaintTurned(l, centre, dir, [&](double u, double v) -> uint8_t {
        if (u > 10.5 && u < 12 && std::abs(v) <= blade)
          return std::abs(v) < 1.5 ? kGrey : kGreyLight;  // propeller
        // The near wing, seen a little from above, over the fuselage.
        const double wu = (u - 1.0) / 4.2, wv = (v + 1.8) / 2.6;
        if (wu * wu + wv * wv <= 1) return wv > 0.3 ? kYellow : kGold;
        const double tu = (u + 11.0) / 2.2, tv = (v + 0.8) / 1.4;  // tailplane
        if (tu * tu + tv * tv <= 1) return kGold;
        if (InRod(u, v - 2.4, 0.5, 3.5, 1.2)) return kBlueLight;  // canopy
        const double r = u > -4 ? 2.4 : 2.4 - (-4 - u) * 0.18;    // tapering to the tail
        if (InRod(u, v, -12.5, 9.5, r)) return v > 1.0 ? kRedLight : v < -1.0 ? kRedDark : kRed;
        if (u < -9 && u > -13.5 && v > 0 && v < 5.5 - (u + 13.5) * 1.0) return kRed;  // fin
        if (InRod(u - 3.0, v + 5.0, -0.5, 0.5, 1.2)) return kGreyDark;                // wheel
        if (std::abs(u - 3.0) < 0.7 && v < -2 && v > -4.2) return kGrey;              // strut
        return 0;
      });
    });
    f.push_back(ClipToBox(FitBox(c, b), b));
  }
  return f;
}

// A tin of soup: red lid and foot, a white label with a red band.
std::vector<Canvas> DrawCan() {
  Canvas c(8, 16);
  Paint(c, 0, 0,
        {".KKKKKK.", "KwWWwweK", "KeeeeddK", "KLRRRrrK", "KLRRRrrK", "KKKKKKKK", "KWWWWwwK",
         "KWRRRrwK", "KWRLRrwK", "KWRRRrwK", "KWWWWwwK", "KKKKKKKK", "KLRRRrrK", "KLRRRrrK",
         "KeeeeddK", ".KKKKKK."});
  return {c};
}

// A tall green bottle with a cork and a cream label.
std::vector<Canvas> DrawBottle() {
  Canvas c(8, 20);
  Paint(c, 0, 0,
        {"..KKKK..", "..KTtK..", "..KKKK..", "..KMnK..", "..KMnK..", "..KMnK..", ".KMNNnK.",
         "KMNNNnnK", "KMNNNnnK", "KMXXXXnK", "KMXRRXnK", "KMXXXXnK", "KMNNNnnK", "KMNNNnnK",
         "KMNNNnnK", "KMNNNnnK", "KMNNNnnK", "KMNNnnnK", "KNnnnnnK", ".KKKKKK."});
  return {c};
}

namespace {

// A pink ball of radius r centred at (cx, cy), a darker band round it
// turned by angle a and the light on its upper left.
void PinkBall(Canvas& l, double cx, double cy, double r, double a) {
  for (int y = 0; y < l.h; ++y)
    for (int x = 0; x < l.w; ++x) {
      const double dx = x - cx, dy = y - cy;
      if (dx * dx + dy * dy > r * r) continue;
      const int tone = BallTone(dx, dy, r);
      uint8_t col = tone == 0 ? kPurple : kPink;
      // The band: a ring round the ball seen edge-on, squashed by the turn.
      const double along = dx * std::cos(a) + dy * std::sin(a);
      const double across = -dx * std::sin(a) + dy * std::cos(a);
      if (std::abs(along - across * 0.35) < 1.0) col = tone == 0 ? kPurpleDark : kPurple;
      // A small shine on the upper left.
      const double sx = dx + r * 0.4, sy = dy + r * 0.4;
      if (sx * sx + sy * sy < r * r * 0.05) col = kWhite;
      l.Set(x, y, col);
    }
}

}  // namespace

// A pink ball turning as it rolls left.
std::vector<Canvas> DrawPinkBall() {
  std::vector<Canvas> f;
  for (int k = 0; k < 8; ++k) {
    Canvas c(16, 15);
    Layer(c, [&](Canvas& l) { PinkBall(l, 7.5, 7.0, 6.4, -k * kPiAsDrawn / 8); });
    f.push_back(c);
  }
  return f;
}

// Three pink balls stacked: two on the ground and one on top of them.
std::vector<Canvas> DrawBallPyramid() {
  Canvas c(32, 27);
  Layer(c, [](Canvas& l) { PinkBall(l, 8.0, 19.0, 6.6, 0.4); });
  Layer(c, [](Canvas& l) { PinkBall(l, 23.0, 19.0, 6.6, 1.3); });
  Layer(c, [](Canvas& l) { PinkBall(l, 15.5, 7.0, 6.6, 2.2); });
  return {FitBox(c, {0, 0, 31, 26})};
}

// A box camera with its lens and a red light, on a wooden tripod.
std::vector<Canvas> DrawCameraTripod() {
  Canvas c(16, 32);
  Layer(c, [](Canvas& l) {
    l.Line(7, 12, 2, 30, kBrown);  // legs
    l.Line(8, 12, 8, 30, kBrownDark);
    l.Line(8, 12, 13, 30, kBrown);
    l.Line(6, 12, 1, 30, kBrownDark);
    l.Line(9, 12, 14, 30, kBrownDark);
    l.FillRect(5, 11, 10, 12, kGreyDark);  // head
  });
  Layer(c, [](Canvas& l) {
    l.FillRect(2, 3, 11, 9, kGreyDark);  // body
    l.FillRect(2, 3, 11, 3, kGrey);
    l.FillRect(2, 3, 2, 9, kGrey);
    l.FillRect(4, 1, 7, 2, kGreyDark);  // viewfinder
    l.FillRect(12, 4, 13, 8, kGrey);    // lens barrel
    l.FillRect(12, 4, 13, 4, kGreyLight);
    l.FillRect(14, 5, 14, 7, kBlueLight);  // glass
    l.Set(3, 4, kRed);                     // the light
    l.Set(9, 5, kGreyLight), l.Set(10, 5, kGreyLight);
  });
  return {FitBox(c, {0, 0, 15, 31})};
}

// A juggler's club spinning end over end (0 to 7), then a hummingbird
// hovering, its wings beating (8 to 11).
std::vector<Canvas> DrawClubAndBird() {
  const Box boxes[12] = {{4, 13, 19, 17}, {5, 10, 16, 22}, {8, 9, 12, 24}, {4, 10, 15, 22},
                         {0, 13, 15, 17}, {3, 9, 15, 20},  {8, 6, 12, 21}, {5, 9, 17, 20},
                         {3, 0, 18, 16},  {3, 2, 18, 11},  {3, 3, 18, 13}, {3, 1, 18, 15}};
  std::vector<Canvas> f;
  for (int k = 0; k < 8; ++k) {
    Canvas c(20, 25);
    Layer(c, [&](Canvas& l) {
      PaintTurned(l, {10, 12.5}, k * kPiAsDrawn / 4, [](double u, double v) -> uint8_t {
        const double r = u < -2 ? 0.8 : 0.8 + (u + 2) * 0.25;
        if (InRod(u, v, -6.7, -6.7, 1.2)) return kRed;  // knob
        if (u < -6.7 || u > 7.0) return 0;
        if (std::abs(v) > std::min(r, 1.9) + (u > 5.5 ? -(u - 5.5) * 0.7 : 0)) return 0;
        if (u < -2) return kRedDark;          // handle
        if (u > 1.5 && u < 2.8) return kRed;  // stripe
        return v > 0.5 ? kWhite : v < -0.8 ? kGrey : kGreyLight;
      });
    });
    f.push_back(FitBox(c, boxes[k]));
  }
  // The hummingbird faces left: wings high, level, low and half up, each a
  // blurred blade from the shoulder.
  const double wing[4] = {-75, -5, 30, -40};
  for (int k = 0; k < 4; ++k) {
    Canvas c(20, 25);
    const Pt root{12, 12};
    auto blade = [&](double deg, double len, uint8_t base, uint8_t light) {
      const double a = deg * kPiAsDrawn / 180;
      const Pt mid{root.x + std::cos(a) * len * 0.5, root.y + std::sin(a) * len * 0.5};
      PaintTurned(c, mid, a, [&](double u, double v) -> uint8_t {
        const double eu = u / (len * 0.5), ev = v / 1.5;
        if (eu * eu + ev * ev > 1) return 0;
        return ev > 0.2 ? light : base;
      });
    };
    Layer(c, [&](Canvas&) { blade(wing[k] - 20, 6.5, kGreenDark, kGreen); });  // far wing
    Layer(c, [&](Canvas& l) {
      l.FillEllipse(12.0, 13.5, 4.2, 2.6, kGreen);  // body
      l.FillRect(10, 15, 14, 15, kGreenLight);
      l.FillEllipse(7.5, 11.5, 2.4, 2.3, kGreen);  // head
      l.Set(7, 10, kGreenLight), l.Set(8, 10, kGreenLight);
      l.Set(6, 13, kRed), l.Set(7, 13, kRed), l.Set(8, 14, kRed);      // throat
      FillTri(l, {15.5, 13}, {15.5, 15.5}, {17.5, 16.5}, kGreenDark);  // tail
      l.Line(2, 12, 5, 12, kGreyDark);                                 // beak
    });
    c.Set(7, 11, kInk);
    Layer(c, [&](Canvas&) { blade(wing[k], 7.5, kCyan, kCyanLight); });  // near wing
    f.push_back(ClipToBox(FitBox(c, boxes[8 + k]), boxes[8 + k]));
  }
  return f;
}

// A beach ball in red, yellow, blue and white segments.
std::vector<Canvas> DrawPatternBall() {
  Canvas c(15, 15);
  Layer(c, [](Canvas& l) {
    const uint8_t seg[4][3] = {{kRedDark, kRed, kRedLight},
                               {kGold, kYellow, kWhite},
                               {kBlueDark, kBlue, kBlueLight},
                               {kGreyLight, kWhite, kWhite}};
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 15; ++x) {
        const double dx = x - 7.0, dy = y - 7.0;
        if (dx * dx + dy * dy > 6.4 * 6.4) continue;
        // Segments meet at a pole up and to the left of the middle.
        const double a = std::atan2(dy + 1.5, dx + 1.0);
        const int s = static_cast<int>(std::floor((a + kPiAsDrawn) / (kPiAsDrawn / 3))) % 4;
        l.Set(x, y, seg[s][BallTone(dx, dy, 6.4)]);
      }
    l.Set(6, 5, kWhite);
  });
  return {c};
}

// The unicycle with a blue saddle rolling (0 to 11), then the dripping
// bucket of the town street one cell lower (12 to 15).
std::vector<Canvas> DrawUnicycleBucket() {
  std::vector<Canvas> f;
  for (int k = 0; k < 12; ++k) {
    Canvas c(16, 31);
    c.Blit(UnicycleFrame(k, kBlueLight, kBlue, kBlueDark), 1, 0);
    f.push_back(c);
  }
  for (const Canvas& bucket : DrawDrippingBucket()) {
    Canvas c(16, 31);
    c.Blit(bucket, 0, 5);
    f.push_back(c);
  }
  return f;
}

}  // namespace spritedraw
