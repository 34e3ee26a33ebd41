// The wall textures the painters share, by world pixel, each with a period of
// one tile.
#pragma once

#include "tools/tiledraw/painters.h"

namespace tiledraw {

// A well-mixed hash of two numbers, for the small variations of a texture.
int Hash(int a, int b);

// The wall of material `m` at world pixel (x, y): brick in courses, plaster
// with a faint grain, or dressed stone.
int WallTex(Mat m, int x, int y);

}  // namespace tiledraw
