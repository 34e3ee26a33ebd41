// Parts of the people on the streets, drawn facing right: heads, eyes, legs
// and arms from a few joints, a shaded back and the angles of a walk.
#pragma once

#include <cstdint>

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

}  // namespace spritedraw
