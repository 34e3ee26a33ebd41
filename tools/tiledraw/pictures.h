// The pictures of a level program besides its tiles: the back picture (sky),
// the status panel and the four bar images.
#pragma once

#include "tools/common/png_image.h"

namespace tiledraw {

// Back palette index of the sky in picture row 0..199: the sky colours
// spread over the rows along row^curve (a larger curve keeps the dark
// colours longer), dithered by whole rows.
int DitheredSkyIndex(int row, double curve);
int SkyIndex(int row);

tools::IndexedImage BackPicture();  // 320 x 200, colours 0..99
// LEVEL1's back picture in the same colours: an evening sky over a distant
// skyline, and the sky colour of its rows.
int EveningSkyIndex(int row);
tools::IndexedImage EveningBackPicture();
tools::IndexedImage PanelPicture();  // 320 x 32, colours 0..31
// p1 (energy, full) and p3 (energy, empty) are 82 x 11; p2 (health, full)
// and p4 (health, empty) 84 x 10.
tools::IndexedImage BarImage(int width, int height, bool energy, bool full);

}  // namespace tiledraw
