/*
 * Reads a sprite set's text manifest into a SpriteManifest, one line at a time, and checks the
 * required keys once the file ends. Lines without "for" apply to every program; a "for P" line
 * counts only when P matches the requested program. ReadManifestLine leaves the shared word stream
 * just past the key, so each key's branch reads its own arguments from it. "frames" sizes the
 * per-frame vectors, so it must come before any "variants" or "box" line. ManifestPrograms uses
 * the same line reader to collect program names.
 */
#include "tools/spritegen/sprite_manifest.h"

#include <fstream>
#include <sstream>

#include "tools/common/text_source.h"

namespace spritegen {
namespace {

// A manifest line without its comment: its first word, or for a "for P"
// line P and the word after it. `words` is left after `key`.
struct ManifestLine {
  bool forProgram = false;
  std::string program;
  std::string key;  // empty for a blank line, or when nothing follows "for P"
};

ManifestLine ReadManifestLine(const std::string& line, std::istringstream& words) {
  // Resets the eof and fail flags left by the previous line; without this the reused stream would
  // read nothing.
  words.clear();
  words.str(tools::StripComment(line));
  ManifestLine l;
  // A blank line fails the read and leaves key empty; any first word other than "for" becomes the
  // key.
  if (!(words >> l.key) || l.key != "for") return l;
  l.forProgram = true;
  l.key.clear();
  // "for level8 box all 0 0 14 11" gives program "level8" and key "box"; a bare "for" leaves both
  // empty.
  words >> l.program >> l.key;
  return l;
}

bool ParseRange(const std::string& word, int frames, int& first, int& last) {
  if (word == "all") {
    first = 0;
    last = frames - 1;
    return true;
  }
  const size_t dash = word.find('-');
  try {
    if (dash == std::string::npos) {
      first = last = std::stoi(word);
    } else {
      first = std::stoi(word.substr(0, dash));
      last = std::stoi(word.substr(dash + 1));
    }
  } catch (...) {
    return false;
  }
  // With 10 frames, "3-5" gives 3..5 and passes, while "5-3" and "3-10" fail; "-3" throws on the
  // empty first half and fails. "all" skips this check.
  return first >= 0 && first <= last && last < frames;
}

}  // namespace

bool ReadManifest(const std::string& path, const std::string& program, SpriteManifest& m,
                  std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot open";
    return false;
  }
  m = SpriteManifest{};
  std::string line;
  int lineNumber = 0;
  auto fail = [&](const std::string& what) {
    error = path + ":" + std::to_string(lineNumber) + ": " + what;
    return false;
  };
  std::istringstream words;
  while (std::getline(in, line)) {
    ++lineNumber;
    const ManifestLine read = ReadManifestLine(line, words);
    if (read.forProgram && read.program != program) continue;
    const std::string& key = read.key;
    if (key.empty()) {
      if (!read.forProgram) continue;
      return fail("nothing after 'for " + read.program + "'");
    }
    if (key == "name") {
      words >> m.name;
    } else if (key == "cell") {
      if (!(words >> m.width >> m.height) || m.width <= 0 || m.height <= 0) return fail("bad cell");
    } else if (key == "hotspot") {
      if (!(words >> m.hotSpotX >> m.hotSpotY)) return fail("bad hot spot");
    } else if (key == "frames") {
      if (!(words >> m.frames) || m.frames <= 0 || m.frames > 200) return fail("bad frame count");
      // A later "frames" line resets every variant to 1 and clears every box already given.
      m.variants.assign(m.frames, 1);
      m.boxes.assign(m.frames, Box{});
      m.boxSet.assign(m.frames, false);
    } else if (key == "variants" || key == "box") {
      if (m.frames == 0) return fail("'" + key + "' before 'frames'");
      std::vector<std::string> rest;
      for (std::string w; words >> w;) rest.push_back(w);
      std::string range = "all";
      std::vector<int> values;
      if (key == "variants" && rest.size() == 2) range = rest[0];
      if (key == "box" && rest.size() == 5) range = rest[0];
      try {
        // The range word is read only when the full count is present. "box all 0 0 14 14" has 5
        // words, so range is "all" and the values are 0 0 14 14; "variants 2" has 1 word, so the
        // range stays "all" and the value is 2.
        const size_t from = rest.size() == (key == "box" ? 5u : 2u) ? 1 : 0;
        for (size_t i = from; i < rest.size(); ++i) values.push_back(std::stoi(rest[i]));
      } catch (...) {
        return fail("bad number in '" + line + "'");
      }
      if (key == "box" && (rest.size() != 5 || values.size() != 4)) {
        return fail("a box takes a frame range (or all) and four numbers");
      }
      if (key == "variants" &&
          (values.size() != 1 || (values[0] != 1 && values[0] != 2 && values[0] != 4))) {
        return fail("variants take an optional frame range and 1, 2 or 4");
      }
      int lo, hi;
      if (!ParseRange(range, m.frames, lo, hi)) return fail("bad frame range '" + range + "'");
      for (int f = lo; f <= hi; ++f) {
        if (key == "variants") {
          m.variants[f] = values[0];
        } else {
          m.boxes[f] = {static_cast<int16_t>(values[0]), static_cast<int16_t>(values[1]),
                        static_cast<int16_t>(values[2]), static_cast<int16_t>(values[3])};
          m.boxSet[f] = true;
        }
      }
    } else if (key == "role") {
      std::string code;
      words >> code;
      try {
        // A trailing 'd' marks decimal ("12d" gives 12); otherwise the code is hexadecimal ("9B"
        // gives 155).
        if (!code.empty() && code.back() == 'd')
          m.role = std::stoi(code.substr(0, code.size() - 1));
        else
          m.role = std::stoi(code, nullptr, 16);
      } catch (...) {
        return fail("bad role code");
      }
      if (m.role < 0 || m.role > 180) return fail("role code beyond 0..180");
    } else if (key == "idbyte") {
      words >> m.idByte;
    } else if (key == "shared-erase") {
      std::string yes;
      words >> yes;
      m.sharedErase = yes != "no";
    } else {
      return fail("unknown key '" + key + "'");
    }
  }
  lineNumber = 0;
  if (m.name.empty() || m.width == 0 || m.frames == 0)
    return fail("name, cell and frames are required");
  for (int f = 0; f < m.frames; ++f) {
    // The boxes set by all the "box" lines together must cover every frame.
    if (!m.boxSet[f]) return fail("no box for frame " + std::to_string(f));
  }
  // For example, name CoinSprites gives the id byte name CoinSpritesId.
  if (m.idByte.empty()) m.idByte = m.name + "Id";
  return true;
}

bool ManifestPrograms(const std::string& path, std::set<std::string>& programs,
                      std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot open";
    return false;
  }
  programs.clear();
  std::istringstream words;
  for (std::string line; std::getline(in, line);) {
    const ManifestLine read = ReadManifestLine(line, words);
    // A line with only "for" yields an empty program and is not recorded.
    if (read.forProgram && !read.program.empty()) programs.insert(read.program);
  }
  return true;
}

}  // namespace spritegen
