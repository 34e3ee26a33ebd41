// The committed sprite sheets: one row of frames of the set's cell size,
// drawn only in the sprite colours, and no frame left empty by mistake.

#include <gtest/gtest.h>

#include <string>

#include "tools/common/png_image.h"

namespace {

struct SheetCase {
  const char* name;
  int width;
  int height;
  int frames;
};

const SheetCase kSheets[] = {
    {"HeroSprites", 58, 33, 55},         {"SparkDSprites", 5, 5, 5},
    {"SparkCSprites", 5, 5, 5},          {"SparkBSprites", 5, 5, 5},
    {"SparkASprites", 5, 5, 5},          {"StenchalizerSprites", 16, 12, 1},
    {"SuperjumpSprites", 15, 12, 1},     {"PowersneezeSprites", 13, 15, 1},
    {"MagnetofluctSprites", 12, 9, 1},   {"MegahonkSprites", 15, 15, 1},
    {"QuestionMarkSprites", 15, 21, 20}, {"HealthOrbSprites", 15, 15, 20},
    {"EnergyBallSprites", 16, 16, 16},   {"JobCapsuleSprites", 16, 64, 10},
    {"CoinSprites", 15, 15, 10},         {"ShotSprites", 11, 12, 8},
    {"PuffSprites", 32, 32, 16},         {"StarBurstSprites", 31, 22, 9},
    {"ShopSignSprites", 32, 14, 1},      {"HourglassSprites", 14, 25, 6},
    {"BusStopSprites", 32, 39, 1},       {"ExclamationSprites", 17, 34, 14},
    {"SquareSignSprites", 15, 14, 1},    {"InvisibleSprites", 2, 2, 1},
    {"ToBusStopSignSprites", 32, 17, 1},
};

std::string SheetPath(const char* name) {
  return std::string(QBT_SOURCE_DIR) + "/assets/sprites/" + name + ".png";
}

int OpaqueInFrame(const tools::IndexedImage& image, int frame, int width) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < width; ++x) n += image.at(frame * width + x, y) != 0;
  return n;
}

TEST(SpriteSheets, EverySheetHasItsSetsCellsAndOnlySpriteColours) {
  for (const SheetCase& c : kSheets) {
    SCOPED_TRACE(c.name);
    tools::IndexedImage image;
    std::string error;
    ASSERT_TRUE(tools::ReadIndexedPng(SheetPath(c.name), image, error)) << error;
    EXPECT_EQ(image.width, c.width * c.frames);
    EXPECT_EQ(image.height, c.height);
    int highest = 0;
    for (uint8_t p : image.pixels) highest = std::max<int>(highest, p);
    EXPECT_LE(highest, 31) << "colours above 31 are not sprite colours";
    if (image.width != c.width * c.frames) continue;
    const bool invisible = std::string(c.name) == "InvisibleSprites";
    for (int f = 0; f < c.frames; ++f) {
      SCOPED_TRACE(f);
      if (invisible)
        EXPECT_EQ(OpaqueInFrame(image, f, c.width), 0);
      else
        EXPECT_GT(OpaqueInFrame(image, f, c.width), 0);
    }
  }
}

TEST(SpriteSheets, SheetsCarryTheSpritePalette) {
  tools::IndexedImage palette, sheet;
  std::string error;
  ASSERT_TRUE(
      tools::ReadIndexedPng(std::string(QBT_SOURCE_DIR) + "/assets/pictures/a.png", palette, error))
      << error;
  ASSERT_GE(palette.palette.size(), 64u);
  for (const SheetCase& c : kSheets) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(tools::ReadIndexedPng(SheetPath(c.name), sheet, error)) << error;
    ASSERT_GE(sheet.palette.size(), 32u);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(sheet.palette[i], palette.palette[i]) << "entry " << i;
  }
}

// The hurt frames' boxes are the whole figure: the drawing may not stray
// more than a pixel outside them, or the hero would be hit where he is not.
TEST(SpriteSheets, HurtFiguresLieInTheirBoxes) {
  struct Box {
    int frame, l, t, r, b;
  };
  const Box boxes[] = {
      {45, 13, 1, 35, 32},  {16, 19, 1, 50, 32},  {17, 21, 1, 52, 32}, {18, 21, 2, 52, 25},
      {19, 23, 0, 54, 26},  {20, 24, 2, 55, 27},  {21, 25, 7, 56, 32}, {22, 28, 13, 57, 32},
      {23, 26, 13, 57, 32}, {24, 26, 19, 57, 32}, {46, 7, 1, 38, 32},  {47, 4, 1, 35, 32},
      {48, 4, 2, 35, 25},   {49, 3, 0, 34, 26},   {50, 2, 2, 33, 27},  {51, 1, 7, 32, 32},
      {52, 0, 13, 29, 32},  {53, 0, 13, 31, 32},  {54, 0, 19, 31, 32},
  };
  tools::IndexedImage image;
  std::string error;
  ASSERT_TRUE(tools::ReadIndexedPng(SheetPath("HeroSprites"), image, error)) << error;
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.frame);
    int outside = 0;
    for (int y = 0; y < 33; ++y)
      for (int x = 0; x < 58; ++x)
        if (image.at(b.frame * 58 + x, y) &&
            (x < b.l - 1 || x > b.r + 1 || y < b.t - 1 || y > b.b + 1))
          ++outside;
    EXPECT_EQ(outside, 0);
  }
}

}  // namespace
