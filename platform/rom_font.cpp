#include "platform/rom_font.h"

namespace pc {

// Placeholder until the font data is generated from its source.
const uint8_t* RomFont8x8() {
  static const uint8_t kEmpty[2048] = {};
  return kEmpty;
}

}  // namespace pc
