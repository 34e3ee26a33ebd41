// Helpers shared by the street sets: boxes, fitting a drawing into its
// collision box, outlined layers, limbs and triangles.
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

// Draws one layer with draw(), outlines it and lays it over out.
void Layer(Canvas& out, const std::function<void(Canvas&)>& draw, uint8_t ink = 1);

// End of a segment of length len at deg degrees from straight down
// (positive swings toward +x).
Pt Swing(Pt from, double deg, double len);

// Turns a drawing by quarter turns counter-clockwise.
Canvas Rotate90(const Canvas& c, int turns);

// Fills the triangle a, b, d.
void FillTri(Canvas& c, Pt a, Pt b, Pt d, uint8_t colour);

}  // namespace spritedraw
