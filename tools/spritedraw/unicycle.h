// A unicycle seen from the side, shared by the two sets that show one.
#pragma once

#include <cstdint>

#include "tools/spritedraw/canvas.h"

namespace spritedraw {

// The wheel with its fork and saddle in a 14 x 25 frame, turned k twelfths
// of a turn backward so that playing 0..11 rolls it to the left; saddle is
// the saddle's colour ramp (light, base, dark).
Canvas UnicycleFrame(int k, uint8_t light, uint8_t base, uint8_t dark);

}  // namespace spritedraw
