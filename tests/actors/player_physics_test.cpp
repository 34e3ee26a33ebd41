// The hero's physics, run as the frame loop runs them (drawing, then
// MovePlayer, then the input), from set start states: each run is written
// as its phases, the frames in which the hero's state, vertical step and
// controls stayed the same.
#include <vector>

#include "engine/core/frame_timer.h"
#include "tests/actors/hero_fixture.h"

namespace actor_test {
namespace {

// One phase: a run of consecutive frames with the same PlayerState, change of y over the pass and
// ControlsEnabled; frames counts them, and the defaulted == lets EXPECT_EQ compare whole run
// lists.
struct Phase {
  int16_t state;
  int dy;  // rows per frame
  int controls;
  int frames;
  bool operator==(const Phase&) const = default;
};

// Printing lets gtest show a mismatched run phase by phase, instead of as raw bytes.
std::ostream& operator<<(std::ostream& o, const Phase& p) {
  return o << "{state " << p.state << ", dy " << p.dy << ", controls " << p.controls << ", "
           << p.frames << " frames}";
}

// The ground laid under the hero; every layout except Nothing paves the whole bottom row first.
enum class Ground {
  Pavement,
  Nothing,
  HotPlateUnderFirstProbe,
  HotPlateUnderSecondProbe,
  Ladder,
  LadderUnderFeet,  // the top of a ladder that leads down, under the middle probe
};

class PlayerPhysicsTest : public HeroTest {
 protected:
  void Lay(Ground ground) {
    switch (ground) {
      case Ground::Pavement:
        Pave();
        break;
      case Ground::Nothing:
        break;
      case Ground::HotPlateUnderFirstProbe:
        Pave();
        // Column 11 lies under the middle of the hero's cell at screen x 151.
        Tile(kBottomMapRow, kMiddleColumn, kHotPlate);
        break;
      case Ground::HotPlateUnderSecondProbe:
        Pave();
        // Column 10 is under the rear probe while he faces right.
        Tile(kBottomMapRow, kRearColumn, kHotPlate);
        break;
      case Ground::Ladder:
        Pave();
        // The ladder column runs from the top map row down to the pavement, under the middle
        // probe.
        for (int16_t r = 0; r < kBottomMapRow; ++r) Tile(r, kMiddleColumn, kLadderTile);
        break;
      case Ground::LadderUnderFeet:
        Pave();
        // The pavement cell under his middle is swapped for a ladder, the top of a ladder that
        // leads down.
        Tile(kBottomMapRow, kMiddleColumn, kLadderTile);
        break;
    }
  }

  // One frame-loop pass of the hero; jump or down held as asked.
  void Pass(bool jump, bool down) {
    // The order is draw, move, then input, so the requests set here are first acted on by the next
    // pass's MovePlayer.
    FrameFlag = 1;
    DrawActor(*hero);
    MovePlayer(*hero);
    GameState.JumpRequest = jump ? 1 : 0;
    GameState.DownRequest = down ? 1 : 0;
    ApplyInput();
  }

