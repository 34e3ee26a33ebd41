// tiledraw: paints the streets laid out in ASSETS_DIR/streets/*.txt, cuts
// them into tile sheets and writes the sheets, their tile attributes, the
// level maps and each map's carrying tops into the editable sources under
// assets/, with the back pictures, the panel and its bars. Run it by hand when a layout or a
// painter changes; the build reads only what it wrote, and a test checks
// that what is committed is what it writes.
//
//   tiledraw ASSETS_DIR [--into DIR] [--preview DIR]
//
// --into writes the results under DIR instead of ASSETS_DIR; --preview
// writes each street over its sky, as its level shows it, to DIR/MAP.png.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/common/png_image.h"
#include "tools/tiledraw/palette.h"
#include "tools/tiledraw/pictures.h"
#include "tools/common/text_source.h"
#include "tools/tiledraw/street.h"
#include "tools/tiledraw/world.h"

namespace {

using tiledraw::kRows;
using tiledraw::kTile;

constexpr int kSheetAcross = 16;

// Map characters in the order tiles are numbered: ASCII first, then Latin-1
// letters and Greek, all single code points.
std::vector<std::string> LegendCharacters() {
  std::vector<std::string> out;
  const std::string ascii =
      ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!$%&*+-/"
      ":;<=>?@[]^_{|}~()',`\"\\";
  for (char c : ascii) out.push_back(std::string(1, c));
  auto utf8 = [](unsigned cp) {
    std::string s;
    if (cp < 0x800) {
      s += static_cast<char>(0xC0 | (cp >> 6));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      s += static_cast<char>(0xE0 | (cp >> 12));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
  };
  for (unsigned cp = 0xC0; cp <= 0xFF; ++cp)
    if (cp != 0xD7 && cp != 0xF7) out.push_back(utf8(cp));
  for (unsigned cp = 0x391; cp <= 0x3C9; ++cp)
    if (cp != 0x3A2) out.push_back(utf8(cp));
  for (unsigned cp = 0x410; cp <= 0x44F; ++cp) out.push_back(utf8(cp));
  return out;
}

bool Write(const std::string& path, const tools::IndexedImage& image) {
  std::string error;
  if (!tools::WriteIndexedPng(path, image, error)) {
    std::fprintf(stderr, "tiledraw: %s\n", error.c_str());
    return false;
  }
  return true;
}

bool WriteText(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    std::fprintf(stderr, "tiledraw: %s: cannot write\n", path.c_str());
    return false;
  }
  std::fwrite(text.data(), 1, text.size(), f);
  return std::fclose(f) == 0;
}

// The painted streets of one sheet cut into tiles: equal pixels and equal
// attributes share a tile. Tile 0 is the empty one, so cells nobody drew
// are sky.
struct CutSheet {
  std::vector<std::vector<uint8_t>> tiles;
  std::vector<uint8_t> attrs;
  std::vector<std::vector<int>> cells;  // per street, kRows x columns tile numbers
};

CutSheet Cut(const std::vector<const tiledraw::World*>& worlds) {
  CutSheet out;
  std::map<std::vector<uint8_t>, int> index;
  auto add = [&](const std::vector<uint8_t>& pixels, uint8_t attr) {
    std::vector<uint8_t> key = pixels;
    key.push_back(attr);
    auto it = index.find(key);
    if (it != index.end()) return it->second;
    const int n = static_cast<int>(out.tiles.size());
    index[key] = n;
    out.tiles.push_back(pixels);
    out.attrs.push_back(attr);
    return n;
  };
  add(std::vector<uint8_t>(kTile * kTile, 0), 0);
  // Numbered as they first appear walking each street, column by column, so
  // that the parts of one house lie together in the sheet.
  for (const tiledraw::World* world : worlds) {
    std::vector<int>& cells = out.cells.emplace_back(static_cast<size_t>(kRows) * world->columns);
    for (int c = 0; c < world->columns; ++c)
      for (int r = 0; r < kRows; ++r) {
        std::vector<uint8_t> pixels(kTile * kTile);
        for (int y = 0; y < kTile; ++y)
          for (int x = 0; x < kTile; ++x)
            pixels[y * kTile + x] = world->Get(c * kTile + x, r * kTile + y);
        cells[static_cast<size_t>(r) * world->columns + c] =
            add(pixels, world->attr[static_cast<size_t>(r) * world->columns + c]);
      }
  }
  return out;
}

// The tile sheet: 16 tiles across; palette 0 is the see-through marker.
tools::IndexedImage Sheet(const CutSheet& cut, const std::vector<tiledraw::Rgb>& back) {
  const int count = static_cast<int>(cut.tiles.size());
  tools::IndexedImage sheet;
  sheet.width = kSheetAcross * kTile;
  sheet.height = ((count + kSheetAcross - 1) / kSheetAcross) * kTile;
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, 0);
  sheet.palette.assign(256, tiledraw::Rgb{0, 0, 0});
  sheet.palette[0] = {255, 0, 255};
  for (int i = 0; i < 100; ++i) sheet.palette[tiledraw::kBackDacBase + i] = back[i];
  for (int t = 0; t < count; ++t)
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x)
        sheet.at((t % kSheetAcross) * kTile + x, (t / kSheetAcross) * kTile + y) =
            cut.tiles[t][y * kTile + x];
  return sheet;
}

