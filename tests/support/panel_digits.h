// The status panel's digit cells as a player must see them, for the tests
// that check the panel against pictures painted from this table.
#pragma once

#include <cstdint>
#include <string>

namespace qbt::test {

// The ten digits, one letter per pixel; '.' is the background, colour 64.
inline constexpr const char* kPanelDigits[10][8] = {
    {"..IJJJI.", ".JK.KKKJ", ".LL.LLLL", ".MM.MMMM", ".AA.AAAA", ".CC.CCCC", ".AD.DDDA",
     "..AFFFA."},
    {"...HJJJ.", "..HKKKK.", "..LLLLL.", "...MMMM.", "...AAAA.", "...CCCC.", "...DDDD.",
     "..FFFFFF"},
    {"..IJJJI.", ".IK.KKKJ", "...HLLLL", "..HMMMMH", ".HAAAAH.", ".CCCCH..", ".DDDD...",
     ".FFFFFFF"},
    {".IJJJJJI", "....JKI.", "...LLJ..", "...HMMK.", "....AAAA", ".CC.CCCC", ".AD.DDDA",
     "..AFFFA."},
    {"....HJJ.", "...HKKK.", "..HLLLL.", ".HMMMMM.", "HA.AAAA.", "CCCCCCCC", "...DDDD.",
     "..FFFFFF"},
    {".JJJJJJI", ".KK.....", ".LLLLLJ.", "...HMMMJ", "....AAAA", ".CC.CCCC", ".AD.DDDA",
     "..AFFFA."},
    {"..IJJJJI", ".IK.....", ".LLLLLJ.", ".MM.MMMJ", ".AA.AAAA", ".CC.CCCC", ".AD.DDDA",
     "..AFFFA."},
    {".JJJJJJJ", ".K.HKKKK", "..HLLLLH", "..MMMMH.", "..AAAA..", "..CCCC..", "..DDDD..",
     ".FFFFFF."},
    {"..IJJJI.", ".JK.KKKJ", ".KL.LLLK", ".HMMMMMH", ".IA.AAAI", ".CC.CCCC", ".AD.DDDA",
     "..AFFFA."},
    {"..IJJJI.", ".JK.KKKJ", ".LL.LLLL", ".MM.MMMM", ".AA.AAAA", "..ACCCCC", "....DDDA",
     ".AFFFFA."},
};

inline uint8_t PanelDigitColour(char letter) {
  const std::string letters = ".ACDFHIJKLM";
  const uint8_t colours[] = {64, 75, 76, 78, 80, 82, 83, 84, 85, 86, 87};
  return colours[letters.find(letter)];
}

// Paints cells from column x on, one character each: a digit, ' ' for the
// blank cell; any other character leaves its cell alone.
// set(x, y, colour) paints one pixel.
template <typename SetPixel>
void PaintPanelCells(SetPixel set, int x, int y, const std::string& cells) {
  for (size_t k = 0; k < cells.size(); ++k) {
    const char c = cells[k];
    if (c != ' ' && (c < '0' || c > '9')) continue;
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col)
        set(x + 8 * int(k) + col, y + row,
            c == ' ' ? uint8_t{64} : PanelDigitColour(kPanelDigits[c - '0'][row][col]));
  }
}

}  // namespace qbt::test