  // Frames of a jump that rose by 2 rows, counted until it stops rising or
  // after `limit` frames.
  int Rise(int limit) {
    int rises = 0;
    while (rises < limit) {
      const int16_t y = hero->y;
      Pass(false, false);
      // A frame counts as a rise only if y fell by exactly 2; the first frame that does not is run
      // but not counted.
      if (hero->y - y != -2) break;
      ++rises;
    }
    return rises;
  }
};

TEST_F(PlayerPhysicsTest, RunsFromSetStartStates) {
  struct Case {
    const char* name;
    Ground ground;
    int16_t y;
    int16_t state;
    int16_t superjumps;
    int jumpFrames, downFrames;  // held from the first frame
    std::vector<Phase> phases;
    int16_t health;
    int16_t superjumpsLeft;
    int16_t effect;  // the first one played
  };
  // Worked numbers for the plain jump: 1 frame taking the jump, 19 × -2 = 38 rows up, 1 still
  // frame at the top, 19 × 2 rows down to the standing row, then 5 standing, 45 frames in all.
  const Case cases[] = {
      {"a jump rises 19 frames by 38 rows and falls back on to the tile step",
       Ground::Pavement,
       kStandingY,
       kStateNormal,
       0,
       1,
       0,
       {{1, 0, 1, 1}, {1, -2, 1, 19}, {0, 0, 1, 1}, {0, 2, 1, 19}, {0, 0, 1, 5}},
       84,
       0,
       0},
      {"a super jump rises 51 frames by 102 rows",
       Ground::Pavement,
       kStandingY,
       kStateNormal,
       1,
       1,
       0,
       {{1, 0, 1, 1}, {1, -2, 1, 51}, {0, 0, 1, 1}, {0, 2, 1, 51}, {0, 0, 1, 5}},
       84,
       0,
       7},
      {"hurt: 162 frames still, 59 rising, then falling",
       Ground::Pavement,
       kStandingY,
       kStateHurt,
       0,
       0,
       0,
       {{2, 0, 1, 161}, {3, 0, 1, 1}, {3, -2, 1, 59}, {0, 0, 1, 1}, {0, 2, 1, 59}, {0, 0, 1, 5}},
       84,
       0,
       10},
      {"ducking: controls off from the duck until the getting up ends",
       Ground::Pavement,
       kStandingY,
       kStateNormal,
       0,
       0,
       20,
       {{4, 0, 1, 1}, {4, 0, 0, 11}, {5, 0, 0, 8}, {6, 0, 0, 16}, {0, 0, 1, 4}},
       84,
       0,
       0},
      {"climbing up stops at y 0",
       Ground::Ladder,
       10,
       kStateClimbingUp,
       0,
       12,
       0,
       {{7, -2, 1, 5}, {7, 0, 1, 7}},
       84,
       0,
       0},
      {"the bottom limit hurts and holds the cell's end at row 221",
       Ground::Nothing,
       180,
       kStateNormal,
       0,
       0,
       0,
       {{0, 2, 1, 4}, {2, 0, 1, 6}},
       68,
       0,
       10},
      {"a harmful cell under the first probe only does not hurt",
       Ground::HotPlateUnderFirstProbe,
       kStandingY,
       kStateNormal,
       0,
       0,
       0,
       {{0, 0, 1, 5}},
       84,
       0,
       0},
      {"a harmful cell under the second probe hurts",
       Ground::HotPlateUnderSecondProbe,
       kStandingY,
       kStateNormal,
       0,
       0,
       0,
       {{2, 0, 1, 5}},
       68,
       0,
       10},
      {"the ground is tested only on tile steps",
       Ground::Pavement,
       146,
       kStateNormal,
       0,
       0,
       0,
       {{0, 2, 1, 7}, {0, 0, 1, 3}},
       84,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs again for each case, so map, game state and effects start over and hero points at
    // a freshly spawned actor.
    SetUp();
    Lay(c.ground);
    hero->y = c.y;
    // screenY is worked out again from the new y, as the fixture did for the start height.
    hero->screenY = VideoRowOf(*hero);
    PlayerState = c.state;
    GameState.SuperjumpsLeft = c.superjumps;
    // Only the standing row counts as on the ground at the start; every other start height begins
    // in the air.
    GameState.OnGround = c.y == kStandingY ? 1 : 0;
    int frames = 0;
    for (const Phase& p : c.phases) frames += p.frames;

    std::vector<Phase> run;
    for (int f = 0; f < frames; ++f) {
      const int16_t y = hero->y;
      // Jump and down are held for the first jumpFrames and downFrames passes, and released after
      // them.
      Pass(f < c.jumpFrames, f < c.downFrames);
      const Phase now{PlayerState, hero->y - y, GameState.ControlsEnabled, 1};
      // A frame that matches the last phase in state, dy and controls lengthens it; any other
      // frame opens a new phase.
      if (!run.empty() && run.back().state == now.state && run.back().dy == now.dy &&
          run.back().controls == now.controls) {
        ++run.back().frames;
      } else {
        run.push_back(now);
      }
    }
    EXPECT_EQ(run, c.phases);
    EXPECT_EQ(GameState.Health, c.health);
    EXPECT_EQ(GameState.SuperjumpsLeft, c.superjumpsLeft);
    EXPECT_EQ(Sound.CurrentEffect, c.effect);
    // Whatever the run, MainState's copy of y and the screen row y + 33 must agree with the hero.
    EXPECT_EQ(MainState.HeroY, hero->y);
    EXPECT_EQ(hero->screenY, hero->y + 33);
  }
}

// After a jump is cut short, the next one still rises its full 19 or 51 frames; a super jump is
// spent when taken, so SuperjumpsLeft ends at 0 in every case.
TEST_F(PlayerPhysicsTest, AJumpCutShortLeavesTheNextJumpItsFullHeight) {
  enum class Cut { Hurt, DownTheLadder };
  struct Case {
    const char* name;
    Ground ground;
    int16_t superjumps;
    int risesBeforeCut;
    Cut cut;
    int nextRise;  // frames
    int16_t superjumpsLeft;
  };
  const Case cases[] = {
      {"a jump hurt after 11 rises", Ground::Pavement, 0, 11, Cut::Hurt, 19, 0},
      {"a super jump hurt after 3 rises, then a plain jump", Ground::Pavement, 1, 3, Cut::Hurt,
       19, 0},
      {"a super jump hurt after 3 rises, then a super jump", Ground::Pavement, 2, 3, Cut::Hurt,
       51, 0},
      {"a jump from a ladder's top turned into a climb down after 5 rises",
       Ground::LadderUnderFeet, 0, 5, Cut::DownTheLadder, 19, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Lay(c.ground);
    hero->y = kStandingY;
    hero->screenY = VideoRowOf(*hero);
    GameState.OnGround = 1;
    GameState.SuperjumpsLeft = c.superjumps;
    // The jump is pressed in this pass; the rises counted next start in the following pass.
    Pass(true, false);
    ASSERT_EQ(Rise(c.risesBeforeCut), c.risesBeforeCut);
    if (c.cut == Cut::Hurt) {
      PlayerState = kStateHurt;  // as a hard hit does
    } else {
      // Down held while rising from the ladder's top turns the jump into a climb down.
      Pass(false, true);
      ASSERT_EQ(PlayerState, kStateClimbingDown);
    }
    // Back on the ground, standing still.
    int frames = 0;
    // The loop stops at 1000 passes, so a hero who never lands fails the ASSERT below instead of
    // hanging the test.
    while (!(PlayerState == kStateNormal && GameState.OnGround == 1) && frames++ < 1000) {
      Pass(false, false);
    }
    ASSERT_EQ(PlayerState, kStateNormal);
    Pass(true, false);
    ASSERT_EQ(PlayerState, kStateJumping);
    EXPECT_EQ(Rise(100), c.nextRise);
    EXPECT_EQ(GameState.SuperjumpsLeft, c.superjumpsLeft);
  }
}

// SelectPlayerAnimation picks animStart from PlayerState, Facing and ScrollDirection: a state not
// in its list, such as 12, stands, and recovering picks the same scripts as normal.
TEST_F(PlayerPhysicsTest, HeldPosesStayOnTheirFirstFrameAndStatesPickTheirScripts) {
  struct Case {
    const char* name;
    int16_t state;
    uint8_t facing;
    uint8_t scrollDirection;
    uint16_t script;
  };
  const Case cases[] = {
      {"standing right", kStateNormal, 1, 0, HeroStandRightScript},
      {"walking left", kStateNormal, 2, 2, HeroWalkLeftScript},
      {"recovering walks as normal", kStateRecovering, 1, 1, HeroWalkRightScript},
      {"an unknown state stands", 12, 2, 0, HeroStandLeftScript},
      {"jumping left", kStateJumping, 2, 0, HeroJumpLeftScript},
      {"getting up shows the ducked pose", kStateGettingUp, 1, 0, HeroDuckedRightScript},
      {"on the ladder", kStateOnLadder, 2, 0, HeroClimbUpScript},
      {"climbing down", kStateClimbingDown, 1, 0, HeroClimbDownScript},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerState = c.state;
    Facing = c.facing;
    ScrollDirection = c.scrollDirection;
    SelectPlayerAnimation(*hero);
    EXPECT_EQ(hero->animStart, c.script);
  }
  // The ducked pose is set again every frame: its script never gets past
  // its first frame.
  PlayerState = kStateDucked;
  Facing = 1;
  // DrawActor moves animPos each frame, but selecting the ducked pose after it must leave animPos
  // at the script's start every time.
  for (int f = 0; f < 20; ++f) {
    FrameFlag = 1;
    DrawActor(*hero);
    SelectPlayerAnimation(*hero);
    EXPECT_EQ(hero->animPos, HeroDuckedRightScript);
  }
}

}  // namespace
}  // namespace actor_test
