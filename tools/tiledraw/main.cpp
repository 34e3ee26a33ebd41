// tiledraw: paints the town's pictures, its tiles and the maps of LEVEL2 and
// LEVEL1 into the editable sources under assets/. Run it by hand when the painters change;
// the build reads only what it wrote.
//
//   tiledraw ASSETS_DIR [PREVIEW.png]
//
// The preview is the whole street over its sky, as the level shows it.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tools/common/png_image.h"
#include "tools/tiledraw/palette.h"
#include "tools/tiledraw/pictures.h"
#include "tools/tiledraw/world.h"

namespace {

using tiledraw::kRows;
using tiledraw::kTile;

constexpr int kScreens = 33;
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

// A painted street cut into tiles: equal pixels and equal attributes share a
// tile. Tile 0 is the empty one, so cells nobody drew are sky.
struct CutStreet {
  std::vector<std::vector<uint8_t>> tiles;
  std::vector<uint8_t> attrs;
  std::vector<int> cells;  // kRows x columns tile numbers
  int columns = 0;
};

CutStreet Cut(const tiledraw::World& world) {
  CutStreet out;
  out.columns = world.columns;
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
  out.cells.resize(static_cast<size_t>(kRows) * world.columns);
  // Numbered as they first appear walking the street, column by column, so
  // that the parts of one house lie together in the sheet.
  for (int c = 0; c < world.columns; ++c)
    for (int r = 0; r < kRows; ++r) {
      std::vector<uint8_t> pixels(kTile * kTile);
      for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x)
          pixels[y * kTile + x] = world.Get(c * kTile + x, r * kTile + y);
      out.cells[static_cast<size_t>(r) * world.columns + c] =
          add(pixels, world.attr[static_cast<size_t>(r) * world.columns + c]);
    }
  return out;
}

