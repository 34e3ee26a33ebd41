// What a thing set on a ledge rests on: its foot, read from its sprite
// sheet, and the rule that holds it to the carrying tops under it.
#pragma once

#include <functional>
#include <vector>

#include "tools/common/png_image.h"

namespace street_test {

// What a sprite rests on: its lowest painted row at or above its hot spot's
// row, as a row of its cell (what paints below it, a drip, falls from it),
// and the columns of the cell that any of its frames paints in that row.
struct Foot {
  int row = -1;  // -1: it paints nothing down to its hot spot
  std::vector<int> columns;
};

// The foot of the sprite whose frames stand side by side in `sheet`, each
// `width` pixels wide.
Foot FootOf(const tools::IndexedImage& sheet, int width, int hotY);

// Whether a foot, its cell at world x and playfield row y, rests on the
// carrying tops that `carrying(x, row)` gives: each of its columns has a top
// from 1 row over its foot row (the foot drawn over the edge's lit line and
// the row under it) to 3 rows under it (2 rows of air), or up to `sink`
// rows higher where it reaches into what carries it; but for an overhang
// past the end of a ledge of at most kOverhang columns, and at most half the
// foot, at its two ends. With `middle` >= 0 only the columns within 2 of
// cell column `middle` are judged, and all of them must rest.
inline constexpr int kOverhang = 2;
bool Rests(const Foot& foot, int x, int y, int sink, int middle,
           const std::function<bool(int x, int row)>& carrying);

}  // namespace street_test
