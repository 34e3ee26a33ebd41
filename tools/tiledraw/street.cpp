#include "tools/tiledraw/street.h"

#include <cstdlib>
#include <map>
#include <sstream>

#include "tools/tiledraw/painters.h"

namespace tiledraw {

namespace {

bool Number(const std::string& word, int& out) {
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end != '\0' || v < -100000 || v > 100000) return false;
  out = static_cast<int>(v);
  return true;
}

bool Hex(const std::string& word, uint32_t& out) {
  char* end = nullptr;
  const unsigned long v = std::strtoul(word.c_str(), &end, 16);
  if (word.empty() || *end != '\0' || v > 0xFFFFFFu) return false;
  out = static_cast<uint32_t>(v);
  return true;
}

// One choice among named values: the index of `word` in `names`.
bool Choice(const std::string& word, std::initializer_list<const char*> names, int& out) {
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
  if (!ok) error = "house: bad " + key + " '" + value + "'";
  return ok;
}

// Elements by name: how many numbers they take after the name, and how many
// columns from their first they cover (negative: the number at that index).
struct ElementKind {
  int numbers;
  int width;  // >0 fixed; <=0: numbers[-width]; viaduct is special
};

const std::map<std::string, ElementKind>& Kinds() {
  static const std::map<std::string, ElementKind> kinds = {
      {"house", {2, -1}},   {"skyline", {2, -1}}, {"lowwall", {2, -1}},  {"railings", {2, -1}},
      {"crates", {3, -1}},  {"post", {2, 1}},     {"lamp", {1, 1}},     {"tree", {1, 3}},      {"scaffold", {4, -1}},
      {"church", {1, 14}},  {"viaduct", {2, 0}},  {"gallery", {3, -1}},  {"ship", {2, 0}},
      {"fountain", {3, -1}},
      {"load", {3, -1}},    {"signpost", {2, 1}},
      {"flagpole", {1, 1}}, {"bunting", {2, -1}}, {"terrace", {3, -1}},
      {"course", {3, -1}},  {"fishboxes", {3, -1}},
      {"standard", {2, 1}},
      {"dormer", {1, 1}},
      {"stonebalcony", {3, -1}},
      {"yardwall", {2, -1}},
      {"market", {2, 0}},
      {"parapet", {4, -1}}, {"windowbox", {2, 2}}, {"square", {3, -1}},
      {"balustrade", {3, -1}}, {"oculus", {2, 1}},
      {"bathhouse", {2, -1}}, {"railshelf", {2, 1}}, {"signclamp", {2, 1}},
      {"galleryend", {2, 1}}, {"basket", {2, 1}},
  };
  return kinds;
}

}  // namespace

