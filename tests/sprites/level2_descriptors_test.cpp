// LEVEL2's 25 sprite sets as their manifests describe them, frame by frame:
// frame count, cell, hot spot, draw variants and collision boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/spritegen/sprite_manifest.h"

namespace sprites::test {
namespace {

struct BoxValues {
  int left, top, right, bottom;
};

struct SetValues {
  const char* name;
  int frames;
  int width, height;
  int hotSpotX, hotSpotY;
  int variants;
  std::vector<BoxValues> boxes;
};

spritegen::SpriteManifest Read(const std::string& name, const std::string& program) {
  spritegen::SpriteManifest manifest;
  std::string error;
  EXPECT_TRUE(spritegen::ReadManifest(std::string(QBT_SPRITE_DIR) + "/" + name + ".txt", program,
                                      manifest, error))
      << error;
  return manifest;
}

TEST(Level2SpriteSets, ManifestsDescribeEverySet) {
  const SetValues sets[] = {
      {"SkateboarderSprites",
       6,
       32,
       37,
       16,
       36,
       2,
       {{0, 2, 31, 36},
        {0, 1, 31, 36},
        {0, 0, 31, 36},
        {0, 0, 31, 36},
        {0, 1, 31, 36},
        {0, 2, 31, 36}}},
      {"LocomotiveSprites",
       4,
       16,
       23,
       8,
       22,
       4,
       {{0, 0, 15, 22}, {0, 0, 15, 22}, {0, 0, 15, 22}, {0, 0, 15, 22}}},
      {"SplashSprites",
       6,
       8,
       9,
       4,
       8,
       1,
       {{0, 0, 7, 8}, {1, 0, 7, 8}, {1, 1, 7, 7}, {1, 3, 7, 5}, {1, 3, 6, 6}, {2, 2, 6, 7}}},
      {"FaceBallBSprites",
       4,
       15,
       15,
       7,
       14,
       4,
       {{0, 0, 14, 14}, {0, 0, 14, 14}, {0, 0, 14, 14}, {0, 0, 14, 14}}},
      {"FaceBallASprites",
       4,
       15,
       15,
       7,
       14,
       4,
       {{0, 0, 14, 14}, {0, 0, 14, 14}, {0, 0, 14, 14}, {0, 0, 14, 14}}},
      {"HydrantSprites", 1, 16, 24, 8, 23, 1, {{0, 0, 15, 23}}},
      {"JugglingBallsSprites",
       12,
       24,
       27,
       10,
       26,
       2,
       {{3, 5, 17, 26},
        {0, 5, 15, 24},
        {1, 8, 16, 19},
        {2, 10, 16, 19},
        {1, 6, 16, 23},
        {5, 3, 17, 21},
        {8, 0, 21, 21},
        {9, 3, 23, 20},
        {8, 8, 22, 18},
        {8, 6, 23, 16},
        {8, 4, 23, 20},
        {6, 4, 20, 24}}},
      {"MarketStallSprites", 1, 47, 45, 23, 44, 1, {{0, 0, 46, 44}}},
      {"FountainSprites", 3, 31, 46, 15, 45, 1, {{0, 0, 30, 45}, {0, 0, 29, 45}, {1, 2, 30, 45}}},
      {"FruitSprites", 1, 15, 14, 7, 13, 1, {{0, 0, 14, 13}}},
      {"SmallBottleSprites", 1, 7, 11, 3, 11, 1, {{0, 0, 6, 10}}},
      {"DotSprites", 1, 4, 4, 2, 3, 1, {{0, 0, 3, 3}}},
      {"SeatedDogSprites",
       8,
       23,
       26,
       10,
       25,
       1,
       {{2, 0, 17, 25},
        {3, 0, 18, 25},
        {5, 0, 20, 25},
        {7, 0, 22, 25},
        {5, 0, 20, 25},
        {4, 0, 19, 25},
        {2, 0, 17, 25},
        {0, 0, 15, 25}}},
      {"PennantSprites",
       12,
       16,
       25,
       8,
       24,
       2,
       {{0, 0, 15, 24},
        {0, 1, 15, 22},
        {0, 3, 15, 21},
        {0, 4, 15, 19},
        {0, 6, 15, 18},
        {0, 8, 15, 16},
        {0, 10, 15, 14},
        {0, 8, 15, 16},
        {0, 6, 15, 18},
        {0, 5, 15, 20},
        {0, 3, 15, 21},
        {0, 2, 15, 23}}},
      {"AntSprites",
       4,
       16,
       15,
       8,
       13,
       4,
       {{0, 0, 15, 12}, {0, 2, 15, 13}, {0, 1, 15, 13}, {0, 3, 15, 14}}},
      {"SpinningTileSprites",
       10,
       16,
       16,
       8,
       15,
       2,
       {{0, 0, 15, 15},
        {0, 0, 14, 15},
        {0, 0, 13, 15},
        {1, 0, 11, 15},
        {2, 0, 9, 15},
        {6, 0, 9, 15},
        {4, 0, 11, 15},
        {3, 0, 13, 15},
        {1, 0, 14, 15},
        {0, 0, 14, 15}}},
      {"ManInHatSprites",
       14,
       32,
       32,
       21,
       31,
       1,
       {{12, 0, 29, 31},
        {10, 0, 27, 31},
        {7, 0, 27, 31},
        {5, 0, 26, 31},
        {3, 0, 26, 31},
        {2, 0, 24, 31},
        {0, 0, 20, 31},
        {2, 0, 19, 31},
        {4, 0, 21, 31},
        {4, 0, 24, 31},
        {5, 0, 26, 31},
        {5, 0, 28, 31},
        {7, 0, 29, 31},
        {11, 0, 31, 31}}},
      {"WomanSprites",
       12,
       25,
       32,
       8,
       31,
       1,
       {{0, 0, 15, 31},
        {1, 0, 16, 31},
        {3, 0, 18, 31},
        {6, 0, 20, 31},
        {8, 0, 22, 31},
        {10, 0, 24, 31},
        {9, 0, 24, 31},
        {8, 0, 23, 31},
        {6, 0, 21, 31},
        {4, 0, 18, 31},
        {2, 0, 16, 31},
        {0, 0, 14, 31}}},
      {"SpiderSprites",
       12,
       18,
       24,
       9,
       23,
       2,
       {{3, 0, 14, 23},
        {3, 0, 15, 23},
        {3, 0, 16, 23},
        {3, 0, 17, 23},
        {3, 0, 16, 23},
        {3, 0, 15, 23},
        {3, 0, 14, 23},
        {2, 0, 14, 23},
        {0, 0, 14, 23},
        {1, 0, 14, 23},
        {2, 0, 14, 23},
        {3, 0, 14, 23}}},
      {"FlappingBirdSprites",
       6,
       16,
       22,
       8,
       20,
       2,
       {{0, 1, 15, 21},
        {0, 5, 15, 16},
        {0, 9, 15, 12},
        {0, 7, 15, 13},
        {0, 5, 15, 16},
        {0, 0, 15, 20}}},
      {"DrippingBucketSprites",
       4,
       16,
       26,
       8,
       19,
       1,
       {{0, 0, 15, 19}, {0, 0, 15, 22}, {0, 0, 15, 25}, {0, 0, 15, 19}}},
      {"DropSprites", 1, 5, 7, 0, -2, 1, {{0, 0, 4, 6}}},
      {"SmallOrbSprites", 3, 15, 15, 7, 14, 2, {{0, 0, 14, 14}, {1, 0, 13, 14}, {0, 1, 14, 13}}},
      {"ScissorsSprites", 2, 16, 19, 8, 18, 1, {{0, 4, 15, 18}, {2, 0, 13, 18}}},
      {"PogoManSprites",
       6,
       18,
       47,
       9,
       46,
       2,
       {{2, 0, 17, 46},
        {2, 1, 17, 36},
        {2, 2, 17, 29},
        {0, 0, 15, 46},
        {0, 1, 15, 36},
        {0, 2, 15, 29}}},
  };
  for (const SetValues& s : sets) {
    SCOPED_TRACE(s.name);
    const spritegen::SpriteManifest m = Read(s.name, "level2");
    EXPECT_EQ(m.frames, s.frames);
    EXPECT_EQ(m.width, s.width);
    EXPECT_EQ(m.height, s.height);
    EXPECT_EQ(m.hotSpotX, s.hotSpotX);
    EXPECT_EQ(m.hotSpotY, s.hotSpotY);
    ASSERT_EQ(m.variants.size(), s.boxes.size());
    ASSERT_EQ(m.boxes.size(), s.boxes.size());
    for (size_t f = 0; f < s.boxes.size(); ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      EXPECT_EQ(m.variants[f], s.variants);
      EXPECT_EQ(m.boxes[f].left, s.boxes[f].left);
      EXPECT_EQ(m.boxes[f].top, s.boxes[f].top);
      EXPECT_EQ(m.boxes[f].right, s.boxes[f].right);
      EXPECT_EQ(m.boxes[f].bottom, s.boxes[f].bottom);
    }
  }
}

// One image, two descriptors: LEVEL1 hangs the small bottle one row higher.
TEST(Level2SpriteSets, SmallBottleHotSpotDiffersInLevel1Only) {
  EXPECT_EQ(Read("SmallBottleSprites", "level2").hotSpotY, 11);
  EXPECT_EQ(Read("SmallBottleSprites", "level6").hotSpotY, 11);
  EXPECT_EQ(Read("SmallBottleSprites", "level1").hotSpotY, 10);
}

}  // namespace
}  // namespace sprites::test
