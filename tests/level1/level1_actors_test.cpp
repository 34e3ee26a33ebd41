// LEVEL1's own actors on its real data unit and street, on the real engine:
// what the two area items do to them, the bottles' pellets and the bus stop.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/actors/actor_table.h"
#include "engine/actors/collisions.h"
#include "engine/actors/visible_list.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_state.h"
#include "engine/main/level_main.h"
#include "engine/map/level_file.h"
#include "engine/map/ring_scroll.h"
#include "engine/sprites/sprite_registry.h"
#include "level1_program.h"
#include "level1_sprite_sets.h"
#include "platform/machine.h"
#include "tests/support/scratch_directory.h"

namespace level1_test {
namespace {

// Templates of LEVEL1's script table, each with one of its placements.
struct Placement {
  uint16_t entry;
  int16_t x, y;
};
constexpr Placement kFly{22, 385, 40};            // destructible, bursts at one hit
constexpr Placement kHummingbird{24, 620, 21};    // destructible, takes two hits
constexpr Placement kInsect{20, 244, 127};        // pacing hazard
constexpr Placement kBottle{27, 760, 86};         // still; drips pellets
constexpr Placement kTripod{19, 122, 128};        // still sign
constexpr Placement kWalkingLady{46, 3800, 175};  // harmless walker, effect bits 1
constexpr Placement kStripedHat{54, 7650, 175};   // harmless walker, effect bits 1
constexpr Placement kBusStop{16, 9800, 175};
constexpr uint8_t kTollGuardHandler = 39;

// LEVEL1 as its main block prepares it: its module initialisations, the
// hero's role, its street loaded and an empty actor table.
class Level1ActorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_symlink(std::string(QBT_GAME_DIR) + "/level1.dat", "level1.dat");
    RunModuleInitialisations(kLevel1Program);
    StoreHeroSpriteRole();
    LoadLevel("level1.dat");
    Reset();
  }

  static void Reset() {
    InitActorTable();
    GameState.PowersneezeRequest = GameState.MagnetofluctRequest = 0;
    GameState.StenchalizerActive = 0;
    GameState.EndFlag = 0;
  }

  // Spawns a placement as SpawnLevelActors does; returns its table index.
  static int16_t Place(const Placement& p) {
    SpawnActor(p.x, p.y, 0, ScriptTableEntry(p.entry), 0);
    return ActorCount;
  }

  // A standing view whose right edge is at world x `right`.
  static void ViewAt(int16_t right) {
    ViewRightX = right;
    RingOffset = PrevRingOffset = static_cast<int16_t>((right - 319) % 324);
  }
  // The view with placement x `x` in its middle.
  static void ViewOver(int16_t x) { ViewAt(static_cast<int16_t>(x + kPlacementOffsetX + 160)); }

  // One frame-loop pass of the actor engine, no beam to wait for.
  static void Pass() {
    BuildVisibleList();
    FrameFlag = 1;
    for (int16_t i = 1; i <= VisibleCount; ++i) DrawActor(ActorTable[VisibleList[i]]);
    MoveActors();
  }

  static int Count(uint8_t set) {
    int n = 0;
    for (int16_t i = 1; i <= ActorCount; ++i) n += ActorTable[i].spriteSet == set;
    return n;
  }
  static const Actor* Find(uint8_t set) {
    for (int16_t i = 1; i <= ActorCount; ++i)
      if (ActorTable[i].spriteSet == set) return &ActorTable[i];
    return nullptr;
  }

  qbt::test::ScratchDirectory dir;
  pc::Machine machine{pc::MachineOptions{}};
};

