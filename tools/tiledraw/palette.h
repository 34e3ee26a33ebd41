// The colours of the town: the back palette (DAC 96..195) and the panel
// palette (DAC 64..95), with names for the ramps the painters use.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tiledraw {

using Rgb = std::array<uint8_t, 3>;

// Back palette entries, as indices 0..99 of the back picture. A tile pixel is
// the DAC entry 96 + index.
enum Back : uint8_t {
  kSky0 = 0,  // 20 sky colours, zenith to horizon haze
  kSkyLast = 19,
  kInk = 20,     // near-black outline
  kBrick0 = 21,  // 6: dark to light red brick
  kOchre0 = 27,  // 6: warm plaster / sandstone
  kCool0 = 33,   // 5: blue-grey plaster
  kStone0 = 38,  // 8: neutral stone
  kWood0 = 46,   // 5: wood
  kGlass0 = 51,  // 5: window glass, dark to light
  kGlint0 = 56,  // 2: warm sun glints in glass
  kSlate0 = 58,  // 4: slate roofs
  kTerra0 = 62,  // 4: terracotta roofs and chimney pots
  kGreen0 = 66,  // 5: leaves, shutters, hedges
  kRed0 = 71,    // 3: awning red, curtains
  kIron0 = 74,   // 3: dark metal
  kGold0 = 77,   // 3: lamp light, gilding
  kBlue0 = 80,   // 4: blue shop paint
  kTeal0 = 84,   // 4: teal shop paint, doors
  kPave0 = 88,   // 5: pavement and cobbles
  kWhite = 93,
  kOrange = 94,
  kPink0 = 95,  // 2: flowers
  kYellow = 97,
  kPoster = 98,
  kDarkRed = 99,
};

constexpr uint8_t kBackDacBase = 96;

// The back palette (100 colours) as 8-bit RGB that survives the 6-bit DAC.
std::vector<Rgb> BackPalette();

// The panel palette (32 colours, DAC 64..95); entry 0 is the glyph background.
std::vector<Rgb> PanelPalette();

}  // namespace tiledraw
