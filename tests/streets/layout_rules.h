// Rules a street keeps that no actor shows: a viaduct's railing is no
// shelf, and two street lamps do not stand side by side. Judged on the
// committed map with its carrying tops and on the layout it was painted
// from, as tiledraw reads it.
#pragma once

#include <string>
#include <vector>

#include "tests/streets/street_survey.h"
#include "tools/tiledraw/street.h"

namespace street_test {

// assets/streets/MAP.txt as tiledraw reads it; false, with `error` naming
// the file and the fault, when it cannot be read.
bool ReadLayout(const std::string& assets, const std::string& map, tiledraw::StreetLayout& layout,
                std::string& error);

// One line per viaduct whose railing carries something: its one-pixel rail
// holds nothing up; the deck under it does.
std::vector<std::string> RailFaults(const StreetMap& map, const tiledraw::StreetLayout& layout);

// One line per two street lamps fewer than kLampSpacing columns apart: a
// second lamp there lights what the first already lights.
inline constexpr int kLampSpacing = 4;
std::vector<std::string> LampFaults(const tiledraw::StreetLayout& layout);

}  // namespace street_test
