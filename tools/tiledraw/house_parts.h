// The parts a house front is built from, each drawn at pixel (x, y) of the
// world; the chapel shares the cornice.
#pragma once

#include "tools/tiledraw/world.h"

namespace tiledraw {

// A 32 x 32 window: stone surround with keystone, sill, glazing.
// style 0: sash window with glass; 1: green shutters; 2: curtains.
void Window(World& w, int x, int y, int style);
// A window box of flowers on the sill of the window at (x, y).
void FlowerBox(World& w, int x, int y);
// An iron railing over the lower part of a row, `width` pixels wide.
void Railing(World& w, int x, int y, int width);
// A balcony slab: a lit top surface at row y, consoles under it.
void Slab(World& w, int x, int y, int width);
// A panelled door with a fanlight, 32 x 48, in a stone surround, with a step.
void Door(World& w, int x, int y, int paint);
// A shop front across `cols` cells, y the top of the awning row: fascia,
// striped awning (solid to stand on), display windows of `goods` and a
// glazed door in cell `doorCol`.
void ShopFront(World& w, int x, int y, int cols, int paint, int doorCol, int goods);
// A stone cornice a row high, solid along the top.
void Cornice(World& w, int x, int y, int width);
// The coping along the top of a wall, kCopingRows rows from y: its lit top,
// the face and the drip line in shadow; its top carries. Over something
// lower than the coping only its top `rows` rows are drawn.
constexpr int kCopingRows = 4;
void Coping(World& w, int x, int y, int width, int rows = kCopingRows);
// A pitched roof in front view over `width` pixels, 32 rows high, with hipped
// ends; slate or pantiles, a chimney stack on the ridge over cell
// `chimneyCell` (none when negative).
void PitchedRoof(World& w, int x, int y, int width, bool pantiles, int chimneyCell);
// A balustrade in front of the sky: rail, vase-shaped balusters, plinth.
void Balustrade(World& w, int x, int y, int width);
// A drainpipe with brackets and a hopper head down column `col`: climbable.
void Drainpipe(World& w, int col, int rowTop, int rowBottom);

}  // namespace tiledraw
