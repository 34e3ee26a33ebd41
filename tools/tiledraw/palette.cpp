/*
 * Builds the two palettes the tile tools write. BackPalette places 100 colours at the indices
 * named in palette.h: the sky from six keyed colours, the material ramps from lists. PanelPalette
 * returns 32 colours in DAC order. Every colour goes through C and so through Dac, so the stored
 * bytes are the colours the 6-bit DAC actually shows.
 */
#include "tools/tiledraw/palette.h"

#include <cmath>

namespace tiledraw {

namespace {

// The DAC keeps 6 bits; store each value as the 8-bit value it shows as.
uint8_t Dac(int v) {
  // Channels outside 0..255 are clamped before scaling, never wrapped by the uint8_t cast.
  if (v < 0) v = 0;
  if (v > 255) v = 255;
  // Rounds v to the nearest of 64 steps, then widens back to 8 bits by repeating the top bits in
  // the low two. 255 gives six 63 and 252 + 3 = 255; 128 gives six 32 and 128 + 2 = 130; 0 stays
  // 0.
  const int six = (v * 63 + 127) / 255;
  return static_cast<uint8_t>(six * 4 + six / 16);
}

Rgb C(int r, int g, int b) { return {Dac(r), Dac(g), Dac(b)}; }

struct Key {
  // Position along the ramp, 0..1. Keys passed to Blend need strictly increasing t, because Blend
  // divides by the gap between neighbours.
  double t;
  int r, g, b;
};

Rgb Blend(const Key* keys, int n, double t) {
  // Takes the first pair of keys whose upper t reaches t and interpolates each channel linearly,
  // rounding to the nearest integer. A t past the last key takes the last colour. Sky entry 10: t
  // ≈ 0.526 lies between 0.52 and 0.70, f ≈ 0.035, red ≈ 142 + 0.035 × 62 ≈ 144 before Dac.
  for (int i = 0; i + 1 < n; ++i) {
    if (t <= keys[i + 1].t) {
      const double f = (t - keys[i].t) / (keys[i + 1].t - keys[i].t);
      return C(static_cast<int>(std::lround(keys[i].r + f * (keys[i + 1].r - keys[i].r))),
               static_cast<int>(std::lround(keys[i].g + f * (keys[i + 1].g - keys[i].g))),
               static_cast<int>(std::lround(keys[i].b + f * (keys[i + 1].b - keys[i].b))));
    }
  }
  return C(keys[n - 1].r, keys[n - 1].g, keys[n - 1].b);
}

}  // namespace

std::vector<Rgb> BackPalette() {
  // The zero fill is only a default: the ramps below together assign every index 0..99.
  std::vector<Rgb> p(100, Rgb{0, 0, 0});
  // Late afternoon: deep blue overhead, through lilac to a warm peach haze.
  const Key sky[] = {{0.00, 38, 54, 124},   {0.28, 80, 112, 180},  {0.52, 142, 164, 204},
                     {0.70, 204, 188, 200}, {0.84, 240, 198, 164}, {1.00, 250, 226, 186}};
  // i / 19.0 spreads the 20 sky entries evenly over 0..1, from the first key to the last.
  for (int i = 0; i <= kSkyLast; ++i) p[kSky0 + i] = Blend(sky, 6, i / 19.0);
  p[kInk] = C(26, 20, 30);
  const Rgb brick[] = {C(70, 26, 24),  C(104, 40, 32),  C(140, 56, 40),
                       C(174, 78, 52), C(204, 108, 72), C(230, 150, 110)};
  const Rgb ochre[] = {C(100, 72, 48),   C(136, 102, 66),  C(172, 136, 90),
                       C(204, 170, 118), C(230, 202, 150), C(250, 230, 188)};
  const Rgb cool[] = {C(58, 70, 84), C(84, 100, 112), C(116, 136, 144), C(152, 172, 176),
                      C(192, 208, 204)};
  const Rgb stone[] = {C(38, 38, 48),    C(58, 58, 68),    C(82, 82, 92),    C(108, 106, 114),
                       C(136, 134, 138), C(164, 162, 160), C(194, 190, 182), C(224, 218, 204)};
  const Rgb wood[] = {C(50, 28, 20), C(80, 46, 28), C(112, 70, 40), C(148, 100, 58),
                      C(184, 136, 84)};
  const Rgb glass[] = {C(18, 28, 52), C(34, 54, 86), C(58, 90, 126), C(108, 146, 176),
                       C(192, 214, 228)};
  const Rgb slate[] = {C(36, 40, 60), C(54, 62, 86), C(78, 88, 114), C(108, 120, 148)};
  const Rgb terra[] = {C(98, 40, 28), C(142, 62, 38), C(182, 88, 50), C(214, 126, 76)};
  const Rgb green[] = {C(20, 44, 30), C(34, 72, 42), C(54, 104, 50), C(88, 142, 62),
                       C(138, 180, 86)};
  const Rgb red[] = {C(118, 22, 30), C(174, 38, 42), C(220, 70, 58)};
  const Rgb iron[] = {C(34, 36, 46), C(60, 66, 80), C(104, 112, 128)};
  const Rgb gold[] = {C(196, 136, 40), C(246, 198, 84), C(255, 246, 196)};
  const Rgb blue[] = {C(26, 38, 82), C(42, 62, 122), C(66, 96, 166), C(108, 140, 202)};
  const Rgb teal[] = {C(22, 68, 70), C(34, 100, 96), C(58, 138, 124), C(102, 178, 156)};
  const Rgb pave[] = {C(74, 66, 62), C(102, 92, 86), C(130, 120, 110), C(158, 148, 134),
                      C(188, 178, 160)};
  // Each loop count equals the ramp length palette.h gives for that base, so the ramps sit end to
  // end.
  for (int i = 0; i < 6; ++i) p[kBrick0 + i] = brick[i];
  for (int i = 0; i < 6; ++i) p[kOchre0 + i] = ochre[i];
  for (int i = 0; i < 5; ++i) p[kCool0 + i] = cool[i];
  for (int i = 0; i < 8; ++i) p[kStone0 + i] = stone[i];
  for (int i = 0; i < 5; ++i) p[kWood0 + i] = wood[i];
  for (int i = 0; i < 5; ++i) p[kGlass0 + i] = glass[i];
  p[kGlint0] = C(246, 204, 140);
  p[kGlint0 + 1] = C(255, 240, 204);
  for (int i = 0; i < 4; ++i) p[kSlate0 + i] = slate[i];
  for (int i = 0; i < 4; ++i) p[kTerra0 + i] = terra[i];
  for (int i = 0; i < 5; ++i) p[kGreen0 + i] = green[i];
  for (int i = 0; i < 3; ++i) p[kRed0 + i] = red[i];
  for (int i = 0; i < 3; ++i) p[kIron0 + i] = iron[i];
  for (int i = 0; i < 3; ++i) p[kGold0 + i] = gold[i];
  for (int i = 0; i < 4; ++i) p[kBlue0 + i] = blue[i];
  for (int i = 0; i < 4; ++i) p[kTeal0 + i] = teal[i];
  for (int i = 0; i < 5; ++i) p[kPave0 + i] = pave[i];
  p[kWhite] = C(250, 250, 244);
  p[kOrange] = C(236, 150, 70);
  p[kPink0] = C(214, 88, 136);
  p[kPink0 + 1] = C(248, 160, 186);
  p[kYellow] = C(240, 210, 70);
  p[kPoster] = C(70, 120, 190);
  p[kDarkRed] = C(82, 16, 26);
  return p;
}

std::vector<Rgb> PanelPalette() {
  // Vector position n is DAC 64 + n, the numbering used by the p constants in pictures.cpp.
  return {
      C(14, 14, 30),  // 64 glyph background
      C(28, 32, 56),    C(44, 52, 84),    C(64, 76, 112),
      C(92, 104, 144),                     // 65..68 panel metal
      C(132, 144, 180), C(184, 192, 220),  // 69..70
      C(24, 64, 24),    C(40, 104, 36),   C(72, 152, 48),
      C(136, 204, 80),  // 71..74 greens
      C(240, 160, 40),  C(224, 124, 28),  C(196, 92, 20),
      C(168, 68, 16),                                     // 75..78 gold to copper
      C(132, 48, 12),   C(100, 32, 8),                    // 79..80
      C(120, 120, 136), C(36, 36, 48),    C(76, 76, 96),  // 81..83 greys
      C(255, 252, 220), C(252, 240, 156), C(248, 220, 96),
      C(244, 192, 56),  // 84..87 light gold
      C(88, 12, 20),    C(148, 24, 32),   C(208, 44, 44),
      C(244, 96, 84),                                        // 88..91 reds
      C(252, 164, 152),                                      // 92
      C(32, 112, 208),  C(88, 176, 252),  C(184, 228, 255),  // 93..95 blues
  };
}

}  // namespace tiledraw
