// The committed sprite sheets: one row of frames of the set's cell size,
// drawn only in the sprite colours, and no frame left empty by mistake.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/common/png_image.h"

namespace {

// Expected cell size and frame count of one committed sheet.
struct SheetCase {
  const char* name;
  int width;
  int height;
  int frames;
};

// Each sheet must be exactly width × frames pixels wide and height pixels tall, with its frames
// side by side in one row.
const SheetCase kSheets[] = {
    {"HeroSprites", 58, 33, 55},
    {"SparkDSprites", 5, 5, 5},
    {"SparkCSprites", 5, 5, 5},
    {"SparkBSprites", 5, 5, 5},
    {"SparkASprites", 5, 5, 5},
    {"StenchalizerSprites", 16, 12, 1},
    {"SuperjumpSprites", 15, 12, 1},
    {"PowersneezeSprites", 13, 15, 1},
    {"MagnetofluctSprites", 12, 9, 1},
    {"MegahonkSprites", 15, 15, 1},
    {"QuestionMarkSprites", 15, 21, 20},
    {"HealthOrbSprites", 15, 15, 20},
    {"EnergyBallSprites", 16, 16, 16},
    {"JobCapsuleSprites", 16, 64, 10},
    {"CoinSprites", 15, 15, 10},
    {"ShotSprites", 11, 12, 8},
    {"PuffSprites", 32, 32, 16},
    {"StarBurstSprites", 31, 22, 9},
    {"ShopSignSprites", 32, 14, 1},
    {"HourglassSprites", 14, 25, 6},
    {"BusStopSprites", 32, 39, 1},
    {"ExclamationSprites", 17, 34, 14},
    {"SquareSignSprites", 15, 14, 1},
    {"InvisibleSprites", 2, 2, 1},
    {"ToBusStopSignSprites", 32, 17, 1},
    {"SkateboarderSprites", 32, 37, 6},
    {"LocomotiveSprites", 16, 23, 4},
    {"SplashSprites", 8, 9, 6},
    {"FaceBallBSprites", 15, 15, 4},
    {"FaceBallASprites", 15, 15, 4},
    {"HydrantSprites", 16, 24, 1},
    {"JugglingBallsSprites", 24, 27, 12},
    {"MarketStallSprites", 47, 45, 1},
    {"FountainSprites", 31, 46, 3},
    {"FruitSprites", 15, 14, 1},
    {"SmallBottleSprites", 7, 11, 1},
    {"DotSprites", 4, 4, 1},
    {"SeatedDogSprites", 23, 26, 8},
    {"PennantSprites", 16, 25, 12},
    {"AntSprites", 16, 15, 4},
    {"SpinningTileSprites", 16, 16, 10},
    {"ManInHatSprites", 32, 32, 14},
    {"WomanSprites", 25, 32, 12},
    {"SpiderSprites", 18, 24, 12},
    {"FlappingBirdSprites", 16, 22, 6},
    {"DrippingBucketSprites", 16, 26, 4},
    {"DropSprites", 5, 7, 1},
    {"SmallOrbSprites", 15, 15, 3},
    {"ScissorsSprites", 16, 19, 2},
    {"PogoManSprites", 18, 47, 6},
    // The suburb street's sets.
    {"TripodSignSprites", 16, 30, 1},
    {"DiscSignSprites", 16, 36, 1},
    {"PottedPlantSprites", 14, 18, 1},
    {"MugSprites", 12, 8, 1},
    {"SatchelSprites", 15, 11, 1},
    {"PointedHatSprites", 15, 12, 1},
    {"AlarmClockSprites", 16, 20, 1},
    {"ShoppingBagSprites", 15, 16, 1},
    {"WarningTriangleSprites", 16, 15, 1},
    {"PelletSprites", 5, 5, 1},
    // The harbour street's and the waterworks street's own sets.
    {"DropSplashSprites", 16, 8, 3},
    {"UnicycleSprites", 14, 25, 12},
    {"WaterJetSprites", 32, 47, 4},
    {"FlyingPaperSprites", 16, 18, 8},
    {"LocomotiveBSprites", 16, 23, 4},
    {"TumblingPlaneSprites", 38, 38, 8},
    {"CanSprites", 8, 16, 1},
    {"BottleSprites", 8, 20, 1},
    {"BallPyramidSprites", 32, 27, 1},
    {"PinkBallSprites", 16, 15, 8},
    {"CameraTripodSprites", 16, 32, 1},
    {"ClubAndBirdSprites", 20, 25, 12},
    {"PatternBallSprites", 15, 15, 1},
    {"UnicycleBucketSprites", 16, 31, 16},
    {"ManInHatBSprites", 33, 32, 14},
    {"WomanBSprites", 27, 32, 12},
    {"ApeSprites", 35, 27, 5},
    {"CritterSprites", 19, 13, 4},
    {"DropCreatureSprites", 35, 30, 8},
};

// Sheets are read from the source tree, not from QBT_SPRITE_DIR.
std::string SheetPath(const char* name) {
  return std::string(QBT_SOURCE_DIR) + "/assets/sprites/" + name + ".png";
}

// Counts the non-zero pixels in one frame's columns, treating index 0 as empty. For example, frame
// 2 of a sheet with 15-pixel cells covers x = 30..44.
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
    // The highest palette index used anywhere in the sheet: sprites may use only indices 0..31.
    int highest = 0;
    for (uint8_t p : image.pixels) highest = std::max<int>(highest, p);
    EXPECT_LE(highest, 31) << "colours above 31 are not sprite colours";
    // When the width is wrong, frame slices would not line up with the cells, so the per-frame
    // checks are skipped.
    if (image.width != c.width * c.frames) continue;
    // InvisibleSprites must be wholly empty, and every frame of every other sheet must have at
    // least one pixel.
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

// The first 32 palette entries of each sheet must equal those of assets/pictures/a.png, which must
// carry at least 64 entries.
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
  // Frame numbers are from the hero sheet (frames 16..24 and 45..54), with l, t, r, b in the 58×33
  // cell.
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
    // The cell size is written here rather than read from kSheets. A pixel counts as outside when
    // it lies more than one pixel beyond the box: for frame 16, x = 18 passes and x = 17 counts.
    for (int y = 0; y < 33; ++y)
      for (int x = 0; x < 58; ++x)
        if (image.at(b.frame * 58 + x, y) &&
            (x < b.l - 1 || x > b.r + 1 || y < b.t - 1 || y > b.b + 1))
          ++outside;
    EXPECT_EQ(outside, 0);
  }
}

