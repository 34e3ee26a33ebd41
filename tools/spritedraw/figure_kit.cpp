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

Stride StrideAt(double phase) {
  Stride s{};
  WalkLeg(phase, s.nearThigh, s.nearShin);
  WalkLeg(phase + 0.5, s.farThigh, s.farShin);
  return s;
}

Pt WalkingLeg(Canvas& l, Pt hip, double thighDeg, double shinDeg, const LegShape& s, uint8_t cloth,
              uint8_t shoe) {
  const Pt knee = Swing(hip, thighDeg * s.swing, s.thigh);
  const Pt foot = Swing(knee, shinDeg * s.swing, s.shin);
  const Pt planted{foot.x, std::min(foot.y, 30.0)};
  Leg(l, hip, knee, planted, s.r, cloth, shoe, s.toe);
  return planted;
}

Pt SwingingArm(Canvas& l, Pt neck, double dx, double deg, const ArmShape& a, uint8_t sleeve,
               uint8_t skin) {
  const Pt e = Swing(neck, deg, a.upper);
  const Pt elbow{e.x, e.y + 1.5};
  const Pt hand = Swing(elbow, deg * a.follow + a.bend, a.fore);
  Arm(l, {neck.x + dx, neck.y + 1.5}, elbow, hand, sleeve, skin);
  return hand;
}

std::vector<Canvas> WalkFrames(const std::vector<Box>& boxes, int perCycle, bool leftFirst,
                               const std::function<Canvas(double)>& figure) {
  std::vector<Canvas> f;
  for (size_t k = 0; k < boxes.size(); ++k) {
    Canvas m = figure(static_cast<double>(k % perCycle) / perCycle);
    if ((k < static_cast<size_t>(perCycle)) == leftFirst) m = m.Mirrored();
    f.push_back(FitBox(m, boxes[k]));
  }
  return f;
}

}  // namespace spritedraw