// The tile sheet: 16 tiles across; palette 0 is the see-through marker.
tools::IndexedImage Sheet(const CutStreet& cut, const std::vector<tiledraw::Rgb>& back) {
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

std::string AttributeText(const CutStreet& cut, const std::string& title) {
  std::string text = "# Attributes of the " + title +
                     ", numbered row by row, 16 across).\n"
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

// A map listing: the comment, the screens, the legend, then the rows of the
// given street columns.
std::string MapText(const CutStreet& cut, const std::string& comment,
                    const std::vector<int>& columns) {
  const std::vector<std::string> legend = LegendCharacters();
  std::string text = comment + "screens " + std::to_string(columns.size() / 20) + "\n";
  for (size_t t = 0; t < cut.tiles.size(); ++t)
    text += "tile " + legend[t] + " " + std::to_string(t) + "\n";
  text += "map\n";
  for (int r = 0; r < kRows; ++r) {
    for (int c : columns) text += legend[cut.cells[static_cast<size_t>(r) * cut.columns + c]];
    text += "\n";
  }
  return text;
}

bool FitsTheSheet(const CutStreet& cut, const char* name) {
  const int count = static_cast<int>(cut.tiles.size());
  std::printf("tiledraw: %s: %d tiles\n", name, count);
  if (count > 256 || count > static_cast<int>(LegendCharacters().size())) {
    std::fprintf(stderr, "tiledraw: %s: %d tiles, too many\n", name, count);
    return false;
  }
  return true;
}

std::vector<int> AllColumns(int n) {
  std::vector<int> out(n);
  for (int c = 0; c < n; ++c) out[c] = c;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tiledraw ASSETS_DIR [PREVIEW.png]\n");
    return 2;
  }
  const std::string assets = argv[1];
  const std::vector<tiledraw::Rgb> back = tiledraw::BackPalette();

  tiledraw::World world(20 * kScreens);
  tiledraw::PaintTown(world);

  if (argc >= 3) {
    // The street as the playfield shows it: 17 sky rows, then the tiles over
    // the sky colour of each row.
    tools::IndexedImage preview;
    preview.width = world.Width();
    preview.height = 209;
    preview.pixels.assign(static_cast<size_t>(preview.width) * preview.height, 0);
    preview.palette.assign(256, tiledraw::Rgb{0, 0, 0});
    for (int i = 0; i < 100; ++i) preview.palette[tiledraw::kBackDacBase + i] = back[i];
    for (int y = 0; y < 209; ++y) {
      const int sky = tiledraw::kBackDacBase + tiledraw::BackPicture().at(0, y < 200 ? y : 199);
      for (int x = 0; x < preview.width; ++x) {
        const uint8_t v = y < 17 ? 0 : world.Get(x, y - 17);
        preview.at(x, y) = v != 0 ? v : static_cast<uint8_t>(sky);
      }
    }
    if (!Write(argv[2], preview)) return 1;
  }

  const CutStreet cut = Cut(world);
  const int count = static_cast<int>(cut.tiles.size());
  if (std::getenv("TILEDRAW_STATS") != nullptr) {
    std::map<std::vector<uint8_t>, int> groups;
    for (const auto& t : cut.tiles)
      for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; x += 4)
          groups[std::vector<uint8_t>(t.begin() + y * kTile + x, t.begin() + y * kTile + x + 4)] =
              1;
    std::fprintf(stderr, "%zu groups\n", groups.size());
    std::vector<int> seen(count, 0);
    for (int c = 0; c < world.columns; c += 10) {
      int fresh = 0;
      for (int cc = c; cc < c + 10; ++cc)
        for (int r = 0; r < kRows; ++r) {
          const int t = cut.cells[static_cast<size_t>(r) * world.columns + cc];
          if (!seen[t]) ++fresh;
          seen[t] = 1;
        }
      std::fprintf(stderr, "columns %3d..%3d: %d new tiles\n", c, c + 9, fresh);
    }
  }
  if (!FitsTheSheet(cut, "town")) return 1;
  const std::string mapText =
      MapText(cut,
              "# LEVEL2: the town street, 33 screens of 20 tiles, 12 rows.\n"
              "# Row 11 is the pavement, solid all along. Ledges to stand on: low walls,\n"
              "# crates and scaffold planks on row 10, balconies, awnings and planks on\n"
              "# rows 8, 6 and 4, cornices on the house tops and the viaduct deck on row 4.\n"
              "# Drainpipes and ladders are climbed. Legend: map character, tile number.\n",
              AllColumns(world.columns));

  // LEVEL1's high street repeats columns of the town in its own order, so it
  // needs no tiles of its own.
  const std::string highStreetText =
      MapText(cut,
              "# LEVEL1: the high street, 33 screens of 20 tiles, 12 rows, in the town's\n"
              "# tiles. Row 11 is the pavement, solid all along. Rows of houses and shops,\n"
              "# the square with its trees and benches and the chapel on its far side,\n"
              "# the viaduct, and the open stretch with the bus stop at the end.\n"
              "# Legend: map character, tile number.\n",
              tiledraw::HighStreetColumns());

  // LEVEL8's harbour street has its own sheet: the ship's tiles would not fit
  // beside the town's.
  const tiledraw::World harbour = tiledraw::HarbourStreet(world);
  const CutStreet harbourCut = Cut(harbour);
  if (!FitsTheSheet(harbourCut, "harbour")) return 1;
  const std::string harbourText =
      MapText(harbourCut,
              "# LEVEL8: the harbour street, 25 screens of 20 tiles, 12 rows, in the\n"
              "# harbour tiles. Row 11 is the pavement, solid all along. Houses of the\n"
              "# town with wooden galleries on rows 5, 8 and 10, then the quay where a\n"
              "# steamer lies moored: its deck on row 5 and its bridge roof on row 2 are\n"
              "# solid. The bus stop stands beyond the bow. Legend: map character, tile\n"
              "# number.\n",
              AllColumns(harbour.columns));

  tools::IndexedImage backPicture = tiledraw::BackPicture();
  if (!Write(assets + "/tiles/town.png", Sheet(cut, back)) ||
      !WriteText(assets + "/tiles/town.txt", AttributeText(cut, "town tiles (tiles.png")) ||
      !Write(assets + "/tiles/harbour.png", Sheet(harbourCut, back)) ||
      !WriteText(assets + "/tiles/harbour.txt",
                 AttributeText(harbourCut, "harbour tiles (harbour.png")) ||
      !WriteText(assets + "/levels/level8.txt", harbourText) ||
      !WriteText(assets + "/levels/level2.txt", mapText) ||
      !Write(assets + "/pictures/back6.png", backPicture) ||
      !WriteText(assets + "/levels/level1.txt", highStreetText) ||
      !Write(assets + "/pictures/back1.png", tiledraw::EveningBackPicture()) ||
      !Write(assets + "/pictures/panel.png", tiledraw::PanelPicture()) ||
      !Write(assets + "/pictures/p1.png", tiledraw::BarImage(82, 11, true, true)) ||
      !Write(assets + "/pictures/p3.png", tiledraw::BarImage(82, 11, true, false)) ||
      !Write(assets + "/pictures/p2.png", tiledraw::BarImage(84, 10, false, true)) ||
      !Write(assets + "/pictures/p4.png", tiledraw::BarImage(84, 10, false, false)))
    return 1;

  return 0;
}
