#include "engine/dialogue/panel_glyphs.h"

#include <array>

#include "engine/core/vga_layer.h"
#include "engine/dialogue/icon_pictures.h"  // generated from the icon sheet
#include "platform/int16.h"
#include "platform/pc.h"

namespace {

// The ten digits, one letter per pixel, left to right; row r of digit d is
// kDigitRows[r][d]. The body is shaded by row from pale gold at the top to
// copper at the bottom, with darker edge pixels where a stroke turns.
constexpr const char* kDigitRows[kDigitSize][10] = {
    {"..IJJJI.", "...HJJJ.", "..IJJJI.", ".IJJJJJI", "....HJJ.", ".JJJJJJI", "..IJJJJI", ".JJJJJJJ",
     "..IJJJI.", "..IJJJI."},
    {".JK.KKKJ", "..HKKKK.", ".IK.KKKJ", "....JKI.", "...HKKK.", ".KK.....", ".IK.....", ".K.HKKKK",
     ".JK.KKKJ", ".JK.KKKJ"},
    {".LL.LLLL", "..LLLLL.", "...HLLLL", "...LLJ..", "..HLLLL.", ".LLLLLJ.", ".LLLLLJ.", "..HLLLLH",
     ".KL.LLLK", ".LL.LLLL"},
    {".MM.MMMM", "...MMMM.", "..HMMMMH", "...HMMK.", ".HMMMMM.", "...HMMMJ", ".MM.MMMJ", "..MMMMH.",
     ".HMMMMMH", ".MM.MMMM"},
    {".AA.AAAA", "...AAAA.", ".HAAAAH.", "....AAAA", "HA.AAAA.", "....AAAA", ".AA.AAAA", "..AAAA..",
     ".IA.AAAI", ".AA.AAAA"},
    {".CC.CCCC", "...CCCC.", ".CCCCH..", ".CC.CCCC", "CCCCCCCC", ".CC.CCCC", ".CC.CCCC", "..CCCC..",
     ".CC.CCCC", "..ACCCCC"},
    {".AD.DDDA", "...DDDD.", ".DDDD...", ".AD.DDDA", "...DDDD.", ".AD.DDDA", ".AD.DDDA", "..DDDD..",
     ".AD.DDDA", "....DDDA"},
    {"..AFFFA.", "..FFFFFF", ".FFFFFFF", "..AFFFA.", "..FFFFFF", "..AFFFA.", "..AFFFA.", ".FFFFFF.",
     "..AFFFA.", ".AFFFFA."},
};

// The colour of a letter of the digit table; 0 for a letter it does not use.
constexpr uint8_t DigitColour(char letter) {
  switch (letter) {
    case '.':
      return kGlyphBackground;
    case 'A':
      return 75;
    case 'C':
      return 76;
    case 'D':
      return 78;
    case 'F':
      return 80;
    case 'H':
      return 82;
    case 'I':
      return 83;
    case 'J':
      return 84;
    case 'K':
      return 85;
    case 'L':
      return 86;
    case 'M':
      return 87;
    default:
      return 0;
  }
}

constexpr bool DigitTableIsWellFormed() {
  for (const auto& row : kDigitRows)
    for (const char* cells : row) {
      int n = 0;
      for (; cells[n] != 0; ++n)
        if (DigitColour(cells[n]) == 0) return false;
      if (n != kDigitSize) return false;
    }
  return true;
}
static_assert(DigitTableIsWellFormed(), "every digit row is 8 letters of the digit palette");

constexpr uint8_t DigitPixel(int glyph, int column, int row) {
  if (glyph == kDigitBlankGlyph) return kGlyphBackground;
  return DigitColour(kDigitRows[row][glyph][column]);
}

constexpr uint8_t IconPixel(int glyph, int column, int row) {
  return IconPictures[glyph][row][column];
}

// A glyph's write sequence: for each map mask, in descending order, the byte
// writes of that mask row by row, each one colour for the planes in the mask.
// Every pixel of the cell is written exactly once and nothing is read.
struct GlyphWrite {
  uint16_t offset;  // from the cell's first byte
  uint8_t colour;
};

template <int MaxWrites>
struct WriteSequence {
  int maskCount = 0;
  std::array<uint8_t, 15> masks{};
  std::array<uint16_t, 15> ends{};  // one past the last write of each mask
  std::array<GlyphWrite, MaxWrites> writes{};
  int writeCount = 0;
};

// Compiles a size x size picture whose left column lies in plane `phase` of
// the first byte column.
template <int MaxWrites, typename Pixel>
constexpr WriteSequence<MaxWrites> Compile(Pixel pixel, int size, int phase) {
  WriteSequence<MaxWrites> s;
  const int byteColumns = (phase + size + 3) / 4;
  for (int mask = 15; mask >= 1; --mask) {
    const int first = s.writeCount;
    for (int row = 0; row < size; ++row)
      for (int b = 0; b < byteColumns; ++b) {
        // The planes of this byte whose pixels share one colour form a group.
        int colourOf[4] = {-1, -1, -1, -1};
        for (int plane = 0; plane < 4; ++plane) {
          const int column = 4 * b + plane - phase;
          if (column >= 0 && column < size) colourOf[plane] = pixel(column, row);
        }
        for (int plane = 0; plane < 4; ++plane) {
          if (colourOf[plane] < 0) continue;
          int group = 0;
          bool firstOfGroup = true;
          for (int other = 0; other < 4; ++other) {
            if (colourOf[other] != colourOf[plane]) continue;
            group |= 1 << other;
            if (other < plane) firstOfGroup = false;
          }
          if (firstOfGroup && group == mask) {
            s.writes[s.writeCount++] = {static_cast<uint16_t>(row * kRowBytes + b),
                                        static_cast<uint8_t>(colourOf[plane])};
          }
        }
      }
    if (s.writeCount > first) {
      s.masks[s.maskCount] = static_cast<uint8_t>(mask);
      s.ends[s.maskCount++] = static_cast<uint16_t>(s.writeCount);
    }
  }
  return s;
}

constexpr int kDigitMaxWrites = kDigitSize * 3 * 4;  // three byte columns at most
constexpr int kIconMaxWrites = kIconSize * 5 * 4;    // five byte columns

// Four sequences per digit, one per pixel phase of x; icons are made for x
// mod 4 = 1 only.
constexpr auto kDigitSequences = [] {
  std::array<std::array<WriteSequence<kDigitMaxWrites>, 4>, kDigitGlyphCount> all{};
  for (int glyph = 0; glyph < kDigitGlyphCount; ++glyph)
    for (int phase = 0; phase < 4; ++phase)
      all[glyph][phase] = Compile<kDigitMaxWrites>(
          [glyph](int column, int row) { return DigitPixel(glyph, column, row); }, kDigitSize,
          phase);
  return all;
}();

constexpr auto kIconSequences = [] {
  std::array<WriteSequence<kIconMaxWrites>, kIconGlyphCount> all{};
  for (int glyph = 0; glyph < kIconGlyphCount; ++glyph)
    all[glyph] = Compile<kIconMaxWrites>(
        [glyph](int column, int row) { return IconPixel(glyph, column, row); }, kIconSize, 1);
  return all;
}();

template <int MaxWrites>
void Run(const WriteSequence<MaxWrites>& s, int16_t x, int16_t y) {
  const uint16_t base = pc::WrapU16(y * kRowBytes + pc::FloorDiv4(x));
  WriteGc(5, 0x40);  // 256-colour shift, write mode 0
  int i = 0;
  for (int m = 0; m < s.maskCount; ++m) {
    WriteSeq(2, s.masks[m]);
    for (; i < s.ends[m]; ++i)
      pc::VideoWrite(pc::WrapU16(base + s.writes[i].offset), s.writes[i].colour);
  }
}

}  // namespace

void DrawDigitGlyph(int glyph, int16_t x, int16_t y) {
  Run(kDigitSequences[glyph][pc::FloorMod4(x)], x, y);
}

void DrawIconGlyph(int glyph, int16_t x, int16_t y) { Run(kIconSequences[glyph], x, y); }

void DrawDigit(int16_t x, int16_t y, int16_t d) {
  if (d == -1) {
    DrawDigitGlyph(kDigitBlankGlyph, x, y);
  } else if (d >= 0 && d <= 9) {
    DrawDigitGlyph(d, x, y);
  }
}

void DrawIcon(int16_t x, int16_t y, int16_t icon) {
  if (icon >= 0 && icon < kIconGlyphCount) DrawIconGlyph(icon, x, y);
}

void InitDigitUnit() {}
void InitIconUnit() {}
