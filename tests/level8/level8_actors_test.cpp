// LEVEL8's own scripts at work on the real engine: the apes and the ball
// pyramids that share bit 8 of the script flags, the pink ball a pyramid
// releases, and the water jets that hurt the hero only while they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/actors/actor_table.h"
#include "engine/actors/collisions.h"
#include "engine/actors/visible_list.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_state.h"
#include "engine/core/level_data.h"
#include "engine/core/main_state.h"
#include "engine/core/vga_layer.h"
#include "engine/input/player_input.h"
#include "engine/main/level_main.h"
#include "engine/map/level_file.h"
#include "engine/map/picture.h"
#include "engine/map/ring_scroll.h"
#include "engine/sprites/latch_store.h"
#include "engine/sprites/sprite_registry.h"
#include "level8_program.h"
#include "level8_sprite_sets.h"
#include "platform/machine.h"
#include "tests/support/scratch_directory.h"

namespace level8_test {
namespace {

constexpr uint16_t kApeTemplate = 58;
constexpr uint16_t kPyramidTemplate = 49;
constexpr uint16_t kApeBit = 8;
constexpr uint16_t kWaterJetTemplate = 55;

// LEVEL8 as its main block prepares it, on a level file of the test's
// choosing, with an empty actor table and the view at the street's start.
class Level8ActorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string game = QBT_GAME_DIR;
    for (const char* f : {"level8.dat", "back1.lbm", "sprite8.dat"}) {
      std::filesystem::create_symlink(game + "/" + f, f);
    }
  }
  void TearDown() override { ReleaseColumnTable(); }

  void Prepare(const std::string& levelFile) {
    RunModuleInitialisations(kLevel8Program);
    StoreHeroSpriteRole();
    InitActorTable();
    GameState.ScriptFlags = 0;
    MainState.BackPaletteBase = 96;
    SetWriteMode0();
    uint16_t next = static_cast<uint16_t>(TileGroupBase + LoadLevel(levelFile.c_str()));
    LoadBackPicture("back1.lbm");
    AllocateColumnTable();
    ViewRightX = 319;
    RingOffset = PrevRingOffset = 0;
    ScrollSpeed = ScrollDirection = Facing = 0;
    PlayerViewOffset = -168;
    DrawInitialScreen();
    AllocateLatchStore(next);
    LoadSprites("sprite8.dat");
  }

  // A placed actor of a LEVEL8 template, at placement coordinates.
  void Place(uint16_t entry, int16_t x, int16_t y) {
    SpawnActor(x, y, 0, ScriptTableEntry(entry), 0);
  }

  // One frame-loop pass of the actor engine; the view moves `speed` pixels.
  void Pass(int16_t speed) {
    ScrollColumns();
    BuildVisibleList();
    FrameFlag = 1;
    for (int16_t i = 1; i <= VisibleCount; ++i) DrawActor(ActorTable[VisibleList[i]]);
    ScrollSpeed = speed;
    UpdateScroll();
    MoveActors();
  }

  static const Actor* Find(uint8_t set) {
    for (int i = 1; i <= ActorCount; ++i)
      if (ActorTable[i].spriteSet == set) return &ActorTable[i];
    return nullptr;
  }
  static int Count(uint8_t set) {
    int n = 0;
    for (int i = 1; i <= ActorCount; ++i) n += ActorTable[i].spriteSet == set;
    return n;
  }
  static bool Visible(uint8_t set) {
    for (int16_t i = 1; i <= VisibleCount; ++i)
      if (ActorTable[VisibleList[i]].spriteSet == set) return true;
    return false;
  }

  pc::Machine machine{pc::MachineOptions{}};
  qbt::test::ScratchDirectory dir;
};

