// Parts of the people on the streets, drawn facing right: heads, eyes, legs
// and arms from a few joints, a shaded back and the angles of a walk.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/spritedraw/canvas.h"
#include "tools/spritedraw/level2_kit.h"

namespace spritedraw {

// Rounded to the nearest pixel.
int R(double v);

// A head facing right with its top at (x - 3, top): skin, an eye, an ear
// and a nose; hair is drawn by the caller.
void Head(Canvas& l, double x, double top, uint8_t skin);

void Eye(Canvas& c, double x, double top);

// A leg from hip to foot through a knee, trousers or skin, and a shoe.
void Leg(Canvas& l, Pt hip, Pt knee, Pt foot, double r, uint8_t cloth, uint8_t shoe,
         double toe = 2.5);

void Arm(Canvas& l, Pt shoulder, Pt elbow, Pt hand, uint8_t sleeve, uint8_t skin);

// Turns colour from into to on the back of a garment: left of a line that
// starts at x0 on row y0 and moves slope pixels per row below it.
void ShadeBack(Canvas& l, uint8_t from, uint8_t to, double x0, double y0, double slope);

// Walk cycle: leg angles (thigh, shin) for a phase 0..1.
void WalkLeg(double phase, double& thigh, double& shin);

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
