// Vehicles of the suburb street: the crane on its wheeled car, the tractor
// and the little propeller plane that loops the loop.

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/spritedraw/level2_kit.h"
#include "tools/spritedraw/palette.h"
#include "tools/spritedraw/sets.h"
#include "tools/spritedraw/shapes.h"

namespace spritedraw {
namespace {

int R(double v) { return static_cast<int>(std::lround(v)); }

// A spoked wheel: tyre, rim, and spokes turned by angle a.
void Wheel(Canvas& l, double cx, double cy, double r, double a, uint8_t rim, uint8_t hub) {
  l.FillEllipse(cx, cy, r, r, kGreyDark);
  l.FillEllipse(cx, cy, r * 0.6, r * 0.6, rim);
  for (int s = 0; s < 3; ++s) {
    const double sa = a + s * kPiAsDrawn / 3;
    l.Line(R(cx - std::cos(sa) * r * 0.55), R(cy - std::sin(sa) * r * 0.55),
           R(cx + std::cos(sa) * r * 0.55), R(cy + std::sin(sa) * r * 0.55), hub);
  }
  l.Set(R(cx), R(cy), kWhite);
}

}  // namespace

// A yellow crane on a three-axle car, facing left: the lattice boom lowers
// (1) and rises again while the hook swings; the wheels turn.
std::vector<Canvas> DrawCraneCar() {
  const Box boxes[3] = {{0, 0, 29, 30}, {0, 3, 29, 30}, {0, 0, 29, 30}};
  std::vector<Canvas> f;
  for (int k = 0; k < 3; ++k) {
    Canvas c(30, 31);
    const Pt pivot{17.5, 17.5};
    const Pt tip = k == 1 ? Pt{3.5, 5.0} : Pt{5.0, 2.0};
    const double hookSwing = k == 0 ? -1.5 : k == 1 ? 0.0 : 1.5;
    Layer(c, [&](Canvas& l) {  // hook rope and hook
      l.Line(R(tip.x), R(tip.y + 1), R(tip.x + hookSwing), 13, kGreyDark);
      l.Set(R(tip.x + hookSwing), 14, kGrey), l.Set(R(tip.x + hookSwing + 1), 15, kGrey);
      l.Set(R(tip.x + hookSwing), 15, kGrey);
    });
    Layer(c, [&](Canvas& l) {  // the lattice boom
      l.Capsule(pivot.x, pivot.y, tip.x, tip.y, 1.3, kOrange);
      const double n = 9;
      for (int i = 1; i < n; ++i) {
        const double t = i / n;
        const double x = pivot.x + (tip.x - pivot.x) * t, y = pivot.y + (tip.y - pivot.y) * t;
        l.Set(R(x), R(y), i % 2 ? kGoldDark : kYellow);
      }
    });
    Layer(c, [](Canvas& l) {  // the cab at the back
      l.FillRect(17, 10, 26, 20, kYellow);
      l.FillRect(25, 10, 26, 20, kGold);
      l.FillRect(16, 8, 27, 9, kGreyDark);
      l.FillRect(19, 12, 23, 15, kCyanLight);
      l.Set(19, 12, kWhite);
      l.FillRect(27, 16, 27, 20, kGoldDark);
    });
    Layer(c, [](Canvas& l) {  // the car
      l.FillRect(1, 21, 28, 24, kGold);
      l.FillRect(1, 21, 28, 21, kYellow);
      l.FillRect(1, 24, 28, 24, kGoldDark);
      for (int x = 3; x <= 27; x += 4) l.Set(x, 22, kGoldDark), l.Set(x + 1, 23, kInk);
    });
    for (double wx : {5.0, 14.5, 24.0})
      Layer(c, [&](Canvas& l) {
        Wheel(l, wx, 26.8, 2.8, k * kPiAsDrawn / 9 + wx, kGrey, kGreyLight);
      });
    f.push_back(FitBox(c, boxes[k], true));
  }
  return f;
}

namespace {

// A red tractor facing left: the big back wheel, the small front wheel, the
// bonnet with its exhaust, and the driver in a cab with a white roof.
Canvas TractorLeft() {
  Canvas c(33, 37);
  Layer(c, [](Canvas& l) {  // exhaust
    l.FillRect(8, 8, 9, 18, kGreyDark);
    l.FillRect(7, 7, 10, 7, kInk);
  });
  Layer(c, [](Canvas& l) {  // cab posts and roof
    l.FillRect(17, 5, 17, 18, kGreyDark);
    l.FillRect(29, 5, 29, 18, kGreyDark);
    l.FillRect(15, 2, 31, 4, kWhite);
    l.FillRect(15, 4, 31, 4, kGreyLight);
  });
  Layer(c, [](Canvas& l) {  // the driver in a cap
    l.FillEllipse(22.0, 10.5, 2.5, 2.7, kSkin);
    l.FillRect(19, 8, 24, 8, kBlue);
    l.FillRect(18, 9, 22, 9, kBlue);
    l.Capsule(22.5, 14, 23, 18, 2.0, kBlue);
    l.Set(20, 10, kInk);
  });
  Layer(c, [](Canvas& l) {  // bonnet and body
    l.FillRect(3, 18, 20, 25, kRed);
    l.FillRect(3, 18, 20, 18, kRedLight);
    l.FillRect(3, 24, 20, 25, kRedDark);
    l.FillRect(2, 19, 3, 25, kGreyDark);  // grille
    l.Set(2, 20, kGrey), l.Set(2, 22, kGrey), l.Set(2, 24, kGrey);
    l.FillRect(17, 18, 31, 22, kRed);  // seat box over the back wheel
    l.FillRect(17, 22, 31, 22, kRedDark);
    l.Set(5, 20, kYellow);  // lamp
  });
  Layer(c, [](Canvas& l) {  // the big back wheel with lugs
    for (int y = 16; y <= 36; ++y)
      for (int x = 14; x <= 33; ++x) {
        const double dx = x - 23.5, dy = y - 26.5, d = std::sqrt(dx * dx + dy * dy);
        if (d > 9.5) continue;
        const double a = std::atan2(dy, dx);
        uint8_t col = kGreyDark;
        if (d > 8.3 && std::fmod(a + 4 * kPiAsDrawn, kPiAsDrawn / 6) < kPiAsDrawn / 12) col = kInk;
        if (d < 5.0) col = kYellow;
        if (d < 5.0 && dx + dy > 2) col = kGold;
        if (d < 1.8) col = kGreyLight;
        l.Set(x, y, col);
      }
  });
  Layer(c, [](Canvas& l) {  // the front wheel
    l.FillEllipse(7.5, 31.0, 4.8, 4.8, kGreyDark);
    l.FillEllipse(7.5, 31.0, 2.4, 2.4, kYellow);
    l.Set(8, 32, kGold), l.Set(7, 31, kGreyLight);
  });
  return c;
}

}  // namespace

// 0 faces left, 1 faces right.
std::vector<Canvas> DrawTractor() {
  const Canvas left = FitBox(TractorLeft(), {0, 0, 31, 36});
  return {left, FitBox(TractorLeft().Mirrored(), {1, 0, 32, 36})};
}

namespace {

// The plane in its own frame, nose to the left (u < 0) and belly down
// (v > 0): a yellow body with a red stripe, red wings and tail, a canopy and
// a propeller. Returns 0 outside.
uint8_t PlaneAt(double u, double v) {
  // Propeller and spinner.
  if (u >= -16.5 && u < -15.3 && std::abs(v) <= 6.0) return std::abs(v) > 4.5 ? kGrey : kGreyLight;
  if ((u + 14.5) * (u + 14.5) + v * v <= 2.0) return kGreyDark;
  // Tail fin and tail plane.
  if (u >= 9 && u <= 14.5 && v <= -1 && v >= -1 - (u - 9) * 1.3) return u > 13.2 ? kRedDark : kRed;
  // Canopy.
  const double cu = (u + 3.0) / 3.2, cv = (v + 3.4) / 2.0;
  if (cu * cu + cv * cv <= 1.0) return cv < -0.2 && cu < 0 ? kWhite : kCyan;
  // Body: rounded at the nose, tapering to the tail.
  double half = 3.3;
  if (u > 4) half = 3.3 - (u - 4) * 0.2;
  if (u < -12) half = std::sqrt(std::max(0.0, 3.3 * 3.3 - (u + 12) * (u + 12) * 2.5));
  if (u >= -14 && u <= 14.5 && std::abs(v) <= half) {
    if (u >= -6 && u <= 2 && v >= 0.5 && v <= 2.5) return v > 1.7 ? kRedDark : kRed;  // wing
    if (std::abs(v) < 0.6) return kRed;
    if (v < -1.8) return kYellow;
    if (v > 1.8) return kGoldDark;
    return kGold;
  }
  return 0;
}

}  // namespace

// The plane flying left (0) and looping the loop: frame k is turned k
// eighths of a turn, its nose rising first; the plane is made smaller where
// a turned frame's box asks for it.
std::vector<Canvas> DrawTumblingPlaneB() {
  const Box boxes[8] = {{2, 16, 31, 33}, {0, 10, 26, 33}, {1, 3, 18, 32},  {2, 0, 25, 26},
                        {2, 0, 31, 17},  {8, 1, 34, 24},  {17, 1, 34, 30}, {10, 8, 33, 34}};
  std::vector<Canvas> f;
  for (int k = 0; k < 8; ++k) {
    const Box b = boxes[k];
    const double a = k * kPiAsDrawn / 4;  // clockwise on the screen: nose up at k = 2
    const double ca = std::cos(a), sa = std::sin(a);
    // The turned plane's extent at full size (u -16.5..14.5, v -7.5..6).
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (double u : {-16.5, 14.5})
      for (double v : {-7.5, 6.0}) {
        const double x = u * ca - v * sa, y = u * sa + v * ca;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
    const double scale = std::min(
        {1.0, (b.r - b.l - 1) / (maxX - minX) * 1.08, (b.b - b.t - 1) / (maxY - minY) * 1.08});
    const double cx = (b.l + b.r + 1) / 2.0 - (minX + maxX) / 2 * scale;
    const double cy = (b.t + b.b + 1) / 2.0 - (minY + maxY) / 2 * scale;
    Canvas c(35, 35);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const double px = (x + 0.5 - cx) / scale, py = (y + 0.5 - cy) / scale;
        const double u = px * ca + py * sa, v = -px * sa + py * ca;
        if (uint8_t col = PlaneAt(u, v)) c.Set(x, y, col);
      }
    c.Outline(kInk);
    f.push_back(c);
  }
  return f;
}

}  // namespace spritedraw
