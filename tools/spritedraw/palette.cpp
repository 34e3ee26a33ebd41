#include "tools/spritedraw/palette.h"

namespace spritedraw {

std::array<std::array<uint8_t, 3>, kPaletteSize> SpritePalette() {
  std::array<std::array<uint8_t, 3>, kPaletteSize> p{};
  const std::array<uint8_t, 3> sprite[32] = {
      {0, 0, 0},        // 0 black
      {24, 16, 32},     // 1 ink
      {156, 84, 56},    // 2 skin dark
      {220, 140, 100},  // 3 skin
      {252, 200, 160},  // 4 skin light
      {84, 40, 20},     // 5 hair dark
      {148, 80, 36},    // 6 hair
      {136, 20, 28},    // 7 red dark
      {212, 48, 44},    // 8 red
      {252, 124, 84},   // 9 red light
      {24, 40, 116},    // 10 blue dark
      {44, 88, 196},    // 11 blue
      {252, 236, 80},   // 12 yellow (menu selection)
      {232, 172, 32},   // 13 gold
      {156, 96, 16},    // 14 gold dark
      {116, 168, 248},  // 15 blue light
      {20, 84, 36},     // 16 green dark
      {56, 152, 52},    // 17 green
      {148, 216, 92},   // 18 green light
      {68, 72, 92},     // 19 grey dark
      {124, 132, 152},  // 20 grey
      {188, 196, 212},  // 21 grey light
      {252, 252, 252},  // 22 white
      {40, 176, 212},   // 23 cyan
      {240, 236, 208},  // 24 text
      {84, 40, 124},    // 25 purple dark
      {164, 92, 212},   // 26 purple
      {92, 56, 28},     // 27 brown dark
      {164, 108, 56},   // 28 brown
      {248, 144, 184},  // 29 pink
      {248, 148, 28},   // 30 orange
      {164, 236, 252},  // 31 cyan light
  };
  for (int i = 0; i < 32; ++i) p[i] = sprite[i];
  // Box gradient: deep blue at the top to teal at the bottom.
  for (int k = 0; k < 32; ++k) {
    const int r = 8 + (28 * k) / 31;
    const int g = 16 + (124 * k) / 31;
    const int b = 72 + (84 * k) / 31;
    p[kGradientFirst + k] = {static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                             static_cast<uint8_t>(b)};
  }
  return p;
}

}  // namespace spritedraw
