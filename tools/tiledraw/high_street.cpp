// LEVEL1's high street, laid out from the houses of LEVEL2's town in another
// order: its own rows of houses and shops, the square (trees, lamps and
// benches) with the chapel on its far side about a third of the way along,
// the viaduct, and the open stretch with the bus stop at the end. Every piece
// starts on a column of the same parity as where it came from, since the
// pavement repeats every two tiles; a plain column fills in where it would not.
#include <vector>

#include "tools/tiledraw/world.h"

namespace tiledraw {

namespace {

struct Piece {
  int first, end;  // LEVEL2 columns first..end-1
};

// In LEVEL2's street: a house or group of houses with the gap behind it.
constexpr Piece kPieces[] = {
    {0, 6},
    {454, 487},
    {160, 189},
    {314, 327},
    {20, 59},
    {509, 526},
    {123, 140},
    {554, 575},
    {344, 372},
    {189, 226},
    // The square, then the chapel.
    {602, 626},
    {602, 616},
    {83, 101},
    {575, 591},
    {101, 123},
    {432, 454},
    {292, 314},
    {487, 509},
    // The viaduct.
    {410, 432},
    {263, 292},
    {6, 20},
    {526, 554},
    {140, 160},
    {59, 83},
    {226, 244},
    {372, 392},
};

// The open stretch at the end, where the bus stop stands.
constexpr Piece kEnd = {602, 660};
constexpr int kColumns = 660;

}  // namespace

std::vector<int> HighStreetColumns() {
  std::vector<int> out;
  auto plain = [&] { out.push_back(static_cast<int>(out.size() % 2)); };
  auto take = [&](const Piece& p) {
    if (p.first % 2 != static_cast<int>(out.size() % 2)) plain();
    for (int c = p.first; c < p.end; ++c) out.push_back(c);
  };
  for (const Piece& p : kPieces) take(p);
  while (static_cast<int>(out.size()) < kColumns - (kEnd.end - kEnd.first)) plain();
  take(kEnd);
  return out;
}

}  // namespace tiledraw
