// The status panel's opaque glyphs: eleven 8 x 8 digit cells (0..9 and a
// blank) and eleven 16 x 16 inventory icons (an empty cell and ten items).
// Every glyph paints its whole cell in the panel colours 64..95 with colour
// 64 as background, so a new glyph simply covers the old one.
#pragma once

#include <cstdint>

inline constexpr int kDigitGlyphCount = 11;  // 0..9, then the blank cell
inline constexpr int kDigitBlankGlyph = 10;
inline constexpr int kDigitSize = 8;
inline constexpr int kIconGlyphCount = 11;  // 0 is the empty cell
inline constexpr int kIconSize = 16;
inline constexpr uint8_t kGlyphBackground = 64;

// d = -1 draws the blank cell, 0..9 the digit; any other value draws nothing.
// The cell covers columns x..x+7 and rows y..y+7 at any x.
void DrawDigit(int16_t x, int16_t y, int16_t d);
// icon 0..10 draws that icon; any other value draws nothing. The icon covers
// rows y..y+15 and columns c..c+15 with c = 4 * (x div 4) + 1.
void DrawIcon(int16_t x, int16_t y, int16_t icon);

// The glyph routines themselves: glyph 0..10 of each family at (x, y).
void DrawDigitGlyph(int glyph, int16_t x, int16_t y);
void DrawIconGlyph(int glyph, int16_t x, int16_t y);

// Module initialisations: nothing to do, the write sequences are built into
// the program.
void InitDigitUnit();
void InitIconUnit();
