// LEVEL2's main block run in-process: the hand-over block, the keys typed
// during loading, the end of the countdown and the early exit for a bad
// level file.
#include "engine/main/level_main.h"

#include <array>
#include <functional>

#include "engine/actors/actor_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_state.h"
#include "engine/core/main_state.h"
#include "engine/core/vga_layer.h"
#include "engine/main/hand_over.h"
#include "engine_fixture.h"
#include "level2_program.h"
#include "platform/gameport.h"
#include "platform/pit.h"
#include "tests/actors/test_data_unit.h"

namespace engine_test {
namespace {

// Each key is scan code << 8 | character, e.g. Esc is scan 01h with character 1Bh (27), which is
// the LastKey the tests expect.
constexpr uint16_t kEsc = 0x011B;
constexpr uint16_t kBackspace = 0x0E08;
constexpr uint16_t kKeyA = 0x1E61;
constexpr uint16_t kKeyF = 0x2166;
constexpr uint16_t kKeyM = 0x326D;
constexpr uint16_t kEnter = 0x1C0D;

class LevelMainTest : public EngineTest {
 protected:
  // Every test gets a fresh machine and the same 33-screen level file with its pavement.
  void SetUp() override {
    machine = std::make_unique<pc::Machine>(Options());
    WriteFile("level2.dat", LevelFile(0, 240 * 33, 33, true));
  }
  // Runs LEVEL2 to its end; returns the exit code.
  int Run(const LevelProgram& program = kLevel2Program) {
    try {
      LevelMain(program);
    } catch (const pc::ProgramExit& e) {
      return e.code;
    }
  }
  // Writes one byte to each of the four planes at the same offset. HandOverAt reads them back in
  // plane order 0 to 3.
  void HandOver(uint16_t offset, std::array<uint8_t, 4> bytes) {
    for (int p = 0; p < 4; ++p) Plane(p, offset) = bytes[p];
  }
  std::array<uint8_t, 4> HandOverAt(uint16_t offset) {
    return {Plane(0, offset), Plane(1, offset), Plane(2, offset), Plane(3, offset)};
  }

