/*
 * Reads a street's source text into a StreetLayout and then paints it. ParseStreet goes through
 * the word lines in order. The map, sheet, back and screens lines set fields of the layout. Every
 * other line names an element from the Kinds table, or a house: its numbers are counted, the
 * columns it covers are checked against the street's length and its limits are tested. Only then
 * is a painting step that captures those numbers appended, together with a PlacedElement. A
 * house's key=value words fill a Building through HouseKey, and PaintStreet runs the steps in line
 * order on a fresh World before painting the pavement.
 */
#include "tools/tiledraw/street.h"

#include <cstdlib>
#include <map>
#include <sstream>

#include "tools/tiledraw/painters.h"

namespace tiledraw {

namespace {

// Accepts only a whole decimal word within ±100000. strtol leaves `end` on the first unread
// character, so '12a' fails there. The empty test catches '', where strtol reads nothing yet `end`
// still sits on the terminator. On failure `out` is left unchanged.
bool Number(const std::string& word, int& out) {
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end != '\0' || v < -100000 || v > 100000) return false;
  out = static_cast<int>(v);
  return true;
}

// Works like Number but in base 16, capped at 0xFFFFFF: 24 bits, for the three floors of eight
// window slots that balconies and flowers use (bit (floor - 1) * 8 + slot). For example, '105'
// sets bits 0, 2 and 8: floor 1 slots 0 and 2, and floor 2 slot 0.
bool Hex(const std::string& word, uint32_t& out) {
  char* end = nullptr;
  const unsigned long v = std::strtoul(word.c_str(), &end, 16);
  if (word.empty() || *end != '\0' || v > 0xFFFFFFu) return false;
  out = static_cast<uint32_t>(v);
  return true;
}

// One choice among named values: the index of `word` in `names`.
bool Choice(const std::string& word, std::initializer_list<const char*> names, int& out) {
  // The first name gives index 0. HouseKey casts that index straight to Mat, Roof, Ground or Pipe.
  // `out` is untouched when nothing matches.
  int i = 0;
  for (const char* n : names) {
    if (word == n) {
      out = i;
      return true;
    }
    ++i;
  }
  return false;
}

// The key=value words of a house line into its building.
bool HouseKey(const std::string& key, const std::string& value, Building& b, std::string& error) {
  // `n` starts at 0, so after a failed Choice the cast and the paints[n] lookup still use 0. The
  // Building is written in that case too, but `ok` is false and the caller stops at the first bad
  // word.
  int n = 0;
  bool ok = true;
  if (key == "storeys") {
    ok = Number(value, b.storeys) && b.storeys >= 1 && b.storeys <= 3;
  } else if (key == "wall") {
    ok = Choice(value, {"brick", "ochre", "cool"}, n);
    b.mat = static_cast<Mat>(n);
  } else if (key == "roof") {
    ok = Choice(value, {"slate", "pantiles", "balustrade", "flat"}, n);
    b.roof = static_cast<Roof>(n);
  } else if (key == "front") {
    ok = Choice(value, {"door", "shop"}, n);
    b.ground = static_cast<Ground>(n);
  } else if (key == "door") {
    ok = Number(value, b.doorAt) && b.doorAt >= 0 && b.doorAt < 16;
  } else if (key == "paint") {
    ok = Choice(value, {"teal", "blue", "red"}, n);
    const int paints[] = {kTeal0, kBlue0, kRed0};
    // One paint word sets both the door and the shop front; PaintBuilding uses whichever one the
    // ground floor has.
    b.doorPaint = b.shopPaint = paints[n];
  } else if (key == "windows") {
    ok = Choice(value, {"sash", "shutters", "curtains"}, b.style);
  } else if (key == "balconies") {
    ok = Hex(value, b.balconies);
  } else if (key == "flowers") {
    ok = Hex(value, b.flowers);
  } else if (key == "gallery") {
    // yes: on the first floor, or the floor by its number.
    ok = Choice(value, {"no", "yes"}, b.gallery) ||
         (Number(value, b.gallery) && b.gallery >= 1 && b.gallery <= 3);
  } else if (key == "pipe") {
    ok = Choice(value, {"none", "right", "left"}, n);
    b.pipe = static_cast<Pipe>(n);
  } else if (key == "chimney") {
    ok = Choice(value, {"no", "yes"}, b.chimney);
  } else {
    error = "house: no key '" + key + "'";
    return false;
  }
  // Both fault paths fill `error`, which ParseHouse passes to where.Fail. For example, 'storeys=4'
  // passes Number but not the 1..3 range, giving "house: bad storeys '4'".
  if (!ok) error = "house: bad " + key + " '" + value + "'";
  return ok;
}

// An element's numbers, as they stand on its line after the name.
using Numbers = std::vector<int>;

// The map columns an element covers: its first and how many.
struct Span {
  // For bad numbers `first` can come out negative or `width` below 1. ParseStreet refuses such
  // spans before anything is painted.
  int first;
  int width;
};

// The common spans: a fixed width from the first number, or the width given
// by number I.
template <int W>
Span Fixed(const Numbers& n) {
  // Called only after ParseStreet has checked the count, so n[0] exists. Example: Fixed<3> for a
  // tree at 40 covers columns 40..42.
  return {n[0], W};
}
template <size_t I>
Span WidthAt(const Numbers& n) {
  return {n[0], n[I]};
}

// Elements by name: how many numbers they take, the columns they cover, the
// limits their other numbers keep (none where `fits` is null) and how they
// are painted.
struct ElementKind {
  // The exact count of numbers an element line must carry, all of them before any key word.
  size_t numbers;
  Span (*span)(const Numbers&);
  // Tested after the span check, on the same numbers. Its `limits` text follows the element's name
  // in the fault.
  bool (*fits)(const Numbers&);
  const char* limits;  // the fault's text when `fits` refuses
  // A plain function pointer: the captureless lambdas in Kinds convert to it, and ParseStreet
  // wraps it with the numbers into a step.
  void (*paint)(World&, const Numbers&);
};

// A pixel row from which a post, a standard or a hook reaches down.
bool TopRowUpTo160(const Numbers& n) { return n[1] >= 0 && n[1] <= 160; }

// Built once, on the first call, and shared by every later parse. Some worked spans: a viaduct of
// 3 arches covers 3 * 6 + 2 = 20 columns. A ship with stern 10 and bow 30 covers 4..35, six quay
// columns past each end. A market of 3 stalls covers 6 columns. A standard at pixel 37 falls in
// column 2, 5 pixels in. A negative pixel column gives first -1, which the span check refuses.
const std::map<std::string, ElementKind>& Kinds() {
  static const std::map<std::string, ElementKind> kinds = {
      {"skyline", {2, WidthAt<1>, nullptr, "",
                   [](World& w, const Numbers& n) { Skyline(w, n[0], n[1]); }}},
      {"lowwall", {2, WidthAt<1>, nullptr, "",
                   [](World& w, const Numbers& n) { LowWall(w, n[0], n[1]); }}},
      {"railings", {2, WidthAt<1>, nullptr, "",
                    [](World& w, const Numbers& n) { Railings(w, n[0], n[1]); }}},
      {"crates", {3, WidthAt<1>, [](const Numbers& n) { return n[2] >= 1 && n[2] <= 3; },
                  "1..3 rows high",
                  [](World& w, const Numbers& n) { Crates(w, n[0], n[1], n[2]); }}},
      {"post", {2, Fixed<1>, [](const Numbers& n) { return n[1] >= 0 && n[1] <= 170; },
                "top pixel row 0..170", [](World& w, const Numbers& n) { Post(w, n[0], n[1]); }}},
      {"lamp", {1, Fixed<1>, nullptr, "", [](World& w, const Numbers& n) { Lamp(w, n[0]); }}},
      {"tree", {1, Fixed<3>, nullptr, "", [](World& w, const Numbers& n) { Tree(w, n[0]); }}},
      {"scaffold",
       {4, WidthAt<1>,
        [](const Numbers& n) { return n[2] >= 1 && n[2] <= 10 && n[3] >= 0 && n[3] < n[1]; },
        "top row 1..10 and a ladder column inside it",
        [](World& w, const Numbers& n) { Scaffold(w, n[0], n[1], n[2], n[3]); }}},
      {"church", {1, Fixed<14>, nullptr, "", [](World& w, const Numbers& n) { Church(w, n[0]); }}},
      {"viaduct", {2, [](const Numbers& n) { return Span{n[0], n[1] * 6 + 2}; }, nullptr, "",
                   [](World& w, const Numbers& n) { Viaduct(w, n[0], n[1]); }}},
      {"gallery", {3, WidthAt<1>, [](const Numbers& n) { return n[2] >= 1 && n[2] <= 10; },
                   "row 1..10",
                   [](World& w, const Numbers& n) { Gallery(w, n[0], n[1], n[2]); }}},
      // With the quay's water six columns either side.
      {"ship", {2, [](const Numbers& n) { return Span{n[0] - 6, n[1] - n[0] + 12}; }, nullptr,
                "", [](World& w, const Numbers& n) { Ship(w, n[0], n[1]); }}},
      {"landing", {3, WidthAt<1>, [](const Numbers& n) { return n[2] >= 1 && n[2] <= 10; },
                   "row 1..10",
                   [](World& w, const Numbers& n) { Landing(w, n[0], n[1], n[2]); }}},
      {"fountain",
       {3, WidthAt<1>, [](const Numbers& n) { return n[1] >= 2 && n[2] >= 1 && n[2] <= 10; },
        "at least 2 columns wide, row 1..10",
        [](World& w, const Numbers& n) { Fountain(w, n[0], n[1], n[2]); }}},
      {"load", {3, WidthAt<1>, [](const Numbers& n) { return n[2] >= 0 && n[2] <= 9; },
                "row 0..9", [](World& w, const Numbers& n) { Load(w, n[0], n[1], n[2]); }}},
      {"signpost", {2, Fixed<1>, TopRowUpTo160, "top pixel row 0..160",
                    [](World& w, const Numbers& n) { SignPost(w, n[0], n[1]); }}},
      {"flagpole",
       {1, Fixed<1>, nullptr, "", [](World& w, const Numbers& n) { Flagpole(w, n[0]); }}},
      {"bunting", {2, WidthAt<1>, nullptr, "",
                   [](World& w, const Numbers& n) { Bunting(w, n[0], n[1]); }}},
      {"terrace", {3, WidthAt<1>, [](const Numbers& n) { return n[2] >= 1 && n[2] <= 3; },
                   "1..3 rows high",
                   [](World& w, const Numbers& n) { Terrace(w, n[0], n[1], n[2]); }}},
      {"course",
       {3, WidthAt<1>,
        [](const Numbers& n) { return n[1] >= 4 && n[1] % 3 == 1 && n[2] >= 1 && n[2] <= 9; },
        "across a house 3n + 1 columns wide, row 1..9",
        [](World& w, const Numbers& n) { StringCourse(w, n[0], n[1], n[2]); }}},
      {"fishboxes", {3, WidthAt<1>, [](const Numbers& n) { return n[2] >= 1 && n[2] <= 5; },
                     "1..5 boxes high",
                     [](World& w, const Numbers& n) { FishBoxes(w, n[0], n[1], n[2]); }}},
      // At a pixel column, not a map column.
      {"standard",
       {2, [](const Numbers& n) { return Span{n[0] >= 0 ? n[0] / 16 : -1, 1}; },
        [](const Numbers& n) { return TopRowUpTo160(n) && n[0] % 16 >= 3 && n[0] % 16 <= 12; },
        "top pixel row 0..160, its middle 3..12 pixels into a column",
        [](World& w, const Numbers& n) { Standard(w, n[0], n[1]); }}},
      {"dormer", {1, Fixed<1>, nullptr, "", [](World& w, const Numbers& n) { Dormer(w, n[0]); }}},
      {"stonebalcony", {3, WidthAt<1>, [](const Numbers& n) { return n[2] >= 1 && n[2] <= 9; },
                        "row 1..9",
                        [](World& w, const Numbers& n) { StoneBalcony(w, n[0], n[1], n[2]); }}},
      {"yardwall", {2, WidthAt<1>, nullptr, "",
                    [](World& w, const Numbers& n) { YardWall(w, n[0], n[1]); }}},
      // Two columns a stall.
      {"market", {2, [](const Numbers& n) { return Span{n[0], 2 * n[1]}; }, nullptr, "",
                  [](World& w, const Numbers& n) { Market(w, n[0], n[1]); }}},
      {"parapet",
       {4, WidthAt<1>,
        [](const Numbers& n) { return n[2] >= 0 && n[3] >= 1 && n[3] <= 2 && n[2] + n[3] <= 10; },
        "1..2 rows high, within rows 0..9",
        [](World& w, const Numbers& n) { Parapet(w, n[0], n[1], n[2], n[3]); }}},
      {"windowbox", {2, Fixed<2>, [](const Numbers& n) { return n[1] >= 0 && n[1] <= 9; },
                     "row 0..9", [](World& w, const Numbers& n) { WindowBox(w, n[0], n[1]); }}},
      {"square",
       {3, WidthAt<1>, [](const Numbers& n) { return n[1] >= 2 && n[2] >= 1 && n[2] <= 3; },
        "at least 2 columns wide, 1..3 rows high",
        [](World& w, const Numbers& n) { Square(w, n[0], n[1], n[2]); }}},
      {"pedestal", {3, WidthAt<1>, [](const Numbers& n) { return n[2] >= 0 && n[2] < 176; },
                    "top pixel row 0..175",
                    [](World& w, const Numbers& n) { Pedestal(w, n[0], n[1], n[2]); }}},
      {"balustrade", {3, WidthAt<1>, [](const Numbers& n) { return n[2] >= 0 && n[2] <= 10; },
                      "row 0..10",
                      [](World& w, const Numbers& n) { FreeBalustrade(w, n[0], n[1], n[2]); }}},
      {"oculus", {2, Fixed<1>, [](const Numbers& n) { return n[1] >= 0 && n[1] <= 10; },
                  "row 0..10", [](World& w, const Numbers& n) { Oculus(w, n[0], n[1]); }}},
      {"bathhouse", {2, WidthAt<1>, [](const Numbers& n) { return n[1] >= 4 && n[1] % 3 == 1; },
                     "3n + 1 columns wide",
                     [](World& w, const Numbers& n) { BathHouse(w, n[0], n[1]); }}},
      {"railshelf", {2, Fixed<1>, TopRowUpTo160, "top pixel row 0..160",
                     [](World& w, const Numbers& n) { RailShelf(w, n[0], n[1]); }}},
      {"signclamp", {2, Fixed<1>, TopRowUpTo160, "top pixel row 0..160",
                     [](World& w, const Numbers& n) { SignClamp(w, n[0], n[1]); }}},
      {"galleryend", {2, Fixed<1>, [](const Numbers& n) { return n[1] >= 1 && n[1] <= 10; },
                      "row 1..10", [](World& w, const Numbers& n) { GalleryEnd(w, n[0], n[1]); }}},
      {"basket", {2, Fixed<1>, TopRowUpTo160, "top pixel row 0..160",
                  [](World& w, const Numbers& n) { HangingBasket(w, n[0], n[1]); }}},
  };
  return kinds;
}

// A house: its two numbers, then key=value words from `k` on.
bool ParseHouse(const std::vector<std::string>& w, size_t k, const Numbers& n,
                std::function<void(World&)>& step, tools::SourcePosition& where) {
  // Starts from Building's own defaults; only the keys present on the line change it.
  Building b;
  b.col = n[0];
  b.cols = n[1];
  // Widths of the form 3n + 1: 4, 7, 10 or 13 columns. For example, 7 gives (7 - 1) / 3 = 2 window
  // slots in PaintBuilding.
  if (b.cols < 4 || b.cols % 3 != 1) return where.Fail("house: 3n + 1 columns wide");
  for (; k < w.size(); ++k) {
    // For a word without '=', find returns npos. substr(0, npos) is then the whole word, and npos
    // + 1 wraps to 0, so key and value are both the whole word, which no key accepts.
    const size_t eq = w[k].find('=');
    std::string error;
    if (!HouseKey(w[k].substr(0, eq), w[k].substr(eq + 1), b, error)) return where.Fail(error);
  }
  // Checked only after all keys are read, since storeys and gallery may come in either order. A
  // repeated key already holds its last word's value.
  if (b.gallery > b.storeys) return where.Fail("house: a gallery above its top floor");
  // The Building is copied into the step, so the layout refers to none of the parse's locals.
  step = [b](World& world) { PaintBuilding(world, b); };
  return true;
}

}  // namespace

