#include "tools/spritedraw/sets.h"
namespace spritedraw {
std::vector<Canvas> DrawSparkA() { return std::vector<Canvas>(5, Canvas(5, 5)); }
std::vector<Canvas> DrawSparkB() { return std::vector<Canvas>(5, Canvas(5, 5)); }
std::vector<Canvas> DrawSparkC() { return std::vector<Canvas>(5, Canvas(5, 5)); }
std::vector<Canvas> DrawSparkD() { return std::vector<Canvas>(5, Canvas(5, 5)); }
std::vector<Canvas> DrawStenchalizer() { return {Canvas(16, 12)}; }
std::vector<Canvas> DrawSuperjump() { return {Canvas(15, 12)}; }
std::vector<Canvas> DrawPowersneeze() { return {Canvas(13, 15)}; }
std::vector<Canvas> DrawMagnetofluct() { return {Canvas(12, 9)}; }
std::vector<Canvas> DrawMegahonk() { return {Canvas(15, 15)}; }
std::vector<Canvas> DrawQuestionMark() { return std::vector<Canvas>(20, Canvas(15, 21)); }
std::vector<Canvas> DrawHealthOrb() { return std::vector<Canvas>(20, Canvas(15, 15)); }
std::vector<Canvas> DrawEnergyBall() { return std::vector<Canvas>(16, Canvas(16, 16)); }
std::vector<Canvas> DrawJobCapsule() { return std::vector<Canvas>(10, Canvas(16, 64)); }
std::vector<Canvas> DrawCoin() { return std::vector<Canvas>(10, Canvas(15, 15)); }
}  // namespace spritedraw
