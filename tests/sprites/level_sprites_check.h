// A level program's sprite sets on its own data, for each level's test: its
// module initialisations register them, the start-up routines place their
// latch blocks and load its sprite data file, and then every frame of every
// set draws and erases correctly over the scrolled street.
#pragma once

#include <string>

#include "engine/main/level_main.h"

namespace sprites::test {

// `name` is the program's name ("level2"): its set listing is
// assets/programs/<name>.sets. The program's files are taken from the game
// directory.
void ExpectLevelSpritesLoadAndDraw(const LevelProgram& program, const std::string& name,
                                   int setCount, int heroSetId);

}  // namespace sprites::test
