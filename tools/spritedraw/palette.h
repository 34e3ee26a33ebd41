// The sprite palette: DAC entries 0..63, shared by every sprite set.
//
// Colour names are the ones the drawings use; entries 32..63 are the dialogue
// box gradient and are never painted into a sprite.
#pragma once

#include <array>
#include <cstdint>

namespace spritedraw {

enum Colour : uint8_t {
  kClear = 0,  // transparent in a sheet, black on screen
  kInk = 1,    // outline
  kSkinDark = 2,
  kSkin = 3,
  kSkinLight = 4,
  kHairDark = 5,
  kHair = 6,
  kRedDark = 7,
  kRed = 8,
  kRedLight = 9,
  kBlueDark = 10,
  kBlue = 11,
  kYellow = 12,  // also the selected menu line
  kGold = 13,
  kGoldDark = 14,
  kBlueLight = 15,
  kGreenDark = 16,
  kGreen = 17,
  kGreenLight = 18,
  kGreyDark = 19,
  kGrey = 20,
  kGreyLight = 21,
  kWhite = 22,
  kCyan = 23,
  kText = 24,  // text and box frames
  kPurpleDark = 25,
  kPurple = 26,
  kBrownDark = 27,
  kBrown = 28,
  kPink = 29,
  kOrange = 30,
  kCyanLight = 31,
};

constexpr int kPaletteSize = 64;
constexpr int kGradientFirst = 32;

// 8-bit RGB of entries 0..63.
std::array<std::array<uint8_t, 3>, kPaletteSize> SpritePalette();

}  // namespace spritedraw
