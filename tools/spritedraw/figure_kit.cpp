/*
 * Turns walk angles into drawn limbs. StrideAt asks WalkLeg for both legs, the far one half a
 * cycle later; WalkingLeg and SwingingArm chain Swing from joint to joint, draw through Leg or
 * Arm, and return the end point for the caller to attach to. WalkFrames calls the figure once per
 * box, mirrors and fits each frame.
 */
#include "tools/spritedraw/figure_kit.h"

#include <algorithm>
#include <cmath>

#include "tools/spritedraw/palette.h"

namespace spritedraw {

int R(double v) { return static_cast<int>(std::lround(v)); }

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
  // y grows downward, so min lifts any foot below row 30 up to it; the knee is left where it
  // swung.
  const Pt planted{foot.x, std::min(foot.y, 30.0)};
  Leg(l, hip, knee, planted, s.r, cloth, shoe, s.toe);
  return planted;
}

Pt SwingingArm(Canvas& l, Pt neck, double dx, double deg, const ArmShape& a, uint8_t sleeve,
               uint8_t skin) {
  const Pt e = Swing(neck, deg, a.upper);
  // The elbow is dropped 1.5 rows below the swung point, matching the shoulder's 1.5-row offset
  // below the neck.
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
    // With perCycle 4, frame 5 has phase 0.25; when leftFirst is set frames 0..3 are mirrored,
    // otherwise every frame from 4 on is.
    if ((k < static_cast<size_t>(perCycle)) == leftFirst) m = m.Mirrored();
    f.push_back(FitBox(m, boxes[k]));
  }
  return f;
}

}  // namespace spritedraw
