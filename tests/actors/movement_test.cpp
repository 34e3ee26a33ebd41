// MoveActors and the animation step: movement ticks, step sizes, waits, the
// STENCHALIZER freeze, the bottom line and the hero's hand-over.
#include <cstring>

#include "engine/core/frame_timer.h"
#include "platform/machine_state.h"
#include "tests/actors/actor_fixture.h"

namespace actor_test {
namespace {

using Op = ScriptOp;

// Each actor built here runs three scripts written back to back into the test block by w: a
// four-frame animation that loops through Restart, a behaviour of one move that loops, and a spawn
// script that selects the woman's set, names the other two and sets the ticks, step and effect
// bits from the arguments.
class MovementTest : public ActorTest {
 protected:
  // A Shown woman at (x, y) moving by `bits` with the given ticks and step.
  Actor& Mover(uint8_t bits, int16_t moveTicks, int16_t step, uint16_t effects = 0) {
    // Here is read before each script is written, so that the spawn script can name the animation
    // and the behaviour by their addresses.
    const uint16_t anim = w.Here();
    w.Op(Op::PlayFrames, {0, 3}).Op(Op::Restart);
    const uint16_t behaviour = w.Here();
    w.Move(bits, 0).Op(Op::Restart);
    const uint16_t script = w.Here();
    w.Op(Op::SetSpriteSet, {kWomanRole})
        .Op(Op::SetAnimation, {anim})
        .Op(Op::SetBehaviour, {behaviour})
        .Op(Op::SetMoveTicks, {moveTicks})
        .Op(Op::SetFrameTicks, {0})
        .Op(Op::SetStepSize, {step})
        .Op(Op::SetEffectBits, {effects})
        .Op(Op::End);
    // The position is a placement coordinate: SpawnActor moves it by the set's hot spot, as
    // ThePlacementPutsTheHotSpot checks, so callers read a.x and a.y back rather than assume -200
    // and 100.
    SpawnActor(-200, 100, 0, script, 0);
    Actor& a = ActorTable[ActorCount];
    a.drawState = kDrawShown;
    // MoveActors moves only the actors up to FrameActorCount, so the count is raised to take in
    // the new actor; ActorsAppendedDuringAFrameWaitForTheNext lowers it again.
    FrameActorCount = ActorCount;
    return a;
  }
};

TEST_F(MovementTest, TicksStepsAndFreezes) {
  struct Case {
    const char* name;
    uint8_t bits;
    int16_t moveTicks;  // script operand: display frames are twice this
    int16_t step;
    uint16_t effects;
    bool stench;
    int16_t waitFrames;
    int dx, dy;  // after 8 display frames
  };
  // Worked numbers: move ticks 1 moves every second frame, so 4 steps in 8 frames; step 3 at that
  // rate gives 4 × 3 = 12 on each axis; a wait of 5 leaves 3 moving frames, so dy is 3.
  const Case cases[] = {
      {"every second frame", kMoveRight, 1, 1, 0, false, 0, 4, 0},
      {"every frame", kMoveLeft, 0, 1, 0, false, 0, -8, 0},
      {"step 3, right and up", kMoveRight | kMoveUp, 1, 3, 0, false, 0, 12, -12},
      {"frozen by STENCHALIZER", kMoveRight, 0, 1, kEffectStenchable, true, 0, 0, 0},
      {"STENCHALIZER spares the others", kMoveRight, 0, 1, 0, true, 0, 8, 0},
      {"a wait of 5 frames", kMoveDown, 0, 1, 0, false, 5, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitActorTable();
    // The STENCHALIZER flag is global, so each case sets it and the loop's end clears it, or later
    // tests would start with it set.
    GameState.StenchalizerActive = c.stench ? 1 : 0;
    Actor& a = Mover(c.bits, c.moveTicks, c.step, c.effects);
    // The wait is set after the spawn, so it is not overwritten by the spawn script.
    a.behaviourWait = c.waitFrames;
    const int16_t x = a.x, y = a.y;
    for (int i = 0; i < 8; ++i) MoveActors();
    EXPECT_EQ(a.x - x, c.dx);
    EXPECT_EQ(a.y - y, c.dy);
    EXPECT_EQ(a.behaviourWait, 0) << "waits count down, frozen or not";
  }
  GameState.StenchalizerActive = 0;
}

TEST_F(MovementTest, AWaitingActorKeepsItsScreenPlaceWhileTheViewScrolls) {
  Actor& a = Mover(kMoveRight, 0, 1);
  MoveActors();
  const int16_t screenX = a.screenX;
  // The first MoveActors fixes screenX; the wait then begins, and moving the view 2 pixels during
  // the wait must leave the screen position as it was.
  a.behaviourWait = 3;
  ViewRightX = static_cast<int16_t>(ViewRightX + 2);
  MoveActors();
  EXPECT_EQ(a.screenX, screenX);
}

TEST_F(MovementTest, TheBottomLineRemovesOnlyWhatMayBeRemoved) {
  struct Case {
    const char* name;
    uint8_t autoRemove;
    uint8_t removeFlag;
  };
  const Case cases[] = {{"auto-removed", 1, 1}, {"kept", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitActorTable();
    Actor& a = Mover(kMoveDown, 0, 1);
    a.autoRemove = c.autoRemove;
    // Worked number: y + height is 220, so a single downward step brings the cell's end to row
    // 221, and only autoRemove decides whether removeFlag is set there.
    a.y = static_cast<int16_t>(221 - a.height - 1);
    MoveActors();
    EXPECT_EQ(a.removeFlag, c.removeFlag);
  }
}

TEST_F(MovementTest, ActorsAppendedDuringAFrameWaitForTheNext) {
  Mover(kMoveRight, 0, 1);
  Actor& late = Mover(kMoveRight, 0, 1);
  // Only the first actor belongs to this frame, so the second must keep its x through the pass.
  FrameActorCount = 1;
  const int16_t x = late.x;
  MoveActors();
  EXPECT_EQ(late.x, x);
}

TEST_F(MovementTest, TheHeroFollowsTheView) {
  SpawnActor(-160, 159, 0, HeroScript, 0);
  Actor& hero = ActorTable[1];
  hero.drawState = kDrawShown;
  FrameActorCount = 1;
  // Worked numbers: x = ViewRightX + PlayerViewOffset = 1000 - 168 = 832, and screenX = 832 + 319
  // - 1000 + RingOffset 37 = 188.
  ViewRightX = 1000;
  PlayerViewOffset = -168;
  RingOffset = 37;
  MoveActors();
  EXPECT_EQ(hero.x, 832);
  EXPECT_EQ(hero.screenX, 832 + 319 - 1000 + 37);
  // Nothing solid under him: he falls by 2 rows.
  EXPECT_EQ(hero.screenY, 146 + 33);
  EXPECT_EQ(MainState.HeroX, 832);
  EXPECT_EQ(MainState.HeroY, 146);
}

TEST_F(MovementTest, AnimationStepsThroughItsRangeEveryFrameTick) {
  // Frame ticks 0 from the script: 0 steps every 256 frames; set 1 here.
  Actor& a = Mover(kMoveRight, 0, 1);
  // With frame ticks 1 and FrameFlag set on each draw, the nine draws give frame 0 twice and then
  // the PlayFrames range 0..3 twice over through Restart.
  a.frameTicks = 1;
  FrameFlag = 1;
  std::vector<int> frames;
  for (int i = 0; i < 9; ++i) {
    DrawActor(a);
    frames.push_back(a.frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 2, 3, 0, 1, 2, 3}));
}

TEST_F(MovementTest, AFrameBeyondTheSetIsNotDrawn) {
  struct Case {
    const char* name;
    uint8_t frame;
    bool drawn;
  };
  Actor& a = Mover(kMoveRight, 0, 1);
  // frameCount is the first index past the set, so the last valid frame is count - 1.
  const uint8_t count = static_cast<uint8_t>(SetOfRole(kWomanRole).frameCount);
  const Case cases[] = {{"the last frame", uint8_t(count - 1), true},
                        {"the frame count", count, false},
                        {"far beyond", 200, false}};
  FrameFlag = 1;
  auto& planes = machine.state().shared().planes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The planes are cleared before each case, so any nonzero byte found afterwards was written by
    // this DrawActor call.
    std::memset(planes, 0, sizeof planes);
    a.drawState = kDrawHidden;
    a.animPos = 0;
    a.frame = a.nextFrame = c.frame;
    a.screenX = 100;
    a.screenY = 100;
    DrawActor(a);
    bool any = false;
    // Each of the four 64 KiB planes is scanned for any written byte.
    for (int p = 0; p < 4; ++p)
      for (int i = 0; i < 65536; ++i) any = any || planes[p][i] != 0;
    EXPECT_EQ(any, c.drawn);
  }
}

}  // namespace
}  // namespace actor_test
