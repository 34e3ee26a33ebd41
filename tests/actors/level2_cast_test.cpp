// LEVEL2's cast on LEVEL2's own data unit and street: every template
// spawned through the interpreter, and a few of the placed actors living
// their scripts in frame-loop passes.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/map/level_file.h"
#include "levels/common/data_unit.h"
#include "tests/actors/actor_fixture.h"
#include "tests/content/level2_templates.h"
#include "tests/support/actor_pass.h"
#include "tests/support/scratch_directory.h"

namespace actor_test {
namespace {

using content::test::kLevel2Templates;
using content::test::TemplateExpectation;

// The first playfield row of the pavement (map row 11), where everything
// that falls onto the street comes to rest.
constexpr int16_t kStreetSurfaceRow = 17 + 16 * 11;
constexpr uint8_t kCoinRoleCode = 0x9B;
// A Destructible actor bursts at its last hit: it takes hitsLeft + 1.
constexpr uint8_t kDestructibleHandler = 18;

// LEVEL2's program as it starts: its module initialisations (its own data
// unit published, the whole RoleTable), the hero's role, its map loaded, an
// empty actor table.
class Level2CastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_symlink(std::string(QBT_GAME_DIR) + "/level2.dat", "level2.dat");
    RunModuleInitialisations(kLevel2Program);
    StoreHeroSpriteRole();
    LoadLevel("level2.dat");
  }

  // The placements of script number `script` in LEVEL2's list, in order.
  std::vector<PlacementRecord> PlacementsOf(int script) {
    auto word = [](uint32_t at) {
      return static_cast<uint16_t>(LevelDataSegment[at] | LevelDataSegment[at + 1] << 8);
    };
    std::vector<PlacementRecord> list;
    for (uint32_t at = PlacementListPtr; static_cast<int16_t>(word(at)) != kPlacementListEnd;
         at += kPlacementRecordBytes) {
      if (LevelDataSegment[at + 6] == script) {
        list.push_back({static_cast<int16_t>(word(at)), static_cast<int16_t>(word(at + 2)),
                        word(at + 4), LevelDataSegment[at + 6], LevelDataSegment[at + 7]});
      }
    }
    return list;
  }

  // The k-th placement (from 0) of script number `script`.
  PlacementRecord Placed(int script, size_t k) {
    const std::vector<PlacementRecord> list = PlacementsOf(script);
    if (k < list.size()) return list[k];
    ADD_FAILURE() << "no placement " << k << " of script " << script;
    return {};
  }

  // Spawns one placement as SpawnLevelActors does; the actor is the table's
  // only one.
  Actor& SpawnPlaced(const PlacementRecord& p) {
    SpawnActor(p.x, p.y, p.param, ScriptTableEntry(p.scriptNo), 0);
    EXPECT_EQ(ActorCount, 1);
    return ActorTable[1];
  }

  qbt::test::ScratchDirectory dir;
  pc::Machine machine{pc::MachineOptions{}};
};

TEST_F(Level2CastTest, EveryScriptTableEntrySpawnsItsTemplate) {
  for (const TemplateExpectation& e : kLevel2Templates) {
    SCOPED_TRACE("script " + std::to_string(e.script));
    const uint16_t script = ScriptTableEntry(static_cast<uint16_t>(e.script));
    ASSERT_NE(script, 0);
    const uint8_t set = RoleTable[e.role];
    InitActorTable();
    SpawnActor(0, 100, 0, script, 0);
    if (set == 0) {
      // A role LEVEL2 leaves unfilled: no placement may use it, and its actor
      // is dropped. Lend the role a set to see the rest of the template.
      EXPECT_EQ(ActorCount, 0);
      EXPECT_EQ(e.placed, 0);
      RoleTable[e.role] = RoleTable[kCoinRoleCode];
      SpawnActor(0, 100, 0, script, 0);
      RoleTable[e.role] = 0;
    }
    ASSERT_EQ(ActorCount, 1);
    const Actor& a = ActorTable[1];
    EXPECT_EQ(a.spriteSet, set != 0 ? set : RoleTable[kCoinRoleCode]);
    EXPECT_EQ(a.handler, e.handler);
    EXPECT_EQ(a.collisionClass, e.collisionClass);
    EXPECT_EQ(a.collisionMask, e.collisionMask);
    EXPECT_EQ(a.effectBits, e.effectBits);
    EXPECT_EQ(e.handler == kDestructibleHandler ? a.hitsLeft + 1 : a.hitsLeft, e.hits);
    EXPECT_EQ(a.recipientId, e.recipientId);
    EXPECT_EQ(a.frameTicks, e.frameTicks);
    EXPECT_EQ(a.moveTicks, e.moveTicks);
    EXPECT_EQ(a.stepSize, e.stepSize);
  }
}

