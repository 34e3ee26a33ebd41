// The level programs' own sprite sets as their manifests describe them, frame
// by frame: frame count, cell, hot spot, draw variants and collision boxes,
// each as the program that links the set reads it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/common/png_image.h"
#include "tools/spritegen/sprite_file.h"
#include "tools/spritegen/sprite_manifest.h"
#include "tools/spritegen/sprite_set.h"

namespace sprites::test {
namespace {

// Collision box corners as the manifest stores them. Right and bottom are inclusive: a 16-wide
// cell spans 0 to 15. Values may lie outside the cell, as SquareSignSprites' top of -15 and bottom
// of 73 show.
struct BoxValues {
  int left, top, right, bottom;
};

// One expected row per set. Variants is a single value that every frame of the set must carry, and
// boxes holds one entry per frame, so its length is also the expected number of per-frame entries
// in the manifest.
struct SetValues {
  const char* name;
  int frames;
  int width, height;
  int hotSpotX, hotSpotY;
  int variants;
  std::vector<BoxValues> boxes;
};

// Reads QBT_SPRITE_DIR/name.txt as `program` links it, so one name can yield different values per
// program. A failed read is only an EXPECT failure, and the manifest that comes back is then
// compared field by field and shows the mismatch.
spritegen::SpriteManifest Read(const std::string& name, const std::string& program) {
  spritegen::SpriteManifest manifest;
  std::string error;
  EXPECT_TRUE(spritegen::ReadManifest(std::string(QBT_SPRITE_DIR) + "/" + name + ".txt", program,
                                      manifest, error))
      << error;
  return manifest;
}

// Every set of the table against its manifest as `program` links it.
template <size_t N>
void ExpectManifests(const std::string& program, const SetValues (&sets)[N]) {
  // A SCOPED_TRACE per set, and one per frame below it, names the set and frame in every failure
  // message.
  for (const SetValues& s : sets) {
    SCOPED_TRACE(s.name);
    const spritegen::SpriteManifest m = Read(s.name, program);
    // The frame count is checked on its own, against the manifest's count field. The per-frame
    // arrays are checked against the table's box count.
    EXPECT_EQ(m.frames, s.frames);
    EXPECT_EQ(m.width, s.width);
    EXPECT_EQ(m.height, s.height);
    EXPECT_EQ(m.hotSpotX, s.hotSpotX);
    EXPECT_EQ(m.hotSpotY, s.hotSpotY);
    // An ASSERT inside this void helper returns from the helper only, so a size mismatch skips
    // every later set in the table rather than ending the whole run.
    ASSERT_EQ(m.variants.size(), s.boxes.size());
    ASSERT_EQ(m.boxes.size(), s.boxes.size());
    for (size_t f = 0; f < s.boxes.size(); ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      // Every frame of a set must carry the set's one variants value, whether 1, 2 or 4 as the
      // tables use.
      EXPECT_EQ(m.variants[f], s.variants);
      EXPECT_EQ(m.boxes[f].left, s.boxes[f].left);
      EXPECT_EQ(m.boxes[f].top, s.boxes[f].top);
      EXPECT_EQ(m.boxes[f].right, s.boxes[f].right);
      EXPECT_EQ(m.boxes[f].bottom, s.boxes[f].bottom);
    }
  }
}

// LEVEL2 links these sets. DropSprites is the odd row: its hot spot of (0, -2) lies above the
// cell. Most other hot spots sit at mid-width on the bottom row or near it.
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
  // `sets` is a fixed array, so the template takes its length N without a separate count.
  ExpectManifests("level2", sets);
}

// LEVEL1's 31 level sets (the hydrant and the small bottle as LEVEL1 links
// them) and the three engine-range sets of its errands and hidden coins.
TEST(Level1SpriteSets, ManifestsDescribeEverySet) {
  // Each row follows the order name, frames, width, height, hot spot x, hot spot y, variants, then
  // one box per frame. Here the rows are read with "level1", so SmallBottleSprites carries
  // LEVEL1's hot spot of row 10.
  const SetValues sets[] = {
      {"TripodSignSprites", 1, 16, 30, 7, 30, 1, {{0, 0, 15, 29}}},
      {"DiscSignSprites", 1, 16, 36, 8, 35, 1, {{0, 0, 15, 35}}},
      {"PottedPlantSprites", 1, 14, 18, 7, 17, 1, {{0, 0, 13, 17}}},
      {"MugSprites", 1, 12, 8, 6, 7, 1, {{0, 0, 11, 7}}},
      {"SatchelSprites", 1, 15, 11, 7, 10, 1, {{0, 0, 14, 10}}},
      {"PointedHatSprites", 1, 15, 12, 7, 11, 4, {{6, 6, 10, 10}}},
      {"ScooterRiderSprites", 1, 29, 35, 14, 34, 2, {{6, 6, 23, 27}}},
      {"BirdSprites", 2, 16, 21, 8, 17, 4, {{0, 0, 15, 14}, {0, 7, 15, 20}}},
      {"CraneCarSprites", 3, 30, 31, 15, 30, 2, {{0, 0, 29, 30}, {0, 3, 29, 30}, {0, 0, 29, 30}}},
      {"SpinningClubSprites",
       8,
       19,
       18,
       11,
       10,
       2,
       {{3, 6, 18, 10},
        {4, 3, 15, 15},
        {7, 2, 11, 17},
        {3, 3, 14, 15},
        {0, 6, 15, 10},
        {2, 2, 14, 13},
        {7, 0, 11, 15},
        {4, 2, 16, 13}}},
      {"CritterBSprites",
       4,
       17,
       13,
       8,
       12,
       4,
       {{1, 1, 15, 12}, {0, 0, 15, 12}, {1, 1, 15, 12}, {1, 0, 16, 12}}},
      {"AlarmClockSprites", 1, 16, 20, 8, 19, 4, {{0, 0, 15, 19}}},
      {"FlySprites", 2, 16, 14, 8, 12, 4, {{0, 0, 15, 12}, {0, 2, 15, 13}}},
      {"TumblingPlaneBSprites",
       8,
       35,
       35,
       17,
       33,
       2,
       {{2, 16, 31, 33},
        {0, 10, 26, 33},
        {1, 3, 18, 32},
        {2, 0, 25, 26},
        {2, 0, 31, 17},
        {8, 1, 34, 24},
        {17, 1, 34, 30},
        {10, 8, 33, 34}}},
      {"SmallBottleSprites", 1, 7, 11, 3, 10, 1, {{0, 0, 6, 10}}},
      {"WalkingLadySprites",
       14,
       42,
       32,
       21,
       31,
       1,
       {{12, 0, 29, 31},
        {9, 0, 29, 31},
        {7, 0, 28, 31},
        {5, 0, 28, 31},
        {4, 0, 26, 31},
        {2, 0, 22, 31},
        {0, 0, 17, 31},
        {12, 0, 29, 31},
        {12, 0, 32, 31},
        {13, 0, 34, 31},
        {13, 0, 36, 31},
        {15, 0, 37, 31},
        {19, 0, 39, 31},
        {24, 0, 41, 31}}},
      {"SparkingCreatureSprites",
       8,
       26,
       26,
       13,
       25,
       1,
       {{5, 0, 20, 25},
        {6, 0, 21, 25},
        {8, 0, 23, 25},
        {10, 0, 25, 25},
        {5, 0, 20, 25},
        {4, 0, 19, 25},
        {2, 0, 17, 25},
        {0, 0, 15, 25}}},
      {"ColourBlockSprites",
       5,
       16,
       16,
       8,
       15,
       1,
       {{0, 0, 15, 15}, {0, 2, 15, 15}, {0, 6, 15, 13}, {0, 4, 15, 11}, {0, 1, 15, 14}}},
      {"ShoppingBagSprites", 1, 15, 16, 7, 15, 1, {{0, 0, 14, 15}}},
      {"WarningTriangleSprites", 1, 16, 15, 8, 14, 4, {{0, 0, 15, 14}}},
      {"InsectSprites",
       4,
       20,
       16,
       8,
       15,
       4,
       {{4, 0, 16, 15}, {4, 0, 19, 15}, {3, 0, 15, 15}, {0, 0, 15, 15}}},
      {"HydrantSprites", 1, 16, 24, 8, 23, 1, {{0, 0, 15, 23}}},
      {"TractorSprites", 2, 33, 37, 17, 35, 2, {{0, 0, 31, 36}, {1, 0, 32, 36}}},
      {"StripedHatManSprites",
       7,
       32,
       32,
       22,
       31,
       4,
       {{12, 0, 31, 31},
        {10, 0, 30, 31},
        {8, 0, 29, 31},
        {6, 0, 29, 31},
        {4, 0, 27, 31},
        {2, 0, 23, 31},
        {0, 0, 19, 31}}},
      {"JackInTheBoxSprites",
       3,
       16,
       30,
       8,
       30,
       1,
       {{4, 17, 12, 29}, {0, 3, 15, 29}, {0, 0, 15, 29}}},
      {"TyreSprites",
       7,
       16,
       17,
       8,
       15,
       2,
       {{0, 2, 15, 15},
        {0, 1, 15, 16},
        {0, 0, 15, 15},
        {0, 0, 15, 15},
        {0, 1, 15, 16},
        {0, 1, 15, 16},
        {0, 1, 15, 16}}},
      {"DogSprites",
       16,
       44,
       22,
       22,
       21,
       2,
       {{14, 0, 29, 21},
        {16, 0, 31, 21},
        {18, 0, 33, 21},
        {20, 0, 35, 21},
        {22, 0, 37, 21},
        {24, 0, 39, 21},
        {26, 0, 41, 21},
        {28, 0, 43, 21},
        {14, 0, 29, 21},
        {12, 0, 27, 21},
        {10, 0, 25, 21},
        {8, 0, 23, 21},
        {6, 0, 21, 21},
        {4, 0, 19, 21},
        {2, 0, 17, 21},
        {0, 0, 15, 21}}},
      {"BeetleSprites",
       6,
       16,
       16,
       8,
       15,
       1,
       {{2, 0, 13, 15},
        {1, 0, 13, 15},
        {0, 0, 14, 15},
        {1, 0, 15, 15},
        {2, 0, 14, 15},
        {2, 0, 13, 15}}},
      {"FrisbeeSprites",
       8,
       17,
       10,
       8,
       8,
       2,
       {{0, 0, 15, 8},
        {0, 0, 15, 8},
        {1, 0, 16, 8},
        {1, 0, 15, 8},
        {2, 0, 13, 9},
        {0, 0, 15, 8},
        {0, 0, 15, 8},
        {0, 0, 15, 8}}},
      {"HummingbirdSprites",
       4,
       16,
       19,
       8,
       21,
       4,
       {{0, 2, 15, 18}, {0, 3, 15, 12}, {0, 3, 15, 13}, {0, 0, 15, 14}}},
      {"PelletSprites", 1, 5, 5, 2, 4, 1, {{0, 0, 4, 4}}},
      {"ExclamationSprites",
       14,
       17,
       34,
       9,
       33,
       1,
       {{6, 28, 11, 33},
        {5, 24, 11, 30},
        {4, 18, 11, 25},
        {4, 12, 12, 20},
        {2, 8, 14, 19},
        {1, 5, 16, 19},
        {1, 0, 16, 19},
        {1, 2, 16, 19},
        {0, 2, 15, 20},
        {1, 2, 16, 20},
        {1, 2, 16, 19},
        {3, 2, 15, 16},
        {4, 3, 16, 14},
        {5, 4, 16, 13}}},
      {"SquareSignSprites", 1, 15, 14, 7, 13, 1, {{0, -15, 14, 73}}},
      {"InvisibleSprites", 1, 2, 2, 0, 0, 1, {{0, 0, 1, 1}}},

  };
  // InvisibleSprites, a 2 by 2 cell with its hot spot at (0, 0), and SquareSignSprites, whose box
  // reaches far past its 14-row cell, both pass as the manifest gives them.
  ExpectManifests("level1", sets);
}

// One image, two descriptors: LEVEL1 hangs the small bottle one row higher.
TEST(Level2SpriteSets, SmallBottleHotSpotDiffersInLevel1Only) {
  // LEVEL2 and LEVEL6 read the same descriptor, so only LEVEL1's row differs, by one.
  EXPECT_EQ(Read("SmallBottleSprites", "level2").hotSpotY, 11);
  EXPECT_EQ(Read("SmallBottleSprites", "level6").hotSpotY, 11);
  EXPECT_EQ(Read("SmallBottleSprites", "level1").hotSpotY, 10);
}

// The latch blocks of every set a program links, compiled from the committed
// sheets, still end below the hand-over bytes when the level file brings
// the most tile groups a level may have; one request per frame.
TEST(LevelSpriteSets, LatchBlocksFitBesideTheLargestLevelFile) {
  // Requests is the number of latch placements expected, one per frame, summed over every set the
  // listing names.
  struct Case {
    const char* program;
    size_t requests;
  };
  const Case cases[] = {{"level1", 325}, {"level2", 335}};
  // The sprite file writer needs a 320 by 32 panel. Its pixels are all colour 0 here, since only
  // the placement count is checked.
  tools::IndexedImage panel;
  panel.width = 320;
  panel.height = 32;
  panel.pixels.assign(320 * 32, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    // The listing sits beside the sprite directory. If it will not open, the ASSERT ends the whole
    // run, not just this program's case.
    std::ifstream listing(std::string(QBT_SPRITE_DIR) + "/../programs/" + c.program + ".sets");
    ASSERT_TRUE(listing);
    std::vector<spritegen::CompiledSet> sets;
    std::string line, error;
    while (std::getline(listing, line)) {
      std::istringstream words(line);
      std::string name;
      // Blank lines fail the read and lines starting with '#' are comments. Only a line's first
      // word is used as the set's name.
      if (!(words >> name) || name[0] == '#') continue;
      SCOPED_TRACE(name);
      tools::IndexedImage sheet;
      ASSERT_TRUE(
          tools::ReadIndexedPng(std::string(QBT_SPRITE_DIR) + "/" + name + ".png", sheet, error))
          << error;
      // The manifest is read as this program links it, so shared sets such as SmallBottleSprites
      // take the program's own values.
      const spritegen::SpriteManifest manifest = Read(name, c.program);
      std::vector<spritegen::FrameImage> frames;
      // A sheet that will not cut ends the run here. An ASSERT leaves the function, so later
      // programs are not checked either.
      ASSERT_TRUE(spritegen::CutSheet(sheet, manifest, frames, error)) << error;
      // The cut frames move into the compiled set. `frames` is declared again for each line, so
      // nothing stale carries over.
      sets.push_back(spritegen::CompileSet(manifest, std::move(frames)));
    }
    std::vector<const spritegen::CompiledSet*> order;
    // The pointers are taken only after every push_back. Taking them inside the loop above would
    // leave earlier pointers dangling whenever the vector grew.
    for (const spritegen::CompiledSet& set : sets) order.push_back(&set);
    spritegen::SpriteFileImage image;
    // 2905 tile groups come first, ahead of the latch blocks. A build failure is an EXPECT, so the
    // count below is still checked and reported.
    EXPECT_TRUE(spritegen::BuildSpriteFile(order, 2905, panel, image, error)) << error;
    // One placed address per frame. For LEVEL1 this is 325: every frame of every listed set gets a
    // latch address, even when its block is empty.
    EXPECT_EQ(image.placement.address.size(), c.requests);
  }
}

}  // namespace
}  // namespace sprites::test
