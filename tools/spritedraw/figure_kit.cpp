#include "tools/spritedraw/figure_kit.h"

#include <algorithm>
#include <cmath>

#include "tools/spritedraw/palette.h"

namespace spritedraw {

namespace {
constexpr double kPi = 3.14159265358979;
}

int R(double v) { return static_cast<int>(std::lround(v)); }

void Head(Canvas& l, double x, double top, uint8_t skin) {
  l.FillEllipse(x, top + 3.0, 2.9, 3.1, skin);
  l.Set(R(x + 3), R(top + 3.5), skin);  // nose
}

void Eye(Canvas& c, double x, double top) { c.Set(R(x + 1.2), R(top + 2.4), kInk); }

void Leg(Canvas& l, Pt hip, Pt knee, Pt foot, double r, uint8_t cloth, uint8_t shoe, double toe) {
  l.Capsule(hip.x, hip.y, knee.x, knee.y, r, cloth);
  l.Capsule(knee.x, knee.y, foot.x, foot.y - 1, r * 0.9, cloth);
  l.Capsule(foot.x - 0.5, foot.y, foot.x + toe, foot.y, 0.8, shoe);
}

void Arm(Canvas& l, Pt shoulder, Pt elbow, Pt hand, uint8_t sleeve, uint8_t skin) {
  l.Capsule(shoulder.x, shoulder.y, elbow.x, elbow.y, 1.0, sleeve);
  l.Capsule(elbow.x, elbow.y, hand.x, hand.y, 0.8, sleeve);
  l.FillEllipse(hand.x, hand.y, 1.0, 1.0, skin);
}

void ShadeBack(Canvas& l, uint8_t from, uint8_t to, double x0, double y0, double slope) {
  for (int y = 0; y < l.h; ++y)
    for (int x = 0; x < l.w; ++x)
      if (l.Get(x, y) == from && x + 0.5 < x0 + std::max(0.0, y - y0) * slope) l.Set(x, y, to);
}

void WalkLeg(double phase, double& thigh, double& shin) {
  const double s = std::sin(2 * kPi * phase);
  thigh = 28 * s;
  // The knee bends while the leg swings forward.
  const double lift = std::max(0.0, std::cos(2 * kPi * phase));
  shin = thigh - 40 * lift;
}

}  // namespace spritedraw