std::string AttributeText(const CutSheet& cut, const std::string& sheet) {
  std::string text = "# Attributes of the tiles of " + sheet +
                     ".png, numbered row by row, 16 across.\n"
                     "# solid: stood on; ladder: climbed; harmful: hurts. Tiles not listed have "
                     "none.\n";
  for (size_t t = 0; t < cut.attrs.size(); ++t) {
    if (cut.attrs[t] == 0) continue;
    text += std::to_string(t);
    if (cut.attrs[t] & 1) text += " solid";
    if (cut.attrs[t] & 4) text += " ladder";
    if (cut.attrs[t] & 8) text += " harmful";
    text += "\n";
  }
  return text;
}

// A map listing: the comment, the screens, the legend, then the rows.
std::string MapText(const CutSheet& cut, size_t street, const std::string& comment, int columns) {
  const std::vector<std::string> legend = LegendCharacters();
  std::string text = comment + "screens " + std::to_string(columns / 20) + "\n";
  for (size_t t = 0; t < cut.tiles.size(); ++t)
    text += "tile " + legend[t] + " " + std::to_string(t) + "\n";
  text += "map\n";
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < columns; ++c)
      text += legend[cut.cells[street][static_cast<size_t>(r) * columns + c]];
    text += "\n";
  }
  return text;
}

// Where things can be set down in a street: a line per run of pixels in one
// pixel row that are the top edge of something that carries (a cornice, a
// sill, a deck, a post's cap), as the row and the first and last column.
std::string TopsText(const tiledraw::World& world, const std::string& map,
                     const std::string& source) {
  std::string text = "# The carrying tops of levels/" + map +
                     ".txt: the top edges of what a thing can be set on.\n"
                     "# Painted by tiledraw from streets/" +
                     source +
                     ": change that and run tiledraw again.\n"
                     "# A line per run: map pixel row, first and last pixel column.\n";
  for (int y = 0; y < world.Height(); ++y)
    for (int x = 0; x < world.Width(); ++x) {
      if (!world.Carrying(x, y)) continue;
      const int first = x;
      while (x + 1 < world.Width() && world.Carrying(x + 1, y)) ++x;
      text += std::to_string(y) + " " + std::to_string(first) + " " + std::to_string(x) + "\n";
    }
  return text;
}

bool FitsTheSheet(const CutSheet& cut, const std::string& name) {
  const int count = static_cast<int>(cut.tiles.size());
  std::printf("tiledraw: %s: %d tiles\n", name.c_str(), count);
  if (count > 256 || count > static_cast<int>(LegendCharacters().size())) {
    std::fprintf(stderr, "tiledraw: %s: %d tiles, too many\n", name.c_str(), count);
    return false;
  }
  return true;
}

// The street as the playfield shows it: 17 sky rows, then the tiles over
// the sky colour of each row (the back picture's left column).
tools::IndexedImage Preview(const tiledraw::World& world, const std::vector<tiledraw::Rgb>& back,
                            const tools::IndexedImage& backPicture) {
  tools::IndexedImage preview;
  preview.width = world.Width();
  preview.height = 209;
  preview.pixels.assign(static_cast<size_t>(preview.width) * preview.height, 0);
  preview.palette.assign(256, tiledraw::Rgb{0, 0, 0});
  for (int i = 0; i < 100; ++i) preview.palette[tiledraw::kBackDacBase + i] = back[i];
  for (int y = 0; y < 209; ++y) {
    const int sky = tiledraw::kBackDacBase + backPicture.at(0, y < 200 ? y : 199);
    for (int x = 0; x < preview.width; ++x) {
      const uint8_t v = y < 17 ? 0 : world.Get(x, y - 17);
      preview.at(x, y) = v != 0 ? v : static_cast<uint8_t>(sky);
    }
  }
  return preview;
}

