// The entry of every level program: the module initialisations in link
// order, the start-up, the frame loop and the shutdown. What differs between
// the level programs is a LevelProgram record of build parameters.
#pragma once

#include <cstdint>

// One module initialisation of the program's link order. `init` is null for
// a module that has nothing to do at start.
struct ModuleInit {
  const char* name;
  void (*init)();
};

struct LevelProgram {
  const char* levelFile;    // "level2.dat"
  const char* backPicture;  // "back6.lbm"
  const char* spriteFile;   // "sprite2.dat"
  const ModuleInit* modules;
  int moduleCount;
  // Positions in the level data block.
  uint16_t heroScript;
  uint16_t shotRightScript;
  uint16_t shotLeftScript;
};

// Constants the main block hands to the other modules.
inline constexpr int16_t BeamRowOffsetValue = 24;
inline constexpr int16_t BeamTicksPerRowValue = 75;
inline constexpr uint16_t ColumnCacheBase = 41148;
inline constexpr uint16_t TileGroupBase = ColumnCacheBase + 16929;  // 58077
inline constexpr uint16_t DisplayStartBase = 21384;                 // 33 rows of 648 pixels

extern int16_t BeamRowOffset;
extern int16_t BeamTicksPerRow;
extern uint8_t SpritePaletteBase;
extern uint8_t PanelPaletteBase;
extern uint8_t BackPaletteBase;

// Variables of the main block.
extern uint8_t LastKey;
extern uint8_t JoystickPresent;
extern uint8_t SavedPicMask;
extern int16_t HeroX;
extern int16_t HeroY;
extern uint16_t LatchStoreNext;
// Frame-loop passes run so far.
extern uint32_t FramePasses;
// The busiest pass so far: the most PIT ticks from the end of one frame wait
// to the start of the next. A pass must fit in the frame (FrameTicks).
extern uint32_t MaxPassTicks;

// Runs the level program to its end; leaves through the DOS terminate call
// with exit code 0.
[[noreturn]] void LevelMain(const LevelProgram& program);

// Restores the keyboard vector, releases the ColumnTable, removes the frame
// timer and resets the video mode, in this order.
void ShutdownLevel();

// Ends the program during start-up when its level file is missing or bad:
// sound off, the timer, the interrupt vectors and the interrupt mask back as
// found, the screen on, video memory untouched (the incoming hand-over bytes
// stay as they were); exit code 0.
[[noreturn]] void EndProgramEarly();

// Parts of the main block, for the tests.
void RunModuleInitialisations(const LevelProgram& program);
// Sets AdlibFlag, SoundBlasterFlag and MusicTickRoutine from the command words.
void ReadCommandLine();
// Waits until the frame timer has sampled the game port, then decides JoystickPresent.
void DecideJoystickPresent();
