/*
 * Finds a sprite's foot, the lowest row that any frame paints at or above its hot spot's row, and
 * judges that foot with a carrying callback. Rests trims unsupported columns off the foot's two
 * ends and allows only a few of them.
 */
#include "tests/streets/footing_rule.h"

#include <algorithm>
#include <cstdlib>

namespace street_test {

Foot FootOf(const tools::IndexedImage& sheet, int width, int hotY) {
  Foot foot;
  // A width that does not split the sheet into whole frames gives the empty foot, with row -1.
  if (width <= 0 || sheet.width < width || sheet.width % width != 0) return foot;
  const int frames = sheet.width / width;
  for (int row = std::min(hotY, sheet.height - 1); row >= 0 && foot.row < 0; --row)
    for (int c = 0; c < width; ++c) {
      bool painted = false;
      for (int f = 0; f < frames; ++f) painted = painted || sheet.at(f * width + c, row) != 0;
      if (!painted) continue;
      foot.row = row;
      foot.columns.push_back(c);
    }
  return foot;
}

bool Rests(const Foot& foot, int x, int y, int sink, int middle,
           const std::function<bool(int x, int row)>& carrying) {
  std::vector<int> judged;
  for (int c : foot.columns)
    if (middle < 0 || std::abs(c - middle) <= 2) judged.push_back(c);
  if (foot.row < 0 || judged.empty()) return false;
  const int footY = y + foot.row;
  auto rests = [&](int c) {
    for (int row = footY - 1 - sink; row <= footY + 3; ++row)
      if (carrying(x + c, row)) return true;
    return false;
  };
  // What overhangs lies at the foot's ends; everything between rests.
  size_t first = 0, end = judged.size();
  while (first < end && !rests(judged[first])) ++first;
  while (end > first && !rests(judged[end - 1])) --end;
  const size_t overhang = judged.size() - (end - first);
  // With a middle column nothing may overhang; otherwise at most kOverhang columns and half the
  // foot, so 7 columns allow min(2, 3) = 2.
  const size_t allowed = middle >= 0 ? 0 : std::min<size_t>(kOverhang, judged.size() / 2);
  if (first == end || overhang > allowed) return false;
  for (size_t i = first; i < end; ++i)
    if (!rests(judged[i])) return false;
  return true;
}

}  // namespace street_test
