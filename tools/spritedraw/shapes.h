// Shared drawing helpers for the objects: a colour key for hand-drawn
// patterns, a flat shape turned about its vertical axis, and a shaded ball.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/spritedraw/canvas.h"

namespace spritedraw {

// Colour of a pattern character (see shapes.cpp for the key).
uint8_t Key(char c);

// Draws rows of pattern characters through Key.
void Paint(Canvas& c, int x, int y, const std::vector<std::string>& rows);

// A flat shape srcW x h pixels, thick pixels deep, turned by theta (radians)
// about the vertical axis through its middle and drawn centred on column cx.
// face(u, v, cosTheta) gives the colour of the visible face at source pixel
// (u, v) (0 where the shape has no pixel); side(u, v) that of its edge.
Canvas TurnSlab(int w, int h, double cx, int srcW, double theta, double thick,
                const std::function<uint8_t(int, int, double)>& face,
                const std::function<uint8_t(int, int)>& side);

// Width of the opaque columns of a canvas.
int OpaqueWidth(const Canvas& c);
// Shifts the opaque columns so that they start at column left.
Canvas AlignLeft(const Canvas& c, int left);

}  // namespace spritedraw
