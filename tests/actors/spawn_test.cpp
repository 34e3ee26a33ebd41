// Spawning: the table's limit, dropped actors, the placement rule, the
// hero's start and the drift from the spawn parameter.
#include "engine/main/dump_values.h"
#include "platform/dump_values.h"
#include "tests/actors/actor_fixture.h"

namespace actor_test {
namespace {

using Op = ScriptOp;
using SpawnTest = ActorTest;

// The script's SetGlobalFlags 8 would show in ScriptFlags if it ran, and the marker x 77 in the
// last slot would be overwritten if the slot were reused.
TEST_F(SpawnTest, AFullTableRefusesSilentlyAndRunsNoScript) {
  const uint16_t script = w.Here();
  w.Op(Op::SetGlobalFlags, {8}).Op(Op::SetSpriteSet, {kCoinRole}).Op(Op::End);
  ActorCount = kMaxActors;
  ActorTable[kMaxActors].x = 77;
  GameState.ScriptFlags = 0;
  SpawnActor(0, 0, 0, script, 0);
  EXPECT_EQ(ActorCount, kMaxActors);
  EXPECT_EQ(ActorTable[kMaxActors].x, 77);
  EXPECT_EQ(GameState.ScriptFlags, 0) << "no script ran";
}

TEST_F(SpawnTest, AnActorWithoutASetIsDropped) {
  const uint16_t child = Plain(kCoinRole);
  struct Case {
    const char* name;
    uint16_t script;
    int16_t countAfter;  // from 1 actor before
    uint8_t lastSet;     // set of the table's last actor after
  };
  const uint16_t empty = Plain(kEmptyRole);
  // Role code 200 lies beyond the role table.
  const uint16_t beyond = Plain(200);
  const uint16_t parent = w.Here();
  // The parent spawns a coin child, then selects the empty role: the parent is dropped, while the
  // child stays as the table's second actor with the coin's set.
  w.Op(Op::Spawn, {child, 0, 0}).Op(Op::SetSpriteSet, {kEmptyRole}).Op(Op::End);
  const uint16_t none = w.Here();
  // A script that never selects a set: its actor is dropped, but the SetGlobalFlags 1 it ran is
  // checked after the loop.
  w.Op(Op::SetGlobalFlags, {1}).Op(Op::End);
  const Case cases[] = {
      {"an unfilled role", empty, 1, 0},
      {"a code beyond the role table", beyond, 1, 0},
      {"no role selected; its other effects stay", none, 1, 0},
      {"after spawning a child: the child stays", parent, 2, RoleTable[kCoinRole]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitActorTable();
    // A woman spawned first shows that a dropped actor leaves the actor before it untouched.
    SpawnActor(0, 100, 0, Plain(kWomanRole), 0);
    ASSERT_EQ(ActorCount, 1);
    SpawnActor(0, 100, 0, c.script, 0);
    EXPECT_EQ(ActorCount, c.countAfter);
    EXPECT_EQ(ActorTable[1].spriteSet, RoleTable[kWomanRole]);
    if (c.countAfter == 2) {
      EXPECT_EQ(ActorTable[2].spriteSet, c.lastSet);
    }
  }
  EXPECT_EQ(GameState.ScriptFlags & 1, 1);
}

TEST_F(SpawnTest, ThePlacementPutsTheHotSpot) {
  struct Case {
    const char* name;
    uint16_t role;
    int16_t x, y;
  };
  const Case cases[] = {
      {"skateboarder", kSkateboarderRole, 100, 150},
      {"woman", kWomanRole, -300, 120},
      {"coin", kCoinRole, 5000, 0},
      {"hero", 0x80, -160, 159},
  };
  std::vector<uint16_t> scripts;
  std::vector<ScriptWriter::Placement> placements;
  for (const Case& c : cases) {
    scripts.push_back(Plain(c.role));
    // The n-th script pushed is number n, because PublishLevel writes a 0 word as entry 0 before
    // the list.
    placements.push_back({c.x, c.y, 0, static_cast<uint8_t>(scripts.size())});
  }
  // Script numbers beyond the table spawn nothing.
  placements.push_back({0, 0, 0, static_cast<uint8_t>(scripts.size() + 1)});
  placements.push_back({0, 0, 0, 200});
  w.PublishLevel(scripts, placements);
  SpawnLevelActors();
  ASSERT_EQ(ActorCount, 4);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const Actor& a = ActorTable[i + 1];
    const SpriteSetDescriptor& set = SetOfRole(c.role);
    // Placement rule: x + 369 - hotSpotX and y + 17 - hotSpotY put the set's hot spot at the
    // placed point.
    EXPECT_EQ(a.x, c.x + 369 - set.hotSpotX);
    EXPECT_EQ(a.y, c.y + 17 - set.hotSpotY);
    EXPECT_EQ(a.width, set.width);
    EXPECT_EQ(a.height, set.height);
    EXPECT_EQ(a.drawTable, set.drawTable);
  }
}

TEST_F(SpawnTest, TheHeroStartsAt180And144) {
  SpawnActor(-160, 159, 0, HeroScript, 0);
  ASSERT_EQ(ActorCount, 1);
  EXPECT_EQ(ActorTable[1].spriteSet, HeroSetId);
  // By the placement rule, -160 + 369 - hotSpotX must give 180, and 159 + 17 - hotSpotY must give
  // 144.
  EXPECT_EQ(ActorTable[1].x, 180);
  EXPECT_EQ(ActorTable[1].y, 144);
}

TEST_F(SpawnTest, SpawnDefaultsAndDrift) {
  struct Case {
    const char* name;
    uint16_t param;
    int8_t drift;
  };
  // The drift is the parameter's high byte read as signed: 03h gives 3, FEh gives -2, FFh gives
  // -1, and the low byte, 7Fh in the last case, plays no part.
  const Case cases[] = {{"0300h", 0x0300, 3}, {"FE00h", 0xFE00, -2}, {"FF7Fh", 0xFF7F, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitActorTable();
    // A previous occupant leaves nothing behind.
    ActorTable[1].collisionClass = 0x80;
    ActorTable[1].handler = 9;
    SpawnActor(0, 0, c.param, Plain(kCoinRole), 1);
    const Actor& a = ActorTable[1];
    EXPECT_EQ(a.driftSpeed, c.drift);
    EXPECT_EQ(a.autoRemove, 1);
    EXPECT_EQ(a.collisionClass, 0);
    EXPECT_EQ(a.handler, 0);
    EXPECT_EQ(a.frameTicks, 2);
    EXPECT_EQ(a.moveTicks, 2);
    EXPECT_EQ(a.stepSize, 1);
    EXPECT_EQ(a.frameTickCounter, 1);
    EXPECT_EQ(a.moveTickCounter, 1);
  }
}

TEST_F(SpawnTest, TheSpawnOpPlacesTheChildRelativeToTheHotSpot) {
  const uint16_t child = Plain(kCoinRole);
  const uint16_t behaviour = w.Here();
  w.Op(Op::Spawn, {child, 10, -20}).Op(Op::End);
  const uint16_t parent = w.Here();
  w.Op(Op::SetSpriteSet, {kWomanRole}).Op(Op::SetBehaviour, {behaviour}).Op(Op::End);
  SpawnActor(200, 100, 0, parent, 0);
  // The Spawn op lies in the parent's behaviour, so the child appears only when NextMoveBits runs
  // that behaviour.
  NextMoveBits(ActorTable[1]);
  ASSERT_EQ(ActorCount, 2);
  const Actor& p = ActorTable[1];
  const Actor& c = ActorTable[2];
  const SpriteSetDescriptor& ps = SetOfRole(kWomanRole);
  const SpriteSetDescriptor& cs = SetOfRole(kCoinRole);
  // The child's hot spot lands at the parent's hot spot moved by (10, -20).
  EXPECT_EQ(c.x + cs.hotSpotX, p.x + ps.hotSpotX + 10);
  EXPECT_EQ(c.y + cs.hotSpotY, p.y + ps.hotSpotY - 20);
  EXPECT_EQ(c.autoRemove, 1);
}

TEST_F(SpawnTest, TheDumpShowsTheCast) {
  const uint16_t coin = w.Here();
  w.Op(Op::SetSpriteSet, {kCoinRole})
      .Op(Op::SetCollisionClass, {0x80})
      .Op(Op::SetCollisionMask, {2})
      .Op(Op::SetHandler, {16})
      .Op(Op::End);
  SpawnActor(-160, 159, 0, HeroScript, 0);
  SpawnActor(0, 100, 0, coin, 0);
  // An actor marked for removal is still counted and still listed in the dump.
  ActorTable[2].removeFlag = 1;
  RegisterDumpValues();
  int64_t count = -1;
  for (const auto& [name, read] : pc::DumpValues())
    if (name == "ActorCount") count = read();
  EXPECT_EQ(count, 2);
  std::vector<pc::DumpRecord> actors;
  for (const auto& [name, table] : pc::DumpTables())
    if (name == "Actors") actors = table();
  ASSERT_EQ(actors.size(), 2u);
  const pc::DumpRecord expected = {{"role", 3},
                                   {"set", RoleTable[kCoinRole]},
                                   {"x", ActorTable[2].x},
                                   {"y", ActorTable[2].y},
                                   {"frame", 0},
                                   {"class", 0x80},
                                   {"mask", 2},
                                   {"handler", 16},
                                   {"remove", 1}};
  // A record's fields are checked by name and value in order, so the dump's field order is part of
  // what is tested.
  ASSERT_EQ(actors[1].size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_STREQ(actors[1][i].first, expected[i].first);
    EXPECT_EQ(actors[1][i].second, expected[i].second);
  }
  EXPECT_EQ(actors[0][0].second, 0x80) << "the hero's role";
}

}  // namespace
}  // namespace actor_test
