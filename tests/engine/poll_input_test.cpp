// PollInput: joystick buttons and directions against the keyboard's.
#include "engine/core/frame_timer.h"
#include "engine/core/game_state.h"
#include "engine/core/main_state.h"
#include "engine/input/player_input.h"
#include "engine/main/level_main.h"
#include "engine/sound/fm_music.h"
#include "engine_fixture.h"
#include "platform/gameport.h"

namespace engine_test {
namespace {

// Each test gets a fresh machine with default options and its game port in stick mode.
// PrevJoyButtons is then seeded with 0x30 as the last button state seen, so the first PollInput of
// a test compares the port's buttons against that fixed value.
class PollInputTest : public EngineTest {
 protected:
  void SetUp() override {
    machine = std::make_unique<pc::Machine>(Options());
    machine->gameport().SetMode(pc::GamePortMode::kStick);
    InitGameState();
    PrevJoyButtons = 0x30;
  }
};

// Directions: L R U D of the stick and of the keys.
struct Directions {
  uint8_t left, right, up, down;
};

// With JoystickPresent at 0 only the keys count, and left wins over right. With a stick present
// the keys count only while it is centred, and no direction at all gives StopRequest. Stick up
// alone raises JumpRequest without walking or stopping, even with a key held.
TEST_F(PollInputTest, JoystickOrKeyboardDirections) {
  struct Case {
    const char* name;
    uint8_t present;
    Directions joy, keys;
    uint8_t walkLeft, walkRight, stop, jump, down;
  };
  // Columns are name, JoystickPresent, stick L R U D, keys L R U D, then the expected walk-left,
  // walk-right, stop, jump and down. In "centred stick: keys walk", keys right, up and down give
  // walk-right, jump and down, and no stop.
  const Case cases[] = {
      {"no joystick: keys walk", 0, {0, 0, 0, 0}, {1, 0, 0, 0}, 1, 0, 0, 0, 0},
      {"no joystick: its flags are ignored", 0, {1, 0, 1, 0}, {0, 0, 0, 0}, 0, 0, 1, 0, 0},
      {"no joystick: left beats right", 0, {0, 0, 0, 0}, {1, 1, 0, 0}, 1, 0, 0, 0, 0},
      {"centred stick: keys walk", 1, {0, 0, 0, 0}, {0, 1, 1, 1}, 0, 1, 0, 1, 1},
      {"centred stick, no key: stop", 1, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 1, 0, 0},
      {"pushed stick: keys ignored", 1, {0, 1, 0, 0}, {1, 0, 1, 1}, 0, 1, 0, 0, 0},
      {"stick up only: a held key neither walks nor stops",
       1,
       {0, 0, 1, 0},
       {1, 0, 0, 0},
       0,
       0,
       0,
       1,
       0},
      {"stick down only", 1, {0, 0, 0, 1}, {0, 0, 0, 0}, 0, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from InitGameState so that no request set by an earlier case is carried
    // into it.
    InitGameState();
    MainState.JoystickPresent = c.present;
    GameStateFields& g = GameState;
    g.JoyLeft = c.joy.left, g.JoyRight = c.joy.right, g.JoyUp = c.joy.up, g.JoyDown = c.joy.down;
    g.KeyLeft = c.keys.left, g.KeyRight = c.keys.right, g.KeyUp = c.keys.up,
    g.KeyDown = c.keys.down;
    PollInput();
    EXPECT_EQ(g.WalkLeftRequest, c.walkLeft);
    EXPECT_EQ(g.WalkRightRequest, c.walkRight);
    EXPECT_EQ(g.StopRequest, c.stop);
    EXPECT_EQ(g.JumpRequest, c.jump);
    EXPECT_EQ(g.DownRequest, c.down);
  }
}

TEST_F(PollInputTest, ButtonsRaiseRequestsWhenTheirBitsChange) {
  GameStateFields& g = GameState;
  machine->gameport().SetButton(0, true);
  PollInput();
  EXPECT_EQ(g.FireRequest, 1);
  EXPECT_EQ(g.JumpRequest, 0);
  // Cleared by hand so the next poll shows whether it raises the request again.
  g.FireRequest = 0;
  PollInput();  // held, unchanged: nothing new
  EXPECT_EQ(g.FireRequest, 0);
  machine->gameport().SetButton(1, true);  // button 2 while 1 is held
  PollInput();
  // Fire comes back as well as Jump: once the button bits change, the held button 1 raises its
  // request again along with the new one.
  EXPECT_EQ(g.FireRequest, 1);
  EXPECT_EQ(g.JumpRequest, 1);
}

}  // namespace
}  // namespace engine_test

namespace engine_test {
namespace {

// ReadCommandLine matches whole words, case included. "adlib" sets AdlibFlag, "soundblaster" sets
// both flags, and either word switches MusicTickRoutine to AdlibMusicTick.
TEST(CommandLine, SoundWords) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    uint8_t adlib, soundBlaster;
    bool fmTick;
  };
  const Case cases[] = {
      {"none", {}, 0, 0, false},
      {"adlib", {"adlib"}, 1, 0, true},
      {"soundblaster", {"soundblaster"}, 1, 1, true},
      {"both", {"soundblaster", "adlib"}, 1, 1, true},
      {"AdLib differs in case: ignored", {"AdLib"}, 0, 0, false},
      {"other words are ignored", {"adlibx", "sound", "blaster"}, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::MachineOptions options;
    options.args = c.args;
    pc::Machine machine(options);
    InitGameState();
    // Starts from SilentMusicTick so the last check shows whether ReadCommandLine switched the
    // routine.
    MusicTickRoutine = SilentMusicTick;
    ReadCommandLine();
    EXPECT_EQ(GameState.AdlibFlag, c.adlib);
    EXPECT_EQ(GameState.SoundBlasterFlag, c.soundBlaster);
    EXPECT_EQ(MusicTickRoutine == AdlibMusicTick, c.fmTick);
  }
}

}  // namespace
}  // namespace engine_test
