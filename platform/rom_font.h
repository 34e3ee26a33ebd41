// The video BIOS's 8x8 character table: 256 glyphs of code page 437, eight
// bytes each (byte i is glyph row i, bit 7 the leftmost pixel). INT 10h
// AX=1130h BH=3 hands out a pointer to it.
#pragma once

#include <cstdint>

namespace pc {

const uint8_t* RomFont8x8();

}  // namespace pc
