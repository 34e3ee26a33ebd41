// Actors drawn, moved and erased over LEVEL2's street while the view
// scrolls: once they are gone, the playfield is the street alone.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/frame_timer.h"
#include "engine/core/vga_layer.h"
#include "engine/map/level_file.h"
#include "engine/map/picture.h"
#include "engine/sprites/latch_store.h"
#include "levels/common/data_unit.h"
#include "platform/int16.h"
#include "platform/machine_state.h"
#include "tests/actors/actor_fixture.h"
#include "tests/support/scratch_directory.h"

namespace actor_test {
namespace {

using Op = ScriptOp;

class DrawingTest : public ActorTest {
 protected:
  void SetUp() override {
    const std::string game = QBT_GAME_DIR;
    for (const char* f : {"level2.dat", "back6.lbm", "sprite2.dat"}) {
      std::filesystem::create_symlink(game + "/" + f, f);
    }
    ActorTest::SetUp();
    MainState.BackPaletteBase = 96;
    SetWriteMode0();
    uint16_t next = static_cast<uint16_t>(TileGroupBase + LoadLevel("level2.dat"));
    LoadBackPicture("back6.lbm");
    AllocateColumnTable();
    StartView();
    AllocateLatchStore(next);
    LoadSprites("sprite2.dat");
  }

  void StartView() {
    ViewRightX = 319;
    RingOffset = PrevRingOffset = 0;
    ScrollSpeed = 0;
    ScrollDirection = 0;
    Facing = 0;
    PlayerViewOffset = -168;
    DrawInitialScreen();
  }

  // Frame-loop passes of the actor engine with the view scrolling right; no
  // beam to wait for. `afterDrawing` looks at each pass's picture; `speed`
  // is the scroll speed the hero asks for.
  void Passes(int n, const std::function<void()>& afterDrawing = {}, int16_t speed = 2) {
    for (int pass = 0; pass < n; ++pass) {
      ScrollColumns();
      BuildVisibleList();
      FrameFlag = 1;
      for (int16_t i = 1; i <= VisibleCount; ++i) DrawActor(ActorTable[VisibleList[i]]);
      if (afterDrawing) afterDrawing();
      ScrollSpeed = speed;
      UpdateScroll();
      MoveActors();
    }
  }

  // The playfield rows of all four planes.
  std::vector<uint8_t> Playfield() {
    std::vector<uint8_t> bytes;
    auto& planes = machine.state().shared().planes;
    for (int p = 0; p < 4; ++p)
      bytes.insert(bytes.end(), planes[p] + 33 * 162, planes[p] + 242 * 162);
    return bytes;
  }

