/*
 * Reads a street's painted layout and checks it against two rules. RailFaults looks for any
 * carrying top within the 16 pixel rows of map row kRailingRow over each viaduct. LampFaults sorts
 * the lamps' columns and reports each close pair.
 */
#include "tests/streets/layout_rules.h"

#include <algorithm>

#include "tools/common/text_source.h"

namespace street_test {

namespace {

// The map row of the viaduct's railing, over its deck, as its painter
// builds it.
constexpr int kRailingRow = 3;

}  // namespace

bool ReadLayout(const std::string& assets, const std::string& map, tiledraw::StreetLayout& layout,
                std::string& error) {
  tools::SourcePosition where;
  where.file = assets + "/streets/" + map + ".txt";
  std::string text;
  if (!tools::ReadTextFile(where.file, text)) {
    error = where.file + ": cannot read the file";
    return false;
  }
  // The layout is cleared first, so a reused layout keeps no elements from an earlier read.
  layout = {};
  if (tiledraw::ParseStreet(text, layout, where)) return true;
  error = where.Report(where.line > 0);
  return false;
}

std::vector<std::string> RailFaults(const StreetMap& map, const tiledraw::StreetLayout& layout) {
  std::vector<std::string> faults;
  for (const tiledraw::PlacedElement& e : layout.elements) {
    if (e.name != "viaduct") continue;
    // Map columns are 16 pixels wide, so a viaduct at column 3 spanning 2 columns covers x 48 to
    // 79. Its rows are shifted by kFirstMapRow into playfield rows.
    const int first = e.first * 16, end = (e.first + e.columns) * 16;
    bool carries = false;
    for (int y = kRailingRow * 16; y < (kRailingRow + 1) * 16 && !carries; ++y)
      for (int x = first; x < end && !carries; ++x) carries = map.CarryingTop(x, kFirstMapRow + y);
    if (carries)
      faults.push_back("the railing of the viaduct in column " + std::to_string(e.first) +
                       " carries what is set on it");
  }
  return faults;
}

std::vector<std::string> LampFaults(const tiledraw::StreetLayout& layout) {
  std::vector<int> lamps;
  for (const tiledraw::PlacedElement& e : layout.elements)
    if (e.name == "lamp") lamps.push_back(e.numbers[0]);
  std::sort(lamps.begin(), lamps.end());
  std::vector<std::string> faults;
  // After sorting, only neighbours need comparing: with lamps at 5, 7 and 20 and a spacing of 4,
  // only the pair 5 and 7 is reported.
  for (size_t i = 1; i < lamps.size(); ++i)
    if (lamps[i] - lamps[i - 1] < kLampSpacing)
      faults.push_back("the lamps in columns " + std::to_string(lamps[i - 1]) + " and " +
                       std::to_string(lamps[i]) + " stand " +
                       std::to_string(lamps[i] - lamps[i - 1]) + " columns apart");
  return faults;
}

}  // namespace street_test