bool ParseStreet(const std::string& text, StreetLayout& layout, tools::SourcePosition& where) {
  // The leading comment block, kept as it stands.
  std::istringstream lines(text);
  // Only the '#' lines at the very top are kept: the first empty or other line ends the block.
  std::string line;
  while (std::getline(lines, line) && !line.empty() && line[0] == '#') layout.comment += line + "\n";

  // Index i becomes the 1-based line number that faults report.
  const std::vector<std::vector<std::string>> words = tools::WordLines(text);
  for (size_t i = 0; i < words.size(); ++i) {
    where.line = static_cast<int>(i) + 1;
    const std::vector<std::string>& w = words[i];
    if (w.empty()) continue;
    const std::string& name = w[0];
    // A later map, sheet or back line replaces an earlier one.
    if (name == "map" || name == "sheet") {
      if (w.size() != 2) return where.Fail(name + " takes one name");
      (name == "map" ? layout.map : layout.sheet) = w[1];
      continue;
    }
    if (name == "back") {
      if (w.size() != 2 || (w[1] != "back6" && w[1] != "back1"))
        return where.Fail("back is back6 or back1");
      layout.back = w[1];
      continue;
    }
    if (name == "screens") {
      if (w.size() != 2 || !Number(w[1], layout.screens) || layout.screens < 1 ||
          layout.screens > 50)
        return where.Fail("screens takes a number from 1 to 50");
      continue;
    }
    // A house has no Kinds entry. It is recognised by name here and given two numbers and the
    // WidthAt<1> span.
    const bool house = name == "house";
    const auto kind = Kinds().find(name);
    if (!house && kind == Kinds().end()) return where.Fail("no element '" + name + "'");
    // Every span check uses Columns() = screens * 20, which stays 0 until a screens line is read.
    // An element placed earlier would otherwise fail only with a column fault; this check names
    // the real cause.
    if (layout.screens == 0) return where.Fail("screens must come before the elements");
    Numbers n;
    size_t k = 1;
    // The numbers are the words up to the first word holding '='. From there on the words are
    // keys, read by ParseHouse or refused for other elements.
    for (; k < w.size() && w[k].find('=') == std::string::npos; ++k) {
      int v = 0;
      if (!Number(w[k], v)) return where.Fail(name + ": '" + w[k] + "' is not a number");
      n.push_back(v);
    }
    const size_t numbers = house ? 2 : kind->second.numbers;
    // The count is checked before the span and limits functions run, because they index n without
    // bounds checks.
    if (n.size() != numbers)
      return where.Fail(name + " takes " + std::to_string(numbers) + " numbers");
    const Span span = house ? WidthAt<1>(n) : kind->second.span(n);
    // Example: with screens 33 the street has 660 columns, so 'house 650 13' would need columns
    // 650..662 and is refused.
    if (span.first < 0 || span.width < 1 || span.first + span.width > layout.Columns())
      return where.Fail(name + ": columns " + std::to_string(span.first) + ".." +
                        std::to_string(span.first + span.width - 1) + " are not all in the street");
    std::function<void(World&)> step;
    if (house) {
      if (!ParseHouse(w, k, n, step, where)) return false;
    } else {
      const ElementKind& e = kind->second;
      if (k != w.size()) return where.Fail(name + " takes no keys");
      if (e.fits != nullptr && !e.fits(n)) return where.Fail(name + ": " + e.limits);
      // The numbers are copied into the step, which calls the kind's painter when PaintStreet
      // runs.
      step = [paint = e.paint, n](World& world) { paint(world, n); };
    }
    layout.steps.push_back(step);
    // steps and elements grow together, one entry each per element line, in the same order.
    layout.elements.push_back({name, n, span.first, span.width});
  }
  where.line = 0;
  // A layout missing any of the four header lines is refused once the whole text has been read.
  // where.line is 0 by then, since the fault belongs to no single line.
  if (layout.map.empty() || layout.sheet.empty() || layout.back.empty() || layout.screens == 0)
    return where.Fail("a street needs its map, sheet, back and screens lines");
  return true;
}

World PaintStreet(const StreetLayout& layout) {
  // One World as wide as the street's columns. The steps run in line order, so a later element
  // paints over an earlier one.
  World w(layout.Columns());
  for (const auto& step : layout.steps) step(w);
  // Painted last, so the pavement row lies over whatever the elements painted there.
  Pavement(w);
  return w;
}

}  // namespace tiledraw
