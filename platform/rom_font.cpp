#include "platform/rom_font.h"

// The table is generated at build time by tools/fontgen from
// assets/font/cp437_8x8.txt.
#include "platform/rom_font_data.h"

namespace pc {

static_assert(sizeof(kRomFont8x8Data) == 256 * 8);

const uint8_t* RomFont8x8() { return kRomFont8x8Data; }

}  // namespace pc
