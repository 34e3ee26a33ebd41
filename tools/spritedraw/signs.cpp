#include "tools/spritedraw/sets.h"
namespace spritedraw {
std::vector<Canvas> DrawShopSign() { return {Canvas(32, 14)}; }
std::vector<Canvas> DrawBusStop() { return {Canvas(32, 39)}; }
std::vector<Canvas> DrawSquareSign() { return {Canvas(15, 14)}; }
std::vector<Canvas> DrawToBusStopSign() { return {Canvas(32, 17)}; }
}  // namespace spritedraw
