// LEVEL2's data unit as the program links it: what its initialisation
// publishes, the RoleTable after all module initialisations, what each
// ScriptTable entry's spawn script sets, and its 288 placements.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/level_data.h"
#include "engine/main/level_main.h"
#include "engine/sprites/sprite_registry.h"
#include "level2_program.h"
#include "level2_templates.h"
#include "levels/common/data_unit.h"
#include "platform/machine.h"
#include "spawn_script_reader.h"
#include "tests/support/scratch_directory.h"

namespace content::test {
namespace {

// LEVEL2's common part starts at byte 0xC3 of its block; the expected addresses below are counted
// from there.
constexpr int kFront = 0xC3;
// Entries 0..53, with 53 templates for entries 1..53.
constexpr int kEntries = 54;

// Reads a little-endian signed word from the published segment rather than from an assembly, so it
// checks what the program really exposes.
int16_t Word(uint16_t at) {
  return static_cast<int16_t>(LevelDataSegment[at] | LevelDataSegment[at + 1] << 8);
}

TEST(Level2Data, PublishesItsBlockAndFillsTheWholeRoleTable) {
  qbt::test::ScratchDirectory dir;
  pc::Machine machine{pc::MachineOptions{}};
  // Runs each module initialisation of the LEVEL2 program, so the RoleTable is checked in its
  // state after all of them.
  RunModuleInitialisations(kLevel2Program);
  // Pointer equality: the published segment is the unit's own block.
  ASSERT_EQ(LevelDataSegment, kLevelDataUnit.block);
  EXPECT_EQ(LevelDataSize, kLevelDataUnit.size);
  // 0xC3 + 0x1BA0 = 0x1C63.
  EXPECT_EQ(ScriptTablePtr, kFront + 0x1BA0);
  // The placement list follows the table's 54 words (108 bytes) and 8 more bytes: 0x1C63 + 0x74 =
  // 0x1CD7.
  EXPECT_EQ(PlacementListPtr, ScriptTablePtr + 2 * kEntries + 8);
  EXPECT_EQ(HeroScript, kFront + 0x28);
  EXPECT_EQ(ErrandTable, kFront + 0x496);

  // Set ids: the level's 25 sets 1..25, the hero 26 (his role comes later,
  // from the main block), the engine sets 27..46.
  struct Role {
    int code;
    int id;
  };
  const Role roles[] = {
      {1, 1},     {2, 2},     {4, 3},     {5, 4},     {6, 5},     {7, 6},     {8, 7},
      {9, 8},     {10, 9},    {11, 10},   {12, 11},   {13, 12},   {15, 13},   {16, 14},
      {17, 15},   {18, 16},   {19, 17},   {20, 18},   {21, 19},   {22, 20},   {25, 21},
      {26, 22},   {27, 23},   {28, 24},   {29, 25},   {0x82, 43}, {0x84, 41}, {0x85, 42},
      {0x86, 35}, {0x87, 32}, {0x88, 33}, {0x89, 31}, {0x8A, 34}, {0x8B, 36}, {0x8F, 27},
      {0x90, 28}, {0x91, 29}, {0x92, 30}, {0x93, 39}, {0x94, 44}, {0x97, 37}, {0x98, 38},
      {0x9B, 40}, {0x9E, 45}, {0x9F, 46},
  };
  // Every code missing from the list, the hero's 0x80 among them, must hold 0.
  std::vector<int> expected(kRoleCodes, 0);
  for (const Role& r : roles) expected[r.code] = r.id;
  for (int code = 0; code < kRoleCodes; ++code) {
    SCOPED_TRACE("role " + std::to_string(code));
    EXPECT_EQ(RoleTable[code], expected[code]);
  }
}

TEST(Level2Data, EveryScriptTableEntrySetsUpItsActor) {
  // Only the data unit's own initialisation runs here, which is enough to publish the segment and
  // its table pointers.
  InitLevelDataUnit();
  // Entry 0 of the table holds 0; spawn scripts start at entry 1.
  EXPECT_EQ(Word(ScriptTablePtr), 0);
  ASSERT_EQ(std::size(kLevel2Templates), static_cast<size_t>(kEntries - 1));
  for (const TemplateExpectation& e : kLevel2Templates) {
    SCOPED_TRACE("script " + std::to_string(e.script));
    const auto at =
        static_cast<uint16_t>(Word(static_cast<uint16_t>(ScriptTablePtr + 2 * e.script)));
    ExpectSetsUp(ReadSpawnScript(LevelDataSegment, e.script, at), e);
  }
}

// yRange rules give only the lowest and highest y; driftMinusOne counts placements whose param is
// 0xFF00.
struct PlacementRule {
  int script;
  int xMin, xMax;
  std::vector<int> y;  // every y value, or the two ends of a range
  bool yRange;
  int driftMinusOne;  // placements with param FF00h
};

TEST(Level2Data, PlacementsFollowTheirTemplates) {
  // Entries 15, 16, 22, 45, 49, 52 and 53 have no rule, since their templates count 0 placements
  // and a rule requires at least one.
  const PlacementRule rules[] = {
      {1, 3734, 3734, {124}, false, 0},
      {2, 1466, 4700, {46, 118}, true, 0},
      {3, 253, 8777, {33, 163}, true, 0},
      {4, 600, 7959, {50, 103}, true, 0},
      {5, 1129, 6648, {17, 139}, true, 0},
      {6, 1241, 9225, {15, 93}, true, 0},
      {7, 2053, 9618, {77, 154}, true, 0},
      {8, 4142, 4142, {34}, false, 0},
      {9, 3736, 8055, {19, 69}, false, 0},
      {10, 6568, 6568, {33}, false, 0},
      {11, 7386, 7386, {15}, false, 0},
      {12, 2217, 8740, {35, 120}, true, 0},
      {13, 2954, 4153, {67, 69}, false, 0},
      {14, 1721, 5595, {75, 145}, true, 0},
      {17, 6100, 6100, {126}, false, 0},
      {18, 9834, 9834, {175}, false, 0},
      {19, 3106, 5873, {88, 127}, false, 0},
      {20, -120, 9512, {15, 90}, true, 0},
      {21, 1277, 9717, {13, 77}, true, 0},
      {23, 276, 6724, {159, 175}, false, 0},
      {24, 404, 6420, {1, 10, 87}, false, 0},
      {25, -48, 8699, {77, 109, 153}, false, 0},
      {26, 109, 6670, {76, 78, 152}, false, 0},
      {27, 1207, 8230, {1, 45, 78}, false, 0},
      {28, 445, 1902, {157, 158, 171}, false, 0},
      {29, 802, 3257, {175}, false, 0},
      {30, 969, 4543, {61, 95, 143, 146}, false, 0},
      {31, 1187, 3860, {175}, false, 0},
      {32, 4755, 4755, {175}, false, 0},
      {33, 4850, 4890, {175}, false, 0},
      {34, 1346, 9714, {175}, false, 0},
      {35, 6132, 6132, {175}, false, 0},
      {36, 1123, 9027, {100, 153}, true, 0},
      {37, 1103, 9130, {82, 160}, true, 0},
      {38, 770, 7920, {0, 1, 127, 175}, false, 7},
      {39, 1511, 8630, {95}, false, 4},
      {40, 3654, 3654, {145}, false, 0},
      {41, 1645, 9136, {175}, false, 0},
      {42, 1645, 5888, {126, 149, 158}, false, 0},
      {43, 2022, 6185, {95, 175}, false, 0},
      {44, 2167, 8637, {30, 95, 158}, false, 0},
      {46, 6919, 7040, {115, 158}, true, 0},
      {47, 3111, 3180, {86}, false, 0},
      {48, 3717, 3717, {175}, false, 0},
      {50, 7779, 7779, {127}, false, 0},
      {51, 160, 9841, {23, 39, 55, 71}, false, 0},
  };
  InitLevelDataUnit();
  struct Placed {
    int x, y;
    uint16_t param;
    int spare;
  };
  std::vector<std::vector<Placed>> byScript(kEntries);
  int count = 0;
  // The list ends at the first record whose x word is 30000; records are 8 bytes with the script
  // at +6 and the spare at +7.
  for (uint16_t at = PlacementListPtr; Word(at) != 30000; at = static_cast<uint16_t>(at + 8)) {
    const int script = LevelDataSegment[at + 6];
    ASSERT_GE(script, 1);
    ASSERT_LT(script, kEntries);
    byScript[script].push_back({Word(at), Word(static_cast<uint16_t>(at + 2)),
                                static_cast<uint16_t>(Word(static_cast<uint16_t>(at + 4))),
                                LevelDataSegment[at + 7]});
    ++count;
  }
  // 288 records before the end mark, matching the sum of the templates' placement counts checked
  // next.
  EXPECT_EQ(count, 288);
  for (const TemplateExpectation& t : kLevel2Templates) {
    SCOPED_TRACE("script " + std::to_string(t.script));
    EXPECT_EQ(static_cast<int>(byScript[t.script].size()), t.placed);
  }
  for (const PlacementRule& r : rules) {
    SCOPED_TRACE("script " + std::to_string(r.script));
    const std::vector<Placed>& placed = byScript[r.script];
    ASSERT_FALSE(placed.empty());
    std::set<int> ys;
    int xMin = placed[0].x, xMax = placed[0].x, drift = 0;
    for (const Placed& p : placed) {
      xMin = std::min(xMin, p.x);
      xMax = std::max(xMax, p.x);
      ys.insert(p.y);
      // LEVEL2 uses only two params: 0 falls straight and 0xFF00 drifts by -1.
      EXPECT_TRUE(p.param == 0 || p.param == 0xFF00) << p.param;
      drift += p.param == 0xFF00;
      // The spare byte repeats the script number, except that entries 36 and 37 keep 0.
      EXPECT_EQ(p.spare, r.script == 36 || r.script == 37 ? 0 : r.script);
    }
    EXPECT_EQ(xMin, r.xMin);
    EXPECT_EQ(xMax, r.xMax);
    EXPECT_EQ(drift, r.driftMinusOne);
    // Range rules check only the ends: entry 3's y values must run from 33 to 163, whatever lies
    // between.
    if (r.yRange) {
      EXPECT_EQ(*ys.begin(), r.y[0]);
      EXPECT_EQ(*ys.rbegin(), r.y[1]);
    } else {
      EXPECT_EQ(ys, std::set<int>(r.y.begin(), r.y.end()));
    }
  }
}

}  // namespace
}  // namespace content::test
