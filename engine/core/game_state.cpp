#include "engine/core/game_state.h"

#include <vector>

GameStateFields GameState;
uint8_t* LevelMap = nullptr;

void InitGameState() {
  GameState = GameStateFields{};
  GameState.ScoreShown = -1;
  GameState.MoneyShown = -1;
  GameState.ShopArmed = 1;
  GameState.ControlsEnabled = 1;
  for (InventorySlot& slot : GameState.InventorySlots) slot = {kItemEmpty, nullptr};
  for (int i = 0; i < 4; ++i) GameState.ShownInventory[i] = GameState.InventorySlots[i];
  GameState.CountdownMinutes = 5;
  GameState.MinutesShown = -1;
  GameState.SecondsShown = -1;
  GameState.MusicEnabled = 1;
}

void InitLevelMapUnit() {
  // Kept for the whole run, as the heap block it stands for.
  static std::vector<uint8_t> buffer;
  buffer.assign(kMaxMapBytes, 0);
  LevelMap = buffer.data();
}

void UpdateCounters() {
  GameStateFields& g = GameState;
  if (g.TollCooldown > 0) --g.TollCooldown;
  if (g.HurtCooldown > 0) --g.HurtCooldown;
  if (g.StenchalizerActive != 0) {
    --g.StenchalizerTimer;
    if (g.StenchalizerTimer == 0) g.StenchalizerActive = 0;
  }
  if (g.MegahonkActive != 0) {
    --g.MegahonkTimer;
    if (g.MegahonkTimer == 0) g.MegahonkActive = 0;
  }
  // A second is 59 frames (ticks 58..0); the level ends in the pass after
  // the one that reached 0:00 with ticks 0.
  if (g.CountdownTicks > 0) {
    --g.CountdownTicks;
  } else if (g.CountdownSeconds > 0) {
    --g.CountdownSeconds;
    g.CountdownTicks = 58;
  } else if (g.CountdownMinutes > 0) {
    --g.CountdownMinutes;
    g.CountdownSeconds = 59;
    g.CountdownTicks = 58;
  } else {
    g.EndFlag = 1;
  }
}
