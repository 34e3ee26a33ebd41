// The per-pass counters: countdown, cooldowns and item-effect timers.
#include <gtest/gtest.h>

#include "engine/core/game_state.h"
#include "engine/input/player_input.h"

namespace {

// The countdown as three parts, in the order the case table lists them.
struct Clock {
  int16_t minutes, seconds, ticks;
};

// One UpdateCounters pass takes one tick. When ticks are already 0, a second is borrowed and ticks
// restart at 58, so a second holds 59 ticks: 4:59:00 becomes 4:58:58. At 0:00:00 the pass sets
// EndFlag instead.
TEST(Counters, CountdownSteps) {
  struct Case {
    const char* name;
    Clock before;
    int16_t addMinutes;  // EXTRA TIME bought before the pass
    Clock after;
    uint8_t endFlag;
  };
  const Case cases[] = {
      {"5:00 shows 4:59 on the first pass", {5, 0, 0}, 0, {4, 59, 58}, 0},
      {"a tick goes", {4, 59, 58}, 0, {4, 59, 57}, 0},
      {"a second goes", {4, 59, 0}, 0, {4, 58, 58}, 0},
      {"extra time at 0:10 gives 3:10", {0, 10, 0}, 3, {3, 9, 58}, 0},
      {"the last tick", {0, 0, 1}, 0, {0, 0, 0}, 0},
      {"run out ends the level", {0, 0, 0}, 0, {0, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitGameState();
    GameState.CountdownMinutes = c.before.minutes;
    GameState.CountdownSeconds = c.before.seconds;
    GameState.CountdownTicks = c.before.ticks;
    // Extra minutes are added straight to the minutes before the pass: 0:10:00 plus 3 is 3:10:00,
    // and one pass gives 3:09:58.
    GameState.CountdownMinutes += c.addMinutes;
    UpdateCounters();
    EXPECT_EQ(GameState.CountdownMinutes, c.after.minutes);
    EXPECT_EQ(GameState.CountdownSeconds, c.after.seconds);
    EXPECT_EQ(GameState.CountdownTicks, c.after.ticks);
    EXPECT_EQ(GameState.EndFlag, c.endFlag);
  }
}

// From the 5 minutes InitGameState gives, 5 × 60 × 59 = 17700 ticks remain. Pass 17701 finds
// 0:00:00 and sets EndFlag. The 20000 cap stops the loop if the flag never rises.
TEST(Counters, CountdownEndsOnPass17701) {
  InitGameState();
  int pass = 0;
  while (GameState.EndFlag == 0 && pass < 20000) {
    ++pass;
    UpdateCounters();
  }
  EXPECT_EQ(pass, 17701);
}

TEST(Counters, CooldownsStopAtZero) {
  InitGameState();
  GameState.HurtCooldown = 2;
  GameState.TollCooldown = 1;
  // Three passes against cooldowns of 2 and 1 show that both stop at 0 instead of going below it.
  for (int i = 0; i < 3; ++i) UpdateCounters();
  EXPECT_EQ(GameState.HurtCooldown, 0);
  EXPECT_EQ(GameState.TollCooldown, 0);
}

// Frames for which an item effect stays on when it is used at frame 0 and,
// if `secondUse` > 0, again at that frame.
int ActiveFrames(uint8_t item, int secondUse, const uint8_t& active) {
  // The first use takes slot 0 through the one-based UseInventoryItem(1). `active` is a reference
  // to the effect flag, so the loop sees every change UpdateCounters makes to it.
  InitGameState();
  GameState.InventorySlots[0].itemType = item;
  UseInventoryItem(1);
  int frames = 0;
  while (active != 0 && frames < 2000) {
    // A second use at frame N restarts the 400-frame span: 100 + 400 = 500 and 250 + 400 = 650.
    if (secondUse > 0 && frames == secondUse) {
      GameState.InventorySlots[1].itemType = item;
      UseInventoryItem(2);
    }
    UpdateCounters();
    ++frames;
  }
  return frames;
}

TEST(Counters, ItemEffectsLast400FramesFromTheLastUse) {
  EXPECT_EQ(ActiveFrames(kItemStenchalizer, 0, GameState.StenchalizerActive), 400);
  EXPECT_EQ(ActiveFrames(kItemStenchalizer, 100, GameState.StenchalizerActive), 500);
  EXPECT_EQ(ActiveFrames(kItemMegahonk, 0, GameState.MegahonkActive), 400);
  EXPECT_EQ(ActiveFrames(kItemMegahonk, 250, GameState.MegahonkActive), 650);
}

TEST(GameStateStart, StartValues) {
  // Score is made non-zero first, so the 0 that follows proves InitGameState resets it.
  GameState.Score = 99;
  InitGameState();
  EXPECT_EQ(GameState.Score, 0);
  EXPECT_EQ(GameState.ScoreShown, -1);
  EXPECT_EQ(GameState.MoneyShown, -1);
  EXPECT_EQ(GameState.ShopArmed, 1);
  EXPECT_EQ(GameState.ControlsEnabled, 1);
  EXPECT_EQ(GameState.MusicEnabled, 1);
  EXPECT_EQ(GameState.CountdownMinutes, 5);
  EXPECT_EQ(GameState.MinutesShown, -1);
  EXPECT_EQ(GameState.SecondsShown, -1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(GameState.InventorySlots[i].itemType, kItemEmpty);
    EXPECT_EQ(GameState.ShownInventory[i].itemType, kItemEmpty);
    EXPECT_EQ(GameState.InventorySlots[i].errand, nullptr);
  }
}

}  // namespace
