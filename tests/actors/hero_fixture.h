// The hero on a one-screen map of his own: spawned from the common hero
// script at the level's start, standing in view, the map empty, and the
// effects listened to.
#pragma once

#include <algorithm>
#include <iterator>

#include "engine/actors/player_physics.h"
#include "engine/input/player_input.h"
#include "engine/map/level_file.h"
#include "engine/sound/sb_driver.h"
#include "engine/sound/sound_effects.h"
#include "tests/actors/actor_fixture.h"

namespace actor_test {

// Tiles of the test map.
inline constexpr uint8_t kPavement = 1;       // solid
inline constexpr uint8_t kHotPlate = 2;       // solid and harmful
inline constexpr uint8_t kLadderTile = 3;     // ladder
inline constexpr int16_t kBottomMapRow = 11;  // playfield rows 193..208
inline constexpr int16_t kStandingY = 160;    // on the bottom map row
// Map columns of the hero's probes at the start (screen x 151): the middle
// of his cell, and the rear probe when he faces right.
inline constexpr int16_t kMiddleColumn = 11;
inline constexpr int16_t kRearColumn = 10;

class HeroTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    LevelScreens = 1;
    std::fill(LevelMap, LevelMap + kMaxMapBytes, 0);
    std::fill(std::begin(TileAttributeTable), std::end(TileAttributeTable), 0);
    TileAttributeTable[kPavement] = kTileSolid;
    TileAttributeTable[kHotPlate] = kTileSolid | kTileHarmful;
    TileAttributeTable[kLadderTile] = kTileLadder;
    GameState.Health = GameState.Energy = 84;
    PlayerState = kStateNormal;
    JumpCounter = DuckTimer = HurtTimer = 0;
    Facing = 1;
    ScrollDirection = 0;
    ScrollSpeed = 0;
    PlayerViewOffset = -168;
    SpawnActor(-160, 159, 0, HeroScript, 0);
    hero = &ActorTable[ActorCount];
    hero->drawState = kDrawShown;
    hero->x = static_cast<int16_t>(ViewRightX + PlayerViewOffset);
    hero->screenX = hero->prevScreenX = RingXOf(*hero);
    hero->screenY = hero->prevScreenY = VideoRowOf(*hero);
    ListenForEffects();
  }

  void Tile(int16_t row, int16_t column, uint8_t tile) { LevelMap[row * 20 + column] = tile; }
  void Pave() {
    for (int16_t c = 0; c < 20; ++c) Tile(kBottomMapRow, c, kPavement);
  }

  // Every effect may play, none ends by itself, and one playing keeps the
  // others out: CurrentEffect names the first effect played since.
  void ListenForEffects() {
    Sound.EffectsOn = 1;
    for (int n = 1; n <= kEffectCount; ++n) {
      Sound.SampleSlot[n].handle = 1;
      Sound.SampleSlot[n].priority = 1;
    }
    Sound.CurrentEffect = 0;
    SbDriver.SbPresent = 0;
    SetSampleEndCallback(nullptr);
  }

  Actor* hero = nullptr;
};

}  // namespace actor_test
