// The walking people of the streets, drawn facing right: the strides of a
// walk, walking legs and swinging arms, and whole walk cycles. Heads, eyes,
// single legs and arms come from the street kit.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/spritedraw/canvas.h"
#include "tools/spritedraw/level2_kit.h"

namespace spritedraw {

// Rounded to the nearest pixel.
int R(double v);

// Both legs' angles at a phase of the walk: the near leg at the phase, the
// far one half a cycle on.
struct Stride {
  double nearThigh, nearShin, farThigh, farShin;
};
Stride StrideAt(double phase);

// Proportions of a walking leg: its angles are scaled by swing, thigh and
// shin are the lengths, r the thickness and toe the shoe's length.
struct LegShape {
  double swing, thigh, shin, r, toe;
};

// A walking leg from the hip, the foot kept on or above row 30; returns the
// foot.
Pt WalkingLeg(Canvas& l, Pt hip, double thighDeg, double shinDeg, const LegShape& s, uint8_t cloth,
              uint8_t shoe);

// Proportions of a swinging arm: upper and fore are the lengths; the
// forearm swings follow times as far as the upper arm, bent bend degrees
// forward.
struct ArmShape {
  double upper, fore, follow, bend;
};

// An arm swung deg degrees forward from the shoulder dx right of the neck
// and 1.5 rows below it; returns the hand.
Pt SwingingArm(Canvas& l, Pt neck, double dx, double deg, const ArmShape& a, uint8_t sleeve,
               uint8_t skin);

// The frames of a walk: frame k shows figure at phase (k mod perCycle) /
// perCycle, mirrored to face left in the first cycle when leftFirst is set
// and in the second otherwise, and fitted into boxes[k].
std::vector<Canvas> WalkFrames(const std::vector<Box>& boxes, int perCycle, bool leftFirst,
                               const std::function<Canvas(double)>& figure);

}  // namespace spritedraw