TEST_F(Level2CastTest, ASkateboarderRidesItsRoundTripBackToItsStart) {
  const PlacementRecord p = Placed(29, 0);
  Actor& a = SpawnPlaced(p);
  qbt::test::StandingViewAt(p.x + kPlacementOffsetX + 60);
  const int16_t x0 = a.x, y0 = a.y;
  // 200 one-pixel steps left, 200 right, one a display frame.
  int16_t leftmost = x0;
  for (int pass = 0; pass < 400; ++pass) {
    qbt::test::ActorPass();
    leftmost = std::min(leftmost, a.x);
    if (pass == 199) {
      EXPECT_EQ(a.x, x0 - 200) << "the turning point";
    }
  }
  EXPECT_EQ(leftmost, x0 - 200);
  EXPECT_EQ(a.x, x0) << "back at its start";
  EXPECT_EQ(a.y, y0);
  qbt::test::ActorPass();
  EXPECT_EQ(a.x, x0 - 1) << "and off again";
  EXPECT_EQ(a.removeFlag, 0);
}

TEST_F(Level2CastTest, ABirdIsRemovedAfterItsFlight) {
  const PlacementRecord p = Placed(24, 0);
  Actor& a = SpawnPlaced(p);
  qbt::test::StandingViewAt(p.x + kPlacementOffsetX + 20);
  const int16_t x0 = a.x, y0 = a.y;
  int16_t lowest = y0, lastX = x0, lastY = y0;
  int passes = 0;
  while (ActorCount == 1 && passes < 1000) {
    lastX = a.x;
    lastY = a.y;
    lowest = std::max(lowest, a.y);
    qbt::test::ActorPass();
    ++passes;
  }
  EXPECT_EQ(ActorCount, 0) << "removed";
  // 30 pairs of a step left and a step left and down, then 40 pairs of a
  // step left and a step left and up, 2 pixels each, a step every second
  // display frame; then it is erased and deleted.
  EXPECT_EQ(lastX, x0 - 2 * 140);
  EXPECT_EQ(lowest, y0 + 2 * 30);
  EXPECT_EQ(lastY, y0 + 2 * 30 - 2 * 40);
  EXPECT_GE(passes, 2 * 140);
  EXPECT_LE(passes, 2 * 140 + 4);
}

TEST_F(Level2CastTest, ACoinOverTheStreetSettlesOnIt) {
  // The coin in front of the shop hangs over open pavement.
  const PlacementRecord p = Placed(2, 7);
  const int16_t column = static_cast<int16_t>((p.x + kPlacementOffsetX) / 16);
  for (int16_t row = static_cast<int16_t>(p.y / 16); row < 11; ++row) {
    ASSERT_EQ(TileAttributeAt(row, column) & 1, 0) << "a ledge below the coin in row " << row;
  }
  Actor& a = SpawnPlaced(p);
  qbt::test::StandingViewAt(p.x + kPlacementOffsetX + 160);
  // It falls and bounces, lower each time, until it lies still (some 600
  // display frames from this height).
  for (int pass = 0; pass < 1500; ++pass) qbt::test::ActorPass();
  EXPECT_EQ(a.y + a.height, kStreetSurfaceRow) << "rests on the pavement";
  EXPECT_EQ(a.fallSpeed, 1);
  const int16_t x = a.x, y = a.y;
  for (int pass = 0; pass < 100; ++pass) qbt::test::ActorPass();
  EXPECT_EQ(a.x, x);
  EXPECT_EQ(a.y, y);
  EXPECT_EQ(a.removeFlag, 0);
  EXPECT_EQ(ActorCount, 1);
}

}  // namespace
}  // namespace actor_test
