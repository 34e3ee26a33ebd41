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

// Dressed stone in courses of 8 rows, the joints offset by half a block: the
// ashlar of parapets, raised squares and stone walls alike, so that they cut
// into the same tiles.
int Ashlar(int x, int y);

}  // namespace tiledraw