bool ParseStreet(const std::string& text, StreetLayout& layout, tools::SourcePosition& where) {
  // The leading comment block, kept as it stands.
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line) && !line.empty() && line[0] == '#') layout.comment += line + "\n";

  const std::vector<std::vector<std::string>> words = tools::WordLines(text);
  for (size_t i = 0; i < words.size(); ++i) {
    where.line = static_cast<int>(i) + 1;
    const std::vector<std::string>& w = words[i];
    if (w.empty()) continue;
    const std::string& name = w[0];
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
    const auto kind = Kinds().find(name);
    if (kind == Kinds().end()) return where.Fail("no element '" + name + "'");
    if (layout.screens == 0) return where.Fail("screens must come before the elements");
    std::vector<int> n;
    size_t k = 1;
    for (; k < w.size() && w[k].find('=') == std::string::npos; ++k) {
      int v = 0;
      if (!Number(w[k], v)) return where.Fail(name + ": '" + w[k] + "' is not a number");
      n.push_back(v);
    }
    if (static_cast<int>(n.size()) != kind->second.numbers)
      return where.Fail(name + " takes " + std::to_string(kind->second.numbers) + " numbers");
    int width = kind->second.width > 0 ? kind->second.width : n[static_cast<size_t>(-kind->second.width)];
    if (name == "viaduct") width = n[1] * 6 + 2;
    int first = n[0];
    if (name == "ship") {  // with the quay's water six columns either side
      first = n[0] - 6;
      width = n[1] - n[0] + 12;
    }
    if (name == "standard") first = n[0] >= 0 ? n[0] / 16 : -1;  // a pixel column
    if (name == "market") width = 2 * n[1];  // two columns a stall
    if (first < 0 || width < 1 || first + width > layout.Columns())
      return where.Fail(name + ": columns " + std::to_string(first) + ".." +
                        std::to_string(first + width - 1) + " are not all in the street");
    if (name != "house" && k != w.size()) return where.Fail(name + " takes no keys");
    if (name == "scaffold" && (n[2] < 1 || n[2] > 10 || n[3] < 0 || n[3] >= n[1]))
      return where.Fail("scaffold: top row 1..10 and a ladder column inside it");
    if (name == "gallery" && (n[2] < 1 || n[2] > 10)) return where.Fail("gallery: row 1..10");
    if (name == "fountain" && (n[1] < 2 || n[2] < 1 || n[2] > 10))
      return where.Fail("fountain: at least 2 columns wide, row 1..10");
    if (name == "crates" && (n[2] < 1 || n[2] > 3)) return where.Fail("crates: 1..3 rows high");
    if (name == "post" && (n[1] < 0 || n[1] > 170)) return where.Fail("post: top pixel row 0..170");
    if (name == "load" && (n[2] < 0 || n[2] > 9)) return where.Fail("load: row 0..9");
    if (name == "signpost" && (n[1] < 0 || n[1] > 160))
      return where.Fail("signpost: top pixel row 0..160");
    if (name == "terrace" && (n[2] < 1 || n[2] > 3)) return where.Fail("terrace: 1..3 rows high");
    if (name == "course" && (n[1] < 4 || n[1] % 3 != 1 || n[2] < 1 || n[2] > 9))
      return where.Fail("course: across a house 3n + 1 columns wide, row 1..9");
    if (name == "fishboxes" && (n[2] < 1 || n[2] > 5)) return where.Fail("fishboxes: 1..5 boxes high");
    if (name == "standard" && (n[1] < 0 || n[1] > 160 || n[0] % 16 < 3 || n[0] % 16 > 12))
      return where.Fail("standard: top pixel row 0..160, its middle 3..12 pixels into a column");
    if (name == "stonebalcony" && (n[2] < 1 || n[2] > 9))
      return where.Fail("stonebalcony: row 1..9");
    if (name == "parapet" && (n[2] < 0 || n[3] < 1 || n[3] > 2 || n[2] + n[3] > 10))
      return where.Fail("parapet: 1..2 rows high, within rows 0..9");
    if (name == "windowbox" && (n[1] < 0 || n[1] > 9)) return where.Fail("windowbox: row 0..9");
    if (name == "square" && (n[1] < 2 || n[2] < 1 || n[2] > 3))
      return where.Fail("square: at least 2 columns wide, 1..3 rows high");
    if (name == "balustrade" && (n[2] < 0 || n[2] > 10)) return where.Fail("balustrade: row 0..10");
    if (name == "oculus" && (n[1] < 0 || n[1] > 10)) return where.Fail("oculus: row 0..10");
    if (name == "bathhouse" && (n[1] < 4 || n[1] % 3 != 1))
      return where.Fail("bathhouse: 3n + 1 columns wide");
    if ((name == "railshelf" || name == "signclamp") && (n[1] < 0 || n[1] > 160))
      return where.Fail(name + ": top pixel row 0..160");
    if (name == "galleryend" && (n[1] < 1 || n[1] > 10)) return where.Fail("galleryend: row 1..10");
    if (name == "basket" && (n[1] < 0 || n[1] > 160))
      return where.Fail("basket: top pixel row 0..160");

    std::function<void(World&)> step;
    if (name == "house") {
      Building b;
      b.col = n[0];
      b.cols = n[1];
      if (b.cols < 4 || b.cols % 3 != 1) return where.Fail("house: 3n + 1 columns wide");
      for (; k < w.size(); ++k) {
        const size_t eq = w[k].find('=');
        std::string error;
        if (!HouseKey(w[k].substr(0, eq), w[k].substr(eq + 1), b, error)) return where.Fail(error);
      }
      if (b.gallery > b.storeys) return where.Fail("house: a gallery above its top floor");
      step = [b](World& world) { PaintBuilding(world, b); };
    } else if (name == "skyline") {
      step = [n](World& world) { Skyline(world, n[0], n[1]); };
    } else if (name == "lowwall") {
      step = [n](World& world) { LowWall(world, n[0], n[1]); };
    } else if (name == "railings") {
      step = [n](World& world) { Railings(world, n[0], n[1]); };
    } else if (name == "crates") {
      step = [n](World& world) { Crates(world, n[0], n[1], n[2]); };
    } else if (name == "post") {
      step = [n](World& world) { Post(world, n[0], n[1]); };
    } else if (name == "lamp") {
      step = [n](World& world) { Lamp(world, n[0]); };
    } else if (name == "tree") {
      step = [n](World& world) { Tree(world, n[0]); };
    } else if (name == "scaffold") {
      step = [n](World& world) { Scaffold(world, n[0], n[1], n[2], n[3]); };
    } else if (name == "church") {
      step = [n](World& world) { Church(world, n[0]); };
    } else if (name == "viaduct") {
      step = [n](World& world) { Viaduct(world, n[0], n[1]); };
    } else if (name == "gallery") {
      step = [n](World& world) { Gallery(world, n[0], n[1], n[2]); };
    } else if (name == "fountain") {
      step = [n](World& world) { Fountain(world, n[0], n[1], n[2]); };
    } else if (name == "load") {
      step = [n](World& world) { Load(world, n[0], n[1], n[2]); };
    } else if (name == "signpost") {
      step = [n](World& world) { SignPost(world, n[0], n[1]); };
    } else if (name == "flagpole") {
      step = [n](World& world) { Flagpole(world, n[0]); };
    } else if (name == "bunting") {
      step = [n](World& world) { Bunting(world, n[0], n[1]); };
    } else if (name == "terrace") {
      step = [n](World& world) { Terrace(world, n[0], n[1], n[2]); };
    } else if (name == "course") {
      step = [n](World& world) { StringCourse(world, n[0], n[1], n[2]); };
    } else if (name == "fishboxes") {
      step = [n](World& world) { FishBoxes(world, n[0], n[1], n[2]); };
    } else if (name == "standard") {
      step = [n](World& world) { Standard(world, n[0], n[1]); };
    } else if (name == "dormer") {
      step = [n](World& world) { Dormer(world, n[0]); };
    } else if (name == "stonebalcony") {
      step = [n](World& world) { StoneBalcony(world, n[0], n[1], n[2]); };
    } else if (name == "yardwall") {
      step = [n](World& world) { YardWall(world, n[0], n[1]); };
    } else if (name == "market") {
      step = [n](World& world) { Market(world, n[0], n[1]); };
    } else if (name == "parapet") {
      step = [n](World& world) { Parapet(world, n[0], n[1], n[2], n[3]); };
    } else if (name == "windowbox") {
      step = [n](World& world) { WindowBox(world, n[0], n[1]); };
    } else if (name == "square") {
      step = [n](World& world) { Square(world, n[0], n[1], n[2]); };
    } else if (name == "balustrade") {
      step = [n](World& world) { FreeBalustrade(world, n[0], n[1], n[2]); };
    } else if (name == "oculus") {
      step = [n](World& world) { Oculus(world, n[0], n[1]); };
    } else if (name == "bathhouse") {
      step = [n](World& world) { BathHouse(world, n[0], n[1]); };
    } else if (name == "railshelf") {
      step = [n](World& world) { RailShelf(world, n[0], n[1]); };
    } else if (name == "signclamp") {
      step = [n](World& world) { SignClamp(world, n[0], n[1]); };
    } else if (name == "galleryend") {
      step = [n](World& world) { GalleryEnd(world, n[0], n[1]); };
    } else if (name == "basket") {
      step = [n](World& world) { HangingBasket(world, n[0], n[1]); };
    } else {
      step = [n](World& world) { Ship(world, n[0], n[1]); };
    }
    layout.steps.push_back(step);
  }
  where.line = 0;
  if (layout.map.empty() || layout.sheet.empty() || layout.back.empty() || layout.screens == 0)
    return where.Fail("a street needs its map, sheet, back and screens lines");
  return true;
}

World PaintStreet(const StreetLayout& layout) {
  World w(layout.Columns());
  for (const auto& step : layout.steps) step(w);
  Pavement(w);
  return w;
}

}  // namespace tiledraw