// The street sets: each frame's drawing lies inside the collision box its
// manifest gives (a pixel of slack), so that what hurts is what shows. The
// sets whose box is only a core of the figure (the pointed hat, the scooter
// rider) are left out.
TEST(SpriteSheets, StreetFiguresLieInTheirManifestBoxes) {
  // Sets checked against their own manifest boxes. The hero and the pointed hat are not in this
  // list.
  const char* sets[] = {
      "SkateboarderSprites", "LocomotiveSprites", "SplashSprites", "FaceBallBSprites",
      "FaceBallASprites", "HydrantSprites", "JugglingBallsSprites", "MarketStallSprites",
      "FountainSprites", "FruitSprites", "SmallBottleSprites", "DotSprites", "SeatedDogSprites",
      "PennantSprites", "AntSprites", "SpinningTileSprites", "ManInHatSprites", "WomanSprites",
      "SpiderSprites", "FlappingBirdSprites", "DrippingBucketSprites", "DropSprites",
      "SmallOrbSprites", "ScissorsSprites", "PogoManSprites",
      // The suburb street's.
      "TripodSignSprites", "DiscSignSprites", "PottedPlantSprites", "MugSprites", "SatchelSprites",
      "AlarmClockSprites", "ShoppingBagSprites", "WarningTriangleSprites", "PelletSprites",
      // The harbour street's and the waterworks street's own sets.
      "DropSplashSprites", "UnicycleSprites", "WaterJetSprites", "FlyingPaperSprites",
      "LocomotiveBSprites", "TumblingPlaneSprites", "CanSprites", "BottleSprites",
      "BallPyramidSprites", "PinkBallSprites", "CameraTripodSprites", "ClubAndBirdSprites",
      "PatternBallSprites", "UnicycleBucketSprites", "ManInHatBSprites", "WomanBSprites",
      "ApeSprites", "CritterSprites", "DropCreatureSprites"};
  for (const char* name : sets) {
    SCOPED_TRACE(name);
    std::ifstream in(std::string(QBT_SOURCE_DIR) + "/assets/sprites/" + name + ".txt");
    ASSERT_TRUE(in) << "no manifest";
    int w = 0, h = 0;
    struct Box {
      int frame, l, t, r, b;
    };
    std::vector<Box> boxes;
    std::string line;
    // Only "cell W H" lines and "box FRAME l t r b" lines are read, and every other line is
    // ignored. A box line that fails to yield all five values is dropped.
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string key;
      words >> key;
      if (key == "cell") words >> w >> h;
      // "box FRAME l t r b", FRAME a number or "all".
      std::string frame;
      Box b{};
      if (key == "box" && words >> frame >> b.l >> b.t >> b.r >> b.b) {
        b.frame = frame == "all" ? -1 : std::stoi(frame);
        boxes.push_back(b);
      }
    }
    tools::IndexedImage image;
    std::string error;
    ASSERT_TRUE(tools::ReadIndexedPng(SheetPath(name), image, error)) << error;
    ASSERT_GT(w, 0);
    // The frame count comes from the sheet's width divided by the manifest's cell width, not from
    // the manifest's own frame count.
    const int frames = image.width / w;
    // A lone "all" box is copied once per frame and the copies are renumbered 0..frames-1. A
    // one-frame set such as CanSprites needs no copy and just becomes frame 0.
    if (boxes.size() == 1 && boxes[0].frame < 0) {
      for (int f = 1; f < frames; ++f) boxes.push_back(boxes[0]);
      for (int f = 0; f < frames; ++f) boxes[static_cast<size_t>(f)].frame = f;
    }
    // Otherwise the manifest must list exactly one box per frame. Each box is checked against the
    // frame number it names.
    ASSERT_EQ(static_cast<size_t>(frames), boxes.size());
    for (const Box& b : boxes) {
      SCOPED_TRACE(b.frame);
      int outside = 0;
      // The same one-pixel slack as for the hero's hurt frames, applied over the manifest's cell
      // size.
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (image.at(b.frame * w + x, y) &&
              (x < b.l - 1 || x > b.r + 1 || y < b.t - 1 || y > b.b + 1))
            ++outside;
      EXPECT_EQ(outside, 0);
    }
  }
}

}  // namespace