// The link order's sets: 21 level sets, the hero as set 22, 43 in all with
// 336 frames, each a latch request; the pointed hat is LEVEL1's image with a
// box over its whole cell.
TEST_F(Level8ActorTest, RegisteredSets) {
  RunModuleInitialisations(kLevel8Program);
  StoreHeroSpriteRole();
  EXPECT_EQ(SpriteSetCount, 43);
  EXPECT_EQ(HeroSetId, 22);
  EXPECT_EQ(DropCreatureSpritesId, 21);
  int frames = 0;
  for (int id = 1; id <= SpriteSetCount; ++id) frames += SpriteSetTable[id]->frameCount;
  EXPECT_EQ(frames, 336);
  const SpriteSetDescriptor& hat = *SpriteSetTable[PointedHatSpritesId];
  EXPECT_EQ(PointedHatSpritesId, 17);
  EXPECT_EQ(hat.width, 15);
  EXPECT_EQ(hat.height, 12);
  EXPECT_EQ(hat.hotSpotX, 7);
  EXPECT_EQ(hat.hotSpotY, 11);
  EXPECT_EQ(hat.boxTable[0].left, 0);
  EXPECT_EQ(hat.boxTable[0].top, 0);
  EXPECT_EQ(hat.boxTable[0].right, 14);
  EXPECT_EQ(hat.boxTable[0].bottom, 11);
}

