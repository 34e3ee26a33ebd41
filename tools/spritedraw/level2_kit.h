// Helpers shared by the street sets: boxes, fitting a drawing into its
// collision box, outlined layers, limbs, triangles and walking figures.
#pragma once

#include <cstdint>
#include <functional>

#include "tools/spritedraw/canvas.h"

namespace spritedraw {

struct Box {
  int l, t, r, b;
};

struct Pt {
  double x, y;
};

// Shifts the opaque pixels so that they are centred across the box and sit
// on its bottom row (or on its top row when top is set).
Canvas FitBox(const Canvas& src, Box box, bool top = false);

// Moves the opaque pixels so that their middle is the box's middle.
Canvas CentreIn(const Canvas& src, Box box);

// Fills an ellipse shaded as a ball lit from the upper left.
void ShadedEllipse(Canvas& l, double cx, double cy, double rx, double ry, uint8_t dark,
                   uint8_t base, uint8_t light);

// Draws one layer with draw(), outlines it and lays it over out.
void Layer(Canvas& out, const std::function<void(Canvas&)>& draw, uint8_t ink = 1);

// End of a segment of length len at deg degrees from straight down
// (positive swings toward +x).
Pt Swing(Pt from, double deg, double len);

// Turns a drawing by quarter turns counter-clockwise.
Canvas Rotate90(const Canvas& c, int turns);

// Fills the triangle a, b, d.
void FillTri(Canvas& c, Pt a, Pt b, Pt d, uint8_t colour);

// Figures facing right, built from a few joints.
// A head with its top at (x - 3, top): skin and a nose; hair by the caller.
void Head(Canvas& l, double x, double top, uint8_t skin);
// The eye of a head drawn by Head.
void Eye(Canvas& c, double x, double top);
// A leg from hip to foot through a knee, trousers or skin, and a shoe.
void Leg(Canvas& l, Pt hip, Pt knee, Pt foot, double r, uint8_t cloth, uint8_t shoe,
         double toe = 2.5);
void Arm(Canvas& l, Pt shoulder, Pt elbow, Pt hand, uint8_t sleeve, uint8_t skin);
// Turns colour from into to on the back of a garment: left of a line that
// starts at x0 on row y0 and moves slope pixels per row below it.
void ShadeBack(Canvas& l, uint8_t from, uint8_t to, double x0, double y0, double slope);
// Walk cycle: leg angles (thigh, shin) in degrees for a phase 0..1.
void WalkLeg(double phase, double& thigh, double& shin);

}  // namespace spritedraw