// POWERSNEEZE reaches every actor in view whose effect bits hold 2: a
// destructible one loses a hit or bursts into a puff and a coin, any other
// vanishes in a puff. The walkers with effect bits 1 and actors out of view
// are not touched.
TEST_F(Level1ActorTest, PowersneezeHitsEveryActorWithEffectBits3InView) {
  struct Case {
    const char* name;
    Placement placed;
    int16_t viewShift;  // view's middle this far right of the actor
    bool removed;
    int puffs, coins;
    uint8_t hitsLeft;
  };
  const Case cases[] = {
      {"a fly bursts", kFly, 0, true, 1, 1, 0},
      {"a hummingbird loses a hit", kHummingbird, 0, false, 0, 0, 0},
      {"a bottle vanishes", kBottle, 0, true, 1, 0, 0},
      {"a tripod sign vanishes", kTripod, 0, true, 1, 0, 0},
      {"a pacing insect vanishes", kInsect, 0, true, 1, 0, 0},
      {"the walking lady walks on", kWalkingLady, 0, false, 0, 0, 0},
      {"the striped hat walks on", kStripedHat, 0, false, 0, 0, 0},
      {"a bottle out of view stays", kBottle, 600, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    const int16_t at = Place(c.placed);
    const uint8_t set = ActorTable[at].spriteSet;
    ViewOver(static_cast<int16_t>(c.placed.x + c.viewShift));
    Pass();
    GameState.PowersneezeRequest = 1;
    CheckCollisions();
    EXPECT_EQ(GameState.PowersneezeRequest, 0);
    EXPECT_EQ(ActorTable[at].removeFlag, c.removed ? 1 : 0);
    EXPECT_EQ(ActorTable[at].spriteSet, set);
    EXPECT_EQ(Count(PuffSpritesId), c.puffs);
    EXPECT_EQ(Count(CoinSpritesId), c.coins);
    if (!c.removed) {
      EXPECT_EQ(ActorTable[at].hitsLeft, c.hitsLeft);
    }
  }
}

// While STENCHALIZER is on, the actors with effect bits 3 keep their place
// and frame; the walkers of effect bits 1 go on walking.
TEST_F(Level1ActorTest, StenchalizerFreezesEffectBits3ButNotTheWalkers) {
  struct Case {
    const char* name;
    Placement placed;
    bool frozen;
  };
  const Case cases[] = {
      {"a pacing insect", kInsect, true},
      {"a flying hummingbird", kHummingbird, true},
      {"the walking lady", kWalkingLady, false},
      {"the striped hat", kStripedHat, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    const int16_t at = Place(c.placed);
    ViewOver(c.placed.x);
    for (int pass = 0; pass < 20; ++pass) Pass();
    GameState.StenchalizerActive = 1;
    const Actor& a = ActorTable[at];
    const int16_t x = a.x, y = a.y;
    const uint8_t frame = a.frame;
    bool moved = false, animated = false;
    for (int pass = 0; pass < 120; ++pass) {
      Pass();
      moved = moved || a.x != x || a.y != y;
      animated = animated || a.frame != frame;
    }
    EXPECT_EQ(moved, !c.frozen);
    EXPECT_EQ(animated, !c.frozen);
  }
}

// A bottle runs its animation script, and so drips its pellets, only while
// it is drawn: in view the first pellet comes within 360 frames and falls
// straight down from under the bottle, and STENCHALIZER does not stop it
// (it has no effect bits) though the bottle drips no more; out of view no
// pellet ever comes.
TEST_F(Level1ActorTest, ABottleDripsPelletsOnlyInView) {
  struct Case {
    const char* name;
    int16_t viewShift;
    bool drips;
  };
  const Case cases[] = {
      {"in view", 0, true},
      {"just out of view to the right", 400, false},
      {"far out of view", 3000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    const int16_t bottle = Place(kBottle);
    ViewOver(static_cast<int16_t>(kBottle.x + c.viewShift));
    int passes = 0;
    while (Count(PelletSpritesId) == 0 && passes < 800) {
      Pass();
      ++passes;
    }
    if (!c.drips) {
      EXPECT_EQ(Count(PelletSpritesId), 0);
      EXPECT_EQ(ActorCount, 1);
      continue;
    }
    ASSERT_EQ(Count(PelletSpritesId), 1);
    EXPECT_LE(passes, 360);
    const Actor* pellet = Find(PelletSpritesId);
    EXPECT_GE(pellet->y, ActorTable[bottle].y);
    GameState.StenchalizerActive = 1;
    const int16_t x = pellet->x, y = pellet->y;
    for (int pass = 0; pass < 20; ++pass) Pass();
    pellet = Find(PelletSpritesId);
    ASSERT_NE(pellet, nullptr);
    EXPECT_EQ(pellet->x, x);
    EXPECT_GT(pellet->y, y) << "falls on while the bottle is frozen";
  }
}

// The bus stop is a plain exit: the hero's touch ends the level in the same
// frame. No template of LEVEL1 is a toll guard.
TEST_F(Level1ActorTest, TheBusStopEndsTheLevelAtOnce) {
  for (uint16_t entry = 1; entry <= 55; ++entry) {
    Reset();
    SpawnActor(0, 100, 0, ScriptTableEntry(entry), 0);
    if (ActorCount == 1) {
      EXPECT_NE(ActorTable[1].handler, kTollGuardHandler) << "entry " << entry;
    }
  }
  Reset();
  const int16_t stop = Place(kBusStop);
  const int16_t toucher = Place(kTripod);
  ViewOver(kBusStop.x);
  Pass();
  Actor& exit = ActorTable[stop];
  Actor& hero = ActorTable[toucher];
  ASSERT_EQ(exit.drawState, kDrawShown);
  EXPECT_EQ(exit.handler, static_cast<uint8_t>(CollisionHandler::LevelExitToo));
  hero.screenX = exit.screenX;
  hero.screenY = exit.screenY;
  hero.collisionClass = kClassHero;
  hero.drawState = kDrawShown;
  VisibleCount = 2;
  VisibleList[1] = stop;
  VisibleList[2] = toucher;
  CheckCollisions();
  EXPECT_EQ(GameState.EndFlag, 1);
  EXPECT_EQ(exit.removeFlag, 0);
}

}  // namespace
}  // namespace level1_test
