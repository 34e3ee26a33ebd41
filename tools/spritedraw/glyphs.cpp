/*
 * Looks up a capital's bitmap rows by exact character. Any character not in the table, lowercase
 * included, gets a reference to one shared empty vector, so callers always receive a valid
 * reference and draw nothing for it.
 */
#include "tools/spritedraw/glyphs.h"

#include <map>

namespace spritedraw {

const std::vector<std::string>& Glyph(char c) {
  static const std::map<char, std::vector<std::string>> glyphs = {
      {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
      {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'J', {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."}},
      {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
      {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
      {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
      {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
  };
  // Static so the returned reference stays valid after the call.
  static const std::vector<std::string> none;
  const auto it = glyphs.find(c);
  return it == glyphs.end() ? none : it->second;
}

}  // namespace spritedraw
