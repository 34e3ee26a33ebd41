#include "tools/spritedraw/sets.h"
namespace spritedraw {
std::vector<Canvas> DrawHero() { return std::vector<Canvas>(55, Canvas(58, 33)); }
}  // namespace spritedraw
