// Once per frame-loop pass: PollInput reads the joystick buttons, picks the
// joystick or keyboard directions and handles at most one buffered key;
// ApplyInput turns the requests into the scroll speed and into transitions of
// the hero's PlayerState. UseInventoryItem carries out the F1..F4 keys.
#pragma once

#include <cstdint>

// PlayerState values.
inline constexpr int16_t kStateNormal = 0;
inline constexpr int16_t kStateJumping = 1;
inline constexpr int16_t kStateHurt = 2;
inline constexpr int16_t kStateRecovering = 3;
inline constexpr int16_t kStateDucking = 4;
inline constexpr int16_t kStateDucked = 5;
inline constexpr int16_t kStateGettingUp = 6;
inline constexpr int16_t kStateClimbingUp = 7;
inline constexpr int16_t kStateOnLadder = 8;
inline constexpr int16_t kStateClimbingDown = 9;

// The hero's movement state (the physics of each state is the player
// module's); the getting-up timer and the jump counter it keeps.
extern int16_t PlayerState;
extern int16_t DuckTimer;
extern int16_t JumpCounter;
// The game-port button bits (30h) as the last PollInput saw them.
extern uint8_t PrevJoyButtons;

void PollInput();
void ApplyInput();
// slot 1..4.
void UseInventoryItem(int16_t slot);
// Key m: music off, or on again from its start.
void ToggleMusic();
