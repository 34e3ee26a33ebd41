// The HandOverBlock: twelve bytes at offsets FFFDh..FFFFh of the four video
// planes through which score, money, progress and the level's result pass
// from one program to the next.
#pragma once

#include <cstdint>

inline constexpr uint16_t kHandOverScore = 0xFFFF;
inline constexpr uint16_t kHandOverResult = 0xFFFE;
inline constexpr uint16_t kHandOverMoney = 0xFFFD;

// Read at start, written back unchanged at exit; it has no meaning here.
extern uint8_t KeptByte;

// Adds the handed-over score and money to GameState and keeps the kept byte.
void ReadHandOverBlock();
// Writes score, progress, pickups, result flags, the kept byte and money.
void WriteHandOverBlock();

// How far the view got through the level, 0..255 (0 for a level without screens).
uint8_t LevelProgress(int16_t viewRightX, int16_t levelScreens);
// Bit 0: time ran out or the level was left by Esc; bit 1: health exhausted.
uint8_t ResultFlags();
