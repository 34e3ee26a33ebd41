/*
 * Turns the three editable level sources into the bytes of a level file. ParseTileAttributes and
 * ParseLevelMap read text into a 256-entry attribute array and a LevelMapText, and
 * CheckSheetPalette compares the sheet's palette with the back picture's. BuildLevelFile then cuts
 * the indexed sheet into 4-pixel groups, checks the map's tile numbers and the level program's
 * limits, and writes every field in the order the header describes. Each function stops at the
 * first problem, puts one message in `error` and returns false. Local helpers split text into
 * lines, decode UTF-8 and read bounded decimal numbers.
 */
#include "tools/levelbuild/level_builder.h"

#include <map>
#include <sstream>

#include "tools/common/text_source.h"

namespace tools {

namespace {

// Writes the low byte and then the next byte, as the file's little-endian layout needs. Bits above
// 16 are dropped, so 70000 would come out as 4464. Every value the builder writes is kept under
// 65536 by the checks before it.
void PutLe16(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Splits a UTF-8 line into code points; false when it is not valid UTF-8.
bool DecodeUtf8(const std::string& s, std::vector<uint32_t>& out) {
  // The output is cleared first, so a failed decode leaves only the code points that were read
  // before the bad byte.
  out.clear();
  for (size_t i = 0; i < s.size();) {
    const uint8_t b = static_cast<uint8_t>(s[i]);
    int extra = 0;
    uint32_t cp = 0;
    // The lead byte sets how many continuation bytes follow. 0xxxxxxx stands alone, 110xxxxx takes
    // 1, 1110xxxx takes 2 and 11110xxx takes 3. A stray continuation byte or a lead of 0xF8 or
    // above is rejected. For example, C3 A9 gives cp 3 and then (3 << 6) | 0x29 = 0xE9.
    if (b < 0x80) {
      cp = b;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      extra = 3;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra and must lie inside the string, so a sequence
    // cut off at the end of the line fails instead of reading past it.
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const uint8_t c = static_cast<uint8_t>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    out.push_back(cp);
    i += 1 + extra;
  }
  return true;
}

// getline splits at '\n', and a trailing '\r' is dropped so CRLF files read the same. Text ending
// in '\n' gives no extra empty line, and a last line without a newline is still returned.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool ParseNumber(const std::string& word, int lo, int hi, int& value) {
  // Only plain digits are accepted, with no sign or spaces. The six-digit cap keeps stoi at 999999
  // or less, far from int overflow.
  if (word.empty() || word.size() > 6) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  value = std::stoi(word);
  return value >= lo && value <= hi;
}

}  // namespace

bool ParseTileAttributes(const std::string& text, std::array<uint8_t, kMaxTiles>& attributes,
                         std::string& error) {
  // Cleared first so tiles that no line mentions end up with attribute 0.
  attributes.fill(0);
  const std::vector<std::string> lines = SplitLines(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    std::istringstream words(StripComment(lines[n]));
    std::string word;
    // Blank lines and lines holding only a comment have no first word and are skipped.
    if (!(words >> word)) continue;
    // Messages count lines from 1, like an editor.
    const std::string where = "line " + std::to_string(n + 1) + ": ";
    int tile = 0;
    if (!ParseNumber(word, 0, kMaxTiles - 1, tile)) {
      error = where + "\"" + word + "\" is not a tile number 0..255";
      return false;
    }
    uint8_t bits = 0;
    while (words >> word) {
      if (word == "solid") {
        bits |= kAttrSolid;
      } else if (word == "ladder") {
        bits |= kAttrLadder;
      } else if (word == "harmful") {
        bits |= kAttrHarmful;
      } else {
        error = where + "unknown flag \"" + word + "\" (solid, ladder, harmful)";
        return false;
      }
    }
    // Flags on one line are ORed, so a repeated flag does no harm. A tile number listed again
    // replaces the earlier line's bits, and a number with no flags sets 0.
    attributes[tile] = bits;
  }
  return true;
}

bool ParseLevelMap(const std::string& text, LevelMapText& map, std::string& error) {
  // Reset so a failed parse never leaves cells from an earlier map in the output.
  map = LevelMapText{};
  // Keyed by code point, not by byte, so a multi-byte character is one legend entry. Two
  // characters may name the same tile.
  std::map<uint32_t, int> legend;
  const std::vector<std::string> lines = SplitLines(text);
  size_t n = 0;
  bool sawMap = false;
  // The header loop ends just after the "map" line. From there on, lines are grid rows and are no
  // longer split into words or stripped of comments.
  for (; n < lines.size(); ++n) {
    std::istringstream words(StripComment(lines[n]));
    std::string word;
    if (!(words >> word)) continue;
    const std::string where = "line " + std::to_string(n + 1) + ": ";
    if (word == "screens") {
      // A second "screens" line is accepted and its number replaces the first.
      if (!(words >> word) || !ParseNumber(word, 1, 999, map.screens)) {
        error = where + "screens needs a number 1..999";
        return false;
      }
    } else if (word == "tile") {
      std::string ch;
      std::vector<uint32_t> cps;
      int tile = 0;
      if (!(words >> ch) || !DecodeUtf8(ch, cps) || cps.size() != 1 || !(words >> word) ||
          !ParseNumber(word, 0, kMaxTiles - 1, tile)) {
        error = where + "a legend line is \"tile CHARACTER NUMBER\" with a number 0..255";
        return false;
      }
      // A repeated character is refused, since the map could not tell which tile it means.
      if (legend.count(cps[0]) != 0) {
        error = where + "character \"" + ch + "\" is already in the legend";
        return false;
      }
      legend[cps[0]] = tile;
    } else if (word == "map") {
      sawMap = true;
      // Skips the "map" line itself, so the grid starts on the next line.
      ++n;
      break;
    } else {
      error = where + "unknown word \"" + word + "\" (screens, tile, map)";
      return false;
    }
  }
  if (!sawMap) {
    error = "no \"map\" line";
    return false;
  }
  // ParseNumber only stores 1..999, so a screens value of 0 means no valid "screens" line came
  // before "map".
  if (map.screens == 0) {
    error = "no \"screens\" line before the map";
    return false;
  }
  // Each screen is 20 cells wide, so "screens 3" needs rows of 60 cells.
  const int columns = 20 * map.screens;
  std::vector<std::string> rows;
  for (; n < lines.size(); ++n) {
    // Blank lines after the twelfth row are ignored. A blank line earlier counts as a row and then
    // fails the width check, and any further non-blank line makes the row count wrong.
    if (lines[n].empty() && rows.size() == kMapRows) continue;
    rows.push_back(lines[n]);
  }
  if (rows.size() != kMapRows) {
    error = "the map has " + std::to_string(rows.size()) + " rows, it needs 12";
    return false;
  }
  map.cells.assign(static_cast<size_t>(kMapRows) * columns, 0);
  const size_t firstRowLine = lines.size() - rows.size();
  for (int r = 0; r < kMapRows; ++r) {
    const std::string where = "line " + std::to_string(firstRowLine + r + 1) + ": ";
    std::vector<uint32_t> cps;
    if (!DecodeUtf8(rows[r], cps)) {
      error = where + "not valid UTF-8";
      return false;
    }
    // Cells are counted in code points, so a row of 20 "é" characters is 40 bytes but 20 cells.
    if (static_cast<int>(cps.size()) != columns) {
      error = where + "map row " + std::to_string(r) + " has " + std::to_string(cps.size()) +
              " cells, it needs " + std::to_string(columns);
      return false;
    }
    for (int c = 0; c < columns; ++c) {
      auto it = legend.find(cps[c]);
      if (it == legend.end()) {
        error = where + "column " + std::to_string(c) + ": character U+" + std::to_string(cps[c]) +
                " is not in the legend";
        return false;
      }
      // Row-major order. With 2 screens there are 40 columns, so row 1, column 5 is cell 45.
      map.cells[static_cast<size_t>(r) * columns + c] = static_cast<uint8_t>(it->second);
    }
  }
  return true;
}

// Sheet entry 96 + i must equal back-picture entry i for i = 0..99; for example, i = 0 compares
// sheet entry 96 with back entry 0.
bool CheckSheetPalette(const IndexedImage& sheet, const IndexedImage& backPicture,
                       std::string& error) {
  for (int i = 0; i < kBackPaletteCount; ++i) {
    const size_t s = kBackPaletteFirst + i;
    std::array<uint8_t, 3> want{0, 0, 0};
    // Back-picture entries beyond its palette count as black {0, 0, 0}.
    if (static_cast<size_t>(i) < backPicture.palette.size()) want = backPicture.palette[i];
    // A sheet palette shorter than 196 entries fails at its first missing index.
    if (s >= sheet.palette.size() || sheet.palette[s] != want) {
      error = "palette entry " + std::to_string(s) + " differs from the back picture's colour " +
              std::to_string(i);
      return false;
    }
  }
  return true;
}

bool BuildLevelFile(const IndexedImage& sheet, int transparent,
                    const std::array<uint8_t, kMaxTiles>& attributes, const LevelMapText& map,
                    std::vector<uint8_t>& file, LevelStats& stats, std::string& error) {
  // For example, a 320 x 48 sheet gives 20 tiles across and 60 tiles in all, numbered row by row.
  if (sheet.width <= 0 || sheet.height <= 0 || sheet.width % kTileSize != 0 ||
      sheet.height % kTileSize != 0) {
    error = "the tile sheet must be a whole number of 16 x 16 tiles";
    return false;
  }
  const int across = sheet.width / kTileSize;
  const int tiles = across * (sheet.height / kTileSize);
  // Map cells are single bytes, so tile numbers above 255 could not be stored.
  if (tiles > kMaxTiles) {
    error = "the tile sheet holds " + std::to_string(tiles) + " tiles, at most 256 are allowed";
    return false;
  }

  // Group key: four colour bytes (0 under transparent pixels) and the mask.
  std::map<uint64_t, int> groupIndex;
  // groups and masks are parallel, and group i's index is its number in the tile table. groupIndex
  // finds an existing group from its packed key.
  std::vector<std::array<uint8_t, 4>> groups;
  std::vector<uint8_t> masks;
  // The key packs the four colour bytes into bits 0..31 and the mask into bits 32..39, so equal
  // keys mean equal colours and an equal transparency pattern. Groups are numbered in the order
  // they are first seen.
  auto addGroup = [&](const std::array<uint8_t, 4>& bytes, uint8_t mask) {
    const uint64_t key = (uint64_t{bytes[0]} | uint64_t{bytes[1]} << 8 | uint64_t{bytes[2]} << 16 |
                          uint64_t{bytes[3]} << 24) |
                         uint64_t{mask} << 32;
    auto it = groupIndex.find(key);
    if (it != groupIndex.end()) return it->second;
    const int index = static_cast<int>(groups.size());
    groupIndex[key] = index;
    groups.push_back(bytes);
    masks.push_back(mask);
    return index;
  };
  // Added before any tile so it gets number 0. Mask 15 has all four pixels transparent, and the
  // table starts filled with 0, so every entry the sheet does not reach points at this empty
  // group.
  addGroup({0, 0, 0, 0}, 15);

  // 256 tiles x 4 columns x 16 rows = 16384 entries can be filled. Any entry beyond the sheet's
  // tiles stays 0.
  std::vector<uint16_t> table(kTileTableEntries, 0);
  for (int t = 0; t < tiles; ++t) {
    const int x0 = (t % across) * kTileSize;
    const int y0 = (t / across) * kTileSize;
    // A group is 4 horizontally adjacent pixels. For tile 21 with 20 across, x0 = 16 and y0 = 16,
    // so column 2, row 5 covers pixels x 24..27 at y 21 and is table entry 21*64 + 2*16 + 5 =
    // 1381.
    for (int c = 0; c < 4; ++c) {
      for (int r = 0; r < kTileSize; ++r) {
        std::array<uint8_t, 4> bytes{0, 0, 0, 0};
        uint8_t mask = 0;
        for (int p = 0; p < 4; ++p) {
          const uint8_t v = sheet.at(x0 + 4 * c + p, y0 + r);
          // A transparent pixel sets its mask bit and leaves its colour byte 0, so groups that
          // differ only under transparent pixels merge.
          if (v == transparent) {
            mask |= static_cast<uint8_t>(1 << p);
          } else if (v < kBackPaletteFirst || v >= kBackPaletteFirst + kBackPaletteCount) {
            // Any colour outside 96..195 that is not the transparency value stops the build,
            // reporting the pixel's position inside the tile.
            error = "tile " + std::to_string(t) + " pixel (" + std::to_string(4 * c + p) + ", " +
                    std::to_string(r) + ") has colour " + std::to_string(v) +
                    ": tiles take the back palette 96..195 or the transparency colour " +
                    std::to_string(transparent);
            return false;
          } else {
            bytes[p] = v;
          }
        }
        table[t * 64 + c * 16 + r] = static_cast<uint16_t>(addGroup(bytes, mask));
      }
    }
  }

  const int columns = 20 * map.screens;
  const int mapBytes = static_cast<int>(map.cells.size());
  for (size_t i = 0; i < map.cells.size(); ++i) {
    // Every map cell must name a tile the sheet holds. A sheet of 60 tiles refuses a cell of 60 or
    // more.
    if (map.cells[i] >= tiles) {
      error = "map row " + std::to_string(i / columns) + " column " + std::to_string(i % columns) +
              " names tile " + std::to_string(map.cells[i]) + ", the sheet holds tiles 0.." +
              std::to_string(tiles - 1);
      return false;
    }
  }

  stats.groups = static_cast<int>(groups.size());
  stats.mapBytes = mapBytes;
  stats.screens = map.screens;
  stats.tiles = tiles;
  // The limits are checked only after all groups are collected, so the message can report the full
  // count.
  if (stats.groups > kMaxTileGroups) {
    error = "the tiles need " + std::to_string(stats.groups) +
            " distinct pixel groups, the level program takes at most 2905";
    return false;
  }
  if (mapBytes > kMaxMapBytes) {
    error =
        "the map has " + std::to_string(mapBytes) + " cells, the level program takes at most 9120";
    return false;
  }

  // The fields go out in the header's order. The file is 33034 + 5*G + M bytes, so G = 500 and M =
  // 480 (2 screens) gives 36014 bytes.
  file.clear();
  PutLe16(file, stats.groups);
  for (const auto& g : groups) file.insert(file.end(), g.begin(), g.end());
  file.insert(file.end(), masks.begin(), masks.end());
  for (uint16_t e : table) PutLe16(file, e);
  PutLe16(file, mapBytes);
  PutLe16(file, map.screens);
  file.insert(file.end(), map.cells.begin(), map.cells.end());
  // K is always written as 256, the attribute array's fixed size.
  PutLe16(file, kMaxTiles);
  file.insert(file.end(), attributes.begin(), attributes.end());
  return true;
}

}  // namespace tools