  qbt::test::ScratchDirectory dir;
};

TEST_F(DrawingTest, MovingActorsLeaveNoTrail) {
  // A walker slower than the view, one faster and one falling through the
  // street, each animating through all its frames.
  struct Cast {
    uint16_t role;
    int16_t x, y;
    uint8_t bits, step;
  };
  const Cast cast[] = {{kSkateboarderRole, -150, 190, kMoveRight, 1},
                       {kWomanRole, -100, 200, kMoveRight, 3},
                       {kCoinRole, -200, 40, kMoveRight | kMoveDown, 1}};
  for (const Cast& c : cast) {
    const SpriteSetDescriptor& set = SetOfRole(c.role);
    const uint16_t anim = w.Here();
    w.Op(Op::PlayFrames, {0, set.frameCount - 1}).Op(Op::Restart);
    const uint16_t behaviour = w.Here();
    w.Move(c.bits, 0).Op(Op::Restart);
    const uint16_t script = w.Here();
    w.Op(Op::SetSpriteSet, {c.role})
        .Op(Op::SetAnimation, {anim})
        .Op(Op::SetBehaviour, {behaviour})
        .Op(Op::SetStepSize, {c.step})
        .Op(Op::SetMoveTicks, {0})
        .Op(Op::SetFrameTicks, {1})
        .Op(Op::End);
    SpawnActor(c.x, c.y, 0, script, 0);
  }
  ASSERT_EQ(ActorCount, 3);
  const std::vector<uint8_t> street = Playfield();
  Passes(90);
  EXPECT_NE(Playfield(), street) << "the cast is drawn";
  for (int16_t i = 1; i <= ActorCount; ++i) ActorTable[i].removeFlag = 1;
  Passes(2);
  EXPECT_EQ(ActorCount, 0);

  // The same scroll without actors.
  const std::vector<uint8_t> withCast = Playfield();
  StartView();
  Passes(92);
  EXPECT_TRUE(withCast == Playfield()) << "no trail";
}

// The pixels of the shown window (ring x RingOffset..RingOffset + 319) that
// differ from the clean background in the column cache and lie in no cell
// drawn this pass: what an actor left behind, or drew where it is not.
int StrayPixels(pc::MachineState& state) {
  std::vector<bool> covered(648 * 254, false);
  for (int16_t k = 1; k <= VisibleCount; ++k) {
    const Actor& a = ActorTable[VisibleList[k]];
    if (a.drawState != kDrawShown) continue;
    // A set with fewer than four draw variants draws its cell up to 3
    // pixels left of the actor's x, from the group's first pixel on.
    const int left = static_cast<int>(4 * pc::FloorDiv4(a.screenX));
    for (int y = std::max<int>(a.screenY, 0); y < std::min(a.screenY + a.height, 254); ++y)
      for (int x = std::max(left, 0); x < std::min(a.screenX + a.width, 648); ++x)
        covered[y * 648 + x] = true;
  }
  auto& planes = state.shared().planes;
  int stray = 0;
  for (int x = RingOffset; x < RingOffset + 320; ++x) {
    const int column = x / 4, plane = x % 4;
    for (int y = 33; y < 242; ++y) {
      const uint8_t shown = planes[plane][y * kRowBytes + column];
      const uint8_t clean = planes[plane][ColumnTable[column] + y];
      stray += shown != clean && !covered[y * 648 + x];
    }
  }
  return stray;
}

TEST_F(DrawingTest, LevelTwosCastLeavesNoTrailAlongTheWholeStreet) {
  InitLevelDataUnit();
  SpawnLevelActors();
  ASSERT_EQ(ActorCount, 288);
  struct Leg {
    const char* name;
    int passes;
    int16_t speed;
    int16_t viewAtEnd;
  };
  // To where the view stops and back; the ring wraps at both ends of its
  // rows on the way.
  const Leg legs[] = {{"walking right", 4960, 2, 10237}, {"walking back", 5100, -2, 319}};
  for (const Leg& leg : legs) {
    SCOPED_TRACE(leg.name);
    int worst = 0, worstPass = -1, pass = 0;
    Passes(
        leg.passes,
        [&] {
          const int stray = StrayPixels(machine.state());
          if (stray > worst) {
            worst = stray;
            worstPass = pass;
          }
          ++pass;
        },
        leg.speed);
    EXPECT_EQ(ViewRightX, leg.viewAtEnd);
    EXPECT_EQ(worst, 0) << "most in pass " << worstPass;
  }
}

// A cell at either end of the ring reaches past its 162-byte row; what it
// would write there lands in the neighbouring row, shown at the ring's other
// end after the next wrap. Drawing and erasing it leave every byte outside
// its rows' own columns as it was.
TEST_F(DrawingTest, ACellAtTheRingsEndsStaysInsideItsRows) {
  struct Case {
    const char* name;
    int16_t screenX;
  };
  // The woman's cell is 25 pixels wide.
  const Case cases[] = {{"past the right end", 640}, {"past the left end", -6}};
  SpawnActor(0, 100, 0, Plain(kWomanRole), 0);
  Actor& a = ActorTable[1];
  auto& planes = machine.state().shared().planes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> before = Playfield();
    a.screenX = a.prevScreenX = c.screenX;
    a.screenY = a.prevScreenY = 120;
    FrameFlag = 1;
    bool drawn = false;
    for (uint8_t state : {kDrawHidden, kDrawErasing}) {
      a.drawState = state;
      DrawActor(a);
      for (int p = 0; p < 4; ++p)
        for (int y = a.screenY; y < a.screenY + a.height; ++y)
          for (int k = 0; k < kRowBytes; ++k)
            drawn = drawn || planes[p][y * kRowBytes + k] != before[(p * 209 + y - 33) * 162 + k];
      // Everything but the cell's rows, and in them only the columns inside
      // the row: nothing spilt into the rows above or below.
      std::vector<uint8_t> after = Playfield();
      for (int p = 0; p < 4; ++p)
        for (int y = a.screenY; y < a.screenY + a.height; ++y)
          for (int k = 0; k < kRowBytes; ++k) {
            const size_t i = (p * 209 + y - 33) * 162 + k;
            after[i] = before[i];
          }
      EXPECT_TRUE(after == before) << (state == kDrawHidden ? "draw" : "erase");
    }
    EXPECT_TRUE(drawn) << "the part inside the row is drawn";
  }
}

using BeamTest = ActorTest;

TEST_F(BeamTest, DrawingWaitsUntilTheBeamHasPassedTheActor) {
  struct Case {
    const char* name;
    int16_t screenY;
    bool nextRetrace;
  };
  const Case cases[] = {{"near the top", 40, false},
                        {"in the middle", 120, false},
                        {"at the bottom: until the next retrace", 222, true}};
  MainState.BeamRowOffset = kBeamRowOffset;
  MainState.BeamTicksPerRow = kBeamTicksPerRow;
  SetVerticalTiming();
  MeasureRefresh("nul");
  InstallFrameTimer();
  SpawnActor(0, 100, 0, Plain(kWomanRole), 0);
  Actor& a = ActorTable[1];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a.screenY = a.prevScreenY = c.screenY;
    a.drawState = kDrawHidden;
    WaitFrame();
    DrawActor(a);
    if (c.nextRetrace) {
      EXPECT_EQ(FrameFlag, 1);
    } else {
      EXPECT_EQ(FrameFlag, 0);
      const int rows = ReadFrameStopwatch() / kBeamTicksPerRow - kBeamRowOffset;
      // The counter is read without a latch: a borrow between its two bytes
      // may make the beam look up to 256 ticks (3 rows) further on.
      EXPECT_GT(rows, c.screenY + a.height - 4);
      EXPECT_LT(rows, c.screenY + a.height + 10) << "and not much later";
    }
  }
  RemoveFrameTimer();
}

}  // namespace
}  // namespace actor_test
