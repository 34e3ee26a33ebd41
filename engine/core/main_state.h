// The main block's own variables and the video-memory layout constants it
// hands to the other modules. Every module that needs one of these includes
// this header, never the main block's.
#pragma once

#include <cstdint>

// The beam race of the sprite drawing: PIT ticks per displayed row and the
// rows between the stopwatch's start and the playfield's first row.
inline constexpr int16_t kBeamRowOffset = 24;
inline constexpr int16_t kBeamTicksPerRow = 75;
// Video memory: the column cache, the tile pixel groups behind it and the
// display start of the playfield (33 rows of 648 pixels).
inline constexpr uint16_t ColumnCacheBase = 41148;
inline constexpr uint16_t TileGroupBase = ColumnCacheBase + 16929;  // 58077
inline constexpr uint16_t DisplayStartBase = 21384;
// The video row of the playfield's row 0.
inline constexpr int16_t kPlayfieldFirstRow = 33;

struct MainStateFields {
  int16_t BeamRowOffset;
  int16_t BeamTicksPerRow;
  uint8_t SpritePaletteBase;
  uint8_t PanelPaletteBase;
  uint8_t BackPaletteBase;
  uint8_t LastKey;
  uint8_t JoystickPresent;
  uint8_t SavedPicMask;
  int16_t HeroX;
  int16_t HeroY;
  uint16_t LatchStoreNext;
  // Frame-loop passes run so far.
  uint32_t FramePasses;
  // The busiest pass so far: the most PIT ticks from the end of one frame
  // wait to the start of the next. A pass must fit in the frame (kFrameTicks).
  uint32_t MaxPassTicks;
};

// The one instance, reached directly.
extern MainStateFields MainState;

// Puts every variable of the main block to zero; the first thing a level
// program does, so that a second run in one process starts clean.
void InitMainState();
