// The hero's movement and animation. No behaviour script moves him: his x
// follows the view, his y follows his PlayerState and the tile attributes
// under him, and his animation script is chosen every frame from the state
// and the facing.
#pragma once

#include <cstdint>

#include "engine/actors/actor_table.h"

// Frames left in the hurt state (162), then in the recovering state (60).
extern int16_t HurtTimer;

// Rises of a jump and of a super jump, 2 rows each.
inline constexpr int16_t kJumpFrames = 20;
inline constexpr int16_t kSuperjumpFrames = 52;
inline constexpr int16_t kHurtFrames = 162;
inline constexpr int16_t kRecoverFrames = 60;
inline constexpr int16_t kDuckFrames = 12;

// Called by MoveActors once per frame for the hero.
void MovePlayer(Actor& hero);
// Called first thing by MovePlayer: switches the hero's animation to the one
// his state and facing ask for, and sets up the state when it switches.
void SelectPlayerAnimation(Actor& hero);
