// The progress byte and the result flags of the hand-over block.
#include <gtest/gtest.h>

#include "engine/core/game_state.h"
#include "engine/core/main_state.h"
#include "engine/main/hand_over.h"
#include "engine/main/level_main.h"

namespace {

// The table's values agree with viewRightX * 256 / (screens * 320), cut toward zero and stored as
// a byte. 319 * 256 / 10560 gives 7, 10559 * 256 / 10560 gives 255, and -320 * 256 / 10560 gives
// -7, which is 0xF9.
TEST(HandOverValues, Progress) {
  struct Case {
    const char* name;
    int16_t viewRightX, screens;
    uint8_t progress;
  };
  const Case cases[] = {
      {"start of a 33-screen level", 319, 33, 7},
      {"end of a 33-screen level", 33 * 320 - 1, 33, 255},
      {"half way", 16 * 320, 32, 128},
      {"one screen", 319, 1, 255},
      {"no screens gives 0, not a division by zero", 319, 0, 0},
      {"a negative view keeps its sign (-7)", -320, 33, 0xF9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LevelProgress(c.viewRightX, c.screens), c.progress);
  }
}

// Value 1 means the level was left by key 27 or with the countdown at 0 min 0 s 0 ticks; value 2
// means Health is 0; both together give 3. A single tick left still counts as time left.
TEST(HandOverValues, ResultFlags) {
  struct Case {
    const char* name;
    int16_t minutes, seconds, ticks, health;
    uint8_t lastKey, flags;
  };
  const Case cases[] = {
      {"exit reached with time left", 2, 0, 0, 40, 32, 0},
      {"Esc with time left", 2, 0, 0, 40, 27, 1},
      {"time ran out", 0, 0, 0, 40, 32, 1},
      {"health exhausted", 2, 10, 3, 0, 32, 2},
      {"one tick left is time left", 0, 0, 1, 40, 32, 0},
      {"both", 0, 0, 0, 0, 27, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitGameState();
    GameState.CountdownMinutes = c.minutes;
    GameState.CountdownSeconds = c.seconds;
    GameState.CountdownTicks = c.ticks;
    GameState.Health = c.health;
    MainState.LastKey = c.lastKey;
    EXPECT_EQ(ResultFlags(), c.flags);
  }
}

}  // namespace
