#include "tools/spritedraw/sets.h"
namespace spritedraw {
std::vector<Canvas> DrawShot() { return std::vector<Canvas>(8, Canvas(11, 12)); }
std::vector<Canvas> DrawPuff() { return std::vector<Canvas>(16, Canvas(32, 32)); }
std::vector<Canvas> DrawStarBurst() { return std::vector<Canvas>(9, Canvas(31, 22)); }
std::vector<Canvas> DrawHourglass() { return std::vector<Canvas>(6, Canvas(14, 25)); }
std::vector<Canvas> DrawExclamation() { return std::vector<Canvas>(14, Canvas(17, 34)); }
std::vector<Canvas> DrawInvisible() { return {Canvas(2, 2)}; }
}  // namespace spritedraw