// Apes swing near the start while the street's first pyramid (on a shop's
// cornice at x 1041) is far out of view: the bit stays set, nothing is
// released; then the view walks to the pyramid, which releases one ball at
// once, however many swings came before.
TEST_F(Level8ActorTest, ApeSwingsWaitForThePyramidThatComesIntoView) {
  struct Case {
    const char* name;
    std::vector<int16_t> apes;
  };
  const Case cases[] = {
      {"one ape", {-250}},
      {"two apes swing before a take", {-250, -200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare("level8.dat");
    for (int16_t x : c.apes) Place(kApeTemplate, x, 79);
    Place(kPyramidTemplate, 1041, 79);

    for (int pass = 0; pass < 300; ++pass) Pass(0);
    EXPECT_EQ(GameState.ScriptFlags & kApeBit, kApeBit) << "an ape swung, no pyramid took the bit";
    EXPECT_EQ(Count(PinkBallSpritesId), 0);

    int births = 0, firstSeen = -1, birth = -1;
    for (int pass = 0; pass < 800; ++pass) {
      const int before = Count(PinkBallSpritesId);
      Pass(2);
      if (firstSeen < 0 && Visible(BallPyramidSpritesId)) firstSeen = pass;
      const int now = Count(PinkBallSpritesId);
      if (now > before) {
        births += now - before;
        if (birth < 0) birth = pass;
      }
    }
    EXPECT_EQ(births, 1);
    ASSERT_GE(firstSeen, 0) << "the view reached the pyramid";
    EXPECT_EQ(birth, firstSeen) << "released at the pyramid's first animation run";
    EXPECT_EQ(GameState.ScriptFlags & kApeBit, 0);
  }
}

// A water jet plays its spray, sinks 200 rows out of the playfield in one
// step, waits there and rises back to where it stood, again and again.
TEST_F(Level8ActorTest, WaterJetSinksAndRises) {
  Prepare("level8.dat");
  Place(kWaterJetTemplate, -100, 175);
  const int16_t standing = Find(WaterJetSpritesId)->y;
  int sank = 0, rose = 0;
  int16_t last = standing;
  for (int pass = 0; pass < 3000; ++pass) {
    Pass(0);
    const int16_t y = Find(WaterJetSpritesId)->y;
    if (y == standing + 200 && last == standing) ++sank;
    if (y == standing && last == standing + 200) ++rose;
    EXPECT_TRUE(y == standing || y == standing + 200) << "pass " << pass;
    last = y;
  }
  EXPECT_GE(sank, 2);
  EXPECT_GE(rose, 2);
}

// The hero stands in a water jet's column (he keeps his place in the view,
// his cell's left at world x 151, the jet's at 163): the risen jet costs him
// health (a light hit, once every third frame), the sunken one never
// touches him.
TEST_F(Level8ActorTest, OnlyARisenWaterJetHurts) {
  Prepare("level8.dat");
  Place(kWaterJetTemplate, -190, 175);
  SpawnActor(-218, 175, 0, HeroScript, 0);
  Actor* jet = &ActorTable[ActorCount - 1];
  Actor* hero = &ActorTable[ActorCount];
  ASSERT_EQ(jet->spriteSet, WaterJetSpritesId);
  ASSERT_EQ(hero->spriteSet, HeroSetId);
  const int16_t standing = jet->y;
  GameState.Health = 84;
  GameState.HurtCooldown = 0;
  GameState.MegahonkActive = 0;
  PlayerState = kStateNormal;
  int risenFrames = 0, sunkenFrames = 0, risenHits = 0, sunkenHits = 0;
  for (int pass = 0; pass < 3000; ++pass) {
    Pass(0);
    UpdateCounters();
    const int16_t health = GameState.Health;
    CheckCollisions();
    const bool hit = GameState.Health < health;
    if (jet->y == standing) {
      ++risenFrames;
      risenHits += hit;
    } else {
      ++sunkenFrames;
      sunkenHits += hit;
    }
    GameState.Health = 84;  // never used up
  }
  ASSERT_GT(sunkenFrames, 200) << "the jet sank";
  EXPECT_EQ(sunkenHits, 0);
  EXPECT_GT(risenHits, risenFrames / 4) << "a light hit every third frame while it stands";
}

// A level file without tile groups: one screen whose tile 1 is solid, laid
// on the given rows and columns.
void WriteLedges(const char* name, const std::vector<std::vector<int>>& ledges) {
  constexpr size_t kMap = 2 + 32770 + 4;
  std::vector<uint8_t> file(kMap + 240 + 2 + 256, 0);
  file[2 + 32770] = 240;                    // map bytes
  file[2 + 32770 + 2] = 1;                  // screens
  for (const std::vector<int>& l : ledges)  // row, first column, last column
    for (int c = l[1]; c <= l[2]; ++c) file[kMap + l[0] * 20 + c] = 1;
  file[kMap + 240 + 1] = 1;      // 256 attributes
  file[kMap + 240 + 2 + 1] = 1;  // tile 1 is solid
  FILE* f = std::fopen(name, "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);
}

// A pyramid on a high ledge (map row 5, columns 10..19) over a lower one
// (row 8, columns 3..8) and nothing below: its ball rolls left along the
// ledge, falls where it ends, bounces on the lower ledge, rolls off it too
// and is removed once it has sunk below the playfield.
TEST_F(Level8ActorTest, PinkBallRollsFallsBouncesAndSinks) {
  WriteLedges("ledges.dat", {{5, 10, 19}, {8, 3, 8}});
  Prepare("ledges.dat");
  Place(kPyramidTemplate, 280 - 369, 79);  // standing on row 5 at world x 280
  GameState.ScriptFlags = kApeBit;

  std::vector<Actor> path;
  int births = 0;
  for (int pass = 0; pass < 1000; ++pass) {
    const int before = Count(PinkBallSpritesId);
    Pass(0);
    births += std::max(0, Count(PinkBallSpritesId) - before);
    const Actor* ball = Find(PinkBallSpritesId);
    if (ball != nullptr) path.push_back(*ball);
    if (ball == nullptr && !path.empty()) break;
  }
  ASSERT_FALSE(path.empty()) << "the pyramid released a ball";
  EXPECT_EQ(births, 1);
  EXPECT_EQ(Count(PinkBallSpritesId), 0) << "removed from the table";

  const int height = path.front().height;
  auto bottom = [&](const Actor& a) { return a.y - 17 + height; };  // world row under it
  // Rolling on the high ledge: the bottom on row 5's top, x falling.
  size_t i = 0;
  while (i < path.size() && bottom(path[i]) == 5 * 16) ++i;
  ASSERT_GT(i, 10u) << "rolled along the high ledge";
  EXPECT_LT(path[i - 1].x, path.front().x);
  // Falling, then landing on the lower ledge and bouncing up from it.
  bool landed = false, bounced = false;
  for (; i < path.size(); ++i) {
    if (bottom(path[i]) == 8 * 16) landed = true;
    if (landed && i > 0 && path[i].y < path[i - 1].y) bounced = true;
    if (bounced && bottom(path[i]) > 8 * 16) break;
  }
  EXPECT_TRUE(landed);
  EXPECT_TRUE(bounced);
  // Off the lower ledge's left end and down below the playfield.
  ASSERT_LT(i, path.size()) << "fell off the lower ledge";
  EXPECT_LE(path[i].x + path[i].width / 2, 3 * 16);
  EXPECT_GT(path.back().y, 12 * 16);
  EXPECT_EQ(path.back().removeFlag, 1);
}

}  // namespace
}  // namespace level8_test
