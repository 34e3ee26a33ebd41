// levelbuild: makes a level file from its tile sheet, tile attributes and map.
//
//   levelbuild --tiles SHEET.png --attributes TILES.txt --map MAP.txt
//              --palette BACK.png [--transparent N] --out levelN.dat
//
// Prints G (pixel groups), M (map bytes) and LevelScreens; fails when the
// level program would refuse the file.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/common/png_image.h"
#include "tools/levelbuild/level_builder.h"

namespace {

// Reads in binary so the bytes reach the parsers unchanged; SplitLines removes CR characters
// itself. Returns false only when the file cannot be opened.
bool ReadText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Puts the offending file's name before the message and returns exit status 1, so callers can
// `return Fail(...)` directly.
int Fail(const std::string& file, const std::string& message) {
  std::fprintf(stderr, "levelbuild: %s: %s\n", file.c_str(), message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string tilesPath, attributesPath, mapPath, palettePath, outPath;
  int transparent = 0;
  // Every option takes the next argument as its value and consumes it. An option given twice keeps
  // its last value, and an unknown word in last place is reported as lacking a value.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "levelbuild: %s needs a value\n", arg.c_str());
      return 2;
    }
    const std::string value = argv[++i];
    if (arg == "--tiles") {
      tilesPath = value;
    } else if (arg == "--attributes") {
      attributesPath = value;
    } else if (arg == "--map") {
      mapPath = value;
    } else if (arg == "--palette") {
      palettePath = value;
    } else if (arg == "--out") {
      outPath = value;
    } else if (arg == "--transparent") {
      // atoi gives 0 for text that is not a number, the same as the default transparency value.
      transparent = std::atoi(value.c_str());
    } else {
      std::fprintf(stderr, "levelbuild: unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  if (tilesPath.empty() || attributesPath.empty() || mapPath.empty() || palettePath.empty() ||
      outPath.empty()) {
    std::fprintf(stderr,
                 "usage: levelbuild --tiles SHEET.png --attributes TILES.txt --map MAP.txt "
                 "--palette BACK.png [--transparent N] --out levelN.dat\n");
    return 2;
  }

  std::string error;
  tools::IndexedImage sheet, back;
  if (!tools::ReadIndexedPng(tilesPath, sheet, error) ||
      !tools::ReadIndexedPng(palettePath, back, error)) {
    std::fprintf(stderr, "levelbuild: %s\n", error.c_str());
    return 1;
  }
  // The palette is checked before any text is read, so a mismatched sheet fails early.
  if (!tools::CheckSheetPalette(sheet, back, error)) return Fail(tilesPath, error);

  std::string text;
  std::array<uint8_t, tools::kMaxTiles> attributes{};
  if (!ReadText(attributesPath, text)) return Fail(attributesPath, "cannot open");
  if (!tools::ParseTileAttributes(text, attributes, error)) return Fail(attributesPath, error);

  tools::LevelMapText map;
  if (!ReadText(mapPath, text)) return Fail(mapPath, "cannot open");
  if (!tools::ParseLevelMap(text, map, error)) return Fail(mapPath, error);

  std::vector<uint8_t> file;
  tools::LevelStats stats;
  // The error can come from either the sheet or the map (pixel colours, tile numbers or limits),
  // so both names are shown.
  if (!tools::BuildLevelFile(sheet, transparent, attributes, map, file, stats, error))
    return Fail(mapPath + " with " + tilesPath, error);

  // trunc replaces any older file. Nothing is opened until every check has passed.
  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  out.close();
  // The stream state after close() covers both write and flush failures. The partial file is then
  // removed.
  if (!out) {
    std::remove(outPath.c_str());
    return Fail(outPath, "cannot write");
  }
  // These counts are printed only after a successful write.
  std::printf("%s: G %d, M %d, LevelScreens %d (%d tiles)\n", outPath.c_str(), stats.groups,
              stats.mapBytes, stats.screens, stats.tiles);
  return 0;
}
