// The game variables that every module of a level program reads and writes
// directly: score, money, energy, health, the countdown, the inventory, the
// player's per-frame requests, the item effects and the device flags. Also
// the LevelMap buffer and the per-frame counter update.
#pragma once

#include <cstdint>

// Item types of the inventory (an item type byte per slot).
inline constexpr uint8_t kItemMagnetofluct = 5;
inline constexpr uint8_t kItemMegahonk = 6;
inline constexpr uint8_t kItemPowersneeze = 7;
inline constexpr uint8_t kItemSuperjump = 8;
inline constexpr uint8_t kItemStenchalizer = 9;
inline constexpr uint8_t kItemEmpty = 255;

// MEGAHONK and STENCHALIZER last this many frames from their last use.
inline constexpr int16_t kItemEffectFrames = 400;
inline constexpr int16_t kMaxMapBytes = 9120;

// One inventory slot: the item type and, for a parcel, the errand record it
// belongs to (a 20-byte record in the level data block; null for any other
// item).
struct InventorySlot {
  uint8_t itemType;
  const uint8_t* errand;
};

struct GameStateFields {
  int32_t Score;
  int32_t Money;
  int32_t ScoreShown;
  int32_t MoneyShown;
  int16_t Energy;
  int16_t EnergyShown;
  int16_t Health;
  int16_t HealthShown;
  int16_t PickupCounter;
  uint8_t ShopArmed;
  uint8_t ShopTouched;
  uint8_t FireRequest;
  uint8_t WalkLeftRequest;
  uint8_t WalkRightRequest;
  uint8_t StopRequest;
  uint8_t LadderHere;
  uint8_t LadderBelow;
  uint8_t JumpRequest;
  uint8_t OnGround;
  uint8_t DownRequest;
  uint8_t ControlsEnabled;
  int16_t HurtCooldown;
  int16_t TollCooldown;
  uint16_t ScriptFlags;
  uint8_t MegahonkActive;
  uint8_t PowersneezeRequest;
  int16_t SuperjumpsLeft;
  uint8_t StenchalizerActive;
  int16_t MegahonkTimer;
  int16_t StenchalizerTimer;
  uint8_t MagnetofluctRequest;
  InventorySlot InventorySlots[4];
  InventorySlot ShownInventory[4];
  uint8_t EndFlag;
  int16_t CountdownMinutes;
  int16_t CountdownSeconds;
  int16_t CountdownTicks;
  int16_t MinutesShown;
  int16_t SecondsShown;
  uint8_t MusicEnabled;
  uint8_t SoundBlasterFlag;
  uint8_t AdlibFlag;
  uint8_t JoyLeft, JoyRight, JoyUp, JoyDown;
  uint8_t KeyLeft, KeyRight, KeyUp, KeyDown;
};

// The one instance, reached directly by every module.
extern GameStateFields GameState;

// The level map: kMaxMapBytes tile numbers, filled by LoadLevel. Allocated by
// InitLevelMapUnit and kept for the program's life.
extern uint8_t* LevelMap;

// Module initialisations.
void InitGameState();
void InitLevelMapUnit();

// Once per frame-loop pass: cooldowns, item-effect timers and the countdown.
void UpdateCounters();
