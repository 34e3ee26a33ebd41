// The actor tests' machine: LEVEL2's sprite sets registered (the hero's role
// too), the test data block published, an empty actor table and the view at
// the level's start. Level role codes 1..3 name three of LEVEL2's sets and
// role 4 stays without a set.
#pragma once

#include <gtest/gtest.h>

#include "engine/actors/actor_script.h"
#include "engine/actors/actor_table.h"
#include "engine/actors/visible_list.h"
#include "engine/core/game_state.h"
#include "engine/core/level_data.h"
#include "engine/core/main_state.h"
#include "engine/main/level_main.h"
#include "engine/map/ring_scroll.h"
#include "engine/sprites/sprite_registry.h"
#include "level2_program.h"
#include "level2_sprite_sets.h"
#include "platform/machine.h"
#include "tests/actors/test_data_unit.h"

namespace actor_test {

inline constexpr uint16_t kSkateboarderRole = 1;
inline constexpr uint16_t kWomanRole = 2;
inline constexpr uint16_t kCoinRole = 3;
inline constexpr uint16_t kEmptyRole = 4;

class ActorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunModuleInitialisations(kLevel2Program);
    StoreHeroSpriteRole();
    RoleTable[kSkateboarderRole] = SkateboarderSpritesId;
    RoleTable[kWomanRole] = WomanSpritesId;
    RoleTable[kCoinRole] = RoleTable[0x9B];
    RoleTable[kEmptyRole] = 0;
    ResetTestBlock();
    InitActorTable();
    ViewRightX = 319;
    RingOffset = 0;
    PrevRingOffset = 0;
  }

  const SpriteSetDescriptor& SetOfRole(uint16_t role) { return *SpriteSetTable[RoleTable[role]]; }

  // A spawn script that selects the role and ends.
  uint16_t Plain(uint16_t role) {
    const uint16_t at = w.Here();
    w.Op(ScriptOp::SetSpriteSet, {role}).Op(ScriptOp::End);
    return at;
  }

  pc::Machine machine{pc::MachineOptions{}};
  ScriptWriter w;
};

}  // namespace actor_test
