// The sprite sets that only the harbour street (LEVEL8) and the waterworks
// street (LEVEL6) have, as their manifests describe them frame by frame:
// frame count, cell, hot spot, draw variants and collision boxes.
#include "tests/sprites/manifest_expect.h"

namespace sprites::test {
namespace {

// Each manifest is read the way the named program links it, so one set name can yield different
// values in different programs. Each row lists the name, the frame count, the cell width and
// height, the hot spot x and y, the draw variant count expected for every frame, and the boxes. A
// single box is checked against every frame.
TEST(Level8SpriteSets, ManifestsDescribeEverySet) {
  // Pairs the program name passed to ReadManifest with the sets expected under it.
  struct ProgramSets {
    const char* program;
    // Programs carry different numbers of sets: 18 here for level8 and 2 for level6.
    std::vector<SetValues> sets;
  };
  // Example: ApeSprites has 5 frames in a 35×27 cell with its hot spot at (24, 26), on the cell's
  // bottom row. It has one variant per frame and five boxes, each ending on row 26.
  // LocomotiveBSprites' lone box {0, 0, 15, 22} spans its whole 16×23 cell and is checked against
  // all 4 frames.
  const ProgramSets programs[] = {
      {"level8",
       {
           {"ManInHatBSprites",
            14,
            33,
            32,
            11,
            31,
            1,
            {{0, 0, 19, 31},
             {2, 0, 21, 31},
             {3, 0, 23, 31},
             {4, 0, 25, 31},
             {4, 0, 27, 31},
             {6, 0, 29, 31},
             {10, 0, 31, 31},
             {13, 0, 32, 31},
             {11, 0, 30, 31},
             {9, 0, 29, 31},
             {7, 0, 28, 31},
             {5, 0, 28, 31},
             {3, 0, 26, 31},
             {1, 0, 22, 31}}},
           {"ApeSprites",
            5,
            35,
            27,
            24,
            26,
            1,
            {{12, 0, 34, 26}, {11, 0, 33, 26}, {10, 0, 32, 26}, {5, 0, 31, 26}, {0, 0, 30, 26}}},
           {"WaterJetSprites",
            4,
            32,
            47,
            16,
            71,
            1,
            {{1, 1, 31, 46}, {0, 2, 29, 45}, {1, 0, 30, 45}, {2, 2, 31, 45}}},
           {"FlyingPaperSprites",
            8,
            16,
            18,
            8,
            15,
            4,
            {{2, 1, 13, 15},
             {4, 1, 12, 17},
             {5, 4, 11, 15},
             {5, 1, 10, 16},
             {6, 1, 9, 15},
             {6, 3, 10, 15},
             {2, 4, 13, 14},
             {0, 0, 15, 16}}},
           {"WomanBSprites",
            12,
            27,
            32,
            10,
            31,
            1,
            {{2, 0, 17, 31},
             {3, 0, 18, 31},
             {5, 0, 20, 31},
             {8, 0, 22, 31},
             {10, 0, 24, 31},
             {12, 0, 26, 31},
             {9, 0, 24, 31},
             {8, 0, 23, 31},
             {6, 0, 21, 31},
             {4, 0, 18, 31},
             {2, 0, 16, 31},
             {0, 0, 14, 31}}},
           {"LocomotiveBSprites", 4, 16, 23, 8, 22, 4, {{0, 0, 15, 22}}},
           {"CritterSprites",
            4,
            19,
            13,
            8,
            12,
            4,
            {{1, 1, 15, 12}, {0, 0, 15, 12}, {3, 1, 17, 12}, {3, 0, 18, 12}}},
           {"TumblingPlaneSprites",
            8,
            38,
            38,
            21,
            37,
            2,
            {{6, 20, 35, 37},
             {1, 13, 27, 36},
             {0, 6, 17, 35},
             {1, 1, 24, 27},
             {3, 0, 32, 17},
             {10, 0, 36, 23},
             {20, 2, 37, 31},
             {11, 10, 34, 36}}},
           {"CanSprites", 1, 8, 16, 4, 15, 4, {{0, 0, 7, 15}}},
           {"BottleSprites", 1, 8, 20, 4, 19, 4, {{0, 0, 7, 19}}},
           {"BallPyramidSprites", 1, 32, 27, 8, 26, 1, {{0, 0, 31, 26}}},
           {"PinkBallSprites", 8, 16, 15, 8, 14, 2, {{0, 0, 15, 14}}},
           {"CameraTripodSprites", 1, 16, 32, 8, 31, 4, {{0, 0, 15, 31}}},
           {"PointedHatSprites", 1, 15, 12, 7, 11, 4, {{0, 0, 14, 11}}},
           {"ClubAndBirdSprites",
            12,
            20,
            25,
            11,
            18,
            2,
            {{4, 13, 19, 17},
             {5, 10, 16, 22},
             {8, 9, 12, 24},
             {4, 10, 15, 22},
             {0, 13, 15, 17},
             {3, 9, 15, 20},
             {8, 6, 12, 21},
             {5, 9, 17, 20},
             {3, 0, 18, 16},
             {3, 2, 18, 11},
             {3, 3, 18, 13},
             {3, 1, 18, 15}}},
           {"PatternBallSprites", 1, 15, 15, 7, 14, 4, {{0, 0, 14, 14}}},
           {"UnicycleBucketSprites",
            16,
            16,
            31,
            8,
            24,
            4,
            {{1, 0, 14, 24},
             {1, 0, 14, 24},
             {1, 0, 14, 24},
             {1, 0, 14, 24},
             {1, 0, 14, 24},
             {1, 0, 14, 24},
             {1, 0, 14, 24},
             {1, 0, 14, 24},
             {1, 0, 14, 24},
             {1, 0, 14, 24},
             {1, 0, 14, 24},
             {1, 0, 14, 24},
             {0, 5, 15, 24},
             {0, 5, 15, 27},
             {0, 5, 15, 30},
             {0, 5, 15, 24}}},
           {"DropCreatureSprites",
            8,
            35,
            30,
            17,
            29,
            1,
            {{4, 0, 30, 29},
             {3, 0, 32, 29},
             {3, 0, 34, 29},
             {5, 0, 34, 29},
             {4, 0, 30, 29},
             {2, 0, 31, 29},
             {0, 0, 31, 29},
             {0, 0, 29, 29}}},
       }},
      {"level6",
       {
           {"DropSplashSprites", 3, 16, 8, 8, 6, 1, {{4, 0, 10, 7}, {0, 0, 15, 6}, {0, 3, 15, 6}}},
           {"UnicycleSprites", 12, 14, 25, 7, 24, 4, {{0, 0, 13, 24}}},
       }},
  };
  // The program's trace sits outside ExpectManifest's own set and frame traces, so a failure
  // reports all three.
  for (const ProgramSets& p : programs) {
    SCOPED_TRACE(p.program);
    // An ASSERT_ inside ExpectManifest returns only from that call, so the loop still goes on to
    // the next set.
    for (const SetValues& s : p.sets) ExpectManifest(s, p.program);
  }
}

// One image, two descriptors: the pointed hat hurts with its whole cell in
// LEVEL8 and only with its middle in LEVEL1.
TEST(Level8SpriteSets, PointedHatBoxDiffersInLevel8Only) {
  struct Case {
    const char* program;
    BoxValues box;
  };
  // The same 15×12 image in both programs. Level8's box {0, 0, 14, 11} is the whole cell, and
  // level1's {6, 6, 10, 10} is a 5×5 core.
  const Case cases[] = {{"level8", {0, 0, 14, 11}}, {"level1", {6, 6, 10, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    // ReadSetManifest only expects success. If the read fails, the box-count assertion below ends
    // the test before ExpectBox reads boxes[0].
    const spritegen::SpriteManifest m = ReadSetManifest("PointedHatSprites", c.program);
    ASSERT_EQ(m.boxes.size(), 1u);
    // The hot spot (7, 11) is the same in both programs: the middle column of the cell's bottom
    // row.
    EXPECT_EQ(m.hotSpotX, 7);
    EXPECT_EQ(m.hotSpotY, 11);
    ExpectBox(m, 0, c.box);
  }
}

}  // namespace
}  // namespace sprites::test