struct Street {
  std::string source;  // its file name under streets/
  tiledraw::StreetLayout layout;
  tiledraw::World world{0};
};

}  // namespace

int main(int argc, char** argv) {
  std::string assets, into, previews;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--into" || a == "--preview") && i + 1 < argc) {
      (a == "--into" ? into : previews) = argv[++i];
    } else if (assets.empty() && a.rfind("--", 0) != 0) {
      assets = a;
    } else {
      assets.clear();
      break;
    }
  }
  if (assets.empty()) {
    std::fprintf(stderr, "usage: tiledraw ASSETS_DIR [--into DIR] [--preview DIR]\n");
    return 2;
  }
  if (into.empty()) into = assets;
  std::error_code ignored;
  std::filesystem::create_directories(into + "/tiles", ignored);
  std::filesystem::create_directories(into + "/levels", ignored);
  std::filesystem::create_directories(into + "/pictures", ignored);
  const std::vector<tiledraw::Rgb> back = tiledraw::BackPalette();

  // Every street of streets/, in the order of their file names.
  std::vector<std::string> sources;
  for (const auto& entry : std::filesystem::directory_iterator(assets + "/streets", ignored))
    if (entry.path().extension() == ".txt") sources.push_back(entry.path().filename().string());
  std::sort(sources.begin(), sources.end());
  if (sources.empty()) {
    std::fprintf(stderr, "tiledraw: %s/streets: no street layouts\n", assets.c_str());
    return 1;
  }
  std::vector<Street> streets;
  for (const std::string& source : sources) {
    Street& s = streets.emplace_back();
    s.source = source;
    tools::SourcePosition where;
    where.file = assets + "/streets/" + source;
    std::string text;
    if (!tools::ReadTextFile(where.file, text)) {
      std::fprintf(stderr, "tiledraw: %s: cannot read the file\n", where.file.c_str());
      return 1;
    }
    if (!tiledraw::ParseStreet(text, s.layout, where)) {
      std::fprintf(stderr, "tiledraw: %s\n", where.Report(where.line != 0).c_str());
      return 1;
    }
    s.world = tiledraw::PaintStreet(s.layout);
  }

  // Each sheet with the streets cut into it, in file order.
  std::map<std::string, std::vector<Street*>> sheets;
  for (Street& s : streets) sheets[s.layout.sheet].push_back(&s);
  for (const auto& [sheet, members] : sheets) {
    std::vector<const tiledraw::World*> worlds;
    for (const Street* s : members) worlds.push_back(&s->world);
    const CutSheet cut = Cut(worlds);
    if (!FitsTheSheet(cut, sheet)) return 1;
    if (!Write(into + "/tiles/" + sheet + ".png", Sheet(cut, back)) ||
        !WriteText(into + "/tiles/" + sheet + ".txt", AttributeText(cut, sheet)))
      return 1;
    for (size_t k = 0; k < members.size(); ++k) {
      const Street& s = *members[k];
      const std::string comment = s.layout.comment + "# Painted by tiledraw from streets/" +
                                  s.source +
                                  ": change that and run tiledraw again.\n"
                                  "# Legend: map character, tile number.\n";
      if (!WriteText(into + "/levels/" + s.layout.map + ".txt",
                     MapText(cut, k, comment, s.world.columns)) ||
          !WriteText(into + "/levels/" + s.layout.map + ".tops",
                     TopsText(s.world, s.layout.map, s.source)))
        return 1;
    }
  }

  const tools::IndexedImage backPicture = tiledraw::BackPicture();
  const tools::IndexedImage eveningPicture = tiledraw::EveningBackPicture();
  if (!previews.empty()) {
    std::filesystem::create_directories(previews, ignored);
    for (const Street& s : streets) {
      const bool evening = s.layout.back == "back1";
      if (!Write(previews + "/" + s.layout.map + ".png",
                 Preview(s.world, back, evening ? eveningPicture : backPicture)))
        return 1;
    }
  }
  if (!Write(into + "/pictures/back6.png", backPicture) ||
      !Write(into + "/pictures/back1.png", eveningPicture) ||
      !Write(into + "/pictures/panel.png", tiledraw::PanelPicture()) ||
      !Write(into + "/pictures/p1.png", tiledraw::BarImage(82, 11, true, true)) ||
      !Write(into + "/pictures/p3.png", tiledraw::BarImage(82, 11, true, false)) ||
      !Write(into + "/pictures/p2.png", tiledraw::BarImage(84, 10, false, true)) ||
      !Write(into + "/pictures/p4.png", tiledraw::BarImage(84, 10, false, false)))
    return 1;
  return 0;
}