  ScratchDirectory dir;
};

using Bytes = std::array<uint8_t, 4>;

// Score and money are read as little-endian values across planes 0 to 3. 70000 = 0x00011170 gives
// 70h 11h 01h 00h, and 40000 = 0x9C40 gives 40h 9Ch. Money's planes 2 and 3 are ignored on read
// (0x0201) and written back as 0. The result block gets 7, 0, then 1 or 2, and its plane 3 is
// kept.
TEST_F(LevelMainTest, HandOverBlock) {
  struct Case {
    const char* name;
    Bytes score, result, money;  // handed over
    std::vector<uint16_t> keys;
    bool healthRunsOut;  // a collision takes all health in the first pass
    int32_t scoreRead, moneyRead;
    Bytes scoreOut, resultOut, moneyOut;
  };
  const Case cases[] = {
      {"money 40000 reads back as 40000",
       {0, 0, 0, 0},
       {0, 0, 0, 0},
       {0x40, 0x9C, 0, 0},
       {kEsc},
       false,
       0,
       40000,
       {0, 0, 0, 0},
       {7, 0, 1, 0},
       {0x40, 0x9C, 0, 0}},
      {"score 70000 is written as 70h 11h 01h 00h",
       {0x70, 0x11, 0x01, 0x00},
       {0, 0, 0, 0},
       {0, 0, 0, 0},
       {kEsc},
       false,
       70000,
       0,
       {0x70, 0x11, 0x01, 0x00},
       {7, 0, 1, 0},
       {0, 0, 0, 0}},
      {"the kept byte passes through; FFFDh planes 2 and 3 are written 0",
       {0, 0, 0, 0},
       {9, 9, 9, 0xA5},
       {1, 2, 0x77, 0x88},
       {kEsc},
       false,
       0,
       0x0201,
       {0, 0, 0, 0},
       {7, 0, 1, 0xA5},
       {1, 2, 0, 0}},
      {"health exhausted with time left writes 2",
       {0, 0, 0, 0},
       {0, 0, 0, 0},
       {0, 0, 0, 0},
       {kKeyA},
       true,
       0,
       0,
       {0, 0, 0, 0},
       {7, 0, 2, 0},
       {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new machine per case drops the planes, typed keys and interrupt hooks left by the previous
    // case.
    machine.reset();
    machine = std::make_unique<pc::Machine>(Options());
    HandOver(kHandOverScore, c.score);
    HandOver(kHandOverResult, c.result);
    HandOver(kHandOverMoney, c.money);
    TypeAhead(c.keys);
    if (c.healthRunsOut) {
      // The key read stands in for a collision that takes the last health.
      pc::InterruptHandler bios = pc::GetVector(0x16);
      pc::SetVector(0x16, [bios](pc::Regs& r) {
        if (r.ah() == 0) GameState.Health = 0;
        pc::CallAsInterrupt(bios, r);
      });
    }
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(GameState.Score, c.scoreRead);
    EXPECT_EQ(GameState.Money, c.moneyRead);
    EXPECT_EQ(HandOverAt(kHandOverScore), c.scoreOut);
    EXPECT_EQ(HandOverAt(kHandOverResult), c.resultOut);
    EXPECT_EQ(HandOverAt(kHandOverMoney), c.moneyOut);
  }
}

// With no keys typed, the level runs until the countdown ends, at the same pass 17701 the counter
// test finds, and result plane 2 becomes 1.
TEST_F(LevelMainTest, CountdownRunOutEndsOnPass17701) {
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(MainState.FramePasses, 17701u);
  EXPECT_EQ(HandOverAt(kHandOverResult)[2], 1);
}

TEST_F(LevelMainTest, MachineIsPutBackAtExit) {
  int timerCalls = 0, keyboardCalls = 0;
  // Counting handlers are installed before the run so that, after exit, GetVector must return them
  // again. The timer one sends EOI to port 20h itself, because it does not chain.
  pc::SetVector(0x08, [&timerCalls](pc::Regs&) {
    ++timerCalls;
    pc::Out(0x20, 0x20);
  });
  pc::InterruptHandler bios9 = pc::GetVector(0x09);
  pc::SetVector(0x09, [&keyboardCalls, bios9](pc::Regs& r) {
    ++keyboardCalls;
    pc::CallAsInterrupt(bios9, r);
  });
  // Offset 1000 is made non-zero so the sweep below can show that exit cleared video memory.
  for (int p = 0; p < 4; ++p) Plane(p, 1000) = 0x5A;  // to be cleared
  TypeAhead({kEsc});
  ASSERT_EQ(Run(), 0);
  // Loading is fast here; the frame timer must still have sampled the empty
  // game port (right and down) before the joystick was decided on.
  EXPECT_EQ(MainState.JoystickPresent, 0);

  int nonZero = 0;
  for (int p = 0; p < 4; ++p) {
    // The sweep stops below 0xFFFD, leaving the hand-over bytes at FFFDh to FFFFh out of the
    // check.
    for (uint32_t o = 0; o < 0xFFFD; ++o) nonZero += Plane(p, static_cast<uint16_t>(o)) != 0;
  }
  EXPECT_EQ(nonZero, 0);
  // 480-line timing.
  EXPECT_EQ(ReadCrtc(0x06), 0x19);
  EXPECT_EQ(ReadCrtc(0x12), 0xDF);
  EXPECT_EQ(ReadCrtc(0x10), 0xF1);
  // Unchained, write mode 0, screen on.
  EXPECT_EQ(ReadSeq(4) & 0x0C, 0x04);
  EXPECT_EQ(ReadGc(5) & 0x03, 0);
  EXPECT_EQ(ReadSeq(1) & 0x20, 0);
  // The default palette: a mode set that keeps memory changes nothing.
  const uint8_t* dacBytes = &machine->state().shared().vga.dac[0][0];
  const std::vector<uint8_t> dac(dacBytes, dacBytes + 768);
  pc::Regs regs;
  // AH=0 sets a video mode. AL 93h is mode 13h with bit 7 set, which leaves video memory as it is.
  regs.ax = 0x0093;
  pc::Int(0x10, regs);
  EXPECT_TRUE(std::equal(dac.begin(), dac.end(), dacBytes));
  // The vectors found at start, and channel 0's standard tick.
  timerCalls = 0;
  keyboardCalls = 0;
  pc::GetVector(0x08)(regs);
  EXPECT_EQ(timerCalls, 1);
  pc::GetVector(0x09)(regs);
  EXPECT_EQ(keyboardCalls, 1);
  EXPECT_EQ(machine->pit().channel(0).mode, 3);
  EXPECT_EQ(machine->pit().channel(0).reload, 65536u);
}

// One typed key is read per pass, so A, A, Esc gives 3 passes and the fourth A is never read. In
// the Backspace case, the Esc between the two Backspaces is used up by the pause. F then Enter
// takes Energy from 84 to 82.
TEST_F(LevelMainTest, KeysTypedDuringLoading) {
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;
    uint32_t passes;
    uint8_t lastKey;
    uint8_t musicEnabled;
    int16_t energy;
  };
  const Case cases[] = {
      {"one key per pass; Esc ends the level", {kKeyA, kKeyA, kEsc, kKeyA}, 3, 27, 1, 84},
      {"an extended key with scan code 27 ends the level", {0x1B00}, 1, 27, 1, 84},
      {"Backspace pauses until a second Backspace",
       {kBackspace, kEsc, kBackspace, kEsc},
       2,
       27,
       1,
       84},
      {"m turns the music off", {kKeyM, kEsc}, 2, 27, 0, 84},
      {"m twice turns it on again", {kKeyM, kKeyM, kEsc}, 3, 27, 1, 84},
      {"firing before the hero moved costs energy", {kKeyF, kEnter, kEsc}, 3, 27, 1, 82},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    machine.reset();
    machine = std::make_unique<pc::Machine>(Options());
    TypeAhead(c.keys);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(MainState.FramePasses, c.passes);
    EXPECT_EQ(MainState.LastKey, c.lastKey);
    EXPECT_EQ(GameState.MusicEnabled, c.musicEnabled);
    EXPECT_EQ(GameState.Energy, c.energy);
  }
}

TEST_F(LevelMainTest, PlacedActorsFirstThenTheHero) {
  // Two placements in view, then the hero; firing before he has moved
  // spawns no shot.
  actor_test::ResetTestBlock();
  // The script writer builds one role whose only step sets sprite set 0x9B, then publishes two
  // placements that use it.
  actor_test::ScriptWriter w;
  const uint16_t coin = w.Here();
  w.Op(ScriptOp::SetSpriteSet, {0x9B}).Op(ScriptOp::End);
  w.PublishLevel({coin}, {{-300, 100, 0, 1}, {-250, 120, 0, 1}});
  TypeAhead({kKeyF, kEnter, kEsc});
  EXPECT_EQ(Run(actor_test::TestLevelProgram()), 0);
  // The placements take ActorTable[1] and [2] in placement order, and the hero comes after them at
  // [3].
  ASSERT_EQ(ActorCount, 3);
  EXPECT_EQ(ActorTable[1].spriteSet, RoleTable[0x9B]);
  EXPECT_EQ(ActorTable[2].spriteSet, RoleTable[0x9B]);
  const Actor& hero = ActorTable[3];
  EXPECT_EQ(hero.spriteSet, HeroSetId);
  EXPECT_EQ(hero.drawState, kDrawShown);
  // The expected x is 319 - 168 = 151.
  EXPECT_EQ(hero.x, 319 - 168) << "his x follows the view";
  // Spawned at row 144, he drops towards the pavement, whose top is row 193.
  EXPECT_GT(hero.y, 144);
  EXPECT_LE(hero.y + hero.height, 193);
  EXPECT_EQ(MainState.HeroX, hero.x);
  EXPECT_EQ(GameState.Energy, 82);
}

TEST_F(LevelMainTest, MaxPassTicksHoldsTheBusiestPass) {
  struct Case {
    const char* name;
    // The extra is spent inside the first three key reads, one per pass.
    std::array<pc::Ticks, 3> extra;  // spent in the key read of passes 1..3
    uint32_t atLeast;
  };
  const Case cases[] = {
      {"plain passes fit easily", {0, 0, 0}, 1},
      {"the second pass takes 9000 ticks more", {0, 9000, 0}, 9000},
      {"a pass may overrun the frame", {30000, 0, 0}, 30000},
      {"the last pass never reaches a frame wait", {0, 0, 50000}, 1},
  };
  // A plain pass of the street (its sprites drawn behind the beam) takes
  // less than a frame.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    machine.reset();
    machine = std::make_unique<pc::Machine>(Options());
    TypeAhead({kKeyA, kKeyA, kEsc});
    pc::InterruptHandler bios = pc::GetVector(0x16);
    int reads = 0;
    pc::SetVector(0x16, [bios, &reads, &c](pc::Regs& r) {
      // `reads` limits the extra spending to the first three AH=0 reads. `c` is captured by
      // reference, which holds because Run finishes within the same loop iteration.
      if (r.ah() == 0 && reads < 3) pc::M().Spend(c.extra[reads++]);
      pc::CallAsInterrupt(bios, r);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(MainState.FramePasses, 3u);
    // The busiest pass must cost at least the injected extra but less than one more frame on top
    // of it.
    EXPECT_GE(MainState.MaxPassTicks, c.atLeast);
    EXPECT_LT(MainState.MaxPassTicks, c.atLeast + kFrameTicks);
  }
}

TEST_F(LevelMainTest, JoystickDecidedAtStartUp) {
  struct Case {
    const char* name;
    pc::GamePortMode mode;
    double x;  // stick position during start-up
    uint8_t present;
  };
  const Case cases[] = {
      {"no game port", pc::GamePortMode::kNone, 0, 0},
      {"an empty game port reads as right and down", pc::GamePortMode::kEmpty, 0, 0},
      {"a centred stick", pc::GamePortMode::kStick, 0, 1},
      {"a stick held left", pc::GamePortMode::kStick, -1, 0},
      {"a stick held right", pc::GamePortMode::kStick, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    machine.reset();
    machine = std::make_unique<pc::Machine>(Options());
    machine->gameport().SetMode(c.mode);
    machine->gameport().SetAxis(0, c.x);
    TypeAhead({kEsc});
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(MainState.JoystickPresent, c.present);
  }
}

// 2905 groups load and 2906 end the program; a 9120-byte map loads and 9121 bytes end it; zero
// screens or no file end it too. A level that runs writes progress, 0, 1 and keeps plane 3. An
// early end leaves the result block as 1, 2, 3, 4 and Plane 2 at offset 5000 untouched.
TEST_F(LevelMainTest, BadLevelFileEndsEarlyAndKeepsVideoMemory) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;  // empty: no file
    bool ends;
    uint8_t progress;  // at the start view, when the level runs
  };
  const Case cases[] = {
      {"2905 groups load", LevelFile(2905, 240, 1), false, 255},
      {"2906 groups end the program", LevelFile(2906, 240, 1), true, 0},
      {"a 9120-byte map loads", LevelFile(0, 9120, 38), false, 6},
      {"a 9121-byte map ends the program", LevelFile(0, 9121, 38), true, 0},
      {"no screens end the program", LevelFile(0, 0, 0), true, 0},
      {"a missing file ends the program", {}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    machine.reset();
    machine = std::make_unique<pc::Machine>(Options());
    std::filesystem::remove("level2.dat");
    // The file is removed first, so an empty byte list leaves no file at all.
    if (!c.file.empty()) WriteFile("level2.dat", c.file);
    HandOver(kHandOverResult, {1, 2, 3, 4});
    Plane(2, 5000) = 0x33;
    int timerCalls = 0;
    pc::SetVector(0x08, [&timerCalls](pc::Regs&) {
      ++timerCalls;
      pc::Out(0x20, 0x20);
    });
    TypeAhead({kEsc});
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(MainState.FramePasses, c.ends ? 0u : 1u);
    const Bytes expected = c.ends ? Bytes{1, 2, 3, 4} : Bytes{c.progress, 0, 1, 4};
    EXPECT_EQ(HandOverAt(kHandOverResult), expected);
    EXPECT_EQ(Plane(2, 5000), c.ends ? 0x33 : 0);
    // The screen is on and the timer vector restored after both outcomes, whether the program ends
    // early or runs.
    EXPECT_EQ(ReadSeq(1) & 0x20, 0);  // screen on
    pc::Regs regs;
    timerCalls = 0;
    pc::GetVector(0x08)(regs);
    EXPECT_EQ(timerCalls, 1);
    EXPECT_EQ(machine->pit().channel(0).mode, 3);
  }
}

}  // namespace
}  // namespace engine_test
