// Letters for signs and turning objects: 5 x 7 bitmaps, '#' set.
#pragma once

#include <string>
#include <vector>

namespace spritedraw {

// The rows of a capital letter (A..Z as needed by the signs), or empty.
const std::vector<std::string>& Glyph(char c);

}  // namespace spritedraw
