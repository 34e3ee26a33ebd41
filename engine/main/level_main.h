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
};

// Runs the level program to its end; leaves through the DOS terminate call
// with exit code 0.
[[noreturn]] void LevelMain(const LevelProgram& program);

// Restores the keyboard vector, releases the ColumnTable, removes the frame
// timer and resets the video mode, in this order.
void ShutdownLevel();

// Parts of the main block, for the tests.
void RunModuleInitialisations(const LevelProgram& program);
// Sets AdlibFlag, SoundBlasterFlag and MusicTickRoutine from the command words.
void ReadCommandLine();
// Waits until the frame timer has sampled the game port, then decides JoystickPresent.
void DecideJoystickPresent();
