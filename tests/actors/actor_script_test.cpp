// The script interpreter: loops, waits, signals, moves, falling and the ends
// of the three threads.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/map/level_file.h"
#include "tests/actors/actor_fixture.h"
#include "tests/support/scratch_directory.h"

namespace actor_test {
namespace {

using Op = ScriptOp;

class ActorScriptTest : public ActorTest {
 protected:
  // Runs the behaviour thread of a bare actor until it stops or `runs` runs
  // have passed; returns the move-bits words it yielded, in order.
  std::vector<uint16_t> Behave(uint16_t script, int runs, Actor& a) {
    // Both positions start at the script, as in a fresh behaviour thread. Zeroing scriptResult
    // before each run means a run that yields no move adds nothing, and a run that ends the thread
    // (behaviourPos 0) is not counted.
    a.behaviourStart = a.behaviourPos = script;
    std::vector<uint16_t> moves;
    for (int i = 0; i < runs && a.behaviourPos != 0; ++i) {
      a.scriptResult = 0;
      RunActorScript(a, a.behaviourPos, ScriptThread::Behaviour);
      if (a.behaviourPos != 0 && a.scriptResult != 0) moves.push_back(a.scriptResult);
    }
    return moves;
  }
};

TEST_F(ActorScriptTest, LoopCounts) {
  struct Case {
    const char* name;
    int16_t count;
    size_t moves;  // 40 stands for "for ever"
  };
  const Case cases[] = {{"three", 3, 3},
                        {"one", 1, 1},
                        {"zero loops for ever", 0, 40},
                        {"minus one for ever", -1, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint16_t script = w.Here();
    // SetLoopCount sits before the body label, so it runs once and Loop jumps back past it.
    w.Op(Op::SetLoopCount, {c.count});
    const uint16_t body = w.Here();
    w.Move(kMoveRight, 1).Op(Op::Loop, {body}).Op(Op::End);
    Actor a{};
    // The body yields one right move per run. Counts 3 and 1 give that many moves, while 0 and -1
    // never run out, so the 40-run cap is reached.
    EXPECT_EQ(Behave(script, 40, a).size(), c.moves);
  }
}

TEST_F(ActorScriptTest, WaitSignal) {
  struct Case {
    const char* name;
    uint16_t flags, wanted;
    bool goesOn;
    uint16_t flagsAfter;
  };
  // 7 holds both bits of mask 3; they are cleared, leaving 4. 1 lacks bit 1 of mask 3, so the
  // thread waits with the flags unchanged. An empty mask is always satisfied.
  const Case cases[] = {
      {"all bits set: cleared, goes on", 7, 3, true, 4},
      {"one bit missing: waits", 1, 3, false, 1},
      {"mask 0 never waits", 0, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint16_t script = w.Here();
    w.Op(Op::WaitSignal, {c.wanted}).Move(kMoveLeft, 5).Op(Op::End);
    Actor a{};
    a.signalFlags = c.flags;
    // Presetting 9 shows that a wait writes 0 rather than leaving the old result.
    a.scriptResult = 9;
    uint16_t pos = script;
    RunActorScript(a, pos, ScriptThread::Behaviour);
    EXPECT_EQ(a.signalFlags, c.flagsAfter);
    EXPECT_EQ(a.scriptResult, c.goesOn ? kMoveLeft : 0);
    if (!c.goesOn) {
      EXPECT_EQ(pos, script) << "tried again at the next run";
    }
    // The global flags wait the same way.
    GameState.ScriptFlags = c.flags;
    // The global wait reads and clears GameState.ScriptFlags, set from the same case, and leaves
    // the actor's own flags alone.
    const uint16_t global = w.Here();
    w.Op(Op::WaitGlobalFlags, {c.wanted}).Move(kMoveLeft, 5).Op(Op::End);
    pos = global;
    RunActorScript(a, pos, ScriptThread::Behaviour);
    EXPECT_EQ(GameState.ScriptFlags, c.flagsAfter);
  }
}

TEST_F(ActorScriptTest, MoveDurationsCountSteps) {
  struct Case {
    const char* name;
    int16_t duration;
    int steps;
  };
  // Durations outside 1..256, such as 0, 360 and -3, are expected to run the full 256 steps.
  const Case cases[] = {{"1", 1, 1},
                        {"256", 256, 256},
                        {"0 means 256", 0, 256},
                        {"360 means 256", 360, 256},
                        {"negative means 256", -3, 256}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint16_t script = w.Here();
    w.Move(kMoveRight, c.duration).Move(kMoveDown, 1).Op(Op::End);
    Actor a{};
    a.behaviourStart = a.behaviourPos = script;
    int right = 0;
    // 400 calls exceed the longest run of 256 right steps plus the following down step, so the
    // count is never cut short.
    for (int i = 0; i < 400; ++i) {
      a.moveBits = NextMoveBits(a);
      if (a.moveBits == kMoveRight) ++right;
    }
    EXPECT_EQ(right, c.steps);
  }
}

TEST_F(ActorScriptTest, TickAndWaitOperandsCountDouble) {
  struct Case {
    const char* name;
    ScriptThread thread;
    std::vector<int32_t> words;
    int field;  // what is read back: 0 behaviourWait, 1 animWait, 2 frameTicks, 3 moveTicks
    int expected;
  };
  // The ops are cast to 16-bit words so they can be written raw with w.Word, next to their
  // operands.
  const auto wait = static_cast<int16_t>(Op::Wait);
  const auto random = static_cast<int16_t>(Op::WaitRandom);
  const auto frameTicks = static_cast<int16_t>(Op::SetFrameTicks);
  const auto moveTicks = static_cast<int16_t>(Op::SetMoveTicks);
  const auto end = static_cast<int16_t>(Op::End);
  // Tick operands are stored doubled: Wait 5 becomes 10. WaitRandom with its minimum above its
  // maximum (5, 2) waits the minimum, and SetMoveTicks 0 gives 1 rather than 0.
  const Case cases[] = {
      {"Wait 5 in the behaviour", ScriptThread::Behaviour, {wait, 5}, 0, 10},
      {"Wait 5 in the animation", ScriptThread::Animation, {wait, 5}, 1, 10},
      {"Wait 0", ScriptThread::Behaviour, {wait, 0}, 0, 0},
      {"WaitRandom 4 4", ScriptThread::Behaviour, {random, 4, 4}, 0, 8},
      {"WaitRandom 5 2 waits 5", ScriptThread::Behaviour, {random, 5, 2}, 0, 10},
      {"SetFrameTicks 3", ScriptThread::Spawn, {frameTicks, 3, end}, 2, 6},
      {"SetFrameTicks 0", ScriptThread::Spawn, {frameTicks, 0, end}, 2, 0},
      {"SetMoveTicks 3", ScriptThread::Spawn, {moveTicks, 3, end}, 3, 6},
      {"SetMoveTicks 0 gives 1", ScriptThread::Spawn, {moveTicks, 0, end}, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint16_t pos = w.Here();
    for (int32_t word : c.words) w.Word(word);
    Actor a{};
    RunActorScript(a, pos, c.thread);
    const int got = c.field == 0   ? a.behaviourWait
                    : c.field == 1 ? a.animWait
                    : c.field == 2 ? a.frameTicks
                                   : a.moveTicks;
    EXPECT_EQ(got, c.expected);
  }
  // A random wait stays within its range, doubled.
  const uint16_t script = w.Here();
  w.Op(Op::WaitRandom, {3, 6});
  // Across 50 draws each wait must be even and lie between 6 and 12, that is, a value from 3 to 6
  // doubled.
  for (int i = 0; i < 50; ++i) {
    Actor a{};
    uint16_t pos = script;
    RunActorScript(a, pos, ScriptThread::Behaviour);
    EXPECT_TRUE(a.behaviourWait >= 6 && a.behaviourWait <= 12 && a.behaviourWait % 2 == 0)
        << a.behaviourWait;
  }
}

TEST_F(ActorScriptTest, EndAndKillInEachThread) {
  struct Case {
    const char* name;
    ScriptThread thread;
    Op op;
    bool threadsStop;
    uint8_t removeFlag;
  };
  // Kill sets removeFlag while End does not. In the spawn thread both stop only that thread, so
  // the animation and behaviour starts it set survive. In either other thread both clear all
  // positions, starts and moveBits.
  const Case cases[] = {
      {"End in the spawn thread", ScriptThread::Spawn, Op::End, false, 0},
      {"Kill in the spawn thread", ScriptThread::Spawn, Op::Kill, false, 1},
      {"End in the behaviour", ScriptThread::Behaviour, Op::End, true, 0},
      {"Kill in the behaviour", ScriptThread::Behaviour, Op::Kill, true, 1},
      {"End in the animation", ScriptThread::Animation, Op::End, true, 0},
      {"Kill in the animation", ScriptThread::Animation, Op::Kill, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint16_t script = w.Here();
    w.Op(Op::SetAnimation, {0x200}).Op(Op::SetBehaviour, {0x300}).Op(c.op).Move(kMoveRight, 1);
    Actor a{};
    // Nonzero positions and move bits are preset so that their clearing to 0 can be seen.
    a.animPos = a.behaviourPos = 0x400;
    a.moveBits = kMoveRight;
    uint16_t spawnPos = 0;
    // Binding to the thread's own position field lets RunActorScript update that field, as the
    // real thread does; the spawn thread uses a local.
    uint16_t& pos = c.thread == ScriptThread::Animation   ? a.animPos
                    : c.thread == ScriptThread::Behaviour ? a.behaviourPos
                                                          : spawnPos;
    pos = script;
    RunActorScript(a, pos, c.thread);
    EXPECT_EQ(a.removeFlag, c.removeFlag);
    if (c.threadsStop) {
      EXPECT_EQ(a.animStart, 0);
      EXPECT_EQ(a.behaviourStart, 0);
      EXPECT_EQ(a.animPos, 0);
      EXPECT_EQ(a.behaviourPos, 0);
      EXPECT_EQ(a.moveBits, 0);
    } else {
      EXPECT_EQ(a.animStart, 0x200);
      EXPECT_EQ(a.behaviourStart, 0x300);
    }
  }
}

TEST_F(ActorScriptTest, ThreadsNeverRunOutsideTheBlockNorForEver) {
  struct Case {
    const char* name;
    uint16_t start;
  };
  // A script of skipped words running into the end of the block, and one that
  // loops without ever yielding.
  for (uint16_t at = kTestBlockBytes - 64; at < kTestBlockBytes; at += 2) {
    TestLevelBlock[at] = 0x20;
    TestLevelBlock[at + 1] = 0;
  }
  const uint16_t spin = w.Here();
  w.Op(Op::Signal, {1}).Op(Op::Goto, {spin});
  // Every case is expected to stop the behaviour thread with position and start at 0, rather than
  // reading past TestLevelBlock or never returning.
  const Case cases[] = {{"runs off the end", kTestBlockBytes - 64},
                        {"goto outside", static_cast<uint16_t>(kTestBlockBytes + 100)},
                        {"never yields", spin}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Actor a{};
    a.animStart = a.behaviourStart = a.behaviourPos = c.start;
    RunActorScript(a, a.behaviourPos, ScriptThread::Behaviour);
    EXPECT_EQ(a.behaviourPos, 0);
    EXPECT_EQ(a.behaviourStart, 0);
  }
}

// Falling over the test map: tile 1 is solid and fills map row 8 (playfield
// rows 145..160) in columns 0..9; columns 10..19 are a hole.
class FallTest : public ActorScriptTest {
 protected:
  void SetUp() override {
    ActorScriptTest::SetUp();
    // A level file without tile groups: count, masks and tile table, the map
    // of one screen, the attributes.
    constexpr size_t kMap = 2 + 32770 + 4;
    // Layout: a 2-byte count, 32770 bytes of masks and tile table, a 4-byte map header (map byte
    // count, screens), 240 map bytes of 20 columns by 12 rows, a 2-byte little-endian attribute
    // count (0x0100 = 256), then the attributes.
    std::vector<uint8_t> file(kMap + 240 + 2 + 256, 0);
    file[2 + 32770] = 240;    // map bytes
    file[2 + 32770 + 2] = 1;  // screens
    // Map row 8 starts 8 * 20 = 160 bytes into the map.
    for (int c = 0; c < 10; ++c) file[kMap + 8 * 20 + c] = 1;
    file[kMap + 240] = 0;  // 256 attributes
    file[kMap + 240 + 1] = 1;
    file[kMap + 240 + 2 + 1] = 1;  // tile 1 is solid
    FILE* f = std::fopen("fall.dat", "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
    LoadLevel("fall.dat");
  }
  qbt::test::ScratchDirectory dir;

  // A falling actor of 16 x 16 at ring x `screenX` (the view at the start).
  Actor Faller(int16_t screenX, int16_t y, int8_t speed) {
    Actor a{};
    a.width = a.height = 16;
    a.screenX = screenX;
    a.x = static_cast<int16_t>(screenX);
    a.y = y;
    a.fallSpeed = speed;
    // FallStep followed by a Goto back to it, so each Step call runs the fall one more time with
    // no end.
    const uint16_t script = w.Here();
    w.Op(Op::FallStep).Op(Op::Goto, {script});
    a.behaviourStart = a.behaviourPos = script;
    return a;
  }
  void Step(Actor& a) { RunActorScript(a, a.behaviourPos, ScriptThread::Behaviour); }
};

TEST_F(FallTest, OverAHoleIsRemovedAtRow201) {
  Actor a = Faller(200, 40, 1);
  int steps = 0;
  // The 200-step cap stops the loop even if the actor is never removed.
  while (a.removeFlag == 0 && steps < 200) {
    Step(a);
    ++steps;
  }
  EXPECT_EQ(a.removeFlag, 1);
  EXPECT_GE(a.y, 201);
  EXPECT_LT(a.y - 9, 201) << "removed in the step that reached row 201";
}

TEST_F(FallTest, LandingBouncesAndComesToRest) {
  Actor a = Faller(40, 20, 1);
  int steps = 0, bounces = 0;
  int8_t last = a.fallSpeed;
  for (; steps < 400; ++steps) {
    Step(a);
    // A bounce is counted each time the speed turns from positive to negative.
    if (a.fallSpeed < 0 && last > 0) ++bounces;
    last = a.fallSpeed;
  }
  EXPECT_EQ(a.removeFlag, 0);
  EXPECT_GT(bounces, 0);
  EXPECT_EQ(a.y + a.height, 145) << "rests on the solid row";
  EXPECT_EQ(a.fallSpeed, 1);
}

TEST_F(FallTest, LandingAtFullSpeedAlignsAndRisesWithMinus16) {
  // The bottom lies inside the solid row (145..160). The actor is expected to align so its bottom
  // is at 145 (y 129), then rise by -16 / 2 to y 121.
  Actor a = Faller(40, 135, 18);  // bottom row 151: inside the solid tile row
  Step(a);
  EXPECT_EQ(a.y, 129 - 8) << "aligned to the tile, then the first rise of -16 / 2";
  EXPECT_EQ(a.fallSpeed, -15);
}

TEST_F(FallTest, StartFallKeepsOrSetsTheDrift) {
  struct Case {
    const char* name;
    int16_t v;
    int8_t drift;
  };
  // A zero operand keeps the existing drift of 3, a nonzero one replaces it; in both cases
  // fallSpeed is expected to be reset to 1.
  const Case cases[] = {{"0 keeps the drift", 0, 3}, {"-2 sets it", -2, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Actor a{};
    a.driftSpeed = 3;
    uint16_t pos = w.Here();
    w.Op(Op::StartFall, {c.v}).Op(Op::End);
    RunActorScript(a, pos, ScriptThread::Spawn);
    EXPECT_EQ(a.driftSpeed, c.drift);
    EXPECT_EQ(a.fallSpeed, 1);
  }
}

}  // namespace
}  // namespace actor_test
