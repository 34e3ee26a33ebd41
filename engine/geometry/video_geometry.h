// The shape of video memory that the level engine and the sprite tools
// share: the width of a row, the screen's width, and the status panel's rows
// at the top. It includes nothing, so every engine library and the tools
// that write the sprite data file can use it.
#pragma once

#include <cstdint>

// Every row of video memory is 162 bytes: 648 pixels in four planes.
inline constexpr uint16_t kRowBytes = 162;
// A displayed line shows 320 of those pixels.
inline constexpr int16_t kScreenWidth = 320;

// The status panel: its picture, one screen wide, fills the first bytes of
// video rows 0..31; the rest of those rows holds the sprites' latch runs.
inline constexpr int16_t kPanelRows = 32;
inline constexpr int16_t kPanelWidth = kScreenWidth;
inline constexpr uint16_t kPanelRowBytes = kPanelWidth / 4;
// Every byte of a plane in the panel's rows: the sprite data file holds a
// record of the four planes for each.
inline constexpr uint16_t kPanelAreaBytes = kPanelRows * kRowBytes;
