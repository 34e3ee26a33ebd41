// Actors drawn, moved and erased over LEVEL2's street while the view
// scrolls: once they are gone, the playfield is the street alone.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/frame_timer.h"
#include "engine/core/vga_layer.h"
#include "engine/map/level_file.h"
#include "engine/map/picture.h"
#include "engine/sprites/latch_store.h"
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
  // beam to wait for.
  void Passes(int n) {
    for (int pass = 0; pass < n; ++pass) {
      ScrollColumns();
      BuildVisibleList();
      FrameFlag = 1;
      for (int16_t i = 1; i <= VisibleCount; ++i) DrawActor(ActorTable[VisibleList[i]]);
      ScrollSpeed = 2;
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
  const Cast cast[] = {{SkateboarderRole, -150, 190, MoveRight, 1},
                       {WomanRole, -100, 200, MoveRight, 3},
                       {CoinRole, -200, 40, MoveRight | MoveDown, 1}};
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
  MainState.BeamRowOffset = BeamRowOffsetValue;
  MainState.BeamTicksPerRow = BeamTicksPerRowValue;
  SetVerticalTiming();
  MeasureRefresh("nul");
  InstallFrameTimer();
  SpawnActor(0, 100, 0, Plain(WomanRole), 0);
  Actor& a = ActorTable[1];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a.screenY = a.prevScreenY = c.screenY;
    a.drawState = DrawHidden;
    WaitFrame();
    DrawActor(a);
    if (c.nextRetrace) {
      EXPECT_EQ(FrameFlag, 1);
    } else {
      EXPECT_EQ(FrameFlag, 0);
      const int rows = ReadFrameStopwatch() / BeamTicksPerRowValue - BeamRowOffsetValue;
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
